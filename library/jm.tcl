# The library script, sourced at start-up: the bindings that make the widgets answer to keys and
# to the mouse. They are ordinary class bindings, which a script may add to or replace.

# Another interpreter may load the package, but only the first one has windows.
if {[namespace which ::bind] eq ""} {
    return
}

namespace eval ::jm {
    # The window in which button 1 went down, and the command that waits for it to come up.
    variable grab {}
}

# Binds each sequence of a tag to a procedure of the calling namespace. The procedure gets the
# window and then the arguments, which may be % fields.
proc ::jm::Bind {tag sequences procedure args} {
    set script [list ::jm::Call [uplevel 1 [list namespace which $procedure]] %W {*}$args]
    foreach sequence $sequences {
        bind $tag $sequence $script
    }
}

# Runs a command on a window, unless a script has destroyed that meanwhile: an earlier binding of
# the same event, or a callback.
proc ::jm::Call {command w args} {
    if {[namespace which $w] ne ""} {
        uplevel 1 [list $command $w {*}$args]
    }
}

# A widget's own subcommand, for Bind and Call.
proc ::jm::Do {w args} {
    $w {*}$args
}

# Unlike `winfo exists`, this still answers when the main window has gone.
proc ::jm::Exists {w} {
    expr {[namespace which $w] ne ""}
}

proc ::jm::Clamp {value low high} {
    expr {max($low, min($value, $high))}
}

# The rows that Prior and Next move by.
proc ::jm::PageRows {w} {
    expr {max([winfo height $w] - 2, 1)}
}

proc ::jm::Contains {w x y} {
    expr {$x >= 0 && $x < [winfo width $w] && $y >= 0 && $y < [winfo height $w]}
}

# Has a procedure of the calling namespace run when button 1 comes up, wherever that happens. It
# gets the window, the arguments, and the pointer's cell relative to the window.
proc ::jm::OnRelease {procedure w args} {
    variable grab [list [uplevel 1 [list namespace which $procedure]] $w {*}$args]
}

proc ::jm::Release {screenX screenY} {
    variable grab
    lassign [list $grab {}] waiting grab
    set w [lindex $waiting 1]
    if {[llength $waiting] > 0 && [Exists $w]} {
        {*}$waiting [expr {$screenX - [winfo rootx $w]}] [expr {$screenY - [winfo rooty $w]}]
    }
}

# Binds a press of button 1 to the procedure Press of the calling namespace. The release is bound
# for the class too, so that a click still works for a script that has taken over "all".
proc ::jm::BindMouse {class} {
    uplevel 1 [list ::jm::Bind $class <1> Press %x %y]
    bind $class <ButtonRelease-1> {::jm::Release %X %Y}
}

# The least specific pattern, which hides no binding that a script makes.
bind all <ButtonRelease> {if {%b == 1} {::jm::Release %X %Y}}
# An earlier binding of the key may have ended the application.
bind all <Control-l> {if {[::jm::Exists .]} {update screen}}

apply {{folder} {
    foreach name {
        focus editing button entry text listbox tree scrollbar menu menubutton bgerror welcome
    } {
        uplevel #0 [list source [file join $folder $name.tcl]]
    }
}} [file dirname [info script]]
