#!/usr/bin/env python3
# Writes placeholder.png: the light grey tile shown for a project whose picture has not loaded.
import struct
import zlib

WIDTH, HEIGHT = 64, 64
GREY = bytes((229, 229, 234))


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


rows = b"".join(b"\x00" + GREY * WIDTH for _ in range(HEIGHT))
png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 2, 0, 0, 0))
       + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))
with open("placeholder.png", "wb") as out:
    out.write(png)
