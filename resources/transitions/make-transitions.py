#!/usr/bin/env python3
"""Makes the mask clips of the video-mask page changer: for each transition a folder of short grey-scale
JPEG frames (black hides the page that is left, white shows it gone), and transitions.qrc listing them.

Run from anywhere: python3 make-transitions.py. Only the standard library is used (the JPEG writer below is
a small baseline encoder), so the clips can be made again on any machine.
"""
import math
import os
import struct

WIDTH, HEIGHT = 128, 72
FRAMES = 16
QUALITY_TABLE = [  # the usual luminance table at a high quality, in natural order
    3, 2, 2, 3, 5, 8, 10, 12, 2, 2, 3, 4, 5, 12, 12, 11, 3, 3, 3, 5, 8, 11, 14, 11,
    3, 3, 4, 6, 10, 17, 16, 12, 4, 4, 7, 11, 14, 22, 21, 15, 5, 7, 11, 13, 16, 21, 23, 18,
    10, 13, 16, 17, 21, 24, 24, 20, 14, 18, 19, 20, 22, 20, 21, 20]
ZIGZAG = sorted(range(64), key=lambda i: (i // 8 + i % 8, (i // 8) if (i // 8 + i % 8) % 2 else (i % 8)))
COS = [[math.cos((2 * x + 1) * u * math.pi / 16) for x in range(8)] for u in range(8)]


def huffman_table(symbols, length):
    """Canonical codes of one length for every symbol (valid, if not the smallest, for any data)."""
    bits = [0] * 16
    bits[length - 1] = len(symbols)
    return bits, symbols, {s: (i, length) for i, s in enumerate(symbols)}


DC_BITS, DC_VALUES, DC_CODES = huffman_table(list(range(12)), 4)
AC_SYMBOLS = [0x00, 0xF0] + [(run << 4) | size for run in range(16) for size in range(1, 11)]
AC_BITS, AC_VALUES, AC_CODES = huffman_table(AC_SYMBOLS, 8)


class BitWriter:
    def __init__(self):
        self.data = bytearray()
        self.value = 0
        self.count = 0

    def write(self, value, length):
        self.value = (self.value << length) | (value & ((1 << length) - 1))
        self.count += length
        while self.count >= 8:
            byte = (self.value >> (self.count - 8)) & 0xFF
            self.data.append(byte)
            if byte == 0xFF:
                self.data.append(0)
            self.count -= 8
        self.value &= (1 << self.count) - 1

    def flush(self):
        if self.count:
            self.write((1 << (8 - self.count)) - 1, 8 - self.count)
        return bytes(self.data)


def magnitude(value):
    size = abs(value).bit_length()
    return size, (value if value >= 0 else value + (1 << size) - 1)


def block_coefficients(block):
    if min(block) == max(block):
        coefficients = [0] * 64
        coefficients[0] = round((block[0] - 128) * 8 / QUALITY_TABLE[0])
        return coefficients
    rows = [[sum(COS[u][x] * (block[y * 8 + x] - 128) for x in range(8)) for u in range(8)] for y in range(8)]
    result = [0] * 64
    for v in range(8):
        for u in range(8):
            total = sum(COS[v][y] * rows[y][u] for y in range(8))
            scale = (0.5 if u == 0 else 1 / math.sqrt(2)) * (0.5 if v == 0 else 1 / math.sqrt(2))
            result[v * 8 + u] = round(total * scale * 0.5 / QUALITY_TABLE[v * 8 + u])
    return result


def encode_jpeg(pixels):
    writer = BitWriter()
    previous_dc = 0
    for by in range(0, HEIGHT, 8):
        for bx in range(0, WIDTH, 8):
            block = [pixels[(by + y) * WIDTH + bx + x] for y in range(8) for x in range(8)]
            coefficients = block_coefficients(block)
            size, bits = magnitude(coefficients[0] - previous_dc)
            previous_dc = coefficients[0]
            writer.write(*DC_CODES[size])
            writer.write(bits, size)
            run = 0
            for index in ZIGZAG[1:]:
                value = coefficients[index]
                if value == 0:
                    run += 1
                    continue
                while run > 15:
                    writer.write(*AC_CODES[0xF0])
                    run -= 16
                size, bits = magnitude(max(-1023, min(1023, value)))
                writer.write(*AC_CODES[(run << 4) | size])
                writer.write(bits, size)
                run = 0
            if run:
                writer.write(*AC_CODES[0x00])
    entropy = writer.flush()

    def segment(marker, payload):
        return struct.pack(">HH", marker, len(payload) + 2) + payload

    header = b"\xff\xd8" + segment(0xFFE0, b"JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00")
    header += segment(0xFFDB, bytes([0] + [QUALITY_TABLE[i] for i in ZIGZAG]))
    header += segment(0xFFC0, struct.pack(">BHHB", 8, HEIGHT, WIDTH, 1) + bytes([1, 0x11, 0]))
    header += segment(0xFFC4, bytes([0x00] + DC_BITS + DC_VALUES))
    header += segment(0xFFC4, bytes([0x10] + AC_BITS + AC_VALUES))
    header += segment(0xFFDA, bytes([1, 1, 0x00, 0, 63, 0]))
    return header + entropy + b"\xff\xd9"


def noise(seed, x, y):
    """Repeatable pseudo-random value in 0..1 for a whole-number point."""
    h = (x * 374761393 + y * 668265263 + seed * 982451653) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    return (h ^ (h >> 16)) / 0xFFFFFFFF


def smooth_noise(x, y, cell):
    gx, gy = x / cell, y / cell
    x0, y0 = int(gx), int(gy)
    fx, fy = gx - x0, gy - y0
    top = noise(1, x0, y0) * (1 - fx) + noise(1, x0 + 1, y0) * fx
    bottom = noise(1, x0, y0 + 1) * (1 - fx) + noise(1, x0 + 1, y0 + 1) * fx
    return top * (1 - fy) + bottom * fy


# For each transition, the time (0..1) at which a pixel turns white.
def arrows(x, y):
    return 0.7 * x / WIDTH + 0.3 * abs(((y * 3 / HEIGHT) % 1) - 0.5) * 2


def burn(x, y):
    return 0.65 * smooth_noise(x, y, 16) + 0.35 * smooth_noise(x, y, 5)


def cards(x, y):
    column, row = x * 4 // WIDTH, y * 3 // HEIGHT
    return (row * 4 + (column if row % 2 == 0 else 3 - column)) / 12


def circles(x, y):
    centres = [(noise(2, i, 0) * WIDTH, noise(3, i, 0) * HEIGHT) for i in range(7)]
    nearest = min(math.hypot(x - cx, y - cy) for cx, cy in centres)
    return min(1, nearest / (0.6 * WIDTH))


def drip(x, y):
    speed = 0.6 + 0.8 * noise(4, x // 8, 0)
    return min(1, (y / HEIGHT) / speed)


def dynamic(x, y):
    return min(1, max(0, (x + y) / (WIDTH + HEIGHT) + 0.06 * math.sin(y / 4.0)))


def shatter(x, y):
    cell = 16
    cx, cy = x // cell, y // cell
    lower = (x % cell) > (y % cell)
    return noise(5, cx * 2 + lower, cy)


def spiral(x, y):
    dx, dy = x - WIDTH / 2, y - HEIGHT / 2
    angle = (math.atan2(dy, dx) / (2 * math.pi)) % 1
    radius = math.hypot(dx, dy) / math.hypot(WIDTH / 2, HEIGHT / 2)
    return (angle + radius) / 2


def stripes(x, y):
    return (x % 16) / 16 if (x // 16) % 2 == 0 else 1 - (x % 16 + 1) / 16


TRANSITIONS = [("Arrows", arrows), ("Burn", burn), ("Cards", cards), ("Circles", circles), ("Drip", drip),
               ("Dynamic", dynamic), ("Shatter", shatter), ("Spiral", spiral), ("Stripes", stripes)]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    files = []
    for name, turn_time in TRANSITIONS:
        folder = os.path.join(here, name)
        os.makedirs(folder, exist_ok=True)
        times = [turn_time(x, y) for y in range(HEIGHT) for x in range(WIDTH)]
        for frame in range(FRAMES):
            progress = (frame + 1) / FRAMES
            pixels = [255 if t < progress or frame == FRAMES - 1 else 0 for t in times]
            file_name = "frame_%03d.jpg" % frame
            with open(os.path.join(folder, file_name), "wb") as out:
                out.write(encode_jpeg(pixels))
            files.append("%s/%s" % (name, file_name))
    with open(os.path.join(here, "transitions.qrc"), "w") as qrc:
        qrc.write("<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n")
        qrc.write("    <qresource prefix=\"/resources/transitions\">\n")
        for path in files:
            qrc.write("        <file>%s</file>\n" % path)
        qrc.write("    </qresource>\n</RCC>\n")


if __name__ == "__main__":
    main()
