#pragma once
// The dialogs of splitting and joining: CBreakDlg asks the file and the
// number of pieces, CStrSelectDlg lets the user gather candidate files and
// pick the ones to join in order. Each fills its values and nothing else.
#include <cstdint>
#include <string>
#include <vector>

#include "libs/platform/dialog.h"
#include "plugins/joins/split_join.h"

namespace jessamond {

// Control ids of the templates.
enum : int {
    IDC_BREAK_PATH = 18001,    // 文件
    IDC_BREAK_BROWSE = 18003,  // 浏览
    IDC_BREAK_COUNT = 22000,   // 分割个数
    IDC_BREAK_BODY = 22007,    // 只分割正文
    IDC_SEL_ORIGINAL = 22001,  // left list "Original"
    IDC_SEL_SELECTED = 22002,  // right list "Selected"
    IDC_SEL_CLEAR = 22003,     // 清除
    IDC_SEL_ADD = 22004,       // 新添
    IDC_SEL_RESET = 22005,     // 重置
    IDC_SEL_OPEN = 22006,      // 打开
};

inline constexpr char kTooManyLinesText[] = "文件行数过大!";
// Lines of a list file the left list takes before it stops.
inline constexpr int kListFileLineLimit = 1001;

// Template 18000.
class CBreakDlg : public plat::Dialog {
public:
    CBreakDlg();
    BreakParams params() const;

    std::string m_strPath;
    uint32_t m_nCount = 0;
    int m_bBodyOnly = 0;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(plat::DataExchange& dx) override;

private:
    void OnBrowse();
};

// Template 18002.
class CStrSelectDlg : public plat::Dialog {
public:
    CStrSelectDlg();
    // The right list's rows, top to bottom, after "下一步".
    const std::vector<std::string>& result() const { return m_result; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void OnAdd();
    void OnOpen();
    void OnPick();
    void OnDrop();
    void append(int listId, const std::string& text);

    std::vector<std::string> m_result;
};

}  // namespace jessamond
