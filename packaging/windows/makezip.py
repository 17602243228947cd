#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes a zip of the given files, each under its own name and in the given order, with the time
# of the release (releasetime.py) and fixed permissions, so that the same files give the same zip:
#
#   makezip.py OUT.zip debian/changelog FILE...
import os
import sys
import time
import zipfile

from releasetime import release_time


def main():
    if len(sys.argv) < 4:
        sys.exit("usage: makezip.py OUT.zip CHANGELOG FILE...")
    out, changelog, files = sys.argv[1], sys.argv[2], sys.argv[3:]
    # A zip keeps local time to two seconds, without a zone: the release time in UTC.
    date = time.gmtime(release_time(changelog))[:6]
    with zipfile.ZipFile(out + ".new", "w", zipfile.ZIP_DEFLATED, compresslevel=9) as archive:
        for path in files:
            entry = zipfile.ZipInfo(os.path.basename(path), date)
            entry.compress_type = zipfile.ZIP_DEFLATED
            entry.external_attr = 0o644 << 16
            with open(path, "rb") as content:
                archive.writestr(entry, content.read())
    os.replace(out + ".new", out)


main()
