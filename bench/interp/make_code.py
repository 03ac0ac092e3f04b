#!/usr/bin/env python3
"""Writes a code file of LINES short lines (default 4,000,000), every byte inverted as in a
package, for load_bench:  make_code.py OUT.qexe [LINES]"""
import sys

out = sys.argv[1]
count = int(sys.argv[2]) if len(sys.argv) > 2 else 4000000
lines = [b"event\x8erun\x8f\x90", b"&x=s\x8f1\x90", b"s\x8f\x0e&x\x0f\x90", b"event\x8eend\x8f\x90"]
body = b"\r\n".join(lines[1 + i % 2] for i in range(count - 2))
text = lines[0] + b"\r\n" + body + b"\r\n" + lines[3] + b"\r\n"
with open(out, "wb") as f:
    f.write(bytes(b ^ 0xFF for b in text))
