#!/usr/bin/env python3
"""Reads an exported list back for the tests with readers that owe nothing to the program:
python's csv module for CSV files and openpyxl for workbooks. Prints JSON on standard output.

    read_table_file.py csv PATH DELIMITER
    read_table_file.py xlsx PATH
"""

import csv
import io
import json
import sys


def read_csv(path, delimiter):
    with open(path, 'rb') as f:
        raw = f.read()
    bom = raw.startswith(b'\xef\xbb\xbf')
    text = raw.decode('utf-8-sig')
    rows = list(csv.reader(io.StringIO(text, newline=''), delimiter=delimiter, strict=True))
    return {'bom': bom, 'crlf': b'\r\n' in raw and b'\n' not in raw.replace(b'\r\n', b''), 'rows': rows}


def cell_json(cell):
    value = cell.value
    if value is None:
        return {'type': 'empty'}
    if isinstance(value, bool):
        return {'type': 'bool', 'value': value}
    if isinstance(value, (int, float)):
        return {'type': 'number', 'value': value, 'format': cell.number_format}
    return {'type': 'text', 'value': str(value), 'bold': bool(cell.font is not None and cell.font.b)}


def read_xlsx(path):
    import openpyxl
    book = openpyxl.load_workbook(path)
    sheets = []
    for sheet in book.worksheets:
        widths = {}
        for dimension in sheet.column_dimensions.values():
            if dimension.customWidth and dimension.min is not None:
                for column in range(dimension.min, dimension.max + 1):
                    widths[column] = dimension.width
        sheets.append({
            'name': sheet.title,
            'rows': [[cell_json(cell) for cell in row] for row in sheet.iter_rows()],
            'widths': [widths.get(column, 0) for column in range(1, sheet.max_column + 1)],
            'frozen': sheet.freeze_panes or '',
        })
    return {'sheets': sheets}


def main():
    kind, path = sys.argv[1], sys.argv[2]
    result = read_csv(path, sys.argv[3]) if kind == 'csv' else read_xlsx(path)
    json.dump(result, sys.stdout, ensure_ascii=False)


if __name__ == '__main__':
    main()
