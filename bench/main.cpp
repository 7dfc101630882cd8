// The benchmark: what is measured, against what, and the targets. A job and its yardstick take
// turns, so that whatever else the machine is doing weighs on both alike.
#include "base/format.h"
#include "bench/report.h"
#include "bench/subject.h"

#include <algorithm>
#include <iostream>
#include <span>

namespace jm::bench {
namespace {

using namespace std::chrono_literals;

// The condition is called after this function has returned, so it owns its text and region. A
// smaller region keeps the same text elsewhere on the screen from counting.
Subject::Condition Shows(std::string text, Rect region = rig::Emulator::everything) {
    return [text = std::move(text), region](const rig::Emulator& screen) {
        return screen.Picture(region).find(text) != std::string::npos;
    };
}

// Holds once the cell to the left of the cursor shows the character. With the cursor in column 0
// that cell would be column -1, which is refused before At sees it.
Subject::Condition CursorFollows(char character) {
    return [character](const rig::Emulator& screen) {
        const Point cell = screen.Cursor() - Point{1, 0};
        return screen.CursorVisible() && cell.x >= 0 &&
               screen.At(cell).text == std::string{character};
    };
}

// "Name: " takes six cells, so the cursor waits in column 6 of the top row. The shell's form and
// the floor are held to the same picture, which makes their start-up times comparable.
bool Prompts(const rig::Emulator& screen) {
    return screen.CursorVisible() && screen.Cursor() == Point{6, 0} && screen.At({}).text == "N";
}

// A fresh pair of programs showing the same form. The shell is started first, as members are
// initialized in the order of their declaration.
struct Forms {
    Subject shell{Script("form"), Prompts};
    Subject floor{{"bench_floor"}, Prompts};
};

void MeasureStart(Report& report) {
    Comparison time;
    Comparison memory;
    // Each round starts both programs anew and takes one sample of time and one of memory from the
    // same pair.
    for (int round = 0; round < 101; ++round) {
        const Forms forms;
        time.Add(forms.shell.StartUp().seconds, forms.floor.StartUp().seconds);
        memory.Add(forms.shell.PeakKilobytes(), forms.floor.PeakKilobytes());
    }
    report.Add("start to first paint / floor", Unit::seconds, time, 1.75);
    report.Add("peak memory / floor", Unit::kilobytes, memory, 1.5);
}

void MeasureKey(Report& report) {
    Comparison time;
    Samples bytes;
    for (int round = 0; round < 15; ++round) {
        Forms forms;
        // No letter follows itself here, not even across two passes. If one did, CursorFollows
        // would already hold before the second key arrived, and the measured time would mean
        // nothing.
        for (const char key : std::string_view("thequickbrownfoxjumpsoverthelazydog")) {
            const Response response = forms.shell.Type({&key, 1}, CursorFollows(key));
            time.Add(response.seconds, forms.floor.Type({&key, 1}, CursorFollows(key)).seconds);
            // The output is held to a plain number of bytes, so just the shell's is kept and the
            // floor's is not.
            bytes.push_back(response.bytes);
        }
    }
    report.Add("a key in an entry / floor", Unit::seconds, time, 2);
    report.Add("output for that key", Unit::bytes, bytes, 8);
}

void MeasurePaste(Report& report) {
    std::string paste;
    // The phrase has 40 characters, so 50 copies make exactly 2,000. The last space then becomes
    // "!", which occurs nowhere else: the cursor behind it shows that the whole paste is in.
    while (paste.size() < 2000) {
        paste += "pack my box with five dozen liquor jugs ";
    }
    paste.back() = '!';
    Comparison time;
    for (int round = 0; round < 31; ++round) {
        Forms forms;
        // Timed in a statement of its own, because the order in which a call's arguments are
        // evaluated is not fixed. This way the shell goes before the floor in every round.
        const double seconds = forms.shell.Type(paste, CursorFollows('!')).seconds;
        time.Add(seconds, forms.floor.Type(paste, CursorFollows('!')).seconds);
    }
    report.Add("a paste of 2,000 characters / floor", Unit::seconds, time, 0.75);
}

void MeasureIdle(Report& report) {
    Subject shell(Script("form"), Prompts);
    shell.Press("a");
    // Lets the work that the key set off die down, so that it does not count as idle activity.
    shell.Leave(100ms);
    // The count is read on both sides of the two seconds, and the difference is what the idle
    // program did in them. There is no yardstick here: both targets are zero.
    const double before = shell.ContextSwitches();
    const double bytes = shell.Leave(2s);
    report.Add("wake-ups in two idle seconds", Unit::count,
               Samples{shell.ContextSwitches() - before}, 0);
    report.Add("output in them", Unit::bytes, Samples{bytes}, 0);
}

// A job of the script by name, with the amount of work it gets. Every call of Seconds starts a new
// program, so no run inherits what an earlier one left behind.
struct Job {
    std::string name;
    int size = 0;

