// The Po and temperature options: the record of every version, the fix-ups
// after reading, truncated records, the Po that applies, and the report
// table.

#include <gtest/gtest.h>

#include "gasads/conditions/PoAndTDC.h"
#include "gasads/tests/GasAdsTestSupport.h"
#include "reports/CReportModel.h"
#include "reports/CReportTypeData.h"

namespace po_and_t_test {

using gasadstest::Bytes;
using gasadstest::ReadBytes;
using gasadstest::Record;

namespace {

// Checks how PoAndTDC is stored and read back, which Po its sources select, and which rows it
// reports. PoRecord builds the bytes of versions 1 to 9 from a Stored set, with Narrow for the
// older fixed-width texts and StringRecord for the later ones, and the reading tests feed these
// records whole, altered or cut short. After a failed read the object must equal a default one,
// which is checked by comparing serialised bytes, so a field added to the record is covered as
// well.
std::string Narrow(const std::string& text, size_t n)
{
    // The result is n bytes long in each case: "Ar" with 4 becomes the two letters and two zero
    // bytes, and a text of n or more characters is cut and has no terminator.
    std::string field = text.substr(0, n);
    field.resize(n, '\0');
    return field;
}

std::string StringRecord(const char16_t* text)
{
    std::ostringstream out(std::ios::binary);
    CStr(text).Write(out);
    return out.str();
}

// The doubles differ from the values a reader falls back to, such as 700 against 760 for the
// entered Po, so a field that is skipped shows up as its default.
struct Stored {
    uint16_t po = 1;
    uint16_t t = 0;
    // Records before version 7 hold this as 16 bits, so it must be a whole number in that range to
    // read back equal.
    double interval = 30;
    double entered = 700;
    double bath = 87.3;
    double sample = 650;
    double ambient = 300;
    double manifold = 950;
    double temperaturePo = 640;
};

// A record of a version, field by field as that version stores them.
std::string PoRecord(uint8_t v, const Stored& s = {})
{
    Record r;
    // From version 7 the interval is a double, and the sample Po and ambient temperature follow
    // the bath. Earlier versions have a 16-bit interval and no sample Po.
    r.U8(v).U16(s.po).U16(s.t);
    if (v >= 7)
        r.F64(s.interval).F64(s.entered).F64(s.bath).F64(s.sample).F64(s.ambient);
    else
        r.U16(uint16_t(s.interval)).F64(s.entered).F64(s.bath);
    // The gas takes 4 bytes up to version 4, 6 bytes in version 5, and a string record from
    // version 6.
    if (v <= 4)
        r.Raw(Narrow("Ar", 4));
    else if (v == 5)
        r.Raw(Narrow("Ar", 6));
    else
        r.Raw(StringRecord(u"Ar"));
    // Version 1 has no name field at all, not even an empty one; its reader supplies the name that
    // the test of all versions expects.
    if (v >= 2 && v <= 5)
        r.Raw(Narrow("Argon", 41));
    else if (v >= 6)
        r.Raw(StringRecord(u"Argon"));
    CPsatVsTDC table;
    // Cleared first so that the record holds just the two points added below, whatever a new table
    // starts with.
    table.Clear();
    table.AddPoint(600, 85);
    table.AddPoint(800, 88);
    r.Raw(Bytes(table));
    if (v >= 3)
        r.F64(s.manifold);
    // The upper bound matters: from version 7 the ambient temperature already stands among the
    // leading doubles, and a second copy would shift what follows.
    if (v >= 4 && v <= 6)
        r.F64(s.ambient);
    if (v >= 9)
        r.F64(s.temperaturePo);
    return r.bytes;
}

} // namespace

TEST(PoAndTemperature, DefaultsRoundTripInSixtyOneBytesPlusTextsAndTable)
{
    PoAndTDC po;
    EXPECT_EQ(po.enteredPo.GetValue(), 760);
    EXPECT_EQ(po.bathTemperature.GetValue(), 77.3);
    EXPECT_EQ(po.ambientTemperature.GetValue(), 295.1499938964844);
    EXPECT_EQ(po.poMeasurementInterval.GetValue(), 120);
    EXPECT_EQ(po.psatGas.Text(), u"N2");
    EXPECT_EQ(po.psatGasName.Text(), u"Nitrogen");
    const std::string bytes = Bytes(po);
    // The 61 bytes are 1 for the version, 4 for the two sources, 40 for five doubles, and 16 for
    // the manifold pressure and the temperature Po. Each text adds 9 bytes plus 2 per character:
    // 13 for "N2" and 25 for "Nitrogen".
    EXPECT_EQ(bytes.size(), 61u + (2 * 2 + 9) + (2 * 8 + 9) + po.psatVsT.GetStreamSize());
    EXPECT_EQ(po.GetStreamSize(), bytes.size());
    EXPECT_EQ(uint8_t(bytes[0]), 9);

    PoAndTDC changed;
    changed.poSource = PoAndTDC::MeasureEach;
    changed.temperatureSource = PoAndTDC::CalculatedFromPo;
    changed.temperaturePo = DPoPress(600);
    changed.samplePo = DPoPress(610);
    changed.maxManifoldPressure = 1200;
    changed.psatGasName = CStr(u"Argon");
    PoAndTDC back;
    ASSERT_TRUE(ReadBytes(back, Bytes(changed)));
    EXPECT_EQ(Bytes(back), Bytes(changed));
    // 600 and not 610: with a calculated temperature this source takes the temperature Po, so the
    // two differing values show which one was picked.
    EXPECT_EQ(back.GetApplicablePo().GetValue(), 600);
}

TEST(PoAndTemperature, EveryVersionReadsItsLayout)
{
    struct Case {
        uint8_t version;
        const char16_t* name;
        double manifold;
        double ambient;
        double sample;
        double temperaturePo;
    };
    const double defaultAmbient = 295.1499938964844;
    // A column shows its default until the version that first stores the field: 3 for the
    // manifold, 4 for the ambient temperature, 7 for the sample Po and 9 for the temperature Po.
    const Case cases[] = {
        {1, u"Old Sample File", 900, defaultAmbient, 760, 760}, {2, u"Argon", 900, defaultAmbient, 760, 760},
        {3, u"Argon", 950, defaultAmbient, 760, 760},          {4, u"Argon", 950, 300, 760, 760},
        {5, u"Argon", 950, 300, 760, 760},                      {6, u"Argon", 950, 300, 760, 760},
        {7, u"Argon", 950, 300, 650, 760},                      {8, u"Argon", 950, 300, 650, 760},
        {9, u"Argon", 950, 300, 650, 640},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.version));
        PoAndTDC po;
        // The extra "Z" must be the next byte after the read, which proves that the reader took
        // exactly the record's length. One byte too few or too many would pass over it or stop
        // before it.
        std::istringstream in(PoRecord(c.version) + "Z", std::ios::binary);
        ASSERT_TRUE(po.Read(in));
        EXPECT_EQ(in.get(), 'Z');
        EXPECT_EQ(po.poSource, 1);
        EXPECT_EQ(po.poMeasurementInterval.GetValue(), 30);
        EXPECT_EQ(po.enteredPo.GetValue(), 700);
        EXPECT_EQ(po.bathTemperature.GetValue(), 87.3);
        EXPECT_EQ(po.psatGas.Text(), u"Ar");
        EXPECT_EQ(po.psatGasName.Text(), c.name);
        EXPECT_EQ(po.psatVsT.GetCount(), 2);
        EXPECT_EQ(po.maxManifoldPressure, c.manifold);
        EXPECT_EQ(po.ambientTemperature.GetValue(), c.ambient);
        EXPECT_EQ(po.samplePo.GetValue(), c.sample);
        EXPECT_EQ(po.temperaturePo.GetValue(), c.temperaturePo);
    }
}

