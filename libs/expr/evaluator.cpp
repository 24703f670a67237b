#include "libs/expr/evaluator.h"

#include <cmath>
#include <cstring>

#include "libs/common/number.h"

namespace tess::expr {

void SlottedText::addChar(char c) {
    chars.push_back(c);
    kinds.push_back(Char);
    slots.push_back(-1);
}

// The sign stands in as '+' and the body as '1': neither is a parenthesis, a
// comma, an exponent letter or an operator other than the sign, which is all
// the splitting rules look at.
void SlottedText::addSlot(std::int64_t slot) {
    chars.push_back('+');
    kinds.push_back(Sign);
    slots.push_back(slot);
    chars.push_back('1');
    kinds.push_back(Body);
    slots.push_back(slot);
}

namespace {

constexpr double kPi = 3.141592653589793;

bool isIn(char c, const char* set) { return c != '\0' && std::strchr(set, c) != nullptr; }

// A piece of the text; `zero` puts a "0" in front of it (a piece that begins
// with a sign is evaluated as 0 followed by the piece).
struct Piece {
    bool zero;
    std::size_t b, e;
    std::size_t size() const { return (zero ? 1 : 0) + (e - b); }
};

}  // namespace

class TreeBuilder {
public:
    TreeBuilder(const std::string& chars, const SlottedText* slotted, const LeafRules* rules, Tree& tree)
        : m_chars(chars), m_slotted(slotted), m_rules(rules), m_tree(tree) {
        if (m_slotted) {
            m_slotsBefore.resize(chars.size() + 1, 0);
            for (std::size_t i = 0; i < chars.size(); ++i)
                m_slotsBefore[i + 1] = m_slotsBefore[i] + (m_slotted->kinds[i] != SlottedText::Char ? 1 : 0);
        }
    }

    std::int64_t build(const Piece& p, int depth);

private:
    char at(const Piece& p, std::size_t i) const {
        if (p.zero) return i == 0 ? '0' : m_chars[p.b + i - 1];
        return m_chars[p.b + i];
    }
    // Position in the text of index i of the piece (i >= 1 for a zero piece).
    std::size_t pos(const Piece& p, std::size_t i) const { return p.b + i - (p.zero ? 1 : 0); }
    SlottedText::Kind kindAtPos(std::size_t position) const {
        return m_slotted ? m_slotted->kinds[position] : SlottedText::Char;
    }
    bool holdsSlots(const Piece& p) const {
        return m_slotted && m_slotsBefore[p.e] != m_slotsBefore[p.b];
    }
    std::string pieceText(const Piece& p) const {
        std::string s = p.zero ? "0" : "";
        s.append(m_chars, p.b, p.e - p.b);
        return s;
    }
    bool isNumber(const Piece& p, double& value) const;

    std::int64_t leaf(NodeKind kind, double value = 0.0, std::int64_t slot = -1) {
        Node n;
        n.kind = kind;
        n.value = value;
        n.slot = slot;
        m_tree.m_nodes.push_back(n);
        return static_cast<std::int64_t>(m_tree.m_nodes.size() - 1);
    }
    std::int64_t binary(NodeKind kind, std::int64_t left, std::int64_t right, std::int64_t slot = -1) {
        Node n;
        n.kind = kind;
        n.left = left;
        n.right = right;
        n.slot = slot;
        m_tree.m_nodes.push_back(n);
        return static_cast<std::int64_t>(m_tree.m_nodes.size() - 1);
    }
    std::int64_t split(const Piece& p, std::size_t i, NodeKind kind, int depth) {
        std::size_t at = pos(p, i);
        std::int64_t slot = kind == NodeKind::SignOp ? m_slotted->slots[at] : -1;
        std::int64_t left = build(Piece{p.zero, p.b, at}, depth + 1);
        std::int64_t right = build(Piece{false, at + 1, p.e}, depth + 1);
        return binary(kind, left, right, slot);
    }

