#!/usr/bin/env python3
"""Writes the named files of the picture corpus: small pictures of every format the program
reads, and the hostile files it must refuse (the files named by a hash beside them are inputs
the fuzz target found). The picture reader's fuzz target starts from it, and the tests
replay it (tests/core/picture_probe_test.cpp, tests/pictures/picture_reader_test.cpp).

Run from anywhere: python3 tests/data/make_picture_corpus.py
"""
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "picture-corpus")


def write(name, data):
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(data)


# ------------------------------------------------------------------------------------ PNG
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def png(width, height, colour, rows, depth=8, palette=None, idat=None):
    out = b"\x89PNG\r\n\x1a\n"
    out += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, depth, colour, 0, 0, 0))
    if palette:
        out += chunk(b"PLTE", palette)
    raw = b"".join(b"\0" + row for row in rows)
    out += chunk(b"IDAT", idat if idat is not None else zlib.compress(raw, 9))
    return out + chunk(b"IEND", b"")


# ------------------------------------------------------------------------------------ JPEG
def segment(marker, data):
    return bytes([0xFF, marker]) + struct.pack(">H", len(data) + 2) + data


def jpeg(width, height, data, extra=b""):
    """A grey baseline JPEG whose blocks are all mid-grey: one Huffman code each for a DC
    difference of 0 and for the end of block, so that every block is the two bits 00."""
    out = b"\xFF\xD8" + extra
    out += segment(0xDB, b"\x00" + bytes([1] * 64))
    out += segment(0xC0, struct.pack(">BHHB", 8, height, width, 1) + b"\x01\x11\x00")
    out += segment(0xC4, b"\x00" + bytes([1] + [0] * 15) + b"\x00")  # DC: 0 -> category 0
    out += segment(0xC4, b"\x10" + bytes([1] + [0] * 15) + b"\x00")  # AC: 0 -> end of block
    out += segment(0xDA, b"\x01\x01\x00\x00\x3F\x00")
    return out + data + b"\xFF\xD9"


def exif_orientation(value):
    tiff = b"II*\x00" + struct.pack("<I", 8) + struct.pack("<H", 1)
    tiff += struct.pack("<HHIHH", 0x0112, 3, 1, value, 0) + struct.pack("<I", 0)
    return segment(0xE1, b"Exif\x00\x00" + tiff)


def jpeg_blocks(width, height):
    blocks = ((width + 7) // 8) * ((height + 7) // 8)
    bits = "00" * blocks
    bits += "1" * (-len(bits) % 8)
    data = bytes(int(bits[i:i + 8], 2) for i in range(0, len(bits), 8))
    return data.replace(b"\xFF", b"\xFF\x00")


# ------------------------------------------------------------------------------------ GIF
def lzw(pixels, code_size):
    """Literal codes only, with a clear code before the table would grow past 12 bits."""
    clear, end = 1 << code_size, (1 << code_size) + 1
    width, free, codes = code_size + 1, clear + 2, [clear]
    first = True
    for p in pixels:
        codes.append((p, width))
        if not first:
            free += 1
            if free > (1 << width) - 1:
                if width < 12:
                    width += 1
                else:
                    codes.append((clear, width))
                    width, free, first = code_size + 1, clear + 2, True
                    continue
        first = False
    codes = [(c, code_size + 1) if isinstance(c, int) else c for c in codes]
    codes.append((end, width))
    value = bits = 0
    out = bytearray()
    for code, w in codes:
        value |= code << bits
        bits += w
        while bits >= 8:
            out.append(value & 0xFF)
            value >>= 8
            bits -= 8
    if bits:
        out.append(value & 0xFF)
    blocks = b""
    for i in range(0, len(out), 255):
        part = bytes(out[i:i + 255])
        blocks += bytes([len(part)]) + part
    return blocks + b"\x00"


def gif(version, width, height, frames, control=b""):
    out = version + struct.pack("<HHBBB", width, height, 0x81, 0, 0)  # 4-colour table
    out += bytes([0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255])
    for pixels in frames:
        out += control
        out += b"\x2C" + struct.pack("<HHHHB", 0, 0, width, height, 0)
        out += b"\x02" + lzw(pixels, 2)
    return out + b"\x3B"


# ------------------------------------------------------------------------------------ BMP
def bmp(width, height, bits, rows, palette=b"", colours=0, compression=0, masks=b""):
    header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, compression, 0, 2835, 2835,
                         colours, 0)
    pixels = b""
    for row in rows:
        pixels += row + b"\0" * (-len(row) % 4)
    offset = 14 + len(header) + len(masks) + len(palette)
    return (b"BM" + struct.pack("<IHHI", offset + len(pixels), 0, 0, offset) + header + masks +
            palette + pixels)


