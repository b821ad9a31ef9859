#!/usr/bin/env python3
"""Writes the earth pressure coefficient tables packshaw.qdb, caquot.qdb and
kerisel.qdb from the CSV tables they were prepared in.

Usage: make_tables.py <folder of the CSV tables> [<output folder>]

Every CSV table has the friction angles (degrees) in its first row, after a
caption cell; each further row starts with one value of the secondary
argument and holds the coefficient at each friction angle. The numbers are
copied as they are written in the CSV files, never re-rounded.

The .qdb layout, read as a strict grid: a table starts at a line that holds
exactly its name; then a line with the number of friction angles and the
number of secondary values; the friction angles, the secondary values and the
grid, one secondary value after another, each list starting on a new line and
ending at a line end (long lists are wrapped). Lines before and between tables
are ignored: comments here start with '#', so that none can equal a table name
nor be taken for a further row. Lines are kept under 100 characters.
"""

import csv
import math
import os
import sys

MAX_LINE = 90


def read_csv(path):
    with open(path, newline="") as f:
        rows = [r for r in csv.reader(f) if r]
    primary = [c.strip() for c in rows[0][1:]]
    secondary = []
    grid = []
    for r in rows[1:]:
        secondary.append(r[0].strip())
        values = [c.strip() for c in r[1:]]
        if len(values) != len(primary):
            raise SystemExit(f"{path}: row {r[0]} has {len(values)} values, "
                             f"expected {len(primary)}")
        for v in values:
            x = float(v)
            if not (x == x) or x in (float("inf"), float("-inf")) or x <= 0:
                raise SystemExit(f"{path}: bad value {v!r} in row {r[0]}")
        grid.append(values)
    for seq, what in ((primary, "friction angles"), (secondary, "secondary values")):
        nums = [float(x) for x in seq]
        if any(b <= a for a, b in zip(nums, nums[1:])):
            raise SystemExit(f"{path}: {what} do not ascend")
    return primary, secondary, grid


def smooth_wall_reduction(kp_table, r_table):
    """The caquot.qdb reduction factors for a smooth wall (delta/phi = 0),
    checked against the exact log-spiral value for delta = 0, which is
    Rankine's tan^2(45 + phi/2) on level ground: R(0) = tan^2(45 + phi/2) /
    Kp(delta = phi, level). A published factor that differs from it by more
    than half a unit of its last printed digit is replaced by the exact one
    (six significant digits). Returns the corrected table and the friction
    angles corrected."""
    kp_primary, kp_secondary, kp_grid = kp_table
    primary, secondary, grid = r_table
    if kp_primary != primary:
        raise SystemExit("caquot_Kp.csv and caquot_R.csv have different friction angles")
    level = [float(v) for v in kp_grid[[float(x) for x in kp_secondary].index(0.0)]]
    row = [float(x) for x in secondary].index(0.0)
    corrected, changed = list(grid[row]), []
    for i, (phi, text) in enumerate(zip(primary, grid[row])):
        exact = math.tan(math.radians(45 + float(phi) / 2)) ** 2 / level[i]
        digits = len(text.split(".")[1]) if "." in text else 0
        if abs(float(text) - exact) > 0.5 * 10 ** -digits:
            corrected[i] = f"{exact:.6g}"
            changed.append(phi)
    grid = list(grid)
    grid[row] = corrected
    return (primary, secondary, grid), changed


def wrap(numbers):
    """Numbers separated by blanks, in lines of at most MAX_LINE characters."""
    lines, line = [], ""
    for n in numbers:
        if line and len(line) + 1 + len(n) > MAX_LINE:
            lines.append(line)
            line = n
        else:
            line = f"{line} {n}" if line else n
    if line:
        lines.append(line)
    return lines


def table_lines(name, primary, secondary, grid, comment):
    # Only lines before the name may be comments: after it the reader takes
    # numbers in free form, so the counts, both argument lists and the grid
    # (one secondary value after another, each starting on a new line).
    out = [f"# {comment}", name, f"{len(primary)} {len(secondary)}"]
    out += wrap(primary)
    out += wrap(secondary)
    for row in grid:
        out += wrap(row)
    return out


