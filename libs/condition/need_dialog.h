#pragma once
// The NEED dialog: where the user sets the row condition. It fills a
// NeedDialogValues and nothing else; Fun_NeedDlg takes the values over.
#include <string>

#include "libs/condition/need_setup.h"
#include "libs/platform/dialog.h"

namespace cond {

class CNeedDlg : public plat::Dialog {
public:
    // columnLine: the caller's column-name line; mark and seps: the module's.
    CNeedDlg(std::string columnLine, char mark, std::string seps);
    const NeedDialogValues& values() const { return m_values; }

    bool OnInitDialog() override;
    void DoDataExchange(plat::DataExchange& dx) override;

private:
    void onKind(int kind);
    void onExpressionSwitch();
    void onWholeRowSwitch();
    void onSecondarySwitch();
    void onBrowse();

    std::string m_columnLine;
    char m_mark;
    std::string m_seps;
    NeedDialogValues m_values;
};

}  // namespace cond
