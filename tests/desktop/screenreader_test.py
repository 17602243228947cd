#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The real program read as a screen reader reads it: over the AT-SPI bus, with pyatspi.

Run by on_screen_reader_session.sh, on an Xvfb and a session bus of its own with accessibility
turned on as a screen reader turns it on (org.a11y.Status.IsEnabled, which starts the AT-SPI bus).
It starts the program once per test and drives it with real keys (xdotool) and, as speech
control does, by pressing buttons found by their names. Every change must reach the bus as the event a screen
reader listens for; the time each took is printed.

Usage: screenreader_test.py PROGRAM [unittest arguments]
"""

import os
import subprocess
import sys
import tempfile
import time
import unittest

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

PROGRAM = os.path.abspath(sys.argv.pop(1))

# Events are counted from the action that causes them; they arrive within a few ticks of the
# window's 50 ms timer. The limit is only there so that a missing event fails the test, however
# busy the machine.
EVENT_TIMEOUT_S = 60
# The ticks of the window's timer with no event, after which no late or repeated one is to come.
QUIET_TICKS = 8
latencies_ms = {}


def pump(seconds):
    """Lets the bus deliver events for a while."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        while context.pending():
            context.iteration(False)
        time.sleep(0.002)


def wakes(pid):
    """How often the process's main thread has woken from waiting: once a tick of the window's
    timer, where nothing else comes to it."""
    with open(f"/proc/{pid}/task/{pid}/status") as status:
        for line in status:
            if line.startswith("voluntary_ctxt_switches:"):
                return int(line.split()[1])
    raise RuntimeError(f"no count of wake-ups for process {pid}")


def wait_for(predicate, timeout=EVENT_TIMEOUT_S):
    context = GLib.MainContext.default()
    deadline = time.monotonic() + timeout
    while True:
        while context.pending():
            context.iteration(False)
        result = predicate()
        if result or time.monotonic() > deadline:
            return result
        time.sleep(0.002)


def text_of(accessible):
    """The text a screen reader reads of a control; None when it offers no text."""
    if "Text" not in accessible.get_interfaces():
        return None
    return Atspi.Text.get_text(accessible, 0, Atspi.Text.get_character_count(accessible))


# Where Qt releases tell the bus differently, as the bus reports the program's Qt; nowhere else
# does the test tell them apart. Before 6.8 Qt cannot announce: a list tells its new row as text
# inserted, each list of its own, and a setting is told by a notification shown. From 6.8 both
# are announced, a row by the list with the focus.
def announces(app):
    major, minor = (int(part) for part in app.get_toolkit_version().split(".")[:2])
    return (major, minor) >= (6, 8)


def value_text(accessible):
    """The value Orca reads of a combo box where the bus offers one: its "valuetext" attribute."""
    return (accessible.get_attributes() or {}).get("valuetext")


def setUpModule():
    global runtime, listener, events
    runtime = tempfile.TemporaryDirectory()
    os.chmod(runtime.name, 0o700)
    os.environ["XDG_RUNTIME_DIR"] = runtime.name
    os.environ.pop("WAYLAND_DISPLAY", None)
    Atspi.init()
    events = []
    listener = Atspi.EventListener.new(
        lambda event: events.append((time.monotonic(), event.type, event.source, event.any_data)))
    for kind in ("object:text-changed:insert", "object:property-change:accessible-name",
                 "object:property-change:accessible-description", "object:state-changed:showing",
                 "object:announcement"):
        listener.register(kind)


def tearDownModule():
    runtime.cleanup()
    if latencies_ms:
        print("\nFrom action to event on the bus (ms):", file=sys.stderr)
        for what, ms in latencies_ms.items():
            print(f"  {ms:6.1f}  {what}", file=sys.stderr)


