/*
 * Turns images into heap-allocated icons that callers hold as HICON and release with DestroyIcon.
 */
#include "libs/platform/icon.h"

#include <QImage>
#include <QPixmap>

#include "libs/platform/app.h"
#include "libs/platform/dialog_impl.h"

namespace plat {

HICON CreateIconFromImage(const QImage& image) {
    if (image.isNull()) return nullptr;
    // QPixmap needs the Qt application to exist first.
    EnsureApplication();
    auto* icon = new Icon;
    icon->icon = QIcon(QPixmap::fromImage(image));
    return icon;
}

HICON LoadIconImage(const std::string& image) {
    EnsureApplication();
    return CreateIconFromImage(QImage(Ui(image)));
}

void DestroyIcon(HICON icon) { delete icon; }

}  // namespace plat
