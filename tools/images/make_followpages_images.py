#!/usr/bin/env python3
"""Draws the tab pictures of a stage's follow-on result pages (bastra32,
20 x 20): base stability (16292, heave arrows under the excavation),
displacements (16293, a settlement trough behind the wall) and durability
(16294, a corroded wall between water and soil). Run from the repository's
top folder: python3 tools/images/make_followpages_images.py"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_corelib_images import BLACK  # noqa: E402
from make_stage_images import BLUE, GREY, SOIL, picture  # noqa: E402

RED = (200, 0, 0)
RUST = (170, 85, 0)


def ground(c, s):
    k = s / 20
    c.rect(0, 6 * k, 9 * k, s, SOIL)
    c.rect(11 * k, 13 * k, s, s, SOIL)
    c.rect(9 * k, 2 * k, 11 * k, s, GREY)


def base_stability(c, s):
    ground(c, s)
    k = s / 20
    c.line([(15.5 * k, 19 * k), (15.5 * k, 9 * k)], 1.5 * k, RED)
    c.polygon([(13 * k, 10 * k), (18 * k, 10 * k), (15.5 * k, 6 * k)], RED)


def displacements(c, s):
    ground(c, s)
    k = s / 20
    c.line([(0.5 * k, 5 * k), (4 * k, 6.5 * k), (8.5 * k, 9.5 * k)], 1.2 * k, RED)


def durability(c, s):
    k = s / 20
    c.rect(0, 8 * k, 9 * k, s, BLUE)
    c.rect(11 * k, 12 * k, s, s, SOIL)
    c.rect(9 * k, 2 * k, 11 * k, s, GREY)
    for y in (9, 13, 17):
        c.rect(8 * k, y * k, 9.5 * k, (y + 2) * k, RUST)
    c.line([(9 * k, 2 * k), (11 * k, 2 * k)], 0.8 * k, BLACK)


if __name__ == "__main__":
    picture(16292, 20, base_stability)
    picture(16293, 20, displacements)
    picture(16294, 20, durability)
