/*
 * Fills a record's fields from option words, the option database and table defaults, and lists
 * them back as Tcl objects. Jm_ApplyOptions stores the given pairs first and then, unless told to
 * stop there, lets StoreFallback fill the rows that were left out. Names are resolved by
 * LookupSpec, which turns a synonym into its real row, so the store and print pointers are not
 * called on a synonym.
 */
#include "core/option/option_table.h"

#include "base/utf8.h"
#include "core/app.h"

#include <algorithm>

namespace jm {

const OptionRow& BoundOptions::LookupSpec(std::string_view name) const {
    const OptionRow* found = nullptr;
    for (const OptionRow* row : rows_) {
        if (row->name == name) {
            found = row;
            break;
        }
        // An exact name ends the search and replaces an abbreviation found earlier. The exchange
        // hands back the previous match, so a second abbreviation throws.
        if (Abbreviates(name, row->name, 2) && std::exchange(found, row)) {
            throw Error(R"(ambiguous option "{}")", name);
        }
    }
    if (!found) {
        throw Error(R"(unknown option "{}")", name);
    }
    if (!found->IsSynonym()) {
        return *found;
    }
    // The target is the real row with the same dbName: "-fg" with "foreground" leads to
    // "-foreground". The search covers just the rows that apply to this record's kind.
    for (const OptionRow* row : rows_) {
        if (!row->IsSynonym() && row->dbName == found->dbName) {
            return *row;
        }
    }
    throw Error(R"(couldn't find synonym for option "{}")", name);
}

std::string_view BoundOptions::DefaultOf(const OptionRow& row) const {
    return window_.app.flags.Has(JM_APP_COLOR) ? row.fallback.color : row.fallback.mono;
}

void BoundOptions::StoreOptionValue(const OptionRow& row, std::string_view text) const {
    // Without JM_OPTION_EMPTY_OK an empty text goes to the parser like any other.
    row.store(record_, text, text.empty() && row.flags.Has(JM_OPTION_EMPTY_OK));
}

void BoundOptions::StoreFallback(const OptionRow& row) const {
    const auto store = [&](std::string_view text, std::string_view source) {
        WithContext([&] { StoreOptionValue(row, text); },
                    [&] {
                        return Format(R"({} "{}" in widget "{}")", source, row.dbName,
                                      FirstChars(window_.pathName, 50));
                    });
    };
    const auto entry =
        row.dbName.empty() ? std::nullopt : Jm_OptionGet(window_, row.dbName, row.dbClass);
    // A database entry wins over the default, and is stored even when JM_OPTION_NO_DEFAULT is set.
    if (entry) {
        store(*entry, "database entry for");
    } else if (!DefaultOf(row).empty() && !row.flags.Has(JM_OPTION_NO_DEFAULT)) {
        store(DefaultOf(row), "default value for");
    }
}

void BoundOptions::Jm_ApplyOptions(Args pairs, Scope scope) const {
    std::vector<const OptionRow*> given;
    for (; !pairs.Empty(); pairs = pairs.Drop(2)) {
        const OptionRow& row = LookupSpec(pairs[0]);
        if (pairs.Count() < 2) {
            throw Error(R"(value for "{}" missing)", pairs[0]);
        }
        WithContext([&] { StoreOptionValue(row, pairs[1]); },
                    [&] { return Format(R"(processing "{}" option)", row.name); });
        // This is the resolved row, so "-fg red" also keeps the fallback of "-foreground" from
        // overwriting red below.
        given.push_back(&row);
    }
    if (scope == JM_OPTION_ARGS_ONLY) {
        return;
    }
    for (const OptionRow* row : rows_) {
        if (!row->IsSynonym() && std::ranges::find(given, row) == given.end()) {
            StoreFallback(*row);
        }
    }
}

Obj BoundOptions::OptionInfoList(const OptionRow& row) const {
    // A synonym has no print function. It gets here from the full listing only, since LookupSpec
    // resolves a name asked for singly.
    if (row.IsSynonym()) {
        return Obj::List({row.name, row.dbName});
    }
    return Obj::List({row.name, row.dbName, row.dbClass, DefaultOf(row), row.print(record_)});
}

Obj BoundOptions::Jm_DescribeOptions(Args args) const {
    if (!args.Empty()) {
        return OptionInfoList(LookupSpec(args[0]));
    }
    Obj lists;
    for (const OptionRow* row : rows_) {
        lists.Append(OptionInfoList(*row));
    }
    return lists;
}

Obj BoundOptions::Jm_ReportOptionValue(std::string_view name) const {
    return LookupSpec(name).print(record_);
}

} // namespace jm
