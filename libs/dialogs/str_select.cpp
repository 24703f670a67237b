// CStrSelDlg on the template STRSEL, and its export CreateStrSelect: paths
// gathered from file dialogs, a list file or a folder tree ("Original"), from
// which the user picks the ones a command works on ("Selected").
#include <string>
#include <vector>

#include "libs/common/export_guard.h"
#include "libs/common/number.h"
#include "libs/dialogs/dialogs.h"
#include "libs/dialogs/folder_walk.h"
#include "libs/dialogs/list_grid.h"
#include "libs/dialogs/module.h"
#include "libs/platform/app.h"
#include "libs/platform/file_dialog.h"
#include "libs/platform/message_box.h"
#include "libs/reader/plain_text.h"

namespace {

using plat::Ctl;

constexpr int IDC_STRSEL_PROMPT = 18032;
constexpr int IDC_STRSEL_CLEAR = 18044;
constexpr int IDC_STRSEL_ORIGINAL = 18045;
constexpr int IDC_STRSEL_SELECTED = 18046;
constexpr int IDC_STRSEL_OPENFILE = 18047;
constexpr int IDC_STRSEL_FILES = 18048;
constexpr int IDC_STRSEL_ADDALL = 18049;
constexpr int IDC_STRSEL_TREE = 18050;
constexpr int IDC_STRSEL_RESET = 18051;
constexpr int IDC_STRSEL_FOLDER = 18052;
constexpr int IDC_STRSEL_PROGRESS = 18070;  // made only while a folder tree is walked

// The spec is a function-local static, built once on the first call, so the reference passed to
// plat::Dialog stays valid for every dialog made later.
const plat::DialogSpec& strSelSpec() {
    static const plat::DialogSpec spec{
        "STRSEL", 446, 214, "新宋体", 12, 0,
        {
            {IDC_STRSEL_ORIGINAL, Ctl::ListView, "", 7, 7, 186, 165, plat::LVS_REPORT | plat::LVS_SINGLESEL | plat::WS_TABSTOP},
            {IDC_STRSEL_FILES, Ctl::Button, "选取文件", 205, 10, 36, 14, plat::WS_TABSTOP},
            {IDC_STRSEL_OPENFILE, Ctl::Button, "打开文件", 205, 30, 36, 14, plat::WS_TABSTOP},
            {IDC_STRSEL_FOLDER, Ctl::Button, "选取目录", 205, 50, 36, 14, plat::WS_TABSTOP},
            {IDC_STRSEL_TREE, Ctl::Button, "打开目录", 205, 70, 36, 14, plat::WS_TABSTOP},
            {IDC_STRSEL_RESET, Ctl::Button, "重置", 205, 90, 36, 14, plat::WS_TABSTOP},
            {0, Ctl::Static, "=====>>\r=====>>", 209, 116, 30, 15, 0},
            {IDC_STRSEL_ADDALL, Ctl::Button, "全添加", 205, 140, 36, 14, plat::WS_TABSTOP},
            {IDC_STRSEL_CLEAR, Ctl::Button, "清除", 205, 159, 36, 14, plat::WS_TABSTOP},
            {IDC_STRSEL_SELECTED, Ctl::ListView, "", 253, 7, 186, 165, plat::LVS_REPORT | plat::LVS_SINGLESEL | plat::WS_TABSTOP},
            {IDC_STRSEL_PROMPT, Ctl::Edit, "", 8, 177, 431, 12, plat::ES_READONLY | plat::WS_DISABLED | plat::ES_AUTOHSCROLL},
            {plat::IDOK, Ctl::DefButton, "确定", 135, 193, 50, 14, plat::WS_TABSTOP},
            {plat::IDCANCEL, Ctl::Button, "取消", 261, 193, 50, 14, plat::WS_TABSTOP},
        }};
    return spec;
}

// Works on a copy of the common data file spec, so both file buttons offer the same choices and
// differ only in multiSelect.
plat::FileDialogSpec openSpec(bool several) {
    plat::FileDialogSpec spec = plat::DataFileOpenSpec();
    spec.multiSelect = several;
    return spec;
}

// The buttons that change the lists or end the dialog; they rest while a
// folder tree is walked.
constexpr int kBusyButtons[] = {IDC_STRSEL_FILES, IDC_STRSEL_OPENFILE, IDC_STRSEL_FOLDER, IDC_STRSEL_TREE,
                                IDC_STRSEL_RESET, IDC_STRSEL_ADDALL,  IDC_STRSEL_CLEAR,  plat::IDOK};

}  // namespace

// Paths are copied, not moved, from m_original to m_selected, and nothing here checks whether a
// path is already there. OnOK copies the right-hand grid into m_arrResult, which the caller reads
// after DoModal. OnOpenFolderTree handles events while it runs, so m_walking and m_stopWalk tell
// OnOK and OnCancel how to behave meanwhile.
class CStrSelDlg : public plat::Dialog {
public:
    CStrSelDlg()
        : plat::Dialog(strSelSpec()), m_original(*this, IDC_STRSEL_ORIGINAL), m_selected(*this, IDC_STRSEL_SELECTED) {
        OnCommand(IDC_STRSEL_FILES, [this] { OnChooseFiles(); });
        OnCommand(IDC_STRSEL_OPENFILE, [this] { OnOpenListFile(); });
        OnCommand(IDC_STRSEL_FOLDER, [this] { OnChooseFolder(); });
        OnCommand(IDC_STRSEL_TREE, [this] { OnOpenFolderTree(); });
        // Empties the left grid only; rows already taken into m_selected stay.
        OnCommand(IDC_STRSEL_RESET, [this] { m_original.clear(); });
        // Appends after the rows already there: with three paths on the left, pressing twice hands
        // over all three again.
        OnCommand(IDC_STRSEL_ADDALL, [this] { m_selected.appendRows(m_original.column(0)); });
        OnCommand(IDC_STRSEL_CLEAR, [this] { m_selected.clear(); });
        OnNotify(IDC_STRSEL_ORIGINAL, plat::Notify::DblClk, [this] {
            // The row is used only once hit() confirms that the double click landed on a cell.
            quesmer::Cell cell = m_original.doubleClickedCell();
            if (cell.hit()) m_selected.appendRow({m_original.text(cell.row, 0)});
        });
        OnNotify(IDC_STRSEL_SELECTED, plat::Notify::DblClk, [this] {
            quesmer::Cell cell = m_selected.doubleClickedCell();
            if (cell.hit()) m_selected.deleteRow(cell.row);
        });
    }

