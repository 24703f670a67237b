// The main window's commands on single lines of the shown file: go to a line,
// read one field, find text, the find window of Sieveron, the page list's
// context menu (column view, copy, comment copies, insert, delete, in-place
// edit), saving with the edited page, and the two window messages through
// which the find window moves this window.
#include <algorithm>
#include <cinttypes>
#include <optional>
#include <vector>

#include "host/host_ids.h"
#include "host/row_copies.h"
#include "host/tessaline_dialog.h"
#include "libs/common/codepage.h"
#include "libs/common/output.h"
#include "libs/condition/row_messages.h"
#include "libs/dialogs/dialogs.h"
#include "libs/platform/app.h"
#include "libs/platform/clipboard.h"
#include "libs/platform/file_dialog.h"
#include "libs/platform/message_box.h"

namespace tess::host {
namespace {

// A vector holds no terminator of its own, so one is appended; data() is then a writable C string
// that stays valid only while the vector lives.
std::vector<char> mutableText(const std::string& text) {
    std::vector<char> buf(text.begin(), text.end());
    buf.push_back('\0');
    return buf;
}

}  // namespace

void CTessalineDlg::BindRowCommands() {
    OnCommand(IDC_GOTO_ROW_BUTTON, [this] { OnGotoRow(); });
    OnCommand(IDC_QUERY_BUTTON, [this] { OnQuery(); });
    OnCommand(IDC_FIND, [this] { OnFind(false); });
    OnCommand(IDC_FIND_NEXT, [this] { OnFind(true); });
    OnCommand(IDC_MORE_FIND, [this] { OnMoreFind(); });
    OnMenuCommand(ID_FILE_SAVE, [this] { OnFileSave(); });
    // The context menu's commands are recorded in 文件 > 最近 like the menu's.
    OnMenuCommand(ID_ROW_VIEW, [this] { OnViewRow(false); });
    OnMenuCommand(ID_ROW_VIEW_MORE, [this] { OnViewRow(true); });
    OnMenuCommand(ID_ROW_COPY, [this] { OnCopyRows(); });
    OnMenuCommand(ID_ROW_COMMENT, [this] { OnMarkRows(true); });
    OnMenuCommand(ID_ROW_UNCOMMENT, [this] { OnMarkRows(false); });
    OnMenuCommand(ID_ROW_INSERT, [this] { OnInsertRow(); });
    OnMenuCommand(ID_ROW_DELETE, [this] { OnDeleteRows(); });
    OnMenuCommand(ID_ROW_EDIT, [this] { OnEditRow(); });
    // Losing the focus is what ends an in-place edit: the handler takes the text over into the
    // list and hides the editor.
    OnNotify(IDC_ROW_EDITOR, plat::Notify::KillFocus, [this] { OnRowEditorDone(); });
    OnContextMenu([this](int controlId, plat::Point screen) { OnPageListContextMenu(controlId, screen); });

    // wParam is unsigned, so it is capped at INT64_MAX before the cast; a larger value would
    // otherwise turn into a negative row.
    OnMessage(WM_GOTO_ROW, [this](uintptr_t wParam, intptr_t) {
        m_gotoRow = static_cast<int64_t>(std::min<uintptr_t>(wParam, INT64_MAX));
        UpdateData(false);
        OnGotoRow();
        return intptr_t{1};
    });
    // wParam carries the asking window's handle, and the answer is a WM_GOTO_ROW with the current
    // row. A negative row is sent as 0, since the cast to unsigned would make it a huge number.
    // When no dialog is found for the handle, nothing is sent and the result is still 1.
    OnMessage(WM_QUERY_ROW, [this](uintptr_t wParam, intptr_t) {
        // Sent, not posted: the asking window has the answer when its own
        // send returns.
        if (plat::Dialog* asker = plat::Dialog::FromHandle(reinterpret_cast<plat::HWND>(wParam)))
            asker->SendMessage(WM_GOTO_ROW, static_cast<uintptr_t>(std::max<int64_t>(m_currentRow, 0)), 0);
        return intptr_t{1};
    });
}

// Turns a 0-based list index into a 1-based file line, using the rows per page of the page on
// show: page 3 with 100 rows a page and index 4 gives 2 * 100 + 4 + 1 = 205. Page 0, before a page
// was shown, counts as 1 so that page - 1 cannot wrap.
uint64_t CTessalineDlg::LineOfListIndex(int index) const {
    uint64_t page = std::max<uint64_t>(m_file.CurrentPage(), 1);
    return (page - 1) * m_pageRowsPerPage + static_cast<uint64_t>(index) + 1;
}

void CTessalineDlg::OnGotoRow() {
    if (!BeginPageCommand()) return;
    GoToLine(m_gotoRow);
}

// The common last step of go-to, query and find. Zero and negative lines are turned away before
// the cast to unsigned, and PageOfLine refuses lines beyond the last one; in both cases the shown
// page and m_currentRow stay as they were.
void CTessalineDlg::GoToLine(int64_t line) {
    std::vector<std::string> lines;
    if (line <= 0 || m_file.PageOfLine(static_cast<uint64_t>(line), m_rowsPerPage, lines) != PageMove::Shown) {
        plat::MessageBox("转到行位置错误!", "", plat::MB_OK, this);
        return;
    }
    ShowPage(PageMove::Shown, lines);
    int k = static_cast<int>((static_cast<uint64_t>(line) - 1) % m_pageRowsPerPage);
    plat::ListBox list = ListBoxAt(IDC_PAGE_LIST);
    // A few rows above the line stay in sight.
    list.SetTopIndex(std::max(k - 10, 0));
    // Index -1 addresses all rows of a list box, so an earlier selection is dropped before row k
    // is made current.
    list.SetSel(-1, false);
    list.SetCurSel(k);
    // Find-next reads on from this line and WM_QUERY_ROW reports it, so it changes only once the
    // page is really shown.
    m_currentRow = line;
    UpdateData(false);
}

// Reads the row from the file through ForEachLine, which leaves the paging position alone, and
// then shows its page through GoToLine. The text comes from the file, so rows changed only in the
// list do not affect the result.
void CTessalineDlg::OnQuery() {
    if (!BeginPageCommand()) return;
    const int64_t r = m_queryRow;
    if (r <= 0 || static_cast<uint64_t>(r) > m_file.LineCount()) {
        plat::MessageBox("转到行位置错误!", "", plat::MB_OK, this);
        return;
    }
    m_file.ForEachLine(static_cast<uint64_t>(r), [&](uint64_t, std::string_view line) {
        while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Too few fields (or column 0): the result keeps its previous text.
        if (m_queryColumn > 0) {
            // Columns count from 1 and a run of separators counts as one: with "," as separator,
            // column 2 of "a,,b" is "b".
            std::string_view field = FieldAt(line, m_seps, static_cast<uint64_t>(m_queryColumn));
            if (!field.empty()) m_queryResult = std::string(field);
        }
        // Stops the walk after the one line asked for; returning true would read on to the end of
        // the file.
        return false;
    });
    m_gotoRow = r;
    UpdateData(false);
    GoToLine(r);
    plat::MessageBox("查询完成!", "", plat::MB_OK, this);
}

void CTessalineDlg::OnFind(bool next) {
    if (!BeginPageCommand()) return;
    // 下一个 reads on from the current line instead of from line 1; the
    // lines it finds are the same.
    const uint64_t after = next ? static_cast<uint64_t>(std::max<int64_t>(m_currentRow, 0)) : 0;
    uint64_t found = m_file.FindLine(m_findText, after);
    if (found == 0) {
        plat::MessageBox(next ? "到达文件尾!" : "未找到!", "", plat::MB_OK, this);
        return;
    }
    m_gotoRow = static_cast<int64_t>(found);
    UpdateData(false);
    GoToLine(m_gotoRow);
}

// Hands the find window the shown file's path, or an empty string when no file is open, and this
// window's handle, which is where its WM_GOTO_ROW and WM_QUERY_ROW messages are to go.
void CTessalineDlg::OnMoreFind() {
    auto findNeed = tess::findExportAs<FindNeedFn>(KeptLibraryHandle("Sieveron.dll"), "Fun_FindNeed");
    if (!findNeed) {
        plat::MessageBox(tess::kLoadFailedText, "", plat::MB_OK, this);
        return;
    }
    const std::string path = m_file.IsOpen() ? m_path : std::string();
    findNeed(path.c_str(), GetSafeHwnd());
}

void CTessalineDlg::OnPageListContextMenu(int controlId, plat::Point screen) {
    if (controlId != IDC_PAGE_LIST) return;
    plat::ListBox list = ListBoxAt(IDC_PAGE_LIST);
    int caret = list.GetCaretIndex();
    if (caret < 0 || caret >= list.GetCount()) return;
    // Insert and edit work on the caret row alone, so they are enabled only while exactly one row
    // is selected. Copy, delete and the comment commands work on the whole selection.
    const bool one = list.GetSelCount() == 1;
    auto item = [](const char* text, int id, bool enabled = true) {
        plat::MenuItem m;
        m.text = text;
        m.id = id;
        m.disabled = !enabled;
        return m;
    };
    const std::vector<plat::MenuItem> items = {
        item("查看", ID_ROW_VIEW),         item("查看more", ID_ROW_VIEW_MORE), item("复制", ID_ROW_COPY),
        item("注释", ID_ROW_COMMENT),      item("反注释", ID_ROW_UNCOMMENT),   item("插入", ID_ROW_INSERT, one),
        item("删除", ID_ROW_DELETE),       item("编辑", ID_ROW_EDIT, one),
    };
    // A menu closed without a choice gives 0, and then no command runs.
    if (int chosen = plat::TrackPopupMenu(items, screen, this)) SimulateCommand(chosen);
}

// Gives the last header line without its leading marks. Header lines are the first lines of the
// file, so their count is also the number of the last one, and the walk stops after it. Without a
// header the name is empty.
std::string CTessalineDlg::ColumnNameLine() const {
    std::string name;
    const uint64_t header = m_file.HeaderCount();
    if (header == 0) return name;
    m_file.ForEachLine(header, [&](uint64_t, std::string_view line) {
        while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // The whole run of marks goes, not just the first: with '#' as mark, "##id name" becomes
        // "id name".
        size_t marks = 0;
        while (marks < line.size() && line[marks] == m_mark) ++marks;
        name = std::string(line.substr(marks));
        return false;
    });
    return name;
}

void CTessalineDlg::OnViewRow(bool withNeighbours) {
    plat::ListBox list = ListBoxAt(IDC_PAGE_LIST);
    const int focused = list.GetCaretIndex();
    if (!m_file.IsOpen() || focused < 0 || focused >= list.GetCount()) return;
    const std::string columnLine = ColumnNameLine();
    const std::string rowText = list.GetText(focused);
    // The count is capped before it is narrowed to int, so it cannot come out negative.
    const int n = static_cast<int>(std::min<uint64_t>(CountFields(rowText, m_seps), INT32_MAX));

    // The view-only form: no check marks and no names.
    auto colSelect = tess::findExportAs<CreateColSelectFn>(KeptLibraryHandle("Quesmer.dll"), "CreateColSelect");
    if (!colSelect) {
        plat::MessageBox("Load QuesmerDll Failed!", "", plat::MB_OK, this);
        return;
    }
    if (!withNeighbours) {
        colSelect(n, columnLine.c_str(), rowText.c_str(), nullptr, nullptr, nullptr, nullptr);
        return;
    }
    // The row above, the row itself and the row below as three columns
    // titled "Row1", "RowCur" and "Row3".
    const std::string above = focused > 0 ? list.GetText(focused - 1) : std::string();
    // The first and last rows of the list lack a neighbour; an empty string stands in for it, and
    // GetText is not called with an index outside the list.
    const std::string below = focused + 1 < list.GetCount() ? list.GetText(focused + 1) : std::string();
    // The title is joined with a real separator so that it splits off as a field of its own: with
    // "," the row "1,2" is passed as "RowCur,1,2".
    const char joint = m_seps.empty() ? ' ' : m_seps[0];
    std::vector<char> current = mutableText("RowCur" + std::string(1, joint) + rowText);
    std::vector<char> next = mutableText("Row3" + std::string(1, joint) + below);
    colSelect(n, columnLine.c_str(), above.c_str(), nullptr, nullptr, current.data(), next.data());
}

// Copies the rows as the list holds them, edits included, each ended by CRLF, the last one too.
void CTessalineDlg::OnCopyRows() {
    plat::ListBox list = ListBoxAt(IDC_PAGE_LIST);
    std::string text;
    for (int index : list.GetSelItems()) text += list.GetText(index) + "\r\n";
    plat::SetClipboardText(text);
}

// Translates the selected rows into file line numbers, has the copy written to a path derived from
// m_path, and opens that copy in place of the shown file. WriteMarkedCopy is given line numbers,
// not the list's text.
void CTessalineDlg::OnMarkRows(bool comment) {
    if (!BeginPageCommand()) return;
    std::vector<uint64_t> lines;
    for (int index : ListBoxAt(IDC_PAGE_LIST).GetSelItems()) lines.push_back(LineOfListIndex(index));
    const std::string output = tess::outputPathFor(m_path, comment ? "_Note" : "_DeNote");
    switch (WriteMarkedCopy(m_file, m_path, output, lines, m_mark, comment)) {
        case CopyStatus::Done: break;
        case CopyStatus::CreateFailed: plat::MessageBox("打开失败!", "", plat::MB_OK, this); return;
        // The copy is incomplete; it is not shown as if it were the file.
        case CopyStatus::ReadFailed:
        case CopyStatus::WriteFailed: plat::MessageBox(tess::kWriteFailedText, "", plat::MB_OK, this); return;
    }
    OpenFile(output);
}

// Puts an empty row in front of the caret row, in the list only; the file and its line counts stay
// unchanged, and OnFileSave is what passes the row on to a written copy.
void CTessalineDlg::OnInsertRow() {
    plat::ListBox list = ListBoxAt(IDC_PAGE_LIST);
    int focused = list.GetCaretIndex();
    if (focused < 0) return;
    list.InsertString(focused, "");
}

void CTessalineDlg::OnDeleteRows() {
    plat::ListBox list = ListBoxAt(IDC_PAGE_LIST);
    std::vector<int> rows = list.GetSelItems();
    // Deletes from the highest index down so that the indexes still to come stay valid: with rows
    // 2 and 5 selected, removing 2 first would move row 5 to index 4.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) list.DeleteString(*it);
}

void CTessalineDlg::OnEditRow() {
    plat::ListBox list = ListBoxAt(IDC_PAGE_LIST);
    const int focused = list.GetCaretIndex();
    if (focused < 0 || focused >= list.GetCount()) return;
    plat::Rect row = MapItemToClient(IDC_PAGE_LIST, list.GetItemRect(focused));
    const int width = list.GetClientRect().Width();
    MoveItem(IDC_ROW_EDITOR, {row.left + 2, row.top, row.left + 2 + width, row.top + list.GetItemHeight()});
    CopyItemFont(IDC_ROW_EDITOR, IDC_PAGE_LIST);
    // The editor shows the row as the list does; a row left as shown keeps
    // its own bytes, and an edited row goes back in its own encoding.
    const std::string bytes = list.GetText(focused);
    SetDlgItemText(IDC_ROW_EDITOR, plat::ShownUtf8(bytes));
    // The text is read back from the editor instead of being kept from the call above, so a change
    // the control itself makes to it does not count as an edit later.
    m_editorShownText = GetDlgItemText(IDC_ROW_EDITOR);
    // Has to be set before the editor gets the focus, because OnRowEditorDone ignores a lost focus
    // while this is negative.
    m_editedRow = focused;
    ShowItem(IDC_ROW_EDITOR, true);
    RaiseItem(IDC_ROW_EDITOR);
    SetFocusItem(IDC_ROW_EDITOR);
}

void CTessalineDlg::OnRowEditorDone() {
    if (m_editedRow < 0 || !IsItemVisible(IDC_ROW_EDITOR)) return;
    plat::ListBox list = ListBoxAt(IDC_PAGE_LIST);
    const std::string edited = GetDlgItemText(IDC_ROW_EDITOR);
    if (m_editedRow < list.GetCount() && edited != m_editorShownText) {
        std::optional<std::string> own;
        // Looks at the old row before it is deleted, since its bytes decide the encoding of the
        // new one. If the recoding yields nothing, the edited text goes in as UTF-8.
        if (plat::ShownAsGb18030(list.GetText(m_editedRow))) own = tess::recode(edited, "UTF-8", "GB18030");
        list.DeleteString(m_editedRow);
        list.InsertString(m_editedRow, own ? *own : edited);
    }
    // Cleared before the editor is hidden: should hiding it take the focus away once more, the
    // handler returns at its first check.
    m_editedRow = -1;
    ShowItem(IDC_ROW_EDITOR, false);
}

void CTessalineDlg::OnFileSave() {
    if (!BeginPageCommand()) return;
    plat::FileDialogSpec spec;
    spec.open = false;
    spec.title = "Save";
    spec.filters = {{"All(*.*)", "*.*"}};
    // Takes the last three characters of the path as the extension, so "data.txt" gives "txt"; a
    // shorter path is used whole, which keeps the subtraction from wrapping.
    spec.defaultExt = m_path.size() >= 3 ? m_path.substr(m_path.size() - 3) : m_path;
    spec.hideReadOnly = true;
    spec.overwritePrompt = true;
    std::vector<std::string> chosen = plat::FileDialog(spec, this);
    if (chosen.empty()) return;

    plat::ListBox list = ListBoxAt(IDC_PAGE_LIST);
    std::vector<std::string> rows;
    // The list's rows are the edited page; after inserts and deletes there may be more or fewer of
    // them than were read from the file.
    for (int i = 0, n = list.GetCount(); i < n; ++i) rows.push_back(list.GetText(i));
    // Needed for the number of file lines before the page: page 3 with 100 rows a page has 200
    // lines ahead of it.
    const uint64_t page = std::max<uint64_t>(m_file.CurrentPage(), 1);
    // The shown file itself is refused: it would be truncated before it is read.
    CopyStatus status = WriteSavedCopy(m_file, m_path, chosen.front(), (page - 1) * m_pageRowsPerPage,
                                       m_pageLines, rows);
    plat::MessageBox(status == CopyStatus::Done ? "保存完成!" : tess::kWriteFailedText, "", plat::MB_OK, this);
}

}  // namespace tess::host
