#!/usr/bin/env python3
"""Draws the pictures of the construction wizard (bastra32): the wizard's
own picture (16032 in 16 colours, 16037 smoothed, 64 x 64) and one picture
per kind of structure, 48 x 48: cantilever (16033, 16038), propped
cantilever (16034, 16039), double-propped (16035, 16040) and multi-propped
(16036, 16041), the first of each pair in 16 colours, the second smoothed.
Run from the repository's top folder:
python3 tools/images/make_wizard_images.py"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_corelib_images as base  # noqa: E402
from make_corelib_images import Canvas, WHITE  # noqa: E402

GREY = (128, 128, 128)
DARK = (64, 64, 64)
SOIL = (170, 125, 65)
SOIL16 = (128, 128, 0)
BLUE = (0, 0, 255)
MAGENTA = (255, 0, 255)
YELLOW = (230, 200, 0)


def res(n):
    return os.path.join("resources", "bastra32", "bitmaps", f"{n}.png")


def section(c, s, props, soil):
    """A wall between the retained ground (left, up to the top) and the
    excavation (right, dug to two thirds), with props at even steps on
    the excavated side."""
    k = s / 48
    c.rect(0, 10 * k, 21 * k, s, soil)
    c.rect(27 * k, 36 * k, s, s, soil)
    c.rect(21 * k, 4 * k, 27 * k, s, GREY)
    for i in range(props):
        y = 12 * k + i * (20 * k / max(props, 1))
        c.rect(27 * k, y, 46 * k, y + 3 * k, MAGENTA)


def wizard(c, s, soil):
    """The kind pictures' wall and props with a wand across the corner."""
    section(c, s, 2, soil)
    k = s / 48
    c.line([(4 * k, 44 * k), (18 * k, 30 * k)], 3 * k, DARK)
    c.polygon([(18 * k, 24 * k), (20 * k, 28 * k), (24 * k, 30 * k), (20 * k, 32 * k),
               (18 * k, 36 * k), (16 * k, 32 * k), (12 * k, 30 * k), (16 * k, 28 * k)], YELLOW)


def picture(n, size, smooth, draw):
    base.SS = 4 if smooth else 1
    c = Canvas(size, size)
    c.rect(0, 0, size, size, WHITE)
    draw(c, size, SOIL if smooth else SOIL16)
    c.save(res(n))


if __name__ == "__main__":
    picture(16032, 64, False, wizard)
    picture(16037, 64, True, wizard)
    for i, props in enumerate([0, 1, 2, 4]):
        picture(16033 + i, 48, False, lambda c, s, soil, p=props: section(c, s, p, soil))
        picture(16038 + i, 48, True, lambda c, s, soil, p=props: section(c, s, p, soil))
