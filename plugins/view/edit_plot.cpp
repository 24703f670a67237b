/*
 * Turns the rows of a reader into the points of an edit plot. applyEditPlotChoice checks the
 * dialog's answers and puts them into the parameters; bind then finds the library functions and
 * prepares the expressions those parameters need. After that, draw and statistics both send the
 * rows through walk, which forms a value with combined, averages blocks, applies transformed and
 * the relative steps, and hands each accepted point to a callback. bind has to succeed first:
 * without it the condition tests and evaluators are null.
 */
#include "plugins/view/edit_plot.h"

#include <cmath>
#include <utility>

#include "libs/common/number.h"
#include "libs/common/running_stats.h"

namespace lumaret {

// The axis is built in a local and moved over only after the last check, so a refused choice
// leaves params as they were.
const char* applyEditPlotChoice(const EditPlotChoice& choice, EditPlotParams& params) {
    TimeAxis axis;
    if (const char* refused = timeAxisOf(choice.axis, axis)) return refused;
    if (choice.timeReference != 0 && choice.timeReference != 1) return kTimeReferenceErrorText;
    // The block counter runs modulo the count: 0 would divide by zero, and a
    // negative count, taken unsigned, would never close a block.
    if (choice.smoothing < 1) return kSmoothingErrorText;
    params.axis = std::move(axis);
    params.blockAxis = choice.timeReference == 0;
    params.smoothing = choice.smoothing;
    return nullptr;
}

EditPlotRun::EditPlotRun(EditPlotParams params, tess::LibHandle conditionLibrary)
    : m_params(std::move(params)), m_conditions(conditionLibrary) {}

bool EditPlotRun::bind(tess::Feedback& feedback) {
    const EditPlotParams& p = m_params;
    if (p.combination < kColumnA || p.combination > kMuti) {
        feedback.reportFailure(kCombinationErrorText);
        return false;
    }
    // Held as a member because the evaluators made below work with its handle; it is declared
    // before them, so it is destroyed after them. A missing function matters only if an expression
    // needs it.
    m_morvath = std::make_unique<LibHolder>("Morvath.dll");
    const bool hasExprtoV = m_morvath->find<ExprtoVFn>("Fun_ExprtoV") != nullptr;
    const bool hasExprtoS = m_morvath->find<ExprtoSFn>("Fun_ExprtoS") != nullptr;
    const bool needsValue = p.transform || p.combination == kElse || p.combination == kMuti;
    if ((needsValue && !hasExprtoV) || (p.combination == kMuti && !hasExprtoS)) {
        feedback.reportFailure(tess::kLoadFailedText);
        return false;
    }
    m_isNeed = tess::findExportAs<IsNeedFn>(m_conditions, "Fun_IsNeed");
    m_isNeedResult = tess::findExportAs<IsNeedResultFn>(m_conditions, "Fun_IsNeedResult");
    if ((p.rowCondition && !m_isNeed) || (p.resultCondition && !m_isNeedResult)) {
        feedback.reportFailure(tess::kLoadFailedText);
        return false;
    }
    // Both letters stand for numbers written into the original expression,
    // never for field texts: a field such as "1)*0+(5" cannot change the
    // expression, and a "Y" in the value of X is not replaced again.
    if (p.combination == kElse) {
        // The slot numbers are positions in the array combined passes: a at 0, b at 1.
        tess::expr::SlotList slots;
        slots.add("X", 0);
        slots.add("Y", 1);
        m_else = std::make_unique<tess::expr::RowEvaluator>(m_morvath->handle(), p.expression, slots);
    }
    // The fields of the raw row, each one operand, as the column expressions
    // take them.
    if (p.combination == kMuti)
        m_muti = std::make_unique<tess::expr::FieldExpression>(m_morvath->handle(), p.expression, "X");
    if (p.transform) {
        tess::expr::SlotList slots;
        slots.add("X", 0);
        m_transform = std::make_unique<tess::expr::RowEvaluator>(m_morvath->handle(), p.transformExpression, slots);
    }
    return true;
}

// The reader has to stand on a row that is already split, since the column values come from
// GetField. Muti works on the bytes of the line instead.
double EditPlotRun::combined(IDataReader& reader, int64_t rowNumber) {
    const EditPlotParams& p = m_params;
    if (p.combination == kMuti) {
        m_row.assign(lineBytes(reader), rowNumber);
        const tess::expr::RowFields* rows[] = {&m_row};
        return (*m_muti)(rows);
    }
    const double a = tess::toDouble(reader.GetField(p.columnA));
    // Returns before column b is read, as columnB may be 0 when one column is plotted alone.
    if (p.combination == kColumnA) return a;
    const double b = tess::toDouble(reader.GetField(p.columnB));
    switch (p.combination) {
    case kSum: return a + b;
    case kDifference: return a - b;
    case kDistance: return std::fabs(a - b);
    case kNorm: return std::sqrt(a * a + b * b);
    default: {
        const double values[2] = {a, b};
        return (*m_else)(values, 2);
    }
    }
}

double EditPlotRun::transformed(double value) {
    return m_transform ? (*m_transform)(&value, 1) : value;
}

// Up to three passes over the file, each begun with its own MoveFirst: the first row for the
// reference, all rows for mean and range, then the points. A file without data rows gives no
// points.
template <typename OnPoint>
void EditPlotRun::walk(IDataReader& reader, OnPoint onPoint) {
    const EditPlotParams& p = m_params;
    // Counted before any walk: the count leaves the reader at the file's end.
    const int64_t rowCount = p.rowCondition ? reader.GetRowCount() : 0;

    double reference = 0;
    // The reference is the first row's own value, transformed but not smoothed, and is taken even
    // if the row condition would skip that row.
    if (p.relativeStart && reader.MoveFirst()) {
        reader.SplitLine();
        reference = transformed(combined(reader, 0));
    }
    // Over every row, whatever the conditions and the smoothing.
    double mean = 0;
    double range = 0;
    // For the values 2, 4 and 6 the mean is 4 and the range 4, so with centring and normalising
    // the 6 becomes (6 - 4) / 4 = 0.5.
    if (p.centring || p.normalising) {
        tess::RunningStats all(1e100, -1e100);
        if (reader.MoveFirst()) {
            int64_t j = 1;
            do {
                reader.SplitLine();
                all.add(transformed(combined(reader, j++)));
            } while (reader.MoveNext());
        }
        mean = all.mean();
        range = all.maximum() - all.minimum();
    }

    if (!reader.MoveFirst()) return;
    const uint64_t blockLength = static_cast<uint64_t>(p.smoothing);
    double rowTime = 0;
    double blockTime = 0;
    double blockSum = 0;
    uint64_t inBlock = 0;
    int64_t r = 0;
    do {
        ++r;
        // A row the condition skips still takes its place on the row axis.
        rowTime += p.axis.step;
        // The test takes the raw line, so a skipped row is never split. In a do loop, continue
        // still runs MoveNext.
        if (p.rowCondition && !m_isNeed(r, reader.GetLine(), rowCount)) continue;
        reader.SplitLine();
        blockSum += combined(reader, r);
        // Only accepted rows count, and an unfinished block at the end is dropped: 7 rows with a
        // smoothing of 3 give 2 points. With 1, every row closes its block.
        inBlock = (inBlock + 1) % blockLength;
        if (inBlock != 0) continue;
        double value = blockSum / static_cast<double>(blockLength);
        blockSum = 0;
        value = transformed(value);
        // This clock counts accepted rows only. With a step of 0.5, a smoothing of 2 and row 2
        // skipped, rows 1 and 3 close a block at blockTime 1.0 but rowTime 1.5. It advances before
        // the result condition, so a rejected point leaves a gap.
        blockTime += static_cast<double>(blockLength) * p.axis.step;
        const double x = p.blockAxis ? blockTime : rowTime;
        if (p.relativeStart) value -= reference;
        if (p.centring) value -= mean;
        if (p.normalising) value /= range;
        if (p.resultCondition && !m_isNeedResult(value)) continue;
        onPoint(x, value, reader.GetField(p.columnA));
    } while (reader.MoveNext());
}

void EditPlotRun::draw(IDataReader& reader, IFigure& chart) {
    const int series = addSeries(chart, figure::kLine, m_params.axis.seriesTitle, kBlue);
    walk(reader, [&](double x, double value, const char*) { chart.AddXY(series, x, value); });
}

StatisticFields EditPlotRun::statistics(IDataReader& reader) {
    const EditPlotParams& p = m_params;
    // The two conditions are left out of this test because they choose rows without changing
    // values. With a smoothing of 1, the text walk passes belongs to the very row the value was
    // read from.
    const bool asWritten = p.combination == kColumnA && p.smoothing == 1 && !p.transform && !p.relativeStart &&
                           !p.centring && !p.normalising;
    tess::RunningStats stats(1e100, -1e100);
    walk(reader, [&](double, double value, const char* text) {
        if (asWritten)
            stats.add(value, text);
        else
            stats.add(value);
    });
    StatisticFields f;
    f.count = stats.count();
    f.x = seriesFields(stats, asWritten);
    return f;
}

}  // namespace lumaret
