#!/usr/bin/env jmvo
# Counts barcode scans. The scanner sends Control-b, the code and Control-c; a code can also be
# typed. Control-q quits. Without a scanner, try: jmvo stock.tcl stock.rec

set counts {}
set total "Nothing counted yet"

proc count {code} {
    global counts
    if {$code eq ""} {
        return
    }
    dict incr counts $code
    set row [lsearch -exact [dict keys $counts] $code]
    if {$row < [.list size]} {
        .list delete $row
    }
    .list insert $row [format "%5d  %s" [dict get $counts $code] $code]
    .list selection clear 0 end
    .list selection set $row
    .list see $row
    set ::total "Items: [tcl::mathop::+ {*}[dict values $counts]]   Kinds: [dict size $counts]"
}

pack [label .title -text " Stock count (Control-q quits)" -anchor w -attributes reverse] -fill x
pack [frame .bottom] -side bottom -fill x
pack [label .bottom.ask -text " Code: "] [entry .bottom.code -attributes underline] -side left
pack [button .bottom.quit -text "< Quit >" -command exit] -side right -padx 1
pack [label .total -textvariable total] -side bottom -anchor w -padx 1
pack [scrollbar .scroll -command {.list yview} -takefocus 0] -side right -fill y
pack [listbox .list -yscrollcommand {.scroll set}] -fill both -expand 1

curses barcode 2 3
bind . <BarCode> {count %A}
# An entry would otherwise take the scan as typing.
bind .bottom.code <BarCode> {count %A; break}
bind .bottom.code <Return> {count [%W get]; %W delete 0 end}
bind . <Control-q> exit
focus .bottom.code

if {$argc > 0} {
    recorder replay [lindex $argv 0]
}
