#!/usr/bin/env python3
"""Draws the block pictures of the diagram editor as XPM files.

Every picture is a white square (48 x 48; 48 x 96 for the tall PID, MX and AR
blocks; 48 x 24 for split points) that the editor combines with AND onto the
page, so only the black and coloured strokes show. A block is a framed body
from x 8 to x 39 with short pin stubs at the places the editor puts the pins,
a caption inside, and a fill colour for its state:
  normal picture                   white body
  output on while simulating       light green body
  output on while monitoring       light orange body
Run it from this folder; it rewrites the .xpm files and blocks.vrc.
"""

import os

# 5 x 7 glyphs, one string of five columns per row.
FONT = {
    'A': ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    'B': ["11110", "10001", "10001", "11110", "10001", "10001", "11110"],
    'C': ["01110", "10001", "10000", "10000", "10000", "10001", "01110"],
    'D': ["11110", "10001", "10001", "10001", "10001", "10001", "11110"],
    'E': ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    'F': ["11111", "10000", "10000", "11110", "10000", "10000", "10000"],
    'G': ["01110", "10001", "10000", "10111", "10001", "10001", "01111"],
    'H': ["10001", "10001", "10001", "11111", "10001", "10001", "10001"],
    'I': ["01110", "00100", "00100", "00100", "00100", "00100", "01110"],
    'L': ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    'M': ["10001", "11011", "10101", "10101", "10001", "10001", "10001"],
    'N': ["10001", "11001", "10101", "10011", "10001", "10001", "10001"],
    'O': ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    'P': ["11110", "10001", "10001", "11110", "10000", "10000", "10000"],
    'Q': ["01110", "10001", "10001", "10001", "10101", "10010", "01101"],
    'R': ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    'S': ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    'T': ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    'U': ["10001", "10001", "10001", "10001", "10001", "10001", "01110"],
    'V': ["10001", "10001", "10001", "10001", "10001", "01010", "00100"],
    'W': ["10001", "10001", "10001", "10101", "10101", "10101", "01010"],
    'X': ["10001", "10001", "01010", "00100", "01010", "10001", "10001"],
    'Y': ["10001", "10001", "01010", "00100", "00100", "00100", "00100"],
    'Z': ["11111", "00001", "00010", "00100", "01000", "10000", "11111"],
    'd': ["00001", "00001", "01111", "10001", "10001", "10001", "01111"],
    'i': ["00100", "00000", "01100", "00100", "00100", "00100", "01110"],
    '0': ["01110", "10001", "10011", "10101", "11001", "10001", "01110"],
    '1': ["00100", "01100", "00100", "00100", "00100", "00100", "01110"],
    '&': ["01100", "10010", "10100", "01000", "10101", "10010", "01101"],
    '>': ["10000", "01000", "00100", "00010", "00100", "01000", "10000"],
    '=': ["00000", "00000", "11111", "00000", "11111", "00000", "00000"],
    '-': ["00000", "00000", "00000", "11111", "00000", "00000", "00000"],
    ' ': ["00000"] * 7,
}

WHITE, BLACK, GREEN, ORANGE = 'w', '#', 'g', 'o'
COLOURS = {WHITE: "#FFFFFF", BLACK: "#000000", GREEN: "#A0F0A0", ORANGE: "#FFC080"}
STATE_FILL = {'normal': WHITE, 'sim': GREEN, 'monitor': ORANGE}


