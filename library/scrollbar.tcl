# Scrollbars, which work by running their -command.

namespace eval ::jm::scrollbar {
    namespace path ::jm

    proc Run {w args} {
        if {[$w cget -command] ne ""} {
            uplevel #0 [$w cget -command] $args
        }
    }

    proc Press {w x y} {
        set element [$w identify $x $y]
        if {[TakesFocus $w]} {
            focus $w
        }
        switch $element {
            arrow1  {Call Run $w scroll -1 units}
            arrow2  {Call Run $w scroll 1 units}
            trough1 {Call Run $w scroll -1 pages}
            trough2 {Call Run $w scroll 1 pages}
            slider  {OnRelease Released $w $x $y}
        }
    }

    # The view moves as far as the pointer has, and all the way at either end of the trough.
    proc Released {w pressX pressY x y} {
        set from [$w fraction $pressX $pressY]
        set to [$w fraction $x $y]
        if {$to == $from} {
            return
        }
        if {$to > 0 && $to < 1} {
            set to [Clamp [expr {[lindex [$w get] 0] + $to - $from}] 0 1]
        }
        Run $w moveto $to
    }

    Bind Scrollbar {<Up> <Left>} Run scroll -1 units
    Bind Scrollbar {<Down> <Right>} Run scroll 1 units
    BindHighlight Scrollbar
    BindMouse Scrollbar
}
