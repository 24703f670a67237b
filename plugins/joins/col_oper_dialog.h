#pragma once
// The dialogs of the column operations: COperColDlg (文件操作列) with its
// pairing dialog CMapSelectDlg, and COperColExDlg (列操作). Each fills its
// parameters and nothing else.
#include <string>
#include <vector>

#include "libs/platform/dialog.h"
#include "plugins/joins/col_oper.h"

namespace jessamond {

enum : int {
    IDC_OPER_PATH_ONE = 18004,     // 文件一
    IDC_OPER_PATH_TWO = 18006,     // 文件二
    IDC_OPER_BROWSE_ONE = 18007,   // 浏览 (文件一)
    IDC_OPER_BROWSE_TWO = 18008,   // 浏览 (文件二)
    IDC_OPER_COLUMNS_ONE = 18009,  // 运算列 of file one
    IDC_OPER_COLUMNS_TWO = 18010,  // 运算列 of file two
    IDC_OPER_MAP = 18011,          // 选择
    IDC_OPER_KIND = 18012,         // 操作
    IDC_OPER_EXPRESSION = 18013,   // the expression (ELSE; and 列操作's edit)
    IDC_MAP_RIGHT = 1001,          // file two's columns
    IDC_MAP_LEFT = 1002,           // file one's columns and their pairing
    IDC_OPEREX_FILESET = 18032,    // 文件集
    IDC_OPEREX_CLEAR = 22003,      // 清空
    IDC_OPEREX_ADD = 22004,        // 添加
    IDC_OPEREX_DELETE = 22005,     // 删除
    IDC_OPEREX_EDIT = 22006,       // 编辑
    IDC_OPEREX_LIST = 23009,       // the expressions
    IDC_OPEREX_COLUMNS_ONE = 23022,
    IDC_OPEREX_COLUMNS_TWO = 23023,
};

// Columns of the left mapping list that show the pairing.
enum : int { kMapColPaired = 4, kMapColPairedName = 5, kMapColPairedRow1 = 6 };

// Template 18005.
class COperColDlg : public plat::Dialog {
public:
    COperColDlg();
    OperColParams params() const;

    std::string m_strPathOne, m_strPathTwo;
    std::string m_strColumnsOne, m_strColumnsTwo;
    std::string m_strExpression;
    int m_nOperation = -1;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(plat::DataExchange& dx) override;

private:
    void OnBrowse(int pathId);
    void OnKindChange();
    void OnMap();
};

// Template 18014.
class CMapSelectDlg : public plat::Dialog {
public:
    CMapSelectDlg(MapSource one, MapSource two, plat::Dialog* parent = nullptr);
    // Every left row in order, after "确定".
    const std::vector<MapChoice>& result() const { return m_result; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void OnPairWithRight();
    void OnUnpairLeft();
    void OnLeftChanged();

    MapSource m_one, m_two;
    std::vector<bool> m_checks;  // the check boxes as last seen, to find the one clicked
    std::vector<MapChoice> m_result;
};

// Template 18016.
class COperColExDlg : public plat::Dialog {
public:
    COperColExDlg();
    OperColExParams params() const;

    std::string m_strPathOne, m_strPathTwo;
    int m_bFileSet = 0;
    std::string m_strExpression;
    std::vector<std::string> m_expressions;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(plat::DataExchange& dx) override;
    void OnOK() override;

private:
    void OnBrowse(int pathId, int columnsId);
    void OnAdd();
    void OnPick();
    void OnReplace();
    void OnDelete();
};

}  // namespace jessamond
