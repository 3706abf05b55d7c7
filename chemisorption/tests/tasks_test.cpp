// Pretreatment tasks and task lists: records of every version, numbering,
// list editing, the catalogue, rows, descriptions and report sections.

#include <gtest/gtest.h>

#include <cmath>

#include "foundation/tests/EnglishNumbers.h"
#include "foundation/Format.h"
#include "chemisorption/conditions/CPreparationOptions.h"
#include "chemisorption/ChemiOptionSets.h"
#include "chemisorption/conditions/EvacuationTask.h"
#include "chemisorption/conditions/FlowSoakTasks.h"
#include "chemisorption/conditions/LeakTask.h"
#include "chemisorption/tests/ChemiTestSupport.h"
#include "files/CFileManager.h"
#include "foundation/CBaseUnits.h"
#include "platform/os/TestFolder.h"
#include "platform/window/MessageBox.h"
#include "adsorptives/AdsorptiveFolder.h"
#include "adsorptives/CAdsorptiveDataSubset.h"

namespace tasks_test {

using chemitest::Bytes;
using chemitest::ReadBytes;
using chemitest::Record;
using chemitest::TestDocument;
using chemitest::Text;

namespace {

// Fixture for the tests below. SetUp picks fixed pressure and temperature units, so stored and
// shown values don't depend on what an earlier test left selected, and TearDown puts the earlier
// units back. The recorder collects the texts of the message boxes a test raises.
struct Tasks : ::testing::Test {
    chemitest::MessageRecorder messages;
    std::vector<std::u16string> Boxes() const { return messages.Texts(); }
    uint16_t pressureUnit = 0;
    uint16_t temperatureUnit = 0;
    void SetUp() override
    {
        chemitest::UseResourceTexts();
        // Called for its effect: the tests read lists through GetTaskCatalogue(), which needs its
        // prototypes by then. Repeating the call before each test adds no second set, as the
        // catalogue test checks.
        GetFilledTaskCatalogue();
        // Both units must be read before the two SetCurrentUnit calls, or TearDown would restore
        // the test's own choice.
        pressureUnit = GetBaseUnits().GetCurrentUnit(GasPressure_T::Instance());
        temperatureUnit = GetBaseUnits().GetCurrentUnit(AbsTempInternalC_T::Instance());
        GetBaseUnits().SetCurrentUnit(GasPressure_T::Instance(), 34);
        GetBaseUnits().SetCurrentUnit(AbsTempInternalC_T::Instance(), 53);
    }
    void TearDown() override
    {
        GetBaseUnits().SetCurrentUnit(GasPressure_T::Instance(), pressureUnit);
        GetBaseUnits().SetCurrentUnit(AbsTempInternalC_T::Instance(), temperatureUnit);
    }
    // The task base of a record: version, gas record, temperature, rate and,
    // from version 7, the number.
    static Record TaskBase(uint8_t version, double temperature = 120.0, double rate = 5.0, int16_t number = 33)
    {
        GasDescription gas;
        gas.SetDescription(CStr(u"Hydrogen"));
        gas.SetMnemonic(CStr(u"H2"));
        // The gas goes in as its own serialized record, so its bytes follow whatever
        // GasDescription writes now, while the fields around it are laid out by hand per version.
        std::ostringstream g(std::ios::binary);
        gas.Write(g);
        Record r;
        r.U8(version).Raw(g.str());
        // The extra value sits between the gas record and the temperature. Besides the gas, a
        // version 1 base takes 1 + 2 + 2 + 8 = 13 bytes and a version 7 base 1 + 8 + 8 + 2 = 19.
        if (version < 6)
            r.I16(-1);
        // Version 1 loses the fraction: 120.5 would be stored as 120, so callers must expect whole
        // degrees from it.
        if (version == 1)
            r.I16(int16_t(temperature));
        else
            r.F64(temperature);
        r.F64(rate);
        if (version >= 7)
            r.I16(number);
        return r;
    }
};

// A prototype that counts the tasks made from it.
class CountingTask : public LeakTask {
public:
    explicit CountingTask(int* made) : LeakTask(nullptr), m_made(made) {}
    CTaskBase* Clone(CCoordSubset* owner) const override
    {
        // Clone is const, yet it may count because only the pointer is const here, not the int it
        // points to. The copy itself is left to LeakTask.
        ++*m_made;
        return LeakTask::Clone(owner);
    }

private:
    // Belongs to the test, which must keep the int alive as long as the prototype is in use.
    int* m_made;
};

} // namespace

TEST_F(Tasks, AnEmptyListWritesSevenBytesAndAVersionOneListReadsNumber20)
{
    CTaskList list(true, &GetTaskCatalogue(), nullptr);
    // Version 2, a 16-bit count of 0, then the next number 20 (hex 14) in 32 bits, low byte first.
    // The length 7 has to be given, since the string would otherwise end at its first zero byte.
    EXPECT_EQ(Bytes(list), std::string("\x02\x00\x00\x14\x00\x00\x00", 7));
    EXPECT_EQ(list.GetStreamSize(), 7u);
    // 77 makes the later check meaningful: finding 20 afterwards shows that the read set the
    // number, not that it was left alone.
    list.SetNextNumber(77);
    LeakTask leak(nullptr);
    // A version 1 list is version, count and entries, each entry a kind followed by the task's
    // record. No next number follows, so the reader has to supply 20.
    const std::string v1 = Record().U8(1).U16(1).U16(TaskLeak).Raw(Bytes(leak)).bytes;
    ASSERT_TRUE(ReadBytes(list, v1));
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetNextNumber(), 20u);
}

