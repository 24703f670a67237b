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
            m_standsApart.assign(chars.size(), 0);
        }
    }

    std::int64_t build(const Piece& p, int depth);

    // Per slot, whether a text may take its place (Tree::takesText): every
    // place of it stood apart, and nothing splits at a comma.
    std::vector<bool> textSlots() const;

private:
    // Where a piece splits into two operands.
    struct Split {
        NodeKind kind;
        std::size_t at;  // position of the operator in the text
        std::int64_t slot;
    };
    static constexpr std::int64_t kSplits = -2;
    // A node for the piece, or kSplits with `split` set. `from` skips the
    // splits of lower precedence (0 additive, 1 multiplicative, 2 power):
    // the left operand of a split has none of them at its own level, as the
    // whole piece had none to the left of the operator.
    std::int64_t buildStep(const Piece& p, int depth, int from, Split& split);
    std::int64_t splitAt(const Piece& p, std::size_t i, NodeKind kind, Split& split) const {
        split.at = pos(p, i);
        split.kind = kind;
        split.slot = kind == NodeKind::SignOp ? m_slotted->slots[split.at] : -1;
        return kSplits;
    }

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
    // The written value at position sign (its sign) between parentheses of
    // its own: "(" sign body ")".
    bool enclosed(std::size_t sign) const {
        return sign > 0 && sign + 2 < m_chars.size() && m_slotted->kinds[sign - 1] == SlottedText::Char &&
               m_chars[sign - 1] == '(' && m_slotted->kinds[sign + 2] == SlottedText::Char &&
               m_chars[sign + 2] == ')';
    }
    // An unrecognised piece. A written value inside it, in parentheses of
    // its own that the piece holds, whose depth (counted from the piece's
    // end) is 1 or more in this piece and so in every piece around it,
    // cannot have changed how any of them split: a text in its place, its
    // parentheses balanced, sits just as deep, and this piece is unrecognised
    // with it as well.
    std::int64_t unrecognised(const Piece& p) {
        if (holdsSlots(p)) {
            std::int64_t level = 0;
            for (std::size_t i = p.e; i-- > p.b;) {
                const SlottedText::Kind kind = m_slotted->kinds[i];
                if (kind == SlottedText::Char) {
                    if (m_chars[i] == ')') ++level;
                    else if (m_chars[i] == '(') --level;
                } else if (kind == SlottedText::Sign && level >= 1 && i > p.b && i + 2 < p.e && enclosed(i)) {
                    m_standsApart[i] = 1;
                }
            }
        }
        return leaf(NodeKind::Unrecognised);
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
    const std::string& m_chars;
    const SlottedText* m_slotted;
    const LeafRules* m_rules;
    Tree& m_tree;
    std::vector<std::int64_t> m_slotsBefore;
    std::vector<std::uint8_t> m_standsApart;  // per sign: read alone in its own parentheses
};

std::vector<bool> TreeBuilder::textSlots() const {
    std::vector<bool> slots;
    if (!m_slotted) return slots;
    // Without atan2 the depth of a place only falls from a piece to the
    // pieces inside it; the comma split of atan2 breaks that.
    const bool commaSplits = m_chars.find("atan2") != std::string::npos;
    for (std::size_t i = 0; i < m_chars.size(); ++i) {
        if (m_slotted->kinds[i] != SlottedText::Sign) continue;
        const auto slot = static_cast<std::size_t>(m_slotted->slots[i]);
        if (slot >= slots.size()) slots.resize(slot + 1, true);
        if (commaSplits || !m_standsApart[i]) slots[slot] = false;
    }
    return slots;
}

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

// Operators of one level split at their last one, so "1+2+...+n" splits
// again and again along its left operands: that chain is followed in a loop,
// and only true nesting (parentheses, signs, function arguments, right
// operands) counts towards kMaxDepth.
std::int64_t TreeBuilder::build(const Piece& whole, int depth) {
    struct Pending {
        Split split;
        std::size_t end;  // the right operand runs from after the operator to here
    };
    std::vector<Pending> pending;
    Piece p = whole;
    Split split{};
    std::int64_t node;
    int from = 0;
    while ((node = buildStep(p, depth, from, split)) == kSplits) {
        pending.push_back({split, p.e});
        p = Piece{p.zero, p.b, split.at};
        from = split.kind == NodeKind::Pow ? 2 : split.kind == NodeKind::Mul || split.kind == NodeKind::Div ||
                                                        split.kind == NodeKind::Mod
                                                    ? 1
                                                    : 0;
    }
    // Innermost first: the nodes come out in the order a recursion gives.
    for (auto it = pending.rbegin(); it != pending.rend(); ++it) {
        std::int64_t right = build(Piece{false, it->split.at + 1, it->end}, depth + 1);
        node = binary(it->split.kind, node, right, it->split.slot);
    }
    return node;
}

