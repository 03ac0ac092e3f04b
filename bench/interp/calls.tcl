proc add {a b} {
    return [expr {$a + $b}]
}
proc run {} {
    set total 0
    for {set i 0} {$i < 200000} {incr i} {
        set total [expr {[add $i 1] + 1}]
    }
    return $total
}