def write(path, lines):
    for i, l in enumerate(lines, 1):
        if len(l) > 99:
            raise SystemExit(f"{path}:{i}: line longer than 99 characters")
    with open(path, "w", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


def header(title, notes):
    out = [f"# {title}", "# Written by make_tables.py; see README.md for the sources."]
    out += [f"# {n}" for n in notes]
    return out + ["#"]


def main():
    if len(sys.argv) not in (2, 3):
        raise SystemExit(__doc__)
    src = sys.argv[1]
    dst = sys.argv[2] if len(sys.argv) == 3 else os.path.dirname(os.path.abspath(__file__))

    # packshaw.qdb: horizontal components, level ground.
    lines = header("Packshaw earth pressure coefficients (horizontal components, level ground)",
                   ["APPROXIMATION of the published tables: Ka by Coulomb's wedge,",
                    "Kp by a log-spiral limit-equilibrium solution times cos(delta).",
                    "sand: friction 25..40 deg by wall friction delta in degrees;",
                    "clay: friction 0..25 deg by the ratio delta/phi."])
    for name, csvname, what in (
            ("@Ka(sand)", "packshaw_Ka_sand.csv", "active, granular soils, by delta (deg)"),
            ("@Kp(sand)", "packshaw_Kp_sand.csv", "passive, granular soils, by delta (deg)"),
            ("@Ka(clay)", "packshaw_Ka_clay.csv", "active, cohesive soils, by delta/phi"),
            ("@Kp(clay)", "packshaw_Kp_clay.csv", "passive, cohesive soils, by delta/phi")):
        lines += table_lines(name, *read_csv(os.path.join(src, csvname)), what)
    write(os.path.join(dst, "packshaw.qdb"), lines)

    # caquot.qdb: total passive coefficient at delta = phi, and its reduction.
    lines = header("Caquot & Kerisel passive earth pressure coefficients",
                   ["@Kp: total coefficient for delta = phi, by slope ratio beta/phi;",
                    "@R: reduction factor for wall friction, by delta/phi.",
                    "The program takes the horizontal component (times cos delta)."])
    kp = read_csv(os.path.join(src, "caquot_Kp.csv"))
    r, changed = smooth_wall_reduction(kp, read_csv(os.path.join(src, "caquot_R.csv")))
    lines += table_lines("@Kp", *kp, "passive, delta = phi, total, by beta/phi")
    lines += table_lines("@R", *r, "reduction factor, by delta/phi; the delta = 0 row "
                         "gives Rankine's Kp")
    print(f"caquot.qdb: smooth-wall reduction corrected at phi = {', '.join(changed)}")
    write(os.path.join(dst, "caquot.qdb"), lines)

    # kerisel.qdb: index blocks, then one table per wall-friction ratio.
    index = {"@Ka": [], "@Kp": []}
    with open(os.path.join(src, "kerisel_index.csv"), newline="") as f:
        for r in csv.DictReader(f):
            index[r["key"]].append((int(r["index"]), r["ratio"].strip(), r["table"], r["csv"]))
    lines = header("Kerisel & Absi earth pressure coefficients (total coefficients)",
                   ["Index blocks @Ka and @Kp: the wall-friction ratios, ascending;",
                    "the ratio of index i has the table <key>(i), by slope ratio beta/phi.",
                    "Passive ratios are negative (-delta/phi).",
                    "The program takes the horizontal component (times cos delta)."])
    for key in ("@Ka", "@Kp"):
        entries = sorted(index[key])
        if [e[0] for e in entries] != list(range(len(entries))):
            raise SystemExit(f"kerisel_index.csv: {key} indices are not 0..n-1")
        ratios = [e[1] for e in entries]
        nums = [float(r) for r in ratios]
        if any(b <= a for a, b in zip(nums, nums[1:])):
            raise SystemExit(f"kerisel_index.csv: {key} ratios do not ascend")
        lines += [f"# index block: {'delta/phi' if key == '@Ka' else '-delta/phi'}", key,
                  str(len(ratios))] + wrap(ratios)
    for key in ("@Ka", "@Kp"):
        for i, ratio, table, csvname in sorted(index[key]):
            if table != f"{key}({i})":
                raise SystemExit(f"kerisel_index.csv: table {table} has index {i}")
            lines += table_lines(table, *read_csv(os.path.join(src, csvname)),
                                 f"{'active' if key == '@Ka' else 'passive'}, "
                                 f"wall-friction ratio {ratio}, total, by beta/phi")
    write(os.path.join(dst, "kerisel.qdb"), lines)


if __name__ == "__main__":
    main()
