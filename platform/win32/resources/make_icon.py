#!/usr/bin/env python3
"""Draws the application icon, a silver sword on a blue disk, and writes it as
a .ico file with 16, 32 and 48 pixel images in 16 colours (4 bits per pixel).

usage: make_icon.py OUTPUT.ico
"""

import struct
import sys

# The standard 16-colour palette, as (red, green, blue).
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
NAVY, OLIVE, SILVER, GREY, BLUE, YELLOW, WHITE = 4, 3, 7, 8, 12, 11, 15
TRANSPARENT = None

SIZES = (16, 32, 48)


def colour_at(x, y):
    """The colour at a point of the design; x and y run from -1 to 1, y down."""
    if x * x + y * y > 0.97 ** 2:
        return TRANSPARENT
    if (x - 0.0) ** 2 + (y - 0.78) ** 2 <= 0.12 ** 2:
        return YELLOW  # pommel
    if abs(x) <= 0.08 and 0.44 <= y <= 0.72:
        return OLIVE  # grip
    if abs(x) <= 0.46 and 0.32 <= y <= 0.44:
        return YELLOW  # cross-guard
    tip_half_width = 0.11 * (y + 0.86) / 0.14 if y < -0.72 else 0.11
    if -0.86 <= y <= 0.32 and abs(x) <= tip_half_width:
        return WHITE if x < 0.0 else SILVER  # blade, lit from the left
    if x * x + y * y > 0.84 ** 2:
        return NAVY  # rim
    return BLUE


def image(size):
    """One icon image: BITMAPINFOHEADER, palette, colour rows, mask rows (bottom up)."""
    def centre(i):
        return (i + 0.5) / size * 2.0 - 1.0

    pixels = [[colour_at(centre(col), centre(row)) for col in range(size)] for row in range(size)]
    colour_row_bytes = (size * 4 + 31) // 32 * 4
    mask_row_bytes = (size + 31) // 32 * 4
    colour_rows = bytearray()
    mask_rows = bytearray()
    for row in reversed(pixels):
        line = bytearray(colour_row_bytes)
        mask = bytearray(mask_row_bytes)
        for col, colour in enumerate(row):
            if colour is TRANSPARENT:
                mask[col // 8] |= 0x80 >> (col % 8)
                colour = 0
            line[col // 2] |= colour << (4 if col % 2 == 0 else 0)
        colour_rows += line
        mask_rows += mask
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 4, 0,
                         len(colour_rows) + len(mask_rows), 0, 0, 16, 0)
    palette = b''.join(struct.pack('<BBBB', b, g, r, 0) for r, g, b in PALETTE)
    return header + palette + bytes(colour_rows) + bytes(mask_rows)


def icon_file():
    images = [image(size) for size in SIZES]
    directory = struct.pack('<HHH', 0, 1, len(images))
    offset = len(directory) + 16 * len(images)
    entries = b''
    for size, data in zip(SIZES, images):
        entries += struct.pack('<BBBBHHII', size, size, 16, 0, 1, 4, len(data), offset)
        offset += len(data)
    return directory + entries + b''.join(images)


if __name__ == '__main__':
    with open(sys.argv[1], 'wb') as output:
        output.write(icon_file())
