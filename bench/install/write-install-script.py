#!/usr/bin/env python3
"""Writes an install script that installs every file below FILES into $DEST.

usage: write-install-script.py FILES OUT.xml
"""
import os
import sys
from xml.sax.saxutils import escape, quoteattr


def main(files_root, out_path):
    names = []
    for folder, _, files in os.walk(files_root):
        for name in files:
            relative = os.path.relpath(os.path.join(folder, name), files_root)
            names.append(relative.replace("/", "\\"))
    names.sort()
    lines = [
        '<?xml version="1.0" encoding="utf-8"?>',
        "<installer>",
        "  <product>",
        "    <Settings>",
        '      <Setting name="ProductName" value="Vexal"/>',
        '      <Setting name="Publisher" value="Vexal Team"/>',
        '      <Setting name="ProductVersion" value="5.40"/>',
        '      <Setting name="ProductVersionId" value="5400"/>',
        '      <Setting name="ProductVersionNo" value="5.40.0.5400"/>',
        '      <Setting name="BuildDate" value="2026-11-30"/>',
        "    </Settings>",
        "    <Components>",
    ]
    for name in names:
        lines.append(f"      <File name={quoteattr('$DEST' + chr(92) + name)}>{escape(name)}</File>")
    lines += ["    </Components>", "  </product>", "</installer>", ""]
    with open(out_path, "w", encoding="utf-8") as out:
        out.write("\n".join(lines))


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
