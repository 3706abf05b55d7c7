#include <cmath>
#include <random>

#include "calculator/shell/Library.h"
#include "calculator/testing/CalculatorTest.h"
#include "platform/testing/CommaNumbers.h"
#include "platform/text/NumberText.h"

namespace number_text_test {

using namespace praxol;
using praxol::testing::CalculatorTest;

struct NumberTexts : CalculatorTest {};

TEST_F(NumberTexts, DigitCodesWriteTheTableOfEveryBranch)
{
    const struct {
        double x;
        int16_t code;
        const char* full;
        const char* trimmed;
    } cases[] = {
        {1234.5678, 4, "1235.", "1235.0"},  {0.012345, 3, "0.0123", "0.0123"}, {0.001, 3, "0.00100", "0.001"},
        {14500, 2, "14000.", "14000.0"},    {15500, 2, "16000.", "16000.0"},   {99999, 2, "100000.", "100000.0"},
        {9.99996, 4, "10.00", "10.0"},      {0.99996, 4, "1.000", "1.0"},      {100, 4, "100.0", "100.0"},
        {0, 4, "0.0000", "0.0"},            {1e-23, 4, "0.0000", "0.0"},       {2.4, 256, "2.", "2.0"},
        {2.5, 258, "2.50", "2.5"},          {0.125, 258, "0.13", "0.13"},      {1234.5678, 258, "1234.57", "1234.57"},
        {2e20, 5, "", ""},                  {2e20, 258, "", ""},               {2e20, -3, "", ""},
        {-2.5, 258, "-2.50", "-2.5"},       {-0.125, 258, "-0.13", "-0.13"},   {1000, -4, "1.E+3", "1.E+3"},
        {12345.678, -4, "1.235E+4", "1.235E+4"}, {0.00012, -3, "1.2E-4", "1.2E-4"},
        {5, -1, "5.E+0", "5.E+0"},          {1e-10, -3, "1.E-10", "1.E-10"},   {-2.5e100, -2, "-2.5E+100", "-2.5E+100"},
        // The kept copy of a table cell (16 digits), also below 1 and negative.
        {300.123456789, 16, "300.1234567890000", "300.123456789"},
        {1.25e-7, 16, "0.0000001250000000000000", "0.000000125"},
        {-98.7654321, 16, "-98.76543210000000", "-98.7654321"},
        {0.000123456, 5, "0.00012346", "0.00012346"},
        {-0.0001, 258, "0.00", "0.0"},
        // Beyond the digits a double holds, significant digits take the exponent form.
        {-3e20, 4, "-3.E+20", "-3.E+20"},   {6724800000000000., 5, "6.7248E+15", "6.7248E+15"},
        {-1.23456e17, 3, "-1.23E+17", "-1.23E+17"}, {123456789012345., 5, "123460000000000.", "123460000000000.0"},
        {6724800000000000., 258, "6724800000000000.00", "6724800000000000.0"},
        // No number shows as the too-large one.
        {std::nan(""), 4, "", ""},          {-HUGE_VAL, 4, "", ""},            {HUGE_VAL, 4, "", ""},
        {std::nan(""), 258, "", ""},        {-HUGE_VAL, 258, "", ""},          {-HUGE_VAL, -3, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << " code " << c.code);
        EXPECT_EQ(Library::FormatNumber(c.x, c.code), c.full);
        EXPECT_EQ(Library::FormatNumberTrimmed(c.x, c.code), c.trimmed);
    }
}

// Fixed decimals write the whole scaled value digit for digit, on either
// side of the largest whole number a 64-bit integer holds.
TEST_F(NumberTexts, FixedDecimalsWriteEveryDigitOfLargeValues)
{
    const struct {
        double x;
        int16_t code;
        const char* full;
    } cases[] = {
        {9007199254740993., 256, "9007199254740992."},
        {18446744073709549568., 256, "18446744073709549568."},
        {18446744073709551616., 256, "18446744073709551616."},
        {36893488147419103232., 256, "36893488147419103232."},
        {-18446744073709549568., 256, "-18446744073709549568."},
        {184467440737095516.16, 258, "184467440737095516.16"},
        {99999999999999999999., 256, "100000000000000000000."},
        {12345678901234567., 256 + 3, "12345678901234567.168"},
        {0.5, 256, "1."},
        {-0.4, 256, "0."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << " code " << c.code);
        EXPECT_EQ(Library::FormatNumber(c.x, c.code), c.full);
    }
}

// The user's separator comes from the user's number format alone: a C
// runtime in a comma locale changes nothing (long fixed and scientific
// texts included).
TEST_F(NumberTexts, TheCRuntimesLocaleChangesNoText)
{
    for (const char16_t decimal : {u'.', u','}) {
        SCOPED_TRACE(static_cast<char>(decimal));
        plat::SetUserNumberFormat(plat::NumberFormat{decimal, decimal == u'.' ? u',' : u'.'});
        const std::string sep(1, static_cast<char>(decimal));
        CommaNumbers comma;
        ASSERT_TRUE(comma.Loaded());
        EXPECT_EQ(Library::FormatNumber(12345.678, -4), "1" + sep + "235E+4");
        EXPECT_EQ(Library::FormatNumber(0.5, 256 + 40), "0" + sep + "5" + std::string(39, '0'));
        EXPECT_EQ(Library::FormatNumber(2.5, 258), "2" + sep + "50");
        EXPECT_DOUBLE_EQ(Library::ParseNumber("2" + sep + "5"), 2.5);
    }
}

TEST_F(NumberTexts, FlippedSeparatorsWriteAndReadTheComma)
{
    FlipCommas = 1;
    EXPECT_EQ(Library::FormatNumber(1234.5678, 258), "1234,57");
    EXPECT_DOUBLE_EQ(Library::ParseNumber("1,5"), 1.5);
    // A typed "~" ends as a period too, and the period is the grouping.
    EXPECT_DOUBLE_EQ(Library::ParseNumber("1~5"), 1.5);
    EXPECT_DOUBLE_EQ(Library::ParseNumber("1.234,5"), 1234.5);
    // A trimmed number that ends in the comma keeps it.
    EXPECT_EQ(Library::FormatNumberTrimmed(12, 256), "12,");
    EXPECT_EQ(Library::FormatNumber(1000, -4), "1,E+3");
}

TEST_F(NumberTexts, TheUsersDecimalCommaIsWrittenAndRead)
{
    plat::SetUserNumberFormat(plat::NumberFormat{u',', u'.'});
    EXPECT_EQ(Library::FormatNumber(1234.5678, 258), "1234,57");
    EXPECT_EQ(Library::FormatNumber(0.001, 3), "0,00100");
    EXPECT_EQ(Library::FormatNumberTrimmed(0.001, 3), "0,001");
    EXPECT_EQ(Library::FormatNumberTrimmed(12, 256), "12,");
    EXPECT_DOUBLE_EQ(Library::ParseNumber("1,5"), 1.5);
    EXPECT_DOUBLE_EQ(Library::ParseNumber("1.560.560,50"), 1560560.5);
    EXPECT_DOUBLE_EQ(Library::ParseNumber("1.5"), 0);
    FlipCommas = 1;
    EXPECT_EQ(Library::FormatNumber(1234.5678, 258), "1234.57");
    EXPECT_DOUBLE_EQ(Library::ParseNumber("1.5"), 1.5);
}

TEST_F(NumberTexts, TheStartUpNotesWhetherTheLocaleWritesTheDecimalComma)
{
    EXPECT_EQ(DecimalComma, 0);
    plat::SetUserNumberFormat(plat::NumberFormat{u',', u'.'});
    BuildStartupState();
    EXPECT_EQ(DecimalComma, 1);
}

TEST_F(NumberTexts, TextsThatAreNoNumberReadAsZero)
{
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"", 0},          {"Superheated", 0}, {"12abc", 0},      {"-", 0},         {" 2.5 ", 2.5},
        {"+3", 3},        {"-1.5E+3", -1500}, {"1,234.5", 1234.5}, {"2e-3", 0.002}, {"1.", 1},
        {"1e999", 0},     {"1..2", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(Library::ParseNumber(c.text), c.value);
    }
}

