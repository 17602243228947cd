#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# The time a release is stamped with, in the files that keep one: SOURCE_DATE_EPOCH where set, as
# reproducible builds define it, or else the date of the newest entry in the Debian changelog,
# which the Debian package takes too. Run as a program, it gives the files that time:
#
#   releasetime.py CHANGELOG FILE...
import email.utils
import os
import sys


def release_time(changelog):
    if "SOURCE_DATE_EPOCH" in os.environ:
        return int(os.environ["SOURCE_DATE_EPOCH"])
    with open(changelog, encoding="utf-8") as lines:
        trailer = next(line for line in lines if line.startswith(" -- "))
    return int(email.utils.parsedate_to_datetime(trailer.split(">", 1)[1].strip()).timestamp())


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit("usage: releasetime.py CHANGELOG FILE...")
    time = release_time(sys.argv[1])
    for path in sys.argv[2:]:
        os.utime(path, (time, time))
