#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The page read as a screen reader reads it, in the engine that AMPACITY_ENGINE names: "webkit",
Debian's WebKitGTK, or "firefox", Debian's Firefox ESR. It is read over the AT-SPI bus, with gi's
Atspi, as tests/desktop/screenreader_test.py reads the real program. WebKitGTK exposes the same
WebCore accessibility tree that VoiceOver reads on an iPhone.

Run by tests/desktop/on_screen_reader_session.sh, on an Xvfb and a session bus of its own with
accessibility turned on. Each test opens the page in a browser of its own, as a person opens it,
and works it with real keys through X (xdotool) and, as speech control does, by pressing buttons
found by their names. What a list reads is the name of its selected entry: the browsers give a
list no text or value of its own.

The site's folder comes from AMPACITY_SITE."""
import contextlib
import os
import subprocess
import sys
import tempfile
import time
import unittest

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser  # noqa: E402

SHORTCUTS = {
    "CU": "Alt+M", "Raceway or Cable": "Alt+I", "Insulation 60°C (140°F)": "Alt+T",
    "Ambient 30°C (86°F)": "Alt+A", "Wires # 1-3": "Alt+W", "EXIT": "Alt+X", "Read Me": "Alt+R",
}
# The browser as a person opens a page in it.
WINDOWS = {"webkit": browser.minibrowser, "firefox": browser.firefox_window}
# What each list reads as its row, the name of its selected entry: WebKitGTK names an entry by its
# text, Firefox by the aria-label that the page gives the selected one, which tells the row whole.
ROWS = {
    "webkit": ("{size}", "{ampacity}"),
    "firefox": ("{size}, {ampacity}", "{ampacity}, {size}"),
}
# Whether speech control's press of a button takes the focus to it: in Firefox the press is a
# click, the program gives the focus back to the size list, and the reader says the list's row on
# its coming back rather than among the live regions.
PRESS_TAKES_FOCUS = {"webkit": False, "firefox": True}
# Whether the list that the program moves tells the bus of each move. Firefox does not always:
# under load, once or twice in a hundred walks beside a run of the test command, it told nothing of
# the ampacity list's move back up after the three Downs, though the list read its new row. Firefox
# can fold a list's selection events into a push of its entries' states that comes with no event.
# There the walk waits for the row, and takes the list's events as they come: one at least.
PROGRAM_MOVE_ALWAYS_TOLD = {"webkit": True, "firefox": False}
# However busy the machine, only what never comes takes this long.
TIMEOUT_S = 60
latencies_ms = {}


def pump():
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def wait_for(condition, message):
    """condition()'s first true value, with the bus's events delivered meanwhile. A node that the
    page takes out while it is read makes the read fail: it is read again."""
    def delivered():
        pump()
        with contextlib.suppress(GLib.Error):
            return condition()
        return None

    return browser.wait_for(delivered, timeout=TIMEOUT_S, interval=0.005, message=message)


def children(accessible):
    """The children as the bus has them now: one the page has just taken out is passed over."""
    found = (accessible.get_child_at_index(index) for index in range(accessible.get_child_count()))
    return [child for child in found if child is not None]


def descendants(accessible, into_lists=True):
    for child in children(accessible):
        yield child
        if into_lists or child.get_role() != Atspi.Role.COMBO_BOX:
            yield from descendants(child, into_lists)


def text_of(accessible):
    return Atspi.Text.get_text(accessible, 0, Atspi.Text.get_character_count(accessible))


def setUpModule():
    global session, site, events, listener
    session = contextlib.ExitStack()
    runtime = session.enter_context(tempfile.TemporaryDirectory())
    os.chmod(runtime, 0o700)
    os.environ["XDG_RUNTIME_DIR"] = runtime
    os.environ.pop("WAYLAND_DISPLAY", None)
    site = session.enter_context(browser.Site())
    Atspi.init()
    events = []
    listener = Atspi.EventListener.new(
        lambda event: events.append((time.monotonic(), event.type, event.source, event.detail1)))
    listener.register("object:selection-changed")
    listener.register("object:state-changed:focused")