TEST_F(Tasks, NumbersAdvanceTo65521AndStayThere)
{
    CTaskList list(true, &GetTaskCatalogue(), nullptr);
    list.SetNextNumber(65519);
    for (int i = 0; i < 4; ++i)
        list.Append(new LeakTask(nullptr));
    // Task numbers are held as signed 16-bit values, so 65519 comes back as -17 and 65521 as -15.
    // The double cast spells out that wrap. The last two are equal because the counter stops, so
    // numbers are not unique at the limit.
    const int16_t expected[] = {int16_t(uint16_t(65519)), int16_t(uint16_t(65520)), int16_t(uint16_t(65521)),
                                int16_t(uint16_t(65521))};
    for (uint16_t i = 0; i < 4; ++i)
        EXPECT_EQ(list.GetAt(i)->GetTaskNumber(), expected[i]);
    EXPECT_EQ(list.GetNextNumber(), 65521u);
    // Renumbering starts again at 20 in list order, giving 20 to 23 and leaving 24 as the next
    // number. This also clears the duplicate at the limit.
    list.Renumber();
    EXPECT_EQ(list.GetAt(3)->GetTaskNumber(), 23);
    EXPECT_EQ(list.GetNextNumber(), 24u);
}

TEST_F(Tasks, InsertAtTheCountAppendsAndBeyondItAnswersFalse)
{
    CTaskList list(true, &GetTaskCatalogue(), nullptr);
    list.Append(new LeakTask(nullptr));
    list.InsertFront(new FlowTask(nullptr));
    auto* evacuation = new EvacuationTask(nullptr);
    // Index 2 equals the count at this point, so it is the last valid place to insert.
    EXPECT_TRUE(list.InsertAt(evacuation, 2));
    EXPECT_EQ(list.GetAt(2), evacuation);
    auto* soak = std::make_unique<SoakTask>(nullptr).release();
    // A refused insert leaves the task with the caller, so the test has to delete it itself.
    std::unique_ptr<SoakTask> kept(soak);
    // With three tasks in the list, 3 would append and 4 is past the end. The refusal comes after
    // numbering: 20, 21 and 22 are taken, so the soak task gets 23 and that number is used up.
    EXPECT_FALSE(list.InsertAt(soak, 4));
    EXPECT_EQ(list.GetCount(), 3);
    // Numbered all the same.
    EXPECT_EQ(soak->GetTaskNumber(), 23);
    EXPECT_EQ(list.GetAt(0)->GetTaskKind(), TaskFlow);
    EXPECT_EQ(list.FindByKind(TaskEvacuation), evacuation);
    EXPECT_EQ(list.GetAt(3), nullptr);
    EXPECT_FALSE(list.RemoveAt(3));
    // Removing the front flow task moves the leak task, which was second, to index 0.
    EXPECT_TRUE(list.RemoveAt(0));
    EXPECT_EQ(list.GetAt(0)->GetTaskKind(), TaskLeak);
}

