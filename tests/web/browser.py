# SPDX-License-Identifier: GPL-3.0-or-later
"""The page as a user gets it: the built site served on 127.0.0.1 and opened in Debian's Chromium,
driven by real input through the DevTools protocol, or in the engine that AMPACITY_ENGINE names:
"webkit", Debian's WebKitGTK, through its WebDriver on an Xvfb of its own, or "firefox", Debian's
Firefox ESR, through its own WebDriver BiDi on an Xvfb of its own. Everything started here is ended
on leaving its `with` block."""
import base64
import contextlib
import functools
import http.server
import inspect
import os
import shutil
import struct
import subprocess
import tempfile
import threading
import time
import unittest
import zlib

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.actions import interaction
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.actions.pointer_input import PointerInput
from selenium.webdriver.webkitgtk.options import Options as WebKitOptions
from selenium.webdriver.webkitgtk.service import Service as WebKitService

from firefox import FIREFOX, QUIET_ENV, Firefox, quiet_profile

SITE = os.environ.get("AMPACITY_SITE", "")
ENGINE = os.environ.get("AMPACITY_ENGINE", "chromium")
MINIBROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"

# Closed network: no call home, no component updates, no QUIC probes.
CHROMIUM_FLAGS = [
    "--no-sandbox",
    "--disable-gpu",
    "--disable-quic",
    "--no-first-run",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--disable-dev-shm-usage",
]


class _Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class Site:
    """The site's folder served on a free port of 127.0.0.1. stop() cuts the network, as far as
    the page can tell; start() serves it again on the same port, from the folder then set.
    requests are the paths asked for, answered those whose answer has been sent, in order.
    cache_control is what it tells the browser of keeping its files: by default, as most static
    hosts do, that they may be kept but are checked again."""

    def __init__(self, folder=None, cache_control="no-cache"):
        self.folder = folder or SITE
        self.cache_control = cache_control
        self.requests = []
        self.answered = []
        self._server = None
        self.port = 0

    def start(self):
        site = self

        class Handler(_Quiet):
            def do_GET(self):
                site.requests.append(self.path)
                super().do_GET()
                site.answered.append(self.path)

            def end_headers(self):
                self.send_header("Cache-Control", site.cache_control)
                super().end_headers()

        handler = functools.partial(Handler, directory=self.folder)
        self._server = http.server.ThreadingHTTPServer(("127.0.0.1", self.port), handler)
        self._server.daemon_threads = True
        self.port = self._server.server_address[1]
        self._thread = threading.Thread(target=self._server.serve_forever, daemon=True)
        self._thread.start()
        return self

    def stop(self):
        if self._server:
            self._server.shutdown()
            self._server.server_close()
            self._thread.join()
            self._server = None

    @property
    def url(self):
        return f"http://127.0.0.1:{self.port}/"

    def __enter__(self):
        return self.start()

    def __exit__(self, *exc):
        self.stop()


@contextlib.contextmanager
def chromium(width=1024, height=768, headless=True, flags=(), profile=None, log_network=False):
    """A Chromium of its own, with a fresh profile unless one is given, ended and waited for on
    leaving. With log_network, the page's network events of the DevTools protocol are kept for
    get_log("performance")."""
    own_profile = profile is None
    profile = profile or tempfile.mkdtemp(prefix="ampacity-chromium-")
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for flag in CHROMIUM_FLAGS + list(flags):
        options.add_argument(flag)
    if headless:
        options.add_argument("--headless=new")
    options.add_argument(f"--user-data-dir={profile}")
    options.add_argument(f"--window-size={width},{height}")
    logs = {"browser": "ALL", "performance": "ALL"} if log_network else {"browser": "ALL"}
    options.set_capability("goog:loggingPrefs", logs)
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    try:
        yield driver
    finally:
        driver.quit()
        if own_profile:
            shutil.rmtree(profile, ignore_errors=True)


