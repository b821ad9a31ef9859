#!/usr/bin/env python3
"""Draws the stockyard's family pictures of the program's own objects
(bastra32): the construction stages (301, 20 x 20) and the other objects
(401, 20 x 20), both in the 16 standard colours without smoothing. Run from
the repository's top folder: python3 tools/images/make_stagesheets_images.py

The family pictures stack small copies of their members' pictures, drawn
with the shapes of make_stage_images.py."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_corelib_images as base  # noqa: E402
from make_corelib_images import Canvas, BLACK, WHITE  # noqa: E402
from make_stage_images import PURPLE, SOIL16, GREY, res  # noqa: E402


def card(c, x0, y0, size, draw):
    """A framed small picture at (x0, y0)."""
    c.rect(x0, y0, x0 + size, y0 + size, BLACK)
    c.rect(x0 + 1, y0 + 1, x0 + size - 1, y0 + size - 1, WHITE)
    draw(c, x0 + 1, y0 + 1, size - 2)


def section(c, ox, oy, s):
    """Retained ground high on the left, the excavation low on the right,
    the wall between."""
    k = s / 12
    c.rect(ox, oy + 4 * k, ox + 5 * k, oy + s, SOIL16)
    c.rect(ox + 7 * k, oy + 8 * k, ox + s, oy + s, SOIL16)
    c.rect(ox + 5 * k, oy + 1 * k, ox + 7 * k, oy + s, GREY)


def level(c, ox, oy, s):
    """The section crossed by a dashed purple line."""
    section(c, ox, oy, s)
    k = s / 12
    x = 0.0
    while x < 12:
        c.rect(ox + x * k, oy + 6 * k, ox + min(x + 2, 12) * k, oy + 7 * k, PURPLE)
        x += 3


def family(n, draw):
    base.SS = 1
    c = Canvas(20, 20)
    c.rect(0, 0, 20, 20, WHITE)
    # Two members, the second in front of the first.
    card(c, 0, 0, 14, draw)
    card(c, 6, 6, 14, draw)
    c.save(res(n))


if __name__ == "__main__":
    family(301, section)
    family(401, level)
