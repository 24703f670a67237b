#include "companions/customplot/run_plots.h"

#include <cmath>
#include <memory>
#include <utility>

#include "chart/scovel_binding.h"
#include "libs/common/library.h"
#include "libs/common/number.h"
#include "libs/common/read_watch.h"
#include "libs/platform/dialog.h"
#include "libs/platform/feedback.h"
#include "libs/platform/file_dialog.h"

namespace ophrand {
namespace {

constexpr plat::COLORREF kRed = 255, kBlue = 0xff0000, kGreen = 65280;
constexpr double kDegree = 0.017453292519943295;

struct SeriesSpec {
    const char* title;
    plat::COLORREF colour;
};
struct WindowSpec {
    const char* title;
    std::vector<SeriesSpec> series;
};

// One section's windows and their series indexes.
class Windows {
public:
    Windows(const std::vector<WindowSpec>& specs, ScovelCreateFn create, std::vector<IFigure*>& made) {
        for (const WindowSpec& spec : specs) {
            IFigure* fig = create();
            m_figures.push_back(fig);
            m_series.emplace_back();
            if (!fig) continue;  // out of memory: that window is left out
            made.push_back(fig);
            fig->Create(plat::GetDesktopWindow(), 1);
            fig->SetTitle(spec.title);
            for (const SeriesSpec& s : spec.series) {
                const int index = fig->AddSeries(figure::kSurveyLine);
                fig->SetSeriesTitle(index, s.title);
                fig->SetSeriesColor(index, s.colour);
                m_series.back().push_back(index);
            }
        }
    }
    void add(size_t window, size_t series, double x, double y) {
        if (m_figures[window]) m_figures[window]->AddXY(m_series[window][series], x, y);
    }
    void addNull(size_t window, size_t series, double x, double y) {
        if (m_figures[window]) m_figures[window]->AddNullXY(m_series[window][series], x, y);
    }

private:
    std::vector<IFigure*> m_figures;
    std::vector<std::vector<int>> m_series;
};

double column(IDataReader& reader, int n) { return tess::toDouble(reader.GetField(n)); }
bool flagSet(IDataReader& reader, int n) { return tess::toInteger(reader.GetField(n)) != 0; }

// Draws the rows of one section into its windows.
class SectionPlot {
public:
    virtual ~SectionPlot() = default;
    virtual void row(IDataReader& reader) = 0;
};

const std::vector<WindowSpec>& insWindows() {
    static const std::vector<WindowSpec> specs = {
        {"位置误差(h_nmile)", {{"dLon", kRed}, {"dLat", kBlue}, {"dPos", kGreen}}},
        {"速度误差(h_m/s)", {{"dVe", kRed}, {"dVn", kBlue}}},
        {"方位误差(h_')", {{"dKr", kRed}}},
        {"水平姿态误差(h_\")", {{"dKx", kRed}, {"dKy", kBlue}}},
    };
    return specs;
}

// Errors of an inertial simulation, one row per second: columns 10 to 18
// hold the reference, 19 to 27 the simulated values in the same order.
class InsSimulationSection : public SectionPlot {
public:
    InsSimulationSection(ScovelCreateFn create, std::vector<IFigure*>& made) : m_w(insWindows(), create, made) {}
    void row(IDataReader& r) override {
        const double x = column(r, 0) / 3600;
        const double dLon = column(r, 19) - column(r, 10), dLat = column(r, 20) - column(r, 11);
        m_w.add(0, 0, x, dLon * 60);
        m_w.add(0, 1, x, dLat * 60);
        m_w.add(0, 2, x, 60 * std::sqrt(std::pow(std::cos(column(r, 11) * kDegree) * dLon, 2) + dLat * dLat));
        m_w.add(1, 0, x, column(r, 22) - column(r, 13));
        m_w.add(1, 1, x, column(r, 23) - column(r, 14));
        m_w.add(2, 0, x, (column(r, 25) - column(r, 16)) * 60);
        m_w.add(3, 0, x, (column(r, 26) - column(r, 17)) * 3600);
        m_w.add(3, 1, x, (column(r, 27) - column(r, 18)) * 3600);
    }

private:
    Windows m_w;
};

const std::vector<WindowSpec>& matchWindows() {
    static const std::vector<WindowSpec> specs = {
        {"时序差分(N-D)", {{"UTC", kRed}, {"INS", kBlue}, {"GRV", kGreen}}},
        {"状态位(Day-Tag)", {{"Mach", kRed}, {"GPS", kBlue}, {"DPL", kGreen}}},
        {"速度(day-kn)", {{"V", kRed}}},
        {"潜深(day-m)", {{"Dep", kRed}}},
        {"平面图Lon-Lat(o-o)", {{"insJ", kRed}}},
        {"重力滤波(day-mGal)", {{"GFil", kRed}}},
        {"定位误差(day-nmile)-全程", {{"insJ", kRed}, {"ins1", kBlue}, {"ins2", kGreen}}},
        {"定位误差(day-nmile)-GPS有效", {{"insJ", kRed}, {"ins1", kBlue}, {"ins2", kGreen}}},
        {"定位误差(day-nmile)-匹配", {{"insJ", kRed}, {"mch1", kBlue}, {"mch2", kGreen}}},
    };
    return specs;
}

// A window drawn only on rows that meet its condition: its lines break
// (a null point at each series' last point) where the condition stops.
struct BrokenLines {
    bool plotting = false;
    double lastX[3] = {}, lastY[3] = {};

