#pragma once
// What every Varnesk dialog shares: its column combos, filled from the file's
// column-name line, the checks that switch other controls on and off, the
// 选择 buttons that open the column dialog on the file, and the year spin.
#include <string>
#include <vector>

#include "libs/platform/dialog.h"

namespace varnesk {

// The id of Varnesk's own copy of the column dialog's template.
inline constexpr int kSelectColTemplateId = 11010;

// Control kinds of the templates.
inline constexpr uint32_t kColumnCombo = plat::CBS_DROPDOWN | plat::WS_VSCROLL;  // a column may also be typed
inline constexpr uint32_t kStartsDisabled = plat::ES_AUTOHSCROLL | plat::WS_DISABLED;

// A check box member (BST_*) as a yes or no.
inline bool ticked(int state) { return state == plat::BST_CHECKED; }

class CConversionDlg : public plat::Dialog {
protected:
    // source: the file's column-name line, which fills columnCombos, or, for
    // the dialogs with a 选择 button, the file's path.
    CConversionDlg(const plat::DialogSpec& spec, std::string source, std::vector<int> columnCombos);

    // Fills the column combos, then the controls from the members.
    bool OnInitDialog() override;

    // On every click of checkId the controls are first read into the
    // members; then the controls of enable are enabled and those of disable
    // disabled exactly while the check is ticked, and the reverse while it
    // is clear.
    void ToggleWithCheck(int checkId, std::vector<int> enable, std::vector<int> disable = {});

    // Binds buttonId to the column dialog on the file: the chosen numbers go
    // into editId and member, each followed by a blank, or without the last
    // blank with trimFinalBlank.
    void PickColumnsWith(int buttonId, int editId, std::string& member, bool trimFinalBlank);

    // Makes spinId step the year in editId between 1980 and 2100.
    void SetUpYearSpin(int spinId, int editId);

    const std::string m_strSource;

private:
    std::vector<int> m_columnCombos;
};

}  // namespace varnesk
