#!/usr/bin/env python3
"""Draws corelib's pictures (button glyphs, check-box strip, message icons,
cursors) and
writes them as PNG files into resources/corelib. Run from the repository's
top folder: python3 tools/images/make_corelib_images.py

Every picture is drawn here from simple shapes (lines, circles, polygons),
with 4 x 4 supersampling for smooth edges; the greyed glyph of a pair is
the normal one in light grey."""
import math
import os
import struct
import zlib

OUT = os.path.join("resources", "corelib")
SS = 4  # supersampling


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[(0, 0, 0, 0)] * w for _ in range(h)]

    def cover(self, x, y, inside):
        n = 0
        for i in range(SS):
            for j in range(SS):
                if inside(x + (i + 0.5) / SS, y + (j + 0.5) / SS):
                    n += 1
        return n / (SS * SS)

    def fill(self, inside, color, bbox=None):
        x0, y0, x1, y1 = bbox or (0, 0, self.w, self.h)
        for y in range(max(0, int(y0)), min(self.h, int(math.ceil(y1)))):
            for x in range(max(0, int(x0)), min(self.w, int(math.ceil(x1)))):
                a = self.cover(x, y, inside)
                if a > 0:
                    self.blend(x, y, color, a)

    def blend(self, x, y, color, a):
        r, g, b = color[:3]
        ca = (color[3] if len(color) > 3 else 255) / 255 * a
        R, G, B, A = self.px[y][x]
        A0 = A / 255
        out_a = ca + A0 * (1 - ca)
        if out_a <= 0:
            return
        mix = lambda c, C: (c * ca + C * A0 * (1 - ca)) / out_a
        self.px[y][x] = (round(mix(r, R)), round(mix(g, G)), round(mix(b, B)), round(out_a * 255))

    # shapes -----------------------------------------------------------
    def rect(self, x0, y0, x1, y1, color):
        self.fill(lambda x, y: x0 <= x < x1 and y0 <= y < y1, color, (x0, y0, x1, y1))

    def circle(self, cx, cy, r, color, inner=0.0):
        self.fill(lambda x, y: inner * inner <= (x - cx) ** 2 + (y - cy) ** 2 <= r * r, color,
                  (cx - r - 1, cy - r - 1, cx + r + 1, cy + r + 1))

    def line(self, pts, width, color):
        hw = width / 2
        for (ax, ay), (bx, by) in zip(pts, pts[1:]):
            def inside(x, y, ax=ax, ay=ay, bx=bx, by=by):
                dx, dy = bx - ax, by - ay
                L = dx * dx + dy * dy
                t = 0 if L == 0 else max(0, min(1, ((x - ax) * dx + (y - ay) * dy) / L))
                px, py = ax + t * dx - x, ay + t * dy - y
                return px * px + py * py <= hw * hw
            self.fill(inside, color, (min(ax, bx) - hw - 1, min(ay, by) - hw - 1,
                                      max(ax, bx) + hw + 1, max(ay, by) + hw + 1))

    def polygon(self, pts, color):
        def inside(x, y):
            c = False
            n = len(pts)
            for i in range(n):
                (x1, y1), (x2, y2) = pts[i], pts[(i + 1) % n]
                if (y1 > y) != (y2 > y) and x < (x2 - x1) * (y - y1) / (y2 - y1) + x1:
                    c = not c
            return c
        xs, ys = [p[0] for p in pts], [p[1] for p in pts]
        self.fill(inside, color, (min(xs), min(ys), max(xs) + 1, max(ys) + 1))

    def arc(self, cx, cy, r, a0, a1, width, color, steps=24):
        pts = [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * i / steps)),
                cy + r * math.sin(math.radians(a0 + (a1 - a0) * i / steps))) for i in range(steps + 1)]
        self.line(pts, width, color)

    def greyed(self):
        g = Canvas(self.w, self.h)
        for y in range(self.h):
            for x in range(self.w):
                r, gg, b, a = self.px[y][x]
                lum = round(0.3 * r + 0.59 * gg + 0.11 * b)
                v = 128 + lum // 2
                g.px[y][x] = (v, v, v, a)
        return g

    def mono(self):
        """Black and white only (cursors): opaque pixels become pure black or white."""
        m = Canvas(self.w, self.h)
        for y in range(self.h):
            for x in range(self.w):
                r, g, b, a = self.px[y][x]
                if a < 128:
                    continue
                v = 255 if (r + g + b) / 3 > 127 else 0
                m.px[y][x] = (v, v, v, 255)
        return m

    def save(self, path):
        raw = b"".join(b"\0" + bytes(c for p in row for c in p) for row in self.px)
        def chunk(t, d):
            return struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d) & 0xFFFFFFFF)
        png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(png)


