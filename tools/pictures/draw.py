#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws the pictures of the Velmo lesson.

Every picture is drawn here from scratch with Pillow: first at SCALE times the
final size, then reduced with a Lanczos filter to the exact size the lesson
expects.  The values shown in the sorting pictures are computed by the same
algorithms they illustrate, so a changed input stays a correct picture.

Run from anywhere:  /usr/bin/python3 tools/pictures/draw.py
The files are written to src/content/data/pictures/ of the repository.
"""

import itertools
import math
import os
import random

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT = os.path.join(ROOT, "src", "content", "data", "pictures")

SCALE = 4  # drawing scale; the saved files are reduced from it

FONT_DIR = "/usr/share/fonts/truetype/dejavu/"
FONT_FILES = {
    "sans": "DejaVuSans.ttf",
    "bold": "DejaVuSans-Bold.ttf",
    "cond": "DejaVuSansCondensed.ttf",
    "condbold": "DejaVuSansCondensed-Bold.ttf",
    "serif": "DejaVuSerif.ttf",
    "serifbold": "DejaVuSerif-Bold.ttf",
    "mono": "DejaVuSansMono.ttf",
    "monobold": "DejaVuSansMono-Bold.ttf",
}

# Colours shared by the pictures.
WHITE = (255, 255, 255)
INK = (32, 42, 72)
GREY = (120, 124, 136)
LIGHT_GREY = (226, 228, 234)
TERMINAL_FILL = (204, 234, 210)
PROCESS_FILL = (255, 243, 196)
DECISION_FILL = (255, 218, 196)
IO_FILL = (212, 228, 250)
LOOP_FILL = (228, 218, 250)
SORTED_FILL = (196, 236, 200)
UNSORTED_FILL = (236, 238, 244)
HIGHLIGHT_FILL = (255, 205, 120)
RED = (200, 40, 40)
GROUP_COLOURS = [(255, 196, 196), (190, 222, 255), (200, 240, 190), (255, 232, 160)]


# The lesson's words: a pass of a sorting algorithm is a "проход", and n squared is written n^2.
AVOIDED_WORDS = ("минаван", "обхожд", "²")


def check_wording(s):
    assert not any(w in s.lower() for w in AVOIDED_WORDS), s


_font_cache = {}


def font(size, face="sans"):
    """A font `size` final pixels high, made SCALE times larger for drawing."""
    key = (size, face)
    if key not in _font_cache:
        _font_cache[key] = ImageFont.truetype(FONT_DIR + FONT_FILES[face], round(size * SCALE))
    return _font_cache[key]


def text_width(s, size, face="sans"):
    """Width of `s` in final pixels."""
    return font(size, face).getlength(s) / SCALE


def mix(c1, c2, t):
    """Colour between c1 (t = 0) and c2 (t = 1)."""
    return tuple(round(a + (b - a) * t) for a, b in zip(c1, c2))


class Canvas:
    """A picture drawn at SCALE times its final size; coordinates are final pixels."""

    def __init__(self, w, h, bg=WHITE):
        self.w, self.h = w, h
        self.img = Image.new("RGB", (w * SCALE, h * SCALE), bg)
        self.d = ImageDraw.Draw(self.img)

    # -- coordinates
    @staticmethod
    def _p(v):
        return v * SCALE

    def _pts(self, pts):
        return [(x * SCALE, y * SCALE) for x, y in pts]

    @staticmethod
    def _w(width):
        return max(1, round(width * SCALE))

    # -- primitives
    def line(self, pts, color=INK, width=1.4):
        self.d.line(self._pts(pts), fill=color, width=self._w(width), joint="curve")
        if width * SCALE >= 3:  # round caps
            r = width * SCALE / 2
            for x, y in (pts[0], pts[-1]):
                self.d.ellipse((x * SCALE - r, y * SCALE - r, x * SCALE + r, y * SCALE + r), fill=color)

    def dashed(self, p0, p1, color=INK, width=1.2, dash=4, gap=3):
        (x0, y0), (x1, y1) = p0, p1
        length = math.hypot(x1 - x0, y1 - y0)
        t = 0.0
        while t < length:
            t2 = min(length, t + dash)
            a, b = t / length, t2 / length
            self.line([(x0 + (x1 - x0) * a, y0 + (y1 - y0) * a),
                       (x0 + (x1 - x0) * b, y0 + (y1 - y0) * b)], color, width)
            t += dash + gap

    def arrow(self, pts, color=INK, width=1.4, head=7.0, head_width=None):
        """A polyline that ends with a filled arrow head at its last point."""
        head_width = head_width or head * 0.8
        (x0, y0), (x1, y1) = pts[-2], pts[-1]
        length = math.hypot(x1 - x0, y1 - y0) or 1.0
        ux, uy = (x1 - x0) / length, (y1 - y0) / length
        bx, by = x1 - ux * head, y1 - uy * head
        self.line(list(pts[:-1]) + [(bx + ux * 0.5, by + uy * 0.5)], color, width)
        nx, ny = -uy * head_width / 2, ux * head_width / 2
        self.polygon([(x1, y1), (bx + nx, by + ny), (bx - nx, by - ny)], fill=color)

    def polygon(self, pts, fill=None, outline=None, width=1.4):
        if fill is not None:
            self.d.polygon(self._pts(pts), fill=fill)
        if outline is not None:
            self.line(list(pts) + [pts[0], pts[1]], outline, width)

    def rect(self, box, fill=None, outline=INK, width=1.4, radius=0):
        x0, y0, x1, y1 = box
        self.d.rounded_rectangle((x0 * SCALE, y0 * SCALE, x1 * SCALE, y1 * SCALE), radius=radius * SCALE,
                                 fill=fill, outline=outline, width=self._w(width) if outline else 0)

    def ellipse(self, box, fill=None, outline=None, width=1.4):
        x0, y0, x1, y1 = box
        self.d.ellipse((x0 * SCALE, y0 * SCALE, x1 * SCALE, y1 * SCALE), fill=fill, outline=outline,
                       width=self._w(width) if outline else 0)

    def circle(self, cx, cy, r, fill=None, outline=None, width=1.4):
        self.ellipse((cx - r, cy - r, cx + r, cy + r), fill, outline, width)

    def arc(self, box, start, end, color=INK, width=1.4):
        x0, y0, x1, y1 = box
        self.d.arc((x0 * SCALE, y0 * SCALE, x1 * SCALE, y1 * SCALE), start, end, fill=color, width=self._w(width))

    def text(self, x, y, s, size=13, color=INK, face="sans", anchor="mm"):
        check_wording(s)
        self.d.text((x * SCALE, y * SCALE), s, font=font(size, face), fill=color, anchor=anchor)

    def lines(self, x, y, rows, size=13, color=INK, face="sans", spacing=1.2, anchor="mm"):
        """Several centred lines of text around (x, y)."""
        step = size * spacing
        top = y - step * (len(rows) - 1) / 2
        for i, row in enumerate(rows):
            self.text(x, top + i * step, row, size, color, face, anchor)

    def sub_text(self, x, y, base, sub, size=14, color=INK, face="sans"):
        """`base` with a subscript `sub`, centred on (x, y)."""
        sub_size = max(12, size * 0.78)
        wb, ws = text_width(base, size, face), text_width(sub, sub_size, face)
        left = x - (wb + ws) / 2
        self.text(left, y, base, size, color, face, "lm")
        self.text(left + wb, y + size * 0.28, sub, sub_size, color, face, "lm")

    def sphere(self, cx, cy, r, color, outline=True):
        """A shaded ball lit from the upper left."""
        steps = max(12, int(r * 2))
        dark, light = mix(color, (0, 0, 0), 0.45), mix(color, WHITE, 0.75)
        for i in range(steps + 1):
            t = i / steps
            rr = r * (1 - t * 0.92)
            ox, oy = -r * 0.38 * t, -r * 0.40 * t
            col = mix(dark, color, min(1, t * 1.6)) if t < 0.62 else mix(color, light, (t - 0.62) / 0.38)
            self.circle(cx + ox, cy + oy, rr, fill=col)
        if outline:
            self.circle(cx, cy, r, outline=mix(color, (0, 0, 0), 0.6), width=max(0.8, r / 14))

    # -- output
    def final(self):
        return self.img.resize((self.w, self.h), Image.LANCZOS)

    def save_jpeg(self, name):
        img = self.final()
        img.save(os.path.join(OUT, name), "JPEG", quality=90, subsampling=0)
        return img

    def save_gif(self, name, colors=128):
        img = self.final().quantize(colors=colors, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)
        img.save(os.path.join(OUT, name), "GIF")
        return img


# ---------------------------------------------------------------------------
# Flowchart pieces.  Each block returns its connection points.

class Block:
    def __init__(self, cx, cy, w, h):
        self.cx, self.cy, self.w, self.h = cx, cy, w, h
        self.top = (cx, cy - h / 2)
        self.bottom = (cx, cy + h / 2)
        self.left = (cx - w / 2, cy)
        self.right = (cx + w / 2, cy)


def _block_text(c, cx, cy, text, size, face):
    rows = text if isinstance(text, (list, tuple)) else [text]
    c.lines(cx, cy, rows, size, INK, face)


def terminal(c, cx, cy, w, h, text, size=13, face="bold"):
    """Start / end: a rounded oval."""
    c.rect((cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2), TERMINAL_FILL, INK, 1.4, radius=h / 2)
    _block_text(c, cx, cy, text, size, face)
    return Block(cx, cy, w, h)


def process(c, cx, cy, w, h, text, size=13, face="sans", fill=PROCESS_FILL):
    """An action: a rectangle."""
    c.rect((cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2), fill, INK, 1.4)
    _block_text(c, cx, cy, text, size, face)
    return Block(cx, cy, w, h)


def decision(c, cx, cy, w, h, text, size=13, face="sans"):
    """A condition: a diamond."""
    c.polygon([(cx, cy - h / 2), (cx + w / 2, cy), (cx, cy + h / 2), (cx - w / 2, cy)], DECISION_FILL, INK, 1.4)
    _block_text(c, cx, cy, text, size, face)
    return Block(cx, cy, w, h)


def in_out(c, cx, cy, w, h, text, size=13, face="sans"):
    """Input or output: a parallelogram."""
    s = h * 0.35
    c.polygon([(cx - w / 2 + s, cy - h / 2), (cx + w / 2, cy - h / 2), (cx + w / 2 - s, cy + h / 2),
               (cx - w / 2, cy + h / 2)], IO_FILL, INK, 1.4)
    _block_text(c, cx, cy, text, size, face)
    return Block(cx, cy, w, h)


def loop_head(c, cx, cy, w, h, text, size=13, face="sans"):
    """The head of a loop with a parameter: a hexagon."""
    s = h * 0.45
    c.polygon([(cx - w / 2, cy), (cx - w / 2 + s, cy - h / 2), (cx + w / 2 - s, cy - h / 2), (cx + w / 2, cy),
               (cx + w / 2 - s, cy + h / 2), (cx - w / 2 + s, cy + h / 2)], LOOP_FILL, INK, 1.4)
    _block_text(c, cx, cy, text, size, face)
    return Block(cx, cy, w, h)


def flow(c, *pts, head=True):
    """A connecting line; with an arrow head at its end unless head is False."""
    if head:
        c.arrow(list(pts), INK, 1.3, head=6.5)
    else:
        c.line(list(pts), INK, 1.3)


def dot(c, x, y):
    """A joint where two lines meet."""
    c.circle(x, y, 2.2, fill=INK)


def label(c, x, y, s, anchor="mm"):
    """A branch label such as да / не."""
    c.text(x, y, s, 13, (150, 40, 40), "bold", anchor)


# ---------------------------------------------------------------------------
# Cells of arrays and tables, braces.

def cell(c, x, y, w, h, s, fill=WHITE, size=14, face="bold", color=INK, outline=INK, width=1.2):
    c.rect((x, y, x + w, y + h), fill, outline, width)
    if s != "":
        c.text(x + w / 2, y + h / 2, str(s), size, color, face)


def brace(c, x0, x1, y, r=5.0, color=INK, width=1.3):
    """A horizontal curly brace under the range x0..x1, its tip pointing down at y + 2r."""
    xm = (x0 + x1) / 2

    def quarter(cx, cy, a0, a1):
        return [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * i / 12)),
                 cy + r * math.sin(math.radians(a0 + (a1 - a0) * i / 12))) for i in range(13)]

    pts = quarter(x0 + r, y, 180, 90) + quarter(xm - r, y + 2 * r, 270, 360) + \
        quarter(xm + r, y + 2 * r, 180, 270) + quarter(x1 - r, y, 90, 0)
    c.line(pts, color, width)


# ---------------------------------------------------------------------------
# Curves and outlined shapes.

def bezier(p0, p1, p2, p3=None, n=40):
    """Points of a quadratic (three points) or cubic (four points) Bézier curve."""
    pts = []
    for i in range(n + 1):
        t = i / n
        if p3 is None:
            a, b, c = (1 - t) ** 2, 2 * (1 - t) * t, t * t
            pts.append((a * p0[0] + b * p1[0] + c * p2[0], a * p0[1] + b * p1[1] + c * p2[1]))
        else:
            a, b, c, d = (1 - t) ** 3, 3 * (1 - t) ** 2 * t, 3 * (1 - t) * t * t, t ** 3
            pts.append((a * p0[0] + b * p1[0] + c * p2[0] + d * p3[0],
                        a * p0[1] + b * p1[1] + c * p2[1] + d * p3[1]))
    return pts


def outlined_shape(c, draw_mask, fill, outline=INK, width=1.4):
    """Fills the union of the shapes that draw_mask(mask_draw, scale) paints, with one outline around it."""
    mask = Image.new("L", c.img.size, 0)
    draw_mask(ImageDraw.Draw(mask), SCALE)
    size = 2 * round(width * SCALE / 2) + 1
    ring = mask.filter(ImageFilter.MaxFilter(size))
    c.img.paste(outline, (0, 0), ring)
    c.img.paste(fill, (0, 0), mask)


def speech_bubble(c, box, tip, base_x, text_rows, size=14, fill=WHITE, face="bold"):
    """A rounded bubble with a tail from its edge (at base_x) to the point tip."""
    x0, y0, x1, y1 = box
    edge_y = y1 if tip[1] > y1 else y0
    half = 7

    def paint(d, s):
        d.rounded_rectangle((x0 * s, y0 * s, x1 * s, y1 * s), radius=10 * s, fill=255)
        d.polygon([((base_x - half) * s, edge_y * s), ((base_x + half) * s, edge_y * s),
                   (tip[0] * s, tip[1] * s)], fill=255)
    outlined_shape(c, paint, fill, INK, 1.6)
    c.lines((x0 + x1) / 2, (y0 + y1) / 2, text_rows, size, INK, face)


# ---------------------------------------------------------------------------
# The algorithms whose results the pictures show.

def stable_sort_by_digit(pairs):
    return sorted(pairs, key=lambda p: p[0])  # Python's sort is stable


def inversions(a):
    return [(i, j) for i in range(len(a)) for j in range(i + 1, len(a)) if a[i] > a[j]]


def insertion_with_sentinel(values):
    """Straight insertion with the sentinel a[0] = x, as the glossary has it: the data are in a[1..n],
    and before each insertion the element x = a[i] is also written to a[0], so the search to the left
    stops at a[0] at the latest.  Yields (i, row, place) after each i = 2 .. n: the whole row a[0..n]
    and the index where x was put."""
    a = [None] + list(values)  # a[0] is the sentinel, written before each insertion
    n = len(values)
    for i in range(2, n + 1):
        x = a[i]
        a[0] = x
        j = i - 1
        while a[j] > x:
            a[j + 1] = a[j]
            j -= 1
        a[j + 1] = x
        yield i, list(a), j + 1


def merge(a, b):
    out, i, j = [], 0, 0
    while i < len(a) and j < len(b):
        if a[i] <= b[j]:
            out.append(a[i])
            i += 1
        else:
            out.append(b[j])
            j += 1
    return out + a[i:] + b[j:]


def shell_pass(a, h):
    a = list(a)
    for i in range(h, len(a)):
        v, j = a[i], i
        while j >= h and a[j - h] > v:
            a[j] = a[j - h]
            j -= h
        a[j] = v
    return a


def exchange_sort(values):
    """Exchange sort step by step as its flowchart draws it; returns the sorted list and the numbers
    of passes, comparisons and exchanges."""
    a = list(values)
    k, f = len(a) - 1, 1
    passes = comparisons = exchanges = 0
    while f == 1:
        f = 0
        passes += 1
        for i in range(k):
            comparisons += 1
            if a[i] > a[i + 1]:
                t = a[i]
                a[i] = a[i + 1]
                a[i + 1] = t
                f = 1
                exchanges += 1
        k -= 1
    return a, passes, comparisons, exchanges


def check_exchange_sort():
    """The flowchart of the exchange sort sorts, and counts as the lesson says it does."""
    for n in range(1, 7):
        for values in itertools.product(range(n), repeat=n):
            result, passes, comparisons, exchanges = exchange_sort(values)
            assert result == sorted(values), values
            assert exchanges == len(inversions(values)), values   # one exchange, one inversion less
            assert comparisons <= n * (n - 1) // 2, values
        worst = list(range(n, 0, -1))
        assert exchange_sort(worst)[2:] == (n * (n - 1) // 2, n * (n - 1) // 2)
        assert exchange_sort(range(n))[1:] == (1, n - 1, 0)    # a sorted array: one pass, no exchange
    # the example of the lesson: two passes with exchanges, a third without
    assert exchange_sort([3, 1, 4, 2, 5]) == ([1, 2, 3, 4, 5], 3, 4 + 3 + 2, 3)


def selection_passes(a):
    """Yields (array after pass, i, k) for the passes i = 0 .. n-2."""
    a = list(a)
    for i in range(len(a) - 1):
        k = min(range(i, len(a)), key=lambda t: a[t])
        a[i], a[k] = a[k], a[i]
        yield list(a), i, k


# ---------------------------------------------------------------------------
# Flowcharts.

def draw_g03():
    """Exchange (bubble) sort as the lesson's code has it: 0-based indices, the bound k of a pass
    shrinks by one after it, and the flag f tells whether the pass exchanged anything.

        int k = n - 1, f = 1;
        while (f == 1) {
            f = 0;
            for (int i = 0; i < k; i++)
                if (a[i] > a[i + 1]) { int t = a[i]; a[i] = a[i + 1]; a[i + 1] = t; f = 1; }
            k--;
        }
    """
    check_exchange_sort()
    c = Canvas(210, 463)
    cx = 105
    start = terminal(c, cx, 15, 84, 24, "начало")
    init = process(c, cx, 50, 132, 26, "k = n − 1,  f = 1")
    test = decision(c, cx, 100, 104, 44, "f = 1?")
    f0 = process(c, cx, 152, 72, 24, "f = 0")
    loop = loop_head(c, cx, 190, 130, 28, "i = 0 … k − 1")
    cond = decision(c, cx, 241, 150, 48, "a[i] > a[i+1]?")
    swap = process(c, cx, 308, 112, 50, ["t = a[i]", "a[i] = a[i+1]", "a[i+1] = t"])
    f1 = process(c, cx, 354, 72, 24, "f = 1")
    step = process(c, cx, 398, 84, 24, "k = k − 1")
    end = terminal(c, cx, 446, 84, 24, "край")
    top_join, join, below_step = 71, 376, 421
    right1, right2, right3, left1, left2 = 186, 195, 204, 18, 7

    flow(c, start.bottom, init.top)
    flow(c, init.bottom, test.top)
    # f = 1: one more pass
    flow(c, test.bottom, f0.top)
    label(c, cx + 6, test.bottom[1] + 7, "да", "lm")
    flow(c, f0.bottom, loop.top)
    flow(c, loop.bottom, cond.top)
    flow(c, cond.bottom, swap.top)
    label(c, cx + 6, cond.bottom[1] + 7, "да", "lm")
    flow(c, swap.bottom, f1.top)
    flow(c, f1.bottom, (cx, join), head=False)
    # no exchange: around the two blocks
    flow(c, cond.right, (right1, cond.cy), (right1, join), (cx, join), head=False)
    label(c, cond.right[0] - 2, cond.cy - 12, "не", "rm")
    dot(c, cx, join)
    # next i: back to the head of the loop
    flow(c, (cx, join), (left1, join), (left1, loop.cy), loop.left)
    # the pass is over: its bound shrinks, then the test again
    flow(c, loop.right, (right2, loop.cy), (right2, step.cy), step.right)
    flow(c, step.bottom, (cx, below_step), (left2, below_step), (left2, top_join), (cx - 1, top_join))
    dot(c, cx, top_join)
    # f = 0: the pass exchanged nothing, the array is sorted
    flow(c, test.right, (right3, test.cy), (right3, end.cy), end.right)
    label(c, test.right[0] + 3, test.cy - 9, "не", "lm")
    return c.save_jpeg("g03.jpg")


def hoare_partition(readings, left, right):
    """One partition of the task's quickSort: the states (row, i, j, exchanged pair) before each
    exchange and the final row with i and j, as the task's author's program runs it."""
    r = list(readings)
    i, j = left, right
    x = r[(left + right) // 2][1]
    steps = []
    while i <= j:
        while r[i][1] < x:
            i += 1
        while r[j][1] > x:
            j -= 1
        if i <= j:
            steps.append((list(r), i, j))
            r[i], r[j] = r[j], r[i]
            i += 1
            j -= 1
    return x, steps, r, i, j


def draw_g05():
    """Task 4: one partition step of Hoare's quicksort on the task's own example readings: the
    middle reading is the bound x, i stops at a reading not less than x, j at one not greater,
    the two records (sensor and reading together) are exchanged, and the parts left … j and
    i … right remain."""
    readings = [(7, 20511), (12, 304), (3, 15870), (7, 9)]   # the task's example: sensor, reading
    x, steps, final, i_end, j_end = hoare_partition(readings, 0, len(readings) - 1)
    assert x == 304 and len(steps) == 2
    assert [v for _, v in final] == [9, 304, 15870, 20511] and (i_end, j_end) == (2, 0)
    assert all(v <= x for _, v in final[:j_end + 1]) and all(v >= x for _, v in final[i_end:])
    c = Canvas(265, 548)
    cw, ch, x0 = 58, 40, 16
    orange = (220, 110, 0)

    def row(y, recs, marks=(), sorted_from=None, bound=None):
        for k, (sensor, value) in enumerate(recs):
            fill = HIGHLIGHT_FILL if k == bound else WHITE
            c.rect((x0 + k * cw, y, x0 + (k + 1) * cw, y + ch), fill, INK, 1.2)
            c.text(x0 + k * cw + cw / 2, y + 12, "д. %d" % sensor, 10, GREY)
            c.text(x0 + k * cw + cw / 2, y + 28, str(value), 13, INK, "bold")
        for k in range(len(recs)):
            c.text(x0 + k * cw + cw / 2, y - 8, "[%d]" % k, 10, GREY)
        for k, name in marks:
            xm = x0 + k * cw + cw / 2 + (-7 if name == "i" else 7 if name == "j" else 0)
            c.arrow([(xm, y + ch + 18), (xm, y + ch + 3)], orange, 1.6, head=6)
            c.text(xm, y + ch + 25, name, 12, orange, "bold")

    def exchange(y, a, b):
        xa, xb = x0 + a * cw + cw / 2, x0 + b * cw + cw / 2
        if a == b:
            return
        pts = bezier((xa, y + ch + 2), (xa, y + ch + 26), (xb, y + ch + 26), (xb, y + ch + 2))
        c.arrow(pts, orange, 1.6, head=6)
        c.arrow(list(reversed(pts)), orange, 1.6, head=6)

    c.text(132, 16, "Разделяне (метод на Хоор)", 13, INK, "bold")
    c.text(132, 36, "x = r[(0 + 3) / 2] = r[1] = %d" % x, 12, INK)
    # 1. i and j stop: r[0] is not less than x, r[3] is not greater
    row1, i1, j1 = steps[0]
    c.text(x0, 62, "1) i и j спират:", 12, INK, "bold", "lm")
    row(84, row1, [(i1, "i"), (j1, "j")], bound=1)
    c.text(x0, 164, "r[%d] ≥ x, r[%d] ≤ x – размяна" % (i1, j1), 12, INK, anchor="lm")
    row(184, row1)
    exchange(184, i1, j1)
    # 2. after the exchange i and j move on; j stops at the bound itself
    row2, i2, j2 = steps[1]
    c.text(x0, 262, "2) след размяната:", 12, INK, "bold", "lm")
    row(284, row2, [(i2, "i"), (j2, "j")], bound=1)
    c.text(x0, 364, "i = j = %d: r[%d] се разменя сам" % (i2, i2), 12, INK, anchor="lm")
    c.text(x0, 380, "със себе си; i = %d, j = %d" % (i_end, j_end), 12, INK, anchor="lm")
    # 3. the two parts
    c.text(x0, 410, "3) двете части:", 12, INK, "bold", "lm")
    row(432, final, [(i_end, "i"), (j_end, "j")])
    brace(c, x0 + 2, x0 + (j_end + 1) * cw - 2, 504, 4)
    c.text(x0 + (j_end + 1) * cw / 2, 528, "≤ x", 12, INK, "bold")
    brace(c, x0 + i_end * cw + 2, x0 + len(final) * cw - 2, 504, 4)
    c.text(x0 + (i_end + len(final)) * cw / 2, 528, "≥ x: quickSort(%d, %d)" % (i_end, len(final) - 1), 12, INK, "bold")
    return c.save_jpeg("g05.jpg")


def heap_tree(values):
    """The levels of the heap stored in `values`: the children of a[i] are a[2i+1] and a[2i+2]."""
    levels, start, width = [], 0, 1
    while start < len(values):
        levels.append(list(range(start, min(len(values), start + width))))
        start, width = start + width, width * 2
    return levels


def draw_g20():
    """Point 3: the heap 9 7 8 1 2 3 5 as a tree above its array, every node with its index and
    the links to a[2i+1] and a[2i+2]."""
    a = [9, 7, 8, 1, 2, 3, 5]
    n = len(a)
    for i in range(n):                      # a max-heap: every parent not less than its children
        for child in (2 * i + 1, 2 * i + 2):
            assert child >= n or a[i] >= a[child]
    levels = heap_tree(a)
    assert levels == [[0], [1, 2], [3, 4, 5, 6]]
    c = Canvas(420, 300)
    orange = (220, 110, 0)
    pos = {}
    for depth, level in enumerate(levels):
        y = 44 + depth * 72
        span = 400 / len(level)
        for k, i in enumerate(level):
            pos[i] = (10 + span * (k + 0.5), y)
    c.text(210, 14, "Пирамидата 9 7 8 1 2 3 5", 13, INK, "bold")
    for i in range(n):
        for child, side in ((2 * i + 1, "2i+1"), (2 * i + 2, "2i+2")):
            if child < n:
                (x1, y1), (x2, y2) = pos[i], pos[child]
                c.line([(x1, y1 + 17), (x2, y2 - 17)], INK, 1.4)
    for i, (x, y) in pos.items():
        c.circle(x, y, 17, SORTED_FILL if i == 0 else WHITE, INK, 1.4)
        c.text(x, y, str(a[i]), 14, INK, "bold")
        c.text(x + 22, y - 14, "[%d]" % i, 10, GREY, anchor="lm")
    c.text(300, 58, "децата на a[i]:", 11, orange, anchor="lm")
    c.text(300, 73, "a[2i+1] и a[2i+2]", 11, orange, "bold", anchor="lm")
    # the array below, with the same indices
    cw, ch, y0 = 46, 30, 238
    x0 = (420 - n * cw) / 2
    for i in range(n):
        cell(c, x0 + i * cw, y0, cw, ch, a[i], SORTED_FILL if i == 0 else WHITE, 14)
        c.text(x0 + i * cw + cw / 2, y0 + ch + 10, "[%d]" % i, 10, GREY)
    # the links of a[1] to its children a[3] and a[4] in the array
    for child in (3, 4):
        xa, xb = x0 + 1 * cw + cw / 2, x0 + child * cw + cw / 2
        c.arrow(bezier((xa, y0), (xa, y0 - 22), (xb, y0 - 22), (xb, y0)), orange, 1.4, head=6)
    c.text(x0 + 2.5 * cw, y0 - 24, "1 → 3, 4", 10, orange, anchor="mm")
    return c.save_jpeg("g20.jpg")


def swap_chart(name, w, h, steps, names="A, B"):
    """Start, input of the two variables, three assignments, output, end — evenly spaced."""
    c = Canvas(w, h)
    cx = w / 2
    n = 2 + 2 + len(steps)
    top, bottom = 20, h - 20
    ys = [top + (bottom - top) * i / (n - 1) for i in range(n)]
    blocks = [terminal(c, cx, ys[0], 84, 26, "начало"),
              in_out(c, cx, ys[1], w - 22, 30, "въведи " + names)]
    for y, s in zip(ys[2:], steps):
        blocks.append(process(c, cx, y, min(110, w - 40), 28, s))
    blocks.append(in_out(c, cx, ys[-2], w - 22, 30, "изведи " + names))
    blocks.append(terminal(c, cx, ys[-1], 84, 26, "край"))
    for a, b in zip(blocks, blocks[1:]):
        flow(c, a.bottom, b.top)
    return c.save_jpeg(name)


def draw_g13():
    """The exchange through a third variable t, as the glossary writes it: t = a; a = b; b = t."""
    a, b = 3, 5                     # the glossary's example: t = 3, a = 5, b = 3 at the end
    t = a
    a = b
    b = t
    assert (t, a, b) == (3, 5, 3)
    return swap_chart("g13.jpg", 156, 408, ["t = a", "a = b", "b = t"], "a, b")


def draw_g17():
    """The exchange by addition, with the glossary's names: a = a + b; b = a - b; a = a - b."""
    a, b = 3, 5
    a = a + b
    b = a - b
    a = a - b
    assert (a, b) == (5, 3)
    return swap_chart("g17.jpg", 164, 410, ["a = a + b", "b = a − b", "a = a − b"], "a, b")


