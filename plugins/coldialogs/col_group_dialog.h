#pragma once
// CColGroupDlg: the column-group dialog behind the 选择 buttons of the
// differentiation and integration dialogs. The user builds an ordered group
// of column numbers, a column any number of times, from the columns of the
// file's first data row; each plug-in passes its own template id (21002 in
// Kestrum, 26005 in Summerel), the template being the same.
#include <string>
#include <vector>

#include "plugins/coldialogs/column_list_dialog.h"

namespace coldialogs {

class CColGroupDlg : public ColumnListDlg {
public:
    explicit CColGroupDlg(int templateId, plat::Dialog* parent = nullptr);
    ~CColGroupDlg() override;

protected:
    // The first data row's fields fix the number of columns.
    size_t ColumnRows(const std::vector<std::string_view>& values) const override { return values.size(); }
};

// The 选择 button of a dialog with a column-set edit: runs CColGroupDlg on
// the column-name line and the first data line and, unless it is cancelled,
// replaces the text of edit editId of owner by the chosen numbers ("3 1 3";
// nothing chosen gives ""). False on Cancel, the edit untouched.
bool ChooseColumnGroup(plat::Dialog& owner, int editId, int templateId, const std::string& columnLine,
                       const std::string& valueLine);

}  // namespace coldialogs
