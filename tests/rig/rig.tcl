# Runs the test file named by the first argument, in the vocabulary that ../README.md describes.

source [file join [file dirname [info script]] terminal.tcl]

namespace eval rig {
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
