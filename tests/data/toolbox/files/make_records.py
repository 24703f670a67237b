#!/usr/bin/env python3
"""Writes records.bin and records.txt: 1000 random records of all ten field
types, packed by struct and written as text the way the decoder writes them.

Field list (name, type, Len/Pot):
  Call CHAR 6, Code UCHAR 3, Ch char, By byte, Sh short, Wo WORD, In int,
  Dw DWORD, Fl float 10, Db double 16
Floats are k/1024 and doubles k/65536, whose decimals those widths print
exactly, so the text reads back to the same bytes. Run once by hand; the
tests read the committed files.
"""
import random
import string
import struct

random.seed(38)
ALPHABET = string.ascii_letters + string.digits
binary = bytearray()
lines = ["% Call Code Ch By Sh Wo In Dw Fl Db"]
for _ in range(1000):
    call = "".join(random.choice(ALPHABET) for _ in range(random.randint(1, 6)))
    code = bytes(random.randrange(256) for _ in range(3))
    ch = random.randint(-128, 127)
    by = random.randint(0, 255)
    sh = random.randint(-32768, 32767)
    wo = random.randint(0, 65535)
    i = random.randint(-2**31, 2**31 - 1)
    dw = random.randint(0, 2**32 - 1)
    fl = random.randint(-2**20 + 1, 2**20 - 1) / 1024
    db = random.randint(-2**40, 2**40) / 65536
    binary += call.encode().ljust(6, b"\0") + code
    binary += struct.pack("<bBhHiIfd", ch, by, sh, wo, i, dw, fl, db)
    fields = [call, "0X" + code.hex().upper(), ch, by, sh, wo, i, dw, "%.10f" % fl, "%.16f" % db]
    lines.append(" ".join(str(f) for f in fields))

with open("records.bin", "wb") as f:
    f.write(binary)
with open("records.txt", "wb") as f:
    f.write(("\r\n".join(lines) + "\r\n").encode())
