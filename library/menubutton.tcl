# Menubuttons, and F10 for the first of a toplevel.

namespace eval ::jm::menubutton {
    namespace path ::jm

    proc Highlight {w state} {
        if {![IsDisabled $w]} {
            $w configure -state $state
        }
    }

    proc CanPost {w} {
        expr {[Exists $w] && [winfo class $w] eq "Menubutton" && ![IsDisabled $w]
              && [Exists [$w cget -menu]]}
    }

    # The neighbour of a window among the menubuttons of its toplevel, if there is one.
    proc Next {w direction} {
        NextInRing [MappedWindows [winfo toplevel $w]] $w $direction CanPost
    }

    proc Post {w} {
        if {[CanPost $w]} {
            ::jm::menu::PostBelow $w
        }
    }

    proc PostFirst {w} {
        Call Post [Next [winfo toplevel $w] 1]
    }

    proc Press {w x y} {
        OnRelease Released $w
        Post $w
    }

    # The button may be held down all the way to an entry.
    proc Released {w x y} {
        set menu [$w cget -menu]
        if {![Contains $w $x $y] && [Exists $menu]} {
            ::jm::menu::Released $menu [expr {[winfo rootx $w] + $x - [winfo rootx $menu]}] \
                [expr {[winfo rooty $w] + $y - [winfo rooty $menu]}]
        }
    }

    Bind Menubutton <FocusIn> Highlight active
    Bind Menubutton <FocusOut> Highlight normal
    Bind Menubutton {<space> <Return> <Down>} Post
    BindMouse Menubutton
    Bind all <F10> PostFirst
}
