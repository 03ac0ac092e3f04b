# Needs Tk (a display): the rectangles go into a photo image with "put -to".
package require Tk
wm withdraw .
proc run {} {
    image create photo canvas -width 400 -height 400
    set x 0
    set y 0
    set colour 0
    for {set i 0} {$i < 10000} {incr i} {
        set rgb [format #%02x%02x%02x [expr {$colour & 255}] [expr {($colour >> 8) & 255}] \
            [expr {$colour >> 16}]]
        canvas put $rgb -to $x $y [expr {$x + 20}] [expr {$y + 20}]
        if {[incr x 7] >= 380} { set x 0 }
        if {[incr y 13] >= 380} { set y 0 }
        if {[incr colour 4099] >= 16777215} { set colour 0 }
    }
    lassign [canvas get 10 10] r g b
    return [expr {$r + $g * 256 + $b * 65536}]
}
