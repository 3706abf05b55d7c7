// The analysis conditions subset: record, answers to the run, report, and
// its file with the three gas subsets.

#include <gtest/gtest.h>

#include "chemisorption/conditions/CAnalysisConditions.h"
#include "chemisorption/ChemiOptionSets.h"
#include "chemisorption/conditions/EvacuationTask.h"
#include "chemisorption/tests/ChemiTestSupport.h"
#include "files/CFileManager.h"
#include "files/CSubsetFile.h"
#include "adsorptives/CBackfillAdsorptiveData.h"
#include "platform/os/TestFolder.h"

namespace analysis_conditions_test {

using chemitest::Bytes;
using chemitest::ReadBytes;
using chemitest::Record;
using chemitest::TestDocument;

namespace {

// The text source must be in place before a test builds its objects, since names, titles and
// labels are compared with resource texts looked up by id.
struct Conditions : ::testing::Test {
    void SetUp() override { chemitest::UseResourceTexts(); }
};

} // namespace

// Checks the defaults first, then the byte layout of the default record, and last a changed record
// read back whole and cut short.
TEST_F(Conditions, ANewObjectRecordAndItsRoundTrip)
{
    TestDocument doc({});
    CAnalysisConditions conditions(&doc);
    EXPECT_EQ(conditions.GetName().Text(), chemitest::Text(2628));
    EXPECT_EQ(conditions.GetAnalysisGas().GetSubsetId(), 320);
    EXPECT_EQ(conditions.GetPreparation().GetGas().GetSubsetId(), 334);
    EXPECT_EQ(conditions.GetTermination().GetGas().GetSubsetId(), 335);
    // A new object has been neither read nor written: its legacy free space.
    ASSERT_TRUE(conditions.GetLegacyManualFreeSpace().has_value());
    EXPECT_DOUBLE_EQ(conditions.GetLegacyManualFreeSpace()->GetValue(), 20.0);
    // Writing ends the new state: the legacy free space is there before this call and gone after
    // it, so its value has to be checked first.
    const std::string bytes = Bytes(conditions);
    EXPECT_EQ(bytes.size(), conditions.GetStreamSize());
    EXPECT_FALSE(conditions.GetLegacyManualFreeSpace().has_value());
    // version, description, 0.5 h, the table, switch 1, 1.0 h.
    const std::string description = [&] {
        std::ostringstream out(std::ios::binary);
        conditions.GetName().Write(out);
        return out.str();
    }();
    EXPECT_EQ(bytes.substr(0, 1 + description.size() + 8),
              Record().U8(5).Raw(description).F64(0.5).bytes);
    // The target table varies in length, so the offset is summed: one version byte, the
    // description, eight bytes of the 0.5 double, then the table's own size. The ten bytes
    // compared there are a two-byte switch and an eight-byte double.
    const size_t afterTable = 1 + description.size() + 8 + conditions.GetTargets().GetStreamSize();
    EXPECT_EQ(bytes.substr(afterTable, 10), Record().I16(1).F64(1.0).bytes);

    CAnalysisConditions read(&doc);
    // The extra task and the new name make the record differ from the default one, so a reader
    // that merely kept its defaults would fail the comparison.
    conditions.GetPreparation().GetTaskList().Append(new EvacuationTask(&doc));
    conditions.SetName(CStr(u"Pd on alumina"));
    const std::string changed = Bytes(conditions);
    ASSERT_TRUE(ReadBytes(read, changed));
    // Writing the read object again compares every stored field at once.
    EXPECT_EQ(Bytes(read), changed);
    EXPECT_EQ(read.GetName().ToUtf8(), "Pd on alumina");
    EXPECT_FALSE(read.GetLegacyManualFreeSpace().has_value());
    // Prefixes of 0, 97, 194 and so on bytes must all be refused, the empty one included. Each
    // gets a fresh object, so no earlier read affects the next.
    for (size_t n = 0; n < changed.size(); n += 97) {
        CAnalysisConditions cut(&doc);
        EXPECT_FALSE(ReadBytes(cut, changed.substr(0, n))) << n;
    }
}

// With the option both answers come from the first target row; without it they come from the
// equilibration and dosing parts.
TEST_F(Conditions, IntervalAndDoseComeFromTheTargetsWithOption1047)
{
    TestDocument with({NChemiOption::NoDoseIncrement});
    CAnalysisConditions conditions(&with);
    CPressureData first(100, 0.1, 0, 0, 0);
    first.m_interval = UIEquilibrationInterval(42);
    first.m_doseIncrement = DDoseIncrement(3.5);
    conditions.GetTargets().RemoveAll();
    conditions.GetTargets().Append(first);
    // These compete with the target row: 9 against its interval of 42, and a dose switch turned on
    // against its increment of 3.5. The row has to win both.
    conditions.GetEquilibration().Entry(0).interval = 9;
    conditions.GetDosing().DoseIncrementSwitch() = 1;
    EXPECT_EQ(conditions.GetEquilibrationInterval().GetValue(), 42);
    EXPECT_DOUBLE_EQ(conditions.GetDoseIncrement().GetValue(), 3.5);

    TestDocument without({});
    CAnalysisConditions plain(&without);
    plain.GetEquilibration().Entry(0).interval = 9;
    plain.GetDosing().DoseIncrement() = DDoseIncrement(2.0);
    EXPECT_EQ(plain.GetEquilibrationInterval().GetValue(), 9);
    // The stored increment of 2.0 reads as 0 while its switch is off, and as 2.0 once the switch
    // is set.
    EXPECT_DOUBLE_EQ(plain.GetDoseIncrement().GetValue(), 0.0);
    plain.GetDosing().DoseIncrementSwitch() = 1;
    EXPECT_DOUBLE_EQ(plain.GetDoseIncrement().GetValue(), 2.0);
    EXPECT_DOUBLE_EQ(CAnalysisConditions::GetMaximumTaskTemperature(plain), 1100.0);
    // The limit follows the option set of the object passed in: 1100 without this option, 700 with
    // it.
    TestDocument cool({NChemiOption::Temperature1046});
    EXPECT_DOUBLE_EQ(CAnalysisConditions::GetMaximumTaskTemperature(cool), 700.0);
}

TEST_F(Conditions, AnOldDescriptionEndsAtItsFirstZero)
{
    TestDocument doc({});
    CAnalysisConditions conditions(&doc);
    // The old description fills 41 bytes: ten characters of name, a zero, then leftovers that must
    // not reach the name.
    std::string narrow = "Old method";
    narrow.push_back('\0');
    narrow += "garbage";
    narrow.resize(41, 'x');
    std::istringstream in(narrow, std::ios::binary);
    // ReadBody is called directly, so the stream starts at the description with no version byte
    // before it. Nothing follows the description, so only the name is checked.
    conditions.ReadBody(in); // an object never read counts as version 0
    EXPECT_EQ(conditions.GetName().ToUtf8(), "Old method");
    // A cut older record fails.
    EXPECT_FALSE(ReadBytes(conditions, Record().U8(2).Raw(narrow).bytes));
    // The failed read leaves the legacy free space available, unlike a completed write.
    EXPECT_TRUE(conditions.GetLegacyManualFreeSpace().has_value());
}

TEST_F(Conditions, TheReportFollowsTheOptions)
{
    TestDocument doc({});
    CAnalysisConditions conditions(&doc);
    CReportModel model;
    CReportTypeData* report = model.AddReport(CStr(u"Conditions"));
    conditions.AddReportSection(report, &model, nullptr);
    const auto tables = chemitest::TablesOf(*report);
    ASSERT_GE(tables.size(), 7u);
    // The first table is compared whole, so both the set of labels and their order count. The
    // other tables are only looked up by title, wherever they stand.
    const std::vector<std::u16string> first = {chemitest::Text(3322), chemitest::Text(13470), chemitest::Text(13174),
                                               chemitest::Text(13471), chemitest::Text(6705)};
    EXPECT_EQ(chemitest::LabelsOf(tables[0]), first);
    std::vector<std::u16string> titles;
    for (const auto& t : tables)
        titles.push_back(t.title);
    auto has = [&](int id) { return std::find(titles.begin(), titles.end(), chemitest::Text(id)) != titles.end(); };
    for (int id : {6293, 13472, 13475, 13484, 13494, 13490})
        EXPECT_TRUE(has(id)) << id;
    // No option is set in this document, and this title must then be absent.
    EXPECT_FALSE(has(6702));
    // The target table without the dose columns has three.
    CReportModel own;
    CReportTypeData* r = own.AddReport(CStr(u"T"));
    // The appended row makes sure the columns hold a text, which back() below needs.
    conditions.GetTargets().Append(CPressureData(100, 0.1, 0, 0, 0));
    auto* item = conditions.GetTargets().AddTargetTableToReport(r, own, nullptr, true, false);
    auto* table = dynamic_cast<CReportTableData*>(item);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetColumnCount(), 3);
    EXPECT_TRUE(table->GetColumnInfo(1)->column->GetTexts().back().IsEmpty());
}

