// The exports of Morvath. Every one works on its own copies of the texts it
// is given and keeps nothing between calls, apart from the compiled programs
// a caller holds.
#include <cstring>
#include <new>

#include "libs/common/number.h"
#include "libs/common/tess_export.h"
#include "libs/expr/compiled.h"
#include "libs/expr/evaluator.h"
#include "libs/expr/expr.h"
#include "libs/expr/references.h"

using tess::expr::LeafRules;

struct ExprProgram {
    tess::expr::CompiledProgram program;
};

namespace {

std::string_view textOf(const char* s) { return s ? std::string_view(s) : std::string_view(); }

// Names looked up before numbers.
class NamedValues : public LeafRules {
public:
    NamedValues(const char** names, const double* values, std::int64_t count)
        : m_names(names), m_values(values), m_count(names && values && count > 0 ? count : 0) {}
    bool beforeNumbers(std::string_view piece, double& value) const override {
        for (std::int64_t i = 0; i < m_count; ++i) {
            if (m_names[i] && piece == m_names[i]) {
                value = m_values[i];
                return true;
            }
        }
        return false;
    }

private:
    const char** m_names;
    const double* m_values;
    std::int64_t m_count;
};

// mark k, with k read as a whole by strtol in base 10 (so a sign and leading
// zeros are allowed: X+1 and X01 are both reference 1), looked up after
// numbers.
class MarkedValues : public LeafRules {
public:
    MarkedValues(char mark, const double* values, std::int64_t count)
        : m_mark(mark), m_values(values), m_count(values && count > 0 ? count : 0) {}
    bool afterNumbers(std::string_view piece, double& value) const override {
        if (piece.size() < 2 || piece[0] != m_mark) return false;
        std::string_view rest = piece.substr(1);
        tess::ParsedInteger k = tess::parseInteger(rest);
        if (k.length != rest.size() || k.value < 0 || k.value >= m_count) return false;
        value = m_values[k.value];
        return true;
    }

private:
    char m_mark;
    const double* m_values;
    std::int64_t m_count;
};

// Nothing may leave a library as an exception: running out of memory (or
// anything else thrown) ends the call with the failure result and the flag
// cleared. Every export does its work inside it, so each is noexcept.
template <typename Result, typename Body>
Result guarded(Result failure, char* ok, Body&& body) noexcept {
    try {
        return body();
    } catch (...) {
        if (ok) *ok = 0;
        return failure;
    }
}

double evaluateWithRow(const char* expr, char* ok, char mark, std::string_view row, const char* seps) {
    if (ok && *ok == 0) return 0.0;
    std::vector<double> values;
    for (std::string_view token : tess::expr::splitAtRuns(row, textOf(seps)))
        values.push_back(tess::toDouble(token));
    MarkedValues rules(mark, values.data(), static_cast<std::int64_t>(values.size()));
    return tess::expr::evaluateText(textOf(expr), ok, &rules);
}

}  // namespace

TESS_C_EXPORT double Fun_ExprtoV(const char* expr) noexcept {
    return guarded(0.0, nullptr, [&] { return tess::expr::evaluateText(textOf(expr), nullptr); });
}

TESS_C_EXPORT double Fun_ExprtoVPro(const char* expr, char* ok) noexcept {
    return guarded(0.0, ok, [&] { return tess::expr::evaluateText(textOf(expr), ok); });
}

TESS_C_EXPORT bool Fun_ExprtoI(const char* expr, tess::expr::ColumnList* columns, char mark) noexcept {
    return guarded(false, nullptr, [&] {
        tess::expr::ReferenceScan scan = tess::expr::scanReferences(textOf(expr), mark);
        // An expression without references leaves the caller's list as it
        // was: callers hand over 100 entries and read 100 afterwards as "no
        // column".
        if (!scan.columns.empty() && columns) *columns = std::move(scan.columns);
        return scan.allMarksTaken;
    });
}

TESS_C_EXPORT char* Fun_ExprtoS(const char* expr, const char* row, std::int64_t rowNumber, char mark,
                                char* out, std::int64_t outSize) noexcept {
    if (!out || outSize <= 0) return nullptr;
    out[0] = '\0';
    return guarded(static_cast<char*>(nullptr), nullptr, [&]() -> char* {
        std::string text = tess::expr::substituteRow(textOf(expr), textOf(row), rowNumber, mark);
        // Too long for the caller's buffer: an empty text, which evaluates to
        // 0 with the flag cleared, rather than a cut-off expression that might
        // still evaluate to something plausible.
        if (static_cast<std::uint64_t>(text.size()) >= static_cast<std::uint64_t>(outSize)) return nullptr;
        std::memcpy(out, text.data(), text.size());
        out[text.size()] = '\0';
        return out;
    });
}

