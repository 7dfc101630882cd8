# usage: jmvo keys.tcl content size
# Shows a widget that holds content of that size, with the focus there, for keys that go through
# the library's bindings. F1 and F2 run what the content binds to them.

proc Show {class args} {
    pack [$class .w {*}$args] -fill both -expand 1
    focus .w
}

# One line of ranges of a tag, a character each, one character apart, and two short lines below.
proc TaggedLine {size} {
    Show text -wrap none
    .w tag configure marked -background blue
    for {set i 0} {$i < $size} {incr i} {
        lappend pieces a marked b {}
    }
    .w insert end {*}$pieces "\nline two\nline three"
}

# An entry whose first bind tag has that many bindings, none of them for a key that is typed.
proc BoundEntry {size} {
    Show entry
    bindtags .w [linsert [bindtags .w] 0 Heavy]
    foreach sequence [Sequences $size] {
        bind Heavy $sequence #
    }
}

source [file join [file dirname [info script]] sequences.tcl]

lassign $argv content size
switch $content {
    below {
        TaggedLine $size
        .w mark set insert 3.end
    }
    within {
        TaggedLine $size
        .w mark set insert 1.0
    }
    bindings {
        BoundEntry $size
    }
}
