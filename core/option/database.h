// The option database: patterns such as "*Button.background", with values and priorities.
#pragma once

#include "base/string_map.h"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace jm {

struct JmWindowRec;

/// What a pattern's field is compared with: the class if the field is capitalised, else the name.
struct NameAndClass {
    std::string_view name;
    std::string_view className;
};

/// The patterns as a tree of their fields. A window's answers come from the nodes that the path
/// from the main window down to it reaches, which are kept from one look-up to the next: a widget
/// asks for each of its options in turn, and its siblings share the nodes of its parent.
class OptionDatabase {
public:
    OptionDatabase();
    ~OptionDatabase();
    OptionDatabase(const OptionDatabase&) = delete;
    OptionDatabase& operator=(const OptionDatabase&) = delete;

    /// `priority` is from 0 to 100.
    void Jm_OptionAdd(std::string_view pattern, std::string_view value, int priority);

    /// Adds the lines of an option file. When it throws, those before the bad one stay added.
    void AddOptionText(std::string_view text, int priority);

    void Clear();

    /// The value with the highest priority, and of those the last added, among the patterns that
    /// match. `path` runs from the main window down. The view is good until the database changes.
    [[nodiscard]] std::optional<std::string_view> Find(std::span<const NameAndClass> path,
                                                       NameAndClass option) const;

    /// The same for the path of the window, whose nodes it keeps for the look-ups that follow.
    [[nodiscard]] std::optional<std::string_view> Find(JmWindowRec& window, NameAndClass option);

    /// The nodes kept for the window, and for those below it, are no longer good.
    void Unload(JmWindowRec& window);

    struct Node;

private:
    class Search;

    void Forget();

    std::unique_ptr<Node> root_;
    std::unique_ptr<Search> search_; ///< of the windows that hold an option level
    std::size_t added_ = 0;
};

std::optional<std::string_view> Jm_OptionGet(JmWindowRec& window, std::string_view name,
                                             std::string_view className);

/// Called as the window leaves the tree.
void JmOptionForgetWindow(JmWindowRec& window);

/// Called when the window's class has changed.
void JmOptionNewClass(JmWindowRec& window);

} // namespace jm
