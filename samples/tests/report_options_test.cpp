// The report list and the report options base: lookups and instantiation,
// selection in list order, the stored record of every base version.

#include <gtest/gtest.h>

#include <sstream>

#include "foundation/BinaryIO.h"
#include "foundation/NMeta.h"
#include "samples/CReportListBase.h"
#include "samples/CReportOptionsBase.h"
#include "reports/CReportModel.h"
#include "reports/CReportTextData.h"
#include "reports/CReportTypeBase.h"
#include "reports/CReportTypeData.h"

namespace report_options_test {

namespace {

// A report type with nothing but an id and a program switch, enough for the list and the options
// to find, copy and count it. With makesNone it stands for a prototype that cannot make a working
// copy.
class FakeReportType : public CReportTypeBase {
public:
    FakeReportType(CCoordSubset* parent, uint16_t id, int programSwitch = 0, bool makesNone = false)
        : CReportTypeBase(parent, programSwitch), m_id(id), m_makesNone(makesNone)
    {
    }
    // Kept apart from the report id, so a lookup that used the wrong one would fail: report 1000
    // has subset id 8000.
    uint16_t GetSubsetId() const override { return uint16_t(7000 + m_id); }
    void SetDefaults() override {}
    uint32_t GetStreamSize() const override { return 1; }
    bool ReadBody(std::istream&) override { return true; }
    bool WriteBody(std::ostream&) const override { return true; }
    int GetTypeTextId() const override { return 0; }
    uint16_t GetReportId() const override { return m_id; }
    void GetName(CStr& out) const override { out = CStr(u"Report ") + CStr(std::to_string(m_id)); }
    // The new object belongs to the caller. It keeps the id and the program switch of its
    // prototype.
    CReportTypeBase* CreateNew(CCoordSubset* parent) const override
    {
        return m_makesNone ? nullptr : new FakeReportType(parent, m_id, GetProgramSwitch());
    }
    CStr GetReportClassText() const override { return CStr(u"Fake"); }
    CStr GetErrorTitle() const override { return CStr(); }
    int GetReportCount() const override { return 1; }

