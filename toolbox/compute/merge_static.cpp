/*
 * Turns a configuration file into tables of statistics, walking its lines in an outer loop and the
 * files and sections each line leads to in inner ones. The line's quantity is resolved once into a
 * LineQuantity, and the row condition is moved to that line's columns before its files are read.
 * Each section is then read twice: the first reading gathers the row count, first-row values,
 * means and spans, and the second computes the value of each row that passes the condition. One
 * ValueSetStats is shared by the sections, so it is reset before the second reading and closed
 * before its line is written.
 */
#include "toolbox/compute/merge_static.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "libs/common/library.h"
#include "libs/common/number.h"
#include "libs/common/output.h"
#include "libs/expr/row_eval.h"
#include "libs/reader/file_set.h"
#include "libs/reader/plain_text.h"
#include "toolbox/compute/column_picks.h"
#include "toolbox/compute/row_values.h"
#include "toolbox/frame/sections.h"

namespace brackwell {
namespace {

// An expression of one configuration line: its F, M, G and X references,
// each a slot of one evaluator, in that order of replacement.
class SectionExpression {
public:
    // Gives the letters consecutive runs of slots in the order F, M, G, X. For X3/G3-M3+F2 the F2
    // slot is 0, M3 is 1, G3 is 2 and X3 is 3, so m_values gets four entries. The evaluator can be
    // made only after this loop, once the slot list is complete.
    SectionExpression(LibHolder& morvath, const std::string& text) {
        const auto exprtoI = morvath.find<ExprtoIFn>("Fun_ExprtoI");
        tess::expr::SlotList slots;
        int64_t next = 0;
        for (Letter* l : {&m_f, &m_m, &m_g, &m_x}) {
            // A stray letter stays in the text, where Morvath reads it as 0.
            tess::expr::listReferences(exprtoI, text, l->mark, l->columns);
            // Has to be stored before next moves past this letter's slots, because set() finds a
            // value at first + k.
            l->first = next;
            next = tess::expr::addColumnSlots(slots, l->columns, l->mark, next);
        }
        m_values.assign(static_cast<size_t>(next), 0.0);
        m_evaluate = std::make_unique<tess::expr::RowEvaluator>(morvath.handle(), text, slots);
    }

    bool needsSpread() const { return !m_m.columns.empty() || !m_g.columns.empty(); }
    const tess::expr::ColumnList& spreadColumns() const { return m_spreadColumns; }

    // The section's first data row, split.
    void takeFirstRow(IDataReader& r) {
        // F0 is the number of the first row, hence 1. The F slots keep these values until the next
        // section's first row replaces them.
        for (size_t k = 0; k < m_f.columns.size(); ++k)
            set(m_f, k, m_f.columns[k] == 0 ? 1.0 : fieldValue(r, fieldIndex(m_f.columns[k])));
    }

    // Every data row of the section, split, for the means and spans.
    void addToSpread(IDataReader& r) {
        // Empty sums mean that a new section begins, since closeSpread clears them at the end of
        // the previous one. M and G share one sorted list without duplicates: M3, G5 and G3 give
        // columns 3 and 5, so a column used by both letters is read and summed once per row.
        if (m_sums.empty()) {
            std::vector<int64_t> all(m_m.columns.begin(), m_m.columns.end());
            all.insert(all.end(), m_g.columns.begin(), m_g.columns.end());
            std::sort(all.begin(), all.end());
            all.erase(std::unique(all.begin(), all.end()), all.end());
            m_spreadColumns.assign(all.begin(), all.end());
            m_sums.assign(all.size(), 0.0);
            m_mins.assign(all.size(), 1e300);
            m_maxs.assign(all.size(), -1e300);
        }
        for (size_t k = 0; k < m_spreadColumns.size(); ++k) {
            // A field the row lacks reads 0.
            const double v = fieldValue(r, fieldIndex(m_spreadColumns[k]));
            m_sums[k] += v;
            m_mins[k] = std::min(m_mins[k], v);
            m_maxs[k] = std::max(m_maxs[k], v);
        }
        // Overwritten on each row, so the last row decides. If it has 4 fields, closeSpread gives
        // 0 for M5 even where earlier rows had a fifth field.
        m_lastFields = r.GetFieldCount();
    }

