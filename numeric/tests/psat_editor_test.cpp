/*
 * Drives the saturation table's editor page inside a real frame and checks what its grid does to
 * the point data behind it. A test prepares the data, calls Open, works through the grid pointer
 * and reads the results back from data. Open builds an owner document whose Edit creates the page,
 * while a second object registered under the same file path answers and records the page's
 * requests. Data has to be prepared before Open, because opening can itself add points.
 */
#include <gtest/gtest.h>

#include <locale>
#include <memory>
#include <vector>

#include "foundation/CBaseUnits.h"
#include "numeric/DPoPress.h"
#include "numeric/PSatTableEditor.h"
#include "files/CFileManager.h"
#include "forms/CContainer.h"
#include "files/CCoordSubset.h"
#include "foundation/CLogger.h"
#include "foundation/Hub.h"
#include "platform/os/TestFolder.h"
#include "platform/app/Application.h"
#include "platform/window/Frame.h"

namespace psat_editor_test {

namespace {

// The static initialiser runs once, so the tests share one frame, created when the logger's window
// provider first asks for it.
plat::MainFrame& Frame()
{
    static plat::MainFrame* frame = [] {
        auto* f = new plat::MainFrame;
        f->Create(u"Numeric test", 0, {0, 0, 800, 600});
        f->Show(true);
        return f;
    }();
    return *frame;
}

// Five rounds, so that work queued while one round is handled can still be done in a later one.
void Pump()
{
    for (int i = 0; i < 5; ++i)
        plat::Application::ProcessPending();
}

// The owner of the table: a document whose editor frame shows the table's
// page, under the document's file.
class TableOwner : public CCoordSubset {
public:
    TableOwner(Hub* hub, const CFileSpec& file, CPsatVsTDC& table, const CStr& caption)
        : CCoordSubset(hub, file, 4, 0), m_table(table), m_caption(caption)
    {
    }
    uint16_t GetSubsetId() const override { return 300; }
    void SetDefaults() override {}
    uint32_t GetStreamSize() const override { return 1; }
    bool ReadBody(std::istream&) override { return true; }
    bool WriteBody(std::ostream&) const override { return true; }
    // The container works with the new page; the plain pointer kept in page is how Open gets hold
    // of it.
    uint16_t Edit(void* container) override
    {
        page = new PSatTableEditor(m_table, static_cast<CContainer*>(container), m_caption, GetHub(), GetFileSpec());
        return 1;
    }
    PSatTableEditor* page = nullptr;

private:
    CPsatVsTDC& m_table;
    CStr m_caption;
};

// Another holder of the owner's file: answers the status query with a
// lock mask and notes every request.
struct Holder : CBaseMMI {
    explicit Holder(Hub* hub) : CBaseMMI(hub) {}
    // The cast to CodeRequest is made after the code has identified a status query. The mask 0x4
    // written there must come back from the editor's GetLockMask.
    int OnRequest(const HubKey&, CBaseRequest* r) override
    {
        // The status query and the closing note (not the registrations).
        if (r->m_code == CBaseRequest::CodeStatusQuery || r->m_code == PSatTableEditor::ClosingCode)
            codes.push_back(r->m_code);
        if (r->m_code == CBaseRequest::CodeStatusQuery)
            static_cast<CodeRequest*>(r)->m_value = 0x4;
        return 1;
    }
    std::vector<int> codes;
};

// The declaration order of the members matters: file is built from folder, holder from manager,
// and owner keeps a reference to data, so data has to outlive it.
class PsatEditor : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Locale and units are shared settings. Cell texts such as 77.5 are expected to be stored
        // as the same number, so both are fixed before each test.
        SetAllFormatterLocales(std::locale::classic());
        GetBaseUnits().SetCurrentUnit(GasPressure_T::Instance(), 34);
        GetBaseUnits().SetCurrentUnit(AbsAnlTemp_T::Instance(), 57);
        CLogger::SetMainWindowProvider([] { return static_cast<plat::Window*>(&Frame()); });
        CContainer::Services() = SContainerServices{};
        // Has to happen before Open, or the status query sent during opening would not be
        // recorded.
        holder.Register(0, file.GetFullPath(), 1);
    }
    void TearDown() override
    {
        // Null when a test has closed the frame itself, which prevents a second Destroy.
        if (container)
            container->Destroy();
        // Work left over from closing is handled while the owner still exists; it is released
        // afterwards.
        Pump();
        owner.reset();
        CContainer::Services() = SContainerServices{};
        CLogger::SetMainWindowProvider(nullptr);
    }
    // The table's page in its frame.
    void Open(const CStr& caption = CStr(u"N2"))
    {
        owner = std::make_unique<TableOwner>(&manager, file, data, caption);
        container = new CContainer(owner.get(), false);
        ASSERT_TRUE(container->CreateFrame({0, 0, 600, 500}));
        Pump();
        // Creating the frame leads to the owner's Edit, so page is null before that point.
        editor = owner->page;
        ASSERT_NE(editor, nullptr);
        ASSERT_EQ(container->IndexOfView(editor), 0);
        table = editor->GetTable();
    }
    int GridRows() { return table->GetDataRowCount(); }

