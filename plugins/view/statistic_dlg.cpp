/*
 * Lays out the STATISTIC window and shows texts that were finished beforehand; no figure is
 * computed here. openStatisticWindow moves the fields into a heap-allocated CStatisticDlg, whose
 * base class gets the shared template from statisticSpec. OnInitDialog then pushes m_fields
 * through DoDataExchange into the edits. The control ids tie the two halves together: an id placed
 * in the template needs its entry in DoDataExchange, or its edit stays blank.
 */
#include "plugins/view/statistic_dlg.h"

#include <string>
#include <utility>

#include "libs/platform/app.h"

namespace lumaret {
namespace {

using plat::Ctl;

// Read-only keeps a figure selectable for copying but not editable; horizontal scrolling lets a
// text longer than its edit, such as a parabola's equation, still be read to its end.
constexpr uint32_t kField = plat::ES_READONLY | plat::ES_AUTOHSCROLL;

// The lambda runs once, on the first call, and the static keeps its result for the life of the
// program. Every window therefore shares one template, and the returned reference never dangles.
const plat::DialogSpec& statisticSpec() {
    static const plat::DialogSpec spec = [] {
        plat::DialogSpec s;
        s.caption = "STATISTIC";
        s.style = plat::DS_CENTER;
        s.w = 460;
        s.h = 240;
        // Id -1 marks labels and group boxes, which no code addresses; everything that is filled
        // or pressed has an id of its own.
        auto add = [&](int id, Ctl kind, const char* text, int x, int y, int w, int h, uint32_t style = 0) {
            s.controls.push_back(plat::ControlSpec{id, kind, text, x, y, w, h, style});
        };
        // The series: the X fields beside the Y fields.
        add(-1, Ctl::GroupBox, "统计", 7, 5, 248, 206);
        add(-1, Ctl::Static, "个数", 14, 22, 34, 10);
        add(IDC_STAT_COUNT, Ctl::Edit, "", 50, 20, 84, 13, kField);
        const struct {
            const char* xLabel;
            int xId;
            const char* yLabel;
            int yId;
        } rows[] = {
            {"X均值", IDC_STAT_X_MEAN, "Y均值", IDC_STAT_Y_MEAN},
            {"X方差", IDC_STAT_X_DEVIATION, "Y方差", IDC_STAT_Y_DEVIATION},
            {"X均方根", IDC_STAT_X_RMS, "Y均方根", IDC_STAT_Y_RMS},
            {"X最小", IDC_STAT_X_MIN, "Y最小", IDC_STAT_Y_MIN},
            {"X最大", IDC_STAT_X_MAX, "Y最大", IDC_STAT_Y_MAX},
            {"X和", IDC_STAT_X_SUM, "Y和", IDC_STAT_Y_SUM},
            {"X跨度", IDC_STAT_X_SPAN, "Y跨度", IDC_STAT_Y_SPAN},
        };
        // Seven rows 22 apart start at 42, so the last is at 42 + 6 * 22 = 174 and its edit ends
        // at 187, inside the box that ends at 5 + 206 = 211. Another row still has to fit above
        // that edge. Labels sit 2 lower than their edits to line up with the text in them.
        int y = 42;
        for (const auto& r : rows) {
            add(-1, Ctl::Static, r.xLabel, 14, y + 2, 34, 10);
            add(r.xId, Ctl::Edit, "", 50, y, 84, 13, kField);
            add(-1, Ctl::Static, r.yLabel, 140, y + 2, 34, 10);
            add(r.yId, Ctl::Edit, "", 176, y, 72, 13, kField);
            y += 22;
        }
        // The three fits, each with its residuals' extremes and residual.
        const struct {
            const char* box;
            const char* fitLabel;
            int fit, minimum, maximum, residual;
        } fits[] = {
            {"线性", "线性", IDC_STAT_LINEAR_FIT, IDC_STAT_LINEAR_MIN, IDC_STAT_LINEAR_MAX, IDC_STAT_LINEAR_RESIDUAL},
            {"二次性", "二次性", IDC_STAT_QUADRATIC_FIT, IDC_STAT_QUADRATIC_MIN, IDC_STAT_QUADRATIC_MAX,
             IDC_STAT_QUADRATIC_RESIDUAL},
            {"平面线性", "线性", IDC_STAT_PLANE_FIT, IDC_STAT_PLANE_MIN, IDC_STAT_PLANE_MAX, IDC_STAT_PLANE_RESIDUAL},
        };
        // Boxes 66 high at a step of 70 leave a gap of 4: their tops are 5, 75 and 145, and the
        // last ends at 211, level with the box on the left.
        y = 5;
        for (const auto& f : fits) {
            add(-1, Ctl::GroupBox, f.box, 262, y, 191, 66);
            add(-1, Ctl::Static, f.fitLabel, 268, y + 15, 30, 10);
            add(f.fit, Ctl::Edit, "", 300, y + 13, 146, 13, kField);
            add(-1, Ctl::Static, "最小", 268, y + 31, 30, 10);
            add(f.minimum, Ctl::Edit, "", 300, y + 29, 60, 13, kField);
            add(-1, Ctl::Static, "最大", 366, y + 31, 20, 10);
            add(f.maximum, Ctl::Edit, "", 388, y + 29, 58, 13, kField);
            add(-1, Ctl::Static, "残差", 268, y + 47, 30, 10);
            add(f.residual, Ctl::Edit, "", 300, y + 45, 146, 13, kField);
            y += 70;
        }
        // Being the default button with IDOK, it reaches OnOK, which destroys the window. At x 202
        // and 56 wide it is centred on 230, half the dialog's width.
        add(plat::IDOK, Ctl::DefButton, "关闭", 202, 218, 56, 15);
        return s;
    }();
    return spec;
}

}  // namespace

// The fields are taken by value and moved in, so the modeless window keeps its own texts after the
// caller's are gone.
CStatisticDlg::CStatisticDlg(StatisticFields fields) : plat::Dialog(statisticSpec()), m_fields(std::move(fields)) {}

bool CStatisticDlg::OnInitDialog() {
    UpdateData(false);
    return true;
}

void CStatisticDlg::DoDataExchange(plat::DataExchange& dx) {
    StatisticFields& f = m_fields;
    dx.int64(IDC_STAT_COUNT, f.count);
    // The table holds pointers into this object's m_fields, so it is built anew on each call; made
    // static, it would keep pointing into the first window, even after that one was deleted.
    const struct {
        int id;
        std::string* text;
    } texts[] = {
        {IDC_STAT_LINEAR_FIT, &f.linear.fit},         {IDC_STAT_LINEAR_RESIDUAL, &f.linear.residual},
        {IDC_STAT_X_MEAN, &f.x.mean},                 {IDC_STAT_X_DEVIATION, &f.x.deviation},
        {IDC_STAT_Y_MEAN, &f.y.mean},                 {IDC_STAT_Y_DEVIATION, &f.y.deviation},
        {IDC_STAT_LINEAR_MIN, &f.linear.minimum},     {IDC_STAT_LINEAR_MAX, &f.linear.maximum},
        {IDC_STAT_QUADRATIC_FIT, &f.quadratic.fit},   {IDC_STAT_QUADRATIC_MAX, &f.quadratic.maximum},
        {IDC_STAT_QUADRATIC_MIN, &f.quadratic.minimum}, {IDC_STAT_QUADRATIC_RESIDUAL, &f.quadratic.residual},
        {IDC_STAT_X_RMS, &f.x.rms},                   {IDC_STAT_Y_RMS, &f.y.rms},
        {IDC_STAT_X_MIN, &f.x.minimum},               {IDC_STAT_X_MAX, &f.x.maximum},
        {IDC_STAT_Y_MIN, &f.y.minimum},               {IDC_STAT_Y_MAX, &f.y.maximum},
        {IDC_STAT_X_SUM, &f.x.sum},                   {IDC_STAT_Y_SUM, &f.y.sum},
        {IDC_STAT_X_SPAN, &f.x.span},                 {IDC_STAT_Y_SPAN, &f.y.span},
        {IDC_STAT_PLANE_FIT, &f.plane.fit},           {IDC_STAT_PLANE_MIN, &f.plane.minimum},
        {IDC_STAT_PLANE_MAX, &f.plane.maximum},       {IDC_STAT_PLANE_RESIDUAL, &f.plane.residual},
    };
    for (const auto& t : texts) dx.text(t.id, *t.text);
}

bool openStatisticWindow(StatisticFields fields) {
    plat::EnsureApplication();
    auto* window = new CStatisticDlg(std::move(fields));
    // Once created, the window deletes itself in PostNcDestroy, so the pointer is deliberately
    // dropped here. Only after a failed Create does this function still own the object and have to
    // delete it.
    if (window->Create()) return true;
    delete window;
    return false;
}

}  // namespace lumaret
