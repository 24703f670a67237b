#pragma once
// An expression read once for a fixed set of replacements, evaluated per row.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "libs/expr/evaluator.h"
#include "libs/expr/expr.h"

namespace tess::expr {

class CompiledProgram {
public:
    CompiledProgram(std::string expr, std::vector<Replacement> replacements);

    // Fun_ExprtoVPro of the text with every replacement made.
    double evaluate(const double* values, std::int64_t count, char* ok) const {
        return evaluate(values, nullptr, count, ok);
    }
    // The same where texts (when not null) holds, per slot, a text to put in
    // instead of the value (null: the value). A text stands in the place its
    // pattern takes, as written; it is read on the tree where its place lets
    // it (Tree::takesText) and its parentheses balance, so a text that is no
    // number costs no second reading of the whole expression.
    double evaluate(const double* values, const char* const* texts, std::int64_t count, char* ok) const;

    // False when the text had to be kept for substitution per row.
    bool isTree() const { return m_isTree; }
    // Whether a text in slot's place (its parentheses balanced) is read on
    // the tree rather than in the substituted text.
    bool takesText(std::int64_t slot) const { return m_isTree && m_tree.takesText(slot); }

private:
    std::string substituted(const double* values) const;
    std::string substituted(const double* values, const char* const* texts) const;

    std::string m_expr;
    std::vector<Replacement> m_replacements;
    std::int64_t m_slotsNeeded = 0;
    bool m_isTree = false;
    Tree m_tree;
};

}  // namespace tess::expr
