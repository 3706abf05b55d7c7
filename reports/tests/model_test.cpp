/*
 * Builds report models, report types, items and data columns in memory and checks the rules they
 * keep: which ids are given out, when views are told of a change, how items are ordered and
 * linked, and which bytes a record holds. RecordingView takes the place of a window and gathers
 * the hints it gets, so a test can compare the whole sequence. The record tests write to a string
 * stream, look at fields at fixed offsets, and read the same bytes into another object. Column
 * pointers are not part of a record: a table read back holds ids and names until BindColumns finds
 * the columns in a model.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <pugixml.hpp>

#include "foundation/tests/EnglishNumbers.h"
#include "reports/tests/ReportsFixture.h"

namespace model_test {

TEST(ReportModel, ColumnIdsAreTheLowestFreeOnes)
{
    CReportModel model;
    EXPECT_EQ(model.NewColumn()->GetId(), 0);
    CDataSetColumn* one = model.NewColumn();
    EXPECT_EQ(one->GetId(), 1);
    EXPECT_EQ(model.NewColumn()->GetId(), 2);
    // With 0 and 2 left in use, 1 is the lowest gap. Ids that only counted up would give 3 here; 3
    // comes only once the gap is filled again.
    model.DeleteColumn(one);
    // Asking for the free id does not reserve it: the NewColumn after this still gets 1.
    EXPECT_EQ(model.GetFreeColumnId(), 1);
    EXPECT_EQ(model.NewColumn()->GetId(), 1);
    EXPECT_EQ(model.NewColumn()->GetId(), 3);
    // Creation order is kept: 0, 2, 1, 3.
    std::vector<int32_t> ids;
    for (const auto& c : model.GetColumns())
        ids.push_back(c->GetId());
    EXPECT_EQ(ids, (std::vector<int32_t>{0, 2, 1, 3}));
}

TEST(ReportModel, DeletingAColumnUnbindsTheTablesThatShowIt)
{
    CReportModel model;
    CReportTypeData* report = model.AddReport(CStr(u"R"));
    CDataSetColumn* c = model.NewColumn();
    CReportTableData* table = report->AddTableItem();
    // The column is passed along with its id, so the table is bound at once, without BindColumns.
    STableColumnInfo* info = table->AddColumn(c->GetId(), CStr(u"h"), c);
    model.DeleteColumn(c);
    // The table keeps its column entry and only the pointer to the deleted column is cleared. So
    // info stays usable, and a cell without a column formats as an empty text.
    EXPECT_EQ(info->column, nullptr);
    EXPECT_EQ(info->FormatCell(0).GetLength(), 0);
}

TEST(ReportModel, ASecondReportOfOneTitleReplacesTheFirst)
{
    CReportModel model;
    CReportTypeData* first = model.AddReport(CStr(u"Isotherm"));
    first->AddTextItem();
    model.AddReport(CStr(u"isotherm")); // titles compare case-sensitively
    // The same title in the same case takes the place of the first report. Two remain, "isotherm"
    // at index 0 and the new one at 1, and the pointer first is not used from here on.
    CReportTypeData* second = model.AddReport(CStr(u"Isotherm"));
    ASSERT_EQ(model.GetReportCount(), 2);
    EXPECT_EQ(model.GetReport(1), second);
    EXPECT_EQ(model.FindReport(CStr(u"Isotherm")), second);
    // The text item added to the first report does not pass over to its replacement.
    EXPECT_EQ(second->GetItemCount(), 0);
    model.RemoveReport(second);
    model.RemoveReport(second); // no longer there: nothing happens
    EXPECT_EQ(model.GetReportCount(), 1);
}

TEST(ReportModel, HeldHintsAreGatheredOnceAndDeliveredAtTheEnd)
{
    CReportTextData item;
    RecordingView<CReportDataItemBase> view;
    item.NotifyViews(7); // no views: nothing, nothing pending
    EXPECT_TRUE(item.GetPendingHints().empty());

    view.AttachTo(&item);
    item.BeginUpdate();
    // Hint 6 comes twice but is kept once, and the hints stay in the order they first came: 6, 7.
    item.NotifyViews(6);
    item.NotifyViews(7);
    item.NotifyViews(6);
    EXPECT_EQ(item.GetPendingHints(), (std::vector<unsigned long>{6, 7}));
    // Hint 0 takes the place of all that was gathered, and while it is pending later hints such as
    // 8 are dropped. The view gets a single 0 instead of 6, 7, 0, 8.
    item.NotifyViews(0);
    EXPECT_EQ(item.GetPendingHints(), (std::vector<unsigned long>{0}));
    item.NotifyViews(8);
    EXPECT_EQ(item.GetPendingHints(), (std::vector<unsigned long>{0}));
    EXPECT_TRUE(view.hints.empty());
    item.EndUpdate();
    EXPECT_EQ(view.hints, (std::vector<unsigned long>{0}));
    EXPECT_TRUE(item.GetPendingHints().empty());

    // An unmatched end leaves the hold at 0.
    item.EndUpdate();
    EXPECT_EQ(item.GetHoldCount(), 0);
    // With the hold count at 0 and not below it, this hint goes out at once.
    item.NotifyViews(3);
    EXPECT_EQ(view.hints, (std::vector<unsigned long>{0, 3}));
}

TEST(ReportModel, NestedHoldsDeliverWhenTheLastEnds)
{
    CReportTypeData report(CStr(u"R"));
    RecordingView<CReportTypeData> a, b;
    a.AttachTo(&report);
    b.AttachTo(&report);
    report.BeginUpdate();
    report.BeginUpdate();
    report.NotifyViews(4);
    // Takes the hold count from 2 to 1, so hint 4 stays pending; the next EndUpdate takes it to 0
    // and sends the hint once to each view.
    report.EndUpdate();
    EXPECT_TRUE(a.hints.empty());
    report.EndUpdate();
    EXPECT_EQ(a.hints, (std::vector<unsigned long>{4}));
    EXPECT_EQ(b.hints, (std::vector<unsigned long>{4}));
}

TEST(ReportModel, ViewsAttachDetachAndOutliveTheirObject)
{
    // Declared outside the block so that both views outlive a and b.
    RecordingView<CReportDataItemBase> view;
    RecordingView<CReportDataItemBase> other;
    {
        CReportTextData a;
        CReportTextData b;
        view.AttachTo(&a);
        other.AttachTo(&a);
        EXPECT_EQ(a.GetViewCount(), 2);
        EXPECT_EQ(a.GetView(1), &other);
        EXPECT_EQ(a.GetView(2), nullptr);
        view.AttachTo(&b); // detaches from a first
        EXPECT_EQ(a.GetViewCount(), 1);
        EXPECT_EQ(view.GetObject(), &b);
        a.RemoveView(&view); // not a's: ignored
        EXPECT_EQ(a.GetViewCount(), 1);
        // Null is not ignored here: it detaches the view that b has, so b's destructor later finds
        // none.
        b.RemoveView(nullptr);
        EXPECT_EQ(view.GetObject(), nullptr);
    }
    // a died first: the view learnt it and its destructor touches nothing.
    EXPECT_EQ(other.GetObject(), nullptr);
}

TEST(ReportModel, SortItemsPutsTheHeaderFirstThenItemsByTop)
{
    CReportTypeData report(CStr(u"R"));
    // Added out of order: the table at 300, then the header at 0, then the text and the graph,
    // both at 100.
    CReportTableData* table = report.AddTableItem();
    table->SetRect(0, 300, 10, 310, false);
    CReportHeaderData* header = report.AddHeaderItem();
    header->SetRect(0, 0, 10, 10, false);
    CReportTextData* text = report.AddTextItem();
    text->SetRect(0, 100, 10, 110, false);
    CReportGraphData* graph = report.AddGraphItem();
    graph->SetRect(0, 100, 10, 110, false);
    report.SortItems();
    ASSERT_EQ(report.GetItemCount(), 4);
    EXPECT_EQ(report.GetItem(0), header);
    // The text and the graph have the same top, so they keep the order in which they were added;
    // the sort has to be stable for this.
    EXPECT_EQ(report.GetItem(1), text);
    EXPECT_EQ(report.GetItem(2), graph);
    EXPECT_EQ(report.GetItem(3), table);
    // The header moved from index 1 to 0 in the sort and is still found as the header.
    EXPECT_EQ(report.GetHeader(), header);
}

TEST(ReportModel, AddingAnItemSendsHintZeroOnTheReport)
{
    CReportTypeData report(CStr(u"R"));
    RecordingView<CReportTypeData> view;
    view.AttachTo(&report);
    // No hold is open, so each added item sends its own hint 0.
    report.AddTextItem();
    report.AddHeaderItem();
    EXPECT_EQ(view.hints, (std::vector<unsigned long>{0, 0}));
}

TEST(DataSetColumn, CellsMaxAndMin)
{
    CDataSetColumn empty;
    EXPECT_EQ(empty.GetMax(), 0);
    CDataSetColumn text;
    // Texts are not parsed as numbers: a cell "9" still gives 0 for both the maximum and the
    // minimum.
    text.AddText(CStr(u"9"));
    EXPECT_EQ(text.GetMax(), 0);
    EXPECT_EQ(text.GetMin(), 0);
    // An empty cell of a text column is stored as one space, not as an empty text.
    text.AddEmptyCell();
    EXPECT_EQ(text.GetTexts().back().Text(), u" ");

    CDataSetColumn numbers;
    const double v[] = {3, -2, 7};
    numbers.AddNumbers(v, 3);
    // In a number column the empty cell is a NaN. It counts as a cell, but comparisons with NaN
    // are false, so the maximum stays 7 and the minimum -2.
    numbers.AddEmptyCell();
    EXPECT_EQ(numbers.GetCount(), 4);
    EXPECT_TRUE(std::isnan(numbers.GetNumbers()[3]));
    EXPECT_EQ(numbers.GetMax(), 7);
    EXPECT_EQ(numbers.GetMin(), -2);
    // A NaN first cell is the answer: no strict comparison replaces it.
    const double nanFirst[] = {std::numeric_limits<double>::quiet_NaN(), 5};
    // SetNumbers replaces the four cells, where AddNumbers would append to them; hence the count
    // of 2 below.
    numbers.SetNumbers(nanFirst, 2);
    EXPECT_TRUE(std::isnan(numbers.GetMax()));
    EXPECT_EQ(numbers.GetCount(), 2);
    // An empty cell of a column without kind makes it a text column.
    CDataSetColumn fresh;
    fresh.AddEmptyCell();
    EXPECT_EQ(fresh.GetKind(), CDataSetColumn::KindText);
}

TEST(DataSetColumn, RecordBytesAndReadBack)
{
    CDataSetColumn c(5);
    c.SetName(CStr(u"P"));
    const double v[] = {1.5, -2.0};
    c.AddNumbers(v, 2);
    std::ostringstream out;
    c.Write(out);
    std::string b = out.str();
    // tag, version, id, name (E0 01 00, 4 bytes count, "P" + NUL), kind, count, 2 doubles
    ASSERT_EQ(b.size(), 2u + 2 + 4 + 11 + 4 + 4 + 16);
    // The fields start at 0 (tag), 2 (version), 4 (id), 8 (name), 19 (kind), 23 (count) and 27
    // (cells). The name takes 3 + 4 + 4 = 11 bytes, as "P" and its NUL have two bytes each.
    EXPECT_EQ(U16At(b, 0), 0x1D07);
    EXPECT_EQ(U16At(b, 2), 16);
    EXPECT_EQ(U32At(b, 4), 5u);
    // The cast is needed because char may be signed: b[8] would then be negative and never equal
    // 0xE0.
    EXPECT_EQ(uint8_t(b[8]), 0xE0);
    EXPECT_EQ(U32At(b, 19), 2u);
    EXPECT_EQ(U32At(b, 23), 2u);

    std::istringstream in(b);
    CDataSetColumn back;
    back.Read(in);
    EXPECT_EQ(back.GetId(), 5);
    EXPECT_EQ(back.GetName().Text(), u"P");
    EXPECT_EQ(back.GetNumbers(), (std::vector<double>{1.5, -2.0}));

    // Text cells append to what the column holds.
    CDataSetColumn t(1);
    t.AddText(CStr(u"a"));
    std::ostringstream tout;
    t.Write(tout);
    // Reading replaces the id, 9 by 1, but appends the cells: "x" stays in front of "a". Whoever
    // wants the stored cells alone must read into an empty column.
    CDataSetColumn target(9);
    target.AddText(CStr(u"x"));
    std::istringstream tin(tout.str());
    target.Read(tin);
    ASSERT_EQ(target.GetTexts().size(), 2u);
    EXPECT_EQ(target.GetTexts()[1].Text(), u"a");
    EXPECT_EQ(target.GetId(), 1);
}

TEST(DataSetColumn, AStoredKindOutsideTheThreeReadsNoCells)
{
    CDataSetColumn c(2);
    c.AddText(CStr(u"a"));
    std::ostringstream out;
    c.Write(out);
    std::string b = out.str();
    // The kind follows tag, version, id and the record of an empty name (7 bytes).
    size_t kindAt = 2 + 2 + 4 + 7;
    // The kind is stored low byte first, so changing its first byte, at offset 15, is enough to
    // make it 7.
    b[kindAt] = 7;
    std::istringstream in(b);
    CDataSetColumn back;
    // Adding no numbers still sets the kind to numbers, and the null pointer goes with a count of
    // 0. The unknown kind in the record then leaves this kind as it was.
    back.AddNumbers(nullptr, 0);
    back.Read(in);
    EXPECT_EQ(back.GetKind(), CDataSetColumn::KindNumbers);
    EXPECT_EQ(back.GetCount(), 0);
}

TEST(ReportItems, NewItemsHaveDistinctIdsAndNames)
{
    CReportTextData a;
    CReportTableData b;
    EXPECT_NE(a.GetId(), b.GetId());
    EXPECT_NE(a.GetName().Text(), b.GetName().Text());
    EXPECT_FALSE(a.GetName().IsEmpty());
    // 0x0B has bits 0, 1 and 3 set. Without bit 1 it is 0x09, and with bit 4 added 0x19, the
    // table's flags.
    EXPECT_EQ(a.GetFlags(), 0x0B);
    EXPECT_EQ(b.GetFlags(), 0x19); // a table clears bit 1 and sets bit 4
    EXPECT_TRUE(a.HasNoLinks());
}

TEST(ReportItems, MoveToAndSetSizeKeepTheOtherMeasures)
{
    CReportTextData item;
    // The right and bottom edges belong to the rectangle: 0 to 99 is 100 wide and 0 to 49 is 50
    // high.
    item.SetRect(0, 0, 99, 49, false);
    RecordingView<CReportDataItemBase> view;
    view.AttachTo(&item);
    item.MoveTo(10, 20, true);
    EXPECT_EQ(item.GetRect(), (SReportRect{10, 20, 109, 69}));
    EXPECT_EQ(view.hints, (std::vector<unsigned long>{1}));
    // Moving to the place where the item already stands sends no hint.
    item.MoveTo(10, 20, true);
    EXPECT_EQ(view.hints.size(), 1u);

    CReportTextData sized;
    sized.SetRect(10, 20, 10, 20, false);
    // The right edge becomes 10 + 100 - 1 = 109 and the bottom edge 20 + 50 - 1 = 69.
    sized.SetSize(100, 50, false);
    EXPECT_EQ(sized.GetRect(), (SReportRect{10, 20, 109, 69}));
    item.SetRect(10, 20, 109, 69, true); // unchanged: nothing sent
    item.SetRect(0, 0, 5, 5, true);
    // The move sent 1, and the one SetRect that changed the rectangle sent 3.
    EXPECT_EQ(view.hints, (std::vector<unsigned long>{1, 3}));
}

TEST(ReportItems, LinkingPlacesAnItemBelowAnother)
{
    CReportTextData a, b, c;
    b.LinkTo(&a, 12);
    EXPECT_EQ(b.GetVertPlacement(), CReportDataItemBase::PlacedBelow);
    // Slot 0 names the item above, with the spacing to it; slot 1 of that upper item names the one
    // below.
    EXPECT_EQ(b.GetLink(0).id, a.GetId());
    EXPECT_EQ(b.GetLink(0).spacing, 12);
    EXPECT_EQ(b.GetLink(0).name.Text(), a.GetName().Text());
    EXPECT_EQ(a.GetLink(1).id, b.GetId());
    // A below B when B is below A: refused.
    a.LinkTo(&b, 12);
    // An id of -1 marks a slot without a link. Accepting this link would make a circle in which
    // each item waits for the other's position.
    EXPECT_EQ(a.GetLink(0).id, -1);
    a.LinkTo(&a, 3);
    EXPECT_TRUE(a.GetLink(0).id < 0);
    // C below A too: A's back link keeps naming B.
    c.LinkTo(&a, 6);
    EXPECT_EQ(c.GetLink(0).id, a.GetId());
    // Slot 1 has room for one item, so it does not list all that stand below a: c is found only
    // through its own slot 0.
    EXPECT_EQ(a.GetLink(1).id, b.GetId());
    EXPECT_FALSE(c.HasNoLinks());
    c.ClearLinks();
    EXPECT_TRUE(c.HasNoLinks());
    EXPECT_EQ(c.GetVertPlacement(), CReportDataItemBase::Free);
}

TEST(ReportItems, CommonRecordReadsBackIntoAnotherItem)
{
    CReportTextData a, upper;
    a.SetRect(1, 2, 300, 400, false);
    a.LinkTo(&upper, 9);
    a.SetFlags(0x1F);
    // LinkTo above fills slot 0 only, so slot 2 is set by hand to show that the record carries the
    // other slots too.
    a.GetLinkForEdit(2).id = 77;
    a.GetLinkForEdit(2).name = CStr(u"spare");
    std::ostringstream out;
    a.WriteCommon(out);
    std::string b = out.str();
    EXPECT_EQ(U16At(b, 0), 1);
    EXPECT_EQ(U16At(b, 2), 0x1D01);

    CReportTextData back;
    std::istringstream in(b);
    back.ReadCommon(in);
    EXPECT_EQ(back.GetName().Text(), a.GetName().Text());
    EXPECT_EQ(back.GetRect(), a.GetRect());
    EXPECT_EQ(back.GetFlags(), 0x1F);
    // The stored id replaces the one back got when it was made. Links name items by id, so they
    // would point nowhere if reading kept the new one.
    EXPECT_EQ(back.GetId(), a.GetId());
    EXPECT_EQ(back.GetVertPlacement(), CReportDataItemBase::PlacedBelow);
    for (int slot = 0; slot < 4; ++slot) {
        EXPECT_EQ(back.GetLink(slot).id, a.GetLink(slot).id);
        EXPECT_EQ(back.GetLink(slot).spacing, a.GetLink(slot).spacing);
        EXPECT_EQ(back.GetLink(slot).name.Text(), a.GetLink(slot).name.Text());
    }
    EXPECT_EQ(back.GetCommonVersionRead(), 0x1D01);
    // The reader must use up exactly the bytes written, as whatever follows a common record in a
    // stream would otherwise be read from the wrong place.
    EXPECT_EQ(in.peek(), EOF);
}

TEST(ReportItems, FactoryByKind)
{
    for (int32_t kind = 0; kind <= 4; ++kind) {
        auto item = CreateReportDataItem(kind);
        ASSERT_TRUE(item);
        EXPECT_EQ(item->GetKind(), kind);
    }
    EXPECT_FALSE(CreateReportDataItem(5));
    EXPECT_FALSE(CreateReportDataItem(-1));
    // The length is given because the literal holds NUL bytes; without it the string would end
    // after the first byte.
    std::string kind7("\x07\0\0\0zz", 6);
    std::istringstream in(kind7);
    EXPECT_FALSE(ReadReportDataItem(in));
    EXPECT_EQ(in.tellg(), 4); // nothing read past the kind
}

TEST(ReportModel, ReportRecordReadsBackWithItemsAndBoundColumns)
{
    // The numbers shown are read as an English user writes them.
    EnglishNumbers english;
    CReportModel model;
    CReportTypeData* report = FillSampleReport(model, CStr(u"Conditions report"));
    std::ostringstream out;
    report->Write(out);
    std::string b = out.str();
    EXPECT_EQ(U16At(b, 0), 0x1D00);
    EXPECT_EQ(U16At(b, 2), 16);

    CReportTypeData back;
    RecordingView<CReportTypeData> view;
    view.AttachTo(&back);
    std::istringstream in(b);
    back.Read(in);
    EXPECT_EQ(in.peek(), EOF);
    EXPECT_EQ(back.GetTitle().Text(), u"Conditions report");
    EXPECT_EQ(back.GetReportName().Text(), u"sample");
    ASSERT_EQ(back.GetItemCount(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(back.GetItem(i)->GetKind(), report->GetItem(i)->GetKind());
        EXPECT_EQ(back.GetItem(i)->GetId(), report->GetItem(i)->GetId());
        // The list keeps each item under a key, which after reading is again the item's name.
        EXPECT_EQ(back.GetItems()[size_t(i)].key.Text(), report->GetItem(i)->GetName().Text());
    }
    EXPECT_EQ(back.GetHeader(), back.GetItem(0));
    // The cast relies on the sample report having its table third.
    auto* table = static_cast<CReportTableData*>(back.GetItem(2));
    EXPECT_EQ(table->GetColumnInfo(1)->column, nullptr);
    // From here the table points at columns that belong to model, so model has to outlive this use
    // of back.
    back.BindColumns(model.GetColumns());
    EXPECT_EQ(table->GetColumnInfo(0)->column, model.GetColumns()[0].get());
    EXPECT_EQ(table->GetColumnInfo(1)->FormatCell(0).Text(), u"0.123");
    // The links name the stored ids, so the chain survives.
    EXPECT_EQ(table->GetLink(0).id, back.GetItem(1)->GetId());
}

TEST(ReportModel, BindingNeedsTheSameIdAndNameWhenANameWasStored)
{
    CReportModel model;
    CDataSetColumn* c0 = model.NewColumn();
    c0->SetName(CStr(u"x"));
    CDataSetColumn* c1 = model.NewColumn();
    CReportTableData table;
    // Both columns are added without a pointer and then given an id and a name by hand, as unbound
    // entries.
    STableColumnInfo* named = table.AddColumn(0, CStr(), nullptr);
    named->columnId = 0;
    named->columnName = CStr(u"y"); // no column 0 named y
    STableColumnInfo* unnamed = table.AddColumn(1, CStr(), nullptr);
    unnamed->columnId = 1;
    RecordingView<CReportDataItemBase> view;
    view.AttachTo(&table);
    table.BindColumns(model.GetColumns());
    EXPECT_EQ(named->column, nullptr);
    // With no name stored the id alone decides; named fails although column 0 exists, because that
    // column is called x and not y.
    EXPECT_EQ(unnamed->column, c1);
    EXPECT_EQ(view.hints, (std::vector<unsigned long>{7}));
}

TEST(ReportModel, XmlHasTheTitleThenEveryReport)
{
    CReportModel model;
    model.SetTitle(CStr(u"Sample 1 — reports"));
    FillSampleReport(model, CStr(u"A"));
    model.AddReport(CStr(u"B"))->AddTextItem()->SetText(CStr(u"second"));
    pugi::xml_document doc;
    // WriteXml adds its own reportmodel element below the node it is given, so the caller chooses
    // the root.
    pugi::xml_node root = doc.append_child("export");
    model.WriteXml(root);
    pugi::xml_node m = root.child("reportmodel");
    EXPECT_STREQ(m.first_child().name(), "title");
    EXPECT_STREQ(m.child_value("title"), "Sample 1 — reports");
    auto reports = m.children("reporttype");
    EXPECT_EQ(std::distance(reports.begin(), reports.end()), 2);
    pugi::xml_node first = m.child("reporttype");
    // The attribute holds the report name, "sample", not the title "A" given to the report.
    EXPECT_STREQ(first.attribute("name").value(), "sample");
    EXPECT_STREQ(first.child_value("text"), "Remarks: none");
    EXPECT_TRUE(first.child("table"));
}

} // namespace model_test
