#include "libs/platform/message_box.h"

#include <algorithm>

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>

#include "libs/platform/app.h"
#include "libs/platform/dialog.h"
#include "libs/platform/seam.h"

namespace plat {

namespace {

// Room a window manager takes from a title bar besides the caption: the
// window's icon, its minimise, maximise and close buttons, the gaps between
// them and the frame's edges.
constexpr int kTitleBarExtras = 4 * 26 + 2 * 12;

// A short text gives a narrow box, and a window manager cuts a caption wider
// than its window; the box is made wide enough for its caption in the title
// font (taken bold, as title bars usually draw it), up to most of the
// screen.
void fitCaption(QMessageBox& box) {
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    int wanted = QFontMetrics(font).horizontalAdvance(box.windowTitle()) + kTitleBarExtras;
    if (const QScreen* screen = box.screen()) wanted = std::min(wanted, screen->availableGeometry().width() * 3 / 4);
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid) return;
    grid->addItem(new QSpacerItem(wanted - grid->contentsMargins().left() - grid->contentsMargins().right(), 0,
                                  QSizePolicy::Minimum, QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

int runQtMessageBox(const std::string& text, const std::string& caption, unsigned type, Dialog* owner) {
    QMessageBox box(owner ? owner->widget() : nullptr);
    box.setWindowTitle(Ui(caption));
    box.setText(Ui(text));
    switch (type & MB_ICONMASK) {
    case MB_ICONERROR: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONWARNING: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    struct Choice {
        QMessageBox::StandardButton button;
        int result;
        const char* text;
    };
    // The buttons speak the program's language, as a message box of a
    // Chinese system does; the letters keep their keys.
    constexpr Choice kOk{QMessageBox::Ok, IDOK, "确定"}, kCancel{QMessageBox::Cancel, IDCANCEL, "取消"},
        kYes{QMessageBox::Yes, IDYES, "是(&Y)"}, kNo{QMessageBox::No, IDNO, "否(&N)"},
        kAbort{QMessageBox::Abort, IDABORT, "中止(&A)"}, kRetry{QMessageBox::Retry, IDRETRY, "重试(&R)"},
        kIgnore{QMessageBox::Ignore, IDIGNORE, "忽略(&I)"};
    std::vector<Choice> choices;
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: choices = {kOk, kCancel}; break;
    case MB_ABORTRETRYIGNORE: choices = {kAbort, kRetry, kIgnore}; break;
    case MB_YESNOCANCEL: choices = {kYes, kNo, kCancel}; break;
    case MB_YESNO: choices = {kYes, kNo}; break;
    case MB_RETRYCANCEL: choices = {kRetry, kCancel}; break;
    default: choices = {kOk}; break;
    }
    QMessageBox::StandardButtons buttons;
    for (const Choice& c : choices) buttons |= c.button;
    box.setStandardButtons(buttons);
    for (const Choice& c : choices)
        if (QAbstractButton* b = box.button(c.button)) b->setText(Ui(c.text));
    box.setDefaultButton(choices.front().button);
    fitCaption(box);
    int pressed = box.exec();
    for (const Choice& c : choices)
        if (pressed == c.button) return c.result;
    // Closed with the window's close box: the way out the box offers.
    bool hasCancel = (type & MB_TYPEMASK) == MB_OKCANCEL || (type & MB_TYPEMASK) == MB_YESNOCANCEL || (type & MB_TYPEMASK) == MB_RETRYCANCEL;
    if (hasCancel) return IDCANCEL;
    return choices.front().result;
}

}  // namespace

int MessageBox(const std::string& text, const std::string& caption, unsigned type, Dialog* owner) {
    const std::string shownCaption = caption.empty() ? AppTitle() : caption;
    if (UiDriver* driver = GetUiDriver()) return driver->MessageBox(text, shownCaption, type);
    EnsureApplication();
    return runQtMessageBox(text, shownCaption, type, owner);
}

}  // namespace plat
