#!/usr/bin/env python3
"""Draws the stand-ins of the main program's pictures that corelib's UI
tests load from their test module, into core/tests/libs/uitest/res/bitmaps/.
Run from the repository's top folder:
python3 tools/images/make_uitest_images.py

1050/1051: the program icon, 64 x 64 (16 and 256 colours);
1052/1053: the program name, 141 x 25 (16 and 256 colours)."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_corelib_images as core  # noqa: E402
import make_site_images as site  # noqa: E402

Canvas = core.Canvas


def icon():
    c = Canvas(64, 64)
    c.rect(0, 40, 64, 64, (150, 110, 60))
    c.rect(28, 4, 36, 60, (90, 90, 110))
    c.rect(36, 40, 64, 44, (60, 160, 60))
    return c


def name():
    c = Canvas(141, 25)
    c.rect(0, 0, 141, 25, (255, 255, 255))
    for i in range(6):
        c.rect(6 + 22 * i, 5, 22 + 22 * i, 20, (0, 0, 160))
    return c


def main():
    out = os.path.join("core", "tests", "libs", "uitest", "res", "bitmaps")
    os.makedirs(out, exist_ok=True)
    site.to16(icon()).save(os.path.join(out, "1050.png"))
    icon().save(os.path.join(out, "1051.png"))
    site.to16(name()).save(os.path.join(out, "1052.png"))
    name().save(os.path.join(out, "1053.png"))


if __name__ == "__main__":
    main()
