#!/usr/bin/python3
# Reads an .xlsx file with openpyxl (an independent reader) and prints what the tests check as
# JSON: per sheet its name, the widths of the columns the file sets, and every cell with its
# type, value, bold flag and number format.
import json
import sys
import datetime
import openpyxl
from openpyxl.utils import get_column_letter

def main(path):
    wb = openpyxl.load_workbook(path)
    out = {"sheets": []}
    for ws in wb.worksheets:
        sheet = {"name": ws.title, "widths": {}, "cells": [], "max_row": ws.max_row, "max_column": ws.max_column}
        for dim in ws.column_dimensions.values():
            if dim.customWidth and dim.width is not None:
                lo = dim.min or 1
                hi = dim.max or lo
                for c in range(lo, hi + 1):
                    sheet["widths"][str(c)] = dim.width
        for row in ws.iter_rows():
            for cell in row:
                if cell.value is None and not cell.has_style:
                    continue
                v = cell.value
                if isinstance(v, datetime.datetime):
                    t, v = "d", v.isoformat()
                elif isinstance(v, datetime.date):
                    t, v = "d", datetime.datetime(v.year, v.month, v.day).isoformat()
                elif isinstance(v, datetime.time):
                    # a date-time before the first day: the reader gives its time of day alone
                    t, v = "d", datetime.datetime.combine(datetime.date(1899, 12, 30), v).isoformat()
                elif isinstance(v, bool):
                    t = "b"
                elif isinstance(v, (int, float)):
                    t, v = "n", float(v)
                elif v is None:
                    t = "blank"
                else:
                    t = "s"
                sheet["cells"].append({"r": cell.row, "c": cell.column, "t": t, "v": v,
                                       "bold": bool(cell.font and cell.font.b),
                                       "fmt": cell.number_format})
        out["sheets"].append(sheet)
    json.dump(out, sys.stdout, ensure_ascii=False)

if __name__ == "__main__":
    main(sys.argv[1])
