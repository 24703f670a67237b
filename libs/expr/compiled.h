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
    double evaluate(const double* values, std::int64_t count, char* ok) const;

    // False when the text had to be kept for substitution per row.
    bool isTree() const { return m_isTree; }

private:
    std::string substituted(const double* values) const;

    std::string m_expr;
    std::vector<Replacement> m_replacements;
    std::int64_t m_slotsNeeded = 0;
    bool m_isTree = false;
    Tree m_tree;
};

}  // namespace tess::expr
