#pragma once
// The calculator's expression evaluator: one typed line to one matrix.
//
// Every value is a CMatrix; a scalar is 1 x 1. The text is split at the
// operator of lowest precedence standing outside all parentheses and
// brackets, the rightmost one first, and the pieces are evaluated
// recursively. No message is shown here: the caller turns the state into
// its own text.
#include <span>
#include <string>
#include <string_view>

#include "libs/matrix/matrix.h"

namespace pindrake {

// Shared by every recursive call of one evaluation: once it leaves Ok every
// pending and later call gives the error value (the 1 x 1 zero) at once.
enum class EvalState {
    Ok,
    NotLegal,         // the text is no expression we understand
    CalculateFailed,  // well formed, but it inverts a singular matrix
};

// Nesting deeper than this (parentheses, operands, literal cells) is refused
// as not legal rather than running the stack out.
inline constexpr int kMaxEvalDepth = 1000;

// Evaluates text into result and returns it. state must be Ok on entry. names
// and values are the caller's variables, entry k of both belonging together;
// they are only read.
CMatrix& EvalMatrixExpr(CMatrix& result, std::string_view text, EvalState& state,
                        std::span<const std::string> names, std::span<const CMatrix> values);

}  // namespace pindrake
