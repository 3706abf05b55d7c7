#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <sstream>
#include <string>

#include <pugixml.hpp>

#include "foundation/tests/GermanNumbers.h"
#include "foundation/tests/EnglishNumbers.h"
#include "foundation/FilePath.h"
#include "numeric/CExpandedMessage.h"
#include "numeric/CPhysParameter.h"
#include "numeric/CPsatVsTDC.h"
#include "numeric/LegacyGasFiles.h"
#include "platform/os/TestFolder.h"

namespace legacy_records_test {

namespace {

std::string Name(const char16_t* text) { return CStr(text).ToUtf8(); }

CFileSpec FileAt(const std::string& path) { return CFileSpec(CStr::FromUtf8(path)); }

} // namespace

TEST(PhysParameters, ProgramRecordsAndReset)
{
    const CPhysParameter& n2 = GetN2PhysParameter();
    const CPhysParameter& other = GetOtherPhysParameter();
    const CPhysParameter& copy = GetDefaultPhysParameter();
    EXPECT_EQ(n2.Name.ToUtf8(), "N2");
    EXPECT_EQ(other.Name.ToUtf8(), "Other");
    EXPECT_EQ(other.values[2], 1.5e15);
    EXPECT_EQ(copy.Name.ToUtf8(), "N2");
    const double expected[5] = {3.0, 2.574, 6.71e14, 1.76e-24, 3.6e-29};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(n2.values[i], expected[i]);
        EXPECT_EQ(copy.values[i], expected[i]);
    }
    CPhysParameter record = copy;
    record.SetDefaults();
    EXPECT_TRUE(record.Name.IsEmpty());
    const double defaults[5] = {2.0, 1.0, 1e14, 1e-24, 1e-29};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(record.values[i], defaults[i]);
}

TEST(LegacyGasNames, TablesAndCopyLimits)
{
    EXPECT_EQ(Name(LegacyGasTable()[0].name), "Nitrogen");
    EXPECT_EQ(Name(LegacyGasTable()[4].abbreviation), "Kr");
    EXPECT_EQ(Name(LegacyGasTableM()[2].name), "Carbon Dioxide");
    EXPECT_EQ(Name(LegacyGasTableM()[3].abbreviation), "N2");

    char16_t buffer[6];
    std::fill(std::begin(buffer), std::end(buffer), u'#');
    CopyWideText(buffer, u"ABCDEFGH", 12);
    EXPECT_EQ(Name(buffer), "ABCDE");
    CopyWideText(buffer, nullptr, 12);  // no source: untouched
    EXPECT_EQ(Name(buffer), "ABCDE");
}

