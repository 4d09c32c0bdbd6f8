#!/usr/bin/env python3
"""Draws the icon strip of the Parameters List (bitmap 570) as an XPM file.

One image per block kind, 48 x 20 pixels, side by side in the order of the
list's icon numbers: a framed tag with the kind's short caption. White is
the strip's transparent colour. Run it from this folder; it rewrites
paramicons.xpm.
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "blocks"))
from make_pictures import FONT  # noqa: E402  the 5 x 7 glyphs of the block pictures

W, H = 48, 20
COLOURS = {'w': "#FFFFFF", '#': "#000000", 'f': "#FFF4C0", 'i': "#D8ECFF", 'l': "#E0F4D8"}

# Icon number -> (caption, fill): function blocks yellow, operands blue, logic green.
ICONS = [
    ("TON", 'f'), ("TOF", 'f'), ("CNT", 'f'), ("CMP", 'f'), ("RTC", 'f'), ("REF", 'f'), ("AXY", 'f'),
    ("PLS", 'l'), ("RS", 'l'), ("I", 'i'), ("AI", 'i'), ("HSI", 'i'), ("Q", 'i'), ("M", 'i'),
    ("N", 'i'), ("HI", 'i'), ("LO", 'i'), ("X", 'i'), ("Y", 'i'), ("H", 'i'), ("PWM", 'f'),
    ("L", 'i'), ("AND", 'l'), ("ANDE", 'l'), ("NAND", 'l'), ("NANDE", 'l'), ("OR", 'l'),
    ("NOR", 'l'), ("XOR", 'l'), ("NOT", 'l'), ("S", 'f'), ("Z", 'i'), ("V", 'i'), ("AS", 'f'),
    ("MD", 'f'), ("PID", 'f'), ("MX", 'f'), ("AR", 'f'), ("DR", 'f'), ("AT", 'i'), ("AQ", 'i'),
    ("MU", 'f'), ("BL", 'f'), ("D", 'l'), ("d", 'l'), ("-", 'l'),
]


def draw(caption, fill):
    px = [['w'] * W for _ in range(H)]
    for y in range(2, H - 2):
        for x in range(3, W - 3):
            edge = x in (3, W - 4) or y in (2, H - 3)
            px[y][x] = '#' if edge else fill
    x = W // 2 - (len(caption) * 6 - 1) // 2
    y = H // 2 - 3
    for ch in caption:
        for r, row in enumerate(FONT.get(ch, FONT[' '])):
            for c, bit in enumerate(row):
                if bit == '1':
                    px[y + r][x + c] = '#'
        x += 6
    return px


def main():
    images = [draw(c, f) for c, f in ICONS]
    rows = [''.join(''.join(img[y]) for img in images) for y in range(H)]
    out = ["/* XPM */", "static const char *paramicons[] = {",
           '"%d %d %d 1",' % (W * len(images), H, len(COLOURS))]
    out += ['"%s c %s",' % kv for kv in COLOURS.items()]
    out.append(",\n".join('"%s"' % r for r in rows))
    out.append("};")
    with open("paramicons.xpm", "w") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
