// The formula parser: a scanner for numbers, names and operators, and a
// table-driven LALR(1) shift-reduce parser whose table is made by
// tools/formulagen/formulagen.py. Names are resolved when the construct that
// holds them is reduced, that is after the parser has read the next token.

#include "servicetests/CSymExpression.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace NSymParse {

#include "servicetests/SymExpressionTable.inc"

// Used by the base context's GetConstant as the value of its one constant.
constexpr double Pi = 3.141592653589793;
// Divisors at or below this magnitude give 0.
constexpr double SmallestDivisor = 2e-52;

// One lookahead token. Numbers come in pieces, so value holds only the piece just read: the
// integer part, the fraction or the exponent. The name is filled for T_NAME alone.
struct SToken {
    int kind = T_END;
    // Byte offset of the token's first character; Parse uses it to quote the offending byte in a
    // message.
    size_t start = 0;
    double value = 0;
    std::string name;
};

bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool IsLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }

// The description of an offending byte: printable in the C locale (other
// than the backslash) between quotes, the end of the text "eof", anything
// else "input".
std::string DescribeByte(unsigned char c)
{
    // A zero byte is the terminator of the text, so it can only mean that the text has ended.
    if (c == 0)
        return "eof";
    if (c >= 0x20 && c <= 0x7E && c != '\\')
        return std::string("'") + char(c) + "'";
    return "input";
}

// Splits the text into tokens on demand. A number such as 12.5e3 is delivered as up to three
// tokens (12, then .5, then e3), and the parser puts the parts together again, so the scanner has
// to remember between calls that it is still inside a number.
class CScanner {
public:
    // The text is not copied and must outlive the scanner. A null pointer reads as an empty text.
    // The unsigned view keeps bytes above 0x7F positive in the comparisons.
    explicit CScanner(const char* text) : m_text(reinterpret_cast<const unsigned char*>(text ? text : "")) {}

    // False with the message line of a refused token.
    bool Next(SToken& token, std::string& problem)
    {
        token = SToken();
        // The mark holds for one call only. The branches that read a number part set it again, so
        // any other token ends the number.
        const int glue = m_glue;
        m_glue = 0;
        // The parts of a number follow each other without white space.
        if (glue != 0) {
            token.start = m_pos;
            const unsigned char c = m_text[m_pos];
            // A point counts as part of the number only directly after integer digits. "1.5" gives
            // T_INT 1 and T_DECIMALS 0.5, while "1." gives T_POINT with the value 0, because only
            // the point itself was consumed.
            if (glue == 1 && c == '.') {
                ++m_pos;
                token.value = Decimals();
                token.kind = token.start + 1 == m_pos ? T_POINT : T_DECIMALS;
                m_glue = 2;
                return true;
            }
            // Directly after a number the letter e always begins an exponent, so "2exp" is refused
            // at the x. In "2 exp" the space prevents this and exp is read as a name.
            if (c == 'e' || c == 'E')
                return Exponent(token, problem);
        }
        // Only spaces and tabs are skipped; a line break reaches the switch below and is refused
        // as "Unexpected input".
        while (m_text[m_pos] == ' ' || m_text[m_pos] == '\t')
            ++m_pos;
        token.start = m_pos;
        const unsigned char c = m_text[m_pos];
        if (c == 0) {
            token.kind = T_END;
            return true;
        }
        if (IsDigit(c)) {
            int32_t integer = 0;
            while (IsDigit(m_text[m_pos])) {
                const int d = m_text[m_pos] - '0';
                // Tests before multiplying, since signed overflow is undefined. With 214748364
                // read so far, a 7 is accepted (2147483647), but for an 8 the limit becomes
                // 214748363 and the number is refused.
                if (integer > (std::numeric_limits<int32_t>::max() - d) / 10) {
                    problem = "Number too large.";
                    return false;
                }
                integer = integer * 10 + d;
                ++m_pos;
            }
            token.kind = T_INT;
            token.value = double(integer);
            m_glue = 1;
            return true;
        }
        if (c == '.') {
            ++m_pos;
            // A leading point needs a digit after it. The position has already moved past the
            // point, so the message names the byte that follows: "." alone gives "Unexpected eof".
            if (!IsDigit(m_text[m_pos]))
                return Unexpected(problem);
            token.kind = T_LEADFRACTION;
            token.value = Decimals();
            m_glue = 2;
            return true;
        }
        if (IsLetter(c)) {
            size_t end = m_pos;
            while (IsLetter(m_text[end]) || IsDigit(m_text[end]))
                ++end;
            if (end - m_pos > size_t(NSymExpression::MaxNameLength)) {
                problem = "Name too long.";
                return false;
            }
            token.kind = T_NAME;
            token.name.assign(reinterpret_cast<const char*>(m_text + m_pos), end - m_pos);
            m_pos = end;
            return true;
        }
        switch (c) {
        case '+': token.kind = T_PLUS; break;
        case '-': token.kind = T_MINUS; break;
        case '*': token.kind = T_TIMES; break;
        case '/': token.kind = T_DIVIDE; break;
        case '^': token.kind = T_POWER; break;
        case '(': token.kind = T_LPAREN; break;
        case ')': token.kind = T_RPAREN; break;
        default: problem = "Unexpected " + DescribeByte(c); return false;
        }
        ++m_pos;
        return true;
    }

