# A label and an entry, which look like the floor program's screen.

pack [label .label -text "Name: "] [entry .entry -width 70] -side left -anchor n
focus .entry