TEST_F(Tasks, AListRoundTripsAndCopiesKeepNumbers)
{
    TestDocument doc({});
    CTaskList list(true, &GetTaskCatalogue(), &doc);
    list.Append(new EvacuationTask(&doc));
    list.Append(new LeakTask(&doc));
    auto* flow = new FlowTask(&doc);
    flow->FlowRate() = DFlowRate(12.5);
    flow->FlowSwitch() = 1;
    list.Append(flow);
    auto* soak = new SoakTask(&doc);
    soak->MinimumPressure() = DPressureMin(15.0);
    list.Append(soak);
    const std::string bytes = Bytes(list);
    EXPECT_EQ(bytes.size(), list.GetStreamSize());
    CTaskList read(true, &GetTaskCatalogue(), &doc);
    ASSERT_TRUE(ReadBytes(read, bytes));
    EXPECT_EQ(Bytes(read), bytes);
    EXPECT_EQ(read.GetNextNumber(), 24u);
    EXPECT_EQ(read.GetAt(2)->GetTaskNumber(), 22);
    // Tasks made during a read take the list's own document as owner. The owner is not part of the
    // bytes.
    EXPECT_EQ(read.GetAt(3)->GetOwner(), &doc);

    CTaskList copy(true, &GetTaskCatalogue(), &doc);
    // The target starts with a task of its own to show that CopyTo replaces the contents: the
    // count becomes 4, not 5. Numbers come over unchanged instead of being drawn from the target's
    // counter.
    copy.Append(new LeakTask(&doc));
    list.CopyTo(copy);
    EXPECT_EQ(copy.GetCount(), 4);
    EXPECT_EQ(copy.GetAt(0)->GetTaskNumber(), 20);
    EXPECT_EQ(copy.GetAt(1)->GetTaskNumber(), 21);
    EXPECT_EQ(copy.GetNextNumber(), list.GetNextNumber());
    EXPECT_EQ(Bytes(copy), bytes);
}

TEST_F(Tasks, AnUnknownKindEndsTheReadAndKeepsTheTasksBeforeIt)
{
    LeakTask leak(nullptr);
    // ReadBody starts at the count, so there is no version byte. The first entry is good and the
    // second has kind 9, for which the catalogue holds no prototype.
    const std::string body = Record().U16(3).U16(TaskLeak).Raw(Bytes(leak)).U16(9).U16(TaskLeak).Raw(Bytes(leak)).bytes;
    CTaskList list(true, &GetTaskCatalogue(), nullptr);
    std::istringstream in(body, std::ios::binary);
    EXPECT_FALSE(list.ReadBody(in));
    // The body read keeps what it had made so far, unlike a failed ReadBytes of a list, which
    // leaves it empty.
    EXPECT_EQ(list.GetCount(), 1);
    // Without a catalogue no list can be read.
    CTaskList orphan(true, nullptr, nullptr);
    // The bytes are those of a valid empty list, so the refusal comes from the null catalogue
    // alone, even with no task to make.
    EXPECT_FALSE(ReadBytes(orphan, Bytes(CTaskList(true, nullptr, nullptr))));
}

