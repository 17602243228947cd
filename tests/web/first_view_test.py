# SPDX-License-Identifier: GPL-3.0-or-later
"""The first view, painted before the program is in, is the program's first frame to the pixel:
on a desktop, a narrow viewport, a phone and a tablet, light and dark. Each case takes the
viewport with the program's script blocked (the first view alone), then with the program's window
shown and its timers held before their first tick, the focus taken off in both (the program
focuses the size list; its ring is not in the first view). The first view is inert, and gone once
the program is in. Where it is stale, tests/web/first_view.py --write renews it."""
import base64
import contextlib
import unittest

import browser
import first_view

DESKTOP = {"width": 1280, "height": 800, "deviceScaleFactor": 1, "mobile": False}
NARROW = {"width": 400, "height": 800, "deviceScaleFactor": 1, "mobile": False}
PHONE = browser.PHONE
# Wide enough for the finger's layout to be placed off the top left.
TABLET = {"width": 820, "height": 1180, "deviceScaleFactor": 2, "mobile": True}

CASES = [
    ("desktop", DESKTOP, "light"),
    ("desktop", DESKTOP, "dark"),
    ("narrow", NARROW, "light"),
    ("narrow", NARROW, "dark"),
    ("phone", PHONE, "light"),
    ("phone", PHONE, "dark"),
    ("tablet", TABLET, "light"),
]

# Each element of the landmark with its box in the viewport, innermost last, to say which is where
# a pixel differs.
BOXES = """
return [...document.querySelectorAll('main, main *')].map((element) => {
    const box = element.getBoundingClientRect();
    const name = element.localName + (element.id ? '#' + element.id : '');
    return [name, box.left, box.top, box.right, box.bottom];
});
"""

# Where nothing has the focus, and no frame is still to come.
# The fonts are ready only once a layout has asked for those of the text the program put in.
SETTLED = """
const done = arguments[arguments.length - 1];
document.activeElement.blur();
document.body.getBoundingClientRect();
document.fonts.ready.then(() => requestAnimationFrame(() => requestAnimationFrame(done)));
"""


def setUpModule():
    global session, driver, site
    session = contextlib.ExitStack()
    # Where glyphs are placed at fractions of a pixel, Chromium now and then sets a line of text a
    # pixel lower in one load of a page than in the next (about once in 200 loads, under load):
    # placed at whole pixels, the same page gives the same frame every time.
    site, driver = session.enter_context(
        browser.site_in_chromium(flags=["--disable-font-subpixel-positioning"]))
    driver.set_script_timeout(60)
    # The service worker would serve the program's script past the blocking.
    driver.execute_cdp_cmd("Network.enable", {})
    driver.execute_cdp_cmd("Network.setBypassServiceWorker", {"bypass": True})


def tearDownModule():
    session.close()


def at(boxes, x, y):
    return " > ".join(name for name, left, top, right, bottom in boxes
                      if left <= x < right and top <= y < bottom) or "nothing"


