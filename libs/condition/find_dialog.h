#pragma once
// The modeless FIND window: a column, one of eight tests, and 查找 / 下一个,
// which make the host window jump to the first (or next) passing line. It
// reads the file anew at every search and talks to the host only through
// WM_QUERY_ROW and WM_GOTO_ROW. The window owns itself: it is made with new
// and deletes itself when it is destroyed.
#include <cstdint>
#include <string>

#include "libs/condition/extraction.h"
#include "libs/platform/dialog.h"

namespace cond {

// The number in each comment is the control.
struct FindDialogValues {
    std::string column;        // 5000
    int kind = 0;              // radio group from 5001
    double lessBound = 0;      // 5005
    double betweenLow = 0;     // 5006
    double betweenHigh = 0;    // 5007
    double greaterBound = 0;   // 5008
    int32_t equalValue = 0;    // 5009
    int32_t valueStepA = 1;    // 5018
    int32_t valueStepB = 0;    // 5023
    int32_t lineStepA = 1;     // 5016
    int32_t lineStepB = 0;     // 5024
    std::string text;          // 5020
    std::string chars;         // 5031
};

CellTestParams findTestOf(const FindDialogValues& v);

class CFindNeedDlg : public plat::Dialog {
public:
    CFindNeedDlg(std::string path, plat::HWND host);

    bool OnInitDialog() override;
    void DoDataExchange(plat::DataExchange& dx) override;
    void OnOK() override {}  // Enter searches nothing and keeps the window
    void OnCancel() override { DestroyWindow(); }
    void PostNcDestroy() override { delete this; }

private:
    void onKind(int kind);
    void onFind();
    void onFindNext();
    // The line found after startLine; 0 none, -1 the file could not be read.
    int64_t search(int64_t startLine);
    void sendToHost(uint32_t message, uintptr_t wParam);

    std::string m_path;
    plat::HWND m_host;
    int64_t m_answer = 0;
    bool m_answered = false;
    FindDialogValues m_values;
};

}  // namespace cond
