proc build {count} {
    set alphabet abcdefghijklmnopqrstuvwxyz
    set text ""
    set k 0
    for {set i 0} {$i < $count} {incr i} {
        append text [string range $alphabet $k $k]
        set k [expr {($k + 1) % 26}]
    }
    return [string length $text]
}
proc run {} { build 1000000 }
proc tenth {} { build 100000 }