@contextlib.contextmanager
def xvfb():
    """An Xvfb of its own, on a display that it picks itself and names once it is ready; DISPLAY
    is set to it until it has ended."""
    ready, named = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(named), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
        pass_fds=(named,), stderr=subprocess.DEVNULL)
    os.close(named)
    with os.fdopen(ready) as pipe:
        display = pipe.readline().strip()
    kept = os.environ.get("DISPLAY")
    try:
        if not display:
            raise RuntimeError("Xvfb did not start")
        os.environ["DISPLAY"] = f":{display}"
        yield
    finally:
        server.terminate()
        server.wait()
        if kept is None:
            os.environ.pop("DISPLAY", None)
        else:
            os.environ["DISPLAY"] = kept


# GTK's style for MiniBrowser's toolbar: narrow enough for the window to be as narrow as a phone;
# its buttons keep it 447 px wide otherwise.
WEBKIT_GTK_CSS = "* { min-width: 0; padding: 0; }\n"


@contextlib.contextmanager
def webkit(width=1024, height=768, dark=False):
    """Debian's WebKitGTK, its MiniBrowser driven by WebKitWebDriver, on an Xvfb of its own, with
    homes of its own and no session bus: nothing of a desktop's it runs beside is read or
    touched. Its window is the size given; the toolbar takes a little of it. The colour scheme is
    the dark one where dark is true, from the start: GTK's, which it keeps (WEBKIT_MEDIA)."""
    home = tempfile.mkdtemp(prefix="ampacity-webkit-")
    os.makedirs(f"{home}/config/gtk-3.0")
    with open(f"{home}/config/gtk-3.0/gtk.css", "w") as css:
        css.write(WEBKIT_GTK_CSS)
    kept = {name: os.environ.get(name) for name in
            ("HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME",
             "DBUS_SESSION_BUS_ADDRESS", "NO_AT_BRIDGE")}
    os.environ.update(HOME=home, XDG_CONFIG_HOME=f"{home}/config", XDG_DATA_HOME=f"{home}/data",
                      XDG_CACHE_HOME=f"{home}/cache", DBUS_SESSION_BUS_ADDRESS="disabled:",
                      NO_AT_BRIDGE="1")
    options = WebKitOptions()
    options.binary_location = MINIBROWSER
    options.add_argument("--automation")
    if dark:
        options.add_argument("--dark-mode")
    try:
        with xvfb():
            # Debian 12's Selenium (4.8) takes the driver's path, Debian 13's a service.
            if "service" in inspect.signature(webdriver.WebKitGTK).parameters:
                driver = webdriver.WebKitGTK(
                    options=options, service=WebKitService("/usr/bin/WebKitWebDriver"))
            else:
                driver = webdriver.WebKitGTK(executable_path="/usr/bin/WebKitWebDriver",
                                             options=options)
            try:
                driver.set_window_rect(0, 0, width, height)
                yield driver
            finally:
                driver.quit()
    finally:
        for name, value in kept.items():
            if value is None:
                os.environ.pop(name, None)
            else:
                os.environ[name] = value
        shutil.rmtree(home, ignore_errors=True)


@contextlib.contextmanager
def firefox(width=1024, height=768):
    """Debian's Firefox ESR through its own WebDriver BiDi, on an Xvfb of its own: headless, it
    has no pointer at all. Its window takes the keyboard focus as a desktop's does, once clicked
    with the mouse, here the X server's own, which then goes to the tab strip, off the page."""
    with xvfb():
        driver = Firefox(width, height)
        try:
            x, y = driver.execute_script("return [mozInnerScreenX + 5, mozInnerScreenY + 5]")
            subprocess.run(["xdotool", "mousemove", str(round(x)), str(round(y)), "click", "1",
                            "mousemove", "0", "0"], check=True)
            wait_for(lambda: driver.execute_script("return document.hasFocus()"),
                     message="Firefox's window to take the focus")
            yield driver
        finally:
            driver.quit()


