#include "plugins/coldialogs/col_select_dialog.h"

#include "libs/common/command.h"
#include "libs/common/number.h"
#include "libs/platform/data_file_reader.h"
#include "libs/platform/message_box.h"
#include "libs/reader/data_reader.h"

namespace coldialogs {
namespace {

using plat::Ctl;

constexpr char kNoColumnText[] = "未选择列!";

plat::DialogSpec selectColTemplate() {
    plat::DialogSpec s;
    s.caption = "SELECTCOL";
    s.w = 457;
    s.h = 242;
    s.controls = {
        {IDC_LIST_COLUMNS, Ctl::ListView, "", 7, 7, 172, 191, plat::LVS_REPORT},
        {IDC_LIST_SELECTED, Ctl::ListView, "", 228, 7, 222, 191, plat::LVS_REPORT},
        {-1, Ctl::Static, "===>>", 189, 92, 28, 16},
        {IDC_CLEAR_ALL, Ctl::Button, "全清除", 183, 120, 38, 16},
        {plat::IDOK, Ctl::DefButton, "确定", 137, 211, 50, 14},
        {plat::IDCANCEL, Ctl::Button, "取消", 270, 211, 50, 14},
    };
    return s;
}

// Tokens of text between runs of blanks and tabs.
std::vector<std::string> splitBlanks(const std::string& text) {
    std::vector<std::string> tokens;
    size_t at = 0;
    while ((at = text.find_first_not_of(" \t", at)) != std::string::npos) {
        size_t end = text.find_first_of(" \t", at);
        if (end == std::string::npos) end = text.size();
        tokens.push_back(text.substr(at, end - at));
        at = end;
    }
    return tokens;
}

// The row the user last marked, -1 when none is.
int selectionMark(plat::ListView list) { return list.GetNextSelected(-1); }

}  // namespace

CColSelectDlg::CColSelectDlg(int templateId, plat::Dialog* parent)
    : plat::Dialog(selectColTemplate(), parent), m_templateId(templateId) {
    OnNotify(IDC_LIST_COLUMNS, plat::Notify::DblClk, [this] { OnDblclkListColumns(); });
    OnNotify(IDC_LIST_SELECTED, plat::Notify::DblClk, [this] { OnDblclkListSelected(); });
    OnCommand(IDC_CLEAR_ALL, [this] { OnClearAll(); });
}

CColSelectDlg::~CColSelectDlg() = default;

bool CColSelectDlg::OnInitDialog() {
    plat::ListView all = ListViewAt(IDC_LIST_COLUMNS);
    plat::ListView chosen = ListViewAt(IDC_LIST_SELECTED);
    all.SetExtendedStyle(plat::LVX_GRIDLINES | plat::LVX_FULLROWSELECT);
    chosen.SetExtendedStyle(plat::LVX_GRIDLINES | plat::LVX_FULLROWSELECT);
    all.InsertColumn(0, "Columns", 100);
    all.InsertColumn(1, "Name", 120);
    all.InsertColumn(2, "Value", 120);
    chosen.InsertColumn(0, "NewColumns", 100);
    chosen.InsertColumn(1, "OldColumns", 100);
    chosen.InsertColumn(2, "Name", 120);
    chosen.InsertColumn(3, "Value", 120);

    // The rows come from the column count alone; names and values fill what
    // they can, so a short header or data line leaves cells empty.
    for (uint32_t i = 0; i < m_nColCount; ++i)
        all.InsertItem(static_cast<int>(i), tess::formatC("Column%ld", static_cast<long>(i) + 1));

    size_t marks = m_strColLine.find_first_not_of('%');
    std::vector<std::string> names =
        splitBlanks(marks == std::string::npos ? std::string() : m_strColLine.substr(marks));
    for (size_t k = 0; k < names.size() && k < m_nColCount; ++k)
        all.SetItemText(static_cast<int>(k), 1, names[k]);
    std::vector<std::string> values = splitBlanks(m_strValueLine);
    for (size_t k = 0; k < values.size() && k < m_nColCount; ++k)
        all.SetItemText(static_cast<int>(k), 2, values[k]);

    std::vector<int>().swap(m_arrChosen);
    return true;
}

void CColSelectDlg::OnDblclkListColumns() {
    plat::ListView all = ListViewAt(IDC_LIST_COLUMNS);
    plat::ListView chosen = ListViewAt(IDC_LIST_SELECTED);
    // A double-click with no column marked would add column 0, the row
    // number, which nobody asked for: it changes nothing instead.
    int a = selectionMark(all);
    if (a < 0) return;
    int b = chosen.GetItemCount();
    m_arrChosen.push_back(a + 1);
    chosen.InsertItem(b, tess::formatC("Columns%ld", static_cast<long>(b) + 1));
    for (int col = 0; col < 3; ++col) chosen.SetItemText(b, col + 1, all.GetItemText(a, col));
}

void CColSelectDlg::OnDblclkListSelected() {
    plat::ListView chosen = ListViewAt(IDC_LIST_SELECTED);
    int i = selectionMark(chosen);
    if (i < 0 || i >= static_cast<int>(m_arrChosen.size())) return;
    chosen.DeleteItem(i);
    m_arrChosen.erase(m_arrChosen.begin() + i);
    for (int j = i; j < chosen.GetItemCount(); ++j)
        chosen.SetItemText(j, 0, tess::formatC("Columns%ld", static_cast<long>(j) + 1));
}

void CColSelectDlg::OnClearAll() {
    ListViewAt(IDC_LIST_SELECTED).DeleteAllItems();
    std::vector<int>().swap(m_arrChosen);
}

std::string joinColumns(const std::vector<int>& columns) {
    std::string text;
    for (int column : columns) {
        if (!text.empty()) text += ' ';
        text += tess::formatC("%ld", static_cast<long>(column));
    }
    return text;
}

bool PickColumnsOfFile(const std::string& path, int templateId, std::vector<int>& columns) {
    // The column dialog runs while the file is open.
    bool chosen = false;
    plat::withDataFileReader(path, nullptr, [&](IDataReader& reader) {
        CColSelectDlg dlg(templateId);
        int count = reader.GetColumnCount();
        dlg.m_nColCount = count > 0 ? static_cast<uint32_t>(count) : 0;
        dlg.m_strColLine = reader.GetColumnLine();
        dlg.m_strValueLine = reader.GetFirstLine();
        if (dlg.DoModal() != plat::IDOK) return;
        if (dlg.m_arrChosen.empty()) {
            plat::MessageBox(kNoColumnText);
            return;
        }
        columns = dlg.m_arrChosen;
        chosen = true;
    });
    return chosen;
}

}  // namespace coldialogs
