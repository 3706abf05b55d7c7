#!/usr/bin/env python3
"""Writes the demo unit's firmware image.

The image is what the start-up channel checks and sends to a unit: its
CRC-16 is taken over every byte, and the u32 at offset 8 points at the
32-byte version text, counted from the load address 0x3E00000.

usage: make_firmware.py OUTPUT [VERSION] [SIZE]
"""
import struct
import sys

LOAD_ADDRESS = 0x3E00000
VERSION_OFFSET = 0x100


def build(version: str, size: int) -> bytes:
    text = version.encode("ascii")[:31]
    image = bytearray(size)
    # A recognisable body: the bytes of a simple counter.
    for i in range(size):
        image[i] = (i * 7 + 3) & 0xFF
    image[0:8] = b"DEMO7310"
    struct.pack_into("<I", image, 8, LOAD_ADDRESS + VERSION_OFFSET)
    image[VERSION_OFFSET:VERSION_OFFSET + 32] = text + bytes(32 - len(text))
    return bytes(image)


def main() -> int:
    if len(sys.argv) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    version = sys.argv[2] if len(sys.argv) > 2 else "Demo Application"
    size = int(sys.argv[3]) if len(sys.argv) > 3 else 40960
    if size < VERSION_OFFSET + 32:
        print("the image must hold its version record", file=sys.stderr)
        return 2
    with open(sys.argv[1], "wb") as out:
        out.write(build(version, size))
    return 0


if __name__ == "__main__":
    sys.exit(main())