    // The position must lie within the text or on its terminator, as a token's start does.
    unsigned char ByteAt(size_t pos) const { return m_text[pos]; }

private:
    bool Unexpected(std::string& problem) const
    {
        problem = "Unexpected " + DescribeByte(m_text[m_pos]);
        return false;
    }

    // The digits after a point, accumulated from the last one backwards.
    double Decimals()
    {
        const size_t first = m_pos;
        while (IsDigit(m_text[m_pos]))
            ++m_pos;
        double fraction = 0;
        // For the digits 25 this computes (5 + 0) / 10 = 0.5, then (2 + 0.5) / 10 = 0.25. Without
        // digits the loop does not run and the result is 0.
        for (size_t i = m_pos; i > first; --i)
            fraction = (double(m_text[i - 1] - '0') + fraction) / 10.0;
        return fraction;
    }

    // "e" or "E", an optional sign and at least one digit; the token's value
    // is the exponent, a 32-bit signed accumulation.
    bool Exponent(SToken& token, std::string& problem)
    {
        ++m_pos;
        bool negative = false;
        if (m_text[m_pos] == '+' || m_text[m_pos] == '-') {
            negative = m_text[m_pos] == '-';
            ++m_pos;
        }
        if (!IsDigit(m_text[m_pos]))
            return Unexpected(problem);
        int32_t exponent = 0;
        while (IsDigit(m_text[m_pos])) {
            const int d = m_text[m_pos] - '0';
            if (exponent > (std::numeric_limits<int32_t>::max() - d) / 10) {
                problem = "Number too large.";
                return false;
            }
            exponent = exponent * 10 + d;
            ++m_pos;
        }
        token.kind = T_EXPONENT;
        // The magnitude never exceeds the 32-bit maximum, so negating it cannot overflow.
        token.value = double(negative ? -exponent : exponent);
        return true;
    }

    // Borrowed, zero-terminated text. The digit and letter loops stop at the terminator because
    // zero belongs to neither class.
    const unsigned char* m_text;
    size_t m_pos = 0;
    // 1 after integer digits (a point or an exponent may follow), 2 after
    // the decimals (an exponent may follow).
    int m_glue = 0;
};

// One level of the parser stack: the state reached after a symbol, with whatever that symbol
// carries. Number parts use number, expressions use value, and a shifted name token uses name
// until its rule is reduced.
struct SEntry {
    int state = 0;
    double number = 0;
    CSymExpression value;
    std::string name;
};

CStr NarrowToText(const std::string& narrow)
{
    CStr text;
    text.AssignNarrowString(narrow);
    return text;
}

} // namespace NSymParse

