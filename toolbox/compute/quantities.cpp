/*
 * Carries the statistics' quantities from the user's choice to summary text. buildQuantities makes
 * the list, from the configuration file or from the single quantity in the source.
 * QuantityValues::prepare copies that list and sizes its own vectors to match, so index k means
 * the same quantity in each of them. takeReference and evaluate then read the fields of whichever
 * row the caller last split, so SplitLine has to come before them. StatSummary turns the finished
 * sets into lines and shares only the names with the rest, through the title.
 */
#include "toolbox/compute/quantities.h"

#include <algorithm>

#include "libs/common/command.h"
#include "libs/expr/expr.h"
#include "libs/reader/plain_text.h"
#include "toolbox/compute/column_picks.h"
#include "toolbox/compute/row_values.h"

namespace brackwell {
namespace {

// Relies on the order of the enum: the kinds read from a configuration file stand before
// SingleColumn, the single ones from it on. A new kind has to be placed on the right side.
bool isSingle(QuantityKind kind) { return kind >= QuantityKind::SingleColumn; }

bool measuresPositionError(QuantityKind kind) {
    return kind == QuantityKind::PositionError || kind == QuantityKind::SinglePositionError;
}

bool measuresExpression(QuantityKind kind) {
    return kind == QuantityKind::Expression || kind == QuantityKind::SingleExpression;
}

// Field `column` of the row last split, read as atof reads it.
double valueOfColumn(IDataReader& reader, int64_t column) { return fieldValue(reader, fieldIndex(column)); }

// The configuration lines of source's file, each made a quantity.
bool readConfiguration(const Operation& op, const QuantitySource& s, std::vector<Quantity>& quantities) {
    ReaderHolder<IDataReader> config(op.newReader());
    if (!config || !config->Open(s.configPath.c_str())) {
        op.fail(kConfigOpenFailedText);
        return false;
    }
    IDataReader& r = *config.get();
    const char mark = r.GetMark();
    // A file that opens but has no rows is no failure: the list stays empty, and evaluate then
    // returns an empty vector.
    if (!r.MoveFirst()) return true;
    do {
        r.SplitLine();
        // In a do-while, continue goes to the MoveNext test, so a skipped line still advances the
        // reader.
        if (r.GetFieldCount() < 1 || *r.GetLine() == mark) continue;
        auto column = [&](int k) { return tess::columnFromPickerText(r.GetField(k)); };
        Quantity q;
        q.name = r.GetField(s.nameColumn);
        // The same field is taken both as a column number and as expression text, whatever the
        // kind; evaluate later uses only the one its kind calls for.
        q.valueColumn = column(s.valueColumn);
        q.expression = r.GetField(s.valueColumn);
        q.x1Column = column(s.x1Column);
        q.y1Column = column(s.y1Column);
        q.x2Column = column(s.x2Column);
        q.y2Column = column(s.y2Column);
        quantities.push_back(std::move(q));
    } while (r.MoveNext());
    return true;
}

}  // namespace

QuantityKind quantityKindOf(int64_t item, QuantityKind last) {
    // With last = SinglePositionError (5), item 5 is kept, while 6 and 0 both become
    // PositionError.
    return item >= 1 && item <= static_cast<int64_t>(last) ? static_cast<QuantityKind>(item)
                                                           : QuantityKind::PositionError;
}

ErrorMode errorModeOf(int64_t item) { return item == 2 ? ErrorMode::FromStart : ErrorMode::Absolute; }

bool buildQuantities(const Operation& op, const QuantitySource& source, IDataReader& chosen,
                     std::vector<Quantity>& quantities) {
    quantities.clear();
    if (!isSingle(source.kind)) return readConfiguration(op, source, quantities);
    Quantity q = source.single;
    if (source.kind == QuantityKind::SingleColumn) {
        // The header has to be split first, since GetField reads from the line last split.
        chosen.SplitHeader();
        q.name = q.valueColumn == 0 ? "row" : chosen.GetField(q.valueColumn);
    }
    quantities.push_back(std::move(q));
    return true;
}

// ------------------------------------------------------------ values

// An expression over the row's fields, each referenced column one operand.
struct QuantityValues::Expression {
    tess::expr::ColumnList columns;
    std::unique_ptr<tess::expr::RowEvaluator> evaluate;
    std::vector<double> operands;
};

// Defaulted here and not in the header, because destroying the Expression pointers needs the
// complete type defined above.
QuantityValues::QuantityValues() = default;
QuantityValues::~QuantityValues() = default;

// After false for an expression kind m_expressions is empty while m_quantities is not, so
// evaluate, which indexes both by k, must not be called.
bool QuantityValues::prepare(const QuantitySource& source, const std::vector<Quantity>& quantities, double gain) {
    m_kind = source.kind;
    m_mode = source.mode;
    m_errorMode = source.errorMode;
    m_gain = gain;
    m_quantities = quantities;
    m_references.assign(quantities.size(), Point{});
    m_values.assign(quantities.size(), 0.0);
    // Emptied before the library holder is replaced below, as the old evaluators were built on the
    // old holder's handle.
    m_expressions.clear();
    if (!measuresExpression(m_kind)) return true;

    m_morvath = std::make_unique<LibHolder>("Morvath.dll");
    const auto exprtoI = m_morvath->find<ExprtoIFn>("Fun_ExprtoI");
    if (!exprtoI || !m_morvath->find<ExprtoVFn>("Fun_ExprtoV")) return false;
    for (const Quantity& q : m_quantities) {
        auto e = std::make_unique<Expression>();
        // A stray X stays in the text, where Morvath reads it as 0.
        tess::expr::listReferences(exprtoI, q.expression, 'X', e->columns);
        tess::expr::SlotList slots;
        // One operand per slot, in the order of e->columns; evaluate fills them by the same index.
        e->operands.assign(static_cast<size_t>(tess::expr::addColumnSlots(slots, e->columns, 'X', 0)), 0.0);
        e->evaluate = std::make_unique<tess::expr::RowEvaluator>(m_morvath->handle(), q.expression, slots);
        m_expressions.push_back(std::move(e));
    }
    return true;
}

// Needed again for each file: the references stay until overwritten, so a file without this call
// would be measured from the previous file's start.
void QuantityValues::takeReference(IDataReader& reader) {
    if (!measuresPositionError(m_kind) || m_errorMode != ErrorMode::FromStart) return;
    for (size_t k = 0; k < m_quantities.size(); ++k)
        m_references[k] = {valueOfColumn(reader, m_quantities[k].x2Column),
                           valueOfColumn(reader, m_quantities[k].y2Column)};
}

const std::vector<double>& QuantityValues::evaluate(IDataReader& reader, int64_t row) {
    for (size_t k = 0; k < m_quantities.size(); ++k) {
        const Quantity& q = m_quantities[k];
        double v;
        if (measuresPositionError(m_kind)) {
            const Point p1 = m_errorMode == ErrorMode::FromStart
                                 ? m_references[k]
                                 : Point{valueOfColumn(reader, q.x1Column), valueOfColumn(reader, q.y1Column)};
            v = Separation(m_mode, p1.x, p1.y, valueOfColumn(reader, q.x2Column), valueOfColumn(reader, q.y2Column));
        } else if (measuresExpression(m_kind)) {
            // The fields as the reader splits them (commas too), X0 the row's number.
            Expression& e = *m_expressions[k];
            // Operand j belongs to columns[j]: with columns 0 and 3 on row 7, the operands are 7
            // and the value of field 3.
            for (size_t j = 0; j < e.columns.size(); ++j)
                e.operands[j] = e.columns[j] == 0 ? static_cast<double>(row) : valueOfColumn(reader, e.columns[j]);
            v = (*e.evaluate)(e.operands);
        } else {
            v = valueOfColumn(reader, q.valueColumn);
        }
        // The gain scales the finished result, so for a position error it multiplies the distance
        // and not the coordinates.
        m_values[k] = v * m_gain;
    }
    return m_values;
}

// ------------------------------------------------------------ summary

std::string titleLine(char mark, std::string_view first, const std::vector<Quantity>& quantities) {
    std::string line(1, mark);
    line += first;
    // One quantity A gives " A"; A and B give " A_1 B_2"; an empty list adds nothing after first.
    if (quantities.size() == 1) return line + " " + quantities.front().name;
    return line + numberedNames(quantities);
}

std::string numberedNames(const std::vector<Quantity>& quantities) {
    std::string names;
    for (size_t k = 0; k < quantities.size(); ++k) names += " " + quantities[k].name + "_" + std::to_string(k + 1);
    return names;
}

std::string fileLabel(std::string_view path) {
    std::string label(tess::fileTitleOf(path));
    std::replace(label.begin(), label.end(), ' ', '_');
    return label;
}

StatSummary::StatSummary(StatKind kind, int64_t decimals, char mark, std::string title)
    : m_kind(kind), m_decimals(decimals), m_mark(mark), m_title(std::move(title)) {
    // For a single statistic m_blocks stays empty, which is why tail returns "" without testing
    // the kind.
    if (m_kind == StatKind::All) m_blocks.resize(std::size(kAllStatKinds));
}

std::string StatSummary::head() const { return m_kind == StatKind::All ? std::string() : heading(m_kind); }

std::string StatSummary::line(std::string_view label, const std::vector<ValueSetStats>& stats) {
    auto lineOf = [&](StatKind kind) {
        std::string line(label);
        for (const ValueSetStats& s : stats) appendStatistic(line, s, kind, m_decimals);
        return line + "\r\n";
    };
    if (m_kind != StatKind::All) return lineOf(m_kind);
    // The sets are turned into text at once, one line for each block, so the caller may reset and
    // reuse them after this call.
    for (size_t b = 0; b < m_blocks.size(); ++b) m_blocks[b] += lineOf(kAllStatKinds[b]);
    return {};
}

std::string StatSummary::tail() const {
    std::string text;
    for (size_t b = 0; b < m_blocks.size(); ++b) {
        // Each block already ends its last line, so this extra line end shows as the empty line
        // between two blocks.
        if (b > 0) text += "\r\n";
        text += heading(kAllStatKinds[b]) + m_blocks[b];
    }
    return text;
}

std::string StatSummary::heading(StatKind kind) const {
    std::string text(1, m_mark);
    text += ' ';
    text += statKindName(kind);
    return text + "\r\n" + m_title + "\r\n";
}

}  // namespace brackwell
