#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The page's colours as the reader sees them: the styles Chromium computes, and the pixels it
draws, read from screenshots. On a light page the lists and the corrected ampacity keep the
desktop window's dark red (copper) and dark blue (aluminium) on the scroll-bar grey. On a dark one,
chosen before the page loads or while it is open, the page lightens them until they read at 7 : 1
on their ground, still red and blue. In forced colours the reader's own colours rule. Dark and
forced colours are read on a desktop's viewport and on a phone's, where the finger's layout is.

What the screen shows is read as tests/desktop/contrast_test.cpp reads it: the background is the
commonest colour of the area, the text the colour that at least three of its pixels reach, counted
from the farthest from the background in luminance. Smoothing blends letters into their ground, and
the one or two pixels where strokes meet must not make a faint text pass. The text must reach
WCAG 2's 7 : 1 (level AAA) where the page chose the colours, and 4.5 : 1 (level AA) where it kept
the designed ones, as on a light page, or the reader's, as in forced colours.

In WebKitGTK (AMPACITY_ENGINE=webkit) the light scheme, and the dark one in a second browser
started dark, on a desktop's viewport: it switches no scheme while it runs, has no forced colours
and no finger's layout (browser.py says why).

The site's folder comes from AMPACITY_SITE."""
import collections
import contextlib
import colorsys
import itertools
import os
import re
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser  # noqa: E402

COPPER = (128, 0, 0)
ALUMINIUM = (0, 0, 192)
SCROLL_BAR = (200, 200, 200)
COLOURED = ("ComWS", "ComAM", "CorectAmpacity")
# Where the page is read: a desktop's viewport, and a phone's touch screen, where the finger's
# layout gives the controls other sizes and text.
SCREENS = {
    "desktop": None,
    "phone": browser.PHONE,
}
LEGIBLE = 4.5
ENHANCED = 7
# Firefox smooths the 11 px text of a screen at one device pixel to the CSS pixel over more pixels
# than Chromium does: no three of them need reach the text's own colour. The contrast still holds,
# as the dark scheme's letters are chosen with room for smoothing (toolkit/web/contrast.cpp).
SMOOTHED = "Firefox smooths 11 px text at 1x: no three of its pixels need reach the text's colour"


def luminance(colour):
    def linear(channel):
        value = channel / 255
        return value / 12.92 if value <= 0.04045 else ((value + 0.055) / 1.055) ** 2.4

    red, green, blue = (linear(channel) for channel in colour)
    return 0.2126 * red + 0.7152 * green + 0.0722 * blue


def contrast(one, other):
    lighter, darker = sorted((luminance(one), luminance(other)), reverse=True)
    return (lighter + 0.05) / (darker + 0.05)


def of_hue(colour, designed):
    """Still tells the material at a glance: the designed colour's hue give or take 10 degrees,
    and well away from grey."""
    def hue(rgb):
        return colorsys.rgb_to_hls(*(channel / 255 for channel in rgb))[0] * 360

    turn = abs(hue(colour) - hue(designed))
    return min(turn, 360 - turn) <= 10 and max(colour) - min(colour) >= 32


def parsed(css):
    """A computed colour, "rgb(128, 0, 0)", as a tuple."""
    return tuple(int(part) for part in re.findall(r"\d+", css)[:3])


def read(pixels):
    """(background, text) of an area of the screen."""
    counts = collections.Counter(pixel for row in pixels for pixel in row)
    background = counts.most_common(1)[0][0]
    ground = luminance(background)
    reached = 0
    for colour in sorted(counts, key=lambda pixel: -abs(luminance(pixel) - ground)):
        reached += counts[colour]
        if reached >= 3:
            return background, colour
    return background, background


def setUpModule():
    global session, driver, site
    session = contextlib.ExitStack()
    site, driver = session.enter_context(browser.site_in_browser())


def tearDownModule():
    session.close()