TEST(PoAndTemperature, ReadingFixesTheOldPsatPairTheManifoldAndTheBath)
{
    Stored pair;
    pair.po = PoAndTDC::CalculateFromPsat;
    pair.t = PoAndTDC::Entered;
    // Version 7 is the last one whose pair is rewritten; from 8 on the same pair is kept as
    // stored.
    for (uint8_t v : {1, 6, 7}) {
        PoAndTDC po;
        ASSERT_TRUE(ReadBytes(po, PoRecord(v, pair)));
        EXPECT_EQ(po.poSource, PoAndTDC::CalculateFromT) << int(v);
    }
    for (uint8_t v : {8, 9}) {
        PoAndTDC po;
        ASSERT_TRUE(ReadBytes(po, PoRecord(v, pair)));
        EXPECT_EQ(po.poSource, PoAndTDC::CalculateFromPsat) << int(v);
    }
    Stored low;
    low.manifold = 0;
    low.bath = 0.5;
    PoAndTDC po;
    ASSERT_TRUE(ReadBytes(po, PoRecord(9, low)));
    // A stored 0 is replaced by the default 900, and a bath of 0.5 is raised to 1.0, even in a
    // record of the newest version.
    EXPECT_EQ(po.maxManifoldPressure, 900.0);
    EXPECT_EQ(po.bathTemperature.GetValue(), 1.0);
}

