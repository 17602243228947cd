#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Finishes the site folder with the service worker, which names its cache by the contents of the
# files it keeps. The same files give the same bytes.
#
#   makesite.py SITE SW.js.in FILE...
import hashlib
import json
import os
import sys


def main():
    if len(sys.argv) < 3:
        sys.exit("usage: makesite.py SITE SW.js.in FILE...")
    site, template, files = sys.argv[1], sys.argv[2], sys.argv[3:]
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