TESS_C_EXPORT double Fun_ExprtoVQovA(const char* expr, char* ok, const char** names, const double* values,
                                     std::int64_t count) noexcept {
    if (ok && *ok == 0) return 0.0;
    NamedValues rules(names, values, count);
    return guarded(0.0, ok, [&] { return tess::expr::evaluateText(textOf(expr), ok, &rules); });
}

TESS_C_EXPORT double Fun_ExprtoVQovB(const char* expr, char* ok, char mark, const double* values,
                                     std::int64_t count) noexcept {
    if (ok && *ok == 0) return 0.0;
    MarkedValues rules(mark, values, count);
    return guarded(0.0, ok, [&] { return tess::expr::evaluateText(textOf(expr), ok, &rules); });
}

TESS_C_EXPORT double Fun_ExprtoVQovC(const char* expr, char* ok, char mark, const char* row,
                                     const char* seps) noexcept {
    return guarded(0.0, ok, [&] { return evaluateWithRow(expr, ok, mark, textOf(row), seps); });
}

TESS_C_EXPORT double Fun_ExprtoVQovD(const char* expr, char* ok, const char* names, const char* values,
                                     const char* seps) noexcept {
    if (ok && *ok == 0) return 0.0;
    return guarded(0.0, ok, [&] {
        auto nameTokens = tess::expr::splitAtRuns(textOf(names), textOf(seps));
        auto valueTokens = tess::expr::splitAtRuns(textOf(values), textOf(seps));
        std::size_t n = std::min(nameTokens.size(), valueTokens.size());
        std::vector<std::string> nameCopies;
        std::vector<const char*> namePointers;
        std::vector<double> numbers;
        nameCopies.reserve(n);  // the pointers below must stay valid
        for (std::size_t i = 0; i < n; ++i) {
            nameCopies.emplace_back(nameTokens[i]);
            namePointers.push_back(nameCopies.back().c_str());
            numbers.push_back(tess::toDouble(valueTokens[i]));
        }
        return Fun_ExprtoVQovA(expr, ok, namePointers.data(), numbers.data(), static_cast<std::int64_t>(n));
    });
}

TESS_C_EXPORT double Fun_ExprtoVRow(const char* expr, const char* row, std::int64_t rowNumber,
                                    const char* seps) noexcept {
    // The row number joined to the row by the whole separator text, so that it
    // becomes token 0 and X0 reads it.
    return guarded(0.0, nullptr, [&] {
        std::string joined = std::to_string(rowNumber);
        joined += textOf(seps);
        joined += textOf(row);
        return evaluateWithRow(expr, nullptr, 'X', joined, seps);
    });
}

TESS_C_EXPORT ExprProgram* Fun_ExprCompile(const char* expr, const ExprSlot* slots, std::int64_t count) noexcept {
    return guarded(static_cast<ExprProgram*>(nullptr), nullptr, [&]() -> ExprProgram* {
        std::vector<tess::expr::Replacement> replacements;
        for (std::int64_t i = 0; slots && i < count; ++i) {
            if (!slots[i].pattern || slots[i].slot < 0) return nullptr;
            replacements.push_back(tess::expr::Replacement{slots[i].pattern, slots[i].slot});
        }
        return new ExprProgram{
            tess::expr::CompiledProgram(std::string(textOf(expr)), std::move(replacements))};
    });
}

TESS_C_EXPORT double Fun_ExprEvalCompiled(const ExprProgram* program, const double* values,
                                          std::int64_t count, char* ok) noexcept {
    if (!program) {
        if (ok) *ok = 0;
        return 0.0;
    }
    return guarded(0.0, ok, [&] { return program->program.evaluate(values, count, ok); });
}

TESS_C_EXPORT double Fun_ExprEvalCompiledText(const ExprProgram* program, const double* values,
                                              const char* const* texts, std::int64_t count, char* ok) noexcept {
    if (!program) {
        if (ok) *ok = 0;
        return 0.0;
    }
    return guarded(0.0, ok, [&] { return program->program.evaluate(values, texts, count, ok); });
}

TESS_C_EXPORT void Fun_ExprFreeCompiled(ExprProgram* program) noexcept { delete program; }