def draw_g18():
    """The exchange by multiplication, with the glossary's names: a = a * b; b = a / b; a = a / b."""
    a, b = 3, 5
    a = a * b
    b = a // b
    a = a // b
    assert (a, b) == (5, 3)
    return swap_chart("g18.jpg", 162, 404, ["a = a * b", "b = a / b", "a = a / b"], "a, b")


def draw_g14():
    """A counted loop: i = 1, test i ≤ n, the body, i = i + 1, back to the test."""
    c = Canvas(262, 262)
    cx = 131
    flow(c, (cx, 1), (cx, 12))
    first = process(c, cx, 25, 80, 26, "i = 1")
    cond = decision(c, cx, 86, 124, 56, "i ≤ n")
    body = process(c, cx, 150, 128, 42, ["съставен", "оператор"])
    step = process(c, cx, 202, 90, 26, "i = i + 1")
    flow(c, first.bottom, cond.top)
    flow(c, cond.bottom, body.top)
    label(c, cx + 6, cond.bottom[1] + 7, "да", "lm")
    flow(c, body.bottom, step.top)
    flow(c, step.bottom, (cx, 230), (18, 230), (18, 48), (cx - 1, 48))
    flow(c, cond.right, (240, cond.cy), (240, 258))
    label(c, cond.right[0] + 4, cond.cy - 9, "не", "lm")
    c.text(232, 248, "изход", 13, GREY, "sans", "rm")
    return c.save_jpeg("g14.jpg")


