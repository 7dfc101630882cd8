# What the shell shows when it has neither a script nor a start-up file.

proc ::jm::Welcome {} {
    if {[catch {file readable $::tcl_rcFileName} readable] || !$readable} {
        pack [message .welcome -width [winfo screenwidth .] \
            -text "To run a script: [file tail $::argv0] script.tcl ?arg ...?   Control-c leaves."]
        bind . <Control-c> exit
    }
}

# The start-up file is named only after the library has been read.
if {[info exists tcl_interactive] && $tcl_interactive} {
    after idle ::jm::Welcome
}
