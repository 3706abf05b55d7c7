#!/usr/bin/env python3
"""Draws the example pictures of the saturation-table dialogs as PNG into
resources/praxol/images/: satpure0..2 (the vapour-liquid, melting and
sublimation lines of a pure fluid on a p-T diagram) and satmix0..13 (the
mixture tables by composition basis and variable: the phase envelope on a
p-T diagram, or the two-phase lens on a p-x or T-x diagram for the
composition tables). The chosen boundary is drawn thick and red, the
variable as a blue arrow or dashed line. The outputs are committed.

Run from anywhere: python3 tools/images/saturation_examples.py
"""
import math
import os
import struct
import zlib

W, H = 240, 210
L, R, T, B = 34, 226, 12, 178  # plot frame
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources", "praxol", "images")

GREY, RED, BLUE, BLACK = (150, 150, 150), (198, 40, 40), (21, 101, 192), (0, 0, 0)


class Canvas:
    def __init__(self):
        self.px = [[(255, 255, 255)] * W for _ in range(H)]

    def dot(self, x, y, r, color):
        for yy in range(max(0, int(y - r - 1)), min(H, int(y + r + 2))):
            for xx in range(max(0, int(x - r - 1)), min(W, int(x + r + 2))):
                if (xx - x) ** 2 + (yy - y) ** 2 <= r * r:
                    self.px[yy][xx] = color

    def segment(self, x1, y1, x2, y2, width, color):
        n = max(1, int(math.hypot(x2 - x1, y2 - y1)))
        for k in range(n + 1):
            self.dot(x1 + (x2 - x1) * k / n, y1 + (y2 - y1) * k / n, width / 2, color)

    def path(self, points, width, color, dashed=False):
        for k in range(len(points) - 1):
            if dashed and k % 2:
                continue
            self.segment(*points[k], *points[k + 1], width, color)

    def png(self, path):
        rows = bytearray()
        for row in self.px:
            rows.append(0)
            for p in row:
                rows.extend(bytes(p))

        def chunk(kind, data):
            c = struct.pack(">I", len(data)) + kind + data
            return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
        data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, 2, 0, 0, 0))
        data += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
        with open(path, "wb") as f:
            f.write(data)


def quad(p0, p1, p2, n=40):
    return [((1 - t) ** 2 * p0[0] + 2 * (1 - t) * t * p1[0] + t * t * p2[0],
             (1 - t) ** 2 * p0[1] + 2 * (1 - t) * t * p1[1] + t * t * p2[1]) for t in (k / n for k in range(n + 1))]


# Axis letters drawn as strokes.
GLYPHS = {
    "T": [[(0, 0), (8, 0)], [(4, 0), (4, 12)]],
    "p": [[(0, 4), (0, 16)], [(0, 4), (6, 4), (7, 7), (6, 10), (0, 10)]],
    "x": [[(0, 4), (8, 12)], [(8, 4), (0, 12)]],
}


def letter(c, ch, x, y):
    for stroke in GLYPHS[ch]:
        c.path([(x + a, y + b) for a, b in stroke], 1.6, BLACK)


def axes(c, xlabel, ylabel):
    c.path([(L, T), (L, B), (R, B)], 1.6, BLACK)
    letter(c, xlabel, R - 10, B + 8)
    letter(c, ylabel, L - 16, T)


def arrow(c, x1, y1, x2, y2):
    c.segment(x1, y1, x2, y2, 3, BLUE)
    a = math.atan2(y2 - y1, x2 - x1)
    for side in (-1, 1):
        c.segment(x2, y2, x2 - 10 * math.cos(a + side * 0.45), y2 - 10 * math.sin(a + side * 0.45), 3, BLUE)


def curve(c, points, chosen):
    c.path(points, 4.5 if chosen else 1.8, RED if chosen else GREY)


# ---- pure fluids: p-T phase diagram
VAPOUR = quad((92, 150), (150, 120), (196, 48))     # triple point to critical point
MELTING = quad((92, 150), (98, 90), (106, 20))
SUBLIMATION = quad((44, 172), (70, 166), (92, 150))


def pure(kind):
    c = Canvas()
    axes(c, "T", "p")
    for k, points in enumerate([VAPOUR, MELTING, SUBLIMATION]):
        curve(c, points, k == kind)
    c.dot(196, 48, 3.5, BLACK)
    c.dot(92, 150, 3.5, BLACK)
    return c


# ---- mixtures: the phase envelope on p-T
BUBBLE = quad((60, 150), (110, 60), (170, 40))
DEW = quad((100, 170), (190, 120), (170, 40))


def envelope(basis, vary):
    c = Canvas()
    axes(c, "T", "p")
    curve(c, BUBBLE, basis in (0, 1))
    curve(c, DEW, basis in (0, 2))
    if vary == 0:
        arrow(c, 70, B - 10, 170, B - 10)
    elif vary == 1:
        arrow(c, L + 10, 160, L + 10, 40)
    elif vary == 2:  # quality at fixed T
        c.path([(130, 60 + 6 * k) for k in range(16)], 3, BLUE, dashed=True)
    elif vary == 3:  # quality at fixed p
        c.path([(96 + 6 * k, 100) for k in range(14)], 3, BLUE, dashed=True)
    return c


def lens(basis, at_pressure):
    # p-x at fixed T (bubble curve above) or T-x at fixed p (dew curve above).
    upper, lower = quad((40, 40), (130, 60), (220, 150)), quad((40, 40), (100, 130), (220, 150))
    if at_pressure:
        upper, lower = quad((40, 150), (100, 60), (220, 40)), quad((40, 150), (130, 130), (220, 40))
    bubble, dew = (lower, upper) if at_pressure else (upper, lower)
    c = Canvas()
    axes(c, "x", "T" if at_pressure else "p")
    curve(c, bubble, basis in (0, 1))
    curve(c, dew, basis in (0, 2))
    arrow(c, 60, B - 10, 200, B - 10)
    return c


def main():
    os.makedirs(OUT, exist_ok=True)
    pictures = {f"satpure{k}.png": pure(k) for k in range(3)}
    # Index by basis and variable as the mixture dialog numbers them.
    index = {(0, 0): 0, (0, 1): 1, (0, 2): 2, (0, 3): 3, (0, 4): 4, (0, 5): 5,
             (1, 0): 6, (1, 1): 7, (1, 4): 8, (1, 5): 9,
             (2, 0): 10, (2, 1): 11, (2, 4): 12, (2, 5): 13}
    for (basis, vary), n in index.items():
        pictures[f"satmix{n}.png"] = envelope(basis, vary) if vary < 4 else lens(basis, vary == 5)
    for name, canvas in pictures.items():
        canvas.png(os.path.join(OUT, name))


if __name__ == "__main__":
    main()