def draw_g15():
    """A loop with a precondition (while): the test comes first."""
    c = Canvas(203, 223)
    cx = 100
    flow(c, (cx, 1), (cx, 40))
    cond = decision(c, cx, 68, 130, 56, "условие")
    body = process(c, cx, 136, 110, 44, ["тяло на", "цикъла"])
    flow(c, cond.bottom, body.top)
    label(c, cx + 6, cond.bottom[1] + 7, "да", "lm")
    flow(c, body.bottom, (cx, 178), (14, 178), (14, 20), (cx - 1, 20))
    flow(c, cond.right, (190, cond.cy), (190, 219))
    label(c, cond.right[0] + 4, cond.cy - 9, "не", "lm")
    c.text(182, 208, "изход", 13, GREY, "sans", "rm")
    return c.save_jpeg("g15.jpg")


def draw_g16():
    """A loop with a postcondition (do … while): the body comes first."""
    c = Canvas(229, 217)
    cx = 118
    flow(c, (cx, 1), (cx, 30))
    body = process(c, cx, 52, 120, 44, ["тяло на", "цикъла"])
    cond = decision(c, cx, 130, 140, 60, "условие")
    flow(c, body.bottom, cond.top)
    flow(c, cond.left, (14, cond.cy), (14, 16), (cx - 1, 16))
    label(c, cond.left[0] - 4, cond.cy - 9, "да", "rm")
    flow(c, cond.bottom, (cx, 213))
    label(c, cx + 6, cond.bottom[1] + 8, "не", "lm")
    c.text(cx + 8, 202, "изход", 13, GREY, "sans", "lm")
    return c.save_jpeg("g16.jpg")


