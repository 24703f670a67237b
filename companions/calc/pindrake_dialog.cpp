/*
 * Runs a console-like window in which the text after the last accepted output is the line being
 * typed. Keys pass through PreTranslateKey first. Enter hands the new text to the session, whose
 * outcome decides whether output is appended, the transcript is cleared, the list is toggled or
 * the window ends. Three members keep the protected text intact: m_transcript is the accepted
 * text, m_protected its length, and m_snapshot the last edit-box text let through. They must
 * change together, which is why text is put into the box through ShowTranscript.
 */
#include "companions/calc/pindrake_dialog.h"

#include <vector>

#include "libs/platform/icon.h"
#include "libs/platform/types.h"

namespace pindrake {

// Static because the constructor needs it for the base class before the dialog itself is built.
// The spec is made on the first call and the same object is returned by reference afterwards.
const plat::DialogSpec& CPindrakeDlg::Template() {
    static const plat::DialogSpec spec = [] {
        plat::DialogSpec s;
        s.caption = "Pindrake";
        s.w = 287;
        s.h = 243;
        s.style = plat::DS_MINMAXBOX | plat::DS_TASKBAR;
        s.controls = {
            // Enter never reaches the transcript: the key filter runs the line.
            {IDC_TRANSCRIPT, plat::Ctl::Edit, "", 7, 7, 173, 229,
             plat::ES_MULTILINE | plat::WS_VSCROLL | plat::WS_TABSTOP},
            {IDC_VARIABLES, plat::Ctl::ListView, "", 186, 7, 91, 229,
             plat::LVS_REPORT | plat::LVS_SINGLESEL | plat::WS_TABSTOP},
        };
        return s;
    }();
    return spec;
}

CPindrakeDlg::CPindrakeDlg() : plat::Dialog(Template()) {
    OnKeyDown([this](int, int vk) { return PreTranslateKey(vk); });
    OnNotify(IDC_TRANSCRIPT, plat::Notify::EditChange, [this] { OnChangeTranscript(); });
    OnCommand(IDM_ABOUTBOX, [this] { ShowAbout(); });
    // Window managers differ in their window menus: the about item is on the
    // window's own right-click menu instead.
    OnContextMenu([this](int, plat::Point at) {
        plat::MenuItem about;
        about.text = "关于 Pindrake(&A)...";
        about.id = IDM_ABOUTBOX;
        if (plat::TrackPopupMenu({about}, at, this) == IDM_ABOUTBOX) ShowAbout();
    });
}

// The columns have to exist before SyncVariables fills cells 0 and 1 of each row, and m_listShown
// has to be applied before Layout divides the width by it.
bool CPindrakeDlg::OnInitDialog() {
    plat::HICON icon = plat::LoadIconImage(kProgramIcon);
    SetIcon(icon);
    plat::DestroyIcon(icon);
    ShowTranscript(m_transcript);
    SetFocusItem(IDC_TRANSCRIPT);
    EditAt(IDC_TRANSCRIPT).SetSel(-1, -1);
    plat::ListView list = ListViewAt(IDC_VARIABLES);
    list.SetExtendedStyle(plat::LVX_GRIDLINES | plat::LVX_FULLROWSELECT);
    list.InsertColumn(0, "Name", 70, plat::LVCFMT_CENTER);
    list.InsertColumn(1, "Value", 147, plat::LVCFMT_CENTER);
    SyncVariables();
    ShowItem(IDC_VARIABLES, m_listShown);
    Layout();
    return false;
}

void CPindrakeDlg::OnSize(int, int) {
    // Layout reads the rectangles of both controls, so a size message is ignored while the
    // transcript control does not exist.
    if (HasItem(IDC_TRANSCRIPT)) Layout();
}

// The hidden list leaves the whole width to the transcript; shown, it takes
// the right third.
void CPindrakeDlg::Layout() {
    const plat::Size client = GetClientSize();
    const plat::Rect edit = GetItemRect(IDC_TRANSCRIPT);
    const plat::Rect list = GetItemRect(IDC_VARIABLES);
    const int x0 = edit.left, y0 = edit.top, s = m_listShown ? 1 : 0;
    // Multiplying before dividing keeps the thirds exact to a pixel. With a client width of 300,
    // the hidden list gives split = 300 and the shown one 2 * 300 / 3 = 200.
    const int split = (3 - s) * client.cx / 3;
    // The transcript's own left and top serve as the margins on the opposite sides too. They are
    // kept by the move, so repeated layouts do not drift: with x0 = 10 and split = 200 the box
    // runs from 10 to 190.
    MoveItem(IDC_TRANSCRIPT, plat::Rect{x0, y0, split - x0, client.cy - y0});
    MoveItem(IDC_VARIABLES, plat::Rect{split, list.top, client.cx - x0, client.cy - y0});
}

// True means the key is used up here; false lets the edit box handle it as usual. Up and Down
// therefore still move the caret as long as the history is empty.
bool CPindrakeDlg::PreTranslateKey(int vk) {
    switch (vk) {
    case plat::VK_RETURN:
        RunLine();
        return true;
    case plat::VK_UP:
        if (m_session.History().empty()) return false;
        Recall(m_session.RecallPrevious());
        return true;
    case plat::VK_DOWN:
        if (m_session.History().empty()) return false;
        Recall(m_session.RecallNext());
        return true;
    case plat::VK_LEFT:
    case plat::VK_RIGHT: {
        // The caret never goes back into the protected transcript.
        int64_t start = 0, end = 0;
        EditAt(IDC_TRANSCRIPT).GetSel(start, end);
        // Left at exactly m_protected would step into the old text, while Right from there is
        // harmless. With m_protected at 3, Left at 3 stays put, Left at 4 passes, and Right at 1
        // jumps to 3.
        if (start < m_protected || (vk == plat::VK_LEFT && start == m_protected)) {
            EditAt(IDC_TRANSCRIPT).SetSel(m_protected, m_protected);
            return true;
        }
        return false;
    }
    default:
        return false;
    }
}

void CPindrakeDlg::RunLine() {
    // The old length must be taken before m_transcript is overwritten with the box's text, since
    // it marks where the typed line begins. With 40 bytes accepted and 45 in the box, the last 5
    // are the line; nothing typed gives an empty line.
    const size_t before = m_transcript.size();
    m_transcript = GetDlgItemText(IDC_TRANSCRIPT);
    const std::string line = m_transcript.size() > before ? m_transcript.substr(before) : std::string();
    const CalcSession::Outcome outcome = m_session.RunLine(line);
    switch (outcome.action) {
    case CalcSession::Action::ClearTranscript:
        m_transcript = kPrompt;
        m_protected = static_cast<int64_t>(m_transcript.size());
        ShowTranscript(m_transcript);
        EditAt(IDC_TRANSCRIPT).SetSel(-1, -1);
        break;
    case CalcSession::Action::ToggleList:
        // The flag is flipped first because both ShowItem and Layout work from its new value.
        m_listShown = !m_listShown;
        ShowItem(IDC_VARIABLES, m_listShown);
        Layout();
        AppendOutput(outcome.output);
        break;
    case CalcSession::Action::Close:
        EndDialog(plat::IDOK);
        // Returns at once, so the variable list is not refreshed after the dialog has been told to
        // end.
        return;
    case CalcSession::Action::None:
        AppendOutput(outcome.output);
        break;
    }
    SyncVariables();
}

// Neither m_transcript nor m_protected changes, so the recalled entry stays editable and RunLine
// later cuts it off as the typed line. A further recall replaces it, along with anything typed
// after the prompt.
void CPindrakeDlg::Recall(const std::string& entry) {
    ShowTranscript(m_transcript + entry);
    EditAt(IDC_TRANSCRIPT).SetSel(-1, -1);
}

void CPindrakeDlg::AppendOutput(const std::string& text) {
    // RunLine has already taken the typed line into m_transcript, so the output lands behind it,
    // and moving m_protected to the new end locks both.
    m_transcript += text;
    m_protected = static_cast<int64_t>(m_transcript.size());
    ShowTranscript(m_transcript);
    EditAt(IDC_TRANSCRIPT).SetSel(-1, -1);
}

// Sets the edit box's text; the change is ours, so it is accepted at once.
void CPindrakeDlg::ShowTranscript(const std::string& text) {
    SetDlgItemText(IDC_TRANSCRIPT, text);
    m_snapshot = GetDlgItemText(IDC_TRANSCRIPT);
}

// Any change that reaches into the protected part (typing there, deleting
// across the prompt, pasting over it) is undone.
void CPindrakeDlg::OnChangeTranscript() {
    const std::string scratch = GetDlgItemText(IDC_TRANSCRIPT);
    const size_t p = static_cast<size_t>(m_protected);
    // The first p bytes can only be compared when both texts have them. The snapshot can be the
    // shorter one because AppendOutput raises m_protected before ShowTranscript renews it;
    // m_transcript is then the text to restore.
    if (scratch.size() < p || m_snapshot.size() < p) {
        ShowTranscript(m_transcript);
    } else if (scratch.compare(0, p, m_snapshot, 0, p) != 0) {
        ShowTranscript(m_snapshot);
    } else {
        // The edit stayed behind the protected part, so it becomes the state to which a later
        // forbidden edit is rolled back. The caret is left where the user has it.
        m_snapshot = scratch;
        return;
    }
    EditAt(IDC_TRANSCRIPT).SetSel(-1, -1);
}

void CPindrakeDlg::SyncVariables() {
    plat::ListView list = ListViewAt(IDC_VARIABLES);
    const int count = static_cast<int>(m_session.VariableCount());
    while (list.GetItemCount() > count) list.DeleteItem(list.GetItemCount() - 1);
    // Row k stands for variable k, and only cells that differ are written. If b disappears from a,
    // b, c, the last row has been deleted above and row 1 is rewritten from b to c.
    for (int k = 0; k < count; ++k) {
        const std::string& name = m_session.Name(k);
        const std::string& text = m_session.ValueText(k);
        if (k >= list.GetItemCount()) list.InsertItem(k, name);
        if (list.GetItemText(k, 0) != name) list.SetItemText(k, 0, name);
        if (list.GetItemText(k, 1) != text) list.SetItemText(k, 1, text);
    }
}

void CPindrakeDlg::ShowAbout() {
    CAboutDlg about(this);
    about.DoModal();
}

const plat::DialogSpec& CAboutDlg::Template() {
    static const plat::DialogSpec spec = [] {
        plat::DialogSpec s;
        s.caption = "关于 Pindrake";
        s.w = 170;
        s.h = 62;
        s.controls = {
            {-1, plat::Ctl::Picture, kProgramIcon, 14, 14, 21, 20, plat::SS_ICON},
            {-1, plat::Ctl::Static, "Pindrake 1.0 版", 42, 14, 114, 8},
            {-1, plat::Ctl::Static, "Input “help” for help", 42, 26, 114, 8},
            {plat::IDOK, plat::Ctl::DefButton, "确定", 113, 41, 50, 14, plat::WS_GROUP},
        };
        return s;
    }();
    return spec;
}

CAboutDlg::CAboutDlg(plat::Dialog* parent) : plat::Dialog(Template(), parent) {}

}  // namespace pindrake