BLACK = (0, 0, 0)
WHITE = (255, 255, 255)


def tick(c, color=(0, 150, 0), ox=0):
    c.line([(ox + 4, 10.5), (ox + 8, 15), (ox + 16, 4.5)], 3.2, color)


def glyph_pair(n, draw):
    c = Canvas(20, 20)
    draw(c)
    c.save(os.path.join(OUT, "bitmaps", f"{n}.png"))
    c.greyed().save(os.path.join(OUT, "bitmaps", f"{n + 1}.png"))


def ok(c):
    tick(c)


def cancel(c):
    red = (200, 0, 0)
    c.line([(4.5, 4.5), (15.5, 15.5)], 3.2, red)
    c.line([(15.5, 4.5), (4.5, 15.5)], 3.2, red)


def help_(c):
    cyan = (0, 160, 200)
    c.arc(10, 7, 4, 180, 405, 2.6, cyan)
    c.line([(12.8, 9.8), (10, 12), (10, 13.5)], 2.6, cyan)
    c.circle(10, 17, 1.6, cyan)


def no_entry(c):
    c.circle(10, 10, 8.5, (200, 0, 0))
    c.rect(4.5, 8.5, 15.5, 11.5, WHITE)


def wand(c):
    c.line([(3, 17), (12, 8)], 2.4, (60, 40, 20))
    c.line([(11, 9), (13, 7)], 2.4, WHITE)
    star = []
    for i in range(10):
        r = 4.2 if i % 2 == 0 else 1.8
        a = math.radians(-90 + 36 * i)
        star.append((15 + r * math.cos(a), 5 + r * math.sin(a)))
    c.polygon(star, (230, 190, 0))


def torch(c):
    c.polygon([(11, 6), (19, 1), (19, 19), (11, 14)], (255, 240, 120, 200))
    c.rect(2, 7, 9, 13, (70, 70, 90))
    c.rect(9, 5.5, 12, 14.5, (120, 120, 140))
    c.rect(3, 8.5, 8, 9.5, (150, 150, 170))


def bolt(c):
    c.polygon([(12, 1), (4, 11), (9, 11), (7, 19), (16, 8), (11, 8), (14, 1)], (240, 200, 0))
    c.line([(12, 1), (4, 11), (9, 11), (7, 19), (16, 8), (11, 8), (14, 1), (12, 1)], 0.8, (150, 110, 0))


def all_objects(c):
    c.rect(2, 11, 9, 18, (150, 100, 50))
    c.circle(14, 14, 4, (0, 110, 200))
    c.polygon([(10, 2), (16, 10), (4, 10)], (0, 150, 0))


# Message icons: 16 x 16 for the kinds of message, 20 x 20 for a group.
def information_icon(c):
    c.circle(8, 8, 7.5, (20, 90, 200))
    c.circle(8, 4.3, 1.4, WHITE)
    c.rect(6.9, 6.6, 9.1, 12.6, WHITE)
    c.rect(5.9, 11.4, 10.1, 12.6, WHITE)


def warning_icon(c):
    c.polygon([(8, 0.6), (15.6, 15), (0.4, 15)], (110, 80, 0))
    c.polygon([(8, 2.4), (14.2, 14), (1.8, 14)], (250, 210, 0))
    c.polygon([(7, 5.5), (9, 5.5), (8.6, 10.5), (7.4, 10.5)], BLACK)
    c.circle(8, 12.3, 1.05, BLACK)


def error_icon(c):
    c.circle(8, 8, 7.5, (200, 20, 20))
    c.line([(5, 5), (11, 11)], 2.2, WHITE)
    c.line([(11, 5), (5, 11)], 2.2, WHITE)


def calculation_icon(c):
    flash = [(10, 0.5), (3, 9), (7.2, 9), (5, 15.5), (13, 6), (8.8, 6), (11.5, 0.5)]
    c.polygon(flash, (250, 210, 0))
    c.line(flash + [flash[0]], 0.7, (150, 110, 0))


def compound_icon(c):
    page = [(3, 1.5), (13, 1.5), (17, 5.5), (17, 18.5), (3, 18.5)]
    c.polygon(page, (90, 90, 90))
    c.polygon([(4, 2.5), (12.5, 2.5), (16, 6), (16, 17.5), (4, 17.5)], WHITE)
    c.polygon([(12.5, 2.5), (16, 6), (12.5, 6)], (190, 190, 190))
    c.rect(9, 7.5, 11, 15.5, (0, 130, 0))
    c.rect(6, 10.5, 14, 12.5, (0, 130, 0))


