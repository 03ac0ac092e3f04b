// 200,000 calls of a two-parameter function whose value is used in an expression.
event.run
&total = 0
for(&i, 0, 200000)
&total = add(&i, 1) + 1
for.next
event.end

function.add(&a, &b)
return(&a + &b)
function.end
