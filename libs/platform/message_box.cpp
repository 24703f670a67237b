#include "libs/platform/message_box.h"

#include <QMessageBox>
#include <QPushButton>

#include "libs/platform/app.h"
#include "libs/platform/dialog.h"
#include "libs/platform/seam.h"

namespace plat {

namespace {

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
    };
    std::vector<Choice> choices;
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: choices = {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}}; break;
    case MB_ABORTRETRYIGNORE: choices = {{QMessageBox::Abort, IDABORT}, {QMessageBox::Retry, IDRETRY}, {QMessageBox::Ignore, IDIGNORE}}; break;
    case MB_YESNOCANCEL: choices = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}}; break;
    case MB_YESNO: choices = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}}; break;
    case MB_RETRYCANCEL: choices = {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}}; break;
    default: choices = {{QMessageBox::Ok, IDOK}}; break;
    }
    QMessageBox::StandardButtons buttons;
    for (const Choice& c : choices) buttons |= c.button;
    box.setStandardButtons(buttons);
    box.setDefaultButton(choices.front().button);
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