TEST(PoAndTemperature, NewerVersionsAndEveryTruncationFailAndLeaveTheDefaults)
{
    const std::string defaults = Bytes(PoAndTDC());
    // Starts away from the defaults, so a failed read that merely left the object alone would not
    // pass the byte comparison.
    auto changed = [] {
        PoAndTDC po;
        po.poSource = 5;
        po.enteredPo = DPoPress(123);
        po.psatGas = CStr(u"Kr");
        po.psatVsT.Clear();
        po.maxManifoldPressure = 5;
        return po;
    };
    // The numbers just outside 1 to 9. The rest of the record is a valid version 9, so only the
    // version byte can make the read fail.
    for (uint8_t v : {0, 10}) {
        std::string record = PoRecord(9);
        record[0] = char(v);
        PoAndTDC po = changed();
        EXPECT_FALSE(ReadBytes(po, record)) << int(v);
        EXPECT_EQ(Bytes(po), defaults);
    }
    for (uint8_t v = 1; v <= 9; ++v) {
        const std::string record = PoRecord(v);
        // Covers each proper prefix, from the empty stream to one byte short; the full length is
        // left out because it reads successfully.
        for (size_t n = 0; n < record.size(); ++n) {
            SCOPED_TRACE("version " + std::to_string(v) + " cut at " + std::to_string(n));
            PoAndTDC po = changed();
            ASSERT_FALSE(ReadBytes(po, record.substr(0, n)));
            EXPECT_EQ(Bytes(po), defaults);
        }
    }
}

TEST(PoAndTemperature, CountsBeyondTheBytesLeftFailBeforeAnythingIsRead)
{
    // A text record claiming 2 GB, then a Po table claiming 2^32 - 1 points.
    Record text;
    // The record ends right after the claimed length, so a reader that reserved memory by that
    // count would ask for about 2 GB before finding no data.
    text.U8(9).U16(0).U16(0).F64(1).F64(760).F64(77).F64(760).F64(295).U8(0xE0).U16(1).U32(0x7FFFFFF0u);
    PoAndTDC po;
    EXPECT_FALSE(ReadBytes(po, text.bytes));
    EXPECT_EQ(Bytes(po), Bytes(PoAndTDC()));

    Record points;
    points.U8(9).U16(0).U16(0).F64(1).F64(760).F64(77).F64(760).F64(295);
    // Both texts are well formed, so the read gets as far as the table. Just one pair of doubles
    // follows the claimed count.
    points.Raw(StringRecord(u"N2")).Raw(StringRecord(u"Nitrogen")).U8(2).U32(0xFFFFFFFFu).F64(600).F64(77);
    EXPECT_FALSE(ReadBytes(po, points.bytes));
    EXPECT_EQ(Bytes(po), Bytes(PoAndTDC()));
}

