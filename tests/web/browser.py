# SPDX-License-Identifier: GPL-3.0-or-later
"""The page as a user gets it: the built site served on 127.0.0.1 and opened in Debian's Chromium,
driven by real input through the DevTools protocol. Everything started here is ended on leaving
its `with` block."""
import contextlib
import functools
import http.server
import os
import shutil
import tempfile
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

SITE = os.environ.get("AMPACITY_SITE", "")

# Closed network: no call home, no component updates, no QUIC probes.
CHROMIUM_FLAGS = [
    "--no-sandbox",
    "--disable-gpu",
    "--disable-quic",
    "--no-first-run",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--disable-dev-shm-usage",
]


class _Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def end_headers(self):
        # As a static host would: the files may be cached, but are checked again.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()


class Site:
    """The site's folder served on a free port of 127.0.0.1. stop() cuts the network, as far as
    the page can tell; start() serves it again on the same port."""

    def __init__(self, folder=None):
        self.folder = folder or SITE
        self.requests = []
        self._server = None
        self.port = 0

    def start(self):
        site = self

        class Handler(_Quiet):
            def do_GET(self):
                site.requests.append(self.path)
                super().do_GET()

        handler = functools.partial(Handler, directory=self.folder)
        self._server = http.server.ThreadingHTTPServer(("127.0.0.1", self.port), handler)
        self._server.daemon_threads = True
        self.port = self._server.server_address[1]
        self._thread = threading.Thread(target=self._server.serve_forever, daemon=True)
        self._thread.start()
        return self

    def stop(self):
        if self._server:
            self._server.shutdown()
            self._server.server_close()
            self._thread.join()
            self._server = None

    @property
    def url(self):
        return f"http://127.0.0.1:{self.port}/"

    def __enter__(self):
        return self.start()

    def __exit__(self, *exc):
        self.stop()


@contextlib.contextmanager
def chromium(width=1024, height=768, headless=True, flags=(), profile=None):
    """A Chromium of its own, with a fresh profile unless one is given, ended and waited for on
    leaving."""
    own_profile = profile is None
    profile = profile or tempfile.mkdtemp(prefix="ampacity-chromium-")
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for flag in CHROMIUM_FLAGS + list(flags):
        options.add_argument(flag)
    if headless:
        options.add_argument("--headless=new")
    options.add_argument(f"--user-data-dir={profile}")
    options.add_argument(f"--window-size={width},{height}")
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    try:
        yield driver
    finally:
        driver.quit()
        if own_profile:
            shutil.rmtree(profile, ignore_errors=True)


def wait_for(condition, timeout=10, interval=0.02, message="condition"):
    """condition()'s first true value, polled; fails after timeout seconds."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out waiting for {message}")
        time.sleep(interval)


def open_page(driver, url):
    """Loads the page and waits until the window shows with the first tick done: the ampacity
    list then shows the size list's row."""
    driver.get(url)
    wait_for(
        lambda: driver.execute_script(
            "const m = document.getElementById('Ampacity');"
            "return m && getComputedStyle(m).visibility === 'visible'"
            " && document.getElementById('ComAM').selectedIndex >= 0"
        ),
        message="the window to show and tick",
    )


def console_errors(driver):
    return [entry for entry in driver.get_log("browser") if entry["level"] == "SEVERE"]