ENGINES = {"chromium": chromium, "webkit": webkit, "firefox": firefox}


@contextlib.contextmanager
def site_in_chromium(flags=()):
    """The site served and a Chromium to open it in, for all the cases of a test file."""
    with Site() as site, chromium(flags=flags) as driver:
        yield site, driver


@contextlib.contextmanager
def site_in_browser():
    """The site served and a browser of AMPACITY_ENGINE's to open it in, for all the cases of a
    test file."""
    with Site() as site, ENGINES[ENGINE]() as driver:
        yield site, driver


def wait_for(condition, timeout=60, interval=0.02, message="condition"):
    """condition()'s first true value, polled; fails after timeout seconds, which however busy
    the machine only what never comes takes."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out waiting for {message}")
        time.sleep(interval)


def open_page(driver, url):
    """Loads the page and waits until the window shows with the first tick done: the ampacity
    list then shows the size list's row."""
    driver.get(url)
    wait_for(
        lambda: driver.execute_script(
            "const m = document.getElementById('Ampacity');"
            "return m && getComputedStyle(m).visibility === 'visible'"
            " && document.getElementById('ComAM').selectedIndex >= 0"
        ),
        message="the window to show and tick",
    )


def console_errors(driver):
    return [entry for entry in driver.get_log("browser") if entry["level"] == "SEVERE"]


class AXNode:
    """A node of the accessibility tree that Chromium gives a screen reader."""

    def __init__(self, raw):
        self.role = raw.get("role", {}).get("value", "")
        self.name = raw.get("name", {}).get("value", "")
        self.value = raw.get("value", {}).get("value")
        self.description = raw.get("description", {}).get("value")
        self.properties = {p["name"]: p["value"].get("value") for p in raw.get("properties", [])}
        self.backend_id = raw.get("backendDOMNodeId")
        self.parent = None
        self.children = []

    def descendants(self):
        for child in self.children:
            yield child
            yield from child.descendants()

    def find(self, role, name=None):
        """The descendants of the role, and of the name where one is given."""
        return [node for node in self.descendants()
                if node.role == role and (name is None or node.name == name)]

    def text(self):
        """The text beneath, as the static texts a screen reader reads."""
        return "".join(node.name for node in self.descendants() if node.role == "StaticText")

    def __repr__(self):
        return f"<{self.role} {self.name!r} value={self.value!r}>"


def accessibility_tree(driver):
    """The page's accessibility tree, its root first, with the nodes that Chromium leaves out of
    what a screen reader gets taken out: a node's children are its nearest ones that are kept."""
    raw = driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
    by_id = {node["nodeId"]: node for node in raw}
    root = AXNode(raw[0])

    def attach(node_id, parent):
        node = by_id.get(node_id)
        if node is None:
            return
        if not node.get("ignored"):
            kept = AXNode(node)
            kept.parent = parent
            parent.children.append(kept)
            parent = kept
        for child in node.get("childIds", []):
            attach(child, parent)

    for child in raw[0].get("childIds", []):
        attach(child, root)
    return root


def centre(driver, backend_id):
    """The centre of an element's border box, in CSS pixels of the viewport."""
    model = driver.execute_cdp_cmd("DOM.getBoxModel", {"backendNodeId": backend_id})["model"]
    quad = model["border"]
    return sum(quad[0::2]) / 4, sum(quad[1::2]) / 4


def click_at(driver, x, y):
    """A click of the mouse's left button at a point of the viewport, as the mouse gives it."""
    for kind in ("mouseMoved", "mousePressed", "mouseReleased"):
        driver.execute_cdp_cmd("Input.dispatchMouseEvent", {
            "type": kind, "x": x, "y": y, "button": "none" if kind == "mouseMoved" else "left",
            "clickCount": 0 if kind == "mouseMoved" else 1})


