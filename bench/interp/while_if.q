// 500,000 iterations of a while loop with a three-term condition and an if/else inside.
event.run
&i = 0
&low = 0
&high = 0
while(&i < 500000 && &low >= 0 && &high >= 0)
if(&i < 250000)
&low = &low + 1
if.else
&high = &high + 1
if.end
&i = &i + 1
while.end
event.end
