// The collected data of earlier instruments' records: the dates and times
// of the records, the header each record kind gives, the points with their
// adsorption count, and damaged records that never read outside their bytes.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <random>
#include <vector>

#include "gasads/documents/CGasAdsCollectedData.h"
#include "gasads/documents/HIshFileData.h"
#include "gasads/tests/GasAdsTestSupport.h"

namespace legacy_collected_test {

using chemitest::TestDocument;

namespace {

// A fixed time zone for one test.
struct FixedZone {
    // The value is copied because a later setenv may overwrite the text that getenv returned.
    std::string saved;
    // Tells an unset TZ from one that is set but empty, so that the destructor can unset it again.
    bool had;
    FixedZone()
    {
        const char* tz = std::getenv("TZ");
        had = tz != nullptr;
        if (tz)
            saved = tz;
        // Local gets its zone from TZ through mktime, and tzset makes the new value take effect.
        // Without both calls the expected times would depend on the machine.
        setenv("TZ", "UTC", 1);
        tzset();
    }
    // Runs also when a failed assertion leaves the test early, so later tests in the process see
    // the former zone again.
    ~FixedZone()
    {
        if (had)
            setenv("TZ", saved.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
};

// Turns a calendar time into seconds through mktime, in the zone in force at the call, so a
// FixedZone has to be alive first. A tm counts years from 1900 and months from 0: March 1998 goes
// in as 98 and 2.
int64_t Local(int year, int month, int day, int hour, int minute, int second)
{
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    t.tm_isdst = 0;
    return int64_t(std::mktime(&t));
}

// A record of the given size with little-endian fields.
struct Bytes {
    // Starts as zeros, so a field that a test does not write reads as 0, and a text put into it is
    // ended by the zero that follows.
    std::vector<uint8_t> b;
    explicit Bytes(size_t size) : b(size, 0) {}
    // The low byte goes first: 0x1234 is stored as 34, then 12. The index is not checked, so at +
    // 1 must lie within the size.
    void U16(size_t at, uint16_t v)
    {
        b[at] = uint8_t(v);
        b[at + 1] = uint8_t(v >> 8);
    }
    void F32(size_t at, float v) { std::memcpy(&b[at], &v, 4); }
    void Text(size_t at, const char* s) { std::memcpy(&b[at], s, std::strlen(s)); }
    CLegacyRecordView View() const { return CLegacyRecordView(b.data(), b.size()); }
};

// Reaches past three arrays of 1000 entries: floats from 8604 and from 12604, then two-byte
// numbers from 16604, which end at 16604 + 2 * 1000 = 18604.
constexpr size_t kMgdSize = 18604 + 1000;

struct LegacyCollected : ::testing::Test {
    void SetUp() override { chemitest::UseResourceTexts(); }
    TestDocument document{{}};
    gasadstest::Reports reports{101, 103};
    // The new object is handed the addresses of the fixture's document and report list. Both are
    // fixture members, so they outlive the objects a test body holds.
    std::unique_ptr<CGasAdsCollectedData> Make()
    {
        return std::make_unique<CGasAdsCollectedData>(&document, &reports.list);
    }
};

} // namespace

// The two-digit years change century between 79, which gives 2079, and 80, which gives 1980. An
// unknown month name counts as January, and dayFirst makes no difference to a date that names its
// month.
TEST_F(LegacyCollected, DatesAndTimesOfTheRecords)
{
    FixedZone zone;
    struct Case {
        const char* date;
        const char* time;
        bool dayFirst;
        int64_t expected;
    } cases[] = {
        {"03/15/98", "13:05:10", false, Local(1998, 3, 15, 13, 5, 10)},
        {"15/03/98", "13:05:10", true, Local(1998, 3, 15, 13, 5, 10)},
        {"Mar 15 05", "00:00:00", false, Local(2005, 3, 15, 0, 0, 0)},
        {"Mar 15 05", "00:00:00", true, Local(2005, 3, 15, 0, 0, 0)},
        {"Xyz 15 05", "00:00:00", false, Local(2005, 1, 15, 0, 0, 0)},
        {"01/01/79", "00:00:00", false, Local(2079, 1, 1, 0, 0, 0)},
        {"01/01/80", "00:00:00", false, Local(1980, 1, 1, 0, 0, 0)},
        {"12/31/99", "23:59:59", false, Local(1999, 12, 31, 23, 59, 59)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseLegacyDateTime(c.date, c.time, c.dayFirst), c.expected) << c.date << (c.dayFirst ? " d" : " m");
    // Digits that make a time before 1970 give 0.
    EXPECT_EQ(ParseLegacyDateTime("!!/01/80", "00:00:00", false), 0);
}

TEST_F(LegacyCollected, EachRecordKindSetsItsHeader)
{
    FixedZone zone;
    // "SI", "SK", "SM": port 3, conditions flag 2, dates month first.
    Bytes r(LegacyRecordSize);
    r.b[0] = 3;
    r.U16(155, 3);
    r.b[201] = 2;
    // Start time, start date, end time and end date lie nine bytes apart: eight characters, then a
    // zero left from the fill.
    r.Text(157, "13:05:10");
    r.Text(166, "03/15/98");
    r.Text(175, "14:00:00");
    r.Text(184, "03/15/98");
    struct Case {
        // A member pointer lets one loop drive the five imports over the same bytes, so differing
        // results come from the import and not from the record.
        void (CGasAdsCollectedData::*import)(const CStr&, const CLegacyRecordView&);
        const char16_t* model;
        uint16_t port;
        uint8_t code;
        uint16_t unit;
        bool times;
    } cases[] = {
        {&CGasAdsCollectedData::ImportSiRecord, u"7180/7520", 3, 15, 1, true},
        {&CGasAdsCollectedData::ImportSkRecord, u"7525", 3, 17, 3, true},
        {&CGasAdsCollectedData::ImportSmRecord, u"7180M", 1, 2, 1, true},
        {&CGasAdsCollectedData::ImportSiEnteredRecord, u"Zenthor", 1, 0, 9, false},
        {&CGasAdsCollectedData::ImportSmEnteredRecord, u"Zenthor", 1, 0, 9, false},
    };
    for (const Case& c : cases) {
        auto data = Make();
        // Read before the import, because the entered records must leave the start time as the new
        // object had it.
        const int64_t before = data->GetStartTime().GetTime64();
        // Values unlike the expected 0.0075 and 0, so that an import which left the stored factors
        // alone would fail below.
        data->SetStoredFactors(0.5, 0.25);
        (data.get()->*c.import)(CStr(u"SI001"), r.View());
        EXPECT_EQ(data->GetModelId().Text(), c.model);
        EXPECT_EQ(data->GetPortNumber(), c.port) << CStr(c.model).ToUtf8();
        EXPECT_EQ(data->GetInstrumentTypeCode(), c.code) << CStr(c.model).ToUtf8();
        EXPECT_EQ(data->GetUnitNumber(), c.unit) << CStr(c.model).ToUtf8();
        EXPECT_DOUBLE_EQ(data->GetStoredFreeSpaceFactor(), 0.0075);
        EXPECT_DOUBLE_EQ(data->GetStoredNonidealityCorrection(), 0.0);
        EXPECT_EQ(data->GetStartTime().GetTime64(), c.times ? Local(1998, 3, 15, 13, 5, 10) : before);
        if (c.times) {
            EXPECT_EQ(data->GetEndTime().GetTime64(), Local(1998, 3, 15, 14, 0, 0));
        }
    }
    // The instrument kind of an ".MGD" record gives its code.
    for (auto [kind, code] : {std::pair{0, 21}, std::pair{1, 20}, std::pair{2, 19}, std::pair{7, 18}}) {
        Bytes mgd(kMgdSize);
        // Kinds 0, 1 and 2 give the codes 21, 20 and 19; 7, which is none of these, gives 18.
        mgd.U16(144, uint16_t(kind));
        mgd.Text(148, "Model X");
        mgd.Text(8381, "SN 42");
        auto data = Make();
        data->ImportMgdRecord(CStr(u"a.MGD"), mgd.View());
        EXPECT_EQ(data->GetInstrumentTypeCode(), code);
        EXPECT_EQ(data->GetModelId().ToUtf8(), "Model X");
        EXPECT_EQ(data->GetSerialNumber().ToUtf8(), "SN 42");
        EXPECT_EQ(data->GetUnitNumber(), 0);
    }
}

TEST_F(LegacyCollected, ThePointsAndTheAdsorptionCountOfAnMgdRecord)
{
    struct Case {
        std::vector<std::pair<float, float>> points;
        // In the second case both pressure and amount fall from (200, 2) to (150, 1.5), so the
        // count stops at 2.
        uint16_t adsorption;
    } cases[] = {
        {{{100, 1}, {200, 2}, {300, 3}}, 3},
        {{{100, 1}, {200, 2}, {150, 1.5f}, {120, 1}}, 2},
        // Falling pressure alone does not end the branch.
        {{{100, 1}, {90, 2}, {300, 3}}, 3},
    };
    for (const Case& c : cases) {
        Bytes mgd(kMgdSize);
        // The amounts are divided by this value: the second point's 2 becomes 2 / 2.0 = 1 in
        // m_values[4].
        mgd.F32(8520, 2.0f);
        mgd.U16(8600, uint16_t(c.points.size()));
        for (size_t i = 0; i < c.points.size(); ++i) {
            mgd.F32(8604 + 4 * i, c.points[i].first);
            mgd.F32(12604 + 4 * i, c.points[i].second);
            // Numbers the rows from 1, so the row at index 1 must come back with m_kind 2.
            mgd.U16(16604 + 2 * i, uint16_t(i + 1));
        }
        auto data = Make();
        data->ImportMgdRecord(CStr(u"a.MGD"), mgd.View());
        const CPressureTable& table = data->GetPressureTable().GetTable();
        // Has to stop the test on a mismatch, since GetAt(1) below needs a second row.
        ASSERT_EQ(table.GetCount(), c.points.size());
        EXPECT_EQ(data->GetAdsorptionPointCount(), c.adsorption);
        EXPECT_DOUBLE_EQ(table.GetAt(1).m_values[0], c.points[1].first);
        EXPECT_DOUBLE_EQ(table.GetAt(1).m_values[3], c.points[1].first);
        EXPECT_DOUBLE_EQ(table.GetAt(1).m_values[4], c.points[1].second / 2.0);
        EXPECT_EQ(table.GetAt(1).m_kind, 2);
    }
}

TEST_F(LegacyCollected, CountsStayWithinTheirRoom)
{
    struct Case {
        bool mgd;
        // Signed, because a stored count can be negative: -3 is written as 65533 and must give no
        // rows. Taken as unsigned it would fill the whole room of 1000.
        int16_t count;
        uint16_t rows;
    } cases[] = {
        {true, 1200, 1000}, {true, -3, 0}, {false, 250, 200}, {false, -1, 0}, {false, 12, 12},
    };
    for (const Case& c : cases) {
        auto data = Make();
        if (c.mgd) {
            Bytes mgd(kMgdSize);
            mgd.U16(8600, uint16_t(c.count));
            data->ImportMgdRecord(CStr(u"a.MGD"), mgd.View());
        } else {
            Bytes si(LegacyRecordSize);
            si.b[0] = 3;
            si.U16(1746, uint16_t(c.count));
            si.U16(1748, uint16_t(c.count));
            data->ImportSiRecord(CStr(u"SI1"), si.View());
            EXPECT_LE(data->GetAdsorptionPointCount(), c.rows);
        }
        EXPECT_EQ(data->GetPressureTable().GetTable().GetCount(), c.rows) << c.count;
    }
}

TEST_F(LegacyCollected, EnteredRelativePressuresBecomePressuresAndAnSkImportKeepsThemPlain)
{
    Bytes r(LegacyRecordSize);
    r.b[0] = 4;
    r.U16(1746, 1);
    r.U16(1748, 1);
    // 0.5 is exact as a float, so the comparisons below need no tolerance for the stored value.
    r.F32(745, 0.5f);
    auto entered = Make();
    entered->ImportSiEnteredRecord(CStr(u"SI1"), r.View());
    const double po = entered->GetPoValue();
    // With a Po of 1 the products 0.5 * po and 0.5 would be equal, and the two imports could not
    // be told apart.
    ASSERT_GT(po, 1.0);
    EXPECT_DOUBLE_EQ(entered->GetPressureTable().GetTable().GetAt(0).m_values[0], 0.5 * po);
    EXPECT_EQ(entered->GetPressureTable().GetEnteredType(), 0);
    auto plain = Make();
    plain->ImportSkRecord(CStr(u"SK1"), r.View());
    EXPECT_DOUBLE_EQ(plain->GetPressureTable().GetTable().GetAt(0).m_values[0], 0.5);
}

TEST_F(LegacyCollected, DamagedRecordsImportWithoutReadingOutsideThem)
{
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 random(108);
    using Import = void (CGasAdsCollectedData::*)(const CStr&, const CLegacyRecordView&);
    const Import imports[] = {&CGasAdsCollectedData::ImportMgdRecord, &CGasAdsCollectedData::ImportSiRecord,
                              &CGasAdsCollectedData::ImportSiEnteredRecord, &CGasAdsCollectedData::ImportSkRecord,
                              &CGasAdsCollectedData::ImportSmRecord, &CGasAdsCollectedData::ImportSmEnteredRecord};
    // One object takes all the rounds, so each import also meets what the one before it left
    // behind.
    auto data = Make();
    for (int round = 0; round < 3000; ++round) {
        const Import import = imports[round % 6];
        const size_t full = round % 6 == 0 ? kMgdSize : LegacyRecordSize;
        // Exactly sized on the heap, so that a read past the end is seen.
        const size_t size = random() % 4 == 0 ? random() % full : full;
        auto bytes = std::make_unique<uint8_t[]>(size + 1);
        // About seven bytes in eight stay zero.
        for (size_t i = 0; i < size; ++i)
            bytes[i] = uint8_t(random() % 8 == 0 ? random() : 0);
        for (size_t at : {size_t(1746), size_t(1748), size_t(1739), size_t(8600)})
            if (at + 1 < size) {
                // The low byte is random and the high byte is mostly 0, so these fields are often
                // at most 255 and now and then far beyond the room for rows.
                bytes[at] = uint8_t(random());
                bytes[at + 1] = uint8_t(random() % 3 == 0 ? random() : 0);
            }
        (data.get()->*import)(CStr(u"damaged"), CLegacyRecordView(bytes.get(), size));
        ASSERT_LE(data->GetPressureTable().GetTable().GetCount(), 1000);
        ASSERT_LE(data->GetAdsorptionPointCount(), data->GetPressureTable().GetTable().GetCount() + 1u);
    }
}

} // namespace legacy_collected_test
