#pragma once
// The command skeleton's failure reports shown the way every command shows
// them: one modal message box with the fixed text.
#include <string>

#include "libs/common/command.h"
#include "libs/common/tess_export.h"

namespace plat {

class TESS_EXPORT MessageBoxFeedback : public tess::Feedback {
public:
    void reportFailure(const std::string& text) override;
};

}  // namespace plat