TEST(LegacyGasNames, GasDatFile)
{
    OsTempFolder folder;
    SGasDatRecord record{};
    // Missing file: the defaults, "Other" / "OTH".
    ReadGasDatFile(record, FileAt(folder.Path("GASDAT.DAT")));
    EXPECT_EQ(Name(LegacyGasTable()[1].name), "Other");
    EXPECT_EQ(Name(LegacyGasTable()[1].abbreviation), "OTH");
    EXPECT_FLOAT_EQ(record.groups[4][3], -11.82f);
    EXPECT_FLOAT_EQ(record.values[2], 9.53f);

    // A full record with a 16-character name and no terminator.
    SGasDatRecord written;
    SetDefaultGasRecord(written);
    std::memcpy(written.name, u"ABCDEFGHIJKLMNOP", 32);
    std::memcpy(written.abbreviation, u"Hexa", 8);
    written.values[0] = 1.5f;
    const std::string bytes = GasDatRecordBytes(written);
    ASSERT_EQ(bytes.size(), SGasDatRecord::Size);
    ReadGasDatFile(record, FileAt(folder.Write("GASDAT.DAT", bytes)));
    EXPECT_EQ(Name(LegacyGasTable()[1].name), "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(Name(LegacyGasTable()[1].abbreviation), "Hexa");
    EXPECT_EQ(record.values[0], 1.5f);

    // One byte short: the defaults again.
    ReadGasDatFile(record, FileAt(folder.Write("SHORT.DAT", bytes.substr(0, bytes.size() - 1))));
    EXPECT_EQ(Name(LegacyGasTable()[1].name), "Other");

    // Text mode: a CR LF pair in the data arrives as LF, so the record that
    // was 532 bytes on disk with one more byte delivers one byte less.
    std::string withCr = bytes;
    withCr[100] = '\r';
    withCr[101] = '\n';
    ReadGasDatFile(record, FileAt(folder.Write("CRLF.DAT", withCr)));
    EXPECT_EQ(Name(LegacyGasTable()[1].name), "Other");
    ReadGasDatFile(record, FileAt(folder.Write("CRLF2.DAT", withCr + "x")));
    EXPECT_EQ(Name(LegacyGasTable()[1].name), "ABCDEFGHIJKLMNOP");
}

TEST(LegacyGasNames, GasDatMFile)
{
    OsTempFolder folder;
    SGasDatMRecord written;
    SetDefaultGasRecordM(written);
    std::memset(written.name, 0, sizeof written.name);
    std::memset(written.abbreviation, 0, sizeof written.abbreviation);
    std::memcpy(written.name, u"Neon", 8);
    std::memcpy(written.abbreviation, u"Ne", 4);
    written.entries[9].values[6] = 42.0f;
    const std::string bytes = GasDatMRecordBytes(written);
    ASSERT_EQ(bytes.size(), SGasDatMRecord::Size);

    SGasDatMRecord record{};
    ReadGasDatMFile(record, FileAt(folder.Write("GASDATM.DAT", bytes)));
    EXPECT_EQ(Name(LegacyGasTableM()[0].name), "Neon");
    EXPECT_EQ(Name(LegacyGasTableM()[0].abbreviation), "Ne");
    EXPECT_EQ(record.entries[9].values[6], 42.0f);

    // Only 5 of the 10 entries: counts as missing.
    ReadGasDatMFile(record, FileAt(folder.Write("FIVE.DAT", bytes.substr(0, 56 + 5 * 44))));
    EXPECT_EQ(Name(LegacyGasTableM()[0].name), "Other");
    EXPECT_EQ(Name(LegacyGasTableM()[0].abbreviation), "OTH");
    EXPECT_FLOAT_EQ(record.entries[2].values[2], 0.00181589f);
    EXPECT_FLOAT_EQ(record.entries[7].values[6], 3.625f);
}

TEST(ExpandedMessage, Placeholders)
{
    // The numbers shown are read as an English user writes them.
    EnglishNumbers english;
    struct Case {
        const char16_t* text;
        std::vector<double> numbers;
        const char* expected;
        size_t entries;
    };
    const Case cases[] = {
        {u"Wait [SEC]", {0.2}, "Wait 1", 1},
        {u"Wait [SEC]", {9.5}, "Wait 10", 1},
        {u"P = [3] mmHg", {12.34567}, "P = 12.346 mmHg", 1},
        {u"[2] and [2]", {1}, "1.00 and [2]", 1},
        {u"[ABC] x", {1}, "[ABC] x", 0},
        {u"x", {}, "x", 0},
        {u"x[SEC]y", {3}, "x3y", 1},
        {u"open [2", {1.5}, "open 1.50", 1},
        {u"[SEC] [1]", {}, "[SEC] [1]", 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.expected);
        std::vector<SExpandedEntry> entries;
        EXPECT_EQ(ExpandMessageFormat(CStr(k.text), k.numbers, entries).ToUtf8(), k.expected);
        ASSERT_EQ(entries.size(), k.entries);
        if (!entries.empty()) {
            EXPECT_EQ(entries[0].flag, 1);
            EXPECT_EQ(entries[0].number, k.numbers[0]);
            EXPECT_TRUE(entries[0].text.IsEmpty());
        }
    }
    CExpandedMessage none(0, {1.0});
    EXPECT_TRUE(none.GetText().IsEmpty());
    EXPECT_TRUE(none.GetEntries().empty());
}

// Under a German user's locale the numbers a message or a report shows take
// the comma, those written to a file keep the full stop.
TEST(ExpandedMessage, ShownNumbersTakeTheUsersDecimalSignAndTheFileKeepsTheFullStop)
{
    struct Case {
        bool german;
        const char* message;
        std::u16string pressure, temperature;
    };
    const Case cases[] = {
        {true, "P = 12,346 mmHg, open 1,50", u"600,193", u"75,40"},
        {false, "P = 12.346 mmHg, open 1.50", u"600.193", u"75.40"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        std::optional<GermanNumbers> german;
        std::optional<EnglishNumbers> english;
        if (c.german)
            german.emplace();
        else
            english.emplace();
        std::vector<SExpandedEntry> entries;
        EXPECT_EQ(ExpandMessageFormat(CStr(u"P = [3] mmHg, open [2"), {12.34567, 1.5}, entries).ToUtf8(), c.message);
        // The saturation-pressure table: its report and its XML.
        const CPsatVsTDC psat;
        const auto cells = psat.GetReportTableCells();
        ASSERT_GE(cells.size(), 2u);
        CStr pressure = cells[1][1], temperature = cells[1][2];
        EXPECT_EQ(pressure.Trim().Text(), c.pressure);
        EXPECT_EQ(temperature.Trim().Text(), c.temperature);
        pugi::xml_document xml;
        psat.WriteXml(xml.append_child("psat"));
        std::ostringstream written;
        xml.save(written, "", pugi::format_raw);
        EXPECT_NE(written.str().find("<saturationPressure>600.193</saturationPressure><temperature>75.4</temperature>"),
                  std::string::npos)
            << written.str();
    }
}

} // namespace legacy_records_test
