#pragma once
// What the layer keeps of a workbook between open and save. Internal to
// libs/workbook.
#include <pugixml.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "libs/workbook/number_format.h"
#include "libs/workbook/package.h"
#include "libs/workbook/workbook.h"

namespace wb {

// ---------------------------------------------------------------- XML helpers

// The name without its namespace prefix ("x:row" -> "row").
std::string_view localName(const pugi::xml_node& node);
std::string_view localName(const pugi::xml_attribute& attr);
// The first child element with that local name, whatever its prefix.
pugi::xml_node childNamed(const pugi::xml_node& node, std::string_view local);
// An attribute of another namespace with that local name (r:id).
pugi::xml_attribute prefixedAttribute(const pugi::xml_node& node, std::string_view local);
// The prefix ("x:") of node's name, "" when it has none.
std::string prefixOf(const pugi::xml_node& node);
// Parses bytes (kept alive by the document) or fails naming the part.
void parseXml(pugi::xml_document& doc, const std::string& bytes, const std::string& path, const std::string& part);
// No part of a real workbook nests its elements more than a few dozen deep;
// a part that does is refused as damaged, before anything walks its tree
// (removing or copying a node recurses through its children).
inline constexpr int kMaxXmlDepth = 256;
void checkDepth(const pugi::xml_document& doc, const std::string& path, const std::string& part);
std::string serializeXml(const pugi::xml_document& doc);
// One element as written, without indentation.
std::string nodeXml(const pugi::xml_node& node);

// Cell text as the format stores it: "_xHHHH_" escapes decoded.
std::string decodeXString(std::string_view text);
// The text of an <is> or <si> element, decoded.
std::string richText(const pugi::xml_node& node);
// A text node's content, escaped for the XML and the format: invalid UTF-8
// becomes U+FFFD, control characters "_xHHHH_".
void appendEscaped(std::string& out, std::string_view text);
// "AB12" -> row 12, column 28; false when it is no cell reference.
bool parseCellRef(std::string_view ref, int64_t& row, int64_t& column);
void appendCellRef(std::string& out, int64_t row, int64_t column);
std::string areaRef(const Area& a);
bool parseAreaRef(std::string_view ref, Area& area);

// Package paths: the folder of a part ("xl/worksheets/"), the relationships
// part that belongs to a part ("xl/worksheets/_rels/sheet1.xml.rels"), and a
// relationship target as a part name (relative to the source's folder, or
// from the root when it starts with '/'; never above the root).
std::string folderOf(const std::string& part);
std::string relationsPartOf(const std::string& part);
std::string resolveTarget(const std::string& sourceFolder, std::string_view target);
// An Id of the form "rId<n>" that no relationship of the list uses yet.
std::string uniqueRelationId(const pugi::xml_node& relationships);
bool endsWith(std::string_view s, std::string_view tail);
// The content type of a part: an Override for it added, or removed.
void addOverride(pugi::xml_node types, const std::string& part, const char* contentType);
bool removeOverride(pugi::xml_node types, const std::string& part);

// ---------------------------------------------------------------- areas and formulas

// "A1:B2 D4": the areas of a space-separated list; false when none reads.
// Pieces that are no area are skipped.
bool parseAreaList(std::string_view list, std::vector<Area>& out);
std::string areaListRef(const std::vector<Area>& areas);
// The same cells as few areas as a simple merge finds: areas of one column
// span stacked without a gap become one, then areas of one row span side by
// side; sorted by first row, then first column.
std::vector<Area> normalizedAreas(std::vector<Area> areas);
// The formula with its relative references (those parts without '$') moved
// by rows and columns, as when it is copied that far; a reference moved off
// the sheet becomes #REF!. Texts, sheet names and table references inside
// it are left alone.
std::string shiftFormula(std::string_view formula, int64_t rows, int64_t columns);

// How an edit moved cells: positions along one axis (row numbers, or column
// numbers) kept, deleted, shifted or put into a new order; within one line
// of the other axis (one row's cells moving sideways, one column's cells
// moving up) or in all of them.
struct CellMove {
    bool alongRows = true;  // the positions are row numbers, else column numbers
    int64_t line = 0;       // only the cells of this column (alongRows) or row; 0 for all
    // A shift: positions start .. start + dropped - 1 go, the ones after them
    // move by `by`; a position moved beyond the sheet goes too.
    int64_t start = 1, dropped = 0, by = 0;
    // A new order instead: position first + k goes to first + (*order)[k].
    const std::vector<int64_t>* order = nullptr;
    int64_t first = 0;

