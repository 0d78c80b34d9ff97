#!/usr/bin/env python3
"""Makes the cursors of the editor's drag handles beside this script: for each direction a multiple of 45
degrees clockwise from the right, "cursor_resizeA.png" (a double-headed arrow along that direction) and
"rotateA.png" (an arc with an arrow head at each end, its middle facing that direction). 32 x 32 pixels,
black shapes with a white outline. Only the standard library is used."""
import math
import os
import struct
import zlib

SIZE = 32
SAMPLES = 4  # per axis, for smooth edges


def png(rows):
    def chunk(kind, payload):
        return struct.pack(">I", len(payload)) + kind + payload + struct.pack(">I", zlib.crc32(kind + payload))

    raw = bytearray()
    for row in rows:
        raw.append(0)  # no filter
        raw += row
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def in_triangle(px, py, a, b, c):
    def side(p, q, r):
        return (p[0] - r[0]) * (q[1] - r[1]) - (q[0] - r[0]) * (p[1] - r[1])
    d1, d2, d3 = side((px, py), a, b), side((px, py), b, c), side((px, py), c, a)
    return not ((d1 < 0 or d2 < 0 or d3 < 0) and (d1 > 0 or d2 > 0 or d3 > 0))


def head(tip_x, tip_y, ux, uy, length=7.0, half=5.0):
    """An arrow head whose tip lies at (tip_x, tip_y), pointing along the unit vector (ux, uy)."""
    bx, by = tip_x - ux * length, tip_y - uy * length
    return ((tip_x, tip_y), (bx - uy * half, by + ux * half), (bx + uy * half, by - ux * half))


def resize_shape(angle):
    ux, uy = math.cos(math.radians(angle)), math.sin(math.radians(angle))
    c, reach = SIZE / 2, 12.0
    heads = [head(c + ux * reach, c + uy * reach, ux, uy), head(c - ux * reach, c - uy * reach, -ux, -uy)]

    def inside(px, py, grow):
        if segment_distance(px, py, c - ux * 6, c - uy * 6, c + ux * 6, c + uy * 6) <= 1.5 + grow:
            return True
        return any(in_triangle(px, py, *h) or min(segment_distance(px, py, *h[i], *h[(i + 1) % 3])
                                                  for i in range(3)) <= grow for h in heads)
    return inside


def rotate_shape(angle):
    c, radius, spread = SIZE / 2, 9.0, 50.0
    start, end = math.radians(angle - spread), math.radians(angle + spread)
    steps = 24
    points = [(c + radius * math.cos(start + (end - start) * i / steps),
               c + radius * math.sin(start + (end - start) * i / steps)) for i in range(steps + 1)]
    heads = []
    for a, direction in ((start, -1), (end, 1)):
        tx, ty = c + radius * math.cos(a), c + radius * math.sin(a)
        heads.append(head(tx + direction * -math.sin(a) * 4, ty + direction * math.cos(a) * 4,
                          -math.sin(a) * direction, math.cos(a) * direction, 6.0, 4.5))

    def inside(px, py, grow):
        if min(segment_distance(px, py, *points[i], *points[i + 1]) for i in range(steps)) <= 1.5 + grow:
            return True
        return any(in_triangle(px, py, *h) or min(segment_distance(px, py, *h[i], *h[(i + 1) % 3])
                                                  for i in range(3)) <= grow for h in heads)
    return inside


def render(inside):
    rows = []
    for y in range(SIZE):
        row = bytearray()
        for x in range(SIZE):
            core = outline = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    px, py = x + (sx + 0.5) / SAMPLES, y + (sy + 0.5) / SAMPLES
                    if inside(px, py, 0.0):
                        core += 1
                    elif inside(px, py, 1.5):
                        outline += 1
            total = SAMPLES * SAMPLES
            alpha = (core + outline) / total
            grey = round(255 * outline / (core + outline)) if core + outline else 0
            row += bytes([grey, grey, grey, round(alpha * 255)])
        rows.append(row)
    return png(rows)


def main():
    folder = os.path.dirname(os.path.abspath(__file__))
    for angle in range(0, 360, 45):
        with open(os.path.join(folder, "cursor_resize%d.png" % angle), "wb") as out:
            out.write(render(resize_shape(angle)))
        with open(os.path.join(folder, "rotate%d.png" % angle), "wb") as out:
            out.write(render(rotate_shape(angle)))


if __name__ == "__main__":
    main()