def check_strip():
    c = Canvas(40, 20)
    for ox in (0, 20):
        c.rect(ox + 3, 3, ox + 17, 17, (128, 128, 128))
        c.rect(ox + 4, 4, ox + 16, 16, WHITE)
    c.line([(5.5, 10), (8.5, 13.5), (14.5, 6)], 2.2, BLACK)
    c.save(os.path.join(OUT, "bitmaps", "1.png"))


ARROW = [(1, 1), (1, 17), (5, 13), (8, 20), (10.5, 19), (7.5, 12), (13, 12)]


def cursor(n, draw, hot):
    c = Canvas(32, 32)
    draw(c)
    c.mono().save(os.path.join(OUT, "cursors", f"{n}.png"))
    with open(os.path.join(OUT, "cursors", f"{n}.hot"), "w") as f:
        f.write(f"{hot[0]} {hot[1]}\n")


def arrow(c):
    c.polygon([(x - 0.6, y - 0.6) for x, y in ARROW], BLACK)
    c.polygon([(1.6, 3), (1.6, 14.6), (5.2, 11.2), (8.4, 18.4), (9.2, 18), (6.2, 11), (10.6, 11)], WHITE)


def drop(c):
    arrow(c)
    c.rect(17, 18, 27, 28, BLACK)
    c.rect(18, 19, 26, 27, WHITE)
    c.line([(22, 9), (22, 15)], 1.2, BLACK)
    c.line([(19.5, 12.5), (22, 15), (24.5, 12.5)], 1.2, BLACK)


def copy(c):
    drop(c)
    c.rect(19, 22, 25, 24, BLACK)
    c.rect(21, 20, 23, 26, BLACK)


def no_drop(c):
    c.circle(9.5, 9.5, 8.5, BLACK, inner=5.8)
    c.circle(9.5, 9.5, 5.8, WHITE)
    c.line([(5.5, 13.5), (13.5, 5.5)], 2.6, BLACK)


def help_cursor(c):
    arrow(c)
    c.arc(22, 8, 4.5, 180, 405, 2.6, BLACK)
    c.line([(25.2, 11.2), (22, 13.5), (22, 16)], 2.6, BLACK)
    c.circle(22, 20, 1.6, BLACK)


SKY = (150, 200, 245)
GROUND = (70, 160, 60)
ARROW_INK = (20, 20, 20)


def reference_picture(n, down):
    """16 x 16 pictures of the depth buddy: a sky band over green ground,
    and an arrow from the datum line down into the ground (depth) or from
    the ground up into the sky (level)."""
    c = Canvas(16, 16)
    c.rect(0, 0, 16, 6, SKY)
    c.rect(0, 6, 16, 16, GROUND)
    c.line([(0, 6), (16, 6)], 1.0, (40, 90, 30))
    if down:
        c.line([(8, 2), (8, 11.5)], 1.6, ARROW_INK)
        c.polygon([(4.5, 10), (11.5, 10), (8, 14.5)], ARROW_INK)
    else:
        c.line([(8, 14), (8, 4.5)], 1.6, ARROW_INK)
        c.polygon([(4.5, 6), (11.5, 6), (8, 1.5)], ARROW_INK)
    c.save(os.path.join(OUT, "bitmaps", "%d.png" % n))


if __name__ == "__main__":
    reference_picture(1033, True)
    reference_picture(1034, False)
    check_strip()
    for n, draw in ((1001, ok), (1004, cancel), (1007, help_), (1010, no_entry), (1013, wand),
                    (1016, torch), (1019, bolt)):
        glyph_pair(n, draw)
    c = Canvas(20, 20)
    all_objects(c)
    c.save(os.path.join(OUT, "bitmaps", "1063.png"))
    for n, size, draw in ((1058, 16, information_icon), (1059, 16, warning_icon),
                          (1060, 16, error_icon), (1061, 16, calculation_icon),
                          (1062, 20, compound_icon)):
        c = Canvas(size, size)
        draw(c)
        c.save(os.path.join(OUT, "bitmaps", f"{n}.png"))
    cursor(1, drop, (1, 1))
    cursor(2, no_drop, (9, 9))
    cursor(3, copy, (1, 1))
    cursor(4, help_cursor, (1, 1))