TEST_F(Tasks, ACountBeyondTheBytesLeftFailsBeforeAnyTaskIsMade)
{
    int made = 0;
    CTaskList catalogue(true, nullptr, nullptr);
    // The prototype has the kind of its base class, so each TaskLeak entry read through this
    // catalogue is cloned from it and counted.
    catalogue.Append(new CountingTask(&made));
    LeakTask leak(nullptr);
    const std::string entry = Record().U16(TaskLeak).Raw(Bytes(leak)).bytes;
    CTaskList list(true, &catalogue, nullptr);
    ASSERT_TRUE(ReadBytes(list, Record().U8(2).U16(2).Raw(entry).Raw(entry).U32(30).bytes));
    EXPECT_EQ(made, 2);
    made = 0;
    // The count claims 60000 entries where one follows. That one entry is whole, so a reader that
    // checked entry by entry would have made a task before failing; the count of 0 below rules
    // that out.
    EXPECT_FALSE(ReadBytes(list, Record().U8(2).U16(60000).Raw(entry).U32(30).bytes));
    EXPECT_EQ(made, 0);
    // The two tasks from the earlier good read are gone as well.
    EXPECT_EQ(list.GetCount(), 0);
}

TEST_F(Tasks, EveryTruncationOfAListFailsCleanly)
{
    CTaskList list(true, &GetTaskCatalogue(), nullptr);
    list.Append(new EvacuationTask(nullptr));
    list.Append(new FlowTask(nullptr));
    list.Append(new LeakTask(nullptr));
    list.Append(new SoakTask(nullptr));
    const std::string bytes = Bytes(list);
    // Runs over each proper prefix, from no bytes to all but the last. Even when just the closing
    // next number is cut short, the tasks already read must be dropped and the number must be 20,
    // not 24.
    for (size_t n = 0; n < bytes.size(); ++n) {
        CTaskList read(true, &GetTaskCatalogue(), nullptr);
        EXPECT_FALSE(ReadBytes(read, bytes.substr(0, n))) << n;
        EXPECT_EQ(read.GetCount(), 0) << n;
        EXPECT_EQ(read.GetNextNumber(), 20u) << n;
    }
}

TEST_F(Tasks, OlderTaskBaseRecords)
{
    // The temperature is both written and expected. The number is the expected result only: each
    // record is built with 33, and versions below 7 don't store it, so they give 0.
    struct Case {
        uint8_t version;
        double temperature;
        int16_t number;
    };
    // Version 5 holds an extra 16-bit value and no number; version 1 a
    // whole-degree temperature.
    const Case cases[] = {{7, 120.5, 33}, {6, 120.5, 0}, {5, 120.5, 0}, {2, 120.5, 0}, {1, 120.0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.version));
        LeakTask task(nullptr);
        // The leak rate is appended in its current form for each version. Versions 1 and 2 store
        // it differently, so this test checks the base fields and leaves the rate to the leak task
        // test.
        const Record r = TaskBase(c.version, c.temperature, 7.5).F64(0.002);
        ASSERT_TRUE(ReadBytes(task, r.bytes));
        EXPECT_DOUBLE_EQ(task.GetTemperature().GetValue(), c.temperature);
        EXPECT_DOUBLE_EQ(task.GetHeatingRate().GetValue(), 7.5);
        EXPECT_EQ(task.GetTaskNumber(), c.number);
        EXPECT_EQ(task.Gas().GetMnemonic().ToUtf8(), "H2");
    }
}

