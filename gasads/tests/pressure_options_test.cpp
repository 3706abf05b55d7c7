// The pressure options of the gas-adsorption analysis conditions: the
// record of every version, truncated records, and the report rows the
// options choose.

#include <gtest/gtest.h>

#include "foundation/tests/EnglishNumbers.h"
#include "gasads/conditions/CGasAdsPressureOpt.h"
#include "gasads/tests/GasAdsTestSupport.h"
#include "reports/CReportModel.h"
#include "reports/CReportTypeData.h"

namespace pressure_options_test {

using gasadstest::Bytes;
using gasadstest::ReadBytes;
using gasadstest::Record;

namespace {

// A record of a version with distinct stored values.
std::string OptionsRecord(uint8_t v, double lowDose = 0.2)
{
    // The part common to the versions: 1 + 2 + 3 * 8 = 27 bytes, counting the version byte.
    Record r;
    r.U8(v).I16(1).F64(0.3).F64(1.5).F64(80.0);
    if (v >= 2)
        r.I16(1).F64(lowDose);
    if (v >= 3)
        r.I16(1).F64(12.0).F64(2.0).F64(3.0);
    // Version 5 puts its value in front of the one version 4 introduced, not at the end. Testing 5
    // before 4 is therefore deliberate: in a version 4 record the 900 follows the tolerances
    // directly, in version 5 the 4 stands between them.
    if (v >= 5)
        r.F64(4);
    if (v >= 4)
        r.F64(900);
    return r.bytes;
}

} // namespace

// Reads a record of versions 1 to 5, checks which members were stored and which kept a default,
// then writes it back in the newest layout.
TEST(PressureOptions, EveryVersionReadsAndEveryWriteIsSeventyNineBytes)
{
    struct Case {
        uint8_t version;
        size_t bodyBytes;
        bool hasLow;
        bool hasTolerances;
        double decants;
        double delay;
    };
    // The body size leaves out the version byte. Version 3, for example, has 26 + 10 + 26 = 62
    // bytes of body and 63 in the record.
    const Case cases[] = {{1, 26, false, false, 6, 600}, {2, 36, true, false, 6, 600}, {3, 62, true, true, 6, 600},
                          {4, 70, true, true, 6, 900},   {5, 78, true, true, 4, 900}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.version));
        const std::string record = OptionsRecord(c.version);
        EXPECT_EQ(record.size(), c.bodyBytes + 1);
        CGasAdsPressureOpt options;
        // The extra Z shows where the read stopped: it comes out next only if exactly the record's
        // bytes were taken, neither fewer nor more.
        std::istringstream in(record + "Z", std::ios::binary);
        ASSERT_TRUE(options.Read(in));
        EXPECT_EQ(in.get(), 'Z');
        EXPECT_EQ(options.useAltDose, 1);
        EXPECT_EQ(options.altDose, 0.3);
        EXPECT_EQ(options.altRangeHigh, 80.0);
        EXPECT_EQ(options.useLowPressDose, c.hasLow ? 1 : 0);
        // 0.01 is what a new object holds when the record has no low-pressure dose.
        EXPECT_EQ(options.lowPressDose, c.hasLow ? 0.2 : 0.01);
        // Versions 1 and 2 leave the four later members as they were.
        EXPECT_EQ(options.maxVolumeInc, c.hasTolerances ? 12.0 : 25.0);
        EXPECT_EQ(options.relPressTolerance, c.hasTolerances ? 3.0 : 5.0);
        // The two limits arrive in different versions: the delay is stored from version 4 and the
        // decants from version 5, so a version 4 record gives a delay of 900 with the default of 6
        // decants.
        EXPECT_EQ(options.maxDecants.GetValue(), c.decants);
        EXPECT_EQ(options.highPressEquilDelay.GetValue(), c.delay);
        const std::string written = Bytes(options);
        EXPECT_EQ(written.size(), 79u);
        EXPECT_EQ(options.GetStreamSize(), 79u);
        // The version read is not kept for writing: a version 1 record of 27 bytes also comes out
        // as version 5 with 79.
        EXPECT_EQ(uint8_t(written[0]), 5);
        CGasAdsPressureOpt back;
        ASSERT_TRUE(ReadBytes(back, written));
        // Comparing bytes also covers the stored members that are not checked by name above.
        EXPECT_EQ(Bytes(back), written);
    }
}

