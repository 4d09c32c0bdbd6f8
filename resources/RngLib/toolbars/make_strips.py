#!/usr/bin/env python3
# Writes the tool-bar picture strips of the ladder editor (16 x 15 pixels a
# button). The element tools show the symbol the ladder draws for them: a
# contact "| |" or a coil "( )" with the operand's kind letters above it, the
# links as lines. The main bar's buttons show the diagram editor's pictures of
# the same commands (New, Open, Save, Print, Undo, the clipboard, the link,
# monitoring, simulation, help), drawn by its own script, so that both editors
# look alike; the desktop theme's icons replace them where the theme has one.
# Run it after changing a bar; the .xpm files it writes are committed and
# packed into RngLib.
import importlib.util
import os

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location(
    "fbdbars", os.path.join(HERE, "..", "..", "BlkRes", "view", "make_toolbars.py"))
fbdbars = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(fbdbars)

FONT = {
    'A': "010101111101101", 'B': "110101110101110", 'C': "011100100100011", 'D': "110101101101110",
    'E': "111100110100111", 'F': "111100110100100", 'G': "011100101101011", 'H': "101101111101101",
    'I': "111010010010111", 'K': "101101110101101", 'L': "100100100100111", 'M': "101111111101101",
    'N': "110101101101101", 'O': "010101101101010", 'P': "110101110100100", 'Q': "010101101110011",
    'R': "110101110101101", 'S': "011100010001110", 'T': "111010010010010", 'U': "101101101101111",
    'V': "101101101101010", 'W': "101101111111101", 'X': "101101010101101", 'Y': "101101010010010",
    'Z': "111001010100111", '?': "110001010000010", '^': "010111010010010",
}
COLOURS = {'b': "#2060C0", 'g': "#20A040", 'o': "#E08020", 'r': "#C03030", 'p': "#8040B0",
           'k': "#000000", 'l': "#0000FF", 'w': "#FFFFFF"}
W, H = 16, 15


def blank():
    return [['.'] * W for _ in range(H)]


def text(px, label, y0, colour):
    width = 4 * len(label) - 1
    x0 = (W - width) // 2
    for i, ch in enumerate(label):
        bits = FONT[ch]
        for r in range(5):
            for c in range(3):
                if bits[r * 3 + c] == '1':
                    px[y0 + r][x0 + 4 * i + c] = colour


def hline(px, x0, x1, y, colour):
    for x in range(x0, x1 + 1):
        px[y][x] = colour


def vline(px, x, y0, y1, colour):
    for y in range(y0, y1 + 1):
        px[y][x] = colour


def contact(label):
    px = blank()
    text(px, label, 0, 'k')
    hline(px, 0, 5, 10, 'l')
    hline(px, 10, 15, 10, 'l')
    vline(px, 5, 7, 13, 'l')
    vline(px, 10, 7, 13, 'l')
    return px


def coil(label):
    px = blank()
    text(px, label, 0, 'k')
    hline(px, 0, 4, 10, 'l')
    hline(px, 11, 15, 10, 'l')
    for y, dx in ((7, 2), (8, 1), (9, 0), (10, 0), (11, 0), (12, 1), (13, 2)):
        px[y][5 + dx] = 'l'
        px[y][10 - dx] = 'l'
    return px


def link_across(_):
    px = blank()
    hline(px, 0, 15, 10, 'l')
    return px


def link_down(_):
    px = blank()
    vline(px, 7, 1, 13, 'l')
    vline(px, 8, 1, 13, 'l')
    return px


def erase(_):
    px = blank()
    for i in range(2, 13):
        px[i][i + 1] = 'r'
        px[i][14 - i] = 'r'
    return px


def insert_row(_):
    px = blank()
    hline(px, 1, 14, 3, 'k')
    hline(px, 1, 14, 12, 'k')
    hline(px, 4, 11, 7, 'g')
    vline(px, 7, 5, 9, 'g')
    vline(px, 8, 5, 9, 'g')
    hline(px, 4, 11, 8, 'g')
    return px


def comment_row(_):
    px = blank()
    for y in (3, 6, 9, 12):
        hline(px, 2, 13 if y != 12 else 9, y, 'p')
    return px


STRIPS = {
    # 128: New, Open, Save, Print, Undo, block copy, cut, paste, link, write,
    # read, monitor, simulate, help, about.
    "main": [fbdbars.icon_new(), fbdbars.icon_open(), fbdbars.icon_save(), fbdbars.icon_print(),
             fbdbars.curved_arrow(False), fbdbars.icon_copy(), fbdbars.icon_cut(), fbdbars.icon_paste(),
             fbdbars.icon_link(), fbdbars.icon_write(), fbdbars.icon_connect(), fbdbars.icon_monitor(), fbdbars.icon_simulate(),
             fbdbars.icon_circle('?', 'p'), fbdbars.icon_circle('i', 'b')],
    # 130: the contacts I X Z Q Y M N T C R G and the edge contact D.
    "contacts": [contact(k) for k in ("I", "X", "Z", "Q", "Y", "M", "N", "T", "C", "R", "G", "D")],
    # 154: link across, link down, erase, insert row, comment row, coils H P L.
    "coils": [link_across(None), link_down(None), erase(None), insert_row(None), comment_row(None),
              coil("H"), coil("P"), coil("L")],
    # 156: the function-block coils.
    "blocks": [coil(k) for k in ("AS", "MD", "PI", "MX", "AR", "S", "DR", "MU")],
}


def rows_of(button):
    """The pixel rows and colour table of a button of either script."""
    if isinstance(button, list):
        return button, COLOURS
    return button.px, fbdbars.COLOURS


def write(name, buttons):
    width = W * len(buttons)
    drawn = [rows_of(b) for b in buttons]
    # Each script has its own colour letters: this one's stay, a colour only
    # the other one draws with takes a free letter.
    letters = {v: k for k, v in COLOURS.items()}
    names = []
    key = [c for c in "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789" if c not in COLOURS]
    rows = [''] * H
    for px, colours in drawn:
        for y in range(H):
            line = ''
            for c in px[y]:
                colour = colours.get(c, "None") if c != '.' else "None"
                if colour == "None":
                    line += '.'
                    continue
                if colour not in letters:
                    letters[colour] = key.pop(0)
                if colour not in names:
                    names.append(colour)
                line += letters[colour]
            rows[y] += line
    lines = ['/* XPM */', 'static const char* %s[] = {' % name.replace('-', '_'),
             '"%d %d %d 1",' % (width, H, len(names) + 1), '". c None",']
    lines += ['"%s c %s",' % (letters[c], c) for c in sorted(names, key=lambda c: letters[c])]
    lines += ['"%s"%s' % (r, ',' if i + 1 < len(rows) else '') for i, r in enumerate(rows)]
    lines.append('};')
    with open(os.path.join(HERE, name + '.xpm'), 'w') as f:
        f.write('\n'.join(lines) + '\n')


for n, b in STRIPS.items():
    write(n, b)