# ---------------------------------------------------------------------------
# Arrays, tables and sorting steps.

BALL_COLOURS = [(220, 50, 50), (40, 110, 210), (50, 160, 70), (240, 150, 30), (140, 70, 190)]


def draw_g01():
    """Balls from a bowl of data into five numbered cells; below: the same balls ordered by size."""
    c = Canvas(451, 308)
    radii = [15, 23, 9, 19, 12]          # the balls as they were taken out
    colours = BALL_COLOURS
    order = sorted(range(5), key=lambda i: radii[i])
    size, x0 = 56, 152
    rows = [(40, "начално състояние", list(range(5))), (206, "крайно състояние", order)]
    for y, title, which in rows:
        c.text(x0 + size * 2.5, y - 15, title, 15, INK, "bold")
        for pos, ball in enumerate(which):
            x = x0 + pos * size
            c.rect((x, y, x + size, y + size), (246, 246, 250), INK, 1.3)
            c.sphere(x + size / 2, y + size / 2, radii[ball], colours[ball])
            c.text(x + size / 2, y + size + 10, str(pos + 1), 13, GREY, "bold")
    # sorting: from the first row to the second
    xm = x0 + size * 2.5
    c.arrow([(xm, 120), (xm, 174)], INK, 2.0, head=10)
    c.lines(xm + 10, 147, ["сортиране", "по големина"], 13, INK, "sans", anchor="lm")

    # the bowl "данни" holds the same five balls, smaller: each one the colour of its ball in the cells
    bx, by, bw = 72, 166, 112
    c.ellipse((bx - bw / 2, by - 12, bx + bw / 2, by + 12), (40, 70, 120))
    c.arc((bx - bw / 2, by - 12, bx + bw / 2, by + 12), 180, 360, INK, 1.4)       # the back of the rim
    # (ball, dx, dy), back first; from left to right in the order of the cells
    in_bowl = [(1, -11, -12), (3, 19, -8), (0, -32, -6), (2, 4, -5), (4, 35, -5)]
    assert [ball for ball, _, _ in sorted(in_bowl, key=lambda b: b[1])] == list(range(5))
    assert sorted(ball for ball, _, _ in in_bowl) == list(range(5))
    shrink = 0.62
    for ball, dx, dy in in_bowl:
        c.sphere(bx + dx, by + dy, radii[ball] * shrink, colours[ball])
    c.d.chord(((bx - bw / 2) * SCALE, (by - 62) * SCALE, (bx + bw / 2) * SCALE, (by + 62) * SCALE),
              0, 180, fill=(70, 120, 200), outline=INK, width=round(1.4 * SCALE))
    c.d.chord(((bx - bw / 2 + 14) * SCALE, (by + 10) * SCALE, (bx - 6) * SCALE, (by + 44) * SCALE),
              90, 180, fill=(130, 170, 235))
    c.arc((bx - bw / 2, by - 12, bx + bw / 2, by + 12), 0, 180, INK, 1.4)         # the front of the rim
    c.rect((bx - 30, by + 60, bx + 30, by + 66), (50, 90, 160), INK, 1.2, radius=3)
    c.text(bx, by + 86, "данни", 16, INK, "bold")
    # balls go from the bowl to the cells
    c.arrow(bezier((bx + 10, by - 30), (bx + 20, 66), (x0 - 6, 68)), (200, 60, 40), 2.0, head=10)
    return c.save_jpeg("g01.jpg")


def draw_g02():
    """Stable and unstable sorting of digit-letter pairs by the digit."""
    c = Canvas(385, 151)
    source = [(3, "а"), (1, "б"), (3, "в"), (2, "г"), (1, "д")]
    stable = stable_sort_by_digit(source)
    unstable = [(1, "д"), (1, "б"), (2, "г"), (3, "в"), (3, "а")]
    assert [d for d, _ in unstable] == [d for d, _ in stable] and unstable != stable
    assert sorted(unstable) == sorted(source)
    fills = {1: (255, 214, 214), 2: (214, 232, 255), 3: (214, 244, 210)}
    rows = [(["изходни", "данни"], source), (["устойчиво", "сортиране"], stable),
            (["неустойчиво", "сортиране"], unstable)]
    size, gap, x0 = 42, 6, 142
    for r, (title, pairs) in enumerate(rows):
        y = 8 + r * 48
        c.lines(8, y + 17, title, 13, INK, "bold", anchor="lm")
        for k, (digit, letter) in enumerate(pairs):
            x = x0 + k * (size + gap)
            cell(c, x, y, size, 34, "%d%s" % (digit, letter), fills[digit], 16)
        if r:
            c.line([(6, y - 7), (379, y - 7)], LIGHT_GREY, 1.0)
    return c.save_jpeg("g02.jpg")


