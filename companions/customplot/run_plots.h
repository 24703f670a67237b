#pragma once
// The two run plots of Ophrand: every section of every file of a set drawn
// into a set of chart windows of its own, one point per row as it is read.
//
// A section ends at a data row whose field 1 begins with the reader's
// comment mark; the comment rows after it are passed over and the next data
// row starts the next section, whose rows count from 1 again.
#include <string>
#include <vector>

#include "chart/ifigure.h"
#include "libs/common/command.h"
#include "libs/reader/data_reader.h"

namespace ophrand {

inline constexpr char kPenwoldMissingText[] = "Not Find Penwold!";
inline constexpr char kScovelMissingText[] = "Not Find Scovel!";
inline constexpr char kPlotOpenFailedText[] = "Open File Failed!";

enum class RunPlot {
    InsSimulation,  // 惯导仿真作图: four windows of errors against hours
    MatchSystem,    // 水下匹配系统作图: nine windows of a matching run against days
};

struct PlotLibraries {
    PenwoldCreateFn createReader = nullptr;
    PenwoldCreateFileSetFn createFileSet = nullptr;
    ScovelCreateFn createFigure = nullptr;
};

// Walks the file set at path (a data file or a list of them) and draws it.
// The windows made, in order, stay the user's. "Open File Failed!" ends the
// walk at a file that cannot be opened, its windows already made kept.
std::vector<IFigure*> drawRunPlot(RunPlot plot, const std::string& path, const PlotLibraries& libraries,
                                  tess::Feedback& feedback);

// The menu commands: the Open dialog, the libraries, then drawRunPlot.
void InsSimulationPlots();
void MatchSystemPlots();

}  // namespace ophrand
