#pragma once
// Substitute and evaluate: the one routine by which every command turns an
// expression and the values of a row into a number. Each value goes into
// the text as one parenthesised operand, so X1^2 with X1 = -3 is (-3)^2 = 9
// and 2*X1 is 2*(-3), never the -3^2 = -9 that the bare text would give.
//
// Values the command has read as numbers (the recursive columns, the column
// operations):
//
//   LibHolder morvath("Morvath.dll");
//   auto exprtoI = morvath.find<ExprtoIFn>("Fun_ExprtoI");
//   tess::expr::ColumnList x;
//   if (!tess::expr::listReferences(exprtoI, expr, 'X', x)) { /* "表达式错误!" */ }
//   tess::expr::SlotList slots;
//   std::int64_t count = tess::expr::addColumnSlots(slots, x, 'X', 0);  // X columns: slots 0..
//   slots.add("Y", count++);                                            // then a bare letter
//   tess::expr::RowEvaluator evaluate(morvath, expr, slots);
//   std::vector<double> values(count);
//   ... per row: fill values; double v = evaluate(values);
//
// Field texts put in as they stand (the toolbox's column expressions): the
// references of several letters, each letter reading its own row.
//
//   tess::expr::FieldExpression e(morvath, "X1-P1", "PX");  // P before X
//   tess::expr::RowFields previous(prevLine, r - 1), current(line, r);
//   const tess::expr::RowFields* rows[] = {&previous, &current};
//   double v = e(rows);
//
// The value is always that of Fun_ExprtoV on the substituted text. Where
// Morvath offers the compiled form, the expression is read once and every
// row is evaluated on it, field texts that are no number going in as the
// operands they are (only the text of such an operand is read per row); it
// gives the same value, so callers never see which ran. A row that lacks a
// referenced field, or whose text the compiled form cannot stand for (its
// parentheses unbalanced), goes through the substituted text.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "libs/common/library.h"
#include "libs/common/number.h"
#include "libs/expr/expr.h"
#include "libs/expr/references.h"

namespace tess::expr {

// Fun_ExprtoI as every caller uses it: the list is given 100 entries before
// the call and a list left as it was means no column is named. The entries
// are -1, which no reference can be, so an expression that names exactly 100
// columns is not taken for one that names none. columns ends up holding the
// referenced columns, ascending, or nothing. False when the text holds a
// stray mark (or exprtoI is null).
inline bool listReferences(ExprtoIFn exprtoI, const std::string& expr, char mark, ColumnList& columns) {
    columns.assign(100, -1);
    const bool ok = exprtoI != nullptr && exprtoI(expr.c_str(), &columns, mark);
    if (!columns.empty() && columns.front() < 0) columns.clear();
    return ok;
}

// Gives each listed column of one mark a slot of its own, first + its index in
// the list, and records the replacements highest column first (so X1 never
// replaces the front of X12). Returns the next free slot. Slots follow the
// list rather than the column numbers, so X100000 needs one value, not
// a hundred thousand.
inline std::int64_t addColumnSlots(SlotList& slots, const ColumnList& columns, char mark, std::int64_t first) {
    for (std::size_t i = columns.size(); i-- > 0;)
        slots.add(referenceText(mark, columns[i]), first + static_cast<std::int64_t>(i));
    return first + static_cast<std::int64_t>(columns.size());
}

// An expression cut into pieces (expr.h), evaluated with one value per slot,
// each put in as "(" value ")".
class OperandExpression {
public:
    explicit OperandExpression(LibHandle morvath, Pieces pieces = {}, bool compile = true)
        : m_pieces(std::move(pieces)), m_exprtoV(findExportAs<ExprtoVFn>(morvath, "Fun_ExprtoV")) {
        for (const Piece& p : m_pieces) m_slots = std::max(m_slots, p.slot + 1);
        if (compile) this->compile(morvath);
    }
    OperandExpression(const OperandExpression&) = delete;
    OperandExpression& operator=(const OperandExpression&) = delete;

    // Fun_ExprtoV is there: without it nothing can be evaluated.
    bool valid() const { return m_exprtoV != nullptr; }
    bool compiled() const { return m_compiled != nullptr; }
    std::int64_t slots() const { return m_slots; }
    const Pieces& pieces() const { return m_pieces; }

    // The text with each slot's text as one operand; a slot whose textOf is
    // empty (nullopt) keeps the reference as written.
    template <typename TextOf>
    std::string text(TextOf&& textOf) const {
        std::string out;
        for (const Piece& p : m_pieces) {
            if (p.slot < 0) {
                out += p.text;
                continue;
            }
            const std::optional<std::string_view> value = textOf(p.slot);
            if (!value) {
                out += p.text;
                continue;
            }
            out += '(';
            out += *value;
            out += ')';
        }
        return out;
    }

