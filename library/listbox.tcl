# Listboxes, in the four modes of -selectmode.

namespace eval ::jm::listbox {
    namespace path ::jm

    proc SelectOnly {w first last} {
        $w selection clear 0 end
        $w selection set $first $last
        $w selection anchor $first
    }

    proc Toggle {w row} {
        $w selection [expr {[$w selection includes $row] ? "clear" : "set"}] $row
        $w selection anchor $row
    }

    # The row that keys start from. Filling a listbox leaves its last row active, which is no
    # reason to scroll there.
    proc Current {w} {
        set active [$w index active]
        if {$active == [$w size] - 1 && $active > [$w nearest [winfo height $w]]
                && ![$w selection includes $active]} {
            return [$w index @0,0]
        }
        return $active
    }

    proc MoveTo {w row} {
        $w activate $row
        $w see active
        if {[$w cget -selectmode] eq "browse"} {
            SelectOnly $w active active
        }
    }

    proc Step {w rows} {
        MoveTo $w [expr {[Current $w] + $rows}]
    }

    proc Page {w direction} {
        set row [Current $w]
        $w yview scroll $direction pages
        MoveTo $w [expr {$row + $direction * [PageRows $w]}]
    }

    # Toggling lets the keyboard make any selection that the mouse can.
    proc Pick {w} {
        $w activate [Current $w]
        if {[$w cget -selectmode] in {multiple extended}} {
            Toggle $w active
        } else {
            SelectOnly $w active active
        }
    }

    # The active row is what shows the focus.
    proc Focused {w} {
        Unrule $w
        if {[$w size] == 0} {
            Rule $w Focused
        }
        $w activate [Current $w]
        if {[winfo ismapped $w]} {
            $w see active
        }
    }

    proc Press {w x y} {
        set row [expr {[$w nearest 0] + $y}]
        if {[$w size] > 0 && $row < [$w size]} {
            $w activate $row
            switch [$w cget -selectmode] {
                multiple {Toggle $w $row}
                extended {SelectOnly $w $row $row; OnRelease Released $w $row}
                default  {SelectOnly $w $row $row}
            }
        }
        focus $w
    }

    proc Released {w from x y} {
        $w activate @$x,$y
        SelectOnly $w $from active
    }

    Bind Listbox <Up> Step -1
    Bind Listbox <Down> Step 1
    Bind Listbox <Left> Do xview scroll -1 units
    Bind Listbox <Right> Do xview scroll 1 units
    Bind Listbox <Prior> Page -1
    Bind Listbox <Next> Page 1
    Bind Listbox <Home> MoveTo 0
    Bind Listbox <End> MoveTo end
    Bind Listbox <space> Pick
    Bind Listbox <FocusIn> Focused
    Bind Listbox <FocusOut> Unrule
    BindMouse Listbox
}
