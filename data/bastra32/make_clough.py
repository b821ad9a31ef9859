#!/usr/bin/env python3
"""Writes clough.dat, the soft-clay wall movement chart of Clough, Smith and
Sweeney (1989), from its CSV table.

Usage: make_clough.py <clough.csv> [<output folder>]

The CSV table has the system stiffness values EI/(gamma_w h^4) of the columns
in its first row, after a caption cell; each further row starts with a factor
of safety against basal heave and holds the largest horizontal wall movement
at each stiffness, in per cent of the excavation depth.

clough.dat, as the program reads it: a title line; the number of stiffness
columns; the stiffness values, comma-separated, in increasing order; then one
line per factor of safety, in increasing order: the factor and the movement
of each column, comma-separated. Every line is kept under 100 characters. The
numbers are copied as the CSV writes them, never re-rounded.
"""

import csv
import os
import sys

MAX_LINE = 99
LEAST_STIFFNESS, GREATEST_STIFFNESS = 10.0, 3000.0
LEAST_FACTOR, GREATEST_FACTOR = 0.9, 3.0


def fail(text):
    sys.exit("make_clough.py: " + text)


def main(argv):
    if len(argv) not in (2, 3):
        fail("usage: make_clough.py <clough.csv> [<output folder>]")
    with open(argv[1], newline="") as f:
        rows = [r for r in csv.reader(f) if r]
    header, body = rows[0], rows[1:]
    columns = [c.strip() for c in header[1:]]
    stiffness = [float(c) for c in columns]
    if stiffness != sorted(set(stiffness)) or stiffness[0] > LEAST_STIFFNESS or stiffness[-1] < GREATEST_STIFFNESS:
        fail("the stiffness columns must increase and span 10 to 3000")
    factors = [float(r[0]) for r in body]
    if factors != sorted(set(factors)) or factors[0] > LEAST_FACTOR or factors[-1] < GREATEST_FACTOR:
        fail("the factor rows must increase and span 0.9 to 3.0")
    lines = ["Clough, Smith & Sweeney (1989) wall movement chart: % of depth",
             str(len(columns)), ",".join(columns)]
    for r in body:
        values = [v.strip() for v in r]
        if len(values) != len(columns) + 1:
            fail("row %s has %d values, not %d" % (values[0], len(values) - 1, len(columns)))
        for v in values:
            float(v)
        lines.append(",".join(values))
    for line in lines:
        if len(line) > MAX_LINE:
            fail("line too long: " + line)
    out = argv[2] if len(argv) == 3 else os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(out, "clough.dat"), "w", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main(sys.argv)
