#!/usr/bin/env python3
"""Draws the tool-bar pictures of the diagram editor as XPM strips.

The three palettes (24 x 24 a button) show each block the way the diagram
draws it: a framed body with its pin stubs and its caption, from the same
table as the block pictures (../blocks/make_pictures.py). The other bars
(16 x 15 a button) show what their command does: a page for New, a folder for
Open, a disk for Save, scissors for Cut, a magnifier for Zoom, and so on. The
standard commands take the desktop theme's icon where it has one (the main
frame asks for it); these pictures stand in where it has none.
Run it from anywhere; it rewrites the toolbar_*.xpm files beside it.
"""

import importlib.util
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))

picture_module = importlib.util.spec_from_file_location("blockpics", os.path.join(HERE, "..", "blocks", "make_pictures.py"))
blockpics = importlib.util.module_from_spec(picture_module)
picture_module.loader.exec_module(blockpics)

COLOURS = {
    '.': "None", '#': "#000000", 'w': "#FFFFFF", 'b': "#2060C0", 'l': "#A0C8F0", 'y': "#F0C040",
    'Y': "#B08010", 'g': "#20A040", 'G': "#A0E0A0", 'r': "#C03030", 'o': "#E08020", 's': "#808080",
    'S': "#D0D0D0", 'p': "#8040B0",
}


