// The clock demo: a dial drawn on the main window every second, over a picture from the
// package, with the hands of the local time and a translucent band that shows it in digits.
// Drag it to move it; Escape or a right click ends it.

event.load
window.main.width(220)
window.main.height(260)
window.main.left(200)
window.main.top(150)
// The picture stays in image -1: every frame starts from a copy of it.
draw.-1.load("face.jpg")
drawclock()
window.main.timer.delay(1000)
window.main.timer.enabled(1)
event.end

event.window:timer
drawclock()
event.end

function.drawclock()
&h = time.hour()
&m = time.minute()
&s = time.second()
draw.m.copyfrom.-1()
// The dial: a white ring with twelve marks.
draw.m.ellipse(20, 20, 180, 180, 16777215, 3)
for(&i, 0, 11)
    &x = 110+num.sin(&i*30, 80)
    &y = 110-num.cos(&i*30, 80)
    draw.m.ellipse(&x-3, &y-3, 7, 7, 16777215)
for.next
// The hour and minute hands in white, the second hand in orange.
&angle = &h*30+&m/2
draw.m.line(110, 110, 110+num.sin(&angle, 45), 110-num.cos(&angle, 45), 6, 16777215)
&angle = &m*6+&s/10
draw.m.line(110, 110, 110+num.sin(&angle, 65), 110-num.cos(&angle, 65), 4, 16777215)
draw.m.line(110, 110, 110+num.sin(&s*6, 75), 110-num.cos(&s*6, 75), 2, 3381759)
draw.m.ellipse(104, 104, 13, 13, 3381759)
// The translucent band and the time in it.
draw.m.rect(0, 210, 220, 50, 0, 0, 55)
&hp = ?(&h < 10, "0", "")
&mp = ?(&m < 10, "0", "")
&sp = ?(&s < 10, "0", "")
draw.m.text.size(18)
draw.m.text(0, 210, 220, 50, &hp&h":"&mp&m":"&sp&s, 16777215, center, center)
draw.m.paint()
function.end
