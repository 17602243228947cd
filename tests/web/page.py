# SPDX-License-Identifier: GPL-3.0-or-later
"""The window on the page as the tests of its behaviour and of its keys meet it: one Chromium for a
test file, the page opened afresh for each case, real keys and clicks (chromedriver's actions,
which Chromium gets as Input.dispatchKeyEvent and Input.dispatchMouseEvent), and what the user sees
read from the DOM."""
import contextlib
import unittest

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.keys import Keys

import browser

# The copper size list, as the program has each entry.
SIZES = [
    "     14 AWG", "     12 AWG", "     10 AWG", "       8 AWG", "       6 AWG", "       4 AWG",
    "       3 AWG", "       2 AWG", "       1 AWG", "   1/0 AWG", "   2/0 AWG", "   3/0 AWG",
    "   4/0 AWG", "   250 MCM", "   300 MCM", "   350 MCM", "   400 MCM", "   500 MCM",
    "   600 MCM", "   750 MCM", " 1000 MCM", " 1250 MCM", " 1500 MCM", " 1750 MCM", " 2000 MCM",
]

# The controls the Tab key reaches, in its order, the display only while it shows.
FOCUS_ORDER = ["ComWS", "ComAM", "MaterCmnd", "CondCmnd", "TempCmnd", "AmbCmnd", "NoOfWCmd",
               "CorectAmpacity", "ExitCmd", "AboutCmd"]

OPTION_BUTTONS = ["MaterCmnd", "CondCmnd", "TempCmnd", "AmbCmnd", "NoOfWCmd"]
BUTTONS = OPTION_BUTTONS + ["ExitCmd", "AboutCmd"]

# Each option button's Alt chord, and its captions after one press and after two.
CHORDS = {
    "MaterCmnd": ("m", ["AL", "CU"]),
    "CondCmnd": ("i", ["Free Air", "Raceway or\u00a0Cable"]),
    "TempCmnd": ("t", ["Insulation 75°C\u00a0(167°F)", "Insulation 90°C\u00a0(194°F)"]),
    "AmbCmnd": ("a", ["Ambient 35°C\u00a0(95°F)", "Ambient 40°C\u00a0(104°F)"]),
    "NoOfWCmd": ("w", ["Wires\u00a0# 4-6", "Wires\u00a0# 7-9"]),
}

SHIFT_TAB = (Keys.SHIFT, Keys.TAB)


def ALT(letter):
    """Alt with the letter, for a list of keys to press."""
    return (Keys.ALT, letter)


