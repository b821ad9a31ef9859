#!/usr/bin/env python3
"""Draws the pictures of a table page's property dialogs (idelib, 56 x 56).
Run from the repository's top folder:
python3 tools/images/make_tabledlgs_images.py

16107 the page dialog (a framed table with a grey heading row and three
columns), 16108 the column dialog (the same table with its middle column
picked out in blue); 16100 and 16101 are the same in the sixteen standard
colours."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_corelib_images as core  # noqa: E402
import make_site_images as site  # noqa: E402

Canvas = core.Canvas
BLACK, WHITE = core.BLACK, core.WHITE
GREY = (128, 128, 128)
LIGHT = (192, 192, 192)
BLUE = (40, 90, 210)
PALE = (200, 215, 250)


def table(picked=None):
    c = Canvas(56, 56)
    c.rect(6, 8, 50, 48, BLACK)
    c.rect(7, 9, 49, 47, WHITE)
    if picked is not None:
        x0 = 7 + 14 * picked
        c.rect(x0, 9, x0 + 14, 47, PALE)
    c.rect(7, 9, 49, 17, LIGHT)
    if picked is not None:
        x0 = 7 + 14 * picked
        c.rect(x0, 9, x0 + 14, 17, BLUE)
    for x in (21, 35):
        c.rect(x, 9, x + 1, 47, GREY)
    for y in (17, 25, 33, 41):
        c.rect(7, y, 49, y + 1, GREY)
    return c


def main():
    ide = os.path.join("resources", "idelib", "bitmaps")
    os.makedirs(ide, exist_ok=True)
    for many, few, picked in ((16107, 16100, None), (16108, 16101, 1)):
        picture = table(picked)
        picture.save(os.path.join(ide, f"{many}.png"))
        site.to16(picture).save(os.path.join(ide, f"{few}.png"))


if __name__ == "__main__":
    main()
