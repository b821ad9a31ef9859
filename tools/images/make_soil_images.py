#!/usr/bin/env python3
"""Draws the pictures of the soil column's libraries and writes them as PNG
files into resources/soillib, resources/layerlib and resources/boreholelib.
Run from the repository's top folder: python3 tools/images/make_soil_images.py

soillib: the family picture (300), the type icons (302-313, 20x20), the
large type pictures (322-333 in the 16 colours of the standard palette,
334-345 shaded), the icon strip of the twelve types (301, 240x20), the
8x8 fill patterns (700-711, pixel for pixel from the rows below) and the
drop and copy cursors (1, 3). layerlib: the layer icons (302, 303), the
large pictures (312-315), the strip (300), the family picture (301), the
12x12 drainage patterns (304, 305) and cursors 1 and 3. boreholelib: the
strip (400), the factory's family picture (401), the icon (402), the large
pictures (403, 404) and cursors 1 and 3. The drawing helpers are those of make_corelib_images.py."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_corelib_images import Canvas, BLACK, WHITE, arrow  # noqa: E402

PALETTE = {
    "black": (0, 0, 0), "white": (255, 255, 255), "yellow": (255, 255, 0),
    "magenta": (255, 0, 255), "ltgrey": (192, 192, 192), "green": (0, 255, 0),
    "blue": (0, 0, 255), "dkcyan": (0, 128, 128),
}

# The soil types in type-index order: (ground, first mark, second mark),
# then the eight rows of the fill pattern, top row first ('.' ground,
# '#' first mark, 'o' second mark).
GRAVEL = (("black", "white", None),
          "######## ###...## ##.....# #..#.... #...#... #....... ##.....# ###...##")
SAND = (("yellow", "black", None), "........ .##..... .##..... ........ ........ .....##. .....##. ........")
SILT = (("magenta", "ltgrey", "black"),
        ".#.#.#.# #.#.#.#. .oo#.oo# #.oooo#. .#.oo#.# #.oooo#. .oo#.oo# #.#.#.#.")
CLAY = (("black", "yellow", "ltgrey"),
        "#o#o#o#o o#...... #o...... o#o#o#o# #o#o#o#o ....o#.. ....#o.. o#o#o#o#")
ORGANIC = (("black", "yellow", "green"),
           "o#o#o#o# #o#.#o#o .#o.o#.# #.#.#.#o o#...#o# .......o .......# #o#o#o#o")
FILL = (("white", "black", None), "...#...# #.#.#.#. .#...#.. #.#.#.#. ...#...# #.#.#.#. .#...#.. #.#.#.#.")
CHALK = (("white", "black", None), "#....... ######## ....#.#. ....#.#. ....#... ######## #.#..... #.#.....")
ROCK = (("white", "black", None), "#....... ######## ....#... ....#... ....#... ######## #....... #.......")
RIVER = (("blue", "white", None), ".##..##. ...##... ##..##.. ..##.... #..##..# .##..... ..##..## ##......")
CUSTOM = (("dkcyan", "white", None), "........ ...###.. .....#.. ....##.. ....#... ........ ....#... ........")
SOILS = [GRAVEL, SAND, SILT, SILT, CLAY, ORGANIC, FILL, FILL, CHALK, ROCK, RIVER, CUSTOM]


def pattern_pixels(soil):
    (ground, mark, mark2), rows = soil
    colour = {".": PALETTE[ground], "#": PALETTE[mark]}
    if mark2:
        colour["o"] = PALETTE[mark2]
    rows = rows.split()
    assert len(rows) == 8 and all(len(r) == 8 for r in rows)
    return [[colour[ch] for ch in r] for r in rows]


def put(c, x, y, rgb):
    c.px[y][x] = tuple(rgb) + (255,)


def tiled(c, x0, y0, x1, y1, pixels, scale=1):
    n = len(pixels)
    for y in range(y0, y1):
        for x in range(x0, x1):
            put(c, x, y, pixels[((y - y0) // scale) % n][((x - x0) // scale) % n])


def soil_icon(soil):
    c = Canvas(20, 20)
    c.rect(1, 1, 19, 19, BLACK)
    tiled(c, 2, 2, 18, 18, pattern_pixels(soil))
    return c


def soil_large(soil, shaded):
    c = Canvas(56, 56)
    if shaded:
        # A sample lifted from the ground: a shadow below and to the right.
        c.rect(8, 8, 54, 54, (96, 96, 96, 160))
    c.rect(2, 2, 50, 50, BLACK)
    tiled(c, 4, 4, 48, 48, pattern_pixels(soil), scale=2)
    if shaded:
        c.line([(4, 4.5), (47.5, 4.5)], 1, (255, 255, 255, 120))
    return c


def save(c, lib, name):
    c.save(os.path.join("resources", lib, name))


def cursor(lib, n, draw, hot):
    c = Canvas(32, 32)
    draw(c)
    c.mono().save(os.path.join("resources", lib, "cursors", f"{n}.png"))
    with open(os.path.join("resources", lib, "cursors", f"{n}.hot"), "w") as f:
        f.write(f"{hot[0]} {hot[1]}\n")


def layers_mark(c, x0, y0):
    """Three stacked strata, the mark carried by the cursors."""
    c.rect(x0, y0, x0 + 11, y0 + 11, BLACK)
    c.rect(x0 + 1, y0 + 1, x0 + 10, y0 + 4, WHITE)
    c.rect(x0 + 1, y0 + 7, x0 + 10, y0 + 10, WHITE)


def drop_cursor(mark):
    def draw(c):
        arrow(c)
        mark(c)
    return draw


def copy_cursor(mark):
    def draw(c):
        arrow(c)
        mark(c)
        c.rect(12, 24, 18, 26, BLACK)
        c.rect(14, 22, 16, 28, BLACK)
    return draw


def soillib():
    lib = "soillib"
    strip = Canvas(240, 20)
    for i, soil in enumerate(SOILS):
        icon = soil_icon(soil)
        save(icon, lib, f"bitmaps/{302 + i}.png")
        for y in range(20):
            strip.px[y][20 * i:20 * i + 20] = icon.px[y]
        save(soil_large(soil, False), lib, f"bitmaps/{322 + i}.png")
        save(soil_large(soil, True), lib, f"bitmaps/{334 + i}.png")
        pat = Canvas(8, 8)
        tiled(pat, 0, 0, 8, 8, pattern_pixels(soil))
        save(pat, lib, f"bitmaps/{700 + i}.png")
    save(strip, lib, "bitmaps/301.png")
    family = Canvas(20, 20)
    family.rect(1, 1, 19, 19, BLACK)
    tiled(family, 2, 2, 18, 7, pattern_pixels(SAND))
    tiled(family, 2, 7, 18, 12, pattern_pixels(CLAY))
    tiled(family, 2, 12, 18, 18, pattern_pixels(GRAVEL))
    save(family, lib, "bitmaps/300.png")

    def mark(c):
        c.rect(17, 18, 28, 29, BLACK)
        c.rect(18, 19, 27, 28, WHITE)
        for x, y in ((19, 20), (23, 21), (20, 24), (25, 25), (22, 26)):
            c.rect(x, y, x + 2, y + 1, BLACK)
    cursor(lib, 1, drop_cursor(mark), (1, 1))
    cursor(lib, 3, copy_cursor(mark), (1, 1))


def drain_pattern(kind):
    c = Canvas(12, 12)
    if kind == "drained":
        tiled(c, 0, 0, 12, 12, [[PALETTE["yellow"]]])
        for x, y in ((1, 1), (7, 2), (4, 5), (10, 6), (2, 9), (8, 10)):
            put(c, x, y, BLACK)
    else:
        tiled(c, 0, 0, 12, 12, [[PALETTE["dkcyan"]]])
        for x, y in ((1, 1), (7, 1), (4, 5), (10, 5), (1, 9), (7, 9)):
            put(c, x, y, BLACK)
            put(c, x + 1, y, BLACK)
    return c


def layer_icon(size, kind, shaded):
    c = Canvas(size, size)
    s = size / 20
    if shaded:
        c.rect(3 * s, 5 * s, 20 * s, 19 * s, (96, 96, 96, 160))
    c.rect(1 * s, 3 * s, 18 * s, 17 * s, BLACK)
    c.rect(2 * s, 4 * s, 17 * s, 16 * s, (200, 170, 120))
    pat = drain_pattern(kind)
    n = int(7 * s)
    x0, y0 = int(2 * s), int(4 * s)
    for y in range(n):
        for x in range(n - y):
            c.px[y0 + y][x0 + x] = pat.px[y % 12][x % 12]
    return c


def layerlib():
    lib = "layerlib"
    strip = Canvas(40, 20)
    for i, kind in enumerate(("drained", "undrained")):
        icon = layer_icon(20, kind, False)
        save(icon, lib, f"bitmaps/{302 + i}.png")
        for y in range(20):
            strip.px[y][20 * i:20 * i + 20] = icon.px[y]
        save(layer_icon(56, kind, False), lib, f"bitmaps/{312 + i}.png")
        save(layer_icon(56, kind, True), lib, f"bitmaps/{314 + i}.png")
        save(drain_pattern(kind), lib, f"bitmaps/{304 + i}.png")
    save(strip, lib, "bitmaps/300.png")
    family = Canvas(20, 20)
    for k, colour in enumerate(((200, 170, 120), (150, 120, 80), (110, 90, 60))):
        family.rect(1, 2 + 5 * k, 19, 7 + 5 * k, BLACK)
        family.rect(2, 3 + 5 * k, 18, 6 + 5 * k, colour)
    save(family, lib, "bitmaps/301.png")

    def mark(c):
        layers_mark(c, 17, 18)
    cursor(lib, 1, drop_cursor(mark), (1, 1))
    cursor(lib, 3, copy_cursor(mark), (1, 1))


def borehole_picture(size, shaded):
    c = Canvas(size, size)
    s = size / 20
    if shaded:
        c.rect(8 * s, 3 * s, 15 * s, 20 * s, (96, 96, 96, 160))
    colours = ((230, 200, 60), (150, 120, 80), (120, 120, 120))
    c.rect(6 * s, 1 * s, 13 * s, 19 * s, BLACK)
    for k, colour in enumerate(colours):
        c.rect(7 * s, (2 + 5.7 * k) * s, 12 * s, (7.3 + 5.7 * k) * s, colour)
    # The drill rod above the column.
    c.line([(9.5 * s, 0), (9.5 * s, 2 * s)], 1.2 * s, BLACK)
    return c


def borehole_family():
    """Two boreholes of three layers each beneath a ground line."""
    c = Canvas(20, 20)
    colours = ((230, 200, 60), (150, 120, 80), (120, 120, 120))
    c.rect(0, 3, 20, 4, (0, 128, 0))
    for x0 in (2, 11):
        c.rect(x0, 4, x0 + 7, 19, BLACK)
        for k, colour in enumerate(colours):
            c.rect(x0 + 1, 5 + 4.6 * k, x0 + 6, 9 + 4.6 * k, colour)
        c.line([(x0 + 3.5, 0), (x0 + 3.5, 4)], 1.2, BLACK)
    return c


def boreholelib():
    lib = "boreholelib"
    icon = borehole_picture(20, False)
    save(icon, lib, "bitmaps/400.png")
    save(borehole_family(), lib, "bitmaps/401.png")
    save(icon, lib, "bitmaps/402.png")
    save(borehole_picture(56, False), lib, "bitmaps/403.png")
    save(borehole_picture(56, True), lib, "bitmaps/404.png")

    def mark(c):
        c.rect(20, 16, 27, 30, BLACK)
        c.rect(21, 17, 26, 21, WHITE)
        c.rect(21, 25, 26, 29, WHITE)
    cursor(lib, 1, drop_cursor(mark), (1, 1))
    cursor(lib, 3, copy_cursor(mark), (1, 1))


if __name__ == "__main__":
    for lib in ("soillib", "layerlib", "boreholelib"):
        for sub in ("bitmaps", "cursors"):
            os.makedirs(os.path.join("resources", lib, sub), exist_ok=True)
    soillib()
    layerlib()
    boreholelib()
