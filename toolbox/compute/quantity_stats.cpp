#include "toolbox/compute/quantity_stats.h"

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "libs/common/interval_set.h"
#include "libs/common/output.h"
#include "toolbox/compute/row_values.h"

namespace brackwell {
namespace {

// What both operations set up before their sets: the chosen file open, the
// quantities and their values, and the summary created with its first lines.
struct Run {
    explicit Run(const char* operation, tess::Feedback& feedback) : op(operation, feedback) {}

    // header: the chosen file's header is copied first; fileSets: the inputs
    // are walked as a file set. False after a reported failure.
    bool start(const std::string& path, const QuantitySource& source, const QuantityStatsChoice& choice,
               std::string_view firstTitle, bool header, bool fileSets) {
        if (!op.bindPenwold(fileSets)) return false;
        chosen = std::make_unique<ReaderHolder<IDataReader>>(op.newReader());
        IDataReader* r = chosen->get();
        if (!r || !r->Open(path.c_str())) {
            op.fail(op.texts().chosenOpenFailed);
            return false;
        }
        if (!buildQuantities(op, source, *r, quantities)) return false;
        if (!values.prepare(source, quantities, choice.gain)) {
            op.fail(kMorvathMissingText);
            return false;
        }
        if (!op.createOutput(out, tess::outputPathFor(path, "_CharStatis"), {path})) return false;
        const char mark = r->GetMark();
        if (header) out.write(r->GetHeader());
        summary =
            std::make_unique<StatSummary>(choice.stat, choice.decimals, mark, titleLine(mark, firstTitle, quantities));
        out.write(summary->head());
        return true;
    }

    // An empty set of statistics per quantity.
    std::vector<ValueSetStats> newSets(const QuantityStatsChoice& choice) const {
        return std::vector<ValueSetStats>(quantities.size(),
                                          ValueSetStats(ClosingForm::A, choice.stat == StatKind::Mid));
    }

    // Closes the sets and writes their line; false (said) once the summary
    // cannot be written.
    bool writeLine(std::string_view label, std::vector<ValueSetStats>& sets) {
        for (ValueSetStats& s : sets) s.Close();
        out.write(summary->line(label, sets));
        if (!out.failed()) return true;
        return op.closeOutput(out);
    }

    bool finish() {
        out.write(summary->tail());
        return op.closeOutput(out);
    }

    Operation op;
    // Declared after op: the reader goes before Penwold.
    std::unique_ptr<ReaderHolder<IDataReader>> chosen;
    std::vector<Quantity> quantities;
    QuantityValues values;
    tess::OutputFile out;
    std::unique_ptr<StatSummary> summary;
};

// Whether a value of a row that counts counts itself.
bool accepted(const QuantityStatsChoice& choice, double v) { return !choice.accepts || choice.accepts(v); }

}  // namespace

bool runMutiDposition(const MutiDpositionParams& p, tess::Feedback& feedback) {
    Run run("Fun_MutiDposition", feedback);
    if (!run.start(p.path, p.quantities, p.choice, " File", true, false)) return false;
    std::vector<ValueSetStats> sets = run.newSets(p.choice);
    const std::string names = numberedNames(run.quantities);

    const bool walked = run.op.forEachInput(p.path, p.inputs, [&](Input& in) {
        for (ValueSetStats& s : sets) s.Reset();
        // The row count only serves the condition's row-number kinds, and
        // costs a reading of the whole file.
        const int64_t rowCount = p.choice.meets ? in.reader.GetRowCount() : 0;
        int64_t row = 0;
        auto feed = [&](IDataReader& r, std::string* line) {
            ++row;
            if (row == 1) run.values.takeReference(r);
            const bool meets = !p.choice.meets || p.choice.meets(row, r.GetLine(), rowCount);
            const std::vector<double>& v = run.values.evaluate(r, row);
            for (size_t k = 0; k < v.size(); ++k) {
                // Every row goes into the detail file, whether it counts or not.
                if (line) appendValue(*line, v[k], p.choice.decimals);
                if (meets && accepted(p.choice, v[k])) sets[k].Add(v[k]);
            }
        };
        if (p.detail) {
            if (!writeRowsWithValues(run.op, in, tess::outputPathFor(in.path, "_CharList"), names,
                                     [&](IDataReader& r, std::string& line) { feed(r, &line); }))
                return false;
        } else if (in.reader.MoveFirst()) {
            do {
                in.reader.SplitLine();
                feed(in.reader, nullptr);
            } while (in.reader.MoveNext());
        }
        return run.writeLine(fileLabel(in.path), sets);
    });
    return walked && run.finish();
}

bool runTimePartStatic(const TimePartStaticParams& p, tess::Feedback& feedback) {
    Run run("Fun_TimePartStatic", feedback);
    if (!run.start(p.parentPath, p.quantities, p.choice, " Name", false, true)) return false;

    ReaderHolder<IDataReader> sequence(run.op.newReader());
    if (!sequence || !sequence->Open(p.sequencePath.c_str())) {
        run.op.fail(run.op.texts().openFailed);
        return false;
    }
    struct Interval {
        std::string name;
        std::vector<ValueSetStats> sets;
    };
    std::vector<Interval> intervals;
    std::vector<std::pair<double, double>> bounds;
    if (sequence->MoveFirst()) {
        do {
            sequence->SplitLine();
            intervals.push_back(Interval{sequence->GetField(p.nameColumn), run.newSets(p.choice)});
            bounds.emplace_back(fieldValue(*sequence.get(), p.startColumn) - 1e-30,
                                fieldValue(*sequence.get(), p.endColumn) + 1e-30);
        } while (sequence->MoveNext());
    }

    // One reading of the parent for all intervals: each row goes to every
    // interval that holds its time, in the order of the file, which gives
    // each interval what reading the parent once per interval would.
    const tess::IntervalIndex index(bounds);
    std::vector<int64_t> holding;
    const bool walked = intervals.empty() || run.op.forEachInput(p.parentPath, Inputs::FileSet, [&](Input& in) {
        IDataReader& r = in.reader;
        const int64_t rowCount = p.choice.meets ? r.GetRowCount() : 0;
        if (!r.MoveFirst()) return true;
        // Rows are counted over the whole file, inside an interval or not.
        int64_t row = 0;
        do {
            r.SplitLine();
            if (++row == 1) run.values.takeReference(r);
            holding.clear();
            index.holding(fieldValue(r, p.timeColumn), holding);
            if (holding.empty()) continue;
            if (p.choice.meets && !p.choice.meets(row, r.GetLine(), rowCount)) continue;
            const std::vector<double>& v = run.values.evaluate(r, row);
            for (size_t k = 0; k < v.size(); ++k) {
                if (!accepted(p.choice, v[k])) continue;
                for (int64_t i : holding) intervals[static_cast<size_t>(i)].sets[k].Add(v[k]);
            }
        } while (r.MoveNext());
        return true;
    });
    if (!walked) return false;
    for (Interval& interval : intervals)
        if (!run.writeLine(interval.name, interval.sets)) return false;
    return run.finish();
}

}  // namespace brackwell
