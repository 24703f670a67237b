#pragma once
// Acting on Quesmer's list views as the user does: real mouse and context-menu
// events sent to a list's cells, and the list read back cell by cell.
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QTreeWidget>

#include <string>
#include <vector>

#include "libs/platform/app.h"
#include "libs/platform/testing/scripted_ui.h"

namespace quesmer_test {

inline QTreeWidget* treeOf(plat::testing::DialogDriver& d, int id) {
    return qobject_cast<QTreeWidget*>(d.dialog().itemWidget(id));
}

// The centre of a cell in the list's viewport; a point under the last row
// for row -1.
inline QPoint cellCentre(QTreeWidget* t, int row, int col) {
    t->doItemsLayout();
    if (row < 0) {
        int bottom = 0;
        if (int n = t->topLevelItemCount()) bottom = t->visualItemRect(t->topLevelItem(n - 1)).bottom();
        return QPoint(5, bottom + 20);
    }
    return t->visualRect(t->model()->index(row, col)).center();
}

inline void sendMouse(QWidget* to, QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    QMouseEvent e(type, QPointF(at), QPointF(to->mapToGlobal(at)), button,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
    QApplication::sendEvent(to, &e);
}

// A double click on a cell: press, release, double click, release.
inline void doubleClick(plat::testing::DialogDriver& d, int listId, int row, int col) {
    QTreeWidget* t = treeOf(d, listId);
    ASSERT_NE(t, nullptr);
    QPoint at = cellCentre(t, row, col);
    QWidget* vp = t->viewport();
    sendMouse(vp, QEvent::MouseButtonPress, at);
    sendMouse(vp, QEvent::MouseButtonRelease, at);
    sendMouse(vp, QEvent::MouseButtonDblClick, at);
    sendMouse(vp, QEvent::MouseButtonRelease, at);
}

// A right click on a row (which selects it), or on empty space for row -1.
inline void rightClick(plat::testing::DialogDriver& d, int listId, int row) {
    QTreeWidget* t = treeOf(d, listId);
    ASSERT_NE(t, nullptr);
    QPoint at = cellCentre(t, row, 0);
    sendMouse(t->viewport(), QEvent::MouseButtonPress, at, Qt::RightButton);
    sendMouse(t->viewport(), QEvent::MouseButtonRelease, at, Qt::RightButton);
    QContextMenuEvent e(QContextMenuEvent::Mouse, at, t->viewport()->mapToGlobal(at));
    QApplication::sendEvent(t->viewport(), &e);
}

// Every row's cells, column by column.
inline std::vector<std::vector<std::string>> cells(plat::testing::DialogDriver& d, int listId) {
    std::vector<std::vector<std::string>> out;
    QTreeWidget* t = treeOf(d, listId);
    if (!t) return out;
    for (int r = 0; r < t->topLevelItemCount(); ++r) {
        std::vector<std::string> row;
        for (int c = 0; c < t->columnCount(); ++c) row.push_back(plat::Utf8(t->topLevelItem(r)->text(c)));
        out.push_back(row);
    }
    return out;
}

inline std::vector<std::string> titles(plat::testing::DialogDriver& d, int listId) {
    std::vector<std::string> out;
    QTreeWidget* t = treeOf(d, listId);
    if (!t) return out;
    for (int c = 0; c < t->columnCount(); ++c) out.push_back(plat::Utf8(t->headerItem()->text(c)));
    return out;
}

inline bool isGrey(plat::testing::DialogDriver& d, int listId, int row) {
    QTreeWidget* t = treeOf(d, listId);
    return t && t->topLevelItem(row)->background(1).color() == QColor(192, 192, 192) &&
           t->topLevelItem(row)->background(1).style() != Qt::NoBrush;
}

// Types into the in-place editor and moves the focus away, which commits.
inline void editCell(plat::testing::DialogDriver& d, int listId, int row, int col, int editorId, const std::string& text) {
    doubleClick(d, listId, row, col);
    d.Type(editorId, text);
    d.Notify(editorId, plat::Notify::KillFocus);
}

}  // namespace quesmer_test