TEST_F(Tasks, EvacuationTaskRecordsOfEveryVersion)
{
    TestDocument doc({});
    {
        // Version 2 block: flag, pressure, minutes, set point.
        EvacuationTask task(&doc);
        // The old set point is in thousandths of the present vacuum level: 20.0 becomes 0.02. The
        // 60 minutes come out as 60 * 60000 = 3600000 ms.
        ASSERT_TRUE(ReadBytes(task, TaskBase(2).I16(1).F64(5.0).U16(60).F64(20.0).bytes));
        EXPECT_DOUBLE_EQ(task.Options().GetVacuumLevel().GetValue(), 0.02);
        EXPECT_DOUBLE_EQ(task.Options().GetRate().GetValue(), 5.0);
        EXPECT_EQ(task.Options().GetOptionFlag(), 1);
        EXPECT_EQ(task.Options().GetTimeMilliseconds(), 3600000u);
        EXPECT_EQ(task.Options().GetOwner(), &doc);
    }
    {
        // Version 3: rate stored, flag clear.
        EvacuationTask task(&doc);
        // The order is pressure, minutes, set point, rate. With no flag in the record, the option
        // flag must read as 0.
        ASSERT_TRUE(ReadBytes(task, TaskBase(3).F64(7.0).U16(30).F64(40.0).F64(9.0).bytes));
        EXPECT_EQ(task.Options().GetOptionFlag(), 0);
        EXPECT_DOUBLE_EQ(task.Options().GetRate().GetValue(), 9.0);
        EXPECT_DOUBLE_EQ(task.Options().GetVacuumLevel().GetValue(), 0.04);
    }
    {
        // Version 1: no set point (its default 10).
        EvacuationTask task(&doc);
        // The default set point goes through the same scaling as a stored one: 10 / 1000 = 0.01.
        ASSERT_TRUE(ReadBytes(task, TaskBase(1).I16(0).F64(7.0).U16(30).bytes));
        EXPECT_DOUBLE_EQ(task.Options().GetVacuumLevel().GetValue(), 0.01);
    }
    {
        // The current record holding hours is read back in minutes.
        CEvacuationOptions hours(5.0, 5.0, 0.05, 1.5, CEvacuationOptions::Hours, 0, nullptr);
        EvacuationTask task(&doc);
        // A current task record is the task base followed by the options' own record. The 1.5
        // hours stored there become 90 minutes on reading.
        ASSERT_TRUE(ReadBytes(task, TaskBase(7).Raw(Bytes(hours)).bytes));
        EXPECT_EQ(task.Options().GetTimeUnit(), CEvacuationOptions::Minutes);
        EXPECT_DOUBLE_EQ(task.Options().GetTime(), 90.0);
        EXPECT_EQ(Bytes(task).size(), task.GetStreamSize());
    }
}

TEST_F(Tasks, EvacuationTaskTextsFollowTheOptions)
{
    TestDocument plain({});
    EvacuationTask task(&plain);
    task.Options().Time() = 90.5;
    CStr text;
    task.Describe(text);
    // The half minute is not shown: 90.5 appears as 90. With the flag clear the text names
    // pressure, time and vacuum level; with the flag set another text is used that leaves the
    // pressure out.
    EXPECT_EQ(text.Text(), CStr(wformat(CStr(13350)) % FormatValueAndUnit(task.Options().GetPressure()) % 90 %
                                FormatValueAndUnit(task.Options().GetVacuumLevel()))
                               .Text());
    task.Options().SetOptionFlag(1);
    task.Describe(text);
    EXPECT_EQ(text.Text(), CStr(wformat(CStr(13548)) % 90 % FormatValueAndUnit(task.Options().GetVacuumLevel())).Text());
    STaskTableRow row;
    task.FillTableRow(row);
    EXPECT_EQ(row.numbers[5], 90.0);
    EXPECT_TRUE(row.texts[2].IsEmpty());
    // NaN marks a number column that doesn't apply to this task, since 0 would look like a real
    // value.
    EXPECT_TRUE(std::isnan(row.numbers[6]));
    // The list row shows the whole minutes; the gas only with option 4106.
    EXPECT_NE(task.GetListRowText().Text().find(u"\t    90"), std::u16string::npos);
    // The gas column is three characters wide and stays as blanks without the option, so the
    // columns after it keep their place. With the option, "He" is padded to the same width.
    EXPECT_EQ(task.GetListRowText().Text().substr(0, 9), u"Evac\t   \t");

    TestDocument withGas({NChemiOption::EvacuationGas, NChemiOption::EvacuationRate});
    EvacuationTask gasTask(&withGas);
    EXPECT_EQ(gasTask.GetListRowText().Text().substr(0, 8), u"Evac\tHe ");
    gasTask.Describe(text);
    EXPECT_EQ(text.Text().substr(0, 11), u"Evacuate at");
    gasTask.FillTableRow(row);
    EXPECT_EQ(row.texts[2].ToUtf8(), "He");
}

