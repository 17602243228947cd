#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Gives an installer that wixl made its package code and the time of the release (releasetime.py)
# as its time of creation and of last save, in place of the random code and the clock's time that
# wixl writes, so that the same files give the same installer:
#
#   msistamp.py AMPACITY.msi PACKAGE_CODE CHANGELOG
#
# An .msi is an OLE compound file; these three are properties of its summary information stream,
# a property set, and the new values are as long as the old, so they are written in place.
import struct
import sys

from releasetime import release_time

END_OF_CHAIN = 0xFFFFFFFA  # and above: the end of a chain, or an unused sector


def stream_offsets(data, name):
    """Where in the file each byte of the stream NAME is."""
    sector = 1 << struct.unpack_from("<H", data, 30)[0]
    mini = 1 << struct.unpack_from("<H", data, 32)[0]
    directory_start, _, cutoff, minifat_start = struct.unpack_from("<IIII", data, 48)
    difat_start, difat_count = struct.unpack_from("<II", data, 68)

    def at(number):
        return (number + 1) * sector

    def words(numbers):
        return [w for n in numbers for w in struct.unpack_from(f"<{sector // 4}I", data, at(n))]

    fat_sectors = list(struct.unpack_from("<109I", data, 76))
    number = difat_start
    for _ in range(difat_count):
        more = struct.unpack_from(f"<{sector // 4}I", data, at(number))
        fat_sectors += more[:-1]
        number = more[-1]
    fat = words(n for n in fat_sectors if n < END_OF_CHAIN)

    def chain(start, table):
        while start < END_OF_CHAIN:
            yield start
            start = table[start]

    entries = []
    for number in chain(directory_start, fat):
        for offset in range(at(number), at(number) + sector, 128):
            length, _, _, _, _ = struct.unpack_from("<HBBII", data, offset + 64)
            start, size = struct.unpack_from("<II", data, offset + 116)
            title = data[offset : offset + max(length - 2, 0)].decode("utf-16-le")
            entries.append((title, start, size))
    found = [entry for entry in entries if entry[0] == name]
    if not found:
        sys.exit(f"msistamp: no stream {name!r}")
    _, start, size = found[0]
    if size >= cutoff:
        offsets = [at(n) + i for n in chain(start, fat) for i in range(sector)]
    else:
        ministream = list(chain(entries[0][1], fat))
        minifat = words(chain(minifat_start, fat))
        offsets = []
        for n in chain(start, minifat):
            for i in range(n * mini, (n + 1) * mini):
                offsets.append(at(ministream[i // sector]) + i % sector)
    return offsets[:size]


def main():
    if len(sys.argv) != 4:
        sys.exit("usage: msistamp.py AMPACITY.msi PACKAGE_CODE CHANGELOG")
    path, code, changelog = sys.argv[1:]
    with open(path, "rb") as msi:
        data = bytearray(msi.read())
    offsets = stream_offsets(data, "\x05SummaryInformation")
    stream = bytearray(data[i] for i in offsets)

    # The first section's properties: a table of (id, offset), each value a type and its data.
    section = struct.unpack_from("<I", stream, 44)[0]
    count = struct.unpack_from("<I", stream, section + 4)[0]
    properties = dict(struct.unpack_from(f"<{2 * count}I", stream, section + 8)[i : i + 2]
                      for i in range(0, 2 * count, 2))
    filetime = (release_time(changelog) + 11644473600) * 10_000_000
    revision, created, saved = 9, 12, 13
    code = ("{%s}" % code.strip("{}").upper()).encode("ascii") + b"\0"
    at = section + properties[revision]
    if struct.unpack_from("<II", stream, at) != (30, len(code)):
        sys.exit("msistamp: the package code is not a string of a GUID's length")
    stream[at + 8 : at + 8 + len(code)] = code
    for stamp in (created, saved):
        at = section + properties[stamp]
        if struct.unpack_from("<I", stream, at)[0] != 64:
            sys.exit("msistamp: a time of the summary information is no FILETIME")
        struct.pack_into("<Q", stream, at + 4, filetime)

    for offset, byte in zip(offsets, stream):
        data[offset] = byte
    with open(path, "wb") as msi:
        msi.write(data)


main()
