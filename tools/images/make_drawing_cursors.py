#!/usr/bin/env python3
"""Draws the drawing window's zoom cursors and writes them into
resources/bastra32/cursors/ (the program's own module, where the drawing
loads them). Run from the repository's top folder:
python3 tools/images/make_drawing_cursors.py

200: zoom in, a magnifying glass with a plus in its lens; 201: zoom out,
the same glass with a minus. Both 32 x 32, black and white like the other
cursors, with the hot spot at the centre of the lens (11, 11), the point
about which the drawing zooms."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_corelib_images as core  # noqa: E402

OUT = os.path.join("resources", "bastra32", "cursors")
BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
HOT = (11, 11)


def glass(c):
    # A white rim round the black ring keeps the glass visible on black.
    c.circle(11, 11, 9.5, WHITE, inner=7.2)
    c.circle(11, 11, 8.5, BLACK, inner=6.6)
    c.circle(11, 11, 6.6, WHITE)
    c.line([(17.5, 17.5), (28, 28)], 5.2, WHITE)
    c.line([(17.5, 17.5), (27.5, 27.5)], 3.4, BLACK)


def zoom_in(c):
    glass(c)
    c.rect(7, 10, 15, 12, BLACK)
    c.rect(10, 7, 12, 15, BLACK)


def zoom_out(c):
    glass(c)
    c.rect(7, 10, 15, 12, BLACK)


def cursor(n, draw):
    c = core.Canvas(32, 32)
    draw(c)
    os.makedirs(OUT, exist_ok=True)
    c.mono().save(os.path.join(OUT, f"{n}.png"))
    with open(os.path.join(OUT, f"{n}.hot"), "w") as f:
        f.write(f"{HOT[0]} {HOT[1]}\n")


if __name__ == "__main__":
    cursor(200, zoom_in)
    cursor(201, zoom_out)
