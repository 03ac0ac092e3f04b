// A text of 1,000,000 pieces appended one at a time; "tenth" builds 100,000 the same way, so
// that the two times show how the cost grows with the length.
event.run
&alphabet = "abcdefghijklmnopqrstuvwxyz"
&text = ""
&k = 0
for(&i, 0, 1000000)
&piece = str.sub(&alphabet, &k, 1)
&text = &text&piece
var.inc(k, 1, 26, 0)
for.next
&length = str.len(&text)
event.end
event.tenth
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
