proc run {} {
    set text "alpha beta gamma delta epsilon zeta eta theta iota kappa lambda\n"
    for {set d 0} {$d < 14} {incr d} {
        append text $text
    }
    set lines [split [string trimright $text "\n"] "\n"]
    set total 0
    set i 0
    foreach line $lines {
        set counts($i) [llength [split $line " "]]
        incr total $counts($i)
        incr i
    }
    return $total
}
