#pragma once
// CPutOutDlg (template PUTOUT): the modal window in which every command of
// 计算 shows its figures as text, with 关闭.
#include <string>

#include "libs/common/command.h"
#include "libs/platform/dialog.h"

namespace abaquin {

enum : int { IDC_PUTOUT_TEXT = 5001 };

class CPutOutDlg : public plat::Dialog {
public:
    CPutOutDlg();
    bool OnInitDialog() override;
    void DoDataExchange(plat::DataExchange& dx) override;

    std::string m_strText;
};

// Runs a command that shows text (steps.showText) on path, reporting its
// failures in message boxes, and shows the text in the result window. True
// once the window was shown and closed.
bool runAndShow(const std::string& path, const tess::CommandSteps& steps);

}  // namespace abaquin