TEST_F(NumberTexts, SpecialCellValuesHaveTheirCodes)
{
    const struct {
        double value;
        int16_t code;
    } cases[] = {
        {9999998, 8},  {-9999998, -8}, {9999999, 9},   {9999997, 7},  {9999996, 6},  {9999992, 0},
        {9999991, 1},  {-9999991, 1},  {9999910, 1},   {-9999910, 1}, {9999990, 11}, {-9999990, 11},
        {-9999999, 0}, {1.5, 0},       {9999998.5, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Library::SpecialValueCode(c.value), c.code) << c.value;
}

TEST_F(NumberTexts, AbsoluteUnitNamesDropTheGaugePart)
{
    const struct {
        const char* unit;
        const char* absolute;
    } cases[] = {
        {"psig", "psia"}, {"psia", "psia"}, {"bar_g", "bar"}, {"kPa_g", "kPa"}, {"MPa_g", "MPa"},
        {"K", "K"},       {"PSIG", "PSIG"}, {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Library::AbsoluteUnitName(c.unit), c.absolute) << c.unit;
}

// Every number written by a digit code reads back as that number rounded to
// the code's digits, in either separator convention.
TEST_F(NumberTexts, WrittenNumbersReadBackWithinTheirDigits)
{
    std::mt19937 rng(4711);
    std::uniform_real_distribution<double> mantissa(-10, 10);
    std::uniform_int_distribution<int> exponent(-12, 15);
    std::uniform_int_distribution<int> digits(1, 12);
    for (int round = 0; round < 20000; ++round) {
        FlipCommas = static_cast<int16_t>(round % 2);
        const double x = mantissa(rng) * std::pow(10.0, exponent(rng));
        const int n = digits(rng);
        for (int16_t code : {static_cast<int16_t>(n), static_cast<int16_t>(-n)}) {
            const std::string text = Library::FormatNumber(x, code);
            const double back = Library::ParseNumber(text);
            ASSERT_NEAR(back, x, std::fabs(x) * 0.51 * std::pow(10.0, 1 - n) + 1e-300)
                << x << " code " << code << " wrote " << text;
        }
        const int16_t fixed = static_cast<int16_t>(256 + n % 8);
        if (std::fabs(x) < 1e12) {
            const double back = Library::ParseNumber(Library::FormatNumber(x, fixed));
            ASSERT_NEAR(back, x, 0.5 * std::pow(10.0, -(n % 8)) + std::fabs(x) * 1e-15) << x;
        }
    }
}

} // namespace number_text_test
