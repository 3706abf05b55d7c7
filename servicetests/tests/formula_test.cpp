// The formula language: values, flags and message lines of the parser and
// the evaluator, the depth of the parser's stack, and random formulas
// against an evaluator written here.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "servicetests/CSymExpression.h"

namespace NFormulaTest {

// Two flags tell the stages apart: parseFlag is the error state right after parsing, flag is the
// state after evaluation as well.
struct SResult {
    double value = 0;
    bool parseFlag = false;
    bool flag = false;
    std::string message;
};

// Evaluates even after a failed parse, so a text the parser rejects must still give an expression
// that can be evaluated. The same error byte goes through both calls without a reset in between,
// and the message is taken before Evaluate, so it holds the parser's lines.
SResult ParseAndEvaluate(const std::string& text)
{
    CSymExpressionContext context;
    SResult r;
    uint8_t error = 0;
    CStr message;
    CSymExpression e = CSymExpression::Parse(text.c_str(), context, error, message);
    r.parseFlag = error != 0;
    r.message = message.ToUtf8();
    r.value = e.Evaluate(context, error);
    r.flag = error != 0;
    return r;
}

struct SCase {
    std::string text;
    double value;
    bool flag;
    std::string message;
};

// NaN as an expected value has two meanings. With flag false the result must be NaN; with flag
// true the value is left unchecked, because only the flag and the message count there.
TEST(Formula, ValuesFlagsAndMessages)
{
    const double nan = std::nan("");
    // The rows pin precedence and grouping. Minus binds tighter than the power, so "-2^2" is
    // (-2)^2 = 4; powers group from the right, so "2^3^2" is 2^9 = 512; subtraction and division
    // group from the left, so "64/4/2" is 16/2 = 8. A tiny divisor is treated as none: "3/1e-53"
    // gives 0, while "3/1e-51" still divides.
    const SCase cases[] = {
        {"1+2*3", 7, false, ""},
        {"2^3^2", 512, false, ""},
        {"-2^2", 4, false, ""},
        {"2^-2", 0.25, false, ""},
        {"--2", 2, false, ""},
        {"10-4-3", 3, false, ""},
        {"64/4/2", 8, false, ""},
        {" 2 * ( 3 + 4 ) ", 14, false, ""},
        {"\t2*(3+4)\t", 14, false, ""},
        {"1.5e3", 1500, false, ""},
        {"1E-2", 0.01, false, ""},
        {"1e+2", 100, false, ""},
        {"1.e1", 10, false, ""},
        {".5", 0.5, false, ""},
        {"5.", 5, false, ""},
        {"0.25", 0.25, false, ""},
        {"pi", 3.141592653589793, false, ""},
        {"PI", 0, true, "Unknown constant: 'PI'\n"},
        {"a+a", 0, true, "Unknown constant: 'a'\nUnknown constant: 'a'\n"},
        {"exp (1)", 2.718281828459045, false, ""},
        {"log(exp(2))", 2, false, ""},
        {"log(0)", 0, true, ""},
        {"log(-1)", 0, true, ""},
        {"0/0", nan, false, ""}, // no quotient at all: no value
        {"3/1e-53", 0, false, ""},
        {"3/1e-51", 3e51, false, ""},
        {"foo(3)", 3, true, "Unknown function: 'foo'\n"},
        {"foo(b)", 0, true, "Unknown constant: 'b'\nUnknown function: 'foo'\n"},
        {"e", 0, true, "Unknown constant: 'e'\n"},
        {"(-8)^(1/3)", nan, false, ""},
        {"+2", nan, true, "Unexpected '+'\n"},
        {"1e", nan, true, "Unexpected eof\n"},
        {"", nan, true, "Unexpected eof\n"},
        {"   ", nan, true, "Unexpected eof\n"},
        {"1,2", nan, true, "Unexpected ','\n"},
        {"exp(1,2)", nan, true, "Unexpected ','\n"},
        {"2 3", nan, true, "Unexpected '3'\n"},
        {"1.2.3", nan, true, "Unexpected '.'\n"},
        {"1\\2", nan, true, "Unexpected input\n"},
        {"1e\t", nan, true, "Unexpected input\n"},
        {"1e ", nan, true, "Unexpected ' '\n"},
        {"2x", nan, true, "Unexpected 'x'\n"},
        {"2 .5", nan, true, "Unexpected '.'\n"},
        {"1 e5", nan, true, "Unexpected 'e'\n"},
        {".", nan, true, "Unexpected eof\n"},
        {"2(3)", nan, true, "Unexpected '('\n"},
        {"(2)(3)", nan, true, "Unexpected '('\n"},
        {"1\n", nan, true, "Unexpected input\n"},
        {"1\xE9", nan, true, "Unexpected input\n"},
        {"a+$", nan, true, "Unknown constant: 'a'\nUnexpected '$'\n"},
        {"a$", nan, true, "Unexpected '$'\n"},
        {"2147483647", 2147483647.0, false, ""},
        {"2147483648", nan, true, "Number too large.\n"},
        {"1e2147483648", nan, true, "Number too large.\n"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.text);
        const SResult r = ParseAndEvaluate(c.text);
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(r.flag, c.flag);
        // No message means the parser had no complaint. For "log(0)" and "log(-1)", which expect a
        // set flag and no message, this proves that the flag was raised by Evaluate.
        if (c.message.empty()) {
            EXPECT_FALSE(r.parseFlag);
        }
        // The tolerance is relative, so an expected 0 has to be met exactly. NaN needs its own
        // branch because it compares unequal to everything, itself included.
        if (!std::isnan(c.value)) {
            EXPECT_NEAR(r.value, c.value, std::fabs(c.value) * 1e-15);
        } else if (!c.flag) {
            EXPECT_TRUE(std::isnan(r.value));
        }
    }
}

// The limit is tested from both sides: 255 characters are still looked up as a constant and echoed
// in full, and one more gives a message without the name.
TEST(Formula, NamesUpTo255Characters)
{
    CSymExpressionContext context;
    const std::string ok(255, 'x');
    EXPECT_EQ(ParseAndEvaluate(ok).message, "Unknown constant: '" + ok + "'\n");
    EXPECT_EQ(ParseAndEvaluate(ok + "x").message, "Name too long.\n");
}

// A count of 0 or less gives an empty string.
std::string Repeat(const std::string& s, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

// For each shape, deepest is the largest n that still parses, and n + 1 must overflow. A change of
// the grammar or of the stack size moves these numbers. Shapes that keep more pending per level
// reach less deep: 27 for plain parentheses, but 9 for "1+(".
TEST(Formula, DepthOfTheParserStack)
{
    struct SShape {
        const char* name;
        int deepest;
        // A plain function pointer is enough, since the lambdas below capture nothing.
        std::string (*make)(int);
    };
    const SShape shapes[] = {
        {"parentheses", 27, [](int n) { return Repeat("(", n) + "1" + Repeat(")", n); }},
        {"prefix minus", 27, [](int n) { return Repeat("-", n) + "1"; }},
        {"power chain", 14, [](int n) { return "2" + Repeat("^1", n - 1); }},
        {"exp calls", 13, [](int n) { return Repeat("exp(", n) + "0" + Repeat(")", n); }},
        {"one plus parenthesis", 9, [](int n) { return Repeat("1+(", n) + "1" + Repeat(")", n); }},
    };
    for (const SShape& s : shapes) {
        SCOPED_TRACE(s.name);
        const SResult ok = ParseAndEvaluate(s.make(s.deepest));
        EXPECT_FALSE(ok.flag) << ok.message;
        EXPECT_EQ(ok.message, "");
        const SResult over = ParseAndEvaluate(s.make(s.deepest + 1));
        EXPECT_TRUE(over.flag);
        EXPECT_EQ(over.message, "Parser stack overflow.\n");
    }
    // Left recursion does not grow the stack.
    EXPECT_DOUBLE_EQ(ParseAndEvaluate("1" + Repeat("+1", 5000)).value, 5001);
    EXPECT_DOUBLE_EQ(ParseAndEvaluate("1" + Repeat("*2", 40)).value, std::pow(2.0, 40));
}

TEST(Formula, HandlesShareNodes)
{
    CSymExpressionContext context;
    uint8_t error = 0;
    CStr message;
    CSymExpression a = CSymExpression::Parse("2*3", context, error, message);
    CSymExpression b = a;
    // Drops the handle that came from Parse; the copy in b must keep the nodes alive by itself.
    a = CSymExpression();
    EXPECT_DOUBLE_EQ(b.Evaluate(context, error), 6);
    CSymExpression c;
    c = b;
    // Assigning a handle to itself must not release its nodes before they are taken again.
    c = c;
    EXPECT_DOUBLE_EQ(c.Evaluate(context, error), 6);
    EXPECT_EQ(error, 0);
}

// An evaluator of its own: recursive descent over the same language.
class CModel {
public:
    explicit CModel(const std::string& text) : m_s(text) {}
    // Text left over after a complete expression gives NaN, the model's only sign of a syntax
    // error.
    double Formula()
    {
        const double v = Expr();
        Skip();
        return m_pos == m_s.size() ? v : std::nan("");
    }

private:
    // Skips spaces but no tabs, which is enough for what RandomFormula writes.
    void Skip()
    {
        while (m_pos < m_s.size() && m_s[m_pos] == ' ')
            ++m_pos;
    }
    // The loop folds each operand into v at once, which groups from the left: 10-4-3 becomes 6-3 =
    // 3.
    double Expr()
    {
        double v = Term();
        for (;;) {
            Skip();
            if (m_pos < m_s.size() && (m_s[m_pos] == '+' || m_s[m_pos] == '-')) {
                const char op = m_s[m_pos++];
                const double r = Term();
                v = op == '+' ? v + r : v - r;
            } else {
                return v;
            }
        }
    }
    // Groups from the left like Expr. The isfinite test lets a division by zero keep its infinity
    // or NaN: 3/0 stays infinite, while 3/1e-53 has the finite quotient 3e53 and becomes 0.
    double Term()
    {
        double v = Power();
        for (;;) {
            Skip();
            if (m_pos < m_s.size() && (m_s[m_pos] == '*' || m_s[m_pos] == '/')) {
                const char op = m_s[m_pos++];
                const double r = Power();
                // A divisor at or below 2e-52 counts as none where a quotient exists.
                v = op == '*' ? v * r : (std::isfinite(v / r) && std::fabs(r) <= 2e-52 ? 0 : v / r);
            } else {
                return v;
            }
        }
    }
    // Recursing for the exponent groups from the right. The base comes from Factor, which has
    // already applied a leading minus.
    double Power()
    {
        const double base = Factor();
        Skip();
        if (m_pos < m_s.size() && m_s[m_pos] == '^') {
            ++m_pos;
            return std::pow(base, Power());
        }
        return base;
    }
    // Expects well-formed input: the closing parenthesis is stepped over without a check, and
    // std::stod throws where no number starts.
    double Factor()
    {
        Skip();
        const char c = m_s[m_pos];
        if (c == '-') {
            ++m_pos;
            return -Factor();
        }
        if (c == '(') {
            ++m_pos;
            const double v = Expr();
            Skip();
            ++m_pos; // ')'
            return v;
        }
        if (m_s.compare(m_pos, 4, "exp(") == 0) {
            // Moves past the name only, so that the next Factor call reads the argument as a
            // parenthesised expression.
            m_pos += 3;
            return std::exp(Factor());
        }
        if (m_s.compare(m_pos, 2, "pi") == 0) {
            m_pos += 2;
            return 3.141592653589793;
        }
        // stod takes the longest number at the start of the text and reports its length, so for
        // "12.5+1" the position moves on by 4.
        size_t used = 0;
        const double v = std::stod(m_s.substr(m_pos), &used);
        m_pos += used;
        return v;
    }
    std::string m_s;
    size_t m_pos = 0;
};

// Beyond depth 4 only the picks 0 to 2 remain, which are a number or pi, and that ends the
// recursion. The argument of exp is divided by 100 to keep most results in range.
std::string RandomFormula(std::mt19937& rng, int depth)
{
    std::uniform_int_distribution<int> pick(0, depth > 4 ? 2 : 9);
    const int k = pick(rng);
    if (k <= 1)
        return std::to_string(std::uniform_int_distribution<int>(0, 99)(rng)) +
               (k == 1 ? "." + std::to_string(std::uniform_int_distribution<int>(0, 9)(rng)) : "");
    if (k == 2)
        return "pi";
    if (k == 3)
        return "(" + RandomFormula(rng, depth + 1) + ")";
    if (k == 4)
        return "-" + RandomFormula(rng, depth + 1);
    if (k == 5)
        return "exp(" + RandomFormula(rng, depth + 2) + "/100)";
    // The blanks in some operators exercise the skipping of spaces. A power is written as a
    // parenthesised base with exponent 2, so a negative base never meets a fractional exponent.
    static const char* ops[] = {" + ", "-", "*", " / ", "^"};
    const int op = std::uniform_int_distribution<int>(0, 4)(rng);
    if (op == 4)
        return "(" + RandomFormula(rng, depth + 1) + ")^2";
    return RandomFormula(rng, depth + 1) + ops[op] + RandomFormula(rng, depth + 1);
}

TEST(Formula, RandomFormulasEqualAnIndependentEvaluator)
{
    std::mt19937 rng(77);
    CSymExpressionContext context;
    int compared = 0;
    for (int i = 0; i < 20000; ++i) {
        const std::string text = RandomFormula(rng, 0);
        uint8_t error = 0;
        CStr message;
        CSymExpression e = CSymExpression::Parse(text.c_str(), context, error, message);
        // The model recurses without the parser's stack limit, so formulas that are too deep have
        // no counterpart and are left out.
        if (message.ToUtf8() == "Parser stack overflow.\n")
            continue;
        ASSERT_EQ(error, 0) << text << ": " << message.ToUtf8();
        const double got = e.Evaluate(context, error);
        const double want = CModel(text).Formula();
        ASSERT_EQ(error, 0) << text;
        // NaN and infinity are compared apart, as a difference from either is no usable distance.
        if (std::isnan(want)) {
            EXPECT_TRUE(std::isnan(got)) << text;
        } else if (std::isinf(want)) {
            EXPECT_EQ(got, want) << text;
        } else {
            // The tolerance is absolute up to a magnitude of 1 and relative above it: a result of
            // 1e6 may differ by 1e-3.
            EXPECT_NEAR(got, want, 1e-9 * std::max(1.0, std::fabs(want))) << text;
        }
        ++compared;
    }
    // Keeps the skipping above from hollowing out the test: at most 4999 of the 20000 formulas may
    // overflow the stack.
    EXPECT_GT(compared, 15000);
}

} // namespace NFormulaTest
