#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <span>
#include <string>

#include "foundation/CBaseFormatter.h"
#include "foundation/GlobalFormatters.h"
#include "foundation/NumberReading.h"
#include "foundation/TFormatter.h"
#include "platform/testing/CommaNumbers.h"
#include "foundation/tests/EnglishNumbers.h"

namespace format_test {

namespace {

// An English-style numeric punctuation: "," groups thousands, "." decimals.
struct EnglishPunct : std::numpunct<wchar_t> {
    wchar_t do_decimal_point() const override { return L'.'; }
    wchar_t do_thousands_sep() const override { return L','; }
    std::string do_grouping() const override { return "\3"; }
};

SNumberFormat Fmt(int width, int precision, int mode = 0, double upper = 0, double lower = 0, int sci = 0)
{
    SNumberFormat f;
    f.width = width;
    f.precision = precision;
    f.mode = mode;
    f.fixedUpper = upper;
    f.fixedLower = lower;
    f.sciPrecision = sci;
    return f;
}

// Pins the formatter locale (English grouping) and the C runtime locale
// (full stop as the decimal point), and puts them and the units back
// afterwards.
class Formatters : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedRuntimeLocale = std::setlocale(LC_ALL, nullptr);
        std::setlocale(LC_ALL, "C.UTF-8");
        SetAllFormatterLocales(std::locale(std::locale::classic(), new EnglishPunct));
        savedPressure = GetBaseUnits().GetCurrentUnit(Pressure_T::Instance());
        savedGas = GetBaseUnits().GetCurrentUnit(GasPressure_T::Instance());
        savedLength = GetBaseUnits().GetCurrentUnit(SmallLength_T::Instance());
    }
    void TearDown() override
    {
        GetBaseUnits().SetCurrentUnit(Pressure_T::Instance(), savedPressure);
        GetBaseUnits().SetCurrentUnit(GasPressure_T::Instance(), savedGas);
        GetBaseUnits().SetCurrentUnit(SmallLength_T::Instance(), savedLength);
        std::setlocale(LC_ALL, savedRuntimeLocale.c_str());
    }
    uint16_t savedPressure = 0, savedGas = 0, savedLength = 0;
    std::string savedRuntimeLocale;
    EnglishNumbers numbers{true}; // the user's number format comes back afterwards
};

class ProbeType : public CUnitsType {
public:
    ProbeType(uint16_t id, const SUnitRow* table) : CUnitsType(id, table, CStr(), 1, 1) {}
};

} // namespace

TEST_F(Formatters, FixedFormatFollowsTheMagnitudeOfTheUnit)
{
    struct Case {
        uint16_t code;
        int width, precision;
    } cases[] = {{12, 6, 2}, {21, 7, 2}, {13, 6, 4}, {22, 7, 0}, {14, 7, 1}, {17, 6, 3}};
    CBaseFormatter f{CUnitsList(Pressure_T::Instance())};
    for (const Case& c : cases) {
        GetBaseUnits().SetCurrentUnit(Pressure_T::Instance(), c.code);
        SNumberFormat r = f.AdjustFormatToUnits(Fmt(6, 2));
        EXPECT_EQ(r.width, c.width) << c.code;
        EXPECT_EQ(r.precision, c.precision) << c.code;
    }
    // Width 0 keeps width 0; only the precision shifts.
    GetBaseUnits().SetCurrentUnit(Pressure_T::Instance(), 22);
    EXPECT_EQ(f.AdjustFormatToUnits(Fmt(0, 2)).width, 0);
    EXPECT_EQ(f.AdjustFormatToUnits(Fmt(0, 2)).precision, 0);

    CBaseFormatter nm{CUnitsList(SmallLength_T::Instance())};
    GetBaseUnits().SetCurrentUnit(SmallLength_T::Instance(), 0);
    EXPECT_EQ(nm.AdjustFormatToUnits(Fmt(6, 2)).width, 6);
    EXPECT_EQ(nm.AdjustFormatToUnits(Fmt(6, 2)).precision, 3);
    EXPECT_EQ(nm.AdjustFormatToUnits(Fmt(0, 2)).precision, 3);

    // Not fixed, or no units: unchanged.
    EXPECT_EQ(nm.AdjustFormatToUnits(Fmt(6, 2, 1)).precision, 2);
    CBaseFormatter none{CUnitsList()};
    EXPECT_EQ(none.AdjustFormatToUnits(Fmt(6, 2)).width, 6);

    // A factor whose leading digits reach 7 counts as the next decade.
    static const SUnitRow seven[] = {{1, 1100, 1100, 7, 0}, {NUnitCodes::End, 1100, 1100, 1, 0}};
    static const SUnitRow almost[] = {{1, 1100, 1100, 6.99, 0}, {NUnitCodes::End, 1100, 1100, 1, 0}};
    ProbeType t7(190, seven), t699(191, almost);
    SNumberFormat r7 = CBaseFormatter(CUnitsList(t7)).AdjustFormatToUnits(Fmt(6, 2));
    SNumberFormat r699 = CBaseFormatter(CUnitsList(t699)).AdjustFormatToUnits(Fmt(6, 2));
    EXPECT_EQ(r7.width, 6);
    EXPECT_EQ(r7.precision, 1);
    EXPECT_EQ(r699.width, 7);
    EXPECT_EQ(r699.precision, 2);
}