TEST_F(Tasks, LeakTaskRecordsAndLeakValue)
{
    // Three stored forms of one rate: versions 1 and 2 hold thousandths, as a 16-bit integer and a
    // double, and the current version holds 0.004 itself.
    const std::pair<Record, const char*> cases[] = {
        {TaskBase(2).F64(4.0), "version 2"}, {TaskBase(1).I16(4), "version 1"}, {TaskBase(7).F64(0.004), "current"}};
    for (const auto& [record, name] : cases) {
        LeakTask task(nullptr);
        ASSERT_TRUE(ReadBytes(task, record.bytes)) << name;
        EXPECT_DOUBLE_EQ(task.GetLeakRate().GetValue(), 0.004) << name;
    }
    TestDocument scaled({NChemiOption::LeakValueScaled});
    LeakTask task(&scaled);
    // The option changes the value handed out, not the stored rate: 0.004 * 1000 = 4.0.
    EXPECT_DOUBLE_EQ(task.GetLeakValue(), 4.0);
    TestDocument plain({});
    EXPECT_DOUBLE_EQ(LeakTask(&plain).GetLeakValue(), 0.004);
    EXPECT_EQ(task.Gas().GetDescription().Text(), Text(3277));
    EXPECT_EQ(task.GetListRowText().Text().substr(0, 9), u"Leak\t   \t");
}

TEST_F(Tasks, FlowAndSoakRecordsOfOlderVersions)
{
    FlowTask flow(nullptr);
    // 33.0 is a marker set before the read. Version 4 holds a rate and overwrites it with 20;
    // version 2 holds only the duration, so there the marker must survive.
    flow.FlowRate() = DFlowRate(33.0);
    ASSERT_TRUE(ReadBytes(flow, TaskBase(4).U16(90).F64(20.0).bytes));
    EXPECT_DOUBLE_EQ(flow.Duration().GetValue(), 90.0);
    EXPECT_DOUBLE_EQ(flow.FlowRate().GetValue(), 20.0);
    EXPECT_EQ(flow.FlowSwitch(), 0);
    FlowTask older(nullptr);
    older.FlowRate() = DFlowRate(33.0);
    ASSERT_TRUE(ReadBytes(older, TaskBase(2).U16(45).bytes));
    EXPECT_DOUBLE_EQ(older.FlowRate().GetValue(), 33.0);

    SoakTask soak(nullptr);
    soak.Duration() = DTaskDuration(75.0);
    // Version 1 holds just a 16-bit minimum pressure, so the duration of 75 set beforehand stays.
    // The same task is then read again from later versions, and each read must replace the earlier
    // values.
    ASSERT_TRUE(ReadBytes(soak, TaskBase(1).I16(12).bytes));
    EXPECT_DOUBLE_EQ(soak.MinimumPressure().GetValue(), 12.0);
    EXPECT_DOUBLE_EQ(soak.Duration().GetValue(), 75.0);
    ASSERT_TRUE(ReadBytes(soak, TaskBase(3).U16(80).F64(14.0).bytes));
    EXPECT_DOUBLE_EQ(soak.Duration().GetValue(), 80.0);
    ASSERT_TRUE(ReadBytes(soak, TaskBase(7).F64(81.0).F64(16.0).bytes));
    EXPECT_DOUBLE_EQ(soak.MinimumPressure().GetValue(), 16.0);
    // Tasks read from old records are written in the current layout, and the announced size must
    // match that layout.
    EXPECT_EQ(Bytes(soak).size(), soak.GetStreamSize());
    EXPECT_EQ(Bytes(flow).size(), flow.GetStreamSize());
}

