# SPDX-License-Identifier: GPL-3.0-or-later
"""Debian's Firefox ESR driven through WebDriver BiDi, which it speaks itself: Debian has no
geckodriver. Offers the part of Selenium's WebDriver that the page's tests use, so that they drive
it as they drive the others: its elements are Selenium's WebElements, and ActionChains and
ActionBuilder send their W3C actions through execute(), which input.performActions takes as they
are."""
import asyncio
import base64
import json
import os
import shutil
import subprocess
import tempfile
import threading
import time

import websockets
from selenium.common.exceptions import (JavascriptException, NoSuchElementException,
                                        WebDriverException)
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.remote.command import Command
from selenium.webdriver.remote.webelement import WebElement

FIREFOX = "/usr/bin/firefox-esr"
ELEMENT = "element-6066-11e4-a52e-4f735466cecf"
# The X server's names of the keys that Selenium sends as its own characters.
X_KEYS = {Keys.TAB: "Tab", Keys.ENTER: "Return", Keys.RETURN: "Return", Keys.ESCAPE: "Escape",
          Keys.SPACE: "space", Keys.UP: "Up", Keys.DOWN: "Down", Keys.HOME: "Home",
          Keys.END: "End", Keys.PAGE_UP: "Prior", Keys.PAGE_DOWN: "Next", Keys.SHIFT: "Shift_L",
          Keys.ALT: "Alt_L", Keys.BACKSPACE: "BackSpace"}
# The browser's window counts the keys it is given, so that one sent by the X server is known to
# have arrived.
COUNT_KEYS = "window.ampacityKeys = 0; addEventListener('keyup', () => ++ampacityKeys, true)"
POPUP_OPEN = "document.getElementById('ContentSelectDropdownPopup')?.state === 'open'"

# A closed network: nothing asked of Mozilla's servers, nothing updated, no probes. What the
# remote agent would set itself comes only once Firefox has started, too late for some.
QUIET = {
    "app.normandy.enabled": False,
    "app.normandy.api_url": "",
    "app.update.disabledForTesting": True,
    "app.update.auto": False,
    "browser.safebrowsing.malware.enabled": False,
    "browser.safebrowsing.phishing.enabled": False,
    "browser.safebrowsing.downloads.enabled": False,
    "browser.safebrowsing.blockedURIs.enabled": False,
    "browser.safebrowsing.provider.mozilla.updateURL": "",
    "browser.safebrowsing.provider.google4.updateURL": "",
    "browser.search.update": False,
    "browser.region.network.url": "",
    "browser.newtabpage.enabled": False,
    "browser.startup.homepage_override.mstone": "ignore",
    "browser.shell.checkDefaultBrowser": False,
    "browser.aboutwelcome.enabled": False,
    "datareporting.policy.dataSubmissionEnabled": False,
    "datareporting.healthreport.uploadEnabled": False,
    "datareporting.usage.uploadEnabled": False,
    "toolkit.telemetry.enabled": False,
    "toolkit.telemetry.unified": False,
    "toolkit.telemetry.server": "",
    "extensions.update.enabled": False,
    "extensions.systemAddon.update.enabled": False,
    "extensions.getAddons.cache.enabled": False,
    "messaging-system.rsexperimentloader.enabled": False,
    "network.captive-portal-service.enabled": False,
    "network.connectivity-service.enabled": False,
    "network.dns.disablePrefetch": True,
    "network.prefetch-next": False,
    "network.http.speculative-parallel-limit": 0,
    "services.settings.server": "data:,",
    "dom.push.connection.enabled": False,
    "geo.provider.network.url": "",
}


# A release build takes the quiet prefs' Remote Settings server only with this set.
QUIET_ENV = {"MOZ_REMOTE_SETTINGS_DEVTOOLS": "1"}


def quiet_profile(folder):
    """Makes the folder a profile of the QUIET prefs."""
    with open(os.path.join(folder, "user.js"), "w") as user:
        for name, value in QUIET.items():
            user.write(f"user_pref({json.dumps(name)}, {json.dumps(value)});\n")