class FirstViewTest(unittest.TestCase):
    def colour_scheme(self, scheme):
        driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {
            "features": [{"name": "prefers-color-scheme", "value": scheme}]})

    def setUp(self):
        self.addCleanup(driver.execute_cdp_cmd, "Emulation.setEmulatedMedia", {"features": []})

    def open_first_view(self):
        """The page with the program's script blocked: the first view alone."""
        driver.execute_cdp_cmd("Network.setBlockedURLs", {"urls": ["*/ampacity.js"]})
        try:
            driver.get(site.url)
            browser.wait_for(lambda: driver.execute_script(
                "return document.readyState === 'complete'"), message="the page")
        finally:
            driver.execute_cdp_cmd("Network.setBlockedURLs", {"urls": []})
        self.assertTrue(driver.execute_script(
            "return document.querySelector('body > main').inert"), "the first view is inert")

    def shot(self):
        """The viewport once two shots in a row are the same: on a busy machine a shot can come
        before every tile of the frame is drawn, with a block of it still blank."""
        def settled_shot():
            driver.execute_async_script(SETTLED)
            return driver.execute_cdp_cmd("Page.captureScreenshot", {"format": "png"})["data"]

        last = [settled_shot()]

        def same_again():
            now = settled_shot()
            same, last[0] = now == last[0], now
            return same and now

        return browser.wait_for(same_again, message="two shots in a row the same")

    def assertProgramAlone(self):
        """One landmark, the program's, and no id twice."""
        self.assertEqual(driver.execute_script(
            "return [...document.querySelectorAll('main')].map((m) => m.inert)"), [False],
            "the program's window alone, the first view gone")
        ids = driver.execute_script("return [...document.querySelectorAll('[id]')].map(e => e.id)")
        self.assertEqual(sorted(set(ids)), sorted(ids), "no id twice")

    def assertSamePixels(self, first, program, first_boxes, scale):
        if first == program:
            return
        width, height, first_rows = browser.decode_png(base64.b64decode(first))
        _, _, program_rows = browser.decode_png(base64.b64decode(program))
        program_boxes = driver.execute_script(BOXES)
        differing = [(x, y) for y in range(height) for x in range(width)
                     if first_rows[y][x] != program_rows[y][x]]
        if not differing:
            return
        x, y = differing[0]
        xs, ys = [p[0] for p in differing], [p[1] for p in differing]
        point = (x / scale, y / scale)
        self.fail(
            f"{len(differing)} pixels differ, within x {min(xs) / scale:g} to "
            f"{max(xs) / scale:g}, y {min(ys) / scale:g} to {max(ys) / scale:g} (CSS px); the "
            f"first at ({point[0]:g}, {point[1]:g}): the first view shows "
            f"{first_rows[y][x]} of {at(first_boxes, *point)}, the program "
            f"{program_rows[y][x]} of {at(program_boxes, *point)}")

    def test_first_view_is_the_first_frame(self):
        for name, metrics, scheme in CASES:
            with self.subTest(f"{name}, {scheme}"), browser.phone(driver, metrics):
                self.colour_scheme(scheme)
                self.open_first_view()
                first = self.shot()
                first_boxes = driver.execute_script(BOXES)
                first_view.open_before_tick(driver, site.url)
                self.assertProgramAlone()
                self.assertSamePixels(first, self.shot(), first_boxes,
                                      metrics["deviceScaleFactor"])

    def test_first_view_takes_no_key_click_or_reader(self):
        self.enterContext(browser.phone(driver, DESKTOP))
        self.colour_scheme("light")
        self.open_first_view()
        driver.execute_script(
            "window.firstViewHits = [];"
            "for (const type of ['focusin', 'mousedown', 'click'])"
            "    addEventListener(type, (event) => {"
            "        if (event.target.closest && event.target.closest('main'))"
            "            firstViewHits.push(type + ' ' + event.target.localName);"
            "    }, true);")
        for kind in ("keyDown", "keyUp"):
            driver.execute_cdp_cmd("Input.dispatchKeyEvent", {
                "type": kind, "key": "Tab", "code": "Tab", "windowsVirtualKeyCode": 9})
        controls = driver.execute_script(
            "return [...document.querySelectorAll('main button, main select')]"
            "    .map((control) => control.getBoundingClientRect())"
            "    .map((box) => [box.left + box.width / 2, box.top + box.height / 2])")
        self.assertEqual(len(controls), 9)
        for x, y in controls:
            browser.click_at(driver, x, y)
        # Off the window, where no control shows the mouse over it in the next case.
        driver.execute_cdp_cmd("Input.dispatchMouseEvent", {
            "type": "mouseMoved", "x": DESKTOP["width"] - 1, "y": DESKTOP["height"] - 1})
        self.assertEqual(driver.execute_script("return document.activeElement.localName"), "body")
        self.assertEqual(driver.execute_script("return firstViewHits"), [])
        # Nor does a screen reader find it.
        self.assertEqual(browser.accessibility_tree(driver).find("main"), [])


if __name__ == "__main__":
    unittest.main(verbosity=2)
