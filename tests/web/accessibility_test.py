#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The page as a screen reader reads it: the accessibility tree Chromium builds for it, read
through the DevTools protocol, while the page is driven with real keys, clicks and, as speech
control does, presses of buttons found by their names. It must say what the desktop window says
over AT-SPI (tests/desktop/screenreader_test.py): the lists' whole rows, the buttons' captions as
names with their purposes and keys, the frames' captions, and each new setting told at a press.

The site's folder comes from AMPACITY_SITE."""
import contextlib
import os
import re
import sys
import unittest

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser  # noqa: E402

PURPOSES = {
    "CU": "Conductor material",
    "Raceway or Cable": "Installation",
    "Insulation 60°C (140°F)": "Insulation rating",
    "Ambient 30°C (86°F)": "Ambient temperature",
    "Wires # 1-3": "Current-carrying wires",
    "EXIT": "Exit the program",
    "Read Me": "About this program",
}
SHORTCUTS = {
    "CU": "Alt+M", "Raceway or Cable": "Alt+I", "Insulation 60°C (140°F)": "Alt+T",
    "Ambient 30°C (86°F)": "Alt+A", "Wires # 1-3": "Alt+W", "Read Me": "Alt+R", "EXIT": "Alt+X",
}


def spoken(text):
    """A name as speech gives it: a no-break space is heard as a space."""
    return text.replace("\u00a0", " ")


def setUpModule():
    global session, driver, site
    session = contextlib.ExitStack()
    site, driver = session.enter_context(browser.site_in_chromium())


def tearDownModule():
    session.close()


