#pragma once
// Morvath: arithmetic over expression texts. Loaded by name ("Morvath.dll")
// and bound by export name:
//
//   LibHolder morvath("Morvath.dll");
//   auto exprtoV = morvath.find<ExprtoVFn>("Fun_ExprtoV");
//   auto exprtoI = morvath.find<ExprtoIFn>("Fun_ExprtoI");
//   tess::expr::ColumnList columns(100);  // 100 entries still there: no column named
//   if (!exprtoI(expr, &columns, 'X')) { /* "表达式错误!" */ }
//
// Callers put a row's values into an expression through row_eval.h, which
// makes each value one operand and evaluates through the compiled form where
// it can. The compiled form below is Morvath's own: it reads the expression
// once and gives exactly the value of the text with every replacement made,
// each value written as valueText writes it, sign and all.
//
// The grammar: numbers (1.5, 2d3), "pi", + - * / % ^, postfix !, parentheses,
// sin cos abs log exp asin acos sqrt atan2(y,x). Blanks and TABs are ignored.
// A piece the grammar does not accept counts as 0 and clears the success flag.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "libs/common/library.h"

namespace tess::expr {

// The column list Fun_ExprtoI fills: referenced column numbers, ascending,
// each once. Callers give it 100 entries before the call; when the expression
// names no column it is left exactly as it was.
using ColumnList = std::vector<std::int64_t>;

}  // namespace tess::expr

extern "C" {

// One text replacement a caller makes before evaluating: every occurrence of
// pattern is replaced by the value in slot `slot` of the row's values.
struct ExprSlot {
    const char* pattern;
    std::int64_t slot;
};

// A compiled expression, owned by Morvath; released with Fun_ExprFreeCompiled.
struct ExprProgram;

}  // extern "C"

// Value of a text; 0 for an empty or unrecognised text.
using ExprtoVFn = double (*)(const char* expr);
// As Fun_ExprtoV; clears *ok (when ok is not null) on the first unrecognised
// piece, and returns 0 at once when *ok is already 0.
using ExprtoVProFn = double (*)(const char* expr, char* ok);
// Lists the columns expr refers to with mark (mark followed by a column
// number); true when every mark in the text begins such a reference.
using ExprtoIFn = bool (*)(const char* expr, tess::expr::ColumnList* columns, char mark);
// Puts the raw fields of a row into expr (mark 0 = rowNumber, mark i = field i
// of row split at blanks and TABs, highest i first) and writes the text into
// out, which holds outSize bytes. Returns out, or null with out emptied when
// the text would not fit (evaluating null gives 0).
using ExprtoSFn = char* (*)(const char* expr, const char* row, std::int64_t rowNumber, char mark,
                            char* out, std::int64_t outSize);
// Names resolved while evaluating: a piece equal to names[i] is values[i].
using ExprtoVQovAFn = double (*)(const char* expr, char* ok, const char** names,
                                 const double* values, std::int64_t count);
// A piece mark k (k read by strtol, 0 <= k < count) is values[k].
using ExprtoVQovBFn = double (*)(const char* expr, char* ok, char mark, const double* values,
                                 std::int64_t count);
// A piece mark k is token k of row split at runs of seps, read as by atof.
using ExprtoVQovCFn = double (*)(const char* expr, char* ok, char mark, const char* row,
                                 const char* seps);
// Names and values given as texts split at runs of seps.
using ExprtoVQovDFn = double (*)(const char* expr, char* ok, const char* names,
                                 const char* values, const char* seps);
// X0 is rowNumber, X1.. the fields of row split at runs of seps.
using ExprtoVRowFn = double (*)(const char* expr, const char* row, std::int64_t rowNumber,
                                const char* seps);
// Reads expr once for the given replacements (applied in the order given, as
// the caller would apply them to the text). Null when a pattern is null, a slot
// is negative, or memory runs out.
using ExprCompileFn = ExprProgram* (*)(const char* expr, const ExprSlot* slots, std::int64_t count);
// The value Fun_ExprtoVPro would give for the text with every replacement made,
// each value written as valueText() writes it. values must hold every slot
// named at compile time; with fewer (or no program) the result is 0 and *ok
// is cleared.
using ExprEvalCompiledFn = double (*)(const ExprProgram* program, const double* values,
                                      std::int64_t count, char* ok);
// As Fun_ExprEvalCompiled, where texts (when not null) holds per slot a text
// put in the slot's place as written instead of its value (null: the value).
using ExprEvalCompiledTextFn = double (*)(const ExprProgram* program, const double* values,
                                          const char* const* texts, std::int64_t count, char* ok);
using ExprFreeCompiledFn = void (*)(ExprProgram* program);

