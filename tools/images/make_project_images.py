#!/usr/bin/env python3
"""Draws projlib's pictures and writes them as PNG files into
resources/projlib/bitmaps/. Run from the repository's top folder:
python3 tools/images/make_project_images.py

10: the project sheet's picture, 56 x 56 in the sixteen standard colours:
a drawing sheet with its title block and a site plan with a grid, under a
map pin.
70: the glyph of the Today button, 20 x 20 in the sixteen standard
colours: a page of a calendar with the day ringed."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_corelib_images as core  # noqa: E402
import make_site_images as site  # noqa: E402

Canvas = core.Canvas

BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
GREY = (128, 128, 128)
LTGREY = (192, 192, 192)
RED = (255, 0, 0)
DKRED = (128, 0, 0)
BLUE = (0, 0, 128)
GREEN = (0, 128, 0)
LTGREEN = (0, 255, 0)
CYAN = (0, 128, 128)


def project_picture():
    c = Canvas(56, 56)
    # The sheet with a shadow.
    c.rect(9, 5, 51, 53, GREY)
    c.rect(6, 2, 48, 50, BLACK)
    c.rect(7, 3, 47, 49, WHITE)
    # The site plan: ground, a grid, a wall line.
    c.rect(10, 6, 44, 34, LTGREEN)
    for x in range(10, 45, 8):
        c.rect(x, 6, x + 1, 34, GREEN)
    for y in range(6, 35, 7):
        c.rect(10, y, 44, y + 1, GREEN)
    c.rect(14, 24, 40, 27, BLUE)
    # The title block.
    c.rect(10, 37, 44, 46, BLACK)
    c.rect(11, 38, 43, 45, LTGREY)
    c.rect(12, 40, 30, 41, BLACK)
    c.rect(12, 43, 24, 44, BLACK)
    c.rect(32, 38, 33, 45, BLACK)
    # The pin on the site.
    c.circle(27, 13, 6, DKRED)
    c.circle(27, 13, 5, RED)
    c.circle(27, 13, 2, WHITE)
    c.polygon([(22.5, 16), (31.5, 16), (27, 25)], RED)
    return site.to16(c)


def today_glyph():
    c = Canvas(20, 20)
    c.rect(2, 3, 18, 18, BLACK)
    c.rect(3, 4, 17, 17, WHITE)
    c.rect(3, 4, 17, 7, RED)
    for x in (6, 13):
        c.rect(x, 1, x + 2, 5, GREY)
    for y in (9, 12, 15):
        for x in (5, 8, 11, 14):
            c.rect(x, y, x + 2, y + 1, GREY)
    c.circle(12, 12.5, 3.2, CYAN, inner=2.2)
    return site.to16(c)


def main():
    out = os.path.join("resources", "projlib", "bitmaps")
    os.makedirs(out, exist_ok=True)
    project_picture().save(os.path.join(out, "10.png"))
    today_glyph().save(os.path.join(out, "70.png"))


if __name__ == "__main__":
    main()
