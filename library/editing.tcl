# The editing keys that the entry and the text have in common.

# Binds them for a class. The calling namespace supplies Insert, Move and Erase; the last two take
# one of the places previous, next, start, end and word.
proc ::jm::BindEditing {class} {
    foreach {sequences action} {
        {<Left> <Control-b>}                    {Move previous}
        {<Right> <Control-f>}                   {Move next}
        {<Home> <Control-a>}                    {Move start}
        {<End> <Control-e>}                     {Move end}
        {<BackSpace> <ASCIIDelete> <Control-h>} {Erase previous}
        {<Delete> <Control-d>}                  {Erase next}
        <Control-u>                             {Erase start}
        <Control-k>                             {Erase end}
        <Control-w>                             {Erase word}
        <BarCode>                               {Insert %A}
    } {
        uplevel 1 [list Bind $class $sequences {*}$action]
    }
    Bind $class <Key> Type [uplevel 1 {namespace current}]::Insert %A
}

proc ::jm::Type {w insert character} {
    if {$character ne "" && ![string match "\[\x01-\x1f\x7f-\x9f\]" $character]} {
        $insert $w $character
    }
}

# A text with as many characters as a widget counts: the interpreter counts one above U+FFFF twice.
proc ::jm::AsCounted {text} {
    regsub -all {[\ud800-\udbff][\udc00-\udfff]} $text ?
}

# The number of characters in the last word of a text and the blanks after it.
proc ::jm::LastWordLength {text} {
    regexp {^\s*\S*} [string reverse [AsCounted $text]] word
    string length $word
}