class LookTest(unittest.TestCase):
    def setUp(self):
        self.driver = driver
        self.addCleanup(browser.media, driver)

    def media(self, **features):
        """The reader's colour preferences, as media features: prefers_color_scheme="dark",
        forced_colors="active"; none for the defaults."""
        browser.media(self.driver, **features)

    @contextlib.contextmanager
    def screen(self, name):
        """The page on one of SCREENS."""
        metrics = SCREENS[name]
        if metrics and browser.ENGINE == "webkit":
            self.skipTest(browser.WEBKIT_FINE_POINTER)
        with browser.phone(self.driver, metrics) if metrics else contextlib.nullcontext():
            self.assertEqual(
                self.driver.execute_script("return matchMedia('(pointer: coarse)').matches"),
                bool(metrics), "the finger's layout where the pointer is a finger")
            yield

    def open(self):
        """The page, with the corrected ampacity shown: ambient 35°C."""
        browser.open_page(self.driver, site.url)
        self.press("AmbCmnd")
        browser.wait_for(lambda: self.driver.execute_script(
            "return !document.getElementById('CorectAmpacity').hidden"), message="the display")

    def press(self, id):
        self.driver.find_element("id", id).click()

    def computed(self, id):
        """The text colour, the background and the first entry's colours, as computed."""
        style = self.driver.execute_script("""
            const element = document.getElementById(arguments[0]);
            const own = getComputedStyle(element);
            const entry = element.options ? getComputedStyle(element.options[0]) : own;
            return [own.color, own.backgroundColor, entry.color, entry.backgroundColor,
                    element.style.color];""", id)
        return [parsed(css) for css in style]

    def pixels(self, id):
        """A control as the screen shows it, inside its border and the focus ring that the
        browser draws over its edge, both in the reader's colours."""
        left, top, width, height = self.driver.execute_script(
            "const r = document.getElementById(arguments[0]).getBoundingClientRect();"
            "return [r.left, r.top, r.width, r.height];", id)
        inset = 3
        return browser.screenshot(self.driver, left + inset, top + inset, width - 2 * inset,
                                  height - 2 * inset)

    def shown(self, id):
        """(background, text) of a control as the screen shows it."""
        return read(self.pixels(id))

    def skipUnlessDrawnInFull(self):
        if browser.ENGINE == "firefox" and driver.execute_script("return devicePixelRatio") == 1:
            self.skipTest(SMOOTHED)

    def expectColour(self, ids, colour):
        """Waits for the controls' text to be computed in the colour; a change of scheme is
        followed within the page's own handling of it."""
        def arrived():
            return all(self.computed(id)[0] == colour for id in ids)

        try:
            browser.wait_for(arrived, message="the colour")
        except AssertionError:
            self.assertEqual({id: self.computed(id)[0] for id in ids},
                             {id: colour for id in ids})

    def assertDesigned(self, designed):
        for id in COLOURED:
            with self.subTest(control=id, designed=designed):
                text, ground, entry, entry_ground, _ = self.computed(id)
                self.assertEqual((text, ground), (designed, SCROLL_BAR))
                self.assertEqual((entry, entry_ground), (designed, SCROLL_BAR))
                background, letters = self.shown(id)
                self.assertEqual(background, SCROLL_BAR)
                self.assertGreaterEqual(contrast(background, letters), LEGIBLE,
                                        f"{letters} on {background}")
                self.assertTrue(of_hue(letters, designed), f"{letters} drawn for {designed}")

    def assertReadsOnDark(self, designed):
        for id in COLOURED:
            with self.subTest(control=id, designed=designed):
                text, ground, entry, entry_ground, _ = self.computed(id)
                self.assertLess(luminance(ground), luminance(text), f"{text} on {ground}")
                for letters, background in ((text, ground), (entry, entry_ground)):
                    self.assertGreaterEqual(contrast(letters, background), ENHANCED,
                                            f"{letters} on {background}")
                    self.assertTrue(of_hue(letters, designed), f"{letters} for {designed}")
                background, letters = self.shown(id)
                self.assertEqual(background, ground)
                self.assertGreaterEqual(contrast(background, letters), ENHANCED,
                                        f"{letters} drawn on {background}")
                self.assertTrue(of_hue(letters, designed), f"{letters} drawn for {designed}")

    def test_light_scheme(self):
        self.media(prefers_color_scheme="light")
        self.open()
        self.assertDesigned(COPPER)
        self.press("MaterCmnd")
        self.expectColour(COLOURED, ALUMINIUM)
        self.assertDesigned(ALUMINIUM)

    def test_dark_scheme_from_the_start(self):
        # WebKitGTK's scheme is the one it started with.
        if browser.ENGINE == "webkit":
            self.driver = self.enterContext(browser.webkit(dark=True))
        for name in SCREENS:
            with self.subTest(screen=name), self.screen(name):
                self.media(prefers_color_scheme="dark")
                self.open()
                self.assertReadsOnDark(COPPER)
                self.press("MaterCmnd")
                browser.wait_for(lambda: of_hue(self.computed("ComWS")[0], ALUMINIUM),
                                 message="aluminium's colour")
                self.assertReadsOnDark(ALUMINIUM)

    @unittest.skipIf(browser.ENGINE == "webkit", browser.WEBKIT_MEDIA["prefers-color-scheme"])
    def test_scheme_switched_while_open(self):
        self.open()
        self.expectColour(COLOURED, COPPER)
        self.media(prefers_color_scheme="dark")
        browser.wait_for(lambda: all(luminance(self.computed(id)[0]) > luminance(COPPER) * 4
                                     for id in COLOURED), message="the lists recoloured")
        self.assertReadsOnDark(COPPER)
        self.press("MaterCmnd")
        browser.wait_for(lambda: of_hue(self.computed("ComWS")[0], ALUMINIUM),
                         message="aluminium's colour")
        self.assertReadsOnDark(ALUMINIUM)
        self.media(prefers_color_scheme="light")
        self.expectColour(COLOURED, ALUMINIUM)
        self.assertDesigned(ALUMINIUM)

    def system_colours(self):
        """What the reader's text and field colours are now, read from an element of the test's
        own, put on the page only for as long as that takes."""
        return [parsed(css) for css in self.driver.execute_script("""
            const probe = document.createElement("span");
            probe.style.color = "FieldText";
            probe.style.backgroundColor = "Field";
            const canvas = document.createElement("span");
            canvas.style.color = "CanvasText";
            canvas.style.backgroundColor = "Canvas";
            document.body.append(probe, canvas);
            const field = getComputedStyle(probe), page = getComputedStyle(canvas);
            const colours = [field.color, field.backgroundColor, page.color, page.backgroundColor];
            probe.remove();
            canvas.remove();
            return colours;""")]

    @unittest.skipIf(browser.ENGINE == "webkit", browser.WEBKIT_MEDIA["forced-colors"])
    def test_forced_colours(self):
        for name, scheme in itertools.product(SCREENS, ("light", "dark")):
            with self.subTest(screen=name, scheme=scheme), self.screen(name):
                self.media(prefers_color_scheme=scheme)
                self.open()
                self.press("MaterCmnd")
                browser.wait_for(lambda: of_hue(self.computed("ComWS")[0], ALUMINIUM),
                                 message="aluminium's colour")
                # Turned on while the page is open, as the reader turns it on.
                self.media(prefers_color_scheme=scheme, forced_colors="active")
                field_text, field, canvas_text, canvas = self.system_colours()
                browser.wait_for(lambda: self.computed("ComWS")[0] in (field_text, canvas_text),
                                 message="the reader's colours")
                for id in COLOURED:
                    text, ground, entry, entry_ground, inline = self.computed(id)
                    self.assertIn(text, (field_text, canvas_text), id)
                    self.assertIn(ground, (field, canvas), id)
                    if id != "CorectAmpacity":
                        self.assertEqual((entry, entry_ground), (text, ground), id)
                    # None of the page's own colours shows, not even smoothed into the ground.
                    self.assertNotEqual(inline, text)
                    tinted = {pixel for row in self.pixels(id) for pixel in row
                              if of_hue(pixel, COPPER) or of_hue(pixel, ALUMINIUM)}
                    self.assertEqual(tinted, set(), id)
                    background, letters = self.shown(id)
                    self.assertEqual(background, ground, id)
                    self.assertGreaterEqual(contrast(background, letters), LEGIBLE, id)
                    with self.subTest(control=id):
                        self.skipUnlessDrawnInFull()
                        self.assertEqual(letters, text, id)

    def test_display_has_the_no_drop_cursor(self):
        self.open()
        self.assertEqual(self.driver.execute_script(
            "return getComputedStyle(document.getElementById('CorectAmpacity')).cursor"),
            "no-drop")


if __name__ == "__main__":
    unittest.main(verbosity=2)
