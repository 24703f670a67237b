#include "libs/platform/feedback.h"

#include "libs/common/export_guard.h"
#include "libs/platform/app.h"
#include "libs/platform/message_box.h"

namespace plat {

void MessageBoxFeedback::reportFailure(const std::string& text) { MessageBox(text); }

namespace {

// What an export's guard caught is shown as every failure is: one message
// box. Installed when this library is loaded, before any export can run.
void showThrown(const std::string& text) {
    EnsureApplication();
    MessageBox(text);
}

[[maybe_unused]] const bool g_thrownShown = (tess::setFailureSink(&showThrown), true);

}  // namespace

}  // namespace plat
