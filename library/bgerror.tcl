# The default handler of background errors, which a script may replace with its own.

proc bgerror {message} {
    set details $::errorInfo
    if {![::jm::bgerror::WouldScribble] || [catch {::jm::bgerror::Add $message}]} {
        puts stderr $details
    }
}

namespace eval ::jm::bgerror {
    namespace path ::jm

    variable window .jmError
    # The message that is showing, then those that wait their turn.
    variable messages {}
    variable formerFocus {}

    # Whether standard error is the terminal that the application is drawn on.
    proc WouldScribble {} {
        if {[catch {fconfigure stderr -mode}]} {
            return 0
        }
        expr {[catch {lmap fd {1 2} {file readlink /proc/self/fd/$fd}} devices]
              || [lindex $devices 1] in [list [lindex $devices 0] /dev/tty]}
    }

    proc Add {message} {
        variable window
        variable messages
        if {![winfo exists $window]} {
            set messages {}
            Create
        }
        # An error that repeats itself must not take a key for each time.
        if {$message ni $messages} {
            lappend messages $message
        }
        Show
    }

    proc Create {} {
        variable window
        set look {-background red -foreground white -attributes bold}
        toplevel $window -class Bgerror {*}$look \
            -border {ulcorner hline urcorner vline lrcorner llcorner}
        label $window.hint {*}$look -text "Error. Press any key."
        message $window.message {*}$look -width [Clamp [expr {[winfo screenwidth .] - 4}] 1 60]
        pack $window.hint -side bottom -padx 1
        pack $window.message -padx 1 -pady 1
        place $window -relx 0.5 -rely 0.5 -anchor center
        foreach w [list $window $window.hint $window.message] {
            bindtags $w Bgerror
        }
    }

    proc Show {} {
        variable window
        variable messages
        variable formerFocus
        $window.message configure -text [string range [lindex $messages 0] 0 999]
        if {[focus] ne $window} {
            set formerFocus [focus]
            focus $window
        }
    }

    proc Dismiss {w} {
        variable window
        variable messages
        variable formerFocus
        set messages [lrange $messages 1 end]
        if {[llength $messages] > 0} {
            Show
        } else {
            destroy $window
            if {[Exists $formerFocus] && [winfo ismapped $formerFocus]} {
                focus $formerFocus
            }
        }
    }

    Bind Bgerror {<Key> <Button>} Dismiss
    # Whoever is scanning need not be looking at the screen.
    bind Bgerror <BarCode> bell
}
