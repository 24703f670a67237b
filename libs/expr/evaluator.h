#pragma once
// The evaluator behind every export of Morvath.
//
// The grammar is defined by splitting text: the rightmost loose operator
// splits a piece in two, and each piece is evaluated on its own. Rather than
// copying substrings and recursing per call, a text is read once into a tree
// of nodes that mirrors those splits one for one (including the order in which
// operands are evaluated, which decides the value once the success flag has
// been cleared), and the tree is evaluated.
//
// A text may also hold slots: the places where a caller would write a row
// value. A written value is a sign followed by digits; the sign may or may not
// split the piece around it, depending only on its neighbours in the text, so
// the tree is the same for every value and only the sign's operator and the
// leaves change per row.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tess::expr {

// Extra leaf rules of the evaluator variants: a piece they resolve has the
// given value. Tried on pieces that hold no slot.
class LeafRules {
public:
    virtual ~LeafRules() = default;
    // Before the number rule ("pi" has been tried).
    virtual bool beforeNumbers(std::string_view piece, double& value) const { return false; }
    // After the number rule.
    virtual bool afterNumbers(std::string_view piece, double& value) const { return false; }
};

enum class NodeKind : std::uint8_t {
    Const,
    Unrecognised,
    Slot,     // a whole written value: the value itself
    Body,     // a written value without its sign: its magnitude
    Add,
    Sub,
    Mul,
    Div,
    Mod,
    Pow,
    SignOp,   // split at the sign of a written value: + or - by the value's sign
    Factorial,
    Sin,
    Cos,
    Abs,
    Log,
    Exp,
    Asin,
    Acos,
    Sqrt,
    Atan2,
};

struct Node {
    NodeKind kind = NodeKind::Unrecognised;
    std::int64_t left = -1;
    std::int64_t right = -1;
    std::int64_t slot = -1;
    double value = 0.0;
};

// Text with slots, blanks and TABs already removed: one entry per character;
// a slot takes two entries, its sign and its body.
struct SlottedText {
    enum Kind : std::uint8_t { Char, Sign, Body };
    std::string chars;
    std::vector<Kind> kinds;
    std::vector<std::int64_t> slots;  // per entry; -1 for a plain character

    void addChar(char c);
    void addSlot(std::int64_t slot);
};

// Deeper nesting than this is unrecognised, so a pathological text cannot
// exhaust the stack. Parentheses, signs, function arguments and right
// operands nest; a chain of operators of one level ("1+1+...+1") does not,
// however long.
constexpr int kMaxDepth = 2000;

class Tree {
public:
    static Tree fromText(std::string_view text, const LeafRules* rules = nullptr);
    static Tree fromSlotted(const SlottedText& text);

    // values must hold every slot the text names. ok may be null.
    double evaluate(const double* values, char* ok) const;

    bool empty() const { return m_nodes.empty(); }

private:
    friend class TreeBuilder;
    // chain: how many left operands of operators led here.
    double eval(std::int64_t index, const double* values, char* ok, int chain = 0) const;
    double evalChain(std::int64_t index, const double* values, char* ok) const;
    double evalOperand(const Node& node, const double* values, char* ok) const;
    static double combine(NodeKind kind, bool add, double l, double r);

    std::vector<Node> m_nodes;
    std::int64_t m_root = -1;
};

// Evaluates a plain text as Fun_ExprtoVPro does.
double evaluateText(std::string_view text, char* ok, const LeafRules* rules = nullptr);

// Splits text at runs of any of seps, as repeated strtok calls do.
std::vector<std::string_view> splitAtRuns(std::string_view text, std::string_view seps);

}  // namespace tess::expr