    double evaluateText(const std::string& text) const { return m_exprtoV ? m_exprtoV(text.c_str()) : 0.0; }

    // Whether the compiled form takes texts in place of values (below).
    bool takesTexts() const { return m_compiled && m_compiled->takesTexts(); }
    // values holds slots() numbers, texts (when not null) per slot a text
    // that goes in as its operand instead (null: the value): the value of
    // the text with every slot written in, read once for all rows wherever
    // the texts let it. Only when takesTexts.
    double operator()(const double* values, const char* const* texts) const {
        if (m_slots > 0 && !values) return 0.0;
        return (*m_compiled)(values, texts, m_slots);
    }

    // Every slot a number (values holds slots() of them): the compiled form,
    // or the text with each value as valueText writes it.
    double operator()(const double* values) const {
        if (m_slots > 0 && !values) return 0.0;
        if (m_compiled) return (*m_compiled)(values, m_slots);
        return evaluateText(text([&](std::int64_t slot) -> std::optional<std::string_view> {
            m_written = valueText(values[slot]);
            return std::string_view(m_written);
        }));
    }

private:
    // Morvath's compiled form replaces patterns by bare values; the operand's
    // parentheses are put into the text around a placeholder that no text of
    // the expression holds, and the placeholder is the pattern.
    void compile(LibHandle morvath) {
        std::string placeholders;
        SlotList list;
        for (const Piece& p : m_pieces) {
            if (p.slot < 0) {
                if (p.text.find('\x01') != std::string::npos) return;  // never taken for a placeholder
                placeholders += p.text;
                continue;
            }
            const std::string name = "\x01" + std::to_string(p.slot) + "\x02";
            placeholders += "(" + name + ")";
            list.add(name, p.slot);
        }
        m_compiled = std::make_unique<CompiledExpression>(morvath, placeholders.c_str(), list);
        if (!m_compiled->valid()) m_compiled.reset();
    }

    Pieces m_pieces;
    std::int64_t m_slots = 0;
    ExprtoVFn m_exprtoV;
    std::unique_ptr<CompiledExpression> m_compiled;
    mutable std::string m_written;
};

// An expression over values read as numbers, replaced in the order the slot
// list gives (a pattern never matches inside a value already put in).
class RowEvaluator {
public:
    // Text: always substitute into the text and call Fun_ExprtoV (for
    // comparing the two forms); Fastest: the compiled form when Morvath has it.
    enum class Path { Fastest, Text };

    RowEvaluator(LibHandle morvath, const std::string& expr, const SlotList& slots, Path path = Path::Fastest)
        : m_program(morvath, piecesOf(expr, slots.replacements()), path == Path::Fastest) {}
    RowEvaluator(const RowEvaluator&) = delete;
    RowEvaluator& operator=(const RowEvaluator&) = delete;

    bool valid() const { return m_program.valid(); }
    bool compiled() const { return m_program.compiled(); }

    // values must hold every slot named; with fewer the value is 0, as the
    // compiled form gives.
    double operator()(const double* values, std::int64_t count) const {
        if (count < m_program.slots()) return 0.0;
        return m_program(values);
    }
    double operator()(const std::vector<double>& values) const {
        return (*this)(values.data(), static_cast<std::int64_t>(values.size()));
    }

private:
    OperandExpression m_program;
};

// An expression over the columns of one row, each reference of the mark
// (the mark and a column number, 0 the row number) the value of that column
// as the caller reads it, one operand each (the plots of expressions over
// any columns).
//
//   tess::expr::ColumnExpression x;
//   if (!x.bind(morvath, exprtoI, "X3-X1", 'X')) { /* "表达式错误!" */ }
//   double v = x([&](std::int64_t column) { return valueOfColumn(column); });
class ColumnExpression {
public:
    // False when the text holds a stray mark (or exprtoI is null).
    bool bind(LibHandle morvath, ExprtoIFn exprtoI, const std::string& expr, char mark) {
        if (!listReferences(exprtoI, expr, mark, m_columns)) return false;
        SlotList slots;
        m_values.assign(static_cast<std::size_t>(addColumnSlots(slots, m_columns, mark, 0)), 0.0);
        m_evaluate = std::make_unique<RowEvaluator>(morvath, expr, slots);
        return true;
    }

    // The referenced columns, ascending; empty when the text names none.
    const ColumnList& columns() const { return m_columns; }