// Syntax errors, refused tokens and a full stack end the parse with an empty handle. Unknown names
// do not: they add a line and the parse goes on, so a non-empty tree can come back with the flag
// set. Callers must look at the flag, not just at IsEmpty.
CSymExpression CSymExpression::Parse(const char* text, CSymExpressionContext& context, uint8_t& error, CStr& message)
{
    using namespace NSymParse;
    error = 0;
    message = CStr();
    auto addLine = [&](const CStr& line) {
        message = message + line + CStr(u"\n");
        error = 1;
    };
    CScanner scanner(text);
    std::array<SEntry, NSymExpression::StackDepth> stack;
    int depth = 0;
    // The bottom entry holds the start state and no symbol, which leaves StackDepth - 1 = 31
    // levels for symbols.
    stack[depth++].state = 0;
    auto push = [&](int state, CSymExpression value, double number, std::string name) {
        if (depth >= NSymExpression::StackDepth) {
            addLine(CStr(u"Parser stack overflow."));
            return false;
        }
        stack[size_t(depth)].state = state;
        stack[size_t(depth)].value = value;
        stack[size_t(depth)].number = number;
        stack[size_t(depth)].name = std::move(name);
        ++depth;
        return true;
    };
    SToken token;
    std::string problem;
    if (!scanner.Next(token, problem)) {
        addLine(NarrowToText(problem));
        return CSymExpression();
    }
    for (;;) {
        // The table packs the action into one number: 0 is an error, a positive entry shifts to
        // state entry - 1, a negative one reduces by rule -entry - 1. So 5 shifts to state 4 and
        // -5 reduces by rule 4. AcceptEntry is compared first, before its sign could be taken for
        // one of these.
        const int entry = ActionTable[stack[size_t(depth - 1)].state][token.kind];
        if (entry == AcceptEntry)
            return stack[size_t(depth - 1)].value;
        if (entry == 0) {
            // Only the first byte of the offending token is quoted, so an unexpected name abc is
            // reported as 'a'.
            addLine(NarrowToText("Unexpected " + DescribeByte(token.kind == T_END ? 0 : scanner.ByteAt(token.start))));
            return CSymExpression();
        }
        if (entry > 0) {
            if (!push(entry - 1, CSymExpression(), token.value, std::move(token.name)))
                return CSymExpression();
            // The next token is read before the shifted one can be reduced. In "foo $" the scanner
            // refuses the $ first, so the message has no line about the unknown constant foo.
            if (!scanner.Next(token, problem)) {
                addLine(NarrowToText(problem));
                return CSymExpression();
            }
            continue;
        }
        const int rule = -entry - 1;
        const int length = RuleLength[rule];
        // Points at the rule's leftmost symbol. In a binary rule rhs[0] and rhs[2] are the
        // operands and rhs[1] the operator.
        SEntry* rhs = &stack[size_t(depth - length)];
        CSymExpression value;
        double number = 0;
        switch (rule) {
        case R_Formula: value = rhs[1].value; break;
        // 12.5e3 becomes (12 + 0.5) * 10^3 = 12500. A missing fraction or exponent arrives as 0,
        // which adds nothing or multiplies by 10^0 = 1.
        case R_NumberInt: number = (rhs[0].number + rhs[1].number) * std::pow(10.0, rhs[2].number); break;
        case R_NumberLead: number = rhs[0].number * std::pow(10.0, rhs[1].number); break;
        case R_FractionPoint:
        case R_FractionDecimals:
        case R_ExponentGiven: number = rhs[0].number; break;
        case R_FractionNone:
        case R_ExponentNone: break;
        case R_FactorNumber: value = CSymExpression(new CSymExpressionImpConst(rhs[0].number)); break;
        case R_ExprAdd:
            value = CSymExpression(new CSymExpressionImpBinary(CSymExpressionImpBinary::Add, rhs[0].value, rhs[2].value));
            break;
        case R_ExprSub:
            value = CSymExpression(
                new CSymExpressionImpBinary(CSymExpressionImpBinary::Subtract, rhs[0].value, rhs[2].value));
            break;
        case R_TermMul:
            value = CSymExpression(
                new CSymExpressionImpBinary(CSymExpressionImpBinary::Multiply, rhs[0].value, rhs[2].value));
            break;
        case R_TermDiv:
            value = CSymExpression(
                new CSymExpressionImpBinary(CSymExpressionImpBinary::Divide, rhs[0].value, rhs[2].value));
            break;
        case R_PowerPow:
            value =
                CSymExpression(new CSymExpressionImpBinary(CSymExpressionImpBinary::Power, rhs[0].value, rhs[2].value));
            break;
        case R_FactorName:
            if (context.IsConstant(rhs[0].name.c_str())) {
                value = context.GetConstant(rhs[0].name.c_str());
            } else {
                addLine(CStr(u"Unknown constant: '") + NarrowToText(rhs[0].name) + CStr(u"'"));
                // A constant 0 stands in for the unknown name, so the surrounding rules still get
                // a node and later problems can be reported as well.
                value = CSymExpression(new CSymExpressionImpConst(0));
            }
            break;
        case R_FactorCall:
            if (context.IsFunction(rhs[0].name.c_str())) {
                value = context.MakeFunction(rhs[0].name.c_str(), rhs[2].value);
            } else {
                addLine(CStr(u"Unknown function: '") + NarrowToText(rhs[0].name) + CStr(u"'"));
                // The argument takes the place of the unknown call, again to keep the parse going.
                value = rhs[2].value;
            }
            break;
        case R_FactorParen: value = rhs[1].value; break;
        case R_FactorNeg:
            value = CSymExpression(new CSymExpressionImpUnary(CSymExpressionImpUnary::Negate, rhs[1].value));
            break;
        case R_Blank: break;
        // The remaining rules hand their first symbol's expression on unchanged; number is not
        // carried along.
        default: value = rhs[0].value; break;
        }
        // Clearing each popped entry releases its node reference at once instead of when the slot
        // is next used. This must come after the switch, which reads the entries through rhs;
        // value holds its own reference.
        for (int i = 0; i < length; ++i) {
            stack[size_t(depth - 1)] = SEntry();
            --depth;
        }
        // The state uncovered by the pops and the rule's left side select the next state. The
        // lookahead token is not consumed, so the loop meets it again in the new state.
        const int next = GotoTable[stack[size_t(depth - 1)].state][RuleLeft[rule]];
        if (next < 0 || !push(next, value, number, std::string()))
            return CSymExpression();
    }
}

