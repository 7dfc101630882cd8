# usage: jmvo view.tcl class size ?scrollbar?
# Fills the screen with the far end of a listbox, a text or a tree. F1 scrolls it back by a row.

# Rows differ all along, so that drawing one over another costs as much as drawing it afresh. Only
# those near the end are ever shown, and need be as wide as the screen.
proc Row {fromEnd} {
    set row "row $fromEnd "
    while {$fromEnd <= 100 && [string length $row] < 78} {
        append row [format %c [expr {97 + int(rand() * 26)}]]
    }
    return $row
}

proc Fill {class size} {
    for {set left $size} {$left > 0} {incr left -1} {
        switch $class {
            listbox {.w insert end [Row $left]}
            text    {.w insert end [Row $left]\n}
            tree    {set node [.w insert {} -text [Row $left]]}
        }
    }
    update idletasks
    switch $class {
        listbox {.w activate end; .w see end}
        text    {.w see insert}
        tree    {.w addtag active withtag $node; .w yview moveto 1}
    }
}

lassign $argv class size scrollbar
$class .w
if {$scrollbar ne ""} {
    pack [scrollbar .bar] -side right -fill y
    .w configure -yscrollcommand {.bar set}
}
pack .w -fill both -expand 1
expr {srand(1)}
Fill $class $size
focus .w
bind .w <F1> {.w yview scroll -1 units}
