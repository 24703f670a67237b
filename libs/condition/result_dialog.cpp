/*
 * Builds the value-condition dialog from a template made in code and collects its input in one
 * ResultDialogValues. Choosing a kind enables just the boxes that kind reads, through the tables
 * below. DoDataExchange ties each box to its field for both directions: UpdateData(false) shows
 * the fields, UpdateData(true) reads the boxes back. The result is left in values() for
 * takeOverResultDialog.
 */
#include "libs/condition/result_dialog.h"

#include <array>
#include <vector>

#include "libs/condition/interval_browse.h"

namespace cond {
namespace {

using plat::Ctl;
using plat::ControlSpec;

// Indexed by ResultKind, so the order follows the enum and not the ids: kind 2 is 5034, kind 3 is
// 5003.
constexpr std::array<int, kResultKindCount> kKindRadios = {5001, 5002, 5034, 5003, 5004, 5017, 5064, 5068};
// onKind disables these first, so an id that parametersOfKind returns but this list lacks would
// stay enabled after a change of kind.
constexpr std::array<int, 13> kParameterControls = {5005, 5006, 5007, 5035, 5036, 5008, 5009,
                                                    5018, 5050, 5031, 5067, 5065, 5066};

std::vector<int> parametersOfKind(int kind) {
    switch (kind) {
    case kResultLess: return {5005};
    case kResultBetween: return {5006, 5007};
    case kResultOutside: return {5035, 5036};
    case kResultGreater: return {5008};
    case kResultEqual: return {5009};
    case kResultStep: return {5018, 5050};
    case kResultInIntervals:
    case kResultNotInIntervals: return {5031, 5067, 5065, 5066};
    default: return {};
    }
}

plat::DialogSpec resultTemplate() {
    plat::DialogSpec s;
    s.caption = "结果条件";
    s.w = 202;
    s.h = 179;
    s.font = "新宋体";
    s.pointSize = 10;
    auto add = [&](int id, Ctl kind, const char* text, int x, int y, int w, int h, uint32_t style = 0) {
        s.controls.push_back(ControlSpec{id, kind, text, x, y, w, h, style});
    };
    // The radios follow in ResultKind order and only the first has WS_GROUP, so the index within
    // the group is the kind. The group ends at 5005, the next control with WS_GROUP.
    add(5001, Ctl::Radio, "小于(<)", 10, 8, 70, 10, plat::WS_GROUP | plat::WS_TABSTOP);
    add(5002, Ctl::Radio, "介于(<X<)", 10, 24, 70, 10);
    add(5034, Ctl::Radio, "两端(<,>)", 10, 40, 70, 10);
    add(5003, Ctl::Radio, "大于(>)", 10, 56, 70, 10);
    add(5004, Ctl::Radio, "等于(=)", 10, 72, 70, 10);
    add(5017, Ctl::Radio, "整除(a*k+b)", 10, 88, 70, 10);
    add(5064, Ctl::Radio, "属区间集", 10, 104, 70, 10);
    add(5068, Ctl::Radio, "不属区间集", 100, 104, 80, 10);
    add(5005, Ctl::Edit, "", 84, 7, 52, 12, plat::WS_GROUP);
    add(5006, Ctl::Edit, "", 84, 23, 52, 12);
    add(5007, Ctl::Edit, "", 140, 23, 52, 12);
    add(5035, Ctl::Edit, "", 84, 39, 52, 12);
    add(5036, Ctl::Edit, "", 140, 39, 52, 12);
    add(5008, Ctl::Edit, "", 84, 55, 52, 12);
    add(5009, Ctl::Edit, "", 84, 71, 52, 12);
    add(-1, Ctl::Static, "(需为整数)", 140, 73, 52, 10);
    add(5018, Ctl::Edit, "", 84, 87, 52, 12);
    add(5050, Ctl::Edit, "", 140, 87, 52, 12);
    add(5031, Ctl::Edit, "", 10, 120, 140, 12, plat::ES_AUTOHSCROLL);
    add(5067, Ctl::Button, "浏览", 154, 119, 38, 14);
    add(-1, Ctl::Static, "V1", 10, 140, 12, 10);
    // For a combo box the height includes the dropped list, hence 100 for a box that is one line
    // high when closed.
    add(5065, Ctl::ComboBox, "", 24, 138, 70, 100, plat::CBS_DROPDOWN | plat::WS_VSCROLL);
    add(-1, Ctl::Static, "V2", 100, 140, 12, 10);
    add(5066, Ctl::ComboBox, "", 114, 138, 78, 100, plat::CBS_DROPDOWN | plat::WS_VSCROLL);
    add(plat::IDOK, Ctl::DefButton, "确定", 40, 158, 58, 15, plat::WS_GROUP);
    add(plat::IDCANCEL, Ctl::Button, "取消", 106, 158, 58, 15);
    return s;
}

const plat::DialogSpec& resultSpec() {
    // Built on first use and then shared by every dialog object.
    static const plat::DialogSpec spec = resultTemplate();
    return spec;
}

}  // namespace

CNeedResultDlg::CNeedResultDlg() : plat::Dialog(resultSpec()) {
    // kind is captured by value because the loop variable is gone when a radio is clicked.
    for (int kind = 0; kind < kResultKindCount; ++kind)
        OnCommand(kKindRadios[kind], [this, kind] { onKind(kind); });
    OnCommand(5067, [this] { onBrowse(); });
}

bool CNeedResultDlg::OnInitDialog() {
    UpdateData(false);
    // Matches the boxes to the kind a fresh m_values starts with.
    onKind(kResultLess);
    return true;
}

void CNeedResultDlg::DoDataExchange(plat::DataExchange& dx) {
    ResultDialogValues& v = m_values;
    dx.dbl(5005, v.lessBound);
    dx.dbl(5006, v.betweenLow);
    dx.dbl(5007, v.betweenHigh);
    dx.dbl(5035, v.outsideLow);
    dx.dbl(5036, v.outsideHigh);
    dx.dbl(5008, v.greaterBound);
    dx.int32(5009, v.equalValue);
    dx.int32(5018, v.stepA);
    dx.int32(5050, v.stepB);
    dx.text(5031, v.intervalPath);
    dx.text(5065, v.lowerColumn);
    dx.text(5066, v.upperColumn);
    dx.radio(5001, v.kind);
}

void CNeedResultDlg::onKind(int kind) {
    for (int id : kParameterControls) EnableItem(id, false);
    for (int id : parametersOfKind(kind)) EnableItem(id, true);
}

void CNeedResultDlg::onBrowse() {
    // The boxes are read first, since the UpdateData(false) below would otherwise replace what the
    // user has typed with older values.
    if (!UpdateData(true)) return;
    if (auto path = browseIntervalFile(*this, 5065, 5066)) {
        m_values.intervalPath = *path;
        UpdateData(false);
    }
}

}  // namespace cond
