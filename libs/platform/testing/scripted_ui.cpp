/*
 * Stands in for the user: a modal request from the program takes the front answer, if there is
 * one, of the queue for its kind, and the request itself is recorded for the test to read.
 * ScriptedUi becomes the driver when constructed; its RunModal builds the dialog and hands a
 * DialogDriver to the next script. DialogDriver changes a control first and sends the notification
 * after, so handlers read the new state, or it sends Qt key and mouse events to the widgets.
 * Requests with no answer get a cancelling or default result, so a run keeps going.
 */
#include "libs/platform/testing/scripted_ui.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

#include <QAbstractItemView>
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

#include "libs/platform/app.h"
#include "libs/platform/dialog_impl.h"

namespace plat::testing {

// ---------------------------------------------------------------- DialogDriver

namespace {

bool usable(Dialog& dlg, int id) {
    // The user can reach neither a disabled nor a hidden control.
    return dlg.HasItem(id) && dlg.IsItemEnabled(id) && dlg.IsItemVisible(id);
}

}  // namespace

// A control that is not usable is left alone silently, with no entry in Errors(), so a test
// notices only through the unchanged state.
void DialogDriver::Type(int id, const std::string& text) {
    if (!usable(m_dlg, id)) return;
    m_dlg.SetDlgItemText(id, text);
    m_dlg.SimulateCommand(id, plat::Notify::EditChange);
}

void DialogDriver::Choose(int id, int index) {
    if (!usable(m_dlg, id)) return;
    switch (m_dlg.ItemKind(id).value_or(Ctl::Static)) {
    case Ctl::ListBox:
        m_dlg.ListBoxAt(id).SetCurSel(index);
        m_dlg.SimulateCommand(id, plat::Notify::SelChange);
        break;
    case Ctl::ComboBox:
        m_dlg.ComboBoxAt(id).SetCurSel(index);
        m_dlg.SimulateCommand(id, plat::Notify::SelChange);
        // An accepted choice in a combo box is reported twice, SelChange and then SelEndOk, so a
        // dialog listening for either code is told.
        m_dlg.SimulateCommand(id, plat::Notify::SelEndOk);
        break;
    case Ctl::ListView: {
        ListView v = m_dlg.ListViewAt(id);
        // Every row is set, not only the chosen one, so an earlier selection is cleared; an index
        // matching no row, such as -1, leaves nothing selected.
        for (int r = 0; r < v.GetItemCount(); ++r) v.SetItemSelected(r, r == index);
        m_dlg.SimulateCommand(id, plat::Notify::ItemChanged);
        break;
    }
    default:
        break;
    }
}

void DialogDriver::ChooseText(int id, const std::string& text) {
    std::vector<std::string> items = Items(id);
    // The first match wins when texts repeat; a list view is matched by column 0, since Items()
    // reads that.
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i] == text) {
            Choose(id, static_cast<int>(i));
            return;
        }
    }
}

void DialogDriver::Select(int id, const std::vector<int>& rows) {
    if (!usable(m_dlg, id) || m_dlg.ItemKind(id) != Ctl::ListBox) return;
    ListBox l = m_dlg.ListBoxAt(id);
    // Row -1 stands for all rows, as with the Win32 LB_SETSEL message, so the old selection goes
    // before the new rows are added.
    l.SetSel(-1, false);
    for (int r : rows) l.SetSel(r, true);
    // The caret follows the order given, not the row numbers: rows {4, 1} leave it on row 1.
    if (!rows.empty()) l.SetCaretIndex(rows.back());
    m_dlg.SimulateCommand(id, plat::Notify::SelChange);
}

void DialogDriver::Check(int id, bool checked) {
    if (!usable(m_dlg, id)) return;
    m_dlg.CheckDlgButton(id, checked ? BST_CHECKED : BST_UNCHECKED);
    m_dlg.SimulateCommand(id, plat::Notify::Clicked);
}

// A control must be enabled and visible, a menu item enabled. An id that is neither is still sent,
// so Ok() and Cancel() reach a dialog that has no such button.
void DialogDriver::Click(int id) {
    if (m_dlg.HasItem(id)) {
        if (!usable(m_dlg, id)) return;
    } else if (m_dlg.HasMenuItem(id) && !m_dlg.IsMenuItemEnabled(id)) {
        return;
    }
    m_dlg.SimulateCommand(id, plat::Notify::Clicked);
}

