/*
 * Lays out the GRIDDING window and carries its values to drawSurveyMap. Browsing stores the chosen
 * path and refills the two column boxes; OK copies the controls into the members, builds a fresh
 * MapParams from them and draws. The members outlast a run, so the next map starts from the same
 * choices.
 */
#include "plugins/tools/survey_map_dlg.h"

#include "libs/common/command.h"
#include "libs/platform/feedback.h"
#include "plugins/tools/survey_map.h"
#include "plugins/tools/tool_browse.h"

namespace gristane {
namespace {

using plat::Ctl;

constexpr uint32_t kEdit = plat::ES_AUTOHSCROLL;

const plat::DialogSpec& griddingSpec() {
    // Built once, on the first call, by the lambda called on the spot; later windows share the
    // same spec by reference. Labels carry the id -1 because nothing addresses them.
    static const plat::DialogSpec spec = [] {
        plat::DialogSpec s;
        s.caption = "GRIDDING";
        s.font = "新宋体";
        s.w = 208;
        s.h = 102;
        s.controls = {
            {-1, Ctl::Static, "文件集", 7, 11, 30, 10},
            {IDC_GRIDDING_LIST, Ctl::Edit, "", 40, 9, 120, 13, kEdit},
            {IDC_GRIDDING_BROWSE, Ctl::Button, "浏览", 164, 8, 36, 15},
            {-1, Ctl::Static, "Lon", 7, 29, 16, 10},
            {IDC_GRIDDING_LON, Ctl::ComboBox, "", 26, 27, 70, 100, kColumnBoxStyle},
            {-1, Ctl::Static, "Lat", 106, 29, 16, 10},
            {IDC_GRIDDING_LAT, Ctl::ComboBox, "", 126, 27, 74, 100, kColumnBoxStyle},
            {IDC_GRIDDING_RADIANS, Ctl::CheckBox, "弧度化度", 26, 45, 56, 10},
            {-1, Ctl::Static, "图名", 7, 63, 30, 10},
            {IDC_GRIDDING_CHART, Ctl::Edit, "", 40, 61, 160, 13, kEdit},
            {plat::IDOK, Ctl::DefButton, "确定", 7, 81, 50, 15},
            {plat::IDCANCEL, Ctl::Button, "关闭", 63, 81, 50, 15},
        };
        return s;
    }();
    return spec;
}

}  // namespace

// The handler passes m_list by reference, so the chosen path lands in the member itself. Both
// column boxes are refilled from the same file.
CGriddingDlg::CGriddingDlg() : plat::Dialog(griddingSpec()) {
    OnCommand(IDC_GRIDDING_BROWSE,
              [this] { browseToolFile(*this, IDC_GRIDDING_LIST, m_list, {IDC_GRIDDING_LON, IDC_GRIDDING_LAT}); });
}

bool CGriddingDlg::OnInitDialog() {
    CenterWindow();
    UpdateData(false);
    return true;
}

// One table serves both directions: UpdateData(true) fills the members from the controls,
// UpdateData(false) shows the members. A new control needs its line here to take part in either.
void CGriddingDlg::DoDataExchange(plat::DataExchange& dx) {
    dx.text(IDC_GRIDDING_LIST, m_list);
    dx.text(IDC_GRIDDING_LON, m_lon);
    dx.text(IDC_GRIDDING_LAT, m_lat);
    dx.check(IDC_GRIDDING_RADIANS, m_radians);
    dx.text(IDC_GRIDDING_CHART, m_chartName);
}

// The base OnOK is not called, which is what keeps the window open. The result of drawSurveyMap
// can be dropped, since failures have already been reported through feedback.
void CGriddingDlg::OnOK() {
    if (!UpdateData(true)) return;
    MapParams p;
    p.listPath = m_list;
    p.longitude = tess::columnFromPickerText(m_lon);
    p.latitude = tess::columnFromPickerText(m_lat);
    p.positionInRadians = m_radians == plat::BST_CHECKED;
    p.chartName = m_chartName;
    plat::MessageBoxFeedback feedback;
    drawSurveyMap(p, feedback);
}

}  // namespace gristane
