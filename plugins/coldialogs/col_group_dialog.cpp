/*
 * Gives the shared ColumnListDlg its column-group texts and runs it modally, writing the chosen
 * numbers into the caller's edit.
 */
#include "plugins/coldialogs/col_group_dialog.h"

namespace coldialogs {
namespace {

const ColumnListTexts kColGroupTexts = {
    "COLGROUP", "新宋体", 10, "清除", "===>>\n===>>", "Column", "NewColumn", "OldColumn", "Column%ld", true,
};

}  // namespace

CColGroupDlg::CColGroupDlg(int templateId, plat::Dialog* parent)
    : ColumnListDlg(kColGroupTexts, templateId, parent) {}

CColGroupDlg::~CColGroupDlg() = default;

bool ChooseColumnGroup(plat::Dialog& owner, int editId, int templateId, const std::string& columnLine,
                       const std::string& valueLine) {
    // No parent is passed; owner serves only to receive the text.
    CColGroupDlg dlg(templateId);
    dlg.m_strColLine = columnLine;
    dlg.m_strValueLine = valueLine;
    // Anything but Cancel counts as acceptance, an empty choice included.
    if (dlg.DoModal() == plat::IDCANCEL) return false;
    owner.SetDlgItemText(editId, joinColumns(dlg.m_arrChosen));
    return true;
}

}  // namespace coldialogs
