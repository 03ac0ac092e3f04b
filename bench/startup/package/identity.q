// The start-up benchmark's package: it says when "initialize" runs, and in "load" gives the
// main window a size and a place and names its X window id before the window is shown.
event.initialize
system.message("init")
event.end

event.load
window.main.width(320)
window.main.height(200)
window.main.left(100)
window.main.top(100)
&id = window.main.handle()
system.message("window "&id)
event.end
