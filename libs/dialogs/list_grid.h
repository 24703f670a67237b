#pragma once
// The list handling every list dialog of Quesmer shares: report lists with
// grid lines, full-row select and centred columns, numbered rows, words
// spread over a column, which cell a double click or a right click hit, and
// the in-place editor (an edit control or a choice box moved over a cell).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "libs/platform/dialog.h"

class QTreeWidget;

namespace quesmer {

// Words of a caller's text split at runs of the module's separators.
std::vector<std::string> moduleWords(const char* text);
std::vector<std::string> moduleWords(std::string_view text);

// The number a numbered row shows in its first column ("%ld", from 1).
std::string rowNumber(int64_t zeroBased);

// One item of a context menu.
plat::MenuItem popupItem(const std::string& text, int id, bool disabled = false);

struct Cell {
    int row = -1;
    int col = -1;
    bool hit() const { return row >= 0 && col >= 0; }
};

class ListGrid {
public:
    ListGrid(plat::Dialog& dlg, int listId) : m_dlg(dlg), m_id(listId) {}

    int id() const { return m_id; }
    // Grid lines and full-row select, check boxes when asked.
    void setUp(bool checkBoxes = false);
    void addColumn(const std::string& title, int widthPx);
    int columnCount() const;

    int rowCount() const;
    // Appends a row with these cells from column 0 on; its index.
    int appendRow(const std::vector<std::string>& cells);
    // Appends rows in one go (long path lists).
    void appendRows(const std::vector<std::string>& column0);
    // Appends a row numbered count + 1, then the given cells from column 1 on.
    int appendNumberedRow(const std::vector<std::string>& cells = {});
    void deleteRow(int row);
    // Deletes a numbered row and numbers the rows after it again.
    void deleteNumberedRow(int row);
    void clear();

    std::string text(int row, int col) const;
    void setText(int row, int col, const std::string& text);
    // Column col of row r takes word r, for the first rowCount() words.
    void fillColumn(int col, const std::vector<std::string>& words, size_t firstWord = 0);
    std::vector<std::string> column(int col) const;

    bool checked(int row) const;
    void setChecked(int row, bool on);

    // The cell the last double click landed on (the press that opens a double
    // click makes it the current cell); no hit when there is no current row.
    Cell doubleClickedCell() const;
    // The row under a screen point, -1 on empty space.
    int rowAtScreen(plat::Point screen) const;
    // The row last selected, -1 when none is selected.
    int selectionMark() const;
    void deselectRow(int row);

    // A cell's rectangle in the dialog's client pixels.
    plat::Rect cellRect(int row, int col) const;
    // Paints a row's cells with a background, or the list's own.
    void setRowBackground(int row, const plat::COLORREF* color);

private:
    QTreeWidget* tree() const;

    plat::Dialog& m_dlg;
    int m_id;
    std::vector<int> m_widths;  // pixels, per column
};

// The hidden control a dialog moves over a cell to edit it in place: an edit
// control, or a choice box. It commits when it loses the focus.
class CellEditor {
public:
    CellEditor(plat::Dialog& dlg, int controlId);
    // The dialog's handler holds this object's address.
    CellEditor(const CellEditor&) = delete;
    CellEditor& operator=(const CellEditor&) = delete;
    void setFont(int pointSize);
    void open(ListGrid& grid, Cell cell);
    // The cell takes the control's text and the control hides; nothing when
    // no cell is open.
    void commit();
    bool isOpen() const { return m_grid != nullptr; }

private:
    plat::Dialog& m_dlg;
    int m_id;
    bool m_isCombo;
    ListGrid* m_grid = nullptr;
    Cell m_cell;
};

}  // namespace quesmer