class AccessibilityTest(unittest.TestCase):
    def setUp(self):
        browser.open_page(driver, site.url)
        self.expectFocus("Conductor size")

    # What the screen reader gets.

    def window(self):
        """The window as the tree has it: the main landmark."""
        mains = browser.accessibility_tree(driver).find("main")
        self.assertEqual(len(mains), 1, "one window")
        return mains[0]

    def control(self, role, name, within=None):
        found = (within or self.window()).find(role, name)
        self.assertEqual(len(found), 1, f"{role} named {name!r}: {found}")
        return found[0]

    def rows(self):
        window = self.window()
        return tuple(self.control("combobox", name, window).value
                     for name in ("Conductor size", "Ampacity"))

    def focused(self):
        return [node.name for node in self.window().descendants() if node.properties.get("focused")]

    def live_regions(self):
        """The window's live regions, a line each. None lies within another, where a screen
        reader would say its line twice, once as part of the other."""
        regions = [node for node in self.window().descendants()
                   if node.properties.get("live") in ("polite", "assertive")]
        for region in regions:
            within = region.parent
            while within is not None:
                self.assertNotIn(within, regions, "a live region within another")
                within = within.parent
        return regions

    def announced(self):
        """The lines the window announces now, as the screen reader says them."""
        return [region.text() for region in self.live_regions()]

    def buttons(self):
        """Each button's name, with its description and key shortcut."""
        return {node.name: (node.description, node.properties.get("keyshortcuts"))
                for node in self.window().find("button")}

    def expect(self, what, read, expected):
        """Waits for read() to give the expected value, which a tick may take to show."""
        seen = []

        def arrived():
            seen.append(read())
            return seen[-1] == expected

        try:
            browser.wait_for(arrived, message=what)
        except AssertionError:
            self.assertEqual(seen[-1], expected, f"{what}; {self.shown()}")

    def shown(self):
        """What the lists read, for a failure's message."""
        lists = browser.accessibility_tree(driver).find("combobox")
        return "the lists read " + ", ".join(f"{node.name}: {node.value!r}" for node in lists)

    def expectRows(self, size, ampacity):
        self.expect("both lists' rows", self.rows, (size, ampacity))

    def expectFocus(self, name):
        self.expect("the focus", self.focused, [name])

    def expectAnnounced(self, *lines):
        self.expect("the live region", self.announced, list(lines))

    # What the user does.

    def keys(self, *keys):
        ActionChains(driver).send_keys(*keys).perform()

    def chord(self, letter):
        ActionChains(driver).key_down(Keys.ALT).send_keys(letter).key_up(Keys.ALT).perform()

    def press(self, name):
        """Clicks the button of that name, found as speech control finds it."""
        button = self.control("button", name)
        browser.click_at(driver, *browser.centre(driver, button.backend_id))

    # The tests.

    def test_start_up(self):
        self.expectRows("14 AWG, 20 A (15A)", "20 A (15A), 14 AWG")
        root = browser.accessibility_tree(driver)
        self.assertEqual(root.name, "NEC Table 310.16")
        self.assertEqual(self.announced(), [])
        # The corrected display shows only while a factor differs from 1.
        self.assertEqual(self.window().find("status", "Corrected ampacity"), [])

    def test_every_control_is_named(self):
        named = {}
        for node in self.window().descendants():
            if node.role == "group" or (node.properties.get("focusable")
                                        and node.parent.role != "combobox"
                                        and node.role != "option"):
                # A frame is named by its legend's text, whose no-break space is heard as a
                # space; the buttons' and lists' names are what speech control matches.
                named.setdefault(node.role, []).append(
                    spoken(node.name) if node.role == "group" else node.name)
        for names in named.values():
            names.sort()
        self.assertEqual(named, {
            "group": ["Correction factors", "For 30°C (86°F) Ambient Temp."],
            "combobox": ["Ampacity", "Conductor size"],
            "button": sorted(PURPOSES),
        })
        # Read Me is the one button in its frame, as on the desktop.
        frame = self.control("group", "Correction factors")
        self.assertEqual([node.name for node in frame.find("button")], ["Read Me"])

    def test_arrow_keys_in_the_size_list(self):
        self.keys(Keys.ARROW_DOWN)
        self.expectRows("12 AWG, 25 A (20A)", "25 A (20A), 12 AWG")
        self.keys(Keys.ARROW_DOWN, Keys.ARROW_DOWN, Keys.ARROW_DOWN)
        self.expectRows("6 AWG, 55 A", "55 A, 6 AWG")
        self.keys(Keys.ARROW_UP)
        self.expectRows("8 AWG, 40 A", "40 A, 8 AWG")
        self.keys(Keys.END)
        self.expectRows("2000 MCM, 560 A", "560 A, 2000 MCM")

    def test_entries_name_no_row_gone_by(self):
        """In the list dropped down a screen reader reads each entry: by its size alone, or by
        the row it stands in as the window shows it. The entry the arrows have just left keeps
        its row until the next change, so that a reader still on it hears nothing new of it;
        once a press has changed the rows, only the selected entry names one."""
        self.keys(Keys.ARROW_DOWN, Keys.ARROW_DOWN, Keys.ARROW_DOWN, Keys.ARROW_DOWN)
        self.expectRows("6 AWG, 55 A", "55 A, 6 AWG")
        self.assertEqual(self.rows_named("Conductor size"), ["8 AWG, 40 A", "6 AWG, 55 A"])
        self.press("CU")
        self.expectRows("6 AWG, 40 A", "40 A, 6 AWG")
        self.assertEqual(self.rows_named("Conductor size"), ["6 AWG, 40 A"])
        self.assertEqual(self.rows_named("Ampacity"), ["40 A, 6 AWG"])

    def rows_named(self, list_name):
        """The list's entries that name a row, not only their own text."""
        entries = self.window().find("combobox", list_name)[0].find("option")
        return [entry.name for entry in entries if ", " in entry.name]

    def test_ampacity_list_drives(self):
        self.keys(Keys.TAB)
        self.expectFocus("Ampacity")
        self.keys(Keys.ARROW_DOWN, Keys.ARROW_DOWN)
        self.expectRows("10 AWG, 30 A", "30 A, 10 AWG")

    def test_material_button(self):
        self.keys(Keys.ARROW_DOWN, Keys.ARROW_DOWN, Keys.ARROW_DOWN, Keys.ARROW_DOWN)
        self.expectRows("6 AWG, 55 A", "55 A, 6 AWG")
        self.press("CU")
        self.expectAnnounced("AL")
        self.expectRows("6 AWG, 40 A", "40 A, 6 AWG")
        self.assertIn("AL", self.buttons())
        self.expectFocus("Conductor size")
        # Aluminium has no 14 AWG: its first size is 12 AWG.
        self.keys(Keys.HOME)
        self.expectRows("12 AWG, 20 A (15A)", "20 A (15A), 12 AWG")
        self.press("AL")
        self.expectAnnounced("CU")
        self.expectRows("12 AWG, 25 A (20A)", "25 A (20A), 12 AWG")

    def test_rows_right_after_every_press(self):
        """The list with the focus reads the row the window shows as soon as the press is
        handled, before the timer's next tick; the other reads the same row, or nothing while a
        refilled ampacity list waits for that tick to select it, never a row left behind. Each
        press is made in a tab of its own, after the presses before it, with the page's timers
        held still from just before it: held timers are not let run again, which Chromium does
        not always manage."""
        steps = [
            # The button pressed, its caption then, the rows of both lists, and whether the press
            # refilled the ampacity list.
            ("CU", "AL", "12 AWG, 20 A (15A)", "20 A (15A), 12 AWG", True),
            ("Raceway or Cable", "Free Air", "12 AWG, 25 A (15A)", "25 A (15A), 12 AWG", True),
            ("Insulation 60°C (140°F)", "Insulation 75°C (167°F)", "12 AWG, 30 A (15A)",
             "30 A (15A), 12 AWG", True),
            ("Ambient 30°C (86°F)", "Ambient 35°C (95°F)", "12 AWG, 30 A (15A), corrected 28.2 A",
             "30 A (15A), 12 AWG, corrected 28.2 A", False),
            ("AL", "CU", "12 AWG, 35 A (20A), corrected 32.9 A",
             "35 A (20A), 12 AWG, corrected 32.9 A", True),
        ]
        first = driver.current_window_handle
        for step, (caption, shown, size, ampacity, refilled) in enumerate(steps):
            with self.subTest(press=caption):
                driver.switch_to.new_window("tab")
                try:
                    browser.open_page(driver, site.url)
                    for before in steps[:step]:
                        self.press(before[0])
                        self.expectRows(*before[2:4])
                    driver.execute_cdp_cmd("Emulation.setVirtualTimePolicy", {"policy": "pause"})
                    self.press(caption)
                    self.assertIn(shown, self.buttons())
                    now = self.rows()
                    self.assertEqual(now[0], size)
                    self.assertIn(now[1], (ampacity, None) if refilled else (ampacity,))
                finally:
                    driver.close()
                    driver.switch_to.window(first)

    def test_window_title_tells_the_table(self):
        self.press("Raceway or Cable")
        self.expect("the page's name", lambda: browser.accessibility_tree(driver).name,
                    "NEC Table 310.17")
        self.press("Insulation 60°C (140°F)")
        self.expectAnnounced("Insulation 75°C (167°F)")
        self.assertEqual(browser.accessibility_tree(driver).name, "NEC Table 310.17")
        self.press("Free Air")
        self.expect("the page's name", lambda: browser.accessibility_tree(driver).name,
                    "NEC Table 310.16")

    def test_button_names_follow_their_captions(self):
        start = {name: (purpose, SHORTCUTS[name]) for name, purpose in PURPOSES.items()}
        self.assertEqual(self.buttons(), start)
        steps = [
            ("Raceway or Cable", {"Free Air": "Installation", "1 Wire": "Current-carrying wires"}),
            ("Insulation 60°C (140°F)", {"Insulation 75°C (167°F)": "Insulation rating",
                                         "Ambient 30°C (86°F)": "Ambient temperature"}),
            ("Ambient 30°C (86°F)", {"Ambient 35°C (95°F)": "Ambient temperature"}),
            ("Free Air", {"Raceway or Cable": "Installation", "Wires # 1-3":
                          "Current-carrying wires"}),
            ("Wires # 1-3", {"Wires # 4-6": "Current-carrying wires"}),
        ]
        for caption, shown in steps:
            with self.subTest(press=caption):
                before = self.buttons()
                self.press(caption)
                expected = {name: described for name, described in before.items()
                            if described[0] not in shown.values()}
                for name, purpose in shown.items():
                    shortcut = SHORTCUTS[next(n for n, p in PURPOSES.items() if p == purpose)]
                    expected[name] = (purpose, shortcut)
                self.expect("the buttons' names", self.buttons, expected)

    def test_each_setting_is_told(self):
        """After a press the live region holds the new setting as a screen reader says it; after
        a chord pressed in the size list, which keeps the focus, the row too, as the focus coming
        to the list says it otherwise."""
        steps = [
            # How, the button's name or the chord's letter, and what is told.
            ("click", "Ambient 30°C (86°F)", ["Ambient 35°C (95°F)"]),
            ("chord", "a", ["Ambient 40°C (104°F)", "14 AWG, 20 A (15A), corrected 16.4 A"]),
            ("chord from the ampacity list", "m", ["AL"]),
            ("click", "Raceway or Cable", ["Free Air"]),
            # A new insulation rating starts again at 30°C; the display stays until a factor's
            # button hides it.
            ("chord", "t", ["Insulation 75°C (167°F)", "12 AWG, 30 A (15A), corrected 30 A"]),
            # In free air the wires do not step: the setting is told again all the same.
            ("chord", "w", ["1 Wire", "12 AWG, 30 A (15A)"]),
            ("click", "1 Wire", ["1 Wire"]),
            ("chord from the ampacity list", "i", ["Raceway or Cable"]),
            ("click", "Wires # 1-3", ["Wires # 4-6"]),
            ("chord", "w", ["Wires # 7-9", "12 AWG, 20 A (15A), corrected 14 A"]),
            ("chord from the ampacity list", "t", ["Insulation 90°C (194°F)"]),
            ("chord", "m", ["CU", "12 AWG, 30 A (20A), corrected 21 A"]),
        ]
        lines_before = None
        for how, what, told in steps:
            with self.subTest(how=how, what=what):
                if how == "click":
                    self.press(what)
                else:
                    if how == "chord from the ampacity list":
                        self.keys(Keys.TAB)
                        self.expectFocus("Ampacity")
                    self.chord(what)
                self.expectAnnounced(*told)
                self.expectFocus("Conductor size")
                # Each press puts new lines in the region, so that the same words are said again.
                lines = [region.backend_id for region in self.live_regions()]
                self.assertNotEqual(lines, lines_before)
                lines_before = lines

    def test_chords_work_from_either_list(self):
        self.chord("a")
        self.expectAnnounced("Ambient 35°C (95°F)", "14 AWG, 20 A (15A), corrected 18.2 A")
        self.keys(Keys.TAB)
        self.expectFocus("Ampacity")
        self.chord("a")
        self.expectAnnounced("Ambient 40°C (104°F)")
        self.expectFocus("Conductor size")
        self.assertEqual(self.buttons()["Ambient 40°C (104°F)"], ("Ambient temperature", "Alt+A"))

    def test_about_box(self):
        self.keys(Keys.ARROW_DOWN)
        self.expectRows("12 AWG, 25 A (20A)", "25 A (20A), 12 AWG")
        for how in ("chord", "click"):
            with self.subTest(opened_by=how):
                if how == "chord":
                    self.chord("r")
                else:
                    self.press("Read Me")
                box = browser.wait_for(
                    lambda: browser.accessibility_tree(driver).find("dialog", "About Velmorin"),
                    message="the About box")[0]
                text = driver.find_element("id", "BoxText").get_property("textContent")
                self.assertTrue(text.startswith(
                    "This FREE software is based on the 2002 Allowable Velmorin."), text)
                # Read whole, its lines and paragraphs run together as speech runs them.
                self.assertEqual(box.description, re.sub(r"[ \n]+", " ", text).strip())
                self.assertTrue(box.properties.get("modal"))
                self.assertEqual([node.name for node in box.descendants()
                                  if node.properties.get("focused")], ["OK"])
                if how == "chord":
                    self.keys(Keys.ESCAPE)
                else:
                    ok = box.find("button", "OK")[0]
                    browser.click_at(driver, *browser.centre(driver, ok.backend_id))
                self.expect("the About box gone",
                            lambda: browser.accessibility_tree(driver).find("dialog"), [])
                self.expectFocus("Conductor size")
                self.expectRows("12 AWG, 25 A (20A)", "25 A (20A), 12 AWG")

    def test_rows_tell_the_corrected_ampacity(self):
        self.keys(Keys.ARROW_DOWN, Keys.ARROW_DOWN, Keys.ARROW_DOWN, Keys.ARROW_DOWN)
        self.expectRows("6 AWG, 55 A", "55 A, 6 AWG")
        self.press("Ambient 30°C (86°F)")
        self.expectAnnounced("Ambient 35°C (95°F)")
        self.expectRows("6 AWG, 55 A, corrected 50.05 A", "55 A, 6 AWG, corrected 50.05 A")
        self.expectFocus("Conductor size")
        self.keys(Keys.ARROW_DOWN)
        self.expectRows("4 AWG, 70 A, corrected 63.7 A", "70 A, 4 AWG, corrected 63.7 A")
        # Back to a factor of 1 (past 55°C comes 25°C, 1.08; then 30°C), the display goes.
        steps = ["35°C (95°F)", "40°C (104°F)", "45°C (113°F)", "50°C (122°F)", "55°C (131°F)",
                 "25°C (77°F)", "30°C (86°F)"]
        for caption, next_caption in zip(steps, steps[1:]):
            self.press("Ambient " + caption)
            self.expectAnnounced("Ambient " + next_caption)
        self.expectRows("4 AWG, 70 A", "70 A, 4 AWG")

    def test_corrected_display_reads_its_whole_text(self):
        self.press("Ambient 30°C (86°F)")
        self.expectAnnounced("Ambient 35°C (95°F)")
        self.expect("the display's text",
                    lambda: self.control("status", "Corrected ampacity").text(),
                    "=18.2 A  (I × 0.91 × 1)")
        display = self.control("status", "Corrected ampacity")
        # Said when reached, not at each tick's rewriting: the rows tell it already.
        self.assertIn(display.properties.get("live"), (None, "off"))
        self.keys(*[Keys.TAB] * 7)
        self.expectFocus("Corrected ampacity")

    def test_exit_chord_ends_the_window(self):
        self.chord("x")
        self.expect("the page's name", lambda: browser.accessibility_tree(driver).name,
                    "Ampacity has ended")
        tree = browser.accessibility_tree(driver)
        self.assertEqual(tree.find("main"), [])
        self.assertIn("Ampacity has ended.", tree.text())


if __name__ == "__main__":
    unittest.main(verbosity=2)
