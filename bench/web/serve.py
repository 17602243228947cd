# SPDX-License-Identifier: GPL-3.0-or-later
"""Serves a site on 127.0.0.1 as a static host does: gzip to a browser that accepts it, an ETag
and ten minutes of freshness (GitHub Pages' max-age), and counts what it sends.

    with Site(["folder", "fallback folder"]) as site:
        site.url, site.reset(), site.wait_quiet(1.0), site.sent  # {path: bytes on the wire}

A path is looked up in each folder in turn, so that bench/web/anchor/ can be served beside the
site's own style sheet and icons. Each file is compressed once, at gzip's level 9 with no time
stamp, so the same file gives the same bytes on every run.
"""
import gzip
import hashlib
import http.server
import mimetypes
import os
import sys
import threading
import time
import urllib.parse

COMPRESSED = ("text/", "application/javascript", "application/wasm", "application/json",
              "application/manifest+json", "image/svg+xml")


class _Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"  # keep-alive, as every browser and host speaks it

    def log_message(self, *args):
        pass

    def setup(self):
        super().setup()
        site, handler = self.server.site, self

        class Counted:
            # Everything written to the socket, status line and headers included.
            def __init__(self, raw):
                self.raw = raw

            def write(self, data):
                site._count(handler.path_counted, len(data))
                return self.raw.write(data)

            def __getattr__(self, name):
                return getattr(self.raw, name)

        self.path_counted = "?"
        self.wfile = Counted(self.wfile)

    def do_GET(self):
        site = self.server.site
        path = urllib.parse.urlsplit(self.path).path
        self.path_counted = path
        with site._busy():
            found = site._file(path)
            if found is None:
                body = b"Not found\n"
                self.send_response(404)
                self.send_header("Content-Type", "text/plain")
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                self.wfile.write(body)
                return
            kind, plain, packed, tag = found
            wants_gzip = packed is not None and "gzip" in self.headers.get("Accept-Encoding", "")
            body = packed if wants_gzip else plain
            tag = f'"{tag}{"-gz" if wants_gzip else ""}"'
            self.send_response(304 if self.headers.get("If-None-Match") == tag else 200)
            self.send_header("Content-Type", kind)
            self.send_header("Cache-Control", "max-age=600")
            self.send_header("ETag", tag)
            if packed is not None:
                self.send_header("Vary", "Accept-Encoding")
            if wants_gzip:
                self.send_header("Content-Encoding", "gzip")
            if self.headers.get("If-None-Match") == tag:
                self.send_header("Content-Length", "0")
                self.end_headers()
                return
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)


class _Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        # A browser that is ended while its service worker still fetches hangs up on us.
        if not isinstance(sys.exc_info()[1], ConnectionError):
            super().handle_error(request, client_address)


class Site:
    def __init__(self, roots):
        self.roots = [os.path.abspath(root) for root in roots]
        self.sent = {}
        self._files = {}
        self._lock = threading.Lock()
        self._in_flight = 0
        self._last = time.monotonic()
        self._server = None
        self._thread = None

    def __enter__(self):
        self._server = _Server(("127.0.0.1", 0), _Handler)
        self._server.site = self
        self._thread = threading.Thread(target=self._server.serve_forever)
        self._thread.start()
        self.url = f"http://127.0.0.1:{self._server.server_address[1]}/"
        return self

    def __exit__(self, *exc):
        self._server.shutdown()
        self._server.server_close()
        self._thread.join()

    def reset(self):
        """Forgets what was sent so far."""
        with self._lock:
            self.sent = {}

    def wait_quiet(self, quiet, timeout=30.0):
        """Waits until no request has been open for QUIET seconds; False after TIMEOUT."""
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            with self._lock:
                idle = self._in_flight == 0 and time.monotonic() - self._last >= quiet
            if idle:
                return True
            time.sleep(0.05)
        return False

    def _count(self, path, size):
        with self._lock:
            self.sent[path] = self.sent.get(path, 0) + size
            self._last = time.monotonic()

    def _busy(self):
        site = self

        class Busy:
            def __enter__(self):
                with site._lock:
                    site._in_flight += 1
                    site._last = time.monotonic()

            def __exit__(self, *exc):
                with site._lock:
                    site._in_flight -= 1
                    site._last = time.monotonic()

        return Busy()

    def _file(self, path):
        if path.endswith("/"):
            path += "index.html"
        with self._lock:
            if path in self._files:
                return self._files[path]
        found = None
        for root in self.roots:
            name = os.path.realpath(os.path.join(root, path.lstrip("/")))
            if name.startswith(root + os.sep) and os.path.isfile(name):
                with open(name, "rb") as file:
                    plain = file.read()
                kind = mimetypes.guess_type(name)[0] or "application/octet-stream"
                packed = None
                if kind.startswith(COMPRESSED):
                    packed = gzip.compress(plain, compresslevel=9, mtime=0)
                    if len(packed) >= len(plain):
                        packed = None
                if kind.startswith("text/") or kind == "application/javascript":
                    kind += "; charset=utf-8"
                found = (kind, plain, packed, hashlib.sha256(plain).hexdigest()[:16])
                break
        with self._lock:
            self._files[path] = found
        return found