TEST(PoAndTemperature, TheApplicablePoFollowsBothSources)
{
    struct Case {
        uint16_t po;
        uint16_t t;
        double expected;  // entered 1, sample 2, temperature 3
    };
    // Sources 0, 7 and the unknown 9 give the entered Po and source 4 the sample Po, whatever the
    // temperature source. The others give the temperature Po when the temperature is calculated
    // (1), as {1, 1, 3} shows, and the entered Po when it is not, as in {1, 0, 1}.
    const Case cases[] = {
        {4, 1, 2}, {5, 1, 3}, {7, 0, 1}, {7, 1, 1}, {0, 1, 1}, {1, 1, 3}, {2, 1, 3},
        {3, 1, 3}, {6, 1, 3}, {8, 1, 3}, {1, 0, 1}, {4, 0, 2}, {9, 1, 1},
    };
    for (const Case& c : cases) {
        PoAndTDC po;
        po.enteredPo = DPoPress(1);
        po.samplePo = DPoPress(2);
        po.temperaturePo = DPoPress(3);
        po.poSource = c.po;
        po.temperatureSource = c.t;
        EXPECT_EQ(po.GetApplicablePo().GetValue(), c.expected) << c.po << "/" << c.t;
        EXPECT_EQ(po.UsesTemperaturePo(), c.expected == 3);
        // The setter must write the field that the getter reads for this pair of sources, or 42
        // would not come back.
        po.SetApplicablePo(42);
        EXPECT_EQ(po.GetApplicablePo().GetValue(), 42);
    }
    PoAndTDC po;
    po.poSource = PoAndTDC::MeasureEach;
    po.ForceEnteredPo(false);
    EXPECT_EQ(po.poSource, PoAndTDC::MeasureEach);
    po.ForceEnteredPo(true);
    EXPECT_EQ(po.poSource, PoAndTDC::Enter);
}

TEST(PoAndTemperature, AmbientTemperatureAndReportRowsFollowTheOwnersOptions)
{
    chemitest::UseResourceTexts();
    chemitest::TestDocument plain({});
    chemitest::TestDocument ambient({PoAndTDC::OptionAmbientTemperature});
    PoAndTDC po(&plain);
    po.ambientTemperature = DAmbientTemperature(300);
    // Without the option the stored 300 is ignored in favour of a fixed 298. Changing the owner
    // below brings the stored value back without setting it again.
    EXPECT_EQ(po.GetAmbientTemperature(), 298.0);
    po.SetOwner(&ambient);
    EXPECT_EQ(po.GetAmbientTemperature(), 300.0);

    CReportModel model;
    CReportTypeData* report = model.AddReport(CStr(u"Options"));
    po.poSource = PoAndTDC::MeasureSample;
    po.samplePo = DPoPress(700);
    ASSERT_NE(po.AddReportTable(model, report, nullptr, true), nullptr);
    const auto tables = chemitest::TablesOf(*report);
    ASSERT_EQ(tables.size(), 1u);
    const std::vector<std::u16string> labels = chemitest::LabelsOf(tables[0]);
    ASSERT_EQ(labels.size(), 5u);
    EXPECT_EQ(tables[0].rows[0].value, CStr(6235).Text());
    // Looks for the number inside the cell, so a unit or decimals around it do not matter.
    EXPECT_NE(tables[0].rows[1].value.find(u"700"), std::u16string::npos);
    EXPECT_EQ(labels[2], CStr(8263).Text());
    EXPECT_EQ(labels[3], CStr(6335).Text());
    EXPECT_EQ(labels[4], CStr(6252).Text());

    // Calculated temperature and no ambient option: no bath or ambient row.
    po.SetOwner(&plain);
    po.temperatureSource = PoAndTDC::CalculatedFromPo;
    po.poSource = PoAndTDC::MeasurePort3;
    CReportTypeData* second = model.AddReport(CStr(u"Options"));
    po.AddReportTable(model, second, nullptr, true);
    EXPECT_EQ(chemitest::TablesOf(*second)[0].rows.size(), 2u);
}

} // namespace po_and_t_test
