/*
 * Collects the file, batch flag, row shift and column list for the delay command. The columns can
 * be typed or picked: OnSet reads the file's columns, shows them in the column viewer and writes
 * the ticks back as text. That text is the one record of the choice, and params parses it into
 * numbers when the caller asks for them.
 */
#include "plugins/rows/delay_dialog.h"

#include "libs/platform/feedback.h"
#include "libs/platform/file_dialog.h"
#include "plugins/rows/col_view_dialog.h"
#include "plugins/rows/dialog_parts.h"

namespace tollivar {
namespace {

using plat::Ctl;

plat::DialogSpec delayTemplate() {
    plat::DialogSpec s;
    s.caption = "DELAY";
    s.w = 236;
    s.h = 104;
    s.controls = {
        plat::ControlSpec{-1, Ctl::Static, "文件", 7, 10, 36, 10},
        plat::ControlSpec{IDC_DELAY_PATH, Ctl::Edit, "", 46, 8, 138, 12, plat::ES_AUTOHSCROLL},
        plat::ControlSpec{IDC_DELAY_BROWSE, Ctl::Button, "浏览", 189, 7, 40, 14},
        plat::ControlSpec{IDC_DELAY_BATCH, Ctl::CheckBox, "批处理", 46, 28, 44, 10},
        plat::ControlSpec{-1, Ctl::Static, "延时个数", 7, 46, 36, 10},
        plat::ControlSpec{IDC_DELAY_ROWS, Ctl::Edit, "", 46, 44, 60, 12, plat::ES_AUTOHSCROLL},
        plat::ControlSpec{IDC_DELAY_SET, Ctl::Button, "设置", 189, 61, 40, 14},
        plat::ControlSpec{-1, Ctl::Static, "选择列号", 7, 64, 36, 10},
        plat::ControlSpec{IDC_DELAY_COLUMNS, Ctl::Edit, "", 46, 62, 138, 12, plat::ES_AUTOHSCROLL},
        plat::ControlSpec{plat::IDOK, Ctl::DefButton, "确定", 125, 83, 50, 14},
        plat::ControlSpec{plat::IDCANCEL, Ctl::Button, "取消", 179, 83, 50, 14},
    };
    return s;
}

}  // namespace

CDelayDlg::CDelayDlg() : plat::Dialog(delayTemplate()) {
    OnCommand(IDC_DELAY_BROWSE, [this] { OnBrowse(); });
    OnCommand(IDC_DELAY_BATCH, [this] { UpdateData(true); });
    OnCommand(IDC_DELAY_SET, [this] { OnSet(); });
}

bool CDelayDlg::OnInitDialog() {
    UpdateData(false);
    return true;
}

void CDelayDlg::DoDataExchange(plat::DataExchange& dx) {
    dx.text(IDC_DELAY_PATH, m_strPath);
    dx.check(IDC_DELAY_BATCH, m_bBatch);
    dx.int64(IDC_DELAY_ROWS, m_nRows);
    dx.text(IDC_DELAY_COLUMNS, m_strColumns);
}

void CDelayDlg::OnBrowse() {
    const std::string chosen = plat::BrowseDataFile(this);
    // An empty path means nothing was chosen, so the box keeps its text.
    if (chosen.empty()) return;
    // Only the path changes; the other boxes keep what was typed into them.
    SetDlgItemText(IDC_DELAY_PATH, chosen);
}

void CDelayDlg::OnSet() {
    // Fetches what was typed, so the right file is read and the later UpdateData(false) does not
    // put old values back.
    UpdateData(true);
    // Clears the member only; after a failed read or a cancelled viewer the edit box still shows
    // its former text.
    m_strColumns.clear();
    DelayColumnView view;
    plat::MessageBoxFeedback feedback;
    if (!readDelayColumnView(m_strPath, m_bBatch != 0, view, feedback)) return;
    CViewColDlg viewer(this);
    viewer.m_nColumns = view.columnCount;
    viewer.m_strColumnLine = view.columnLine;
    // In batch mode these rows are empty, so the viewer shows no sample values.
    for (int r = 0; r < 3; ++r) viewer.m_strRows[r] = view.rows[r];
    if (viewer.DoModal() != plat::IDOK) return;
    // Ticks {1, 0, 1} become "1 3 ", which params later parses back to columns 1 and 3.
    m_strColumns = columnListText(viewer.m_ticks);
    UpdateData(false);
}

DelayParams CDelayDlg::params() const {
    DelayParams p;
    p.path = m_strPath;
    p.batch = m_bBatch != 0;
    p.rows = m_nRows;
    p.columns = parseColumnList(m_strColumns);
    return p;
}

}  // namespace tollivar
