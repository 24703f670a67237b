#pragma once
// CColSelectDlg: the user builds an ordered list of column numbers of one
// data file by double-clicking columns in the list of all of them. Several
// plug-ins show it; each passes the id its own copy of the SELECTCOL template
// always had (3003 in Tandril, 11010 in Varnesk, 5002 in Abaquin, 18004 in
// Wendrix), the template itself being the same everywhere.
//
//   CColSelectDlg dlg(kSelectColTemplateId);
//   dlg.m_nColCount = reader->GetColumnCount();
//   dlg.m_strColLine = reader->GetColumnLine();
//   dlg.m_strValueLine = reader->GetFirstLine();
//   if (dlg.DoModal() == plat::IDOK) columns = dlg.m_arrChosen;
//
// The dialog reads no file; an empty choice is for the caller to refuse.
#include <cstdint>
#include <string>
#include <vector>

#include "plugins/coldialogs/column_list_dialog.h"

namespace coldialogs {

class CColSelectDlg : public ColumnListDlg {
public:
    explicit CColSelectDlg(int templateId, plat::Dialog* parent = nullptr);
    ~CColSelectDlg() override;

    // Set by the caller before DoModal: the rows of the list of columns.
    uint32_t m_nColCount = 0;

protected:
    size_t ColumnRows(const std::vector<std::string_view>& values) const override { return m_nColCount; }
};

// The 选择 button of a dialog that holds a data file's path: opens the file
// with Penwold, shows the dialog on its columns and returns the chosen
// numbers. Every failure is shown here once ("内存映射读取失败!",
// "打开文件失败!", "未选择列!" for an empty choice) and, like Cancel, gives
// false with columns untouched.
bool PickColumnsOfFile(const std::string& path, int templateId, std::vector<int>& columns);

// The whole 选择 button of such a dialog (owner): PickColumnsOfFile, then the
// chosen numbers replace the text of edit editId, each written "%ld" and
// followed by one blank ("3 4 5 "), or without the last blank when
// trimFinalBlank. False, the edit unchanged, on Cancel and every failure.
bool PickColumnsIntoEdit(plat::Dialog& owner, int editId, const std::string& path, int templateId,
                         bool trimFinalBlank);

}  // namespace coldialogs
