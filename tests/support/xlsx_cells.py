#!/usr/bin/env python3
"""Prints the first sheet of a workbook as JSON for the tests: its cells with their types,
the header row's boldness, the frozen panes and the column widths.

openpyxl reads the layout and proves the file well-formed. The cells are read from the
sheet's XML here, because openpyxl decodes only some "_xHHHH_" escapes of a text; a
spreadsheet decodes every one of them into the character HHHH, and so does this reader.
"""
import json
import re
import sys
import zipfile
import xml.etree.ElementTree as ElementTree

import openpyxl
from openpyxl.utils import get_column_letter
from openpyxl.utils.cell import coordinate_to_tuple

MAIN = "{http://schemas.openxmlformats.org/spreadsheetml/2006/main}"
ESCAPED_CHARACTER = re.compile(r"_x([0-9A-Fa-f]{4})_")


def decoded(text):
    return ESCAPED_CHARACTER.sub(lambda match: chr(int(match.group(1), 16)), text)


def text_of(element):
    return decoded("".join(t.text or "" for t in element.iter(MAIN + "t")))


def cells_of(path, sheet_index):
    with zipfile.ZipFile(path) as archive:
        strings = []
        if "xl/sharedStrings.xml" in archive.namelist():
            table = ElementTree.fromstring(archive.read("xl/sharedStrings.xml"))
            strings = [text_of(item) for item in table.iter(MAIN + "si")]
        sheet = ElementTree.fromstring(
            archive.read("xl/worksheets/sheet%d.xml" % (sheet_index + 1)))
    cells = {}
    for cell in sheet.iter(MAIN + "c"):
        kind = cell.get("t", "n")
        value = cell.find(MAIN + "v")
        if kind == "s":
            cells[cell.get("r")] = {"type": "text", "value": strings[int(value.text)]}
        elif kind == "inlineStr":
            cells[cell.get("r")] = {"type": "text", "value": text_of(cell)}
        elif kind == "n" and value is not None:
            cells[cell.get("r")] = {"type": "number", "value": float(value.text)}
        elif value is not None:
            cells[cell.get("r")] = {"type": kind, "value": value.text}
    return cells


def main():
    path = sys.argv[1]
    workbook = openpyxl.load_workbook(path)
    sheet = workbook.worksheets[0]
    columns = sheet.max_column
    cells = cells_of(path, 0)
    rows = [[None] * columns for _ in range(sheet.max_row)]
    for reference, cell in cells.items():
        row, column = coordinate_to_tuple(reference)
        rows[row - 1][column - 1] = cell
    print(json.dumps({
        "sheets": len(workbook.worksheets),
        "title": sheet.title,
        "frozen": sheet.freeze_panes,
        "bold": [bool(cell.font and cell.font.b) for cell in sheet[1]],
        "widths": [sheet.column_dimensions[get_column_letter(k + 1)].width
                   for k in range(columns)],
        "rows": rows,
    }))


main()
