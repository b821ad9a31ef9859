#!/usr/bin/env python3
"""Draws surchargelib's pictures (the kinds' icons and large pictures, the
family picture, the drop and copy cursors) and writes them as PNG files
into resources/surchargelib. Run from the repository's top folder:
python3 tools/images/make_surchargelib_images.py

Every picture is drawn here from simple shapes with the drawing canvas of
make_corelib_images.py: a wall on the left, the ground surface, and the
red arrows of each surcharge kind as the stage drawing shows them. The
large pictures come twice: in full colour (ids 319..325) and reduced to
the sixteen standard colours (ids 312..318)."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_corelib_images as base  # noqa: E402

Canvas = base.Canvas
OUT = os.path.join("resources", "surchargelib")

RED = (220, 0, 0)
DARK_RED = (128, 0, 0)
WALL = (110, 110, 120)
SOIL = (176, 128, 72)
SOIL_DARK = (120, 80, 40)
BLACK = (0, 0, 0)
WHITE = (255, 255, 255)

# The sixteen colours of the standard palette.
VGA16 = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
         (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255), (255, 0, 255),
         (0, 255, 255), (255, 255, 255)]


def sixteen_colours(c):
    """The picture with every visible pixel moved to the nearest of the
    sixteen colours, and without partial transparency."""
    q = Canvas(c.w, c.h)
    for y in range(c.h):
        for x in range(c.w):
            r, g, b, a = c.px[y][x]
            if a < 128:
                continue
            best = min(VGA16, key=lambda p: (p[0] - r) ** 2 + (p[1] - g) ** 2 + (p[2] - b) ** 2)
            q.px[y][x] = best + (255,)
    return q


# ---- the scene, in units of the picture's size S (20 or 56)

def scene(c, S):
    """The wall on the left and the ground surface with soil below it."""
    ground = 0.62 * S
    c.rect(0.36 * S, ground, S, S, SOIL)
    for i in range(4):
        x = 0.42 * S + i * 0.16 * S
        c.line([(x, ground + 0.12 * S), (x + 0.1 * S, ground + 0.3 * S)], max(0.8, S / 40), SOIL_DARK)
    c.rect(0.22 * S, 0.3 * S, 0.36 * S, S, WALL)
    return ground


def arrow(c, x, tip, S, shaft=0.34):
    """A red arrow pointing down at the surface."""
    w = max(1.4, S / 18)
    c.line([(x, tip - shaft * S), (x, tip - 0.08 * S)], w, RED)
    h = 0.1 * S
    c.polygon([(x, tip), (x + h * 0.8, tip - h * 1.3), (x - h * 0.8, tip - h * 1.3)], RED)


def arrows(c, x0, x1, tip, S, n):
    for i in range(n):
        arrow(c, x0 + (x1 - x0) * i / max(1, n - 1), tip, S)


def uniform(c, S):
    g = scene(c, S)
    arrows(c, 0.46 * S, 0.92 * S, g, S, 4)
    c.rect(0.40 * S, g - 0.42 * S, 0.98 * S, g - 0.38 * S, RED)


def para_strip(c, S):
    g = scene(c, S)
    arrows(c, 0.58 * S, 0.86 * S, g, S, 3)
    c.rect(0.54 * S, g - 0.03 * S, 0.90 * S, g + 0.02 * S, DARK_RED)
    for x in (0.58, 0.72, 0.86):
        c.line([(x * S - 0.05 * S, g - 0.33 * S), (x * S + 0.05 * S, g - 0.27 * S)], max(0.8, S / 40), RED)


def perp_strip(c, S):
    g = scene(c, S)
    arrows(c, 0.46 * S, 0.92 * S, g, S, 4)
    c.rect(0.40 * S, g - 0.36 * S, 0.98 * S, g - 0.33 * S, RED)
    c.rect(0.40 * S, g - 0.28 * S, 0.98 * S, g - 0.25 * S, RED)


def area(c, S):
    g = scene(c, S)
    arrows(c, 0.56 * S, 0.88 * S, g, S, 3)
    c.polygon([(0.5 * S, g), (0.94 * S, g), (0.86 * S, g - 0.08 * S), (0.58 * S, g - 0.08 * S)], DARK_RED)
    for x in (0.56, 0.72, 0.88):
        c.rect(x * S - 0.04 * S, g - 0.38 * S, x * S + 0.04 * S, g - 0.30 * S, RED)


def para_line(c, S):
    g = scene(c, S)
    arrow(c, 0.7 * S, g, S)
    c.line([(0.62 * S, g - 0.40 * S), (0.78 * S, g - 0.28 * S)], max(1.0, S / 30), RED)


def perp_line(c, S):
    g = scene(c, S)
    arrows(c, 0.46 * S, 0.92 * S, g, S, 4)
    c.rect(0.40 * S, g - 0.36 * S, 0.98 * S, g - 0.32 * S, RED)


def point(c, S):
    g = scene(c, S)
    arrow(c, 0.7 * S, g, S)
    c.circle(0.7 * S, g - 0.36 * S, 0.07 * S, RED)


def in_sixteen_colours(draw, S):
    """The picture drawn with soil and wall in colours of the standard
    palette, so that they stay apart once reduced."""
    global SOIL, SOIL_DARK, WALL
    saved = SOIL, SOIL_DARK, WALL
    SOIL, SOIL_DARK, WALL = (128, 128, 0), (0, 0, 0), (128, 128, 128)
    c = Canvas(S, S)
    draw(c, S)
    SOIL, SOIL_DARK, WALL = saved
    return c


KINDS = [uniform, para_strip, perp_strip, area, para_line, perp_line, point]  # TypeIndex order


def family(c, S):
    g = scene(c, S)
    arrows(c, 0.5 * S, 0.88 * S, g, S, 3)


def cursor(n, extra, hot):
    c = Canvas(32, 32)
    base.drop(c)
    extra(c)
    c.mono().save(os.path.join(OUT, "cursors", f"{n}.png"))
    with open(os.path.join(OUT, "cursors", f"{n}.hot"), "w") as f:
        f.write(f"{hot[0]} {hot[1]}\n")


def surcharge_mark(c):
    """A small downward arrow over the drop box."""
    c.line([(28, 4), (28, 10)], 1.2, BLACK)
    c.polygon([(28, 13), (30.5, 9.5), (25.5, 9.5)], BLACK)


def copy_mark(c):
    surcharge_mark(c)
    c.rect(19, 22, 25, 24, BLACK)
    c.rect(21, 20, 23, 26, BLACK)


if __name__ == "__main__":
    strip = Canvas(20 * len(KINDS), 20)
    for i, draw in enumerate(KINDS):
        small = Canvas(20, 20)
        draw(small, 20)
        small.save(os.path.join(OUT, "bitmaps", f"{302 + i}.png"))
        for y in range(20):
            for x in range(20):
                strip.px[y][20 * i + x] = small.px[y][x]
        large = Canvas(56, 56)
        draw(large, 56)
        large.save(os.path.join(OUT, "bitmaps", f"{319 + i}.png"))
        sixteen_colours(in_sixteen_colours(draw, 56)).save(os.path.join(OUT, "bitmaps", f"{312 + i}.png"))
    strip.save(os.path.join(OUT, "bitmaps", "300.png"))
    fam = Canvas(20, 20)
    family(fam, 20)
    fam.save(os.path.join(OUT, "bitmaps", "301.png"))
    cursor(1, surcharge_mark, (1, 1))
    cursor(3, copy_mark, (1, 1))
