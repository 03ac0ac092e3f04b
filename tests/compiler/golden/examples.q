// The documented examples, one per line. Comment and blank lines produce nothing.

window.create(main, 100, 200)
event.mouse:click
&n = str.len("Hello World")
if(&a > 1)
function.add(&x, &y)
return(&x + &y)
for(&i, 0, 10)
window.left = 5
&s = ?(&a == 1, "one", "other")

	// Edge cases, indented with a tab.
&x = num.abs(num.compute(0-5))
&list[&i] = 3.5
str.upper(abc) // a bare word stays text
&u = "a//b"
