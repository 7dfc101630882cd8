#!/usr/bin/env jmvo
# Every widget on one screen. Tab moves on, F10 opens the menus, Control-q quits.

set box {ulcorner hline urcorner vline lrcorner llcorner}

foreach {pattern value} {
    *background blue            *Entry.background black     *Entry.attributes underline
    *selectColor yellow         *disabledBackground blue    *Scrollbar.foreground cyan
    *Frame.foreground cyan      *Scrollbar.takeFocus 0      *selectForeground yellow
    *Listbox.selectBackground blue                          *Tree.selectBackground blue
    *bar*background cyan        *bar*foreground black       *bar*disabledBackground cyan
    *bar*underlineForeground black                          *bar*underlineAttributes underline
    *Menu.selectColor black     *Entry.selectForeground black
    *Text.selectForeground black                            *Menu.disabledForeground blue
} {
    option add $pattern $value
}
option add *Menubutton.takeFocus 1
option add *Menu.border $box
. configure -background blue
curses gchar diamond [scan x %c]

# A bordered frame with a title in its top edge.
proc panel {path title} {
    frame $path -border $::box
    label $path.title -text " $title " -foreground yellow -attributes bold
    place $path.title -x 2 -y 0 -bordermode ignore
    return $path
}

# Packs a widget with a scrollbar at its right.
proc scrolled {w} {
    scrollbar ${w}bar -command [list $w yview]
    $w configure -yscrollcommand [list ${w}bar set]
    pack ${w}bar -side right -fill y
    pack $w -fill both -expand 1 -padx 1
}

proc order {} {
    set drink [.middle.drinks.list get active]
    set extras [expr {$::milk ? " with milk" : ""}]
    .notes.text insert end "\nA $::size $drink$extras for $::name." order
    .notes.text see end
}

pack [frame .bar] -fill x
foreach name {file order} label {File Order} {
    pack [menubutton .bar.$name -text " $label " -menu .bar.$name.menu] -side left -padx 1
    menu .bar.$name.menu
}
pack [label .bar.hint -text "Tab: next   F10: menu   Control-q: quit "] -side right
.bar.file.menu add command -label "Clear notes " -underline 0 -command {.notes.text delete 1.0 end}
.bar.file.menu add command -label Print -state disabled
.bar.file.menu add separator
.bar.file.menu add command -label Quit -underline 0 -accelerator ^Q -command exit
.bar.order.menu add checkbutton -label Milk -underline 0 -variable milk
.bar.order.menu add cascade -label Size -underline 0 -menu .bar.order.menu.size
.bar.order.menu add command -label "Place order" -underline 0 -command order
menu .bar.order.menu.size

pack [frame .middle] -fill x

set form [panel .middle.form Order]
set name Zoë
set size small
grid [label $form.nameLabel -text Name] [entry $form.name -textvariable name -width 18] \
    -sticky w -padx 1 -pady 1
grid [label $form.pinLabel -text PIN] [entry $form.pin -show * -width 6] -sticky w -padx 1
grid [checkbutton $form.milk -text "With milk" -variable milk] - -sticky w -padx 1 -pady 1
foreach each {small medium large} {
    grid [radiobutton $form.$each -text [string totitle $each] -variable size -value $each] - \
        -sticky w -padx 1
    .bar.order.menu.size add radiobutton -label [string totitle $each] -underline 0 \
        -variable size -value $each
}
grid [button $form.order -text "< Place order >" -command order] - -pady 1

panel .middle.drinks Drinks
scrolled [listbox .middle.drinks.list -width 14 -height 1]
.middle.drinks.list insert end Americano "Café crème" Cappuccino Chai Cocoa Cortado Espresso \
    "Flat white" "Green tea" Latte Lungo Macchiato "Matcha 抹茶" Mocha Rooibos
.middle.drinks.list activate 0
.middle.drinks.list selection set 0

panel .middle.origins Origins
scrolled [tree .middle.origins.tree -width 18 -height 1]
foreach {region countries} {
    Africa {Ethiopia Kenya Rwanda} Americas {Brazil Colombia Guatemala Peru} Asia {India Sumatra}
} {
    set node [.middle.origins.tree insert -text $region]
    foreach country $countries {
        .middle.origins.tree insert $node -text $country
    }
}
pack $form .middle.drinks .middle.origins -side left -fill both -expand 1

pack [message .about -width 76 -foreground cyan -text "All of this is one short script,\
    examples/tour.tcl. The mouse works too."] -side bottom
pack [panel .notes Notes] -fill both -expand 1
scrolled [text .notes.text -wrap word -height 1]
.notes.text tag configure key -attributes bold
.notes.text tag configure order -foreground green -attributes bold
.notes.text insert end "A text wraps, scrolls and can be edited. Here Tab is a tab: " {} \
    BackTab key " leaves backwards, and " {} "Escape Tab" key " forwards."

bind all <Control-q> exit
focus $form.name