    const std::string& m_chars;
    const SlottedText* m_slotted;
    const LeafRules* m_rules;
    Tree& m_tree;
    std::vector<std::int64_t> m_slotsBefore;
};

bool TreeBuilder::isNumber(const Piece& p, double& value) const {
    // strtod must take the whole piece; hexadecimal forms, inf and nan are no
    // numbers here.
    if (p.zero) {
        if (p.size() == 1) {
            value = 0.0;
            return true;
        }
        // "0" then a sign: strtod stops before the sign.
        char second = at(p, 1);
        if (second == '+' || second == '-') return false;
        std::string text = pieceText(p);
        ParsedNumber n = parseNumber(text, NumberSyntax::Decimal);
        value = n.value;
        return n.length == text.size();
    }
    std::string_view text(m_chars.data() + p.b, p.e - p.b);
    ParsedNumber n = parseNumber(text, NumberSyntax::Decimal);
    value = n.value;
    return n.length == text.size();
}

std::int64_t TreeBuilder::build(const Piece& p, int depth) {
    if (depth > kMaxDepth) return leaf(NodeKind::Unrecognised);
    const std::size_t n = p.size();
    if (n == 0) return leaf(NodeKind::Unrecognised);

    const bool slotted = holdsSlots(p);
    if (!slotted) {
        if (!p.zero && n == 2 && at(p, 0) == 'p' && at(p, 1) == 'i') return leaf(NodeKind::Const, kPi);
        double value = 0.0;
        if (m_rules) {
            std::string text = pieceText(p);
            if (m_rules->beforeNumbers(text, value)) return leaf(NodeKind::Const, value);
        }
        if (isNumber(p, value)) return leaf(NodeKind::Const, value);
        if (m_rules) {
            std::string text = pieceText(p);
            if (m_rules->afterNumbers(text, value)) return leaf(NodeKind::Const, value);
        }
    } else if (!p.zero) {
        // A written value standing alone is a number; so is its body after a
        // split at its sign. Next to any other character it is not: the
        // compiler only keeps slots whose neighbours are operators,
        // parentheses or commas.
        if (n == 2 && kindAtPos(p.b) == SlottedText::Sign)
            return leaf(NodeKind::Slot, 0.0, m_slotted->slots[p.b]);
        if (n == 1 && kindAtPos(p.b) == SlottedText::Body)
            return leaf(NodeKind::Body, 0.0, m_slotted->slots[p.b]);
    }

    const char first = at(p, 0);
    const char last = at(p, n - 1);
    if (first == '+' || first == '-') return build(Piece{true, p.b, p.e}, depth + 1);
    if (isIn(first, "*/%^") || isIn(last, "+-*/%^")) return leaf(NodeKind::Unrecognised);

    // Additive split: the rightmost loose sign that is not the sign of an
    // operand or of an exponent.
    {
        std::int64_t level = 0;
        for (std::size_t i = n; i-- > 0;) {
            char c = at(p, i);
            if (c == ')') ++level;
            else if (c == '(') --level;
            if (level == 0 && (c == '+' || c == '-') && (i == 0 || !isIn(at(p, i - 1), "+-*/%^DEde"))) {
                if (kindAtPos(pos(p, i)) == SlottedText::Sign) return split(p, i, NodeKind::SignOp, depth);
                return split(p, i, c == '+' ? NodeKind::Add : NodeKind::Sub, depth);
            }
        }
    }
    {
        std::int64_t level = 0;
        for (std::size_t i = n; i-- > 0;) {
            char c = at(p, i);
            if (c == ')') ++level;
            else if (c == '(') --level;
            if (level == 0 && (c == '*' || c == '/' || c == '%')) {
                NodeKind kind = c == '*' ? NodeKind::Mul : c == '/' ? NodeKind::Div : NodeKind::Mod;
                return split(p, i, kind, depth);
            }
        }
    }
    {
        std::int64_t level = 0;
        for (std::size_t i = n; i-- > 0;) {
            char c = at(p, i);
            if (c == ')') ++level;
            else if (c == '(') --level;
            if (level == 0 && c == '^') {
                return split(p, i, NodeKind::Pow, depth);
            }
        }
    }
    // A piece with the "0" in front begins with '0': of the rules below only
    // the factorial can take it.
    if (first == '(' && last == ')') return build(Piece{false, p.b + 1, p.e - 1}, depth + 1);

    if (last == '!') {
        std::int64_t x = build(Piece{p.zero, p.b, p.e - 1}, depth + 1);
        return binary(NodeKind::Factorial, x, -1);
    }

    if (last == ')' && !p.zero) {
        struct Function { const char* prefix; NodeKind kind; };
        static const Function functions[] = {
            {"sin(", NodeKind::Sin},   {"cos(", NodeKind::Cos},   {"abs(", NodeKind::Abs},
            {"log(", NodeKind::Log},   {"exp(", NodeKind::Exp},   {"asin(", NodeKind::Asin},
            {"acos(", NodeKind::Acos}, {"sqrt(", NodeKind::Sqrt}, {"atan2(", NodeKind::Atan2},
        };
        for (const Function& f : functions) {
            std::size_t k = std::strlen(f.prefix);
            if (n <= k || m_chars.compare(p.b, k, f.prefix) != 0) continue;
            Piece arg{false, p.b + k, p.e - 1};
            if (f.kind != NodeKind::Atan2) {
                std::int64_t x = build(arg, depth + 1);
                return binary(f.kind, x, -1);
            }
            // The first comma splits, whatever the parentheses around it.
            std::size_t comma = m_chars.find(',', arg.b);
            if (comma == std::string::npos || comma >= arg.e) return leaf(NodeKind::Unrecognised);
            std::int64_t y = build(Piece{false, arg.b, comma}, depth + 1);
            std::int64_t x = build(Piece{false, comma + 1, arg.e}, depth + 1);
            return binary(NodeKind::Atan2, y, x);
        }
    }
    return leaf(NodeKind::Unrecognised);
}

namespace {

std::string withoutBlanks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != ' ' && c != '\t') out.push_back(c);
    return out;
}

