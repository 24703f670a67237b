#!/usr/bin/python3
"""Writes the workbook fixtures of the workbook layer and the spreadsheet
plug-in. Run once by hand (apt-get install python3-openpyxl) when a fixture
must change; the tests read the committed files and need no Python.

    /usr/bin/python3 tests/data/workbook/make_workbooks.py [--libreoffice]

openpyxl writes every text inline, so a few parts of values.xlsx are patched
afterwards to hold shared strings; what openpyxl writes for a formula (its
text and an empty value) is kept as it is. Every zip entry gets one fixed
time, so the files come out the same on every run.

annotated_libreoffice.xlsx is annotated_openpyxl.xlsx opened and saved by
LibreOffice (soffice --headless --convert-to xlsx): it was made once, with
Debian's libreoffice-calc installed by hand for the job, and is committed as
it came; --libreoffice makes it again.
"""
import datetime
import io
import os
import shutil
import subprocess
import sys
import tempfile
import zipfile

import openpyxl
from openpyxl.comments import Comment
from openpyxl.formatting.rule import CellIsRule, FormulaRule
from openpyxl.styles import Font, PatternFill
from openpyxl.workbook.defined_name import DefinedName
from openpyxl.worksheet.datavalidation import DataValidation
from openpyxl.worksheet.hyperlink import Hyperlink
from openpyxl.worksheet.table import Table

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
    formula as openpyxl writes it (no value), and a part nobody reads."""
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


def annotated():
    """A survey sheet whose cells carry what travels with them: notes, a
    link to a page and one to a place in the workbook, conditional formats
    and validations over a column and over single cells (one formula
    relative to its cell), a table over the rows, a formula column, and a
    merged area reaching past the last stored cell."""
    book = openpyxl.Workbook()
    ws = book.active
    ws.title = "Survey"
    ws.append(["Line", "Key", "Depth", "Double"])
    rows = [("L1", "k1", 5), ("L1", "k2", 1), ("L1", "k3", 4), ("L2", "k4", 2), ("L2", "k5", 6), ("L2", "k6", 3)]
    for r, (line, key, depth) in enumerate(rows, start=2):
        ws.append([line, key, depth, f"=C{r}*2"])
    ws["B3"].comment = Comment("note k2", "Tess")
    ws["C6"].comment = Comment("note k5", "Tess")
    ws["B2"].hyperlink = "https://example.com/k1"
    ws["A6"].hyperlink = Hyperlink(ref="A6", location="Survey!A1", display="L2")
    red = PatternFill(start_color="FFC7CE", end_color="FFC7CE", fill_type="solid")
    ws.conditional_formatting.add("C2:C7", CellIsRule(operator="greaterThan", formula=["3"], fill=red))
    ws.conditional_formatting.add("B4", FormulaRule(formula=["LEN(B4)>1"], fill=red))
    lines = DataValidation(type="list", formula1='"L1,L2"', allow_blank=True)
    ws.add_data_validation(lines)
    lines.add("A2:A7")
    digit = DataValidation(type="whole", operator="between", formula1="0", formula2="9")
    ws.add_data_validation(digit)
    digit.add("C7")
    ws.add_table(Table(displayName="Lines", ref="A1:D7"))
    ws["F1"] = "merged"
    ws.merge_cells("F1:G2")
    path = os.path.join(HERE, "annotated_openpyxl.xlsx")
    save(book, path)
    return path


def libreoffice(source):
    """source opened and saved by LibreOffice, beside it."""
    with tempfile.TemporaryDirectory() as tmp:
        subprocess.run(["soffice", "--headless", "--convert-to", "xlsx", "--outdir", tmp, source], check=True)
        shutil.copyfile(os.path.join(tmp, os.path.basename(source)),
                        os.path.join(HERE, "annotated_libreoffice.xlsx"))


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
    source = annotated()
    if "--libreoffice" in sys.argv[1:]:
        libreoffice(source)
    os.makedirs(SHEET_DATA, exist_ok=True)
    for name, first in (("book_a.xlsx", 1), ("book_b.xlsx", 10), ("book_c.xlsx", 100)):
        survey(os.path.join(SHEET_DATA, name), ["First", "Second"],
               [[f"a{first}", first * 1.5], [f"b{first}", first * 2.5]])


if __name__ == "__main__":
    main()
