#pragma once
// CSynchroDlg (template 147): chooses the two files, their time columns and
// the columns to copy, runs the synchronisation on 同步 and shows the match
// histogram, whose lines can be copied. It stays open until 关闭.
#include <string>
#include <vector>

#include "libs/platform/dialog.h"
#include "plugins/sync/synchro.h"

namespace tandril {

enum : int {
    IDC_TARGET_PATH = 1050,    // 目标文件
    IDC_TARGET_BROWSE = 1051,
    IDC_SYNC_PATH = 1052,      // 同步文件
    IDC_SYNC_BROWSE = 1053,
    IDC_COLUMN_SET = 1064,     // 同步列号集
    IDC_MAX_ERROR = 1067,      // 最大同步误差
    IDC_TIME_OFFSET = 1068,
    IDC_INFO_LIST = 1079,      // 信息
    IDC_TARGET_TIME = 3000,    // 时序列号 of the target
    IDC_SYNC_TIME = 3001,      // 时序列号 of the sync file
    IDC_VALIDITY_COLUMN = 3002,
    IDC_VALIDITY_ON = 3005,    // 检测有效性
    IDC_OFFSET_ON = 3006,      // 调整时差
    IDC_CHOOSE_COLUMNS = 3007, // 选择
    IDM_COPY = 32771,          // 复制 on the list's popup menu
};

// The id Tandril's copy of the column-selection template has always had.
inline constexpr int kSelectColTemplateId = 3003;

class CSynchroDlg : public plat::Dialog {
public:
    CSynchroDlg();

    // What 同步 runs with, from the members as the controls last gave them.
    SynchroParams params() const;

    // Kept when the synchronisation file is chosen, for the column selection.
    int m_nSyncColumnCount = 0;
    std::string m_strSyncColumnLine;
    std::string m_strSyncFirstLine;
    std::vector<int> m_arrColumns;  // parsed from the column set at each 同步

    std::string m_strTargetPath;
    std::string m_strSyncPath;
    std::string m_strTargetTime;
    std::string m_strSyncTime;
    std::string m_strValidity;
    double m_dMaxError = 0.0;
    double m_dTimeOffset = 0.0;
    std::string m_strColumnSet;
    int m_bValidity = 0;
    int m_bOffset = 0;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(plat::DataExchange& dx) override;
    void OnOK() override;  // 同步: the dialog stays open

private:
    void OnBrowseTarget();
    void OnBrowseSync();
    void OnChooseColumns();
    void OnCopy();
    void OnListContextMenu(int controlId, plat::Point screen);
};

}  // namespace tandril