def tap_at(driver, x, y):
    """A finger's tap at a point of the viewport, on a page with touch emulation."""
    if ENGINE != "chromium":
        return webdriver_tap_at(driver, x, y)
    driver.execute_cdp_cmd("Input.dispatchTouchEvent",
                           {"type": "touchStart", "touchPoints": [{"x": x, "y": y}]})
    driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})


@contextlib.contextmanager
def script_first(driver, script):
    """The script is run in each page loaded in the block, before the page's own."""
    if ENGINE == "firefox":
        added = driver.add_preload_script(script)
        try:
            yield
        finally:
            driver.remove_preload_script(added)
    else:
        added = driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": script})
        try:
            yield
        finally:
            driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument",
                                   {"identifier": added["identifier"]})


def decode_png(data, height=None):
    """An 8-bit RGB or RGBA PNG, as browsers write their screenshots: (width, height, rows), each
    row a list of (red, green, blue); its first rows only where height is given."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    position, compressed = 8, b""
    while position < len(data):
        length, kind = struct.unpack(">I4s", data[position:position + 8])
        body = data[position + 8:position + 8 + length]
        position += 12 + length
        if kind == b"IHDR":
            width, full, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            height = full if height is None else min(height, full)
            if depth != 8 or colour not in (2, 6) or interlace:
                raise ValueError(f"PNG of depth {depth}, colour {colour}, interlace {interlace}")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            compressed += body
        elif kind == b"IEND":
            break
    raw = zlib.decompress(compressed)
    stride = width * channels
    previous = bytearray(stride)
    rows = []
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                guess = left + up - corner
                nearest = min((abs(guess - left), 0, left), (abs(guess - up), 1, up),
                              (abs(guess - corner), 2, corner))[2]
                line[i] = (line[i] + nearest) & 255
        rows.append([tuple(line[x:x + 3]) for x in range(0, stride, channels)])
        previous = line
    return width, height, rows


def screenshot(driver, left, top, width, height):
    """The pixels the page shows in an area of the viewport given in CSS pixels: rows of
    (red, green, blue), at the device's pixels."""
    if ENGINE == "webkit":
        return webkit_screenshot(driver, left, top, width, height)
    if ENGINE == "firefox":
        return decode_png(driver.screenshot(left, top, width, height))[2]
    shot = driver.execute_cdp_cmd("Page.captureScreenshot", {
        "format": "png",
        "clip": {"x": left, "y": top, "width": width, "height": height, "scale": 1}})
    return decode_png(base64.b64decode(shot["data"]))[2]


def webkit_screenshot(driver, left, top, width, height):
    """screenshot() in WebKitGTK: the viewport as WebDriver takes it, cut to the area, once the
    page has drawn its next frame: WebDriver takes the last one drawn. Its screenshots of an
    element are black."""
    driver.execute_async_script("const done = arguments[arguments.length - 1];"
                                "requestAnimationFrame(() => requestAnimationFrame(done));")
    scale = driver.execute_script("return devicePixelRatio")
    bottom = round((top + height) * scale)
    rows = decode_png(driver.get_screenshot_as_png(), bottom)[2]
    return [row[round(left * scale):round((left + width) * scale)]
            for row in rows[round(top * scale):bottom]]


def webdriver_tap_at(driver, x, y):
    """tap_at() in WebKitGTK and Firefox: WebDriver's touch, its input source of the kind
    "touch"."""
    actions = ActionBuilder(driver, mouse=PointerInput(interaction.POINTER_TOUCH, "finger"),
                            duration=0)
    actions.pointer_action.move_to_location(round(x), round(y)).pointer_down().pointer_up()
    actions.perform()


def media(driver, **features):
    """The reader's preferences as media features, prefers_color_scheme="dark" or
    forced_colors="active"; none for the browser's own."""
    if ENGINE == "webkit":
        return webkit_media(driver, **features)
    if ENGINE == "firefox":
        return firefox_media(driver, **features)
    driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"features": [
        {"name": name.replace("_", "-"), "value": value} for name, value in features.items()]})


