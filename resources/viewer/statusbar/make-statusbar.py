#!/usr/bin/env python3
"""Makes the pictures of the device status bar and navigation bar that the editor preview draws over a
phone-sized magazine, beside this script. Only the standard library is used.

Status bar pictures (PNG, 40 pixels high, drawn for a density of 2), each in a black ("_b", for dark text)
and a white ("_w") variant:
  wifi      signal bars and the wireless fan (left side)
  battery   a full battery (right side)
  941       the clock "9:41" (centre)
  wifi_x    the clock, for phones with a notch (left ear)
  battery_x signal bars, wireless fan and battery, for phones with a notch (right ear)
Navigation bar icons (SVG): triangle (back), square (recent), circle (home), dark grey for a light bar and
light grey ("_g") for a dark one."""
import math
import os
import struct
import zlib

HEIGHT = 40
SAMPLES = 4  # per axis, for smooth edges
COLOURS = {"b": (0, 0, 0), "w": (255, 255, 255)}


def png(width, rgba_rows):
    def chunk(kind, payload):
        return struct.pack(">I", len(payload)) + kind + payload + struct.pack(">I", zlib.crc32(kind + payload))

    raw = bytearray()
    for row in rgba_rows:
        raw.append(0)  # no filter
        raw += row
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, len(rgba_rows), 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def render(width, shapes, colour):
    """Rows of RGBA pixels: the colour where any shape covers the pixel, with coverage as opacity."""
    rows = []
    for y in range(HEIGHT):
        row = bytearray()
        for x in range(width):
            hits = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    px = x + (sx + 0.5) / SAMPLES
                    py = y + (sy + 0.5) / SAMPLES
                    if any(shape(px, py) for shape in shapes):
                        hits += 1
            row += bytes(colour) + bytes([round(255 * hits / SAMPLES ** 2)])
        rows.append(row)
    return rows


def rect(left, top, width, height):
    return lambda x, y: left <= x < left + width and top <= y < top + height


def frame(left, top, width, height, line):
    outer = rect(left, top, width, height)
    inner = rect(left + line, top + line, width - 2 * line, height - 2 * line)
    return lambda x, y: outer(x, y) and not inner(x, y)


def disc(cx, cy, radius):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2


def arc(cx, cy, inner, outer):
    """A ring segment of 90 degrees opening upwards from (cx, cy)."""
    def covers(x, y):
        distance = math.hypot(x - cx, y - cy)
        return inner <= distance <= outer and y < cy and abs(x - cx) <= (cy - y)
    return covers


# Seven segments a digit: top, top right, bottom right, bottom, bottom left, top left, middle.
DIGITS = {"1": "bc", "4": "bcfg", "9": "abcdfg"}


def digit(left, top, char, width=12, height=22, line=3):
    half = height // 2
    parts = {"a": rect(left, top, width, line), "b": rect(left + width - line, top, line, half),
             "c": rect(left + width - line, top + half, line, half), "d": rect(left, top + height - line, width, line),
             "e": rect(left, top + half, line, half), "f": rect(left, top, line, half),
             "g": rect(left, top + half - line // 2, width, line)}
    return [parts[segment] for segment in DIGITS[char]]


def clock(left):
    """ "9:41" from the left edge, 44 pixels wide."""
    return (digit(left, 9, "9") + [disc(left + 17.5, 15, 2), disc(left + 17.5, 27, 2)]
            + digit(left + 22, 9, "4") + digit(left + 32, 9, "1"))


def signal(left):
    """Four bars rising to the right, 22 pixels wide."""
    return [rect(left + 6 * i, 28 - 5 * (i + 1), 4, 5 * (i + 1)) for i in range(4)]


def fan(left):
    """The wireless fan, 26 pixels wide."""
    cx, cy = left + 13, 31
    return [disc(cx, cy - 2, 2.5), arc(cx, cy, 7, 10), arc(cx, cy, 13, 16), arc(cx, cy, 19, 22)]


def battery(left):
    """A full battery with its terminal, 34 pixels wide."""
    return [frame(left, 11, 30, 18, 2), rect(left + 4, 15, 22, 10), rect(left + 31, 16, 3, 8)]


PICTURES = {
    "wifi": (60, signal(4) + fan(30)),
    "battery": (40, battery(3)),
    "941": (50, clock(3)),
    "wifi_x": (50, clock(3)),
    "battery_x": (96, signal(2) + fan(28) + battery(58)),
}

SVG = """<svg xmlns="http://www.w3.org/2000/svg" width="48" height="48" viewBox="0 0 48 48">
  {shape}
</svg>
"""
ICONS = {
    "triangle": '<path d="M32 12 L32 36 L13 24 Z" fill="none" stroke="{colour}" stroke-width="3"'
                ' stroke-linejoin="round"/>',
    "square": '<rect x="14" y="14" width="20" height="20" rx="2" fill="none" stroke="{colour}" stroke-width="3"/>',
    "circle": '<circle cx="24" cy="24" r="11" fill="none" stroke="{colour}" stroke-width="3"/>',
}
ICON_COLOURS = {"": "#333333", "_g": "#bbbbbb"}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    for name, (width, shapes) in PICTURES.items():
        for suffix, colour in COLOURS.items():
            with open(os.path.join(here, "%s_%s.png" % (name, suffix)), "wb") as out:
                out.write(png(width, render(width, shapes, colour)))
    for name, shape in ICONS.items():
        for suffix, colour in ICON_COLOURS.items():
            with open(os.path.join(here, name + suffix + ".svg"), "w") as out:
                out.write(SVG.format(shape=shape.format(colour=colour)))


if __name__ == "__main__":
    main()
