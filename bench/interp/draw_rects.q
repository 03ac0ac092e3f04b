// 10,000 filled rectangles of 20 by 20 drawn into a 400 by 400 image, walking across it.
event.run
draw.-1.size(400, 400)
&x = 0
&y = 0
&colour = 0
for(&i, 0, 10000)
draw.-1.rect(&x, &y, 20, 20, &colour)
var.inc(x, 7, 380, 0)
var.inc(y, 13, 380, 0)
var.inc(colour, 4099, 16777215, 0)
for.next
&pixel = draw.-1.getpixel(10, 10)
event.end
