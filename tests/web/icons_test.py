#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The icons as a browser takes them from the manifest and the page, read back pixel by pixel
from a canvas in Chromium. Each is the size it declares. Those for any use are the SVG drawn at
that size, as Chromium draws it, not a smaller picture enlarged. Those for a home screen, the
maskable one and the iPhone's, are opaque, with the drawing centred and within the middle circle
of 80 % that every launcher's mask keeps. The browser's bars take the page's ground in the light
and the dark scheme, and the app is known by the id its manifest gives, not by its start URL.

The site's folder comes from AMPACITY_SITE."""
import base64
import contextlib
import math
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser  # noqa: E402

# An image's pixels as the browser decodes them: [width, height, RGBA in base64], drawn at its
# own size, or at the given one.
PIXELS = """
const [url, size, done] = arguments;
const image = new Image();
image.onload = () => {
    const canvas = document.createElement('canvas');
    canvas.width = size || image.naturalWidth;
    canvas.height = size || image.naturalHeight;
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0, canvas.width, canvas.height);
    const data = context.getImageData(0, 0, canvas.width, canvas.height).data;
    let text = '';
    for (let i = 0; i < data.length; i += 0x8000)
        text += String.fromCharCode(...data.subarray(i, i + 0x8000));
    done([canvas.width, canvas.height, btoa(text)]);
};
image.onerror = () => done(null);
image.src = new URL(url, document.baseURI).href;
"""

# The mean difference, per channel of a pixel, between an icon for any use and the browser's own
# drawing of the SVG at its size: where two renderers smooth the edges each their way it is a
# fraction of a level; an icon enlarged from the 32-pixel one is some levels off.
DRAWN_ALIKE = 1.0


class Icon:
    def __init__(self, width, height, data):
        self.width, self.height = width, height
        self.data = base64.b64decode(data)

    def pixel(self, x, y):
        at = 4 * (y * self.width + x)
        return tuple(self.data[at:at + 4])

    def pixels(self):
        for y in range(self.height):
            for x in range(self.width):
                yield x, y, self.pixel(x, y)


class IconsTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        stack = contextlib.ExitStack()
        cls.addClassCleanup(stack.close)
        cls.site, cls.driver = stack.enter_context(browser.site_in_chromium())
        browser.open_page(cls.driver, cls.site.url)
        cls.driver.set_script_timeout(30)
        manifest = cls.driver.execute_cdp_cmd("Page.getAppManifest", {})["url"]
        cls.icons = cls.driver.execute_script(
            "return fetch(arguments[0]).then((r) => r.json()).then((m) => m.icons)", manifest)

    def read(self, url, size=None):
        result = self.driver.execute_async_script(PIXELS, url, size)
        self.assertIsNotNone(result, f"{url} does not load as an image")
        return Icon(*result)

    def touch_icon(self):
        """The iPhone's icon, which the page links, and its size, declared or the one iOS asks
        for."""
        links = self.driver.execute_script(
            "return [...document.querySelectorAll('link[rel=apple-touch-icon]')]"
            ".map((link) => [link.getAttribute('href'), link.sizes.value || '180x180'])"
        )
        self.assertEqual(len(links), 1, "the page links no apple-touch-icon, or several")
        return tuple(links[0])

    def home_screen_icons(self):
        icons = [icon["src"] for icon in self.icons
                 if "maskable" in icon.get("purpose", "").split()]
        self.assertTrue(icons, "no maskable icon in the manifest")
        return icons + [self.touch_icon()[0]]

    def test_each_icon_has_the_size_it_declares(self):
        declared = [(icon["src"], icon["sizes"]) for icon in self.icons if icon["sizes"] != "any"]
        for src, sizes in declared + [self.touch_icon()]:
            with self.subTest(src):
                icon = self.read(src)
                self.assertEqual(f"{icon.width}x{icon.height}", sizes)

    def test_icons_for_any_use_are_the_svg_drawn_at_their_size(self):
        drawings = [i for i in self.icons if i["type"] == "image/png" and "purpose" not in i]
        self.assertEqual(len(drawings), 2, "the manifest's PNGs for any use")
        for entry in drawings:
            with self.subTest(entry["src"]):
                icon = self.read(entry["src"])
                svg = self.read("ampacity.svg", icon.width)
                difference = sum(abs(a - b) for a, b in zip(icon.data, svg.data))
                self.assertLess(difference / len(icon.data), DRAWN_ALIKE,
                                "not the SVG as drawn at this size")

    def test_home_screen_icons_are_opaque_with_the_drawing_centred_in_the_safe_zone(self):
        for src in self.home_screen_icons():
            with self.subTest(src):
                icon = self.read(src)
                ground = icon.pixel(0, 0)
                size = icon.width
                centre, safe = (size - 1) / 2, 0.4 * size
                drawn = []
                for x, y, pixel in icon.pixels():
                    self.assertEqual(pixel[3], 255, f"transparent at {x},{y}")
                    if pixel != ground:
                        self.assertLessEqual(math.hypot(x - centre, y - centre), safe,
                                             f"drawn outside the safe zone at {x},{y}")
                        drawn.append((x, y))
                self.assertGreater(len(drawn), size * size / 4, "hardly anything drawn")
                for axis in (0, 1):
                    low = min(point[axis] for point in drawn)
                    high = max(point[axis] for point in drawn)
                    self.assertLessEqual(abs(low - (size - 1 - high)), 1, "off centre")

    def test_the_bars_take_the_page_s_ground(self):
        for scheme in ("light", "dark"):
            with self.subTest(scheme):
                self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {
                    "features": [{"name": "prefers-color-scheme", "value": scheme}]})
                theme, ground = self.driver.execute_script(
                    "const metas = [...document.querySelectorAll('meta[name=theme-color]')]"
                    "  .filter((m) => matchMedia(m.media || 'all').matches);"
                    "const probe = document.createElement('div');"
                    "probe.style.color = metas.length === 1 ? metas[0].content : 'transparent';"
                    "document.body.append(probe);"
                    "const theme = getComputedStyle(probe).color;"
                    "probe.remove();"
                    "return [theme, getComputedStyle(document.body).backgroundColor]"
                )
                self.assertEqual(theme, ground)

    def test_the_app_is_known_by_its_own_id(self):
        ids = self.driver.execute_cdp_cmd("Page.getAppId", {})
        self.assertEqual(ids.get("appId"), self.site.url + "ampacity")


if __name__ == "__main__":
    unittest.main()
