#include "plugins/coldialogs/column_list_dialog.h"

#include <algorithm>

#include "libs/common/command.h"
#include "libs/common/number.h"
#include "libs/reader/plain_text.h"

namespace coldialogs {
namespace {

using plat::Ctl;

plat::DialogSpec columnListTemplate(const ColumnListTexts& texts) {
    plat::DialogSpec s;
    s.caption = texts.caption;
    s.w = 457;
    s.h = 242;
    s.font = texts.font;
    s.pointSize = texts.pointSize;
    s.controls = {
        {IDC_LIST_COLUMNS, Ctl::ListView, "", 7, 7, 172, 191, plat::LVS_REPORT},
        {IDC_LIST_SELECTED, Ctl::ListView, "", 228, 7, 222, 191, plat::LVS_REPORT},
        {-1, Ctl::Static, texts.arrowText, 189, 92, 28, 16},
        {IDC_CLEAR_ALL, Ctl::Button, texts.clearText, 183, 120, 38, 16},
        {plat::IDOK, Ctl::DefButton, "确定", 137, 211, 50, 14},
        {plat::IDCANCEL, Ctl::Button, "取消", 270, 211, 50, 14},
    };
    return s;
}

// The row the user double-clicked: the list marks it with the first click,
// and a double-click off the rows reaches no row (and marks none).
int clickedRow(plat::ListView list) { return list.GetNextSelected(-1); }

}  // namespace

std::string joinColumns(const std::vector<int>& columns) {
    std::string text;
    for (int column : columns) {
        if (!text.empty()) text += ' ';
        text += tess::formatC("%ld", static_cast<long>(column));
    }
    return text;
}

void FillColumnPickers(plat::Dialog& dlg, const std::vector<int>& ids, const std::string& columnLine) {
    const std::vector<std::string> items = tess::columnPickerItems(columnLine);
    for (int id : ids) {
        plat::ComboBox combo = dlg.ComboBoxAt(id);
        combo.ResetContent();
        for (const std::string& item : items) combo.AddString(item);
    }
}

ColumnListDlg::ColumnListDlg(const ColumnListTexts& texts, int templateId, plat::Dialog* parent)
    : plat::Dialog(columnListTemplate(texts), parent), m_texts(texts), m_templateId(templateId) {
    OnNotify(IDC_LIST_COLUMNS, plat::Notify::DblClk, [this] { OnDblclkListColumns(); });
    OnNotify(IDC_LIST_SELECTED, plat::Notify::DblClk, [this] { OnDblclkListSelected(); });
    OnCommand(IDC_CLEAR_ALL, [this] { OnClearAll(); });
}

ColumnListDlg::~ColumnListDlg() = default;

bool ColumnListDlg::OnInitDialog() {
    plat::ListView all = ListViewAt(IDC_LIST_COLUMNS);
    plat::ListView chosen = ListViewAt(IDC_LIST_SELECTED);
    all.SetExtendedStyle(plat::LVX_GRIDLINES | plat::LVX_FULLROWSELECT);
    chosen.SetExtendedStyle(plat::LVX_GRIDLINES | plat::LVX_FULLROWSELECT);
    all.InsertColumn(0, m_texts.columnTitle, 100, plat::LVCFMT_CENTER);
    all.InsertColumn(1, "Name", 120, plat::LVCFMT_CENTER);
    all.InsertColumn(2, "Value", 120, plat::LVCFMT_CENTER);
    chosen.InsertColumn(0, m_texts.newColumnTitle, 100, plat::LVCFMT_CENTER);
    chosen.InsertColumn(1, m_texts.oldColumnTitle, 100, plat::LVCFMT_CENTER);
    chosen.InsertColumn(2, "Name", 120, plat::LVCFMT_CENTER);
    chosen.InsertColumn(3, "Value", 120, plat::LVCFMT_CENTER);

    // Names and values fill what rows there are, so a short header or data
    // line leaves cells empty and surplus tokens are not shown.
    const std::vector<std::string_view> values = tess::splitBlanksTabs(m_strValueLine);
    const size_t rows = ColumnRows(values);
    for (size_t i = 0; i < rows; ++i)
        all.InsertItem(static_cast<int>(i), tess::formatC("Column%ld", static_cast<long>(i) + 1));
    std::string_view nameLine = m_strColLine;
    nameLine.remove_prefix(std::min(nameLine.size(), nameLine.find_first_not_of('%')));
    const std::vector<std::string_view> names = tess::splitBlanksTabs(nameLine);
    for (size_t k = 0; k < names.size() && k < rows; ++k)
        all.SetItemText(static_cast<int>(k), 1, std::string(names[k]));
    for (size_t k = 0; k < values.size() && k < rows; ++k)
        all.SetItemText(static_cast<int>(k), 2, std::string(values[k]));

    std::vector<int>().swap(m_arrChosen);
    return true;
}

void ColumnListDlg::OnDblclkListColumns() {
    plat::ListView all = ListViewAt(IDC_LIST_COLUMNS);
    plat::ListView chosen = ListViewAt(IDC_LIST_SELECTED);
    // No row hit (or, for SELECTCOL, none ever marked): adding column 0, the
    // row number, is not what anybody double-clicked for.
    const int a = clickedRow(all);
    if (a < 0) return;
    const int b = chosen.GetItemCount();
    m_arrChosen.push_back(a + 1);
    chosen.InsertItem(b, tess::formatC(m_texts.chosenFormat, static_cast<long>(b) + 1));
    chosen.SetItemText(b, 1, m_texts.oldColumnAsNumber ? tess::formatC("%ld", static_cast<long>(a) + 1)
                                                       : all.GetItemText(a, 0));
    chosen.SetItemText(b, 2, all.GetItemText(a, 1));
    chosen.SetItemText(b, 3, all.GetItemText(a, 2));
}

void ColumnListDlg::OnDblclkListSelected() {
    plat::ListView chosen = ListViewAt(IDC_LIST_SELECTED);
    const int i = clickedRow(chosen);
    if (i < 0 || i >= static_cast<int>(m_arrChosen.size())) return;
    chosen.DeleteItem(i);
    m_arrChosen.erase(m_arrChosen.begin() + i);
    for (int j = i; j < chosen.GetItemCount(); ++j)
        chosen.SetItemText(j, 0, tess::formatC(m_texts.chosenFormat, static_cast<long>(j) + 1));
}

void ColumnListDlg::OnClearAll() {
    ListViewAt(IDC_LIST_SELECTED).DeleteAllItems();
    std::vector<int>().swap(m_arrChosen);
}

}  // namespace coldialogs
