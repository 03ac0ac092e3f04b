#!/usr/bin/env python3
"""Writes the source of a start-up package whose "initialize" runs LINES more lines (default
50,000) before it says "init", so that every one of them is read, prepared and run once during
start-up:  make_large_package.py OUT_FOLDER [LINES]"""
import os
import sys

here = os.path.dirname(os.path.abspath(__file__))
out = sys.argv[1]
count = int(sys.argv[2]) if len(sys.argv) > 2 else 50000
# One block of five lines: arithmetic, a text, a condition, a call inside a value.
block = ['&a = &a + 1', '&t = "x"&a', 'if(&a > 0)', '&b = str.len(&t)', 'if.end']
body = [block[i % len(block)] for i in range(count)]
while body[-1] != 'if.end':  # never leave an if open
    body.append(block[(len(body)) % len(block)])
with open(os.path.join(here, 'package', 'identity.q')) as f:
    source = f.read()
source = source.replace('event.initialize\n', 'event.initialize\n&a = 0\n' + '\n'.join(body) + '\n', 1)
os.makedirs(out, exist_ok=True)
with open(os.path.join(out, 'identity.q'), 'w') as f:
    f.write(source)
