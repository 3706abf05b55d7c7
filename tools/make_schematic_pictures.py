#!/usr/bin/env python3
"""Writes the picture strips and mouse pointers of the manifold schematics as
one-bit PNG files into resources/palisor/images/ (run from the repository
root). A strip holds frames of equal width left to right (the state frames,
then the mask frame when the control has one) and one row, or two for
controls that take the focus (the second row is the focused look). Black
pixels of a mask frame take the control's colour; black pixels of a state
frame inside the mask are drawn black."""

import struct
import sys
import zlib
from pathlib import Path


def write_png(path, pixels):
    """pixels: rows of 0 (black) and 1 (white)."""
    h, w = len(pixels), len(pixels[0])
    raw = b""
    for row in pixels:
        bits = 0
        line = bytearray()
        for i, v in enumerate(row):
            bits = (bits << 1) | (1 if v else 0)
            if i % 8 == 7:
                line.append(bits)
                bits = 0
        if w % 8:
            line.append(bits << (8 - w % 8))
        raw += b"\0" + bytes(line)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 1, 0, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    Path(path).write_bytes(png)


class Frame:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.p = [[1] * w for _ in range(h)]

    def dot(self, x, y):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.p[y][x] = 0

    def hline(self, x0, x1, y, thick=2):
        for x in range(x0, x1):
            for t in range(thick):
                self.dot(x, y + t)

    def vline(self, x, y0, y1, thick=2):
        for y in range(y0, y1):
            for t in range(thick):
                self.dot(x + t, y)

    def fill(self, inside):
        for y in range(self.h):
            for x in range(self.w):
                if inside(x, y):
                    self.dot(x, y)


def strip(frames, rows=1, focus=None):
    """frames: list of functions(frame, focused) drawing one frame."""
    w, h = frames[0][0], frames[0][1]
    out = [[1] * (w * len(frames)) for _ in range(h * rows)]
    for r in range(rows):
        for i, (_, _, draw) in enumerate(frames):
            f = Frame(w, h)
            draw(f, r == 1)
            for y in range(h):
                for x in range(w):
                    out[r * h + y][i * w + x] = f.p[y][x]
    return out


def pipe(w, h, draw):
    return (w, h, lambda f, focused: draw(f))


def bowtie(vertical):
    def inside(x, y, m=1):
        # Two triangles meeting in the middle of a 16 x 16 cell.
        a, b = (y, x) if vertical else (x, y)
        d = abs(a - 7.5)
        return m <= b <= 15 - m and abs(b - 7.5) <= d + 0.5 - m and 1 + m <= a <= 14 - m
    return inside


def valve(vertical):
    inside = bowtie(vertical)

    def mask(f, focused):
        f.fill(lambda x, y: inside(x, y, 0))

    def state(closed):
        def draw(f, focused):
            edge = 2 if focused else 1
            f.fill(lambda x, y: inside(x, y, 0) and not inside(x, y, edge))
            if closed:
                # A bar across both wedges.
                f.fill(lambda x, y: inside(x, y, 1) and 7 <= (x if vertical else y) <= 8)
        return draw

    return strip([(16, 16, state(True)), (16, 16, state(False)), (16, 16, mask)], rows=2)


def boxed(frames_count, size, mark):
    """A square with a mark per state, a filled mask, two rows."""
    def mask(f, focused):
        f.fill(lambda x, y: 1 <= x < size - 1 and 1 <= y < size - 1)

    def state(i):
        def draw(f, focused):
            e = 2 if focused else 1
            f.fill(lambda x, y: (1 <= x < size - 1 and 1 <= y < size - 1)
                   and not (1 + e <= x < size - 1 - e and 1 + e <= y < size - 1 - e))
            mark(f, i)
        return draw

    return strip([(size, size, state(i)) for i in range(frames_count)] + [(size, size, mask)], rows=2)


