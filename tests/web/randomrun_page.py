# SPDX-License-Identifier: GPL-3.0-or-later
"""The page's end of the web random run (random_run_test.cpp): the site served, Chromium started,
and the page driven with real input and read from its DOM, one command a line on stdin, each
answered on stdout. The run's rules, its checks and its model are all on the C++ side.

The page's clock is Chromium's virtual time, held still between commands: only `advance` lets it
run. Keys and clicks go through the DevTools protocol's Input domain, as chromedriver's actions do.

Commands, and their answers:
  open                      a new start of the program: the page loaded afresh in a tab of its
                            own, its clock held once the window has shown its first tick
  click ID|EmptyFrame|OK    a left click at the middle of a control, of the frame between the
                            material and installation buttons, or of the About box's OK
  key NAME                  a key as the run names it: Down, Shift+Tab, Alt+Down, Return...
  advance MS                the clock let run for MS milliseconds
  focus                     the id of the element with the focus ("" for none)
  state                     what the window shows, a line each, ending with a line "."
Every other answer is "ok", or "error" and why. At the end of stdin, everything is ended.
"""
import base64
import json
import os
import signal
import socket
import struct
import sys
import urllib.request

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser  # noqa: E402

# The run's keys as Chromium takes them: key, code, Windows key code, text, modifiers
# (1 Alt, 8 Shift).
KEYS = {
    "Down": ("ArrowDown", "ArrowDown", 40, None, 0),
    "Up": ("ArrowUp", "ArrowUp", 38, None, 0),
    "PgDown": ("PageDown", "PageDown", 34, None, 0),
    "PgUp": ("PageUp", "PageUp", 33, None, 0),
    "Home": ("Home", "Home", 36, None, 0),
    "End": ("End", "End", 35, None, 0),
    "Tab": ("Tab", "Tab", 9, None, 0),
    "Shift+Tab": ("Tab", "Tab", 9, None, 8),
    "Space": (" ", "Space", 32, " ", 0),
    "Return": ("Enter", "Enter", 13, "\r", 0),
    "Esc": ("Escape", "Escape", 27, None, 0),
    "F4": ("F4", "F4", 115, None, 0),
    "Alt+Down": ("ArrowDown", "ArrowDown", 40, None, 1),
}
MODIFIERS = {1: ("Alt", "AltLeft", 18), 8: ("Shift", "ShiftLeft", 16)}

CONTROLS = ["ComWS", "ComAM", "MaterCmnd", "CondCmnd", "TempCmnd", "AmbCmnd", "NoOfWCmd",
            "CorectAmpacity", "ExitCmd", "AboutCmd"]  # fmt: skip

# The middle of each control and of the empty frame, in the viewport's CSS pixels.
PLACES = """(() => {
  const middle = (r) => [r.left + r.width / 2, r.top + r.height / 2];
  const places = {};
  for (const id of %s) places[id] = middle(document.getElementById(id).getBoundingClientRect());
  const material = document.getElementById('MaterCmnd').getBoundingClientRect();
  const installation = document.getElementById('CondCmnd').getBoundingClientRect();
  places.EmptyFrame = [(material.right + installation.left) / 2, middle(material)[1]];
  const ok = document.querySelector('dialog[open]:not(.closing) button');
  if (ok) places.OK = middle(ok.getBoundingClientRect());
  return places;
})()""" % json.dumps(CONTROLS)

