#pragma once
// The curves of the configuration-driven plots (多配置曲线图, 时序区间图,
// 跨文件作图): six quantity kinds, curve entries read from a curve
// configuration file (groups split at blank lines) or typed in the dialog,
// and the x and y of every curve of a group on the rows of one section.
//
//   PlotRun run("Fun_Plot", graph, feedback);
//   CurveMorvath morvath;
//   std::vector<CurveEntry> list;
//   if (!startCurvePlot(run, morvath, config, feedback, list)) return;   // said
//   for (const auto& group : curveGroups(list)) {
//       GroupCurves curves(settings, group, morvath);
//       ... per section of a file:
//       forEachSectionRow(walk, reader, curves, sectionNumber, needRowCount,
//                         [&](int64_t r, int64_t n) { const auto& xy = curves.values(reader, r); ... });
//   }
//
// Expressions refer to the current row ("X"), the section's first row ("F"),
// its column means ("M") and spans ("G"), and the section number ("N"). They
// are read once per group and take the fields as the column expressions do
// (tess::expr::FieldExpression): each field one operand, so X1^2 with X1 = -3
// is 9, and a text put in is never read again for a later letter.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "chart/ifigure.h"
#include "libs/common/command.h"
#include "libs/common/library.h"
#include "libs/expr/expr.h"
#include "libs/expr/row_eval.h"
#include "libs/reader/data_reader.h"
#include "toolbox/compute/geodesy.h"
#include "toolbox/compute/quantities.h"
#include "toolbox/frame/operation.h"
#include "toolbox/frame/plot_frame.h"
#include "toolbox/frame/sections.h"

namespace brackwell {

// The items of the quantity row.
enum class CurveKind {
    PositionError = 1,        // 定位误差: configuration lines; x an expression, y the error × gain
    Expressions = 2,          // XY表达式: configuration lines; x and y expressions
    Columns = 3,              // XY列号: configuration lines; x and y data columns × their factors
    SingleColumns = 4,        // 单XY列: the dialog's columns
    SinglePositionError = 5,  // 单定位误差: x a data column × its factor, y the error × gain
    SingleExpressions = 6,    // 单XY表达式: the dialog's expressions
};
// Whether item names a kind (1 to 6).
bool isCurveKind(int64_t item);
// Kinds 1, 2 and 6 evaluate expressions.
bool needsMorvath(CurveKind kind);

// Texts of the rows the configuration-driven plots share.
inline constexpr char kCurveKindText[] = " 物理量 1:定位误差 2:XY表达式 3:XY列号 4:单XY列 5:单定位误差 6:单XY表达式\n";
inline constexpr char kCurveModeText[] = " 坐标参数 1:球面-度 2:球面-弧度 3:直角\n";
inline constexpr char kCurveErrorModeText[] = " 误差模式 1:绝对误差 2:相对起点\n";
inline constexpr char kCurveGainList[] =
    " 1.0 60.0(度->分) 57.295780(弧->度) 3437.746771(弧->分) 111319.2(度->m) 6378137.0(弧->m) \r180";
inline constexpr char kCurveXFactorList[] = " 1.0 0.01666667=1/60 2.77777778e-4=1/3600 1.15740741e-5=1/3600/24 \r200";
inline constexpr char kFigureModeText[] = " 图模式 1:单图 2:多图\n";
inline constexpr char kConfigOpen2FailedText[] = "Open File2 Failed!";

// One curve. An entry with an empty raw line separates two groups.
struct CurveEntry {
    std::string raw;         // the configuration line, trimmed of leading separators
    std::string name;        // curve name
    std::string figureName;  // 时序区间图 only
    std::string x, y;        // expressions
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // data columns: x and y (kinds 3, 4), P1 and P2 (kinds 1, 5)
    int xAxis = 0;                       // kind 5: the data column of x
};

// Where a run's curves come from.
struct CurveConfig {
    CurveKind kind = CurveKind::Columns;
    // Kinds 1 to 3: the configuration file and its columns holding each
    // field (0, a column left unchosen: the line's data-row number).
    std::string path;
    int nameColumn = 0, xColumn = 0, yColumn = 0;
    int x1Column = 0, y1Column = 0, x2Column = 0, y2Column = 0;
    // The figure name: a column of the configuration file, or (below 0)
    // figureName for every entry.
    int figureNameColumn = -1;
    std::string figureName;
    // Kinds 4 to 6: the one curve as the dialog gave it (names, columns,
    // expressions); its raw line is made here.
    CurveEntry single;
};

// The curve list: every entry in file order, the closing empty entry last.
// Comment lines of the configuration file are skipped; every other line,
// empty or not, is an entry. False (said) when the configuration
// file cannot be opened; newReader makes the configuration's reader.
bool buildCurveList(const std::function<IDataReader*()>& newReader, tess::Feedback& feedback,
                    const CurveConfig& config, std::vector<CurveEntry>& list);

// The groups of a list: the runs of entries between separators; separators
// in a row, or before the first curve, make no empty group.
std::vector<std::vector<CurveEntry>> curveGroups(const std::vector<CurveEntry>& list);

// Morvath, which the expressions go through.
class CurveMorvath {
public:
    // False when the library, Fun_ExprtoV or Fun_ExprtoS is missing.
    bool bind();
    tess::LibHandle handle() const { return m_lib ? m_lib->handle() : nullptr; }

private:
    std::unique_ptr<LibHolder> m_lib;
};

// The start of a configured plot after its pages: Morvath when the kind
// needs it ("Not Find Morvath!"), Penwold and Scovel (run.bind), then the
// curve list. False (said) ends the plot.
bool startCurvePlot(PlotRun& run, CurveMorvath& morvath, const CurveConfig& config, tess::Feedback& feedback,
                    std::vector<CurveEntry>& list);

// How a group's values are worked out.
struct CurveSettings {
    CurveKind kind = CurveKind::Columns;
    CoordinateMode mode = CoordinateMode::SphereDegrees;  // kCurveModeText, through ModeRow::ThreeModes
    ErrorMode errorMode = ErrorMode::Absolute;
    double gain = 60.0;      // of the position error
    double xFactor = 1.0;    // of a data column's x
    double yFactor = 1.0;    // of a data column's y
    // Which references beyond F and M are put in.
    bool spans = true;          // "G" (kinds 2 and 6)
    bool sectionNumber = true;  // "N" (kinds 2 and 6)
};

struct CurvePoint {
    double x = 0.0, y = 0.0;
};

// The curves of one group on the rows of one section after another.
class GroupCurves {
public:
    GroupCurves(const CurveSettings& settings, std::vector<CurveEntry> curves, const CurveMorvath& morvath);