    // valueOf(column) for every referenced column; 0 before bind succeeded.
    template <typename ValueOf>
    double operator()(ValueOf&& valueOf) {
        if (!m_evaluate) return 0.0;
        for (std::size_t k = 0; k < m_columns.size(); ++k) m_values[k] = valueOf(m_columns[k]);
        return (*m_evaluate)(m_values);
    }

private:
    ColumnList m_columns;
    std::vector<double> m_values;
    std::unique_ptr<RowEvaluator> m_evaluate;
};

// The text of an expression with each listed column's reference (whole, as
// referenceAt reads it) replaced by valueOf(column) as valueText writes it, one
// operand each; valueOf(0) is asked for the row number when column 0 is listed.
template <typename ValueOf>
std::string substituteReferences(std::string_view expr, const ColumnList& columns, char mark, ValueOf&& valueOf) {
    std::string out;
    std::size_t from = 0;
    for (std::size_t at = expr.find(mark); at != std::string_view::npos; at = expr.find(mark, at + 1)) {
        const ReferenceAt ref = referenceAt(expr, at);
        if (ref.column < 0 || !std::binary_search(columns.begin(), columns.end(), ref.column)) continue;
        out.append(expr, from, at - from);
        out += '(';
        out += valueText(valueOf(ref.column));
        out += ')';
        from = at + ref.length;
        at = from - 1;
    }
    out.append(expr, from, std::string_view::npos);
    return out;
}

// ---------------------------------------------------------------- field texts

// The texts a letter's references read from one row: field k (from 1) the
// k-th token of the row split at runs of blanks and TABs (commas stay inside
// a field), field 0 the row number as "%ld" writes it.
class RowFields {
public:
    RowFields() = default;
    RowFields(std::string_view row, std::int64_t number) { assign(row, number); }

    void assign(std::string_view row, std::int64_t number) {
        m_row.assign(row);
        m_number = std::to_string(number);
        m_fields.clear();
        for (std::size_t at = 0; at < m_row.size();) {
            at = m_row.find_first_not_of(" \t", at);
            if (at == std::string::npos) break;
            const std::size_t end = std::min(m_row.find_first_of(" \t", at), m_row.size());
            m_fields.emplace_back(at, end - at);
            at = end;
        }
    }

    std::int64_t count() const { return static_cast<std::int64_t>(m_fields.size()); }

    // Field k, or nothing for k beyond the row's fields.
    std::optional<std::string_view> text(std::int64_t k) const {
        if (k == 0) return std::string_view(m_number);
        if (k < 0 || k > count()) return std::nullopt;
        const auto [at, length] = m_fields[static_cast<std::size_t>(k - 1)];
        return std::string_view(m_row).substr(at, length);
    }

private:
    std::string m_row;
    std::string m_number;
    std::vector<std::pair<std::size_t, std::size_t>> m_fields;
};

// An expression whose references of each letter of marks (whole references,
// as referenceAt reads them) take the field texts of that letter's row (a
// number as the value it reads as, any other text as it stands), and
// whose bare letter (when not 0) stands wherever it occurs for a text of its
// own. The whole expression is read once, from left to right, so a text put
// in is never looked at again. A reference whose row lacks the field stays
// in the text as written, where Morvath cannot read it (0).
class FieldExpression {
public:
    FieldExpression(LibHandle morvath, std::string_view expr, std::string marks, char bare = 0)
        : m_marks(std::move(marks)), m_bare(bare), m_program(morvath, cut(expr)) {
        m_values.resize(m_refs.size());
        m_texts.resize(m_refs.size());
        m_textOf.resize(m_refs.size());
    }
    FieldExpression(const FieldExpression&) = delete;
    FieldExpression& operator=(const FieldExpression&) = delete;

    bool valid() const { return m_program.valid(); }
    bool compiled() const { return m_program.compiled(); }

    // Whether a reference of mark (or the bare letter itself) occurs.
    bool refersTo(char mark) const {
        return std::any_of(m_refs.begin(), m_refs.end(), [&](const Ref& r) { return letterOf(r) == mark; });
    }

    // rows[i] is the row of the letter marks[i]; a null row leaves that
    // letter's references as written. bare is the bare letter's text. A text
    // that is a plain number goes in as valueText writes its value, which is
    // what the compiled form reads: the two agree even where parentheses of
    // the expression meet the operand's own ("X1)(X2").
    std::string text(const RowFields* const* rows, std::string_view bare = {}) const {
        return m_program.text([&](std::int64_t slot) -> std::optional<std::string_view> {
            std::optional<std::string_view> t = textOf(m_refs[static_cast<std::size_t>(slot)], rows, bare);
            double value = 0.0;
            if (!t || !plainNumber(*t, value)) return t;
            m_written = valueText(value);
            return std::string_view(m_written);
        });
    }

    double operator()(const RowFields* const* rows, std::string_view bare = {}) const {
        return evaluate(rows, bare, std::numeric_limits<std::size_t>::max()).value_or(0.0);
    }

