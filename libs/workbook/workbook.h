#pragma once
// Workbooks in the .xlsx format (Office Open XML spreadsheets): what the
// spreadsheet commands read and change in place of a spreadsheet program.
//
//   auto book = wb::Workbook::open("/d/survey.xlsx");
//   wb::Sheet& sheet = book->sheet(1);
//   const wb::Area used = sheet.usedRange();
//   std::string shown = sheet.text(2, 3);          // as the cell's number format shows it
//   sheet.setText(2, 3, "1,50");                    // "@" format, then the text
//   book->saveAs("/d/survey_CharReplace.xlsx", {"/d/survey.xlsx"});
//
// Rows and columns count from 1 (A1 is row 1, column 1). Every call that
// cannot be carried out throws wb::Error with a text fit to show the user:
// a file that is not a workbook, a damaged or oversized part, a sheet or cell
// index outside the workbook, a refused save. The callers are the spreadsheet
// plug-in's commands, which abandon the command at the first failure; the
// error never leaves the plug-in.
//
// Only what the commands touch is modelled: cells (values, styles, formulas
// kept as written), row attributes, merged areas, the sheet list, number
// formats and styles, and what travels with cells (notes, links, conditional
// formats, data validations; tables follow deleted rows and their header
// texts). Every other part of the package, and every sheet that was not
// changed, is written back byte for byte. Formulas are not evaluated: a cell
// shows the value stored with it (none when the writer stored none), and a
// formula cell that is moved or copied keeps that value without the formula.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace wb {

class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The size of a sheet in the format.
inline constexpr int64_t kMaxRows = 1048576;
inline constexpr int64_t kMaxColumns = 16384;

// What a damaged or hostile file may claim before it is refused: parts are
// inflated only up to these sizes (whatever their headers say), and a
// workbook holds at most this many cells.
struct Limits {
    int64_t maxPartBytes = int64_t(1) << 30;
    int64_t maxTotalBytes = int64_t(4) << 30;
    int64_t maxCells = 60'000'000;
};

// A cell's value as the file stores it (the spreadsheet's Value2).
struct CellValue {
    enum class Kind : uint8_t { Empty, Number, Text, Boolean, Error };
    Kind kind = Kind::Empty;
    double number = 0.0;  // Number; Boolean as 0 or 1
    std::string text;     // Text; Error ("#N/A", "#DIV/0!", ...)

    static CellValue empty() { return {}; }
    static CellValue ofNumber(double v) { return {Kind::Number, v, {}}; }
    static CellValue ofText(std::string t) { return {Kind::Text, 0.0, std::move(t)}; }
    static CellValue ofBoolean(bool b) { return {Kind::Boolean, b ? 1.0 : 0.0, {}}; }
    static CellValue ofError(std::string t) { return {Kind::Error, 0.0, std::move(t)}; }
    bool operator==(const CellValue&) const = default;
};

// A rectangle of cells, both corners included.
struct Area {
    int64_t firstRow = 1, firstColumn = 1, lastRow = 1, lastColumn = 1;
    int64_t rows() const { return lastRow - firstRow + 1; }
    int64_t columns() const { return lastColumn - firstColumn + 1; }
    bool contains(int64_t r, int64_t c) const {
        return r >= firstRow && r <= lastRow && c >= firstColumn && c <= lastColumn;
    }
    bool operator==(const Area&) const = default;
};

class Workbook;
struct SheetData;

class Sheet {
public:
    ~Sheet();
    Sheet(const Sheet&) = delete;
    Sheet& operator=(const Sheet&) = delete;

    const std::string& name() const;
    Workbook& workbook() const { return m_book; }

    // The bounding box of the cells that hold a value or a format, of the
    // merged areas and of the extent the file declares; A1 alone for a sheet
    // without any.
    Area usedRange() const;