TEST_F(Formatters, TypedCharacterFilter)
{
    struct Case {
        char16_t ch;
        uint32_t flags;
        bool allowed;
    } cases[] = {
        {u'"', 0, true},       {u'"', 0x0020, false},   {u'5', 0x0001, false}, {u'a', 0x0001, true},
        {u'e', 0x0008, true},  {u'x', 0x0008, false},   {u',', 0x0008, true},  {u'.', 0x0008, true},
        {u'-', 0x0008, true},  {u'E', 0x0080, true},    {u'-', 0x0002, true},  {u'-', 0x0004, true},
        {u'f', 0x0010, true},  {u'g', 0x0010, false},   {u'*', 0x0100, false}, {u'*', 0x0200, true},
        {u'.', 0x0400, false}, {u'.', 0x0100, true},    {u'{', 0x0040, false}, {u'\t', 0x0040, true},
        {u'\u4E2D', 0x0020, true}, {u'a', 0x0800, false}, {u'5', 0x0009, false}, {u'?', 0x0200, true},
        {u',', 0x0004, true},  {u'.', 0x0002, true},    {u' ', 0x0008, true},  {u'e', 0x0004, false},
    };
    // The separators are the formatters' locale's (English: "," groups).
    // Whatever a number may be written with in some locale (both decimal
    // signs, both signs, blanks) passes every number kind, even where the C
    // locale has no signs: the number reading refuses the text then, where
    // dropping the character would change the number ("-5" to 5, "1.5" to
    // 15).
    for (const Case& c : cases)
        EXPECT_EQ(IsAllowedInputChar(c.ch, c.flags), c.allowed) << int(c.ch) << " " << c.flags;
}

TEST_F(Formatters, ValueAndFieldTexts)
{
    TFormatter<double> f(-1e9, 1e9, 0, Fmt(7, 2), Fmt(7, 2));
    EXPECT_EQ(f.FormatA(1.5).Text(), u"   1.50");
    EXPECT_EQ(f.FormatA(-1.5).Text(), u"   -1.50");
    EXPECT_EQ(f.FormatB(-1.5).Text(), u"  -1.50");
    EXPECT_EQ(TFormatter<double>(0, 1e9, 0, Fmt(0, 1), Fmt(0, 1)).FormatA(12345.6).Text(), u"12,345.6");

    TFormatter<double> m3(0, 1e9, 0, Fmt(0, 3, 3, 1000, 0.001, 2), Fmt(0, 3, 3, 1000, 0.001, 2));
    EXPECT_EQ(m3.FormatA(0).Text(), u"0.000");
    EXPECT_EQ(m3.FormatA(12.5).Text(), u"12.500");
    EXPECT_EQ(m3.FormatA(12345).Text(), u"1.23e+04");
    EXPECT_EQ(m3.FormatA(0.001).Text(), u"1.00e-03");

    TFormatter<double> m2(0, 1e9, 0, Fmt(10, 4, 2), Fmt(10, 4, 2));
    EXPECT_EQ(m2.FormatA(123.456).Text(), u"     123.5");
    EXPECT_EQ(m2.FormatB(123.456).Text(), u"    123.46");
    EXPECT_EQ(m2.FormatB(1.23456).Text(), u"    1.2346");

    // Converted into the current unit.
    TFormatter<double> gp(0, 10000, 0, Fmt(7, 2), Fmt(0, 2), CUnitsList(GasPressure_T::Instance()));
    GetBaseUnits().SetCurrentUnit(GasPressure_T::Instance(), 32);
    EXPECT_EQ(gp.FormatB(760).Text(), u"101.325"); // one decimal more than mmHg
    EXPECT_EQ(gp.GetUnitsLabel().Text(), u"kPa");
    double internal = 0;
    ASSERT_TRUE(gp.Parse(CStr(u"101.325024"), internal));
    EXPECT_NEAR(internal, 760, 1e-9);
}