class WindowTestCase(unittest.TestCase):
    """One server and one Chromium for all the cases of a file; each case opens the page afresh,
    a new window as a new start of the program is, on the light colour scheme."""

    @classmethod
    def setUpClass(cls):
        stack = contextlib.ExitStack()
        cls.addClassCleanup(stack.close)
        cls.site, cls.driver = stack.enter_context(browser.site_in_browser())
        # WebKitGTK's is light, on a desktop of its own.
        if browser.ENGINE != "webkit":
            browser.media(cls.driver, prefers_color_scheme="light")

    def setUp(self):
        browser.open_page(self.driver, self.site.url)
        if browser.ENGINE != "webkit":
            self.driver.get_log("browser")  # what an earlier case left

    # What the user sees.

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def state(self):
        """What the window shows, in one look: the title, the focus, each button's caption, each
        list's entries and selection, the corrected ampacity and whether it shows, and whether the
        Read Me box is open; None once the window has gone."""
        return self.js(
            "const byId = (id) => document.getElementById(id);"
            "if (!byId('Ampacity')) return null;"
            "const list = (id) => ({ entries: [...byId(id).options].map((o) => o.value),"
            "  row: byId(id).selectedIndex, selected: byId(id).value });"
            "const display = byId('CorectAmpacity');"
            "const box = document.querySelector('dialog');"
            "const ampacity = byId('Ampacity');"
            "return { title: document.title,"
            "  focus: document.activeElement"
            "    && (document.activeElement.id || document.activeElement.tagName),"
            "  captions: Object.fromEntries(arguments[0].map((id) => [id, byId(id).textContent])),"
            "  ComWS: list('ComWS'), ComAM: list('ComAM'),"
            "  display: { shown: display.getClientRects().length > 0"
            "    && getComputedStyle(display).visibility === 'visible',"
            "    text: display.textContent },"
            "  boxOpen: ampacity.classList.contains('held') || (!!box && box.open) };",
            BUTTONS,
        )

    def focus(self):
        """The id of the element with the focus, or its tag where it has none ("BODY")."""
        return self.js("const e = document.activeElement; return e ? e.id || e.tagName : null")

    def selected(self, name):
        """The list's selected entry as the program has it, "" with none selected."""
        return self.js("return document.getElementById(arguments[0]).value", name)

    def row(self, name):
        return self.js("return document.getElementById(arguments[0]).selectedIndex", name)

    def entries(self, name):
        return self.js(
            "return [...document.getElementById(arguments[0]).options].map((o) => o.value)", name
        )

    def caption(self, name):
        return self.js("return document.getElementById(arguments[0]).textContent", name)

    def display(self):
        """Whether the corrected ampacity shows (takes room on the page and is drawn), and its
        text."""
        return self.js(
            "const d = document.getElementById('CorectAmpacity');"
            "return [d.getClientRects().length > 0 && getComputedStyle(d).visibility === 'visible',"
            "  d.textContent]"
        )

    def colour(self, selector, property="color"):
        return self.js(
            "return getComputedStyle(document.querySelector(arguments[0]))[arguments[1]]",
            selector,
            property,
        )

    def box_open(self):
        """Whether the Read Me box is up or holds the window: from the moment it comes until it
        leaves the screen, as the window has the focus back. A screen reader sees it a moment
        longer."""
        return self.js(
            "const box = document.querySelector('dialog');"
            "const ampacity = document.getElementById('Ampacity');"
            "return ampacity.classList.contains('held')"
            "  || (!!box && box.open && !box.classList.contains('closing'))"
        )

    def wait_until_open(self):
        """Waits for the Read Me box to be up, with the focus on its OK."""
        browser.wait_for(self.box_open, message="the box to show")
        self.assertEqual(self.focus(), "BoxOK")

    def wait_until_closed(self):
        """Waits for the Read Me box to close and the focus to come back to the size list."""
        browser.wait_for(lambda: not self.box_open(), message="the box to close")
        self.assertEqual(self.focus(), "ComWS")
        self.assertFalse(self.js(
            "const box = document.querySelector('dialog');"
            "return box.open && box.checkVisibility({ checkOpacity: true })"), "the box still shows")

    def wait_until(self, shown, expected):
        """Waits until shown() returns the expected value; fails with the last value it returned."""
        try:
            browser.wait_for(lambda: shown() == expected)
        except AssertionError:
            self.assertEqual(shown(), expected)

    def wait_for_display(self, text):
        """Waits for a tick to write the text into the corrected ampacity."""
        self.wait_until(lambda: self.display()[1], text)

    def assertEnded(self):
        """The page says that the program has ended, and its window has gone."""
        browser.wait_for(
            lambda: self.js("return !!document.getElementById('Ended')"),
            message="the page to say that the program has ended",
        )
        gone = self.js("return !document.getElementById('Ampacity')")
        self.assertTrue(gone, "the window is still on the page")

    # What the user does.

    def press(self, *keys):
        """Keys typed one after the other, in one go: a key, or (modifier, key) for a chord."""
        actions = ActionChains(self.driver, duration=0)
        for key in keys:
            if isinstance(key, tuple):
                modifier, key = key
                actions.key_down(modifier).send_keys(key).key_up(modifier)
            else:
                actions.send_keys(key)
        actions.perform()

    def click(self, name):
        """A click with the mouse in the middle of the element, at its place on the screen: a
        WebDriver that is given the element refuses it where something holds it."""
        x, y = self.js(
            "const box = document.getElementById(arguments[0]).getBoundingClientRect();"
            "return [Math.round(box.left + box.width / 2), Math.round(box.top + box.height / 2)]",
            name,
        )
        actions = ActionBuilder(self.driver, duration=0)
        actions.pointer_action.move_to_location(x, y).click()
        actions.perform()

    def assertNoConsoleErrors(self):
        """Nothing the page logged is an error, where the browser gives its log: WebKitGTK's
        WebDriver does not."""
        if browser.ENGINE != "webkit":
            self.assertEqual(browser.console_errors(self.driver), [])

    def click_elsewhere(self):
        """A click on the page beside the window, which takes the focus off every control."""
        actions = ActionBuilder(self.driver, duration=0)
        actions.pointer_action.move_to_location(5, 300).click()
        actions.perform()

    def tab_to(self, name):
        for _ in range(len(FOCUS_ORDER) + 2):
            if self.focus() == name:
                return
            self.press(Keys.TAB)
        self.assertEqual(self.focus(), name, "Tab never reached it")

    # Waiting for the window's 50 ms tick.

    def tick(self):
        """Waits until a tick has put both lists on one row, and returns the size shown."""
        return browser.wait_for(
            lambda: self.js(
                "const sizes = document.getElementById('ComWS');"
                "const amps = document.getElementById('ComAM');"
                "return sizes.selectedIndex >= 0 && sizes.selectedIndex === amps.selectedIndex"
                " && sizes.value"
            ),
            message="a tick to put both lists on one row",
        )

    def driving_list(self):
        """Which list the ticks copy their row from. The page shows it only in what a tick does,
        so the size list is moved three rows behind the page's back (no event, no focus) and the
        next tick either puts it back (the ampacity list drives) or takes its row across (the
        size list drives; it is then put back where it was)."""
        self.tick()
        row = self.row("ComWS")
        moved = row + 3 if row + 3 < len(self.entries("ComWS")) else row - 3
        self.js("document.getElementById('ComWS').selectedIndex = arguments[0]", moved)
        self.tick()
        if self.row("ComWS") == row:
            return "ComAM"
        self.js("document.getElementById('ComWS').selectedIndex = arguments[0]", row)
        self.tick()
        return "ComWS"

    def assertSizeListDrives(self):
        self.assertEqual(self.focus(), "ComWS")
        self.assertEqual(self.driving_list(), "ComWS")
