// A framed and titled main window that counts the clicks on it.
// Drag it (or its title bar) to move it; Escape, a right click or the close button ends the
// package, as they end any package whose main window keeps its defaults.

event.initialize
&clicks = 0
event.end

// The main window exists from here on; it is shown when this event ends.
event.load
window.main.borderstyle(2, 1)
window.main.bordericon(1)
window.main.title("zovengine clicks: click me, drag me")
window.main.width(420)
window.main.height(240)
window.main.left(160)
window.main.top(120)
event.end

event.mouse:click
var.inc(clicks)
system.message("Click number "&clicks"#Escape or a right click ends the package.")
event.end
