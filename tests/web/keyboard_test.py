#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A person with the keyboard alone reaches and works every control of the page, in Chromium or the
engine AMPACITY_ENGINE names, with real keys: the Tab order both ways, the keys of the lists and
their type-ahead as Chromium's lists answer them, each Alt chord from anywhere on the page and
never while Read Me is open, and Space and Enter on the buttons.

Usage: AMPACITY_SITE=build/web/site keyboard_test.py [unittest arguments]
"""
import unittest

from selenium.webdriver.common.keys import Keys

import browser
from page import ALT, CHORDS, FOCUS_ORDER, SHIFT_TAB, SIZES, WindowTestCase

# Whatever the browser's own stops beside the page are, Tab comes back to the page within these:
# Firefox's tab strip and toolbar have eight.
STOPS_OUTSIDE = 9


def rows(first, last):
    """The size entries from first to last, for keys whose step is the browser's own."""
    return SIZES[SIZES.index(first) : SIZES.index(last) + 1]


class KeyboardTest(WindowTestCase):
    def show_display(self):
        self.press(ALT("a"))
        self.assertTrue(self.display()[0])

    def in_window(self):
        return self.js("return !!document.activeElement.closest('main')")

    def back_in_the_window(self, key):
        """Presses the key until the focus is on a control of the window again: past the last
        control, Tab leaves the page for the browser's own stops."""
        for _ in range(STOPS_OUTSIDE):
            self.press(key)
            if self.in_window():
                return self.focus()
        return self.focus()

    def test_tab_walks_the_focus_order(self):
        for shown in [False, True]:
            with self.subTest(display_shown=shown):
                browser.open_page(self.driver, self.site.url)
                if shown:
                    self.show_display()
                order = [c for c in FOCUS_ORDER if shown or c != "CorectAmpacity"]
                walked = [self.focus()]
                for _ in order[1:]:
                    self.press(Keys.TAB)
                    walked.append(self.focus())
                walked.append(self.back_in_the_window(Keys.TAB))
                self.assertEqual(walked, order + ["ComWS"])

    def drawn(self, name):
        """The element's box as the screen shows it. Firefox rounds the focus ring's corners, and
        what lies under the button shows through their smoothing: there the three pixels square
        at each corner are left out."""
        box = self.js("const r = document.getElementById(arguments[0]).getBoundingClientRect();"
                      "return [r.left, r.top, r.width, r.height]", name)
        shot = browser.screenshot(self.driver, *box)
        if browser.ENGINE == "firefox":
            for row in shot[:3] + shot[-3:]:
                row[:3] = row[-3:] = [None] * 3
        return shot

    def at_centre(self, name):
        """The control that takes the pointer at the middle of the element's box."""
        return self.js(
            "const r = document.getElementById(arguments[0]).getBoundingClientRect();"
            "return document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2)"
            "  .closest('[id]').id", name)

    @unittest.skipIf(browser.ENGINE == "webkit",
                     "WebKit's focus ring is translucent: what is behind Read Me shows through it")
    def test_read_me_with_the_focus_shows_over_the_display(self):
        # The corrected display covers Read Me. Read Me with the focus is drawn over it, its focus
        # ring with it, as it is drawn where nothing covers it, and takes the pointer at its place,
        # while the controls in its frame's box keep theirs; once the focus moves on, the display
        # covers it again.
        # A phone with a keyboard: the window laid out for a finger.
        for screen, metrics in [("desktop", None), ("phone", browser.PHONE)]:
            with self.subTest(screen=screen):
                if metrics:
                    self.enterContext(browser.phone(self.driver, metrics))
                browser.open_page(self.driver, self.site.url)
                self.assertEqual(self.js("return matchMedia('(pointer: coarse)').matches"),
                                 bool(metrics))
                self.show_display()
                self.tab_to("ExitCmd")
                covered = self.drawn("AboutCmd")
                self.assertEqual(self.at_centre("AboutCmd"), "CorectAmpacity")

                self.press(Keys.TAB)
                self.assertEqual(self.focus(), "AboutCmd")
                self.assertEqual(self.at_centre("AboutCmd"), "AboutCmd")
                for name in ["AmbCmnd", "NoOfWCmd", "ExitCmd"]:
                    self.assertEqual(self.at_centre(name), name)
                focused = self.drawn("AboutCmd")

                self.press(SHIFT_TAB)
                self.assertEqual(self.focus(), "ExitCmd")
                self.assertEqual(self.at_centre("AboutCmd"), "CorectAmpacity")
                self.assertEqual(self.drawn("AboutCmd"), covered)

                # Back at 30°C, the display hides.
                for _ in range(12):
                    if not self.display()[0]:
                        break
                    self.press(ALT("a"))
                self.assertFalse(self.display()[0])
                self.tab_to("AboutCmd")
                self.assertEqual(self.drawn("AboutCmd"), focused)
                # The focus ring is part of what shows.
                self.press(SHIFT_TAB)
                self.assertNotEqual(self.drawn("AboutCmd"), focused)

    def test_shift_tab_walks_it_backwards(self):
        for shown in [False, True]:
            with self.subTest(display_shown=shown):
                browser.open_page(self.driver, self.site.url)
                if shown:
                    self.show_display()
                order = [c for c in FOCUS_ORDER if shown or c != "CorectAmpacity"]
                walked = [self.focus(), self.back_in_the_window(SHIFT_TAB)]
                for _ in order[1:]:
                    self.press(SHIFT_TAB)
                    walked.append(self.focus())
                self.assertEqual(walked, ["ComWS"] + order[::-1])

    def test_lists_answer_arrows_home_end_and_pages(self):
        # A page is the browser's own number of rows, more than one: Firefox's is 19.
        if browser.ENGINE == "firefox":
            page_down, page_up = ["   750 MCM"], ["       4 AWG"]
        else:
            page_down, page_up = rows("     10 AWG", "   4/0 AWG"), rows("   250 MCM", " 1500 MCM")
        cases = [
            # (list, keys, the entries it may then show)
            ("ComWS", [Keys.DOWN, Keys.DOWN], ["     10 AWG"]),
            ("ComWS", [Keys.END], [" 2000 MCM"]),
            ("ComWS", [Keys.END, Keys.UP], [" 1750 MCM"]),
            ("ComWS", [Keys.END, Keys.HOME], ["     14 AWG"]),
            ("ComWS", [Keys.UP], ["     14 AWG"]),
            ("ComWS", [Keys.END, Keys.DOWN], [" 2000 MCM"]),
            ("ComWS", [Keys.PAGE_DOWN], page_down),
            ("ComWS", [Keys.PAGE_DOWN, Keys.PAGE_UP], ["     14 AWG"]),
            ("ComWS", [Keys.END, Keys.PAGE_UP], page_up),
            ("ComWS", [Keys.END, Keys.PAGE_DOWN], [" 2000 MCM"]),
            ("ComWS", [Keys.PAGE_UP], ["     14 AWG"]),
            ("ComAM", [Keys.END], ["  560 A"]),
            ("ComAM", [Keys.DOWN], ["   25 A (20A)"]),
            ("ComAM", [Keys.END, Keys.UP, Keys.HOME], ["   20 A (15A)"]),
            ("ComAM", [Keys.PAGE_DOWN, Keys.PAGE_DOWN, Keys.PAGE_UP, Keys.PAGE_UP],
             ["   20 A (15A)"]),
        ]
        for name, keys, allowed in cases:
            with self.subTest(list=name, keys=[k.encode("unicode_escape") for k in keys]):
                # Each case from the list's first row, once both lists show it.
                self.tab_to(name)
                self.press(Keys.HOME)
                self.assertEqual(self.tick(), "     14 AWG")
                self.press(*keys)
                chosen = self.selected(name)
                self.assertIn(chosen, allowed)
                self.assertEqual(self.focus(), name)
                # The other list follows on the next tick, and the list keeps its row.
                self.tick()
                self.assertEqual(self.selected(name), chosen)

    def test_type_ahead_looks_past_the_leading_spaces(self):
        cases = [
            ("ComWS", "6", "       6 AWG"),
            ("ComWS", "1", "     12 AWG"),  # moves on from 14 AWG
            ("ComWS", "25", "   250 MCM"),
            ("ComWS", "1/", "   1/0 AWG"),
            ("ComWS", "2000", " 2000 MCM"),
            # The same digit again steps on through the entries beginning with it.
            ("ComWS", "22", "   2/0 AWG"),
            ("ComWS", "222", "   250 MCM"),
            # Backspace types no character: the type-ahead goes on past it.
            ("ComWS", "\b6", "       6 AWG"),
            ("ComWS", "1\b0", "     10 AWG"),
            ("ComWS", "x", "     14 AWG"),
            ("ComAM", "1", "  110 A"),
            ("ComAM", "5", "   55 A"),
            ("ComAM", "24", "  240 A"),
        ]
        for name, typed, selected in cases:
            with self.subTest(list=name, typed=typed):
                if browser.ENGINE == "firefox" and "\b" in typed[1:]:
                    self.skipTest("Firefox's type-ahead takes a Backspace as taking a letter back")
                browser.open_page(self.driver, self.site.url)
                self.tab_to(name)
                self.press(*[Keys.BACKSPACE if c == "\b" else c for c in typed])
                self.assertEqual(self.selected(name), selected)
                self.tick()
                self.assertEqual(self.selected(name), selected)

    def go_to(self, place):
        """Puts the focus in the size list, the ampacity list or on no control at all."""
        if place == "ComAM":
            self.press(Keys.TAB)
        elif place == "BODY":
            self.click_elsewhere()
        self.assertEqual(self.focus(), place)

    def test_chord_presses_its_button_from_anywhere(self):
        # Alt with a letter presses a button as a click does, wherever the focus is on the page,
        # and again after its caption has changed; the focus goes back to the size list.
        for place in ["ComWS", "ComAM", "BODY"]:
            browser.open_page(self.driver, self.site.url)
            self.press(Keys.DOWN)
            self.assertEqual(self.tick(), "     12 AWG")
            for button, (letter, captions) in CHORDS.items():
                with self.subTest(button=button, focus=place):
                    others = {b: self.caption(b) for b in CHORDS if b != button}
                    for caption in captions:
                        self.go_to(place)
                        self.press(ALT(letter))
                        self.assertEqual(self.caption(button), caption)
                        self.assertEqual(self.focus(), "ComWS")
                    self.assertEqual({b: self.caption(b) for b in others}, others)
                    self.assertFalse(self.box_open())
                    # The letter went to the button, not to the list's type-ahead: the size stays.
                    self.assertEqual(self.tick(), "     12 AWG")
                    if place == "ComAM":
                        self.assertEqual(self.driving_list(), "ComWS")

    def test_mac_option_chords_go_by_the_key_not_its_character(self):
        # On a Mac the chords are Option with the letter, and Option makes the letter another
        # character: the key's place picks the button, not what it types. The character of a
        # letter typed at another key's place presses nothing.
        cases = [
            ("MaterCmnd", "\u00b5", "KeyM", "AL"),
            ("CondCmnd", "Dead", "KeyI", "Free Air"),
            ("TempCmnd", "\u2020", "KeyT", "Insulation 75°C\u00a0(167°F)"),
            ("AmbCmnd", "\u00e5", "KeyA", "Ambient 35°C\u00a0(95°F)"),
            ("NoOfWCmd", "\u2211", "KeyW", "Wires\u00a0# 4-6"),
            ("MaterCmnd", "m", "Semicolon", "CU"),
        ]
        for button, key, code, caption in cases:
            with self.subTest(key=key, code=code):
                browser.open_page(self.driver, self.site.url)
                self.option_key(key, code)
                self.assertEqual(self.caption(button), caption)
        browser.open_page(self.driver, self.site.url)
        self.option_key("\u00ae", "KeyR")
        self.wait_until_open()

    def option_key(self, key, code):
        """The key pressed and let go with Option (Alt) held, as a Mac gives it: the DevTools'
        real input in Chromium; elsewhere the page's own events, as no WebDriver sends a
        character apart from its key's place."""
        if browser.ENGINE == "chromium":
            for kind in ("keyDown", "keyUp"):
                self.driver.execute_cdp_cmd("Input.dispatchKeyEvent", {
                    "type": kind, "key": key, "code": code, "modifiers": 1})
        else:
            self.js(
                "for (const type of ['keydown', 'keyup'])"
                "  document.activeElement.dispatchEvent(new KeyboardEvent(type, { key: arguments[0],"
                "    code: arguments[1], altKey: true, bubbles: true, cancelable: true }));",
                key, code)

    def test_read_me_and_exit_chords_from_anywhere(self):
        for place in ["ComWS", "ComAM", "BODY"]:
            with self.subTest(focus=place):
                browser.open_page(self.driver, self.site.url)
                self.go_to(place)
                self.press(ALT("r"))
                self.wait_until_open()
                title = self.js("return document.getElementById('BoxTitle').textContent")
                self.assertEqual(title, "About Velmorin")
                self.assertEqual(self.js("return document.activeElement.textContent"), "OK")
                self.press(Keys.ESCAPE)
                self.wait_until_closed()
                self.assertEqual(self.driving_list(), "ComWS")
                self.go_to(place)
                self.press(ALT("x"))
                self.assertEnded()

    def test_chords_do_nothing_while_read_me_is_open(self):
        before = self.state()
        self.press(ALT("r"))
        self.wait_until_open()
        self.press(*[ALT(letter) for letter in "mitawrx"])
        during = self.state()
        self.assertTrue(during["boxOpen"])
        self.assertEqual(during["focus"], "BoxOK")
        self.assertEqual(self.js("return document.activeElement.textContent"), "OK")
        self.assertEqual(self.js("return document.querySelectorAll('dialog[open]').length"), 1)
        self.assertEqual(during["captions"], before["captions"])
        self.assertEqual(during["title"], before["title"])
        self.press(Keys.ESCAPE)
        self.wait_until_closed()
        after = self.state()
        self.assertEqual(after["captions"], before["captions"])
        self.assertEqual(after["focus"], "ComWS")
        self.assertEqual(self.tick(), "     14 AWG")
        # The chords work again.
        self.press(ALT("m"))
        self.assertEqual(self.caption("MaterCmnd"), "AL")

    def test_space_and_enter_press_the_focused_button(self):
        for button, (_, captions) in CHORDS.items():
            presses = [(Keys.SPACE, "Space", captions[0]), (Keys.ENTER, "Enter", captions[1])]
            for key, key_name, caption in presses:
                with self.subTest(button=button, key=key_name):
                    self.tab_to(button)
                    self.press(key)
                    self.assertEqual(self.caption(button), caption)
                    self.assertEqual(self.focus(), "ComWS")
        self.assertEqual(self.driving_list(), "ComWS")

    def test_read_me_and_exit_from_the_keyboard(self):
        for key, key_name in [(Keys.SPACE, "Space"), (Keys.ENTER, "Enter")]:
            with self.subTest("Read Me", key=key_name):
                browser.open_page(self.driver, self.site.url)
                self.tab_to("AboutCmd")
                self.press(key)
                self.wait_until_open()
                self.press(Keys.ESCAPE)
                self.wait_until_closed()
            with self.subTest("EXIT", key=key_name):
                browser.open_page(self.driver, self.site.url)
                self.tab_to("ExitCmd")
                self.press(key)
                self.assertEnded()


if __name__ == "__main__":
    unittest.main()
