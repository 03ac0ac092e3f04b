// Control flow and functions as authors write them. Each event leaves its outcome in &out.

event.if_else
&out = ""
if(0)
&out = &out-yes
if.else
&out = &out-no
if.end
if(1)
&out = &out-yes
if.else
&out = &out-no
if.end
event.end

event.nested_skip
&out = ""
if(&missing == "yes")
    if(1)
        &out = "inner"
    if.else
        &out = "inner-else"
    if.end
if.else
    &out = "outer-else"
if.end
event.end

event.while_exit
&out = 0
while(1)
    var.inc(out)
    if(&out >= 5)
        while.exit
    if.end
while.end
&out = &out-after
event.end

event.for_zero
&out = "none"
for(&i, 0, 0)
    &out = "ran"
for.next
event.end

event.for_last
for(&i, 1, 4)
for.next
&out = &i
event.end

event.for_down
&out = ""
for(&i, 3, 0, -1)
    &out = &out&i
for.next
event.end

event.nested_loops
&out = ""
for(&i, 0, 3)
    &j = 0
    while(&j < &i)
        &out = &out&i&j";"
        var.inc(j)
    while.end
for.next
event.end

event.argument_call
&calls = 0
&out = double(21) + 1
event.end

event.statement_call
&out = "unchanged"
five()
event.end

event.underscore
_setout(8)
event.end

event.choice
&a = 1
&out = ?(&a == 1, "one", "other")?(&a == 2, "two", "-none")
event.end

event.choice_with_call
&word = "abcd"
&out = ?(str.len(&word) > 3, "long", "short")?(str.sub(&word, 1, 2) == "bd", "-bd", "-bc")
event.end

event.recurse
&depth = 0
down()
event.end

event.memoryfull
&out = "memoryfull"
event.end

event.condition_table
&r1 = ?(10 < 9, "y", "n")
&r2 = ?("abc" = "ABC", "y", "n")
&r3 = ?("abc" < "abd", "y", "n")
&r4 = ?(1 || 0 && 0, "y", "n")
&yes = "yes"
&r5 = ?(&yes, "y", "n")
&out = &r1&r2&r3&r4&r5
event.end

event.loop_return
&out = ""
&word = "abc"
for(&q, 0, 3)
    &found = indexof("cab", str.sub(&word, &q, 1))
    &out = &out&found";"
for.next
event.end

function.double(&n)
var.inc(calls)
return(&n * 2)
function.end

function.setout(&value)
&out = &value
function.end

function.five()
return(5)
function.end

function.down()
var.inc(depth)
down()
function.end

// Returns from inside its own loop: the loop ends with the call.
function.indexof(&text, &letter)
for(&p, 0, str.len(&text))
    if(str.sub(&text, &p, 1) == &letter)
        return(&p)
    if.end
for.next
return(-1)
function.end
