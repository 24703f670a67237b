#include "chart/startup.h"

#include <cstdio>

#include <QApplication>

#include "libs/platform/app.h"
#include "libs/platform/message_box.h"
#include "libs/platform/seam.h"

namespace chart {

namespace {

bool g_ready = false;

bool canMakeCharts() {
    if (QCoreApplication* app = QCoreApplication::instance()) return qobject_cast<QApplication*>(app) != nullptr;
    return plat::EnsureApplication() != nullptr;
}

struct Startup {
    Startup() {
        g_ready = canMakeCharts();
        if (g_ready) return;
        // A process without a widget application cannot show a message box
        // either; the text then goes to standard error.
        if (plat::GetUiDriver())
            plat::MessageBox("控件注册失败!");
        else
            std::fputs("控件注册失败!\n", stderr);
    }
};

const Startup g_startup;

}  // namespace

bool chartControlReady() { return g_ready; }

}  // namespace chart
