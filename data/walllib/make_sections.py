#!/usr/bin/env python3
"""Writes the sheet-pile section database sections.qdb from the CSV table
of sections it was prepared in.

Usage: make_sections.py <sections.csv> [<output folder>]

The CSV has one row per section: range, name, b_mm, h_mm, d_mm, t_mm, f_mm,
additional_mm, perimeter_m, area_cm2_per_m, mass_kg_per_m, mass_kg_per_m2,
inertia_cm4_per_m, modulus_cm3_per_m, then notes and checks that are not
written. The .qdb layout: a line "[" range "]" per range, in the order the
ranges first appear, directly followed by one line per section of it,
name "=" values joined by commas: 12 values in the Brannock block (with the
additional dimension of a Z section), 11 in the others. b and h are whole
millimetres. LF line ends, no blank line, no comment (a blank line would
hide the record after it from the look-up, and the file has no comment
syntax). The numbers are copied as they are written in the CSV file.
"""

import csv
import os
import sys

COLUMNS = ["b_mm", "h_mm", "d_mm", "t_mm", "f_mm", "additional_mm", "perimeter_m",
           "area_cm2_per_m", "mass_kg_per_m", "mass_kg_per_m2", "inertia_cm4_per_m",
           "modulus_cm3_per_m"]
MAX_VALUES = 99  # characters after the "=" that the reader accepts


def record(row):
    brannock = row["range"] == "Brannock"
    values = []
    for col in COLUMNS:
        if col == "additional_mm" and not brannock:
            continue
        v = row[col].strip()
        if col in ("b_mm", "h_mm") and not v.isdigit():
            sys.exit("%s: %s must be whole millimetres, not %r" % (row["name"], col, v))
        float(v)  # a number, or the script stops
        values.append(v)
    text = ",".join(values)
    name = row["name"]
    if len(text) > MAX_VALUES or any(c in name for c in "=[]") or name != name.strip():
        sys.exit("%s: cannot be written as a record" % name)
    return name + "=" + text


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    out_dir = sys.argv[2] if len(sys.argv) > 2 else os.path.dirname(os.path.abspath(__file__))
    with open(sys.argv[1], newline="") as f:
        rows = list(csv.DictReader(f))
    blocks = {}
    for row in rows:
        blocks.setdefault(row["range"], []).append(row)
    names = [r["name"] for r in rows]
    if len(set(names)) != len(names):
        sys.exit("section names must be unique across the file")
    lines = []
    for rng, members in blocks.items():
        lines.append("[" + rng + "]")
        lines.extend(record(r) for r in members)
    with open(os.path.join(out_dir, "sections.qdb"), "w", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