def firefox_media(driver, prefers_color_scheme=None, forced_colors=None):
    """media() in Firefox, through its prefs: the page open takes them in at once, as it takes the
    reader's change of them. Forced colours are its high-contrast theme's, as a desktop's
    high-contrast theme turns them on, once the page's own colours are no longer kept whatever
    the theme."""
    schemes = {"dark": 0, "light": 1, None: None}
    forced = forced_colors == "active"
    driver.set_prefs({
        "layout.css.prefers-color-scheme.content-override": schemes[prefers_color_scheme],
        "browser.display.document_color_use": 0 if forced else None,
        "ui.useAccessibilityTheme": 1 if forced else None})
    wanted = [f"(forced-colors: {forced_colors or 'none'})"]
    if prefers_color_scheme:
        wanted.append(f"(prefers-color-scheme: {prefers_color_scheme})")
    wait_for(lambda: driver.execute_script(
        "return arguments[0].every((query) => matchMedia(query).matches)", wanted),
        message="Firefox to take the colour preferences in")


# Why WebKitGTK has no other media features than those it starts with.
WEBKIT_MEDIA = {
    "prefers-color-scheme": "WebKitGTK takes the colour scheme from GTK's settings as it starts "
    "(MiniBrowser's --dark-mode) and keeps it: no settings daemon here changes them",
    "forced-colors": "WebKit's forced-colors media feature is always none",
}


def webkit_media(driver, **features):
    """media() in WebKitGTK, which emulates none: a case that asks for another feature than the
    browser has is skipped."""
    for name, value in features.items():
        feature = name.replace("_", "-")
        if not driver.execute_script("return matchMedia(arguments[0]).matches",
                                     f"({feature}: {value})"):
            raise unittest.SkipTest(WEBKIT_MEDIA[feature])


# A phone's screen in CSS pixels, its device pixels to the CSS pixel, and whether it is a phone's
# or a tablet's, touch and all, as DevTools' Emulation.setDeviceMetricsOverride takes them.
PHONE = {"width": 390, "height": 844, "deviceScaleFactor": 3, "mobile": True}

# Why WebKitGTK never lays the page out for a finger here.
WEBKIT_FINE_POINTER = (
    "WebKitGTK's pointer is GDK's seat pointer, which GTK 3 gives as a mouse on every X and "
    "Wayland display, so (pointer: coarse) never holds; no device scale either"
)


def phone(driver, metrics=PHONE):
    """For a `with` block: the viewport the size of a phone's screen, or of the screen that
    metrics give, with touch and a coarse pointer where it is mobile, and the browser's own again
    after the block. A page loaded inside it gets its viewport meta applied as on the phone."""
    if ENGINE == "webkit":
        return webkit_phone(driver, metrics)
    if ENGINE == "firefox":
        return firefox_phone(driver, metrics)
    return chromium_phone(driver, metrics)


@contextlib.contextmanager
def chromium_phone(driver, metrics):
    touch = metrics["mobile"]
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", metrics)
    driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled",
                           {"enabled": touch, "maxTouchPoints": 5 if touch else 1})
    try:
        yield
    finally:
        driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": False})
        driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})


# What makes Firefox's screen a phone's touch screen: touch events, the pointer a finger, and the
# page's viewport meta applied.
FIREFOX_TOUCH = ("dom.w3c_touch_events.enabled", "dom.w3c_touch_events.legacy_apis.enabled",
                 "ui.primaryPointerCapabilities", "ui.allPointerCapabilities",
                 "dom.meta-viewport.enabled")


