# Menus.
#
# A posted menu shows, and gets keys and clicks, only once it is on top of the stacking order, so
# it is given the focus. When it goes it must be lowered again, or it would swallow every click.

namespace eval ::jm::menu {
    namespace path ::jm

    # Of a menu that a menubutton has posted: the menu, that button, and where the focus was.
    variable posted {}
    variable button {}
    variable formerFocus {}

    proc IsPosted {w} {
        expr {[Exists $w] && [winfo class $w] eq "Menu" && [winfo ismapped $w]}
    }

    # The posted menus that lead to this one, the outermost first and itself last.
    proc Chain {menu} {
        set chain [list $menu]
        while {[IsPosted [set menu [winfo parent $menu]]]} {
            set chain [linsert $chain 0 $menu]
        }
        return $chain
    }

    proc Entries {menu} {
        set last [$menu index last]
        set indices {}
        for {set index 0} {$last ne "none" && $index <= $last} {incr index} {
            lappend indices $index
        }
        return $indices
    }

    proc IsUsable {menu index} {
        expr {[$menu type $index] ni {{} separator}
              && [$menu entrycget $index -state] ne "disabled"}
    }

    proc Step {menu direction} {
        set next [NextInRing [Entries $menu] [$menu index active] $direction [list IsUsable $menu]]
        if {$next ne ""} {
            $menu activate $next
        }
    }

    # A post command may have kept the menu from appearing.
    proc Enter {menu} {
        if {[IsPosted $menu]} {
            Step $menu 1
            focus $menu
        }
    }

    proc PostBelow {w} {
        set menu [$w cget -menu]
        # Posting keeps the menu on the screen. Below a button at the far end, the sum may not fit.
        set below [expr {min([winfo rooty $w] + [winfo height $w], [winfo screenheight .])}]
        $menu post [winfo rootx $w] $below
        if {[IsPosted $menu]} {
            variable posted $menu button $w formerFocus [focus]
            Enter $menu
            Call ::jm::menubutton::Highlight $w active
        }
    }

    # Lowering comes first: it hands the focus back to the window that had it.
    proc Close {menu} {
        set chain [Chain $menu]
        foreach each $chain {
            Call lower $each
        }
        Call Do [lindex $chain 0] unpost
    }

    # Tidies up after a menu that was unposted or destroyed, also by a script.
    proc Gone {menu} {
        variable posted
        variable button
        variable formerFocus
        Call lower $menu
        if {$menu eq $posted} {
            set posted {}
            if {[Exists $button] && $button ne $formerFocus} {
                ::jm::menubutton::Highlight $button normal
            }
            Call focus $formerFocus
        }
    }

    # The outer menu would otherwise fail when it comes to unpost this one.
    proc Destroyed {menu} {
        catch {
            if {[winfo ismapped $menu] && [IsPosted [winfo parent $menu]]} {
                [winfo parent $menu] postcascade none
            }
        }
        Gone $menu
    }

    # A script or an error may take the focus, and so leave the menus buried.
    proc CloseIfBuried {} {
        variable posted
        if {[IsPosted $posted] && ![IsPosted [focus]]} {
            variable formerFocus [focus]
            Close $posted
        }
    }

    proc Choose {menu index} {
        if {![IsUsable $menu $index]} {
            return
        }
        $menu activate $index
        set index [$menu index active]
        if {[$menu type $index] eq "cascade"} {
            set submenu [$menu entrycget $index -menu]
            $menu postcascade none
            if {[Exists $menu]} {
                $menu invoke $index
                Enter $submenu
            }
        } else {
            Close $menu
            Call Do $menu invoke $index
        }
    }

    proc ChooseByLetter {menu letter} {
        foreach index [Entries $menu] {
            if {$letter ne "" && [IsUsable $menu $index]} {
                set label [$menu entrycget $index -label]
                set underlined [string index [AsCounted $label] [$menu entrycget $index -underline]]
                if {[string equal -nocase $letter $underlined]} {
                    tailcall Choose $menu $index
                }
            }
        }
    }

    # Whether these menus hang from a menubutton, rather than being a script's pop-up.
    proc HasButton {menu} {
        variable posted
        variable button
        expr {[lindex [Chain $menu] 0] eq $posted && [Exists $button]}
    }

    proc SwitchTo {menu other} {
        Close $menu
        Call ::jm::menubutton::Post $other
    }

    proc SwitchButton {menu direction} {
        variable button
        if {[HasButton $menu]} {
            set other [::jm::menubutton::Next $button $direction]
            if {$other ni [list {} $button]} {
                Call SwitchTo $menu $other
            }
        }
    }

    proc Right {menu} {
        if {[$menu type active] eq "cascade"} {
            Choose $menu active
        } else {
            SwitchButton $menu 1
        }
    }

    proc Left {menu} {
        set outer [lindex [Chain $menu] end-1]
        if {$outer ne ""} {
            $outer postcascade none
        } else {
            SwitchButton $menu -1
        }
    }

    # Every click comes to the innermost menu, wherever on the screen it is.
    proc Press {menu screenX screenY} {
        variable button
        set target [winfo containing $screenX $screenY]
        if {$target in [Chain $menu]} {
            # The Unmap bindings of the sub-menus may destroy anything, the application too.
            $target postcascade none
            if {[Exists $target]} {
                PressEntry $target @[expr {$screenY - [winfo rooty $target]}]
            }
        } elseif {$target ni [list {} $button] && [HasButton $menu]
                && [winfo toplevel $target] eq [winfo toplevel $button]
                && [::jm::menubutton::CanPost $target]} {
            SwitchTo $menu $target
        } else {
            Close $menu
        }
    }

    proc PressEntry {menu index} {
        if {[$menu type $index] eq "cascade"} {
            Choose $menu $index
        } elseif {[IsUsable $menu $index]} {
            $menu activate $index
            OnRelease Released $menu
        }
    }

    proc Released {menu x y} {
        if {[IsPosted $menu] && [Contains $menu $x $y]} {
            Choose $menu @$y
        }
    }

    Bind Menu <Up> Step -1
    Bind Menu <Down> Step 1
    Bind Menu <Left> Left
    Bind Menu <Right> Right
    Bind Menu {<Return> <space>} Choose active
    Bind Menu <Key> ChooseByLetter %A
    Bind Menu <Escape> Close
    Bind Menu <Button> Press %X %Y
    bind Menu <ButtonRelease-1> {::jm::Release %X %Y}
    bind Menu <FocusOut> {after idle ::jm::menu::CloseIfBuried}
    bind Menu <Unmap> {::jm::menu::Gone %W}
    bind Menu <Destroy> {::jm::menu::Destroyed %W}
}