    // The value, or nothing when it can be had only from the substituted
    // text (a reference whose row lacks the field) and that text would be
    // longer than longestText bytes. Plain numbers go into the compiled form
    // as the values the text of them reads as, and any other field text as
    // the operand it is in the text, so a row of texts is not read again as
    // a whole either.
    std::optional<double> evaluate(const RowFields* const* rows, std::string_view bare,
                                   std::size_t longestText) const {
        bool compiled = m_program.compiled();
        bool anyText = false;
        for (std::size_t i = 0; compiled && i < m_refs.size(); ++i) {
            const std::optional<std::string_view> t = textOf(m_refs[i], rows, bare);
            m_textOf[i] = nullptr;
            if (!t) {
                compiled = false;  // as written
            } else if (plainNumber(*t, m_values[i])) {
                // a number has no zero byte: the parse stops at one
            } else if (t->find('\0') != std::string_view::npos) {
                compiled = false;  // cut short by its zero byte
            } else {
                m_values[i] = 0.0;
                m_texts[i].assign(*t);
                m_textOf[i] = m_texts[i].c_str();
                anyText = true;
            }
        }
        if (compiled && !anyText) return m_program(m_values.data());
        if (compiled && m_program.takesTexts()) return m_program(m_values.data(), m_textOf.data());
        if (longestText != std::numeric_limits<std::size_t>::max() && textLength(rows, bare) > longestText)
            return std::nullopt;
        return m_program.evaluateText(text(rows, bare));
    }

    // The length of text(rows, bare), without writing it.
    std::size_t textLength(const RowFields* const* rows, std::string_view bare = {}) const {
        std::size_t length = 0;
        for (const Piece& p : m_program.pieces()) {
            if (p.slot < 0) {
                length += p.text.size();
                continue;
            }
            const std::optional<std::string_view> t = textOf(m_refs[static_cast<std::size_t>(p.slot)], rows, bare);
            double value = 0.0;
            if (!t) length += p.text.size();
            else if (plainNumber(*t, value)) length += valueText(value).size() + 2;
            else length += t->size() + 2;
        }
        return length;
    }

private:
    struct Ref {
        std::size_t letter;   // index into m_marks; m_marks.size() for the bare letter
        std::int64_t column;  // -1 for the bare letter
    };

    char letterOf(const Ref& r) const { return r.letter < m_marks.size() ? m_marks[r.letter] : m_bare; }

    std::optional<std::string_view> textOf(const Ref& r, const RowFields* const* rows, std::string_view bare) const {
        if (r.letter == m_marks.size()) return bare;
        const RowFields* row = rows ? rows[r.letter] : nullptr;
        return row ? row->text(r.column) : std::nullopt;
    }

    static bool plainNumber(std::string_view text, double& value) {
        const ParsedNumber n = parseNumber(text, NumberSyntax::Decimal);
        value = n.value;
        return n.length == text.size() && !text.empty() && std::isfinite(n.value);
    }

    Pieces cut(std::string_view expr) {
        Pieces pieces;
        std::string literal;
        auto place = [&](std::size_t letter, std::int64_t column, std::string_view written) {
            if (!literal.empty()) pieces.push_back(Piece{std::move(literal), -1});
            literal.clear();
            std::int64_t slot = 0;
            while (slot < static_cast<std::int64_t>(m_refs.size()) &&
                   !(m_refs[static_cast<std::size_t>(slot)].letter == letter &&
                     m_refs[static_cast<std::size_t>(slot)].column == column))
                ++slot;
            if (slot == static_cast<std::int64_t>(m_refs.size())) m_refs.push_back(Ref{letter, column});
            pieces.push_back(Piece{std::string(written), slot});
        };
        for (std::size_t at = 0; at < expr.size();) {
            const char c = expr[at];
            const std::size_t letter = m_marks.find(c);
            if (c != '\0' && letter != std::string::npos) {
                const ReferenceAt ref = referenceAt(expr, at);
                if (ref.column >= 0) {
                    place(letter, ref.column, expr.substr(at, ref.length));
                    at += ref.length;
                    continue;
                }
            } else if (m_bare != '\0' && c == m_bare) {
                place(m_marks.size(), -1, expr.substr(at, 1));
                ++at;
                continue;
            }
            literal += c;
            ++at;
        }
        if (!literal.empty()) pieces.push_back(Piece{std::move(literal), -1});
        return pieces;
    }

    std::string m_marks;
    char m_bare;
    std::vector<Ref> m_refs;  // per slot
    OperandExpression m_program;
    mutable std::vector<double> m_values;
    mutable std::vector<std::string> m_texts;   // per slot: a field text that is no number
    mutable std::vector<const char*> m_textOf;  // per slot: that text, or null for the value
    mutable std::string m_written;
};

}  // namespace tess::expr
