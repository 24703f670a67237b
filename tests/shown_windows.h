#pragma once
// The modeless windows a command left open, found as a user sees them: shown
// top-level windows with that caption.
#include <QApplication>
#include <QWidget>

#include <string>
#include <vector>

#include "libs/platform/app.h"
#include "libs/platform/dialog.h"

namespace tess_test {

inline std::vector<plat::Dialog*> shownWindows(const std::string& caption) {
    std::vector<plat::Dialog*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && plat::Utf8(w->windowTitle()) == caption)
            if (plat::Dialog* d = plat::Dialog::FromWidget(w)) out.push_back(d);
    return out;
}

}  // namespace tess_test
