# Distinct sequences of three keys, the last of which is one of 71 that no job types: the upper-case
# letters, the digits, and F1 to F35. A tag's bindings for them thus fall into 71 chains.
proc Sequences {size} {
    set keys {}
    foreach key [split ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ""] {
        lappend keys $key
    }
    for {set n 1} {$n <= 35} {incr n} {
        lappend keys <F$n>
    }
    set sequences {}
    foreach first $keys {
        foreach second $keys {
            foreach last $keys {
                if {[llength $sequences] == $size} {
                    return $sequences
                }
                lappend sequences $first$second$last
            }
        }
    }
    return $sequences
}