def main():
    out = Path(sys.argv[1] if len(sys.argv) > 1 else "resources/palisor/images")
    out.mkdir(parents=True, exist_ok=True)
    pictures = {}
    pictures["mc1030.png"] = strip([pipe(8, 8, lambda f: f.vline(3, 0, 8))])
    pictures["mc1051.png"] = strip([pipe(16, 8, lambda f: (f.hline(0, 16, 2, 1), f.hline(0, 16, 5, 1)))])
    pictures["mc1032.png"] = strip([pipe(8, 8, lambda f: f.hline(0, 8, 3))])
    pictures["mc1033.png"] = strip([pipe(16, 8, lambda f: f.hline(0, 16, 3))])
    pictures["mc1037.png"] = strip([pipe(16, 8, lambda f: (f.hline(0, 16, 3), f.vline(3, 0, 8)))])
    pictures["mc1035.png"] = strip([pipe(16, 8, lambda f: f.hline(0, 16, 6))])
    tees = {
        "r": lambda f: (f.vline(3, 0, 8), f.hline(3, 16, 3)),
        "l": lambda f: (f.vline(3, 0, 8), f.hline(0, 4, 3)),
        "u": lambda f: (f.hline(0, 16, 3), f.vline(3, 0, 4)),
        "d": lambda f: (f.hline(0, 16, 3), f.vline(3, 4, 8)),
    }
    pictures["mc1036.png"] = strip([pipe(16, 8, tees[k]) for k in "rlud"])
    pictures["mc1020.png"] = strip([pipe(16, 8, lambda f: (f.hline(3, 16, 3), f.vline(3, 3, 8))),
                                    pipe(16, 8, lambda f: (f.hline(0, 5, 3), f.vline(3, 3, 8)))])
    pictures["mc1021.png"] = strip([pipe(16, 8, lambda f: (f.hline(3, 16, 3), f.vline(3, 0, 5))),
                                    pipe(16, 8, lambda f: (f.hline(0, 5, 3), f.vline(3, 0, 5)))])

    def ring(f, filled):
        f.fill(lambda x, y: (x - 7.5) ** 2 + (y - 7.5) ** 2 <= 56 and (filled or (x - 7.5) ** 2 + (y - 7.5) ** 2 >= 36))

    pictures["mc1040.png"] = strip([(16, 16, lambda f, _: (ring(f, False), f.vline(7, 3, 9, 1), f.hline(7, 12, 8, 1))),
                                    (16, 16, lambda f, _: ring(f, True))])
    pictures["mc1041.png"] = strip([(16, 24, lambda f, _: f.fill(lambda x, y: 3 <= x <= 12 and y >= 2 and (x in (3, 4, 11, 12) or y >= 21))),
                                    (16, 24, lambda f, _: f.fill(lambda x, y: 3 <= x <= 12 and y >= 2))])
    pictures["mc2015.png"] = strip([pipe(32, 16, lambda f: f.fill(lambda x, y: y >= 10 or x in (0, 1, 30, 31)))])
    pictures["mc1044.png"] = valve(False)
    pictures["mc1045.png"] = valve(True)
    pictures["mc1047.png"] = boxed(5, 16, lambda f, i: f.hline(4, 12, 3 + 2 * i, 1))
    for bitmap in (1068, 1069, 1070, 1071):
        pictures["mc%d.png" % bitmap] = boxed(3, 16, lambda f, i: f.vline(7, 3, 3 + 4 * (i + 1) - 1, 2))
    pictures["mc2027.png"] = boxed(2, 16, lambda f, i: f.hline(4, 12, 7) if i else f.vline(7, 4, 12))
    pictures["mc2017.png"] = boxed(2, 24, lambda f, i: [f.hline(5, 19, y, 1) for y in range(6, 19, 4 if i else 6)])

    def arrow(f):
        for y in range(16):
            for x in range(y // 2 + 1):
                f.dot(x + 8, y + 8)

    pictures["mc-cursor1046.png"] = strip([pipe(32, 32, lambda f: (f.hline(8, 24, 15), f.vline(15, 8, 24)))])
    pictures["mc-cursor1048.png"] = strip([pipe(32, 32, lambda f: (f.vline(15, 4, 28), f.hline(9, 23, 6), f.hline(9, 23, 25)))])
    pictures["mc-cursor1064.png"] = strip([pipe(32, 32, arrow)])
    for name, pixels in pictures.items():
        write_png(out / name, pixels)


if __name__ == "__main__":
    main()
