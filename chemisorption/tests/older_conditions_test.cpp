// Analysis conditions of versions 1 to 4 and the analysis task of their
// protocols: the older records turned into the current members.

#include <gtest/gtest.h>

#include "chemisorption/conditions/CAnalysisConditions.h"
#include "chemisorption/conditions/CChemStatAnalysisTask.h"
#include "chemisorption/conditions/EvacuationTask.h"
#include "chemisorption/conditions/FlowSoakTasks.h"
#include "chemisorption/conditions/LeakTask.h"
#include "chemisorption/ChemiOptionSets.h"
#include "adsorptives/CGasAdsAdsorptiveData.h"
#include "chemisorption/tests/ChemiTestSupport.h"

namespace older_conditions_test {

using chemitest::Bytes;
using chemitest::ReadBytes;
using chemitest::Record;
using chemitest::TestDocument;

namespace {

// The bytes come from GasDescription's own Write, so each gas stands in the layout that class
// writes now, whatever version the record around it names.
std::string GasRecord(const char16_t* description, const char16_t* name)
{
    GasDescription gas;
    gas.SetDescription(CStr(description));
    gas.SetMnemonic(CStr(name));
    std::ostringstream out(std::ios::binary);
    gas.Write(out);
    return out.str();
}

// An analysis task record of a version, with an evacuation of `minutes`.
Record AnalysisTask(uint8_t version, double minutes, uint16_t interval = 7)
{
    Record r;
    r.U8(version).Raw(GasRecord(u"Hydrogen", u"H2"));
    // The fields below follow the order in which the reader takes them. One field too many or too
    // few shifts every later value, so each version test here must match the reader's.
    if (version < 6)
        r.I16(0);
    // Version 1 holds the temperature as a 16-bit whole number, later versions as a double. Both
    // write 35, so one expected value serves every version.
    if (version == 1)
        r.I16(35);
    else
        r.F64(35.0);
    r.F64(10.0);
    // Up to version 3 a single interval stands here. Version 3 also writes the list of ten further
    // down, so its interval appears twice.
    if (version <= 3)
        r.I16(int16_t(interval));
    // The 6.0 is the value that the conditions later show as the dosing's absolute tolerance.
    r.F64(4.0).F64(6.0).I16(1);
    if (version >= 4) {
        // From version 4 on the block is a complete evacuation record with a version of its own.
        // Its time is a double, so a fraction such as 89.9 minutes reaches the reader and must be
        // dealt with there.
        CEvacuationOptions evacuation(5, 7, 0.01, minutes, CEvacuationOptions::Minutes, 0, nullptr);
        r.Raw(Bytes(evacuation));
    } else {
        if (version <= 2)
            r.I16(1);
        // The older block has only a 16-bit field for the time, so the cast already drops a
        // fraction of a minute while the record is built.
        r.F64(7.0).U16(uint16_t(minutes));
        // The 50.0 is a set point, a thousand times the vacuum level: it reads back as 0.05.
        if (version >= 2)
            r.F64(50.0);
        if (version == 3)
            r.F64(9.0);
    }
    if (version >= 3) {
        // The volume limit, switch and increment, exists from version 3 on. A version 2 record
        // leaves it out, and its reader is expected to give switch 0 and increment 25.
        r.I16(1).F64(12.5);
        // All ten entries are written, whatever number is in use; the count of 3 after the loop
        // says how many are valid. With interval 7 the entries run 7, 8, 9 and so on, with
        // pressures 100, 200, 300.
        for (int i = 0; i < 10; ++i)
            r.U16(uint16_t(interval + i)).U32(0).U16(0).F64(100.0 * (i + 1));
        r.I16(3);
    }
    CFreeSpaceOptions freeSpace(nullptr);
    // Mode 1 differs from the default 0, so a test can see that the free space was really carried
    // over.
    freeSpace.Mode() = 1;
    r.Raw(Bytes(freeSpace));
    // The low-pressure setting: switch 1, dose amount 0.5 and delay 20. The conditions show the
    // last two as dose increment and dose delay.
    r.U8(2).I16(1).F64(0.5).U16(20);
    // The target table (version 8) of one row assigned to report id 120.
    CPressureData row(250.0, 0, 0, 0, 0);
    row.AddReportId(120);
    std::ostringstream rows(std::ios::binary);
    // A default row goes ahead of the real one and is not part of the count of 1 written below.
    // The reader must take it and still end with a single target.
    CPressureData().Write(rows);
    row.Write(rows);
    r.U8(8).U16(1).U16(0).Raw(rows.str()).I16(1);
    // These zeros fill 4000 * 8 = 32000 bytes. They are needed only to bring the reader to the
    // three doubles that end the record.
    for (int i = 0; i < 4000; ++i)
        r.F64(0);
    r.F64(15).F64(0.4).F64(20);
    return r;
}

// A protocol list of task records (kind, record).
std::string Protocol(const std::vector<std::pair<uint16_t, std::string>>& tasks)
{
    // The count comes from the list itself, so an empty protocol is still a valid record: count 0,
    // no tasks, then the closing 32-bit value.
    Record r;
    r.U8(2).U16(uint16_t(tasks.size()));
    for (const auto& [kind, record] : tasks)
        r.U16(kind).Raw(record);
    r.U32(40);
    return r.bytes;
}

// Older conditions: description, the fields of its version, the protocol.
std::string Conditions(uint8_t version, const std::string& protocol)
{
    Record r;
    r.U8(version);
    if (version <= 2) {
        // Up to version 2 the name is a narrow field of fixed size: 14 characters here, then 27
        // zero bytes to make 41. The reader must stop at the first zero and still skip the whole
        // field.
        std::string narrow = "Old conditions";
        narrow.resize(41, '\0');
        r.Raw(narrow);
    } else {
        std::ostringstream out(std::ios::binary);
        CStr(u"Old conditions").Write(out);
        r.Raw(out.str());
    }
    r.I16(1).I16(0);
    // From version 4 on the pretreatment switch and the control mode are stored. They are 0 and 1
    // here, the opposite of what version 3 gets without reading them, so a stored value cannot
    // pass for a supplied one.
    if (version >= 4)
        r.I16(0).I16(1);
    // The two values differ on purpose: 30.5 cannot be held by the whole-degree field of version
    // 1, which gets 31.
    if (version >= 2)
        r.F64(30.5);
    else
        r.I16(31);
    // Both gases have the same layout, so only their order tells them apart. The second, argon, is
    // the gas of the imported data.
    r.F64(17.0).Raw(GasRecord(u"Helium", u"He")).Raw(GasRecord(u"Argon", u"Ar")).Raw(protocol);
    return r.bytes;
}

struct OlderConditions : ::testing::Test {
    chemitest::MessageRecorder messages;
    void SetUp() override { chemitest::UseResourceTexts(); }
};

} // namespace

TEST_F(OlderConditions, TheProtocolSplitsIntoPretreatmentAndAnalysis)
{
    // The temperature mode option is on, so the control mode of 0 expected below comes from the
    // record's version and not from a missing option.
    TestDocument doc({NChemiOption::TemperatureMode});
    EvacuationTask evacuation(&doc);
    // A time set by hand lets the byte comparison below tell copied settings from those of a new
    // evacuation.
    evacuation.Options().Time() = 45;
    LeakTask leak(&doc);
    FlowTask flow(&doc);
    const std::string protocol = Protocol({{TaskEvacuation, Bytes(evacuation)},
                                           {TaskLeak, Bytes(leak)},
                                           {TaskAnalysis, AnalysisTask(4, 90).bytes},
                                           {TaskFlow, Bytes(flow)}});
    CAnalysisConditions conditions(&doc);
    // The conditions are version 3 while the analysis task inside is version 4: each record is
    // read by its own version number.
    ASSERT_TRUE(ReadBytes(conditions, Conditions(3, protocol)));
    EXPECT_EQ(conditions.GetName().ToUtf8(), "Old conditions");
    // Version 3: pretreatment on, control mode 0, without reading them.
    EXPECT_EQ(conditions.GetPreparation().PretreatmentSwitch(), 1);
    EXPECT_EQ(conditions.GetTemperature().GetControlMode(), 0);
    EXPECT_EQ(conditions.GetTermination().SecondSwitch(), 1);
    EXPECT_EQ(conditions.GetTermination().BackfillSwitch(), 0);
    EXPECT_DOUBLE_EQ(conditions.ImportedDataTemperature().GetValue(), 30.5);
    EXPECT_DOUBLE_EQ(conditions.GetLegacyManualFreeSpace()->GetValue(), 17.0);
    EXPECT_EQ(conditions.ImportedDataGas().GetMnemonic().ToUtf8(), "Ar");
    // The pretreatment: the evacuation and the leak test; its evacuation
    // settings are those of the first evacuation.
    CTaskList& tasks = conditions.GetPreparation().GetTaskList();
    ASSERT_EQ(tasks.GetCount(), 2);
    EXPECT_EQ(tasks.GetAt(0)->GetTaskKind(), TaskEvacuation);
    EXPECT_EQ(tasks.GetAt(1)->GetTaskKind(), TaskLeak);
    EXPECT_EQ(Bytes(conditions.GetPreparation().GetEvacuation()), Bytes(evacuation.Options()));
    // The flow after the analysis is dropped, named and logged.
    CStr flowName;
    // The expected name is taken from the task itself, so the check does not depend on the wording
    // of the text.
    flow.GetTaskName(flowName);
    EXPECT_EQ(conditions.GetDroppedTasks(), std::vector<CStr>{flowName});
    // The analysis.
    EXPECT_DOUBLE_EQ(conditions.PreAnalysisEvacuationTime().GetValue(), 1.5);
    // The 90 minutes of the analysis task's evacuation become 90 / 60 = 1.5 hours, and the switch
    // is on for them.
    EXPECT_EQ(conditions.PreAnalysisEvacuationSwitch(), 1);
    EXPECT_DOUBLE_EQ(conditions.PretreatmentEvacuationTime().GetValue(), 0.5);
    ASSERT_EQ(conditions.GetTargets().GetCount(), 1);
    // The row was written with 250.0 and comes back as 0.25, a thousandth of it.
    EXPECT_DOUBLE_EQ(conditions.GetTargets().GetAt(0).GetPointValue(1), 0.25);
    EXPECT_EQ(conditions.GetFreeSpace().GetMode(), 1);
    EXPECT_DOUBLE_EQ(conditions.GetTemperature().GetAnalysisTemperature().GetValue(), 35.0);
    EXPECT_DOUBLE_EQ(conditions.GetDosing().DoseIncrement().GetValue(), 0.5);
    EXPECT_DOUBLE_EQ(conditions.GetDosing().DoseDelay().GetValue(), 20.0);
    EXPECT_DOUBLE_EQ(conditions.GetDosing().AbsoluteTolerance().GetValue(), 6.0);
    EXPECT_EQ(conditions.GetDosing().VolumeLimitSwitch(), 1);
    EXPECT_EQ(conditions.GetEquilibration().GetCount(), 3);
    // Entries count from 0, so entry 2 is the third: 7 + 2 = 9.
    EXPECT_EQ(conditions.GetEquilibration().GetEntry(2).interval, 9);
    EXPECT_EQ(conditions.GetAnalysisGas().GetAdsorptiveName().ToUtf8(), "H2");
}

TEST_F(OlderConditions, WithoutAnAnalysisTaskTheTargetsAreEmptyAndEveryTaskStays)
{
    TestDocument doc({});
    EvacuationTask evacuation(&doc);
    SoakTask soak(&doc);
    CAnalysisConditions conditions(&doc);
    // A target put in beforehand makes the empty table below mean something: reading has to clear
    // it, not just add nothing.
    conditions.GetTargets().Append(CPressureData(1, 0.001, 0, 0, 0));
    ASSERT_TRUE(ReadBytes(conditions, Conditions(4, Protocol({{TaskEvacuation, Bytes(evacuation)},
                                                              {TaskSoak, Bytes(soak)}}))));
    EXPECT_EQ(conditions.GetTargets().GetCount(), 0);
    EXPECT_EQ(conditions.GetPreparation().GetTaskList().GetCount(), 2);
    EXPECT_TRUE(conditions.GetDroppedTasks().empty());
    EXPECT_EQ(conditions.GetPreparation().PretreatmentSwitch(), 0);
    // Version 1: the imported-data temperature as whole degrees.
    ASSERT_TRUE(ReadBytes(conditions, Conditions(1, Protocol({}))));
    EXPECT_DOUBLE_EQ(conditions.ImportedDataTemperature().GetValue(), 31.0);
    EXPECT_EQ(conditions.GetName().ToUtf8(), "Old conditions");
}

TEST_F(OlderConditions, WholeMinutesOfThePreAnalysisEvacuation)
{
    TestDocument doc({});
    CAnalysisConditions conditions(&doc);
    ASSERT_TRUE(ReadBytes(conditions, Conditions(4, Protocol({{TaskAnalysis, AnalysisTask(4, 89.9).bytes}}))));
    // 89.9 minutes count as 89, so the time is 89 / 60, about 1.4833 hours. Keeping the fraction
    // would give 1.4983 and fail.
    EXPECT_NEAR(conditions.PreAnalysisEvacuationTime().GetValue(), 89.0 / 60.0, 1e-12);
}

TEST_F(OlderConditions, AnalysisTaskRecordsOfVersionsOneAndTwo)
{
    chemitest::UseResourceTexts();
    CChemStatAnalysisTask task(nullptr);
    ASSERT_TRUE(ReadBytes(task, AnalysisTask(2, 30, 8).bytes));
    EXPECT_EQ(task.equilibrationCount, 1);
    EXPECT_EQ(task.equilibration[0].interval, 8);
    // No 900 is in the version 2 record, only the interval 8; the reader supplies the pressure of
    // the single entry.
    EXPECT_DOUBLE_EQ(task.equilibration[0].pressure, 900.0);
    EXPECT_EQ(task.maxVolumeSwitch, 0);
    EXPECT_DOUBLE_EQ(task.maxVolumeIncrement.GetValue(), 25.0);
    EXPECT_DOUBLE_EQ(task.evacuation.GetVacuumLevel().GetValue(), 0.05);
    EXPECT_EQ(task.evacuation.GetOptionFlag(), 1);
    // Ids raised by 880 for the task's version, after the table's own.
    EXPECT_EQ(task.targets.GetAt(0).GetReportIds(), std::vector<uint16_t>{1000});
    // A version-1 block stores no vacuum level: the level's default.
    CChemStatAnalysisTask first(nullptr);
    ASSERT_TRUE(ReadBytes(first, AnalysisTask(1, 30).bytes));
    EXPECT_DOUBLE_EQ(first.evacuation.GetVacuumLevel().GetValue(), 0.05);
    EXPECT_DOUBLE_EQ(first.GetTemperature().GetValue(), 35.0);
    // The task stores nothing.
    EXPECT_TRUE(Bytes(task).empty());
    // The summary of a default task: no volume limit, the dose amount of
    // the low-pressure setting (on by default), no evacuation.
    CChemStatAnalysisTask fresh(nullptr);
    CStr text;
    fresh.Describe(text);
    const std::u16string none = CStr(13363).Text();
    size_t count = 0;
    // The search goes on one character after each hit and ends at npos, which gives the number of
    // places where the text for none stands.
    for (size_t at = text.Text().find(none); at != std::u16string::npos; at = text.Text().find(none, at + 1))
        ++count;
    EXPECT_EQ(count, 2u);
    EXPECT_NE(text.Text().find(fresh.lowPressure.doseAmount.GetValueText().Text()), std::u16string::npos);
    // With the low-pressure setting off, its dose amount gives way to a third text for none.
    fresh.lowPressure.setting = 0;
    fresh.Describe(text);
    count = 0;
    for (size_t at = text.Text().find(none); at != std::u16string::npos; at = text.Text().find(none, at + 1))
        ++count;
    EXPECT_EQ(count, 3u);
    EXPECT_EQ(fresh.GetTaskNumber(), 1);
}

TEST_F(OlderConditions, TheFirstEvacuationsGasNameHeliumIsWrittenHeInAnyCase)
{
    struct Case {
        const char16_t* stored;
        const char16_t* read;
    } cases[] = {{u"he", u"He"}, {u"HE", u"He"}, {u"hE", u"He"}, {u"He", u"He"}, {u"ar", u"ar"}, {u"hel", u"hel"}};
    // Only the whole name counts, in any mix of case: hel begins like helium's symbol yet stays as
    // it is, and ar is not capitalised.
    for (const Case& c : cases) {
        TestDocument doc({});
        EvacuationTask evacuation(&doc);
        evacuation.Gas().SetMnemonic(CStr(c.stored));
        CAnalysisConditions conditions(&doc);
        ASSERT_TRUE(ReadBytes(conditions, Conditions(4, Protocol({{TaskEvacuation, Bytes(evacuation)},
                                                                  {TaskAnalysis, AnalysisTask(4, 90).bytes}}))));
        CTaskList& tasks = conditions.GetPreparation().GetTaskList();
        // The analysis task ends the pretreatment, so just the evacuation is left in the list.
        ASSERT_EQ(tasks.GetCount(), 1);
        EXPECT_EQ(tasks.GetAt(0)->Gas().GetMnemonic().Text(), c.read) << CStr(c.stored).ToUtf8();
    }
}

} // namespace older_conditions_test
