#!/usr/bin/env python3
"""Reads the sample workbooks back with openpyxl, an .xlsx reader of its own,
and checks what the export promised: values, number formats, the hidden
column, the frozen panes and the worksheet names."""
import os
import subprocess
import sys

import openpyxl

program, folder = sys.argv[1], sys.argv[2]
os.makedirs(folder, exist_ok=True)
subprocess.run([program, folder], check=True)

failures = []


def check(what, got, expected):
    if got != expected:
        failures.append(f"{what}: got {got!r}, expected {expected!r}")


book = openpyxl.load_workbook(os.path.join(folder, "table.xlsx"))
check("sheet count", len(book.worksheets), 1)
ws = book.worksheets[0]
# A worksheet name holds at most 31 characters.
check("title", ws.title, "Earth Pressures With Maximized Safety Factors"[:31])
check("heading", [ws.cell(r, 2).value for r in range(1, 5)], ["Unfactored", "Bending", "Moment", "kNm/m"])
check("empty heading cell", ws.cell(4, 4).value, None)
# Each value as its column shows it (places 2, 3, 0 and 2), half away
# from zero: the workbook holds the decimals the table shows.
expected = [[0.0, 0.0, 13.0, 0.25], [1.5, -250.123, -8.0, 0.5], [3.25, 1234.568, 3.0, 0.75],
            [4.61, 0.3, -3.0, 0.13]]
for r, row in enumerate(expected):
    for c, value in enumerate(row):
        check(f"value {r + 5},{c + 1}", ws.cell(r + 5, c + 1).value, value)
for c, places in enumerate([2, 3, 0, 2]):
    digits = "0" + ("." + "0" * places if places else "")
    fmt = f"[BLACK]{digits};[RED]-{digits};[BLACK]{digits}"
    check(f"format of column {c + 1}", ws.cell(6, c + 1).number_format, fmt)
check("alignment", ws.cell(6, 2).alignment.horizontal, "right")
check("fill", ws.cell(1, 2).fill.fgColor.rgb[-6:], "C0C0C0")
check("left border", ws.cell(2, 2).border.left.style, "thin")
check("left border colour", ws.cell(2, 2).border.left.color.rgb[-6:], "808080")
check("top border of the first row", ws.cell(1, 2).border.top.style, "thin")
check("no top border below it", ws.cell(2, 2).border.top.style, None)
check("bottom border of the last row", ws.cell(4, 2).border.bottom.style, "thin")
check("hidden row 6", ws.row_dimensions[6].hidden, True)
check("row 7 shown", ws.row_dimensions[7].hidden, False)
check("hidden column C", ws.column_dimensions["C"].hidden, True)
check("column B shown", ws.column_dimensions["B"].hidden, False)
# Fitted to "1234.568" (8 digits) plus half a digit either side, or the
# heading "Unfactored" (10 characters) plus one: 11 digits wide.
# (The file adds the cell padding to the width, under one digit.)
width = ws.column_dimensions["B"].width
check(f"fitted width of B ({width})", 11 <= width < 12, True)
check("frozen panes", ws.freeze_panes, "B5")

names = openpyxl.load_workbook(os.path.join(folder, "names.xlsx"))
check("cleaned title", names.worksheets[0].title, "Forces kNm Stage 12 final")
check("value of the second book", names.worksheets[0].cell(1, 1).value, 1)

if failures:
    print("\n".join(failures))
    sys.exit(1)
print("workbooks read back as written")
