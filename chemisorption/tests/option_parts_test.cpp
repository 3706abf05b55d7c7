// The option parts of the analysis conditions: records of every version,
// defaults, what the options switch in their reports.

#include <gtest/gtest.h>

#include "chemisorption/conditions/CDosingOptions.h"
#include "chemisorption/conditions/CEvacuationOptions.h"
#include "chemisorption/conditions/CFreeSpaceOptions.h"
#include "chemisorption/conditions/CPreparationOptions.h"
#include "chemisorption/conditions/CTemperatureOptions.h"
#include "chemisorption/conditions/CTerminationOptions.h"
#include "chemisorption/ChemiOptionSets.h"
#include "chemisorption/conditions/EvacuationTask.h"
#include "chemisorption/conditions/FlowSoakTasks.h"
#include "chemisorption/conditions/LeakTask.h"
#include "chemisorption/tests/ChemiTestSupport.h"
#include "foundation/CBaseUnits.h"
#include "foundation/Format.h"
#include "adsorptives/CBackfillAdsorptiveData.h"
#include "reports/CReportParamTable.h"

namespace option_parts_test {

using chemitest::Bytes;
using chemitest::LabelsOf;
using chemitest::ReadBytes;
using chemitest::Record;
using chemitest::TestDocument;
using chemitest::Text;

namespace {

struct OptionParts : ::testing::Test {
    CReportModel model;
    CReportTypeData* report = nullptr;
    void SetUp() override
    {
        // The labels are compared as texts, so the resource texts must be in place before a test
        // asks for them.
        chemitest::UseResourceTexts();
        report = model.AddReport(CStr(u"Conditions"));
    }
    // The tables one option part adds to a fresh report.
    std::vector<chemitest::ReportTable> ReportOf(CDataContainer& part)
    {
        // A model of its own for each call keeps the tables of earlier parts out of the result.
        // The tables are gathered before the model goes out of scope.
        CReportModel own;
        CReportTypeData* r = own.AddReport(CStr(u"Part"));
        part.AddReportSection(r, &own, nullptr);
        return chemitest::TablesOf(*r);
    }
    static std::vector<std::u16string> Ids(std::initializer_list<int> ids)
    {
        // The order of the ids is kept, so comparing the two lists checks the order of the rows as
        // well as their presence.
        std::vector<std::u16string> texts;
        for (int id : ids)
            texts.push_back(Text(id));
        return texts;
    }
    // Every cut of the record reads as a failure and leaves the defaults.
    template <class T>
    static void ExpectEveryTruncationFails(T& object, T& fresh)
    {
        const std::string bytes = Bytes(object);
        // The lengths run from 0 to one byte short of the record, as the full length would read
        // well. The same fresh object takes every cut, so a failed read must not upset the next
        // one.
        for (size_t n = 0; n < bytes.size(); ++n) {
            EXPECT_FALSE(ReadBytes(fresh, bytes.substr(0, n))) << n;
        }
    }
};

} // namespace

TEST_F(OptionParts, EvacuationRecordsOfEveryVersion)
{
    CEvacuationOptions options(nullptr, CEvacuationOptions::Minutes);
    // One version byte, four doubles and two 16-bit fields: 1 + 32 + 4 = 37.
    EXPECT_EQ(Bytes(options).size(), 37u);
    // Version 3: the set point, hours and no selector.
    ASSERT_TRUE(ReadBytes(options, Record().U8(3).F64(6).F64(7).F64(10.0).F64(2.0).I16(1).bytes));
    // The level is the set point divided by 1000: 10.0 gives 0.01. The same object is read again
    // for each version, so a field that a record lacks may still hold an earlier value.
    EXPECT_DOUBLE_EQ(options.GetVacuumLevel().GetValue(), 0.01);
    EXPECT_DOUBLE_EQ(options.GetSetPoint().GetValue(), 10.0);
    EXPECT_EQ(options.GetTimeUnit(), CEvacuationOptions::Hours);
    EXPECT_EQ(options.GetOptionFlag(), 1);
    // Version 2: minutes.
    ASSERT_TRUE(ReadBytes(options, Record().U8(2).F64(6).F64(7).F64(10.0).U16(90).I16(0).bytes));
    EXPECT_DOUBLE_EQ(options.GetTime(), 90.0);
    EXPECT_EQ(options.GetTimeUnit(), CEvacuationOptions::Minutes);
    // 90 minutes * 60000 = 5400000 milliseconds.
    EXPECT_EQ(options.GetTimeMilliseconds(), 5400000u);
    // Version 1 keeps the flag it had.
    options.SetOptionFlag(1);
    ASSERT_TRUE(ReadBytes(options, Record().U8(1).F64(6).F64(7).F64(20.0).U16(30).bytes));
    EXPECT_EQ(options.GetOptionFlag(), 1);
    // Version 4 derives the set point.
    ASSERT_TRUE(ReadBytes(options, Record().U8(4).F64(6).F64(7).F64(0.03).F64(1.0).I16(1).I16(0).bytes));
    // This goes the other way from version 3: the record holds the level 0.03, and the set point
    // follows as 0.03 * 1000 = 30.
    EXPECT_DOUBLE_EQ(options.GetSetPoint().GetValue(), 30.0);
    CEvacuationOptions fresh(nullptr, CEvacuationOptions::Hours);
    ExpectEveryTruncationFails(options, fresh);
}

TEST_F(OptionParts, EvacuationTimeUnits)
{
    CEvacuationOptions options(nullptr, CEvacuationOptions::Minutes);
    // The starting time depends on the unit given to the constructor: 60 for minutes, 0.1 for
    // hours.
    EXPECT_DOUBLE_EQ(options.GetTime(), 60.0);
    options.SetTime(120.0);
    // Changing the unit converts the number, so the duration stays the same: 120 minutes become 2
    // hours.
    options.SetTimeUnit(CEvacuationOptions::Hours);
    EXPECT_DOUBLE_EQ(options.GetTime(), 2.0);
    // Setting the unit it already has must not convert again; a second division by 60 would leave
    // 0.033.
    options.SetTimeUnit(CEvacuationOptions::Hours);
    EXPECT_DOUBLE_EQ(options.GetTime(), 2.0);
    // 2 hours * 3600000 = 7200000 milliseconds.
    EXPECT_EQ(options.GetTimeMilliseconds(), 7200000u);
    // A selector that is neither minutes nor hours is accepted, but the duration then counts as 0
    // milliseconds.
    options.SetTimeUnit(7);
    EXPECT_EQ(options.GetTimeMilliseconds(), 0u);
    CEvacuationOptions hours(nullptr, CEvacuationOptions::Hours);
    EXPECT_DOUBLE_EQ(hours.GetTime(), 0.1);
    // Built from a time quantity: the selector follows its unit.
    CEvacuationOptions fromHours(options, DPreAnalysisEvacTime(0.5), nullptr);
    // The source still holds selector 7 here, so Hours can only come from the unit of the time
    // passed in.
    EXPECT_EQ(fromHours.GetTimeUnit(), CEvacuationOptions::Hours);
    CEvacuationOptions fromMinutes(options, DTaskDuration(45.0), nullptr);
    EXPECT_EQ(fromMinutes.GetTimeUnit(), CEvacuationOptions::Minutes);
}

TEST_F(OptionParts, EvacuationReportLinesFollowTheOptions)
{
    struct Case {
        std::initializer_list<int32_t> keys;
        int16_t flag;
        std::vector<int> labels;
    };
    const Case cases[] = {
        {{}, 1, {13175}},
        {{}, 0, {13175, 13165}},
        {{NChemiOption::EvacuationRate}, 1, {13164, 13165}},
    };
    for (const Case& c : cases) {
        TestDocument doc(c.keys);
        CEvacuationOptions options(&doc, CEvacuationOptions::Minutes);
        options.SetOptionFlag(c.flag);
        CReportModel own;
        CReportParamTable table;
        // AddReportLines adds to a table it is given, so the test sets one up itself instead of
        // asking for a whole section.
        table.Init(own.AddReport(CStr(u"R")), CStr(u"T"), 75, 775, own);
        options.AddReportLines(table);
        std::vector<std::u16string> labels;
        const auto& texts = table.GetLabelColumn()->GetTexts();
        for (size_t i = 1; i < texts.size(); ++i)
            labels.push_back(texts[i].Text());
        std::vector<std::u16string> expected;
        for (int id : c.labels)
            expected.push_back(Text(id));
        EXPECT_EQ(labels, expected);
        // The first line holds the time and the vacuum texts.
        EXPECT_EQ(texts[0].Text().substr(0, 12), u"Evacuate for");
        table.Release();
    }
}

TEST_F(OptionParts, FreeSpaceRecordsDefaultsAndCurrentPair)
{
    CFreeSpaceOptions options(nullptr);
    // The defaults in version 4: mode 0, four values of 20 and an evacuation time of 1.0 hour.
    EXPECT_EQ(Bytes(options), Record().U8(4).I16(0).F64(20).F64(20).F64(20).F64(20).F64(1.0).bytes);
    // Version 2 knows only two of the four values. Its 11 goes to value 1 and its 33 to value 3,
    // while 2 stays at 20. The 90 is in minutes, so the time becomes 1.5 hours.
    ASSERT_TRUE(ReadBytes(options, Record().U8(2).I16(1).F64(11).F64(33).F64(0).U16(90).F64(0).F64(0).bytes));
    EXPECT_DOUBLE_EQ(options.GetEvacuationTime().GetValue(), 1.5);
    EXPECT_DOUBLE_EQ(options.GetValue(1).GetValue(), 11.0);
    EXPECT_DOUBLE_EQ(options.GetValue(3).GetValue(), 33.0);
    EXPECT_DOUBLE_EQ(options.GetValue(2).GetValue(), 20.0);
    ASSERT_TRUE(ReadBytes(options, Record().U8(1).I16(0).F64(11).F64(33).I16(5).F64(0).bytes));
    // 0.1 hours is also the time with which a new evacuation in hours starts.
    EXPECT_DOUBLE_EQ(options.GetEvacuationTime().GetValue(), 0.1);
    // Version 3 embeds an evacuation record: 2 hours, then a unit that is
    // neither minutes nor hours.
    const std::string twoHours = Record().U8(4).F64(5).F64(5).F64(0.05).F64(2.0).I16(1).I16(0).bytes;
    // The embedded record carries its own version 4 inside the free-space version 3, and its time
    // is already in hours, so 2.0 passes unchanged.
    ASSERT_TRUE(ReadBytes(options, Record().U8(3).I16(1).F64(11).F64(33).Raw(twoHours).bytes));
    EXPECT_DOUBLE_EQ(options.GetEvacuationTime().GetValue(), 2.0);
    const std::string otherUnit = Record().U8(4).F64(5).F64(5).F64(0.05).F64(2.0).I16(3).I16(0).bytes;
    ASSERT_TRUE(ReadBytes(options, Record().U8(3).I16(1).F64(11).F64(33).Raw(otherUnit).bytes));
    // With unit 3 the stored 2.0 has no meaning as a duration, so the time becomes 0 instead of
    // being taken over.
    EXPECT_DOUBLE_EQ(options.GetEvacuationTime().GetValue(), 0.0);
    // Mode 1 works on values 3 and 4.
    EXPECT_EQ(options.GetMode(), 1);
    // The mode decides where the current pair lies. In mode 1 the first of the pair is value 3, so
    // 44 lands there and the 11 in value 1 is untouched.
    options.SetFirstCurrent(DManualFreespace(44.0));
    EXPECT_DOUBLE_EQ(options.GetValue(3).GetValue(), 44.0);
    EXPECT_DOUBLE_EQ(options.GetValue(1).GetValue(), 11.0);
    EXPECT_DOUBLE_EQ(options.GetSecondCurrent().GetValue(), 20.0);
    CFreeSpaceOptions fresh(nullptr);
    ExpectEveryTruncationFails(options, fresh);
}

TEST_F(OptionParts, FreeSpaceReportRowsFollowOptions4112And4113)
{
    struct Case {
        std::initializer_list<int32_t> keys;
        int16_t mode;
        std::vector<int> labels;
    };
    // The mode picks the labels: 13479 and 13480 for mode 0, 13481 and 13482 for mode 1. The row
    // of the second free space comes before the one that is there without the option, and the
    // evacuation row 13483 comes ahead of both.
    const Case cases[] = {
        {{}, 0, {13476, 13480}},
        {{NChemiOption::FreeSpaceEvacuation, NChemiOption::SecondFreeSpace}, 0, {13476, 13483, 13479, 13480}},
        {{}, 1, {13476, 13482}},
        {{NChemiOption::SecondFreeSpace}, 1, {13476, 13481, 13482}},
    };
    for (const Case& c : cases) {
        TestDocument doc(c.keys);
        CFreeSpaceOptions options(&doc);
        options.Mode() = c.mode;
        const auto tables = ReportOf(options);
        ASSERT_EQ(tables.size(), 1u);
        EXPECT_EQ(tables[0].title, Text(13475));
        std::vector<std::u16string> expected;
        for (int id : c.labels)
            expected.push_back(Text(id));
        EXPECT_EQ(LabelsOf(tables[0]), expected);
        // The first row names the mode itself, so its value changes with the mode and not with the
        // options.
        EXPECT_EQ(tables[0].rows[0].value, Text(c.mode == 0 ? 13477 : 13478));
    }
}

TEST_F(OptionParts, DosingDefaultsAndReport)
{
    CDosingOptions options(nullptr);
    // Both switches start at 0 in the default record, which is why the report cases below must
    // turn them on first.
    EXPECT_EQ(Bytes(options),
              Record().U8(1).F64(5).F64(5).I16(0).F64(25).I16(0).F64(1).F64(10).F64(0).F64(999).bytes);
    // With both switches on, a row missing from the report is missing because of the document's
    // options and not because of its switch.
    options.VolumeLimitSwitch() = 1;
    options.DoseIncrementSwitch() = 1;
    struct Case {
        std::initializer_list<int32_t> keys;
        std::vector<int> labels;
    };
    // NoDoseIncrement works in reverse: setting it removes rows 13502 and 13503. The volume limit
    // rows need their option even with the switch on, and the delay rows appear in the order
    // 13499, 13497, 13498.
    const Case cases[] = {
        {{}, {13495, 13496, 13502, 13503}},
        {{NChemiOption::NoDoseIncrement}, {13495, 13496}},
        {{NChemiOption::VolumeLimit, NChemiOption::DoseDelay}, {13495, 13496, 13500, 13501, 13502, 13503, 13504}},
        {{NChemiOption::EquilibrationDelays, NChemiOption::NoDoseIncrement}, {13495, 13496, 13499, 13497, 13498}},
    };
    for (const Case& c : cases) {
        TestDocument doc(c.keys);
        CDosingOptions part(&doc);
        // The assignment brings over the values only: the source has no document, yet the rows
        // expected still follow the options of doc.
        part = options;
        const auto tables = ReportOf(part);
        ASSERT_EQ(tables.size(), 1u);
        std::vector<std::u16string> expected;
        for (int id : c.labels)
            expected.push_back(Text(id));
        EXPECT_EQ(LabelsOf(tables[0]), expected);
    }
    CDosingOptions fresh(nullptr);
    ExpectEveryTruncationFails(options, fresh);
    // The old increment and delay replace the defaults of 10 and 0.
    options.ImportLegacyDosing(1, 2.5, 20);
    EXPECT_DOUBLE_EQ(options.GetDoseIncrement().GetValue(), 2.5);
    EXPECT_DOUBLE_EQ(options.DoseDelay().GetValue(), 20.0);
}

TEST_F(OptionParts, TemperatureModeNeedsOption4105)
{
    const std::string mode1 = Record().U8(1).I16(1).F64(300).F64(5).F64(35).bytes;
    TestDocument without({});
    CTemperatureOptions plain(&without);
    ASSERT_TRUE(ReadBytes(plain, mode1));
    // The record says mode 1, but without the option it reads as 0. The analysis temperature is
    // then the first stored value, 300, and not the 35 that belongs to mode 1.
    EXPECT_EQ(plain.GetControlMode(), 0);
    EXPECT_DOUBLE_EQ(plain.GetAnalysisTemperature().GetValue(), 300.0);
    EXPECT_EQ(LabelsOf(ReportOf(plain)[0]), Ids({13485, 13488, 13489}));

    TestDocument with({NChemiOption::TemperatureMode});
    CTemperatureOptions modes(&with);
    ASSERT_TRUE(ReadBytes(modes, mode1));
    EXPECT_EQ(modes.GetControlMode(), 1);
    EXPECT_DOUBLE_EQ(modes.GetAnalysisTemperature().GetValue(), 35.0);
    // Mode 1 drops row 13489, which mode 0 shows.
    EXPECT_EQ(LabelsOf(ReportOf(modes)[0]), Ids({13485, 13488}));
    // The setter writes to the value that the mode reads from. In mode 1 that is the second
    // temperature, so the first keeps its 300.
    modes.SetAnalysisTemperature(DTaskTemperature(40.0));
    EXPECT_DOUBLE_EQ(modes.Temperature().GetValue(), 300.0);
    EXPECT_DOUBLE_EQ(modes.SecondTemperatureValue().GetValue(), 40.0);
    // Mode 2 has no analysis temperature: the getter gives 0, and the 60 set next must not end up
    // in the first temperature.
    modes.ControlMode() = 2;
    EXPECT_DOUBLE_EQ(modes.GetAnalysisTemperature().GetValue(), 0.0);
    modes.SetAnalysisTemperature(DTaskTemperature(60.0));
    EXPECT_DOUBLE_EQ(modes.Temperature().GetValue(), 300.0);
    // One version byte, the 16-bit mode and three doubles: 1 + 2 + 24 = 27.
    EXPECT_EQ(Bytes(CTemperatureOptions(nullptr)).size(), 27u);
    CTemperatureOptions fresh(&with);
    ExpectEveryTruncationFails(modes, fresh);
}

TEST_F(OptionParts, PreparationDefaultsRecordAndReport)
{
    TestDocument doc({});
    CPreparationOptions prep(&doc);
    prep.SetDefaults();
    EXPECT_EQ(prep.PretreatmentSwitch(), 1);
    EXPECT_EQ(prep.TaskListSwitch(), 1);
    EXPECT_EQ(prep.GetTaskList().GetCount(), 0);
    EXPECT_EQ(prep.GetTaskList().GetNextNumber(), 20u);
    EXPECT_DOUBLE_EQ(prep.GetEvacuation().GetTime(), 0.1);
    EXPECT_EQ(prep.GetGas().GetSubsetId(), 334);
    EXPECT_EQ(prep.GetGas().GetParent(), &doc);
    EXPECT_EQ(prep.GetTaskList().GetCatalogue(), &GetTaskCatalogue());
    EXPECT_EQ(GetTaskCatalogue().GetCount(), 4);

    // Tasks are numbered as they are appended, from 20 on, so these three get 20, 21 and 22. The
    // numbers must survive the record, and the next free one is then 23.
    prep.GetTaskList().Append(new EvacuationTask(&doc));
    prep.GetTaskList().Append(new LeakTask(&doc));
    prep.GetTaskList().Append(new FlowTask(&doc));
    prep.TaskListSwitch() = 0;
    prep.GetEvacuation().SetOptionFlag(1);
    const std::string bytes = Bytes(prep);
    // GetStreamSize has to agree with what Write really puts out, nested tasks included.
    EXPECT_EQ(bytes.size(), prep.GetStreamSize());
    CPreparationOptions read(&doc);
    ASSERT_TRUE(ReadBytes(read, bytes));
    EXPECT_EQ(Bytes(read), bytes);
    EXPECT_EQ(read.GetTaskList().GetAt(2)->GetTaskNumber(), 22);
    EXPECT_EQ(read.GetTaskList().GetNextNumber(), 23u);

    // The tasks are reported whatever the task-list switch says; without
    // option 4097 and with the flag set there is no pressure line.
    const auto tables = ReportOf(read);
    // One table for the preparation itself and one for each of the three tasks.
    ASSERT_EQ(tables.size(), 4u);
    EXPECT_EQ(tables[0].title, Text(13472));
    EXPECT_EQ(LabelsOf(tables[0]), Ids({13127, 6714, 13175, 13474, 13168}));
    // The title counts the task by its place in the list, 3, and not by its task number, 22.
    EXPECT_EQ(tables[3].title, CStr(wformat(CStr(13126)) % 3 % CStr(13151)).Text());
    CPreparationOptions fresh(&doc);
    ExpectEveryTruncationFails(read, fresh);
}

TEST_F(OptionParts, TerminationReportsTheGasOnlyWithOption4116)
{
    TestDocument plain({});
    CTerminationOptions options(&plain);
    // The default record is only a version byte and two switches, 5 bytes; the gas has no place in
    // it while the option is off.
    EXPECT_EQ(Bytes(options), Record().U8(1).I16(1).I16(0).bytes);
    const auto without = ReportOf(options);
    ASSERT_EQ(without.size(), 1u);
    EXPECT_EQ(LabelsOf(without[0]), Ids({13491, 13493}));
    // The switches are 1 and 0 by default, so the two rows show the two different texts for on and
    // off.
    EXPECT_EQ(without[0].rows[0].value, Text(1480));
    EXPECT_EQ(without[0].rows[1].value, Text(1481));
    TestDocument gas({NChemiOption::TerminationGas});
    CTerminationOptions withGas(&gas);
    EXPECT_EQ(LabelsOf(ReportOf(withGas)[0]), Ids({13491, 13492, 13493}));
    // The subset id 335 keeps this gas apart from the one of the preparation, which uses 334.
    EXPECT_EQ(withGas.GetGas().GetSubsetId(), 335);
    EXPECT_EQ(withGas.GetGas().GetParent(), &gas);
    CTerminationOptions fresh(&plain);
    ExpectEveryTruncationFails(options, fresh);
}

} // namespace option_parts_test
