# Entries.

namespace eval ::jm::entry {
    namespace path ::jm

    # Scrolls no further than it takes to show the cursor.
    proc See {w} {
        set cursor [$w index insert]
        set left [$w index @0]
        if {$cursor < $left} {
            $w xview $cursor
            return
        }
        set edge [expr {[winfo width $w] - 1}]
        # The first guess is right unless some characters take more than one cell.
        while {$cursor > [$w index @$edge] && [incr left] <= $cursor} {
            if {$left < $cursor - $edge} {
                set left [expr {$cursor - $edge}]
            }
            $w xview $left
        }
    }

    proc IndexOf {w place} {
        set cursor [$w index insert]
        switch $place {
            previous {expr {max($cursor - 1, 0)}}
            next     {expr {$cursor + 1}}
            start    {return 0}
            end      {$w index end}
            word     {
                expr {$cursor - [LastWordLength [string range [AsCounted [$w get]] 0 $cursor-1]]}
            }
        }
    }

    proc Move {w place} {
        $w icursor [IndexOf $w $place]
        $w selection clear
        See $w
    }

    # Says whether there was anything to delete.
    proc DeleteSelection {w} {
        if {![$w selection present] || [$w index sel.first] == [$w index sel.last]} {
            return 0
        }
        $w icursor sel.first
        $w delete sel.first sel.last
        return 1
    }

    # A trace on the text variable may destroy the entry at any change.
    proc Insert {w text} {
        if {[$w cget -state] eq "disabled" || ([DeleteSelection $w] && ![Exists $w])} {
            return
        }
        $w insert insert $text
        Call See $w
    }

    proc Erase {w place} {
        if {[$w cget -state] eq "disabled"} {
            return
        }
        if {![DeleteSelection $w]} {
            $w delete {*}[lsort -integer [list [$w index insert] [IndexOf $w $place]]]
        }
        Call See $w
    }

    proc Press {w x y} {
        if {[IsDisabled $w]} {
            return
        }
        $w icursor @$x
        $w selection clear
        OnRelease Released $w [$w index insert]
        focus $w
    }

    proc Released {w from x y} {
        set to [expr {$x < [winfo width $w] ? [$w index @$x] : [$w index @$x] + 1}]
        if {$to != $from} {
            $w selection range {*}[lsort -integer [list $from $to]]
            $w icursor $to
            See $w
        }
    }

    BindEditing Entry
    BindMouse Entry
    Bind Entry <FocusIn> See
}
