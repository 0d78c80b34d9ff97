#!/usr/bin/env python3
"""Makes the device frames the editor preview draws around a phone-sized magazine, beside this script:
mockup_<frame>.png for the frames of the device list (x, 5, 6, 6plus, xr, xsplus). Each is a phone lying on
its side (landscape), a dark body with a transparent screen in the middle; the screen takes 1/1.12 of the
width and 1/1.24 of the height, as the preview sizes the frame around the magazine. Frames whose name
starts with "x" have a notch at the left edge of the screen, the others a home button at the right.
Only the standard library is used."""
import os
import struct
import zlib

WIDTH, HEIGHT = 448, 240
SCREEN_W, SCREEN_H = WIDTH / 1.12, HEIGHT / 1.24
BODY = {"x": (30, 30, 34), "5": (210, 210, 214), "6": (200, 200, 204), "6plus": (190, 190, 196),
        "xr": (40, 60, 110), "xsplus": (60, 60, 64)}


def png(rows):
    def chunk(kind, payload):
        return struct.pack(">I", len(payload)) + kind + payload + struct.pack(">I", zlib.crc32(kind + payload))

    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def inside_rounded(x, y, left, top, width, height, radius):
    cx = min(max(x, left + radius), left + width - radius)
    cy = min(max(y, top + radius), top + height - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2


def frame(name):
    body = BODY[name]
    left, top = (WIDTH - SCREEN_W) / 2, (HEIGHT - SCREEN_H) / 2
    notch = name.startswith("x")
    rows = []
    for y in range(HEIGHT):
        row = bytearray()
        for x in range(WIDTH):
            px, py = x + 0.5, y + 0.5
            on_body = inside_rounded(px, py, 0, 0, WIDTH, HEIGHT, HEIGHT * 0.16)
            in_screen = inside_rounded(px, py, left, top, SCREEN_W, SCREEN_H, HEIGHT * (0.08 if notch else 0.01))
            if notch and left <= px < left + 14 and abs(py - HEIGHT / 2) < SCREEN_H * 0.28:
                in_screen = False
            if not notch and (px - (WIDTH - left / 2)) ** 2 + (py - HEIGHT / 2) ** 2 < (left * 0.3) ** 2:
                row += bytes((120, 120, 124, 255))
                continue
            row += bytes(body + (255,)) if on_body and not in_screen else bytes(4)
        rows.append(row)
    return png(rows)


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    for name in BODY:
        with open(os.path.join(here, "mockup_%s.png" % name), "wb") as out:
            out.write(frame(name))
