#!/usr/bin/env python3
"""Draws the pictures of the props, anchors and loads on the wall (proplib,
anchorlib, forcelib): family icons and icon strips (20 x 20 icons), small
pictures (20 x 20), large pictures (56 x 56) and the drop and copy cursors
(32 x 32, black and white, hot spot 1,1). Run from the repository's top
folder: python3 tools/images/make_support_images.py

Every picture is drawn here from simple shapes with the canvas of
make_corelib_images.py. The "16 colour" pictures are drawn without
smoothing in the 16 standard colours; the "256 colour" ones are smoothed."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_corelib_images as base  # noqa: E402
from make_corelib_images import Canvas, BLACK, WHITE, ARROW  # noqa: E402

GREY = (128, 128, 128)
LTGREY = (192, 192, 192)
SOIL = (160, 120, 60)
SOIL16 = (128, 128, 0)
MAGENTA = (255, 0, 255)
GREEN = (0, 128, 0)
DARKRED = (128, 0, 0)


def res(lib, kind, n):
    return os.path.join("resources", lib, kind, f"{n}.png")


def smooth(flag):
    """16-colour pictures are drawn without supersampling."""
    base.SS = 4 if flag else 1


# ---- motifs, drawn in a box of side s at (ox, oy) ---------------------------

def wall(c, s, ox, oy, x0, soil_left, soil, smooth_=True):
    """A wall at x0 (fraction of s) with the ground on one side."""
    k = s / 20
    if soil_left:
        c.rect(ox, oy + 7 * k, ox + x0 * s, oy + s, soil)
    else:
        c.rect(ox + x0 * s, oy + 13 * k, ox + s, oy + s, soil)
    c.rect(ox + x0 * s - 1.2 * k, oy + 1 * k, ox + x0 * s + 1.2 * k, oy + s, GREY)


def horizontal_prop(c, s, ox=0, oy=0, soil=SOIL):
    k = s / 20
    wall(c, s, ox, oy, 0.2, True, soil)
    c.rect(ox + 5.5 * k, oy + 5 * k, ox + 19 * k, oy + 8 * k, MAGENTA)
    c.rect(ox + 17 * k, oy + 3 * k, ox + 19.5 * k, oy + 19 * k, GREY)


def raking_prop(c, s, ox=0, oy=0, soil=SOIL):
    k = s / 20
    wall(c, s, ox, oy, 0.2, True, soil)
    c.rect(ox + 4 * k, oy + 13 * k, ox + 20 * k, oy + 14.5 * k, soil)
    c.line([(ox + 5.5 * k, oy + 5 * k), (ox + 16 * k, oy + 13 * k)], 2.6 * k, MAGENTA)
    c.rect(ox + 14 * k, oy + 12.5 * k, ox + 19 * k, oy + 14 * k, GREY)


def anchor(c, s, ox=0, oy=0, soil=SOIL):
    k = s / 20
    wall(c, s, ox, oy, 0.8, True, soil)
    a = math.radians(25)
    x0, y0 = ox + 15 * k, oy + 9 * k
    x1, y1 = x0 - 6 * k, y0 + 6 * k * math.tan(a)
    x2, y2 = x1 - 7 * k, y1 + 7 * k * math.tan(a)
    c.line([(x0, y0), (x1, y1)], 1.2 * k, GREEN)
    c.line([(x1, y1), (x2, y2)], 3.2 * k, GREEN)
    c.rect(x0 - 0.5 * k, y0 - 2 * k, x0 + 1 * k, y0 + 2 * k, BLACK)


def arrow_down(c, s, ox=0, oy=0, up=False):
    k = s / 20
    c.rect(ox + 3 * k, oy + 15 * k, ox + 17 * k, oy + 19 * k, GREY)
    if up:
        c.polygon([(ox + 10 * k, oy + 2 * k), (ox + 5.5 * k, oy + 8 * k), (ox + 14.5 * k, oy + 8 * k)], DARKRED)
        c.line([(ox + 10 * k, oy + 7 * k), (ox + 10 * k, oy + 14 * k)], 2.2 * k, DARKRED)
    else:
        c.polygon([(ox + 10 * k, oy + 14 * k), (ox + 5.5 * k, oy + 8 * k), (ox + 14.5 * k, oy + 8 * k)], DARKRED)
        c.line([(ox + 10 * k, oy + 2 * k), (ox + 10 * k, oy + 9 * k)], 2.2 * k, DARKRED)


def shear(c, s, ox=0, oy=0, into=False):
    k = s / 20
    c.rect(ox + 9 * k, oy + 1 * k, ox + 11 * k, oy + 19 * k, GREY)
    if into:
        tip, tail, d = 2 * k, 18 * k, 1
    else:
        tip, tail, d = 18 * k, 2 * k, -1
    c.polygon([(ox + tip, oy + 10 * k), (ox + tip + d * 7 * k, oy + 5 * k), (ox + tip + d * 7 * k, oy + 10 * k)],
              DARKRED)
    c.line([(ox + tail, oy + 9.5 * k), (ox + tip + d * 2 * k, oy + 9.5 * k)], 2.0 * k, DARKRED)


def moment(c, s, ox=0, oy=0, sagging=False):
    k = s / 20
    c.rect(ox + 9 * k, oy + 1 * k, ox + 11 * k, oy + 19 * k, GREY)
    cx, cy, r = ox + 10 * k, oy + 10.5 * k, 6.5 * k
    if sagging:
        c.arc(cx, cy, r, 270, 540, 1.8 * k, DARKRED)
        c.polygon([(cx - 5 * k, cy - r), (cx, cy - r - 3.5 * k), (cx, cy - r + 3.5 * k)], DARKRED)
    else:
        c.arc(cx, cy, r, -90, 180, 1.8 * k, DARKRED)
        c.polygon([(cx + 5 * k, cy - r), (cx, cy - r - 3.5 * k), (cx, cy - r + 3.5 * k)], DARKRED)


def family_loads(c, s, ox=0, oy=0):
    k = s / 20
    c.rect(ox + 9 * k, oy + 1 * k, ox + 11 * k, oy + 19 * k, GREY)
    c.polygon([(ox + 10 * k, oy + 9 * k), (ox + 6 * k, oy + 4 * k), (ox + 14 * k, oy + 4 * k)], DARKRED)
    c.line([(ox + 10 * k, oy + 0.5 * k), (ox + 10 * k, oy + 5 * k)], 2.0 * k, DARKRED)
    c.polygon([(ox + 19 * k, oy + 15 * k), (ox + 14 * k, oy + 12 * k), (ox + 14 * k, oy + 15 * k)], DARKRED)
    c.line([(ox + 2 * k, oy + 14.5 * k), (ox + 15 * k, oy + 14.5 * k)], 1.8 * k, DARKRED)


def family_props(c, s, ox=0, oy=0):
    k = s / 20
    wall(c, s, ox, oy, 0.2, True, SOIL)
    c.rect(ox + 5.5 * k, oy + 4 * k, ox + 19 * k, oy + 6.5 * k, MAGENTA)
    c.line([(ox + 5.5 * k, oy + 10 * k), (ox + 17 * k, oy + 17 * k)], 2.4 * k, MAGENTA)


# ---- pictures ------------------------------------------------------------------

def picture(path, size, draw, smooth_=True, **kw):
    smooth(smooth_)
    c = Canvas(size, size)
    c.rect(0, 0, size, size, WHITE)
    draw(c, size, **kw)
    c.save(path)


def strip(path, draws):
    smooth(True)
    c = Canvas(20 * len(draws), 20)
    for i, draw in enumerate(draws):
        draw(c, 20, ox=20 * i)
    c.save(path)


def cursor(lib, n, motif, copy):
    smooth(True)
    c = Canvas(32, 32)
    c.polygon([(x - 0.6, y - 0.6) for x, y in ARROW], BLACK)
    c.polygon([(1.6, 3), (1.6, 14.6), (5.2, 11.2), (8.4, 18.4), (9.2, 18), (6.2, 11), (10.6, 11)], WHITE)
    c.rect(14, 14, 31, 31, BLACK)
    c.rect(15, 15, 30, 30, WHITE)
    motif(c)
    if copy:
        c.rect(15, 26, 21, 28, BLACK)
        c.rect(17, 24, 19, 30, BLACK)
    m = c.mono()
    path = os.path.join("resources", lib, "cursors", f"{n}.png")
    m.save(path)
    with open(os.path.join("resources", lib, "cursors", f"{n}.hot"), "w") as f:
        f.write("1 1\n")


def cursor_prop(c):
    c.rect(17, 16, 19, 29, BLACK)
    c.rect(19, 20, 29, 23, BLACK)


def cursor_anchor(c):
    c.rect(26, 16, 28, 29, BLACK)
    c.line([(26, 20), (20, 24)], 1.2, BLACK)
    c.line([(21, 23.5), (16, 27)], 2.6, BLACK)


def cursor_load(c):
    c.polygon([(22.5, 27), (19, 22), (26, 22)], BLACK)
    c.line([(22.5, 16), (22.5, 23)], 1.6, BLACK)


def props():
    lib = "proplib"
    strip(res(lib, "bitmaps", 300), [horizontal_prop, raking_prop])
    picture(res(lib, "bitmaps", 301), 20, family_props)
    picture(res(lib, "bitmaps", 302), 20, horizontal_prop, False, soil=SOIL16)
    picture(res(lib, "bitmaps", 303), 20, raking_prop, False, soil=SOIL16)
    picture(res(lib, "bitmaps", 312), 56, horizontal_prop, False, soil=SOIL16)
    picture(res(lib, "bitmaps", 313), 56, raking_prop, False, soil=SOIL16)
    picture(res(lib, "bitmaps", 314), 56, horizontal_prop)
    picture(res(lib, "bitmaps", 315), 56, raking_prop)
    cursor(lib, 1, cursor_prop, False)
    cursor(lib, 3, cursor_prop, True)


def anchors():
    lib = "anchorlib"
    strip(res(lib, "bitmaps", 300), [anchor])
    picture(res(lib, "bitmaps", 302), 20, anchor, False, soil=SOIL16)
    picture(res(lib, "bitmaps", 312), 56, anchor, False, soil=SOIL16)
    picture(res(lib, "bitmaps", 313), 56, anchor)
    cursor(lib, 1, cursor_anchor, False)
    cursor(lib, 3, cursor_anchor, True)


def loads():
    lib = "forcelib"
    picture(res(lib, "bitmaps", 300), 20, family_loads, False)
    strip(res(lib, "bitmaps", 301), [arrow_down, shear, moment])
    for n, draw in ((302, arrow_down), (303, shear), (304, moment)):
        picture(res(lib, "bitmaps", n), 20, draw, False)
    # Large pictures: downward force, out-of-wall shear and hogging moment
    # in 16 colours (312, 315, 316) and 256 (318, 321, 322); the opposite
    # directions in 16 colours (313, 314, 317) and 256 (319, 320, 323).
    for n, draw, kw, smooth_ in ((312, arrow_down, {}, False), (315, shear, {}, False), (316, moment, {}, False),
                                 (318, arrow_down, {}, True), (321, shear, {}, True), (322, moment, {}, True),
                                 (313, arrow_down, {"up": True}, False), (314, shear, {"into": True}, False),
                                 (317, moment, {"sagging": True}, False), (319, arrow_down, {"up": True}, True),
                                 (320, shear, {"into": True}, True), (323, moment, {"sagging": True}, True)):
        picture(res(lib, "bitmaps", n), 56, draw, smooth_, **kw)
    cursor(lib, 1, cursor_load, False)
    cursor(lib, 3, cursor_load, True)


if __name__ == "__main__":
    props()
    anchors()
    loads()
