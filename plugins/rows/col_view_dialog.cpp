/*
 * Shows a preview list of a file's columns and hands back which ones were ticked. columnViewCells
 * builds the text without touching a window, OnInitDialog copies it into the list, and OnOK turns
 * the check marks into m_ticks. The input members must be set before DoModal, because the list is
 * filled from them as the dialog opens. List row i, counted from 0, stands for column i+1, and
 * that link carries the ticks back to columns.
 */
#include "plugins/rows/col_view_dialog.h"

#include <algorithm>

#include "libs/common/number.h"

namespace tollivar {
namespace {

using plat::Ctl;

plat::DialogSpec viewColTemplate() {
    plat::DialogSpec s;
    s.caption = "VIEWCOL";
    s.w = 330;
    s.h = 172;
    s.controls = {
        plat::ControlSpec{IDC_VIEWCOL_LIST, Ctl::ListView, "", 7, 7, 316, 136, plat::LVS_REPORT},
        plat::ControlSpec{plat::IDOK, Ctl::DefButton, "确定", 219, 151, 50, 14},
        plat::ControlSpec{plat::IDCANCEL, Ctl::Button, "取消", 273, 151, 50, 14},
    };
    return s;
}

// A run of blanks counts as one separator, so "a  b" gives two tokens, and a blank line gives
// none.
std::vector<std::string> tokens(const std::string& line, size_t from = 0) {
    std::vector<std::string> out;
    size_t at = from;
    while ((at = line.find_first_not_of(" \t", at)) != std::string::npos) {
        size_t end = line.find_first_of(" \t", at);
        if (end == std::string::npos) end = line.size();
        out.push_back(line.substr(at, end - at));
        at = end;
    }
    return out;
}

}  // namespace

std::vector<std::vector<std::string>> columnViewCells(int columns, const std::string& columnLine,
                                                      const std::string (&rows)[3]) {
    // The names start after the comment marks, whether a blank follows them
    // ("% t lon") or not ("%t lon"): the first name is never lost.
    const size_t namesAt = std::min(columnLine.find_first_not_of('%'), columnLine.size());
    // For an empty line or one made only of '%', namesAt is the line's length, so no names are
    // found and the cells stay empty.
    const std::vector<std::string> names = tokens(columnLine, namesAt);
    std::vector<std::string> fields[3];
    for (int r = 0; r < 3; ++r) fields[r] = tokens(rows[r]);
    auto cell = [](const std::vector<std::string>& list, size_t i) { return i < list.size() ? list[i] : std::string(); };

    std::vector<std::vector<std::string>> cells;
    for (int i = 0; i < columns; ++i) {
        const size_t at = static_cast<size_t>(i);
        cells.push_back({tess::formatC("Column%ld", static_cast<long>(i + 1)), cell(names, at), cell(fields[0], at),
                         cell(fields[1], at), cell(fields[2], at)});
    }
    return cells;
}

CViewColDlg::CViewColDlg(plat::Dialog* parent) : plat::Dialog(viewColTemplate(), parent) {}

bool CViewColDlg::OnInitDialog() {
    plat::ListView list = ListViewAt(IDC_VIEWCOL_LIST);
    list.SetExtendedStyle(plat::LVX_GRIDLINES | plat::LVX_CHECKBOXES | plat::LVX_FULLROWSELECT);
    const char* titles[] = {"Columns", "Name", "Row1", "Row2", "Row3"};
    const int widths[] = {100, 120, 120, 120, 120};
    for (int c = 0; c < 5; ++c) list.InsertColumn(c, titles[c], widths[c], plat::LVCFMT_CENTER);

    const auto cells = columnViewCells(m_nColumns, m_strColumnLine, m_strRows);
    for (size_t r = 0; r < cells.size(); ++r) {
        // InsertItem sets the first cell and returns the row's position, which the other four
        // cells need.
        const int row = list.InsertItem(static_cast<int>(r), cells[r][0]);
        for (int c = 1; c < 5; ++c) list.SetItemText(row, c, cells[r][static_cast<size_t>(c)]);
    }
    return true;
}

void CViewColDlg::OnOK() {
    plat::ListView list = ListViewAt(IDC_VIEWCOL_LIST);
    // max keeps a negative count from turning into a huge size; entries start at 0, so a column
    // without a list row counts as unticked.
    m_ticks.assign(static_cast<size_t>(std::max(m_nColumns, 0)), 0);
    for (int i = 0; i < m_nColumns && i < list.GetItemCount(); ++i) m_ticks[static_cast<size_t>(i)] = list.GetCheck(i) ? 1 : 0;
    EndDialog(plat::IDOK);
}

}  // namespace tollivar
