# Texts. A disabled one is a viewer: the keys that would move its cursor scroll it.

namespace eval ::jm::text {
    namespace path ::jm

    # The column that a run of vertical moves tries to keep, and where the last of them ended.
    variable goal {}
    variable goalHolder {}

    proc IndexOf {w place} {
        switch $place {
            previous {return insert-1c}
            next     {expr {[$w compare insert < end-1c] ? "insert+1c" : "insert"}}
            start    {return "insert linestart"}
            end      {return "insert lineend"}
            word     {
                set length [LastWordLength [$w get "insert linestart" insert]]
                return insert-[expr {max($length, 1)}]c
            }
        }
    }

    proc InOrder {w one other} {
        expr {[$w compare $one < $other] ? [list $one $other] : [list $other $one]}
    }

    proc SetCursor {w index} {
        $w mark set insert $index
        $w tag remove sel 1.0 end
        $w see insert
    }

    # The cursor comes along, since it is what shows the focus.
    proc Scroll {w args} {
        $w {*}$args
        if {[$w bbox insert] eq ""} {
            $w mark set insert @0,0
        }
    }

    proc Move {w place} {
        if {![IsDisabled $w]} {
            SetCursor $w [IndexOf $w $place]
            return
        }
        Scroll $w {*}[dict get {
            previous {xview scroll -1 units}
            next     {xview scroll 1 units}
            start    {yview moveto 0}
            end      {yview moveto 1}
        } $place]
    }

    # The goal is a cell of the window, so that wrapped lines are walked row by row. In a view that
    # is scrolled sideways, it is a number of characters instead.
    proc ColumnOfCursor {w} {
        if {[lindex [$w xview] 0] > 0 || [$w dlineinfo insert] eq ""} {
            return [list character [lindex [split [$w index insert] .] 1]]
        }
        list cell [lindex [concat [$w bbox insert] [winfo width $w]] 0]
    }

    # Scrolls if it must, and gives the place that is some rows or pages from the cursor.
    proc PlaceInView {w x count unit} {
        set row [lindex [$w dlineinfo insert] 1]
        set last [expr {[winfo height $w] - 1}]
        set top [$w index @0,0]
        if {$unit eq "pages" || $row + $count < 0 || $row + $count > $last} {
            $w yview scroll $count $unit
        }
        if {[$w index @0,0] eq $top} {
            incr row [expr {$unit eq "pages" ? $count * $last : $count}]
        }
        # Below the text there is no column to keep.
        return @$x,[lindex [$w dlineinfo @0,[Clamp $row 0 $last]] 1]
    }

    proc MoveVertically {w count unit} {
        variable goal
        variable goalHolder
        if {[IsDisabled $w]} {
            Scroll $w yview scroll $count $unit
            return
        }
        $w see insert
        if {$goalHolder ne [list $w [$w index insert]]} {
            set goal [ColumnOfCursor $w]
        }
        lassign $goal kind column
        if {$kind eq "cell"} {
            SetCursor $w [PlaceInView $w $column $count $unit]
        } else {
            set lines [expr {$unit eq "pages" ? $count * [PageRows $w] : $count}]
            SetCursor $w [Clamp [expr {[LineOf $w insert] + $lines}] 1 [LineOf $w end-1c]].$column
        }
        set goalHolder [list $w [$w index insert]]
    }

    proc LineOf {w index} {
        lindex [split [$w index $index] .] 0
    }

    # Says whether there was anything to delete.
    proc DeleteSelection {w} {
        set ranges [$w tag ranges sel]
        foreach {last first} [lreverse $ranges] {
            $w mark set insert $first
            $w delete $first $last
        }
        expr {[llength $ranges] > 0}
    }

    proc Insert {w text} {
        if {[$w cget -state] ne "disabled"} {
            DeleteSelection $w
            $w insert insert $text
            $w see insert
        }
    }

    proc Erase {w place} {
        if {[IsDisabled $w]} {
            return
        }
        if {$place eq "end" && [$w compare insert == "insert lineend"]} {
            set place next
        }
        if {![DeleteSelection $w]} {
            $w delete {*}[InOrder $w insert [IndexOf $w $place]]
        }
        $w see insert
    }

    proc Newline {w} {
        Insert $w \n
    }

    # Says whether the text has taken the key, which otherwise moves the focus.
    proc Tab {w} {
        if {![Exists $w] || [IsDisabled $w]} {
            return 0
        }
        Insert $w \t
        return 1
    }

    proc Press {w x y} {
        SetCursor $w @$x,$y
        OnRelease Released $w [$w index insert] $x $y
        focus $w
    }

    # The press may have scrolled the view, so a click is told from a drag by the cell.
    proc Released {w from pressX pressY x y} {
        if {$x != $pressX || $y != $pressY} {
            SetCursor $w @$x,$y
            $w tag add sel {*}[InOrder $w $from insert]
        }
    }

    BindEditing Text
    BindMouse Text
    Bind Text <Up> MoveVertically -1 units
    Bind Text <Down> MoveVertically 1 units
    Bind Text <Prior> MoveVertically -1 pages
    Bind Text <Next> MoveVertically 1 pages
    Bind Text <Return> Newline
    bind Text <Tab> {if {[::jm::text::Tab %W]} break}
    bind Text <Escape><Tab> continue
}
