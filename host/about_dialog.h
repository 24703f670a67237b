/*
 * Declares the about box as a dialog whose layout and ownership text are static, so both can be
 * used without an instance.
 */
#pragma once
// The about box (帮助 > 关于).
#include "libs/platform/dialog.h"

namespace tess::host {

class CAboutDlg : public plat::Dialog {
public:
    explicit CAboutDlg(plat::Dialog* parent = nullptr);
    bool OnInitDialog() override;

    static const plat::DialogSpec& Template();
    static constexpr const char* kOwnershipLine = "Copyright (C) Tessaline developers";
};

}  // namespace tess::host
