#!/usr/bin/env python3
"""Draws the pictures of groundlib, excavlib and waterlib (kind pictures,
icon strips, family pictures, drag cursors) and writes them as PNG files
into resources/<library>/. Run from the repository's top folder:
python3 tools/images/make_site_images.py

Every picture is drawn here from simple shapes with the canvas of
make_corelib_images.py. Each kind has a small 20 x 20 picture and two
large 56 x 56 ones: the 256-colour one smooth and shaded, the 16-colour
one in the sixteen standard colours without smoothing. Pictures show the
wall at the right for the retained side (grounds, water tables) and at the
left for the excavated side (excavations)."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_corelib_images as core  # noqa: E402

Canvas = core.Canvas

BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
GREY = (128, 128, 128)
LTGREY = (192, 192, 192)
GREEN = (0, 160, 0)
LTGREEN = (0, 255, 0)
SOIL = (120, 200, 90)
SOIL_DARK = (70, 150, 50)
BLUE = (0, 0, 255)
WATER = (90, 150, 255)
LTBLUE = (170, 205, 255)
RED = (255, 0, 0)

# The sixteen standard colours: the 16-colour pictures use these only.
VGA = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
       (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255),
       (255, 0, 255), (0, 255, 255), (255, 255, 255)]


def to16(c):
    """Snaps every pixel to the nearest standard colour, fully opaque or clear."""
    out = Canvas(c.w, c.h)
    for y in range(c.h):
        for x in range(c.w):
            r, g, b, a = c.px[y][x]
            if a < 128:
                continue
            best = min(VGA, key=lambda v: (v[0] - r) ** 2 + (v[1] - g) ** 2 + (v[2] - b) ** 2)
            out.px[y][x] = best + (255,)
    return out


def strip(pictures):
    s = Canvas(20 * len(pictures), 20)
    for i, p in enumerate(pictures):
        for y in range(20):
            for x in range(20):
                s.px[y][20 * i + x] = p.px[y][x]
    return s


def save(c, lib, name):
    c.save(os.path.join("resources", lib, "bitmaps", f"{name}.png"))


def cursors(lib):
    for n, draw in ((1, core.drop), (3, core.copy)):
        c = Canvas(32, 32)
        draw(c)
        c.mono().save(os.path.join("resources", lib, "cursors", f"{n}.png"))
        with open(os.path.join("resources", lib, "cursors", f"{n}.hot"), "w") as f:
            f.write("1 1\n")


# Small letters as strokes in a 4 x 6 box at (x, y), for dimension marks.
def letter(c, ch, x, y, k, color=BLACK, w=1.0):
    strokes = {
        "h": [[(0, 0), (0, 6)], [(0, 3), (1, 2.5), (3, 2.5), (3.5, 3.5), (3.5, 6)]],
        "w": [[(0, 2), (1, 6), (2, 3), (3, 6), (4, 2)]],
        "f": [[(3.5, 0.5), (2, 0), (1, 1), (1, 6)], [(0, 2.5), (3, 2.5)]],
        "b": [[(0.5, 8), (0.5, 1.5), (1.5, 0), (3, 0.5), (3, 2.5), (1.5, 3), (3.5, 4), (3.5, 5.5), (2, 6),
               (0.5, 5.5)]],
    }[ch]
    for s in strokes:
        c.line([(x + px * k, y + py * k) for px, py in s], w, color)


# ------------------------------------------------------------------ grounds
# Wall at the right edge, ground to its left; the surface by kind.

def ground_surface(kind, n):
    """The top edge of the ground as a polyline from the far left to the wall, on an n-pixel square."""
    top = 0.45 * n
    if kind == "horizontal":
        return [(0, top), (0.82 * n, top)]
    if kind == "rising":  # high far from the wall, sloping down to it
        return [(0, 0.25 * n), (0.82 * n, 0.55 * n)]
    if kind == "falling":  # low far from the wall, rising to it
        return [(0, 0.6 * n), (0.82 * n, 0.35 * n)]
    # stepped: high at the left, a slope, then a level strip beside the wall
    return [(0, 0.25 * n), (0.32 * n, 0.25 * n), (0.55 * n, 0.5 * n), (0.82 * n, 0.5 * n)]


def ground_picture(kind, n, rich):
    c = Canvas(n, n)
    surf = ground_surface(kind, n)
    poly = surf + [(0.82 * n, n), (0, n)]
    c.polygon(poly, SOIL if rich else LTGREEN)
    if rich:
        for i in range(4):  # darker bands in depth
            y = n * (0.7 + 0.08 * i)
            c.rect(0, y, 0.82 * n, y + 1, SOIL_DARK)
    c.line(surf, max(1.0, n / 28), GREEN)
    c.rect(0.82 * n, 0.1 * n, 0.9 * n, n, GREY)  # the wall
    if n >= 56:
        k = 1.2
        if kind in ("rising", "falling"):
            (x0, y0), (x1, y1) = surf
            c.line([(x0 + 2, y0 if kind == "rising" else y1), (x1 if kind == "falling" else x0 + 30,
                                                               y0 if kind == "rising" else y1)],
                   0.8, BLACK)
            letter(c, "b", 0.3 * n if kind == "rising" else 0.45 * n, 0.05 * n + (0 if kind == "rising" else 12), k)
        elif kind == "stepped":
            letter(c, "h", 0.02 * n + 2, 0.3 * n, k)
            letter(c, "w", 0.38 * n, 0.1 * n, k)
            letter(c, "f", 0.64 * n, 0.3 * n, k)
    return c


GROUND_KINDS = ["horizontal", "rising", "falling", "stepped"]


def grounds():
    smalls = []
    for i, kind in enumerate(GROUND_KINDS):
        save(to16(ground_picture(kind, 56, False)), "groundlib", 300 + i)
        save(ground_picture(kind, 56, True), "groundlib", 305 + i)
        small = to16(ground_picture(kind, 20, False))
        save(small, "groundlib", 311 + i)
        smalls.append(small)
    save(strip(smalls), "groundlib", 320)
    fam = Canvas(20, 20)
    fam.polygon([(0, 9), (7, 6), (13, 10), (20, 8), (20, 20), (0, 20)], LTGREEN)
    fam.line([(0, 9), (7, 6), (13, 10), (20, 8)], 1.2, GREEN)
    save(to16(fam), "groundlib", 310)
    cursors("groundlib")


# -------------------------------------------------------------- excavations
# Wall at the left edge, the excavated side to its right.

def excavation_floor(kind, n):
    d = 0.6 * n
    if kind == "horizontal":
        return [(0.14 * n, d), (n, d)]
    if kind == "rising":
        return [(0.14 * n, d), (n, 0.4 * n)]
    if kind == "falling":
        return [(0.14 * n, 0.45 * n), (n, 0.7 * n)]
    return [(0.14 * n, 0.35 * n), (0.38 * n, 0.35 * n), (0.62 * n, d), (n, d)]  # berm


def excavation_picture(kind, n, rich):
    c = Canvas(n, n)
    floor = excavation_floor(kind, n)
    c.polygon(floor + [(n, n), (0.14 * n, n)], SOIL if rich else LTGREEN)
    if rich:
        c.polygon([(0.14 * n, 0.15 * n), (n, 0.15 * n)] + list(reversed(floor)), (235, 245, 255))
    c.line([(0.14 * n, 0.15 * n)] + floor, max(1.0, n / 28), GREEN)
    c.rect(0.06 * n, 0.05 * n, 0.14 * n, n, GREY)
    if n >= 56 and kind in ("rising", "falling"):
        letter(c, "b", 0.7 * n, 0.2 * n, 1.2)
    if n >= 56 and kind == "berm":
        letter(c, "h", 0.2 * n, 0.45 * n, 1.2)
        letter(c, "w", 0.5 * n, 0.3 * n, 1.2)
        letter(c, "f", 0.24 * n, 0.16 * n, 1.2)
    return c


EXCAVATION_KINDS = ["horizontal", "rising", "falling", "berm"]


def excavations():
    smalls = []
    for i, kind in enumerate(EXCAVATION_KINDS):
        small = to16(excavation_picture(kind, 20, False))
        save(small, "excavlib", 310 + i)
        save(to16(excavation_picture(kind, 56, False)), "excavlib", 320 + i)
        save(excavation_picture(kind, 56, True), "excavlib", 330 + i)
        smalls.append(small)
    save(strip(smalls), "excavlib", 301)
    fam = Canvas(20, 20)
    fam.polygon([(3, 11), (20, 11), (20, 20), (3, 20)], LTGREEN)
    fam.line([(3, 2), (3, 11), (20, 11)], 1.2, GREEN)
    fam.rect(1, 1, 3, 20, GREY)
    save(to16(fam), "excavlib", 300)
    cursors("excavlib")


# ------------------------------------------------------------- water tables
# A pressure diagram beside a wall (wall at the right), with the water mark.

def water_mark(c, x, y, s, color=BLUE):
    c.polygon([(x, y), (x - s, y - s), (x + s, y - s)], color)
    c.line([(x - s, y + 0.5), (x + s, y + 0.5)], 1, color)


def water_picture(kind, n, rich):
    c = Canvas(n, n)
    k = n / 20
    wall = 16 * k
    c.rect(wall, 0, wall + 1.5 * k, n, GREY)
    top = 6 * k
    fill = WATER if rich else BLUE
    light = LTBLUE if rich else (0, 255, 255)
    if kind in ("hydrostatic", "seepage", "standing", "tidal"):
        diagram = [(wall, top), (wall, n), (wall - 12 * k, n)]
    elif kind == "constant":
        diagram = [(wall, top), (wall, n), (wall - 6 * k, n), (wall - 6 * k, top)]
    elif kind == "hydrodynamic":
        diagram = [(wall, top), (wall, n), (wall - 15 * k, n)]
    elif kind == "inverted":
        diagram = [(wall, top), (wall, n), (wall - 4 * k, n), (wall - 10 * k, top)]
    else:  # dry
        diagram = [(wall, top), (wall, n), (wall - 12 * k, n)]
    if kind in ("standing", "tidal"):
        c.rect(0, top, wall, n, light)
    c.polygon(diagram, light if kind == "dry" else fill)
    if kind == "seepage":  # the seepage path: down beside the wall and round its toe
        c.line([(wall - 2 * k, top + 3 * k), (wall - 2 * k, n - 2 * k), (wall + 0.7 * k, n - 0.5 * k)],
               max(1, k * 0.8), WHITE)
    if kind == "hydrodynamic":  # the steeper gradient of downward flow
        c.line([(wall - 3 * k, top + 5 * k), (wall - 3 * k, top + 10 * k)], max(1, k * 0.8), WHITE)
        c.line([(wall - 4.5 * k, top + 8.5 * k), (wall - 3 * k, top + 10 * k), (wall - 1.5 * k, top + 8.5 * k)],
               max(1, k * 0.8), WHITE)
    water_mark(c, 5 * k, top, 2.5 * k if kind != "tidal" else 2 * k)
    if kind == "tidal":
        pts = [(i * k, top - 4.5 * k + math.sin(i / 2.0) * 1.0 * k) for i in range(0, 17)]
        c.line(pts, max(1, 0.9 * k), BLUE)
    if kind == "dry":
        c.line([(2 * k, 3 * k), (18 * k, 19 * k)], 1.6 * k, RED)
        c.line([(18 * k, 3 * k), (2 * k, 19 * k)], 1.6 * k, RED)
    return c


WATER_KINDS = ["hydrostatic", "constant", "hydrodynamic", "seepage", "inverted", "dry", "standing", "tidal"]


def water_tables():
    smalls = []
    for i, kind in enumerate(WATER_KINDS):
        small = to16(water_picture(kind, 20, False))
        save(small, "waterlib", 302 + i)
        save(to16(water_picture(kind, 56, False)), "waterlib", 312 + i)
        save(water_picture(kind, 56, True), "waterlib", 320 + i)
        smalls.append(small)
    save(strip(smalls), "waterlib", 300)
    fam = Canvas(20, 20)
    water_mark(fam, 10, 9, 6)
    for i, w in enumerate((6, 4, 2)):
        fam.line([(10 - w, 12 + 2.5 * i), (10 + w, 12 + 2.5 * i)], 1.2, BLUE)
    save(to16(fam), "waterlib", 301)
    cursors("waterlib")


if __name__ == "__main__":
    grounds()
    excavations()
    water_tables()
