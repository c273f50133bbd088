#!/usr/bin/env python3
"""Packs square RGBA pictures into an icon file whose entries are all uncompressed 32-bit
bitmaps with an AND mask. An entry stored as PNG (the usual form of a 256 px entry) is read
as a bitmap by GTK's icon loader, which then draws it as coloured noise.

Usage: pack_ico.py OUT.ico SIZE:RAW.rgba [SIZE:RAW.rgba ...]
Each RAW file holds SIZE x SIZE pixels, 8-bit R, G, B, A, top row first."""

import struct
import sys

HEADER_SIZE = 6
ENTRY_SIZE = 16
INFO_HEADER_SIZE = 40
LARGEST_SIZE = 256  # written as 0 in the directory


def bitmap_entry(size, rgba):
    if len(rgba) != size * size * 4:
        sys.exit(f"pack_ico.py: a {size} px picture needs {size * size * 4} bytes, got {len(rgba)}")
    mask_stride = ((size + 31) // 32) * 4
    pixels = bytearray()
    mask = bytearray()
    # Bitmap rows run from the bottom up; the pixels are B, G, R, A.
    for y in reversed(range(size)):
        row = rgba[y * size * 4:(y + 1) * size * 4]
        mask_row = bytearray(mask_stride)
        for x in range(size):
            r, g, b, a = row[x * 4:x * 4 + 4]
            pixels += bytes((b, g, r, a))
            if a == 0:
                mask_row[x // 8] |= 0x80 >> (x % 8)
        mask += mask_row
    info = struct.pack("<IiiHHIIiiII", INFO_HEADER_SIZE, size, size * 2, 1, 32, 0,
                       len(pixels) + len(mask), 0, 0, 0, 0)
    return info + bytes(pixels) + bytes(mask)


def main(argv):
    if len(argv) < 3:
        sys.exit(__doc__)
    images = []
    for argument in argv[2:]:
        size_text, path = argument.split(":", 1)
        size = int(size_text)
        if not 0 < size <= LARGEST_SIZE:
            sys.exit(f"pack_ico.py: size {size} is not 1 to {LARGEST_SIZE}")
        with open(path, "rb") as raw:
            images.append((size, bitmap_entry(size, raw.read())))
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = HEADER_SIZE + ENTRY_SIZE * len(images)
    for size, data in images:
        side = size % LARGEST_SIZE
        directory += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    with open(argv[1], "wb") as out:
        out.write(directory)
        for _, data in images:
            out.write(data)


if __name__ == "__main__":
    main(sys.argv)
