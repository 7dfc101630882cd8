// The message: a text broken into lines at word boundaries, in a block of a chosen shape.

#include "base/ascii.h"
#include "core/app.h"
#include "core/draw/paint.h"
#include "core/draw/text.h"
#include "core/window/size_request.h"
#include "widgets/commands.h"
#include "widgets/label_options.h"

namespace jm {
namespace {

// Only the size of the block is kept between calls. Display breaks the text again, so no stored
// line can point into a text that has since been replaced.
struct JmMessageRec final : Widget {
    using Widget::Widget;

    BoundOptions Options() override;
    Obj Invoke(Args args) override { return RunCgetOrConfigure(*this, args); }
    void Configured() override;
    void Display() override;

    void MessageLayout();

    std::string text;
    // A new value arrives outside configure, so it has to bring about its own layout and
    // redisplay. The text is stored first because the layout reads it.
    TextVariable textVariable{*this, text, [this](std::string value) {
                                  text = std::move(value);
                                  MessageLayout();
                                  ScheduleRedisplay();
                              }};
    Anchor anchor = Anchor::center;
    Justify justify = Justify::left;
    int width = 0;  ///< 0 lets the aspect decide
    int aspect = 0; ///< 100 times the width of the block, over its height
    Size block;
};

using Rec = JmMessageRec;

constexpr JmOptionSpec<Rec> options[] = {
    option::anchor<Rec>,
    {"-aspect", "aspect", "Aspect", "320", field<&Rec::aspect>},
    option::attributes<Rec>,
    option::background<Rec>,
    option::bg<Rec>,
    option::fg<Rec>,
    option::foreground<Rec>,
    option::justify<Rec>,
    option::takeFocus<Rec>.WithDefault("0"),
    option::text<Rec>,
    option::textVariable<Rec>,
    {"-width", "width", "Width", "0", coordField<&Rec::width>},
};

// A view into the message's text, valid until that text changes.
struct Line {
    std::string_view text;
    int width;
};

/// There is always a line, and one after a final newline too.
std::vector<Line> BreakIntoLines(const Rec& message, int limit) {
    // Taking at least one character per line keeps the loop below advancing when the limit is
    // narrower than a character.
    const MeasureRules rules{.limit = limit, .flags = {JM_MEASURE_WORDS, JM_MEASURE_ONE_OR_MORE}};
    std::vector<Line> lines;
    std::string_view rest = message.text;
    bool afterNewline = false;
    do {
        const Measurement line = Jm_MeasureString(message.window, rest, rules);
        lines.push_back({rest.substr(0, line.bytes), line.x});
        rest.remove_prefix(line.bytes);
        afterNewline = false;
        // Drops the blanks at a break, but stops after one newline, so that empty lines and
        // indentation after it survive. For "a\n" the flag forces one more pass, which adds an
        // empty second line.
        while (!afterNewline && !rest.empty() &&
               IsAsciiSpace(static_cast<char32_t>(rest.front()))) {
            afterNewline = rest.front() == '\n';
            rest.remove_prefix(1);
        }
    } while (afterNewline || !rest.empty());
    return lines;
}

// As wide as the widest line, which may be less than the limit. There is at least one line, so the
// maximum exists and the height is not 0, which BlockOfAspect needs for its division.
Size BlockAt(const Rec& message, int limit) {
    const auto lines = BreakIntoLines(message, limit);
    return {std::ranges::max(lines, {}, &Line::width).width, Saturate(lines.size())};
}

/// Searches by halving steps, from the width of the main window, for a block of about that shape.
Size BlockOfAspect(const Rec& message) {
    // A tenth of the aspect but at least 5: 320 allows 32 either way, 20 allows 5.
    const Wide tolerance = std::max(message.aspect / 10, 5);
    int limit = message.window.app.mainWindow->size.width;
    for (int step = limit / 2;; step /= 2) {
        const Size block = BlockAt(message, limit);
        const Wide excess = Wide{100} * block.width / block.height - message.aspect;
        // Small steps end the search even without a match, and the last block tried is taken. From
        // 80 columns, a block that is too wide leads to 40, then to 20 or 60.
        if (step <= 2 || std::abs(excess) <= tolerance) {
            return block;
        }
        limit += excess < 0 ? step : -step;
    }
}

BoundOptions JmMessageRec::Options() {
    return {options, *this, window};
}

void JmMessageRec::Configured() {
    textVariable.Link();
    MessageLayout();
}

void JmMessageRec::MessageLayout() {
    // Linking the variable can run a script that destroys the widget before this is reached.
    if (IsAlive()) {
        block = width > 0 ? BlockAt(*this, width) : BlockOfAspect(*this);
        Jm_RequestGeometry(window, block);
    }
}

void JmMessageRec::Display() {
    Jm_BlankToWindowEnd(window);
    const auto offset = [this](Axis axis) {
        return AlignedOffset(AlignmentOf(anchor, axis), window.size[axis] - block[axis]);
    };
    const Alignment inBlock = justify == Justify::fill ? Alignment::start : AlignmentOf(justify);
    // A block taller than the window would start above it; this keeps the first line in view.
    int y = Confine(offset(Axis::y), 0, maxInt);
    // Where the lines fitted the layout's limit, the narrower block width gives the same breaks:
    // each line still fits, and a word that was too long before still is.
    for (const Line& line : BreakIntoLines(*this, block.width)) {
        if (y >= window.size.height) {
            break;
        }
        // Places the block in the window, then the line in the block: 20 columns, a centred block
        // of 12 and a right-justified line of 8 give 4 + 4 = 8.
        const int x = Saturate(offset(Axis::x) + AlignedOffset(inBlock, block.width - line.width));
        Jm_DrawString(window, line.text, {x, y++}, {.tabOrigin = x});
    }
}

} // namespace

Obj Jm_MessageCreateCmd(JmAppInfo& app, Args args) {
    return CreateWidget<Rec>(app, args, {"Message", wording::shouldBeWide});
}

} // namespace jm
