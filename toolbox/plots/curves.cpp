/*
 * Turns the dialog's choices into a list of curves and computes their points row by row.
 * startCurvePlot binds the libraries and fills the list through buildCurveList; curveGroups cuts
 * it at entries with empty raw text. A GroupCurves serves one group, and forEachSectionRow leads
 * it through a section: startSection, takeFirstRow, statistics if needed, finishSection, then the
 * caller's row function. The expressions share m_rows, which those steps fill before values()
 * evaluates them.
 */
#include "toolbox/plots/curves.h"

#include <algorithm>
#include <utility>

#include "libs/common/number.h"
#include "toolbox/compute/column_picks.h"
#include "toolbox/compute/row_values.h"
#include "toolbox/frame/plot_frame.h"

namespace brackwell {
namespace {

bool expressionsInY(CurveKind kind) { return kind == CurveKind::Expressions || kind == CurveKind::SingleExpressions; }

// PositionError joins in for X: its X is an expression, while its Y is a distance between two
// points.
bool expressionsInX(CurveKind kind) { return kind == CurveKind::PositionError || expressionsInY(kind); }

bool measuresError(CurveKind kind) {
    return kind == CurveKind::PositionError || kind == CurveKind::SinglePositionError;
}

// Fills the entry of one configuration line, split, from the columns the
// dialog named.
CurveEntry entryOfLine(IDataReader& r, const CurveConfig& c, std::string raw) {
    auto number = [&](int column) { return fieldIndex(tess::toInteger(r.GetField(column))); };
    CurveEntry e;
    e.raw = std::move(raw);
    e.name = r.GetField(c.nameColumn);
    // A negative column means that names are not read from the line, and the configuration's fixed
    // name serves instead.
    e.figureName = c.figureNameColumn >= 0 ? std::string(r.GetField(c.figureNameColumn)) : c.figureName;
    switch (c.kind) {
    case CurveKind::PositionError:
        e.x = r.GetField(c.xColumn);
        e.x1 = number(c.x1Column);
        e.y1 = number(c.y1Column);
        e.x2 = number(c.x2Column);
        e.y2 = number(c.y2Column);
        break;
    case CurveKind::Expressions:
        e.x = r.GetField(c.xColumn);
        e.y = r.GetField(c.yColumn);
        break;
    default:
        e.x1 = number(c.x1Column);
        e.y1 = number(c.y1Column);
        break;
    }
    return e;
}

}  // namespace

bool isCurveKind(int64_t item) { return item >= 1 && item <= 6; }

// Testing X is enough, as expressionsInX includes the kinds whose Y is an expression.
bool needsMorvath(CurveKind kind) { return expressionsInX(kind); }

// Lists the curves in file order, with an empty entry for a blank line and one at the end. Comment
// lines are dropped and separate nothing. False means the configuration could not be opened; an
// empty file gives true and just the closing entry.
bool buildCurveList(const std::function<IDataReader*()>& newReader, tess::Feedback& feedback, const CurveConfig& c,
                    std::vector<CurveEntry>& list) {
    list.clear();
    // Relies on the order of the enum: the Single kinds come last and are built from c.single
    // without a file.
    if (c.kind >= CurveKind::SingleColumns) {
        CurveEntry e = c.single;
        if (c.kind == CurveKind::SingleColumns)
            e.raw = tess::formatC("Line %ld %ld", static_cast<long>(e.x1), static_cast<long>(e.y1));
        else if (c.kind == CurveKind::SinglePositionError)
            e.raw = tess::formatC("PosErr %ld %ld %ld %ld %ld", static_cast<long>(e.xAxis), static_cast<long>(e.x1),
                                  static_cast<long>(e.y1), static_cast<long>(e.x2), static_cast<long>(e.y2));
        else
            e.raw = "Line " + e.x + " " + e.y;
        list.push_back(std::move(e));
        list.emplace_back();
        return true;
    }
    ReaderHolder<IDataReader> config(newReader());
    if (!config || !config->Open(c.path.c_str())) {
        feedback.reportFailure(kConfigOpen2FailedText);
        return false;
    }
    IDataReader& r = *config.get();
    const std::string seps = r.GetSeps();
    const char mark = r.GetMark();
    if (r.MoveFirst()) {
        do {
            std::string_view line = lineBytes(r);
            // A line of separators alone gives npos, which min limits to the line's size; the line
            // becomes empty and so marks a group boundary.
            line.remove_prefix(std::min(line.size(), line.find_first_not_of(seps)));
            if (!line.empty() && line.front() == mark) continue;
            r.SplitLine();
            list.push_back(entryOfLine(r, c, std::string(line)));
        } while (r.MoveNext());
    }
    list.emplace_back();
    return true;
}

// Entries a, b, empty, empty, c, empty give the groups {a, b} and {c}; repeated separators make no
// empty group.
std::vector<std::vector<CurveEntry>> curveGroups(const std::vector<CurveEntry>& list) {
    std::vector<std::vector<CurveEntry>> groups;
    std::vector<CurveEntry> group;
    for (const CurveEntry& e : list) {
        if (!e.raw.empty()) {
            group.push_back(e);
            continue;
        }
        if (!group.empty()) groups.push_back(std::move(group));
        group.clear();
    }
    if (!group.empty()) groups.push_back(std::move(group));
    return groups;
}

bool CurveMorvath::bind() {
    m_lib = std::make_unique<LibHolder>("Morvath.dll");
    return m_lib->find<ExprtoSFn>("Fun_ExprtoS") && m_lib->find<ExprtoVFn>("Fun_ExprtoV");
}

// Morvath is bound only for kinds with expressions, so column plots do not depend on it. The &&
// keeps the configuration from being read when run.bind() fails.
bool startCurvePlot(PlotRun& run, CurveMorvath& morvath, const CurveConfig& config, tess::Feedback& feedback,
                    std::vector<CurveEntry>& list) {
    if (needsMorvath(config.kind) && !morvath.bind()) {
        feedback.reportFailure(kMorvathMissingText);
        return false;
    }
    return run.bind() && buildCurveList(run.readerMaker(), feedback, config, list);
}

// Builds the expressions once for the group, so m_x[i] and m_y[i] belong to curve i. Sizes come
// from m_curves because the parameter has already been moved from.
GroupCurves::GroupCurves(const CurveSettings& settings, std::vector<CurveEntry> curves, const CurveMorvath& morvath)
    : m_settings(settings),
      m_curves(std::move(curves)),
      m_xExpressions(expressionsInX(settings.kind)),
      m_yExpressions(expressionsInY(settings.kind)),
      m_starts(m_curves.size()),
      m_values(m_curves.size()) {
    // The letters in the order of m_rows; N stands for the section number
    // wherever it occurs.
    constexpr char kMarks[] = "FMGX";
    const char numbered = m_yExpressions && m_settings.sectionNumber ? 'N' : 0;
    auto read = [&](const std::string& text) {
        return std::make_unique<tess::expr::FieldExpression>(morvath.handle(), text, kMarks, numbered);
    };
    for (const CurveEntry& e : m_curves) {
        if (m_xExpressions) m_x.push_back(read(e.x));
        if (m_yExpressions) m_y.push_back(read(e.y));
    }
}

// Clears what the last section left. Slots 0 to 3 follow F, M, G and X; X points at m_current,
// which values() refills for each row.
void GroupCurves::startSection(int64_t number) {
    m_sectionText = std::to_string(number);
    m_rows[0] = m_rows[1] = m_rows[2] = nullptr;
    m_rows[3] = &m_current;
    std::fill(m_starts.begin(), m_starts.end(), CurvePoint{});
    m_sum.clear();
    m_max.clear();
    m_min.clear();
}

// Must be called with the reader on the section's first row, which becomes F and fixes the number
// of columns for the statistics.
void GroupCurves::takeFirstRow(IDataReader& reader) {
    if (m_xExpressions) {
        m_first.assign(lineBytes(reader), 1);
        m_rows[0] = &m_first;
    }
    // The start is P2 of the first row; P1's columns are not used in this mode.
    if (measuresError(m_settings.kind) && m_settings.errorMode == ErrorMode::FromStart)
        for (size_t i = 0; i < m_curves.size(); ++i)
            m_starts[i] = {fieldValue(reader, m_curves[i].x2), fieldValue(reader, m_curves[i].y2)};
    const size_t columns = static_cast<size_t>(std::max(0, reader.GetFieldCount()));
    m_sum.assign(columns, 0.0);
    m_max.assign(columns, -1e100);
    m_min.assign(columns, 1e100);
}

bool GroupCurves::refersTo(char mark) const {
    for (const auto* expressions : {&m_x, &m_y})
        for (const Expression& e : *expressions)
            if (e->refersTo(mark)) return true;
    return false;
}

// Decides whether forEachSectionRow needs two passes: M always does, G just where Y is an
// expression and settings.spans is on.
bool GroupCurves::needsStatistics() const {
    return refersTo('M') || (m_yExpressions && m_settings.spans && refersTo('G'));
}

void GroupCurves::addToStatistics(IDataReader& reader) {
    for (size_t c = 0; c < m_sum.size(); ++c) {
        const double v = fieldValue(reader, static_cast<int>(c + 1));
        m_sum[c] += v;
        m_max[c] = std::max(m_max[c], v);
        m_min[c] = std::min(m_min[c], v);
    }
}

// Writes means and spans as blank-separated fields, so expressions can address them like a data
// row: sums 6 and 9 over 3 rows become 2 and 3. With no rows, slots 1 and 2 stay null.
void GroupCurves::finishSection(int64_t rowCount) {
    if (rowCount <= 0 || !needsStatistics()) return;
    std::string means;
    for (double sum : m_sum) means += tess::formatC("%.16lf ", sum / static_cast<double>(rowCount));
    // The row number given to the means is itself a mean, cut to an integer: 5 rows give 3, 4 rows
    // give 2.
    m_means.assign(means, (rowCount + 1) / 2);
    m_rows[1] = &m_means;
    if (m_yExpressions && m_settings.spans) {
        std::string spans;
        for (size_t c = 0; c < m_sum.size(); ++c) spans += tess::formatC("%.16lf ", m_max[c] - m_min[c]);
        // Last row number minus the first: 5 rows give 4.
        m_spans.assign(spans, rowCount - 1);
        m_rows[2] = &m_spans;
    }
}

double GroupCurves::expressionValue(const Expression& e) const { return (*e)(m_rows, m_sectionText); }

double GroupCurves::positionError(IDataReader& reader, size_t i) const {
    const CurveEntry& c = m_curves[i];
    const double x2 = fieldValue(reader, c.x2), y2 = fieldValue(reader, c.y2);
    CurvePoint p1 = m_starts[i];
    if (m_settings.errorMode != ErrorMode::FromStart) p1 = {fieldValue(reader, c.x1), fieldValue(reader, c.y1)};
    return Separation(m_settings.mode, p1.x, p1.y, x2, y2) * m_settings.gain;
}

// Points are in curve order; the returned reference is to m_values, which the next call
// overwrites.
const std::vector<CurvePoint>& GroupCurves::values(IDataReader& reader, int64_t row) {
    // m_rows[3] points here, so it must hold this row before an expression is evaluated.
    if (m_xExpressions) m_current.assign(lineBytes(reader), row);
    for (size_t i = 0; i < m_curves.size(); ++i) {
        const CurveEntry& c = m_curves[i];
        CurvePoint& v = m_values[i];
        switch (m_settings.kind) {
        case CurveKind::PositionError:
            v = {expressionValue(m_x[i]), positionError(reader, i)};
            break;
        case CurveKind::Expressions:
        case CurveKind::SingleExpressions:
            v = {expressionValue(m_x[i]), expressionValue(m_y[i])};
            break;
        case CurveKind::SinglePositionError:
            v = {fieldValue(reader, c.xAxis) * m_settings.xFactor, positionError(reader, i)};
            break;
        default:
            v = {fieldValue(reader, c.x1) * m_settings.xFactor, fieldValue(reader, c.y1) * m_settings.yFactor};
            break;
        }
    }
    return m_values;
}

// Calls row with the row's number from 1 and the section's row count, and returns how many rows
// were delivered. If neither count nor statistics are needed, one pass is enough and the count is
// passed as 0; otherwise a first pass collects them and the walk is rewound.
int64_t forEachSectionRow(SectionWalker& walk, IDataReader& reader, GroupCurves& curves, int64_t sectionNumber,
                          bool needRowCount, const std::function<void(int64_t r, int64_t n)>& row) {
    curves.startSection(sectionNumber);
    int64_t r = 0;
    const bool statistics = curves.needsStatistics();
    if (!needRowCount && !statistics) {
        while (walk.nextRow()) {
            if (++r == 1) {
                curves.takeFirstRow(reader);
                curves.finishSection(0);
            }
            row(r, 0);
        }
        return r;
    }
    // The count and the statistics take every row of the section, whatever
    // the conditions later make of them.
    int64_t n = 0;
    while (walk.nextRow()) {
        if (++n == 1) curves.takeFirstRow(reader);
        if (statistics) curves.addToStatistics(reader);
    }
    curves.finishSection(n);
    // An empty section or a failed rewind gives 0, and row is not called.
    if (n == 0 || !walk.rewind()) return 0;
    while (walk.nextRow()) row(++r, n);
    return r;
}

// Numbers outside 1 to 6 fall back to colour 1, so section 7 looks like section 1.
plat::COLORREF sectionColour(int64_t number) { return *curveColour(number >= 1 && number <= 6 ? number : 1); }

// Needs an open reader; header fields t and x give "0 列号参考 1:t 2:x".
std::string columnReferenceRow(IDataReader& reader) {
    std::string row = "0 列号参考";
    const int count = reader.GetHeaderFieldCount();
    for (int i = 1; i <= count; ++i) row += tess::formatC(" %ld:%s", static_cast<long>(i), reader.GetField(i));
    return row;
}

}  // namespace brackwell
