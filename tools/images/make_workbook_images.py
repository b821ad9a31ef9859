#!/usr/bin/env python3
"""Draws the glyphs of the workbook's tool bar (bastra32) that no page
brings with it: the view types (17900 picture, 17901 summary, 17902 table),
the drawing tools (16751 pointer, 16752 zoom in, 16753 zoom out), the
Calculate buttons (16679 all, 16610 earth pressures, 16620 required
embedment, 16630 structural forces, 16640 Peck's envelope, 16650 base
stability, 16660 displacements, 16661 durability), 16 x 16, and the page
buttons of the earth pressures (16263), the structural forces (16281) and
the messages page (16299), 20 x 20 like the other tab pictures. The
Calculate glyphs carry a small yellow bolt in the corner. Run from the
repository's top folder: python3 tools/images/make_workbook_images.py"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_corelib_images import BLACK, WHITE  # noqa: E402
from make_stage_images import BLUE, GREY, SOIL, picture  # noqa: E402

RED = (200, 0, 0)
GREEN = (0, 140, 0)
YELLOW = (240, 200, 0)
DARK = (60, 60, 60)


def bolt(c, s):
    k = s / 16
    c.polygon([(12 * k, 0), (9 * k, 6 * k), (11.5 * k, 6 * k), (10 * k, 11 * k), (15.5 * k, 4 * k),
               (13 * k, 4 * k), (15 * k, 0)], YELLOW)
    c.line([(12 * k, 0), (9 * k, 6 * k), (11.5 * k, 6 * k), (10 * k, 11 * k)], 0.6 * k, DARK)


def wall(c, s, top=1):
    k = s / 16
    c.rect(0, 5 * k, 7 * k, s, SOIL)
    c.rect(9 * k, 11 * k, s, s, SOIL)
    c.rect(7 * k, top * k, 9 * k, s, GREY)


# ---- view types


def view_picture(c, s):
    k = s / 16
    c.rect(1 * k, 2 * k, 15 * k, 14 * k, DARK)
    c.rect(2 * k, 3 * k, 14 * k, 13 * k, WHITE)
    c.polygon([(2 * k, 13 * k), (6 * k, 7 * k), (9 * k, 10 * k), (11 * k, 8 * k), (14 * k, 13 * k)], GREEN)
    c.circle(11 * k, 5.5 * k, 1.3 * k, YELLOW)


def view_summary(c, s):
    k = s / 16
    c.rect(2 * k, 1 * k, 14 * k, 15 * k, DARK)
    c.rect(3 * k, 2 * k, 13 * k, 14 * k, WHITE)
    for y in (4, 7, 10):
        c.rect(4 * k, y * k, 5.5 * k, (y + 1.5) * k, BLUE)
        c.rect(7 * k, (y + 0.3) * k, 12 * k, (y + 1.2) * k, DARK)


def view_table(c, s):
    k = s / 16
    c.rect(1 * k, 2 * k, 15 * k, 14 * k, DARK)
    c.rect(2 * k, 3 * k, 14 * k, 13 * k, WHITE)
    c.rect(2 * k, 3 * k, 14 * k, 5 * k, (150, 170, 210))
    for x in (6, 10):
        c.rect(x * k, 3 * k, (x + 0.8) * k, 13 * k, DARK)
    for y in (5, 8.5):
        c.rect(2 * k, y * k, 14 * k, (y + 0.8) * k, DARK)


# ---- drawing tools


def pointer(c, s):
    k = s / 16
    pts = [(4 * k, 1 * k), (4 * k, 13 * k), (7 * k, 10 * k), (9.5 * k, 15 * k), (11 * k, 14 * k),
           (8.8 * k, 9.5 * k), (12.5 * k, 9.5 * k)]
    c.polygon(pts, BLACK)


def lens(c, s, plus):
    k = s / 16
    c.line([(9.5 * k, 9.5 * k), (14.5 * k, 14.5 * k)], 2.6 * k, DARK)
    c.circle(6.5 * k, 6.5 * k, 5.2 * k, DARK, 4.0 * k)
    c.circle(6.5 * k, 6.5 * k, 4.0 * k, WHITE)
    c.rect(4 * k, 6 * k, 9 * k, 7 * k, BLACK)
    if plus:
        c.rect(6 * k, 4 * k, 7 * k, 9 * k, BLACK)


# ---- Calculate buttons


def calc_all(c, s):
    k = s / 16
    for i, color in enumerate((RED, BLUE, GREEN)):
        c.rect((1 + 3 * i) * k, (8 - 2 * i) * k, (3.5 + 3 * i) * k, 15 * k, color)
    bolt(c, s)


def calc_earth(c, s):
    k = s / 16
    wall(c, s)
    c.polygon([(7 * k, 5 * k), (7 * k, 15 * k), (2 * k, 15 * k)], RED)
    bolt(c, s)


def calc_embedment(c, s):
    k = s / 16
    wall(c, s)
    c.line([(11 * k, 11 * k), (11 * k, 15.5 * k)], 1.2 * k, BLUE)
    c.polygon([(9.5 * k, 12.5 * k), (12.5 * k, 12.5 * k), (11 * k, 10.5 * k)], BLUE)
    bolt(c, s)


def calc_structural(c, s):
    k = s / 16
    c.rect(2 * k, 1 * k, 3 * k, 15 * k, DARK)
    c.line([(3 * k, 2 * k), (6 * k, 5 * k), (8 * k, 9 * k), (6 * k, 13 * k), (3 * k, 15 * k)], 1.3 * k, RED)
    bolt(c, s)


def calc_peck(c, s):
    k = s / 16
    c.rect(1 * k, 1 * k, 2 * k, 15 * k, DARK)
    c.polygon([(2 * k, 2 * k), (8 * k, 5 * k), (8 * k, 12 * k), (2 * k, 15 * k)], (230, 120, 120))
    bolt(c, s)


def calc_base(c, s):
    k = s / 16
    wall(c, s)
    c.line([(12.5 * k, 15.5 * k), (12.5 * k, 9 * k)], 1.2 * k, RED)
    c.polygon([(11 * k, 10 * k), (14 * k, 10 * k), (12.5 * k, 7.5 * k)], RED)
    bolt(c, s)


def calc_displacements(c, s):
    k = s / 16
    wall(c, s, top=3)
    c.line([(0.5 * k, 4 * k), (3.5 * k, 5 * k), (6.5 * k, 7.5 * k)], 1.1 * k, RED)
    bolt(c, s)


def calc_durability(c, s):
    k = s / 16
    c.rect(0, 6 * k, 7 * k, s, BLUE)
    c.rect(9 * k, 10 * k, s, s, SOIL)
    c.rect(7 * k, 2 * k, 9 * k, s, GREY)
    for y in (7, 11):
        c.rect(6.5 * k, y * k, 7.5 * k, (y + 2) * k, (170, 85, 0))
    bolt(c, s)


# ---- page buttons (20 x 20)


def earth_pressures(c, s):
    k = s / 20
    c.rect(0, 6 * k, 9 * k, s, SOIL)
    c.rect(11 * k, 13 * k, s, s, SOIL)
    c.rect(9 * k, 2 * k, 11 * k, s, GREY)
    c.polygon([(9 * k, 6 * k), (9 * k, 19 * k), (3 * k, 19 * k)], RED)
    c.polygon([(11 * k, 13 * k), (11 * k, 19 * k), (17 * k, 19 * k)], BLUE)


def structural_forces(c, s):
    k = s / 20
    c.rect(3 * k, 1 * k, 4.5 * k, 19 * k, DARK)
    c.line([(4.5 * k, 2 * k), (9 * k, 6 * k), (12 * k, 11 * k), (9 * k, 16 * k), (4.5 * k, 19 * k)], 1.5 * k, RED)
    c.line([(4.5 * k, 2 * k), (15 * k, 7 * k), (4.5 * k, 12 * k), (11 * k, 18 * k)], 1.0 * k, BLUE)


def messages(c, s):
    k = s / 20
    c.rect(2 * k, 2 * k, 18 * k, 18 * k, DARK)
    c.rect(3 * k, 3 * k, 17 * k, 17 * k, WHITE)
    for y, color in ((5, BLUE), (9, (230, 170, 0)), (13, RED)):
        c.circle(5.5 * k, (y + 1) * k, 1.4 * k, color)
        c.rect(8 * k, (y + 0.5) * k, 15.5 * k, (y + 1.6) * k, DARK)


if __name__ == "__main__":
    picture(17900, 16, view_picture)
    picture(17901, 16, view_summary)
    picture(17902, 16, view_table)
    picture(16751, 16, pointer)
    picture(16752, 16, lambda c, s: lens(c, s, True))
    picture(16753, 16, lambda c, s: lens(c, s, False))
    picture(16679, 16, calc_all)
    picture(16610, 16, calc_earth)
    picture(16620, 16, calc_embedment)
    picture(16630, 16, calc_structural)
    picture(16640, 16, calc_peck)
    picture(16650, 16, calc_base)
    picture(16660, 16, calc_displacements)
    picture(16661, 16, calc_durability)
    picture(16263, 20, earth_pressures)
    picture(16281, 20, structural_forces)
    picture(16299, 20, messages)