def draw_g04():
    """Inversions: every pair i < j with a[i] > a[j] joined by an arc."""
    c = Canvas(491, 204)
    values = [3, 5, 1, 4, 2]
    pairs = inversions(values)
    colours = [(200, 40, 40), (40, 100, 200), (30, 150, 60), (220, 120, 0), (140, 60, 180), (0, 150, 160),
               (160, 110, 40), (220, 60, 150), (90, 90, 90), (100, 140, 0)]
    size, x0, y0, r = 64, 20, 118, 22
    centres = [x0 + size * i + size / 2 for i in range(len(values))]
    cy = y0 + size / 2 - 2
    for i, v in enumerate(values):
        x = x0 + size * i
        c.rect((x, y0, x + size, y0 + size - 4), (246, 246, 250), INK, 1.3)
        c.text(centres[i], y0 + size + 8, str(i + 1), 13, GREY, "bold")
    for k, (i, j) in enumerate(pairs):
        span = j - i
        dx = 5 + (span - 1) * 3.5
        xa, xb = centres[i] + dx, centres[j] - dx
        base = cy - math.sqrt(r * r - dx * dx)
        h = 14 + 21 * span
        pts = [((xa + xb) / 2 + (xb - xa) / 2 * math.cos(math.pi - math.pi * t / 40),
                base - h * math.sin(math.pi * t / 40)) for t in range(41)]
        c.line(pts, colours[k % len(colours)], 2.0)
    for i, v in enumerate(values):
        c.sphere(centres[i], cy, r, (70, 120, 200))
        c.text(centres[i], cy, str(v), 18, WHITE, "bold")
    # the list of inversions and their number
    px = 420
    c.text(px, 20, "инверсии", 17, INK, "bold")
    for k, (i, j) in enumerate(pairs):
        col, row = k % 2, k // 2
        c.text(px - 28 + col * 56, 50 + row * 21, "(%d, %d)" % (values[i], values[j]), 14,
               colours[k % len(colours)], "bold")
    c.line([(px - 56, 50 + (len(pairs) + 1) // 2 * 21 - 6), (px + 56, 50 + (len(pairs) + 1) // 2 * 21 - 6)],
           LIGHT_GREY, 1.2)
    c.text(px, 50 + (len(pairs) + 1) // 2 * 21 + 12, "брой: %d" % len(pairs), 16, INK, "bold")
    return c.save_jpeg("g04.jpg")


def insertion_trace_of_the_point():
    """The rows a[1..5] that the point on straight insertion prints for its trace (it writes the
    array as x and the sentinel as -INF; only a[1..5] are compared)."""
    path = os.path.join(ROOT, "src", "content", "data", "texts", "Podtochki", "05.txt")
    with open(path, encoding="utf-8") as f:
        lines = [line for line in f.read().splitlines() if line.startswith(("начало:", "проход j ="))]
    return [[int(v) for v in line.split()[-5:]] for line in lines]


def draw_g06():
    """Straight insertion with the sentinel x[0] = t on the lesson's 4 2 5 1 3, in the point's names:
    the inserted element is t, the passes are j = 2 … 5, and the row x[0] … x[5] after each pass."""
    c = Canvas(327, 187)
    values = [4, 2, 5, 1, 3]
    rows = [("начало", [None] + values, None, 1)]
    for i, row, place in insertion_with_sentinel(values):
        rows.append(("j = %d" % i, row, place, i))
    # the trace worked out by hand: (i, a[0] = x, a[1..5] after the insertion, where x went)
    by_hand = [(2, 2, [2, 4, 5, 1, 3], 1),    # 4 > 2 moves right, a[0] = 2 stops the search
               (3, 5, [2, 4, 5, 1, 3], 3),    # 4 > 5 is false at once: 5 stays
               (4, 1, [1, 2, 4, 5, 3], 1),    # 5, 4 and 2 move right, a[0] = 1 stops the search
               (5, 3, [1, 2, 3, 4, 5], 3)]    # 5 and 4 move right, 2 > 3 is false
    assert [(int(t.split()[-1]), row[0], row[1:], place) for t, row, place, _ in rows[1:]] == by_hand, rows
    assert all(row[0] == row[place] for _, row, place, _ in rows[1:])   # the sentinel is the inserted x
    assert rows[-1][1][1:] == sorted(values)
    assert [row[1:] for _, row, _, _ in rows] == insertion_trace_of_the_point(), "the point's trace differs"
    label_w, sentinel_w, col_w, head_h, row_h, x_left, y_top = 62, 62, 39, 27, 30, 5, 5
    xs = [x_left + label_w] + [x_left + label_w + sentinel_w + k * col_w for k in range(6)]
    # header: a0 = x, then a1 .. a5
    c.rect((x_left, y_top, xs[-1], y_top + head_h), (222, 228, 244), INK, 1.2)
    for k in range(6):
        c.line([(xs[k], y_top), (xs[k], y_top + head_h)], INK, 1.2)
        if k == 0:
            wa = text_width("x", 16, "bold") + text_width("0", max(12, 16 * 0.78), "bold")
            we = text_width(" = t", 16, "bold")
            left = (xs[0] + xs[1]) / 2 - (wa + we) / 2
            c.sub_text(left + wa / 2, y_top + head_h / 2 - 2, "x", "0", 16, INK, "bold")
            c.text(left + wa, y_top + head_h / 2 - 2, " = t", 16, INK, "bold", "lm")
        else:
            c.sub_text((xs[k] + xs[k + 1]) / 2, y_top + head_h / 2 - 2, "x", str(k), 16, INK, "bold")
    for r, (title, row, place, sorted_to) in enumerate(rows):
        y = y_top + head_h + r * row_h
        c.rect((x_left, y, x_left + label_w, y + row_h), (244, 246, 250), INK, 1.2)
        c.text(x_left + label_w / 2, y + row_h / 2, title, 13, INK, "bold")
        for k, v in enumerate(row):
            x, w = xs[k], xs[k + 1] - xs[k]
            if k == 0:
                cell(c, x, y, w, row_h, "" if v is None else v, LIGHT_GREY, 14, "bold", GREY)
            elif k == place:
                cell(c, x, y, w, row_h, v, HIGHLIGHT_FILL, 15, "bold", (150, 30, 20))
            elif k <= sorted_to and r:
                cell(c, x, y, w, row_h, v, SORTED_FILL, 14, "sans")
            else:
                cell(c, x, y, w, row_h, v, WHITE, 14, "sans")
    return c.save_jpeg("g06.jpg")


def draw_g07():
    """The loops for, while and do while side by side."""
    c = Canvas(411, 205)
    header = ["", "for", "while", "do-while"]
    rows = [[["вид на цикъла"], ["цикъл с", "брояч"], ["цикъл с", "предусловие"], ["цикъл със", "следусловие"]],
            [["проверка на", "условието"], ["преди"], ["преди"], ["след"]],
            [["минимален брой", "изпълнения"], ["0"], ["0"], ["1"]],
            [["употреба"], ["известен", "брой", "повторения"], ["докато", "условието", "е вярно"],
             ["поне едно", "изпълнение"]]]
    widths = [122, 93, 93, 93]
    faces = ["condbold", "cond", "cond", "cond"]
    x_left, y_top, size, head_h = 5, 4, 13, 26
    for row in rows:
        for k, texts in enumerate(row):
            assert all(text_width(t, size, faces[k]) <= widths[k] - 6 for t in texts), texts
    heights = [max(len(t) for t in row) * 15 + 8 for row in rows]
    extra = (205 - 2 * y_top - head_h - sum(heights)) / len(heights)
    heights = [h + extra for h in heights]
    xs = [x_left]
    for w in widths:
        xs.append(xs[-1] + w)
    for k, s in enumerate(header):
        fill = (222, 228, 244) if k else WHITE
        c.rect((xs[k], y_top, xs[k + 1], y_top + head_h), fill, INK, 1.2)
        c.text((xs[k] + xs[k + 1]) / 2, y_top + head_h / 2, s, 15, INK, "monobold")
    y = y_top + head_h
    for r, row in enumerate(rows):
        for k, texts in enumerate(row):
            fill = (244, 246, 250) if k == 0 else (WHITE if r % 2 == 0 else (250, 250, 240))
            c.rect((xs[k], y, xs[k + 1], y + heights[r]), fill, INK, 1.2)
            c.lines((xs[k] + xs[k + 1]) / 2, y + heights[r] / 2, texts, size, INK, faces[k], 15 / 13)
        y += heights[r]
    return c.save_jpeg("g07.jpg")


def draw_g08():
    """Merge sort: the array, its eight parts, merged in pairs, in fours, and whole."""
    c = Canvas(445, 169)
    values = [52, 17, 44, 8, 31, 26, 90, 13]
    cw, ch, gap = 30, 22, 10
    x0, pitch, y0 = 124, 34, 6
    centres = [x0 + i * (cw + gap) + cw / 2 for i in range(8)]
    levels = [[values]]                                  # the whole array
    levels.append([[v] for v in values])                 # split into parts
    while len(levels[-1]) > 1:
        groups = levels[-1]
        levels.append([merge(groups[k], groups[k + 1]) for k in range(0, len(groups), 2)])
    assert levels[-1][0] == sorted(values)
    titles = ["масив", "разделяне", "сливане по 2", "сливане по 4", "сливане по 8"]
    fills = [WHITE, UNSORTED_FILL, (255, 236, 190), (214, 230, 255), SORTED_FILL]
    previous = []      # where the groups of the row above sit: (middle, centres of its cells)
    for r, groups in enumerate(levels):
        y = y0 + r * pitch
        c.text(6, y + ch / 2, titles[r], 13, INK, "bold", "lm")
        size = 8 // len(groups)
        placed = []
        for g, group in enumerate(groups):
            mid = sum(centres[g * size:(g + 1) * size]) / size
            gx = mid - len(group) * cw / 2
            for k, v in enumerate(group):
                cell(c, gx + k * cw, y, cw, ch, v, fills[r], 13, "bold" if r == len(levels) - 1 else "sans")
            c.rect((gx, y, gx + len(group) * cw, y + ch), None, INK, 1.8)
            placed.append((mid, [gx + k * cw + cw / 2 for k in range(len(group))]))
            # arrows from what this group is made of
            if r == 1:
                sources = [previous[0][1][g]]               # one cell of the whole array
            elif r > 1:
                sources = [previous[2 * g][0], previous[2 * g + 1][0]]  # the two merged groups
            else:
                sources = []
            for sx in sources:
                c.arrow([(sx, y - pitch + ch + 1), (mid + (sx - mid) * 0.25, y - 1)], GREY, 1.1, head=5)
        previous = placed
    return c.save_jpeg("g08.jpg")


def draw_g10():
    """Shell sort with h = 4, 2, 1: each row is the array after a pass, coloured by the groups of that pass."""
    c = Canvas(426, 284)
    values = [35, 81, 27, 63, 12, 49, 90, 8]
    gaps = [4, 2, 1]
    assert gaps[-1] == 1 and all(h > g for h, g in zip(gaps, gaps[1:])) and gaps[0] <= len(GROUP_COLOURS)
    rows = [("начало", values, None)]
    a = values
    for h in gaps:
        a = shell_pass(a, h)
        assert sorted(a) == sorted(values)
        # after the pass with step h every group a[g], a[g + h], a[g + 2h], … is in order
        assert all(a[i] <= a[i + h] for i in range(len(a) - h)), (h, a)
        rows.append(("след h = %d" % h, a, h))
    assert rows[-1][1] == sorted(values)
    c.text(8, 17, "метод на Шел", 17, INK, "bold", "lm")
    c.text(418, 17, "еднакъв цвят — една група", 13, GREY, "sans", "rm")
    cw, ch, x0, y0, pitch = 31, 34, 100, 40, 62
    for r, (title, row, h) in enumerate(rows):
        y = y0 + r * pitch
        c.text(8, y + ch / 2, title, 14, INK, "bold", "lm")
        for i, v in enumerate(row):
            if h is None:
                fill = UNSORTED_FILL          # before the first pass: no groups yet
            elif h > 1:
                fill = GROUP_COLOURS[i % h]   # the group of a[i] in this pass
            else:
                fill = SORTED_FILL            # h = 1: one group, the whole array, now sorted
            cell(c, x0 + i * cw, y, cw, ch, v, fill, 15, "bold")
        if r < len(gaps):
            # the pass with step h leads to the next row
            xa = x0 + 8 * cw + 8
            c.arrow(bezier((xa, y + ch / 2), (xa + 24, y + ch / 2 + pitch / 2), (xa, y + ch / 2 + pitch)),
                    INK, 1.6, head=8)
            c.text(xa + 22, y + ch / 2 + pitch / 2, "h = %d" % gaps[r], 14, (170, 30, 30), "bold", "lm")
    return c.save_gif("g10.gif")


def draw_g12():
    """Selection sort on a column of five numbers, pass by pass."""
    c = Canvas(399, 181)
    values = [23, 37, 48, 56, 14]
    ordinals = ["1-ви", "2-ри", "3-ти", "4-ти"]     # проход is masculine
    assert len(values) - 1 == len(ordinals)
    columns = [(["начало", ""], values, None, 0)]
    for row, i, k in selection_passes(values):
        # the pass i puts a[i] in its place; after the last one the last element is in its place too
        done = i + 1 if i < len(values) - 2 else len(values)
        assert row[:done] == sorted(values)[:done], (i, row)
        columns.append(([ordinals[i], "проход"], row, (i, k), done))
    assert columns[-1][1] == sorted(values) and columns[-1][3] == len(values)
    cw, ch, y0 = 40, 26, 44
    for col, (title, row, swapped, done) in enumerate(columns):
        cx = 38 + col * 80
        rows = [t for t in title if t]
        c.lines(cx, 20, rows, 13, INK, "bold")
        for r, v in enumerate(row):
            fill = SORTED_FILL if r < done else WHITE
            cell(c, cx - cw / 2, y0 + r * (ch + 1), cw, ch, v, fill, 14, "bold" if r < done else "sans")
        if swapped and swapped[0] != swapped[1]:
            for r in swapped:
                c.rect((cx - cw / 2, y0 + r * (ch + 1), cx + cw / 2, y0 + r * (ch + 1) + ch), None,
                       (220, 110, 0), 2.4)
            ya = y0 + swapped[0] * (ch + 1) + ch / 2
            yb = y0 + swapped[1] * (ch + 1) + ch / 2
            xa = cx + cw / 2 + 2
            pts = bezier((xa, ya), (xa + 16, ya), (xa + 16, yb), (xa, yb))
            c.arrow(pts, (220, 110, 0), 1.6, head=6)
            c.arrow(list(reversed(pts)), (220, 110, 0), 1.6, head=6)
    return c.save_jpeg("g12.jpg")


def draw_g19():
    """Insertion: the next element looks for its place in the sorted part."""
    c = Canvas(575, 216)
    sorted_part, rest = [5, 12, 19, 27, 34, 41], [23, 8, 30]
    new = rest[0]
    place = sum(1 for v in sorted_part if v <= new)
    cw, ch, x0, y0 = 50, 42, 60, 116
    for i, v in enumerate(sorted_part + rest):
        x = x0 + i * cw
        if i == len(sorted_part):  # the cell left empty
            corners = [(x + 1, y0 + 1), (x + cw - 1, y0 + 1), (x + cw - 1, y0 + ch - 1), (x + 1, y0 + ch - 1)]
            for p, q in zip(corners, corners[1:] + corners[:1]):
                c.dashed(p, q, GREY, 1.2, 4, 3)
            continue
        fill = SORTED_FILL if i < len(sorted_part) else UNSORTED_FILL
        cell(c, x, y0, cw, ch, v, fill, 17, "bold")
    # the element taken out, above its cell
    nx, ny = x0 + len(sorted_part) * cw, 60
    c.rect((nx + 3, ny + 3, nx + cw + 3, ny + ch + 3), (200, 200, 200), None, 0)
    cell(c, nx, ny, cw, ch, new, HIGHLIGHT_FILL, 19, "bold", (150, 30, 20), (150, 30, 20), 2.0)
    # its place: between two cells of the sorted part
    gx = x0 + place * cw
    c.line([(gx, y0 - 6), (gx, y0 + ch + 3)], RED, 3.0)
    c.arrow(bezier((nx - 2, ny + 16), (gx + 70, ny - 20), (gx + 3, y0 - 8)), RED, 2.2, head=11)
    question = "Къде е моето място?"
    qw = text_width(question, 14, "bold") + 24
    speech_bubble(c, (568 - qw, 10, 568, 48), (nx + cw - 8, ny - 2), 568 - qw + 30, [question], 14)
    speech_bubble(c, (108, 42, 184, 78), (gx - 4, y0 - 8), 168, ["Тук!"], 17, (255, 250, 210))
    # the two parts
    xs = x0 + len(sorted_part) * cw
    brace(c, x0 + 2, xs - 2, y0 + ch + 6)
    brace(c, xs + 2, x0 + (len(sorted_part) + len(rest)) * cw - 2, y0 + ch + 6)
    c.text((x0 + xs) / 2, y0 + ch + 32, "сортирана част", 14, (30, 110, 40), "bold")
    c.text((xs + x0 + (len(sorted_part) + len(rest)) * cw) / 2, y0 + ch + 32, "несортирана част", 14,
           (90, 90, 120), "bold")
    return c.save_jpeg("g19.jpg")


# ---------------------------------------------------------------------------
# An engraving: regions, hatching driven by a tone, and strands of hair.

class Engraving:
    """Line art in one ink on paper.  Every region is a mask; its lines are drawn on a
    layer of ink coverage and cut by the mask, so lines never cross into the next region."""

    def __init__(self, w, h, paper, ink):
        self.w, self.h, self.paper, self.ink = w, h, paper, ink
        self.size = (w * SCALE, h * SCALE)
        self.coverage = Image.new("L", self.size, 0)
        self.occupied = Image.new("L", self.size, 0)

    # -- regions, from the front to the back
    def region(self, paint):
        """A mask of the shape that paint(draw) draws, minus the regions made before it."""
        shape = Image.new("L", self.size, 0)
        paint(ImageDraw.Draw(shape))
        mask = ImageChops.subtract(shape, self.occupied)
        self.occupied = ImageChops.lighter(self.occupied, shape)
        return mask

    @staticmethod
    def poly(pts):
        return lambda d: d.polygon([(x * SCALE, y * SCALE) for x, y in pts], fill=255)

    @staticmethod
    def oval(cx, cy, rx, ry):
        return lambda d: d.ellipse(((cx - rx) * SCALE, (cy - ry) * SCALE, (cx + rx) * SCALE, (cy + ry) * SCALE),
                                   fill=255)

    # -- ink
    def layer(self):
        img = Image.new("L", self.size, 0)
        return img, ImageDraw.Draw(img)

    def apply(self, layer, mask=None):
        if mask is not None:
            layer = ImageChops.multiply(layer, mask)
        self.coverage = ImageChops.lighter(self.coverage, layer)

    def stroke(self, d, pts, width):
        d.line([(x * SCALE, y * SCALE) for x, y in pts], fill=255, width=max(1, round(width * SCALE)),
               joint="curve")

    def tapered(self, d, pts, w0, w1):
        """A line that thins from width w0 to w1 along its length."""
        n = len(pts) - 1
        for i in range(n):
            w = w0 + (w1 - w0) * i / max(1, n - 1)
            self.stroke(d, pts[i:i + 2], w)

    def hatch(self, d, box, angle, spacing, tone, threshold, w_min=0.3, w_max=1.0, dash=None, phase=0.0):
        """Parallel lines across box at angle (degrees), inked where tone(x, y) > threshold;
        the darker the tone, the wider the line.  dash=(on, off) gives dotted flicks."""
        x0, y0, x1, y1 = box
        cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
        reach = math.hypot(x1 - x0, y1 - y0) / 2
        a = math.radians(angle)
        ux, uy, nx, ny = math.cos(a), math.sin(a), -math.sin(a), math.cos(a)
        step = 0.5
        o = -reach + phase
        while o <= reach:
            run = []
            t = -reach
            walked = 0.0
            while t <= reach:
                x, y = cx + nx * o + ux * t, cy + ny * o + uy * t
                inside = x0 <= x <= x1 and y0 <= y <= y1
                v = tone(x, y) if inside else 0.0
                on = v > threshold
                if on and dash:
                    on = (walked % (dash[0] + dash[1])) < dash[0]
                walked += step
                if on:
                    run.append((x, y, v))
                if (not on or t + step > reach) and len(run) > 1:
                    for i in range(0, len(run) - 1, 4):
                        piece = run[i:i + 5]
                        v_mean = sum(p[2] for p in piece) / len(piece)
                        k = min(1.0, (v_mean - threshold) / max(0.05, 1 - threshold))
                        self.stroke(d, [(p[0], p[1]) for p in piece], w_min + (w_max - w_min) * k)
                if not on:
                    run = []
                t += step
            o += spacing

    # -- output
    def picture(self):
        img = Image.new("RGB", self.size, self.paper)
        img.paste(self.ink, (0, 0), self.coverage)
        return img


def wavy(p0, p1, p2, p3, amplitude, waves, phase, n=40):
    """A cubic curve with a small sideways wave: one strand of hair."""
    pts = bezier(p0, p1, p2, p3, n)
    out = []
    for i, (x, y) in enumerate(pts):
        j = min(i, n - 1)
        dx, dy = pts[j + 1][0] - pts[j][0], pts[j + 1][1] - pts[j][1]
        length = math.hypot(dx, dy) or 1
        s = amplitude * math.sin(phase + waves * 2 * math.pi * i / n) * math.sin(math.pi * i / n)
        out.append((x - dy / length * s, y + dx / length * s))
    return out


def draw_g09():
    """An engraved portrait of a crowned, bearded medieval ruler in a Byzantine crown."""
    rng = random.Random(9)
    paper, ink = (245, 237, 214), (78, 48, 26)
    e = Engraving(160, 220, paper, ink)
    ocx, ocy, orx, ory = 80, 99, 69, 91            # the oval medallion
    fcx, fcy, frx, fry = 80, 82, 16.5, 22           # the face

    def band_bottom(x):
        return 64 + 2.2 * (1 - ((x - 80) / 20) ** 2)

    band_pts = [(x, band_bottom(x)) for x in range(60, 101, 2)] + \
               [(x, band_bottom(x) - 9.5) for x in range(100, 59, -2)]
    beard_pts = [(64, 78), (67.5, 86), (72.5, 91.5), (77, 92.8), (80, 92.3), (83, 92.8), (87.5, 91.5),
                 (92.5, 86), (96, 78), (97.6, 88), (97, 100), (95, 112), (91.5, 124), (86, 133), (80, 138.5),
                 (74, 133), (68.5, 124), (65, 112), (63, 100), (62.4, 88)]
    robe_pts = [(60, 114), (46, 121), (31, 129), (21, 140), (14, 156), (9, 180), (6, 205), (154, 205),
                (151, 180), (146, 156), (139, 140), (129, 129), (114, 121), (100, 114)]
    loros_pts = [(71.5, 126), (88.5, 126), (91, 200), (69, 200)]
    hair_l = [(61, 60), (57.5, 70), (56, 86), (54, 100), (50, 112), (44, 121), (62, 121), (66, 104), (64, 72)]
    hair_r = [(160 - x, y) for x, y in hair_l]

    # regions, front first
    cross = e.region(e.poly([(79, 21), (81, 21), (81, 25.5), (85, 25.5), (85, 27.5), (81, 27.5), (81, 36),
                             (79, 36), (79, 27.5), (75, 27.5), (75, 25.5), (79, 25.5)]))
    band = e.region(e.poly(band_pts))
    dome = e.region(lambda d: d.pieslice(((80 - 19.5) * SCALE, (56 - 22) * SCALE, (80 + 19.5) * SCALE,
                                          (56 + 22) * SCALE), 180, 360, fill=255))
    lips = e.region(e.oval(80, 101.2, 3.6, 1.9))
    beard = e.region(e.poly(beard_pts))
    face = e.region(e.oval(fcx, fcy, frx, fry))
    loros = e.region(e.poly(loros_pts))
    collar = e.region(lambda d: (d.ellipse(((80 - 37) * SCALE, (118 - 13) * SCALE, (80 + 37) * SCALE,
                                            (118 + 13) * SCALE), fill=255),
                                 d.ellipse(((80 - 28) * SCALE, (112 - 9) * SCALE, (80 + 28) * SCALE,
                                            (112 + 9) * SCALE), fill=0),
                                 d.rectangle((0, 0, 160 * SCALE, 112 * SCALE), fill=0)))
    hair = e.region(lambda d: (e.poly(hair_l)(d), e.poly(hair_r)(d)))
    robe = e.region(e.poly(robe_pts))
    inside = Image.new("L", e.size, 0)
    e.oval(ocx, ocy, orx, ory)(ImageDraw.Draw(inside))
    robe = ImageChops.multiply(robe, inside)
    loros = ImageChops.multiply(loros, inside)
    frame_clip = inside.filter(ImageFilter.MaxFilter(2 * SCALE + 1))   # outlines stop at the frame
    background = ImageChops.subtract(inside, e.occupied)
    whole = (0, 0, 160, 220)

    # background of the medallion: even horizontal lines
    lay, d = e.layer()
    e.hatch(d, whole, 0, 2.3, lambda x, y: 0.5, 0.0, 0.5, 0.5)
    e.apply(lay, background)

    # the face: lit from the upper left
    light = (-0.55, -0.5, 0.67)

    def face_tone(x, y):
        nx, ny = (x - fcx) / frx, (y - fcy) / fry
        nz = math.sqrt(max(0.0, 1 - nx * nx - ny * ny))
        lambert = max(0.0, nx * light[0] + ny * light[1] + nz * light[2])
        t = 0.85 * (1 - lambert) - 0.15
        for ex in (73, 87):
            t += 0.18 * math.exp(-((x - ex) / 4.5) ** 2 - ((y - 75.5) / 2.6) ** 2)
        t += 0.45 * math.exp(-((x - 84.3) / 2.2) ** 2 - ((y - 84) / 6) ** 2)       # beside the nose
        t += 0.5 * math.exp(-(y - band_bottom(x)) / 2.5) if y > band_bottom(x) else 0  # under the crown
        return t

    lay, d = e.layer()
    e.hatch(d, whole, 38, 1.8, face_tone, 0.2, 0.12, 0.4, dash=(0.6, 1.4))
    e.hatch(d, whole, 38, 1.8, face_tone, 0.3, 0.08, 0.8)
    e.hatch(d, whole, -52, 2.0, face_tone, 0.55, 0.08, 0.7, phase=0.7)
    e.apply(lay, face)

    # eyes, brows, nose, mouth
    lay, d = e.layer()
    for ex in (73, 87):
        e.tapered(d, bezier((ex - 4.2, 77.6), (ex - 1, 74.4), (ex + 4.2, 77.4)), 0.9, 0.6)     # upper lid
        e.stroke(d, bezier((ex - 3.4, 78.1), (ex, 79.5), (ex + 3.6, 77.8)), 0.4)              # lower lid
        d.ellipse(((ex - 1.4) * SCALE, 76.2 * SCALE, (ex + 2.0) * SCALE, 79.0 * SCALE), fill=255)  # iris
        e.tapered(d, bezier((ex - 5.2, 72.7), (ex, 70.2), (ex + 5.1, 72.2)), 1.3, 0.5)          # brow
    e.tapered(d, bezier((80.5, 74), (82.6, 80), (83, 88.6)), 0.5, 0.9)                        # nose ridge
    e.stroke(d, bezier((83.4, 88.8), (82, 91.6), (78.2, 90.2)), 0.8)                          # nostrils
    e.stroke(d, bezier((77.6, 89.4), (76.8, 90.4), (78, 90.9)), 0.6)
    e.apply(lay, None)
    # pupils stay as paper glints
    glint, gd = e.layer()
    for ex in (73, 87):
        gd.ellipse(((ex - 0.2) * SCALE, 76.8 * SCALE, (ex + 0.6) * SCALE, 77.6 * SCALE), fill=255)
    e.coverage = ImageChops.subtract(e.coverage, glint)

    # the face outline between crown and beard
    lay, d = e.layer()
    for a0, a1 in ((196, 232), (308, 344)):
        pts = [(fcx + frx * math.cos(math.radians(a)), fcy + fry * math.sin(math.radians(a)))
               for a in range(a0, a1 + 1, 3)]
        e.stroke(d, pts, 0.7)
    e.apply(lay, None)

    # the lips and the mouth line
    lay, d = e.layer()
    e.hatch(d, whole, 0, 1.2, lambda x, y: 0.4 + (y - 100), 0.45, 0.3, 0.6)
    e.apply(lay, lips)
    lay, d = e.layer()
    e.tapered(d, bezier((76, 100.3), (80, 101.1), (84, 100.3)), 0.9, 0.9)
    e.apply(lay, None)

    # the beard: strands from the cheeks to the point, denser on the shaded side
    lay, d = e.layer()
    top = bezier((63.5, 80), (70, 96), (90, 96), (96.5, 80), 60)
    for k in range(46):
        s = k / 45
        sx, sy = top[round(s * 60)]
        ex = 80 + (s - 0.5) * 22
        ey = 136 - 10 * abs(s - 0.5) ** 1.5 * 2
        bulge = (s - 0.5) * 26
        pts = wavy((sx, sy), (sx + bulge * 0.6, sy + 18), (ex + bulge * 0.5, ey - 14), (ex, ey),
                   0.9 + rng.random() * 0.6, 2.5 + rng.random(), rng.random() * 6.3)
        e.tapered(d, pts, 0.55 + 0.45 * s, 0.25)
    e.hatch(d, whole, 78, 1.7, lambda x, y: 0.25 + (x - 80) / 17 + (y - 100) / 60, 0.45, 0.3, 0.8)
    # the moustache, over the beard
    for side in (-1, 1):
        for k in range(7):
            y0 = 92.4 + k * 0.5
            pts = wavy((80 + side * 0.6, y0), (80 + side * 6, y0 + 1.0), (80 + side * 9, y0 + 4),
                       (80 + side * (11.5 + k * 0.4), y0 + 10 + k * 0.4), 0.3, 1.5, k)
            e.tapered(d, pts, 0.8, 0.3)
    e.apply(lay, beard)
    lay, d = e.layer()
    e.stroke(d, [(x, y) for x, y in beard_pts[8:] + beard_pts[:1]], 0.5)
    e.apply(lay, None)

    # hair falling behind the face to the shoulders
    lay, d = e.layer()
    for side in (-1, 1):
        for k in range(16):
            s = k / 15
            x0 = 80 + side * (15 + s * 6)
            pts = wavy((x0, 60 + s * 3), (x0 + side * 4, 80), (x0 + side * (2 + s * 6), 100),
                       (80 + side * (20 + s * 16), 121), 1.0, 2 + rng.random(), rng.random() * 6.3)
            e.tapered(d, pts, 0.9, 0.4)
    e.apply(lay, hair)

    # the robe: folds under hatching that darkens to the right and down
    def robe_tone(x, y):
        fold = 0.22 * math.sin((x - 80) * 0.42 + (y - 150) * 0.05) * min(1, max(0, (y - 125) / 20))
        return 0.35 + 0.3 * (x - 80) / 70 + 0.2 * (y - 120) / 80 + fold

    lay, d = e.layer()
    e.hatch(d, whole, 62, 2.1, robe_tone, 0.1, 0.35, 0.95)
    e.hatch(d, whole, -18, 2.3, robe_tone, 0.5, 0.3, 0.8, phase=1.0)
    e.apply(lay, robe)
    lay, d = e.layer()
    e.stroke(d, robe_pts[:7], 0.9)
    e.stroke(d, robe_pts[7:], 0.9)
    e.apply(lay, frame_clip)

    # the jewelled collar and the loros band: dark ground with pearls and stones
    lay, d = e.layer()
    e.hatch(d, whole, 45, 1.4, lambda x, y: 0.8, 0.1, 0.5, 0.7)
    e.hatch(d, whole, -45, 1.4, lambda x, y: 0.8, 0.1, 0.5, 0.7)
    e.apply(lay, ImageChops.lighter(collar, loros))
    jewels, jd = e.layer()       # paper-coloured stones cut out of the dark ground
    rims, rd = e.layer()         # their ink rims
    for a in range(8, 173, 11):
        x, y = 80 + 32.5 * math.cos(math.radians(a)), 115.5 + 11 * math.sin(math.radians(a))
        jd.ellipse(((x - 1.7) * SCALE, (y - 1.7) * SCALE, (x + 1.7) * SCALE, (y + 1.7) * SCALE), fill=255)
        rd.ellipse(((x - 1.7) * SCALE, (y - 1.7) * SCALE, (x + 1.7) * SCALE, (y + 1.7) * SCALE), outline=255,
                   width=round(0.5 * SCALE))
    for k in range(6):
        y = 141 + k * 10.5
        xl, xr = 71.5 - (y - 126) * 0.034, 88.5 + (y - 126) * 0.034
        pts = [(80, y - 4), (84, y), (80, y + 4), (76, y)]
        jd.polygon([(px * SCALE, py * SCALE) for px, py in pts], fill=255)
        rd.line([(px * SCALE, py * SCALE) for px, py in pts + pts[:1]], fill=255, width=round(0.6 * SCALE))
        rd.ellipse(((80 - 1) * SCALE, (y - 1) * SCALE, (80 + 1) * SCALE, (y + 1) * SCALE), fill=255)
        for px in (xl + 2.2, xr - 2.2):
            for py in (y - 5, y):
                jd.ellipse(((px - 1.1) * SCALE, (py - 1.1) * SCALE, (px + 1.1) * SCALE, (py + 1.1) * SCALE),
                           fill=255)
    e.coverage = ImageChops.subtract(e.coverage, ImageChops.multiply(jewels, ImageChops.lighter(collar, loros)))
    e.apply(rims, ImageChops.lighter(collar, loros))
    lay, d = e.layer()
    e.stroke(d, loros_pts[1:3], 0.7)
    e.stroke(d, [loros_pts[3], loros_pts[0]], 0.7)
    e.apply(lay, frame_clip)

    # the crown: a dome of gold plates on a jewelled band, a cross on top
    def dome_tone(x, y):
        return 0.25 + 0.55 * (x - 62) / 36 + 0.2 * (56 - y) / 22

    lay, d = e.layer()
    e.hatch(d, whole, 90, 1.5, dome_tone, 0.3, 0.3, 0.85)
    e.hatch(d, whole, 0, 1.8, dome_tone, 0.62, 0.3, 0.7)
    e.apply(lay, dome)
    lay, d = e.layer()
    for rx in (0, 9.5, -9.5):        # the jewelled ribs of the dome, from its top to the band
        pts = [(80 + rx * math.sin(math.radians(a)), 56 - 22 * math.cos(math.radians(a))) for a in range(0, 91, 5)]
        e.stroke(d, pts, 2.4)
    d.arc(((80 - 19.5) * SCALE, (56 - 22) * SCALE, (80 + 19.5) * SCALE, (56 + 22) * SCALE), 180, 360, fill=255,
          width=round(0.9 * SCALE))
    e.apply(lay, None)
    pearls, pd = e.layer()
    for rx in (0, 9.5, -9.5):
        for a in range(8, 90, 12):
            x, y = 80 + rx * math.sin(math.radians(a)), 56 - 22 * math.cos(math.radians(a))
            pd.ellipse(((x - 0.8) * SCALE, (y - 0.8) * SCALE, (x + 0.8) * SCALE, (y + 0.8) * SCALE), fill=255)
    e.coverage = ImageChops.subtract(e.coverage, pearls)

    lay, d = e.layer()
    e.hatch(d, whole, 90, 1.2, lambda x, y: 0.55 + 0.3 * (x - 60) / 40, 0.1, 0.35, 0.8)
    e.apply(lay, band)
    jewels, jd = e.layer()
    rims, rd = e.layer()
    for k, x in enumerate((63.5, 71.5, 80, 88.5, 96.5)):
        y = band_bottom(x) - 4.75
        big = k % 2 == 0
        rx, ry = (2.6, 3.2) if big else (1.7, 1.7)
        box = ((x - rx) * SCALE, (y - ry) * SCALE, (x + rx) * SCALE, (y + ry) * SCALE)
        jd.ellipse(box, fill=255)
        rd.ellipse(box, outline=255, width=round(0.6 * SCALE))
        if big:
            rd.ellipse(((x - 0.9) * SCALE, (y - 0.4) * SCALE, (x + 0.5) * SCALE, (y + 1.4) * SCALE), fill=255)
    e.coverage = ImageChops.subtract(e.coverage, ImageChops.multiply(jewels, band))
    e.apply(rims, band)
    lay, d = e.layer()
    e.stroke(d, band_pts + band_pts[:1], 0.8)
    e.stroke(d, [(79, 21), (81, 21), (81, 25.5), (85, 25.5), (85, 27.5), (81, 27.5), (81, 36), (79, 36),
                 (79, 27.5), (75, 27.5), (75, 25.5), (79, 25.5), (79, 21)], 0.6)
    e.apply(lay, None)
    lay, d = e.layer()
    e.hatch(d, whole, 90, 0.9, lambda x, y: 0.6, 0.1, 0.3, 0.4)
    e.apply(lay, cross)

    # pendants of pearls hanging from the band on both sides of the face
    lay, d = e.layer()
    beads, bd = e.layer()
    for x in (60.6, 99.4):
        e.stroke(d, [(x, 64), (x, 88)], 0.4)
        for y in (67.5, 72, 76.5, 81):
            box = ((x - 1.8) * SCALE, (y - 1.8) * SCALE, (x + 1.8) * SCALE, (y + 1.8) * SCALE)
            bd.ellipse(box, fill=255)
            d.ellipse(box, outline=255, width=round(0.55 * SCALE))
            d.ellipse(((x + 0.1) * SCALE, (y + 0.2) * SCALE, (x + 1.2) * SCALE, (y + 1.3) * SCALE), fill=255)
        drop = [(x, 84.5), (x + 2.4, 89), (x, 93.5), (x - 2.4, 89)]
        bd.polygon([(px * SCALE, py * SCALE) for px, py in drop], fill=255)
        d.line([(px * SCALE, py * SCALE) for px, py in drop + drop[:1]], fill=255, width=round(0.6 * SCALE))
        d.polygon([(px * SCALE, py * SCALE) for px, py in [(x + 0.4, 89), (x + 2.0, 89), (x + 0.4, 92.3)]],
                  fill=255)
    e.coverage = ImageChops.subtract(e.coverage, beads)
    e.apply(lay, None)

    # the frame of the medallion and the name under it
    lay, d = e.layer()
    d.ellipse(((ocx - orx) * SCALE, (ocy - ory) * SCALE, (ocx + orx) * SCALE, (ocy + ory) * SCALE),
              outline=255, width=round(1.6 * SCALE))
    d.ellipse(((ocx - orx - 3) * SCALE, (ocy - ory - 3) * SCALE, (ocx + orx + 3) * SCALE, (ocy + ory + 3) * SCALE),
              outline=255, width=round(0.6 * SCALE))
    d.text((80 * SCALE, 208.5 * SCALE), "СИМЕОН ВЕЛИКИ", font=font(13, "serifbold"), fill=255, anchor="mm")
    e.apply(lay, None)

    c = Canvas(160, 220)
    c.img = e.picture()
    return c.save_jpeg("g09.jpg")


# ---------------------------------------------------------------------------
# Jewellery and a cartoon face.

def soft_shadows(c, blobs, blur=3.0, strength=0.35, colour=(110, 80, 70)):
    """Blurred shadows of circles (x, y, r) on the background."""
    mask = Image.new("L", c.img.size, 0)
    d = ImageDraw.Draw(mask)
    for x, y, r in blobs:
        d.ellipse(((x - r) * SCALE, (y - r) * SCALE, (x + r) * SCALE, (y + r) * SCALE), fill=round(255 * strength))
    mask = mask.filter(ImageFilter.GaussianBlur(blur * SCALE))
    c.img.paste(colour, (0, 0), mask)


def bead(c, x, y, r, colour):
    """A glossy bead: a shaded ball with a sharp highlight."""
    c.sphere(x, y, r, colour)
    c.ellipse((x - r * 0.55, y - r * 0.62, x - r * 0.15, y - r * 0.3), fill=mix(colour, WHITE, 0.92))


def draw_g11():
    """A necklace and a pair of earrings of red beads."""
    c = Canvas(300, 300, (250, 246, 240))
    red, string, gold = (206, 26, 38), (120, 20, 28), (214, 170, 60)
    cx, cy, rx, ry = 150, 120, 112, 92

    # the necklace: beads along an ellipse, growing towards the bottom, a clasp at the top
    n = 2000
    path = [(cx + rx * math.sin(2 * math.pi * i / n), cy - ry * math.cos(2 * math.pi * i / n)) for i in range(n + 1)]
    lengths = [0.0]
    for p, q in zip(path, path[1:]):
        lengths.append(lengths[-1] + math.hypot(q[0] - p[0], q[1] - p[1]))
    total = lengths[-1]

    def at(s):
        i = min(n - 1, max(0, int(s / total * n)))
        while i < n - 1 and lengths[i + 1] < s:
            i += 1
        while i > 0 and lengths[i] > s:
            i -= 1
        t = (s - lengths[i]) / max(1e-9, lengths[i + 1] - lengths[i])
        return path[i][0] + (path[i + 1][0] - path[i][0]) * t, path[i][1] + (path[i + 1][1] - path[i][1]) * t

    def radius(s):
        return 5.0 + 5.0 * (1 - math.cos(2 * math.pi * s / total)) / 2

    gap, start, end = 1.6, 14.0, total - 14.0
    places, s = [], start + radius(start)
    while s + radius(s) < end:
        places.append(s)
        s += radius(s) + gap + radius(s + 2 * radius(s))
    spare = end - (places[-1] + radius(places[-1]))
    places = [p + spare * k / (len(places) - 1) for k, p in enumerate(places)]
    beads = [(at(p)[0], at(p)[1], radius(p)) for p in places]

    # the earrings: hook, small bead, pin, big bead
    earrings = []
    for ex in (46, 254):
        earrings.append((ex, [(ex, 249, 7.0), (ex, 274, 12.0)]))

    soft_shadows(c, [(x + 3, y + 4, r) for x, y, r in beads] +
                 [(x + 3, y + 4, r) for _, bs in earrings for x, y, r in bs], 2.5, 0.35)
    c.line(path[::10] + [path[-1]], string, 1.0)
    for x, y, r in beads:
        bead(c, x, y, r, red)
    # the clasp
    c.circle(cx - 5, cy - ry + 1, 3.6, outline=gold, width=1.6)
    c.rect((cx + 1, cy - ry - 3, cx + 12, cy - ry + 4), (236, 200, 90), (150, 110, 30), 1.0, radius=3.5)

    for ex, bs in earrings:
        c.line(bezier((ex, 240), (ex - 3, 214), (ex + 14, 200), (ex + 13, 226)), gold, 1.6)
        c.circle(ex, 240, 2.4, outline=gold, width=1.2)
        c.line([(ex, 256), (ex, 262)], gold, 1.4)
        for x, y, r in bs:
            bead(c, x, y, r, red)
        c.circle(ex, 241.5, 2.0, fill=gold)
        c.circle(ex, 262.5, 2.2, fill=gold)
    return c.save_jpeg("g11.jpg")


def star(c, x, y, r, colour, turn=0.0):
    pts = []
    for k in range(10):
        a = turn + math.pi * k / 5 - math.pi / 2
        rr = r if k % 2 == 0 else r * 0.45
        pts.append((x + rr * math.cos(a), y + rr * math.sin(a)))
    c.polygon(pts, colour, mix(colour, (0, 0, 0), 0.3), 0.8)


def draw_w02():
    """The sponsor picture: a friendly cartoon face in a cap."""
    rng = random.Random(2)
    c = Canvas(181, 194, (110, 200, 250))
    cx, cy, r = 90.5, 110, 64
    outline = (70, 40, 40)
    # sunburst
    for k in range(24):
        if k % 2:
            c.d.pieslice(((cx - 300) * SCALE, (cy - 300) * SCALE, (cx + 300) * SCALE, (cy + 300) * SCALE),
                         k * 15, k * 15 + 15, fill=(140, 214, 255))
    stars = []
    while len(stars) < 7:      # scattered stars clear of the face, the cap and the edges
        x, y, size = rng.uniform(10, 171), rng.uniform(10, 184), rng.uniform(5, 8)
        clear = math.hypot(x - cx, y - cy) > r + size + 4 and not (y < cy - 36 and abs(x - cx - 11) < 80)
        if clear and all(math.hypot(x - sx, y - sy) > 26 for sx, sy, _ in stars):
            stars.append((x, y, size))
    for k, (x, y, size) in enumerate(stars):
        star(c, x, y, size, [(255, 90, 120), (255, 230, 60), (120, 230, 120), (255, 255, 255)][k % 4], rng.random())
    # the face, lighter towards the upper left
    c.circle(cx, cy, r + 1.2, fill=outline)
    for i in range(40):
        t = i / 39
        c.circle(cx - r * 0.25 * t, cy - r * 0.3 * t, r * (1 - 0.7 * t), fill=mix((250, 178, 30), (255, 236, 120), t))
    # the cap
    c.d.chord(((cx - 58) * SCALE, (cy - 96) * SCALE, (cx + 58) * SCALE, (cy - 4) * SCALE), 180, 360,
              fill=(230, 50, 60), outline=outline, width=round(2 * SCALE))
    c.d.chord(((cx - 30) * SCALE, (cy - 88) * SCALE, (cx + 4) * SCALE, (cy - 60) * SCALE), 180, 300,
              fill=(250, 120, 120))
    c.rect((cx - 62, cy - 52, cx + 84, cy - 42), (40, 90, 200), outline, 2.0, radius=5)
    c.circle(cx, cy - 98, 6, (255, 220, 60), outline, 1.8)
    # eyes
    for ex in (cx - 22, cx + 22):
        c.ellipse((ex - 11, cy - 30, ex + 11, cy - 2), WHITE, outline, 1.8)
        c.circle(ex + 2, cy - 13, 7, fill=(40, 30, 60))
        c.circle(ex - 0.5, cy - 16.5, 2.6, fill=WHITE)
    # cheeks
    for ex in (cx - 42, cx + 42):
        c.ellipse((ex - 10, cy + 6, ex + 10, cy + 18), (255, 150, 120))
    # the smile with teeth and tongue
    box = ((cx - 32) * SCALE, (cy - 18) * SCALE, (cx + 32) * SCALE, (cy + 44) * SCALE)
    c.d.pieslice(box, 0, 180, fill=(150, 30, 50))
    c.d.chord(((cx - 18) * SCALE, (cy + 8) * SCALE, (cx + 18) * SCALE, (cy + 36) * SCALE), 0, 180,
              fill=(250, 110, 120))
    c.d.chord(((cx - 29) * SCALE, (cy + 3) * SCALE, (cx + 29) * SCALE, (cy + 23) * SCALE), 0, 180, fill=WHITE)
    c.d.pieslice(box, 0, 180, outline=outline, width=round(2 * SCALE))
    return c.save_jpeg("w02.jpg")


# ---------------------------------------------------------------------------

PICTURES = [draw_g01, draw_g02, draw_g03, draw_g04, draw_g05, draw_g06, draw_g07, draw_g08, draw_g09, draw_g10,
            draw_g11, draw_g12, draw_g13, draw_g14, draw_g15, draw_g16, draw_g17, draw_g18, draw_g19, draw_g20, draw_w02]


def main():
    os.makedirs(OUT, exist_ok=True)
    random.seed(1)
    for draw in PICTURES:
        draw()


if __name__ == "__main__":
    main()
