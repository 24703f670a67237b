/*
 * Fills a dialog's column combos when it opens and gives derived dialogs helpers that tie a
 * control id to a click handler, which then works on the controls and on the derived dialog's own
 * fields.
 */
#include "plugins/convert/conversion_dialog.h"

#include <utility>

#include "plugins/coldialogs/col_select_dialog.h"

namespace varnesk {

CConversionDlg::CConversionDlg(const plat::DialogSpec& spec, std::string source, std::vector<int> columnCombos)
    : plat::Dialog(spec), m_strSource(std::move(source)), m_columnCombos(std::move(columnCombos)) {}

bool CConversionDlg::OnInitDialog() {
    coldialogs::FillColumnPickers(*this, m_columnCombos, m_strSource);
    UpdateData(false);
    return true;
}

void CConversionDlg::ToggleWithCheck(int checkId, std::vector<int> enable, std::vector<int> disable) {
    OnCommand(checkId, [this, checkId, enable = std::move(enable), disable = std::move(disable)] {
        // Reading the controls first brings the typed texts and the new check state into the
        // members before any field is switched off.
        UpdateData(true);
        const bool ticked = IsDlgButtonChecked(checkId) == plat::BST_CHECKED;
        for (int id : enable) EnableItem(id, ticked);
        for (int id : disable) EnableItem(id, !ticked);
    });
}

void CConversionDlg::PickColumnsWith(int buttonId, int editId, std::string& member, bool trimFinalBlank) {
    // member is held by reference and written on a later click, so it has to live as long as the
    // dialog, as a field of the derived class does.
    OnCommand(buttonId, [this, editId, &member, trimFinalBlank] {
        if (coldialogs::PickColumnsIntoEdit(*this, editId, m_strSource, kSelectColTemplateId, trimFinalBlank))
            member = GetDlgItemText(editId);
    });
}

void CConversionDlg::SetUpYearSpin(int spinId, int editId) {
    plat::SpinButton spin = SpinButtonAt(spinId);
    spin.SetBuddy(editId);
    spin.SetRange(1980, 2100);
}

}  // namespace varnesk
