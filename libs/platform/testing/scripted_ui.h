#pragma once
// A UI driver for tests: every modal dialog, message box, file dialog, folder
// picker, popup menu and colour dialog takes its answer from queues the test fills
// beforehand, in order. Nothing is shown and no event loop is needed.
//
//   plat::testing::ScriptedUi ui;
//   ui.OnDialog([](plat::testing::DialogDriver& d) { d.Type(1001, "12"); d.Ok(); });
//   EXPECT_EQ(dlg.DoModal(), plat::IDOK);
//   EXPECT_TRUE(ui.Errors().empty());
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "libs/common/tess_export.h"
#include "libs/platform/seam.h"

namespace plat::testing {

// Acts on a built dialog as the user would. Works on modal dialogs inside an
// OnDialog script and on modeless windows after Create().
class TESS_EXPORT DialogDriver {
public:
    explicit DialogDriver(Dialog& dlg) : m_dlg(dlg) {}
    void Type(int id, const std::string& text);      // sets the text, then EditChange
    void Choose(int id, int index);                  // list box / combo box: SelChange; list view: ItemChanged
    void ChooseText(int id, const std::string& text);  // the item with exactly this text; records nothing when missing
    void Select(int id, const std::vector<int>& rows);  // several rows of a list box, then SelChange
    void Check(int id, bool checked);                // sets a check box or radio, then Clicked
    void Click(int id);                              // as a user click (buttons, statics with SS_NOTIFY, menu ids)
    void Notify(int id, plat::Notify code);          // any other notification
    void Ok() { Click(IDOK); }
    void Cancel() { Click(IDCANCEL); }
    void PressEnter();                               // the Enter key on the window
    // A key (VK_*, or an upper-case letter or digit) pressed and released
    // on a control, or on the window for id 0, with modifiers (FCONTROL,
    // FSHIFT, FALT) held: the window's accelerators see it first, then its
    // key filter, then the control; the key-up handler sees the release.
    void PressKey(int id, int vk, unsigned modifiers = 0);
    void TypeChars(int id, const std::string& text); // typed at the control's caret, one character after another
    void PickDate(int id, const DateTime& date);     // a date-time picker set as by its calendar, then ItemChanged
    void PressEscape();                              // the Esc key on the window
    void DropFiles(const std::vector<std::string>& paths);
    // A double click on a row of a list (box or view), sent as the mouse
    // sends it: press, release, double click, release, through the control.
    void DoubleClickRow(int id, int row);
    std::string Text(int id) const;
    std::vector<std::string> Items(int id) const;    // list box, combo box rows; list view column 0
    bool Enabled(int id) const;
    bool Visible(int id) const;
    std::string Caption() const;
    // Whether a row of a list shows its text, as drawn in an active window
    // with the list focused (a selected row in the selection colours):
    // pixels that stand out from the row's background.
    bool RowTextVisible(int id, int row);
    Dialog& dialog() { return m_dlg; }

private:
    Dialog& m_dlg;
};

struct ShownMessage {
    std::string text;
    std::string caption;
    unsigned type = 0;
};

class TESS_EXPORT ScriptedUi : public UiDriver {
public:
    ScriptedUi();            // installs itself as the UI driver
    ~ScriptedUi() override;  // restores the previous driver

    void OnDialog(std::function<void(DialogDriver&)> script);  // answer for the next modal dialog
    void AnswerMessage(int result);                // next message box; unqueued ones get OK / Yes
    void AnswerFile(std::string path);
    void AnswerFiles(std::vector<std::string> paths);
    void CancelFile();
    void AnswerFolder(std::string path);           // "" cancels
    void AnswerPopup(int id);                      // unqueued popups choose nothing (0)
    void AnswerColour(COLORREF colour);            // next colour dialog: OK with this colour
    void CancelColour();

    const std::vector<ShownMessage>& Messages() const { return m_messages; }
    std::vector<std::string> MessageTexts() const;
    void ClearMessages() { m_messages.clear(); }
    const std::vector<FileDialogSpec>& FileDialogs() const { return m_fileDialogs; }
    const std::vector<std::string>& FolderTitles() const { return m_folderTitles; }
    const std::vector<std::vector<MenuItem>>& Popups() const { return m_popups; }
    const std::vector<Point>& PopupPoints() const { return m_popupPoints; }  // where each popup opened, in screen pixels
    const std::vector<std::string>& DialogCaptions() const { return m_dialogCaptions; }  // modal dialogs run, in order
    const std::vector<COLORREF>& ColourDialogs() const { return m_colourDialogs; }  // the colour each one started from
    // Modal dialogs without a script or left open by theirs, file dialogs,
    // folder pickers and colour dialogs without an answer, and template texts
    // cut short (TextsCutShort) in every dialog and window built meanwhile.
    // Unused answers and unanswered popups are not errors.
    std::vector<std::string> Errors() const;

    // UiDriver
    int RunModal(Dialog& dlg) override;
    void WindowCreated(Dialog& dlg) override;
    int MessageBox(const std::string& text, const std::string& caption, unsigned type) override;
    std::vector<std::string> FileDialog(const FileDialogSpec& spec) override;
    std::string PickFolder(const std::string& title) override;
    int PopupMenu(const std::vector<MenuItem>& items, Point at) override;
    std::optional<COLORREF> ChooseColour(COLORREF initial) override;

private:
    void error(std::string what);        // one more of Errors()
    void checkTexts(const Dialog& dlg);  // template texts cut short are errors

    UiDriver* m_previous;
    std::deque<std::function<void(DialogDriver&)>> m_dialogs;
    std::deque<int> m_messageAnswers;
    std::deque<std::vector<std::string>> m_fileAnswers;
    std::deque<std::string> m_folderAnswers;
    std::deque<int> m_popupAnswers;
    std::deque<std::optional<COLORREF>> m_colourAnswers;
    std::vector<COLORREF> m_colourDialogs;
    std::vector<ShownMessage> m_messages;
    std::vector<FileDialogSpec> m_fileDialogs;
    std::vector<std::string> m_folderTitles;
    std::vector<std::vector<MenuItem>> m_popups;
    std::vector<Point> m_popupPoints;
    std::vector<std::string> m_dialogCaptions;
    std::vector<std::string> m_errors;
};

}  // namespace plat::testing
