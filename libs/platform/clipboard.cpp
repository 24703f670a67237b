#include "libs/platform/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include "libs/platform/app.h"

namespace plat {

bool SetClipboardText(const std::string& text) {
    EnsureApplication();
    QClipboard* cb = QGuiApplication::clipboard();
    if (!cb) return false;
    cb->setText(Ui(text));
    return true;
}

std::string GetClipboardText() {
    EnsureApplication();
    QClipboard* cb = QGuiApplication::clipboard();
    if (!cb) return std::string();
    return Utf8(cb->text());
}

}  // namespace plat
