#!/usr/bin/python3
"""Writes the workbook fixtures of the workbook layer and the spreadsheet
plug-in. Run once by hand (apt-get install python3-openpyxl) when a fixture
must change; the tests read the committed files and need no Python.

    /usr/bin/python3 tests/data/workbook/make_workbooks.py

openpyxl writes every text as a shared string and never stores a formula's
value, so a few parts are patched afterwards; every zip entry gets one fixed
time, so the files come out the same on every run.
"""
import datetime
import io
import os
import zipfile

import openpyxl
from openpyxl.styles import Font
from openpyxl.workbook.defined_name import DefinedName

HERE = os.path.dirname(os.path.abspath(__file__))
SHEET_DATA = os.path.join(os.path.dirname(HERE), "sheet")
FIXED = datetime.datetime(2024, 1, 5, 12, 0, 0)


def save(book, path, patches=None, extra=None):
    """Saves book to path, replacing texts in parts (patches: part -> [(old,
    new)]) and adding parts (extra: part -> bytes)."""
    book.properties.created = FIXED
    book.properties.modified = FIXED
    raw = io.BytesIO()
    book.save(raw)
    src = zipfile.ZipFile(io.BytesIO(raw.getvalue()))
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as out:
        for info in src.infolist():
            data = src.read(info.filename)
            for old, new in (patches or {}).get(info.filename, []):
                assert old in data, (info.filename, old)
                data = data.replace(old, new, 1)
            out.writestr(zipfile.ZipInfo(info.filename, FIXED.timetuple()[:6]), data, zipfile.ZIP_DEFLATED)
        for name, data in (extra or {}).items():
            out.writestr(zipfile.ZipInfo(name, FIXED.timetuple()[:6]), data, zipfile.ZIP_DEFLATED)


def values():
    """One sheet of values under different formats, a text stored inline, a
    formula with its stored value, and a part nobody reads."""
    book = openpyxl.Workbook()
    ws = book.active
    ws.title = "Values"
    ws["A1"] = "Name"
    ws["B1"] = "InlinePlaceholder"
    ws["C1"] = "Date"
    ws["A2"] = 0.30000000000000004
    ws["B2"] = 1.5
    ws["B2"].number_format = "0.00"
    ws["C2"] = 45296
    ws["C2"].number_format = "yyyy-mm-dd"
    ws["D2"] = 0.5
    ws["D2"].number_format = "h:mm:ss"
    ws["E2"] = 1234567.891
    ws["E2"].number_format = "#,##0.00"
    ws["E2"].font = Font(bold=True)
    ws["F2"] = "007"
    ws["F2"].number_format = "@"
    ws["G2"] = True
    ws["A3"] = "=A2*2"
    ws["B3"] = 12
    sst = (b'<?xml version="1.0" encoding="UTF-8"?>'
           b'<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="2" uniqueCount="2">'
           b'<si><t>Name</t></si><si><r><t>Da</t></r><r><rPr><b/></rPr><t>te</t></r></si></sst>')
    save(book, os.path.join(HERE, "values.xlsx"),
         patches={
             "xl/worksheets/sheet1.xml": [
                 # A1 and C1 (in two runs) as shared strings, B1 inline with
                 # an escaped tab.
                 (b'<c r="A1" t="inlineStr"><is><t>Name</t></is></c>', b'<c r="A1" t="s"><v>0</v></c>'),
                 (b'<c r="C1" t="inlineStr"><is><t>Date</t></is></c>', b'<c r="C1" t="s"><v>1</v></c>'),
                 (b'<t>InlinePlaceholder</t>', b'<t>in_x0009_line</t>'),
                 # openpyxl shortens the float; the file must hold all of it.
                 (b'<c r="A2" t="n"><v>0.3</v></c>', b'<c r="A2" t="n"><v>0.30000000000000004</v></c>'),
                 # The formula's value as the spreadsheet would have stored it.
                 (b'<c r="A3"><f>A2*2</f><v></v></c>', b'<c r="A3"><f>A2*2</f><v>0.6000000000000001</v></c>'),
             ],
             "[Content_Types].xml": [
                 (b'</Types>', b'<Override PartName="/xl/sharedStrings.xml" ContentType="application/'
                               b'vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/></Types>'),
             ],
             "xl/_rels/workbook.xml.rels": [
                 (b'</Relationships>', b'<Relationship Type="http://schemas.openxmlformats.org/officeDocument/'
                                       b'2006/relationships/sharedStrings" Target="sharedStrings.xml" Id="rId9"/>'
                                       b'</Relationships>'),
             ],
         },
         extra={"xl/sharedStrings.xml": sst,
                "customXml/item1.xml": b"<?xml version=\"1.0\"?><kept note=\"read by nobody\">\x01</kept>",
                "xl/media/blob.bin": bytes(range(256)) * 4})


def layout():
    """Sheets whose shapes matter: cells from C5, no cells, a merged area;
    a name that belongs to the third sheet and one of the workbook."""
    book = openpyxl.Workbook()
    ws = book.active
    ws.title = "Offset"
    for r in range(5, 8):
        for c in range(3, 6):
            ws.cell(row=r, column=c, value=f"r{r}c{c}")
    book.create_sheet("Empty")
    ws = book.create_sheet("Merged")
    for r in range(1, 5):
        for c in range(1, 5):
            ws.cell(row=r, column=c, value=r * 10 + c)
    ws.merge_cells("B2:C3")
    book.defined_names.append(DefinedName("Corner", localSheetId=2, attr_text="Merged!$A$1"))
    book.defined_names.append(DefinedName("Everywhere", attr_text="Offset!$C$5"))
    save(book, os.path.join(HERE, "layout.xlsx"))


def survey(path, sheets, rows):
    """A workbook of survey sheets: a header row Time Depth, then rows."""
    book = openpyxl.Workbook()
    book.remove(book.active)
    for name in sheets:
        ws = book.create_sheet(name)
        ws.append(["Time", "Depth"])
        for r in rows:
            ws.append(r)
    save(book, path)


def main():
    values()
    layout()
    os.makedirs(SHEET_DATA, exist_ok=True)
    for name, first in (("book_a.xlsx", 1), ("book_b.xlsx", 10), ("book_c.xlsx", 100)):
        survey(os.path.join(SHEET_DATA, name), ["First", "Second"],
               [[f"a{first}", first * 1.5], [f"b{first}", first * 2.5]])


if __name__ == "__main__":
    main()
