#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The site as a phone or a Chromebook keeps it: after one visit the page opens and works with
the network cut, it can be installed, it asks nothing of any other site and runs no script but
its own. In Chromium or the engine AMPACITY_ENGINE names; one browser for the file, each case
with a server of its own on another port, and so a site of another origin, visited for the first
time."""
import collections
import contextlib
import time
import unittest

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

import browser

KEPT = [
    "ampacity-192.png",
    "ampacity-512.png",
    "ampacity-maskable.png",
    "ampacity.js",
    "ampacity.svg",
    "ampacity.wasm",
    "app.css",
    "apple-touch-icon.png",
    "index.html",
    "manifest.webmanifest",
]

# What the page itself loads to run.
PAGE = ["/", "/app.css", "/ampacity.js", "/ampacity.wasm"]


def press_alt(driver, letter):
    ActionChains(driver).key_down(Keys.ALT).send_keys(letter).key_up(Keys.ALT).perform()


class OfflineTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        stack = contextlib.ExitStack()
        cls.addClassCleanup(stack.close)
        cls.driver = stack.enter_context(browser.ENGINES[browser.ENGINE]())

    def setUp(self):
        self.site = self.enterContext(browser.Site())

    def kept_files(self):
        return self.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "navigator.serviceWorker.ready"
            "  .then(() => caches.keys())"
            "  .then((names) => names.length ? caches.open(names[0]) : null)"
            "  .then((cache) => cache ? cache.keys() : [])"
            "  .then((requests) => done(requests.map((r) => new URL(r.url).pathname)))"
        )

    def settled(self):
        """Whether one service worker serves the page, with none coming after it."""
        return self.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "navigator.serviceWorker.getRegistration().then((r) => done(!!r && !r.installing"
            "  && !r.waiting && !!r.active && r.active.state === 'activated'));"
        )

    def test_opens_and_works_with_the_network_cut(self):
        browser.open_page(self.driver, self.site.url)
        kept = browser.wait_for(
            lambda: sorted(self.kept_files()) if len(self.kept_files()) > len(KEPT) else None,
            message="the service worker to keep the site",
        )
        self.assertEqual(kept, sorted(["/"] + ["/" + name for name in KEPT]))
        self.site.stop()
        browser.open_page(self.driver, self.site.url)
        self.assertEqual(self.driver.title, "NEC Table 310.16")
        press_alt(self.driver, "m")
        browser.wait_for(
            lambda: self.driver.execute_script(
                "return document.getElementById('MaterCmnd').textContent === 'AL'"
                " && document.getElementById('ComWS').value === '     12 AWG'"
                " && document.getElementById('ComAM').selectedIndex === 0"
            ),
            message="aluminium's 12 AWG row offline",
        )
        # With the network back, a load asks for nothing but the service worker's script, which
        # the browser checks for a new build after each load. Nothing else is asked for as long
        # again as the load and the check took, counted from the check's end.
        self.site.start()
        asked, answered = len(self.site.requests), len(self.site.answered)
        start = time.monotonic()
        browser.open_page(self.driver, self.site.url)
        browser.wait_for(lambda: "/sw.js" in self.site.answered[answered:], timeout=60,
                         message="the check for a new build")
        browser.wait_for(self.settled, timeout=60, message="the worker to stay as it was")
        checked = time.monotonic()
        time.sleep(checked - start)
        self.assertEqual(self.site.requests[asked:], ["/sw.js"])

    def test_first_visit_fetches_each_file_twice(self):
        """On a first visit the page fetches each file it runs on once, and the service worker
        once more for its copy, from the network itself: the WebAssembly too, which index.html
        preloads for the request the program makes. A preload that the request does not take
        fetches it a third time, before the worker has its copy."""
        browser.open_page(self.driver, self.site.url)
        browser.wait_for(lambda: len(self.kept_files()) > len(KEPT),
                         message="the service worker to keep the site")
        fetched = collections.Counter(self.site.requests)
        self.assertEqual({path: fetched[path] for path in PAGE}, {path: 2 for path in PAGE})

    @unittest.skipIf(browser.ENGINE == "webkit", "DevTools only: the manifest as Chromium reads it")
    @unittest.skipIf(browser.ENGINE == "firefox", "Firefox on Linux installs no web app")
    def test_installable(self):
        browser.open_page(self.driver, self.site.url)
        manifest = self.driver.execute_cdp_cmd("Page.getAppManifest", {})
        self.assertEqual(manifest["errors"], [])
        self.assertEqual(manifest["url"], self.site.url + "manifest.webmanifest")
        browser.wait_for(lambda: len(self.kept_files()) > len(KEPT), message="the worker")
        errors = self.driver.execute_cdp_cmd("Page.getInstallabilityErrors", {})
        self.assertEqual(errors["installabilityErrors"], [])

    def test_only_its_own_files_and_scripts(self):
        browser.open_page(self.driver, self.site.url)
        origins = self.driver.execute_script(
            "return performance.getEntriesByType('resource').map((r) => new URL(r.name).origin)"
        )
        self.assertTrue(origins)
        self.assertEqual(set(origins), {self.site.url.rstrip("/")})
        # Neither an inline script nor one from elsewhere runs.
        blocked = self.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "const violations = [];"
            "document.addEventListener('securitypolicyviolation',"
            "    (e) => violations.push(e.violatedDirective));"
            "const inline = document.createElement('script');"
            "inline.textContent = 'window.ranInline = true';"
            "document.body.append(inline);"
            "const foreign = document.createElement('script');"
            "foreign.src = 'http://localhost:9/x.js';"
            "document.body.append(foreign);"
            "setTimeout(() => done([window.ranInline === true, violations]), 200);"
        )
        ran_inline, violations = blocked
        self.assertFalse(ran_inline)
        self.assertEqual(sorted(violations), ["script-src-elem", "script-src-elem"])


if __name__ == "__main__":
    unittest.main()
