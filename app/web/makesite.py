#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Finishes the site folder: the service worker, which names its cache by the contents of the
# files it keeps, and the icons, drawn from the window icon pixel for pixel at 6 and 16 times its
# size. The same files give the same bytes.
#
#   makesite.py SITE ICON.xpm SW.js.in FILE...
import hashlib
import json
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "packaging", "windows"))
from xpmtoico import read_xpm  # noqa: E402


def png(width, height, rows, scale):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    raw = b""
    for row in rows:
        line = b"".join(
            (struct.pack(">I", pixel << 8 | 0xFF) if pixel is not None else bytes(4)) * scale
            for pixel in row
        )
        raw += (b"\0" + line) * scale
    header = struct.pack(">IIBBBBB", width * scale, height * scale, 8, 6, 0, 0, 0)
    return (
        b"\x89PNG\r\n\x1a\n"
        + chunk(b"IHDR", header)
        + chunk(b"IDAT", zlib.compress(raw, 9))
        + chunk(b"IEND", b"")
    )


def main():
    if len(sys.argv) < 4:
        sys.exit("usage: makesite.py SITE ICON.xpm SW.js.in FILE...")
    site, icon, template, files = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:]
    width, height, rows = read_xpm(icon)
    for size in (192, 512):
        with open(os.path.join(site, f"ampacity-{size}.png"), "wb") as out:
            out.write(png(width, height, rows, size // width))
    kept = ["./"] + sorted(files)
    digest = hashlib.sha256()
    for name in sorted(files):
        with open(os.path.join(site, name), "rb") as content:
            digest.update(name.encode() + b"\0" + content.read())
    with open(template, encoding="utf-8") as source:
        worker = source.read()
    worker = worker.replace("@SITE_HASH@", digest.hexdigest()[:16])
    worker = worker.replace("@SITE_FILES@", ", ".join(json.dumps(name) for name in kept))
    with open(os.path.join(site, "sw.js"), "w", encoding="utf-8") as out:
        out.write(worker)


main()
