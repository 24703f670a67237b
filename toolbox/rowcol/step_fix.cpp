#include "toolbox/rowcol/step_fix.h"

#include <memory>

#include "libs/common/number.h"
#include "toolbox/compute/column_picks.h"
#include "toolbox/compute/row_values.h"

namespace brackwell {
namespace {

// The steps of one data file, per column, with the decimals of the step
// row's field texts.
struct Steps {
    bool found = false;
    int64_t row = 0;  // the step row, from 1
    std::vector<double> step;
    std::vector<int64_t> decimals;
};

void readRow(IDataReader& r, size_t n, std::vector<double>& values) {
    r.SplitLine();
    for (size_t k = 1; k <= n; ++k) values[k] = tess::toDouble(r.GetField(fieldIndex(static_cast<int64_t>(k))));
}

void takeDecimals(IDataReader& r, Steps& s) {
    for (size_t k = 1; k < s.decimals.size(); ++k) s.decimals[k] = tess::decimalsOf(r.GetField(fieldIndex(static_cast<int64_t>(k))));
}

// The step at data row `row`: its values less those of the row before. A
// row 1 has no row before it and a row past the end none at all: no step.
Steps stepAtRow(IDataReader& r, size_t n, int64_t row) {
    Steps s{false, row, std::vector<double>(n + 1, 0.0), std::vector<int64_t>(n + 1, 0)};
    if (row < 2 || !r.MoveFirst()) return s;
    std::vector<double> before(n + 1, 0.0);
    for (int64_t at = 1; at < row - 1; ++at)
        if (!r.MoveNext()) return s;
    readRow(r, n, before);
    if (!r.MoveNext()) return s;
    readRow(r, n, s.step);
    for (size_t k = 1; k <= n; ++k) s.step[k] -= before[k];
    takeDecimals(r, s);
    s.found = true;
    return s;
}

// The step at the first row meeting the condition. When that is row 1 there
// is no row before it, and the step is 0.
Steps stepAtCondition(IDataReader& r, size_t n, const RowTest& meets) {
    Steps s{false, 0, std::vector<double>(n + 1, 0.0), std::vector<int64_t>(n + 1, 0)};
    if (!meets) return s;
    const int64_t rowCount = r.GetRowCount();
    if (!r.MoveFirst()) return s;
    int64_t row = 1;
    do {
        if (!meets(row, r.GetLine(), rowCount)) continue;
        s.found = true;
        s.row = row;
        readRow(r, n, s.step);
        takeDecimals(r, s);
        if (row == 1) {
            std::fill(s.step.begin(), s.step.end(), 0.0);
            return s;
        }
        std::vector<double> before(n + 1, 0.0);
        r.MovePrev();
        readRow(r, n, before);
        for (size_t k = 1; k <= n; ++k) s.step[k] -= before[k];
        return s;
    } while (++row, r.MoveNext());
    return s;
}

// The file name without its folder and extension.
std::string bareName(const std::string& path) {
    std::string name = path.substr(path.find_last_of("/\\") + 1);
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos) name.resize(dot);
    return name;
}

}  // namespace

std::string withoutStepText(const std::vector<std::string>& paths) {
    std::string text = "以下文件没有可用的阶跃行,未作修复:";
    for (const std::string& p : paths) text += "\n" + p;
    return text;
}

bool runStepFix(const StepFixParams& p, tess::Feedback& feedback, StepFixResult& result) {
    Operation op("Fun_StepFix", feedback);
    const size_t n = p.chosen.empty() ? 0 : p.chosen.size() - 1;
    std::vector<int64_t> chosenColumns;
    for (size_t k = 1; k <= n; ++k)
        if (p.chosen[k]) chosenColumns.push_back(static_cast<int64_t>(k));
    if (!op.bindPenwold()) return false;

    // The record's names are those of the chosen file (a list file's own).
    tess::OutputFile record;
    if (p.record) {
        ReaderHolder<IDataReader> chosen(op.newReader());
        if (!chosen || !chosen->Open(p.path.c_str())) {
            op.fail(op.texts().openFailed);
            return false;
        }
        if (!op.createOutput(record, tess::outputPathFor(p.path, "_StepVar"), {p.path})) return false;
        record.writeLine("% File" + suffixedColumnNames(*chosen.get(), chosenColumns, "_FixVar"));
    }

    const bool walked = op.forEachInput(p.path, p.inputs, [&](Input& in) {
        IDataReader& r = in.reader;
        const Steps steps = p.byCondition ? stepAtCondition(r, n, p.meets) : stepAtRow(r, n, p.stepRow);

        tess::OutputFile out;
        if (!op.createOutput(out, tess::outputPathFor(in.path, "_StepFix"), {in.path})) return false;
        if (p.append) {
            out.write(extendedHeader(r, suffixedColumnNames(r, chosenColumns, "_Fix")));
        } else {
            out.write(r.GetHeader());
        }

        if (steps.found && p.record) {
            std::string line = bareName(in.path);
            for (size_t k = 1; k <= n; ++k)
                if (p.chosen[k]) appendValue(line, steps.step[k] * p.factor, steps.decimals[k]);
            record.writeLine(line);
        }
        // Without a step every row is written as read: nothing is repaired,
        // and no value loses the decimals it has.
        if (!steps.found) result.withoutStep.push_back(in.path);

        const double sign = p.forward ? -1.0 : 1.0;
        std::string line;
        if (r.MoveFirst()) {
            int64_t row = 0;
            do {
                ++row;
                const bool repaired = steps.found && (p.forward ? row >= steps.row : row < steps.row);
                if (!p.append && !repaired) {
                    out.writeLine(lineBytes(r));
                    continue;
                }
                r.SplitLine();
                // A replaced row is rebuilt from the first n fields, each
                // after a blank; an appended row keeps its text.
                line.assign(p.append ? lineBytes(r) : std::string_view());
                for (size_t k = 1; k <= n; ++k) {
                    const int column = fieldIndex(static_cast<int64_t>(k));
                    if (repaired && p.chosen[k]) {
                        appendValue(line, tess::toDouble(r.GetField(column)) + sign * steps.step[k], steps.decimals[k]);
                    } else if (!p.append || p.chosen[k]) {
                        line.append(" ").append(r.GetField(column));
                    }
                }
                out.writeLine(line);
            } while (r.MoveNext() && !out.failed());
        }
        return op.closeOutput(out);
    });
    if (!walked) {
        record.close();  // the lines written so far stay
        return false;
    }
    return !p.record || op.closeOutput(record);
}

}  // namespace brackwell
