/*
 * Passes text, pictures and typed bytes between the program and Qt's clipboard. The functions
 * fetch the clipboard through one helper that first makes sure the application exists, since Qt
 * has no clipboard without it. With no clipboard the setters answer false and the getters give an
 * empty result.
 */
#include "libs/platform/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include "libs/platform/app.h"

namespace plat {

namespace {

QClipboard* clipboard() {
    EnsureApplication();
    return QGuiApplication::clipboard();
}

}  // namespace

bool SetClipboardText(const std::string& text) {
    QClipboard* cb = clipboard();
    if (!cb) return false;
    cb->setText(Ui(text));
    return true;
}

std::string GetClipboardText() {
    QClipboard* cb = clipboard();
    if (!cb) return std::string();
    return Utf8(cb->text());
}

bool SetClipboardImage(const QImage& image) {
    QClipboard* cb = clipboard();
    if (!cb) return false;
    cb->setImage(image);
    return true;
}

QImage GetClipboardImage() {
    QClipboard* cb = clipboard();
    return cb ? cb->image() : QImage();
}

bool SetClipboardData(const std::string& mimeType, const std::string& bytes) {
    QClipboard* cb = clipboard();
    if (!cb) return false;
    auto* data = new QMimeData;
    // The length goes along with the pointer, so zero bytes inside the data survive.
    data->setData(QString::fromStdString(mimeType), QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    cb->setMimeData(data);  // the clipboard owns it from here
    return true;
}

std::optional<std::string> GetClipboardData(const std::string& mimeType) {
    QClipboard* cb = clipboard();
    const QMimeData* data = cb ? cb->mimeData() : nullptr;
    const QString type = QString::fromStdString(mimeType);
    // A missing type gives nullopt, while a type present without bytes gives an empty string.
    if (!data || !data->hasFormat(type)) return std::nullopt;
    const QByteArray bytes = data->data(type);
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

}  // namespace plat