    // After the section's rows: M and G of columns 1 to the last row's
    // field count, each as its "%.16lf" text reads; M0 and G0 from count.
    void closeSpread(int64_t count) {
        auto valueOf = [&](int64_t column, bool mean) {
            if (column == 0) return static_cast<double>(mean ? (count + 1) / 2 : count - 1);
            // The test of count also protects the lookup below: in a section without rows
            // addToSpread never ran, and the sums are empty.
            if (count == 0 || column > m_lastFields) return 0.0;
            // The binary search relies on the sorted order made in addToSpread. With columns 3 and
            // 5, column 5 is found at index 1.
            const size_t k = static_cast<size_t>(
                std::lower_bound(m_spreadColumns.begin(), m_spreadColumns.end(), column) - m_spreadColumns.begin());
            return tess::roundAsPrinted(mean ? m_sums[k] / static_cast<double>(count) : m_maxs[k] - m_mins[k], 16);
        };
        for (size_t k = 0; k < m_m.columns.size(); ++k) set(m_m, k, valueOf(m_m.columns[k], true));
        for (size_t k = 0; k < m_g.columns.size(); ++k) set(m_g, k, valueOf(m_g.columns[k], false));
        // Clearing the sums is what makes addToSpread start afresh in the next section; without it
        // the totals would run on from one section to another.
        m_sums.clear();
        m_lastFields = 0;
    }

    // The value on a row of the section, split; i its number from 1.
    double operator()(IDataReader& r, int64_t i) {
        // Only the X slots change from row to row. The F, M and G slots must already hold this
        // section's values, so takeFirstRow and closeSpread have to come before the first call.
        for (size_t k = 0; k < m_x.columns.size(); ++k)
            set(m_x, k, m_x.columns[k] == 0 ? static_cast<double>(i) : fieldValue(r, fieldIndex(m_x.columns[k])));
        return (*m_evaluate)(m_values);
    }

private:
    // The k-th entry of columns belongs to slot first + k of m_values.
    struct Letter {
        char mark;
        tess::expr::ColumnList columns;
        int64_t first = 0;
    };
    void set(const Letter& l, size_t k, double v) { m_values[static_cast<size_t>(l.first) + k] = v; }

