/*
 * Copies each data file row by row, replacing the chosen columns with the values of their
 * expressions and passing the other fields through. The expressions are built once, before the
 * walk over the inputs, and shared by all files. In the random form each file gets its own seeded
 * set of series states, and a column's state is advanced just before its expression reads it. A
 * row condition can limit the replacement to some rows, but only in the plain form.
 */
#include "toolbox/rowcol/col_replace.h"

#include <cmath>
#include <memory>
#include <optional>

#include "libs/common/number.h"
#include "libs/common/random15.h"
#include "libs/expr/row_eval.h"

namespace brackwell {
namespace {

using tess::expr::FieldExpression;
using tess::expr::RowFields;

constexpr double kTwoPi = 6.283185307179586;

// The states of one data file's series, one per column.
class SeriesStates {
public:
    SeriesStates(const RandomSeries& series, uint64_t seed, size_t columns)
        : m_series(series), m_random(seed), m_states(columns, series.x0) {
        // Both factors depend only on the parameters, so they are worked out once. With period 1,
        // k 1 and std 1 the decay is about 0.368 and the spread about 0.930; their squares add up
        // to 1, which keeps the variance at std squared from step to step.
        if (series.type == RandomSeries::Markov1) {
            m_decay = std::exp(-series.period / series.k);
            m_spread = series.std * std::sqrt(1.0 - std::exp(-2.0 * series.period / series.k));
        }
    }

    // Column j's next state.
    double next(size_t j) {
        const RandomSeries& s = m_series;
        // A reference, so the new value is kept for the next row. Uniform and Normal overwrite it
        // without reading it, while AR1 and Markov1 build on it. All columns draw from the one
        // generator, so choosing another column shifts the draws the others get.
        double& state = m_states[j];
        switch (s.type) {
            case RandomSeries::Uniform: state = s.low + (s.high - s.low) * m_random.next() / tess::Rand15::kMax; break;
            case RandomSeries::Normal: state = s.mean + s.std * normal(); break;
            case RandomSeries::AR1: state = s.k * state + s.std * normal(); break;
            case RandomSeries::Markov1: state = m_decay * state + m_spread * normal(); break;
            default: break;
        }
        return state;
    }

private:
    double normal() { return tess::boxMuller(m_random, kTwoPi); }

    RandomSeries m_series;
    tess::Rand15 m_random;
    std::vector<double> m_states;
    double m_decay = 0.0, m_spread = 0.0;  // exp(-T/K), Std sqrt(1 - exp(-2T/K))
};

std::tm localNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

}  // namespace

uint64_t seedOfLocalTime(const std::tm& t) {
    // tm_mon counts from 0. 2 March 01:00:05 gives 3 x 30 + 2 = 92 days, then 2209 hours, 132540
    // minutes and the seed 7952405. The year plays no part.
    const int64_t month = t.tm_mon + 1;
    return static_cast<uint64_t>((((month * 30 + t.tm_mday) * 24 + t.tm_hour) * 60 + t.tm_min) * 60 + t.tm_sec);
}

bool runColReplace(const ColReplaceParams& p, tess::Feedback& feedback) {
    Operation op(p.random ? "Fun_RandColReplace" : "Fun_ColReplace", feedback);
    // Declared before the expressions, which are built on its handle, so it is destroyed after
    // them.
    LibHolder morvath("Morvath.dll");
    if (!morvath.find<ExprtoVFn>("Fun_ExprtoV")) {
        op.fail(kMorvathMissingText);
        return false;
    }
    // Element 0 is unused, hence the less one. The signed type makes an empty list give -1, so no
    // field counts as chosen.
    const int64_t n = static_cast<int64_t>(p.columns.size()) - 1;
    // Columns not chosen keep a null pointer; the chosen test in the row loop must come before any
    // use of it.
    std::vector<std::unique_ptr<FieldExpression>> expressions(p.columns.size());
    for (size_t k = 1; k < p.columns.size(); ++k)
        if (p.columns[k].chosen)
            expressions[k] = std::make_unique<FieldExpression>(morvath.handle(), p.columns[k].expression, "X",
                                                               p.random ? 'R' : '\0');
    const bool condition = !p.random && p.meets;

    return op.forEachInput(p.path, p.inputs, [&](Input& in) {
        IDataReader& r = in.reader;
        tess::OutputFile out;
        if (!op.createOutput(out, tess::outputPathFor(in.path, p.random ? "_RandColReplace" : "_ColReplace"),
                             {in.path}))
            return false;
        // The new names go under the input's own, as the last header line.
        out.write(r.GetHeader());
        out.writeLine(std::string(1, r.GetMark()) + " " + p.names);
        const int64_t rowCount = condition ? r.GetRowCount() : 0;
        std::optional<SeriesStates> states;
        // Built anew for each file, so every file starts again from x0 with a seed read at that
        // moment.
        if (p.random) states.emplace(p.series, seedOfLocalTime(p.localTime ? p.localTime() : localNow()), p.columns.size());

        RowFields current;
        const RowFields* rows[] = {&current};
        RowText line;
        std::string stateText;
        if (r.MoveFirst()) {
            int64_t row = 0;
            do {
                ++row;
                r.SplitLine();
                current.assign(lineBytes(r), row);
                int meets = -1;  // asked once, at the first chosen field
                // Only the row's own fields: a short row stays short.
                const int fields = r.GetFieldCount();
                for (int j = 1; j <= fields; ++j) {
                    // Fields beyond the last planned column are copied unchanged, and the test of
                    // j comes first to keep the index in range.
                    bool replaced = j <= n && p.columns[static_cast<size_t>(j)].chosen;
                    if (replaced && condition) {
                        // -1 means not asked yet, so a row without a chosen field never evaluates
                        // the condition.
                        if (meets < 0) meets = p.meets(row, r.GetLine(), rowCount) ? 1 : 0;
                        replaced = meets == 1;
                    }
                    if (!replaced) {
                        line.field(r.GetField(j));
                        continue;
                    }
                    const FieldExpression& e = *expressions[static_cast<size_t>(j)];
                    double value;
                    if (p.random) {
                        // The series steps only here, so a row too short to have this column
                        // leaves its state unchanged. The expression's result is not fed back into
                        // the state.
                        stateText = tess::formatC("%.16lf", states->next(static_cast<size_t>(j)));
                        value = e(rows, stateText);
                    } else {
                        value = e(rows);
                    }
                    line.value(value, p.columns[static_cast<size_t>(j)].decimals);
                }
                out.write(line.finish());
            } while (r.MoveNext() && !out.failed());
        }
        return op.closeOutput(out);
    });
}

}  // namespace brackwell
