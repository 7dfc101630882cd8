// What a line of text is made of: runs of characters, the ends of tag ranges, and marks.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace jm {

struct JmBTreeNode;
struct JmTextLineRec;
struct JmTextTagRec;

/// The side of newly inserted text on which a toggle or mark at the insertion point ends up.
enum class Gravity { left, right };

/// The place where a tag starts or stops applying.
struct Toggle {
    const JmTextTagRec* tag;
    bool on;
};

/// A position that moves with the text around it. The tree refers to it and keeps `line` true.
struct Mark {
    JmTextLineRec* line = nullptr;
    Gravity gravity = Gravity::right;
};

/// The default one is an empty run of characters, which stands for nothing and is tidied away.
struct JmSegment {
    std::variant<std::string, Toggle, Mark*> body;

    [[nodiscard]] std::string* AsChars() { return std::get_if<std::string>(&body); }
    [[nodiscard]] const Toggle* AsToggle() const { return std::get_if<Toggle>(&body); }
    [[nodiscard]] Mark* AsMark() const {
        const auto* mark = std::get_if<Mark*>(&body);
        return mark ? *mark : nullptr;
    }
    [[nodiscard]] bool IsChars() const { return std::holds_alternative<std::string>(body); }

    /// Empty for a toggle or a mark.
    [[nodiscard]] std::string_view Text() const {
        const auto* chars = std::get_if<std::string>(&body);
        return chars ? std::string_view(*chars) : std::string_view();
    }
    [[nodiscard]] std::size_t Size() const { return Text().size(); }

    /// A toggle has the gravity that keeps text inserted at the edge of a range out of it.
    [[nodiscard]] bool HasGravity(Gravity gravity) const {
        if (const Toggle* toggle = AsToggle()) {
            return toggle->on == (gravity == Gravity::right);
        }
        return AsMark() && AsMark()->gravity == gravity;
    }
};

using Segments = std::vector<JmSegment>;

/// A line ends with its only newline. Its runs of characters are not empty and never neighbours,
/// and between two of them all that has left gravity comes before all that has right gravity.
///
/// Positions and tags are looked for from the back, so that adding to a line costs the same however
/// many segments it has.
struct JmTextLineRec {
    JmBTreeNode* parent = nullptr;
    Segments segments;
    std::size_t size = 0; ///< in bytes, the newline included

    /// Adds the bytes from `first` up to `last` to `result`.
    void AppendTo(std::string& result, std::size_t first = 0,
                  std::size_t last = std::string::npos) const {
        std::size_t start = 0;
        for (const JmSegment& segment : segments) {
            const std::size_t end = start + segment.Size();
            if (end > first && start < last) {
                const std::string_view upToLast = segment.Text().substr(0, last - start);
                result += upToLast.substr(first > start ? first - start : 0);
            }
            start = end;
        }
    }
};

} // namespace jm