// Writes the conditions through one object and reads them back through a second one on the same
// path.
TEST_F(Conditions, AConditionsFileHoldsTheThreeGasSubsets)
{
    OsTempFolder folder;
    CFileManager manager{CStr(u"7310Chemi"), 1};
    CFileManager::SetApp(&manager);
    const CFileSpec file(CStr(folder.Path("pd.ANC")));
    {
        // The block destroys this object before the file is opened again, so the second object has
        // to load what was stored.
        CAnalysisConditions conditions(&manager, file, 4);
        ASSERT_TRUE(conditions.IsOpen());
        conditions.SetName(CStr(u"Pd"));
        conditions.GetTermination().GetGas().SetName(CStr(u"Backfill gas"));
        conditions.GetAnalysisGas().SetName(CStr(u"Active gas"));
        // An empty file spec writes to the document's own file, which the second object then opens
        // by its path.
        ASSERT_TRUE(conditions.WriteTo(CFileSpec()));
        CSubsetFile* subsetFile = conditions.GetRootFile();
        ASSERT_NE(subsetFile, nullptr);
        EXPECT_EQ(subsetFile->GetAttributeText(2).ToUtf8(), "AnlCond");
        EXPECT_EQ(subsetFile->GetAttributeText(4).ToUtf8(), "Pd");
        // 502 is the conditions record itself; 320, 334 and 335 are the analysis, preparation and
        // termination gases. Each id must occur in the file exactly once.
        for (uint16_t id : {502, 320, 334, 335})
            EXPECT_EQ(subsetFile->GetSubsetIds().count(id), 1u) << id;
    }
    {
        CAnalysisConditions again(&manager, file, 4);
        EXPECT_EQ(again.GetName().ToUtf8(), "Pd");
        EXPECT_EQ(again.GetTermination().GetGas().GetName().ToUtf8(), "Backfill gas");
        EXPECT_EQ(again.GetAnalysisGas().GetName().ToUtf8(), "Active gas");
    }
    // The manager is local to this test, so the application's pointer to it is cleared before it
    // goes out of scope.
    CFileManager::SetApp(nullptr);
}

} // namespace analysis_conditions_test
