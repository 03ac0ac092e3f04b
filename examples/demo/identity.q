// The bundled demo: a round clock that floats on the desktop, drawn with the drawing commands.
// Throw it with the mouse: it glides on, slows down and bounces off the edges of the screen.
// Its face is see-through where a compositing manager runs. A click on its icon in the system
// tray ends it, as Escape and a right click on the clock do; a right click on the icon opens
// its menu.

event.load
window.main.width(200)
window.main.height(200)
window.main.left(360)
window.main.top(240)
// Round, with a tab for the time below it: an ellipse and a bar from a picture whose
// magenta pixels are cut away.
draw.-1.rect(0, 0, 200, 236, 16711935)
draw.-1.ellipse(0, 0, 200, 200, 0)
draw.-1.rect(50, 196, 100, 40, 0, 0, 100, 20, 20)
window.main.shape.from.-1(0, 0, 200, 236)
window.main.transparency(, 215)
// Thrown windows glide: a light throw is enough, and they slow down gently.
anim.main.sensibility(120)
anim.main.friction(2)
// The tray icon: the clock's face in small, drawn and saved here.
draw.-2.ellipse(0, 0, 32, 32, 6697728)
draw.-2.ellipse(4, 4, 24, 24, 16777215, 3)
draw.-2.line(16, 16, 16, 6, 3, 16777215)
draw.-2.line(16, 16, 24, 16, 3, 16777215)
draw.-2.save("tray.bmp")
window.main.statusicon.show("zovengine demo: click here to end it", "tray.bmp")
// The tray icon's menu. The clock starts above other windows, with the mark to show it.
menu.popup.create(1)
menu.add.item(1, 1, "Stay on top", "1")
menu.add.item(1, 2, "About")
menu.add.separator(1)
menu.add.item(1, 3, "Quit")
window.main.stayontop(1)
&flash = 0
drawclock()
window.main.timer.delay(1000)
window.main.timer.enabled(1)
event.end

event.window:timer
drawclock()
event.end

event.statusicon:mouse:up
app.close()
event.end

event.statusicon:mouse:right:up
menu.popup.show(main, 1, mouse.x(), mouse.y())
event.end

event.menu:click
&item = menu.getitem()
if(&item == 1)
    // The former mark tells the new state.
    &ontop = 1-menu.item.checked(1, 1, "0")
    menu.item.checked(1, 1, &ontop)
    window.main.stayontop(&ontop)
if.end
if(&item == 2)
    system.message("zovengine demo#A clock that glides when thrown.#Right-click its tray icon for this menu.")
if.end
if(&item == 3)
    app.close()
if.end
event.end

// Each bounce off an edge of the screen flashes the rim.
event.hit:screenborder
&flash = 1
drawclock()
event.end

function.drawclock()
&h = time.hour()
&m = time.minute()
&s = time.second()
// The face: a deep blue disc with a lighter rim, shaded towards the middle.
draw.m.rect(0, 0, 200, 236, 16711935)
&rim = ?(&flash = 1, 3381759, 16748574)
&flash = 0
draw.m.ellipse(0, 0, 200, 200, &rim)
draw.m.ellipse(6, 6, 188, 188, 6697728)
draw.m.ellipse(30, 30, 140, 140, 16777215, 0, 12)
draw.m.ellipse(60, 60, 80, 80, 16777215, 0, 10)
// Twelve marks.
for(&i, 0, 11)
    &x = 100+num.sin(&i*30, 82)
    &y = 100-num.cos(&i*30, 82)
    draw.m.ellipse(&x-3, &y-3, 7, 7, 16777215)
for.next
// The hands: hours and minutes in white, seconds in orange.
&angle = &h*30+&m/2
draw.m.line(100, 100, 100+num.sin(&angle, 42), 100-num.cos(&angle, 42), 6, 16777215)
&angle = &m*6+&s/10
draw.m.line(100, 100, 100+num.sin(&angle, 62), 100-num.cos(&angle, 62), 4, 16777215)
draw.m.line(100, 100, 100+num.sin(&s*6, 72), 100-num.cos(&s*6, 72), 2, 3381759)
draw.m.ellipse(94, 94, 13, 13, 3381759)
// The tab with the time in digits, under a translucent band.
draw.m.rect(50, 196, 100, 40, 6697728, 0, 100, 20, 20)
draw.m.rect(50, 204, 100, 26, 16777215, 0, 20)
&hp = ?(&h < 10, "0", "")
&mp = ?(&m < 10, "0", "")
&sp = ?(&s < 10, "0", "")
draw.m.text.size(14)
draw.m.text(50, 204, 100, 26, &hp&h":"&mp&m":"&sp&s, 16777215, center, center)
draw.m.paint()
function.end
