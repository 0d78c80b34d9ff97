#!/usr/bin/env python3
"""Makes blur-circle.png beside this script: a white dot of 64 x 64 pixels whose opacity falls off smoothly
from the centre to the edge (the particle of the touch trail, coloured by the particle system).
Only the standard library is used."""
import math
import os
import struct
import zlib

SIZE = 64


def chunk(kind, payload):
    return struct.pack(">I", len(payload)) + kind + payload + struct.pack(">I", zlib.crc32(kind + payload))


def main():
    rows = bytearray()
    centre = (SIZE - 1) / 2
    for y in range(SIZE):
        rows.append(0)  # no filter
        for x in range(SIZE):
            distance = math.hypot(x - centre, y - centre) / (SIZE / 2)
            alpha = max(0.0, 1.0 - distance) ** 2
            rows += bytes([255, 255, 255, round(alpha * 255)])
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "blur-circle.png"), "wb") as out:
        out.write(png)


if __name__ == "__main__":
    main()
