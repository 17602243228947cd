#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The page on a phone, as Chromium emulates one: a 390 x 844 CSS pixel screen at three device
pixels to the CSS pixel, a mobile viewport and touch. The page is loaded after the emulation is
set, so that its viewport meta applies as on the phone. The window must sit at the top left,
whole and at its own size, and taps must press its buttons. On a desktop's viewport it sits at
the top right instead, and the width where one turns into the other is the one the desktop
window's placement gives.

The site's folder comes from AMPACITY_SITE."""
import contextlib
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser  # noqa: E402

PHONE = {"width": 390, "height": 844, "deviceScaleFactor": 3, "mobile": True}
# The window's size: 5535 x 1290 twips at 15 twips to the pixel.
WINDOW = (369, 86)
# Half the window's height, its margin at the top right.
MARGIN = 43


def setUpModule():
    global session, driver, site
    session = contextlib.ExitStack()
    try:
        site = session.enter_context(browser.Site())
        driver = session.enter_context(browser.chromium())
    except BaseException:
        session.close()
        raise


def tearDownModule():
    session.close()


class PhoneTest(unittest.TestCase):
    def emulate(self, metrics, touch):
        driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", metrics)
        driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled",
                               {"enabled": touch, "maxTouchPoints": 5 if touch else 1})
        self.addCleanup(driver.execute_cdp_cmd, "Emulation.setTouchEmulationEnabled",
                        {"enabled": False})
        self.addCleanup(driver.execute_cdp_cmd, "Emulation.clearDeviceMetricsOverride", {})

    def onPhone(self):
        self.emulate(PHONE, touch=True)
        browser.open_page(driver, site.url)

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
                touch: navigator.maxTouchPoints > 0 && matchMedia("(pointer: coarse)").matches,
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

    def test_the_window_fits_the_phone(self):
        self.onPhone()
        view = self.view()
        # The emulation took: a touch screen of three device pixels to the CSS pixel.
        self.assertEqual((view["devicePixelRatio"], view["touch"]), (3, True))
        # At its own size, not zoomed out to fit a wider page: the viewport meta applies.
        self.assertEqual(view["scale"], 1)
        self.assertEqual((view["layoutWidth"], view["visibleWidth"]), (390, 390))
        self.assertEqual(view["box"], [0, 0, *WINDOW])
        # Whole in sight, and nothing to scroll sideways to.
        self.assertLessEqual(view["contentWidth"], view["layoutWidth"])
        self.assertLessEqual(WINDOW[1], view["visibleHeight"])

    def test_taps_press_the_buttons(self):
        self.onPhone()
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

    def test_read_me_fits_the_phone(self):
        self.onPhone()
        self.tap(driver.find_element("id", "AboutCmd"))
        box = browser.wait_for(
            lambda: driver.execute_script(
                "const box = document.querySelector('dialog[open]');"
                "if (!box) return null;"
                "const r = box.getBoundingClientRect();"
                "return [r.left, r.top, r.right, r.bottom];"),
            message="the About box")
        view = self.view()
        self.assertGreaterEqual(min(box[0], box[1]), 0, box)
        self.assertLessEqual(box[2], view["visibleWidth"], box)
        self.assertLessEqual(box[3], view["visibleHeight"], box)
        self.assertLessEqual(view["contentWidth"], view["layoutWidth"])
        self.tap(driver.find_element("css selector", "dialog form button"))
        browser.wait_for(
            lambda: driver.execute_script(
                "return !document.querySelector('dialog[open]')"
                " && document.activeElement.id === 'ComWS'"),
            message="the box closed and the focus on the size list")

    def test_the_viewport_width_decides_the_place(self):
        """The window sits at the top right, half its height from the edges, where that margin
        fits to its left; at the top left otherwise."""
        top_right = [
            # Viewport width, mobile, and the window's place there.
            (413, False, (1, MARGIN)),
            (412, False, (0, MARGIN)),
            (411, False, (0, 0)),
            (413, True, (1, MARGIN)),
            (411, True, (0, 0)),
        ]
        for width, mobile, place in top_right:
            with self.subTest(width=width, mobile=mobile):
                metrics = dict(PHONE, width=width, mobile=mobile,
                               deviceScaleFactor=3 if mobile else 1)
                self.emulate(metrics, touch=mobile)
                browser.open_page(driver, site.url)
                view = self.view()
                self.assertEqual(view["layoutWidth"], width)
                self.assertEqual(view["box"], [*place, *WINDOW])

    def test_desktop_viewport(self):
        browser.open_page(driver, site.url)
        view = self.view()
        self.assertEqual((view["layoutWidth"], view["touch"]), (1024, False))
        left, top, width, _ = view["box"]
        self.assertEqual((top, view["layoutWidth"] - (left + width)), (MARGIN, MARGIN))


if __name__ == "__main__":
    unittest.main(verbosity=2)