namespace tess::expr {

// How a value is written into an expression: always signed, with sixteen
// decimals ("%+.16lf", the way values have always been written, so a
// reference that runs into neighbouring text reads as it always did) when
// that text reads back as the same double; otherwise the shortest text that
// reads back exactly, so 1e-18 stays 1e-18 and 2^60 keeps every digit. (The
// sign is taken in by the grammar: 2*-3 is -6.)
inline std::string valueText(double value) {
    char buf[400];  // the largest double written with 16 decimals fits
    char* p = buf;
    if (!std::signbit(value)) *p++ = '+';
    if (std::isfinite(value)) {
        auto fixed = std::to_chars(p, buf + sizeof buf, value, std::chars_format::fixed, 16);
        if (fixed.ec == std::errc()) {
            double back = 0;
            const char* digits = buf[0] == '+' ? buf + 1 : buf;
            auto read = std::from_chars(digits, fixed.ptr, back);
            if (read.ec == std::errc() && read.ptr == fixed.ptr && back == value)
                return std::string(buf, static_cast<std::size_t>(fixed.ptr - buf));
        }
    }
    p = std::to_chars(p, buf + sizeof buf, value).ptr;
    return std::string(buf, static_cast<std::size_t>(p - buf));
}

// Every occurrence of pattern, left to right, replaced by with.
inline std::string replaceAll(std::string_view text, std::string_view pattern, std::string_view with) {
    if (pattern.empty()) return std::string(text);
    std::string out;
    out.reserve(text.size());
    std::size_t from = 0;
    for (std::size_t at = text.find(pattern); at != std::string_view::npos;
         at = text.find(pattern, from)) {
        out.append(text, from, at - from);
        out.append(with);
        from = at + pattern.size();
    }
    out.append(text, from, std::string_view::npos);
    return out;
}

// The reference text of a column: mark followed by the number ("X12").
inline std::string referenceText(char mark, std::int64_t column) {
    return std::string(1, mark) + std::to_string(column);
}

// One text replacement: every occurrence of pattern stands for slot.
struct Replacement {
    std::string pattern;
    std::int64_t slot;
};

// A piece of an expression cut at the places where values go: literal text
// (slot < 0), or a place for the value of slot, text then holding what the
// value replaces.
struct Piece {
    std::string text;
    std::int64_t slot = -1;
};
using Pieces = std::vector<Piece>;

// The pieces that replacing each pattern in turn makes. A pattern is looked
// for only in the literal text the earlier ones left, never inside a place
// already cut out.
inline Pieces piecesOf(std::string_view expr, const std::vector<Replacement>& replacements) {
    Pieces pieces{Piece{std::string(expr), -1}};
    for (const Replacement& r : replacements) {
        if (r.pattern.empty()) continue;
        Pieces next;
        for (Piece& p : pieces) {
            if (p.slot >= 0) {
                next.push_back(std::move(p));
                continue;
            }
            std::size_t from = 0;
            for (std::size_t at = p.text.find(r.pattern); at != std::string::npos;
                 at = p.text.find(r.pattern, from)) {
                if (at > from) next.push_back(Piece{p.text.substr(from, at - from), -1});
                next.push_back(Piece{r.pattern, r.slot});
                from = at + r.pattern.size();
            }
            if (from < p.text.size()) next.push_back(Piece{p.text.substr(from), -1});
        }
        pieces = std::move(next);
    }
    return pieces;
}

// The replacements a compiled expression stands for, in the order made.
class SlotList {
public:
    // Each listed column, highest first; column k goes to slot base + k.
    void addReferences(const ColumnList& columns, char mark, std::int64_t base = 0) {
        for (auto it = columns.rbegin(); it != columns.rend(); ++it)
            add(referenceText(mark, *it), base + *it);
    }
    // A plain text (a bare letter such as "Y") replaced by one slot.
    void add(std::string pattern, std::int64_t slot) { m_replacements.push_back(Replacement{std::move(pattern), slot}); }
    const std::vector<Replacement>& replacements() const { return m_replacements; }
    std::vector<ExprSlot> slots() const {
        std::vector<ExprSlot> out;
        for (const Replacement& r : m_replacements) out.push_back(ExprSlot{r.pattern.c_str(), r.slot});
        return out;
    }

private:
    std::vector<Replacement> m_replacements;
};

// Owns one compiled expression of a loaded Morvath. Invalid (and evaluating
// to 0 with the flag cleared) when Morvath lacks the exports.
class CompiledExpression {
public:
    CompiledExpression(LibHandle morvath, const char* expr, const SlotList& slots)
        : m_eval(findExportAs<ExprEvalCompiledFn>(morvath, "Fun_ExprEvalCompiled")),
          m_evalText(findExportAs<ExprEvalCompiledTextFn>(morvath, "Fun_ExprEvalCompiledText")),
          m_free(findExportAs<ExprFreeCompiledFn>(morvath, "Fun_ExprFreeCompiled")) {
        auto compile = findExportAs<ExprCompileFn>(morvath, "Fun_ExprCompile");
        if (compile && m_eval && m_free) {
            std::vector<ExprSlot> list = slots.slots();
            m_program = compile(expr, list.data(), static_cast<std::int64_t>(list.size()));
        }
    }
    CompiledExpression(const CompiledExpression&) = delete;
    CompiledExpression& operator=(const CompiledExpression&) = delete;
    ~CompiledExpression() {
        if (m_program) m_free(m_program);
    }
    bool valid() const { return m_program != nullptr; }
    double operator()(const double* values, std::int64_t count, char* ok = nullptr) const {
        if (!m_program) {
            if (ok) *ok = 0;
            return 0.0;
        }
        return m_eval(m_program, values, count, ok);
    }
    // Whether texts may stand in slots (the operator below).
    bool takesTexts() const { return m_program && m_evalText; }
    double operator()(const double* values, const char* const* texts, std::int64_t count, char* ok = nullptr) const {
        if (!takesTexts()) {
            if (ok) *ok = 0;
            return 0.0;
        }
        return m_evalText(m_program, values, texts, count, ok);
    }

private:
    ExprEvalCompiledFn m_eval;
    ExprEvalCompiledTextFn m_evalText;
    ExprFreeCompiledFn m_free;
    ExprProgram* m_program = nullptr;
};

}  // namespace tess::expr