    [[nodiscard]] double Seconds() const {
        // The first five cells of the top row, just enough for "ready". Text that the job itself
        // shows elsewhere cannot end the wait.
        constexpr Rect status{{0, 0}, {5, 1}};
        Subject shell(Script("job", {name, std::to_string(size)}), Shows("ready", status));
        // The program has said that it is ready before the space is sent, so starting up and
        // preparing stay out of the time.
        return shell.Type(" ", Shows("done", status)).seconds;
    }
};

// The yardstick is either another job of the same size, as lappend for the listbox, or the same
// job at a smaller size, which shows how the cost grows.
struct JobRow {
    std::string_view title;
    Job job;
    Job yardstick;
    double highestRatio;
};

void MeasureJobs(Report& report, std::span<const JobRow> rows, Summary summary = Summary::median) {
    for (const auto& [title, job, yardstick, highestRatio] : rows) {
        Comparison time;
        for (int round = 0; round < 9; ++round) {
            const double seconds = job.Seconds();
            time.Add(seconds, yardstick.Seconds());
        }
        report.Add(title, Unit::seconds, time, highestRatio, summary);
    }
}

void MeasureSize(Report& report) {
    // Where the size grows tenfold, linear cost gives a ratio of 10 and quadratic cost 100, so a
    // limit of 15 tells them apart with room for noise. The row against lappend compares equal
    // sizes instead.
    const JobRow rows[] = {
        {"100,000 listbox insertions / lappend", {"listbox", 100'000}, {"lappend", 100'000}, 5},
        {"100,000 listbox insertions / 10,000", {"listbox", 100'000}, {"listbox", 10'000}, 15},
        {"100,000 tree insertions / 10,000", {"tree", 100'000}, {"tree", 10'000}, 15},
        {"100,000 text insertions / 10,000", {"text", 100'000}, {"text", 10'000}, 15},
        {"deletion by tag in 100,000 nodes / 10,000", {"prune", 100'000}, {"prune", 10'000}, 15},
        {"a wrapped line of 1,000,000 / 100,000", {"line", 1'000'000}, {"line", 100'000}, 15},
        {"20,000 packed siblings / 2,000", {"siblings", 20'000}, {"siblings", 2'000}, 15},
    };
    MeasureJobs(report, rows);
}

/// A paste of numbers, so that every part of it changes the picture: one that looked as before
/// would send nothing to wait for. It ends with "!", which the cursor follows once it is in.
std::string Numbers(std::size_t length) {
    std::string paste;
    for (int word = 0; paste.size() < length; ++word) {
        paste += std::to_string(word) + ' ';
    }
    // Cuts what the last number had too much: for a length of 5, "0 1 2 " becomes "0 1 2" and then
    // "0 1 !". The length must be at least 1, or there is no last character to replace.
    paste.resize(length);
    paste.back() = '!';
    return paste;
}

/// A text that shows the end of one line, with the cursor there.
Subject Line(const std::string& wrap, int length) {
    // The content depends on the arguments, so a visible cursor is the only sign of readiness that
    // suits them all.
    return {Script("line", {wrap, std::to_string(length)}),
            [](const rig::Emulator& screen) { return screen.CursorVisible(); }};
}

void MeasureLine(Report& report) {
    const std::string paste = Numbers(60'000);
    Comparison pasting;
    for (int round = 0; round < 5; ++round) {
        // A character to start with keeps the last row from filling up, and the cursor in view.
        Subject unwrapped = Line("none", 1);
        Subject wrapped = Line("char", 1);
        // The unwrapped line is the job and the wrapped one its yardstick. Both are new in each
        // round, since a paste left in place would make the next one start on a longer line.
        const double seconds = unwrapped.Type(paste, CursorFollows('!')).seconds;
        pasting.Add(seconds, wrapped.Type(paste, CursorFollows('!')).seconds);
    }
    report.Add("a paste of 60,000 into a line, unwrapped / wrapped", Unit::seconds, pasting, 2);

    // These two programs serve both the typing and the arrow keys below. Typing adds 175
    // characters to each line, which leaves the near one short beside 200,000.
    Subject far = Line("none", 200'000);
    Subject near = Line("none", 100);
    Comparison typing;
    for (int round = 0; round < 5; ++round) {
        for (const char key : std::string_view("thequickbrownfoxjumpsoverthelazydog")) {
            const double seconds = far.Type({&key, 1}, CursorFollows(key)).seconds;
            typing.Add(seconds, near.Type({&key, 1}, CursorFollows(key)).seconds);
        }
    }
    report.Add("a key at column 200,000, unwrapped / column 100", Unit::seconds, typing, 2);
    Comparison moving;
    for (int step = 0; step < 75; ++step) {
        // Right undoes Left, so the cursor is back where it was after each step, however many
        // steps there are.
        for (const char* key : {"Left", "Right"}) {
            const double seconds = far.Press(key).seconds;
            moving.Add(seconds, near.Press(key).seconds);
        }
    }
    report.Add("an arrow key there / at column 100", Unit::seconds, moving, 2);

    const JobRow rows[] = {
        {"see an unwrapped line's end, 200,000 / 100", {"see", 200'000}, {"see", 100}, 2},
        {"xview moveto 0.5 in that line / 100", {"moveto", 200'000}, {"moveto", 100}, 2},
        {"a tag over all of that line / 100", {"tagline", 200'000}, {"tagline", 100}, 2},
    };
    MeasureJobs(report, rows);
}

/// A key by its name, or a paste that leaves its last character before the cursor.
struct Stroke {
    std::string key;
    std::string paste;

    Response On(Subject& subject) const {
        // The last character is looked at only when there is a paste, since an empty string has
        // none. A paste takes precedence over a key.
        return paste.empty() ? subject.Press(key)
                             : subject.Type(paste, CursorFollows(paste.back()));
    }
};

/// Keys on content of one size, against the same keys on smaller content. Each stroke must change
/// the picture, and together they should leave the content as it was.
struct KeyRow {
    std::string_view title;
    std::string content; ///< one of those that keys.tcl sets up
    int size;
    int smallSize;
    std::vector<Stroke> strokes;
    double highestRatio;
};

void MeasureKeys(Report& report, std::span<const KeyRow> rows) {
    for (const auto& [title, content, size, smallSize, strokes, highestRatio] : rows) {
        const auto shown = [](const rig::Emulator& screen) { return screen.CursorVisible(); };
        // Both programs live through all nine rounds. Strokes that did not undo one another would
        // let the content drift from the size that the row names.
        Subject large(Script("keys", {content, std::to_string(size)}), shown);
        Subject small(Script("keys", {content, std::to_string(smallSize)}), shown);
        // A round is timed whole, so that a slow stroke cannot hide behind a fast one.
        Comparison time;
        for (int round = 0; round < 9; ++round) {
            double onLarge = 0;
            double onSmall = 0;
            for (const Stroke& stroke : strokes) {
                onLarge += stroke.On(large).seconds;
                onSmall += stroke.On(small).seconds;
            }
            // Turns the time of a round into the mean per stroke, so that the report shows seconds
            // for one key. A row needs at least one stroke, or this divides by zero.
            const auto count = static_cast<double>(strokes.size());
            time.Add(onLarge / count, onSmall / count);
        }
        report.Add(title, Unit::seconds, time, highestRatio, Summary::best);
    }
}

/// Costs that must grow with their work and no faster: each job at ten times the size of its
/// yardstick, where linear is 10, and each key on big content against the same key on small.
void MeasureGrowth(Report& report) {
    // A limit of 12 on ten times the work allows a fifth more than linear. The rows with 1.5 set
    // 1,000,000 against 100 and so ask for a cost that hardly depends on the size.
    const JobRow rows[] = {
        {"a backward regexp search over a line, 4,000,000 / 400,000",
         {"rsearch", 2'000'000},
         {"rsearch", 200'000},
         12},
        {"marks and tags along a line, 200,000 / 20,000",
         {"marks", 200'000},
         {"marks", 20'000},
         12},
        {"listbox selection runs, 200,000 / 20,000", {"runs", 200'000}, {"runs", 20'000}, 12},
        {"tree nodes shown one at a time, 50,000 / 5,000", {"nodes", 50'000}, {"nodes", 5'000}, 12},
        {"tags of two nodes in 50,000 / 5,000", {"tags", 50'000}, {"tags", 5'000}, 12},
        {"30,000 labels with a rule each / 3,000", {"options", 30'000}, {"options", 3'000}, 12},
        {"100,000 menu entries at the front / 10,000", {"menu", 100'000}, {"menu", 10'000}, 12},
        {"deleting text tags, 30,000 / 3,000", {"tagdel", 30'000}, {"tagdel", 3'000}, 12},
        {"raising and lowering text tags, 100,000 / 10,000",
         {"tagraise", 100'000},
         {"tagraise", 10'000},
         12},
        {"a listbox scrolled past 1,000,000 wide / 100",
         {"sideways", 1'000'000},
         {"sideways", 100},
         1.5},
        {"stepping a search along a line, 20,000 matches / 2,000",
         {"ssearch", 20'000},
         {"ssearch", 2'000},
         12},
        {"searches near the start of a line, 1,000,000 / 100",
         {"nsearch", 1'000'000},
         {"nsearch", 100},
         1.5},
        // A hundred times the size, where linear is 100.
        {"20,000 bindings made on a tag / 200", {"bind", 20'000}, {"bind", 200}, 150},
    };
    MeasureJobs(report, rows, Summary::best);
    // BackSpace takes out the "x" again, so each round begins with the same content.
    const std::vector<Stroke> typing{{"x"}, {"BackSpace"}};
    const std::vector<Stroke> bound{{"F1"}, {"F2"}};
    const std::string paste = Numbers(500);
    // The sizes in a row differ by 50 to 1,000 times, yet each limit is 1.5: what a key costs must
    // hardly depend on how much content there is.
    const KeyRow keys[] = {
        {"a key below 50,000 tag ranges on a line / 1,000", "below", 50'000, 1'000, typing, 1.5},
        {"a key on that line / 1,000", "within", 50'000, 1'000, typing, 1.5},
        {"a key at that line's end / 1,000", "lineend", 50'000, 1'000, typing, 1.5},
        {"a paste of 500 into that line / 1,000",
         "within",
         50'000,
         1'000,
         {{"", paste}, {"F2"}},
         1.5},
        {"Return below a wrapped line of 2,000,000 / 2,000",
         "end",
         2'000'000,
         2'000,
         {{"Return"}, {"BackSpace"}},
         1.5},
        {"insert end and see end there / 2,000", "log", 2'000'000, 2'000, bound, 1.5},
        {"a row's scroll there / 2,000", "scroll", 2'000'000, 2'000, bound, 1.5},
        {"the same in wide characters / 2,000", "wide", 2'000'000, 2'000, bound, 1.5},
        {"the same wrapped at words / 2,000", "words", 2'000'000, 2'000, bound, 1.5},
        {"a key with -yscrollcommand below 1,000,000 wide / 1,000", "reported", 1'000'000, 1'000,
         typing, 1.5},
        {"a key with 20,000 bindings on a tag / 200", "bindings", 20'000, 200, typing, 1.5},
    };
    MeasureKeys(report, keys);
}

Subject View(const std::string& widget, int rows, const std::string& scrollbar = "") {
    // The space at the end matters: without it, "row 10" would also match and the wait could end
    // before the first row is shown.
    return {Script("view", {widget, std::to_string(rows), scrollbar}), Shows("row 1 ")};
}

void MeasureArrow(Report& report) {
    // The two larger sizes are 10,000 times the yardstick's 100 rows and the tree's is 1,000
    // times, so these limits fail any key that goes through the whole content.
    const struct {
        std::string_view title;
        std::string widget;
        int size;
        double highestRatio;
    } rows[] = {
        {"an arrow key in 1,000,000 listbox rows / 100", "listbox", 1'000'000, 2},
        {"an arrow key in 1,000,000 text lines / 100", "text", 1'000'000, 2},
        {"an arrow key in 100,000 tree nodes / 100", "tree", 100'000, 5},
    };
    for (const auto& [title, widget, size, highestRatio] : rows) {
        Subject large = View(widget, size);
        Subject small = View(widget, 100);
        Comparison time;
        // Far enough each way that most of the keys scroll.
        for (const char* key : {"Up", "Down"}) {
            for (int step = 0; step < 75; ++step) {
                const double seconds = large.Press(key).seconds;
                time.Add(seconds, small.Press(key).seconds);
            }
        }
        report.Add(title, Unit::seconds, time, highestRatio);
    }
}

void MeasureScroll(Report& report) {
    for (const char* widget : {"listbox", "text"}) {
        // The same string tells the script whether to add a scrollbar and completes the title of
        // the row, so it begins with a space.
        for (const char* scrollbar : {"", " with a scrollbar"}) {
            Subject shell = View(widget, 100, scrollbar);
            Comparison bytes;
            for (int step = 0; step < 51; ++step) {
                // The yardstick is a constant, the number of cells in a row of the screen. A limit
                // of 2 thus allows two bytes of output per cell for each row scrolled.
                bytes.Add(shell.Press("F1").bytes, screenSize.width);
            }
            report.Add(Format("scrolling a {}{} / a row", widget, scrollbar), Unit::bytes, bytes,
                       2);
        }
    }
}

// What a name on the command line selects: one function that adds its rows to the report.
struct Group {
    std::string_view name;
    void (*measure)(Report&);
};

// Without names on the command line, the groups run in this order. A new group needs an entry here
// to be run at all.
constexpr Group groups[] = {
    {"start", MeasureStart},   {"key", MeasureKey},   {"paste", MeasurePaste},
    {"idle", MeasureIdle},     {"size", MeasureSize}, {"arrow", MeasureArrow},
    {"scroll", MeasureScroll}, {"line", MeasureLine}, {"growth", MeasureGrowth},
};

/// Whether the named groups of rows, or else all, meet their targets.
bool Run(std::span<char* const> names) {
    std::vector<Group> chosen;
    // All names are looked up before anything is measured, so a mistyped one fails at once and not
    // after minutes of work. Groups run in the order given, and one named twice runs twice.
    for (const std::string_view name : names) {
        const Group* group = std::ranges::find(groups, name, &Group::name);
        if (group == std::end(groups)) {
            throw std::invalid_argument(Format(R"(no group "{}")", name));
        }
        chosen.push_back(*group);
    }
    Report report;
    // The array is made a span by hand, so that both branches have one type; the vector then
    // converts to it.
    for (const Group& group : chosen.empty() ? std::span<const Group>(groups) : chosen) {
        group.measure(report);
    }
    return report.AllMet();
}

} // namespace
} // namespace jm::bench

// The exit status tells a missed target, 1, from a run that could not be completed, 2, so that a
// caller can treat them differently.
int main(int argc, char** argv) {
    try {
        // The range skips the program's own name.
        return jm::bench::Run({argv + 1, argv + argc}) ? 0 : 1;
    } catch (const std::exception& error) {
        std::cerr << "run_bench: " << error.what() << '\n';
        return 2;
    }
}
