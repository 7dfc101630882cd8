# Moving the focus with Tab and BackTab, and showing where it is.

# The mapped windows of a toplevel, each before its children, in the order of `winfo children`.
proc ::jm::MappedWindows {toplevel} {
    # Keys typed ahead may reach windows that are still waiting to be laid out.
    update idletasks
    set found {}
    set waiting [expr {[Exists $toplevel] ? [list $toplevel] : {}}]
    while {[llength $waiting] > 0} {
        set w [lindex $waiting end]
        set waiting [lreplace $waiting[set waiting {}] end end]
        if {[winfo ismapped $w] && [winfo toplevel $w] eq $toplevel} {
            lappend found $w
            lappend waiting {*}[lreverse [winfo children $w]]
        }
    }
    return $found
}

# The first item after `current` that passes a test, going round in a direction of 1 or -1.
proc ::jm::NextInRing {items current direction test} {
    if {$direction < 0} {
        set items [lreverse $items]
    }
    set at [lsearch -exact $items $current]
    foreach item [concat [lrange $items $at+1 end] [lrange $items 0 $at]] {
        if {[uplevel 1 [list {*}$test $item]]} {
            return $item
        }
    }
}

proc ::jm::IsDisabled {w} {
    expr {![catch {$w cget -state} state] && $state eq "disabled"}
}

proc ::jm::TakesFocus {w} {
    expr {![catch {$w cget -takefocus} takes] && [string is true -strict $takes]
          && ![IsDisabled $w]}
}

proc ::jm::Traverse {w direction} {
    Call focus [NextInRing [MappedWindows [winfo toplevel $w]] $w $direction TakesFocus]
}

# For the classes that show the focus by being drawn active.
proc ::jm::BindHighlight {class} {
    Bind $class <FocusIn> Do activate
    Bind $class <FocusOut> Do deactivate
}

# A listbox or a tree without rows has no active one to show the focus. It is ruled with lines
# instead, until it loses the focus or gets a row. Then a procedure of the calling namespace takes
# over, once the script is done with filling it.
proc ::jm::Rule {w whenFilled} {
    variable ruled [list $w [$w cget -attributes] [uplevel 1 [list namespace which $whenFilled]]]
    $w configure -attributes underline
    trace add execution $w leave ::jm::UnruleIfFilled
}

proc ::jm::UnruleIfFilled {command args} {
    variable ruled
    if {[string first [lindex $command 1] insert] == 0} {
        lassign $ruled w - whenFilled
        Unrule $w
        after idle [list ::jm::Call ::jm::IfFocused $w $whenFilled]
    }
}

proc ::jm::IfFocused {w command} {
    if {[focus] eq $w} {
        $command $w
    }
}

proc ::jm::Unrule {w} {
    variable ruled
    if {[lindex $ruled 0] eq $w} {
        trace remove execution $w leave ::jm::UnruleIfFilled
        # Attributes that a script has set meanwhile stay.
        if {[$w cget -attributes] eq "underline"} {
            $w configure -attributes [lindex $ruled 1]
        }
    }
    set ruled {}
}

namespace eval ::jm {
    # The window that is ruled, its own attributes, and the command for when it is filled.
    variable ruled {}

    Bind all <Tab> Traverse 1
    Bind all <BackTab> Traverse -1
}