TEST_F(Tasks, WithoutOption4101TheFlowRateIsStoredButNeverShown)
{
    // The numbers shown are read as an English user writes them.
    EnglishNumbers english;
    TestDocument noRate({});
    TestDocument withRate({NChemiOption::FlowRate, NChemiOption::FlowSwitch});
    FlowTask hidden(&noRate);
    hidden.FlowRate() = DFlowRate(123.4);
    // A copy with another owner: the two tasks differ only in their document's options, so any
    // difference in the texts comes from those.
    FlowTask shown(hidden, &withRate);
    // Stored alike.
    EXPECT_EQ(Bytes(hidden), Bytes(shown));
    CStr a, b;
    hidden.Describe(a);
    shown.Describe(b);
    EXPECT_EQ(a.Text().find(u"123.4"), std::u16string::npos);
    EXPECT_NE(b.Text().find(u"123.4"), std::u16string::npos);
    EXPECT_NE(b.Text().find(Text(1481)), std::u16string::npos);
    STaskTableRow row;
    hidden.FillTableRow(row);
    EXPECT_TRUE(std::isnan(row.numbers[7]));
    shown.FillTableRow(row);
    EXPECT_DOUBLE_EQ(row.numbers[7], 123.4);
    EXPECT_EQ(hidden.GetListRowText().Text().find(u"123.4"), std::u16string::npos);

    CReportModel model;
    CReportTypeData* report = model.AddReport(CStr(u"Tasks"));
    // The returned item is handed to the next call as the one to follow, which links the two
    // sections in order.
    CReportDataItemBase* last = hidden.AddTaskToReport(1, report, model, nullptr, nullptr);
    shown.AddTaskToReport(2, report, model, last, nullptr);
    const auto tables = chemitest::TablesOf(*report);
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_EQ(tables[0].title, CStr(wformat(CStr(13126)) % 1 % CStr(13151)).Text());
    const std::vector<std::u16string> without = {Text(13153), Text(13155), Text(13141), Text(13142)};
    // The two options add two rows, 13154 in second place and 13156 at the end; the four common
    // rows keep their order.
    const std::vector<std::u16string> with = {Text(13153), Text(13154), Text(13155), Text(13141), Text(13142),
                                              Text(13156)};
    EXPECT_EQ(chemitest::LabelsOf(tables[0]), without);
    EXPECT_EQ(chemitest::LabelsOf(tables[1]), with);
}

TEST_F(Tasks, SoakTextsAndRestrictedGases)
{
    SoakTask soak(nullptr);
    soak.MinimumPressure() = DPressureMin(10.0);
    soak.Gas().SetMnemonic(CStr(u"O2"));
    CStr text;
    soak.Describe(text);
    EXPECT_NE(text.Text().find(u"O2"), std::u16string::npos);
    STaskTableRow row;
    soak.FillTableRow(row);
    EXPECT_DOUBLE_EQ(row.numbers[6], 10.0);
    EXPECT_TRUE(std::isnan(row.numbers[7]));
    // The restricted gases, without regard to case, with error 13140.
    EXPECT_FALSE(soak.IsGasAcceptable(CStr(u"oxygen")));
    // Asserted before the text is read, because Boxes()[0] on an empty list would be out of range.
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0], Text(13140));
    EXPECT_TRUE(soak.IsGasAcceptable(CStr(u"Argon")));
    // The restriction depends on the task: a leak task takes air, while a flow task refuses it
    // with error 13140 in the last test.
    EXPECT_TRUE(LeakTask(nullptr).IsGasAcceptable(CStr(u"Air")));
    EXPECT_EQ(Boxes().size(), 1u);
}

