#include "toolbox/rowcol/col_expr.h"

#include <algorithm>
#include <memory>

#include "libs/common/number.h"
#include "libs/expr/row_eval.h"
#include "toolbox/compute/column_picks.h"
#include "toolbox/rowcol/column_choice.h"

namespace brackwell {
namespace {

using tess::expr::FieldExpression;
using tess::expr::RowFields;

// The letters of the extended form, in the order their rows are handed over.
constexpr char kExtendedMarks[] = "FMGPX";
constexpr int kMarks = 5;

struct Column {
    const PlannedColumn* plan = nullptr;
    int copied = 0;  // the input column a copy takes
    std::unique_ptr<FieldExpression> meeting, other;
    bool pMeeting = false, pOther = false;  // the expression reads the previous row
};

std::string withoutBlanks(std::string text) {
    std::erase(text, ' ');
    return text;
}

// Data row `row` (from 1) of r; false when the file has no such row.
bool findDataRow(IDataReader& r, int64_t row, RowFields& fields) {
    if (row < 1 || !r.MoveFirst()) return false;
    for (int64_t k = 1; k < row; ++k)
        if (!r.MoveNext()) return false;
    fields.assign(lineBytes(r), row);
    return true;
}

// The mean and the span (largest less smallest) of every column of the file,
// each as "%.16lf" and a blank, the texts M and G read; M0 is the middle row
// and G0 the row count less one.
void columnStatistics(IDataReader& r, RowFields& means, RowFields& spans) {
    const int columns = std::max(r.GetColumnCount(), 0);
    std::vector<double> sum(static_cast<size_t>(columns) + 1, 0.0), most(sum.size(), -1e100), least(sum.size(), 1e100);
    int64_t rows = 0;
    if (r.MoveFirst()) {
        do {
            r.SplitLine();
            for (int k = 1; k <= columns; ++k) {
                const double v = tess::toDouble(r.GetField(k));
                sum[static_cast<size_t>(k)] += v;
                if (v >= most[static_cast<size_t>(k)]) most[static_cast<size_t>(k)] = v;
                if (v <= least[static_cast<size_t>(k)]) least[static_cast<size_t>(k)] = v;
            }
            ++rows;
        } while (r.MoveNext());
    }
    std::string meanText, spanText;
    for (int k = 1; k <= columns; ++k) {
        const auto i = static_cast<size_t>(k);
        meanText += tess::formatC("%.16lf ", sum[i] / static_cast<double>(rows));
        spanText += tess::formatC("%.16lf ", most[i] - least[i]);
    }
    means.assign(meanText, (rows + 1) / 2);
    spans.assign(spanText, rows - 1);
}

}  // namespace

std::vector<PlannedColumn> columnPlan(const QuesmerNumberList& kinds, const QuesmerStringList& names,
                                      const QuesmerStringList& sources, const QuesmerStringList& decimals) {
    const size_t n = std::min({kinds.size(), names.size(), sources.size(), decimals.size()});
    std::vector<PlannedColumn> plan(n);
    for (size_t i = 0; i < n; ++i) {
        PlannedColumn& c = plan[i];
        c.expression = kinds[i] != 0;
        c.name = withoutBlanks(names[i]);
        if (c.name.empty()) c.name = "None";
        c.source = sources[i];
        c.decimals = std::max<int64_t>(tess::toInteger(decimals[i]), 0);
    }
    return plan;
}

bool runColExpr(const ColExprParams& p, tess::Feedback& feedback) {
    Operation op(p.extended ? "Fun_ColForm" : "Fun_ColAdd", feedback);
    const bool condition = p.extended && p.meets;
    const bool anyExpression =
        std::any_of(p.plan.begin(), p.plan.end(), [](const PlannedColumn& c) { return c.expression; });
    LibHolder morvath("Morvath.dll");
    if (anyExpression && !morvath.find<ExprtoVFn>("Fun_ExprtoV")) {
        op.fail(kMorvathMissingText);
        return false;
    }

    const std::string marks = p.extended ? kExtendedMarks : "X";
    std::vector<Column> columns(p.plan.size());
    bool anyCopy = false, needsFixed = false, needsStatistics = false;
    for (size_t i = 0; i < p.plan.size(); ++i) {
        Column& c = columns[i];
        c.plan = &p.plan[i];
        if (!c.plan->expression) {
            c.copied = fieldIndex(tess::toInteger(c.plan->source));
            anyCopy = true;
            continue;
        }
        // With the condition a column is "meeting;other"; without ';' the
        // other rows get a blank, which is 0.
        std::string meeting = c.plan->source, other;
        if (condition) {
            const size_t semicolon = meeting.find(';');
            other = semicolon == std::string::npos ? " " : meeting.substr(semicolon + 1);
            if (semicolon != std::string::npos) meeting.resize(semicolon);
        }
        c.pMeeting = p.extended && meeting.find('P') != std::string::npos;
        c.pOther = p.extended && other.find('P') != std::string::npos;
        c.meeting = std::make_unique<FieldExpression>(morvath.handle(), meeting, marks);
        c.other = std::make_unique<FieldExpression>(morvath.handle(), other, marks);
        for (const FieldExpression* e : {c.meeting.get(), condition ? c.other.get() : nullptr}) {
            if (!e) continue;
            needsFixed = needsFixed || e->refersTo('F');
            needsStatistics = needsStatistics || e->refersTo('M') || e->refersTo('G');
        }
    }

    return op.forEachInput(p.path, p.inputs, [&](Input& in) {
        IDataReader& r = in.reader;
        // The rows of the letters, in the order of kExtendedMarks; the
        // plain form hands over the last one (X) only.
        RowFields fixed, means, spans, previous, current;
        const RowFields* rows[kMarks] = {&fixed, &means, &spans, nullptr, &current};
        const RowFields* const* rowsOfMarks = p.extended ? rows : rows + kMarks - 1;
        // A fixed row the file does not have (指定行号 below 1 or past its
        // last row) puts nothing in: its F references stay as written, where
        // Morvath reads 0, and the walk goes on with the next file.
        if (needsFixed && !findDataRow(r, p.fixedRow, fixed)) rows[0] = nullptr;
        if (needsStatistics) columnStatistics(r, means, spans);
        const int64_t rowCount = condition ? r.GetRowCount() : 0;

        tess::OutputFile out;
        if (!op.createOutput(out, tess::outputPathFor(in.path, p.extended ? "_ColForm" : "_ColAdd"), {in.path}))
            return false;
        if (p.keepHeader) out.write(r.GetHeaderWithoutColumnLine());
        std::string names(1, r.GetMark());
        for (const PlannedColumn& c : p.plan) names.append(" ").append(c.name);
        out.writeLine(names);

        RowText line;
        if (r.MoveFirst()) {
            int64_t row = 0;
            do {
                ++row;
                if (anyCopy) r.SplitLine();
                current.assign(lineBytes(r), row);
                rows[3] = row > 1 ? &previous : nullptr;
                const bool meets = !condition || p.meets(row, r.GetLine(), rowCount);
                for (const Column& c : columns) {
                    if (!c.plan->expression) {
                        line.field(r.GetField(c.copied));
                        continue;
                    }
                    const FieldExpression& e = meets ? *c.meeting : *c.other;
                    // An expression of the previous row has none on row 1.
                    const bool readsPrevious = meets ? c.pMeeting : c.pOther;
                    line.value(readsPrevious && row == 1 ? 0.0 : e(rowsOfMarks), c.plan->decimals);
                }
                out.write(line.finish());
                std::swap(previous, current);
            } while (r.MoveNext() && !out.failed());
        }
        return op.closeOutput(out);
    });
}

}  // namespace brackwell