TEST_F(Formatters, ParsingTexts)
{
    TFormatter<double> d(0, 1e9, 0, Fmt(0, 2), Fmt(0, 2));
    double v = -1;
    EXPECT_TRUE(d.Parse(CStr(u"1,234.5"), v));
    EXPECT_EQ(v, 1234.5);
    EXPECT_TRUE(d.Parse(CStr(u" 12"), v));
    EXPECT_EQ(v, 12);
    EXPECT_TRUE(d.Parse(CStr(u""), v));
    EXPECT_EQ(v, 0);
    // Blanks after the number count as little as those before it; any
    // other text, and what the C runtime would also read ("inf", "nan", a
    // hexadecimal number, a number beyond the type's range taken as
    // infinity), is no number.
    EXPECT_TRUE(d.Parse(CStr(u"12 "), v));
    EXPECT_EQ(v, 12);
    v = 7;
    for (const std::u16string& text : {std::u16string(u"12x"), std::u16string(u"1 2"), std::u16string(u"12 x"),
                                       std::u16string(u"inf"), std::u16string(u"nan"), std::u16string(u"0x10"),
                                       std::u16string(u"1e"), std::u16string(u"1.5e3 e"), std::u16string(u"1e309"),
                                       std::u16string(u"-1e309"), u"1" + std::u16string(309, u'0')})
        EXPECT_FALSE(d.Parse(CStr(text), v)) << CStr(text).ToUtf8();
    EXPECT_EQ(v, 7);
    EXPECT_TRUE(d.Parse(CStr(u"1.5e3"), v));
    EXPECT_EQ(v, 1500);
    EXPECT_TRUE(d.Parse(CStr(u"1.7e308"), v));
    EXPECT_EQ(v, 1.7e308);

    TFormatter<unsigned short> u(0, 65535, 0, Fmt(0, 0), Fmt(0, 0));
    unsigned short uv = 9;
    EXPECT_TRUE(u.Parse(CStr(u"65535"), uv));
    EXPECT_EQ(uv, 65535);
    EXPECT_FALSE(u.Parse(CStr(u"65536"), uv));
    EXPECT_FALSE(u.Parse(CStr(u"-1"), uv));
    EXPECT_TRUE(u.Parse(CStr(u""), uv));
    EXPECT_EQ(uv, 0);

    TFormatter<short> s(-32768, 32767, 0, Fmt(6, 0), Fmt(0, 0));
    short sv = 0;
    EXPECT_TRUE(s.Parse(CStr(u"-32768"), sv));
    EXPECT_EQ(sv, -32768);
    EXPECT_FALSE(s.Parse(CStr(u"-32769"), sv));
    EXPECT_EQ(s.FormatA(-5).Text(), u"     -5");
    EXPECT_EQ(s.FormatB(12345).Text(), u"12,345");
}

TEST_F(Formatters, SetValueClampsWhatShowsAsALimit)
{
    TFormatter<double> f(0, 1000, 0, Fmt(0, 2), Fmt(0, 2));
    struct Case {
        double in, held;
    } cases[] = {{1000.004, 1000}, {1000.01, 1000.01}, {-0.004, 0}, {-0.01, -0.01}, {500, 500}};
    for (const Case& c : cases) {
        TFormattedNumeric<double> n(&f);
        EXPECT_EQ(n.SetValue(c.in), c.held) << c.in;
        EXPECT_EQ(n.GetValue(), c.held);
    }
    TFormattedNumeric<double> n(&f);
    EXPECT_EQ(n.ParseAndSet(CStr(u"1,000.004")), 1000);
    EXPECT_EQ(n.ParseAndSet(CStr(u"oops")), 1000);

    TFormatter<unsigned short> uf(1, 10, 5, Fmt(0, 0), Fmt(0, 0));
    TFormattedNumeric<unsigned short> un(&uf);
    EXPECT_EQ(un.GetValue(), 5);
    EXPECT_EQ(un.SetValue(0), 0);   // shows outside: kept for the caller to report
    EXPECT_EQ(un.SetValue(10), 10);
}

