#!/usr/bin/env python3
# Draws the ladder editor's pointers: a cross at the hot spot and the tool's
# label; a refusal pointer adds a struck-through ring. Writes <id>.xpm files
# and prints the CURSOR lines of the resource script.
import os

FONT = {
    'A': ["010", "101", "111", "101", "101"], 'C': ["011", "100", "100", "100", "011"],
    'D': ["110", "101", "101", "101", "110"], 'E': ["111", "100", "110", "100", "111"],
    'G': ["011", "100", "101", "101", "011"], 'H': ["101", "101", "111", "101", "101"],
    'I': ["111", "010", "010", "010", "111"], 'L': ["100", "100", "100", "100", "111"],
    'M': ["101", "111", "111", "101", "101"], 'N': ["101", "111", "111", "111", "101"],
    'O': ["010", "101", "101", "101", "010"], 'Q': ["010", "101", "101", "111", "011"],
    'R': ["110", "101", "110", "101", "101"], 'S': ["011", "100", "010", "001", "110"],
    'T': ["111", "010", "010", "010", "010"], 'W': ["101", "101", "111", "111", "101"],
    'X': ["101", "101", "010", "101", "101"], 'Y': ["101", "101", "010", "010", "010"],
    'Z': ["111", "001", "010", "100", "111"], '-': ["000", "000", "111", "000", "000"],
    '|': ["010", "010", "010", "010", "010"], '(': ["001", "010", "010", "010", "001"],
    ')': ["100", "010", "010", "010", "100"], '+': ["000", "010", "111", "010", "000"],
    ' ': ["000", "000", "000", "000", "000"], '=': ["000", "111", "000", "111", "000"],
}

# id: (label, refusal)
POINTERS = {
    163: ("", False), 181: ("I", False), 183: ("X", False), 184: ("Z", False), 185: ("Q", False),
    186: ("Y", False), 196: ("M", False), 203: ("T", False), 187: ("C", False), 201: ("R", False),
    193: ("G", False), 189: ("D", False), 238: ("N", False), 182: ("", True), 198: ("()", False),
    199: ("FB", True), 170: ("---", False), 171: ("---", True), 165: ("|", False), 166: ("|", True),
    190: ("DEL", False), 191: ("DEL", True), 208: ("INS", False), 209: ("INS", True),
    167: ("REM", False), 168: ("REM", True), 222: ("HOLD", False),
}
FONT['F'] = ["111", "100", "110", "100", "100"]
FONT['B'] = ["110", "101", "110", "101", "110"]

HOT = 4


def draw(label, refusal):
    img = [[' '] * 32 for _ in range(32)]

    def put(x, y, c):
        if 0 <= x < 32 and 0 <= y < 32:
            if c == '.' or img[y][x] == ' ':
                img[y][x] = c

    # The cross at the hot spot, outlined in white.
    for t in range(0, 9):
        put(HOT, t, '.')
        put(t, HOT, '.')
    for t in range(0, 10):
        for dx, dy in ((-1, 0), (1, 0), (0, -1), (0, 1)):
            put(HOT + dx, t + dy, 'o')
            put(t + dx, HOT + dy, 'o')
    # The label, twice the font's size.
    x0 = 8 if len(label) <= 3 else 0
    for i, ch in enumerate(label):
        glyph = FONT[ch]
        for gy, row in enumerate(glyph):
            for gx, bit in enumerate(row):
                if bit == '1':
                    for sx in range(2):
                        for sy in range(2):
                            put(x0 + i * 8 + gx * 2 + sx, 14 + gy * 2 + sy, '.')
    if refusal:
        cx, cy, r = 22, 22, 8
        for y in range(32):
            for x in range(32):
                d2 = (x - cx) ** 2 + (y - cy) ** 2
                if (r - 1.5) ** 2 <= d2 <= r * r or (abs((x - cx) - (y - cy)) <= 1 and d2 <= r * r):
                    img[y][x] = 'x'
    # White outline around the label.
    out = [row[:] for row in img]
    for y in range(32):
        for x in range(32):
            if img[y][x] == ' ':
                for dx in (-1, 0, 1):
                    for dy in (-1, 0, 1):
                        if 0 <= x + dx < 32 and 0 <= y + dy < 32 and img[y + dy][x + dx] in '.x':
                            out[y][x] = 'o'
    return out


def write(pid, label, refusal):
    img = draw(label, refusal)
    with open(f"{pid}.xpm", "w") as f:
        f.write("/* XPM */\nstatic char *cursor[] = {\n\"32 32 4 1\",\n")
        f.write("\"  c None\",\n\". c #000000\",\n\"o c #FFFFFF\",\n\"x c #C00000\",\n")
        f.write(",\n".join('"' + ''.join(r) + '"' for r in img))
        f.write("\n};\n")


if __name__ == "__main__":
    os.chdir(os.path.dirname(os.path.abspath(__file__)))
    for pid, (label, refusal) in sorted(POINTERS.items()):
        write(pid, label, refusal)
        print(f'CURSOR {pid} "cursors/{pid}.xpm" {HOT} {HOT}')