class Img:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [['.'] * w for _ in range(h)]

    def set(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def get(self, x, y):
        return self.px[y][x] if 0 <= x < self.w and 0 <= y < self.h else '.'

    def rect(self, x0, y0, x1, y1, edge, fill=None):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                border = x in (x0, x1) or y in (y0, y1)
                if border:
                    self.set(x, y, edge)
                elif fill:
                    self.set(x, y, fill)

    def line(self, x0, y0, x1, y1, c):
        n = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(n + 1):
            self.set(round(x0 + (x1 - x0) * i / n), round(y0 + (y1 - y0) * i / n), c)

    def disc(self, cx, cy, r, c, edge=None):
        for y in range(self.h):
            for x in range(self.w):
                d = math.hypot(x - cx, y - cy)
                if d <= r:
                    self.set(x, y, edge if edge and d > r - 1 else c)

    def arc(self, cx, cy, r, a0, a1, c):
        for i in range(64):
            a = math.radians(a0 + (a1 - a0) * i / 63)
            self.set(round(cx + r * math.cos(a)), round(cy - r * math.sin(a)), c)

    def text(self, s, x, y, c, scale=1, gap=1):
        for ch in s:
            glyph = blockpics.FONT.get(ch, blockpics.FONT[' '])
            for r, row in enumerate(glyph):
                for k, bit in enumerate(row):
                    if bit == '1':
                        for dy in range(scale):
                            for dx in range(scale):
                                self.set(x + k * scale + dx, y + r * scale + dy, c)
            x += (5 + gap) * scale


# ---- palette buttons: the blocks as the diagram draws them

def palette_button(caption, ins, outs, tall=False, negate=False, edge=False):
    p = Img(24, 24)
    # The body is as wide as its caption needs (three letters touch).
    x0, x1 = {1: (5, 18), 2: (4, 19)}.get(len(caption), (3, 20))
    gap = 0 if len(caption) >= 3 else 1
    p.rect(x0, 1, x1, 22, '#', 'w')
    span = 120 if tall else 60
    for u in ins:
        y = 1 + round(u * 21 / span)
        p.line(0, y, x0 - 1, y, '#')
    for u in outs:
        y = 1 + round(u * 21 / span)
        if negate:
            for dx, dy in [(1, -1), (2, -1), (1, 1), (2, 1), (3, 0)]:
                p.set(x1 + dx, y + dy, '#')
            p.set(x1 + 1, y, '#')
        else:
            p.line(x1 + 1, y, 23, y, '#')
    width = len(caption) * (5 + gap) - gap
    ty = 5 if edge else 8
    p.text(caption, (x0 + x1 + 1 - width) // 2, ty, '#', gap=gap)
    if edge:  # a rising edge under the caption
        p.line(8, 17, 10, 17, '#')
        p.line(11, 13, 11, 17, '#')
        p.line(11, 13, 14, 13, '#')
    return p


BLOCKS = {ids[0]: (caption, ins, outs, opts) for ids, caption, ins, outs, opts in blockpics.BLOCKS}

# Picture id of each palette button's block, in the order of the bars.
PALETTES = {
    "toolbar_inputs": [205, 206, 517, 207, 219, 221, 212, 743, 225, 230, 781, 577, 630, 633, 227, 3007, 3012, 3010],
    "toolbar_logic": [231, 188, 189, 190, 191, 192, 193, 194, 195, 597, 198, 199],
    "toolbar_function": [234, 201, 202, 203, 3011, 882, 888, 3008, 908, 3009, 934, 937],
}


# ---- command buttons (16 x 15)

def blank():
    return Img(16, 15)


def page(p, x, y, fill='w'):
    p.rect(x, y, x + 8, y + 11, '#', fill)
    for k in range(3):
        p.set(x + 6 + k, y + k, '.' if k < 2 else '#')
    p.line(x + 6, y, x + 6, y + 2, '#')
    p.line(x + 6, y + 2, x + 8, y + 2, '#')


def icon_new():
    p = blank()
    page(p, 3, 1)
    p.line(12, 9, 12, 13, 'y')
    p.line(10, 11, 14, 11, 'y')
    return p


def icon_open():
    p = blank()
    p.rect(1, 4, 13, 12, 'Y', 'y')
    p.line(1, 3, 5, 3, 'Y')
    for y in range(7, 13):
        p.line(4 + (12 - y) // 2, y, 15 - (12 - y) // 2, y, 'y')
    p.line(4, 7, 15, 7, 'Y')
    p.line(15, 7, 13, 12, 'Y')
    return p


def icon_save():
    p = blank()
    p.rect(1, 1, 14, 13, '#', 'b')
    p.rect(4, 1, 11, 6, '#', 'w')
    p.rect(9, 2, 10, 5, 'b', 'b')
    p.rect(3, 9, 12, 13, '#', 'S')
    return p


def icon_print():
    p = blank()
    p.rect(4, 1, 11, 6, '#', 'w')
    p.rect(1, 6, 14, 11, '#', 'S')
    p.set(12, 8, 'g')
    p.rect(4, 10, 11, 14, '#', 'w')
    return p


def scissors(p, x, y):
    p.line(x + 1, y, x + 6, y + 7, '#')
    p.line(x + 8, y, x + 3, y + 7, '#')
    for cx in (x + 2, x + 7):
        p.disc(cx, y + 10, 2.2, '.', 'r')


def icon_cut():
    p = blank()
    scissors(p, 3, 1)
    return p


def icon_copy():
    p = blank()
    page(p, 1, 1, 'l')
    page(p, 6, 3)
    return p


def icon_paste():
    p = blank()
    p.rect(1, 2, 11, 14, 'Y', 'y')
    p.rect(4, 1, 8, 3, '#', 'S')
    page(p, 6, 4)
    return p


def curved_arrow(mirror):
    p = blank()
    p.arc(8, 10, 5, 20, 160, 'b')
    p.arc(8, 10, 4, 20, 160, 'b')
    tip = [(2, 10), (3, 10), (4, 10), (5, 10), (3, 9), (4, 8), (3, 11), (4, 12), (2, 11), (2, 9)]
    for x, y in tip:
        p.set(x + 1, y - 1, 'b')
    if mirror:
        p.px = [row[::-1] for row in p.px]
    return p


def icon_circle(ch, colour):
    p = blank()
    p.disc(7.5, 7, 6.5, colour)
    glyph = {'?': ["01110", "10001", "00001", "00110", "00100", "00000", "00100"],
             'i': ["00100", "00000", "01100", "00100", "00100", "00100", "01110"]}[ch]
    for r, row in enumerate(glyph):
        for k, bit in enumerate(row):
            if bit == '1':
                p.set(5 + k, 3 + r, 'w')
    return p


def icon_select():
    p = blank()
    arrow = ["#", "##", "#w#", "#ww#", "#www#", "#wwww#", "#wwwww#", "#wwwwww#", "#wwww###", "#w#ww#",
             "##.#ww#", "#...#ww#", "....#ww#", ".....##"]
    for y, row in enumerate(arrow):
        for x, c in enumerate(row):
            if c != '.':
                p.set(4 + x, y, c)
    return p


def icon_comments():
    p = blank()
    p.rect(1, 1, 14, 13, '#', 'y')
    p.line(4, 3, 11, 3, '#')
    p.line(7, 3, 7, 11, '#')
    return p


def icon_connect():
    p = blank()
    p.line(2, 4, 8, 4, '#')
    p.line(8, 4, 8, 10, '#')
    p.line(8, 10, 13, 10, '#')
    p.disc(2, 4, 1.5, 'b')
    p.disc(13, 10, 1.5, 'b')
    return p


def icon_cuter():
    p = blank()
    p.line(0, 7, 15, 7, '#')
    p.line(7, 1, 7, 13, 'r')
    p.line(8, 1, 8, 13, 'r')
    return p


def icon_palette(ch):
    p = blank()
    p.rect(3, 1, 11, 11, '#', 'w')
    p.line(0, 6, 2, 6, '#')
    p.line(12, 6, 15, 6, '#')
    p.text(ch, 5, 3, '#')
    return p


def icon_all_palettes():
    p = blank()
    for x, y in [(1, 1), (8, 1), (4, 7)]:
        p.rect(x, y, x + 5, y + 5, '#', 'w')
    p.set(3, 3, 'g')
    p.set(10, 3, 'b')
    p.set(6, 9, 'o')
    return p


def magnifier(plus):
    p = blank()
    p.disc(6, 6, 5, 'w', '#')
    p.line(4, 6, 8, 6, '#')
    if plus:
        p.line(6, 4, 6, 8, '#')
    p.line(10, 10, 14, 14, '#')
    p.line(10, 11, 13, 14, '#')
    return p


def icon_link():
    p = blank()
    p.rect(1, 4, 6, 10, '#', 'S')
    p.line(3, 5, 3, 9, 's')
    p.line(6, 7, 10, 7, '#')
    p.rect(10, 3, 14, 11, '#', 'o')
    return p


def icon_write():
    p = blank()
    p.rect(8, 2, 14, 12, '#', 'o')
    p.line(1, 7, 7, 7, 'b')
    for k in range(1, 4):
        p.line(7 - k, 7 - k, 7 - k, 7 + k, 'b')
    return p


def icon_run():
    p = blank()
    for y in range(2, 13):
        half = 5 - abs(y - 7)
        p.line(4, y, 4 + 2 * half, y, 'g')
    return p


def icon_monitor():
    p = blank()
    p.rect(1, 1, 14, 11, '#', 'w')
    p.line(2, 8, 5, 4, 'g')
    p.line(5, 4, 8, 8, 'g')
    p.line(8, 8, 12, 3, 'g')
    p.line(6, 12, 9, 12, '#')
    p.line(4, 13, 11, 13, '#')
    return p


def icon_clock():
    p = blank()
    p.disc(7.5, 7, 6.5, 'w', '#')
    p.line(7, 3, 7, 7, '#')
    p.line(7, 7, 10, 9, '#')
    return p


def icon_simulate():
    p = blank()
    p.rect(1, 2, 14, 12, '#', 'l')
    for y in range(4, 11):
        half = 3 - abs(y - 7)
        p.line(6, y, 6 + 2 * half, y, 'r')
    return p


def icon_keypad():
    p = blank()
    p.rect(1, 1, 14, 13, '#', 'S')
    p.rect(3, 2, 12, 5, '#', 'G')
    for y in (7, 10):
        for x in (3, 7, 11):
            p.rect(x, y, x + 1, y + 1, '#', '#')
    return p


def icon_diagram():
    p = blank()
    p.rect(1, 3, 5, 9, '#', 'w')
    p.rect(10, 3, 14, 9, '#', 'w')
    p.line(6, 6, 9, 6, '#')
    p.line(3, 10, 3, 13, '#')
    p.line(3, 13, 12, 13, '#')
    p.line(12, 10, 12, 13, '#')
    return p


BARS = {
    "toolbar_main": [icon_new, icon_open, lambda: icon_circle('i', 'b')],
    "toolbar_document": [icon_new, icon_open, icon_save, icon_print, icon_cut, icon_copy, icon_paste,
                         lambda: curved_arrow(False), lambda: curved_arrow(True),
                         lambda: icon_circle('i', 'b'), lambda: icon_circle('?', 'p')],
    "toolbar_link": [icon_link, icon_write, icon_run, icon_monitor, icon_clock, icon_simulate, icon_keypad,
                     icon_diagram],
    "toolbar_edit": [icon_select, icon_comments, icon_connect, icon_cuter, lambda: icon_palette('I'),
                     lambda: icon_palette('&'), lambda: icon_palette('T'), icon_all_palettes,
                     lambda: magnifier(True), lambda: magnifier(False)],
}


def write(name, images):
    w, h = images[0].w, images[0].h
    rows = [''.join(''.join(img.px[y]) for img in images) for y in range(h)]
    used = sorted({ch for row in rows for ch in row})
    out = ["/* XPM */", "static const char *%s[] = {" % name, '"%d %d %d 1",' % (w * len(images), h, len(used))]
    out += ['"%s c %s",' % (ch, COLOURS[ch]) for ch in used]
    out += ['"%s",' % r for r in rows[:-1]] + ['"%s"' % rows[-1], "};"]
    with open(os.path.join(HERE, name + ".xpm"), "w") as f:
        f.write("\n".join(out) + "\n")


def main():
    for name, ids in PALETTES.items():
        images = []
        for pid in ids:
            caption, ins, outs, opts = BLOCKS[pid]
            images.append(palette_button(caption, ins, outs, **opts))
        write(name, images)
    for name, makers in BARS.items():
        write(name, [m() for m in makers])


if __name__ == "__main__":
    main()