std::int64_t TreeBuilder::buildStep(const Piece& p, int depth, int from, Split& split) {
    if (depth > kMaxDepth) return unrecognised(p);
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
        if (n == 2 && kindAtPos(p.b) == SlottedText::Sign) {
            // Its parentheses are the piece around it: a text in its place
            // is that piece's inside, read at this depth.
            if (enclosed(p.b)) m_standsApart[p.b] = 1;
            const std::int64_t node = leaf(NodeKind::Slot, 0.0, m_slotted->slots[p.b]);
            m_tree.m_nodes.back().depth = depth;
            return node;
        }
        if (n == 1 && kindAtPos(p.b) == SlottedText::Body)
            return leaf(NodeKind::Body, 0.0, m_slotted->slots[p.b]);
    }

    const char first = at(p, 0);
    const char last = at(p, n - 1);
    if (first == '+' || first == '-') return build(Piece{true, p.b, p.e}, depth + 1);
    if (isIn(first, "*/%^") || isIn(last, "+-*/%^")) return unrecognised(p);

    // Additive split: the rightmost loose sign that is not the sign of an
    // operand or of an exponent.
    if (from <= 0) {
        std::int64_t level = 0;
        for (std::size_t i = n; i-- > 0;) {
            char c = at(p, i);
            if (c == ')') ++level;
            else if (c == '(') --level;
            if (level == 0 && (c == '+' || c == '-') && (i == 0 || !isIn(at(p, i - 1), "+-*/%^DEde"))) {
                if (kindAtPos(pos(p, i)) == SlottedText::Sign) return splitAt(p, i, NodeKind::SignOp, split);
                return splitAt(p, i, c == '+' ? NodeKind::Add : NodeKind::Sub, split);
            }
        }
    }
    if (from <= 1) {
        std::int64_t level = 0;
        for (std::size_t i = n; i-- > 0;) {
            char c = at(p, i);
            if (c == ')') ++level;
            else if (c == '(') --level;
            if (level == 0 && (c == '*' || c == '/' || c == '%')) {
                NodeKind kind = c == '*' ? NodeKind::Mul : c == '/' ? NodeKind::Div : NodeKind::Mod;
                return splitAt(p, i, kind, split);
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
                return splitAt(p, i, NodeKind::Pow, split);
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
            if (comma == std::string::npos || comma >= arg.e) return unrecognised(p);
            std::int64_t y = build(Piece{false, arg.b, comma}, depth + 1);
            std::int64_t x = build(Piece{false, comma + 1, arg.e}, depth + 1);
            return binary(NodeKind::Atan2, y, x);
        }
    }
    return unrecognised(p);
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

Tree Tree::fromText(std::string_view text, const LeafRules* rules, int depth) {
    Tree tree;
    std::string chars = withoutBlanks(text);
    TreeBuilder builder(chars, nullptr, rules, tree);
    tree.m_root = builder.build(Piece{false, 0, chars.size()}, depth);
    return tree;
}

Tree Tree::fromSlotted(const SlottedText& text) {
    Tree tree;
    TreeBuilder builder(text.chars, &text, nullptr, tree);
    tree.m_root = builder.build(Piece{false, 0, text.chars.size()}, 0);
    tree.m_textSlots = builder.textSlots();
    return tree;
}

double Tree::evaluate(const double* values, const char* const* texts, char* ok) const {
    if (m_root < 0) return 0.0;
    return eval(m_root, Inputs{values, texts}, ok);
}

bool parenthesesBalance(std::string_view text) {
    std::int64_t open = 0;
    for (char c : text) {
        if (c == '(') ++open;
        else if (c == ')' && --open < 0) return false;
    }
    return open == 0;
}

namespace {

bool isOperator(NodeKind kind) {
    switch (kind) {
    case NodeKind::SignOp:
    case NodeKind::Add:
    case NodeKind::Sub:
    case NodeKind::Mul:
    case NodeKind::Div:
    case NodeKind::Mod:
    case NodeKind::Pow: return true;
    default: return false;
    }
}

}  // namespace

// Chains of operators hang off their left operands ("1+2+...+n" is as deep as
// it is long): past a few dozen links the rest of a chain is walked in a loop
// (evalChain) instead of by recursion. The order of evaluation stays the one
// of the recursion: the right operand of "+" and "*" before the left one, the
// left one first for the others; it decides which pieces read 0 once one has
// failed.
double Tree::eval(std::int64_t index, const Inputs& in, char* ok, int chain) const {
    // Once any piece has failed, every piece evaluated afterwards is 0.
    if (ok && *ok == 0) return 0.0;
    const Node& node = m_nodes[static_cast<std::size_t>(index)];
    if (!isOperator(node.kind)) return evalOperand(node, in, ok);
    constexpr int kRecursiveLinks = 64;
    auto left = [&] {
        return chain < kRecursiveLinks ? eval(node.left, in, ok, chain + 1) : evalChain(node.left, in, ok);
    };
    const bool add =
        node.kind == NodeKind::Add || (node.kind == NodeKind::SignOp && !std::signbit(in.values[node.slot]));
    if (add || node.kind == NodeKind::Mul) {
        const double r = eval(node.right, in, ok);
        const double l = left();
        return add ? l + r : l * r;
    }
    const double l = left();
    const double r = eval(node.right, in, ok);
    return combine(node.kind, false, l, r);
}

double Tree::combine(NodeKind kind, bool add, double l, double r) {
    switch (kind) {
    case NodeKind::Mul: return l * r;
    case NodeKind::Div: return l / r;
    case NodeKind::Mod: return std::fmod(l, r);
    case NodeKind::Pow: return std::pow(l, r);
    default: return add ? l + r : l - r;
    }
}

double Tree::evalChain(std::int64_t index, const Inputs& in, char* ok) const {
    struct Link {
        const Node* node;
        bool add;  // "+", or a written value's sign that adds
        double right;
    };
    std::vector<Link> links;
    double value;
    const Node* node = &m_nodes[static_cast<std::size_t>(index)];
    for (;;) {
        if (ok && *ok == 0) {
            value = 0.0;
            break;
        }
        if (!isOperator(node->kind)) {
            value = evalOperand(*node, in, ok);
            break;
        }
        Link link{node, node->kind == NodeKind::Add ||
                            (node->kind == NodeKind::SignOp && !std::signbit(in.values[node->slot])), 0.0};
        if (link.add || node->kind == NodeKind::Mul) link.right = eval(node->right, in, ok);
        links.push_back(link);
        node = &m_nodes[static_cast<std::size_t>(node->left)];
    }
    for (auto it = links.rbegin(); it != links.rend(); ++it) {
        const bool rightFirst = it->add || it->node->kind == NodeKind::Mul;
        const double r = rightFirst ? it->right : eval(it->node->right, in, ok);
        value = combine(it->node->kind, it->add, value, r);
    }
    return value;
}

double Tree::evalOperand(const Node& node, const Inputs& in, char* ok) const {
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
        // A text in the slot's place is read where the slot stands, as deep.
        if (in.texts && in.texts[node.slot])
            return Tree::fromText(in.texts[node.slot], nullptr, node.depth).evaluate(nullptr, ok);
        // Written out, an infinity or NaN ("+inf", "-nan") is no number.
        double v = in.values[node.slot];
        return std::isfinite(v) ? v : fail();
    }
    case NodeKind::Body: {
        double v = in.values[node.slot];
        return std::isfinite(v) ? std::fabs(v) : fail();
    }
    case NodeKind::Atan2: {
        double y = eval(node.left, in, ok);
        double x = eval(node.right, in, ok);
        return std::atan2(y, x);
    }
    case NodeKind::Factorial: {
        double x = eval(node.left, in, ok);
        double n;
        if (x - std::floor(x) < 1e-16) n = std::floor(x);
        else if (std::ceil(x) - x < 1e-16) n = std::ceil(x);
        else return fail();
        return factorial(n);
    }
    case NodeKind::Sin: return std::sin(eval(node.left, in, ok));
    case NodeKind::Cos: return std::cos(eval(node.left, in, ok));
    case NodeKind::Abs: return std::fabs(eval(node.left, in, ok));
    case NodeKind::Log: return std::log(eval(node.left, in, ok));
    case NodeKind::Exp: return std::exp(eval(node.left, in, ok));
    case NodeKind::Asin: return std::asin(eval(node.left, in, ok));
    case NodeKind::Acos: return std::acos(eval(node.left, in, ok));
    case NodeKind::Sqrt: return std::sqrt(eval(node.left, in, ok));
    default: break;  // operators are evaluated by eval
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
