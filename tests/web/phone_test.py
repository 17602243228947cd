#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The page on a phone, as Chromium emulates one: a 390 x 844 or a 360 x 640 CSS pixel screen at
three device pixels to the CSS pixel, a mobile viewport and touch. The page is loaded after the
emulation is set, so that its viewport meta applies as on the phone. There the window is laid out
for a finger: it must sit whole at the top left, every control a finger presses at least 44 x 44
CSS pixels, none over another, its text at least 16 pixels, and taps must press its buttons. On a
desktop's viewport the window keeps the desktops' size and its controls their boxes, at the top
right, and the width where one turns into the other is the one the desktop window's placement
gives. In WebKitGTK (AMPACITY_ENGINE=webkit) the phone is a window of its size, with WebDriver's
taps; the finger's layout wants a coarse pointer, which WebKitGTK never has.

The site's folder comes from AMPACITY_SITE."""
import contextlib
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser  # noqa: E402

PHONES = [browser.PHONE, {"width": 360, "height": 640, "deviceScaleFactor": 3, "mobile": True}]
PHONE = browser.PHONE
# The window's size on a desktop: 5535 x 1290 twips at 15 twips to the pixel.
WINDOW = (369, 86)
# Its controls' boxes there, in the window: ui/ampacity.cpp's twips at 15 to the pixel.
DESKTOP_BOXES = {
    "Frame1": [5, 0, 185, 79],
    "Frame2": [195, 0, 166, 79],
    "MaterCmnd": [11, 16, 23, 35],
    "CondCmnd": [39, 16, 57, 35],
    "TempCmnd": [100, 16, 82, 35],
    "ComWS": [11, 55, 85, 21],
    "ComAM": [100, 55, 82, 21],
    "AmbCmnd": [201, 16, 74, 35],
    "NoOfWCmd": [279, 16, 60, 35],
    "AboutCmd": [201, 56, 138, 18],
    "ExitCmd": [344, 17, 13, 57],
}
# What a finger presses, and the smallest box it hits without a miss (WCAG 2.2's 2.5.5), and the
# smallest text read on a phone without zooming, in CSS pixels.
TARGETS = ("MaterCmnd", "CondCmnd", "TempCmnd", "ComWS", "ComAM", "AmbCmnd", "NoOfWCmd",
           "AboutCmd", "ExitCmd")
FINGER = 44
TEXT = 16
# Half the window's height, its margin at the top right.
MARGIN = 43


def setUpModule():
    global session, driver, site
    session = contextlib.ExitStack()
    site, driver = session.enter_context(browser.site_in_browser())


def tearDownModule():
    session.close()


