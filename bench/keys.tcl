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

# A wrapped line of that many characters, and a few short lines after it, shown to their end.
proc LongLineAbove {size {word x} {wrap char}} {
    Show text -wrap $wrap
    .w insert end [string repeat $word [expr {$size / [string length $word]}]]
    for {set i 0} {$i < 5} {incr i} {
        .w insert end "\nlog $i"
    }
    .w mark set insert end-1c
    .w see insert
}

lassign $argv content size
switch $content {
    below {
        TaggedLine $size
        .w mark set insert 3.end
    }
    within {
        TaggedLine $size
        .w mark set insert 1.0
        bind .w <F2> {.w delete 1.0 insert}
    }
    lineend {
        TaggedLine $size
        .w mark set insert 1.end
        .w see insert
    }
    end {
        LongLineAbove $size
    }
    log {
        LongLineAbove $size
        bind .w <F1> {.w insert end "\nlog"; .w see end}
        bind .w <F2> {.w delete end-5c end-1c; .w see end}
    }
    scroll {
        LongLineAbove $size
        bind .w <F1> {.w yview scroll -1 units}
        bind .w <F2> {.w yview scroll 1 units}
    }
    words {
        LongLineAbove $size "word " word
        bind .w <F1> {.w yview scroll -1 units}
        bind .w <F2> {.w yview scroll 1 units}
    }
    wide {
        LongLineAbove $size 字
        bind .w <F1> {.w yview scroll -1 units}
        bind .w <F2> {.w yview scroll 1 units}
    }
    reported {
        pack [scrollbar .bar] -side right -fill y
        LongLineAbove $size 字
        .w configure -yscrollcommand {.bar set}
    }
    bindings {
        BoundEntry $size
    }
}
