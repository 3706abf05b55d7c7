/*
 * Checks the saturation table's storage, its XML and report output, and the formatters for its two
 * quantities. Streams are built byte by byte in both stored layouts, so that counts and contents
 * can disagree, and are then read back through CPsatVsTDC. A failed read must leave the default
 * table behind, which IsDefault recognises.
 */
#include <gtest/gtest.h>

#include <locale>
#include <sstream>

#include "foundation/BinaryIO.h"
#include "foundation/CBaseUnits.h"
#include "numeric/CPsatVsTDC.h"
#include "numeric/DPoPress.h"

namespace psat_table_test {

namespace {

std::string Bytes(const CDataContainer& c)
{
    std::ostringstream out(std::ios::binary);
    c.Write(out);
    return out.str();
}

// Layout 2 is a version byte, a 32-bit count and one pressure and temperature pair of doubles per
// point. The count n and the number of points written are separate, so Version2(5, 3) promises
// five points and delivers three.
std::string Version2(uint32_t n, uint32_t written)
{
    std::ostringstream out(std::ios::binary);
    out.put(2);
    NBinary::Put<uint32_t>(out, n);
    for (uint32_t i = 0; i < written; ++i) {
        NBinary::PutDouble(out, 100.0 + i);
        NBinary::PutDouble(out, 70.0 + i);
    }
    return out.str();
}

// Layout 1 has a 16-bit count, two more 16-bit values and a leading pair of doubles that does not
// become a point. Each point carries its own 16-bit prefix. With cutLast, 5 of the 8 bytes of the
// last temperature are missing.
std::string Version1(uint16_t n, uint16_t written, bool cutLast)
{
    std::ostringstream out(std::ios::binary);
    out.put(1);
    NBinary::Put<uint16_t>(out, n);
    NBinary::Put<uint16_t>(out, 0);
    NBinary::Put<uint16_t>(out, 2);
    NBinary::PutDouble(out, 0);
    NBinary::PutDouble(out, 0);
    for (uint16_t i = 0; i < written; ++i) {
        NBinary::Put<uint16_t>(out, 2);
        NBinary::PutDouble(out, 200.0 + i);
        NBinary::PutDouble(out, 80.0 + i);
    }
    std::string s = out.str();
    if (cutLast)
        s.resize(s.size() - 5);
    return s;
}

// Samples the count, the first pressure and the last temperature; the exact comparison works
// because the values are plain literals.
bool IsDefault(const CPsatVsTDC& t)
{
    return t.GetCount() == 10 && t.GetPressure(0) == 600.193 && t.GetTemperature(9) == 78.85;
}

} // namespace

TEST(SaturationFormatters, RangesAndDefaults)
{
    EXPECT_LT(0.05, GetPoPressFormatter().GetMinValue());
    EXPECT_EQ(GetPoPressFormatter().GetMaxValue(), 999999.0);
    EXPECT_EQ(DPoPress().GetValue(), 760.0);
    EXPECT_GT(1000.0, GetPsatTemperatureFormatter().GetMaxValue());
    EXPECT_EQ(DPsatTemperature().GetValue(), 0.0);
    EXPECT_EQ(GetPoPressFormatter().GetRawFormatA().width, 10);
    EXPECT_EQ(GetPoPressFormatter().GetRawFormatA().precision, 3);
    EXPECT_EQ(GetPsatTemperatureFormatter().GetRawFormatA().width, 6);
    EXPECT_EQ(GetPsatTemperatureFormatter().GetRawFormatB().precision, 2);
}

// A cell holds either a number or a text, and the accessor for the other kind gives an empty text
// or 0.
TEST(SaturationFormatters, LogValueCell)
{
    CLogValueCell number(2.5), text(CStr(u"open"));
    EXPECT_TRUE(number.IsNumber());
    EXPECT_EQ(number.GetNumber(), 2.5);
    EXPECT_TRUE(number.GetText().IsEmpty());
    EXPECT_FALSE(text.IsNumber());
    EXPECT_EQ(text.GetNumber(), 0.0);
    EXPECT_EQ(text.GetText().ToUtf8(), "open");
}

TEST(PsatTable, DefaultsStreamAndSize)
{
    CPsatVsTDC t;
    ASSERT_TRUE(IsDefault(t));
    const std::string bytes = Bytes(t);
    // Ten points of two doubles, plus 1 version byte and 4 count bytes: 160 + 5 = 165.
    EXPECT_EQ(bytes.size(), 16u * 10 + 5);
    EXPECT_EQ(t.GetStreamSize(), 165u);
    EXPECT_EQ(uint8_t(bytes[0]), 2);

    CPsatVsTDC back;
    // A new table already holds the defaults, so without Clear the comparison below would pass
    // even if Read stored nothing.
    back.Clear();
    std::istringstream in(bytes, std::ios::binary);
    ASSERT_TRUE(back.Read(in));
    ASSERT_EQ(back.GetCount(), 10);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(back.GetPressure(i), t.GetPressure(i));
        EXPECT_EQ(back.GetTemperature(i), t.GetTemperature(i));
    }
    t.Clear();
    t.SetDefaults();
    EXPECT_TRUE(IsDefault(t));
}

