// A text of 100,000 pieces built with str operations in a loop.
event.run
&alphabet = "abcdefghijklmnopqrstuvwxyz"
&text = ""
&k = 0
for(&i, 0, 100000)
&piece = str.sub(&alphabet, &k, 1)
&text = &text&piece
var.inc(k, 1, 26, 0)
for.next
&length = str.len(&text)
event.end