def dib_for_icon(width, height, bits, rows, palette, colours):
    header = struct.pack("<IiiHHIIiiII", 40, width, 2 * height, 1, bits, 0, 0, 0, 0, colours, 0)
    pixels = b"".join(row + b"\0" * (-len(row) % 4) for row in rows)
    mask = (b"\0" * ((width + 31) // 32 * 4)) * height
    return header + palette + pixels + mask


def icon(kind, width, height, image):
    entry = struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(image), 22)
    return struct.pack("<HHH", 0, kind, 1) + entry + image


# ------------------------------------------------------------------------------------ TIFF
def tiff(width, height, rgb):
    entries = [(256, 3, 1, width), (257, 3, 1, height), (258, 3, 1, 8), (259, 3, 1, 1),
               (262, 3, 1, 2), (273, 4, 1, 0), (277, 3, 1, 3), (278, 3, 1, height),
               (279, 4, 1, len(rgb))]
    ifd_size = 2 + 12 * len(entries) + 4
    data_offset = 8 + ifd_size
    out = b"II*\x00" + struct.pack("<I", 8) + struct.pack("<H", len(entries))
    for tag, kind, count, value in entries:
        if tag == 273:
            value = data_offset
        packed = struct.pack("<H", value) + b"\0\0" if kind == 3 else struct.pack("<I", value)
        out += struct.pack("<HHI", tag, kind, count) + packed
    return out + struct.pack("<I", 0) + rgb


# ------------------------------------------------------------------------------------ PCX
def pcx(width, height, planes, line_bytes, scanlines, palette=None):
    header = struct.pack("<BBBBHHHHHH", 10, 5, 1, 8, 0, 0, width - 1, height - 1, 72, 72)
    header += b"\0" * 48 + b"\0" + bytes([planes]) + struct.pack("<HH", line_bytes, 1)
    header += b"\0" * (128 - len(header))
    data = b""
    for line in scanlines:
        for byte in line:
            data += bytes([0xC1, byte]) if byte >= 0xC0 else bytes([byte])
    return header + data + (b"\x0C" + palette if palette else b"")


# ------------------------------------------------------------------------------------ TGA
def tga(kind, width, height, bits, data, map_type=0, map_first=0, map_length=0, map_bits=0,
        palette=b"", image_id=b""):
    header = struct.pack("<BBBHHBHHHHBB", len(image_id), map_type, kind, map_first, map_length,
                         map_bits, 0, 0, width, height, bits, 0x20)
    return header + image_id + palette + data


def main():
    os.makedirs(OUT, exist_ok=True)
    red, green, blue, white = b"\xFF\0\0", b"\0\xFF\0", b"\0\0\xFF", b"\xFF\xFF\xFF"

    # Pictures every decoder should take.
    write("photo.png", png(4, 3, 2, [red * 4, green * 4, blue * 4]))
    write("alpha.png", png(3, 3, 6, [b"\xFF\0\0\x80" * 3] * 3))
    write("palette.png", png(5, 2, 3, [b"\0\1\2\1\0", b"\2\2\2\2\2"], palette=red + green + blue))
    write("grey.jpg", jpeg(8, 8, jpeg_blocks(8, 8)))
    write("sideways.jpg", jpeg(16, 8, jpeg_blocks(16, 8), exif_orientation(6)))
    write("still.gif", gif(b"GIF87a", 3, 2, [[0, 1, 2, 3, 2, 1]]))
    control = b"\x21\xF9\x04\x01\x0A\x00\x03\x00"  # transparent colour 3
    write("animated.gif", gif(b"GIF89a", 2, 2, [[0, 1, 2, 3], [3, 2, 1, 0]], control))
    write("rgb.bmp", bmp(3, 2, 24, [blue[::-1] * 3, red[::-1] * 3]))
    # Two palette entries, and a pixel of value 200: the palette is filled for the decoder.
    write("few-colours.bmp", bmp(4, 2, 8, [b"\0\1\0\1", b"\1\0\xC8\0"],
                                 palette=b"\0\0\xFF\0" + b"\xFF\0\0\0", colours=2))
    # Three masks after the basic header, as Windows writes them.
    masks = struct.pack("<III", 0xF800, 0x07E0, 0x001F)
    write("bitfields.bmp", bmp(2, 2, 16, [b"\0\xF8\xE0\x07", b"\x1F\0\xFF\xFF"],
                               compression=3, masks=masks))
    core = struct.pack("<IHHHH", 12, 8, 2, 1, 1)
    write("core.bmp", b"BM" + struct.pack("<IHHI", 14 + 12 + 6 + 8, 0, 0, 32) + core +
          b"\0\0\0\xFF\xFF\xFF" + b"\xAA\0\0\0\x55\0\0\0")
    write("rgb.tif", tiff(3, 2, red * 3 + green * 3))
    write("icon.ico", icon(1, 4, 4, dib_for_icon(4, 4, 8, [b"\0\1\0\1"] * 4,
                                                  b"\0\0\0\0\xFF\xFF\xFF\0", 2)))
    write("png-icon.ico", icon(1, 4, 3, png(4, 3, 2, [red * 4, green * 4, blue * 4])))
    write("pointer.cur", icon(2, 4, 4, dib_for_icon(4, 4, 8, [b"\1\0\1\0"] * 4,
                                                     b"\0\0\0\0\xFF\xFF\xFF\0", 2)))
    write("grey.pgm", b"P5\n# made for the tests\n3 2\n255\n" + bytes([0, 128, 255, 255, 128, 0]))
    write("colour.ppm", b"P6 2 1 255\n" + red + blue)
    write("text.pgm", b"P2\n2 2\n15\n0 15\n15 0\n")
    write("text.ppm", b"P3\n# comment\n1 2 255\n255 0 0\n0 0 255\n")
    write("paletted.pcx", pcx(3, 2, 1, 4, [b"\0\1\2\0", b"\2\1\xC5\0"],
                              palette=(red + green + blue) + b"\0" * (768 - 9)))
    write("rgb.pcx", pcx(2, 2, 3, 2, [b"\xFF\0" + b"\0\xFF" + b"\0\0"] * 2))
    write("rgb.tga", tga(2, 3, 2, 24, (blue + green + red) * 2))
    write("rle.tga", tga(10, 4, 1, 32, b"\x83\0\0\xFF\xFF"))
    write("mapped.tga", tga(1, 2, 2, 8, b"\0\1\1\0", map_type=1, map_length=2, map_bits=24,
                            palette=b"\0\0\xFF" + b"\xFF\0\0"))
    write("lossless.webp", b"RIFF" + struct.pack("<I", 14) + b"WEBPVP8L" + struct.pack("<I", 5) +
          b"\x2F" + struct.pack("<I", (3 - 1) | (2 - 1) << 14) + b"\0")

    # Hostile files: each must be refused, quickly and with its message.
    # A TGA-shaped file named .jpg: one byte a pixel is two here, with no alpha channel for the
    # second byte, which the toolkit's TGA decoder then writes through a null pointer.
    write("tga-shaped.jpg", tga(1, 4, 2, 16, b"\x01\x80" * 8, map_type=1, map_length=2,
                                map_bits=24, palette=b"\0\0\xFF" + b"\xFF\0\0",
                                image_id=b"picture"))
    write("tga-hazard.tga", tga(1, 4, 2, 16, b"\x01\x80" * 8, map_type=1, map_length=2,
                                map_bits=24, palette=b"\0\0\xFF" + b"\xFF\0\0"))
    write("tga-map-start.tga", tga(1, 2, 2, 8, b"\0\1\1\0", map_type=1, map_first=5,
                                   map_length=2, map_bits=24, palette=b"\0" * 6))
    # 55 bytes that decode as 62733 x 4557 pixels.
    bomb = b"GIF89a" + struct.pack("<HHBBB", 62733, 4557, 0, 0, 0)
    bomb += b"\x2C" + struct.pack("<HHHHB", 0, 0, 62733, 4557, 0) + b"\x02\x1C" + b"\0" * 28
    write("gif-bomb.gif", bomb + b"\x00\x3B")
    code_size = bytearray(gif(b"GIF89a", 2, 2, [[0, 1, 2, 3]]))
    code_size[13 + 12 + 10] = 12  # after the header, the colour table and the descriptor
    write("gif-code-size.gif", bytes(code_size))
    # A PNG header claiming 8,000,000 x 8,000,000 pixels, in 67 bytes.
    write("png-8000000.png", png(8000000, 8000000, 0, [], idat=zlib.compress(b"\0" * 2, 9)))
    # A JPEG of 26000 x 26000 in 2.3 KB: its picture data ends long before its last block.
    write("jpeg-26000.jpg", jpeg(26000, 26000, b"\0" * 2100))
    write("bmp-rle.bmp", bmp(2, 2, 8, [b"\x02\x01", b"\x00\x01"], palette=b"\0" * 1024,
                             compression=1))
    write("bmp-huge.bmp", bmp(40000, 40000, 24, []))
    write("pcx-wide-lines.pcx", pcx(1, 2, 1, 65535, []))
    write("pnm-maxval-0.pgm", b"P5\n2 2\n0\n\0\0\0\0")
    write("ico-offset-inside.ico", icon(1, 4, 4, b"")[:18] + struct.pack("<I", 0) +
          dib_for_icon(4, 4, 8, [b"\0\0\0\0"] * 4, b"\0" * 1024, 0))


if __name__ == "__main__":
    main()
