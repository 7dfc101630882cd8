# Trees.

namespace eval ::jm::tree {
    namespace path ::jm

    proc Activate {w node} {
        if {$node ne ""} {
            $w addtag active withtag $node
            $w yview $node
        }
    }

    # The active node, else the one in the first row; nothing in an empty tree.
    proc Current {w} {
        lindex [concat [$w find withtag active] [$w find nearest 0 0]] 0
    }

    # The node some rows above or below another, or the last one on the way there.
    proc Neighbour {w node rows} {
        set search [expr {$rows < 0 ? "prev" : "next"}]
        for {set left [expr {abs($rows)}]} {$left > 0 && $node ne ""} {incr left -1} {
            set node [lindex [concat [$w find $search $node] $node] 0]
        }
        return $node
    }

    proc Step {w direction} {
        set node [Current $w]
        # Left to itself, the view would jump to centre a node that lies just outside.
        if {$node eq [$w find nearest 0 [expr {$direction < 0 ? 0 : [winfo height $w]}]]} {
            $w yview scroll $direction units
        }
        Activate $w [Neighbour $w $node $direction]
    }

    proc Page {w direction} {
        set node [Current $w]
        $w yview scroll $direction pages
        Activate $w [Neighbour $w $node [expr {$direction * [PageRows $w]}]]
    }

    proc MoveToEnd {w fraction} {
        $w yview moveto $fraction
        Activate $w [Neighbour $w [$w find nearest 0 0] [expr {$fraction * [winfo height $w]}]]
    }

    proc IsOpen {w node} {
        expr {"hidechildren" ni [$w gettags $node] && [llength [$w children $node]] > 0}
    }

    proc CloseOrLeave {w} {
        set node [Current $w]
        if {$node eq ""} {
            return
        }
        if {[IsOpen $w $node]} {
            $w addtag hidechildren withtag $node
            Activate $w $node
        } else {
            Activate $w [$w parent $node]
        }
    }

    proc Open {w} {
        $w dtag active hidechildren
    }

    proc Select {w} {
        set node [Current $w]
        if {$node ne ""} {
            $w select clear all
            $w select set $node
            Activate $w $node
        }
    }

    # The active node is what shows the focus.
    proc Focused {w} {
        Unrule $w
        if {[Current $w] eq ""} {
            Rule $w Focused
        }
        Activate $w [Current $w]
    }

    # A node at the top level has its marker in column 2, and each level adds two columns.
    proc IsOnMarker {w node x} {
        for {incr x -2} {$x >= 0 && [set node [$w parent $node]] ne ""} {incr x -2} {}
        expr {$x == 0}
    }

    proc Press {w x y} {
        set node [$w find nearest $x $y]
        Activate $w $node
        if {$node ne "" && [IsOnMarker $w $node $x]} {
            if {[IsOpen $w $node]} {
                CloseOrLeave $w
            } else {
                Open $w
            }
        }
        focus $w
    }

    Bind Tree <Up> Step -1
    Bind Tree <Down> Step 1
    Bind Tree <Prior> Page -1
    Bind Tree <Next> Page 1
    Bind Tree <Home> MoveToEnd 0
    Bind Tree <End> MoveToEnd 1
    Bind Tree <Left> CloseOrLeave
    Bind Tree <Right> Open
    Bind Tree <space> Select
    Bind Tree <FocusIn> Focused
    Bind Tree <FocusOut> Unrule
    BindMouse Tree
}
