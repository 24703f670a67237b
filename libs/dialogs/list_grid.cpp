/*
 * Gives the list dialogs a table of text cells and an editor that sits over one cell. ListGrid
 * keeps no cell text itself: it reaches the list through the dialog and the control's id, by the
 * platform's ListView or, for positions, colours and bulk inserts, by the Qt tree widget.
 * CellEditor's open() fills its control and puts it over a cell; commit() writes the text back
 * through the same grid and hides the control, on loss of focus or when another cell is opened.
 * The grid has to outlive a cell open in it.
 */
#include "libs/dialogs/list_grid.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>

#include <algorithm>

#include "libs/common/number.h"
#include "libs/dialogs/descriptor.h"
#include "libs/dialogs/module.h"
#include "libs/platform/app.h"

namespace quesmer {

std::vector<std::string> moduleWords(std::string_view text) { return splitWords(text, dataModel().seps); }

// Null gives no words; building a string_view from a null pointer would be undefined.
std::vector<std::string> moduleWords(const char* text) {
    return text ? moduleWords(std::string_view(text)) : std::vector<std::string>{};
}

std::string rowNumber(int64_t zeroBased) { return tess::formatC("%lld", static_cast<long long>(zeroBased + 1)); }

plat::MenuItem popupItem(const std::string& text, int id, bool disabled) {
    plat::MenuItem item;
    item.text = text;
    item.id = id;
    item.disabled = disabled;
    return item;
}

// ---------------------------------------------------------------- ListGrid

QTreeWidget* ListGrid::tree() const { return qobject_cast<QTreeWidget*>(m_dlg.itemWidget(m_id)); }

void ListGrid::setUp(bool checkBoxes) {
    uint32_t style = plat::LVX_GRIDLINES | plat::LVX_FULLROWSELECT;
    if (checkBoxes) style |= plat::LVX_CHECKBOXES;
    m_dlg.ListViewAt(m_id).SetExtendedStyle(style);
}

void ListGrid::addColumn(const std::string& title, int widthPx) {
    plat::ListView v = m_dlg.ListViewAt(m_id);
    v.InsertColumn(v.GetColumnCount(), title, widthPx, plat::LVCFMT_CENTER);
    m_widths.push_back(widthPx);
    QTreeWidget* t = tree();
    if (!t) return;
    // The list stretches its last column to the list's width, so a column
    // that was last when added keeps the stretched width: widths are given
    // again each time.
    for (int c = 0; c < t->columnCount() && c < static_cast<int>(m_widths.size()); ++c)
        t->setColumnWidth(c, m_widths[static_cast<size_t>(c)]);
}

int ListGrid::columnCount() const {
    QTreeWidget* t = tree();
    return t ? t->columnCount() : 0;
}

int ListGrid::rowCount() const { return m_dlg.ListViewAt(m_id).GetItemCount(); }

int ListGrid::appendRow(const std::vector<std::string>& cells) {
    plat::ListView v = m_dlg.ListViewAt(m_id);
    int row = v.InsertItem(v.GetItemCount(), cells.empty() ? std::string() : cells[0]);
    if (row < 0) return row;
    for (size_t c = 1; c < cells.size(); ++c) v.SetItemText(row, static_cast<int>(c), cells[c]);
    return row;
}

void ListGrid::appendRows(const std::vector<std::string>& column0) {
    QTreeWidget* t = tree();
    if (!t || column0.empty()) return;
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(column0.size()));
    // Rows get a box only if the tree carries this property at the time of the call; Qt draws none
    // for an item without a check state.
    bool checks = t->property("lvxCheckBoxes").toBool();
    for (const std::string& text : column0) {
        auto* item = new QTreeWidgetItem();
        item->setText(0, plat::Ui(text));
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        if (checks) item->setCheckState(0, Qt::Unchecked);
        items.append(item);
    }
    // Silences the tree's own signals during the insert. The view still updates, because it
    // listens to the model. The tree owns the items once they are added.
    const QSignalBlocker quiet(t);
    t->addTopLevelItems(items);
}

// The number comes from the count before the insert: with 3 rows present, rowNumber(3) gives "4".
int ListGrid::appendNumberedRow(const std::vector<std::string>& cells) {
    std::vector<std::string> all{rowNumber(rowCount())};
    all.insert(all.end(), cells.begin(), cells.end());
    return appendRow(all);
}

void ListGrid::deleteRow(int row) { m_dlg.ListViewAt(m_id).DeleteItem(row); }

void ListGrid::deleteNumberedRow(int row) {
    if (row < 0 || row >= rowCount()) return;
    deleteRow(row);
    // After the delete, index row holds the row that followed. Of rows "1" to "4", deleting index
    // 1 leaves "1", "3", "4", and the loop rewrites the last two as "2" and "3".
    for (int r = row; r < rowCount(); ++r) setText(r, 0, rowNumber(r));
}

void ListGrid::clear() { m_dlg.ListViewAt(m_id).DeleteAllItems(); }

std::string ListGrid::text(int row, int col) const { return m_dlg.ListViewAt(m_id).GetItemText(row, col); }

void ListGrid::setText(int row, int col, const std::string& text) { m_dlg.ListViewAt(m_id).SetItemText(row, col, text); }

// Stops at the end of the rows or of the words, whichever comes first; rows beyond the words keep
// their text. With 3 rows, 5 words and firstWord 3, rows 0 and 1 take words 3 and 4.
void ListGrid::fillColumn(int col, const std::vector<std::string>& words, size_t firstWord) {
    int rows = rowCount();
    for (int r = 0; r < rows && firstWord + static_cast<size_t>(r) < words.size(); ++r)
        setText(r, col, words[firstWord + static_cast<size_t>(r)]);
}