    uint16_t m_id;
    bool m_makesNone;
};

// Report options of a test sample kind: version byte 4 (above 2) unless told.
class TestOptions : public CReportOptionsBase {
public:
    // The cast gives the null pointer a type, so that the constructor taking a parent is the one
    // chosen.
    TestOptions() : CReportOptionsBase(static_cast<CCoordSubset*>(nullptr)) { SetDefaults(); }
    uint16_t GetSubsetId() const override { return 900; }
    uint8_t GetVersion() const override { return version; }
    bool AcceptsVersion(uint8_t) const override { return true; }
    // Counts the calls, so a test can tell an old record, which upgrades once, from a current one,
    // which does not upgrade.
    void OnUpgrade() override { ++upgrades; }
    uint8_t version = 4;
    int upgrades = 0;
};

// Uses EXPECT because an ASSERT can only stand in a function that returns void. After a failed
// write the bytes so far are still returned.
std::string Written(const TestOptions& o)
{
    std::ostringstream out(std::ios::binary);
    EXPECT_TRUE(o.Write(out));
    return out.str();
}

// The list is made the owner first, since the types are created here and nothing else deletes
// them. The order of the ids becomes the list order that the selection tests rely on.
void FillList(CReportListBase& list, std::initializer_list<uint16_t> ids)
{
    list.SetOwnsItems(1);
    for (uint16_t id : ids)
        list.Add(new FakeReportType(nullptr, id));
}

} // namespace

TEST(ReportList, LookupsAndOwnership)
{
    CReportListBase list;
    // These types live on the stack, so the list must not own them. Two share id 1000 to show
    // which one a lookup finds.
    FakeReportType a(nullptr, 1000), b(nullptr, 1001), again(nullptr, 1000);
    list.Add(&a);
    // A null is not added, so the list ends with three entries at indexes 0 to 2, and index 4 lies
    // outside it.
    list.Add(nullptr);
    list.Add(&b);
    list.Add(&again);
    EXPECT_EQ(list.GetAt(4), nullptr);
    EXPECT_EQ(list.FindIndex(1000), 0);  // the earlier of a repeated id
    EXPECT_EQ(list.FindById(1001), &b);
    EXPECT_EQ(list.FindById(5), nullptr);
    // The clone holds the same pointers without owning them, so deleting it leaves the types
    // alone.
    std::unique_ptr<CReportListBase> clone(list.CloneShallow());
    EXPECT_EQ(clone->GetCount(), 3);
    EXPECT_FALSE(clone->OwnsItems());
    EXPECT_EQ(list.RemoveAt(4), 0);
    list.RemoveAll();  // owns nothing: the types stay alive
    EXPECT_EQ(a.GetKindCode(), 1000);
}

TEST(ReportList, InstantiateSkipsTypesThatMakeNothing)
{
    CReportListBase prototypes;
    prototypes.SetOwnsItems(1);
    prototypes.Add(new FakeReportType(nullptr, 1));
    prototypes.Add(new FakeReportType(nullptr, 2, 0, true));
    prototypes.Add(new FakeReportType(nullptr, 3));
    CReportListBase working;
    // Each prototype is asked for a new object. The second returns null and takes no place, so
    // type 3 moves up from index 2 to index 1. The working list owns what it received, and the
    // prototypes stay with their own list.
    working.Instantiate(prototypes, nullptr);
    ASSERT_EQ(working.GetCount(), 2);
    EXPECT_TRUE(working.OwnsItems());
    EXPECT_EQ(working.GetAt(0)->GetKindCode(), 1);
    EXPECT_EQ(working.GetAt(1)->GetKindCode(), 3);
    EXPECT_NE(working.GetAt(0), prototypes.GetAt(0));
}

TEST(ReportOptions, SelectionFollowsListOrder)
{
    TestOptions o;
    FillList(o.GetReportList(), {10, 20, 30});
    // The selection array keeps the order of the calls, here 30 and then 10, while
    // GetSelectedReport goes through the report list and finds 10 first. A repeated id and an id
    // that is not in the list add nothing.
    o.SelectReport(30);
    o.SelectReport(10);
    o.SelectReport(30);  // already selected
    o.SelectReport(99);  // not offered
    EXPECT_EQ(o.GetSelectionCount(), 2);
    EXPECT_EQ(o.GetSelectedReport(0)->GetKindCode(), 10);  // selected last, listed first
    EXPECT_EQ(o.GetSelectedReport(1)->GetKindCode(), 30);
    EXPECT_EQ(o.GetSelectedReport(2), nullptr);
    // The index is a place in the report list, not in the selection: place 1 is report 20, which
    // is not selected, and place 3 is past the end.
    EXPECT_FALSE(o.IsSelectedAt(1));
    EXPECT_FALSE(o.IsSelectedAt(3));
    // Taking out the first of the two ids moves the other up, so slot 1 becomes 0, the mark of a
    // free slot.
    o.DeselectReport(30);
    EXPECT_EQ(o.GetSelectionCount(), 1);
    EXPECT_EQ(o.GetSelection()[1], 0);
    EXPECT_TRUE(o.GetOverlayFile(25).IsEmpty());
}

TEST(ReportOptions, ThirtyFirstSelectionDoesNothing)
{
    TestOptions o;
    CReportListBase& list = o.GetReportList();
    list.SetOwnsItems(1);
    for (uint16_t id = 1; id <= 31; ++id)
        list.Add(new FakeReportType(nullptr, id));
    // The selection has 30 slots. The call for id 31 finds them full and changes nothing, although
    // the list offers that type.
    for (uint16_t id = 1; id <= 31; ++id)
        o.SelectReport(id);
    EXPECT_EQ(o.GetSelectionCount(), 30);
    EXPECT_FALSE(o.IsReportSelected(31));
}

TEST(ReportOptions, BaseVersion3RoundTrips)
{
    TestOptions o;
    FillList(o.GetReportList(), {10, 20, 30});
    // Selected against the list order, so that the read shows the stored ids keep the order of
    // selection: 20, then 10.
    o.SelectReport(20);
    o.SelectReport(10);
    o.SetDescription(CStr(u"Standard options"));
    o.SetTitleText(CStr(u"Lab 4"));
    o.SetTitleShown(0);
    // Width and height differ, so a swap between writing and reading would be noticed.
    o.SetGraphic(1, DBitmapWidth(3.5), DBitmapHeight(0.5), CStr(u"/logos/lab.emf"));
    o.GetOverlayList().SetFileName(3, CStr(u"/data/ref.SMP"));
    const std::string bytes = Written(o);
    EXPECT_EQ(bytes.size(), o.GetStreamSize());
    // Byte 0 is the derived version. The base version is a word with its low byte first, so that
    // byte is at index 1.
    EXPECT_EQ(uint8_t(bytes[1]), 3);  // base version word after the version byte

    TestOptions back;
    // The list must be filled before Read, because stored ids that it does not offer are dropped.
    FillList(back.GetReportList(), {10, 20, 30});
    std::istringstream in(bytes);
    ASSERT_TRUE(back.Read(in));
    EXPECT_EQ(back.GetSelectionCount(), 2);
    EXPECT_EQ(back.GetSelection()[0], 20);
    EXPECT_EQ(back.GetSelection()[1], 10);
    EXPECT_EQ(back.GetDescription().Text(), u"Standard options");
    EXPECT_EQ(back.GetTitleText().Text(), u"Lab 4");
    EXPECT_FALSE(back.IsTitleShown());
    EXPECT_TRUE(back.IsGraphicShown());
    EXPECT_EQ(back.GetGraphicFile().Text(), u"/logos/lab.emf");
    EXPECT_EQ(back.GetBitmapWidth().GetValue(), 3.5);
    EXPECT_EQ(back.GetBitmapHeight().GetValue(), 0.5);
    EXPECT_EQ(back.GetOverlayFile(3).Text(), u"/data/ref.SMP");
    EXPECT_EQ(back.upgrades, 0);
}

TEST(ReportOptions, DroppedIdLeavesTheOthersInOrder)
{
    TestOptions o;
    FillList(o.GetReportList(), {10, 20, 30});
    // The ids are stored as 30, 20, 10. With 20 gone from the reading list, 10 moves to slot 1 and
    // no gap is left.
    o.SelectReport(30);
    o.SelectReport(20);
    o.SelectReport(10);
    const std::string bytes = Written(o);
    TestOptions back;
    FillList(back.GetReportList(), {10, 30});  // 20 is no longer offered
    std::istringstream in(bytes);
    ASSERT_TRUE(back.Read(in));
    ASSERT_EQ(back.GetSelectionCount(), 2);
    EXPECT_EQ(back.GetSelection()[0], 30);
    EXPECT_EQ(back.GetSelection()[1], 10);
}

// An old derived record (version byte 2): no base version word, narrow texts,
// no flags, file or sizes, and the obsolete overlay block after the list.
TEST(ReportOptions, VersionTwoRecordTakesTheDefaultsAndSkipsOldOverlays)
{
    // Needed only for its empty overlay list, which is written into the record below.
    TestOptions source;
    std::ostringstream out(std::ios::binary);
    NBinary::Put<uint8_t>(out, 2);
    // The count comes first, but 30 id slots follow whatever its value: here one id and 29 zeros.
    NBinary::Put<uint16_t>(out, 1);
    NBinary::Put<uint16_t>(out, 10);
    for (int i = 1; i < 30; ++i)
        NBinary::Put<uint16_t>(out, 0);
    std::string description("Old options");
    // Narrow texts have a fixed length and are filled up with zeros, 41 bytes for the description
    // and 51 for the title. A wrong length would shift all that follows.
    description.resize(41, '\0');
    out.write(description.data(), 41);
    std::string title("Old title");
    title.resize(51, '\0');
    out.write(title.data(), 51);
    NBinary::Put<int16_t>(out, 1);  // reduction flag
    NBinary::Put<uint16_t>(out, 0);
    source.GetOverlayList().Write(out);
    // The obsolete block: byte, count 2, word, then three narrow texts.
    NBinary::Put<uint8_t>(out, 0);
    // The block holds one text more than its count says, so count 2 is followed by three texts of
    // 80 bytes each.
    NBinary::Put<uint16_t>(out, 2);
    NBinary::Put<uint16_t>(out, 0);
    for (int i = 0; i < 3; ++i) {
        std::string name("old.smp");
        name.resize(80, '\0');
        out.write(name.data(), 80);
    }
    // Read must stop exactly before this value. If it skipped too little or too much of the
    // obsolete block, a derived class would read its own fields from the wrong place.
    NBinary::Put<uint32_t>(out, 0xA5A5A5A5);  // the derived class's own field

    TestOptions back;
    back.version = 2;
    FillList(back.GetReportList(), {10});
    std::istringstream in(out.str());
    ASSERT_TRUE(back.Read(in));
    EXPECT_EQ(NBinary::Get<uint32_t>(in), 0xA5A5A5A5u);
    EXPECT_EQ(back.GetDescription().Text(), u"Old options");
    EXPECT_EQ(back.GetTitleText().Text(), u"Old title");
    // From here to the width, the checks cover fields that the record does not hold, so the values
    // are the defaults. The reduction flag and the selection come from the record.
    EXPECT_TRUE(back.IsTitleShown());
    EXPECT_TRUE(back.IsGraphicShown());
    EXPECT_EQ(back.GetGraphicFile().Text(), u"zedovad.eda");
    EXPECT_EQ(back.GetBitmapHeight().GetValue(), 0.25);
    EXPECT_EQ(back.GetBitmapWidth().GetValue(), 2.0);
    EXPECT_TRUE(back.IsReductionFlagSet());
    EXPECT_EQ(back.GetSelectionCount(), 1);
    EXPECT_EQ(back.upgrades, 1);
}

TEST(ReportOptions, BaseVersionOneReadsNarrowTexts)
{
    std::ostringstream out(std::ios::binary);
    NBinary::Put<uint8_t>(out, 4);
    // The version byte 4 is above 2, so a base version word follows it. The value 1 selects fixed
    // narrow texts together with the flags, file and sizes that the older record lacks.
    NBinary::Put<uint16_t>(out, 1);  // base version 1
    NBinary::Put<uint16_t>(out, 0);
    for (int i = 0; i < 30; ++i)
        NBinary::Put<uint16_t>(out, 0);
    // Writes a text as a field of exactly n bytes, filled up with zeros. A longer text would be
    // cut.
    auto narrow = [&](const std::string& text, size_t n) {
        std::string t = text;
        t.resize(n, '\0');
        out.write(t.data(), std::streamsize(n));
    };
    narrow("Desc", 41);
    narrow("Title", 51);
    NBinary::Put<int16_t>(out, 0);
    NBinary::Put<uint16_t>(out, 0);
    NBinary::Put<uint16_t>(out, 0);  // title flag
    NBinary::Put<uint16_t>(out, 1);  // graphic flag
    narrow("logo.emf", 256);
    // The height is stored before the width, so the 4.0 on the next line is the one read back as
    // the width.
    NBinary::PutDouble(out, 1.0);
    NBinary::PutDouble(out, 4.0);
    TestOptions().GetOverlayList().Write(out);
    // Obsolete block with string records.
    NBinary::Put<uint8_t>(out, 0);
    // Count 0 still means one text. In this version it is a string record and not 80 fixed bytes.
    NBinary::Put<uint16_t>(out, 0);
    NBinary::Put<uint16_t>(out, 0);
    CStr(u"x.smp").Write(out);

    TestOptions back;
    std::istringstream in(out.str());
    ASSERT_TRUE(back.Read(in));
    EXPECT_EQ(back.GetDescription().Text(), u"Desc");
    EXPECT_EQ(back.GetTitleText().Text(), u"Title");
    EXPECT_EQ(back.GetGraphicFile().Text(), u"logo.emf");
    EXPECT_FALSE(back.IsTitleShown());
    EXPECT_EQ(back.GetBitmapWidth().GetValue(), 4.0);
    // Nothing may be left over, which shows that the obsolete block was skipped to its end.
    EXPECT_EQ(in.peek(), std::char_traits<char>::eof());
}

TEST(ReportOptions, MetaDescriptionNamesTheMembers)
{
    CReportOptionsBase::RegisterMeta();
    TestOptions o;
    FillList(o.GetReportList(), {10});
    // The pointer is cast to the base before it becomes void, because the description takes the
    // address to be an object of the type named by typeid and cannot adjust it afterwards.
    const NMeta::STypeValue tree = NMeta::DescribeObject(static_cast<const void*>(static_cast<const CReportOptionsBase*>(&o)), typeid(CReportOptionsBase));
    EXPECT_FALSE(tree.IsLeaf());
}

TEST(ReportOptions, OptionsReportListsEveryTypeWithItsSelection)
{
    TestOptions o;
    FillList(o.GetReportList(), {10, 20});
    o.SelectReport(20);
    CReportModel model;
    CReportTypeData* report = model.AddReport(CStr(u"Settings"));
    ASSERT_NE(report, nullptr);
    // Returns the last item it added, so that a caller can link further items below it.
    CReportDataItemBase* last = o.AddOptionsReport(report, model, true, nullptr);
    ASSERT_NE(last, nullptr);
    std::vector<std::u16string> lines;
    // Items of other classes are passed over; only the text lines are compared.
    for (int i = 0; i < report->GetItemCount(); ++i)
        if (auto* text = dynamic_cast<CReportTextData*>(report->GetItem(i)))
            lines.push_back(text->GetText().Text());
    const std::u16string yes = CStr(1480).Text(), no = CStr(1481).Text();
    // Both types are listed in list order, the one that is not selected as well, each with the
    // text for yes or no.
    EXPECT_EQ(lines, (std::vector<std::u16string>{u"        Report 10: " + no, u"        Report 20: " + yes}));
    EXPECT_EQ(last, report->GetItem(report->GetItemCount() - 1));
}

TEST(ReportOptions, ActiveSelectedReportsCountOnlySwitchedOnTypes)
{
    // The query is shared by all report types and turns off switch 3 alone. It is taken out again
    // at the end so that later tests are not affected.
    CReportTypeBase::SetOptionQuery([](int programSwitch) { return programSwitch != 3; });
    TestOptions o;
    CReportListBase& list = o.GetReportList();
    list.SetOwnsItems(1);
    list.Add(new FakeReportType(nullptr, 1, 3));
    list.Add(new FakeReportType(nullptr, 2, 0));
    o.SelectReport(1);
    o.SelectReport(2);
    // Both types are selected, but type 1 hangs on switch 3, so only type 2 counts.
    EXPECT_EQ(o.CountActiveSelectedReports(), 1);
    // Shifts the stored ids themselves, so 1 becomes 101. The types in the list keep their ids.
    o.OffsetSelectedIds(100);
    EXPECT_EQ(o.GetSelection()[0], 101);
    CReportTypeBase::SetOptionQuery(nullptr);
}

} // namespace report_options_test
