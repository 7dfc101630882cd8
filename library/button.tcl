# Buttons, check buttons and radio buttons.

namespace eval ::jm::button {
    namespace path ::jm

    proc Press {w x y} {
        OnRelease Released $w
        if {[TakesFocus $w]} {
            focus $w
        }
    }

    # Letting go elsewhere takes the click back.
    proc Released {w x y} {
        if {[Contains $w $x $y]} {
            $w invoke
        }
    }

    apply {{} {
        foreach class {Button Checkbutton Radiobutton} {
            Bind $class {<space> <Return>} Do invoke
            BindHighlight $class
            BindMouse $class
        }
    } ::jm::button}
}
