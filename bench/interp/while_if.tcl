proc run {} {
    set i 0
    set low 0
    set high 0
    while {$i < 500000 && $low >= 0 && $high >= 0} {
        if {$i < 250000} {
            set low [expr {$low + 1}]
        } else {
            set high [expr {$high + 1}]
        }
        set i [expr {$i + 1}]
    }
    return $high
}
