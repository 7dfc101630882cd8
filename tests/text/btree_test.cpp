// The tree, driven at random against a plain string with tags and marks; and its self check.
#include "text/btree_edit.h"
#include "text/contents.h"
#include "text/tag_search.h"

#include <array>
#include <concepts>
#include <random>

#include <gmock/gmock.h>

namespace jm {
namespace {

// One character of the model. Bit i of `tags` is set when the character carries `tags_[i]`.
struct Character {
    std::string_view bytes;
    unsigned tags = 0;
};

// A mark in the tree, with the position where the model expects to find it.
struct ModelMark {
    Mark* mark = nullptr;
    int position = 0;
};

/// The same text twice. Positions count characters from its start.
class RandomText : public testing::TestWithParam<unsigned> {
protected:
    // The self check is a global switch, which the destructor turns off again for the tests that
    // follow. There are three tags and two marks for each of their names. The addresses of the
    // marks are kept, so they must stay put while more are added.
    RandomText() {
        JmBTreeSelfCheck = true;
        for (const char* name : {"a", "b", "c"}) {
            tags_.push_back(&JmTextMakeTag(text_, name));
            for (const char* suffix : {"1", "2"}) {
                marks_.push_back({&text_.marks[std::string(name) + suffix]});
                MoveMark(*marks_.back().mark, At(0));
            }
        }
    }
    ~RandomText() override { JmBTreeSelfCheck = false; }

    // Inserts up to `longest` characters before the final newline, which therefore stays last in
    // both copies.
    void Insert(int longest) {
        // The newline is listed twice, so about a third of the characters break a line. The last
        // entry is a surrogate pair in six bytes, counted as one character.
        static constexpr std::array<std::string_view, 6> alphabet{
            "\n", "\n", "x", "é", "漢", "\xed\xa0\xbd\xed\xb8\x80"};
        const int position = Pick(0, Size() - 1);
        // New text gets just the tags that both its neighbours carry: between 0b011 and 0b110 it
        // gets 0b010. At the start of the text it gets none.
        const unsigned tags = position > 0 ? model_[position - 1].tags & model_[position].tags : 0;
        std::vector<Character> added(Pick(0, longest));
        for (Character& character : added) {
            character = {alphabet.at(Pick(0, alphabet.size() - 1)), tags};
        }
        JmBTreeInsertText(At(position), Join(added));
        model_.insert(model_.begin() + position, added.begin(), added.end());
        for (auto& [mark, at] : marks_) {
            // With 3 characters inserted at 5, a mark at 7 moves to 10. A mark at 5 moves to 8 if
            // its gravity is right, and stays if it is left.
            if (at > position || (at == position && mark->gravity == Gravity::right)) {
                at += static_cast<int>(added.size());
            }
        }
    }

    void Delete(int longest) {
        // The end is at most Size() - 1, so the final newline is never deleted.
        const auto [first, last] = PickRange(longest, Size() - 1);
        JmBTreeDeleteRange({At(first), At(last)});
        model_.erase(model_.begin() + first, model_.begin() + last);
        for (auto& [mark, at] : marks_) {
            // A mark inside the range falls back to its start, and one behind it moves by the
            // whole length. Deleting from 4 up to 9 takes a mark at 6 to 4 and one at 12 to 7, and
            // leaves one at 2 alone.
            at -= std::clamp(at, first, last) - first;
        }
    }

    void Tag(int longest) {
        // Unlike a deletion, a tag may cover the final newline too.
        const auto [first, last] = PickRange(longest, Size());
        const int tag = Pick(0, tags_.size() - 1);
        const bool add = Pick(0, 1) != 0;
        JmBTreeApplyTag({At(first), At(last)}, *tags_[tag], add);
        for (int i = first; i < last; ++i) {
            model_[i].tags = add ? model_[i].tags | 1U << tag : model_[i].tags & ~(1U << tag);
        }
    }

    void Untag() {
        const int tag = Pick(0, tags_.size() - 1);
        JmBTreeRemoveTag(text_.tree, *tags_[tag]);
        for (Character& character : model_) {
            character.tags &= ~(1U << tag);
        }
    }

