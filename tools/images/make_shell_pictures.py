#!/usr/bin/env python3
"""Draws the main window's pictures and the shell's icons as PNG files.

Bkgnd.png (stretched over the MDI client), ZelCenterIcon.emf (a PNG of a
palette with alpha, centred over it; the program recognises pictures by
content) and the
icons of the frame and the new-sample-type buttons. Run from the repository
root; the outputs are committed.
"""
import math
import struct
import zlib


def png(path, width, height, pixel):
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(bytes(pixel(x, y)))
    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(data)


def png_palette(path, width, height, pixel):
    """A PNG of at most 256 colours (alpha in the palette): one byte a pixel
    to inflate when the program reads it, a quarter of the RGBA form's."""
    colours = {}
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.append(colours.setdefault(tuple(pixel(x, y)), len(colours)))
    assert len(colours) <= 256
    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 3, 0, 0, 0))
    data += chunk(b"PLTE", b"".join(bytes(c[:3]) for c in colours))
    data += chunk(b"tRNS", bytes(c[3] for c in colours))
    data += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(data)


def background(x, y):
    # A calm blue-grey gradient, darker to the bottom right.
    t = (x + y) / 126.0
    return (int(70 - 30 * t), int(96 - 36 * t), int(128 - 40 * t), 255)


def emblem(size):
    c = (size - 1) / 2.0
    def pixel(x, y):
        dx, dy = x - c, y - c
        r = math.hypot(dx, dy) / c
        if r > 1.0:
            return (0, 0, 0, 0)
        ring = 0.78 < r < 0.95
        # Three dosing "isotherm" arcs inside the ring.
        a = math.atan2(dy, dx)
        wave = abs(r - (0.45 + 0.12 * math.sin(3 * a))) < 0.06
        if ring or wave:
            return (255, 255, 255, 255)
        return (255, 255, 255, int(60 * (1 - r)))
    return pixel


def icon(colour):
    def pixel(x, y):
        dx, dy = x - 15.5, y - 15.5
        if math.hypot(dx, dy) > 15:
            return (0, 0, 0, 0)
        if abs(dx) < 3 or abs(dy) < 3:
            return (255, 255, 255, 255)
        return colour + (255,)
    return pixel


if __name__ == "__main__":
    png("app/program/Bkgnd.png", 64, 64, background)
    png_palette("app/program/ZelCenterIcon.emf", 256, 256, emblem(256))
    png("resources/palisor/images/frame201.png", 32, 32, icon((40, 90, 160)))
    png("resources/palisor/images/frame202.png", 32, 32, icon((30, 130, 90)))
    png("resources/palisor/images/type300.png", 32, 32, icon((120, 70, 150)))
    png("resources/palisor/images/type501.png", 32, 32, icon((30, 130, 90)))
    png("resources/palisor/images/type625.png", 32, 32, icon((170, 110, 40)))
    png("resources/palisor/images/type901.png", 32, 32, icon((150, 50, 50)))
