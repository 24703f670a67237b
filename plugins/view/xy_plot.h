#pragma once
// Two values per data row, X and Y, from two columns, from two expressions in
// those columns, or from two expressions over any columns of the row: drawn
// as Y against X, or summed up with the statistics of both and three fits of
// Y on X (the least-squares line and parabola and the orthogonal line).
//
//   XYRun run(params);
//   if (!run.checkMode(feedback)) return false;   // before the file is opened
//   ... open the reader ...
//   if (!run.bind(feedback)) return false;        // Morvath and the expressions
//   run.draw(reader, *chart);                     // or run.statistics(reader)
#include <memory>
#include <string>
#include <vector>

#include "chart/ifigure.h"
#include "libs/common/command.h"
#include "libs/common/library.h"
#include "libs/expr/expr.h"
#include "libs/expr/row_eval.h"
#include "libs/reader/data_reader.h"
#include "plugins/view/statistics.h"

namespace lumaret {

inline constexpr char kExpressionErrorText[] = "表达式错误!";

struct XYParams {
    int columnA = 0;
    int columnB = 0;
    // 0: X is column a, Y column b. 1: both expressions with "X" the value of
    // column a and "Y" that of column b. 2: both expressions with every
    // column reference (X and a column number, X0 the row number) the value
    // of that column.
    int mode = 0;
    std::string xExpression;
    std::string yExpression;
};

class XYRun {
public:
    explicit XYRun(XYParams params);
    XYRun(const XYRun&) = delete;
    XYRun& operator=(const XYRun&) = delete;

    // False after reporting "变换方式错误!" for a mode outside 0..2.
    bool checkMode(tess::Feedback& feedback) const;
    // Binds Morvath for modes 1 and 2 and lists the references of mode 2;
    // false after reporting "内存映射读取失败!" or "表达式错误!".
    bool bind(tess::Feedback& feedback);
    // (X, Y) of every data row into one series, "曲线(%ld列_%ld列)" in modes 0
    // and 1 (untitled in mode 2).
    void draw(IDataReader& reader, IFigure& chart);
    // Count, the X and Y fields and the three fits. Fields whose figure
    // cannot be computed stay empty: the line's residual below three rows,
    // the parabola's below four, and the whole parabola without three
    // distinct X (its system is singular).
    StatisticFields statistics(IDataReader& reader);

private:
    // X and Y of the current, split row.
    void pairOf(IDataReader& reader, double& x, double& y);
    template <typename OnPair>
    void forEachPair(IDataReader& reader, OnPair onPair);

    XYParams m_params;
    std::unique_ptr<LibHolder> m_morvath;
    tess::expr::ColumnExpression m_xColumns, m_yColumns;  // mode 2
    std::unique_ptr<tess::expr::RowEvaluator> m_x, m_y;   // mode 1: X and Y in slots 0 and 1
    std::vector<double> m_xy;
};

}  // namespace lumaret
