// 1,000,000 iterations of a for loop adding to a variable.
event.run
&sum = 0
for(&i, 0, 1000000)
&sum = &sum + 3
for.next
event.end
