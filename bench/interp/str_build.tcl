proc run {} {
    set alphabet abcdefghijklmnopqrstuvwxyz
    set text ""
    set k 0
    for {set i 0} {$i < 100000} {incr i} {
        append text [string range $alphabet $k $k]
        set k [expr {($k + 1) % 26}]
    }
    return [string length $text]
}
