#!/usr/bin/env python3
"""Draws the two marks of the content tree's icons: tree_script.png (the object has script rules, an
amber lightning bolt) and tree_qml.png (the object has user code, blue angle brackets), 32 x 32 RGBA; and
the picture of the nested-pages warning, warning_nested.png (an amber page inside a page with an
exclamation mark), 48 x 48 RGBA."""
import math
import struct
import zlib


def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def write_png(name, size, segments, colour, width):
    rows = b''
    for y in range(size):
        rows += b'\x00'
        for x in range(size):
            d = min(segment_distance(x + 0.5, y + 0.5, *s) for s in segments)
            alpha = max(0.0, min(1.0, width / 2 + 0.5 - d))
            rows += bytes(colour) + bytes([int(alpha * 255)])

    def chunk(kind, data):
        body = kind + data
        return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body) & 0xffffffff)

    header = struct.pack('>IIBBBBB', size, size, 8, 6, 0, 0, 0)
    with open(name, 'wb') as out:
        out.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'IDAT', zlib.compress(rows, 9))
                  + chunk(b'IEND', b''))


write_png('tree_script.png', 32, [(19, 3, 9, 17), (9, 17, 23, 15), (23, 15, 13, 29)], (0xe0, 0xa0, 0x30), 3.5)
write_png('tree_qml.png', 32, [(12, 7, 4, 16), (4, 16, 12, 25), (20, 7, 28, 16), (28, 16, 20, 25)],
          (0x40, 0x98, 0xe8), 3.5)


def rectangle(left, top, right, bottom):
    return [(left, top, right, top), (right, top, right, bottom), (right, bottom, left, bottom),
            (left, bottom, left, top)]


write_png('warning_nested.png', 48,
          rectangle(4, 4, 44, 44) + rectangle(14, 12, 34, 38) + [(24, 17, 24, 27), (24, 32, 24, 32.01)],
          (0xe0, 0xa0, 0x30), 3)
