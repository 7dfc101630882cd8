#include "core/option/database.h"

#include "base/ascii.h"
#include "base/hash_index.h"
#include "base/utf8.h"
#include "core/app.h"

#include <algorithm>
#include <concepts>

namespace jm {
namespace {

using Rank = std::pair<int, std::size_t>; // priority, then order of adding

/// Whether a field names a class, and whether it follows a "*", so that windows before it may be
/// passed over. It begins the keys of the field's entries.
enum Kind : char { name = 'n', className = 'c', wildcardName = 'N', wildcardClass = 'C' };

constexpr Kind KindOf(std::string_view field, bool wildcard) {
    const bool namesClass = !field.empty() && IsAsciiUpper(static_cast<char32_t>(field.front()));
    if (wildcard) {
        return namesClass ? wildcardClass : wildcardName;
    }
    return namesClass ? className : name;
}

struct Leaf {
    std::string value;
    Rank rank;
};

/// The key of a field of this kind with this text; kept, so that most look-ups allocate nothing.
std::string_view KeyOf(Kind kind, std::string_view text) {
    static std::string key;
    key.assign(1, kind).append(text);
    return key;
}

/// The entries of one kind of field that follow a node, by the keys of their fields. Most nodes
/// have a few, which are searched; a long table is indexed by hash.
template <class Value>
class FieldTable {
public:
    [[nodiscard]] const Value* Find(std::string_view key) const {
        if (entries_.size() <= longestSearched) {
            const auto found = std::ranges::find(entries_, key, &Entry::first);
            return found == entries_.end() ? nullptr : &found->second;
        }
        const auto found = index_.Find(StringHash{}(key), [&](HashIndex::Position position) {
            return entries_[position].first == key;
        });
        return found ? &entries_[*found].second : nullptr;
    }

    /// The entry of the key, which `make` gives if there is none yet; and whether it did.
    std::pair<Value*, bool> Insert(std::string_view key, std::invocable auto make) {
        if (const Value* known = Find(key)) {
            return {const_cast<Value*>(known), false};
        }
        entries_.emplace_back(std::string(key), make());
        // Entries are never taken out, so the table is indexed once it has outgrown a search.
        if (entries_.size() == longestSearched + 1) {
            for (std::size_t position = 0; position < entries_.size(); ++position) {
                Index(position);
            }
        } else if (entries_.size() > longestSearched) {
            Index(entries_.size() - 1);
        }
        return {&entries_.back().second, true};
    }

private:
    using Entry = std::pair<std::string, Value>;
    static constexpr std::size_t longestSearched = 8;

    void Index(std::size_t position) {
        index_.Insert(StringHash{}(entries_[position].first),
                      static_cast<HashIndex::Position>(position));
    }

    std::vector<Entry> entries_;
    HashIndex index_; ///< empty while the entries are few
};

template <class Value>
const Value* FindField(const FieldTable<Value>& fields, Kind kind, std::string_view text) {
    return fields.Find(KeyOf(kind, text));
}

} // namespace

/// A field of some patterns, and what follows it in each: their fields or their values.
struct OptionDatabase::Node {
    FieldTable<std::unique_ptr<Node>> nodes;
    FieldTable<Leaf> leaves;
};

/// The first level reaches the root. A window's level reaches the nodes that follow an exact field
/// matching the window in a node of the level above it, and a wildcard field matching it in a node
/// of any level above it.
class OptionDatabase::Search {
public:
    explicit Search(const Node& root) : levels_{{nullptr, 0}}, reached_{&root} {}

    /// Adds a level for the window below the last one, and gives the window its number.
    void Descend(NameAndClass subject, JmWindowRec* window) {
        const std::size_t parentLevel = levels_.back().firstNode;
        const std::size_t end = reached_.size();
        levels_.push_back({window, end});
        if (window) {
            window->optionLevel = static_cast<int>(levels_.size() - 1);
        }
        for (std::size_t i = 0; i < end; ++i) {
            const Node& node = *reached_[i];
            Reach(node, subject, wildcardName, wildcardClass);
            if (i >= parentLevel) {
                Reach(node, subject, name, className);
            }
        }
    }

    /// Keeps the first `depth` levels; the windows of the others lose their numbers.
    void Cut(std::size_t depth) {
        for (std::size_t level = depth; level < levels_.size(); ++level) {
            if (JmWindowRec* window = levels_[level].window) {
                window->optionLevel = -1;
            }
        }
        if (depth < levels_.size()) {
            reached_.resize(levels_[depth].firstNode);
            levels_.resize(depth);
        }
    }

