# Runs the test file named by the first argument, in the vocabulary that ../README.md describes.

namespace eval rig {
    variable requests [open $::env(RIG_REQUESTS) WRONLY]
    variable answers [open $::env(RIG_ANSWERS) RDONLY]
    variable file [lindex $::argv 0]
    variable root [file normalize [file join [info script] .. .. ..]]
    variable errors {}
    variable toolkit [expr {[package provide Jm] ne ""}]
}

# tcltest takes its options from the arguments.
set argv [lrange $argv 1 end]
package require tcltest 2.5
tcltest::configure -outfile stderr -verbose {body error} {*}$argv
namespace import tcltest::makeFile tcltest::removeFile tcltest::testConstraint
fconfigure stderr -encoding utf-8

testConstraint mono [string match vt* $env(TERM)]
testConstraint color [expr {![testConstraint mono]}]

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

# What a test may change, besides the windows that it makes.
proc rig::Snapshot {} {
    variable toolkit
    set state [dict create globals [info globals] timers [after info]]
    if {$toolkit} {
        foreach tag {. all} {
            foreach sequence [bind $tag] {
                dict set state bindings [list $tag $sequence] [bind $tag $sequence]
            }
        }
        dict set state options [. configure]
    }
    return [dict merge {bindings {}} $state]
}

proc rig::RestoreToolkit {state} {
    foreach tag {. all} {
        foreach sequence [bind $tag] {
            bind $tag $sequence {}
        }
    }
    foreach path [winfo children .] {
        if {[winfo exists $path]} {
            destroy $path
        }
    }
    dict for {binding script} [dict get $state bindings] {
        bind {*}$binding $script
    }
    foreach before [dict get $state options] now [. configure] {
        if {$before ne $now} {
            . configure [lindex $before 0] [lindex $before end]
        }
    }
    bindtags . {}
    option clear
    focus .
}

proc rig::Restore {state} {
    variable toolkit
    foreach timer [after info] {
        if {$timer ni [dict get $state timers]} {
            after cancel $timer
        }
    }
    update
    if {$toolkit} {
        RestoreToolkit $state
    }
    foreach name [info globals] {
        if {$name ni [dict get $state globals] && ![regexp {^(jm|tcl|auto_|error[IC])} $name]} {
            unset -nocomplain ::$name
        }
    }
    set unexpected [backgroundErrors -errorinfo]
    if {[llength $unexpected] > 0} {
        error "unexpected background error: [join $unexpected \n]"
    }
}

# The rows of a table of cases that do not hold.
proc rig::Mismatches {table} {
    set report {}
    foreach {script relation expected} $table {
        set code [catch {uplevel #0 $script} result]
        set holds [switch -- $relation {
            ->      {expr {$code == 0 && $result eq $expected}}
            like    {expr {$code == 0 && [string match $expected $result]}}
            error   {expr {$code == 1 && $result eq $expected}}
            default {error "bad relation \"$relation\" after {$script}"}
        }]
        if {!$holds} {
            lappend report $script "    expected $relation $expected" \
                "    got      [expr {$code == 1 ? "error" : "->"}] $result"
        }
    }
    join $report \n
}

proc rig::Collect {message options} {
    variable errors
    lappend errors [dict merge {-errorinfo {}} $options [list -message $message]]
}
interp bgerror {} rig::Collect

proc test {name description args} {
    dict append args -cleanup \n[list rig::Restore [rig::Snapshot]]
    uplevel 1 [list tcltest::test $name $description {*}$args]
}

proc cases {name description args} {
    uplevel 1 [list test $name $description {*}[lrange $args 0 end-1] \
        -body [list rig::Mismatches [lindex $args end]]]
}

proc backgroundErrors {{detail -message}} {
    update
    set collected $rig::errors
    set rig::errors {}
    lmap error $collected {dict get $error $detail}
}

proc show {class path args} {
    uplevel 1 [list $class $path {*}$args]
    pack $path -anchor nw
    update
    return $path
}

proc waitFor {condition} {
    set deadline [expr {[clock seconds] + 30}]
    while {![uplevel 1 [list expr $condition]]} {
        if {[clock seconds] > $deadline} {
            error "gave up waiting for {$condition}"
        }
        after 1
        update
    }
}

proc watch {tag args} {
    foreach type $args {
        bind $tag <$type> "+lappend ::log $type %W"
    }
}

proc logged {script} {
    update
    set ::log {}
    uplevel 1 $script
    update
    return $::log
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

proc picture {rows} {
    join [lmap {- row} [regexp -all -inline -line {^ *\|(.*)$} $rows] {set row}] \n
}

source -encoding utf-8 $rig::file

if {$tcltest::numTests(Failed) == 0 && $tcltest::numTests(Total) > 0} {
    rig::Ask passed
}
puts stderr [format "%s: %d passed, %d failed, %d skipped" [file tail $rig::file] \
    {*}[lmap count {Passed Failed Skipped} {set tcltest::numTests($count)}]]
exit
