#include "host/tessaline_dialog.h"

#include <algorithm>
#include <cinttypes>

#include <sys/stat.h>

#include "host/about_dialog.h"
#include "host/companions.h"
#include "host/host_ids.h"
#include "host/main_menu.h"
#include "libs/common/code_cipher.h"
#include "libs/common/library.h"
#include "libs/common/number.h"
#include "libs/common/output.h"
#include "libs/platform/app.h"
#include "libs/platform/file_dialog.h"
#include "libs/platform/icon.h"
#include "libs/platform/message_box.h"
#include "libs/platform/process.h"
#include "libs/platform/profile.h"

namespace tess::host {
namespace {

using plat::Ctl;

constexpr uint32_t RO = plat::ES_READONLY;

constexpr const char* kHelpText =
    "文件操作、数据处理、统计与作图。\n"
    "多种处理算法，支持批量处理。\n"
    "处理快速，使用方便。";
constexpr const char* kAuthorText = "Tessaline developers";

// Controls that keep their share of the width when the window is resized,
// each with the controls that move along with it.
struct Anchor {
    int id;
    std::vector<int> followers;
};
const std::vector<Anchor>& Anchors() {
    static const std::vector<Anchor> anchors = {
        {IDC_PATH, {IDC_FILE_LABEL}},
        {IDC_SIZE_TEXT, {IDC_SIZE_LABEL}},
        {IDC_COLUMN_COUNT, {IDC_COUNTS_LABEL, IDC_LINE_COUNT, IDC_DATA_ROW_COUNT}},
        {IDC_CURRENT_ROW, {IDC_CURRENT_ROW_LABEL}},
        {IDC_GOTO_ROW, {IDC_GOTO_ROW_BUTTON}},
        {IDC_QUERY_RESULT, {IDC_QUERY_LABEL, IDC_QUERY_ROW, IDC_QUERY_COLUMN, IDC_QUERY_BUTTON}},
        {IDC_FIND_TEXT, {IDC_FIND, IDC_FIND_NEXT, IDC_MORE_FIND}},
        {IDC_ROWS_PER_PAGE, {IDC_ROWS_PER_PAGE_LABEL}},
        {IDC_PAGE_TEXT, {IDC_PAGE_LABEL}},
        {IDC_LAST_PAGE, {IDC_FIRST_PAGE, IDC_PREVIOUS_PAGE, IDC_NEXT_PAGE}},
        {IDC_GOTO_PAGE, {IDC_GOTO_PAGE_BUTTON}},
    };
    return anchors;
}

void MoveBy(plat::Dialog& dlg, int id, int dx, int dy) {
    plat::Rect r = dlg.GetItemRect(id);
    dlg.MoveItem(id, {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy});
}

// Loaded once for the comment mark and the separators and kept until the
// process ends, as every later command expects it to be there.
void LoadMarkAndSeparators(char& mark, std::string& seps) {
    tess::LibHandle penwold = KeptLibraryHandle("Penwold.dll");
    auto getMark = tess::findExportAs<char (*)()>(penwold, "Fun_GetMark");
    auto getSeps = tess::findExportAs<const char* (*)()>(penwold, "Fun_GetSeps");
    if (getMark) mark = getMark();
    if (getSeps) {
        const char* s = getSeps();
        if (s) seps = s;
    }
}

// The Open dialog of 打开, also used by 多视图 and 文件加密.
plat::FileDialogSpec OpenDialogSpec() {
    plat::FileDialogSpec spec = plat::DataFileOpenSpec();
    spec.overwritePrompt = true;
    return spec;
}

// The first item with that command id in menu order, submenus included.
const plat::MenuItem* FindMenuCommand(const std::vector<plat::MenuItem>& items, int id) {
    for (const plat::MenuItem& m : items) {
        if (!m.children.empty()) {
            if (const plat::MenuItem* found = FindMenuCommand(m.children, id)) return found;
        } else if (!m.separator && m.id == id) {
            return &m;
        }
    }
    return nullptr;
}

void RemoveMenuCommand(std::vector<plat::MenuItem>& items, int id) {
    for (size_t i = 0; i < items.size();) {
        if (!items[i].children.empty()) RemoveMenuCommand(items[i].children, id);
        if (items[i].children.empty() && !items[i].separator && items[i].id == id)
            items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
}

bool FileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

const plat::DialogSpec& CTessalineDlg::Template() {
    static const plat::DialogSpec spec = [] {
        plat::DialogSpec s;
        s.caption = "Tessaline";
        s.w = 590;
        s.h = 315;
        s.font = "宋体";
        s.pointSize = 10;
        s.style = plat::DS_MINMAXBOX | plat::DS_TASKBAR | plat::DS_ACCEPTFILES;
        s.controls = {
            {IDC_PAGE_LIST, Ctl::ListBox, "", 10, 7, 570, 227,
             plat::LBS_EXTENDEDSEL | plat::LBS_NOTIFY | plat::WS_TABSTOP | plat::WS_HSCROLL | plat::WS_VSCROLL |
                 plat::ACCEPT_FILES},
            {IDC_FILE_LABEL, Ctl::Static, "文件", 12, 242, 17, 15},
            {IDC_PATH, Ctl::Edit, "", 31, 242, 213, 15, RO},
            {IDC_SIZE_LABEL, Ctl::Static, "大小", 256, 242, 17, 15},
            {IDC_SIZE_TEXT, Ctl::Edit, "", 276, 242, 74, 15, RO},
            {IDC_ROW_EDITOR, Ctl::Edit, "", 353, 244, 20, 12, plat::WS_HIDDEN | plat::ES_NOBORDER},
            {IDC_COUNTS_LABEL, Ctl::Static, "行列", 377, 242, 22, 15},
            {IDC_LINE_COUNT, Ctl::Edit, "", 400, 242, 54, 15, RO},
            {IDC_DATA_ROW_COUNT, Ctl::Edit, "", 463, 242, 54, 15, RO},
            {IDC_COLUMN_COUNT, Ctl::Edit, "", 526, 242, 54, 15, RO},
            {IDC_CURRENT_ROW_LABEL, Ctl::Static, "当前行", 12, 265, 25, 15},
            {IDC_CURRENT_ROW, Ctl::Edit, "", 37, 265, 35, 15, RO},
            {IDC_GOTO_ROW_BUTTON, Ctl::Button, "转到行", 76, 265, 45, 15},
            {IDC_GOTO_ROW, Ctl::Edit, "", 124, 265, 35, 15},
            {IDC_QUERY_LABEL, Ctl::Static, "行列", 173, 265, 16, 15},
            {IDC_QUERY_ROW, Ctl::Edit, "", 193, 265, 35, 15},
            {IDC_QUERY_COLUMN, Ctl::Edit, "", 231, 265, 35, 15},
            {IDC_QUERY_BUTTON, Ctl::Button, "查询", 270, 265, 33, 15},
            {IDC_QUERY_RESULT, Ctl::Edit, "", 307, 265, 74, 15, RO},
            {IDC_FIND_TEXT, Ctl::Edit, "", 408, 265, 58, 15},
            {IDC_FIND, Ctl::Button, "查找", 469, 265, 33, 15},
            {IDC_FIND_NEXT, Ctl::Button, "下一个", 507, 265, 33, 15},
            {IDC_MORE_FIND, Ctl::Button, "更多查找", 544, 265, 41, 15},
            {IDC_ROWS_PER_PAGE_LABEL, Ctl::Static, "每页显示", 12, 288, 32, 15},
            {IDC_ROWS_PER_PAGE, Ctl::Edit, "", 48, 288, 54, 15},
            {IDC_PAGE_LABEL, Ctl::Static, "当前页", 144, 288, 28, 15},
            {IDC_PAGE_TEXT, Ctl::Edit, "", 179, 288, 54, 15, RO},
            {IDC_GOTO_PAGE_BUTTON, Ctl::Button, "转到页", 244, 288, 45, 15},
            {IDC_GOTO_PAGE, Ctl::Edit, "", 297, 288, 45, 15},
            {IDC_FIRST_PAGE, Ctl::Button, "首页", 381, 288, 45, 15},
            {IDC_PREVIOUS_PAGE, Ctl::Button, "前一页", 434, 288, 45, 15},
            {IDC_NEXT_PAGE, Ctl::Button, "后一页", 487, 288, 45, 15},
            {IDC_LAST_PAGE, Ctl::Button, "尾页", 540, 288, 45, 15},
        };
        return s;
    }();
    return spec;
}

CTessalineDlg::CTessalineDlg() : plat::Dialog(Template()) {
    LoadMarkAndSeparators(m_mark, m_seps);

    OnMenuCommand(ID_FILE_OPEN, [this] { OnFileOpen(); });
    OnMenuCommand(ID_FILE_CLOSE, [this] { OnFileClose(); });
    // 退出 is the one normal way out: the standard ending, which takes the
    // boxes' values first and stays open when one holds no number.
    OnMenuCommand(ID_APP_EXIT, [this] { plat::Dialog::OnOK(); });
    OnMenuCommand(ID_HELP,
                  [this] { plat::MessageBox(kHelpText, "HELP", plat::MB_OK | plat::MB_ICONINFORMATION, this); });
    OnMenuCommand(ID_APP_AUTHOR,
                  [this] { plat::MessageBox(kAuthorText, "AUTHOR", plat::MB_OK | plat::MB_ICONINFORMATION, this); });
    auto showAbout = [this] {
        CAboutDlg about(this);
        about.DoModal();
    };
    OnMenuCommand(ID_APP_ABOUT, showAbout);
    // The window manager's menu is not the window's menu: not recorded.
    OnCommand(IDM_ABOUTBOX, showAbout);
    OnMenuCommand(ID_FILE_DECRYPT, [] {});
    OnMenuCommand(ID_FILE_ENCRYPT, [this] { OnEncipher(); });
    OnMenuCommand(ID_HELPER_DATE, [this] { StartCompanion("Hoverlin"); });
    OnMenuCommand(ID_HELPER_MATRIX, [this] { StartCompanion("Pindrake"); });
    OnMenuCommand(ID_TOOL_CALCULATOR, [this] { StartDesktopTool(kCalculatorKey, kDefaultCalculators); });
    OnMenuCommand(ID_TOOL_EDITOR, [this] { StartDesktopTool(kEditorKey, kDefaultEditors); });
    OnMenuCommand(ID_TOOL_LOG, [this] { OnLogBook(); });
    for (const CommandRow& row : CommandTable()) OnMenuCommand(row.id, [this, &row] { RunBoundCommand(row); });
    // A double-click on a row opens the column view, as 查看 > 视图 does; a
    // control's notification, so not recorded.
    OnNotify(IDC_PAGE_LIST, plat::Notify::DblClk, [this] { RunBoundCommand(*FindCommandRow(ID_VIEW_COLUMNS)); });
    OnMessage(WM_REBUILD_MENU, [this](uintptr_t, intptr_t) {
        RebuildMenu();
        return intptr_t{0};
    });
    OnCommand(IDC_FIRST_PAGE, [this] { OnFirstPage(); });
    OnCommand(IDC_NEXT_PAGE, [this] { OnNextPage(); });
    OnCommand(IDC_PREVIOUS_PAGE, [this] { OnPreviousPage(); });
    OnCommand(IDC_LAST_PAGE, [this] { OnLastPage(); });
    OnCommand(IDC_GOTO_PAGE_BUTTON, [this] { OnGoToPage(); });
    OnNotify(IDC_PAGE_LIST, plat::Notify::SelChange, [this] { OnListSelChange(); });
    BindRowCommands();
}

CTessalineDlg::~CTessalineDlg() = default;

void CTessalineDlg::DoDataExchange(plat::DataExchange& dx) {
    dx.text(IDC_PATH, m_path);
    dx.text(IDC_SIZE_TEXT, m_sizeText);
    dx.int64(IDC_LINE_COUNT, m_lineCount);
    dx.int64(IDC_DATA_ROW_COUNT, m_dataRowCount);
    dx.int64(IDC_COLUMN_COUNT, m_columnCount);
    dx.int64(IDC_CURRENT_ROW, m_currentRow);
    dx.int64(IDC_GOTO_ROW, m_gotoRow);
    dx.int64(IDC_QUERY_ROW, m_queryRow);
    dx.int64(IDC_QUERY_COLUMN, m_queryColumn);
    dx.text(IDC_QUERY_RESULT, m_queryResult);
    dx.text(IDC_FIND_TEXT, m_findText);
    dx.uint32(IDC_ROWS_PER_PAGE, m_rowsPerPage);
    dx.text(IDC_PAGE_TEXT, m_pageText);
    dx.int64(IDC_GOTO_PAGE, m_gotoPage);
}

bool CTessalineDlg::OnInitDialog() {
    m_menu = MainMenu();
    // Decryption is offered by the console tool only.
    RemoveMenuCommand(m_menu, ID_FILE_DECRYPT);
    m_menu.front().children.front().children = m_recent.Items();
    SetMenu(m_menu);
    plat::HICON icon = plat::LoadIconImage(kProgramIcon);
    SetIcon(icon);
    plat::DestroyIcon(icon);
    UpdateData(false);
    SetItemColors(IDC_ROW_EDITOR, std::nullopt, plat::RGB(255, 255, 0));
    SetItemColors(IDC_PAGE_LIST, std::nullopt, plat::RGB(176, 255, 176), true);
    CenterWindow();
    SetForeground();
    return true;
}

void CTessalineDlg::OnClose() {
    // The close box ends the window like 退出, including staying open when a
    // box holds no number.
    plat::Dialog::OnOK();
}

void CTessalineDlg::OnFileOpen() {
    std::vector<std::string> chosen = plat::FileDialog(OpenDialogSpec(), this);
    if (!chosen.empty()) OpenFile(chosen.front());
}

void CTessalineDlg::OnMenuCommand(int id, std::function<void()> fn) {
    OnCommand(id, [this, id, fn = std::move(fn)] {
        RecordCommand(id);
        fn();
        // The bar is rebuilt once the menu that delivered the command has
        // finished with it; rebuilding it now would delete the very item
        // whose command is running.
        if (!m_rebuildPosted) {
            m_rebuildPosted = true;
            PostMessage(WM_REBUILD_MENU);
        }
    });
}

void CTessalineDlg::RecordCommand(int id) {
    if (id == ID_RECENT_PLACEHOLDER) return;
    // Commands that are not in the window's menu (the page list's own menu)
    // are recorded with an empty text.
    const plat::MenuItem* item = FindMenuCommand(m_menu, id);
    m_recent.Record(id, item ? item->text : std::string());
    if (!m_menu.empty() && !m_menu.front().children.empty())
        m_menu.front().children.front().children = m_recent.Items();
}

void CTessalineDlg::RebuildMenu() {
    m_rebuildPosted = false;
    SetMenu(m_menu);
}

void CTessalineDlg::RunBoundCommand(const CommandRow& row) {
    BindingArgs args;
    if (row.pathFrom == PathFrom::OpenDialog) {
        std::vector<std::string> chosen = plat::FileDialog(OpenDialogSpec(), this);
        if (chosen.empty()) return;
        args.path = chosen.front();
    } else if (m_file.IsOpen()) {
        args.path = m_path;
    }
    args.pageList = GetItemHwnd(IDC_PAGE_LIST);
    args.mainWindow = GetSafeHwnd();
    if (row.menuIndex >= 0) {
        // The popup opens at the lower-left corner of the menu-bar item,
        // wherever the window is now.
        plat::Rect item = GetMenuItemRect(row.menuIndex);
        args.corner = {item.left, item.bottom};
    }
    RunCommandRow(row, args, [this](const std::string& text) { plat::MessageBox(text, "", plat::MB_OK, this); });
}

void CTessalineDlg::OnEncipher() {
    std::vector<std::string> chosen = plat::FileDialog(OpenDialogSpec(), this);
    if (chosen.empty()) return;
    const std::string& input = chosen.front();
    std::string setting = plat::GetPrivateProfileString(kCodeCipherSection, kCodeCipherKey, "", SettingsPath());
    CodeCipher cipher(codeAddendsFromSetting(setting));
    const std::string output = CodeCipher::outputPathFor(input);
    // The file on show is kept from being written while it is shown: a copy
    // that would land on it (a_Code.txt shown, a.txt enciphered) cannot be
    // created, and the view is left reading the file it scanned.
    if (m_file.IsOpen() && tess::isSameFile(output, m_path)) {
        plat::MessageBox("Open Failed!", "", plat::MB_OK, this);
        return;
    }
    const char* text = "加密完成!";
    switch (cipher.encipherFile(input, output)) {
        case CipherStatus::Done: break;
        case CipherStatus::OpenFailed: text = "Open Failed!"; break;
        // The copy would be incomplete; it is not left behind.
        case CipherStatus::ReadFailed: text = "读取文件失败!"; break;
        case CipherStatus::WriteFailed: text = "写入文件失败!"; break;
    }
    plat::MessageBox(text, "", plat::MB_OK, this);
}

void CTessalineDlg::StartCompanion(const char* name) {
    // Only the copy beside this program is started, never one in the
    // current folder.
    const std::string path = CompanionPath(name);
    if (!FileExists(path) || !plat::StartProgram(path))
        plat::MessageBox(std::string("找不到程序: ") + name, "", plat::MB_OK, this);
}

void CTessalineDlg::StartDesktopTool(const char* key, const char* defaultChoices) {
    std::string choices = plat::GetPrivateProfileString(kHostSection, key, defaultChoices, SettingsPath());
    if (!StartFirstAvailable(choices)) plat::MessageBox("找不到程序: " + choices, "", plat::MB_OK, this);
}

void CTessalineDlg::OnLogBook() {
    const std::string path = tess::libraryFolder() + "/Log.txt";
    if (!FileExists(path)) {
        plat::MessageBox("找不到文件: " + path, "", plat::MB_OK, this);
        return;
    }
    if (!plat::OpenWithDesktop(path)) plat::MessageBox("找不到程序: xdg-open", "", plat::MB_OK, this);
}

void CTessalineDlg::OnDropFiles(const std::vector<std::string>& paths) {
    // Only the first of several dropped files is opened; its path is used
    // whole, however long.
    if (!paths.empty()) OpenFile(paths.front());
}

void CTessalineDlg::OpenFile(const std::string& path) {
    OnFileClose();
    m_path = path;
    if (ScanFile()) OnFirstPage();
}

plat::Rect CTessalineDlg::ProgressRect() {
    plat::Rect list = GetItemRect(IDC_PAGE_LIST);
    int x = list.left + (list.Width() - 500) / 2;
    int y = list.top + (list.Height() - 30) / 2;
    return {x, y, x + 500, y + 30};
}

bool CTessalineDlg::ScanFile() {
    if (!m_file.Open(m_path)) {
        plat::MessageBox("打开失败!", "", plat::MB_OK, this);
        return false;
    }
    m_sizeText = FormatSizeText(m_file.Size());

    plat::ProgressBar bar = CreateProgress(IDC_SCAN_PROGRESS, ProgressRect());
    bar.SetRange(0, 100);
    bar.SetPos(0);
    RaiseItem(IDC_SCAN_PROGRESS);
    ScanStatus status = m_file.Scan(m_mark, m_seps, [&](int percent) {
        bar.SetPos(percent);
        bar.Move(ProgressRect());
    });
    if (status != ScanStatus::Ok) {
        plat::MessageBox(status == ScanStatus::LineTooLong ? "行大小溢出!" : "打开失败!", "", plat::MB_OK, this);
        bar.Destroy();
        m_file.Close();
        return false;
    }
    m_lineCount = static_cast<int64_t>(m_file.LineCount());
    m_dataRowCount = static_cast<int64_t>(m_file.DataRowCount());
    m_columnCount = static_cast<int64_t>(m_file.ColumnCount());
    UpdateData(false);
    bar.Destroy();
    return true;
}

void CTessalineDlg::OnFileClose() {
    m_file.Close();
    ListBoxAt(IDC_PAGE_LIST).ResetContent();
    m_editedRow = -1;
    m_rowsPerPage = 100;
    // The data row count is cleared as well, so no figure of the closed file
    // stays on show.
    m_lineCount = m_dataRowCount = m_columnCount = 0;
    m_currentRow = m_gotoRow = m_queryRow = m_queryColumn = m_gotoPage = 0;
    m_queryResult.clear();
    m_pageText.clear();
    m_path.clear();
    m_sizeText.clear();
    m_findText.clear();
    UpdateData(false);
}

bool CTessalineDlg::BeginPageCommand() {
    if (!m_file.IsOpen()) {
        plat::MessageBox("请打开文件!", "", plat::MB_OK, this);
        return false;
    }
    if (!UpdateData(true)) return false;
    // A page of no rows would leave nothing to page through; one row is the least.
    if (m_rowsPerPage == 0) m_rowsPerPage = 1;
    return true;
}

void CTessalineDlg::OnFirstPage() {
    if (!BeginPageCommand()) return;
    std::vector<std::string> lines;
    ShowPage(m_file.FirstPage(m_rowsPerPage, lines), lines);
}

void CTessalineDlg::OnNextPage() {
    if (!BeginPageCommand()) return;
    std::vector<std::string> lines;
    ShowPage(m_file.NextPage(m_rowsPerPage, lines), lines);
}

void CTessalineDlg::OnPreviousPage() {
    // Going back passes over the page on show, read with the rows per page
    // in force before the boxes are taken again.
    uint64_t shownRowsPerPage = m_pageRowsPerPage;
    if (!BeginPageCommand()) return;
    // The lines the page was read from, not the rows the list holds now:
    // rows inserted or deleted in the list must not shift the way back.
    uint64_t shownItems = m_pageLines;
    std::vector<std::string> lines;
    ShowPage(m_file.PreviousPage(shownRowsPerPage, shownItems, m_rowsPerPage, lines), lines);
}

void CTessalineDlg::OnLastPage() {
    if (!BeginPageCommand()) return;
    std::vector<std::string> lines;
    ShowPage(m_file.LastPage(m_rowsPerPage, lines), lines);
}

void CTessalineDlg::OnGoToPage() {
    if (!BeginPageCommand()) return;
    std::vector<std::string> lines;
    uint64_t page = m_gotoPage < 0 ? 0 : static_cast<uint64_t>(m_gotoPage);
    ShowPage(m_file.GoToPage(page, m_rowsPerPage, lines), lines);
}

void CTessalineDlg::ShowPage(PageMove result, const std::vector<std::string>& lines) {
    switch (result) {
        case PageMove::Shown: break;
        case PageMove::NoFile: plat::MessageBox("请打开文件!", "", plat::MB_OK, this); return;
        case PageMove::AtLastPage: plat::MessageBox("已经到达最后一页!", "", plat::MB_OK, this); return;
        case PageMove::AtFirstPage: plat::MessageBox("已经到达首页!", "", plat::MB_OK, this); return;
        case PageMove::BadPage: plat::MessageBox("转到位置错误!", "", plat::MB_OK, this); return;
    }
    plat::ListBox list = ListBoxAt(IDC_PAGE_LIST);
    list.ResetContent();
    m_editedRow = -1;
    m_pageRowsPerPage = std::max<uint32_t>(m_rowsPerPage, 1);
    m_pageLines = lines.size();
    // A TAB is measured as eight digits, about what it takes on screen.
    int widest = 0;
    for (const std::string& line : lines) {
        list.AddString(line);
        std::string measured;
        measured.reserve(line.size());
        for (char c : line) {
            if (c == '\t')
                measured += "88888888";
            else
                measured += c;
        }
        widest = std::max(widest, list.GetTextWidth(measured));
    }
    list.SetHorizontalExtent(widest + plat::GetSystemMetrics(plat::SM_CXVSCROLL) + 6);
    list.SetCurSel(0);
    OnListSelChange();
}

void CTessalineDlg::OnListSelChange() {
    int caret = ListBoxAt(IDC_PAGE_LIST).GetCaretIndex();
    uint64_t page = m_file.CurrentPage();
    m_currentRow = page == 0 ? 0 : static_cast<int64_t>((page - 1) * m_pageRowsPerPage + static_cast<uint64_t>(caret + 1));
    m_pageText = tess::formatC("%" PRIu64 "/%" PRIu64, m_file.CurrentPage(), m_file.PageCount());
    UpdateData(false);
}

void CTessalineDlg::OnSize(int cx, int cy) {
    if (!m_sizeSeen || m_lastWidth <= 0) {
        m_sizeSeen = true;
        m_lastWidth = cx;
        m_lastHeight = cy;
        return;
    }
    int dx = cx - m_lastWidth;
    int dy = cy - m_lastHeight;
    double ratio = static_cast<double>(cx) / m_lastWidth;

    plat::Rect list = GetItemRect(IDC_PAGE_LIST);
    MoveItem(IDC_PAGE_LIST, {list.left, list.top, list.right + dx, list.bottom + dy});
    // Each anchor keeps its centre at the same share of the width; the
    // in-place editor stays where it is, it is placed when used.
    for (const Anchor& a : Anchors()) {
        plat::Rect r = GetItemRect(a.id);
        int shift = static_cast<int>((r.left + r.right) * (ratio - 1) * 0.5);
        MoveBy(*this, a.id, shift, dy);
        for (int f : a.followers) MoveBy(*this, f, shift, dy);
    }
    m_lastWidth = cx;
    m_lastHeight = cy;
    Invalidate();
}

}  // namespace tess::host
