#!/usr/bin/env python3
"""Draws standardlib's pictures of the design standards and writes them as
PNG files into resources/standardlib/bitmaps. Run from the repository's top
folder: python3 tools/images/make_standardlib_images.py

Every picture is 64 x 64: a wall retaining soil beside an excavation, with
the emblem of the standard in the upper corner. Pictures 610 to 617 are the
full-colour ones; 600 to 607 are the same drawings reduced to the sixteen
colours of a 16-colour display. The drawing helpers are those of corelib's
picture script."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_corelib_images import Canvas, BLACK, WHITE  # noqa: E402

OUT = os.path.join("resources", "standardlib", "bitmaps")
SIZE = 64

SOIL = (176, 128, 72)
SOIL_DARK = (120, 84, 44)
SKY = (214, 234, 248)
STEEL = (96, 110, 130)
CONCRETE = (168, 168, 160)

# The sixteen colours of a 16-colour display.
VGA = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
       (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255),
       (255, 0, 255), (0, 255, 255), (255, 255, 255)]


def sixteen(c):
    """The picture in the sixteen colours, fully opaque or fully clear."""
    q = Canvas(c.w, c.h)
    for y in range(c.h):
        for x in range(c.w):
            r, g, b, a = c.px[y][x]
            if a < 128:
                continue
            best = min(VGA, key=lambda v: (v[0] - r) ** 2 + (v[1] - g) ** 2 + (v[2] - b) ** 2)
            q.px[y][x] = best + (255,)
    return q


def scene(c, wall=STEEL, soil=SOIL, sky=SKY):
    """Retained soil on the left up to the top, the excavation on the right,
    the wall between them reaching below the formation."""
    c.rect(0, 0, SIZE, SIZE, sky)
    c.rect(0, 26, 30, SIZE, soil)           # retained ground
    c.rect(30, 46, SIZE, SIZE, soil)        # below formation
    for y in range(30, SIZE, 8):            # soil hatching
        c.line([(2, y), (10, y - 6)], 1.0, SOIL_DARK)
        c.line([(14, y), (22, y - 6)], 1.0, SOIL_DARK)
    for y in range(50, SIZE, 8):
        c.line([(40, y), (48, y - 4)], 1.0, SOIL_DARK)
        c.line([(52, y), (60, y - 4)], 1.0, SOIL_DARK)
    c.rect(28, 22, 33, 60, wall)            # the wall
    c.line([(28, 22), (28, 60)], 1.0, BLACK)
    c.line([(33, 22), (33, 60)], 1.0, BLACK)
    c.line([(33, 32), (50, 32)], 2.0, (60, 60, 60))  # a prop


def book(c):
    """CP2: a code of practice, an old bound book."""
    c.rect(38, 3, 60, 21, (120, 30, 30))
    c.rect(40, 5, 58, 19, (240, 230, 200))
    for y in (8, 11, 14, 17):
        c.line([(42, y), (56, y)], 1.0, (90, 90, 90))


def sheet_pile(c):
    """Kestmoor: the profile of a steel sheet pile."""
    c.line([(36, 16), (42, 6), (48, 16), (54, 6), (60, 16)], 3.0, (20, 60, 160))


def clay(c):
    """CIRIA 104: stiff clay and its factor of safety."""
    c.rect(36, 4, 60, 20, (140, 110, 150))
    for x in range(38, 60, 5):
        c.line([(x, 18), (x + 4, 6)], 1.0, (80, 50, 90))
    c.rect(44, 8, 47, 17, WHITE)            # an F
    c.rect(44, 8, 53, 10.5, WHITE)
    c.rect(44, 12, 51, 14, WHITE)


def hillside(c):
    """Geoguide 1: a steep hillside by the sea."""
    c.rect(36, 16, 62, 21, (30, 110, 200))
    c.polygon([(36, 16), (46, 3), (53, 9), (62, 16)], (40, 140, 60))


def shield(c):
    """BS 8002: a shield in red and white."""
    c.polygon([(38, 3), (60, 3), (60, 12), (49, 22), (38, 12)], (200, 20, 30))
    c.polygon([(41, 6), (57, 6), (57, 11.5), (49, 19), (41, 11.5)], WHITE)
    c.rect(47.5, 6, 50.5, 18, (200, 20, 30))
    c.rect(41, 10, 57, 12.5, (200, 20, 30))


def stars(c):
    """Eurocode 7: a ring of twelve stars on blue."""
    c.circle(49, 12, 11, (0, 50, 150))
    for i in range(12):
        a = math.radians(30 * i)
        cx, cy = 49 + 7.5 * math.cos(a), 12 + 7.5 * math.sin(a)
        pts = []
        for k in range(10):
            r = 1.9 if k % 2 == 0 else 0.8
            b = math.radians(-90 + 36 * k)
            pts.append((cx + r * math.cos(b), cy + r * math.sin(b)))
        c.polygon(pts, (255, 210, 0))


def set_square(c):
    """A design standard of no particular code: a set square and rule."""
    c.polygon([(38, 20), (38, 3), (58, 20)], (230, 190, 60))
    c.polygon([(41, 17), (41, 10), (49, 17)], SKY)
    c.line([(38, 20.5), (60, 20.5)], 1.0, BLACK)


def spanner(c):
    """A custom standard: the user's own adjustment."""
    c.line([(39, 19), (53, 7)], 4.0, (110, 110, 120))
    c.circle(55, 6, 5, (110, 110, 120))
    c.circle(56.5, 4.5, 2.4, SKY)
    c.circle(39, 19, 2.6, (110, 110, 120))


PICTURES = [
    (0, book, CONCRETE),      # CP2
    (1, sheet_pile, STEEL),   # Kestmoor
    (2, clay, CONCRETE),      # CIRIA 104
    (3, hillside, CONCRETE),  # Geoguide 1
    (4, shield, STEEL),       # BS 8002
    (5, stars, STEEL),        # Eurocode 7
    (6, set_square, STEEL),   # any standard
    (7, spanner, STEEL),      # custom standards
]


if __name__ == "__main__":
    for n, emblem, wall in PICTURES:
        c = Canvas(SIZE, SIZE)
        scene(c, wall)
        emblem(c)
        c.save(os.path.join(OUT, f"{610 + n}.png"))
        # The 16-colour picture: the ground in dark yellow under a white sky,
        # which the sixteen colours show better than a grey.
        c = Canvas(SIZE, SIZE)
        scene(c, wall, soil=(128, 128, 0), sky=WHITE)
        emblem(c)
        sixteen(c).save(os.path.join(OUT, f"{600 + n}.png"))