    void SetMark() {
        auto& [mark, at] = marks_[Pick(0, marks_.size() - 1)];
        at = Pick(0, Size());
        // The segment comes out before its gravity changes, because the order of segments at one
        // place depends on gravity.
        JmBTreeRemoveSegment(text_.tree, *mark);
        mark->gravity = Pick(0, 1) != 0 ? Gravity::left : Gravity::right;
        JmBTreeInsertSegment(*mark, At(at));
    }

    // Checks the whole text and all the marks, then one random range, both forwards and backwards.
    void Compare(int longest) {
        ASSERT_EQ(GetText(WholeText(text_.tree)), Join(model_));
        for (const auto& [mark, at] : marks_) {
            ASSERT_EQ(JmTextFormatIndex(JmTextMarkIndex(text_.tree, *mark)), Name(at));
        }
        const auto [first, last] = PickRange(longest, Size());
        ASSERT_EQ(JmTextFormatIndex(JmTextBackChars(At(last), last - first)), Name(first));
        ASSERT_EQ(GetText({At(first), At(last)}),
                  Join({model_.begin() + first, model_.begin() + last}));
        for (std::size_t tag = 0; tag < tags_.size(); ++tag) {
            CompareTag(tag, first, last);
            // The whole text is searched as well, since a short range can miss most of the
            // toggles.
            CompareTag(tag, 0, Size());
        }
    }

    // Both ends are included, so callers pass the last index of a container, not its size.
    int Pick(int low, std::integral auto high) {
        return std::uniform_int_distribution(low, static_cast<int>(high))(random_);
    }
    [[nodiscard]] int Size() const { return static_cast<int>(model_.size()); }
    [[nodiscard]] int Level() const { return text_.tree.root->level; }

private:
    // Holds the tree's answers about one tag against the model: at either end of the range, and at
    // each toggle between.
    void CompareTag(std::size_t tag, int first, int last) {
        // Nothing is tagged at Size(), so a tag on the final newline ends there.
        const auto has = [&](int at) { return at < Size() && (model_[at].tags >> tag & 1U) != 0; };
        ASSERT_EQ(JmBTreeIsTagged(At(first), *tags_[tag]), has(first));
        ASSERT_EQ(JmBTreeTagsAt(At(last)).contains(tags_[tag]), has(last));
        JmTextIndexRec index = At(first);
        JmTagSearch search = JmBTreeBeginTagSearch({index, At(last)}, *tags_[tag]);
        // A change at `first` itself is not expected from the search, but one at `last` is.
        for (int previous = first, at = first + 1; at <= last; ++at) {
            if (has(at) != has(at - 1)) {
                // The index moves on from toggle to toggle. Starting at 2 with toggles at 5 and 9,
                // it goes forward by 3 and then by 4.
                index = JmTextForwardChars(index, at - std::exchange(previous, at));
                ASSERT_TRUE(JmBTreeNextTag(search));
                ASSERT_TRUE(search.index == index) << Name(at);
            }
        }
        // Having given every toggle of the model, the search must find no more in the range.
        ASSERT_FALSE(JmBTreeNextTag(search));
    }

    static std::string Join(const std::vector<Character>& characters) {
        std::string bytes;
        for (const Character& character : characters) {
            bytes += character.bytes;
        }
        return bytes;
    }

    // The index as the tree writes it, with lines from 1 and columns from 0, counted in
    // characters. In "x\né\n", position 3 is "2.1".
    [[nodiscard]] std::string Name(int position) const {
        int line = 1;
        int column = 0;
        for (int i = 0; i < position; ++i) {
            const bool newline = model_[i].bytes == "\n";
            line += newline ? 1 : 0;
            column = newline ? 0 : column + 1;
        }
        return std::to_string(line) + "." + std::to_string(column);
    }

    // Walks from the start of the text at each call, so no index is kept across a change.
    JmTextIndexRec At(int position) { return JmTextForwardChars(TextStart(text_.tree), position); }

    // The range may be empty, and is cut off at `end`.
    std::pair<int, int> PickRange(int longest, int end) {
        const int first = Pick(0, end);
        return {first, std::min(first + Pick(0, longest), end)};
    }

