#pragma once
// CFunctionDlg (template FUNCTION): the modeless window of 函数求值. Each OK
// reads the file anew and shows the expression's value on the chosen data
// row in the result window; the window stays open until Cancel or its close
// box, and owns itself: made with new, it deletes itself when closed.
#include <cstdint>
#include <string>

#include "libs/platform/dialog.h"

namespace abaquin {

class CFunctionDlg : public plat::Dialog {
public:
    explicit CFunctionDlg(std::string path);

    std::string m_strPath;
    std::string m_strExpression;
    int64_t m_nRow = 1;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(plat::DataExchange& dx) override;
    void OnOK() override;
    void OnCancel() override { DestroyWindow(); }
    void PostNcDestroy() override { delete this; }
};

// A new window on path, shown and centred; it lives on after the call.
// False when it could not be made.
bool openFunctionWindow(const std::string& path);

}  // namespace abaquin
