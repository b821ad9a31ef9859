#!/usr/bin/env python3
"""Draws the program bastra32's pictures and writes them as PNG files into
resources/bastra32/bitmaps/ (the window icons, the about-box and start-up
pictures, the logo of the empty frame, the tool-bar glyphs and the drawing
board's tab) and the desktop icons into desktop/icons/. Run from
the repository's top folder: python3 tools/images/make_bastra32_images.py

The program's picture is a retaining wall in section: retained soil (brown)
on the left, the wall (dark grey) with a prop at its head, the excavation
(light) on the right. Every picture is drawn from simple shapes, in unit
coordinates scaled to its size.

1, 2: the program (16 and 32 pixels); 3, 4: a stockyard window (a stack of
objects); 5, 6: a workbook window (a page with a tab strip).
1050, 1051: the about and start-up picture, 64 x 64 (1050 in the sixteen
standard colours). 1052, 1053: the program's name plate, 128 x 32.
1054, 1055: the logo of the empty frame, 160 x 80.
16000 (the 20-pixel line strip) is drawn by make_sheets_images.py.
16261: the drawing board's tab, 20 x 20: the wall on a drawing sheet.
Tool-bar glyphs, 16 x 16, named by their commands."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_corelib_images as core  # noqa: E402

Canvas = core.Canvas
OUT = os.path.join("resources", "bastra32")
SOIL = (168, 112, 56)
SOIL_DARK = (120, 78, 36)
WALL = (70, 70, 80)
SKY = (210, 230, 250)
PROP = (200, 40, 40)
WATER = (40, 110, 210)
PAGE = (255, 255, 255)
EDGE = (60, 60, 60)


class Scaled:
    """A canvas addressed in unit coordinates (0..1 on both axes)."""

    def __init__(self, w, h):
        self.c = Canvas(w, h)
        self.w, self.h = w, h

    def rect(self, x0, y0, x1, y1, col):
        self.c.rect(x0 * self.w, y0 * self.h, x1 * self.w, y1 * self.h, col)

    def poly(self, pts, col):
        self.c.polygon([(x * self.w, y * self.h) for x, y in pts], col)

    def line(self, pts, width, col):
        self.c.line([(x * self.w, y * self.h) for x, y in pts], width * self.w, col)

    def circle(self, x, y, r, col):
        self.c.circle(x * self.w, y * self.h, r * self.w, col)

    def save(self, path):
        self.c.save(path)


def wall_section(s, sixteen=False):
    soil = (128, 64, 0) if sixteen else SOIL
    wall = (0, 0, 0) if sixteen else WALL
    s.rect(0, 0, 1, 1, (192, 192, 192) if sixteen else SKY)
    s.rect(0, 0.30, 0.52, 1, soil)
    s.rect(0.52, 0.72, 1, 1, soil)
    if not sixteen:
        for i in range(4):
            s.line([(0.05 + 0.12 * i, 0.45 + 0.1 * (i % 2)), (0.12 + 0.12 * i, 0.45 + 0.1 * (i % 2))], 0.03, SOIL_DARK)
    s.rect(0.50, 0.18, 0.60, 0.95, wall)
    s.rect(0.60, 0.30, 0.96, 0.36, (255, 0, 0) if sixteen else PROP)
    s.line([(0.62, 0.60), (0.92, 0.60)], 0.035, (0, 0, 255) if sixteen else WATER)


def stack(s):
    s.rect(0.05, 0.55, 0.55, 0.95, SOIL)
    s.circle(0.72, 0.72, 0.22, WATER)
    s.poly([(0.45, 0.05), (0.85, 0.50), (0.05, 0.50)], (0, 150, 0))


def workbook(s):
    s.rect(0.08, 0.05, 0.92, 0.80, PAGE)
    s.line([(0.08, 0.05), (0.92, 0.05), (0.92, 0.80), (0.08, 0.80), (0.08, 0.05)], 0.06, EDGE)
    s.rect(0.45, 0.15, 0.53, 0.72, WALL)
    s.rect(0.15, 0.30, 0.45, 0.72, SOIL)
    s.rect(0.08, 0.82, 0.40, 0.97, (255, 220, 120))
    s.rect(0.42, 0.82, 0.74, 0.97, (200, 200, 200))


def name_plate(s, sixteen=False):
    s.rect(0, 0, 1, 1, (255, 255, 255))
    # "BASTRA" in block letters made of bars, 6 letters in a row.
    col = (0, 0, 128) if sixteen else (20, 50, 120)
    bars = {
        "B": [(0, 0, 0.2, 1), (0, 0, 0.8, 0.15), (0, 0.43, 0.8, 0.57), (0, 0.85, 0.8, 1), (0.7, 0, 0.9, 0.5),
              (0.75, 0.5, 1, 1)],
        "A": [(0, 0, 0.2, 1), (0.8, 0, 1, 1), (0, 0, 1, 0.15), (0, 0.45, 1, 0.6)],
        "S": [(0, 0, 1, 0.15), (0, 0, 0.2, 0.55), (0, 0.43, 1, 0.57), (0.8, 0.45, 1, 1), (0, 0.85, 1, 1)],
        "T": [(0, 0, 1, 0.15), (0.4, 0, 0.6, 1)],
        "R": [(0, 0, 0.2, 1), (0, 0, 1, 0.15), (0.8, 0, 1, 0.55), (0, 0.43, 1, 0.57), (0.55, 0.5, 0.75, 1)],
    }
    for i, ch in enumerate("BASTRA"):
        x0 = 0.04 + i * 0.16
        for bx0, by0, bx1, by1 in bars[ch]:
            s.rect(x0 + bx0 * 0.12, 0.15 + by0 * 0.7, x0 + bx1 * 0.12, 0.15 + by1 * 0.7, col)


def logo(s, sixteen=False):
    wall_section(s, sixteen)


def line_strip():
    c = Canvas(72, 18)
    cols = [SOIL, WATER, WALL, (0, 150, 0)]
    for i, col in enumerate(cols):
        c.rect(18 * i + 3, 3, 18 * i + 15, 15, col)
    return c


def tab_picture():
    s = Scaled(20, 20)
    s.rect(0.05, 0.05, 0.95, 0.95, PAGE)
    s.line([(0.05, 0.05), (0.95, 0.05), (0.95, 0.95), (0.05, 0.95), (0.05, 0.05)], 0.06, EDGE)
    s.rect(0.10, 0.40, 0.48, 0.90, SOIL)
    s.rect(0.52, 0.70, 0.90, 0.90, SOIL)
    s.rect(0.46, 0.20, 0.54, 0.90, WALL)
    s.rect(0.54, 0.34, 0.88, 0.40, PROP)
    return s


# ---- tool-bar glyphs, 16 x 16
def g_page(s, fold=True):
    s.poly([(0.2, 0.05), (0.65, 0.05), (0.82, 0.22), (0.82, 0.95), (0.2, 0.95)], PAGE)
    s.line([(0.2, 0.05), (0.65, 0.05), (0.82, 0.22), (0.82, 0.95), (0.2, 0.95), (0.2, 0.05)], 0.07, EDGE)


def g_new(s):
    g_page(s)
    s.circle(0.75, 0.25, 0.18, (255, 210, 0))


def g_open(s):
    s.poly([(0.05, 0.3), (0.4, 0.3), (0.5, 0.4), (0.9, 0.4), (0.9, 0.9), (0.05, 0.9)], (230, 190, 70))
    s.poly([(0.15, 0.5), (1.0, 0.5), (0.9, 0.9), (0.05, 0.9)], (250, 220, 110))


def g_save(s):
    s.rect(0.1, 0.1, 0.9, 0.9, (40, 60, 150))
    s.rect(0.25, 0.1, 0.75, 0.4, PAGE)
    s.rect(0.3, 0.6, 0.7, 0.9, (200, 200, 200))


def g_preview(s):
    g_page(s)
    s.circle(0.5, 0.5, 0.22, (120, 180, 230))
    s.line([(0.65, 0.65), (0.9, 0.9)], 0.12, EDGE)


def g_print(s):
    s.rect(0.25, 0.05, 0.75, 0.4, PAGE)
    s.rect(0.05, 0.4, 0.95, 0.75, (150, 150, 150))
    s.rect(0.25, 0.65, 0.75, 0.95, PAGE)


def g_pagesetup(s):
    g_page(s)
    s.line([(0.3, 0.3), (0.7, 0.3)], 0.06, EDGE)
    s.line([(0.3, 0.5), (0.7, 0.5)], 0.06, EDGE)
    s.line([(0.3, 0.7), (0.6, 0.7)], 0.06, EDGE)


def g_cut(s):
    s.circle(0.3, 0.78, 0.15, (0, 0, 0))
    s.circle(0.7, 0.78, 0.15, (0, 0, 0))
    s.line([(0.35, 0.65), (0.7, 0.05)], 0.08, (100, 100, 100))
    s.line([(0.65, 0.65), (0.3, 0.05)], 0.08, (100, 100, 100))


def g_copy(s):
    s.rect(0.1, 0.1, 0.6, 0.7, PAGE)
    s.line([(0.1, 0.1), (0.6, 0.1), (0.6, 0.7), (0.1, 0.7), (0.1, 0.1)], 0.07, EDGE)
    s.rect(0.4, 0.3, 0.9, 0.9, PAGE)
    s.line([(0.4, 0.3), (0.9, 0.3), (0.9, 0.9), (0.4, 0.9), (0.4, 0.3)], 0.07, EDGE)


def g_paste(s):
    s.rect(0.1, 0.15, 0.7, 0.9, (190, 140, 70))
    s.rect(0.3, 0.05, 0.5, 0.2, (100, 100, 100))
    s.rect(0.45, 0.45, 0.95, 0.95, PAGE)


def g_find(s):
    s.circle(0.4, 0.4, 0.28, (120, 180, 230))
    s.line([(0.6, 0.6), (0.92, 0.92)], 0.14, EDGE)


def g_project(s):
    g_page(s)
    s.rect(0.3, 0.6, 0.72, 0.85, (20, 50, 120))


def g_help(s):
    s.circle(0.5, 0.5, 0.45, (20, 90, 200))
    s.circle(0.5, 0.8, 0.07, PAGE)
    s.line([(0.35, 0.35), (0.5, 0.2), (0.65, 0.35), (0.5, 0.5), (0.5, 0.62)], 0.1, PAGE)


def g_standard(s):
    s.rect(0.15, 0.05, 0.85, 0.95, (240, 230, 200))
    s.line([(0.3, 0.3), (0.7, 0.3)], 0.08, (20, 50, 120))
    s.line([(0.3, 0.5), (0.7, 0.5)], 0.08, (20, 50, 120))
    s.circle(0.65, 0.78, 0.14, PROP)


def g_workbook(s):
    workbook(s)


def g_workbooks(s):
    s.rect(0.25, 0.0, 1.0, 0.6, (200, 200, 200))
    s2 = s
    s2.rect(0.0, 0.3, 0.75, 0.95, PAGE)
    s2.line([(0.0, 0.3), (0.75, 0.3), (0.75, 0.95), (0.0, 0.95), (0.0, 0.3)], 0.06, EDGE)
    s2.rect(0.33, 0.4, 0.40, 0.9, WALL)


def g_stage(s):
    wall_section(s)


def g_ground(s):
    s.poly([(0, 0.5), (1, 0.3), (1, 1), (0, 1)], (0, 150, 0))
    s.poly([(0, 0.6), (1, 0.4), (1, 1), (0, 1)], SOIL)


def g_excavation(s):
    s.rect(0, 0.3, 1, 1, SOIL)
    s.poly([(0.25, 0.3), (0.75, 0.3), (0.65, 0.7), (0.35, 0.7)], SKY)


def g_soil(s):
    s.rect(0.05, 0.2, 0.95, 0.9, SOIL)
    for x, y in ((0.25, 0.4), (0.6, 0.35), (0.4, 0.7), (0.78, 0.7)):
        s.circle(x, y, 0.07, SOIL_DARK)


def g_layer(s):
    s.rect(0, 0.1, 1, 0.4, (220, 190, 120))
    s.rect(0, 0.4, 1, 0.7, SOIL)
    s.rect(0, 0.7, 1, 1.0, (120, 110, 100))


def g_borehole(s):
    s.rect(0.4, 0.05, 0.6, 0.95, SOIL)
    s.rect(0.4, 0.4, 0.6, 0.6, (120, 110, 100))
    s.line([(0.3, 0.05), (0.7, 0.05)], 0.1, EDGE)


def g_water(s):
    s.poly([(0.5, 0.25), (0.65, 0.45), (0.35, 0.45)], WATER)
    s.line([(0.05, 0.6), (0.95, 0.6)], 0.1, WATER)
    s.line([(0.2, 0.78), (0.8, 0.78)], 0.08, WATER)


def g_surcharge(s):
    s.rect(0, 0.8, 1, 1, SOIL)
    for x in (0.2, 0.5, 0.8):
        s.line([(x, 0.1), (x, 0.7)], 0.08, PROP)
        s.poly([(x - 0.1, 0.6), (x + 0.1, 0.6), (x, 0.78)], PROP)


def g_load(s):
    s.line([(0.5, 0.05), (0.5, 0.7)], 0.12, PROP)
    s.poly([(0.3, 0.6), (0.7, 0.6), (0.5, 0.95)], PROP)


def g_wall(s):
    s.rect(0.4, 0.05, 0.6, 0.95, WALL)
    s.rect(0.0, 0.3, 0.4, 0.95, SOIL)


def g_prop(s):
    s.rect(0.05, 0.05, 0.2, 0.95, WALL)
    s.rect(0.8, 0.05, 0.95, 0.95, WALL)
    s.rect(0.2, 0.35, 0.8, 0.48, PROP)


def g_anchor(s):
    s.rect(0.05, 0.05, 0.2, 0.95, WALL)
    s.line([(0.2, 0.3), (0.9, 0.7)], 0.08, EDGE)
    s.circle(0.85, 0.68, 0.12, PROP)


def g_other(s):
    s.line([(0.05, 0.5), (0.95, 0.5)], 0.08, (0, 120, 0))
    s.poly([(0.1, 0.2), (0.3, 0.5), (0.1, 0.5)], (0, 120, 0))
    s.circle(0.7, 0.5, 0.12, (0, 120, 0))


GLYPHS = {
    24331: g_new, 24332: g_open, 24333: g_save, 24340: g_preview, 24337: g_print, 24336: g_pagesetup,
    24322: g_cut, 24323: g_copy, 24324: g_paste, 24351: g_find, 16402: g_project, 16901: g_help,
    16404: g_standard, 16811: g_workbook, 16812: g_workbooks, 16302: g_stage, 16303: g_ground,
    16304: g_excavation, 16305: g_soil, 16306: g_layer, 16307: g_borehole, 16308: g_water,
    16309: g_surcharge, 16310: g_load, 16311: g_wall, 16312: g_prop, 16313: g_anchor, 16314: g_other,
}


def draw(w, h, fn, *args):
    s = Scaled(w, h)
    fn(s, *args)
    return s


def bitmap(n):
    return os.path.join(OUT, "bitmaps", f"{n}.png")


if __name__ == "__main__":
    draw(16, 16, wall_section).save(bitmap(1))
    draw(32, 32, wall_section).save(bitmap(2))
    draw(16, 16, stack).save(bitmap(3))
    draw(32, 32, stack).save(bitmap(4))
    draw(16, 16, workbook).save(bitmap(5))
    draw(32, 32, workbook).save(bitmap(6))
    draw(64, 64, wall_section, True).save(bitmap(1050))
    draw(64, 64, wall_section).save(bitmap(1051))
    draw(128, 32, name_plate, True).save(bitmap(1052))
    draw(128, 32, name_plate).save(bitmap(1053))
    draw(160, 80, logo, True).save(bitmap(1054))
    draw(160, 80, logo).save(bitmap(1055))
    tab_picture().save(bitmap(16261))
    for n, fn in GLYPHS.items():
        draw(16, 16, fn).save(bitmap(n))
    for size in (16, 32, 48, 64, 128):
        draw(size, size, wall_section).save(os.path.join("desktop", "icons", f"bastra32-{size}.png"))
        draw(size, size, stack).save(os.path.join("desktop", "icons", f"bastra-document-{size}.png"))