TEST_F(Formatters, GlobalFormattersOfTheFoundation)
{
    GetBaseUnits().SetCurrentUnit(GasPressure_T::Instance(), 34);
    SetManifoldPressureFormatter(0.01, 925, 925, Fmt(7, 2), Fmt(0, 2), CUnitsList(GasPressure_T::Instance()));
    DManifoldPress p;
    EXPECT_EQ(p.GetValue(), 925);
    EXPECT_EQ(p.GetValueText().Text(), u" 925.00");
    EXPECT_EQ(p.GetFieldText().Text(), u"925.00");
    EXPECT_EQ(FormatValueAndUnit(p).Text(), u"925.00 mmHg");
    EXPECT_EQ(p.SetValue(925.004), 925);
    EXPECT_EQ(p.SetValue(925.01), 925.01);

    DGeneric0 g;
    EXPECT_EQ(g.SetValue(0), std::numeric_limits<double>::min());
    EXPECT_EQ(g.GetValueText().Text(), u"           0");
    EXPECT_EQ(g.SetValue(-3), -3);

    DLength len;
    GetBaseUnits().SetCurrentUnit(SmallLength_T::Instance(), 0);
    EXPECT_EQ(len.GetValue(), 1);
    EXPECT_EQ(len.GetUnitsText().Text(), u"nm");
    EXPECT_EQ(len.GetFieldText().Text(), u"0.10000");
}

namespace {

// A German-style punctuation: "." groups thousands, "," decimals.
struct CommaPunct : std::numpunct<wchar_t> {
    wchar_t do_decimal_point() const override { return L','; }
    wchar_t do_thousands_sep() const override { return L'.'; }
    std::string do_grouping() const override { return "\3"; }
};

} // namespace

TEST_F(Formatters, DecimalCommaLocaleParsesItsOwnTexts)
{
    CommaNumbers comma;
    ASSERT_TRUE(comma.Loaded()) << "the decimal-comma numeric category could not be loaded";
    SetAllFormatterLocales(std::locale(std::locale::classic(), new CommaPunct));

    TFormatter<double> d(0, 1e9, 0, Fmt(0, 1), Fmt(0, 1));
    double v = -1;
    EXPECT_TRUE(d.Parse(CStr(u"1.234,5"), v));
    EXPECT_EQ(v, 1234.5);
    EXPECT_TRUE(d.Parse(CStr(u" 12"), v));
    EXPECT_EQ(v, 12);
    EXPECT_TRUE(d.Parse(CStr(u"12,5 "), v));
    EXPECT_EQ(v, 12.5);
    v = 7;
    EXPECT_FALSE(d.Parse(CStr(u"1,2,3"), v));
    EXPECT_EQ(v, 7);
    // What the formatter writes it reads back.
    EXPECT_EQ(d.FormatA(12345.6).Text(), u"12.345,6");
    EXPECT_TRUE(d.Parse(d.FormatA(12345.6), v));
    EXPECT_EQ(v, 12345.6);
    // The programs keep the C runtime's numbers in the C locale (files are
    // read and written with it): the fields still read and take the user's
    // separators, and a C runtime in the comma locale does not change what a
    // full-stop formatter reads.
    std::setlocale(LC_NUMERIC, "C");
    EXPECT_TRUE(d.Parse(CStr(u"1.234,5"), v));
    EXPECT_EQ(v, 1234.5);
    EXPECT_TRUE(IsAllowedInputChar(u',', NInputFlags::Real));
    ASSERT_TRUE(comma.Set());
    SetAllFormatterLocales(std::locale(std::locale::classic(), new EnglishPunct));
    EXPECT_TRUE(d.Parse(CStr(u"1,234.5"), v));
    EXPECT_EQ(v, 1234.5);
}

