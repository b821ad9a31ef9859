#!/usr/bin/env python3
"""Draws idelib's pictures into resources/idelib/bitmaps/, and the stand-in
of the main program's messages tab picture that idelib's tests load from
their test module, into workspace/tests/res/bitmaps/. Run from the
repository's top folder: python3 tools/images/make_idelib_images.py

16114: the picture of a list page's lines, 20 x 20 in the sixteen standard
colours: a grey bar hatched with dark grey diagonals, on white.
16299 (test stand-in): a tab picture, 20 x 20: a speech bubble holding
three lines of text.
Cursors 100 and 101 (test stand-ins), 32 x 32 with the hot spot at (8, 11):
a horizontal bar with arrows up and down, a vertical bar with arrows to the
left and right."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_corelib_images as core  # noqa: E402
import make_site_images as site  # noqa: E402

Canvas = core.Canvas


def hatched_bar():
    c = Canvas(20, 20)
    c.rect(0, 0, 20, 20, (255, 255, 255))
    c.rect(2, 6, 18, 14, (192, 192, 192))
    for x in range(-6, 20, 4):
        c.line([(x, 14), (x + 8, 6)], 1.0, (128, 128, 128))
    c.rect(0, 0, 20, 6, (255, 255, 255))
    c.rect(0, 14, 20, 20, (255, 255, 255))
    c.rect(0, 0, 2, 20, (255, 255, 255))
    c.rect(18, 0, 20, 20, (255, 255, 255))
    return c


def messages_tab():
    c = Canvas(20, 20)
    c.rect(1, 2, 19, 14, (255, 255, 255))
    c.polygon([(4, 13), (9, 13), (4, 18)], (255, 255, 255))
    for y in (4, 7, 10):
        c.rect(3, y, 17, y + 1, (0, 0, 128))
    return c


def bar_cursor(c, vertical):
    # Drawn about the hot spot (8, 11).
    def p(dx, dy):
        return (8 + dy, 11 + dx) if vertical else (8 + dx, 11 + dy)
    black = (0, 0, 0)
    x0, y0 = p(-7, -1)
    x1, y1 = p(7, 1)
    c.rect(min(x0, x1), min(y0, y1), max(x0, x1) + 1, max(y0, y1) + 1, black)
    for s in (-1, 1):
        c.polygon([p(-3, 3 * s), p(3, 3 * s), p(0, 7 * s)], black)


def save_cursor(c, path, hot):
    c.mono().save(path + ".png")
    with open(path + ".hot", "w") as f:
        f.write(f"{hot[0]} {hot[1]}\n")


def main():
    out = os.path.join("resources", "idelib", "bitmaps")
    os.makedirs(out, exist_ok=True)
    site.to16(hatched_bar()).save(os.path.join(out, "16114.png"))
    test = os.path.join("workspace", "tests", "res", "bitmaps")
    os.makedirs(test, exist_ok=True)
    site.to16(messages_tab()).save(os.path.join(test, "16299.png"))
    cursors = os.path.join("workspace", "tests", "res", "cursors")
    os.makedirs(cursors, exist_ok=True)
    for n, vertical in ((100, False), (101, True)):
        c = Canvas(32, 32)
        bar_cursor(c, vertical)
        save_cursor(c, os.path.join(cursors, str(n)), (8, 11))


if __name__ == "__main__":
    main()