void DialogDriver::Notify(int id, plat::Notify code) { m_dlg.SimulateCommand(id, code); }

void DialogDriver::PressEnter() {
    if (!m_dlg.widget()) return;
    QKeyEvent e(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(m_dlg.widget(), &e);
}

void DialogDriver::PressKey(int id, int vk, unsigned modifiers) {
    QWidget* target = id == 0 ? m_dlg.widget() : m_dlg.itemWidget(id);
    if (!target || (id != 0 && !usable(m_dlg, id))) return;
    const int key = qtKeyFromVk(vk);
    if (key == 0) return;
    Qt::KeyboardModifiers held = Qt::NoModifier;
    if (modifiers & FSHIFT) held |= Qt::ShiftModifier;
    if (modifiers & FCONTROL) held |= Qt::ControlModifier;
    if (modifiers & FALT) held |= Qt::AltModifier;
    // The press may close the window; the release then goes nowhere.
    QPointer<QWidget> alive(target);
    QKeyEvent press(QEvent::KeyPress, key, held);
    QCoreApplication::sendEvent(target, &press);
    if (!alive) return;
    QKeyEvent release(QEvent::KeyRelease, key, held);
    QCoreApplication::sendEvent(target, &release);
}

void DialogDriver::TypeChars(int id, const std::string& text) {
    QWidget* target = m_dlg.itemWidget(id);
    if (!target || !usable(m_dlg, id)) return;
    const QString typed = Ui(text);
    // QString holds UTF-16, so a character outside the basic plane takes two units and must go out
    // as one press: "a" plus U+1F600 has size 3 but makes two presses, the second moving i from 1
    // to 3.
    for (qsizetype i = 0; i < typed.size(); ++i) {
        qsizetype n = typed.at(i).isHighSurrogate() && i + 1 < typed.size() ? 2 : 1;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, typed.mid(i, n));
        QCoreApplication::sendEvent(target, &press);
        i += n - 1;
    }
}

void DialogDriver::PickDate(int id, const DateTime& date) {
    if (!usable(m_dlg, id) || m_dlg.ItemKind(id) != Ctl::DateTime) return;
    m_dlg.DateTimeAt(id).SetTime(date);
    m_dlg.SimulateCommand(id, plat::Notify::ItemChanged);
}

