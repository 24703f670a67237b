/*
 * Runs the column selection dialog on a data file's columns and returns the choice as numbers or
 * as text in an edit. PickColumnsIntoEdit builds on PickColumnsOfFile, which fills the dialog from
 * the open reader.
 */
#include "plugins/coldialogs/col_select_dialog.h"

#include "libs/common/command.h"
#include "libs/platform/data_file_reader.h"
#include "libs/platform/message_box.h"
#include "libs/reader/data_reader.h"

namespace coldialogs {
namespace {

const ColumnListTexts kSelectColTexts = {
    "SELECTCOL", "宋体", 9, "全清除", "===>>", "Columns", "NewColumns", "OldColumns", "Columns%ld", false,
};

}  // namespace

CColSelectDlg::CColSelectDlg(int templateId, plat::Dialog* parent)
    : ColumnListDlg(kSelectColTexts, templateId, parent) {}

CColSelectDlg::~CColSelectDlg() = default;

bool PickColumnsOfFile(const std::string& path, int templateId, std::vector<int>& columns) {
    // The column dialog runs while the file is open.
    bool chosen = false;
    plat::withDataFileReader(path, nullptr, [&](IDataReader& reader) {
        CColSelectDlg dlg(templateId);
        int count = reader.GetColumnCount();
        // A negative count would wrap to a huge unsigned number of rows (-1 to 4294967295), so it
        // becomes 0.
        dlg.m_nColCount = count > 0 ? static_cast<uint32_t>(count) : 0;
        dlg.m_strColLine = reader.GetColumnLine();
        dlg.m_strValueLine = reader.GetFirstLine();
        if (dlg.DoModal() != plat::IDOK) return;
        if (dlg.m_arrChosen.empty()) {
            plat::MessageBox(tess::kNoColumnText);
            return;
        }
        columns = dlg.m_arrChosen;
        chosen = true;
    });
    // Still false if the callback was not run or returned early.
    return chosen;
}

bool PickColumnsIntoEdit(plat::Dialog& owner, int editId, const std::string& path, int templateId,
                         bool trimFinalBlank) {
    std::vector<int> columns;
    if (!PickColumnsOfFile(path, templateId, columns)) return false;
    std::string text = joinColumns(columns);
    // joinColumns puts blanks only between numbers, so 3, 4, 5 gives "3 4 5" and the final blank
    // is added here.
    if (!trimFinalBlank) text += ' ';
    owner.SetDlgItemText(editId, text);
    return true;
}

}  // namespace coldialogs
