# usage: jmvo line.tcl wrap length
# A text that shows the end of one line of that length, with the cursor there.

pack [text .w -wrap [lindex $argv 0]] -fill both -expand 1
.w insert end [string repeat "the quick brown fox jumps over the lazy dog " \
    [expr {[lindex $argv 1] / 44 + 1}]]
.w delete "1.0 + [lindex $argv 1] chars" "1.0 lineend"
.w mark set insert 1.end
.w see insert
focus .w
