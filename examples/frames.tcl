#!/usr/bin/env jmvo
# Three packed frames. Click one, or press 1, 2 or 3, to change its colour; q quits.

set colors {blue green cyan red magenta yellow}
set box {ulcorner hline urcorner vline lrcorner llcorner}

proc recolor {frame} {
    global colors
    set next [expr {([lsearch $colors [$frame cget -background]] + 1) % [llength $colors]}]
    $frame configure -background [lindex $colors $next]
}

pack [frame .f1 -border $box -background blue -height 3] -fill x
pack [frame .f2 -border $box -background green -width 20] -side left -fill y
pack [frame .f3 -border $box -background red] -fill both -expand 1

foreach n {1 2 3} {
    bind . $n [list recolor .f$n]
    bind .f$n <1> {recolor %W}
}
bind . q exit
