// A worksheet: its cells read from and written back to the sheet's XML, and
// what the commands do to them.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <unordered_set>

#include "libs/common/number.h"
#include "libs/workbook/model.h"
#include "libs/workbook/texts.h"

namespace wb {

// ---------------------------------------------------------------- SheetData

namespace {

// Turns a worksheet's XML into a sorted in-memory grid, edits that grid, and writes it back as
// XML. loadSheet fills the rows and cells of SheetData and keeps the rest of the document as a
// shell; sheetXml later splices the current cells into that shell. In between, Sheet's methods
// check addresses, find cells by binary search and set the dirty flag when they change something.
// Cells point by index into lists of texts and formulas, so an edit must keep both the sort order
// and the positions in those lists. Formulas are not recalculated: a cell that moves loses its
// formula and keeps its last value.
auto rowLess = [](const Row& row, int64_t number) { return row.number < number; };
// Both comparators set an element against a bare number, the form std::lower_bound needs. They
// give right answers only while rows and cells are in ascending order without repeats, which is
// why loadSheet sorts a disordered file.
auto cellLess = [](const Cell& cell, int64_t column) { return cell.column < column; };

}  // namespace

// Two binary searches, first the row and then the column. Null means the address holds no cell,
// which readers treat as empty. The pointer lasts only until a row or cell is next inserted or
// erased.
const Cell* SheetData::find(int64_t row, int64_t column) const {
    auto r = std::lower_bound(rows.begin(), rows.end(), row, rowLess);
    if (r == rows.end() || r->number != row) return nullptr;
    auto c = std::lower_bound(r->cells.begin(), r->cells.end(), column, cellLess);
    if (c == r->cells.end() || c->column != column) return nullptr;
    return &*c;
}

// Unlike rowAt this does not create the row, so callers can skip rows that hold nothing.
Row* SheetData::findRow(int64_t row) {
    auto r = std::lower_bound(rows.begin(), rows.end(), row, rowLess);
    return r == rows.end() || r->number != row ? nullptr : &*r;
}

// Finds or creates the row. Creating one can move the whole row list, so references and iterators
// into rows taken earlier must not be used after this call.
Row& SheetData::rowAt(int64_t row) {
    // Rows are mostly added below the last one: no search then.
    if (rows.empty() || rows.back().number < row) {
        rows.emplace_back().number = static_cast<uint32_t>(row);
        return rows.back();
    }
    auto r = std::lower_bound(rows.begin(), rows.end(), row, rowLess);
    if (r != rows.end() && r->number == row) return *r;
    // lower_bound gave the first row with a higher number, so inserting in front of it keeps the
    // list sorted: with rows 2 and 7 held, row 5 goes in before 7.
    r = rows.insert(r, Row{});
    r->number = static_cast<uint32_t>(row);
    return *r;
}

// Finds or creates the cell, and its row too if needed. A new cell is Empty and stays in the grid
// until something fills or removes it; setValue calls tidy for that reason. The reference is good
// until the next insertion or erasure in this row or the row list.
Cell& SheetData::cellAt(int64_t row, int64_t column) {
    std::vector<Cell>& cells = rowAt(row).cells;
    if (cells.empty() || cells.back().column < column) {
        cells.emplace_back().column = static_cast<uint32_t>(column);
        return cells.back();
    }
    auto c = std::lower_bound(cells.begin(), cells.end(), column, cellLess);
    if (c != cells.end() && c->column == column) return *c;
    c = cells.insert(c, Cell{});
    c->column = static_cast<uint32_t>(column);
    return *c;
}

// Texts are appended and not shared or reused: overwriting a cell leaves its old text in the list,
// so the indexes held by other cells stay right. The result is zero-based; Row::attributes stores
// it plus one, because 0 there means no attributes.
uint32_t SheetData::addText(std::string text) {
    texts.push_back(std::move(text));
    return static_cast<uint32_t>(texts.size() - 1);
}

// Removes the cell if it says nothing at all: no value, no style, no formula. A formatted empty
// cell stays, since its style must be saved. The row itself is left even when it has no cells.
void SheetData::tidy(Row& row, int64_t column) {
    auto c = std::lower_bound(row.cells.begin(), row.cells.end(), column, cellLess);
    if (c != row.cells.end() && c->column == column && c->kind == CellKind::Empty && c->style == 0 && c->formula == 0)
        row.cells.erase(c);
}

// ---------------------------------------------------------------- loading

namespace {

// The whole text must be digits: a sign, a blank, trailing characters or a value beyond 64 bits
// gives false. On false, out may already hold the leading digits of something like "12x", so it
// must not be used.
bool parseUnsigned(std::string_view text, uint64_t& out) {
    if (text.empty()) return false;
    auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

// Returns a view into the same characters, so it lives no longer than the text passed in.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r' || s.front() == '\n'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

// from_chars takes neither leading blanks nor a plus sign, so both are removed first. It does
// accept "inf" and "nan", which the isfinite test turns away; numbers in cells are finite as a
// result.
bool parseFloat(std::string_view text, double& out) {
    text = trimmed(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return r.ec == std::errc() && r.ptr == text.data() + text.size() && std::isfinite(out);
}

// Days from 1899-12-30 of an ISO date "2024-01-05T12:00:00" (t="d" cells).
bool isoToSerial(std::string_view s, bool date1904, double& serial) {
    int y = 0, m = 0, d = 0, hh = 0, mm = 0;
    // The month is checked here because the day-of-year formula below holds only for 1 to 12.
    // sscanf needs a terminated string, hence the copy of the view.
    if (std::sscanf(std::string(s).c_str(), "%d-%d-%d", &y, &m, &d) != 3 || m < 1 || m > 12) return false;
    const size_t t = s.find('T');
    double ss = 0;
    if (t != std::string_view::npos) {
        std::sscanf(std::string(s.substr(t + 1)).c_str(), "%d:%d", &hh, &mm);
        // Looks for the colon after the first one behind the T. "T12:00" has none, and the seconds
        // stay 0.
        const size_t secondColon = s.find(':', s.find(':', t) + 1);
        if (secondColon != std::string_view::npos) ss = tess::toDouble(s.substr(secondColon + 1));
    }
    // Days since 1970-01-01 (civil), then moved to the workbook's epoch.
    const int yy = m <= 2 ? y - 1 : y;
    // Division rounds towards zero, so negative years are shifted by 399 first to make it round
    // down; yoe then stays within 0 to 399.
    const int era = (yy >= 0 ? yy : yy - 399) / 400;
    const int yoe = yy - era * 400;
    // The year is counted from March, which puts the leap day at its end; January and February
    // belong to the year before. For 2024-01-05: yy 2023, era 5, yoe 23, doy 306 + 4 = 310, doe
    // 8710, days 19727. That gives serial 45296, or 43834 when counting from 1904.
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const double days = era * 146097.0 + doe - 719468;
    serial = date1904 ? days + 24107 : days + 25569;
    // The 1900 calendar has a day 60 that never existed, so real dates before March 1900 sit one
    // lower: 1900-01-01 comes out as 2 and becomes 1, while 1900-03-01 stays 61.
    if (!date1904 && serial < 61) serial -= 1;  // before the invented 1900-02-29
    serial += (hh * 3600 + mm * 60 + ss) / 86400.0;
    return true;
}

}  // namespace

void WorkbookParts::loadSheet(SheetEntry& entry, Workbook& book) {
    auto data = std::make_unique<SheetData>();
    data->name = entry.name;
    data->part = entry.part;
    // The document is parsed in place and its nodes point into this buffer, so bytes must outlive
    // doc. Declared first, it is destroyed last.
    std::string bytes = package->read(entry.part);
    pugi::xml_document doc;
    // parse_declaration keeps the XML declaration so that it is there when the shell is written.
    // parse_ws_pcdata_single keeps text made only of blanks when it is an element's sole content;
    // without it a cell holding a single space would load as empty.
    const unsigned options = pugi::parse_default | pugi::parse_declaration | pugi::parse_ws_pcdata_single;
    pugi::xml_parse_result parsed = doc.load_buffer_inplace(bytes.data(), bytes.size(), options);
    if (!parsed || !doc.document_element())
        fail(path, std::string(kDamagedText) + " (" + entry.part + ": " + parsed.description() + ")");
    checkDepth(doc, path, entry.part);
    const auto damaged = [&](const std::string& what) {
        fail(path, std::string(kDamagedText) + " (" + entry.part + ": " + what + ")");
    };

    pugi::xml_node root = doc.document_element();
    pugi::xml_node sheetData = childNamed(root, "sheetData");
    if (!sheetData) damaged("no sheetData");
    // One flag for the whole sheet. Once a row or cell is out of order, the cells of this row and
    // the ones after it are sorted, and the row list at the end. Rows finished before that point
    // were in order already.
    bool ordered = true;
    int64_t lastRow = 0;
    for (pugi::xml_node xr = sheetData.first_child(); xr; xr = xr.next_sibling()) {
        if (localName(xr) != "row") continue;
        // A row without a number follows the one before it: after row 5 it is row 6, and at the
        // start of the sheet it is row 1.
        int64_t number = lastRow + 1;
        std::string attributes;
        for (pugi::xml_attribute a = xr.first_attribute(); a; a = a.next_attribute()) {
            const std::string_view name(a.name());
            if (name == "r") {
                uint64_t v = 0;
                if (!parseUnsigned(a.value(), v) || v < 1 || v > uint64_t(kMaxRows)) damaged(std::string("row ") + a.value());
                number = static_cast<int64_t>(v);
            } else if (name != "spans") {
                // The other attributes, such as a height, are kept as ready-made text with a
                // leading blank, so sheetXml can paste them straight after the row number. "spans"
                // is left out because it states the columns in use, which edits can change.
                attributes += ' ';
                attributes += a.name();
                attributes += "=\"";
                appendEscaped(attributes, a.value());
                attributes += '"';
            }
        }
        // Numbers given in the file were checked above; this catches a row without one that
        // follows the last possible row.
        if (number > kMaxRows) damaged("row " + std::to_string(number));
        if (number <= lastRow) ordered = false;
        lastRow = number;
        Row row;
        row.number = static_cast<uint32_t>(number);
        // Stored as index plus one, so that 0 can mean a row without further attributes.
        if (!attributes.empty()) row.attributes = data->addText(std::move(attributes)) + 1;
        int64_t lastColumn = 0;
        for (pugi::xml_node xc = xr.first_child(); xc; xc = xc.next_sibling()) {
            if (localName(xc) != "c") continue;
            Cell cell;
            int64_t column = lastColumn + 1;
            // Only the column is taken from the reference; the cell belongs to the row element
            // around it. A cell without a reference takes the column after the previous one.
            if (const char* ref = xc.attribute("r").value(); *ref) {
                int64_t r = 0;
                if (!parseCellRef(ref, r, column)) damaged(std::string("cell ") + ref);
            }
            if (column > kMaxColumns) damaged("column " + std::to_string(column));
            if (column <= lastColumn) ordered = false;
            lastColumn = column;
            cell.column = static_cast<uint32_t>(column);
            if (const char* s = xc.attribute("s").value(); *s) {
                uint64_t v = 0;
                if (!parseUnsigned(s, v) || v > UINT32_MAX) damaged(std::string("style ") + s);
                cell.style = static_cast<uint32_t>(v);
            }
            const std::string_view type = xc.attribute("t").value();
            pugi::xml_node v = childNamed(xc, "v");
            const char* value = v.child_value();
            const std::string where = areaRef({number, column, number, column});
            // A value element left empty holds nothing: openpyxl writes one
            // for every formula it cannot calculate. The cell is empty and
            // keeps its formula.
            const bool noValue = !v || trimmed(value).empty();
            // These two types are handled before the noValue test, so a formula whose result is an
            // empty string stays a Text cell holding "" and does not turn into an Empty one.
            if (type == "inlineStr") {
                cell.kind = CellKind::Text;
                cell.index = data->addText(richText(childNamed(xc, "is")));
            } else if (type == "str") {
                cell.kind = CellKind::Text;
                cell.index = data->addText(decodeXString(value));
            } else if (noValue) {
                // empty
            } else if (type == "s") {
                uint64_t index = 0;
                // The index is checked once here, and later reads index sharedStrings without a
                // test. The shared strings must therefore be loaded before any sheet and must not
                // shrink afterwards.
                if (!parseUnsigned(trimmed(value), index) || index >= sharedStrings.size()) damaged(where);
                cell.kind = CellKind::Shared;
                cell.index = static_cast<uint32_t>(index);
            } else if (type == "b") {
                cell.kind = CellKind::Boolean;
                cell.number = trimmed(value) == "1" || trimmed(value) == "true" ? 1.0 : 0.0;
            } else if (type == "e") {
                cell.kind = CellKind::Error;
                cell.index = data->addText(value);
            } else if (type == "d") {
                double serial = 0;
                if (!isoToSerial(trimmed(value), date1904, serial)) damaged(where);
                cell.kind = CellKind::Number;
                // The date becomes a plain number, so it is saved as a serial without the "d"
                // type; its look as a date comes from the cell's style alone.
                cell.number = serial;
            } else {
                double number = 0;
                if (!parseFloat(value, number)) damaged(where);
                cell.kind = CellKind::Number;
                cell.number = number;
            }
            if (pugi::xml_node f = childNamed(xc, "f")) {
                Formula formula;
                // The formula element is kept as XML text and written back word for word. For a
                // shared formula, the cell whose element has a "ref" is the master holding the
                // definition; the followers name it by "si". A missing "si" gives -1, which
                // sheetXml treats as not shared.
                formula.xml = nodeXml(f);
                if (std::string_view(f.attribute("t").value()) == "shared") {
                    formula.shared = f.attribute("si").as_llong(-1);
                    formula.master = !std::string_view(f.attribute("ref").value()).empty();
                }
                data->formulas.push_back(std::move(formula));
                // Taken after the push, so this is the position plus one: the first formula gets
                // 1, and 0 means none. Readers subtract one again.
                cell.formula = static_cast<uint32_t>(data->formulas.size());
            }
            // cellCount is not reset here, so the sheets loaded share one allowance. Cells are
            // counted before empty ones are dropped, so a file full of blank cells meets the limit
            // too. Exactly maxCells still passes.
            if (++cellCount > limits.maxCells) fail(path, std::string(kTooLargeText) + " (" + entry.part + ")");
            if (cell.kind == CellKind::Empty && cell.style == 0 && cell.formula == 0) continue;
            row.cells.push_back(cell);
        }
        if (!ordered) {
            // Out of order in the file: sorted, the last of a repeated
            // column winning, as a reader going through it would see it.
            std::stable_sort(row.cells.begin(), row.cells.end(),
                             [](const Cell& a, const Cell& b) { return a.column < b.column; });
            // The sort is stable, so cells of equal column stand in file order and a later one
            // replaces the one before. Columns 1, 3, 2, 3 sort to 1, 2, 3, 3 and leave three
            // cells, with the second 3 kept.
            std::vector<Cell> unique;
            for (const Cell& c : row.cells) {
                if (!unique.empty() && unique.back().column == c.column) unique.back() = c;
                else unique.push_back(c);
            }
            row.cells.swap(unique);
        }
        data->rows.push_back(std::move(row));
    }
    if (!ordered) {
        std::stable_sort(data->rows.begin(), data->rows.end(),
                         [](const Row& a, const Row& b) { return a.number < b.number; });
        // A repeated row number replaces the earlier row as a whole; the cells of the two rows are
        // not combined.
        std::vector<Row> unique;
        for (Row& r : data->rows) {
            if (!unique.empty() && unique.back().number == r.number) unique.back() = std::move(r);
            else unique.push_back(std::move(r));
        }
        data->rows.swap(unique);
    }
    if (pugi::xml_node merges = childNamed(root, "mergeCells")) {
        for (pugi::xml_node m = merges.first_child(); m; m = m.next_sibling()) {
            if (localName(m) != "mergeCell") continue;
            Area a;
            if (!parseAreaRef(m.attribute("ref").value(), a)) damaged(std::string("merge ") + m.attribute("ref").value());
            data->merges.push_back(a);
        }
    }
    // A dimension that does not read is only a hint gone wrong: left out.
    if (Area a; parseAreaRef(childNamed(root, "dimension").attribute("ref").value(), a)) data->dimension = a;

    // The rest of the sheet is kept as a small document of its own, so the
    // cells' nodes are freed now.
    while (sheetData.first_child()) sheetData.remove_child(sheetData.first_child());
    const std::string shell = serializeXml(doc);
    // load_buffer copies the text, unlike the in-place load above, so the local string may go
    // while the shell lives on with the sheet.
    data->shell.load_buffer(shell.data(), shell.size(), options);
    entry.sheet.reset(new Sheet(book, std::move(data)));
}

// ---------------------------------------------------------------- saving

namespace {

// The longest 64-bit number has 20 digits, so the buffer always suffices.
void appendInteger(std::string& out, uint64_t v) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

// The shortest text that reads back as the same double; whole numbers
// without an exponent (to_chars would write 100000 as 1e+05).
void appendNumber(std::string& out, double v) {
    // Below 1e15 a whole double converts to an integer exactly. 100000 is written "100000" and -3
    // as "-3", while negative zero loses its sign because it is not below 0. 1e15 itself takes the
    // branch below. Callers must pass a finite value: parseFloat and setValue see to that.
    if (v == std::trunc(v) && std::fabs(v) < 1e15) {
        if (v < 0) out += '-';
        appendInteger(out, static_cast<uint64_t>(std::fabs(v)));
        return;
    }
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

// The bounding box of the cells held, the merged areas and the declared
// dimension, as the spreadsheet counts its used range (a merged area
// reaching past the last value is used); A1 alone when there is nothing.
Area usedAreaOf(const SheetData& data) {
    Area a;
    bool any = false;
    // The first area replaces the default one. Growing the default instead would pull A1 into
    // every result: cells B2 to D2 with a merge A5:B6 must give A2:D6, not A1:D6.
    const auto add = [&](const Area& b) {
        if (!any) {
            a = b;
            any = true;
            return;
        }
        a.firstRow = std::min(a.firstRow, b.firstRow);
        a.lastRow = std::max(a.lastRow, b.lastRow);
        a.firstColumn = std::min(a.firstColumn, b.firstColumn);
        a.lastColumn = std::max(a.lastColumn, b.lastColumn);
    };
    // The first and last cell of a row give its extent, which relies on the cells being sorted.
    // Rows that hold only attributes do not count.
    for (const Row& row : data.rows)
        if (!row.cells.empty()) add({row.number, row.cells.front().column, row.number, row.cells.back().column});
    for (const Area& m : data.merges) add(m);
    // The declared dimension can only widen the result. While it is set, clearing cells at the
    // edge does not shrink the used range, so methods that shift cells reset or remap it.
    if (data.dimension) add(*data.dimension);
    return a;
}

}  // namespace

std::string WorkbookParts::sheetXml(const SheetData& constData) {
    // The shell is changed for a moment while it is turned into text, although the caller sees a
    // const sheet. Two calls for the same sheet must not run at the same time.
    SheetData& data = const_cast<SheetData&>(constData);
    pugi::xml_node root = data.shell.document_element();
    pugi::xml_node sheetData = childNamed(root, "sheetData");
    // New elements need the same namespace prefix as the sheet's own; with the wrong one a reader
    // would not recognise the rows and cells.
    const std::string p = prefixOf(sheetData);

    if (pugi::xml_node dimension = childNamed(root, "dimension")) {
        pugi::xml_attribute ref = dimension.attribute("ref");
        if (!ref) ref = dimension.append_attribute("ref");
        ref.set_value(areaRef(usedAreaOf(data)).c_str());
    }
    if (pugi::xml_node merges = childNamed(root, "mergeCells")) {
        if (data.merges.empty()) {
            root.remove_child(merges);
        } else {
            while (merges.first_child()) merges.remove_child(merges.first_child());
            for (const Area& a : data.merges)
                merges.append_child((p + "mergeCell").c_str()).append_attribute("ref").set_value(areaRef(a).c_str());
            pugi::xml_attribute count = merges.attribute("count");
            if (!count) count = merges.append_attribute("count");
            count.set_value(static_cast<unsigned long long>(data.merges.size()));
        }
    }
    // A processing instruction marks the spot for the cells, which are written directly as text
    // without building nodes for them. The load options do not keep processing instructions, so
    // one in the file cannot be mistaken for it. The marker is taken out again so that the shell
    // is ready for the next save.
    pugi::xml_node marker = sheetData.append_child(pugi::node_pi);
    marker.set_name("tess-cells");
    std::string shell = serializeXml(data.shell);
    sheetData.remove_child(marker);
    const size_t at = shell.find("<?tess-cells?>");

    // A shared formula whose defining cell went (moved or overwritten) takes
    // its followers' formulas with it; they keep their values.
    std::unordered_set<int64_t> masters;
    // Collects the shared ids whose master is still used by some cell. The formulas list alone
    // would not tell, because dropping a formula clears the cell's index and leaves the list entry
    // in place.
    for (const Row& row : data.rows)
        for (const Cell& c : row.cells)
            if (c.formula && data.formulas[c.formula - 1].master) masters.insert(data.formulas[c.formula - 1].shared);

    std::string out;
    out.reserve(shell.size() + data.rows.size() * 64);
    out.append(shell, 0, at);
    const std::string rowOpen = "<" + p + "row r=\"", rowClose = "</" + p + "row>";
    const std::string cellOpen = "<" + p + "c r=\"", cellClose = "</" + p + "c>";
    const std::string vOpen = "<" + p + "v>", vClose = "</" + p + "v>";
    for (const Row& row : data.rows) {
        // A row with neither cells nor attributes says nothing and is left out; edits can leave
        // such rows behind. One that only has attributes is written as an empty element to keep
        // them.
        if (row.cells.empty() && row.attributes == 0) continue;
        out += rowOpen;
        appendInteger(out, row.number);
        out += '"';
        if (row.attributes) out += data.texts[row.attributes - 1];
        if (row.cells.empty()) {
            out += "/>";
            continue;
        }
        out += '>';
        for (const Cell& c : row.cells) {
            out += cellOpen;
            appendCellRef(out, row.number, c.column);
            out += '"';
            if (c.style) {
                out += " s=\"";
                appendInteger(out, c.style);
                out += '"';
            }
            const Formula* f = c.formula ? &data.formulas[c.formula - 1] : nullptr;
            // Say A1 defines shared formula 0 for A1:A3 and is then overwritten: A2 and A3 are
            // written with values only, since their id would lead nowhere. The cell in memory
            // keeps its index; just this output goes without.
            if (f && f->shared >= 0 && !masters.count(f->shared)) {
                f = nullptr;
                formulasDropped = true;
            }
            // The type must agree with the element that follows. Text computed by a formula is
            // "str" with its text in the value element; other text of the sheet is "inlineStr"
            // with an "is" element. A number needs no type, being the default.
            switch (c.kind) {
            case CellKind::Empty: break;
            case CellKind::Number: break;
            case CellKind::Shared: out += " t=\"s\""; break;
            case CellKind::Text: out += f ? " t=\"str\"" : " t=\"inlineStr\""; break;
            case CellKind::Boolean: out += " t=\"b\""; break;
            case CellKind::Error: out += " t=\"e\""; break;
            }
            // Only a style is left to tell here, so the cell closes at once. An Empty cell with a
            // formula goes on and gets its formula without a value.
            if (c.kind == CellKind::Empty && !f) {
                out += "/>";
                continue;
            }
            out += '>';
            // The formula comes before the value because the format's schema fixes that order.
            if (f) out += f->xml;
            switch (c.kind) {
            case CellKind::Empty: break;
            case CellKind::Number:
                out += vOpen;
                appendNumber(out, c.number);
                out += vClose;
                break;
            case CellKind::Shared:
                out += vOpen;
                appendInteger(out, c.index);
                out += vClose;
                break;
            case CellKind::Text:
                if (f) {
                    out += vOpen;
                    appendEscaped(out, data.texts[c.index]);
                    out += vClose;
                } else {
                    // Without xml:space a reader may drop blanks at the ends of the text.
                    out += "<" + p + "is><" + p + "t xml:space=\"preserve\">";
                    appendEscaped(out, data.texts[c.index]);
                    out += "</" + p + "t></" + p + "is>";
                }
                break;
            case CellKind::Boolean:
                out += vOpen;
                out += c.number != 0 ? '1' : '0';
                out += vClose;
                break;
            case CellKind::Error:
                out += vOpen;
                appendEscaped(out, data.texts[c.index]);
                out += vClose;
                break;
            }
            out += cellClose;
        }
        out += rowClose;
    }
    // Skips the marker and adds what followed it, starting with the end tag of sheetData.
    out.append(shell, at + std::strlen("<?tess-cells?>"), std::string::npos);
    return out;
}

// ---------------------------------------------------------------- Sheet

Sheet::Sheet(Workbook& book, std::unique_ptr<SheetData> data) : m_book(book), m_data(std::move(data)) {}
// Destroying the unique_ptr needs the complete SheetData type, which is known in this place.
Sheet::~Sheet() = default;

const std::string& Sheet::name() const { return m_data->name; }

// Worked out anew on every call by walking all rows, so a caller looping over the range should
// hold on to the result.
Area Sheet::usedRange() const { return usedAreaOf(*m_data); }

namespace {

// The parts the cell functions need, and the check every address passes.
struct Context {
    WorkbookParts& parts;
    SheetData& data;
    void check(int64_t row, int64_t column) const {
        // Rows and columns count from 1. Passing this check also guarantees that the numbers fit
        // the 32-bit fields of Row and Cell.
        if (row < 1 || row > kMaxRows || column < 1 || column > kMaxColumns)
            fail(parts.path, std::string(kCellIndexText) + " (" + data.name + " " + std::to_string(row) + "," +
                                 std::to_string(column) + ")");
    }
    // Forgets a formula that no longer stands where it was written.
    void dropFormula(Cell& c) {
        // Only the cell's index is cleared. Erasing the entry from the formulas list would shift
        // the positions that other cells hold. The flag is set on the workbook's parts, and only
        // when there was a formula to lose.
        if (c.formula) {
            c.formula = 0;
            parts.formulasDropped = true;
        }
    }
};

// A cell lifted out of one sheet, to be put into another.
struct Lifted {
    int64_t row = 0, column = 0;
    CellKind kind = CellKind::Empty;
    double number = 0;
    uint32_t sharedIndex = 0;
    std::string text;
    uint32_t style = 0;
};

// Copies a cell's text out, so the result stays valid while the source grid is cleared or
// rearranged. The formula is not taken along: copied cells arrive as values. The row is passed in
// because a Cell does not know its own.
Lifted lift(const SheetData& data, const Cell& c, int64_t row) {
    Lifted l;
    l.row = row;
    l.column = c.column;
    l.kind = c.kind;
    l.style = c.style;
    if (c.kind == CellKind::Number || c.kind == CellKind::Boolean) l.number = c.number;
    else if (c.kind == CellKind::Shared) l.sharedIndex = c.index;
    else if (c.kind == CellKind::Text || c.kind == CellKind::Error) l.text = data.texts[c.index];
    return l;
}

}  // namespace

// The text as the cell's number format shows it, whereas Sheet::value gives the raw value.
// Booleans and errors bypass the format. A missing cell and an empty one both give "".
std::string shownText(WorkbookParts& parts, const SheetData& data, int64_t row, int64_t column) {
    const Cell* c = data.find(row, column);
    if (!c) return {};
    switch (c->kind) {
    case CellKind::Empty: return {};
    case CellKind::Number: return parts.styles.format(c->style).formatNumber(c->number, parts.date1904);
    case CellKind::Shared: return parts.styles.format(c->style).formatText(parts.sharedStrings[c->index]);
    case CellKind::Text: return parts.styles.format(c->style).formatText(data.texts[c->index]);
    case CellKind::Boolean: return c->number != 0 ? "TRUE" : "FALSE";
    case CellKind::Error: return data.texts[c->index];
    }
    return {};
}

std::string Sheet::text(int64_t row, int64_t column) const {
    Context ctx{*m_book.m_parts, *m_data};
    ctx.check(row, column);
    return shownText(*m_book.m_parts, *m_data, row, column);
}

// Gives the stored value without its format: a date comes out as its serial number, and shared and
// inline text look the same to the caller.
CellValue Sheet::value(int64_t row, int64_t column) const {
    Context ctx{*m_book.m_parts, *m_data};
    ctx.check(row, column);
    const Cell* c = m_data->find(row, column);
    if (!c) return {};
    switch (c->kind) {
    case CellKind::Empty: return {};
    case CellKind::Number: return CellValue::ofNumber(c->number);
    case CellKind::Shared: return CellValue::ofText(m_book.m_parts->sharedStrings[c->index]);
    case CellKind::Text: return CellValue::ofText(m_data->texts[c->index]);
    case CellKind::Boolean: return CellValue::ofBoolean(c->number != 0);
    case CellKind::Error: return CellValue::ofError(m_data->texts[c->index]);
    }
    return {};
}

namespace {

// A number the way one is typed into a cell: an optional sign, digits with
// an optional point, an optional exponent, blanks around.
bool typedNumber(std::string_view text, double& out) {
    text = trimmed(text);
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    // Digits on both sides of the point are counted together, so "5." and ".5" pass while "." and
    // "+" do not.
    size_t digits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        size_t exp = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++exp;
        // An exponent letter must be followed by a digit: "1e3" is 1000, "1e" is no number.
        if (exp == 0) return false;
    }
    if (i != text.size()) return false;
    // The shape has been checked, which keeps out "inf", "nan" and "1,000". parseFloat can still
    // refuse a value too large for a double, such as "1e999"; setValue then stores it as text.
    return parseFloat(text, out);
}

}  // namespace

void Sheet::setValue(int64_t row, int64_t column, const CellValue& value) {
    Context ctx{*m_book.m_parts, *m_data};
    ctx.check(row, column);
    WorkbookParts& parts = *m_book.m_parts;
    // The cell is made even when it is about to be emptied; tidy at the end removes it again if
    // nothing is left.
    Cell& c = m_data->cellAt(row, column);
    ctx.dropFormula(c);
    double number = 0;
    switch (value.kind) {
    case CellValue::Kind::Empty: c.kind = CellKind::Empty; break;
    case CellValue::Kind::Number:
        // XML cells have no form for infinity or not-a-number, so such values become the error
        // #NUM!.
        c.kind = std::isfinite(value.number) ? CellKind::Number : CellKind::Error;
        if (c.kind == CellKind::Number) c.number = value.number;
        else c.index = m_data->addText("#NUM!");
        break;
    case CellValue::Kind::Boolean:
        c.kind = CellKind::Boolean;
        c.number = value.number != 0 ? 1.0 : 0.0;
        break;
    case CellValue::Kind::Error:
        c.kind = CellKind::Error;
        c.index = m_data->addText(value.text);
        break;
    case CellValue::Kind::Text:
        // Text that reads as a number becomes one, as when it is typed: "42" and " 42 " both give
        // 42. In a cell with a text format the characters are kept as given.
        if (!parts.styles.isText(c.style) && typedNumber(value.text, number)) {
            c.kind = CellKind::Number;
            c.number = number;
        } else {
            c.kind = CellKind::Text;
            c.index = m_data->addText(value.text);
        }
        break;
    }
    m_data->dirty = true;
    // Must come last: tidy may erase the very cell that c refers to. The row is sure to exist
    // because cellAt made it or found it.
    if (value.kind == CellValue::Kind::Empty) m_data->tidy(*m_data->findRow(row), column);
}

// Only the style changes; value and formula stay. An address without a cell gets an Empty one to
// carry the format. Text that looks like a number is not converted by this.
void Sheet::setNumberFormat(int64_t row, int64_t column, std::string_view code) {
    Context ctx{*m_book.m_parts, *m_data};
    ctx.check(row, column);
    Cell& c = m_data->cellAt(row, column);
    c.style = m_book.m_parts->styles.withFormat(c.style, code);
    m_data->dirty = true;
}

// Stores the characters without the number test of setValue, so "007" keeps its zeros. The text
// style is set as well. An empty string leaves a Text cell, not an empty address.
void Sheet::setText(int64_t row, int64_t column, std::string_view text) {
    Context ctx{*m_book.m_parts, *m_data};
    ctx.check(row, column);
    Cell& c = m_data->cellAt(row, column);
    c.style = m_book.m_parts->styles.textStyle(c.style);
    ctx.dropFormula(c);
    c.kind = CellKind::Text;
    c.index = m_data->addText(std::string(text));
    m_data->dirty = true;
}

namespace {

// Empties the columns [first, last] of a row, forgetting their formulas.
void clearColumns(Context& ctx, Row& row, int64_t first, int64_t last) {
    auto b = std::lower_bound(row.cells.begin(), row.cells.end(), first, cellLess);
    // Searching for last + 1 makes e the first cell behind the range, so last itself is included.
    // A range without cells gives b == e and changes nothing.
    auto e = std::lower_bound(b, row.cells.end(), last + 1, cellLess);
    for (auto it = b; it != e; ++it) ctx.dropFormula(*it);
    row.cells.erase(b, e);
}

// Puts lifted cells into `to`, whose workbook may be another one: styles
// and shared strings are then carried over as their looks and texts.
void place(const std::vector<Lifted>& cells, WorkbookParts& fromParts, WorkbookParts& toParts, SheetData& toData,
           int64_t rowShift, int64_t columnShift) {
    // Style and shared string indexes have meaning only inside their own workbook, so the two
    // parts are compared by address before any index is copied as it is.
    const bool sameBook = &fromParts == &toParts;
    for (const Lifted& l : cells) {
        Cell& c = toData.cellAt(l.row + rowShift, l.column + columnShift);
        c.style = sameBook ? l.style : toParts.styles.import(fromParts.styles, l.style);
        c.kind = l.kind;
        // The lifted cell has no formula to bring, and the copying methods have cleared the target
        // through clearColumns first, which is where formulas lost there are noted.
        c.formula = 0;
        switch (l.kind) {
        case CellKind::Empty: break;
        case CellKind::Number:
        case CellKind::Boolean: c.number = l.number; break;
        case CellKind::Shared:
            if (sameBook) {
                c.index = l.sharedIndex;
            } else {
                // Text from another workbook's shared table is stored with the target sheet, so
                // that workbook's table need not change.
                c.kind = CellKind::Text;
                c.index = toData.addText(fromParts.sharedStrings[l.sharedIndex]);
            }
            break;
        case CellKind::Text:
        case CellKind::Error: c.index = toData.addText(l.text); break;
        }
    }
}

}  // namespace

// The order matters: check both areas, lift the source, clear the target, then place. All checks
// come before the first change, so a bad address leaves the target as it was.
void Sheet::copyTo(const Area& from, Sheet& to, int64_t row, int64_t column) const {
    Context ctx{*m_book.m_parts, *m_data};
    ctx.check(from.firstRow, from.firstColumn);
    ctx.check(from.lastRow, from.lastColumn);
    Context toCtx{*to.m_book.m_parts, *to.m_data};
    toCtx.check(row, column);
    // The target's last row is row + rows - 1: three rows copied to row 10 end at row 12.
    toCtx.check(row + from.rows() - 1, column + from.columns() - 1);
    // Lifted first: the areas may overlap within one sheet.
    std::vector<Lifted> cells;
    for (auto r = std::lower_bound(m_data->rows.begin(), m_data->rows.end(), from.firstRow, rowLess);
         r != m_data->rows.end() && r->number <= from.lastRow; ++r) {
        auto c = std::lower_bound(r->cells.begin(), r->cells.end(), from.firstColumn, cellLess);
        for (; c != r->cells.end() && c->column <= from.lastColumn; ++c) cells.push_back(lift(*m_data, *c, r->number));
    }
    // Cleared so that gaps in the source become gaps in the target; otherwise old values would
    // show through where the source has no cell.
    for (int64_t k = 0; k < from.rows(); ++k)
        if (Row* target = to.m_data->findRow(row + k)) clearColumns(toCtx, *target, column, column + from.columns() - 1);
    place(cells, *m_book.m_parts, *to.m_book.m_parts, *to.m_data, row - from.firstRow, column - from.firstColumn);
    copyAttachments(*m_book.m_parts, *m_data, from, *to.m_book.m_parts, *to.m_data, row - from.firstRow,
                    column - from.firstColumn);
    to.m_data->dirty = true;
}

void Sheet::copyRowsTo(int64_t firstRow, int64_t count, Sheet& to, int64_t toRow) const {
    // Returns before any address is checked, so an empty request does not fail even with a row out
    // of range.
    if (count <= 0) return;
    Context ctx{*m_book.m_parts, *m_data};
    ctx.check(firstRow, 1);
    ctx.check(firstRow + count - 1, 1);
    Context toCtx{*to.m_book.m_parts, *to.m_data};
    toCtx.check(toRow, 1);
    toCtx.check(toRow + count - 1, 1);
    std::vector<Lifted> cells;
    // Row attributes are copied as text, since the indexes belong to the source sheet's text list
    // and clearing below may reset them when both ranges lie in one sheet.
    std::vector<std::pair<int64_t, std::string>> attributes;
    for (auto r = std::lower_bound(m_data->rows.begin(), m_data->rows.end(), firstRow, rowLess);
         r != m_data->rows.end() && r->number < firstRow + count; ++r) {
        for (const Cell& c : r->cells) cells.push_back(lift(*m_data, c, r->number));
        if (r->attributes) attributes.emplace_back(r->number, m_data->texts[r->attributes - 1]);
    }
    for (int64_t k = 0; k < count; ++k) {
        if (Row* target = to.m_data->findRow(toRow + k)) {
            // The target rows lose all their cells and attributes first, so a source row that is
            // not held leaves a blank row behind.
            clearColumns(toCtx, *target, 1, kMaxColumns);
            target->attributes = 0;
        }
    }
    place(cells, *m_book.m_parts, *to.m_book.m_parts, *to.m_data, toRow - firstRow, 0);
    // rowAt also creates rows that have attributes and no cells, which place would not have made.
    for (auto& [number, text] : attributes)
        to.m_data->rowAt(number + toRow - firstRow).attributes = to.m_data->addText(std::move(text)) + 1;
    copyAttachments(*m_book.m_parts, *m_data, Area{firstRow, 1, firstRow + count - 1, kMaxColumns},
                    *to.m_book.m_parts, *to.m_data, toRow - firstRow, 0);
    to.m_data->dirty = true;
}

namespace {

// What happens to the merged areas when part of one row moves sideways
// from `column` on: an area lying wholly in that row and wholly right of
// the change moves along; any other area the change cuts is unmerged, since
// half of it would move and half would not.
void shiftMergesInRow(std::vector<Area>& merges, int64_t row, int64_t column, int64_t by, int64_t deletedTo) {
    std::vector<Area> kept;
    for (Area a : merges) {
        // Areas in other rows, and those ending left of the change, keep their place.
        const bool touched = a.firstRow <= row && a.lastRow >= row && a.lastColumn >= column;
        if (!touched) {
            kept.push_back(a);
            continue;
        }
        // deletedTo is the last column that vanishes. An insertion passes column - 1, so an area
        // starting right at the column still moves. Inserting 2 cells at C5 turns C5:D5 into E5:F5
        // and unmerges B5:D5.
        const bool movesWhole = a.firstRow == row && a.lastRow == row && a.firstColumn > deletedTo;
        if (movesWhole) {
            a.firstColumn += by;
            a.lastColumn += by;
            // An area pushed past the last column is dropped; this can happen only when inserting.
            if (a.lastColumn <= kMaxColumns) kept.push_back(a);
        }
    }
    merges.swap(kept);
}

}  // namespace

void Sheet::insertCellsRight(int64_t row, int64_t column, int64_t count) {
    Context ctx{*m_book.m_parts, *m_data};
    ctx.check(row, column);
    if (count <= 0) return;
    if (Row* r = m_data->findRow(row)) {
        auto from = std::lower_bound(r->cells.begin(), r->cells.end(), column, cellLess);
        for (auto it = from; it != r->cells.end(); ++it) {
            // The whole stretch is tested before any cell moves, so a refusal leaves the sheet
            // unchanged. A value or a formula stops the insertion; a cell with nothing but a style
            // does not.
            if (it->column + count > kMaxColumns) {
                if (it->kind != CellKind::Empty || it->formula)
                    fail(ctx.parts.path, std::string(kShiftOffText) + " (" + m_data->name + " " + std::to_string(row) +
                                             "," + std::to_string(column) + ")");
            }
        }
        // Adding the same amount to every cell from here on keeps the row sorted, so nothing needs
        // to be reinserted.
        for (auto it = from; it != r->cells.end(); ++it) {
            it->column += static_cast<uint32_t>(count);
            ctx.dropFormula(*it);
        }
        // Formatted empty cells pushed off the sheet simply go.
        while (!r->cells.empty() && r->cells.back().column > kMaxColumns) r->cells.pop_back();
    }
    shiftMergesInRow(m_data->merges, row, column, count, column - 1);
    // The arguments are: sideways, in this row, from this column, none deleted, moved right by
    // count. The other shifting methods pass the same fields, with true for a vertical move.
    moveAttachments(*m_book.m_parts, *m_data, CellMove::shift(false, row, column, 0, count));
    // The declared extent no longer describes cells that moved sideways.
    m_data->dimension.reset();
    m_data->dirty = true;
}

void Sheet::deleteCellsLeft(int64_t row, int64_t column, int64_t count) {
    Context ctx{*m_book.m_parts, *m_data};
    ctx.check(row, column);
    if (count <= 0) return;
    if (Row* r = m_data->findRow(row)) {
        // The deleted cells go first; otherwise the ones moving left would land on columns still
        // taken. Deleting 2 cells at column 3 removes columns 3 and 4, and column 5 becomes 3. The
        // erasure invalidates iterators, hence the new search below.
        clearColumns(ctx, *r, column, column + count - 1);
        auto from = std::lower_bound(r->cells.begin(), r->cells.end(), column, cellLess);
        for (auto it = from; it != r->cells.end(); ++it) {
            it->column -= static_cast<uint32_t>(count);
            ctx.dropFormula(*it);
        }
    }
    shiftMergesInRow(m_data->merges, row, column, -count, column + count - 1);
    moveAttachments(*m_book.m_parts, *m_data, CellMove::shift(false, row, column, count, -count));
    m_data->dimension.reset();
    m_data->dirty = true;
}

void Sheet::deleteCellsUp(int64_t row, int64_t column, int64_t count) {
    Context ctx{*m_book.m_parts, *m_data};
    ctx.check(row, column);
    if (count <= 0) return;
    // The column's cells from `row` down, lifted out, then put back `count`
    // rows higher; the deleted ones are not put back.
    std::vector<Cell> moved;
    std::vector<int64_t> movedRows;
    for (auto r = std::lower_bound(m_data->rows.begin(), m_data->rows.end(), row, rowLess); r != m_data->rows.end();
         ++r) {
        auto c = std::lower_bound(r->cells.begin(), r->cells.end(), column, cellLess);
        if (c == r->cells.end() || c->column != column) continue;
        if (r->number >= row + count) {
            // Copied before the erase below, which ends the iterator's life. The text index stays
            // right because the cell does not leave its sheet.
            moved.push_back(*c);
            movedRows.push_back(r->number - count);
        } else {
            ctx.dropFormula(*c);
        }
        r->cells.erase(c);
    }
    // A second pass, because cellAt may insert rows and would invalidate the iterator of the first
    // loop. Deleting 2 cells from row 4 puts row 6 into row 4, creating row 4 if it was not held.
    for (size_t k = 0; k < moved.size(); ++k) {
        Cell& c = m_data->cellAt(movedRows[k], column);
        c = moved[k];
        ctx.dropFormula(c);
    }
    std::vector<Area> kept;
    for (Area a : m_data->merges) {
        // Of the areas touched, only one that is a single column wide and starts below the deleted
        // cells moves up; any other would be split by the move and is unmerged.
        const bool touched = a.firstColumn <= column && a.lastColumn >= column && a.lastRow >= row;
        if (!touched) {
            kept.push_back(a);
        } else if (a.firstColumn == column && a.lastColumn == column && a.firstRow >= row + count) {
            a.firstRow -= count;
            a.lastRow -= count;
            kept.push_back(a);
        }
    }
    m_data->merges.swap(kept);
    moveAttachments(*m_book.m_parts, *m_data, CellMove::shift(true, column, row, count, -count));
    m_data->dimension.reset();
    m_data->dirty = true;
}

void Sheet::deleteRows(int64_t row, int64_t count) {
    Context ctx{*m_book.m_parts, *m_data};
    ctx.check(row, 1);
    if (count <= 0) return;
    std::vector<Row>& rows = m_data->rows;
    auto b = std::lower_bound(rows.begin(), rows.end(), row, rowLess);
    // The end is found by number, so gaps in the row list do not matter, and a count reaching past
    // the last held row just stops there.
    auto e = std::lower_bound(b, rows.end(), row + count, rowLess);
    for (auto it = b; it != e; ++it)
        for (Cell& c : it->cells) ctx.dropFormula(c);
    auto rest = rows.erase(b, e);
    // The list does not shrink when formulas are dropped, so an empty one proves that no cell has
    // a formula, and the walk over every cell below can be skipped.
    const bool anyFormulas = !m_data->formulas.empty();
    for (auto it = rest; it != rows.end(); ++it) {
        it->number -= static_cast<uint32_t>(count);
        if (anyFormulas)
            for (Cell& c : it->cells) ctx.dropFormula(c);
    }
    // Merged areas lose the deleted rows: below the gap they move up, across
    // it they shrink, inside it they go.
    std::vector<Area> kept;
    const int64_t end = row + count;  // first row after the deleted ones
    for (Area a : m_data->merges) {
        const auto mapRow = [&](int64_t r) { return r < row ? r : r >= end ? r - count : row; };
        const int64_t first = mapRow(a.firstRow);
        // A last row inside the gap moves to the row before it, a first row inside it to the row
        // that closes it. Deleting rows 3 and 4 turns A2:A6 into A2:A4 and A4:A6 into A3:A4; A3:A4
        // comes out with last 2 before first 3 and goes.
        const int64_t last = a.lastRow >= end ? a.lastRow - count : std::min(a.lastRow, row - 1);
        if (last < first) continue;
        a.firstRow = first;
        a.lastRow = last;
        // An area shrunk to one cell is no longer a merge: A2:A3 without row 3 goes, while A2:B3
        // stays as A2:B2.
        if (a.rows() * a.columns() > 1) kept.push_back(a);
    }
    m_data->merges.swap(kept);
    // The 0 stands where the other calls name one row or column: whole rows move here, not a
    // single column.
    const CellMove move = CellMove::shift(true, 0, row, count, -count);
    moveAttachments(*m_book.m_parts, *m_data, move);
    // Whole rows move alike, so the extent can be mapped along with them, whereas the methods that
    // shift part of a row or column have to forget it.
    if (m_data->dimension) {
        std::vector<Area> left;
        move.mapArea(*m_data->dimension, left);
        if (left.empty()) m_data->dimension.reset();
        else m_data->dimension = normalizedAreas(std::move(left)).front();
    }
    m_data->dirty = true;
}

// from[i] is the offset of the former row that comes to stand at firstRow + i. With firstRow 10
// and from {2, 0, 1}, row 12 moves to 10, row 10 to 11 and row 11 to 12.
void Sheet::reorderRows(int64_t firstRow, std::span<const int64_t> from) {
    const int64_t n = static_cast<int64_t>(from.size());
    if (n == 0) return;
    Context ctx{*m_book.m_parts, *m_data};
    ctx.check(firstRow, 1);
    ctx.check(firstRow + n - 1, 1);
    // Where each former row goes.
    std::vector<int64_t> to(static_cast<size_t>(n), -1);
    for (int64_t i = 0; i < n; ++i) {
        const int64_t k = from[static_cast<size_t>(i)];
        // The -1 marks a place not yet given, so a repeated offset is noticed. n different offsets
        // within 0 to n - 1 fill every place. The exception comes before anything has changed.
        if (k < 0 || k >= n || to[static_cast<size_t>(k)] >= 0)
            throw std::invalid_argument("reorderRows: the order is not a permutation");
        // This is the inverse of from: {2, 0, 1} gives {1, 2, 0}.
        to[static_cast<size_t>(k)] = i;
    }
    // The rows present in the range are the same rows afterwards, only
    // renumbered: they are moved into their new places and written back
    // over the same stretch of the row list, which stays sorted.
    std::vector<Row>& rows = m_data->rows;
    auto b = std::lower_bound(rows.begin(), rows.end(), firstRow, rowLess);
    auto e = std::lower_bound(b, rows.end(), firstRow + n, rowLess);
    std::vector<Row> placed(static_cast<size_t>(n));
    // Rows that hold nothing are missing from the list, so the places actually filled have to be
    // marked.
    std::vector<char> present(static_cast<size_t>(n), 0);
    for (auto it = b; it != e; ++it) {
        const int64_t k = it->number - firstRow;
        const int64_t i = to[static_cast<size_t>(k)];
        Row& row = placed[static_cast<size_t>(i)];
        row = std::move(*it);
        row.number = static_cast<uint32_t>(firstRow + i);
        // A row that stays where it was keeps its formulas.
        if (i != k)
            for (Cell& c : row.cells) ctx.dropFormula(c);
        present[static_cast<size_t>(i)] = 1;
    }
    // As many rows are written as were taken out, so out ends exactly at e. Going through the
    // places in ascending order keeps the list sorted.
    auto out = b;
    for (int64_t i = 0; i < n; ++i)
        if (present[static_cast<size_t>(i)]) *out++ = std::move(placed[static_cast<size_t>(i)]);
    std::vector<Area> kept;
    for (Area a : m_data->merges) {
        const bool touches = a.lastRow >= firstRow && a.firstRow < firstRow + n;
        if (!touches) {
            // A merge within one row travels with that row. A taller one that touches the range is
            // unmerged, as its rows may be torn apart.
            kept.push_back(a);
        } else if (a.firstRow == a.lastRow) {
            a.firstRow = a.lastRow = firstRow + to[static_cast<size_t>(a.firstRow - firstRow)];
            kept.push_back(a);
        }
    }
    m_data->merges.swap(kept);
    CellMove move;
    // Points at the local vector of new places, so the move must not be kept beyond this call.
    move.order = &to;
    move.first = firstRow;
    moveAttachments(*m_book.m_parts, *m_data, move);
    m_data->dirty = true;
}

bool Sheet::isMerged(int64_t row, int64_t column) const {
    Context ctx{*m_book.m_parts, *m_data};
    ctx.check(row, column);
    for (const Area& a : m_data->merges)
        if (a.contains(row, column)) return true;
    return false;
}

// A cell outside all merges gives itself as a one-cell area, so callers can use the result without
// a test; isMerged tells the two cases apart.
Area Sheet::mergeArea(int64_t row, int64_t column) const {
    Context ctx{*m_book.m_parts, *m_data};
    ctx.check(row, column);
    for (const Area& a : m_data->merges)
        if (a.contains(row, column)) return a;
    return {row, column, row, column};
}

// A reference to the live list: a caller that merges, unmerges or shifts cells while looping over
// it needs a copy.
const std::vector<Area>& Sheet::mergedAreas() const { return m_data->merges; }

void Sheet::unmerge(const Area& area) {
    auto& merges = m_data->merges;
    const auto it = std::find(merges.begin(), merges.end(), area);
    // Only an exactly equal area is removed. A part of a merged area matches nothing and leaves
    // the sheet untouched, without marking it dirty.
    if (it == merges.end()) return;
    merges.erase(it);
    m_data->dirty = true;
}

void Sheet::merge(const Area& area) {
    Context ctx{*m_book.m_parts, *m_data};
    ctx.check(area.firstRow, area.firstColumn);
    ctx.check(area.lastRow, area.lastColumn);
    auto& merges = m_data->merges;
    merges.erase(std::remove_if(merges.begin(), merges.end(),
                                [&](const Area& a) {
                                    // Two areas overlap when neither ends before the other begins,
                                    // in rows and in columns. Removing the overlapping ones first
                                    // keeps the merged areas apart, so the first match in
                                    // mergeArea is the only one.
                                    return a.firstRow <= area.lastRow && area.firstRow <= a.lastRow &&
                                           a.firstColumn <= area.lastColumn && area.firstColumn <= a.lastColumn;
                                }),
                 merges.end());
    // A single cell is not added, so passing one simply unmerges whatever covers it. The values of
    // the covered cells are left as they are.
    if (area.rows() * area.columns() > 1) merges.push_back(area);
    m_data->dirty = true;
}

std::string Sheet::noteText(int64_t row, int64_t column) const {
    Context ctx{*m_book.m_parts, *m_data};
    ctx.check(row, column);
    return noteTextAt(*m_book.m_parts, *m_data, row, column);
}

std::string Sheet::linkTarget(int64_t row, int64_t column) const {
    Context ctx{*m_book.m_parts, *m_data};
    ctx.check(row, column);
    return linkTargetAt(*m_book.m_parts, *m_data, row, column);
}

}  // namespace wb
