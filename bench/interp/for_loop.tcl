proc run {} {
    set sum 0
    for {set i 0} {$i < 1000000} {incr i} {
        set sum [expr {$sum + 3}]
    }
    return $sum
}
