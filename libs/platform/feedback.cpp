#include "libs/platform/feedback.h"

#include "libs/platform/message_box.h"

namespace plat {

void MessageBoxFeedback::reportFailure(const std::string& text) { MessageBox(text); }

}  // namespace plat
