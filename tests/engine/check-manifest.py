#!/usr/bin/python3
"""Fails unless PROGRAM carries an application manifest (resource type 24, id 1) that asks for
administrator rights, without UI access, and names every supported Windows version from Vista on.
Without it Windows guesses from the file name whether to elevate, and an unelevated installer
writes into the user's VirtualStore instead of the machine.
    check-manifest.py PROGRAM
Reads the resource with Debian's pefile (python3-pefile), not with our own PE code."""
import sys
import xml.etree.ElementTree as ElementTree

import pefile

RT_MANIFEST = 24
MANIFEST_ID = 1
SUPPORTED_OS = {
    "{e2011457-1546-43c5-a5fe-008deee3d3f0}": "Windows Vista",
    "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}": "Windows 7",
    "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}": "Windows 8",
    "{1f676c76-80e1-4239-95bb-83d0f6d0da78}": "Windows 8.1",
    "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}": "Windows 10 and 11",
}
TRUST_INFO = "{urn:schemas-microsoft-com:asm.v3}"
COMPATIBILITY = "{urn:schemas-microsoft-com:compatibility.v1}"


def fail(program, text):
    print(f"FAILED: {program}: {text}", file=sys.stderr)
    sys.exit(1)


def manifest_of(program):
    image = pefile.PE(program, fast_load=True)
    image.parse_data_directories(
        directories=[pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_RESOURCE"]])
    resources = getattr(image, "DIRECTORY_ENTRY_RESOURCE", None)
    for kind in resources.entries if resources is not None else []:
        if kind.id != RT_MANIFEST:
            continue
        for name in kind.directory.entries:
            if name.id != MANIFEST_ID:
                continue
            for language in name.directory.entries:
                entry = language.data.struct
                return image.get_data(entry.OffsetToData, entry.Size)
    fail(program, f"no application manifest (resource type {RT_MANIFEST}, id {MANIFEST_ID})")


def main():
    program = sys.argv[1]
    text = manifest_of(program)
    try:
        root = ElementTree.fromstring(text)
    except ElementTree.ParseError as error:
        fail(program, f"the manifest is not well-formed XML: {error}")
    levels = root.findall(f".//{TRUST_INFO}requestedExecutionLevel")
    if len(levels) != 1:
        fail(program, f"the manifest has {len(levels)} requestedExecutionLevel entries, not one")
    level = levels[0].get("level")
    if level != "requireAdministrator":
        fail(program, f"the manifest asks for the execution level {level!r}, not requireAdministrator")
    if levels[0].get("uiAccess", "false") != "false":
        fail(program, "the manifest asks for UI access")
    named = {entry.get("Id", "").lower() for entry in root.findall(f".//{COMPATIBILITY}supportedOS")}
    missing = [version for key, version in SUPPORTED_OS.items() if key not in named]
    if missing:
        fail(program, "the manifest does not name as supported: " + ", ".join(missing))
    print(f"{program}: requireAdministrator, supported {', '.join(SUPPORTED_OS.values())}")


main()
