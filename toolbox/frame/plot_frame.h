#pragma once
// The frame of the toolbox's plots: they ask through Quesmer without its
// settings and keep their own values under their keys of "Brackwell.ini",
// read their input as a file set, walk each file section by section and draw
// into the chart they were given, or into chart windows of Scovel, which stays
// loaded with its windows. A plot says nothing when it succeeds.
//
//   TESS_C_EXPORT void Fun_Plot(IFigure* graph) try {
//       plat::MessageBoxFeedback feedback;
//       brackwell::Pages pages("Fun_Plot", feedback, brackwell::Pages::Keep::Nothing);
//       brackwell::PlotSettings kept("Fun_Plot");
//       brackwell::Page page;
//       page.file(brackwell::plotFileRow(kept.get("Path", "")))
//           .row(2, brackwell::plotColumnRow("X", kept.get("Com2", "2")));
//       if (!pages.ask(page)) return;
//       kept.keep("Path", page.path());
//       kept.keepNumber("Com2", page.integer(2));
//       drawPlot(params, graph, feedback);
//   } catch (...) {
//       tess::reportThrown();  // as every export: nothing thrown leaves the library
//   }
//
//   void drawPlot(const Params& p, IFigure* graph, tess::Feedback& feedback) {
//       brackwell::PlotRun run("Fun_Plot", graph, feedback);
//       if (!run.bind()) return;
//       IFigure* chart = run.singleChart("标题");
//       if (!chart) return;
//       run.forEachFile(p.path, [&](brackwell::PlotFile& file) {
//           brackwell::SectionWalker walk(file.reader, file.title, run.readerMaker());
//           while (walk.nextSection()) { ... while (walk.nextRow()) ... }
//           return true;
//       });
//   }
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chart/ifigure.h"
#include "chart/scovel_binding.h"
#include "libs/common/command.h"
#include "libs/platform/types.h"
#include "toolbox/frame/operation.h"
#include "toolbox/frame/sections.h"

namespace brackwell {

// Colours the plots use (0x00BBGGRR).
inline constexpr plat::COLORREF kRed = 255;
inline constexpr plat::COLORREF kBlue = 0xFF0000;
inline constexpr plat::COLORREF kMapFill = 11202800;  // pale yellow, the fill of map-series polygons

// Fun_Create of "Scovel.dll", held for good (chart/scovel_binding.h).
using figure::bindScovel;

// Descriptor forms of a plot's rows, each built from the value v it kept.
std::string plotFileRow(std::string_view v);                                // "4 文件 " + v
std::string plotColumnRow(std::string_view label, std::string_view v);      // "-1 X1 " + v
// v followed by the label and its items, rest starting with a blank
// (" 作为整体 1:Yes 2:No\n"): the kept number preselects its item.
std::string plotChoiceRow(std::string_view v, std::string_view rest);
// "1 X偏移 " + v + suggestions: v is item 1, preselected.
std::string plotNumberRow(std::string_view label, std::string_view v, std::string_view suggestions = {});

// A plot's own keys in the section named after it ("Fun_FileFrame" keeps
// "FileFrame"), in the file Quesmer keeps its sections in. Values are kept
// whole, however long a path or an expression is.
class PlotSettings {
public:
    explicit PlotSettings(std::string_view operation);
    std::string get(const char* key, const char* def) const;
    void keep(const char* key, std::string_view value) const;
    // "%ld" of a column or a choice.
    void keepNumber(const char* key, int64_t value) const;

private:
    std::string m_section;
};

// One file of a plot's file set, open.
struct PlotFile {
    IDataReader& reader;
    std::string path;
    std::string title;       // the file name without folder and extension
    std::string headerName;  // field 2 of line 1, or title when the file has fewer than 2 header lines
    bool fromList;           // the plot's path was a list file
    int64_t number;          // 1 for the first file
};

// Curve k (from 1) of the plots that colour one curve per section: 255,
// 0xFF0000, 0xFF00, 0, 33023, 0xFF8000; from 7 on none (the chart's default).
std::optional<plat::COLORREF> curveColour(int64_t k);

// The run of one plot after its dialog.
class PlotRun {
public:
    // scovelMissing: what is said when no chart window can be had.
    PlotRun(std::string_view operation, IFigure* graph, tess::Feedback& feedback,
            const char* scovelMissing = kScovelMissingText);

    // Penwold with its reader and file-set exports, then Scovel; false (said)
    // ends the plot.
    bool bind();

    // Single-figure form: the given chart, or a new chart window when none
    // was given; titled. Null (said) when no window could be made.
    IFigure* singleChart(const std::string& title);
    // Multi-figure form: a new window of its own for one section, starting
    // as a copy of the given chart, which itself stays as it is. Null (said)
    // when no window could be made.
    IFigure* sectionChart(const std::string& title);

    // Every file of the file set at path, in order. A file that cannot be
    // opened stops the plot with "Open File Failed!"; what was drawn stays.
    // A file that cannot be read to its end (memory ran out in the middle)
    // stops it with the same text, and every window the plot made closes
    // again: its windows mostly hold several files at once, so none shows
    // part of one.
    bool forEachFile(const std::string& path, const std::function<bool(PlotFile&)>& each);

    // What a SectionWalker is given so it can go back to a section's start.
    std::function<IDataReader*()> readerMaker() {
        return [this] { return m_op.newReader(); };
    }

private:
    IFigure* newWindow(plat::HWND parent);

    Operation m_op;
    IFigure* m_graph;
    std::vector<IFigure*> m_made;  // the windows made, not the given chart
    ScovelCreateFn m_createChart = nullptr;
    const char* m_scovelMissing;
};

}  // namespace brackwell