    Letter m_f{'F', {}}, m_m{'M', {}}, m_g{'G', {}}, m_x{'X', {}};
    std::vector<double> m_values;
    // Held by pointer because the constructor can build it only after collecting the slots in its
    // body.
    std::unique_ptr<tess::expr::RowEvaluator> m_evaluate;
    tess::expr::ColumnList m_spreadColumns;
    std::vector<double> m_sums, m_mins, m_maxs;
    int64_t m_lastFields = 0;
};

// What one configuration line asks of its data files.
struct LineQuantity {
    // Null unless the kind is Expression; the first reading tests it before gathering F, M and G.
    std::unique_ptr<SectionExpression> expression;
    // This and the four below are field indexes that have already gone through fieldIndex, ready
    // for fieldValue.
    int column = 0;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

}  // namespace

bool runMergeStatic(const MergeStaticParams& p, tess::Feedback& feedback) {
    Operation op("Fun_MergeStatic", feedback);
    if (!op.bindPenwold(true)) return false;
    ReaderHolder<IDataReader> config(op.newReader());
    if (!config || !config->Open(p.configPath.c_str())) {
        op.fail(op.texts().openFailed);
        return false;
    }
    LibHolder morvath("Morvath.dll");
    // Checked for all three kinds, even those that evaluate no expression, and before the output
    // is created, so a missing library ends the run before there is a result file.
    if (!morvath.find<ExprtoVFn>("Fun_ExprtoV") || !morvath.find<ExprtoSFn>("Fun_ExprtoS") ||
        !morvath.find<ExprtoIFn>("Fun_ExprtoI")) {
        op.fail(kMorvathMissingText);
        return false;
    }
    tess::OutputFile out;
    if (!op.createOutput(out, tess::outputPathFor(p.configPath, "_Static"), {p.configPath})) return false;
    const char mark = config->GetMark();
    out.write(config->GetHeader());

    const bool fromStart = p.errorMode == ErrorMode::FromStart;
    ValueSetStats stats(ClosingForm::A);
    int64_t j = 0;
    if (config->MoveFirst()) {
        // A continue in this loop still runs MoveNext, so a blank line is stepped over and not
        // read again.
        do {
            IDataReader& c = *config.get();
            c.SplitLine();
            if (c.GetFieldCount() == 0) {  // a blank line ends the block
                j = 0;
                continue;
            }
            // Counts the lines of the current block; the value 1 makes the line below write the
            // table's title.
            ++j;
            const std::string file = tess::resolveListEntry(c.GetField(p.fileColumn), p.configPath,
                                                            tess::ListEntryRule::ListFolder);
            LineQuantity q;
            switch (p.kind) {
            case MergeQuantity::Expression:
                q.expression = std::make_unique<SectionExpression>(morvath, c.GetField(p.quantityColumn));
                break;
            case MergeQuantity::Column: q.column = fieldIndex(tess::toInteger(c.GetField(p.quantityColumn))); break;
            case MergeQuantity::PositionError:
                q.x1 = fieldIndex(tess::toInteger(c.GetField(p.x1Column)));
                q.y1 = fieldIndex(tess::toInteger(c.GetField(p.y1Column)));
                q.x2 = fieldIndex(tess::toInteger(c.GetField(p.x2Column)));
                q.y2 = fieldIndex(tess::toInteger(c.GetField(p.y2Column)));
                break;
            }
            // Two steps lead to the data column: if t.column is 4 and field 4 of this line holds
            // 7, the condition tests data column 7. The source is p.conditionColumns, which stays
            // as it was set, so one line's move does not affect the next.
            if (p.meets && p.retarget) {
                const ConditionTarget& t = p.conditionColumns;
                p.retarget({static_cast<int>(tess::toInteger(c.GetField(t.column))),
                            static_cast<int>(tess::toInteger(c.GetField(t.secondColumn))),
                            c.GetField(fieldIndex(tess::toInteger(t.expression)))});
            }
            // Written before the line's files are opened, so the title stands even if they give no
            // sections. The names on the block's later lines are not used.
            if (j == 1)
                out.write("\r\n\r\n" + std::string(1, mark) + " " + c.GetField(p.nameColumn) + "\r\n" +
                          std::string(1, mark) + " File Num Min Max Gap Sum Mean Std Rms\r\n");

            const bool walked = op.forEachInput(file, Inputs::FileSet, [&](Input& in) {
                IDataReader& r = in.reader;
                const std::string title = fileLabel(in.path);
                r.MoveToTop();
                r.SplitLine();
                // Copied into a string now, because the walker below moves the reader on.
                const std::string headerName = r.GetHeaderCount() < 2 ? title : std::string(r.GetField(2));
                SectionWalker walk(r, title, [&] { return op.newReader(); });
                while (walk.nextSection()) {
                    // The first reading: the row count, the first row, the
                    // means and spans; none of them minds the conditions.
                    int64_t count = 0;
                    // The first row's P2, the fixed origin for ErrorMode::FromStart.
                    double refX = 0, refY = 0;
                    const bool spread = q.expression && q.expression->needsSpread();
                    while (walk.nextRow()) {
                        if (++count == 1) {
                            if (q.expression) q.expression->takeFirstRow(r);
                            refX = fieldValue(r, q.x2);
                            refY = fieldValue(r, q.y2);
                        }
                        if (spread) q.expression->addToSpread(r);
                    }
                    if (spread) q.expression->closeSpread(count);
                    // Asked after the first reading has run to the section's end and before
                    // rewind, as endedAtComment concerns how that reading stopped.
                    const std::string label =
                        !walk.isFirst() ? walk.name() : walk.endedAtComment() ? headerName : title;

                    stats.Reset();
                    // A section without rows skips the second reading but still gets its line in
                    // the table, from statistics that were reset and closed with nothing added.
                    if (count > 0 && !walk.rewind()) {
                        op.fail(op.texts().openFailed);
                        return false;
                    }
                    // The index i counts rejected rows too, so X0 and the row condition see the
                    // row's place in the section and not its place among the accepted rows.
                    for (int64_t i = 1; count > 0 && walk.nextRow(); ++i) {
                        if (p.meets && !p.meets(i, r.GetLine(), count)) continue;
                        double v = 0;
                        switch (p.kind) {
                        case MergeQuantity::Expression: v = (*q.expression)(r, i); break;
                        case MergeQuantity::Column: v = fieldValue(r, q.column); break;
                        case MergeQuantity::PositionError:
                            // From the start, each row's P2 is measured against the first row's
                            // P2; otherwise against P1 of the same row.
                            v = Separation(p.mode, fromStart ? refX : fieldValue(r, q.x1),
                                           fromStart ? refY : fieldValue(r, q.y1), fieldValue(r, q.x2),
                                           fieldValue(r, q.y2));
                            break;
                        }
                        // The value condition and the statistics both see the scaled value: with a
                        // gain of 60, 0.5 is tested and added as 30.
                        v *= p.gain;
                        if (p.accepts && !p.accepts(v)) continue;
                        stats.Add(v);
                    }
                    stats.Close();
                    std::string line = label;
                    // The order has to match the column names in the block's title.
                    for (StatKind k : {StatKind::Num, StatKind::Min, StatKind::Max, StatKind::MaxMinusMin, StatKind::Sum,
                                       StatKind::Mean, StatKind::Std, StatKind::Rms})
                        appendStatistic(line, stats, k, p.decimals);
                    line += "\r\n";
                    if (!out.write(line)) return op.closeOutput(out);
                }
                return true;
            });
            if (!walked) return false;
        } while (config->MoveNext());
    }
    return op.closeOutput(out);
}

}  // namespace brackwell