def tearDownModule():
    session.close()
    if latencies_ms:
        print("\nFrom the key to the event on the bus (ms):", file=sys.stderr)
        for what, ms in latencies_ms.items():
            print(f"  {ms:6.1f}  {what}", file=sys.stderr)


class ScreenReaderTest(unittest.TestCase):
    def setUp(self):
        self.browser = self.enterContext(WINDOWS[browser.ENGINE](site.url))
        self.document = wait_for(self.findDocument, "the page on the bus")
        # The first tick has selected the ampacity list's row.
        wait_for(lambda: self.rows()[1], "the first tick")
        # With no window manager to do it, the window is given the keyboard focus by hand. Firefox
        # adds its name to the page's title.
        subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name",
                        "^NEC Table 310\\.16( — Mozilla Firefox)?$", "windowfocus", "--sync",
                        "%1"], check=True, stdout=subprocess.DEVNULL)
        self.expectFocus("Conductor size")

    def findDocument(self):
        desktop = Atspi.get_desktop(0)
        for app in children(desktop):
            if app and app.get_process_id() == self.browser.pid:
                for accessible in descendants(app):
                    if accessible.get_role() == Atspi.Role.DOCUMENT_WEB \
                            and accessible.get_name().startswith("NEC Table"):
                        return accessible
        return None

    # What the screen reader gets.

    def window(self):
        """The window: the main landmark, which a read may miss while the page rebuilds a part
        of the tree it lies in."""
        def main():
            return next((node for node in descendants(self.document, into_lists=False)
                         if node.get_role() == Atspi.Role.LANDMARK
                         and node.get_attributes().get("xml-roles") == "main"), None)

        return wait_for(main, "the main landmark")

    def controls(self, role, name=None):
        return [node for node in descendants(self.window(), into_lists=False)
                if node.get_role() == role and (name is None or node.get_name() == name)]

    def control(self, role, name):
        """The one control of the role and name."""
        found = []

        def one():
            found[:] = self.controls(role, name)
            return len(found) == 1

        with contextlib.suppress(AssertionError):
            wait_for(one, f"{role.value_nick} named {name!r}")
        self.assertEqual(len(found), 1, f"{role.value_nick} named {name!r}")
        return found[0]

    def entries(self, name):
        """The list's entries, in its one menu."""
        (menu,) = children(self.control(Atspi.Role.COMBO_BOX, name))
        self.assertEqual(menu.get_role(), Atspi.Role.MENU)
        return menu

    def row(self, name):
        """What a list reads: the name of its one selected entry; None while it has none, and
        every name while it has more. Firefox may tell the new entry's selection before the old
        one's end: the test then waits for the one row, which a list that kept two never reads."""
        menu = self.entries(name)
        selected = [Atspi.Selection.get_selected_child(menu, index).get_name()
                    for index in range(Atspi.Selection.get_n_selected_children(menu))]
        return selected[0] if len(selected) == 1 else selected or None

    def rows(self):
        return self.row("Conductor size"), self.row("Ampacity")

    def focused(self):
        return [node.get_name() for node in descendants(self.document)
                if node.get_state_set().contains(Atspi.StateType.FOCUSED)]

    def announced(self):
        """The lines the window announces now, each with its politeness. None lies within
        another, where a screen reader would say its line twice."""
        lines = []

        def walk(node, within_region):
            for child in children(node):
                live = child.get_attributes().get("live", "off")
                if live != "off":
                    self.assertFalse(within_region, "a live region within another")
                    lines.append((text_of(child), live))
                walk(child, within_region or live != "off")

        walk(self.window(), False)
        return lines

    def buttons(self):
        return {node.get_name(): node.get_attributes().get("keyshortcuts")
                for node in self.controls(Atspi.Role.PUSH_BUTTON)}

    def expect(self, what, read, expected):
        seen = [None]

        def arrived():
            seen.append(read())
            return seen[-1] == expected

        try:
            wait_for(arrived, what)
        except AssertionError:
            self.assertEqual(seen[-1], expected, f"{what}; the lists read {self.rows()}")

    def expectRows(self, size, ampacity):
        self.expect("both lists' rows", self.rows,
                    tuple(row.format(size=size, ampacity=ampacity) for row in ROWS[browser.ENGINE]))

    def expectFocus(self, name):
        self.expect("the focus", self.focused, [name])

    def expectAnnounced(self, *lines):
        self.expect("the live regions", self.announced, [(line, "polite") for line in lines])

    def expectSelectionEvent(self, name):
        """Waits for the list's entries to tell the bus that the selection changed, as the list
        that the keys moved and the one the program moved both must."""
        menu = self.entries(name)
        when = wait_for(lambda: next((when for when, kind, source, _ in events
                                      if kind == "object:selection-changed" and source == menu),
                                     None), f"the {name} list's selection-changed event")
        latencies_ms[f"{self.actionName}: {name} list"] = (when - self.actionTime) * 1000

    def selectionEventCame(self, name):
        """Whether the list's entries have told the bus of a selection change since the action,
        by now."""
        pump()
        menu = self.entries(name)
        return any(kind == "object:selection-changed" and source == menu
                   for _, kind, source, _ in events)

    def expectFocusEvent(self, name):
        """Waits for the list to tell the bus that it has taken the focus."""
        combo = self.control(Atspi.Role.COMBO_BOX, name)
        wait_for(lambda: any(kind == "object:state-changed:focused" and source == combo and gained
                             for _, kind, source, gained in events),
                 f"the {name} list's focus event")

    # What the user does.

    def act(self, what, action):
        del events[:]
        self.actionName = what
        self.actionTime = time.monotonic()
        action()

    def key(self, *keys):
        self.act(" ".join(keys), lambda: subprocess.run(
            ["xdotool", "key", "--delay", "20", *keys], check=True))

    def press(self, name):
        """Presses the button of that name, found as speech control finds it."""
        button = self.control(Atspi.Role.PUSH_BUTTON, name)
        self.act(f"press {name}", lambda: Atspi.Action.do_action(button, 0))

    # The tests.

    def test_start_up(self):
        self.assertEqual(self.document.get_name(), "NEC Table 310.16")
        self.expect("the windows", lambda: len([
            node for node in descendants(self.document, into_lists=False)
            if node.get_attributes().get("xml-roles") == "main"]), 1)
        self.expectRows("14 AWG", "20 A (15A)")
        self.expectAnnounced()
        # The corrected display shows only while a factor differs from 1.
        self.expect("the corrected display", lambda: self.controls(Atspi.Role.STATUS_BAR), [])

    def test_every_control_is_named(self):
        def named():
            found = {}
            for node in descendants(self.window(), into_lists=False):
                if node.get_role() == Atspi.Role.PANEL \
                        or node.get_state_set().contains(Atspi.StateType.FOCUSABLE):
                    found.setdefault(node.get_role(), []).append(node.get_name())
            return {role: sorted(names) for role, names in found.items()}

        self.expect("the controls' names", named, {
            Atspi.Role.PANEL: ["Correction factors", "For 30°C (86°F) Ambient Temp."],
            Atspi.Role.COMBO_BOX: ["Ampacity", "Conductor size"],
            Atspi.Role.PUSH_BUTTON: sorted(SHORTCUTS),
        })
        self.expect("the buttons' shortcuts", self.buttons, SHORTCUTS)
        # Read Me is the one button in its frame, as on the desktop.
        self.expect("the buttons in the second frame", lambda: [
            node.get_name() for node in descendants(
                self.control(Atspi.Role.PANEL, "Correction factors"))
            if node.get_role() == Atspi.Role.PUSH_BUTTON], ["Read Me"])

    def test_arrow_keys_in_the_size_list(self):
        """The ampacity list, which the program moves 0 to 50 ms after the key, tells the bus
        as the size list does."""
        told = []
        for keys, size, ampacity in [
            (["Down"], "12 AWG", "25 A (20A)"),
            (["Down", "Down", "Down"], "6 AWG", "55 A"),
            (["Up"], "8 AWG", "40 A"),
            (["End"], "2000 MCM", "560 A"),
        ]:
            with self.subTest(keys=keys):
                self.key(*keys)
                self.expectSelectionEvent("Conductor size")
                if PROGRAM_MOVE_ALWAYS_TOLD[browser.ENGINE]:
                    self.expectSelectionEvent("Ampacity")
                self.expectRows(size, ampacity)
                told.append(self.selectionEventCame("Ampacity"))
        self.assertTrue(any(told), "the ampacity list told the bus of none of its moves")
        self.expectFocus("Conductor size")

    def test_ampacity_list_drives(self):
        self.key("Tab")
        self.expectFocus("Ampacity")
        self.key("Down", "Down")
        self.expectSelectionEvent("Ampacity")
        self.expectSelectionEvent("Conductor size")
        self.expectRows("10 AWG", "30 A")
        self.expectFocus("Ampacity")

    def test_each_setting_is_told(self):
        """After a chord or a press by speech control, which leave the focus in the size list,
        the live regions hold the new setting and the whole row, politely; where the press took
        the focus, the size list tells the row on taking it back. The button takes its new
        caption as its name, with its shortcut."""
        steps = [
            # How, the chord's keys or the button's name, what is told, and the button's name
            # then with its shortcut.
            ("key", "alt+a", ["Ambient 35°C (95°F)", "14 AWG, 20 A (15A), corrected 18.2 A"],
             "Ambient 35°C (95°F)", "Alt+A"),
            ("press", "Ambient 35°C (95°F)",
             ["Ambient 40°C (104°F)", "14 AWG, 20 A (15A), corrected 16.4 A"],
             "Ambient 40°C (104°F)", "Alt+A"),
            # Aluminium has no 14 AWG: its first size is 12 AWG.
            ("key", "alt+m", ["AL", "12 AWG, 20 A (15A), corrected 16.4 A"], "AL", "Alt+M"),
            ("press", "Raceway or Cable", ["Free Air", "12 AWG, 25 A (15A), corrected 20.5 A"],
             "Free Air", "Alt+I"),
            # A new insulation rating starts again at 30°C; the display stays until a factor's
            # button hides it.
            ("key", "alt+t", ["Insulation 75°C (167°F)", "12 AWG, 30 A (15A), corrected 30 A"],
             "Insulation 75°C (167°F)", "Alt+T"),
        ]
        for how, what, told, name, shortcut in steps:
            with self.subTest(how=how, what=what):
                if how == "key":
                    self.key(what)
                else:
                    self.press(what)
                if how == "press" and PRESS_TAKES_FOCUS[browser.ENGINE]:
                    self.expectFocusEvent("Conductor size")
                    self.expectAnnounced(told[0])
                    self.assertEqual(self.row("Conductor size"), told[1])
                else:
                    self.expectAnnounced(*told)
                self.assertEqual(self.buttons().get(name), shortcut)
                self.expectFocus("Conductor size")
        self.assertEqual(self.document.get_name(), "NEC Table 310.17")

    def test_corrected_display(self):
        self.key("Down", "Down", "Down", "Down", "alt+a")
        self.expectAnnounced("Ambient 35°C (95°F)", "6 AWG, 55 A, corrected 50.05 A")
        display = self.control(Atspi.Role.STATUS_BAR, "Corrected ampacity")
        # Its text may reach the bus a little after the lines: Firefox sends its changes in turn.
        self.expect("the corrected display's text", lambda: text_of(display),
                    "=50.05 A  (I × 0.91 × 1)")
        # Said when reached, not at each tick's rewriting: the rows tell it already.
        self.assertEqual(display.get_attributes().get("live"), "off")
        self.key(*["Tab"] * 7)
        self.expectFocus("Corrected ampacity")

    def test_about_box(self):
        self.key("Down")
        self.expectRows("12 AWG", "25 A (20A)")
        for close in ("Escape", "Return"):
            with self.subTest(closed_by=close):
                self.key("alt+r")
                dialog = wait_for(lambda: next(
                    (node for node in descendants(self.document, into_lists=False)
                     if node.get_role() == Atspi.Role.DIALOG), None), "the About box")
                self.assertEqual(dialog.get_name(), "About Velmorin")
                self.assertTrue(dialog.get_description().startswith(
                    "This FREE software is based on the 2002 Allowable Velmorin."),
                    dialog.get_description())
                self.expectFocus("OK")
                self.key(close)
                self.expectFocus("Conductor size")
                self.expectRows("12 AWG", "25 A (20A)")


if __name__ == "__main__":
    unittest.main(verbosity=2)
