# usage: jmvo job.tcl job size
# Sets a job up and says "ready". On a key it does the job, and says "done" with the same refresh
# that shows the outcome.

proc Show {class args} {
    pack [$class .w {*}$args] -fill both -expand 1
}

proc FillList {size} {
    for {set i 0} {$i < $size} {incr i} {
        lappend rows "row $i"
    }
    # Freeing the rows is no part of the job.
    set ::rows $rows
}

proc FillListbox {size} {
    for {set i 0} {$i < $size} {incr i} {
        .w insert end "row $i"
    }
}

# Selects every other element from the end, shifts the runs that makes, and clears them from the
# front.
proc SelectRuns {size} {
    for {set i [expr {$size - 1}]} {$i >= 0} {incr i -2} {
        .w selection set $i
    }
    for {set i 0} {$i < $size / 10} {incr i} {
        .w delete 0
    }
    for {set i 0} {$i < [.w size]} {incr i} {
        .w selection clear $i
    }
}

# Thirty elements of wide characters, scrolled to their right end.
proc LongElements {size} {
    .w insert end {*}[lrepeat 30 [string repeat \u65e5 $size]]
    update
    .w xview moveto 1
}

proc FillTree {size} {
    for {set i 0} {$i < $size} {incr i} {
        .w insert {} -text "row $i" -tags [expr {$i % 2 ? "odd" : "even"}]
    }
}

proc FillText {size} {
    for {set i 0} {$i < $size} {incr i} {
        .w insert end "row $i\n"
    }
}

proc WrapLine {size} {
    .w insert end [string repeat "word " [expr {$size / 5}]]
    .w see end
}

proc LongLine {size} {
    .w insert end [string repeat "word " [expr {$size / 5}]]
    .w tag configure marked -background blue
}

proc FillTags {size} {
    for {set i 0} {$i < $size} {incr i} {
        .w insert {} -text "row $i" -tags [list pair[expr {$i / 2}]]
    }
}

# Each node comes and goes with a look at the view, as a scroll bar takes.
proc GrowAndCutTree {size} {
    for {set i 0} {$i < $size} {incr i} {
        .w insert {} -text "row $i"
        .w yview
    }
    for {set i 0} {$i < $size} {incr i} {
        .w delete $i
        .w yview
    }
}

# Every tag is held by two nodes, and the first node gets a tag on each round.
proc UseTags {size} {
    for {set i 0} {$i < $size / 2} {incr i} {
        .w nodeconfigure pair$i -text done
        .w select set pair$i
        .w find withtag pair$i
        .w dtag pair$i other
        .w addtag more$i withtag 0
    }
}

# Marks and ranges of a tag along one line of that many characters, and indices among them.
proc Positions {size} {
    for {set i 0} {$i < $size} {incr i 2} {
        .w mark set m$i 1.$i
    }
    for {set i 0} {$i < $size} {incr i 20} {
        .w tag add x 1.$i 1.[expr {$i + 10}]
    }
    .w tag ranges x
    for {set i 1.0} {[set range [.w tag nextrange x $i]] ne ""} {set i [lindex $range 1]} {}
    for {set i 1.0; set k 0} {$k < $size} {incr k 4} {
        set i [.w index "$i + 4c"]
    }
    for {set i 0} {$i < $size} {incr i 2} {
        .w mark unset m$i
    }
}

proc TagLines {size} {
    for {set i 1} {$i <= $size} {incr i} {
        .w insert end "row $i\n"
        .w tag add t$i $i.0 $i.end
    }
}

proc DeleteTags {size} {
    for {set i 1} {$i <= $size} {incr i} {
        .w tag delete t$i
    }
}

# Every tag to the top, then each just below another, and the names of them all.
proc RaiseTags {size} {
    for {set i 1} {$i <= $size} {incr i} {
        .w tag raise t$i
    }
    for {set i 1} {$i <= $size} {incr i} {
        .w tag lower t$i t[expr {$i / 2 + 1}]
    }
    .w tag names
}

proc NearMatch {size} {
    .w insert 1.0 "[string repeat x 10]Match[string repeat x $size]"
}

# Each form of search that reads the line otherwise than as its bytes.
proc SearchNear {} {
    for {set i 0} {$i < 2000} {incr i} {
        .w search -nocase match 1.0
        .w search -regexp M.tch 1.0
        .w search -nocase -regexp m.TCH 1.0
    }
}

# From match to match along the line, forwards and back, in each form of search.
proc StepSearches {} {
    foreach {switches pattern} {{} Match -nocase MATCH -regexp Ma+tch {-nocase -regexp} MA+TCH} {
        set i 1.0
        while {[set i [.w search {*}$switches -count n -- $pattern "$i + 1c" 1.end]] ne ""} {}
        set i 1.end
        while {[set i [.w search -backwards {*}$switches -- $pattern $i 1.0]] ne ""} {}
    }
}

proc PackLabels {size} {
    for {set i 0} {$i < $size} {incr i} {
        pack [label .w.$i -text "row $i"]
    }
}

proc RuleLabels {size} {
    for {set i 0} {$i < $size} {incr i} {
        option add *w.l$i.foreground red
        label .w.l$i
    }
}

proc MenuFront {size} {
    for {set i 0} {$i < $size} {incr i} {
        .w insert 0 command -label "row $i"
    }
    for {set i 0} {$i < $size} {incr i} {
        .w delete 0
    }
}

proc BindAll {tag} {
    foreach sequence $::sequences {
        bind $tag $sequence #
    }
}

source [file join [file dirname [info script]] sequences.tcl]

lassign $argv job size
lassign [dict get {
    lappend  {{Show listbox}              {FillList $size}}
    listbox  {{Show listbox}              {FillListbox $size}}
    runs     {{Show listbox; FillListbox $size} {SelectRuns $size}}
    sideways {{Show listbox; LongElements $size} {.w xview scroll -1 units}}
    tree     {{Show tree}                 {FillTree $size}}
    prune    {{Show tree; FillTree $size} {.w delete odd}}
    text     {{Show text}                 {FillText $size}}
    line     {{Show text -wrap word}      {WrapLine $size}}
    siblings {{Show frame}                {PackLabels $size}}
    see      {{Show text -wrap none; LongLine $size} {.w see 1.end}}
    moveto   {{Show text -wrap none; LongLine $size} {.w xview moveto 0.5}}
    tagline  {{Show text -wrap none; LongLine $size} {.w tag add marked 1.0 1.end}}
    rsearch  {{Show text; .w insert 1.0 [string repeat a $size][string repeat b $size]}
              {.w search -backwards -regexp -- {a+} 1.end}}
    nodes    {{Show tree}                 {GrowAndCutTree $size}}
    tags     {{Show tree; FillTags $size} {UseTags $size}}
    options  {{Show frame}                {RuleLabels $size}}
    menu     {{menu .w}                   {MenuFront $size}}
    nsearch  {{Show text; NearMatch $size} SearchNear}
    ssearch  {{Show text -wrap none; .w insert 1.0 [string repeat abcdMatch $size]} StepSearches}
    bind     {{set sequences [Sequences $size]} {BindAll Heavy}}
    marks    {{Show text; .w insert 1.0 [string repeat "word " [expr {$size / 5}]]}
              {Positions $size}}
    tagdel   {{Show text; TagLines $size} {DeleteTags $size}}
    tagraise {{Show text; TagLines $size} {RaiseTags $size}}
} $job] setUp work

pack [label .status -text ready] -anchor w
eval $setUp
bind . <Key> "$work; .status configure -text done"