    // Must be set before DoModal, because OnInitDialog puts it into the prompt control.
    std::string m_strPrompt;
    // Filled by OnOK alone, so it stays empty when the dialog is cancelled.
    QuesmerStringList m_arrResult;

    bool OnInitDialog() override {
        m_original.setUp();
        m_selected.setUp();
        m_original.addColumn("Original", 350);
        m_selected.addColumn("Selected", 350);
        UpdateData(false);
        return true;
    }

    void DoDataExchange(plat::DataExchange& dx) override { dx.text(IDC_STRSEL_PROMPT, m_strPrompt); }

    void OnOK() override {
        // IDOK is disabled during a walk, but an OnOK arriving another way would end the dialog
        // while OnOpenFolderTree is still running.
        if (m_walking) return;
        m_arrResult = m_selected.column(0);
        EndDialog(plat::IDOK);
    }

    // While a folder tree is walked, "取消", Esc and the close box stop the
    // walk and leave the dialog open.
    void OnCancel() override {
        if (m_walking) {
            // Only leaves a request: the walk's callback sees it once ProcessEvents returns, and
            // answers false.
            m_stopWalk = true;
            return;
        }
        plat::Dialog::OnCancel();
    }

private:
    void OnChooseFiles() {
        for (const std::string& path : plat::FileDialog(openSpec(true), this)) m_original.appendRow({path});
    }

    void OnOpenListFile() {
        std::vector<std::string> chosen = plat::FileDialog(openSpec(false), this);
        if (chosen.empty()) return;
        tess::PlainTextFile in;
        if (!in.open(chosen.front())) {
            plat::MessageBox("Open File failed!", "", plat::MB_OK, this);
            return;
        }
        const char mark = quesmer::dataModel().mark;
        std::vector<std::string> lines;
        std::string line;
        bool header = true;
        // Trailing carriage returns go before the mark is tested, so a line holding only "\r"
        // counts as empty.
        while (in.readLine(line)) {
            while (!line.empty() && line.back() == '\r') line.pop_back();
            // Only the leading run of marked lines is dropped. With M as the mark, the lines "M1",
            // "a", "M2" give the rows "a" and "M2". An empty line also ends the header and is
            // itself kept as a row.
            if (header && !line.empty() && line[0] == mark) continue;
            header = false;
            lines.push_back(std::move(line));
        }
        m_original.appendRows(lines);
    }

    // Adds the folder's own path as one row; OnOpenFolderTree adds what the walk finds below it.
    void OnChooseFolder() {
        std::string folder = plat::PickFolder("", this);
        if (!folder.empty()) m_original.appendRow({folder});
    }

    void OnOpenFolderTree() {
        std::string folder = plat::PickFolder("", this);
        if (folder.empty()) return;
        // ProcessEvents delivers clicks during the walk, so without this a second walk could start
        // inside the first. IDCANCEL is left enabled as the way to stop.
        for (int id : kBusyButtons) EnableItem(id, false);
        plat::Rect prompt = GetItemRect(IDC_STRSEL_PROMPT);
        // The bar takes the prompt's rectangle and covers it until Destroy.
        plat::ProgressBar bar = CreateProgress(IDC_STRSEL_PROGRESS, prompt);
        bar.SetRange(0, 0);  // how many files there are is known only at the end
        m_walking = true;
        // A stopped walk leaves this true; without the reset the next walk would end at its first
        // callback.
        m_stopWalk = false;
        std::vector<std::string> files;
        bool complete = quesmer::walkFolderTree(folder, files, [this](int64_t) {
            plat::ProcessEvents();
            return !m_stopWalk;
        });
        // Must be cleared before the user gets the dialog back: while it is true, OnOK does
        // nothing and OnCancel only asks for a stop, so the dialog could not be closed.
        m_walking = false;
        bar.Destroy();
        for (int id : kBusyButtons) EnableItem(id, true);
        // A stopped walk adds nothing: half a tree is not what anyone asked for.
        if (complete) m_original.appendRows(files);
    }

    quesmer::ListGrid m_original, m_selected;
    bool m_walking = false;
    bool m_stopWalk = false;
};

// Returns false without touching result when the user cancels. OK with nothing selected still
// returns true and hands back an empty list. A null prompt is shown as empty text.
TESS_C_EXPORT bool CreateStrSelect(const char* prompt, QuesmerStringList** result) try {
    CStrSelDlg dlg;
    dlg.m_strPrompt = prompt ? prompt : "";
    if (dlg.DoModal() != plat::IDOK) return false;
    // dlg is destroyed on return, so the list is handed over through resultLists() rather than as
    // a pointer into the dialog.
    quesmer::handBack(quesmer::resultLists().strings1, dlg.m_arrResult, result);
    return true;
} catch (...) {
    // The function-level try also covers the dialog's constructor, so an exception becomes a false
    // return instead of crossing the C interface.
    return tess::reportThrown(false);
}
