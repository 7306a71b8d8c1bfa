#!/usr/bin/env python3
"""Writes the main window's round command buttons into main_window/Form1.ui afresh.

The gallery renders each button element of the layout from its own properties (place, face,
letter, font) and stores its images at 16 bits per pixel:
    cmake --build --preset test --target hemibtn_gallery
    python3 scripts/update_command_buttons.py build/test/Hemibtn/hemibtn_gallery
Run it after a change to the button's rendering; the main window's test fails until then.
"""
import os
import re
import subprocess
import sys

gallery = sys.argv[1] if len(sys.argv) > 1 else "build/test/Hemibtn/hemibtn_gallery"
layout = os.path.join(os.path.dirname(__file__), "..", "main_window", "Form1.ui")

env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
elements = subprocess.run([gallery, "--render-layout", layout], env=env, check=True,
                          capture_output=True, text=True).stdout
indented = "".join("  " + line if line.strip() else line
                   for line in elements.splitlines(keepends=True))

text = open(layout, encoding="utf-8").read()
button = re.compile(r'  <widget class="THemisphereButton" name="HemisphereButton\d">\n.*?\n  </widget>\n',
                    re.S)
text = button.sub("", text)
anchor = '  <widget class="QLabel" name="Label14">\n'
if anchor not in text:
    sys.exit("Form1.ui has no Label14 to put the buttons before")
text = text.replace(anchor, indented + anchor, 1)
if "<class>THemisphereButton</class>" not in text:
    text = text.replace(" </customwidgets>\n",
                        "  <customwidget>\n   <class>THemisphereButton</class>\n"
                        "   <extends>QWidget</extends>\n"
                        "   <header>Hemibtn/hemisphere_button.h</header>\n"
                        "  </customwidget>\n </customwidgets>\n", 1)
open(layout, "w", encoding="utf-8").write(text)