class Firefox:
    """A Firefox of its own, on the display that DISPLAY names, with a fresh profile, its one
    tab's viewport the size given. Its parent process is reached too (-remote-allow-system-access)
    for prefs changed while it runs, as a reader changes them in the settings. quit() ends it and
    waits for it."""

    def __init__(self, width, height):
        self.size = (width, height)
        self._profile = tempfile.mkdtemp(prefix="ampacity-firefox-")
        quiet_profile(self._profile)
        self._process = subprocess.Popen(
            [FIREFOX, "--profile", self._profile, "--no-remote", "--new-instance",
             "--remote-debugging-port=0", "--remote-allow-system-access",
             "--width", str(width + 100), "--height", str(height + 200), "about:blank"],
            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True,
            env={**os.environ, **QUIET_ENV})
        self._loop = asyncio.new_event_loop()
        self._socket = None
        self._logged = []
        self._next = 0
        try:
            address = None
            for line in self._process.stderr:
                if "WebDriver BiDi listening on " in line:
                    address = line.split()[-1]
                    break
            if address is None:
                raise WebDriverException("Firefox ended before it listened")
            # What else it says is of no use here; the pipe is emptied lest it fill and stall it.
            threading.Thread(target=self._process.stderr.read, daemon=True).start()
            self._socket = self._loop.run_until_complete(self._connect(address + "/session"))
            self._send("session.new", {"capabilities": {}})
            self._send("session.subscribe", {"events": ["log.entryAdded"]})
            self.context = self._send("browsingContext.getTree", {})["contexts"][0]["context"]
            self._chrome = self._send("browsingContext.getTree",
                                      {"moz:scope": "chrome"})["contexts"][0]["context"]
            self._in_chrome(COUNT_KEYS)
            self.set_viewport(width, height)
        except BaseException:
            self.quit()
            raise

    @staticmethod
    async def _connect(address):
        # No keepalive pings: between commands no one is there to answer them.
        return await websockets.connect(address, max_size=None, max_queue=None,
                                        ping_interval=None)

    def _send(self, method, params):
        """The command's result, once Firefox answers; events meanwhile are kept."""
        self._next += 1
        number = self._next

        async def exchange():
            await self._socket.send(json.dumps({"id": number, "method": method,
                                                "params": params}))
            while True:
                message = json.loads(await self._socket.recv())
                if message.get("id") == number:
                    return message
                if message.get("method") == "log.entryAdded":
                    self._logged.append(message["params"])

        answer = self._loop.run_until_complete(exchange())
        if answer["type"] == "error":
            raise WebDriverException(f"{method}: {answer['error']}: {answer['message']}")
        return answer["result"]

    def _in_chrome(self, expression):
        """The expression's value in the browser's own window."""
        answer = self._send("script.evaluate", {
            "expression": expression, "target": {"context": self._chrome}, "awaitPromise": False})
        if answer["type"] == "exception":
            raise JavascriptException(answer["exceptionDetails"]["text"])
        return self._remote(answer["result"])

    @staticmethod
    def _until(condition, what):
        deadline = time.monotonic() + 60
        while not condition():
            if time.monotonic() > deadline:
                raise WebDriverException(f"timed out waiting for {what}")
            time.sleep(0.02)

    # Prefs and the viewport.

    def set_prefs(self, prefs):
        """Changes prefs while Firefox runs, None back to Firefox's own; the pages open take them
        in as they take a change that the reader makes, a moment later."""
        kinds = {bool: "Bool", int: "Int", str: "String"}
        for name, value in prefs.items():
            if value is None:
                self._in_chrome(f"Services.prefs.clearUserPref({json.dumps(name)})")
            else:
                self._in_chrome(f"Services.prefs.set{kinds[type(value)]}Pref("
                                f"{json.dumps(name)}, {json.dumps(value)})")

    def add_preload_script(self, script):
        """Runs the script in each page loaded from now on, before the page's own; returns what
        remove_preload_script() takes."""
        return self._send("script.addPreloadScript",
                          {"functionDeclaration": f"() => {{ {script}\n}}"})["script"]

    def remove_preload_script(self, added):
        self._send("script.removePreloadScript", {"script": added})

    def set_viewport(self, width, height, device_pixel_ratio=None):
        """The tab's viewport the size given in CSS pixels, at the device pixels to the CSS pixel
        given or Firefox's own; once the page has the size. BiDi's setViewport sets the size as
        this does, but waits for a resize event, which now and then it misses."""
        self._in_chrome("(() => { const browser = gBrowser.selectedBrowser;"
                        f" browser.style.width = '{width}px'; browser.style.height = '{height}px';"
                        " })()")
        self._until(lambda: self.execute_script("return [innerWidth, innerHeight]")
                    == [width, height], "the viewport's new size")
        # Kept for the pages after, whichever process of Firefox's they load in.
        self._send("browsingContext.setViewport",
                   {"context": self.context, "devicePixelRatio": device_pixel_ratio})

    # Selenium's driver surface.

    def get(self, url):
        """Loads the page, and gives it the focus as a load from the address bar does."""
        self._send("browsingContext.navigate",
                   {"context": self.context, "url": url, "wait": "complete"})
        self._in_chrome("gBrowser.selectedBrowser.focus()")

    @property
    def title(self):
        return self.execute_script("return document.title")

    def execute_script(self, script, *args):
        return self._call(f"function () {{ {script}\n}}", args)

    def execute_async_script(self, script, *args):
        """As Selenium's: the script is handed a last argument to call with its result."""
        return self._call(
            "function (...args) { return new Promise((done) => {"
            f" (function () {{ {script}\n}}).apply(this, [...args, done]); }}); }}", args)

    def _call(self, function, args):
        answer = self._send("script.callFunction", {
            "functionDeclaration": function, "awaitPromise": True,
            "target": {"context": self.context},
            "arguments": [self._local(arg) for arg in args]})
        if answer["type"] == "exception":
            raise JavascriptException(answer["exceptionDetails"]["text"])
        return self._remote(answer["result"])

    def _local(self, value):
        """A Python value as a script's argument."""
        if isinstance(value, WebElement):
            return {"sharedId": value.id}
        if value is None:
            return {"type": "null"}
        if isinstance(value, bool):
            return {"type": "boolean", "value": value}
        if isinstance(value, (int, float)):
            return {"type": "number", "value": value}
        if isinstance(value, str):
            return {"type": "string", "value": value}
        if isinstance(value, dict):
            return {"type": "object",
                    "value": [[key, self._local(item)] for key, item in value.items()]}
        return {"type": "array", "value": [self._local(item) for item in value]}

    def _remote(self, value):
        """A script's value in Python, as Selenium gives it."""
        kind = value["type"]
        if kind in ("array", "nodelist", "htmlcollection"):
            return [self._remote(item) for item in value.get("value", [])]
        if kind == "object":
            return {key: self._remote(item) for key, item in value.get("value", [])}
        if kind == "node":
            return WebElement(self, value["sharedId"])
        if kind == "number" and isinstance(value["value"], str):
            return float(value["value"])
        return value.get("value")

    def find_elements(self, by, value):
        locate = {"id": "const e = document.getElementById(arguments[0]); return e ? [e] : []",
                  "css selector": "return [...document.querySelectorAll(arguments[0])]"}
        return self.execute_script(locate[by], value)

    def find_element(self, by, value):
        found = self.find_elements(by, value)
        if not found:
            raise NoSuchElementException(f"no element by {by} {value!r}")
        return found[0]

    def execute(self, command, params):
        """The W3C commands that Selenium's ActionChains, ActionBuilder and WebElement.click()
        send."""
        if command == Command.W3C_ACTIONS:
            actions = json.loads(json.dumps(params["actions"]), object_hook=self._origin)
            pointed = [action for source in actions if source["type"] != "key"
                       for action in source["actions"] if action["type"] != "pause"]
            if not pointed and not self.execute_script(
                    "return document.hasFocus() && !document.querySelector('select:open')"):
                self._keys_of_the_x_server(actions)
                return {"value": None}
        elif command == Command.CLICK_ELEMENT:
            origin = {"type": "element", "element": {"sharedId": params["id"]}}
            actions = [{"type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"},
                        "actions": [{"type": "pointerMove", "x": 0, "y": 0, "origin": origin},
                                    {"type": "pointerDown", "button": 0},
                                    {"type": "pointerUp", "button": 0}]}]
        else:
            raise WebDriverException(f"{command} is not offered")
        self._send("input.performActions", {"context": self.context, "actions": actions})
        return {"value": None}

    def _keys_of_the_x_server(self, actions):
        """Keys where the page does not have them: Firefox's own toolbar, or a list's popup,
        which is Firefox's too. Only the X server's keys reach those, as a keyboard's do."""
        list_open = "return !!document.querySelector('select:open')"
        if self.execute_script(list_open):
            # The page opens the list and asks Firefox for the popup, which comes a little later.
            self._until(lambda: self._in_chrome(POPUP_OPEN), "the list's popup")
        sent = self._in_chrome("ampacityKeys")
        for source in actions:
            for action in source["actions"]:
                if action["type"] in ("keyDown", "keyUp"):
                    key = X_KEYS.get(action["value"], action["value"])
                    subprocess.run(["xdotool", action["type"].lower(), key], check=True)
                    sent += action["type"] == "keyUp"
        self._until(lambda: self._in_chrome("ampacityKeys") >= sent, "the keys to arrive")
        # A popup the keys closed has handed the page its choice once the page's list is shut.
        self._until(lambda: self._in_chrome(POPUP_OPEN) or not self.execute_script(list_open),
                    "the list's choice")

    @staticmethod
    def _origin(part):
        """W3C's element reference as BiDi's element origin."""
        if ELEMENT in part:
            return {"type": "element", "element": {"sharedId": part[ELEMENT]}}
        return part

    def get_log(self, kind):
        """The page's console messages since the last call, at Chromium's levels: the log of the
        kind Selenium names "browser", the only one there is here."""
        # Those on their way arrive before the answer to a script.
        self.execute_script("")
        logged, self._logged = self._logged, []
        levels = {"error": "SEVERE", "warn": "WARNING"}
        return [{"level": levels.get(entry["level"], "INFO"), "message": entry.get("text")}
                for entry in logged]

    def screenshot(self, left, top, width, height):
        """A PNG of an area of the viewport given in CSS pixels, at the device's pixels."""
        shot = self._send("browsingContext.captureScreenshot", {
            "context": self.context, "origin": "viewport",
            "clip": {"type": "box", "x": left, "y": top, "width": width, "height": height}})
        return base64.b64decode(shot["data"])

    def quit(self):
        """Ends Firefox, its children with it, and waits for it; the profile goes too."""
        try:
            if self._socket:
                try:
                    self._send("browser.close", {})
                except (WebDriverException, websockets.ConnectionClosed):
                    pass
                self._loop.run_until_complete(self._socket.close())
            else:
                self._process.terminate()
        finally:
            self._loop.close()
            try:
                self._process.wait(timeout=60)
            except subprocess.TimeoutExpired:
                self._process.kill()
                self._process.wait()
            shutil.rmtree(self._profile, ignore_errors=True)
