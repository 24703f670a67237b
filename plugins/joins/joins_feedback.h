#pragma once
// Failures of Jessamond's commands, shown to the user one message box each.
#include "libs/common/command.h"
#include "libs/platform/message_box.h"

namespace jessamond {

class MessageBoxFeedback : public tess::Feedback {
public:
    void reportFailure(const std::string& text) override { plat::MessageBox(text); }
};

}  // namespace jessamond
