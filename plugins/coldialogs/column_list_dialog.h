#pragma once
// The core of the two column dialogs (SELECTCOL and COLGROUP): a list of a
// data file's columns on the left, the ordered choice on the right, built by
// double-clicks, with a button that empties the choice. The two differ only
// in their texts and in where the number of columns comes from; each is a
// small class over this one.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "libs/platform/dialog.h"

namespace coldialogs {

enum : int {
    IDC_LIST_COLUMNS = 1027,   // every column of the file
    IDC_LIST_SELECTED = 1029,  // the chosen ones, in order
    IDC_CLEAR_ALL = 1030,      // 全清除 / 清除
};

// What one variant shows.
struct ColumnListTexts {
    const char* caption;
    const char* font;
    int pointSize;
    const char* clearText;
    const char* arrowText;
    const char* columnTitle;     // the first column of the list of all columns
    const char* newColumnTitle;  // the first two columns of the chosen list
    const char* oldColumnTitle;
    const char* chosenFormat;    // the chosen list's first cell, "%ld" of the place from 1
    // The chosen list's second cell: the column's number ("%ld") or the
    // "Column%ld" text of the left list.
    bool oldColumnAsNumber;
};

class ColumnListDlg : public plat::Dialog {
public:
    ~ColumnListDlg() override;

    int templateId() const { return m_templateId; }

    // Set by the caller before DoModal.
    std::string m_strColLine;    // its leading comment marks are not names
    std::string m_strValueLine;  // its fields are shown as sample values
    // The result: 1-based column numbers in the order chosen, repeats kept.
    std::vector<int> m_arrChosen;

protected:
    ColumnListDlg(const ColumnListTexts& texts, int templateId, plat::Dialog* parent);
    bool OnInitDialog() override;
    // The number of rows of the left list, given the first data line's fields.
    virtual size_t ColumnRows(const std::vector<std::string_view>& values) const = 0;

private:
    void OnDblclkListColumns();
    void OnDblclkListSelected();
    void OnClearAll();

    const ColumnListTexts& m_texts;
    int m_templateId;
};

// The numbers as "%ld" texts joined by single blanks ("3 4 5").
std::string joinColumns(const std::vector<int>& columns);

// Fills each of the combo boxes ids of dlg, emptied first, with the column
// picker items ("1:t", "2:lon", ...) of a column-name line.
void FillColumnPickers(plat::Dialog& dlg, const std::vector<int>& ids, const std::string& columnLine);

}  // namespace coldialogs
