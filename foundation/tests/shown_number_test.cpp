#include <gtest/gtest.h>

#include <locale>

#include "foundation/CStr.h"
#include "foundation/Format.h"
#include "foundation/ShownNumber.h"
#include "foundation/TFormatter.h"
#include "foundation/tests/EnglishNumbers.h"
#include "platform/testing/CommaNumbers.h"

namespace shown_number_test {

namespace {
// A German-style punctuation: "." groups thousands, "," decimals.
struct CommaPunct : std::numpunct<wchar_t> {
    wchar_t do_decimal_point() const override { return L','; }
    wchar_t do_thousands_sep() const override { return L'.'; }
    std::string do_grouping() const override { return "\3"; }
};

// The formatters in the German punctuation while the object lives.
struct GermanNumbers : EnglishNumbers {
    GermanNumbers() { SetAllFormatterLocales(std::locale(std::locale::classic(), new CommaPunct)); }
};
} // namespace

// Every number shown beside a formatted quantity takes the same decimal
// sign: a formatter's text, a printf-style text of the program's format
// object and the shown-number path side by side, whatever the C runtime's
// own numbers are (the programs keep them in "C"; here even a comma C
// runtime changes nothing).
TEST(ShownNumbers, TakeTheDecimalSignOfTheFormatters)
{
    for (const bool commaRuntime : {false, true}) {
        SCOPED_TRACE(commaRuntime);
        CommaNumbers runtime;
        if (!commaRuntime)
            std::setlocale(LC_NUMERIC, "C");
        GermanNumbers german;
        SNumberFormat f;
        f.precision = 1;
        TFormatter<double> kelvin(0, 1000, 0, f, f);
        EXPECT_EQ(kelvin.FormatA(308.1).Text(), u"308,1");
        EXPECT_EQ((wformat(u"%.5f | %g | %05.1f | %e") % 5.0 % 0.003 % 2.25 % 1500.0).str(),
                  u"5,00000 | 0,003 | 002,2 | 1,500000e+03");
        EXPECT_EQ((wformat(u"Ramp = %.1f %s/min") % 12.35 % CStr(u"K")).str(), u"Ramp = 12,3 K/min");
        EXPECT_EQ(ShownNumber(12.35, 'f', 2).Text(), u"12,35");
        EXPECT_EQ(ShownNumber(1.0, 'f', 1, 6).Text(), u"   1,0");
        EXPECT_EQ(ShownNumber(1234.5).Text(), u"1234,5");
        // Files and what the programs exchange keep the full stop.
        EXPECT_EQ(ClassicPrintf("%.3f", 1.5), "1.500");
        EXPECT_EQ(ShownDecimalSign(), u',');
    }
    // Under an English locale the same texts take the full stop.
    EnglishNumbers english;
    EXPECT_EQ((wformat(u"%.5f | %g") % 5.0 % 0.003).str(), u"5.00000 | 0.003");
    EXPECT_EQ(ShownNumber(12.35, 'f', 2).Text(), u"12.35");
}

// What the user types back is read in the same format: the shown decimal
// sign, grouping only between groups of three integer digits.
TEST(ShownNumbers, AreReadBackAsShown)
{
    GermanNumbers german;
    struct Case {
        const char16_t* text;
        bool reads;
        double value;
    } cases[] = {
        {u"2,5", true, 2.5},   {u"1.000,25", true, 1000.25}, {u" 7", true, 7},   {u"-0,5", true, -0.5},
        {u"2.5", false, 0},    {u"0.25", false, 0},          {u"", false, 0},    {u"7 ", true, 7},
        {u"1,000.5", false, 0}, {u"x", false, 0},            {u"7 x", false, 0}, {u"inf", false, 0},
        {u"1e309", false, 0},  {u"-1e309", false, 0},         {u"1,5e308", true, 1.5e308},
    };
    for (const Case& c : cases) {
        double v = -9;
        EXPECT_EQ(ReadShownNumber(CStr(c.text), v), c.reads) << CStr(c.text).ToUtf8();
        EXPECT_EQ(v, c.reads ? c.value : -9) << CStr(c.text).ToUtf8();
    }
    for (const double x : {0.1, 2.5, 1234.5678, -3e-7, 12345678.0}) {
        double v = 0;
        ASSERT_TRUE(ReadShownNumber(ShownNumber(x, 'g', 15), v)) << x;
        EXPECT_EQ(v, x);
    }
}

} // namespace shown_number_test
