#!/usr/bin/env python3
"""Writes the twelve soil property files (gravel.qdb ... custsoil.qdb) from
the CSV tables they were prepared in, and checks what the program's reader
relies on.

Usage: make_soils.py <folder of the soils-*.csv tables> [<output folder>]

CSV columns: block, index, text, ext_min, norm_min, default, norm_max,
ext_max, unit, basis. "Classes" and "States" rows carry a descriptor text;
every other row is one entry of a property block, in the file's units
(kg/m3, degrees, Pa, Pa per metre). The numbers are copied as they are
written in the CSV files, never re-rounded.

The .qdb layout: a block starts at its key line. A descriptor block has a
line with the count and then one descriptor a line; a property block has
one entry a line, "ExtMin,NormMin,Default,NormMax,ExtMax", entry 0 first.

Checks (any failure stops the script and writes nothing):
  - every block holds exactly the entries its soil type reads (COUNTS);
  - the five numbers of every entry ascend (each not below the one before);
  - every line is shorter than 100 characters (the reader refuses longer);
  - no descriptor equals a key line without regard to case, so that a
    descriptor can never be taken for the start of a block;
  - each default pair has the dry density not above the wet density.
"""

import csv
import os
import sys

# Entries per block and descriptor counts, by file stem: dry and wet
# density, each friction block, each cohesion block, undrained strength
# and strength increase, classes, states (None: no such block).
COUNTS = {
    "gravel":   (8, 8, 1, None, 8, 8),
    "sand":     (8, 8, 1, None, 8, 8),
    "gransilt": (1, 8, 1, None, 4, 8),
    "chsvsilt": (1, 3, 1, 7, 3, 7),
    "clay":     (7, 7, 2, 7, 7, 7),
    "organic":  (5, 5, None, 7, 5, 7),
    "granfill": (9, 9, None, None, 9, 3),
    "chsvfill": (1, 1, None, 7, 1, 7),
    "chalk":    (7, 7, 5, None, 7, 1),
    "rock":     (2, 2, 2, None, 2, 1),
    "rivrsoil": (3, 3, None, 3, 3, 3),
    "custsoil": (1, 1, 1, 1, 1, 1),
}

PROPERTY_BLOCKS = ["Dry Density", "Wet Density", "Peak Friction", "Critical State Friction",
                   "Peak Cohesion", "Critical State Cohesion", "Undrained Strength", "Strength Increase"]
DESCRIPTOR_BLOCKS = ["Classes", "States"]
KEYS = PROPERTY_BLOCKS + DESCRIPTOR_BLOCKS
MAX_LINE = 99


def fail(msg):
    raise SystemExit("make_soils.py: " + msg)


def expected_counts(stem):
    dens, fric, coh, und, ncls, nsta = COUNTS[stem]
    return {"Dry Density": dens, "Wet Density": dens,
            "Peak Friction": fric, "Critical State Friction": fric,
            "Peak Cohesion": coh, "Critical State Cohesion": coh,
            "Undrained Strength": und, "Strength Increase": und,
            "Classes": ncls, "States": nsta}


def number(text, where):
    try:
        v = float(text)
    except ValueError:
        fail(f"{where}: {text!r} is not a number")
    if v != v or v in (float("inf"), float("-inf")):
        fail(f"{where}: {text!r} is not a finite number")
    return v


def read_csv(path):
    blocks = {}
    with open(path, newline="", encoding="ascii") as f:
        for n, row in enumerate(csv.DictReader(f), start=2):
            where = f"{os.path.basename(path)}:{n}"
            block = row["block"]
            if block not in KEYS:
                fail(f"{where}: unknown block {block!r}")
            index = int(row["index"])
            entries = blocks.setdefault(block, {})
            if index in entries:
                fail(f"{where}: entry {index} of {block!r} given twice")
            if block in DESCRIPTOR_BLOCKS:
                entries[index] = row["applies_to_or_text"]
            else:
                texts = [row[k].strip() for k in ("ext_min", "norm_min", "default", "norm_max", "ext_max")]
                values = [number(t, where) for t in texts]
                if any(b < a for a, b in zip(values, values[1:])):
                    fail(f"{where}: the numbers of {block!r} entry {index} do not ascend")
                entries[index] = (texts, values)
    return blocks


def check(stem, blocks):
    for block, want in expected_counts(stem).items():
        have = blocks.get(block, {})
        if want is None:
            if have:
                fail(f"{stem}: block {block!r} is never read by this type")
            continue
        if sorted(have) != list(range(want)):
            fail(f"{stem}: block {block!r} has entries {sorted(have)}, expected 0 to {want - 1}")
    lower_keys = {k.lower() for k in KEYS}
    for block in DESCRIPTOR_BLOCKS:
        for i, text in blocks[block].items():
            if text.strip().lower() in lower_keys or text.lower() in lower_keys:
                fail(f"{stem}: descriptor {i} of {block!r} reads as a key line: {text!r}")
            if text != text.strip() or not text:
                fail(f"{stem}: descriptor {i} of {block!r} has blanks at an end or is empty")
    dry, wet = blocks["Dry Density"], blocks["Wet Density"]
    for i in dry:
        if dry[i][1][2] > wet[i][1][2]:
            fail(f"{stem}: default dry density of entry {i} is above the wet density")


def render(blocks):
    lines = []
    for block in DESCRIPTOR_BLOCKS:
        texts = blocks[block]
        lines.append(block)
        lines.append(str(len(texts)))
        lines.extend(texts[i] for i in range(len(texts)))
    for block in PROPERTY_BLOCKS:
        if block not in blocks:
            continue
        lines.append(block)
        entries = blocks[block]
        lines.extend(",".join(entries[i][0]) for i in range(len(entries)))
    for n, line in enumerate(lines, start=1):
        if len(line) > MAX_LINE:
            fail(f"line {n} ({line[:30]}...) is {len(line)} characters long")
        line.encode("ascii")
    return "\n".join(lines) + "\n"


def main(argv):
    if len(argv) < 2:
        fail("usage: make_soils.py <folder of the soils-*.csv tables> [<output folder>]")
    src = argv[1]
    out = argv[2] if len(argv) > 2 else os.path.dirname(os.path.abspath(__file__))
    texts = {}
    for stem in COUNTS:
        blocks = read_csv(os.path.join(src, f"soils-{stem}.csv"))
        check(stem, blocks)
        texts[stem] = render(blocks)
    for stem, text in texts.items():
        with open(os.path.join(out, f"{stem}.qdb"), "w", newline="\n", encoding="ascii") as f:
            f.write(text)
    print(f"wrote {len(texts)} files to {out}")


if __name__ == "__main__":
    main(sys.argv)
