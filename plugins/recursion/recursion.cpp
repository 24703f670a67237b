#include "plugins/recursion/recursion.h"

#include <climits>
#include <cmath>
#include <exception>
#include <vector>

#include "libs/common/export_guard.h"
#include "libs/common/number.h"
#include "libs/reader/data_reader.h"

namespace cumbrel {
namespace {

double fieldValue(IDataReader& reader, int64_t column) {
    // The reader numbers its fields with an int; a column beyond that is past
    // the last field, which reads as 0 like any missing one.
    if (column > INT_MAX) return 0.0;
    return tess::toDouble(reader.GetField(static_cast<int>(column)));
}

}  // namespace

bool checkParams(const RecursionParams& params, tess::Feedback& feedback) {
    if (params.kind < kStandard || params.kind > kMixed) {
        feedback.reportFailure(kBadKindText);
        return false;
    }
    if (params.decimals < 0 || params.decimals > kMaxDecimals) {
        feedback.reportFailure(kBadDecimalsText);
        return false;
    }
    return true;
}

std::unique_ptr<LibHolder> loadMorvath(tess::Feedback& feedback) {
    auto morvath = std::make_unique<LibHolder>("Morvath.dll");
    if (!morvath->find<ExprtoVFn>("Fun_ExprtoV") || !morvath->find<ExprtoIFn>("Fun_ExprtoI")) {
        feedback.reportFailure(tess::kLoadFailedText);
        return nullptr;
    }
    return morvath;
}

RecursionOutcome runRecursion(IDataReader& reader, tess::LibHandle morvath, const RecursionParams& params,
                              const std::function<void(IDataReader&, double)>& onRow, EvalPath path) {
    RecursionOutcome outcome;
    const auto exprtoI = tess::findExportAs<ExprtoIFn>(morvath, "Fun_ExprtoI");
    const bool mixed = params.kind == kMixed;
    tess::expr::ColumnList x, p;
    if (!tess::expr::listReferences(exprtoI, params.expression, 'X', x)) return outcome;
    if (mixed && !tess::expr::listReferences(exprtoI, params.expression, 'P', p)) return outcome;
    outcome.expressionOk = true;

    // Replaced in the order X, P, Y; the values sit in that order too.
    tess::expr::SlotList slots;
    const int64_t firstP = tess::expr::addColumnSlots(slots, x, 'X', 0);
    const int64_t ySlot = tess::expr::addColumnSlots(slots, p, 'P', firstP);
    slots.add("Y", ySlot);
    const tess::expr::RowEvaluator evaluate(morvath, params.expression, slots, path);
    std::vector<double> values(static_cast<size_t>(ySlot + 1));
    const size_t nx = x.size(), np = p.size();

    double r = params.initial;
    outcome.finalValue = r;
    if (!reader.MoveFirst()) return outcome;
    auto emit = [&] {
        ++outcome.rows;
        if (onRow) onRow(reader, r);
    };

    // What the previous row held of the columns that look back: the X
    // columns for the gradient, the P columns for the mixed kind.
    std::vector<double> previous;
    if (params.kind != kStandard) {
        reader.SplitLine();
        const tess::expr::ColumnList& back = mixed ? p : x;
        for (int64_t column : back) previous.push_back(fieldValue(reader, column));
        emit();
        if (!reader.MoveNext()) return outcome;
    }
    do {
        reader.SplitLine();
        for (size_t i = 0; i < nx; ++i) {
            const double now = fieldValue(reader, x[i]);
            if (params.kind == kGradient) {
                values[i] = now - previous[i];
                previous[i] = now;
            } else {
                values[i] = now;
            }
        }
        for (size_t j = 0; j < np; ++j) {
            values[nx + j] = previous[j];
            previous[j] = fieldValue(reader, p[j]);
        }
        values[static_cast<size_t>(ySlot)] = r;
        r = evaluate(values);
        emit();
    } while (reader.MoveNext());
    outcome.finalValue = r;
    return outcome;
}

std::string resultText(double value, int decimals) {
    if (decimals <= 0) {
        // The value truncated toward zero, every digit of it: a result past
        // the range of a machine integer is still written as the number it is.
        // (+0.0 turns the -0 of a small negative value into 0.)
        return tess::formatC(" %.0f", std::trunc(value) + 0.0);
    }
    return tess::cutAfterDecimals(tess::formatC(" % .15lf", value), decimals);
}

std::string finalValueText(double value, int decimals) {
    return tess::cutAfterDecimals(tess::formatC("%.15lf", value), decimals < 0 ? 0 : decimals);
}

bool writeRecursionRows(IDataReader& reader, tess::OutputFile& out, tess::LibHandle morvath,
                        const RecursionParams& params, tess::Feedback& feedback, EvalPath path) {
    // Without a column-name line this is "" and nothing is written.
    out.write(reader.GetColumnLineEx(kRecursionColumnName));
    const RecursionOutcome outcome = runRecursion(
        reader, morvath, params,
        [&](IDataReader& row, double r) {
            out.write(lineBytes(row));
            out.writeLine(resultText(r, params.decimals));
        },
        path);
    if (!outcome.expressionOk) {
        feedback.reportFailure(kExpressionErrorText);
        return false;
    }
    return true;
}

tess::CommandResult runRecursionCommand(const std::string& path, const AskRecursion& ask, tess::Feedback& feedback,
                                        EvalPath evalPath) {
    // Held outside the skeleton: loaded after the dialog, used by the rows,
    // freed once the reader and Penwold are gone.
    std::unique_ptr<LibHolder> morvath;
    RecursionParams params;
    tess::CommandSteps steps;
    steps.suffix = kRecursionSuffix;
    steps.ask = [&](tess::CommandContext& c) {
        if (!ask(c.inputPath, params) || !checkParams(params, c.feedback)) return false;
        morvath = loadMorvath(c.feedback);
        return morvath != nullptr;
    };
    steps.writeRows = [&](tess::CommandContext& c, tess::OutputFile& out) {
        return writeRecursionRows(c.reader, out, morvath->handle(), params, feedback, evalPath);
    };
    return tess::runCommand(path, steps, feedback);
}

tess::CommandResult runRecursionCommand(const std::string& path, const RecursionParams& params,
                                        tess::Feedback& feedback, EvalPath evalPath) {
    return runRecursionCommand(
        path,
        [&](const std::string&, RecursionParams& asked) {
            asked = params;
            return true;
        },
        feedback, evalPath);
}

namespace {

std::optional<std::string> queryFinalValueOrThrow(const std::string& path, const RecursionParams& params,
                                                  tess::Feedback& feedback) {
    if (!checkParams(params, feedback)) return std::nullopt;
    // Declared in this order so the reader goes before Penwold, its heap.
    LibHolder penwold("Penwold.dll");
    auto create = penwold.find<PenwoldCreateFn>("Fun_Create");
    if (!create) {
        feedback.reportFailure(tess::kLoadFailedText);
        return std::nullopt;
    }
    ReaderHolder<IDataReader> reader(create());
    if (!reader || !reader->Open(path.c_str())) {
        feedback.reportFailure(tess::kOpenFailedText);
        return std::nullopt;
    }
    std::unique_ptr<LibHolder> morvath = loadMorvath(feedback);
    if (!morvath) return std::nullopt;
    const RecursionOutcome outcome = runRecursion(*reader.get(), morvath->handle(), params);
    if (!outcome.expressionOk) {
        feedback.reportFailure(kExpressionErrorText);
        return std::nullopt;
    }
    return finalValueText(outcome.finalValue, params.decimals);
}

}  // namespace

std::optional<std::string> queryFinalValue(const std::string& path, const RecursionParams& params,
                                           tess::Feedback& feedback) {
    // Called from a button of the dialog: nothing may leave through the
    // window system's event loop.
    try {
        return queryFinalValueOrThrow(path, params, feedback);
    } catch (...) {
        feedback.reportFailure(tess::thrownFailureText());
        return std::nullopt;
    }
}

}  // namespace cumbrel
