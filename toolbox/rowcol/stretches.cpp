/*
 * Scans each data file for stretches of rows that stay near one fitted line or one centre value,
 * and writes one numbered output line per stretch. Both entry points refuse a minimum count below
 * 1, then hand writeStretches two callables: a scan, which loads the file's columns into vectors
 * and runs scanStretches over them, and a lineOf, which formats the model of one stretch. The end
 * labels need a second pass, because the ends are known only once the scan is over. The line
 * variant's lineOf reads the same vectors again, so it must run before the next file's scan
 * refills them.
 */
#include "toolbox/rowcol/stretches.h"

#include <memory>
#include <utility>
#include <vector>

#include "libs/common/number.h"
#include "libs/common/library.h"
#include "libs/expr/row_eval.h"
#include "toolbox/compute/column_picks.h"
#include "toolbox/compute/row_values.h"
#include "toolbox/rowcol/row_fetch.h"

namespace brackwell {
namespace {

// The label texts of each stretch's first and last row, read in one forward
// pass over the file.
template <typename Model>
std::vector<std::string> labelsOf(IDataReader& r, const std::vector<Stretch<Model>>& found, int labelColumn) {
    // Row numbers go in pairwise, so stretch k owns entries 2k and 2k + 1. They never descend,
    // since stretches come in row order without overlapping; a one-row stretch enters its row
    // twice.
    std::vector<int64_t> rows;
    rows.reserve(found.size() * 2);
    for (const Stretch<Model>& s : found) {
        rows.push_back(s.first);
        rows.push_back(s.last);
    }
    std::vector<std::string> labels(rows.size());
    RowFetch(r).fetch(rows, [&](size_t k, IDataReader& reader) { labels[k] = reader.GetField(labelColumn); });
    return labels;
}

// "Part<k> <Tstart> <Tend> <Nstart> <Nend> " of stretch k (from 0).
std::string stretchHead(size_t k, const std::vector<std::string>& labels, int64_t first, int64_t last) {
    // Rows count from 0 inside and from 1 in the output: stretch k = 1 over rows 10 to 19 takes
    // labels 2 and 3, begins with "Part2" and ends with "11 20 ". The trailing blank separates the
    // model that follows.
    std::string line = tess::formatC("Part%ld ", static_cast<long>(k + 1));
    line.append(labels[2 * k]).append(" ").append(labels[2 * k + 1]).append(" ");
    line += tess::formatC("%ld %ld ", static_cast<long>(first + 1), static_cast<long>(last + 1));
    return line;
}

// One output per data file: the head line, then what lineOf makes of each
// stretch that scan finds.
template <typename Scan, typename LineOf>
bool writeStretches(const Operation& op, Input& in, const char* suffix, const char* names, int labelColumn,
                    Scan&& scan, LineOf&& lineOf) {
    const auto found = scan(in.reader);
    tess::OutputFile out;
    if (!op.createOutput(out, tess::outputPathFor(in.path, suffix), {in.path})) return false;
    out.write(std::string(1, in.reader.GetMark()) + names);
    const std::vector<std::string> labels = labelsOf(in.reader, found, fieldIndex(labelColumn));
    // A failed write ends the loop, and closeOutput then decides the result.
    for (size_t k = 0; k < found.size() && !out.failed(); ++k)
        out.writeLine(stretchHead(k, labels, found[k].first, found[k].last) + lineOf(found[k]));
    return op.closeOutput(out);
}

// Returns true when the count is refused. With 0 the scan would set a window's start to e - 0 + 1,
// one row past its end e.
bool refuseMinimum(int64_t minimum, tess::Feedback& feedback) {
    if (minimum >= 1) return false;
    feedback.reportFailure(kMinimumCountText);
    return true;
}

}  // namespace

bool runLineLike(const LineLikeParams& p, tess::Feedback& feedback) {
    if (refuseMinimum(p.minimum, feedback)) return false;
    Operation op("Fun_LineLike", feedback);
    // On a plane scale stays empty, which LineWindow takes as 1 for every row; otherwise it gets
    // one entry per row, in step with x and y.
    const bool sphere = p.mode != CoordinateMode::PlaneDegrees;
    std::vector<double> x, y, scale;
    auto scan = [&](IDataReader& r) {
        x.clear(), y.clear(), scale.clear();
        if (r.MoveFirst()) {
            do {
                r.SplitLine();
                x.push_back(fieldValue(r, fieldIndex(p.xColumn)));
                y.push_back(fieldValue(r, fieldIndex(p.yColumn)));
                if (sphere) scale.push_back(eastScale(p.mode, y.back()));
            } while (r.MoveNext());
        }
        // The window refers to x and y without copying them but takes scale over; clear() puts the
        // moved-from vector back into a known state for the next file.
        LineWindow window(x, y, std::move(scale), p.threshold);
        return scanStretches(window, static_cast<int64_t>(x.size()), p.minimum);
    };
    auto lineOf = [&](const Stretch<tess::OrthogonalLine>& s) {
        const tess::OrthogonalLine& l = s.model;
        // Summed over consecutive rows, so a one-row stretch has 0.
        double miles = 0;
        for (int64_t i = s.first + 1; i <= s.last; ++i) {
            const auto at = static_cast<size_t>(i);
            miles += Separation(p.mode, x[at - 1], y[at - 1], x[at], y[at]);
        }
        // The extent of the rows' feet on the line, east scaled at its
        // southernmost foot.
        double minX = 0, maxX = 0, minY = 0, maxY = 0;
        for (int64_t i = s.first; i <= s.last; ++i) {
            const auto at = static_cast<size_t>(i);
            const double r = l.a * x[at] + l.b * y[at] + l.c;
            // With A² + B² = 1, r is the signed distance, and stepping back by r along (A, B)
            // lands on the line. For A = 0, B = 1, C = -2 the row (5, 3) has r = 1 and its foot at
            // (5, 2).
            const double fx = x[at] - l.a * r, fy = y[at] - l.b * r;
            if (i == s.first || fx < minX) minX = fx;
            if (i == s.first || fx > maxX) maxX = fx;
            if (i == s.first || fy < minY) minY = fy;
            if (i == s.first || fy > maxY) maxY = fy;
        }
        // The feet share one line, so on a plane the box's diagonal is their extent whether the
        // line rises or falls: feet from (0, 4) to (3, 0) give the box (0, 0) to (3, 4) and a
        // length of 5.
        const double project = Separation(p.mode, minX, minY, maxX, maxY);
        return tess::formatC("%.8lf %.8lf %.8lf %.8lf %.8lf", l.a, l.b, l.c, miles, project);
    };
    return op.forEachInput(p.path, p.inputs, [&](Input& in) {
        return writeStretches(op, in, "_LineLike", " Part Tstart Tend Nstart Nend Aref Bref Cref Miles Project\r\n",
                              p.labelColumn, scan, lineOf);
    });
}

bool runConstLike(const ConstLikeParams& p, tess::Feedback& feedback) {
    if (refuseMinimum(p.minimum, feedback)) return false;
    Operation op("Fun_ConstLike", feedback);
    if (!op.bindPenwold()) return false;
    // The expression is built on this library's handle, so the holder is declared first and
    // destroyed last.
    std::unique_ptr<LibHolder> morvath;
    std::unique_ptr<tess::expr::FieldExpression> expression;
    if (p.byExpression) {
        morvath = std::make_unique<LibHolder>("Morvath.dll");
        if (!morvath->find<ExprtoVFn>("Fun_ExprtoV") || !morvath->find<ExprtoSFn>("Fun_ExprtoS")) {
            op.fail(kMorvathMissingText);
            return false;
        }
        expression = std::make_unique<tess::expr::FieldExpression>(morvath->handle(), p.expression, "X");
    }
    std::vector<double> v;
    auto scan = [&](IDataReader& r) {
        v.clear();
        tess::expr::RowFields fields;
        // The expression takes an array of rows; here it has one entry, refilled for each data
        // row.
        const tess::expr::RowFields* rows[] = {&fields};
        if (r.MoveFirst()) {
            int64_t row = 0;
            do {
                // Raised before use, so the first data row is number 1.
                ++row;
                if (expression) {
                    // The whole row goes in, however long.
                    fields.assign(lineBytes(r), row);
                    v.push_back((*expression)(rows));
                } else {
                    r.SplitLine();
                    v.push_back(fieldValue(r, fieldIndex(p.valueColumn)));
                }
            } while (r.MoveNext());
        }
        CentreWindow window(v, p.centre, p.fixed, p.range);
        return scanStretches(window, static_cast<int64_t>(v.size()), p.minimum);
    };
    auto lineOf = [](const Stretch<double>& s) { return tess::formatC("%.8lf", s.model); };
    return op.forEachInput(p.path, p.inputs, [&](Input& in) {
        return writeStretches(op, in, "_ConstLike", " Part Tstart Tend Nstart Nend Xref\r\n", p.labelColumn, scan,
                              lineOf);
    });
}

}  // namespace brackwell
