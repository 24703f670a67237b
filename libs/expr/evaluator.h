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
    int depth = 0;  // a Slot: the nesting its piece was read at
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
    // depth: the nesting the whole text is read at (a text that stands in a
    // slot's place is read at that slot's nesting).
    static Tree fromText(std::string_view text, const LeafRules* rules = nullptr, int depth = 0);
    static Tree fromSlotted(const SlottedText& text);

    // values must hold every slot the text names. ok may be null.
    double evaluate(const double* values, char* ok) const { return evaluate(values, nullptr, ok); }
    // texts, when not null, holds per slot a text written in that slot's
    // place instead of its value (null: the value). Only slots that
    // takesText may hold one.
    double evaluate(const double* values, const char* const* texts, char* ok) const;

    // Whether any text whose parentheses balance, written in the slot's
    // place (between the parentheses around it), is read as this tree with
    // the text's own reading where the slot's value stands, so that the
    // value is the value of the written text. True only where every place
    // of the slot stands alone in parentheses of its own, or lies in a piece
    // that is unrecognised whatever it holds, and the expression holds no
    // "atan2", whose first comma splits whatever the parentheses around it.
    // A slot the text does not name takes any text: it is never read.
    bool takesText(std::int64_t slot) const {
        return slot >= 0 && (static_cast<std::size_t>(slot) >= m_textSlots.size() || m_textSlots[slot]);
    }

    bool empty() const { return m_nodes.empty(); }

private:
    friend class TreeBuilder;
    struct Inputs {
        const double* values;
        const char* const* texts;
    };
    // chain: how many left operands of operators led here.
    double eval(std::int64_t index, const Inputs& in, char* ok, int chain = 0) const;
    double evalChain(std::int64_t index, const Inputs& in, char* ok) const;
    double evalOperand(const Node& node, const Inputs& in, char* ok) const;
    static double combine(NodeKind kind, bool add, double l, double r);

    std::vector<Node> m_nodes;
    std::int64_t m_root = -1;
    std::vector<bool> m_textSlots;  // per slot: takesText
};

// Whether the text's parentheses balance: none closes before it opens, and
// every one that opens closes.
bool parenthesesBalance(std::string_view text);

// Evaluates a plain text as Fun_ExprtoVPro does.
double evaluateText(std::string_view text, char* ok, const LeafRules* rules = nullptr);

// Splits text at runs of any of seps, as repeated strtok calls do.
std::vector<std::string_view> splitAtRuns(std::string_view text, std::string_view seps);

}  // namespace tess::expr
