#!/usr/bin/env python3
# Writes the tool-bar picture strips of the diagram editor's shell (16 x 15
# pixels a button): each button shows its short label in a 3 x 5 pixel font on
# a coloured plate. Run it after changing a label; the .xpm files it writes
# are committed and packed into BlkRes.
import os

FONT = {
    'A': "010101111101101", 'B': "110101110101110", 'C': "011100100100011", 'D': "110101101101110",
    'E': "111100110100111", 'F': "111100110100100", 'G': "011100101101011", 'H': "101101111101101",
    'I': "111010010010111", 'K': "101101110101101", 'L': "100100100100111", 'M': "101111111101101",
    'N': "110101101101101", 'O': "010101101101010", 'P': "110101110100100", 'Q': "010101101110011",
    'R': "110101110101101", 'S': "011100010001110", 'T': "111010010010010", 'U': "101101101101111",
    'V': "101101101101010", 'W': "101101111111101", 'X': "101101010101101", 'Y': "101101010010010",
    'Z': "111001010100111", '0': "111101101101111", '1': "010110010010111", '2': "110001010100111",
    '+': "000010111010000", '-': "000000111000000", '?': "110001010000010", '&': "010101010101011",
    '>': "100010001010100", '<': "001010100010001", '=': "000111000111000", '!': "010010010000010",
    ' ': "000000000000000", '^': "010101000000000",
}
COLOURS = {'b': "#2060C0", 'g': "#20A040", 'o': "#E08020", 'r': "#C03030", 'p': "#8040B0", 'y': "#F0D060"}

# Tool bar: list of (label, plate colour), one per button, in the bar's order.
STRIPS = {
    "main":     [("NEW", 'b'), ("OPN", 'b'), ("?", 'p')],
    "document": [("NEW", 'b'), ("OPN", 'b'), ("SAV", 'b'), ("PRT", 'b'), ("CUT", 'g'), ("CPY", 'g'),
                 ("PST", 'g'), ("UND", 'g'), ("RED", 'g'), ("?", 'p'), ("HLP", 'p')],
    "link":     [("LNK", 'o'), ("WR", 'o'), ("RUN", 'o'), ("MON", 'o'), ("RTC", 'o'), ("SIM", 'r'),
                 ("KEY", 'r'), ("FBD", 'r')],
    "edit":     [("^", 'p'), ("TXT", 'p'), ("-", 'p'), ("X", 'p'), ("IO", 'g'), ("&", 'g'), ("FB", 'g'),
                 ("ALL", 'g'), ("+", 'b'), ("-", 'b')],
    "inputs":   [("I", 'g'), ("AI", 'g'), ("HS", 'g'), ("Q", 'b'), ("X", 'g'), ("Y", 'b'), ("M", 'y'),
                 ("N", 'y'), ("H", 'o'), ("P", 'o'), ("S", 'o'), ("L", 'o'), ("HI", 'r'), ("LO", 'r'),
                 ("Z", 'g'), ("V", 'g'), ("AT", 'g'), ("AQ", 'b')],
    "logic":    [("AND", 'b'), ("AN^", 'b'), ("NA", 'b'), ("NA^", 'b'), ("OR", 'b'), ("NOR", 'b'),
                 ("XOR", 'b'), ("NOT", 'b'), ("PLS", 'o'), ("RS", 'o'), ("D", 'o'), ("DD", 'o')],
    "function": [("T", 'g'), ("C", 'g'), ("R", 'g'), ("G", 'g'), ("DR", 'o'), ("AS", 'o'), ("MD", 'o'),
                 ("PID", 'o'), ("MX", 'o'), ("AR", 'o'), ("MU", 'o'), ("BL", 'o')],
}


def button(label, colour):
    w, h = 16, 15
    px = [['.'] * w for _ in range(h)]
    for y in range(1, h - 1):
        for x in range(1, w - 1):
            px[y][x] = colour
    for x in range(1, w - 1):
        px[1][x] = px[h - 2][x] = '#'
    for y in range(1, h - 1):
        px[y][1] = px[y][w - 2] = '#'
    width = 4 * len(label) - 1
    x0 = (w - width) // 2
    y0 = 5
    for i, ch in enumerate(label):
        bits = FONT[ch]
        for r in range(5):
            for c in range(3):
                if bits[r * 3 + c] == '1':
                    px[y0 + r][x0 + 4 * i + c] = 'w'
    return px


def write(name, buttons):
    images = [button(l, c) for l, c in buttons]
    w = 16 * len(images)
    rows = [''.join(''.join(img[y]) for img in images) for y in range(15)]
    used = sorted({ch for row in rows for ch in row})
    colours = {'.': "None", '#': "#000000", 'w': "#FFFFFF"}
    colours.update(COLOURS)
    out = ["/* XPM */", "static const char *%s_strip[] = {" % name, '"%d 15 %d 1",' % (w, len(used))]
    out += ['"%s c %s",' % (ch, colours[ch]) for ch in used]
    out += ['"%s",' % r for r in rows[:-1]] + ['"%s"' % rows[-1], "};"]
    with open(os.path.join(os.path.dirname(__file__), name + ".xpm"), "w") as f:
        f.write("\n".join(out) + "\n")


for n, b in STRIPS.items():
    write(n, b)