TEST(PressureOptions, AZeroLowPressureDoseReadsAsTheSmallestDose)
{
    // Negative zero compares equal to zero, so both stored forms are replaced by 0.01.
    for (double stored : {0.0, -0.0}) {
        CGasAdsPressureOpt options;
        ASSERT_TRUE(ReadBytes(options, OptionsRecord(2, stored)));
        EXPECT_EQ(options.lowPressDose, 0.01) << stored;
    }
    CGasAdsPressureOpt options;
    ASSERT_TRUE(ReadBytes(options, OptionsRecord(2, -0.5)));
    // The replacement is for zero alone and is not a lower limit: -0.5 is below the smallest dose
    // and still comes through unchanged.
    EXPECT_EQ(options.lowPressDose, -0.5);
}

TEST(PressureOptions, NewerVersionsAndTruncationsFailAndLeaveTheDefaults)
{
    const std::string defaults = Bytes(CGasAdsPressureOpt());
    std::string newer = OptionsRecord(5);
    // Only the version byte changes, so there are enough bytes for a version 5 read and the
    // refusal can only come from the version.
    newer[0] = 6;
    CGasAdsPressureOpt options;
    // Moves the object away from its defaults first. Otherwise a failed read that simply left the
    // object alone would pass the comparison too.
    options.maxVolumeInc = 1;
    EXPECT_FALSE(ReadBytes(options, newer));
    EXPECT_EQ(Bytes(options), defaults);
    for (uint8_t v = 1; v <= 5; ++v) {
        const std::string record = OptionsRecord(v);
        // Runs from the empty stream to one byte short of the full record, so a cut falls inside
        // values as well as between them.
        for (size_t n = 0; n < record.size(); ++n) {
            CGasAdsPressureOpt cut;
            cut.maxVolumeInc = 1;
            cut.useAltDose = 1;
            ASSERT_FALSE(ReadBytes(cut, record.substr(0, n))) << int(v) << " cut at " << n;
            EXPECT_EQ(Bytes(cut), defaults);
        }
    }
}

TEST(PressureOptions, ReportRowsFollowTheOptions)
{
    // The numbers shown are read as an English user writes them.
    EnglishNumbers english;
    chemitest::UseResourceTexts();
    struct Case {
        std::initializer_list<int32_t> options;
        int16_t useAltDose;
        std::vector<int> labels;
    };
    // Option 1034 adds rows, and 1047 drops 6652 and 6654. With both, 6704 takes the place of 6661
    // and 6662. Row 6668 appears only where the alternative dose is in use.
    const Case cases[] = {
        {{}, 0, {6652, 6654, 6656}},
        {{1034}, 1, {6652, 6654, 6656, 6661, 6662, 6663, 6664, 6668}},
        {{1047}, 0, {6656}},
        {{1034, 1047}, 0, {6656, 6704, 6663, 6664}},
        {{1034, 1047}, 1, {6656, 6704, 6663, 6664, 6668}},
    };
    for (const Case& c : cases) {
        chemitest::TestDocument document(c.options);
        CGasAdsPressureOpt options(&document);
        options.useAltDose = c.useAltDose;
        CReportModel model;
        CReportTypeData* report = model.AddReport(CStr(u"Options"));
        ASSERT_NE(options.AddReportTable(report, model, nullptr, false, true), nullptr);
        const auto tables = chemitest::TablesOf(*report);
        ASSERT_EQ(tables.size(), 1u);
        std::vector<std::u16string> expected;
        for (int id : c.labels)
            expected.push_back(id == 6704 ? CStr(6704).Text() : CStr(id).Text());
        std::vector<std::u16string> labels = chemitest::LabelsOf(tables[0]);
        // The sizes must agree before the loop, which indexes both vectors and the case's labels
        // with the same i.
        ASSERT_EQ(labels.size(), expected.size());
        for (size_t i = 0; i < labels.size(); ++i) {
            // For 6704 only the presence of the row is checked, through the count above; its text
            // is not compared.
            if (c.labels[i] != 6704) {
                EXPECT_EQ(labels[i], expected[i]);
            }
        }
        // Finds the row of label 6656, which is the first when the list starts with it and the
        // third otherwise. Only the first nine characters of the value are compared.
        EXPECT_EQ(tables[0].rows[c.labels[0] == 6656 ? 0 : 2].value.substr(0, 9), u"5.0% or 5");
    }
}

} // namespace pressure_options_test