    // The shift of the cells of one row (alongRows false, positions are its
    // columns), of one column (line > 0) or of the whole sheet (line 0).
    static CellMove shift(bool alongRows, int64_t line, int64_t start, int64_t dropped, int64_t by) {
        CellMove m;
        m.alongRows = alongRows;
        m.line = line;
        m.start = start;
        m.dropped = dropped;
        m.by = by;
        return m;
    }

    std::optional<int64_t> map(int64_t position) const;
    bool mapCell(int64_t& row, int64_t& column) const;  // false: the cell went
    // Appends the places of a's cells afterwards; false when none moved.
    bool mapArea(const Area& a, std::vector<Area>& out) const;
};

// ---------------------------------------------------------------- cells

enum class CellKind : uint8_t { Empty, Number, Shared, Text, Boolean, Error };

struct Cell {
    union {
        double number;   // Number, Boolean
        uint32_t index;  // Shared: shared string; Text, Error: the sheet's text pool
    };
    uint32_t column = 0;
    uint32_t style = 0;
    uint32_t formula = 0;  // 1 + index into the sheet's formulas; 0 none
    CellKind kind = CellKind::Empty;
    Cell() : number(0) {}
};

struct Row {
    uint32_t number = 0;
    uint32_t attributes = 0;  // 1 + index into the text pool: the row's other attributes as written
    std::vector<Cell> cells;  // ascending columns
};

struct Formula {
    std::string xml;      // the <f> element as written
    int64_t shared = -1;  // si of a shared formula
    bool master = false;  // the shared formula's defining cell (it has ref)
};

// ---------------------------------------------------------------- what cells carry beside their values

// A hyperlink, a conditional format or a data validation: an element of the
// sheet's XML and the cells it covers, which travel with their cells.
struct RangeItem {
    enum class Kind : uint8_t { Link, Format, Validation, ExtFormat, ExtValidation };
    Kind kind = Kind::Link;
    pugi::xml_node node;
    std::vector<Area> areas;
    // The cell the element's formulas are written for: the first area's
    // top-left cell when it was read. They are moved with it on saving.
    int64_t formulaRow = 1, formulaColumn = 1;
    std::string target;  // a link's relationship target ("" for one within the workbook)
    std::string targetMode;
    bool changed = false;
};

// A note (legacy comment) and the box the drawing part shows it in.
struct NoteItem {
    int64_t row = 1, column = 1;
    pugi::xml_node comment;
    pugi::xml_node shape;                  // null when the drawing has none for it
    int64_t shapeRow = 1, shapeColumn = 1;  // the cell the shape's anchor is written for
    // Its place in the order the notes were read, copied in, or last saved:
    // copies of several notes are made in that order.
    uint64_t seq = 0;
};

// A threaded comment: moved and deleted with its cell, never copied.
struct ThreadItem {
    int64_t row = 1, column = 1;
    pugi::xml_node node;
};

struct TableItem {
    std::string part, relationId;
    pugi::xml_document doc;
    Area ref;
    int64_t headerRows = 1, totalsRows = 0;
    bool changed = false, removed = false;
};

struct Attachments {
    bool loaded = false;
    bool linksChanged = false, notesChanged = false, threadsChanged = false;
    std::string relationsPart;
    pugi::xml_document relations;
    bool relationsChanged = false;  // relations: empty until read or first needed
    std::vector<RangeItem> ranges;
    std::string notesPart, vmlPart, threadsPart;
    pugi::xml_document notes, vml, threads;
    bool vmlUsable = false;  // read and understood; a drawing that is not stays as it was
    // Both in the order of their cells (notes then by seq).
    std::vector<NoteItem> noteItems;
    std::vector<ThreadItem> threadItems;
    uint64_t nextNoteSeq = 0;
    // The sheet's last <conditionalFormatting> and the highest priority of
    // their rules, found at the first copy of formats into the sheet and
    // kept up to date by the copies after it, until the sheet is saved.
    bool formatsKnown = false;
    pugi::xml_node lastFormat;
    int64_t topPriority = 0;
    std::vector<std::unique_ptr<TableItem>> tables;
};

struct SheetData {
    std::string name;
    std::string part;
    std::vector<Row> rows;  // ascending numbers; a row may hold no cells
    std::vector<std::string> texts;
    std::vector<Formula> formulas;
    std::vector<Area> merges;
    // The extent the file declared (its dimension), kept in step with
    // deleted rows: part of the used range, as the spreadsheet counts it.
    std::optional<Area> dimension;
    pugi::xml_document shell;  // the sheet's XML with an empty sheetData
    Attachments attachments;   // read at the first edit that moves cells
    bool dirty = false;

