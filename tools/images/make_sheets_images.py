#!/usr/bin/env python3
"""Draws the pictures of the drawing page's property sheets (idelib) and the
line pictures of the result tables' and print pages' lists (bastra32). Run
from the repository's top folder: python3 tools/images/make_sheets_images.py

idelib, 56 x 56: 16112 the page sheet (a framed section of retained
ground, excavation and wall under a scale bar), 16113 the item sheet (the
wall with a pressure diagram over it); 16105 and 16106 are the same in the
sixteen standard colours.
bastra32, strips of 20 x 20 cells: 16000 the stockyard tables (a small
table with a coloured heading row, one colour per cell), 16002 the pictures
(a small section, the ground in a colour per cell), 16003 the result
tables (a table whose columns hold a rising bar)."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_corelib_images as core  # noqa: E402
import make_site_images as site  # noqa: E402

Canvas = core.Canvas
BLACK, WHITE = core.BLACK, core.WHITE
GREY = (128, 128, 128)
SOIL = (176, 132, 72)
SKY = (200, 225, 250)
RED = (220, 60, 50)
BLUE = (40, 90, 210)
COLOURS = [(0, 0, 128), (0, 128, 0), (128, 0, 0), (0, 128, 128), (128, 0, 128), (128, 128, 0), (0, 0, 255),
           (255, 0, 0)]


def section(c, x0, y0, x1, y1, ground=SOIL):
    """Retained ground high on the left, the excavation on the right, the
    wall between, in the box (x0, y0)-(x1, y1)."""
    w, h = x1 - x0, y1 - y0
    c.rect(x0, y0, x1, y1, SKY)
    c.rect(x0, y0 + 0.35 * h, x0 + 0.45 * w, y1, ground)
    c.rect(x0 + 0.55 * w, y0 + 0.65 * h, x1, y1, ground)
    c.rect(x0 + 0.45 * w, y0 + 0.15 * h, x0 + 0.55 * w, y1, GREY)


def page_sheet():
    c = Canvas(56, 56)
    c.rect(4, 4, 52, 52, BLACK)
    c.rect(5, 5, 51, 51, WHITE)
    section(c, 8, 16, 48, 48)
    # The scale bar: black and white blocks over the drawing.
    c.rect(8, 8, 48, 12, BLACK)
    for i in range(4):
        c.rect(9 + 10 * i, 9, 13 + 10 * i, 11, WHITE)
    return c


def item_sheet():
    c = Canvas(56, 56)
    c.rect(4, 4, 52, 52, BLACK)
    c.rect(5, 5, 51, 51, WHITE)
    c.rect(26, 8, 30, 48, GREY)
    c.polygon([(26, 12), (10, 46), (26, 46)], RED)
    c.polygon([(30, 30), (44, 46), (30, 46)], BLUE)
    c.line([(8, 48), (48, 48)], 1.5, BLACK)
    return c


def table_cell(c, x0, heading):
    c.rect(x0 + 2, 3, x0 + 18, 17, BLACK)
    c.rect(x0 + 3, 4, x0 + 17, 16, WHITE)
    c.rect(x0 + 3, 4, x0 + 17, 7, heading)
    for y in (10, 13):
        c.rect(x0 + 3, y, x0 + 17, y + 1, GREY)
    c.rect(x0 + 9, 7, x0 + 10, 16, GREY)


def picture_cell(c, x0, ground):
    c.rect(x0 + 2, 3, x0 + 18, 17, BLACK)
    section(c, x0 + 3, 4, x0 + 17, 16, ground)


def result_cell(c, x0, colour, n):
    c.rect(x0 + 2, 3, x0 + 18, 17, BLACK)
    c.rect(x0 + 3, 4, x0 + 17, 16, WHITE)
    for k in range(3):
        top = 15 - (k + 1 + n % 3) * 3 // 2
        c.rect(x0 + 4 + 4 * k, top, x0 + 7 + 4 * k, 16, colour)


def strip(draw):
    c = Canvas(20 * len(COLOURS), 20)
    c.rect(0, 0, c.w, 20, WHITE)
    for i, colour in enumerate(COLOURS):
        draw(c, 20 * i, colour, i)
    return c


def main():
    ide = os.path.join("resources", "idelib", "bitmaps")
    prog = os.path.join("resources", "bastra32", "bitmaps")
    os.makedirs(ide, exist_ok=True)
    os.makedirs(prog, exist_ok=True)
    for many, few, draw in ((16112, 16105, page_sheet), (16113, 16106, item_sheet)):
        picture = draw()
        picture.save(os.path.join(ide, f"{many}.png"))
        site.to16(picture).save(os.path.join(ide, f"{few}.png"))
    core.SS = 1
    site.to16(strip(lambda c, x, col, i: table_cell(c, x, col))).save(os.path.join(prog, "16000.png"))
    site.to16(strip(lambda c, x, col, i: picture_cell(c, x, col))).save(os.path.join(prog, "16002.png"))
    site.to16(strip(lambda c, x, col, i: result_cell(c, x, col, i))).save(os.path.join(prog, "16003.png"))


if __name__ == "__main__":
    main()
