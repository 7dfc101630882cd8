// The memory of an application that runs for a long time.

#include "base/format.h"
#include "tests/rig/shell.h"

#include <fstream>

namespace jm::rig {
namespace {

// Every class of widget is made and destroyed in each round, and the changing number gives each
// round new strings to store. The label that is caught fails on an unknown option, so giving up a
// half-made widget is repeated too. Return runs a thousand rounds before it changes the lap's
// text, so the new text on the screen means that the rounds are over.
constexpr std::string_view widgetsComeAndGo = R"(
    proc round {number} {
        toplevel .t -border x
        grid [frame .t.f] [label .t.label -textvariable ::text] [button .t.button -text $number]
        foreach class {checkbutton radiobutton entry listbox menubutton message scrollbar text tree} {
            pack [$class .t.f.$class]
        }
        place [frame .t.placed] -x 1 -y 1
        menu .t.menu
        .t.menu add checkbutton -label $number -variable ::checked
        .t.menu add cascade -label $number -menu .t.menu
        .t.f.entry configure -textvariable ::text -xscrollcommand {.t.f.scrollbar set}
        .t.f.listbox insert end a $number
        .t.f.text insert end "a\n$number" tag
        .t.f.text mark set mark 2.0
        .t.f.text tag configure tag -foreground red
        .t.f.tree insert -text $number
        bind .t.f.entry <Key-a> "set ::text $number"
        bindtags .t.label {a b}
        catch {label .t.failed -text $number -nosuch 1}
        set ::text $number
        place .t -x 0 -y 1
        focus .t.f.entry
        # The others go with their idle calls pending.
        if {$number % 10 == 0} update
        destroy .t
    }
    pack [label .laps -text "lap 0."] -anchor nw
    bind . <Return> {
        time {round [incr rounds]} 1000
        .laps configure -text "lap [incr laps]."
    }
    bind . q exit
    proc bgerror {message} {puts stderr $::errorInfo; exit 1}
)";

// Reads the status word by word until the label, whose next word is the number in kilobytes.
// Anonymous memory leaves out pages that are backed by files, such as the program's code.
int ResidentKilobytes(const Program& program) {
    std::ifstream status(Format("/proc/{}/status", program.Id()));
    std::string word;
    while (status >> word && word != "RssAnon:") {
    }
    status >> word;
    return std::stoi(word);
}

// An allocator takes a new page now and then, but the smallest leak takes some in every lap.
TEST(Memory, StaysFlatWhileWidgetsComeAndGo) {
    Shell shell(widgetsComeAndGo, {.captureErrors = true});
    ASSERT_TRUE(shell.WaitForText("lap 0."));
    std::vector<int> growths;
    for (int lap = 1; lap <= 10; ++lap) {
        const int before = ResidentKilobytes(shell);
        shell.Press("Return");
        ASSERT_TRUE(shell.WaitForText(Format("lap {}.", lap)));
        growths.push_back(ResidentKilobytes(shell) - before);
    }
#ifndef __SANITIZE_ADDRESS__ // which holds freed memory back, and looks for leaks itself at the end
    // Three laps of the ten must end no larger than they began. With pages of 4096 bytes, a leak
    // of 5 bytes a round makes 5000 a lap, so every lap would grow.
    EXPECT_THAT(growths, testing::Contains(testing::Le(0)).Times(testing::Ge(3)));
#endif
    // Status 0 also shows that no background error came up, since `bgerror` exits with 1.
    shell.Press("q");
    EXPECT_EQ(shell.WaitForExit(), 0);
}

} // namespace
} // namespace jm::rig
