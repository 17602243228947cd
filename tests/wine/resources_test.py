#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# The resources that Windows, Explorer and the installer read from the program, as windres reads
# them back from the .exe: the 32x32 icon in 256 colours, the version information, and a manifest
# that is well-formed XML and asks for the version 6 controls, per-monitor DPI awareness (V2, and
# its older form), Windows 10 and no administrator rights.
#
#   resources_test.py WINDRES PROGRAM.exe VERSION
import re
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

windres, program, version = sys.argv[1:4]
rc = subprocess.run(
    [windres, "--input-format=coff", "--output-format=rc", "--input=" + program],
    check=True, capture_output=True, text=True, encoding="latin-1").stdout
failures = []


def expect(condition, what):
    if not condition:
        failures.append(what)


# The group icon's entry: width 32, height 32, 0 (256) colours; 1 plane, 8 bits.
expect(re.search(r'^1 14 /\* RT_GROUP_ICON \*/', rc, re.M), "icon group 1")
expect(r'"\040\040\000\000", 1, 8,' in rc, "a 32x32 icon of 256 colours")

numbers = ", ".join(version.split(".") + ["0"])
expect(f" FILEVERSION {numbers}\n" in rc, f"FILEVERSION {numbers}")
expect(f" PRODUCTVERSION {numbers}\n" in rc, f"PRODUCTVERSION {numbers}")
values = dict(re.findall(r'^\s*VALUE "(\w+)", "([^"]*)"', rc, re.M))
for name, value in [("ProductName", "Ampacity"), ("ProductVersion", version),
                    ("FileVersion", version), ("OriginalFilename", "ampacity.exe")]:
    expect(values.get(name) == value, f'{name} "{value}", not {values.get(name)!r}')
expect("GPL-3.0-or-later" in values.get("LegalCopyright", ""), "LegalCopyright naming the licence")

block = re.search(r'^1 24 /\* RT_MANIFEST \*/\nBEGIN\n(.*?)^END', rc, re.M | re.S)
expect(block, "manifest 1")
if block:
    text = "".join(re.findall(r'^\s*"(.*)"$', block.group(1), re.M))
    text = text.replace('""', '"').replace("\\n", "\n").encode("latin-1").decode("utf-8")
    try:
        manifest = ElementTree.fromstring(text)
    except ElementTree.ParseError as error:
        manifest = None
        failures.append(f"a well-formed manifest: {error}")
    if manifest is not None:
        def find(path, namespace):
            return [e for e in manifest.iter("{%s}%s" % (namespace, path))]

        v1 = "urn:schemas-microsoft-com:asm.v1"
        controls = [e for e in find("assemblyIdentity", v1)
                    if e.get("name") == "Microsoft.Windows.Common-Controls"]
        expect(controls and controls[0].get("version") == "6.0.0.0", "Common-Controls 6.0.0.0")
        awareness = find("dpiAwareness", "http://schemas.microsoft.com/SMI/2016/WindowsSettings")
        expect(awareness and awareness[0].text == "PerMonitorV2", "dpiAwareness PerMonitorV2")
        aware = find("dpiAware", "http://schemas.microsoft.com/SMI/2005/WindowsSettings")
        expect(aware and aware[0].text == "true/pm", "dpiAware true/pm")
        compatibility = "urn:schemas-microsoft-com:compatibility.v1"
        systems = [e.get("Id") for e in find("supportedOS", compatibility)]
        expect("{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}" in systems, "supportedOS Windows 10")
        level = find("requestedExecutionLevel", "urn:schemas-microsoft-com:asm.v3")
        expect(level and level[0].get("level") == "asInvoker", "requestedExecutionLevel asInvoker")

for failure in failures:
    print(f"{program}: no {failure}", file=sys.stderr)
sys.exit(1 if failures else 0)
