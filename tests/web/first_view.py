#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The page's first view: the window as the program first shows it, written into index.html so
that the browser paints it as soon as the page and its style sheet are in, before the program is.
It is inert, and the program's window takes its place (toolkit/web/window.cpp).

This reads the window from the built site in Debian's headless Chromium, once `main` has returned
and before the first tick of its timers, in the light and the dark colour scheme, and prints the
two parts of index.html it makes: the colours the program sets from the colour scheme, and the
window's markup. With --write it puts them into app/web/index.html between their marker comments.

Usage: tests/web/first_view.py [--write] [SITE]
SITE is the built site's folder: $AMPACITY_SITE, else build/web/site. Build the site again after
writing; tests/web/first_view_test.py fails while the first view differs from the window.
"""
import os
import sys

sys.dont_write_bytecode = True  # no __pycache__ left in the tree
import browser  # noqa: E402

TOP = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
INDEX = os.path.join(TOP, "app", "web", "index.html")

# Each part of index.html that this writes lies between a line that begins with its first marker
# and a line that is its second.
MARKERS = {
    "colours": ("<!-- The first view's colours", "<!-- End of the first view's colours -->"),
    "window": ("<!-- The first view:", "<!-- End of the first view -->"),
}

# Put in ahead of the page's own script: the interval timers, the program's 50 ms ticks, never
# start, so the window stays as `main` left it.
NO_TICKS = "window.setInterval = () => 0;"

# The program's window is in and shown.
PROGRAM_SHOWN = """
const window = document.querySelector('main:not([inert]) > #Ampacity');
return !!window && getComputedStyle(window).visibility === 'visible';
"""

# The landmark and all in it: each element's tag, attributes, inline style as declarations, and
# children, and for a list the entry it shows (-1 for none).
READ = """
function read(node) {
    if (node.nodeType === Node.TEXT_NODE)
        return node.data;
    return {
        tag: node.localName,
        attributes: [...node.attributes].filter((a) => a.name !== 'style')
            .map((a) => [a.name, a.value]),
        style: [...node.style].map((name) => [name, node.style.getPropertyValue(name).trim()]),
        selected: node.localName === 'select' ? node.selectedIndex : null,
        children: [...node.childNodes].filter((c) => c.nodeType === 1 || c.nodeType === 3)
            .map(read),
    };
}
const landmarks = document.querySelectorAll('main');
return landmarks.length === 1 ? read(landmarks[0]) : landmarks.length;
"""

# The window's place follows the viewport: app.css places the first view's by its own rules.
PLACED = ("left", "top", "visibility")

# Where a line break between the children shows nothing.
BLOCKS = ("main", "div", "fieldset", "select")


def hold_ticks(driver):
    """From the next load on, the program's timers do not start; returns what ends that."""
    script = driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                    {"source": NO_TICKS})["identifier"]
    return lambda: driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument",
                                          {"identifier": script})


def open_before_tick(driver, url):
    """Loads the page and waits for the program's window, its ticks held."""
    release = hold_ticks(driver)
    try:
        driver.get(url)
        browser.wait_for(lambda: driver.execute_script(PROGRAM_SHOWN),
                         message="the program's window")
    finally:
        release()


def read_window(driver, url, scheme):
    driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {
        "features": [{"name": "prefers-color-scheme", "value": scheme}]})
    open_before_tick(driver, url)
    tree = driver.execute_script(READ)
    if not isinstance(tree, dict):
        sys.exit(f"first_view.py: {tree} main landmarks once the program is in, not one: is the "
                 "site built from this tree?")
    return tree


def escape(text, quote=False):
    text = text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
    text = text.replace("\u00a0", "&nbsp;")
    return text.replace('"', "&quot;") if quote else text


def style_text(declarations):
    return " ".join(f"{name}: {value};" for name, value in declarations)


def split_colours(light, dark, colours, window=False):
    """Takes out of each element's inline style what differs between the colour schemes, into
    colours {(light, dark): [selector]}, and the window's place."""
    if isinstance(light, str):
        return
    if light["tag"] != dark["tag"] or len(light["children"]) != len(dark["children"]):
        sys.exit(f"first_view.py: the window differs between light and dark at <{light['tag']}>")
    dark_style = dict(dark["style"])
    differing = [(name, value) for name, value in light["style"] if dark_style.get(name) != value]
    if differing:
        element_id = dict(light["attributes"]).get("id")
        if not element_id:
            sys.exit(f"first_view.py: <{light['tag']}> without an id has colours of its own")
        key = (style_text(differing), style_text((name, dark_style[name]) for name, _ in differing))
        colours.setdefault(key, []).append(f"main[inert] #{element_id}")
    dropped = {name for name, _ in differing} | (set(PLACED) if window else set())
    light["style"] = [(name, value) for name, value in light["style"] if name not in dropped]
    elements = [child for child in light["children"] if not isinstance(child, str)]
    for child, dark_child in zip(light["children"], dark["children"]):
        split_colours(child, dark_child, colours, window=light["tag"] == "main"
                      and child is elements[0])