std::vector<std::string> ListGrid::column(int col) const {
    std::vector<std::string> out;
    int rows = rowCount();
    out.reserve(static_cast<size_t>(rows));
    for (int r = 0; r < rows; ++r) out.push_back(text(r, col));
    return out;
}

bool ListGrid::checked(int row) const { return m_dlg.ListViewAt(m_id).GetCheck(row); }

void ListGrid::setChecked(int row, bool on) { m_dlg.ListViewAt(m_id).SetCheck(row, on); }

Cell ListGrid::doubleClickedCell() const {
    QTreeWidget* t = tree();
    if (!t) return {};
    QModelIndex at = t->currentIndex();
    if (!at.isValid()) return {};
    return Cell{at.row(), at.column()};
}

int ListGrid::rowAtScreen(plat::Point screen) const {
    QTreeWidget* t = tree();
    if (!t) return -1;
    QPoint p = t->viewport()->mapFromGlobal(QPoint(screen.x, screen.y));
    QTreeWidgetItem* item = t->itemAt(p);
    return item ? t->indexOfTopLevelItem(item) : -1;
}

int ListGrid::selectionMark() const {
    QTreeWidget* t = tree();
    if (!t) return -1;
    QTreeWidgetItem* current = t->currentItem();
    // In Qt the current item need not be selected, so it counts only when it is; otherwise the
    // search runs from before the first row.
    if (current && current->isSelected()) return t->indexOfTopLevelItem(current);
    return m_dlg.ListViewAt(m_id).GetNextSelected(-1);
}

void ListGrid::deselectRow(int row) { m_dlg.ListViewAt(m_id).SetItemSelected(row, false); }

plat::Rect ListGrid::cellRect(int row, int col) const {
    QTreeWidget* t = tree();
    if (!t || row < 0 || row >= t->topLevelItemCount()) return {};
    QRect r = t->visualRect(t->model()->index(row, col));
    // QRect::right() is left + width - 1, so the edges are computed instead: left 10 and width 50
    // give a right edge of 60, not 59.
    return m_dlg.MapItemToClient(m_id, plat::Rect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()});
}

void ListGrid::setRowBackground(int row, const plat::COLORREF* color) {
    QTreeWidget* t = tree();
    if (!t || row < 0 || row >= t->topLevelItemCount()) return;
    QTreeWidgetItem* item = t->topLevelItem(row);
    // A default brush paints nothing, so a null color clears the cells' background and the list's
    // own shows again.
    QBrush brush;
    if (color) brush = QBrush(QColor(static_cast<int>(plat::GetRValue(*color)), static_cast<int>(plat::GetGValue(*color)),
                                     static_cast<int>(plat::GetBValue(*color))));
    for (int c = 0; c < t->columnCount(); ++c) item->setBackground(c, brush);
}

// ---------------------------------------------------------------- CellEditor

namespace {

bool isComboBox(const plat::DialogSpec& spec, int id) {
    return std::any_of(spec.controls.begin(), spec.controls.end(),
                       [id](const plat::ControlSpec& c) { return c.id == id && c.kind == plat::Ctl::ComboBox; });
}

}  // namespace

// The kind is read from the dialog's spec, so the widget itself is not needed for it. The handler
// captures this, so the editor must live as long as the dialog can report a loss of focus.
CellEditor::CellEditor(plat::Dialog& dlg, int controlId)
    : m_dlg(dlg), m_id(controlId), m_isCombo(isComboBox(dlg.spec(), controlId)) {
    m_dlg.OnNotify(m_id, plat::Notify::KillFocus, [this] {
        // A choice box loses the focus to its own opened list; it is done only
        // when the focus goes elsewhere.
        if (m_isCombo) {
            auto* cb = qobject_cast<QComboBox*>(m_dlg.itemWidget(m_id));
            QWidget* f = QApplication::focusWidget();
            // Covers the opened list, the box itself and its inner widgets, such as a text field.
            // With the list closed and no focus widget at all, the edit is committed.
            if (cb && (cb->view()->isVisible() || (f && (f == cb || cb->isAncestorOf(f))))) return;
        }
        commit();
    });
}

void CellEditor::setFont(int pointSize) { m_dlg.SetItemFont(m_id, "新宋体", pointSize); }

void CellEditor::open(ListGrid& grid, Cell cell) {
    if (!cell.hit()) return;
    // Must come before m_cell changes, or the pending text would go to the new cell. Reopening the
    // same cell also reads back the text just committed.
    commit();
    m_grid = &grid;
    m_cell = cell;
    grid.deselectRow(cell.row);
    m_dlg.MoveItem(m_id, grid.cellRect(cell.row, cell.col));
    const std::string text = grid.text(cell.row, cell.col);
    if (m_isCombo) {
        m_dlg.ComboBoxAt(m_id).SetWindowText(text);
    } else {
        m_dlg.SetDlgItemText(m_id, text);
    }
    m_dlg.ShowItem(m_id, true);
    m_dlg.RaiseItem(m_id);
    m_dlg.SetFocusItem(m_id);
    if (auto* e = qobject_cast<QLineEdit*>(m_dlg.itemWidget(m_id))) e->end(false);
}

void CellEditor::commit() {
    if (!m_grid) return;
    ListGrid* grid = m_grid;
    // Cleared before the control is hidden: hiding can take the focus away and call commit() again
    // through the handler, which then finds no open cell and returns.
    m_grid = nullptr;
    std::string text = m_isCombo ? m_dlg.ComboBoxAt(m_id).GetWindowText() : m_dlg.GetDlgItemText(m_id);
    // The cell is remembered by its indexes, so commit before inserting or removing rows above it.
    grid->setText(m_cell.row, m_cell.col, text);
    m_dlg.ShowItem(m_id, false);
}

}  // namespace quesmer
