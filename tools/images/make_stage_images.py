#!/usr/bin/env python3
"""Draws the pictures of the construction stage and the observation level
(bastra32): the stage's icon strip (three 20 x 20 pictures), its small
picture (20 x 20) and large pictures (56 x 56, 16 and 256 colours), and the
observation level's icon strip, small and large pictures. Run from the
repository's top folder: python3 tools/images/make_stage_images.py

Every picture is drawn here from simple shapes with the canvas of
make_corelib_images.py. The "16 colour" pictures are drawn without
smoothing in the 16 standard colours; the "256 colour" ones are smoothed."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_corelib_images as base  # noqa: E402
from make_corelib_images import Canvas, WHITE  # noqa: E402

GREY = (128, 128, 128)
SOIL = (160, 120, 60)
SOIL16 = (128, 128, 0)
BLUE = (0, 0, 255)
PURPLE = (128, 0, 128)


def res(n):
    return os.path.join("resources", "bastra32", "bitmaps", f"{n}.png")


def smooth(flag):
    base.SS = 4 if flag else 1


def stage(c, s, ox=0, oy=0, soil=SOIL):
    """A wall with the retained ground high on the left, the excavation low
    on the right, and a water table on the retained side."""
    k = s / 20
    c.rect(ox, oy + 6 * k, ox + 9 * k, oy + s, soil)
    c.rect(ox + 11 * k, oy + 13 * k, ox + s, oy + s, soil)
    c.rect(ox + 9 * k, oy + 2 * k, ox + 11 * k, oy + s, GREY)
    c.polygon([(ox + 3 * k, oy + 8 * k), (ox + 6 * k, oy + 8 * k), (ox + 4.5 * k, oy + 10 * k)], BLUE)


def observation(c, s, ox=0, oy=0, soil=SOIL):
    """The stage's wall and ground crossed by a dashed purple line."""
    k = s / 20
    c.rect(ox, oy + 6 * k, ox + 9 * k, oy + s, soil)
    c.rect(ox + 11 * k, oy + 13 * k, ox + s, oy + s, soil)
    c.rect(ox + 9 * k, oy + 2 * k, ox + 11 * k, oy + s, GREY)
    x = 0.5
    while x < 20:
        c.rect(ox + x * k, oy + 10 * k, ox + min(x + 2.5, 19.5) * k, oy + 11.2 * k, PURPLE)
        x += 4


def picture(n, size, draw, smooth_=True, **kw):
    smooth(smooth_)
    c = Canvas(size, size)
    c.rect(0, 0, size, size, WHITE)
    draw(c, size, **kw)
    c.save(res(n))


def strip(n, draws):
    smooth(True)
    c = Canvas(20 * len(draws), 20)
    c.rect(0, 0, 20 * len(draws), 20, WHITE)
    for i, draw in enumerate(draws):
        draw(c, 20, ox=20 * i)
    c.save(res(n))


if __name__ == "__main__":
    # The stage's strip holds its one type three times (one picture per
    # state the stockyard shows), as wide as three icons.
    strip(300, [stage, stage, stage])
    picture(302, 20, stage, False, soil=SOIL16)
    picture(303, 56, stage, False, soil=SOIL16)
    picture(304, 56, stage)
    picture(400, 20, observation, False, soil=SOIL16)
    picture(402, 20, observation, False, soil=SOIL16)
    picture(403, 56, observation, False, soil=SOIL16)
    picture(404, 56, observation)
