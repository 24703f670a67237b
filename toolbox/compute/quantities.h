#pragma once
// The quantities the multi-configuration and time-interval statistics
// summarise, and the summary file both write: what a quantity measures on a
// row (a positioning error, a column, an expression over the row), where the
// quantities come from (a configuration file, one per line, or the one the
// dialog gave), their values row by row, and the summary of one statistic
// per quantity, one line per set.
//
//   std::vector<Quantity> quantities;
//   if (!buildQuantities(op, source, chosenReader, quantities)) return false;   // said
//   QuantityValues values;
//   if (!values.prepare(source, quantities, gain)) { op.fail(kMorvathMissingText); return false; }
//   ... per file: values.takeReference(reader) on its first row, then per row
//   const std::vector<double>& v = values.evaluate(reader, row);
//
//   StatSummary summary(stat, decimals, titleLine(mark, " File", quantities));
//   out.write(summary.head());
//   out.write(summary.line(label, statsOfEachQuantity));   // per set
//   out.write(summary.tail());                              // All's eight blocks
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "libs/common/library.h"
#include "libs/expr/row_eval.h"
#include "toolbox/compute/geodesy.h"
#include "toolbox/compute/value_set_stats.h"
#include "toolbox/frame/operation.h"

namespace brackwell {

// The items of the quantity row.
enum class QuantityKind {
    PositionError = 1,    // 定位误差: one per configuration line
    Column = 2,           // 列号: one per configuration line
    Expression = 3,       // 表达式: one per configuration line
    SingleColumn = 4,     // 单列: the column of the first page
    SinglePositionError,  // 单定位误差: the columns of the second page
    SingleExpression,     // 单表达式: the expression of the second page
};

// The quantity row of the multi-configuration statistics, and the time-interval
// statistics' one without the single expression.
inline constexpr char kQuantityKindRow[] = "1 物理量 1:定位误差 2:列号 3:表达式 4:单列 5:单定位误差 6:单表达式\n";
inline constexpr char kQuantityKindRowNoExpression[] = "1 物理量 1:定位误差 2:列号 3:表达式 4:单列 5:单定位误差\n";

// The kind an item of the quantity row names; an item the row does not offer
// counts as the first, the one a fresh page preselects.
QuantityKind quantityKindOf(int64_t item, QuantityKind last = QuantityKind::SingleExpression);

// Where P1 of a positioning error is.
enum class ErrorMode {
    Absolute = 1,   // the X1/Y1 columns of the same row
    FromStart = 2,  // the X2/Y2 values of the file's first data row: P2's displacement from its start
};
inline constexpr char kErrorModeRow[] = "1 误差模式 1:绝对误差 2:相对起点\n";
ErrorMode errorModeOf(int64_t item);

// One quantity (a configuration line, or the dialog's one).
struct Quantity {
    std::string name;
    int valueColumn = 0;     // Column, SingleColumn
    std::string expression;  // Expression, SingleExpression: X1, X2, ... the row's fields, X0 its number
    int x1Column = 0, y1Column = 0, x2Column = 0, y2Column = 0;  // the position errors: P1 and P2
};

// Where a run's quantities come from, as its pages gave them.
struct QuantitySource {
    QuantityKind kind = QuantityKind::Column;
    // The configuration file of the first three kinds, and its columns that
    // hold each quantity's name, its data column or expression, and the data
    // columns of P1 and P2.
    std::string configPath;
    int nameColumn = 1;
    int valueColumn = 2;
    int x1Column = 2, y1Column = 3, x2Column = 4, y2Column = 5;
    // The one quantity of the single kinds. SingleColumn takes its name from
    // the chosen file's column-name line instead ("row" for column 0).
    Quantity single;
    CoordinateMode mode = CoordinateMode::SphereDegrees;  // of the position errors
    ErrorMode errorMode = ErrorMode::Absolute;
};

inline constexpr char kConfigOpenFailedText[] = "Open Config File Failed!";

// The quantities of source, in the order of the configuration file: every
// line after its header that has a field and does not begin with the comment
// mark is one. chosen is the file the first page chose, open, whose
// column-name line names a SingleColumn. False when the configuration file
// cannot be opened (said).
bool buildQuantities(const Operation& op, const QuantitySource& source, IDataReader& chosen,
                     std::vector<Quantity>& quantities);

// The values of a run's quantities on the rows of one file after another.
class QuantityValues {
public:
    QuantityValues();
    ~QuantityValues();
    QuantityValues(const QuantityValues&) = delete;
    QuantityValues& operator=(const QuantityValues&) = delete;

    // Every value is multiplied by gain. The expression kinds load Morvath;
    // false when it or an export they need is missing (nothing said).
    bool prepare(const QuantitySource& source, const std::vector<Quantity>& quantities, double gain);

    // The row last split is a file's first data row: in ErrorMode::FromStart
    // every position error of that file is measured from its X2/Y2 values.
    void takeReference(IDataReader& reader);

    // The value of each quantity on the row last split, row being its number
    // among the file's rows (X0 of an expression). Valid until the next call.
    const std::vector<double>& evaluate(IDataReader& reader, int64_t row);

private:
    struct Expression;
    struct Point {
        double x = 0.0, y = 0.0;
    };

    QuantityKind m_kind = QuantityKind::Column;
    CoordinateMode m_mode = CoordinateMode::SphereDegrees;
    ErrorMode m_errorMode = ErrorMode::Absolute;
    double m_gain = 1.0;
    std::vector<Quantity> m_quantities;
    std::vector<Point> m_references;
    std::unique_ptr<LibHolder> m_morvath;
    std::vector<std::unique_ptr<Expression>> m_expressions;
    std::vector<double> m_values;
};

// The title line of a summary: the comment mark, first (" File", " Name"),
// then each quantity's name after a blank, numbered "_k" (from 1) when there
// are several.
std::string titleLine(char mark, std::string_view first, const std::vector<Quantity>& quantities);

// The names a detail file appends to the column-name line: " name_k" for
// every quantity, numbered even when there is one.
std::string numberedNames(const std::vector<Quantity>& quantities);

// The label of a data file in a summary: its name without folder and
// extension, each blank made '_' so the line still splits into its columns.
std::string fileLabel(std::string_view path);

// The summary of one statistic (or All) of each quantity, one line per set
// (a data file, an interval): the label, then the statistic of every
// quantity in order. A single statistic is written as it goes; All keeps
// eight blocks, Num to Rms, for the end, one empty line between two.
class StatSummary {
public:
    StatSummary(StatKind kind, int64_t decimals, char mark, std::string title);

    // Before the first line: the mark, a blank and the statistic's name, then
    // the title line; nothing for All, whose blocks carry their own.
    std::string head() const;
    // The line of one set, its statistics closed; "" for All, which keeps it.
    std::string line(std::string_view label, const std::vector<ValueSetStats>& stats);
    // All's eight blocks; "" for a single statistic.
    std::string tail() const;

private:
    // The mark, a blank and the statistic's name, then the title line.
    std::string heading(StatKind kind) const;

    StatKind m_kind;
    int64_t m_decimals;
    char m_mark;
    std::string m_title;
    std::vector<std::string> m_blocks;  // All: the lines of each of the eight
};

}  // namespace brackwell
