#!/usr/bin/env python3
"""Draws the tab pictures of the program's result pictures (bastra32, 20 x 20):
the earth-pressure picture (1100: pressure blocks either side of the wall),
the structural-forces picture (1103: a bending-moment curve along the wall)
and the required-embedment page (16276: the wall with an arrow down to its
toe). Run from the repository's top folder:
python3 tools/images/make_results_images.py"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_corelib_images as base  # noqa: E402
from make_corelib_images import Canvas, BLACK, WHITE  # noqa: E402
from make_stage_images import GREY, res  # noqa: E402

LIGHT_BLUE = (150, 200, 245)
LIGHT_RED = (240, 140, 140)
RED = (200, 0, 0)


def picture(n, draw):
    base.SS = 4
    c = Canvas(20, 20)
    c.rect(0, 0, 20, 20, WHITE)
    draw(c)
    c.save(res(n))


def wall(c):
    c.rect(9, 1, 11, 19, GREY)


def earth_pressures(c):
    # The retained side's active wedge to the left, the passive one to the
    # right from the excavation down, earth over the total.
    c.polygon([(9, 2), (9, 18), (2, 18)], LIGHT_BLUE)
    c.polygon([(9, 2), (9, 18), (4, 18)], LIGHT_RED)
    c.polygon([(11, 10), (11, 18), (18, 18)], LIGHT_BLUE)
    c.polygon([(11, 10), (11, 18), (16, 18)], LIGHT_RED)
    wall(c)


def structural_forces(c):
    wall(c)
    pts = [(10, 1), (13, 4), (16, 8), (17, 11), (15, 15), (10, 19)]
    c.line(pts, 1.5, RED)


def required_embedment(c):
    c.rect(0, 8, 9, 20, (160, 120, 60))
    c.rect(11, 12, 20, 20, (160, 120, 60))
    wall(c)
    c.line([(15, 1), (15, 8)], 1.5, BLACK)
    c.polygon([(12.5, 7), (17.5, 7), (15, 11)], BLACK)


if __name__ == "__main__":
    picture(1100, earth_pressures)
    picture(1103, structural_forces)
    picture(16276, required_embedment)
