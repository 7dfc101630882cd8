# Plays a round of the script fuzzer, given its dialect and its file, in which each line is a step.
# The commands in lower case are those that scripts.grammar uses.

source [file join [file dirname [info script]] .. rig terminal.tcl]

namespace eval player {
    variable dialect [lindex $::argv 0]
    variable commands 0
    variable succeeded 0
    # How many more planted scripts may run in this step. It ends every loop that they make.
    variable budget 0
    # Of the widgets of each kind that were made, those that may still exist.
    variable widgets {}
    variable serial 0
    # The variables that the dialogs which are open wait for, the innermost last.
    variable dialogs {}
    # The self check walks the whole of a text at each change, so a round that grows a text this
    # long would spend its time checking. It goes off for the rest of the round.
    variable checkedLines 10000
}

# The window that was picked last or, at the start of a planted script, the one it was planted on.
set w .

proc player::Write {name text} {
    set file [open $name w]
    puts -nonewline $file $text
    close $file
    return $name
}

proc player::Fail {fault details} {
    variable budget 0
    Write fault $fault
    puts stderr $details
    exit
}

proc player::Run {command} {
    variable commands
    variable succeeded
    incr commands
    if {[catch {uplevel #0 $command}] != 1} {
        incr succeeded
    }
}

proc player::RunPlanted {owner commands code args} {
    variable budget
    if {[incr budget -1] >= 0} {
        set former $::w
        foreach command $commands {
            set ::w $owner
            Run $command
        }
        set ::w $former
        return -code $code
    }
}

# In a well-formed application the one error of a script's making is a cascade that lost its menu,
# or whose menu is being destroyed and so has lost its command.
proc player::BackgroundError {message options} {
    variable dialect
    set trace [dict get $options -errorinfo]
    set lostMenu {^[^\n]*menu\d+\.menu\d+"\s+while executing\s+"}
    append lostMenu {(?:[^\n]* post -?\d+ -?\d+"\s+invoked from within\s+")?}
    append lostMenu {(\$menu invoke|[^\n]* unpost)}
    if {$dialect eq "user" && ![regexp $lostMenu $trace]} {
        Fail "background error" $trace
    }
}

proc player::Live {kind} {
    variable widgets
    dict lappend widgets $kind
    set live [lmap path [dict get $widgets $kind] {
        expr {[winfo exists $path] && [namespace which $path] ne "" ? $path : [continue]}
    }]
    dict set widgets $kind $live
    return $live
}

# Between steps, when no planted script may run: reading an index can write the debugging variables.
proc player::LimitSelfCheck {} {
    variable checkedLines
    variable budget 0
    foreach path [Live text] {
        # The path may name a widget of another kind by now, or a procedure.
        if {[winfo exists $path] && [winfo class $path] eq "Text"
                && ![catch {$path index end} end] && $end > $checkedLines} {
            $path debug off
            set checkedLines Inf
        }
    }
}

proc player::Look {} {
    list [styled] [cursor]
}

# Makes a widget, in place of the oldest of its kind if there are enough.
proc make {kind parent args} {
    set live [player::Live $kind]
    if {[llength $live] >= 4} {
        destroy [lindex $live 0]
    }
    set ::w [string trimright $parent .].$kind[incr player::serial]
    dict lappend player::widgets $kind $::w
    $kind $::w {*}$args
}

# One of the widgets of a kind: for an even number the present one if it fits, and if need be a new one.
proc pick {kind number} {
    set live [player::Live $kind]
    if {[llength $live] == 0} {
        set path [make $kind .]
        switch $kind {
            menu     {}
            toplevel {place $path -x $number -y $number -width 30 -height 10}
            default  {place $path -x [expr {$number * 7}] -y [expr {$number * 5 % 16}]}
        }
        return [set ::w $path]
    }
    if {$number % 2 != 0 || $::w ni $live} {
        set ::w [lindex $live [expr {$number / 2 % [llength $live]}]]
    }
    return $::w
}

# A script that runs these commands, ignores further words, and ends with this return code.
proc plant {code args} {
    list player::RunPlanted $::w $args $code
}

# Clicks at a cell of a window.
proc poke {path x y} {
    click [expr {max([winfo rootx $path] + $x % max([winfo width $path], 1), 0)}] \
          [expr {max([winfo rooty $path] + $y % max([winfo height $path], 1), 0)}]
}

proc node {number} {
    set ids [$::w find all]
    lindex $ids [expr {$number % max([llength $ids], 1)}]
}

proc lines {args} {
    player::Write file[incr player::serial] [join $args \n]\n
}

proc waitForVariable {script} {
    set name ::wake[incr player::serial]
    after 0 $script
    after 0 [list set $name 1]
    vxwait variable $name
}

# Runs the event loop from a binding, where the binding of a tag before it may have ended the
# application.
proc nestedLoop {script} {
    if {![catch {winfo exists .}]} {
        uplevel #0 $script
    }
}

# A dialog that waits for a key to close it, or for a second if the key goes astray.
proc modal {} {
    if {[catch {winfo exists .}]} {
        return
    }
    set name ::modal[incr player::serial]
    lappend player::dialogs $name
    after 1000 [list set $name 1]
    vxwait variable $name
}

# Closes the innermost dialog.
proc closeModal {} {
    if {[llength $player::dialogs] > 0} {
        set [lindex $player::dialogs end] 1
        set player::dialogs [lrange $player::dialogs 0 end-1]
    }
}

# A dying window takes no children, and its end may be waiting for this very script.
proc waitForWindow {what path} {
    destroy [frame $path.probe]
    after 0 [list destroy $path]
    vxwait $what $path
}

proc player::Compare {fault before after} {
    if {$after ne $before} {
        Fail $fault "before:\n[join $before \n]\nafter:\n[join $after \n]"
    }
}

# The redraw check. The terminal must show after its small updates what it shows once every cell
# is written again, and drawing every widget afresh must not change that.
proc redraw {} {
    set player::budget 0
    set updated [player::Look]
    update screen
    set repainted [player::Look]
    player::Compare "terminal differs from its repaint" $updated $repainted
    expose
    player::Compare "redraw differs" $repainted [player::Look]
}

# The emulator misplaces a combining character in its last column, so it gets one to spare.
if {$player::dialect eq "drawing"} {
    resize [expr {[winfo screenwidth .] + 1}] [winfo screenheight .]
}

# The self check is one switch for all text widgets.
[text .check] debug on
destroy .check

interp bgerror {} player::BackgroundError
trace add execution exit enter {apply {args {
    player::Write counts "$player::commands $player::succeeded"
}}}

apply {{file} {
    foreach step [lrange [split [read -nonewline [open $file]] \n] 1 end] {
        if {[catch {winfo exists .}]} {
            break
        }
        player::LimitSelfCheck
        set player::budget 12
        player::Run $step
    }
}} [lindex $argv 1]
set player::budget 0
exit