# What the window shows, as the lines of the state command. A colour is "red,green,blue"; a list's
# colours are those of the list and of each of its entries, each once.
STATE = r"""(() => {
  const byId = (id) => document.getElementById(id);
  const rgb = (element) => getComputedStyle(element).color.replace(/[^0-9,.]/g, '');
  const open = (list) => { try { return list.matches(':open'); } catch (e) { return false; } };
  const lines = [['title', document.title]];
  const focused = document.activeElement;
  const id = focused && focused !== document.body ? focused.id : '';
  lines.push(['focus', id, focused && focused.tagName === 'SELECT' && open(focused) ? 1 : 0,
              document.hasFocus() ? 1 : 0]);
  // The box holds the window from the moment it comes until the window has the focus back; it
  // leaves the screen then.
  lines.push(['box', byId('Ampacity') && byId('Ampacity').classList.contains('held') ? 1 : 0]);
  for (const name of ['ComWS', 'ComAM']) {
    const list = byId(name);
    const colours = new Set([rgb(list)]);
    for (const option of list.options) colours.add(rgb(option));
    lines.push(['list', name, list.selectedIndex, open(list) ? 1 : 0, [...colours].join(';'),
                ...Array.from(list.options, (option) => option.value)]);
  }
  for (const name of ['MaterCmnd', 'CondCmnd', 'TempCmnd', 'AmbCmnd', 'NoOfWCmd'])
    lines.push(['text', name, byId(name).textContent]);
  const display = byId('CorectAmpacity');
  lines.push(['display', display.hidden ? 0 : 1, rgb(display), display.textContent]);
  return lines.map((fields) => fields.join('\t')).join('\n');
})()"""

READY = """(() => {
  const window = document.getElementById('Ampacity');
  return !!window && getComputedStyle(window).visibility === 'visible'
      && document.getElementById('ComAM').selectedIndex >= 0;
})()"""


class DevTools:
    """One WebSocket to the page's DevTools target; commands wait for their answer, the events
    that come meanwhile are kept."""

    def __init__(self, address, target):
        host, port = address.rsplit(":", 1)
        # A command that Chromium never answers fails the run instead of holding it.
        self._socket = socket.create_connection((host, int(port)), timeout=60)
        key = base64.b64encode(os.urandom(16)).decode()
        self._socket.sendall(
            (
                f"GET /devtools/page/{target} HTTP/1.1\r\nHost: {address}\r\n"
                "Upgrade: websocket\r\nConnection: Upgrade\r\n"
                f"Sec-WebSocket-Key: {key}\r\nSec-WebSocket-Version: 13\r\n\r\n"
            ).encode()
        )
        self._buffer = b""
        while b"\r\n\r\n" not in self._buffer:
            self._buffer += self._receive()
        head, self._buffer = self._buffer.split(b"\r\n\r\n", 1)
        if b" 101 " not in head.split(b"\r\n")[0]:
            raise RuntimeError(f"DevTools refused the connection: {head!r}")
        self._last_id = 0
        self._events = []

    def close(self):
        self._socket.close()

    def _receive(self):
        chunk = self._socket.recv(65536)
        if not chunk:
            raise RuntimeError("DevTools closed the connection")
        return chunk

    def _read(self, size):
        while len(self._buffer) < size:
            self._buffer += self._receive()
        data, self._buffer = self._buffer[:size], self._buffer[size:]
        return data

    def _message(self):
        data = b""
        while True:
            first, second = self._read(2)
            size = second & 0x7F
            if size == 126:
                size = struct.unpack(">H", self._read(2))[0]
            elif size == 127:
                size = struct.unpack(">Q", self._read(8))[0]
            data += self._read(size)
            if first & 0x80:
                return json.loads(data)

    def send(self, method, **params):
        self._last_id += 1
        body = json.dumps({"id": self._last_id, "method": method, "params": params}).encode()
        size = len(body)
        if size < 126:
            head = struct.pack(">BB", 0x81, 0x80 | size)
        elif size < 65536:
            head = struct.pack(">BBH", 0x81, 0x80 | 126, size)
        else:
            head = struct.pack(">BBQ", 0x81, 0x80 | 127, size)
        mask = os.urandom(4)
        masked = bytes(byte ^ mask[i % 4] for i, byte in enumerate(body))
        self._socket.sendall(head + mask + masked)
        while True:
            message = self._message()
            if message.get("id") == self._last_id:
                if "error" in message:
                    raise RuntimeError(f"{method}: {message['error'].get('message')}")
                return message["result"]
            if "method" in message:
                self._events.append(message)

    def event(self, method):
        while True:
            for i, message in enumerate(self._events):
                if message["method"] == method:
                    return self._events.pop(i)["params"]
            message = self._message()
            if "method" in message:
                self._events.append(message)

    def evaluate(self, expression):
        result = self.send("Runtime.evaluate", expression=expression, returnByValue=True)
        if "exceptionDetails" in result:
            raise RuntimeError(result["exceptionDetails"].get("exception", {}).get("description"))
        return result["result"].get("value")