TEST_F(Tasks, TheCatalogueHoldsOneTaskOfEachUserKindInSelectorOrder)
{
    CTaskList& catalogue = GetFilledTaskCatalogue();
    ASSERT_EQ(catalogue.GetCount(), 4);
    const uint16_t kinds[] = {TaskEvacuation, TaskFlow, TaskLeak, TaskSoak};
    for (uint16_t i = 0; i < 4; ++i) {
        EXPECT_EQ(catalogue.GetAt(i)->GetTaskKind(), kinds[i]);
        EXPECT_EQ(catalogue.GetAt(i)->GetTaskNumber(), 20 + i);
    }
    // A second call returns the same list and must not fill it again.
    EXPECT_EQ(&GetFilledTaskCatalogue(), &catalogue);
    EXPECT_EQ(catalogue.GetCount(), 4);
    EXPECT_EQ(GetTaskAbbreviationByKind(TaskLeak).Text(), Text(13158));
    // A kind with no task in the catalogue gives an empty abbreviation.
    EXPECT_TRUE(GetTaskAbbreviationByKind(TaskAnalysis).IsEmpty());
}

TEST_F(Tasks, AFlowGasFileNamedOutsideTheAdsorptiveFolderIsNotRead)
{
    OsTempFolder tmp;
    CFileManager manager{CStr(u"7310Chemi"), 1};
    CFileManager::SetApp(&manager);
    std::filesystem::create_directories(tmp.Path("gases"));
    SetAdsorptiveFolder(CStr(tmp.Path("gases")));
    // Two gas files that allow no manifold pressure: one in the folder, one beside it.
    for (const std::string& path : {tmp.Path("gases/Nomix.ADP"), tmp.Path("Nomix.ADP")}) {
        CAdsorptiveDataSubset gas(&manager, CFileSpec(CStr(path)), 4, 320, CStr(u"N2"));
        // A maximum of 0 makes the flow task refuse the gas with error 13467, which shows whether
        // the file was read.
        gas.Data().MaxManifoldPressure = DManifoldPress(0.0);
        ASSERT_TRUE(gas.WriteTo(CFileSpec()));
    }
    // The file beside the folder does exist, so the empty result comes from the name, not from a
    // failed lookup. A plain name gets the folder in front and .ADP behind.
    EXPECT_TRUE(FlowTask::GasFileFor(CStr(u"../Nomix")).IsEmpty());
    EXPECT_TRUE(FlowTask::GasFileFor(CStr(u"gases/Nomix")).IsEmpty());
    EXPECT_TRUE(FlowTask::GasFileFor(CStr(u"..")).IsEmpty());
    EXPECT_EQ(FlowTask::GasFileFor(CStr(u"Nomix")).GetFullPath().ToUtf8(), tmp.Path("gases/Nomix.ADP"));

    FlowTask flow(nullptr);
    flow.Gas().SetDescription(CStr(u"Nomix"));
    EXPECT_FALSE(flow.IsGasAcceptable(CStr(u"Nomix")));
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0], CStr(wformat(CStr(13467)) % CStr(u"Nomix")).Text());
    // A description that leads out of the folder names no file: the check
    // goes on with the restricted gases.
    flow.Gas().SetDescription(CStr(u"../Nomix"));
    // Had ../Nomix.ADP been read, its zero pressure would have caused a refusal, so acceptance
    // proves it was left alone.
    EXPECT_TRUE(flow.IsGasAcceptable(CStr(u"../Nomix")));
    flow.Gas().SetDescription(CStr(u"../Air"));
    EXPECT_FALSE(flow.IsGasAcceptable(CStr(u"Air")));
    EXPECT_EQ(Boxes().back(), Text(13140));
    // The folder setting and the application's file manager outlast this test, while the temporary
    // folder and the manager are locals. Both must be reset before these go out of scope, or later
    // tests would use a dangling pointer.
    SetAdsorptiveFolder(CStr());
    CFileManager::SetApp(nullptr);
}

} // namespace tasks_test