class Picture:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[WHITE] * w for _ in range(h)]

    def set(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def rect(self, x0, y0, x1, y1, fill):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                edge = x in (x0, x1) or y in (y0, y1)
                self.set(x, y, BLACK if edge else fill)

    def hline(self, x0, x1, y):
        for x in range(x0, x1 + 1):
            self.set(x, y, BLACK)

    def text(self, s, cx, cy, scale):
        width = len(s) * 6 * scale - scale
        x = cx - width // 2
        y = cy - (7 * scale) // 2
        for ch in s:
            glyph = FONT.get(ch, FONT[' '])
            for r, row in enumerate(glyph):
                for c, bit in enumerate(row):
                    if bit == '1':
                        for dy in range(scale):
                            for dx in range(scale):
                                self.set(x + c * scale + dx, y + r * scale + dy, BLACK)
            x += 6 * scale

    def ring(self, cx, cy):
        for dx, dy in [(-1, -1), (0, -1), (1, -1), (-1, 0), (1, 0), (-1, 1), (0, 1), (1, 1)]:
            self.set(cx + dx, cy + dy, BLACK)
        self.set(cx, cy, WHITE)

    def xpm(self, name):
        lines = ["/* XPM */", "static const char *%s[] = {" % name,
                 '"%d %d %d 1",' % (self.w, self.h, len(COLOURS))]
        for k, v in COLOURS.items():
            lines.append('"%s c %s",' % (k, v))
        rows = ['"%s"' % ''.join(r) for r in self.px]
        lines.append(",\n".join(rows))
        lines.append("};")
        return "\n".join(lines) + "\n"


def units_to_px(u):
    """Diagram units (60 to a block) to picture pixels (48 to a block)."""
    return (u * 48) // 60


def block(caption, ins, outs, state, tall=False, negate=False, edge=False):
    """A framed body with pin stubs at the given unit offsets."""
    h = 96 if tall else 48
    p = Picture(48, h)
    p.rect(8, 2, 39, h - 3, STATE_FILL[state])
    for u in ins:
        y = units_to_px(u)
        p.hline(0, 7, y)
    for u in outs:
        y = units_to_px(u)
        if negate:
            p.ring(41, y)
            p.hline(43, 47, y)
        else:
            p.hline(40, 47, y)
    scale = 2 if len(caption) <= 2 else 1
    p.text(caption, 24, h // 2, scale)
    if edge:  # a rising-edge mark under the caption
        base = h // 2 + 9
        p.hline(14, 19, base)
        for y in range(base - 5, base + 1):
            p.set(20, y, BLACK)
        p.hline(20, 25, base - 5)
    return p


def split(second, state):
    p = Picture(48, 24)
    fill = STATE_FILL[state]
    # A connector tag pointing along the signal: the first half receives the
    # wire at its left, the second half drives from its right.
    for y in range(4, 20):
        for x in range(6, 42):
            tip = 42 - abs(y - 12) if not second else 6 + abs(y - 12)
            inside = x <= tip if not second else x >= tip
            if inside:
                p.set(x, y, fill)
    for y in range(4, 20):
        tip = 42 - abs(y - 12) if not second else 6 + abs(y - 12)
        p.set(tip, y, BLACK)
        p.set(6 if not second else 41, y, BLACK)
    for x in range(6, 42):
        t0 = 42 - 8 if not second else 6 + 8
        if (not second and x <= t0) or (second and x >= t0):
            p.set(x, 4, BLACK)
            p.set(x, 19, BLACK)
    if second:
        p.hline(42, 47, 12)
    else:
        p.hline(0, 5, 12)
    return p


GATE_IN = [15, 30, 45]
# (ids normal/sim/monitor, caption, input stubs, output stubs, options)
BLOCKS = [
    ((205, 534, 601), "I", [], [30], {}),
    ((206, None, None), "Ai", [], [30], {}),
    ((517, None, None), "HS", [], [30], {}),
    ((207, 210, 618), "Q", [30], [30], {}),
    ((219, 552, 628), "X", [], [30], {}),
    ((221, 222, 629), "Y", [30], [30], {}),
    ((212, 214, 612), "M", [30], [30], {}),
    ((743, 745, 744), "N", [30], [30], {}),
    ((225, 532, 610), "H", [30], [], {}),
    ((230, 543, 619), "PWM", [12, 24, 36, 48], [], {}),
    ((3037, 3039, 3038), "PPM", [30], [], {}),
    ((781, 782, 783), "S", [20, 40], [], {}),
    ((577, 535, 611), "L", [30], [], {}),
    ((630, 631, 632), "1", [], [30], {}),
    ((633, None, None), "0", [], [30], {}),
    ((195, 544, 620), "P", [30], [30], {}),
    ((597, 598, 621), "RS", [20, 40], [30], {}),
    ((198, 531, 609), "D", [30], [30], {}),
    ((199, 530, 608), "d", [30], [30], {}),
    ((200, 550, 625), "T", [20, 40], [20, 40], {}),
    ((234, 551, 626), "T", [15, 30, 45], [20, 40], {}),
    ((950, 951, 952), "TF", [15, 30, 45], [15, 30, 45], {}),
    ((201, 528, 606), "C", [12, 24, 36, 48], [20, 40], {}),
    ((515, 529, 607), "CF", [3, 15, 27, 40, 52], [20, 40], {}),
    ((202, 546, 622), "RTC", [30], [30], {}),
    ((203, 523, 602), "A>", [12, 24, 36, 48], [30], {}),
    ((245, 525, 603), "A>", [15, 30, 45], [30], {}),
    ((231, 526, 604), "&", GATE_IN, [30], {}),
    ((188, 527, 605), "&", GATE_IN, [30], {"edge": True}),
    ((189, 537, 614), "&", GATE_IN, [30], {"negate": True}),
    ((190, 538, 613), "&", GATE_IN, [30], {"negate": True, "edge": True}),
    ((191, 541, 617), ">1", GATE_IN, [30], {}),
    ((192, 539, 615), ">1", GATE_IN, [30], {"negate": True}),
    ((193, 553, 627), "=1", [20, 40], [30], {}),
    ((194, 540, 616), "1", [30], [30], {"negate": True}),
    ((227, 251, 252), "Z", [], [30], {}),
    ((3007, None, None), "V", [], [30], {}),
    ((3012, 3036, 3035), "AT", [], [30], {}),
    ((3010, 3034, 3033), "AQ", [30], [30], {}),
    ((3011, 3032, 3031), "DR", [20, 40], [20, 40], {}),
    ((882, 3022, 3021), "AS", [12, 24, 36, 48], [20, 40], {}),
    ((888, 3024, 3023), "MD", [12, 24, 36, 48], [20, 40], {}),
    ((934, 936, 935), "MU", [30], [30], {}),
    ((937, 939, 938), "BL", [12, 24, 36, 48], [30], {}),
    ((3008, 3028, 3027), "PID", [15, 30, 45, 60, 75, 90, 105], [45, 75], {"tall": True}),
    ((908, 3026, 3025), "MX", [15, 30, 45, 60, 75, 90, 105], [45, 75], {"tall": True}),
    ((3009, 3030, 3029), "AR", [11 * n for n in range(1, 11)], [45, 75], {"tall": True}),
    ((3040, 3042, 3041), "AR", [12 * n for n in range(1, 10)], [45, 75], {"tall": True}),
]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    entries = []
    for ids, caption, ins, outs, opts in BLOCKS:
        for state, pid in zip(("normal", "sim", "monitor"), ids):
            if pid is None:
                continue
            pic = block(caption, ins, outs, state, **opts)
            name = "b%d" % pid
            with open(os.path.join(here, name + ".xpm"), "w") as f:
                f.write(pic.xpm(name))
            entries.append(pid)
    for pid, second, state in [(574, False, 'normal'), (575, True, 'normal'), (548, False, 'sim'),
                               (549, True, 'sim'), (623, False, 'monitor'), (624, True, 'monitor')]:
        name = "b%d" % pid
        with open(os.path.join(here, name + ".xpm"), "w") as f:
            f.write(split(second, state).xpm(name))
        entries.append(pid)
    with open(os.path.join(here, "blocks.vrc"), "w") as f:
        f.write("// The block pictures of the diagram editor (made by make_pictures.py)\n")
        f.write("// and the captions of the blocks' value lines.\n\n")
        for pid in sorted(set(entries)):
            f.write('BITMAP %d "b%d.xpm"\n' % (pid, pid))
        f.write(STRINGS)


STRINGS = """
STRINGTABLE
    61480 "Mode:"
    61483 "SU"
    61484 "MO"
    61485 "TU"
    61486 "WN"
    61487 "TH"
    61488 "FR"
    61489 "SA"
    61563 "Output"
    62261 "value"
    62262 "mode: "
    62263 "Analog: "
    62264 "Cur Value1: "
    62265 "Cur Value2: "
    62266 "Ref Value: "
    62275 "Counter: "
    62276 "Fixed Time: "
    62277 "Upper: "
    62278 "Lower: "
    62279 "Cur Fixed Time: "
    62280 "Cur Value: "
    62281 "Pre Value: "
    62304 "Value:"
    62309 "Timer: "
    62310 "Pre Value1: "
    62311 "Pre Value2: "
    62334 "AS: "
    62335 "Pre Value3: "
    62336 "MD: "
    62337 "PID: "
    62338 "SV: "
    62339 "PV: "
    62340 "Ts: "
    62341 "Td: "
    62342 "Ti: "
    62343 "Kp: "
    62344 "Pre Value4: "
    62345 "MX: "
    62346 "AR: "
    62347 "Level1: "
    62348 "Level2: "
    62349 "Max Level: "
    62350 "Gain: "
    62351 "Start Level: "
    62352 "Offset: "
    62353 "Rate: "
    62357 "DR: "
    62402 "Level"
    62423 "Addr: "
    62424 "Data: "
    62443 "Ramp Time"
END
"""

if __name__ == "__main__":
    main()
