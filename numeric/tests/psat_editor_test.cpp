#include <gtest/gtest.h>

#include <locale>
#include <vector>

#include "foundation/CBaseUnits.h"
#include "numeric/DPoPress.h"
#include "numeric/PSatTableEditor.h"
#include "platform/app/Application.h"
#include "platform/window/Frame.h"

namespace psat_editor_test {

namespace {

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

void Pump()
{
    for (int i = 0; i < 5; ++i)
        plat::Application::ProcessPending();
}

class PsatEditor : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetAllFormatterLocales(std::locale::classic());
        GetBaseUnits().SetCurrentUnit(GasPressure_T::Instance(), 34);
        GetBaseUnits().SetCurrentUnit(AbsAnlTemp_T::Instance(), 57);
    }
    void TearDown() override
    {
        if (editor)
            editor->Destroy();
        Pump();
    }
    void Open(const CStr& caption = CStr(u"N2"))
    {
        editor = new PSatTableEditor(data, &Frame(), caption, [this](int kind, uint32_t* mask) {
            requests.push_back(kind);
            if (mask)
                *mask = 0x4;
            return true;
        });
        ASSERT_TRUE(editor->CreateModeless(&Frame()));
        Pump();
        table = editor->GetTable();
    }
    int GridRows() { return table->GetDataRowCount(); }

    CPsatVsTDC data;
    PSatTableEditor* editor = nullptr;
    CPSatVTTable* table = nullptr;
    std::vector<int> requests;
};

} // namespace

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
    EXPECT_EQ(requests, std::vector<int>{4});
    EXPECT_EQ(editor->GetLockMask(), 0x4u);
    EXPECT_NE(CStr(editor->GetText()).ToUtf8().find("N2"), std::string::npos);
}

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
    EXPECT_DOUBLE_EQ(data.GetTemperature(0), 5.0);
    EXPECT_EQ(GridRows(), 3);
    // Between two rows: the means.
    ASSERT_TRUE(table->InsertRow(2));
    EXPECT_DOUBLE_EQ(data.GetPressure(2), 150.0);
    EXPECT_DOUBLE_EQ(data.GetTemperature(2), 30.0);
    // Appending extrapolates from the last two.
    ASSERT_TRUE(table->AppendRow());
    EXPECT_DOUBLE_EQ(data.GetPressure(4), 250.0);
    EXPECT_DOUBLE_EQ(data.GetTemperature(4), 70.0);
    EXPECT_EQ(GridRows(), 5);
}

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
    EXPECT_FALSE(table->DeleteRow(0));
    EXPECT_EQ(data.GetCount(), 2);
}

TEST_F(PsatEditor, ClosingTellsTheOwner)
{
    Open();
    editor->Destroy();
    editor = nullptr;
    Pump();
    EXPECT_EQ(requests, (std::vector<int>{4, 6}));
}

} // namespace psat_editor_test