class Page:
    """The page in a tab of its own, opened afresh for each run: it loads on the real clock, which
    a tab cannot get back once its clock has been held."""

    def __init__(self, driver, url):
        self.address = driver.capabilities["goog:chromeOptions"]["debuggerAddress"]
        self.url = url
        self.tab = None
        self.devtools = None
        self.places = {}

    def _tabs(self, request, method="GET"):
        with urllib.request.urlopen(
            urllib.request.Request(f"http://{self.address}/json/{request}", method=method)
        ) as answer:
            return answer.read()

    def open(self):
        self.close()
        self.tab = json.loads(self._tabs("new?about:blank", "PUT"))["id"]
        self.devtools = DevTools(self.address, self.tab)
        self.devtools.send(
            "Emulation.setEmulatedMedia",
            features=[{"name": "prefers-color-scheme", "value": "light"}],
        )
        self.devtools.send("Page.bringToFront")  # the window the keys go to
        self.devtools.send("Page.navigate", url=self.url)
        browser.wait_for(self._ready, message="the window")
        self.devtools.send("Emulation.setVirtualTimePolicy", policy="pause")
        self.places = self.devtools.evaluate(PLACES)

    def _ready(self):
        try:
            return self.devtools.evaluate(READY)
        except RuntimeError:  # the page not there yet
            return False

    def close(self):
        if self.devtools:
            self.devtools.close()
            self._tabs(f"close/{self.tab}")
            self.devtools = None

    def advance(self, milliseconds):
        self.devtools.send(
            "Emulation.setVirtualTimePolicy", policy="advance", budget=milliseconds
        )
        self.devtools.event("Emulation.virtualTimeBudgetExpired")

    def click(self, target):
        if target == "OK":
            self.places = self.devtools.evaluate(PLACES)
        x, y = self.places[target]
        for kind in ("mousePressed", "mouseReleased"):
            self.devtools.send(
                "Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left", clickCount=1
            )

    def key(self, name):
        key, code, number, text, modifiers = KEYS[name]
        modifier = MODIFIERS.get(modifiers)
        if modifier:
            self._key("rawKeyDown", *modifier, None, modifiers)
        self._key("keyDown" if text else "rawKeyDown", key, code, number, text, modifiers)
        self._key("keyUp", key, code, number, None, modifiers)
        if modifier:
            self._key("keyUp", *modifier, None, 0)

    def _key(self, kind, key, code, number, text, modifiers):
        params = dict(type=kind, key=key, code=code, windowsVirtualKeyCode=number,
                      modifiers=modifiers)  # fmt: skip
        if text:
            params.update(text=text, unmodifiedText=text)
        self.devtools.send("Input.dispatchKeyEvent", **params)


def serve(page, commands, answers):
    for line in commands:
        words = line.rstrip("\n").split(" ")
        try:
            if words[0] == "open":
                page.open()
            elif words[0] == "click":
                page.click(words[1])
            elif words[0] == "key":
                page.key(words[1])
            elif words[0] == "advance":
                page.advance(float(words[1]))
            elif words[0] == "focus":
                answers.write(page.devtools.evaluate("document.activeElement.id") + "\n")
                answers.flush()
                continue
            elif words[0] == "state":
                answers.write(page.devtools.evaluate(STATE) + "\n.\n")
                answers.flush()
                continue
            else:
                raise RuntimeError(f"no command {words[0]!r}")
            answers.write("ok\n")
        except Exception as error:  # the run reports it as the page's failure
            answers.write(f"error {type(error).__name__}: {error}\n".replace("\n", " ") + "\n")
        answers.flush()


def main():
    # Ended by its parent, it still ends what it started.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    with browser.Site() as site, browser.chromium() as driver:
        page = Page(driver, site.url)
        print("ok", flush=True)
        try:
            serve(page, sys.stdin, sys.stdout)
        finally:
            page.close()


if __name__ == "__main__":
    main()