// A grouping character counts only between groups of three integer digits:
// a number typed with the other decimal sign is refused, not read as one
// ten or a thousand times larger.
TEST_F(Formatters, GroupingIsReadOnlyBetweenGroupsOfThreeDigits)
{
    struct Case {
        const char16_t* text;
        bool reads;
        double value;
    };
    const Case comma[] = {
        {u"1.000", true, 1000},        {u"12.345.678,5", true, 12345678.5}, {u"-1.000", true, -1000},
        {u" +1.000,25", true, 1000.25}, {u"999,5", true, 999.5},             {u"1000", true, 1000},
        {u"0.25", false, 0},           {u"1.5", false, 0},                  {u"12.5", false, 0},
        {u"1.00", false, 0},           {u"1.0000", false, 0},               {u".123", false, 0},
        {u"1..000", false, 0},         {u"1.000.", false, 0},               {u"1,000.5", false, 0},
        {u"1.000e1.000", false, 0},    {u"1234.567", false, 0},             {u"-.100", false, 0},
    };
    const Case english[] = {
        {u"1,000", true, 1000}, {u"1,234.5", true, 1234.5}, {u"12,345,678", true, 12345678}, {u"0.5", true, 0.5},
        {u"0,5", false, 0},     {u"12,34", false, 0},       {u",123", false, 0},            {u"1,000,00", false, 0},
        {u"1.5,000", false, 0},
    };
    TFormatter<double> d(-1e9, 1e9, 0, Fmt(0, 1), Fmt(0, 1));
    TFormatter<short> s(-32768, 32767, 0, Fmt(0, 0), Fmt(0, 0));
    for (const bool isComma : {true, false}) {
        if (isComma)
            SetAllFormatterLocales(std::locale(std::locale::classic(), new CommaPunct));
        else
            SetAllFormatterLocales(std::locale(std::locale::classic(), new EnglishPunct));
        for (const Case& c : isComma ? std::span<const Case>(comma) : std::span<const Case>(english)) {
            const CStr text(c.text);
            double v = -7;
            EXPECT_EQ(d.Parse(text, v), c.reads) << text.ToUtf8();
            EXPECT_EQ(v, c.reads ? c.value : -7) << text.ToUtf8();
            // Refused as no number, not as one out of range.
            if (!c.reads) {
                EXPECT_EQ(NumberTextFailureKind<double>(text), 4) << text.ToUtf8();
            }
        }
    }
    // A locale that writes no grouping (the C locale) reads its grouping
    // character by the same rule, in groups of three.
    SetAllFormatterLocales(std::locale::classic());
    for (const Case& c : english) {
        double v = -7;
        EXPECT_EQ(d.Parse(CStr(c.text), v), c.reads) << CStr(c.text).ToUtf8();
        EXPECT_EQ(v, c.reads ? c.value : -7) << CStr(c.text).ToUtf8();
    }
    // The 16-bit formatters read their grouping the same way.
    SetAllFormatterLocales(std::locale(std::locale::classic(), new CommaPunct));
    short sv = 0;
    EXPECT_TRUE(s.Parse(CStr(u"12.345"), sv));
    EXPECT_EQ(sv, 12345);
    EXPECT_FALSE(s.Parse(CStr(u"1.5"), sv));
    EXPECT_EQ(NumberTextFailureKind<short>(CStr(u"1.5")), 4);
    EXPECT_EQ(NumberTextFailureKind<short>(CStr(u"40.000")), 2);
}

TEST_F(Formatters, SixteenBitDisplayValuesAreTruncated)
{
    // A unit that shifts values by -5.0001, so that the internal 10 shows as
    // 4.9999. 11 shows as 5 (5.9999 truncated); read back, 5 is the
    // internal 10, whose display value 4.9999 is truncated to 4, not rounded
    // to 5.
    static const SUnitRow shifted[] = {{1, 1100, 1100, 1, -5.0001}, {NUnitCodes::End, 1100, 1100, 1, 0}};
    ProbeType shift(192, shifted);
    TFormatter<short> s(0, 1000, 0, Fmt(0, 0), Fmt(0, 0), CUnitsList(shift));
    EXPECT_EQ(s.FormatA(11).Text(), u"5");
    EXPECT_EQ(s.RoundAsShown(11), 10);
    EXPECT_NEAR(s.FromInternal(10), 4.9999, 1e-12);
    EXPECT_EQ(s.ToDisplayRounded(11), 4.0);
    TFormatter<unsigned short> u(0, 1000, 0, Fmt(0, 0), Fmt(0, 0), CUnitsList(shift));
    EXPECT_EQ(u.RoundAsShown(11), 10);
    EXPECT_EQ(u.ToDisplayRounded(11), 4.0);
    // The double formatter keeps the fraction.
    TFormatter<double> d(0, 1000, 0, Fmt(0, 4), Fmt(0, 4), CUnitsList(shift));
    EXPECT_NEAR(d.ToDisplayRounded(10), 4.9999, 1e-9);
}

} // namespace format_test
