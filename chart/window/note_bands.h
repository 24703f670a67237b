#pragma once
// 添加 > 注释, a note written at a chart position through CNoteDlg, and
// 添加 > 剪切带, colour bands along the bottom axis from a file of intervals.
#include <string>

#include "chart/window/window_pages.h"
#include "libs/platform/dialog.h"

class CFigureDlg;
class IFigure;

namespace chart {

class ChartWidget;

inline constexpr char kPenwoldLoadFailedText[] = "Load Penwold failed!";
inline constexpr unsigned kBandColour = 59415;

namespace FigureId {
constexpr int kNote = 32793;
constexpr int kBands = 32776;
}  // namespace FigureId

class CNoteDlg : public plat::Dialog {
public:
    static constexpr int kX = 30006, kY = 30007, kNoteText = 30008;
    CNoteDlg();
    bool OnInitDialog() override;
    void DoDataExchange(plat::DataExchange& dx) override;

    double x = 0;
    double y = 0;
    std::string note;
};

struct BandSettings {
    std::string path;
    int startColumn = 1;
    int endColumn = 2;
};

// One band per data row of the file, from its start to its end column's
// value; the number of bands, -1 when the file cannot be opened (said
// through feedback).
int addColourBands(const BandSettings& p, ChartWidget& chart, const PenwoldBinding& penwold, tess::Feedback& feedback);

void OnNote(CFigureDlg& window);         // 注释
void OnColourBands(CFigureDlg& window);  // 剪切带

}  // namespace chart