    /// Looks for the option of the window of the last level.
    [[nodiscard]] std::optional<std::string_view> Lookup(NameAndClass option) const {
        const Leaf* best = nullptr;
        const auto consider = [&](const Node& node, Kind byName, Kind byClass) {
            for (const Leaf* leaf : {FindField(node.leaves, byName, option.name),
                                     FindField(node.leaves, byClass, option.className)}) {
                if (leaf && (!best || leaf->rank > best->rank)) {
                    best = leaf;
                }
            }
        };
        const std::size_t ownLevel = levels_.back().firstNode;
        for (std::size_t i = 0; i < reached_.size(); ++i) {
            consider(*reached_[i], wildcardName, wildcardClass);
            if (i >= ownLevel) {
                consider(*reached_[i], name, className);
            }
        }
        return best ? std::optional<std::string_view>(best->value) : std::nullopt;
    }

private:
    struct Level {
        JmWindowRec* window;
        std::size_t firstNode; ///< of those it reaches, in `reached_`
    };

    void Reach(const Node& node, NameAndClass subject, Kind byName, Kind byClass) {
        for (const auto* next : {FindField(node.nodes, byName, subject.name),
                                 FindField(node.nodes, byClass, subject.className)}) {
            if (next) {
                reached_.push_back(next->get());
            }
        }
    }

    std::vector<Level> levels_;
    std::vector<const Node*> reached_;
};

OptionDatabase::OptionDatabase() = default;
OptionDatabase::~OptionDatabase() = default;

void OptionDatabase::Jm_OptionAdd(std::string_view pattern, std::string_view value, int priority) {
    constexpr std::size_t longestField = 100;
    Forget();
    if (!root_) {
        root_ = std::make_unique<Node>();
    }
    const Rank rank{priority, added_++};
    for (Node* node = root_.get();;) {
        const bool wildcard = pattern.starts_with('*');
        pattern.remove_prefix(wildcard ? 1 : 0);
        const std::size_t end = pattern.find_first_of(".*");
        const std::string_view text = FirstChars(pattern.substr(0, end), longestField);
        const std::string key(KeyOf(KindOf(text, wildcard), text));
        if (end == std::string_view::npos) {
            const auto [leaf, added] = node->leaves.Insert(key, [&] {
                return Leaf{std::string(value), rank};
            });
            if (!added && rank > leaf->rank) {
                *leaf = {std::string(value), rank};
            }
            return;
        }
        node = node->nodes.Insert(key, [] { return std::make_unique<Node>(); }).first->get();
        pattern.remove_prefix(pattern[end] == '.' ? end + 1 : end);
    }
}

void OptionDatabase::Clear() {
    Forget();
    root_.reset();
}

void OptionDatabase::Forget() {
    if (search_) {
        search_->Cut(1);
        search_.reset();
    }
}

std::optional<std::string_view> OptionDatabase::Find(std::span<const NameAndClass> path,
                                                     NameAndClass option) const {
    if (!root_) {
        return std::nullopt;
    }
    Search search(*root_);
    for (const NameAndClass subject : path) {
        search.Descend(subject, nullptr);
    }
    return search.Lookup(option);
}

std::optional<std::string_view> OptionDatabase::Find(JmWindowRec& window, NameAndClass option) {
    if (!root_) {
        return std::nullopt;
    }
    if (!search_) {
        search_ = std::make_unique<Search>(*root_);
    }
    std::vector<JmWindowRec*> unloaded;
    JmWindowRec* loaded = &window;
    for (; loaded && loaded->optionLevel < 0; loaded = loaded->parent.get()) {
        unloaded.push_back(loaded);
    }
    search_->Cut(loaded ? static_cast<std::size_t>(loaded->optionLevel) + 1 : 1);
    for (auto step = unloaded.rbegin(); step != unloaded.rend(); ++step) {
        search_->Descend({(*step)->name, (*step)->className.Text()}, *step);
    }
    return search_->Lookup(option);
}

void OptionDatabase::Unload(JmWindowRec& window) {
    if (search_ && window.optionLevel > 0) {
        search_->Cut(static_cast<std::size_t>(window.optionLevel));
    }
}

std::optional<std::string_view> Jm_OptionGet(JmWindowRec& window, std::string_view name,
                                             std::string_view className) {
    return window.app.options.Find(window, {name, className});
}

void JmOptionForgetWindow(JmWindowRec& window) {
    window.app.options.Unload(window);
    if (!window.parent) {
        window.app.options.Clear();
    }
}

void JmOptionNewClass(JmWindowRec& window) {
    window.app.options.Unload(window);
}

} // namespace jm
