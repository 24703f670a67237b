#include "libs/expr/compiled.h"

#include <algorithm>
#include <cstring>

#include "libs/expr/expr.h"

namespace tess::expr {
namespace {

// A pattern can be followed through the text only when it can never match
// inside or across a written value, which consists of a sign, digits, '.',
// 'e' and the letters of inf and nan: its first character must not occur in a
// value and it must hold no sign.
bool followable(const std::string& pattern) {
    if (pattern.empty()) return true;
    if (std::strchr("0123456789.+-einfa", pattern[0])) return false;
    return pattern.find_first_of("+-") == std::string::npos;
}

// A written value splits and reads the same whatever its digits only between
// operators, parentheses and commas (or the ends of the text). Next to
// anything else ("2X1", "X1e3", "X1X2") its characters run into the
// neighbour's, and the text is substituted per row instead.
bool slotsStandApart(const SlottedText& t) {
    for (std::size_t i = 0; i < t.chars.size(); ++i) {
        if (t.kinds[i] != SlottedText::Sign) continue;
        if (i > 0 && (t.kinds[i - 1] != SlottedText::Char || !std::strchr("+-*/%^(,", t.chars[i - 1])))
            return false;
        std::size_t after = i + 2;
        if (after < t.chars.size() &&
            (t.kinds[after] != SlottedText::Char || !std::strchr("+-*/%^),!", t.chars[after])))
            return false;
    }
    return true;
}

}  // namespace

CompiledProgram::CompiledProgram(std::string expr, std::vector<Replacement> replacements)
    : m_expr(std::move(expr)), m_replacements(std::move(replacements)) {
    for (const Replacement& r : m_replacements) m_slotsNeeded = std::max(m_slotsNeeded, r.slot + 1);
    for (const Replacement& r : m_replacements)
        if (!followable(r.pattern)) return;
    SlottedText text;
    for (const Piece& s : piecesOf(m_expr, m_replacements)) {
        if (s.slot >= 0) {
            text.addSlot(s.slot);
            continue;
        }
        for (char c : s.text)
            if (c != ' ' && c != '\t') text.addChar(c);
    }
    if (!slotsStandApart(text)) return;
    m_tree = Tree::fromSlotted(text);
    m_isTree = true;
}

std::string CompiledProgram::substituted(const double* values) const {
    std::string text = m_expr;
    for (const Replacement& r : m_replacements)
        text = replaceAll(text, r.pattern, valueText(values[r.slot]));
    return text;
}

// Texts go in through the pieces, as row_eval.h's callers put them in: a text
// put in is never searched for a later pattern.
std::string CompiledProgram::substituted(const double* values, const char* const* texts) const {
    std::string text;
    for (const Piece& p : piecesOf(m_expr, m_replacements)) {
        if (p.slot < 0) text += p.text;
        else if (texts[p.slot]) text += texts[p.slot];
        else text += valueText(values[p.slot]);
    }
    return text;
}

double CompiledProgram::evaluate(const double* values, const char* const* texts, std::int64_t count,
                                 char* ok) const {
    if (ok && *ok == 0) return 0.0;
    if (count < m_slotsNeeded || (m_slotsNeeded > 0 && !values)) {
        if (ok) *ok = 0;
        return 0.0;
    }
    bool onTree = m_isTree, anyText = false;
    for (std::int64_t s = 0; texts && s < m_slotsNeeded; ++s) {
        if (!texts[s]) continue;
        anyText = true;
        if (!m_tree.takesText(s) || !parenthesesBalance(texts[s])) onTree = false;
    }
    if (onTree) return m_tree.evaluate(values, anyText ? texts : nullptr, ok);
    return evaluateText(anyText ? substituted(values, texts) : substituted(values), ok);
}

}  // namespace tess::expr
