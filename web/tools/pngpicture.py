#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Vychisleniya developers
# SPDX-License-Identifier: MIT
"""Turns the window's 24-bit BMP pictures into PNG files with exactly the same pixels.

The page sends a quarter of the bytes this way; nothing is scaled, blended or tagged with a
colour profile (the BMP has none either), so every browser shows the designed pixels.
"""

import struct
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"


def read_bmp(data):
    """(width, height, rows of RGB bytes, top row first) of an uncompressed 24-bit BMP."""
    if data[:2] != b"BM":
        raise ValueError("not a BMP file")
    offset, = struct.unpack_from("<I", data, 10)
    width, height, _, bits, compression = struct.unpack_from("<iiHHI", data, 18)
    if bits != 24 or compression != 0 or width <= 0 or height == 0:
        raise ValueError("not an uncompressed 24-bit BMP")
    stride = (width * 3 + 3) // 4 * 4
    rows = []
    for y in range(abs(height)):
        # A positive height stores the bottom row first.
        line = abs(height) - 1 - y if height > 0 else y
        start = offset + line * stride
        bgr = data[start:start + width * 3]
        if len(bgr) != width * 3:
            raise ValueError("the BMP file is cut short")
        rgb = bytearray(len(bgr))
        rgb[0::3], rgb[1::3], rgb[2::3] = bgr[2::3], bgr[1::3], bgr[0::3]
        rows.append(bytes(rgb))
    return width, abs(height), rows


def _filtered(row, previous):
    """The row under each of PNG's five filters; the smallest sum of signed bytes wins."""
    left = bytes(3) + row[:-3]
    up = previous
    upper_left = bytes(3) + previous[:-3]

    def paeth(a, b, c):
        p = a + b - c
        pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
        return a if pa <= pb and pa <= pc else (b if pb <= pc else c)

    candidates = [
        bytes([0]) + row,
        bytes([1]) + bytes((x - a) & 255 for x, a in zip(row, left)),
        bytes([2]) + bytes((x - b) & 255 for x, b in zip(row, up)),
        bytes([3]) + bytes((x - (a + b) // 2) & 255 for x, a, b in zip(row, left, up)),
        bytes([4]) + bytes((x - paeth(a, b, c)) & 255
                           for x, a, b, c in zip(row, left, up, upper_left)),
    ]
    return min(candidates, key=lambda line: sum(v if v < 128 else 256 - v for v in line[1:]))


def _chunk(kind, body):
    return (struct.pack(">I", len(body)) + kind + body
            + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))


def png(width, height, rows):
    """An 8-bit RGB PNG of the rows, with no colour profile, gamma or other ancillary chunk."""
    previous = bytes(width * 3)
    raw = bytearray()
    for row in rows:
        raw += _filtered(row, previous)
        previous = row
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (SIGNATURE + _chunk(b"IHDR", header) + _chunk(b"IDAT", zlib.compress(bytes(raw), 9))
            + _chunk(b"IEND", b""))


def bmp_to_png(data):
    return png(*read_bmp(data))
