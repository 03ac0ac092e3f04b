// A text of 1 MiB (16,384 lines of 11 words) split into lines with str.replace and an array,
// each line split into words the same way, and the words of each line counted in an array.
event.run
&nl = str.char(10)
&text = "alpha beta gamma delta epsilon zeta eta theta iota kappa lambda"&nl
for(&d, 0, 14)
&text = &text&text
for.next
&lines[] = str.replace(&text, &nl, "^^", 0, 1)
&count = var.array.count(lines)
&total = 0
for(&i, 0, &count)
&line = &lines[&i]
&words[] = str.replace(&line, " ", "^^", 0, 1)
&counts[&i] = var.array.count(words)
&total = &total + &counts[&i]
for.next
event.end