class PhoneTest(unittest.TestCase):
    @contextlib.contextmanager
    def onPhone(self, phone=PHONE):
        """For a `with` block: the page opened on the phone."""
        with browser.phone(driver, phone):
            browser.open_page(driver, site.url)
            yield

    def controls(self, ids):
        """Each element's box on the viewport, its font size, and for a button the lines its
        caption takes."""
        return driver.execute_script("""
            const lines = element => {
                if (element.tagName !== "BUTTON")
                    return null;
                const tops = new Set();
                const texts = document.createTreeWalker(element, NodeFilter.SHOW_TEXT);
                for (let text = texts.nextNode(); text; text = texts.nextNode()) {
                    const range = document.createRange();
                    range.selectNodeContents(text);
                    for (const r of range.getClientRects())
                        if (r.width > 0)
                            tops.add(Math.round(r.top));
                }
                return tops.size;
            };
            return arguments[0].map(element => {
                if (typeof element === "string")
                    element = document.getElementById(element);
                const box = element.getBoundingClientRect();
                return {
                    box: [box.left, box.top, box.width, box.height],
                    font: parseFloat(getComputedStyle(element).fontSize),
                    lines: lines(element),
                };
            });""", list(ids))

    def assertInView(self, box, view, what):
        left, top, width, height = box
        self.assertGreaterEqual(min(left, top), 0, what)
        self.assertLessEqual(left + width, view["visibleWidth"], what)
        self.assertLessEqual(top + height, view["visibleHeight"], what)

    def view(self):
        """The window's box and the viewport, as the page measures them."""
        return driver.execute_script("""
            const box = document.getElementById("Ampacity").getBoundingClientRect();
            const root = document.documentElement;
            return {
                box: [box.left, box.top, box.width, box.height],
                layoutWidth: root.clientWidth,
                contentWidth: root.scrollWidth,
                scale: visualViewport.scale,
                visibleWidth: visualViewport.width,
                visibleHeight: visualViewport.height,
                devicePixelRatio: devicePixelRatio,
                // Firefox's touch screen has touch events but no touch points.
                touch: (navigator.maxTouchPoints > 0 || "ontouchstart" in window)
                    && matchMedia("(pointer: coarse)").matches,
            };""")

    def state(self, id):
        return driver.execute_script(
            "return [document.getElementById(arguments[0]).textContent,"
            " document.activeElement && document.activeElement.id]", id)

    def tap(self, element):
        x, y = driver.execute_script(
            "const r = arguments[0].getBoundingClientRect();"
            "return [r.left + r.width / 2, r.top + r.height / 2];", element)
        browser.tap_at(driver, x, y)

    @unittest.skipIf(browser.ENGINE == "webkit", browser.WEBKIT_FINE_POINTER)
    def test_the_window_fits_the_phone(self):
        for phone in PHONES:
            with self.subTest(phone=phone), self.onPhone(phone):
                view = self.view()
                # The emulation took: a touch screen of three device pixels to the CSS pixel.
                self.assertEqual((view["devicePixelRatio"], view["touch"]), (3, True))
                # At its own size, not zoomed out to fit a wider page: the viewport meta applies.
                self.assertEqual(view["scale"], 1)
                self.assertEqual((view["layoutWidth"], view["visibleWidth"]),
                                 (phone["width"], phone["width"]))
                # At the top left, whole in sight, and nothing to scroll sideways to.
                self.assertEqual(view["box"][:2], [0, 0])
                self.assertInView(view["box"], view, "the window")
                self.assertLessEqual(view["contentWidth"], view["layoutWidth"])

    @unittest.skipIf(browser.ENGINE == "webkit", browser.WEBKIT_FINE_POINTER)
    def test_every_control_fits_a_finger(self):
        for phone in PHONES:
            with self.subTest(phone=phone), self.onPhone(phone):
                view = self.view()
                targets = dict(zip(TARGETS, self.controls(TARGETS)))
                for id, target in targets.items():
                    left, top, width, height = target["box"]
                    self.assertGreaterEqual(min(width, height), FINGER, id)
                    self.assertInView(target["box"], view, id)
                    self.assertGreaterEqual(target["font"], TEXT, id)
                    # A caption reads in one line, "EXIT" too, where the desktop stacks it.
                    self.assertIn(target["lines"], (None, 1), id)
                # The frames' captions in sight, beside the controls, and the result as large.
                captions = driver.find_elements("css selector", "#Ampacity legend")
                self.assertEqual(len(captions), 2)
                others = self.controls([*captions, "CorectAmpacity"])
                for caption in others[:2]:
                    self.assertInView(caption["box"], view, "a frame's caption")
                for other in others:
                    self.assertGreaterEqual(other["font"], TEXT)
                # No control covers part of another, nor a frame's caption.
                boxes = [(id, target["box"]) for id, target in targets.items()]
                boxes += [("a frame's caption", caption["box"]) for caption in others[:2]]
                for at, (one, first) in enumerate(boxes):
                    for other, second in boxes[at + 1:]:
                        overlap = [min(first[0] + first[2], second[0] + second[2])
                                   - max(first[0], second[0]),
                                   min(first[1] + first[3], second[1] + second[3])
                                   - max(first[1], second[1])]
                        self.assertLessEqual(min(overlap), 0, f"{one} over {other}")

    def test_taps_press_the_buttons(self):
        self.enterContext(self.onPhone())
        # Each tap presses once, from the start: the caption steps by one.
        taps = [
            ("MaterCmnd", "AL"),
            ("CondCmnd", "Free Air"),
            ("TempCmnd", "Insulation 75°C\u00a0(167°F)"),
            ("AmbCmnd", "Ambient 35°C\u00a0(95°F)"),
            ("AmbCmnd", "Ambient 40°C\u00a0(104°F)"),
            ("CondCmnd", "Raceway or\u00a0Cable"),
            ("NoOfWCmd", "Wires\u00a0# 4-6"),
            ("MaterCmnd", "CU"),
        ]
        for id, caption in taps:
            with self.subTest(tap=id, caption=caption):
                self.tap(driver.find_element("id", id))
                # The press hands the focus back to the size list, as a click does.
                browser.wait_for(lambda: self.state(id) == [caption, "ComWS"],
                                 message=f"{caption} with the focus on the size list")
        # Aluminium starts at 12 AWG; copper again keeps that size.
        self.assertEqual(driver.title, "NEC Table 310.16")
        self.assertEqual(
            driver.execute_script("return document.getElementById('ComWS').value"), "     12 AWG")

    @unittest.skipIf(browser.ENGINE == "webkit", browser.WEBKIT_FINE_POINTER)
    def test_read_me_fits_the_phone(self):
        for phone in PHONES:
            with self.subTest(phone=phone), self.onPhone(phone):
                self.tap(driver.find_element("id", "AboutCmd"))
                browser.wait_for(
                    lambda: driver.execute_script(
                        "return !!document.querySelector('dialog[open]')"),
                    message="the About box")
                view = self.view()
                box, title, text, ok = self.controls(driver.find_elements(
                    "css selector", "dialog, #BoxTitle, #BoxText, dialog button"))
                self.assertInView(box["box"], view, "the About box")
                self.assertInView(ok["box"], view, "OK")
                self.assertGreaterEqual(min(ok["box"][2:]), FINGER, "OK")
                for part in (title, text, ok):
                    self.assertGreaterEqual(part["font"], TEXT)
                self.assertLessEqual(view["contentWidth"], view["layoutWidth"])
                self.tap(driver.find_element("css selector", "dialog button"))
                browser.wait_for(
                    lambda: driver.execute_script(
                        "return !document.querySelector('dialog[open]:not(.closing)')"
                        " && document.activeElement.id === 'ComWS'"),
                    message="the box closed and the focus on the size list")

    def test_the_viewport_width_decides_the_place(self):
        """The window sits at the top right, half its height from the edges, where that margin
        fits to its left; at the top left otherwise. On a phone's touch screen it is laid out for
        a finger, as wide as the phone, and so at the top left even where the desktops' window
        would have fitted at the top right."""
        top_right = [
            # Viewport width and height, mobile, and the window's place there.
            (413, 844, False, (1, MARGIN)),
            (412, 844, False, (0, MARGIN)),
            (411, 844, False, (0, 0)),
            (413, 844, True, (0, 0)),
            (411, 844, True, (0, 0)),
            # A tablet's touch screen: the finger's window, 420 x 352, fits at the top right.
            (1024, 768, True, (1024 - 420 - 176, 176)),
            # Lower than where the window is made: no scroll bar may narrow the screen first.
            (1024, 200, False, (1024 - WINDOW[0] - MARGIN, MARGIN)),
        ]
        for width, height, mobile, place in top_right:
            with self.subTest(width=width, height=height, mobile=mobile):
                if mobile and browser.ENGINE == "webkit":
                    self.skipTest(browser.WEBKIT_FINE_POINTER)
                metrics = dict(PHONE, width=width, height=height, mobile=mobile,
                               deviceScaleFactor=3 if mobile else 1)
                with self.onPhone(metrics):
                    view = self.view()
                self.assertEqual(view["layoutWidth"], width)
                if mobile:
                    self.assertEqual(view["box"][:2], list(place))
                    self.assertInView(view["box"], view, "the window")
                else:
                    self.assertEqual(view["box"], [*place, *WINDOW])

    def test_desktop_viewport(self):
        browser.open_page(driver, site.url)
        view = self.view()
        self.assertEqual((view["layoutWidth"], view["touch"]), (1024, False))
        left, top, width, _ = view["box"]
        self.assertEqual((top, view["layoutWidth"] - (left + width)), (MARGIN, MARGIN))
        # The window and its controls keep the desktops' boxes, pixel for pixel.
        self.assertEqual(view["box"][2:], list(WINDOW))
        controls = self.controls(DESKTOP_BOXES)
        for (id, expected), control in zip(DESKTOP_BOXES.items(), controls):
            box = control["box"]
            self.assertEqual([box[0] - left, box[1] - top, *box[2:]], expected, id)
            self.assertEqual(control["font"], 11, id)


if __name__ == "__main__":
    unittest.main(verbosity=2)
