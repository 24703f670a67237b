#pragma once
// The dialog of time-flag extraction: the list file and the column.
#include <string>

#include "libs/platform/dialog.h"
#include "plugins/joins/time_flag.h"

namespace jessamond {

enum : int {
    IDC_TFLAG_PATH = 18001,    // 文件集
    IDC_TFLAG_BROWSE = 18003,  // 浏览
    IDC_TFLAG_COLUMN = 12002,  // 时序列号
};

// Template 18015.
class CExtractTflagDlg : public plat::Dialog {
public:
    CExtractTflagDlg();
    ExtractTflagParams params() const;

    std::string m_strPath;
    std::string m_strColumn;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(plat::DataExchange& dx) override;

private:
    void OnBrowse();
};

}  // namespace jessamond