    // The value as its number format shows it (column widths play no part):
    // General as the shortest text of at most 15 significant digits, the
    // built-in and custom number, date and time formats, "@" as the text.
    std::string text(int64_t row, int64_t column) const;
    CellValue value(int64_t row, int64_t column) const;
    // Replaces value and formula, keeps the format. A text goes in as if
    // typed: it becomes a number when it reads as one whole, unless the cell
    // is formatted as text ("@").
    void setValue(int64_t row, int64_t column, const CellValue& value);
    // Gives the cell a style with this format code and the cell's font, fill,
    // border and alignment.
    void setNumberFormat(int64_t row, int64_t column, std::string_view code);
    // The commands' way of writing a text that must stay a text: "@" first,
    // then the value.
    void setText(int64_t row, int64_t column, std::string_view text);

    // Copies the values and styles of `from` to the same-sized area whose
    // top-left cell is (row, column) of `to`, which may be this sheet or a
    // sheet of another workbook. Empty source cells empty their targets.
    void copyTo(const Area& from, Sheet& to, int64_t row, int64_t column) const;
    // Copies whole rows (cells and row formats such as the height).
    void copyRowsTo(int64_t firstRow, int64_t count, Sheet& to, int64_t toRow) const;

    // Inserts `count` empty cells at (row, column), moving the cells from
    // there to the end of the row right.
    void insertCellsRight(int64_t row, int64_t column, int64_t count);
    // Deletes `count` cells of the row from (row, column) on; the cells right
    // of them move left.
    void deleteCellsLeft(int64_t row, int64_t column, int64_t count);
    // Deletes `count` cells of the column from (row, column) down; the cells
    // below them move up.
    void deleteCellsUp(int64_t row, int64_t column, int64_t count);
    // Deletes `count` whole rows from `row` on; the rows below move up.
    void deleteRows(int64_t row, int64_t count);
    // Puts the rows firstRow .. firstRow + n - 1 (n = from.size()) into a new
    // order in one pass: row firstRow + i becomes the former row
    // firstRow + from[i], its cells, styles and row format with it. from
    // must be a permutation of 0 .. n - 1. A merged area within one of the
    // rows moves with its row; one spanning several of them is unmerged,
    // as its rows part. Moved cells keep their values and lose formulas.
    void reorderRows(int64_t firstRow, std::span<const int64_t> from);

    // What a cell carries besides its value: the text of its note ("" when
    // it has none), and where its hyperlink leads ("" when it has none): the
    // link's address, then '#' and the place it names within it ("#Survey!A1"
    // for a place in this workbook). Notes, links, conditional formats and
    // data validations travel with their cells when rows are reordered,
    // deleted or copied, and when cells move sideways.
    std::string noteText(int64_t row, int64_t column) const;
    std::string linkTarget(int64_t row, int64_t column) const;

    // Whether the cell lies in a merged area (MergeCells), and that area
    // (MergeArea: the cell alone when it is not merged).
    bool isMerged(int64_t row, int64_t column) const;
    Area mergeArea(int64_t row, int64_t column) const;
    const std::vector<Area>& mergedAreas() const;
    // Merges an area (UnMerge / Merge): unmerge takes away the merged area
    // that is exactly `area`; merge makes `area` one, after unmerging every
    // area it overlaps. Cells keep their values.
    void unmerge(const Area& area);
    void merge(const Area& area);

private:
    friend class Workbook;
    friend struct WorkbookParts;
    Sheet(Workbook& book, std::unique_ptr<SheetData> data);
    Workbook& m_book;
    std::unique_ptr<SheetData> m_data;
};

struct WorkbookParts;

class Workbook {
public:
    // Opens the file for reading (it is read once; the file stays untouched).
    static std::unique_ptr<Workbook> open(const std::string& path, const Limits& limits = {});
    ~Workbook();
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    const std::string& path() const;
    // The worksheets (chart sheets are not counted), in tab order.
    int64_t sheetCount() const;
    std::string sheetName(int64_t index) const;
    // Sheet 1 .. sheetCount(); read when first asked for.
    Sheet& sheet(int64_t index);
    // Removes the worksheet; the last one cannot go.
    void deleteSheet(int64_t index);

    // Writes the workbook to path, replacing a file of that name. Refused
    // when path is the file this workbook was read from or one of inputs.
    // The file appears whole or not at all.
    void saveAs(const std::string& path, const std::vector<std::string>& inputs = {});

private:
    friend class Sheet;
    Workbook();
    std::unique_ptr<WorkbookParts> m_parts;
};

}  // namespace wb
