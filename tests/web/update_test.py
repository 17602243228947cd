#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A new build of the site reaches a browser that keeps the old one, as a phone that installed the
page gets a mended table: the visit that finds the new build leaves it kept, the next shows it, and
so does the page offline after that. No visit loads files of two builds."""
import base64
import hashlib
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

import browser

SOURCE = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
OLD_TITLE, NEW_TITLE = "NEC Table 310.16", "NEC Table 310.17"


def kept_files(site):
    """The files the built service worker keeps, as the build named them to makesite.py."""
    with open(os.path.join(site, "sw.js"), encoding="utf-8") as worker:
        line = next(line for line in worker if line.startswith("const files = "))
    return [name for name in json.loads(line[len("const files = "):].rstrip(";\n")) if name != "./"]


def worker_cache(site):
    """The name of the cache the site's service worker keeps its files in."""
    with open(os.path.join(site, "sw.js"), encoding="utf-8") as worker:
        line = next(line for line in worker if line.startswith("const cache = "))
    return json.loads(line[len("const cache = "):].rstrip(";\n"))


def write_worker(site, files):
    """The service worker, written as the build writes it."""
    subprocess.run([sys.executable, "-B", os.path.join(SOURCE, "app", "web", "makesite.py"), site,
                    os.path.join(SOURCE, "app", "web", "sw.js.in"), *files], check=True)


def next_build(site, folder):
    """A copy of the site as the next build makes it: a mended table (here the window's title,
    which the WebAssembly sets), and the page, the script and the style sheet changed too, so that
    each tells which build it came from; the service worker written again."""
    shutil.copytree(site, folder)
    with open(os.path.join(site, "sw.js"), "rb") as built:
        worker = built.read()
    write_worker(folder, kept_files(site))
    with open(os.path.join(folder, "sw.js"), "rb") as written:
        assert written.read() == worker, "makesite.py does not write the worker the build wrote"
    changes = {
        "ampacity.wasm": lambda data: data.replace(OLD_TITLE.encode(), NEW_TITLE.encode()),
        "index.html": lambda data: data.replace(OLD_TITLE.encode(), NEW_TITLE.encode()),
        "ampacity.js": lambda data: data + b"\n// The next build.\n",
        "app.css": lambda data: data + b"\n/* The next build. */\n",
    }
    for name, change in changes.items():
        path = os.path.join(folder, name)
        with open(path, "rb") as old:
            data = change(old.read())
        with open(path, "wb") as new:
            new.write(data)
    write_worker(folder, kept_files(site))
    # Newer than the build before, as the next release's zip stamps them: a host answers the
    # browser's check of a file with the same time, to the second, and size as unchanged.
    names = kept_files(site) + ["sw.js"]
    later = max(os.stat(os.path.join(site, name)).st_mtime for name in names) + 60
    for name in names:
        os.utime(os.path.join(folder, name), (later, later))


def digests(site):
    """Each file of the site by the path the page asks for it, with the digest of its bytes."""
    files = {"/" + name: os.path.join(site, name) for name in kept_files(site)}
    files["/"] = files["/index.html"]
    result = {}
    for path, name in files.items():
        with open(name, "rb") as content:
            result[path] = hashlib.sha256(content.read()).hexdigest()
    return result


# What a host tells the browser of keeping the files: most, that it may keep them but checks them
# again; GitHub Pages, that it may keep them for ten minutes.
HOSTS = ["no-cache", "max-age=600"]


class UpdateTest(unittest.TestCase):
    def setUp(self):
        folder = tempfile.mkdtemp(prefix="ampacity-update-")
        self.addCleanup(shutil.rmtree, folder, ignore_errors=True)
        self.new = os.path.join(folder, "site")
        next_build(browser.SITE, self.new)
        self.builds = {"old": digests(browser.SITE), "new": digests(self.new)}
        self.assertNotEqual(worker_cache(browser.SITE), worker_cache(self.new))
        self.profiles = folder

    def visit(self, driver):
        """Opens the page as a user does, and returns the title it shows."""
        driver.get_log("performance")  # what the visit before loaded
        browser.open_page(driver, self.site.url)
        return driver.title

    def loaded(self, driver):
        """The builds that the files the page loaded since visit() could come from: those whose
        every file the page loaded has the bytes it got."""
        builds = set(self.builds)
        paths = []
        for entry in driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            if message["method"] != "Network.responseReceived":
                continue
            url = message["params"]["response"]["url"]
            if not url.startswith(self.site.url):
                continue
            path = url[len(self.site.url) - 1:]
            body = driver.execute_cdp_cmd(
                "Network.getResponseBody", {"requestId": message["params"]["requestId"]})
            data = body["body"]
            data = base64.b64decode(data) if body["base64Encoded"] else data.encode()
            digest = hashlib.sha256(data).hexdigest()
            paths.append(path)
            builds &= {name for name, files in self.builds.items() if files.get(path) == digest}
        # The window shows only once the page, its style sheet, its script and its program are in.
        self.assertLessEqual({"/", "/app.css", "/ampacity.js", "/ampacity.wasm"}, set(paths))
        return builds

    def wait_for_worker(self, driver, cache):
        """Waits until the worker that keeps its files in the cache serves the page, with no other
        worker coming."""

        def worker():
            return driver.execute_async_script(
                "const done = arguments[arguments.length - 1];"
                "caches.keys().then((names) => navigator.serviceWorker.getRegistration()"
                "  .then((r) => done({ caches: names, installing: !!r && !!r.installing,"
                "    waiting: !!r && !!r.waiting, active: !!r && !!r.active && r.active.state })));"
            )

        def serves(state):
            return (cache in state["caches"] and not state["installing"] and not state["waiting"]
                    and state["active"] == "activated")

        try:
            browser.wait_for(lambda: serves(worker()), timeout=60)
        except AssertionError:
            self.fail(f"no worker of {cache} serves the page: {worker()},"
                      f" asked {self.site.requests}")

    def test_the_next_visit_shows_the_new_build_offline_too(self):
        for host in HOSTS:
            with self.subTest(host=host):
                self.site = browser.Site(browser.SITE, cache_control=host).start()
                try:
                    self.update(os.path.join(self.profiles, host))
                finally:
                    self.site.stop()

    def update(self, profile):
        with browser.chromium(profile=profile, log_network=True) as driver:
            self.assertEqual(self.visit(driver), OLD_TITLE)
            self.assertEqual(self.loaded(driver), {"old"})
            self.wait_for_worker(driver, worker_cache(browser.SITE))
        # The new build on the same host; the browser comes back, as a phone opens the app again.
        self.site.stop()
        self.site.folder = self.new
        self.site.start()
        with browser.chromium(profile=profile, log_network=True) as driver:
            title = self.visit(driver)
            first = self.loaded(driver)
            self.assertIn(first, [{"old"}, {"new"}], "the first visit mixes the two builds")
            self.assertEqual(title, OLD_TITLE if first == {"old"} else NEW_TITLE)
            self.wait_for_worker(driver, worker_cache(self.new))
            self.assertEqual(self.visit(driver), NEW_TITLE)
            self.assertEqual(self.loaded(driver), {"new"})
            self.site.stop()
            self.assertEqual(self.visit(driver), NEW_TITLE)
            self.assertEqual(self.loaded(driver), {"new"})


if __name__ == "__main__":
    unittest.main()
