# The commands by which a script works its own terminal: keys, the mouse and the screen.

namespace eval rig {
    variable requests [open $::env(RIG_REQUESTS) WRONLY]
    variable answers [open $::env(RIG_ANSWERS) RDONLY]
}

# The runner's answer to a request, as bytes.
proc rig::Ask {args} {
    variable requests
    variable answers
    puts $requests [join $args]
    flush $requests
    lassign [gets $answers] code answer
    return -code $code [binary decode hex $answer]
}

proc rig::Look {verb {x 0} {y 0} {width 9999} {height 9999}} {
    encoding convertfrom utf-8 [Ask $verb $x $y $width $height]
}

proc rig::Encode {text} {
    encoding convertto utf-8 $text
}

proc keys {args} {
    join [lmap key $args {rig::Ask key [binary encode hex [rig::Encode $key]]}] ""
}

proc enqueue {bytes} {
    rig::Ask send [binary encode hex $bytes]
    return
}

proc send {bytes} {
    enqueue $bytes
    update
    while {[rig::Ask send]} {
        update
    }
}

proc type {text} {
    send [rig::Encode $text]
}

proc press {args} {
    foreach key $args {
        send [keys $key]
    }
}

proc mouse {action x y {button 1}} {
    send [rig::Ask mouse $button $action $x $y]
}

proc click {x y {button 1}} {
    mouse press $x $y $button
    mouse release $x $y $button
}

proc resize {width height} {
    rig::Ask resize $width $height
    update
}

proc glance {args} {
    rig::Look picture {*}$args
}

proc screen {args} {
    update
    glance {*}$args
}

proc styled {args} {
    update
    rig::Look styled {*}$args
}

proc style {x y} {
    update
    rig::Ask style $x $y
}

proc cursor {} {
    update
    rig::Ask cursor
}

proc bells {} {
    update
    rig::Ask bells
}

proc output {} {
    update
    rig::Ask output
}
