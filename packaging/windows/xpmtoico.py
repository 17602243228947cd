#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the window icon, an XPM of at most 256 colours, as a Windows icon with one 8-bit
# (256-colour) image, the same bytes on every run:
#
#   xpmtoico.py ampacity.xpm ampacity.ico
#
# The XPM's "None" pixels are transparent in the icon's mask.
import re
import struct
import sys


def read_xpm(path):
    with open(path, encoding="ascii") as xpm:
        lines = re.findall(r'"([^"]*)"', xpm.read())
    width, height, colours, per_pixel = map(int, lines[0].split()[:4])
    palette = {}
    for line in lines[1 : 1 + colours]:
        key, value = line[:per_pixel], line[per_pixel:].split()
        colour = value[value.index("c") + 1]
        palette[key] = None if colour.lower() == "none" else int(colour.lstrip("#"), 16)
    rows = [
        [palette[row[x : x + per_pixel]] for x in range(0, width * per_pixel, per_pixel)]
        for row in lines[1 + colours : 1 + colours + height]
    ]
    return width, height, rows


def ico(width, height, rows):
    colours = sorted({pixel for row in rows for pixel in row if pixel is not None})
    if len(colours) > 256 or width % 32 or width > 256 or height > 256:
        sys.exit("xpmtoico: the icon needs at most 256 colours and a width of 32, 64, ...")
    index = {colour: i for i, colour in enumerate(colours)}
    palette = b"".join(struct.pack("<BBBx", c & 0xFF, c >> 8 & 0xFF, c >> 16) for c in colours)
    palette += bytes(4 * (256 - len(colours)))
    # Rows bottom-up, as a DIB keeps them; the mask has a set bit where the icon is transparent.
    pixels = b"".join(bytes(index.get(p, 0) for p in row) for row in reversed(rows))
    mask = b"".join(
        int("".join("1" if p is None else "0" for p in row), 2).to_bytes(width // 8, "big")
        for row in reversed(rows)
    )
    header = struct.pack("<IiiHHIIiiII", 40, width, 2 * height, 1, 8, 0, 0, 0, 0, 256, 0)
    image = header + palette + pixels + mask
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 8, len(image), 6 + 16)
    return directory + entry + image


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: xpmtoico.py ICON.xpm ICON.ico")
    data = ico(*read_xpm(sys.argv[1]))
    with open(sys.argv[2], "wb") as out:
        out.write(data)


if __name__ == "__main__":
    main()
