#pragma once
// What the layer keeps of a workbook between open and save. Internal to
// libs/workbook.
#include <pugixml.hpp>

#include <cstdint>
#include <map>
#include <memory>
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

struct SheetData {
    std::string name;
    std::string part;
    std::vector<Row> rows;  // ascending numbers; a row may hold no cells
    std::vector<std::string> texts;
    std::vector<Formula> formulas;
    std::vector<Area> merges;
    pugi::xml_document shell;  // the sheet's XML with an empty sheetData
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

}  // namespace wb