class ScreenReaderTest(unittest.TestCase):
    def setUp(self):
        env = dict(os.environ, QT_QPA_PLATFORM="xcb")
        self.program = subprocess.Popen([PROGRAM], env=env)
        self.addCleanup(self.stopProgram)
        self.app = wait_for(self.findApplication)
        self.assertIsNotNone(self.app, "the program never appeared on the AT-SPI bus")
        self.sizes = self.control(Atspi.Role.COMBO_BOX, "Conductor size")
        self.ampacities = self.control(Atspi.Role.COMBO_BOX, "Ampacity")
        self.announces = announces(self.app)
        # From the first frame on, before any tick of the timer, each list reads the row it shows.
        self.assertRows("14 AWG, 20 A (15A)", "20 A (15A), 14 AWG")
        # With no window manager to do it, the window is given the keyboard focus by hand.
        subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^NEC Table",
                        "windowfocus", "--sync", "%1"], check=True, stdout=subprocess.DEVNULL)
        self.assertTrue(
            wait_for(lambda: self.sizes.get_state_set().contains(Atspi.StateType.FOCUSED)),
            "the size list does not hold the keyboard focus at start-up")

    def stopProgram(self):
        self.program.terminate()
        self.program.wait()

    def findApplication(self):
        desktop = Atspi.get_desktop(0)
        for index in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(index)
            if app and app.get_process_id() == self.program.pid:
                return app if app.get_child_count() else None
        return None

    def control(self, role, name):
        found = []

        def search(accessible):
            for index in range(accessible.get_child_count()):
                child = accessible.get_child_at_index(index)
                if child.get_role() == role and child.get_name() == name:
                    found.append(child)
                elif child.get_role() != Atspi.Role.COMBO_BOX:
                    search(child)

        search(self.app)
        self.assertEqual(len(found), 1, f"{role.value_nick} named {name!r}")
        return found[0]

    def buttons(self):
        window = self.app.get_child_at_index(0)
        found = {}
        stack = [window]
        while stack:
            accessible = stack.pop()
            for index in range(accessible.get_child_count()):
                child = accessible.get_child_at_index(index)
                if child.get_role() == Atspi.Role.PUSH_BUTTON:
                    found[child.get_name()] = child.get_description()
                stack.append(child)
        return found

    def act(self, what, action):
        """Runs an action and notes when, to time the events it causes."""
        del events[:]
        self.actionName = what
        self.actionTime = time.monotonic()
        action()

    def key(self, *keys):
        self.act(" ".join(keys), lambda: subprocess.run(["xdotool", "key", "--delay", "20", *keys],
                                                        check=True))

    def press(self, caption):
        """Presses a button by the name it shows, as a speech-control user does."""
        button = self.control(Atspi.Role.PUSH_BUTTON, caption)
        self.act(f"press {caption}", lambda: Atspi.Action.do_action(button, 0))

    def expectEvent(self, kind, source, data=None):
        """Waits for an event of the kind from the source, with the data if given."""
        def arrived():
            for when, event_kind, event_source, event_data in events:
                if event_kind == kind and event_source == source \
                        and (data is None or event_data == data):
                    return when
            return None

        when = wait_for(arrived)
        # What the lists show then tells a key that never came from a row never told.
        self.assertIsNotNone(when, f"no {kind} {data!r} from {source.get_name()!r} after "
                                   f"{self.actionName}; got {[(e[1], e[3]) for e in events]}; "
                                   f"the lists show {text_of(self.sizes)!r}, "
                                   f"{text_of(self.ampacities)!r}")
        latencies_ms[f"{self.actionName}: {kind} {data!r}"] = (when - self.actionTime) * 1000

    def rowEvent(self):
        return "object:announcement" if self.announces else "object:text-changed:insert"

    def expectEntries(self, size, ampacity, focused=None):
        """Both lists read these rows, and the bus was told of the last change: by the list with
        the focus (the size list unless given), or by each list where Qt cannot announce."""
        focused = focused or self.sizes
        for rows, row in ((self.sizes, size), (self.ampacities, ampacity)):
            if not self.announces or rows == focused:
                self.expectEvent(self.rowEvent(), rows, row)
        self.assertRows(size, ampacity)

    def assertRows(self, size, ampacity):
        """Both lists read these rows now, as text, and as the value where the bus offers one."""
        for rows, row in ((self.sizes, size), (self.ampacities, ampacity)):
            self.assertEqual(text_of(rows), row)
            if self.announces:
                self.assertEqual(value_text(rows), row)

    def settle(self):
        """Lets the window tick QUIET_TICKS times, and as long as they take on the clock, after
        the last event, so that a late or repeated event arrives. The ticks are counted as the
        program wakes, so that a machine too busy to let it tick cannot cut the quiet short."""
        deadline = time.monotonic() + EVENT_TIMEOUT_S
        seen = None
        while True:
            if len(events) != seen:
                seen, since, start = len(events), wakes(self.program.pid), time.monotonic()
            if wakes(self.program.pid) - since >= QUIET_TICKS \
                    and time.monotonic() - start >= QUIET_TICKS * 0.05:
                return
            self.assertLess(time.monotonic(), deadline,
                            f"no {QUIET_TICKS} ticks without an event after {self.actionName} "
                            f"within {EVENT_TIMEOUT_S} s; got {[(e[1], e[3]) for e in events]}")
            pump(0.01)

    def eventsOf(self, kind, source):
        return [data for _, event_kind, event_source, data in events
                if event_kind == kind and event_source == source]

    def expectRenamed(self, name):
        """Waits for a button to be renamed to the name; returns the button."""
        def arrived():
            for when, kind, source, _ in events:
                if kind == "object:property-change:accessible-name" and source.get_name() == name:
                    return when, source
            return None

        found = wait_for(arrived)
        self.assertIsNotNone(found, f"no button renamed {name!r} after {self.actionName}")
        latencies_ms[f"{self.actionName}: renamed {name!r}"] = (found[0] - self.actionTime) * 1000
        return found[1]

    def expectAnnounced(self, line):
        """Waits for the line to be announced, or a notification that says it to be shown."""
        def arrived():
            for when, kind, source, data in events:
                if self.announces and kind == "object:announcement" and data == line:
                    return when
                if not self.announces and kind == "object:state-changed:showing" and data \
                        and source.get_role() == Atspi.Role.NOTIFICATION \
                        and source.get_name() == line:
                    return when
            return None

        when = wait_for(arrived)
        self.assertIsNotNone(when, f"{line!r} not announced after {self.actionName}")
        latencies_ms[f"{self.actionName}: announced {line!r}"] = (when - self.actionTime) * 1000

    def test_start_up(self):
        self.assertEqual(text_of(self.sizes), "14 AWG, 20 A (15A)")
        self.assertEqual(text_of(self.ampacities), "20 A (15A), 14 AWG")
        # The row of the list with the focus is selected text, as Orca needs it to speak the
        # row put in at each step.
        self.assertEqual(Atspi.Text.get_selection(self.sizes, 0).end_offset,
                         len("14 AWG, 20 A (15A)"))
        self.assertEqual(Atspi.Text.get_n_selections(self.ampacities), 0)

    def test_every_control_is_named(self):
        named = {}
        stack = [self.app.get_child_at_index(0)]
        while stack:
            accessible = stack.pop()
            for index in range(accessible.get_child_count()):
                child = accessible.get_child_at_index(index)
                if child.get_state_set().contains(Atspi.StateType.FOCUSABLE) \
                        or child.get_role() == Atspi.Role.PANEL:
                    named.setdefault(child.get_role(), []).append(child.get_name())
                if child.get_role() != Atspi.Role.COMBO_BOX:
                    stack.append(child)
        for names in named.values():
            names.sort()
        self.assertEqual(named, {
            Atspi.Role.PANEL: ["Correction factors", "For 30°C (86°F) Ambient Temp."],
            Atspi.Role.COMBO_BOX: ["Ampacity", "Conductor size"],
            Atspi.Role.TEXT: ["Corrected ampacity"],
            Atspi.Role.PUSH_BUTTON: ["Ambient 30°C (86°F)", "CU", "EXIT", "Insulation 60°C (140°F)",
                                  "Raceway or Cable", "Read Me", "Wires # 1-3"],
        })

    def test_arrow_keys_in_the_size_list(self):
        self.key("Down")
        self.expectEntries("12 AWG, 25 A (20A)", "25 A (20A), 12 AWG")
        self.key("Down", "Down", "Down")
        self.expectEntries("6 AWG, 55 A", "55 A, 6 AWG")
        self.key("Up")
        self.expectEntries("8 AWG, 40 A", "40 A, 8 AWG")
        # One event a change, and nothing more while the rows stay.
        self.settle()
        self.assertEqual(self.eventsOf(self.rowEvent(), self.sizes), ["8 AWG, 40 A"])

    def test_ampacity_list_drives(self):
        self.key("Tab")
        self.assertTrue(wait_for(
            lambda: self.ampacities.get_state_set().contains(Atspi.StateType.FOCUSED)))
        self.key("Down", "Down")
        self.expectEntries("10 AWG, 30 A", "30 A, 10 AWG", focused=self.ampacities)

    def test_material_button(self):
        self.key("Down", "Down", "Down", "Down")
        self.expectEntries("6 AWG, 55 A", "55 A, 6 AWG")
        self.press("CU")
        self.expectRenamed("AL")
        self.expectAnnounced("AL")
        self.expectEntries("6 AWG, 40 A", "40 A, 6 AWG")
        # The refilled lists tell their final row alone, the caption its new name once.
        self.settle()
        for rows, row in ((self.sizes, "6 AWG, 40 A"), (self.ampacities, "40 A, 6 AWG")):
            if not self.announces or rows == self.sizes:
                self.assertEqual(self.eventsOf(self.rowEvent(), rows), [row])
        material = self.control(Atspi.Role.PUSH_BUTTON, "AL")
        self.assertEqual(len(self.eventsOf("object:property-change:accessible-name", material)), 1)

        # Aluminium has no 14 AWG: its first size is 12 AWG.
        self.key("Home")
        self.expectEntries("12 AWG, 20 A (15A)", "20 A (15A), 12 AWG")
        self.press("AL")
        self.expectRenamed("CU")
        self.expectEntries("12 AWG, 25 A (20A)", "25 A (20A), 12 AWG")

    def test_rows_right_after_every_press(self):
        """Each list reads the row the window shows as soon as the bus tells of a press, before
        the timer's next tick, even while the refilled ampacity list has no entry selected."""
        steps = [
            # The button pressed, its caption then, and the rows of both lists.
            ("CU", "AL", "12 AWG, 20 A (15A)", "20 A (15A), 12 AWG"),
            ("Raceway or Cable", "Free Air", "12 AWG, 25 A (15A)", "25 A (15A), 12 AWG"),
            ("Insulation 60°C (140°F)", "Insulation 75°C (167°F)", "12 AWG, 30 A (15A)",
             "30 A (15A), 12 AWG"),
            ("Ambient 30°C (86°F)", "Ambient 35°C (95°F)", "12 AWG, 30 A (15A), corrected 28.2 A",
             "30 A (15A), 12 AWG, corrected 28.2 A"),
            ("AL", "CU", "12 AWG, 35 A (20A), corrected 32.9 A",
             "35 A (20A), 12 AWG, corrected 32.9 A"),
        ]
        for caption, shown, size, ampacity in steps:
            with self.subTest(press=caption):
                self.press(caption)
                self.expectRenamed(shown)
                self.assertRows(size, ampacity)

    def test_window_title_tells_the_table(self):
        window = self.app.get_child_at_index(0)
        self.press("Raceway or Cable")
        # Qt's bridge sends the object with a new name, not the name.
        self.expectEvent("object:property-change:accessible-name", window)
        self.assertEqual(window.get_name(), "NEC Table 310.17")
        self.settle()
        self.assertEqual(len(self.eventsOf("object:property-change:accessible-name", window)), 1)
        # A press that leaves the table as it is renames nothing.
        self.press("Insulation 60°C (140°F)")
        self.expectRenamed("Insulation 75°C (167°F)")
        self.settle()
        self.assertEqual(self.eventsOf("object:property-change:accessible-name", window), [])

    def test_button_names_are_their_captions(self):
        purposes = {
            "CU": "Conductor material",
            "Raceway or Cable": "Installation",
            "Insulation 60°C (140°F)": "Insulation rating",
            "Ambient 30°C (86°F)": "Ambient temperature",
            "Wires # 1-3": "Current-carrying wires",
            "EXIT": "Exit the program",
            "Read Me": "About this program",
        }
        self.assertEqual(self.buttons(), purposes)

        # Each name follows its caption, and the bus is told.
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
                for name, purpose in shown.items():
                    button = self.expectRenamed(name) if name not in before \
                        else self.control(Atspi.Role.PUSH_BUTTON, name)
                    self.assertEqual(button.get_description(), purpose)
                # One name event for each caption that changed, none for one that did not.
                self.settle()
                renamed = [event for event in events
                           if event[1] == "object:property-change:accessible-name"
                           and event[2].get_role() == Atspi.Role.PUSH_BUTTON]
                self.assertEqual(len(renamed), len(set(shown) - set(before)))

    def test_each_button_has_a_key_binding_that_presses_it(self):
        bindings = {
            "CU": "m", "Raceway or Cable": "i", "Insulation 60°C (140°F)": "t",
            "Ambient 30°C (86°F)": "a", "Wires # 1-3": "w", "Read Me": "r", "EXIT": "x",
        }
        for name, letter in bindings.items():
            button = self.control(Atspi.Role.PUSH_BUTTON, name)
            self.assertEqual(Atspi.Action.get_key_binding(button, 0), ";;<Alt>" + letter, name)

        # The chord works from either list, and again once the caption has changed.
        self.key("alt+a")
        self.expectRenamed("Ambient 35°C (95°F)")
        self.expectAnnounced("Ambient 35°C (95°F)")
        self.key("Tab")
        self.assertTrue(wait_for(
            lambda: self.ampacities.get_state_set().contains(Atspi.StateType.FOCUSED)))
        self.key("alt+a")
        self.expectRenamed("Ambient 40°C (104°F)")
        self.assertTrue(wait_for(
            lambda: self.sizes.get_state_set().contains(Atspi.StateType.FOCUSED)))
        ambient = self.control(Atspi.Role.PUSH_BUTTON, "Ambient 40°C (104°F)")
        self.assertEqual(Atspi.Action.get_key_binding(ambient, 0), ";;<Alt>a")

    def test_chords_for_read_me_and_exit(self):
        self.key("Down", "alt+r")

        # The window keeps its one box, hidden, between showings.
        def about_box():
            for index in range(self.app.get_child_count()):
                child = self.app.get_child_at_index(index)
                if (child and child.get_name() == "About Velmorin"
                        and child.get_state_set().contains(Atspi.StateType.SHOWING)):
                    return child
            return None

        self.assertIsNotNone(wait_for(about_box), "alt+r opened no About box")
        self.key("Escape")
        self.assertTrue(wait_for(lambda: about_box() is None))
        self.assertTrue(wait_for(
            lambda: self.sizes.get_state_set().contains(Atspi.StateType.FOCUSED)))
        self.assertEqual(text_of(self.sizes), "12 AWG, 25 A (20A)")

        self.key("alt+x")
        self.assertEqual(self.program.wait(timeout=EVENT_TIMEOUT_S), 0)

    def test_rows_tell_the_corrected_ampacity(self):
        self.key("Down", "Down", "Down", "Down")
        self.expectEntries("6 AWG, 55 A", "55 A, 6 AWG")
        self.press("Ambient 30°C (86°F)")
        self.expectAnnounced("Ambient 35°C (95°F)")
        self.expectEntries("6 AWG, 55 A, corrected 50.05 A", "55 A, 6 AWG, corrected 50.05 A")
        # The press handed the focus back to the size list, where the user goes on.
        self.assertTrue(self.sizes.get_state_set().contains(Atspi.StateType.FOCUSED))
        self.key("Down")
        self.expectEntries("4 AWG, 70 A, corrected 63.7 A", "70 A, 4 AWG, corrected 63.7 A")
        # Back to a factor of 1 (past 55°C comes 25°C, 1.08; then 30°C), the display goes.
        steps = ["35°C (95°F)", "40°C (104°F)", "45°C (113°F)", "50°C (122°F)", "55°C (131°F)",
                 "25°C (77°F)", "30°C (86°F)"]
        for caption, next_caption in zip(steps, steps[1:]):
            self.press("Ambient " + caption)
            self.expectRenamed("Ambient " + next_caption)
        self.expectEntries("4 AWG, 70 A", "70 A, 4 AWG")

    def test_corrected_display_reads_its_whole_text(self):
        self.press("Ambient 30°C (86°F)")
        display = self.control(Atspi.Role.TEXT, "Corrected ampacity")
        self.assertTrue(wait_for(lambda: text_of(display) == "=18.2 A  (I × 0.91 × 1)"))
        self.key("Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "Tab")
        self.assertTrue(wait_for(
            lambda: display.get_state_set().contains(Atspi.StateType.FOCUSED)))
        self.assertEqual(Atspi.Text.get_n_selections(display), 0)
        attributes = Atspi.Text.get_attribute_run(display, 0, False)
        self.assertEqual((attributes.start_offset, attributes.end_offset),
                         (0, len("=18.2 A  (I × 0.91 × 1)")))


if __name__ == "__main__":
    unittest.main(verbosity=2)
