// Typed option tables, which configure every widget, menu entry, tree node and text tag.
//
//     constexpr JmOptionSpec<JmFrameRec> frameOptions[] = {
//         {"-foreground", "foreground", "Foreground", "white",
//          field<&Widget::normal, &Style::foreground>},
//         {"-fg", SynonymOf{"foreground"}},
//         {"-width", "width", "Width", "0", coordField<&JmFrameRec::size, &Size::width>},
//     };
#pragma once

#include "base/flags.h"
#include "core/option/option_types.h"
#include "tcl/args.h"

#include <string_view>
#include <vector>

namespace jm {

struct JmWindowRec;

enum OptionFlag : std::uint8_t {
    JM_OPTION_EMPTY_OK = 0x04,   ///< the empty text resets the field: an optional one to nothing
    JM_OPTION_NO_DEFAULT = 0x08, ///< the default is listed but never applied
};

/// One default, or one each for colour and monochrome screens. An empty one is not applied.
struct OptionDefault {
    constexpr OptionDefault(const char* both = "") : color(both), mono(both) {}
    constexpr OptionDefault(const char* onColor, const char* onMono)
        : color(onColor), mono(onMono) {}

    std::string_view color;
    std::string_view mono;
};

/// The bits of the kinds of record that a row applies to, where one table serves several.
using KindMask = unsigned;
inline constexpr KindMask allKinds = ~0U;

/// The field reached from a record through a chain of member pointers.
template <template <class> class Type, auto... members>
struct Field {
    static void Store(auto& record, std::string_view text, bool reset) {
        auto& value = (record.*....*members);
        using Value = std::remove_reference_t<decltype(value)>;
        value = reset ? Value() : Value(Type<Value>::Parse(text));
    }
    static Obj Print(const auto& record) {
        const auto& value = (record.*....*members);
        return Type<std::remove_cvref_t<decltype(value)>>::Print(value);
    }
};

template <std::same_as<int>>
struct CoordType : Conversion<Jm_GetCoord> {};

template <auto... members>
inline constexpr Field<OptionType, members...> field;

/// An int field that takes no negative number.
template <auto... members>
inline constexpr Field<CoordType, members...> coordField;

/// In place of a field: `void parse(Rec&, std::string_view)` and `Obj print(const Rec&)`.
template <auto parse, auto print>
struct JmCustomOptionProcs {
    static void Store(auto& record, std::string_view text, bool /*reset*/) { parse(record, text); }
    static Obj Print(const auto& record) { return print(record); }
};

struct SynonymOf {
    std::string_view dbName;
};

/// A row without its record type, as the machinery sees it.
struct OptionRow {
    [[nodiscard]] bool IsSynonym() const { return store == nullptr; }

    std::string_view name;
    std::string_view dbName; ///< empty when the option database is not asked
    std::string_view dbClass;
    OptionDefault fallback;
    Flags<OptionFlag> flags;
    KindMask kinds = allKinds;
    void (*store)(void* record, std::string_view text, bool reset) = nullptr;
    Obj (*print)(const void* record) = nullptr;
};

template <class Rec>
struct JmOptionSpec {
    template <class Place>
    constexpr JmOptionSpec(std::string_view name, std::string_view dbName, std::string_view dbClass,
                           OptionDefault fallback, Place /*field*/, Flags<OptionFlag> flags = {})
        : row{name, dbName, dbClass, fallback, flags, allKinds, Store<Place>, Print<Place>} {}

    /// A row that the option database knows nothing of.
    template <class Place>
    constexpr JmOptionSpec(std::string_view name, OptionDefault fallback, Place place,
                           Flags<OptionFlag> flags = {})
        : JmOptionSpec(name, "", "", fallback, place, flags) {}

    constexpr JmOptionSpec(std::string_view name, SynonymOf target) : row{name, target.dbName} {}

    /// This row for some kinds only.
    [[nodiscard]] constexpr JmOptionSpec For(KindMask kinds) const {
        JmOptionSpec copy = *this;
        copy.row.kinds = kinds;
        return copy;
    }

    [[nodiscard]] constexpr JmOptionSpec WithDefault(OptionDefault fallback) const {
        JmOptionSpec copy = *this;
        copy.row.fallback = fallback;
        return copy;
    }

    OptionRow row;

private:
    template <class Place>
    static void Store(void* record, std::string_view text, bool reset) {
        Place::Store(*static_cast<Rec*>(record), text, reset);
    }
    template <class Place>
    static Obj Print(const void* record) {
        return Place::Print(*static_cast<const Rec*>(record));
    }
};

/// A record with the rows of its table that apply to its kind. Made for one operation.
class BoundOptions {
public:
    template <class Rec, std::size_t Count>
    BoundOptions(const JmOptionSpec<Rec> (&table)[Count], Rec& record, JmWindowRec& window,
                 KindMask kind = allKinds)
        : record_(&record), window_(window) {
        rows_.reserve(Count);
        for (const auto& spec : table) {
            if ((spec.row.kinds & kind) != 0) {
                rows_.push_back(&spec.row);
            }
        }
    }

    enum Scope {
        JM_OPTION_ALL, ///< what the pairs leave out comes from the database or the defaults
        JM_OPTION_ARGS_ONLY,
    };

    /// Stores option-value pairs. When it throws, those before the bad one stay stored.
    void Jm_ApplyOptions(Args pairs, Scope scope) const;

    /// The configuration list of the option named in `args`; with no word, those of all options.
    [[nodiscard]] Obj Jm_DescribeOptions(Args args) const;

    [[nodiscard]] Obj Jm_ReportOptionValue(std::string_view name) const;

private:
    [[nodiscard]] const OptionRow& LookupSpec(std::string_view name) const;
    [[nodiscard]] std::string_view DefaultOf(const OptionRow& row) const;
    [[nodiscard]] Obj OptionInfoList(const OptionRow& row) const;
    void StoreOptionValue(const OptionRow& row, std::string_view text) const;
    void StoreFallback(const OptionRow& row) const;

    std::vector<const OptionRow*> rows_;
    void* record_;
    JmWindowRec& window_;
};

} // namespace jm