def markup(element, lines, inline=False):
    """The element as HTML: a block that holds only elements has each on a line of its own; any
    other element is written on one line as it stands, its spaces kept (a button's are shown)."""
    if isinstance(element, str):
        return escape(element)
    attributes = list(element["attributes"])
    if element["tag"] == "main":
        attributes.insert(0, ("inert", ""))
    if element["style"]:
        attributes.append(("style", style_text(element["style"])))
    children = element["children"]
    if element["selected"] is not None:
        # A list shows its first entry unless one is marked; one that shows none, as the
        # ampacity list before the first tick, is written without its entries.
        if element["selected"] < 0:
            children = []
        elif element["selected"] > 0:
            children = [dict(child) for child in children]
            chosen = children[element["selected"]]
            chosen["attributes"] = chosen["attributes"] + [("selected", "")]
    opening = "<" + element["tag"] + "".join(
        f" {name}" if value == "" and name in ("inert", "hidden", "selected")
        else f' {name}="{escape(value, quote=True)}"' for name, value in attributes) + ">"
    closing = f"</{element['tag']}>"
    if (not inline and element["tag"] in BLOCKS and children
            and all(not isinstance(child, str) for child in children)):
        lines.append(opening)
        for child in children:
            markup(child, lines)
        lines.append(closing)
        return None
    # Text that the program put in piece by piece stays in its pieces, which the browser may lay
    # out apart (a caption's two spaces between words): an empty comment keeps them apart.
    pieces = [markup(child, lines, inline=True) for child in children]
    for i in range(len(children) - 1, 0, -1):
        if isinstance(children[i], str) and isinstance(children[i - 1], str):
            pieces.insert(i, "<!---->")
    text = opening + "".join(pieces) + closing
    if inline:
        return text
    lines.append(text)
    return None


def first_view(site_folder):
    """The two parts of index.html: {"colours": lines, "window": lines}."""
    with browser.Site(site_folder) as site, browser.chromium() as driver:
        light = read_window(driver, site.url, "light")
        dark = read_window(driver, site.url, "dark")
    colours = {}
    split_colours(light, dark, colours)
    style = ["<style>"]
    for (light_colours, _), selectors in colours.items():
        style.append(f"{', '.join(selectors)} {{ {light_colours} }}")
    style.append("@media (prefers-color-scheme: dark) {")
    for (_, dark_colours), selectors in colours.items():
        style.append(f"    {', '.join(selectors)} {{ {dark_colours} }}")
    style += ["}", "</style>"]
    window = []
    markup(light, window)
    return {"colours": style, "window": window}


def write(parts, path=INDEX):
    with open(path, encoding="utf-8") as page:
        lines = page.read().split("\n")
    for name, (begin, end) in MARKERS.items():
        starts = [i for i, line in enumerate(lines) if line.startswith(begin)]
        ends = [i for i, line in enumerate(lines) if line == end]
        if len(starts) != 1 or len(ends) != 1 or ends[0] < starts[0]:
            sys.exit(f"first_view.py: {path} needs one '{begin}' line and one '{end}' after it")
        lines[starts[0] + 1:ends[0]] = parts[name]
    with open(path, "w", encoding="utf-8") as page:
        page.write("\n".join(lines))


def main():
    arguments = sys.argv[1:]
    writing = "--write" in arguments
    arguments = [argument for argument in arguments if argument != "--write"]
    if len(arguments) > 1 or any(argument.startswith("-") for argument in arguments):
        sys.exit("usage: tests/web/first_view.py [--write] [SITE]")
    site_folder = os.path.abspath(arguments[0] if arguments else browser.SITE
                                  or os.path.join(TOP, "build", "web", "site"))
    if not os.path.isfile(os.path.join(site_folder, "ampacity.js")):
        sys.exit(f"first_view.py: no site in {site_folder}")
    parts = first_view(site_folder)
    if writing:
        write(parts)
        print(f"wrote the first view into {os.path.relpath(INDEX)}; build the site again")
    else:
        print("\n".join(parts["colours"] + parts["window"]))


if __name__ == "__main__":
    main()
