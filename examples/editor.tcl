#!/usr/bin/env jmvo
# A text editor: jmvo editor.tcl ?file?   F10 opens the menus, Control-q quits.

set path ""
set saved ""
set wanted ""
set wrap word

proc contents {} {
    .text get 1.0 end-1c
}

# Asks a question in the bottom line. The answer is empty after Escape.
proc ask {question {suggestion ""}} {
    if {[winfo exists .bottom.answer]} {
        focus .bottom.answer
        return ""
    }
    set ::status $question
    pack [entry .bottom.answer] -side left -fill x -expand 1
    .bottom.answer insert 0 $suggestion
    .bottom.answer selection range 0 end
    bind .bottom.answer <Return> {set answer [%W get]}
    bind .bottom.answer <Escape> {set answer ""}
    focus .bottom.answer
    vxwait variable ::answer
    focus .text
    destroy .bottom.answer
    set ::status $::path
    return $::answer
}

proc mayDiscard {} {
    expr {[contents] eq $::saved || [string match -nocase y* [ask "Discard changes (yes/no)? "]]}
}

# Runs a script on an open file, and says whether that went well.
proc withFile {name mode script} {
    set failed [catch {
        set file [open $name $mode]
        try $script finally {close $file}
    }]
    set ::status [expr {$failed ? "$name: [lindex $::errorCode end]" : $name}]
    expr {!$failed}
}

proc visit {name} {
    set ::loaded ""
    if {[file exists $name] && ![withFile $name r {set ::loaded [read -nonewline $file]}]} {
        return
    }
    .text delete 1.0 end
    .text insert end $::loaded
    .text mark set insert 1.0
    .text see insert
    lassign [list $name $name $::loaded] ::path ::status ::saved
}

proc openFile {} {
    if {[mayDiscard] && [set name [ask "Open: "]] ne ""} {
        visit $name
    }
}

proc save {{name ""}} {
    if {$name eq "" && [set name [ask "Save as: " $::path]] eq ""} {
        return
    }
    if {[withFile $name w {puts $file [contents]}]} {
        lassign [list $name "Saved $name" [contents]] ::path ::status ::saved
    }
}

proc find {{pattern ""}} {
    if {$pattern eq "" && [set pattern [ask "Find: " $::wanted]] eq ""} {
        return
    }
    set ::wanted $pattern
    set at [.text search -nocase -count length -- $pattern insert]
    .text tag remove sel 1.0 end
    if {$at eq ""} {
        set ::status "Not found: $pattern"
        return
    }
    .text tag add sel $at "$at + $length chars"
    .text mark set insert sel.last
    .text see insert
}

proc quit {} {
    if {[mayDiscard]} exit
}

option add *bar*attributes reverse
option add *bar*activeAttributes bold
option add *bar*activeBackground black
option add *bar*activeForeground white
option add *bar*underlineAttributes {reverse underline}
option add *Menubutton.takeFocus 1
option add *Menu.border {ulcorner hline urcorner vline lrcorner llcorner}

pack [frame .bar] -fill x
foreach {name items} {
    file   {Open 0 o openFile   Save 0 s {save $path}   "Save as" 5 r save   Quit 0 q quit}
    search {Find 0 g find       "Find next" 5 n {find $wanted}}
    view   {}
} {
    menubutton .bar.$name -text " [string totitle $name] " -menu [menu .bar.${name}Menu]
    pack .bar.$name -side left
    foreach {label underline key command} $items {
        .bar.${name}Menu add command -label "$label " -underline $underline -command $command \
            -accelerator ^[string toupper $key]
        bind all <Control-$key> $command
    }
}
pack [label .bar.hint -text "F10: menu   Control-q: quit "] -side right
.bar.viewMenu add checkbutton -label "Wrap lines" -underline 0 -variable wrap -onvalue word \
    -offvalue none -command {.text configure -wrap $wrap}

pack [frame .bottom] -side bottom -fill x
pack [label .bottom.status -textvariable status -attributes bold] -side left
pack [scrollbar .scroll -command {.text yview} -takefocus 0] -side right -fill y
pack [text .text -wrap $wrap -yscrollcommand {.scroll set}] -fill both -expand 1
focus .text

if {$argc > 0} {
    visit [lindex $argv 0]
}