// n! as repeated multiplication, n = 0 giving 1 and a negative n giving
// n(n+1)...(-1). From 171 on the product is infinite whatever the order, so
// the loop is cut short there (a huge n would otherwise take forever).
double factorial(double n) {
    if (n == 0.0) return 1.0;
    if (n > 0.0) {
        if (n >= 171.0) return HUGE_VAL;
        double p = 1.0;
        for (double k = 1.0; k <= n; k += 1.0) p *= k;
        return p;
    }
    if (n <= -171.0) return std::fmod(-n, 2.0) == 1.0 ? -HUGE_VAL : HUGE_VAL;
    double p = n;
    for (double k = n + 1.0; k <= -1.0; k += 1.0) p *= k;
    return p;
}

}  // namespace

Tree Tree::fromText(std::string_view text, const LeafRules* rules) {
    Tree tree;
    std::string chars = withoutBlanks(text);
    TreeBuilder builder(chars, nullptr, rules, tree);
    tree.m_root = builder.build(Piece{false, 0, chars.size()}, 0);
    return tree;
}

Tree Tree::fromSlotted(const SlottedText& text) {
    Tree tree;
    TreeBuilder builder(text.chars, &text, nullptr, tree);
    tree.m_root = builder.build(Piece{false, 0, text.chars.size()}, 0);
    return tree;
}

double Tree::evaluate(const double* values, char* ok) const {
    if (m_root < 0) return 0.0;
    return eval(m_root, values, ok);
}

double Tree::eval(std::int64_t index, const double* values, char* ok) const {
    // Once any piece has failed, every piece evaluated afterwards is 0.
    if (ok && *ok == 0) return 0.0;
    const Node& node = m_nodes[static_cast<std::size_t>(index)];
    auto fail = [ok]() {
        if (ok) *ok = 0;
        return 0.0;
    };
    switch (node.kind) {
    case NodeKind::Const:
        return node.value;
    case NodeKind::Unrecognised:
        return fail();
    case NodeKind::Slot: {
        // Written out, an infinity or NaN ("+inf", "-nan") is no number.
        double v = values[node.slot];
        return std::isfinite(v) ? v : fail();
    }
    case NodeKind::Body: {
        double v = values[node.slot];
        return std::isfinite(v) ? std::fabs(v) : fail();
    }
    case NodeKind::SignOp:
    case NodeKind::Add:
    case NodeKind::Sub: {
        bool add = node.kind == NodeKind::Add ||
                   (node.kind == NodeKind::SignOp && !std::signbit(values[node.slot]));
        // The right operand of "+" is evaluated first, the left of "-".
        if (add) {
            double r = eval(node.right, values, ok);
            double l = eval(node.left, values, ok);
            return l + r;
        }
        double l = eval(node.left, values, ok);
        double r = eval(node.right, values, ok);
        return l - r;
    }
    case NodeKind::Mul: {
        double r = eval(node.right, values, ok);
        double l = eval(node.left, values, ok);
        return l * r;
    }
    case NodeKind::Div: {
        double l = eval(node.left, values, ok);
        double r = eval(node.right, values, ok);
        return l / r;
    }
    case NodeKind::Mod: {
        double l = eval(node.left, values, ok);
        double r = eval(node.right, values, ok);
        return std::fmod(l, r);
    }
    case NodeKind::Pow: {
        double l = eval(node.left, values, ok);
        double r = eval(node.right, values, ok);
        return std::pow(l, r);
    }
    case NodeKind::Atan2: {
        double y = eval(node.left, values, ok);
        double x = eval(node.right, values, ok);
        return std::atan2(y, x);
    }
    case NodeKind::Factorial: {
        double x = eval(node.left, values, ok);
        double n;
        if (x - std::floor(x) < 1e-16) n = std::floor(x);
        else if (std::ceil(x) - x < 1e-16) n = std::ceil(x);
        else return fail();
        return factorial(n);
    }
    case NodeKind::Sin: return std::sin(eval(node.left, values, ok));
    case NodeKind::Cos: return std::cos(eval(node.left, values, ok));
    case NodeKind::Abs: return std::fabs(eval(node.left, values, ok));
    case NodeKind::Log: return std::log(eval(node.left, values, ok));
    case NodeKind::Exp: return std::exp(eval(node.left, values, ok));
    case NodeKind::Asin: return std::asin(eval(node.left, values, ok));
    case NodeKind::Acos: return std::acos(eval(node.left, values, ok));
    case NodeKind::Sqrt: return std::sqrt(eval(node.left, values, ok));
    }
    return fail();
}

double evaluateText(std::string_view text, char* ok, const LeafRules* rules) {
    if (ok && *ok == 0) return 0.0;
    return Tree::fromText(text, rules).evaluate(nullptr, ok);
}

std::vector<std::string_view> splitAtRuns(std::string_view text, std::string_view seps) {
    std::vector<std::string_view> tokens;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && seps.find(text[i]) != std::string_view::npos) ++i;
        std::size_t start = i;
        while (i < text.size() && seps.find(text[i]) == std::string_view::npos) ++i;
        if (i > start) tokens.push_back(text.substr(start, i - start));
    }
    return tokens;
}

}  // namespace tess::expr