void DialogDriver::PressEscape() {
    if (!m_dlg.widget()) return;
    QKeyEvent e(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(m_dlg.widget(), &e);
}

void DialogDriver::DropFiles(const std::vector<std::string>& paths) { m_dlg.SimulateDropFiles(paths); }

namespace {

QAbstractItemView* rowsOf(Dialog& dlg, int id) { return qobject_cast<QAbstractItemView*>(dlg.itemWidget(id)); }

// The whole row's band across the list.
QRect rowRect(QAbstractItemView* view, int row) {
    QRect r = view->visualRect(view->model()->index(row, 0));
    return QRect(0, r.top(), view->viewport()->width(), r.height());
}

}  // namespace

void DialogDriver::DoubleClickRow(int id, int row) {
    QAbstractItemView* view = rowsOf(m_dlg, id);
    if (!usable(m_dlg, id) || !view || row < 0 || row >= view->model()->rowCount()) return;
    QWidget* target = view->viewport();
    const QPointF at = view->visualRect(view->model()->index(row, 0)).center();
    const QPointF global = target->mapToGlobal(at);
    const QEvent::Type sequence[] = {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                                     QEvent::MouseButtonRelease};
    for (QEvent::Type type : sequence) {
        // In Qt, buttons() is the state after the event, so the left button is no longer held on a
        // release though it is still the button that caused it.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(type, at, global, Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(target, &e);
    }
}

bool DialogDriver::RowTextVisible(int id, int row) {
    QAbstractItemView* view = rowsOf(m_dlg, id);
    QWidget* window = m_dlg.widget();
    if (!view || !window || row < 0 || row >= view->model()->rowCount()) return false;
    const bool wasShown = window->isVisible();
    window->show();
    window->activateWindow();
    view->setFocus();
    // Activation arrives as an event of its own.
    for (int i = 0; i < 50 && !(window->isActiveWindow() && view->hasFocus()); ++i) ProcessEvents();
    // The wait above ends after 50 rounds at most, so the picture may be of an inactive window
    // where activation never comes.
    const QImage image = view->viewport()->grab().toImage();
    if (!wasShown) window->hide();
    // A row scrolled out of view has no overlap with the picture and counts as not visible.
    const QRect band = rowRect(view, row) & image.rect();
    if (band.isEmpty()) return false;
    // Styles shade a selected row from top to bottom: each scan line has a
    // background of its own, the colour most of it has. Text is drawn to be
    // read, far from that in lightness; a column of such pixels over the
    // whole row is a grid line, not text.
    std::vector<int> standOutInColumn(static_cast<size_t>(band.width()), 0);
    for (int y = band.top(); y <= band.bottom(); ++y) {
        std::map<QRgb, int> counts;
        for (int x = band.left(); x <= band.right(); ++x) ++counts[image.pixel(x, y)];
        const QRgb background = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
        // The grey difference must exceed 60: on a background of 255, a pixel at 194 stands out
        // and one at 195 does not.
        for (int x = band.left(); x <= band.right(); ++x)
            if (std::abs(qGray(image.pixel(x, y)) - qGray(background)) > 60) ++standOutInColumn[static_cast<size_t>(x - band.left())];
    }
    int text = 0;
    // Grid lines get two scan lines of tolerance: in a band 20 high, a column with 18 marked
    // pixels is dropped and one with 17 adds 17. A total of 20 or more means text.
    for (int n : standOutInColumn)
        if (n < band.height() - 2) text += n;
    return text >= 20;
}

std::string DialogDriver::Text(int id) const { return m_dlg.GetDlgItemText(id); }

std::vector<std::string> DialogDriver::Items(int id) const {
    std::vector<std::string> out;
    // An id without a known kind, or a kind without rows, falls to default and gives an empty
    // list. Usability is not checked, so a disabled list can still be read.
    switch (m_dlg.ItemKind(id).value_or(Ctl::Static)) {
    case Ctl::ListBox: {
        ListBox l = m_dlg.ListBoxAt(id);
        for (int i = 0; i < l.GetCount(); ++i) out.push_back(l.GetText(i));
        break;
    }
    case Ctl::ComboBox: {
        ComboBox c = m_dlg.ComboBoxAt(id);
        for (int i = 0; i < c.GetCount(); ++i) out.push_back(c.GetLBText(i));
        break;
    }
    case Ctl::ListView: {
        ListView v = m_dlg.ListViewAt(id);
        for (int i = 0; i < v.GetItemCount(); ++i) out.push_back(v.GetItemText(i, 0));
        break;
    }
    default:
        break;
    }
    return out;
}

bool DialogDriver::Enabled(int id) const { return m_dlg.IsItemEnabled(id); }

bool DialogDriver::Visible(int id) const { return m_dlg.IsItemVisible(id); }

std::string DialogDriver::Caption() const { return m_dlg.GetWindowText(); }

// ---------------------------------------------------------------- ScriptedUi

ScriptedUi::ScriptedUi() : m_previous(GetUiDriver()) {
    EnsureApplication();
    SetUiDriver(this);
}

// The driver found at construction was saved in m_previous, so instances nest; they must go in
// reverse order, or a destroyed one could be put back.
ScriptedUi::~ScriptedUi() { SetUiDriver(m_previous); }

void ScriptedUi::OnDialog(std::function<void(DialogDriver&)> script) { m_dialogs.push_back(std::move(script)); }
void ScriptedUi::AnswerMessage(int result) { m_messageAnswers.push_back(result); }
void ScriptedUi::AnswerFile(std::string path) { m_fileAnswers.push_back({std::move(path)}); }
void ScriptedUi::AnswerFiles(std::vector<std::string> paths) { m_fileAnswers.push_back(std::move(paths)); }
// An empty list is a queued cancel, not a missing answer: it is returned without an error.
void ScriptedUi::CancelFile() { m_fileAnswers.push_back({}); }
void ScriptedUi::AnswerFolder(std::string path) { m_folderAnswers.push_back(std::move(path)); }
void ScriptedUi::AnswerPopup(int id) { m_popupAnswers.push_back(id); }
void ScriptedUi::AnswerColour(COLORREF colour) { m_colourAnswers.push_back(colour); }
void ScriptedUi::CancelColour() { m_colourAnswers.push_back(std::nullopt); }

std::vector<std::string> ScriptedUi::MessageTexts() const {
    std::vector<std::string> out;
    for (const ShownMessage& m : m_messages) out.push_back(m.text);
    return out;
}

std::vector<std::string> ScriptedUi::Errors() const { return m_errors; }

void ScriptedUi::error(std::string what) {
    // Said where it happens too: a test's failure shows only that Errors() was not empty.
    std::fprintf(stderr, "scripted UI: %s\n", what.c_str());
    m_errors.push_back(std::move(what));
}

void ScriptedUi::checkTexts(const Dialog& dlg) {
    for (const std::string& cut : TextsCutShort(dlg)) error("dialog " + dlg.GetWindowText() + ": text " + cut);
}

void ScriptedUi::WindowCreated(Dialog& dlg) { checkTexts(dlg); }

int ScriptedUi::RunModal(Dialog& dlg) {
    checkTexts(dlg);
    if (m_dialogs.empty()) {
        m_dialogCaptions.push_back(dlg.GetWindowText());
        error("dialog " + dlg.GetWindowText() + " was not answered");
        return IDCANCEL;
    }
    auto script = std::move(m_dialogs.front());
    // Taken off the queue before it runs, so a dialog opened from within the script gets the next
    // one, not the same again.
    m_dialogs.pop_front();
    dlg.BuildForDriver();
    // A shown dialog becomes the active window right after its start.
    if (!dlg.HasEnded()) dlg.SimulateActivate(true);
    // Read after the build, so a title set while the dialog starts is the one recorded.
    m_dialogCaptions.push_back(dlg.GetWindowText());
    // A dialog may end itself during its start; its script is then used up without running, and
    // the code it ended with is returned.
    if (!dlg.HasEnded()) {
        DialogDriver driver(dlg);
        script(driver);
    }
    if (!dlg.HasEnded()) {
        error("dialog " + dlg.GetWindowText() + " was not closed");
        // Closed here so that EndCode() has a result; IDCANCEL is what the caller sees.
        dlg.EndDialog(IDCANCEL);
    }
    return dlg.EndCode();
}

int ScriptedUi::MessageBox(const std::string& text, const std::string& caption, unsigned type) {
    m_messages.push_back(ShownMessage{text, caption, type});
    if (!m_messageAnswers.empty()) {
        int r = m_messageAnswers.front();
        m_messageAnswers.pop_front();
        return r;
    }
    // The mask keeps only the button layout, so MB_YESNO combined with an icon flag still answers
    // IDYES.
    switch (type & MB_TYPEMASK) {
    case MB_YESNO:
    case MB_YESNOCANCEL: return IDYES;
    case MB_ABORTRETRYIGNORE: return IDABORT;
    case MB_RETRYCANCEL: return IDRETRY;
    default: return IDOK;
    }
}

std::vector<std::string> ScriptedUi::FileDialog(const FileDialogSpec& spec) {
    m_fileDialogs.push_back(spec);
    if (m_fileAnswers.empty()) {
        error("file dialog " + spec.title + " was not answered");
        return {};
    }
    auto answer = std::move(m_fileAnswers.front());
    m_fileAnswers.pop_front();
    return answer;
}

std::string ScriptedUi::PickFolder(const std::string& title) {
    m_folderTitles.push_back(title);
    if (m_folderAnswers.empty()) {
        error("folder picker " + title + " was not answered");
        return std::string();
    }
    std::string answer = std::move(m_folderAnswers.front());
    m_folderAnswers.pop_front();
    return answer;
}

int ScriptedUi::PopupMenu(const std::vector<MenuItem>& items, Point at) {
    m_popups.push_back(items);
    m_popupPoints.push_back(at);
    // No error here, unlike file and folder dialogs: 0 is the ordinary result of a menu closed
    // without a choice.
    if (m_popupAnswers.empty()) return 0;
    int id = m_popupAnswers.front();
    m_popupAnswers.pop_front();
    return id;
}

std::optional<COLORREF> ScriptedUi::ChooseColour(COLORREF initial) {
    m_colourDialogs.push_back(initial);
    // Two ways lead to nullopt: an empty queue, which is an error, and a queued cancel, which is
    // not.
    if (m_colourAnswers.empty()) {
        error("colour dialog was not answered");
        return std::nullopt;
    }
    std::optional<COLORREF> answer = m_colourAnswers.front();
    m_colourAnswers.pop_front();
    return answer;
}

}  // namespace plat::testing