    // Each instance of the test has its own seed, so a failure can be repeated.
    std::mt19937 random_{GetParam()};
    TextContents text_;
    std::vector<Character> model_{{"\n"}};
    // The order here gives each tag its bit in Character::tags.
    std::vector<JmTextTagRec*> tags_;
    std::vector<ModelMark> marks_;
};

TEST_P(RandomText, AgreesWithAPlainString) {
    // Tiny texts crowd marks and toggles together; large ones gain and lose levels.
    int deepest = 0;
    for (const int goal : {8, 3000, 30, 600, 4}) {
        for (int step = 0; step < 300; ++step) {
            // One step in four may touch up to a third of the text or of the goal, up to 1000
            // characters at a goal of 3000. The others touch at most 3.
            const int longest = Pick(0, 3) == 0 ? std::max(goal, Size()) / 3 : 3;
            switch (Pick(0, 3)) {
            case 0: Pick(0, 9) == 0 ? Untag() : Tag(longest); break;
            case 1: SetMark(); break;
            // This draws the size towards the goal. At the goal itself, insertions and deletions
            // are about even, and from twice the goal on there are only deletions.
            default: Pick(0, 2 * goal) > Size() ? Insert(longest) : Delete(longest); break;
            }
            // A failed ASSERT only returns from the function it is in, so this is what ends the
            // test.
            ASSERT_NO_FATAL_FAILURE(Compare(longest));
            deepest = std::max(deepest, Level());
        }
    }
    // The large goals must have built a tall tree, and the tiny last one must have brought it back
    // to a single level.
    EXPECT_GE(deepest, 3);
    EXPECT_EQ(Level(), 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomText, testing::Range(0U, 4U));

TEST(Segments, ChangeAsAVectorDoesOnEitherSide) {
    std::mt19937 random(7);
    const auto pick = [&random](std::size_t most) {
        return std::uniform_int_distribution<std::size_t>(0, most)(random);
    };
    Segments segments;
    std::vector<std::string> model;
    for (int step = 0; step < 3000; ++step) {
        const std::size_t from = pick(model.size());
        // Where the change leaves the first segment after it.
        Segments::iterator place;
        std::vector<std::string>::iterator modelPlace;
        // Two steps in three insert one segment and the third erases 1.5 on average, so the list
        // grows slowly. `from` may be the end.
        if (pick(2) > 0) {
            const std::string text = std::to_string(step);
            place = segments.insert(segments.begin() + Wide(from), {text});
            modelPlace = model.insert(model.begin() + Wide(from), text);
        } else {
            // Up to 3 segments go, or none, so that erasing an empty range is tried too.
            const std::size_t to = from + pick(std::min<std::size_t>(model.size() - from, 3));
            place = segments.erase(segments.begin() + Wide(from), segments.begin() + Wide(to));
            modelPlace = model.erase(model.begin() + Wide(from), model.begin() + Wide(to));
        }
        ASSERT_EQ(place - segments.begin(), modelPlace - model.begin());
        std::vector<std::string_view> texts;
        for (const JmSegment& segment : segments) {
            texts.push_back(segment.Text());
        }
        ASSERT_THAT(texts, testing::ElementsAreArray(model)) << "after step " << step;
    }
}

// Around the most bytes a run holds in place, and long enough for what a split gave away at the
// front to take a join.
TEST(Chars, SplitAndJoinAtEitherEnd) {
    std::string bytes;
    constexpr std::size_t most = Chars::inPlace;
    for (const std::size_t size :
         {std::size_t{2}, most - 1, most, most + 1, 2 * most, 2 * most + 1, std::size_t{200}}) {
        while (bytes.size() < size) {
            // The letters run on in order, so a byte that is lost or out of place shows up in the
            // comparisons.
            bytes += static_cast<char>('a' + bytes.size() % 26);
        }
        for (const std::size_t offset : {std::size_t{1}, size / 2, size - 1}) {
            if (offset == 0 || offset == size) {
                continue;
            }
            Chars front(bytes);
            Chars back = front.SplitAt(offset);
            ASSERT_EQ(front.Text(), bytes.substr(0, offset));
            ASSERT_EQ(back.Text(), bytes.substr(offset));
            // Taken before the move empties `back`, so that the emptied run can be filled again
            // below.
            const Chars copy = back;
            front.Append(std::move(back));
            ASSERT_EQ(front.Text(), bytes) << "split at " << offset;
            EXPECT_EQ(back.Text(), ""); // NOLINT(bugprone-use-after-move): it is left empty
            back.Append(copy);
            EXPECT_EQ(back.Text(), bytes.substr(offset));
            Chars edited(bytes);
            edited.Erase(offset, 1);
            // Puts back the byte just erased, so that only the dashes differ from the original.
            edited.Insert(offset, bytes.substr(offset, 1));
            edited.Insert(offset, "---");
            ASSERT_EQ(edited.Text(), bytes.substr(0, offset) + "---" + bytes.substr(offset));
            edited.Erase(offset, 3);
            ASSERT_EQ(edited.Text(), bytes) << "edited at " << offset;
        }
    }
    // Taken apart a byte at a time from either end, and joined again the other way.
    for (const bool fromFront : {true, false}) {
        std::vector<Chars> pieces;
        Chars run(bytes);
        while (run.Text().size() > 1) {
            if (fromFront) {
                Chars rest = run.SplitAt(1);
                // The first byte goes to `pieces` and the rest becomes the run. From "abc" the
                // pieces are "a" and "b", with "c" left over.
                pieces.push_back(std::exchange(run, std::move(rest)));
            } else {
                pieces.push_back(run.SplitAt(run.Text().size() - 1));
            }
        }
        // The last piece taken off is the first to go back. Pieces from the front take the run at
        // their end, "b" + "c" and then "a" + "bc". Pieces from the back are added to the run
        // instead.
        for (auto piece = pieces.rbegin(); piece != pieces.rend(); ++piece) {
            if (fromFront) {
                piece->Append(std::move(run));
                run = std::move(*piece);
            } else {
                run.Append(std::move(*piece));
            }
        }
        EXPECT_EQ(run.Text(), bytes);
    }
    Chars empty;
    empty.Append(Chars());
    EXPECT_EQ(empty.Text(), "");
}

TEST(BTreeCheckDeathTest, NamesWhatIsBroken) {
    struct Damage {
        void (*apply)(TextContents&, Segments& firstLine);
        const char* message;
    };
    // The messages are regular expressions, hence the escaped parentheses. One toggle too many is
    // odd and reported as such. Two are even, so they only show when the 0 found are compared with
    // the 2 recorded.
    const Damage damages[] = {
        {[](TextContents& text, Segments&) { ++text.tree.root->numLines; },
         "mismatch in numLines \\(2 3\\)"},
        {[](TextContents& text, Segments&) { text.tree.root->summaries.Add(&text.selTag, 1); },
         R"re(odd toggle count for "sel" \(1\))re"},
        {[](TextContents& text, Segments&) { text.tree.root->summaries.Add(&text.selTag, 2); },
         "mismatch in toggleCount \\(0 2\\)"},
        {[](TextContents& text, Segments&) { text.insertMark.line = nullptr; }, "MarkCheckProc"},
        {[](TextContents&, Segments& line) { line[1].AsMark()->gravity = Gravity::left; },
         "wrong segment order for gravity"},
        {[](TextContents&, Segments& line) { line.push_back({"\n"}); }, "weren't merged"},
        {[](TextContents&, Segments& line) { line.back() = {"x"}; }, "doesn't end with newline"},
    };
    for (const auto& [apply, message] : damages) {
        TextContents text;
        // The tree must pass before it is damaged, so that the damage alone accounts for the death
        // below.
        JmBTreeCheck(text.tree);
        apply(text, TextStart(text.tree).line->segments);
        // The check dies in a child process, so the loop goes on with a fresh text for the next
        // damage.
        EXPECT_DEATH(JmBTreeCheck(text.tree), message);
    }
}

} // namespace
} // namespace jm
