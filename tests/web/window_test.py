#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The window on the page held to the desktop window's rules, in Chromium, with real clicks and
keys: start-up and the first tick, the two lists driving each other, every button's captions and
lists, copper and aluminium, the corrected ampacity, Read Me, EXIT, keys typed faster than a tick,
and a page that asks nothing of any other site.

Usage: AMPACITY_SITE=build/web/site window_test.py [unittest arguments]
"""
import unittest

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

import browser
from page import ALT, OPTION_BUTTONS, SHIFT_TAB, SIZES, WindowTestCase

AMBIENT_30 = "Ambient 30°C\u00a0(86°F)"
RACEWAY = "Raceway or\u00a0Cable"
INSULATION_60 = "Insulation 60°C\u00a0(140°F)"
WIRES_1_3 = "Wires\u00a0# 1-3"
COPPER = "rgb(128, 0, 0)"
ALUMINIUM = "rgb(0, 0, 192)"
SCROLL_BAR_GREY = "rgb(200, 200, 200)"

# The state at the moment the window shows: a mutation observer's callback runs as soon as the
# program's start returns to the browser, before any timer can fire.
WATCH_THE_START = r"""
new MutationObserver((records, observer) => {
    const window_ = document.getElementById('Ampacity');
    if (!window_ || window_.style.visibility !== 'visible')
        return;
    observer.disconnect();
    const list = (id) => {
        const list = document.getElementById(id);
        return { entries: [...list.options].map((o) => o.value), row: list.selectedIndex,
                 selected: list.value };
    };
    const display = document.getElementById('CorectAmpacity');
    window.ampacityTestStart = {
        ComWS: list('ComWS'), ComAM: list('ComAM'), title: document.title,
        displayShown: display.getClientRects().length > 0, displayText: display.textContent,
        focus: document.activeElement && document.activeElement.id,
    };
}).observe(document, { subtree: true, childList: true, attributes: true });
"""

# Every timer the page starts and ends, every callback run, and every media query it asks, from
# before its script runs.
WATCH_THE_TIMERS = r"""
(() => {
    const live = new Set();
    const counts = { fired: 0 };
    const queries = [];
    const { setInterval, clearInterval, setTimeout, clearTimeout, requestAnimationFrame,
            cancelAnimationFrame, matchMedia } = window;
    window.setInterval = function (callback, ...rest) {
        const id = setInterval.call(window, function (...args) {
            ++counts.fired;
            return callback.apply(this, args);
        }, ...rest);
        live.add('interval ' + id);
        return id;
    };
    window.clearInterval = (id) => {
        live.delete('interval ' + id);
        clearInterval.call(window, id);
    };
    window.setTimeout = function (callback, ...rest) {
        const id = setTimeout.call(window, function (...args) {
            live.delete('timeout ' + id);
            ++counts.fired;
            return callback.apply(this, args);
        }, ...rest);
        live.add('timeout ' + id);
        return id;
    };
    window.clearTimeout = (id) => {
        live.delete('timeout ' + id);
        clearTimeout.call(window, id);
    };
    window.requestAnimationFrame = (callback) => {
        const id = requestAnimationFrame.call(window, (time) => {
            live.delete('frame ' + id);
            ++counts.fired;
            callback(time);
        });
        live.add('frame ' + id);
        return id;
    };
    window.cancelAnimationFrame = (id) => {
        live.delete('frame ' + id);
        cancelAnimationFrame.call(window, id);
    };
    window.matchMedia = (query) => {
        const list = matchMedia.call(window, query);
        queries.push(list);
        return list;
    };
    window.ampacityTestTimers = { live, counts, queries };
})();
"""


class WindowTest(WindowTestCase):
    # The scripts run before the page's own are DevTools' or BiDi's, which WebKitGTK's WebDriver
    # lacks.
    def open_watched(self, script):
        """Opens the page with the script run in it before the page's own."""
        with browser.script_first(self.driver, script):
            browser.open_page(self.driver, self.site.url)

    # Start-up.

    @unittest.skipIf(browser.ENGINE == "webkit", "DevTools or BiDi only")
    def test_start_up_before_the_first_tick(self):
        self.open_watched(WATCH_THE_START)
        start = self.js("return window.ampacityTestStart")
        self.assertEqual(start["ComWS"]["entries"], SIZES)
        self.assertEqual(start["ComWS"]["row"], 0)
        self.assertEqual(start["ComWS"]["selected"], "     14 AWG")
        amps = start["ComAM"]["entries"]
        self.assertEqual((len(amps), amps[0], amps[24]), (25, "   20 A (15A)", "  560 A"))
        self.assertEqual(start["ComAM"]["row"], -1)
        self.assertEqual(start["ComAM"]["selected"], "")
        self.assertEqual(start["title"], "NEC Table 310.16")
        self.assertFalse(start["displayShown"])
        self.assertEqual(start["displayText"], "=15A (I × 1 × 1)")
        self.assertEqual(start["focus"], "ComWS")

    def test_first_tick_selects_the_matching_ampacity(self):
        browser.wait_for(
            lambda: self.selected("ComAM") == "   20 A (15A)", message="the first tick"
        )
        self.assertEqual(self.row("ComAM"), 0)
        self.wait_for_display("=20 A  (I × 1 × 1)")
        self.assertFalse(self.display()[0])
        self.assertSizeListDrives()

    def test_window_captions_size_and_place(self):
        self.assertEqual(self.driver.title, "NEC Table 310.16")
        captions = {
            "#Frame1 > legend": "For 30°C\u00a0(86°F) Ambient Temp.",
            "#Frame2 > legend": "Correction factors",
            "#MaterCmnd": "CU",
            "#CondCmnd": RACEWAY,
            "#TempCmnd": INSULATION_60,
            "#AmbCmnd": AMBIENT_30,
            "#NoOfWCmd": WIRES_1_3,
            "#AboutCmd": "R e a d  M e",
            "#ExitCmd": "EXIT",
        }
        shown = self.js(
            "return Object.fromEntries(arguments[0].map("
            "  (s) => [s, document.querySelector(s).textContent]))",
            list(captions),
        )
        self.assertEqual(shown, captions)
        # 369 x 86 pixels, 43 from the top and from the right edge of a viewport this wide.
        box, width = self.js(
            "const box = document.getElementById('Ampacity').getBoundingClientRect();"
            "return [[box.left, box.top, box.width, box.height],"
            "  document.documentElement.clientWidth]"
        )
        self.assertEqual(box, [width - 43 - 369, 43, 369, 86])

    # The lists driving each other.

    def test_lists_drive_each_other(self):
        cases = [
            # (how, keys, size shown, ampacity shown, list that drives)
            ("down in the sizes", [Keys.DOWN] * 4, "       6 AWG", "   55 A", "ComWS"),
            ("tab, down in the ampacities", [Keys.TAB] + [Keys.DOWN] * 3, "       8 AWG",
             "   40 A", "ComAM"),
            ("sizes picked with the mouse", ["click ComWS", Keys.DOWN, Keys.DOWN, Keys.ENTER],
             "     10 AWG", "   30 A", "ComWS"),
            ("ampacities picked with the mouse", ["click ComAM"] + [Keys.DOWN] * 5 + [Keys.ENTER],
             "       4 AWG", "   70 A", "ComAM"),
        ]
        for how, keys, size, ampacity, driver in cases:
            with self.subTest(how):
                browser.open_page(self.driver, self.site.url)
                for key in keys:
                    if key.startswith("click "):
                        self.click(key.split()[1])
                    else:
                        self.press(key)
                self.assertEqual(self.focus(), driver)
                shown = self.selected(driver)
                self.assertEqual(shown, size if driver == "ComWS" else ampacity)
                self.assertEqual(self.tick(), size)
                self.assertEqual(self.selected("ComAM"), ampacity)
                self.wait_for_display(f"={ampacity.split()[0]} A  (I × 1 × 1)")
                self.assertEqual(self.driving_list(), driver)

    def test_ampacity_list_keeps_driving_from_a_button(self):
        self.tick()
        self.press(Keys.TAB)
        self.assertEqual(self.focus(), "ComAM")
        self.press(Keys.DOWN, Keys.DOWN, Keys.DOWN)
        self.assertEqual(self.tick(), "       8 AWG")
        self.press(Keys.TAB)
        self.assertEqual(self.focus(), "MaterCmnd")
        self.assertEqual(self.driving_list(), "ComAM")
        self.assertEqual(self.selected("ComWS"), "       8 AWG")

    def test_focus_on_a_refilled_ampacity_list_brings_the_row(self):
        # The refill leaves the ampacity list without a row until the next tick; the focus coming
        # to it before that tick brings the size list's row across first, so it never drives
        # with none. What the list holds as the focus arrives is read right after the page's own
        # handlers, in the same task.
        self.js(
            "window.ampacityTestSeen = [];"
            "document.addEventListener('click', () => ampacityTestSeen.push(["
            "  'click', document.getElementById('ComAM').selectedIndex]));"
            "document.addEventListener('focusin', (event) => ampacityTestSeen.push(["
            "  event.target.id, document.getElementById('ComAM').selectedIndex]));"
        )
        self.press(Keys.DOWN)
        self.tick()
        self.js("ampacityTestSeen.length = 0")
        self.click("TempCmnd")
        self.press(Keys.TAB)
        seen = self.js("return ampacityTestSeen")
        self.assertEqual(seen, [["TempCmnd", 1], ["ComWS", 1], ["click", -1], ["ComAM", 1]])
        self.assertEqual(self.tick(), "     12 AWG")
        self.assertEqual(self.row("ComWS"), 1)
        self.wait_for_display("=25 A  (I × 1 × 1)")
        self.assertEqual(self.driving_list(), "ComAM")

    # The option buttons.

    def test_every_click_keeps_captions_and_lists_in_step(self):
        cases = [
            # (name, clicks, title, material, installation, insulation, ambient, wires,
            #  first ampacity)
            ("material", ["MaterCmnd"], "NEC Table 310.16", "AL", RACEWAY, INSULATION_60,
             AMBIENT_30, WIRES_1_3, "   20 A (15A)"),
            ("free air", ["CondCmnd"], "NEC Table 310.17", "CU", "Free Air", INSULATION_60,
             AMBIENT_30, "1 Wire", "   25 A (15A)"),
            ("insulation 75°C", ["TempCmnd"], "NEC Table 310.16", "CU", RACEWAY,
             "Insulation 75°C\u00a0(167°F)", AMBIENT_30, WIRES_1_3, "   20 A (15A)"),
            ("insulation 90°C", ["TempCmnd", "TempCmnd"], "NEC Table 310.16", "CU", RACEWAY,
             "Insulation 90°C\u00a0(194°F)", AMBIENT_30, WIRES_1_3, "   25 A (15A)"),
            ("ambient 40°C", ["AmbCmnd", "AmbCmnd"], "NEC Table 310.16", "CU", RACEWAY,
             INSULATION_60, "Ambient 40°C\u00a0(104°F)", WIRES_1_3, "   20 A (15A)"),
            ("wires 7-9", ["NoOfWCmd", "NoOfWCmd"], "NEC Table 310.16", "CU", RACEWAY,
             INSULATION_60, AMBIENT_30, "Wires\u00a0# 7-9", "   20 A (15A)"),
            ("wires in free air stay one", ["NoOfWCmd", "CondCmnd", "NoOfWCmd"],
             "NEC Table 310.17", "CU", "Free Air", INSULATION_60, AMBIENT_30, "1 Wire",
             "   25 A (15A)"),
            ("aluminium free air 90°C", ["MaterCmnd", "CondCmnd", "TempCmnd", "TempCmnd"],
             "NEC Table 310.17", "AL", "Free Air", "Insulation 90°C\u00a0(194°F)", AMBIENT_30,
             "1 Wire", "   35 A (15A)"),
            ("insulation resets the ambient", ["AmbCmnd", "TempCmnd"], "NEC Table 310.16", "CU",
             RACEWAY, "Insulation 75°C\u00a0(167°F)", AMBIENT_30, WIRES_1_3, "   20 A (15A)"),
            ("raceway again restarts the wires", ["NoOfWCmd", "CondCmnd", "CondCmnd"],
             "NEC Table 310.16", "CU", RACEWAY, INSULATION_60, AMBIENT_30, WIRES_1_3,
             "   20 A (15A)"),
            ("copper again", ["MaterCmnd", "MaterCmnd"], "NEC Table 310.16", "CU", RACEWAY,
             INSULATION_60, AMBIENT_30, WIRES_1_3, "   20 A (15A)"),
        ]
        for name, clicks, title, *captions, first_ampacity in cases:
            with self.subTest(name):
                browser.open_page(self.driver, self.site.url)
                for button in clicks:
                    # Each click starts with the ampacity list driving, so it has to hand back.
                    self.press(Keys.TAB)
                    self.assertEqual(self.focus(), "ComAM")
                    self.click(button)
                    self.assertEqual(self.focus(), "ComWS", f"after {button}")
                self.assertSizeListDrives()
                shown = self.state()
                self.assertEqual(shown["title"], title)
                self.assertEqual([shown["captions"][b] for b in OPTION_BUTTONS], captions)
                self.assertEqual(shown["ComAM"]["entries"][0], first_ampacity)
                rows = 25 if captions[0] == "CU" else 24
                self.assertEqual(len(shown["ComWS"]["entries"]), rows)
                self.assertEqual(len(shown["ComAM"]["entries"]), rows)

    def test_material_keeps_the_size_selected(self):
        # What each click leaves, read right after the page's own handler: the ampacity list is
        # refilled without a row until the next tick.
        self.js(
            "window.ampacityTestSeen = [];"
            "document.addEventListener('click', () => ampacityTestSeen.push(["
            "  document.getElementById('ComWS').selectedIndex,"
            "  document.getElementById('ComWS').value,"
            "  document.getElementById('ComAM').selectedIndex]));"
        )
        steps = [
            # (downs before the click, size row, size, ampacity after the tick, colour)
            (0, 0, "     12 AWG", "   20 A (15A)", ALUMINIUM),
            (0, 1, "     12 AWG", "   25 A (20A)", COPPER),
            (3, 3, "       6 AWG", "   40 A", ALUMINIUM),
            (0, 4, "       6 AWG", "   55 A", COPPER),
        ]
        self.tick()
        for downs, row, size, ampacity, colour in steps:
            with self.subTest(size=size, colour=colour):
                if downs:
                    self.press(*[Keys.DOWN] * downs)
                    self.tick()
                self.click("MaterCmnd")
                self.assertEqual(self.js("return ampacityTestSeen.pop()"), [row, size, -1])
                self.assertEqual(self.tick(), size)
                self.assertEqual(self.selected("ComAM"), ampacity)
                for selector in ["#ComWS", "#ComAM", "#CorectAmpacity",
                                 "#ComWS > option:first-child", "#ComAM > option:last-child"]:
                    self.assertEqual(self.colour(selector), colour, selector)
                    background = self.colour(selector, "backgroundColor")
                    self.assertEqual(background, SCROLL_BAR_GREY, selector)
                # The 14 AWG row comes and goes in the colour of the rest.
                option_colours = self.js(
                    "return [...document.querySelectorAll('#ComWS > option, #ComAM > option')]"
                    ".map((o) => getComputedStyle(o).color)"
                )
                self.assertEqual(set(option_colours), {colour})

    # The corrected ampacity.

    def test_corrected_ampacity(self):
        # The buttons pressed by their chords, in one go.
        cases = [
            # (name, keys, shown, text)
            ("6 AWG copper 60°C at 35°C", [Keys.DOWN] * 4 + [ALT("a")], True,
             "=50.05 A  (I × 0.91 × 1)"),
            ("14 AWG, 4-6 wires", [ALT("w")], True, "=16 A  (I × 1 × 0.8)"),
            ("1/0 AWG, 4-6 wires: one decimal from 100 A", [Keys.DOWN] * 9 + [ALT("w")], True,
             "=100 A  (I × 1 × 0.8)"),
            ("12 AWG at 45°C with 10-20 wires", [Keys.DOWN] + [ALT("a")] * 3 + [ALT("w")] * 3,
             True, "=8.88 A  (I × 0.71 × 0.5)"),
            ("ambient around to 30°C again", [Keys.DOWN] * 4 + [ALT("a")] * 7, False,
             "=55 A  (I × 1 × 1)"),
            ("wires around to 1-3 again", [Keys.DOWN] * 4 + [ALT("w")] * 7, False,
             "=55 A  (I × 1 × 1)"),
            ("the largest: 2000 MCM in free air, 90°C at 25°C",
             [Keys.END, ALT("i"), ALT("t"), ALT("t")] + [ALT("a")] * 9, True,
             "=1622.4 A  (I × 1.04 × 1)"),
        ]
        for name, keys, shown, text in cases:
            with self.subTest(name):
                browser.open_page(self.driver, self.site.url)
                self.press(*keys)
                self.assertEqual(self.display()[0], shown)
                self.wait_for_display(text)
                self.assertEqual(self.display()[0], shown)

    def test_display_keeps_its_visibility_across_resets(self):
        steps = [
            # (click, shown after it, display text after the next tick)
            ("AmbCmnd", True, "=18.2 A  (I × 0.91 × 1)"),
            ("TempCmnd", True, "=20 A  (I × 1 × 1)"),  # 75°C: the ambient is back at 30°C
            ("NoOfWCmd", True, "=16 A  (I × 1 × 0.8)"),  # 4-6: shown by the rule
            ("CondCmnd", True, "=30 A  (I × 1 × 1)"),  # free air resets the wires
            ("MaterCmnd", True, "=30 A  (I × 1 × 1)"),
            ("NoOfWCmd", False, "=30 A  (I × 1 × 1)"),  # free air: the rule now hides it
        ]
        for button, shown, text in steps:
            self.click(button)
            self.assertEqual(self.display()[0], shown, f"after {button}")
            self.wait_for_display(text)
        self.assertEqual(self.caption("NoOfWCmd"), "1 Wire")
        self.assertSizeListDrives()

    # Read Me.

    def test_read_me_shows_the_notices_and_returns_the_focus(self):
        closings = [
            ("OK clicked", lambda: self.click_in_box()),
            ("Enter on OK", lambda: self.press(Keys.ENTER)),
            ("Escape", lambda: self.press(Keys.ESCAPE)),
            # A press beside the box leaves the focus on OK.
            ("Enter after a click on the window", lambda: self.click_then_enter("MaterCmnd")),
            ("Enter after a click beside the window", lambda: self.click_then_enter(None)),
        ]
        for name, close in closings:
            with self.subTest(name):
                browser.open_page(self.driver, self.site.url)
                self.press(Keys.TAB)
                self.assertEqual(self.driving_list(), "ComAM")
                self.click("AboutCmd")
                self.wait_until_open()
                title, text, paragraphs, focus = self.js(
                    "const node = document.getElementById('BoxText').firstChild;"
                    "const range = document.createRange();"
                    "let start = 0;"
                    "const paragraphs = node.data.split('\\n\\n').map((paragraph) => {"
                    "  range.setStart(node, start); range.setEnd(node, start + paragraph.length);"
                    "  start += paragraph.length + 2;"
                    "  const lines = [...range.getClientRects()].filter((line) => line.width > 1);"
                    "  return [Math.min(...lines.map((line) => line.top)),"
                    "    Math.max(...lines.map((line) => line.bottom))];"
                    "});"
                    "return [document.getElementById('BoxTitle').textContent, node.data, paragraphs,"
                    "  document.activeElement.textContent]"
                )
                self.assertEqual(title, "About Velmorin")
                self.assertAboutText(text)
                # Its line feeds show: four paragraphs, an empty line between each two. WebKit's
                # innerText has spaces for them, so they are read from where they are drawn.
                for (_, bottom), (top, _) in zip(paragraphs, paragraphs[1:]):
                    self.assertGreater(top - bottom, 8, paragraphs)
                self.assertEqual(focus, "OK")
                close()
                self.wait_until_closed()
                self.assertSizeListDrives()
                self.assertEqual(self.caption("MaterCmnd"), "CU")

    def test_read_me_clicked_leaves_the_focus_with_the_window(self):
        # Read Me and OK clicked: once the box has gone from a screen reader's view too, the focus
        # is still where closing the box put it, and the keys work the list there.
        self.click("AboutCmd")
        self.wait_until_open()
        self.click_in_box()
        self.wait_until_closed()
        browser.wait_for(lambda: not self.js("return document.querySelector('dialog').open"),
                         timeout=60, message="the box to leave a screen reader's view")
        self.assertEqual(self.focus(), "ComWS")
        self.press(Keys.DOWN)
        self.assertEqual(self.selected("ComWS"), "     12 AWG")

    def click_then_enter(self, name):
        if name:
            self.click(name)
        else:
            self.click_elsewhere()
        self.assertEqual(self.focus(), "BoxOK")
        self.press(Keys.ENTER)

    def click_in_box(self):
        button = self.driver.find_element("css selector", "dialog button")
        ActionChains(self.driver, duration=0).click(button).perform()

    def assertAboutText(self, text):
        self.assertTrue(
            text.startswith(
                "This FREE software is based on the 2002 Allowable Velmorin. It is intended for "
                "use with the 2002\u00a0Canadian Electrical Code book, by electrical tradesmen "
                "who posses the knowledge to correctly interpret the data provided - in "
                "conjunction with APPLICABLE Code rules and regulations imposed by any other "
                "authority having jurisdiction.\n\n"
            ),
            text,
        )
        self.assertEqual(text.count("\n"), 7)
        self.assertNotIn("\r", text)
        self.assertTrue(text.endswith("\n"))
        blocks = text[:-1].split("\n\n")
        self.assertEqual(len(blocks), 4)
        for block in blocks:
            self.assertTrue(block and "\n" not in block, block)
        self.assertIn("web site", blocks[1])
        self.assertIn('"as is"', blocks[2])
        self.assertIn("the Ampacity developers", blocks[3])

    def test_read_me_twice_shows_the_same_box(self):
        texts = []
        for _ in range(2):
            self.click("AboutCmd")
            self.wait_until_open()
            texts.append(self.js("return document.getElementById('BoxText').textContent"))
            # The window behind the box takes no click, and Tab does not reach it.
            self.click("MaterCmnd")
            self.assertEqual(self.caption("MaterCmnd"), "CU")
            self.assertTrue(self.box_open())
            for keys in (Keys.TAB, (Keys.SHIFT, Keys.TAB)):
                self.press(keys)
                self.assertFalse(self.js("return !!document.activeElement.closest('#Ampacity')"))
            # Escape closes it wherever the focus went.
            self.press(Keys.ESCAPE)
            self.wait_until_closed()
        self.assertEqual(texts[0], texts[1])
        self.assertAboutText(texts[1])
        self.assertEqual(self.js("return document.querySelectorAll('dialog').length"), 1)

    # EXIT.

    @unittest.skipUnless(browser.ENGINE == "chromium", "DevTools only")
    def test_exit_ends_the_program(self):
        self.open_watched(WATCH_THE_TIMERS)
        self.driver.get_log("browser")  # the load's own are another case's
        timers = "return window.ampacityTestTimers"
        # The check sees the timer run while the window lives.
        self.assertGreaterEqual(self.js(timers + ".live.size"), 1)
        fired = self.js(timers + ".counts.fired")
        browser.wait_for(lambda: self.js(timers + ".counts.fired") >= fired + 2, message="ticks")
        self.assertTrue(self.listeners("document"))

        self.click("ExitCmd")
        self.assertEnded()
        ended = self.js("return document.getElementById('Ended').innerText")
        self.assertRegex(ended, r"(?i)ended")
        self.assertRegex(ended, r"(?i)start it again.*reload")
        self.assertEqual(self.driver.window_handles, [self.driver.current_window_handle])
        left = "main, select, button, output, dialog, .announcements"
        self.assertEqual(self.js("return document.querySelectorAll(arguments[0]).length", left), 0)
        # No timer left to fire, nothing listening to the page, its keys or the colour scheme.
        self.assertEqual(self.js("return [...window.ampacityTestTimers.live]"), [])
        self.assertEqual(self.listeners("document"), [])
        # Only the page's load, long over, which registered the service worker.
        self.assertEqual([t for t in self.listeners("window") if t != "load"], [])
        for query in range(self.js(timers + ".queries.length")):
            self.assertEqual(self.listeners(f"window.ampacityTestTimers.queries[{query}]"), [])
        # And for as long as six ticks would take, nothing runs and nothing changes: not even for
        # the keys that pressed buttons. Nor is anything left to run later, on a slower machine.
        self.js(
            "window.ampacityTestChanges = 0;"
            "new MutationObserver((records) => { ampacityTestChanges += records.length; })"
            "  .observe(document, { subtree: true, childList: true, attributes: true,"
            "    characterData: true });"
            "window.ampacityTestSince = performance.now();"
        )
        fired = self.js(timers + ".counts.fired")
        self.press(ALT("m"), ALT("x"), Keys.TAB, Keys.DOWN)
        browser.wait_for(
            lambda: self.js("return performance.now() - ampacityTestSince > 300"), message="300 ms"
        )
        self.assertEqual(self.js(timers + ".counts.fired"), fired)
        self.assertEqual(self.js("return ampacityTestChanges"), 0)
        self.assertEqual(self.js("return [...window.ampacityTestTimers.live]"), [])
        self.assertNoConsoleErrors()

    def listeners(self, expression):
        """The types of the event listeners on the object, as DevTools lists them."""
        target = self.driver.execute_cdp_cmd("Runtime.evaluate", {"expression": expression})
        found = self.driver.execute_cdp_cmd(
            "DOMDebugger.getEventListeners", {"objectId": target["result"]["objectId"]}
        )
        return [listener["type"] for listener in found["listeners"]]

    # Keys faster than the tick.

    def test_keys_faster_than_a_tick_count_from_the_shown_row(self):
        # Keys typed in one go, a few milliseconds apart, as a fast typist's may come: each counts
        # from the row the window shows, whichever list has the focus, and a press starts from
        # that row too; both lists end on the same row.
        cases = [
            ("down, tab, down", [Keys.DOWN, Keys.TAB, Keys.DOWN], "     10 AWG"),
            ("tab, down in the ampacities, shift+tab, down",
             [Keys.TAB, Keys.DOWN, SHIFT_TAB, Keys.DOWN], "     10 AWG"),
            # Aluminium has no 14 AWG: the size list loses its first row and keeps the size.
            ("down, tab, down, tab, space",
             [Keys.DOWN, Keys.TAB, Keys.DOWN, Keys.TAB, Keys.SPACE], "     10 AWG"),
            # A new material refills the ampacity list too, which has no row until a tick.
            ("down, tab, tab, space, tab, down, down",
             [Keys.DOWN, Keys.TAB, Keys.TAB, Keys.SPACE, Keys.TAB, Keys.DOWN, Keys.DOWN],
             "       8 AWG"),
            ("down, tab, down, shift+tab, down, Alt+M",
             [Keys.DOWN, Keys.TAB, Keys.DOWN, SHIFT_TAB, Keys.DOWN, ALT("m")], "       8 AWG"),
            ("five downs, Alt+M", [Keys.DOWN] * 5 + [ALT("m")], "       4 AWG"),
            ("tab, five downs, Alt+I", [Keys.TAB] + [Keys.DOWN] * 5 + [ALT("i")], "       4 AWG"),
            ("four downs, Alt+T, two downs, Alt+M",
             [Keys.DOWN] * 4 + [ALT("t")] + [Keys.DOWN] * 2 + [ALT("m")], "       3 AWG"),
        ]
        for name, keys, size in cases:
            with self.subTest(name):
                browser.open_page(self.driver, self.site.url)
                self.tick()
                self.press(*keys)
                self.assertEqual(self.tick(), size)

    # Nothing asked of any other site.

    def test_asks_no_other_site_and_logs_no_error(self):
        browser.open_page(self.driver, self.site.url)
        self.press(Keys.DOWN, Keys.TAB, Keys.DOWN)
        for button in ["MaterCmnd", "CondCmnd", "TempCmnd", "AmbCmnd", "NoOfWCmd", "AboutCmd"]:
            self.click(button)
        self.press(Keys.ESCAPE)
        self.press(ALT("r"))
        self.click_in_box()
        self.tick()
        self.press(ALT("x"))
        self.assertEnded()
        fetched = self.js(
            "return performance.getEntriesByType('navigation').concat("
            "  performance.getEntriesByType('resource')).map((e) => e.name)"
        )
        origin = self.site.url.rstrip("/")
        self.assertEqual([url for url in fetched if not url.startswith(origin + "/")], [])
        self.assertNoConsoleErrors()


if __name__ == "__main__":
    unittest.main()