    const std::vector<CurveEntry>& curves() const { return m_curves; }

    // A new section, numbered from 1 over the group's walk ("N").
    void startSection(int64_t number);
    // The section's first data row, split: "F" and the start points of
    // error mode 2.
    void takeFirstRow(IDataReader& reader);
    // Whether an expression of the group refers to the section's means (or
    // spans): then every data row of the section (split, the first
    // included) goes to addToStatistics. Known before the first row.
    bool needsStatistics() const;
    void addToStatistics(IDataReader& reader);
    // "M" and "G" of the section with rowCount data rows.
    void finishSection(int64_t rowCount);

    // x and y of every curve on the row last split, row being its number
    // (from 1) in the section. Valid until the next call.
    const std::vector<CurvePoint>& values(IDataReader& reader, int64_t row);

private:
    using Expression = std::unique_ptr<tess::expr::FieldExpression>;

    double expressionValue(const Expression& e) const;
    double positionError(IDataReader& reader, size_t curve) const;
    bool refersTo(char mark) const;

    CurveSettings m_settings;
    std::vector<CurveEntry> m_curves;
    bool m_xExpressions = false, m_yExpressions = false;
    std::vector<Expression> m_x, m_y;  // per curve, those the kind has
    std::vector<CurvePoint> m_starts;  // error mode 2: P2 of the section's first row
    std::string m_sectionText;  // "N"

    // The rows of the letters F, M, G and X: the section's first row, its
    // means, its spans and the current row. A letter whose row is null
    // keeps its references as written, where they read 0.
    tess::expr::RowFields m_first, m_means, m_spans, m_current;
    const tess::expr::RowFields* m_rows[4] = {};

    // The section's statistics: per column of its first row the sum, the
    // largest and the smallest value.
    std::vector<double> m_sum, m_max, m_min;

    std::vector<CurvePoint> m_values;
};

// The rows of the section the walker has just opened, each split, handed to
// row with its number r (from 1) and the section's data-row count n. The
// expressions are prepared first: a first reading counts the rows and takes
// the means and spans when an expression or needRowCount (a row condition)
// asks for them, and the walker goes back to the section's start; otherwise
// the rows are read once and n is 0. Returns the section's rows read.
int64_t forEachSectionRow(SectionWalker& walk, IDataReader& reader, GroupCurves& curves, int64_t sectionNumber,
                          bool needRowCount, const std::function<void(int64_t r, int64_t n)>& row);

// The breaks a curve's line gets in gap mode 2 (连线间隔 空白): the line
// stops at its last drawn point when a row draws nothing, and goes on at
// the next one drawn.
class CurveGap {
public:
    // A new section: nothing drawn yet.
    void reset() { m_open = m_drawn = false; }
    // A row begins.
    void startRow() { m_drawn = false; }
    void drew(CurvePoint p) {
        m_drawn = m_open = true;
        m_last = p;
    }
    // The row is done: a row that drew nothing after a drawn one leaves one
    // null point at the last point drawn.
    void endRow(IFigure& chart, int series) {
        if (m_drawn || !m_open) return;
        m_open = false;
        chart.AddNullXY(series, m_last.x, m_last.y);
    }

private:
    bool m_drawn = false, m_open = false;
    CurvePoint m_last;
};

// The value of a section in the colour sequence of the plots that colour
// a group of one curve by section (or interval): 255, 0xFF0000, 0xFF00, 0,
// 33023, 0xFF8000 for 1 to 6, red again from 7 on.
plat::COLORREF sectionColour(int64_t number);

// The column list of an expression page, "0 列号参考" and " i:name" for
// every name of the reader's column-name line: for looking up numbers.
std::string columnReferenceRow(IDataReader& reader);

}  // namespace brackwell