// The same table is read into again and again, so each result must replace what the previous block
// left.
TEST(PsatTable, StoredVersions)
{
    CPsatVsTDC t;
    {
        std::istringstream in(Version2(12, 12), std::ios::binary);
        ASSERT_TRUE(t.Read(in));
        // Points beyond the limit of ten are dropped without failing the read; the tenth pressure
        // is 100 + 9.
        ASSERT_EQ(t.GetCount(), 10);
        EXPECT_EQ(t.GetPressure(9), 109.0);
    }
    {
        std::istringstream in(Version2(0, 0), std::ios::binary);
        ASSERT_TRUE(t.Read(in));
        // A count of zero is valid and gives an empty table, not the defaults.
        EXPECT_EQ(t.GetCount(), 0);
    }
    {
        // A stream that ends early fails and the defaults come back.
        std::istringstream in(Version2(5, 3), std::ios::binary);
        EXPECT_FALSE(t.Read(in));
        EXPECT_TRUE(IsDefault(t));
    }
    {
        std::istringstream in(Version1(3, 3, false), std::ios::binary);
        ASSERT_TRUE(t.Read(in));
        ASSERT_EQ(t.GetCount(), 3);
        EXPECT_EQ(t.GetPressure(2), 202.0);
        EXPECT_EQ(t.GetTemperature(2), 82.0);
    }
    {
        std::istringstream in(Version1(3, 3, true), std::ios::binary);
        EXPECT_FALSE(t.Read(in));
        EXPECT_TRUE(IsDefault(t));
    }
    {
        // A count the stream cannot hold.
        std::istringstream in(Version1(60000, 2, false), std::ios::binary);
        EXPECT_FALSE(t.Read(in));
        EXPECT_TRUE(IsDefault(t));
    }
    {
        std::string newer = Version2(1, 1);
        // The rest is a valid layout 2 stream, so the version byte alone causes the refusal.
        newer[0] = 3;
        std::istringstream in(newer, std::ios::binary);
        EXPECT_FALSE(t.Read(in));
        EXPECT_TRUE(IsDefault(t));
    }
}

TEST(PsatTable, XmlAndReportCells)
{
    CPsatVsTDC t;
    pugi::xml_document doc;
    pugi::xml_node parent = doc.append_child("adsorptivePsatVsT");
    t.WriteXml(parent);
    pugi::xml_node first = parent.first_child();
    EXPECT_STREQ(first.name(), "point");
    EXPECT_STREQ(first.child("saturationPressure").text().get(), "600.193");
    // XML carries the plain value 75.4, whereas the report cell below is formatted to two
    // decimals, 75.40.
    EXPECT_STREQ(first.child("temperature").text().get(), "75.4");
    EXPECT_EQ(std::distance(parent.begin(), parent.end()), 10);

    // Report cells pass through the formatters, so locale and units are fixed before they are
    // requested.
    SetAllFormatterLocales(std::locale::classic());
    GetBaseUnits().SetCurrentUnit(GasPressure_T::Instance(), 34);
    GetBaseUnits().SetCurrentUnit(AbsAnlTemp_T::Instance(), 57);
    const auto cells = t.GetReportTableCells();
    // One row comes before the ten points, so point 1 is in cells[1]; column 0 holds the number
    // counted from 1.
    ASSERT_EQ(cells.size(), 11u);
    EXPECT_EQ(cells[1][0].ToUtf8(), "1");
    EXPECT_EQ(cells[10][0].ToUtf8(), "10");
    EXPECT_NE(cells[1][1].ToUtf8().find("600.193"), std::string::npos);
    EXPECT_NE(cells[1][2].ToUtf8().find("75.40"), std::string::npos);
}

} // namespace psat_table_test
