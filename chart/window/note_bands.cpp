/*
 * Adds a text note or a set of colour bands to the chart. A note goes from the CNoteDlg fields
 * straight to the window's PutText. For bands, OnColourBands asks for a file and two columns,
 * binds the reader library and calls addColourBands, which makes one chart tool for each row.
 */
#include "chart/window/note_bands.h"

#include "chart/figure_dlg.h"
#include "libs/common/library.h"
#include "libs/common/number.h"

namespace chart {

namespace {

const plat::DialogSpec& noteTemplate() {
    using plat::Ctl;
    // Static, so the table is built on the first call and the returned reference stays valid for
    // later dialogs.
    static const plat::DialogSpec spec{
        "Dialog", 200, 96, "宋体", 9, plat::DS_CENTER,
        {{0, Ctl::Static, "X", 7, 9, 30, 10},
         {CNoteDlg::kX, Ctl::Edit, "", 40, 7, 80, 14, plat::WS_TABSTOP},
         {0, Ctl::Static, "Y", 7, 29, 30, 10},
         {CNoteDlg::kY, Ctl::Edit, "", 40, 27, 80, 14, plat::WS_TABSTOP},
         {0, Ctl::Static, "Note", 7, 49, 30, 10},
         {CNoteDlg::kNoteText, Ctl::Edit, "", 40, 47, 153, 14, plat::WS_TABSTOP},
         {plat::IDOK, Ctl::DefButton, "OK", 86, 75, 50, 14, plat::WS_TABSTOP},
         {plat::IDCANCEL, Ctl::Button, "Cancel", 143, 75, 50, 14, plat::WS_TABSTOP}}};
    return spec;
}

}  // namespace

CNoteDlg::CNoteDlg() : plat::Dialog(noteTemplate()) {}

bool CNoteDlg::OnInitDialog() {
    UpdateData(false);
    return true;
}

void CNoteDlg::DoDataExchange(plat::DataExchange& dx) {
    // Ties each edit control to its member by id; OnNote reads the members after the dialog has
    // closed.
    dx.dbl(kX, x);
    dx.dbl(kY, y);
    dx.text(kNoteText, note);
}

int addColourBands(const BandSettings& p, ChartWidget& chart, const PenwoldBinding& penwold, tess::Feedback& feedback) {
    ReaderHolder<IDataReader> r(penwold.create ? penwold.create() : nullptr);
    if (!r || !r->Open(p.path.c_str())) {
        feedback.reportFailure(kOpenFailedText);
        return -1;
    }
    const tess::ReadWatch watch;
    int bands = 0;
    // When MoveFirst returns 0 the body never runs, so a file that opens but has no rows gives 0
    // bands rather than -1.
    for (bool more = r->MoveFirst() != 0; more; more = r->MoveNext() != 0) {
        r->SplitLine();
        // Built afresh for each row, so nothing carries over from the band before. The tool is
        // filled in completely first and then stored under the number that addTool returns.
        Tool band;
        band.kind = ToolKind::ColourBand;
        band.active = true;
        band.colour = kBandColour;
        band.transparency = 70;
        band.axis = AxisId::Bottom;
        band.start = tess::toDouble(r->GetField(p.startColumn));
        band.end = tess::toDouble(r->GetField(p.endColumn));
        chart.setTool(chart.addTool(ToolKind::ColourBand), band);
        ++bands;
    }
    // A lost read gives -1 whatever the count had reached, so a result of 0 or more means the rows
    // were read through.
    return readLost(watch, feedback) ? -1 : bands;
}

void OnNote(CFigureDlg& window) {
    CNoteDlg dlg;
    // Only Cancel stops here; an empty note is still passed on.
    if (dlg.DoModal() == plat::IDCANCEL) return;
    window.PutText(dlg.x, dlg.y, dlg.note.c_str());
}

void OnColourBands(CFigureDlg& window) {
    WindowFeedback feedback(window);
    WindowPage page;
    page.rows[0] = "";
    page.rows[2] = "-1 Tstar 1";
    page.rows[5] = "-1 Tend 2";
    if (!askWindowPage(page, feedback) || !window.chart()) return;
    const PenwoldBinding penwold = bindPenwold();
    if (!penwold.create) {
        feedback.reportFailure(kPenwoldLoadFailedText);
        return;
    }
    BandSettings p;
    p.path = page.rows[0].value_or("");
    p.startColumn = static_cast<int>(page.integer(2));
    p.endColumn = static_cast<int>(page.integer(5));
    FileAdditions added(window);
    addColourBands(p, *window.chart(), penwold, feedback);
    added.whole();
}

}  // namespace chart
