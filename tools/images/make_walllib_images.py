#!/usr/bin/env python3
"""Draws walllib's pictures (the wall icons, the kinds' small and large
pictures, the drag and copy cursors) and writes them as PNG files into
resources/walllib. Run from the repository's top folder:
python3 tools/images/make_walllib_images.py

Each kind is drawn in plan, the wall running across the picture: steel
sheet piles as a trough profile, bored piles as circles (touching, cut into
each other, or far apart with steel posts), a diaphragm wall as concrete
panels and a custom wall as a section with its thickness marked. The same
drawing serves every size; the large pictures for screens with fewer than
256 colours use the sixteen colours of such screens only."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_corelib_images import BLACK, WHITE, Canvas, cursor, drop, copy  # noqa: E402

OUT = os.path.join("resources", "walllib")
STEEL = (70, 100, 140)
CONCRETE = (150, 150, 150)
CONCRETE_DARK = (105, 105, 105)
SOIL = (200, 170, 110)
POST = (40, 60, 110)

# The colours of a 16-colour screen.
VGA16 = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
         (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255),
         (255, 0, 255), (0, 255, 255), (255, 255, 255)]


def soil(c, s):
    """The retained ground behind the wall: the upper half."""
    c.rect(0, 0, 20 * s, 6 * s, SOIL + (110,))


def sheet_pile(c, s):
    soil(c, s)
    pts = []
    for k in range(3):
        x = k * 7 * s
        pts += [(x, 14 * s), (x + 1.5 * s, 6 * s), (x + 5 * s, 6 * s), (x + 6.5 * s, 14 * s)]
    pts.append((20 * s, 14 * s))
    c.line(pts, 1.8 * s, STEEL)


def piles(c, s, centres, r, colours):
    for i, x in enumerate(centres):
        c.circle(x * s, 10 * s, r * s, colours[i % len(colours)])


def contiguous(c, s):
    soil(c, s)
    piles(c, s, [-0.5, 6.5, 13.5, 20.5], 3.3, [CONCRETE])


def secant(c, s):
    soil(c, s)
    piles(c, s, [0, 10, 20], 3.6, [CONCRETE_DARK])  # the first piles, cut by the second
    piles(c, s, [5, 15], 3.6, [CONCRETE])


def diaphragm(c, s):
    soil(c, s)
    c.rect(0, 6 * s, 20 * s, 14 * s, CONCRETE)
    for x in (6.5, 13.5):
        c.rect(x * s, 6 * s, (x + 0.8) * s, 14 * s, CONCRETE_DARK)


def king_post(c, s):
    soil(c, s)
    c.rect(0, 7.5 * s, 20 * s, 8.5 * s, (150, 110, 60))  # lagging between the posts
    for x in (4, 16):
        c.circle(x * s, 10 * s, 3.8 * s, CONCRETE)
        c.rect((x - 2.2) * s, 7.8 * s, (x + 2.2) * s, 8.8 * s, POST)
        c.rect((x - 2.2) * s, 11.2 * s, (x + 2.2) * s, 12.2 * s, POST)
        c.rect((x - 0.5) * s, 7.8 * s, (x + 0.5) * s, 12.2 * s, POST)


def custom(c, s):
    soil(c, s)
    c.rect(0, 6 * s, 13 * s, 14 * s, CONCRETE)
    c.line([(16.5 * s, 6 * s), (16.5 * s, 14 * s)], 1.0 * s, BLACK)
    c.polygon([(16.5 * s, 5.5 * s), (14.8 * s, 8.4 * s), (18.2 * s, 8.4 * s)], BLACK)
    c.polygon([(16.5 * s, 14.5 * s), (14.8 * s, 11.6 * s), (18.2 * s, 11.6 * s)], BLACK)


KINDS = [sheet_pile, contiguous, secant, diaphragm, king_post, custom]  # in the order of TypeIndex


def picture(draw, size):
    c = Canvas(size, size)
    draw(c, size / 20)
    return c


def sixteen_colours(c):
    """Every pixel to the nearest of the sixteen colours, on white."""
    out = Canvas(c.w, c.h)
    for y in range(c.h):
        for x in range(c.w):
            r, g, b, a = c.px[y][x]
            if a == 0:
                continue
            f = a / 255
            r, g, b = (round(v * f + 255 * (1 - f)) for v in (r, g, b))
            best = min(VGA16, key=lambda p: (p[0] - r) ** 2 + (p[1] - g) ** 2 + (p[2] - b) ** 2)
            out.px[y][x] = best + (255,)
    return out


def strip():
    c = Canvas(20 * len(KINDS), 20)
    for i, draw in enumerate(KINDS):
        one = picture(draw, 20)
        for y in range(20):
            c.px[y][20 * i:20 * i + 20] = one.px[y]
    c.save(os.path.join(OUT, "bitmaps", "300.png"))


def family(c, s):
    """The factory's picture: a wall between the ground and the dig."""
    c.rect(0, 2 * s, 9 * s, 20 * s, SOIL)
    c.rect(9 * s, 0, 12 * s, 20 * s, CONCRETE_DARK)
    c.rect(12 * s, 12 * s, 20 * s, 20 * s, SOIL)


if __name__ == "__main__":
    strip()
    picture(family, 20).save(os.path.join(OUT, "bitmaps", "301.png"))
    for i, draw in enumerate(KINDS):
        picture(draw, 20).save(os.path.join(OUT, "bitmaps", f"{302 + i}.png"))
        large = picture(draw, 64)
        sixteen_colours(large).save(os.path.join(OUT, "bitmaps", f"{312 + i}.png"))
        large.save(os.path.join(OUT, "bitmaps", f"{318 + i}.png"))
    # The cursors of walls: the system's drag and copy cursors.
    import make_corelib_images
    make_corelib_images.OUT = OUT
    cursor(1, drop, (1, 1))
    cursor(3, copy, (1, 1))
