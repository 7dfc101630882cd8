#!/usr/bin/env jmvo
# A small form. Tab moves on, Return or a click presses a button.

frame .form -border {ulcorner hline urcorner vline lrcorner llcorner}
label .form.ask -text "Your name:"
entry .form.name -textvariable name -width 20 -attributes underline
button .form.greet -text "< Greet >" -command {set greeting "Hello, $name!"}
button .form.quit -text "< Quit >" -command exit
label .form.answer -textvariable greeting -attributes bold
grid .form.ask .form.name -padx 1
grid .form.greet .form.quit -pady 1
grid .form.answer -
pack .form
bind .form.name <Return> {.form.greet invoke}
focus .form.name
