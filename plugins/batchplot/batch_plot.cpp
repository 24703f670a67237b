#include "plugins/batchplot/batch_plot.h"

#include <utility>
#include <vector>

#include "chart/scovel_binding.h"
#include "libs/common/number.h"
#include "libs/common/output.h"
#include "libs/common/read_watch.h"
#include "libs/condition/condition.h"
#include "libs/expr/expr.h"
#include "libs/expr/row_eval.h"
#include "libs/reader/file_set.h"
#include "libs/reader/plain_text.h"

namespace folioma {
namespace {

// "文件名" and "曲线名" (or "图名"): the file's short name, then the name.
std::string titleOf(bool withFile, const std::string& shortName, bool withName, const std::string& name) {
    return (withFile ? shortName : std::string()) + (withName ? name : std::string());
}

// Everything a run binds before it reads a file.
struct Bound {
    PenwoldCreateFn createReader = nullptr;
    tess::LibHandle morvath = nullptr;
    ExprtoIFn exprtoI = nullptr;
    IsNeedFn isNeed = nullptr;
    ScovelCreateFn createChart = nullptr;
};

class Run {
public:
    Run(const BatchPlotParams& params, const Bound& bound, tess::Feedback& feedback)
        : m_p(params), m_bound(bound), m_feedback(feedback) {}

    // One file with every figure; false after a reported failure ends the run.
    bool plotFile(IDataReader& reader, const std::string& path, const std::vector<FigureRecord>& figures) {
        if (!reader.Open(path.c_str())) {
            m_feedback.reportFailure(tess::kOpenFailedText);
            return false;
        }
        const int64_t rows = reader.GetRowCount();
        const std::string shortName = tess::shortNameOf(path);
        m_merged.resize(figures.size(), nullptr);
        std::vector<IFigure*> own;  // the charts of this file alone
        for (size_t f = 0; f < figures.size(); ++f) {
            const FigureRecord& figure = figures[f];
            IFigure* chart = m_p.merge ? m_merged[f] : nullptr;
            if (!chart) {
                chart = newChart(m_p.merge ? figure.name
                                           : titleOf(m_p.figureTitleFile, shortName, m_p.figureTitleName, figure.name));
                if (!chart) return false;
                (m_p.merge ? m_merged[f] : own.emplace_back()) = chart;
            }
            for (const SeriesRecord& s : figure.series) {
                if (!plotSeries(reader, rows, shortName, s, *chart)) return false;
                if (readLost(own)) return false;
            }
        }
        return !readLost(own);
    }

    // A file read in part (memory ran out in the middle of it) ends the run
    // as a file that cannot be opened: its charts go, and so do the merged
    // ones, which span the files; the files done before keep theirs.
    bool readLost(const std::vector<IFigure*>& own) {
        if (!m_reads.failed()) return false;
        for (IFigure* chart : own) figure::discardChart(chart);
        for (IFigure*& chart : m_merged)
            if (chart) figure::discardChart(std::exchange(chart, nullptr));
        m_feedback.reportFailure(tess::kOpenFailedText);
        return true;
    }

private:
    IFigure* newChart(const std::string& title) {
        IFigure* chart = m_bound.createChart();
        if (!chart) {
            m_feedback.reportFailure(tess::kLoadFailedText);
            return nullptr;
        }
        chart->Create(m_p.chartParent, plat::SW_SHOWNORMAL);
        chart->SetTitle(title.c_str());
        return chart;
    }

    bool plotSeries(IDataReader& reader, int64_t rows, const std::string& shortName, const SeriesRecord& s,
                    IFigure& chart) {
        const int series = chart.AddSeries(figure::kSurveyLine);
        if (s.lineType == kDotted) chart.ChangeSeriesType(series, figure::kPoint);
        chart.SetSeriesColor(series, s.colour);
        chart.SetSeriesTitle(series, titleOf(m_p.seriesTitleFile, shortName, m_p.seriesTitleName, s.name).c_str());
        tess::expr::ColumnExpression x, y;
        if (!x.bind(m_bound.morvath, m_bound.exprtoI, s.xExpression, 'X') ||
            !y.bind(m_bound.morvath, m_bound.exprtoI, s.yExpression, 'X')) {
            m_feedback.reportFailure(kExpressionErrorText);
            return false;
        }
        if (!reader.MoveFirst()) return true;
        auto field = [&](int64_t column) { return tess::toDouble(fieldAt(reader, column)); };
        do {
            if (m_bound.isNeed &&
                !m_bound.isNeed(reader.GetLineNo() - reader.GetHeaderCount(), reader.GetLine(), rows))
                continue;
            reader.SplitLine();
            const double vx = x(field);
            chart.AddXY(series, vx, y(field));
        } while (reader.MoveNext());
        return true;
    }

    const BatchPlotParams& m_p;
    const Bound& m_bound;
    tess::Feedback& m_feedback;
    const tess::ReadWatch m_reads;
    // The charts of a merged run, one per figure, made at their first use.
    std::vector<IFigure*> m_merged;
};

}  // namespace

std::vector<std::string> filesOf(IDataReader& list, const std::string& path, bool fileSet) {
    if (!fileSet) return {path};
    std::vector<std::string> files;
    if (!list.MoveFirst()) return files;
    do {
        files.push_back(tess::resolveListEntry(lineBytes(list), path, tess::kFileSetEntryRule));
    } while (list.MoveNext());
    return files;
}

void plotFigures(const BatchPlotParams& params, const std::vector<FigureRecord>& figures,
                 tess::LibHandle conditionLibrary, tess::Feedback& feedback) {
    // Penwold first, so the reader is deleted before it is freed.
    LibHolder penwold("Penwold.dll");
    LibHolder morvath("Morvath.dll");
    Bound bound;
    bound.createReader = penwold.find<PenwoldCreateFn>("Fun_Create");
    bound.morvath = morvath.handle();
    bound.exprtoI = morvath.find<ExprtoIFn>("Fun_ExprtoI");
    const bool evaluates = morvath.find<ExprtoVFn>("Fun_ExprtoV") != nullptr;
    if (params.extraCondition) bound.isNeed = tess::findExportAs<IsNeedFn>(conditionLibrary, "Fun_IsNeed");
    bound.createChart = figure::bindScovel();
    ReaderHolder<IDataReader> reader(bound.createReader ? bound.createReader() : nullptr);
    if (!reader || !evaluates || !bound.exprtoI || (params.extraCondition && !bound.isNeed) || !bound.createChart) {
        feedback.reportFailure(tess::kLoadFailedText);
        return;
    }
    if (!reader->Open(params.path.c_str())) {
        feedback.reportFailure(tess::kOpenFailedText);
        return;
    }
    Run run(params, bound, feedback);
    const tess::ReadWatch listReads;
    const std::vector<std::string> files = filesOf(*reader.get(), params.path, params.fileSet);
    // A list read in part names only some of its files.
    if (listReads.failed()) {
        feedback.reportFailure(tess::kOpenFailedText);
        return;
    }
    for (const std::string& file : files)
        if (!run.plotFile(*reader.get(), file, figures)) return;
}

}  // namespace folioma