    OsTempFolder folder;
    CFileManager manager{CStr(u"7310Chemi"), 1};
    CFileSpec file{CStr(folder.Path("owner.smp"))};
    Holder holder{&manager};
    CPsatVsTDC data;
    std::unique_ptr<TableOwner> owner;
    CContainer* container = nullptr;
    PSatTableEditor* editor = nullptr;
    CPSatVTTable* table = nullptr;
};

} // namespace

// An empty table is filled up to two rising points, and they go into data itself, not just into
// the grid.
TEST_F(PsatEditor, EmptyTableOpensWithTwoPoints)
{
    data.Clear();
    Open();
    ASSERT_EQ(data.GetCount(), 2);
    EXPECT_DOUBLE_EQ(data.GetPressure(0), 0.1);
    EXPECT_DOUBLE_EQ(data.GetTemperature(0), 0.1);
    EXPECT_DOUBLE_EQ(data.GetPressure(1), 0.2);
    EXPECT_DOUBLE_EQ(data.GetTemperature(1), 0.2);
    EXPECT_EQ(GridRows(), 2);
    EXPECT_EQ(holder.codes, std::vector<int>{CBaseRequest::CodeStatusQuery});
    EXPECT_EQ(editor->GetLockMask(), 0x4u);
    EXPECT_NE(editor->GetCaption().ToUtf8().find("N2"), std::string::npos);
}

// A fresh table already holds ten default points, which is also the limit, so both ways of adding
// a row must fail and change nothing.
TEST_F(PsatEditor, TenPointsRefuseAppendAndInsert)
{
    Open();
    ASSERT_EQ(data.GetCount(), 10);
    EXPECT_EQ(GridRows(), 10);
    EXPECT_FALSE(table->AppendRow());
    EXPECT_FALSE(table->InsertRow(3));
    EXPECT_EQ(data.GetCount(), 10);
    EXPECT_EQ(GridRows(), 10);
}

TEST_F(PsatEditor, InsertAtTopBelowTheTemperatureMinimumHalvesTheFirstTemperature)
{
    data.Clear();
    data.AddPoint(100, 10);
    data.AddPoint(200, 50);
    Open();
    ASSERT_TRUE(table->InsertRow(0));
    ASSERT_EQ(data.GetCount(), 3);
    EXPECT_DOUBLE_EQ(data.GetPressure(0), 0.1);  // max(Pmin, 2 x 100 - 200)
    // Extrapolating would give 2 x 10 - 50 = -30, below the minimum, so half of the first
    // temperature is taken.
    EXPECT_DOUBLE_EQ(data.GetTemperature(0), 5.0);
    EXPECT_EQ(GridRows(), 3);
    // Between two rows: the means.
    ASSERT_TRUE(table->InsertRow(2));
    EXPECT_DOUBLE_EQ(data.GetPressure(2), 150.0);
    EXPECT_DOUBLE_EQ(data.GetTemperature(2), 30.0);
    // Appending extrapolates from the last two.
    ASSERT_TRUE(table->AppendRow());
    // The last two rows are now 150 / 30 and 200 / 50, giving 2 x 200 - 150 = 250 and 2 x 50 - 30
    // = 70.
    EXPECT_DOUBLE_EQ(data.GetPressure(4), 250.0);
    EXPECT_DOUBLE_EQ(data.GetTemperature(4), 70.0);
    EXPECT_EQ(GridRows(), 5);
}

// Column 0 is pressure, which must rise strictly from row to row; column 1 is temperature.
TEST_F(PsatEditor, CellChecksStoresAndDeletion)
{
    data.Clear();
    data.AddPoint(100, 70);
    data.AddPoint(200, 75);
    data.AddPoint(300, 80);
    Open();
    EXPECT_FALSE(table->ValidateCell(0, 0, CStr(u"200")));  // equal to the next row
    EXPECT_TRUE(table->ValidateCell(0, 0, CStr(u"150")));
    EXPECT_FALSE(table->ValidateCell(1, 0, CStr(u"100")));  // equal to the previous row
    EXPECT_FALSE(table->ValidateCell(1, 0, CStr(u"abc")));
    // Accepted although the neighbouring rows hold 70 and 80: the order check does not extend to
    // temperatures.
    EXPECT_TRUE(table->ValidateCell(1, 1, CStr(u"5000")));
    table->StoreCell(1, 0, CStr(u"250"));
    table->StoreCell(1, 1, CStr(u"77.5"));
    EXPECT_EQ(data.GetPressure(1), 250.0);
    EXPECT_EQ(data.GetTemperature(1), 77.5);
    table->StoreCell(7, 0, CStr(u"1"));  // no such row: nothing happens
    EXPECT_EQ(data.GetCount(), 3);

    ASSERT_TRUE(table->DeleteRow(0));
    EXPECT_EQ(data.GetCount(), 2);
    EXPECT_EQ(GridRows(), 2);
    // Two points are the minimum, so the deletion is refused and the count stays.
    EXPECT_FALSE(table->DeleteRow(0));
    EXPECT_EQ(data.GetCount(), 2);
}

TEST_F(PsatEditor, ClosingTheFrameTellsTheOwnerOnce)
{
    Open();
    container->Destroy();
    // Cleared so that TearDown does not destroy the container again.
    container = nullptr;
    editor = nullptr;
    Pump();
    EXPECT_EQ(holder.codes, (std::vector<int>{CBaseRequest::CodeStatusQuery, PSatTableEditor::ClosingCode}));
}

} // namespace psat_editor_test
