/*
 * Drives the shared behaviour of CReportTypeBase through the smallest concrete subclass the tests
 * can build. The error tests fill the list with AddError and its siblings, then call DoError,
 * which turns that list into the cells of a one-column table. Other tests feed its static helpers
 * with in-memory streams or plain ids, so no report file is read. The option query is static state
 * shared by all report types, so the test that installs one removes it again. The last test leaves
 * the class and checks how NMeta describes a list of sub-reports.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "foundation/Format.h"
#include "foundation/NMeta.h"
#include "reports/CBaseReport.h"
#include "reports/CReportTypeBase.h"
#include "reports/tests/ReportsFixture.h"

namespace typebase_test {

namespace {

// The least report type: an isotherm report of a test sample.
class TestReportType : public CReportTypeBase {
public:
    // The cast gives the null parent its type, so the choice of base constructor does not rest on
    // a bare nullptr.
    explicit TestReportType(int32_t programSwitch = 13) : CReportTypeBase(static_cast<CCoordSubset*>(nullptr), programSwitch) {}
    TestReportType(const CFileSpec& file, uint16_t subsetId) : CReportTypeBase(nullptr, file, subsetId, 13) {}
    uint16_t GetSubsetId() const override { return 7000; }
    void SetDefaults() override {}
    uint32_t GetStreamSize() const override { return 1; }
    bool ReadBody(std::istream&) override { return true; }
    bool WriteBody(std::ostream&) const override { return true; }
    // The same text id that the label test expects for report id 1000, the id this type returns.
    int GetTypeTextId() const override { return 3402; }
    uint16_t GetReportId() const override { return 1000; }
    void GetName(CStr& out) const override { out = CStr(u"Isotherm"); }
    CReportTypeBase* CreateNew(CCoordSubset* parent) const override { return new TestReportType(*this, parent); }
    // This text reappears inside the message of AddErrorNoData, which the second error test
    // compares in full.
    CStr GetReportClassText() const override { return CStr(u"CTestIsotherm"); }
    CStr GetErrorTitle() const override { return CStr(u"Errors"); }
    int GetReportCount() const override { return 1; }

private:
    // Only the program switch is handed over from the source object; the parent is the new one,
    // and nothing collected in the source, such as its errors, is passed on.
    TestReportType(const TestReportType& other, CCoordSubset* parent)
        : CReportTypeBase(parent, other.GetProgramSwitch())
    {
    }
};

} // namespace

TEST(ReportTypeBase, ErrorTableWithoutErrorsSaysSo)
{
    TestReportType type;
    CReportModel model;
    CReportTypeData* report = model.AddReport(CStr(u"R"));
    // The null previous item leaves the table with nothing to hang from, hence HasNoLinks at the
    // end.
    CReportTableData* table = type.DoError(*report, model, nullptr);
    ASSERT_EQ(table->GetColumnCount(), 1);
    const STableColumnInfo* info = table->GetColumnInfo(0);
    ASSERT_NE(info->column, nullptr);
    // An empty error list still gives one row, holding a message about the call itself, so the
    // table is not empty.
    ASSERT_EQ(info->column->GetCount(), 1);
    EXPECT_EQ(info->column->GetTexts()[0].Text(), u"9997- (INTERNAL) ::DoError called with no errors.");
    EXPECT_EQ(info->columnWidth, 500);
    EXPECT_EQ(info->flags & 0x06, 0);
    EXPECT_TRUE(table->HasNoLinks());
}

TEST(ReportTypeBase, ErrorTableListsTheErrorsInOrder)
{
    TestReportType type;
    CReportModel model;
    CReportTypeData* report = model.AddReport(CStr(u"R"));
    CReportDataItemBase* previous = report->AddTextItem();
    // Each adder returns 1 when its error was kept. The three calls fix the order that the cells
    // must show later.
    EXPECT_EQ(type.AddError(CStr(u"first")), 1);
    EXPECT_EQ(type.AddErrorNoData(), 1);
    EXPECT_EQ(type.AddErrorMemory(), 1);
    CReportTableData* table = type.DoError(*report, model, previous);
    EXPECT_EQ(table->GetTitle().Text(), u"Errors");
    EXPECT_EQ(table->GetRect(), (SReportRect{75, 0, 775, 50}));
    EXPECT_FALSE(table->IsHeadingsShown());
    // With a previous item given, link 0 names that item's id and keeps a spacing of 6 to it.
    EXPECT_EQ(table->GetLink(0).id, previous->GetId());
    EXPECT_EQ(table->GetLink(0).spacing, 6);
    const auto& cells = table->GetColumnInfo(0)->column->GetTexts();
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(cells[0].Text(), u"first");
    EXPECT_EQ(cells[1].Text(), u"1001-  INTERNAL ERROR: No sample data items passed to class CTestIsotherm");
    EXPECT_EQ(cells[2].Text(), u"1002-  INTERNAL: Memory Exhausted Generating This Report");

    // With collecting off the adders return 0 and add nothing, while the three errors already held
    // stay in the list.
    type.SetCollectErrors(false);
    EXPECT_EQ(type.AddError(CStr(u"dropped")), 0);
    EXPECT_EQ(type.AddErrorId(3402), 0);
    EXPECT_EQ(type.GetErrors().size(), 3u);
}

TEST(ReportTypeBase, EnabledFollowsItsProgramSwitch)
{
    TestReportType type(13);
    // No query is installed yet, and then a report type counts as enabled whatever its switch.
    EXPECT_TRUE(type.IsEnabled());
    std::vector<int> asked;
    CReportTypeBase::SetOptionQuery([&asked](int n) {
        asked.push_back(n);
        return n != 13;
    });
    EXPECT_FALSE(type.IsEnabled());
    EXPECT_TRUE(TestReportType(4).IsEnabled());
    // Each IsEnabled call asks once and passes the switch number itself: 13 is answered with
    // false, 4 with true.
    EXPECT_EQ(asked, (std::vector<int>{13, 4}));
    // The query holds a reference to the local vector asked, so it must be gone before this test
    // returns; a later IsEnabled would otherwise write to a dead object.
    CReportTypeBase::SetOptionQuery(nullptr);
    // The override GetName(CStr&) hides the inherited GetName() without arguments, so the casts to
    // the two bases are needed to reach it. Both must end in the override's text.
    EXPECT_EQ(static_cast<CReportTypeBase&>(type).GetName().Text(), u"Isotherm");
    EXPECT_EQ(static_cast<CReport&>(type).GetName().Text(), u"Isotherm");
}

TEST(ReportTypeBase, RootReportTypeKeepsItsFileAndCollectsErrors)
{
    TestReportType type(CFileSpec(CStr(u"/tmp/none/sample.SMP")), 7000);
    EXPECT_EQ(type.GetCreatedSubsetId(), 7000);
    EXPECT_EQ(type.GetFileSpec().GetFullPath().Text(), u"/tmp/none/sample.SMP");
    EXPECT_TRUE(type.IsCollectingErrors());
    EXPECT_TRUE(type.GetErrors().empty());
    EXPECT_EQ(type.GetProgramSwitch(), 13);
    EXPECT_EQ(type.GetStoredVersion(), 0);
    EXPECT_EQ(type.GetVersion(), 1);
    // Declared after type, so the copy is destroyed before the parent it points to.
    std::unique_ptr<CReportTypeBase> copy(type.CreateNew(&type));
    EXPECT_EQ(copy->GetReportId(), 1000);
    EXPECT_EQ(copy->GetParent(), &type);
}

TEST(ReportTypeBase, DefaultCurveColoursAndMarkers)
{
    EXPECT_EQ(CReportTypeBase::GetDefaultCurveColor(0), 224u);
    // The colours repeat after 16 entries, so index 16 gives that of index 0.
    EXPECT_EQ(CReportTypeBase::GetDefaultCurveColor(16), CReportTypeBase::GetDefaultCurveColor(0));
    EXPECT_EQ(CReportTypeBase::GetDefaultCurveColor(2), 225u << 16);
    // Colours are packed by bytes: here the two lowest are 255, giving 65535, while index 2 above
    // has only its third byte set.
    EXPECT_EQ(CReportTypeBase::GetDefaultCurveColor(11), 255u | (255u << 8));
    EXPECT_EQ(CReportTypeBase::GetDefaultCurveColor(15), 128u << 16);
    EXPECT_EQ(CReportTypeBase::GetDefaultCurveMarker(10), 1);
    EXPECT_EQ(CReportTypeBase::GetDefaultCurveMarker(8), 8);
    // Markers repeat after 9: 10 gives 1, 8 stays 8, and 65535 gives 6, since 9 * 7281 = 65529.
    EXPECT_EQ(CReportTypeBase::GetDefaultCurveMarker(65535), 65535 % 9);
}

TEST(ReportTypeBase, NumberPairsFromTextLines)
{
    // Comma and blank both part the numbers, the line without numbers is passed over, and the last
    // line counts without a line end.
    std::istringstream in("1.5,2.5\nabc\n3 4");
    std::vector<double> xs, ys;
    EXPECT_TRUE(CReportTypeBase::ReadNumberPairs(in, xs, ys, 10000, -1));
    EXPECT_EQ(xs, (std::vector<double>{1.5, 3}));
    EXPECT_EQ(ys, (std::vector<double>{2.5, 4}));

    // Tabs and several separators; one number only is skipped; the maximum holds.
    std::istringstream many("1\t2\n7\n 5 ,, 6 extra\n8,9\n");
    xs.clear();
    ys.clear();
    // The line with 7 alone gives no pair, the word after 5 and 6 is ignored, and 8,9 is left out
    // because two pairs are already held.
    EXPECT_TRUE(CReportTypeBase::ReadNumberPairs(many, xs, ys, 2, -1));
    EXPECT_EQ(xs, (std::vector<double>{1, 5}));
    EXPECT_EQ(ys, (std::vector<double>{2, 6}));

    // A stop offset: reading ends at the line that passes it, positioned
    // after the last accepted line.
    std::string text = "1 1\n2 2\nx\n3 3\n";
    std::istringstream stop(text);
    xs.clear();
    ys.clear();
    // The first two lines end at offsets 4 and 8. The line with x would end at 10, beyond the stop
    // at 9, so the stream is set back to 8 and 3 3 is not read.
    EXPECT_TRUE(CReportTypeBase::ReadNumberPairs(stop, xs, ys, 100, 9));
    EXPECT_EQ(xs, (std::vector<double>{1, 2}));
    EXPECT_EQ(stop.tellg(), 8);

    std::istringstream bad("1 2\n");
    // A stop of -1 means no limit; -2 is refused.
    EXPECT_FALSE(CReportTypeBase::ReadNumberPairs(bad, xs, ys, 100, -2));

    // A line beyond the buffer ends the reading.
    std::istringstream longLine("1 2\n" + std::string(1200, '7') + " 1\n3 4\n");
    xs.clear();
    ys.clear();
    // The line of 1200 digits stops the reading for good, so the valid pair 3 4 behind it is not
    // reached, yet the call still succeeds.
    EXPECT_TRUE(CReportTypeBase::ReadNumberPairs(longLine, xs, ys, 100, -1));
    EXPECT_EQ(xs, (std::vector<double>{1}));
}

TEST(ReportTypeBase, LegacyPlotRecordIsSkipped)
{
    // One layout of the record: two strings as CStr writes them, then 4 + 2 + 2 = 8 bytes of
    // numbers. Reading the word after it shows that the skip neither stopped short nor ran on.
    std::ostringstream wide;
    CStr(u"x axis").Write(wide);
    CStr(u"y axis").Write(wide);
    NBinary::Put<int32_t>(wide, 5);
    NBinary::Put<int16_t>(wide, 1);
    NBinary::Put<int16_t>(wide, 2);
    wide << "after";
    std::istringstream in(wide.str());
    CReportTypeBase::SkipLegacyPlotRecord(in);
    std::string rest;
    in >> rest;
    EXPECT_EQ(rest, "after");

    // The other layout: a block of 160 text bytes and again 8 bytes, 168 in all.
    std::string old(160, 'a');
    old += std::string(8, '\0') + "after";
    std::istringstream oldIn(old);
    CReportTypeBase::SkipLegacyPlotRecord(oldIn);
    oldIn >> rest;
    EXPECT_EQ(rest, "after");
}

TEST(ReportTypeBase, ReportIdLabels)
{
    struct Case {
        int id;
        int text;
    };
    // Several ids may share a label, as 100 and 2000 do. The ids 99, 126 and 2020 end at text
    // 3433, which scale 7 and a null list element give as well.
    const Case cases[] = {{100, 3400}, {2000, 3400}, {1002, 3401}, {2018, 3401}, {1000, 3402}, {2001, 3403},
                          {1004, 3404}, {105, 3405}, {111, 3411}, {1003, 3412}, {1005, 3413}, {1006, 3414},
                          {115, 3415}, {123, 3423}, {2017, 3424}, {125, 3425}, {1001, 3426}, {1007, 3427},
                          {2003, 3428}, {2006, 3431}, {99, 3433}, {126, 3433}, {2020, 3433}};
    for (const Case& c : cases) {
        EXPECT_EQ(CReportTypeBase::ReportIdText(c.id).Text(), CStr(c.text).Text()) << c.id;
        // Guards the comparison above: were the text missing, two empty strings would match and
        // prove nothing.
        EXPECT_FALSE(CStr(c.text).IsEmpty()) << c.text;
    }
    EXPECT_EQ(CReportTypeBase::ReportIdText(2010).Text(), CStr(wformat(CStr(3432)) % 4).Text());
    EXPECT_NE(CReportTypeBase::ReportIdText(2010).Find(CStr(u"4")), -1);
    EXPECT_EQ(CReportTypeBase::ScaleEnumText(0).Text(), CStr(3574).Text());
    EXPECT_EQ(CReportTypeBase::ScaleEnumText(7).Text(), CStr(3433).Text());
    EXPECT_NE(CReportTypeBase::ScaleEnumText(3).Find(CStr(3575)), -1);
    EXPECT_NE(CReportTypeBase::ScaleEnumText(3).Find(CStr(u"2")), -1);
}

namespace {
// Two distinct types over the same base, so that one can be registered and the other left without
// a description.
struct TestSubReport : CBaseReport {};
struct OtherSubReport : CBaseReport {};
} // namespace

TEST(ReportTypeBase, SubReportListDescribesEachElementByItsType)
{
    RegisterReportMetaTypes();
    RegisterReportMetaTypes(); // a second call changes nothing
    NMeta::RegisterMetaType<TestSubReport>(
        NMeta::LabelFunction(), {NMeta::MakeMemberEntry(NMeta::NestedVisit<CBaseReport>(), NMeta::LabelFunction(), 0)});
    TestSubReport a;
    OtherSubReport unregistered;
    // The three elements cover a registered type, an unregistered one and a null pointer. Each
    // still gets a node, labelled by its position counted from 1.
    CBaseReportList list{&a, &unregistered, nullptr};
    NMeta::STypeValue tree = NMeta::DescribeObject(&list, typeid(CBaseReportList));
    ASSERT_EQ(tree.members.size(), 3u);
    EXPECT_EQ(tree.members[0].label.Text(), u"1");
    EXPECT_EQ(tree.members[1].label.Text(), u"2");
    EXPECT_TRUE(tree.members[1].IsLeaf()); // a part without a description: an empty node
    EXPECT_EQ(tree.members[2].label.Text(), u"3");
    EXPECT_EQ(tree.members[2].valueText.Text(), CStr(3433).Text());
    ASSERT_EQ(tree.members[0].nested.size(), 1u); // the CBaseReport part
}

} // namespace typebase_test