    void row(Windows& w, size_t window, bool holds, double x, const double (&y)[3]) {
        if (holds) {
            for (size_t s = 0; s < 3; ++s) {
                w.add(window, s, x, y[s]);
                lastX[s] = x;
                lastY[s] = y[s];
            }
            plotting = true;
        } else if (plotting) {
            plotting = false;
            for (size_t s = 0; s < 3; ++s) w.addNull(window, s, lastX[s], lastY[s]);
        }
    }
};

// The records of an underwater matching run, one row per second. Only whole
// CR-LF lines with fields count; others are passed over.
class MatchSystemSection : public SectionPlot {
public:
    MatchSystemSection(ScovelCreateFn create, std::vector<IFigure*>& made) : m_w(matchWindows(), create, made) {}
    void row(IDataReader& r) override {
        // The raw line is the line's text followed by its trailing CRs.
        if (r.GetRawLine()[r.GetLineLength()] != '\r' || r.GetFieldCount() <= 0) return;
        ++m_i;
        const double i = static_cast<double>(m_i);
        const double t = i * 0.000011574074074074073;
        const double utc = column(r, 2), insTime = column(r, 57), grv = column(r, 58);
        if (m_i > 1) {
            m_w.add(0, 0, i - 1, utc - m_previous[0]);
            m_w.add(0, 1, i - 1, insTime - m_previous[1]);
            m_w.add(0, 2, i - 1, grv - m_previous[2]);
        }
        m_previous[0] = utc;
        m_previous[1] = insTime;
        m_previous[2] = grv;
        m_w.add(1, 0, t, column(r, 46));
        m_w.add(1, 1, t, column(r, 22));
        m_w.add(1, 2, t, column(r, 30));
        m_w.add(2, 0, t, std::sqrt(column(r, 7) * column(r, 7) + column(r, 8) * column(r, 8)));
        m_w.add(3, 0, t, column(r, 26));
        m_w.add(4, 0, column(r, 4), column(r, 5));
        m_w.add(5, 0, t, column(r, 20));

        const double refLon = column(r, 23), refLat = column(r, 24);
        const double k = std::cos(refLat * kDegree);
        auto error = [&](int lon, int lat) {
            const double dLon = (column(r, lon) - refLon) * k, dLat = column(r, lat) - refLat;
            return 60 * std::sqrt(dLon * dLon + dLat * dLat);
        };
        const double insJ = error(4, 5);
        const double ins[3] = {insJ, error(33, 34), error(38, 39)};
        for (size_t s = 0; s < 3; ++s) m_w.add(6, s, t, ins[s]);
        m_gps.row(m_w, 7, flagSet(r, 22), t, ins);
        const double match[3] = {insJ, error(47, 48), error(53, 54)};
        m_match.row(m_w, 8, flagSet(r, 46) && flagSet(r, 52), t, match);
    }

private:
    Windows m_w;
    int64_t m_i = 0;
    double m_previous[3] = {};
    BrokenLines m_gps, m_match;
};

std::unique_ptr<SectionPlot> newSection(RunPlot plot, ScovelCreateFn create, std::vector<IFigure*>& made) {
    if (plot == RunPlot::InsSimulation) return std::make_unique<InsSimulationSection>(create, made);
    return std::make_unique<MatchSystemSection>(create, made);
}

bool startsWithMark(IDataReader& reader, char mark) { return reader.GetField(1)[0] == mark; }

// One file, section by section.
void drawFile(RunPlot plot, IDataReader& reader, ScovelCreateFn create, std::vector<IFigure*>& made) {
    const char mark = reader.GetMark();
    // The first section starts after the header; each later one at the row
    // where the walk already stands, so no section re-reads the file from
    // its start.
    bool more = reader.SkipLines(reader.GetHeaderCount()) != 0;
    for (;;) {
        std::unique_ptr<SectionPlot> section = newSection(plot, create, made);
        if (!more) return;
        for (;;) {
            reader.SplitLine();
            if (startsWithMark(reader, mark)) break;
            section->row(reader);
            if (!reader.MoveNext()) return;
        }
        do {
            if (!reader.MoveNext()) return;
            reader.SplitLine();
        } while (startsWithMark(reader, mark));
        // Rows of the next section count from 1 again.
        reader.SetHeaderCount(reader.GetLineNo() - 1);
    }
}

void runCommand(RunPlot plot) {
    const std::string path = plat::BrowseDataFile();
    if (path.empty()) return;
    plat::MessageBoxFeedback feedback;
    // The windows outlive the command: neither library is ever freed.
    PlotLibraries libs;
    tess::LibHandle penwold = tess::keepLibrary("Penwold.dll");
    libs.createReader = tess::findExportAs<PenwoldCreateFn>(penwold, "Fun_Create");
    libs.createFileSet = tess::findExportAs<PenwoldCreateFileSetFn>(penwold, "Fun_CreatFileSet");
    if (!libs.createReader || !libs.createFileSet) {
        feedback.reportFailure(kPenwoldMissingText);
        return;
    }
    libs.createFigure = tess::findExportAs<ScovelCreateFn>(tess::keepLibrary("Scovel.dll"), "Fun_Create");
    if (!libs.createFigure) {
        feedback.reportFailure(kScovelMissingText);
        return;
    }
    drawRunPlot(plot, path, libs, feedback);
}

}  // namespace

std::vector<IFigure*> drawRunPlot(RunPlot plot, const std::string& path, const PlotLibraries& libraries,
                                  tess::Feedback& feedback) {
    std::vector<IFigure*> made;
    ReaderHolder<IFileSet> files(libraries.createFileSet());
    if (!files) return made;
    // Open tells whether path is a list; either way Next yields the files.
    const tess::ReadWatch setReads;
    files->Open(path.c_str(), -1);
    while (files->Next()) {
        ReaderHolder<IDataReader> reader(libraries.createReader());
        if (!reader || !reader->Open(files->GetPath())) {
            feedback.reportFailure(kPlotOpenFailedText);
            return made;
        }
        const tess::ReadWatch watch;
        const size_t before = made.size();
        drawFile(plot, *reader.get(), libraries.createFigure, made);
        // A file read in part (memory ran out in the middle of it): its
        // windows go and it is said as one that cannot be opened; the files
        // before keep theirs.
        if (watch.failed()) {
            for (size_t k = before; k < made.size(); ++k) figure::discardChart(made[k]);
            made.resize(before);
            feedback.reportFailure(kPlotOpenFailedText);
            return made;
        }
    }
    // The list could not be read to its end: the files it did name are drawn.
    if (setReads.failed()) feedback.reportFailure(kPlotOpenFailedText);
    return made;
}

void InsSimulationPlots() { runCommand(RunPlot::InsSimulation); }
void MatchSystemPlots() { runCommand(RunPlot::MatchSystem); }

}  // namespace ophrand
