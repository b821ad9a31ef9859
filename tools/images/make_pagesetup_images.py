#!/usr/bin/env python3
"""Draws the picture of the page-setup sheet (idelib) and writes it as PNG
files into resources/idelib/bitmaps/. Run from the repository's top folder:
python3 tools/images/make_pagesetup_images.py

16111, 56 x 56: a printed sheet of paper with its margins dashed, a small
section of the wall at the top and table lines below; 16104 is the same in
the sixteen standard colours."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_corelib_images as core  # noqa: E402
import make_site_images as site  # noqa: E402
import make_sheets_images as sheets  # noqa: E402

Canvas = core.Canvas
BLACK, WHITE = core.BLACK, core.WHITE
GREY = (128, 128, 128)
BLUE = (40, 90, 210)


def page_setup():
    c = Canvas(56, 56)
    # The sheet, with a shadow.
    c.rect(12, 5, 48, 53, GREY)
    c.rect(9, 3, 46, 51, BLACK)
    c.rect(10, 4, 45, 50, WHITE)
    # The margins: dashed lines inside the sheet.
    for x in range(14, 41, 4):
        c.rect(x, 8, x + 2, 9, BLUE)
        c.rect(x, 45, x + 2, 46, BLUE)
    for y in range(8, 45, 4):
        c.rect(14, y, 15, y + 2, BLUE)
        c.rect(40, y, 41, y + 2, BLUE)
    # What is printed: a picture and table lines.
    sheets.section(c, 17, 11, 38, 27)
    for y in (31, 35, 39):
        c.rect(17, y, 38, y + 1, GREY)
    return c


def main():
    ide = os.path.join("resources", "idelib", "bitmaps")
    os.makedirs(ide, exist_ok=True)
    picture = page_setup()
    picture.save(os.path.join(ide, "16111.png"))
    site.to16(picture).save(os.path.join(ide, "16104.png"))


if __name__ == "__main__":
    main()