@contextlib.contextmanager
def firefox_phone(driver, metrics):
    """phone() in Firefox: its viewport and device pixels set, and a mobile screen a touch screen
    through its prefs, for the pages loaded from then on."""
    def screen(metrics):
        # The viewport is set on a blank page of a plain screen, as a viewport meta would give the
        # page another size; the touch screen's prefs then apply to the pages loaded after.
        driver.set_prefs(dict.fromkeys(FIREFOX_TOUCH))
        driver.get("about:blank")
        if metrics:
            driver.set_viewport(metrics["width"], metrics["height"], metrics["deviceScaleFactor"])
        else:
            driver.set_viewport(*driver.size)
        touch = bool(metrics and metrics["mobile"])
        if touch:
            driver.set_prefs(dict(zip(FIREFOX_TOUCH, (1, True, 1, 1, True))))
        wait_for(lambda: driver.execute_script("return matchMedia('(pointer: coarse)').matches")
                 == touch, message="Firefox to take the pointer in")

    screen(metrics)
    try:
        yield
    finally:
        screen(None)


@contextlib.contextmanager
def webkit_phone(driver, metrics):
    """phone() in WebKitGTK: its window sized so that the viewport is the screen's size, the
    toolbar's height added; no touch nor device scale (WEBKIT_FINE_POINTER)."""
    def viewport():
        return driver.execute_script("return [innerWidth, innerHeight]")

    def resize(width, height):
        window, (inner_width, inner_height) = driver.get_window_rect(), viewport()
        driver.set_window_rect(width=width + window["width"] - inner_width,
                               height=height + window["height"] - inner_height)
        wait_for(lambda: viewport() == [width, height], message=f"a {width} x {height} viewport")

    own = viewport()
    resize(metrics["width"], metrics["height"])
    try:
        yield
    finally:
        resize(*own)


def _state(pid):
    """A process's state letter and its parent's id; None once it has gone."""
    try:
        with open(f"/proc/{pid}/stat") as stat:
            fields = stat.read().rsplit(")", 1)[1].split()
    except (OSError, IndexError):
        return None
    return fields[0], int(fields[1])


def _running(pid):
    state = _state(pid)
    return state is not None and state[0] != "Z"


def _descendants(pid):
    """The processes that pid started, and theirs, that have not ended."""
    children = {}
    for entry in filter(str.isdigit, os.listdir("/proc")):
        state = _state(entry)
        if state is not None and state[0] != "Z":
            children.setdefault(state[1], []).append(int(entry))
    found, stack = [], [pid]
    while stack:
        for child in children.get(stack.pop(), []):
            found.append(child)
            stack.append(child)
    return found


@contextlib.contextmanager
def _opened_by_hand(command, home, **env):
    """A browser started as a person starts it, with no WebDriver, on the display and session bus
    it is run on, where a screen reader listens, with homes of its own under home. On leaving, it
    and the processes it started are ended and waited for, and home taken away."""
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=f"{home}/config",
               XDG_DATA_HOME=f"{home}/data", XDG_CACHE_HOME=f"{home}/cache", **env)
    process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        yield process
    finally:
        started = _descendants(process.pid)
        process.terminate()
        process.wait()
        # They end of themselves once the browser has gone, as their pipes to it close.
        wait_for(lambda: not any(map(_running, started)), message="the browser's processes to end")
        shutil.rmtree(home, ignore_errors=True)


def minibrowser(url):
    """Debian's WebKitGTK's MiniBrowser opened on the page by hand."""
    home = tempfile.mkdtemp(prefix="ampacity-minibrowser-")
    return _opened_by_hand([MINIBROWSER, url], home)


def firefox_window(url):
    """Debian's Firefox ESR opened on the page by hand, with a fresh profile of the quiet prefs."""
    home = tempfile.mkdtemp(prefix="ampacity-firefox-")
    os.makedirs(f"{home}/profile")
    quiet_profile(f"{home}/profile")
    return _opened_by_hand([FIREFOX, "--profile", f"{home}/profile", "--no-remote", url], home,
                           **QUIET_ENV)