    const Cell* find(int64_t row, int64_t column) const;
    Row* findRow(int64_t row);
    Row& rowAt(int64_t row);                 // created when missing
    Cell& cellAt(int64_t row, int64_t column);  // created (empty) when missing
    uint32_t addText(std::string text);
    // Drops empty unformatted cells, which hold nothing.
    void tidy(Row& row, int64_t column);
};

// ---------------------------------------------------------------- styles

class Styles {
public:
    Styles();
    void load(const std::string& bytes, const std::string& path, const std::string& part);
    bool present() const { return m_present; }
    bool dirty() const { return m_dirty; }
    std::string serialize() const;

    const NumberFormat& format(uint32_t style);
    // The style like `style` with the format code instead of its own.
    uint32_t withFormat(uint32_t style, std::string_view code);
    // withFormat(style, "@").
    uint32_t textStyle(uint32_t style);
    bool isText(uint32_t style) const;
    // A style of this workbook that looks like `style` of `from`.
    uint32_t import(const Styles& from, uint32_t style);
    // The conditional formats' look `id` of `from` (an entry of its dxfs),
    // added to this workbook's list.
    int importDxf(const Styles& from, int id);

private:
    void createEmpty();
    void ensureXfs();
    int formatIdFor(std::string_view code);
    std::string codeOf(int id) const;
    uint32_t appendXf(const pugi::xml_node& from, int numFmtId);
    int copyInto(uint64_t fromId, const char* list, const pugi::xml_node& fromList, int id);

    uint64_t m_id;
    bool m_present = false;
    bool m_dirty = false;
    pugi::xml_document m_doc;
    pugi::xml_node m_root;
    std::vector<pugi::xml_node> m_xfs;
    std::vector<int> m_xfFormat;  // numFmtId of each xf
    std::map<int, std::string> m_codes;  // custom formats
    std::unordered_map<int, std::unique_ptr<NumberFormat>> m_byId;
    std::vector<const NumberFormat*> m_byStyle;
    std::map<std::pair<uint32_t, std::string>, uint32_t> m_derived;
    std::map<std::pair<uint64_t, uint32_t>, uint32_t> m_imported;
    std::map<std::tuple<uint64_t, std::string, int>, int> m_copied;
    std::vector<uint32_t> m_textStyle;  // 1 + textStyle(style), 0 not yet known
};

// ---------------------------------------------------------------- workbook

struct SheetEntry {
    std::string name;
    std::string part;
    std::string relationId;
    std::unique_ptr<Sheet> sheet;  // once read
};

struct WorkbookParts {
    std::string path;
    Limits limits;
    std::unique_ptr<Package> package;
    pugi::xml_document contentTypes, workbook, relations;
    bool contentTypesDirty = false, workbookDirty = false, relationsDirty = false;
    std::string workbookPart, relationsPart, stylesPart, sharedStringsPart;
    bool date1904 = false;
    std::vector<std::string> sharedStrings;
    Styles styles;
    std::vector<SheetEntry> sheets;
    bool formulasDropped = false;
    int64_t cellCount = 0;

    void loadSheet(SheetEntry& entry, Workbook& book);
    std::string sheetXml(const SheetData& data);
};

// The text of a cell as its format shows it.
std::string shownText(WorkbookParts& parts, const SheetData& data, int64_t row, int64_t column);

// The notes, links, formats, validations and tables of a sheet: read once,
// moved and copied with its cells, and written back when it is saved.
void loadAttachments(WorkbookParts& parts, SheetData& data);
void moveAttachments(WorkbookParts& parts, SheetData& data, const CellMove& move);
// Those within `area` of `from` copied to the same cells moved by
// (rows, columns) in `to`, after the ones there were removed.
void copyAttachments(WorkbookParts& fromParts, SheetData& from, const Area& area, WorkbookParts& toParts,
                     SheetData& to, int64_t rows, int64_t columns);
// Puts what changed into the sheet's XML and the package, before the sheet
// itself is written.
void saveAttachments(WorkbookParts& parts, SheetData& data);
std::string noteTextAt(WorkbookParts& parts, SheetData& data, int64_t row, int64_t column);
std::string linkTargetAt(WorkbookParts& parts, SheetData& data, int64_t row, int64_t column);

}  // namespace wb
