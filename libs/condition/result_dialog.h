#pragma once
// The NeedResult dialog: where the user sets the value condition.
#include "libs/condition/need_setup.h"
#include "libs/platform/dialog.h"

namespace cond {

class CNeedResultDlg : public plat::Dialog {
public:
    CNeedResultDlg();
    const ResultDialogValues& values() const { return m_values; }

    bool OnInitDialog() override;
    void DoDataExchange(plat::DataExchange& dx) override;

private:
    void onKind(int kind);
    void onBrowse();

    ResultDialogValues m_values;
};

}  // namespace cond