double CSymExpression::Evaluate(CSymExpressionContext& context, uint8_t& error) const
{
    if (!m_node) {
        error = 1;
        return 0;
    }
    return m_node->Evaluate(context, error);
}

double CSymExpressionImpUnary::Evaluate(CSymExpressionContext& context, uint8_t& error) const
{
    const double v = m_operand.Evaluate(context, error);
    // Nodes set the flag but never clear it, so a flag left over from an earlier evaluation also
    // makes this return 0. The caller has to clear it first.
    if (error)
        return 0;
    switch (m_op) {
    case Negate: return -v;
    case Log:
        // Zero, negative values and NaN all fail this test and count as domain errors.
        if (v > 0)
            return std::log(v);
        error = 1;
        return 0;
    case Exp: return std::exp(v);
    default: error = 1; return 0;
    }
}

double CSymExpressionImpBinary::Evaluate(CSymExpressionContext& context, uint8_t& error) const
{
    // Both sides are evaluated even when the left one has failed.
    const double l = m_left.Evaluate(context, error);
    const double r = m_right.Evaluate(context, error);
    if (error)
        return 0;
    switch (m_op) {
    case Multiply: return l * r;
    case Divide: {
        // A divisor too small to divide by counts as none, as long as the
        // quotient exists at all: 5/0 and 0/0 have no value and stay so.
        const double q = l / r;
        // 1 / 1e-60 is finite but its divisor is below the limit, so the result is 0. 5 / 0 is
        // infinite and is returned as such, without setting the flag.
        return std::isfinite(q) && std::fabs(r) <= NSymParse::SmallestDivisor ? 0.0 : q;
    }
    case Add: return l + r;
    case Subtract: return l - r;
    // A power without a real value, such as (-8)^0.5, comes back as NaN and leaves the flag alone.
    case Power: return std::pow(l, r);
    default: error = 1; return 0;
    }
}

bool CSymExpressionContext::IsConstant(const char* name) { return std::string(name ? name : "") == "pi"; }

CSymExpression CSymExpressionContext::GetConstant(const char* name)
{
    // IsConstant is virtual. A derived context that accepts further names there must override
    // GetConstant too, or this returns Pi for them.
    return CSymExpression(new CSymExpressionImpConst(IsConstant(name) ? NSymParse::Pi : 0.0));
}

bool CSymExpressionContext::IsFunction(const char* name)
{
    const std::string n(name ? name : "");
    return n == "exp" || n == "log";
}

CSymExpression CSymExpressionContext::MakeFunction(const char* name, CSymExpression argument)
{
    const std::string n(name ? name : "");
    if (n == "exp")
        return CSymExpression(new CSymExpressionImpUnary(CSymExpressionImpUnary::Exp, argument));
    if (n == "log")
        return CSymExpression(new CSymExpressionImpUnary(CSymExpressionImpUnary::Log, argument));
    // Reached for a name that is neither function; the argument is dropped. Parse asks IsFunction
    // beforehand and handles unknown names itself.
    return CSymExpression(new CSymExpressionImpConst(0));
}
