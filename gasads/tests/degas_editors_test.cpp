// The degas condition forms, offscreen: the fields each layout binds, the
// vacuum level in the smaller unit, the degas accessory's port pickers, the
// step grid's limits and the degas-file pickers of the full form and of the
// compact selector.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "files/CFileManager.h"
#include "foundation/CLogger.h"
#include "files/CComboAddBrowseCtrl.h"
#include "forms/CMMListBoxBase.h"
#include "forms/CMMNumericEditField.h"
#include "gasads/conditions/CDegasCond.h"
#include "gasads/editors/CDegasCondEditor.h"
#include "gasads/editors/CDegasTableEditor.h"
#include "gasads/tests/GasAdsTestSupport.h"
#include "instrument/CInitStartupType.h"
#include "operation/CInstrumentSystem093.h"
#include "platform/app/Application.h"
#include "platform/os/TestFolder.h"
#include "platform/window/Controls.h"
#include "platform/window/Window.h"

namespace degas_editors_test {

using chemitest::TestDocument;

namespace {

constexpr int32_t kSteps = CDegasCond::OptionStepTable, kEvac = CDegasCond::OptionEvacuation;

void Choose(CMMComboBoxField* field, int index)
{
    field->plat::ComboBox::SetCurSel(index);
    field->OnReflect(plat::Notify::SelChange);
}

struct DegasEditors : ::testing::Test {
    gasadstest::EnglishNumbers english;  // the tests type "2.5"
    void SetUp() override
    {
        chemitest::UseResourceTexts();
        CLogger::Get().Reset();
        CFileManager::SetApp(&manager);
    }
    void TearDown() override
    {
        CFileManager::SetApp(nullptr);
        CLogger::Get().Reset();
    }
    // The file errors reported (queued while no log window shows them).
    size_t Reports() const { return CLogger::Get().GetQueue().size(); }
    CFileSpec FileAt(const std::string& name) const { return CFileSpec(CStr::FromUtf8(folder.Path(name))); }
    // A conditions file with the given description and evacuation time.
    CFileSpec WriteConditions(const std::string& name, const char16_t* description, double evacTime)
    {
        const CFileSpec file = FileAt(name);
        CDegasCond cond(&manager, file, 4);
        cond.SetDefaults();
        cond.m_description = CStr(description);
        cond.m_evacTime = DQDEvacTime(evacTime);
        EXPECT_TRUE(cond.WriteTo(CFileSpec()));
        return file;
    }
    OsTempFolder folder;
    CFileManager manager{CStr(u"7310Chemi"), 1};
};

} // namespace

TEST_F(DegasEditors, EachLayoutBindsItsOwnFields)
{
    struct Case {
        std::initializer_list<int32_t> options;
        int templateId;
        bool grid, heating, evacuation, radio;
    } cases[] = {
        {{}, 5051, false, false, false, false},
        {{kEvac}, 5051, false, true, true, false},
        {{kSteps, kEvac}, 5052, true, false, true, true},
        {{kSteps}, 5050, true, false, true, true},
        {{kSteps, CDegasCond::Option7600Line}, 5053, true, false, false, false},
    };
    for (const Case& c : cases) {
        TestDocument document(c.options);
        CDegasCond cond(&document);
        cond.SetDefaults();
        const int layout = cond.GetDegasLayout();
        ASSERT_EQ(CDegasCond::TemplateByLayout[layout], c.templateId);
        CDegasCondEditor page(c.templateId, cond, nullptr);
        SCOPED_TRACE(c.templateId);
        EXPECT_NE(page.FindField(99), nullptr);
        EXPECT_EQ(page.GetStepGrid() != nullptr, c.grid);
        for (int id : {219, 222, 225})
            EXPECT_EQ(page.FindField(id) != nullptr, c.heating) << id;
        for (int id : {201, 204, 207, 210, 213, 216, 228, 230})
            EXPECT_EQ(page.FindField(id) != nullptr, c.evacuation) << id;
        EXPECT_EQ(page.FindField(231) != nullptr, c.radio);
    }
}

TEST_F(DegasEditors, WithOption3073TheVacuumLevelIsEditedInTheSmallerUnit)
{
    TestDocument document({kEvac});
    CDegasCond cond(&document);
    cond.SetDefaults();
    ASSERT_DOUBLE_EQ(cond.m_vacuumLevel.GetValue(), 0.01);
    CDegasCondEditor page(5051, cond, nullptr);
    auto* field = dynamic_cast<CMMNumericEditField<double>*>(page.FindField(213));
    ASSERT_NE(field, nullptr);
    EXPECT_DOUBLE_EQ(field->GetNumber().GetValue(), 10.0);
    EXPECT_EQ(field->GetWnd()->GetText(), u"10");
    field->GetWnd()->SetText(u"20");
    field->CommitTyping();
    EXPECT_DOUBLE_EQ(cond.m_vacuumLevel.GetValue(), 0.02);
}

TEST_F(DegasEditors, TheBackfillGasFollowsTheBackfillSwitch)
{
    TestDocument document({kSteps, kEvac});
    CDegasCond cond(&document);
    cond.SetDefaults();
    cond.m_backfillType = 4;  // no such gas: the first
    CDegasCondEditor page(5052, cond, nullptr);
    EXPECT_EQ(cond.m_backfillType, 0);
    auto* box = dynamic_cast<CMMCheckField*>(page.FindField(230));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(page.FindField(231)->IsEnabled());
    box->SetCheck(false);
    box->OnClicked();
    EXPECT_EQ(cond.m_backfill, 0);
    EXPECT_FALSE(page.FindField(231)->IsEnabled());
}

TEST_F(DegasEditors, WithoutADegasAccessoryThePortPickersOfferNothing)
{
    TestDocument document({kSteps});
    CDegasCond cond(&document);
    cond.SetDefaults();
    CDegasCondEditor page(5050, cond, nullptr);
    ASSERT_NE(page.GetUnitCombo(), nullptr);
    EXPECT_EQ(page.GetUnitCombo()->GetCount(), 1);
    EXPECT_EQ(page.GetUnitCombo()->GetItemText(0), CStr(2841));
    EXPECT_EQ(page.GetUnitCombo()->GetCurSel(), 0);
    for (int id : {233, 234, 235, 236}) {
        plat::Window* w = page.GetDlgItem(id);
        ASSERT_NE(w, nullptr) << id;
        EXPECT_FALSE(w->IsEnabled()) << id;
    }
}

TEST_F(DegasEditors, APortsConditionsAreCopiedAndTheFirstEntryRestoresTheEarlierOnes)
{
    CInitStartupType* units = GetUnitKind(1);
    auto* accessory = new CInstrumentSystem093;
    units->AddUnit(1, accessory, 0);
    auto onPort3 = std::make_shared<CDegasCond>(static_cast<Hub*>(nullptr), CFileSpec(), 4);
    onPort3->SetDefaults();
    onPort3->m_description = CStr(u"Port three");
    onPort3->m_evacTime = DQDEvacTime(300);
    accessory->SetPortConditions(2, onPort3);
    EXPECT_EQ(accessory->GetPortConditions(6), nullptr);
    {
        TestDocument document({kSteps, CDegasCond::Option7600Line});
        CDegasCond cond(&document);
        cond.SetDefaults();
        cond.m_description = CStr(u"Mine");
        CDegasCondEditor page(5053, cond, nullptr);
        CMMComboBoxField* unit = page.GetUnitCombo();
        CMMComboBoxField* port = page.GetPortCombo();
        ASSERT_EQ(unit->GetCount(), 1);
        EXPECT_EQ(unit->GetItemText(0).Text(), u"2");
        ASSERT_EQ(port->GetCount(), 7);
        Choose(port, 3);
        EXPECT_EQ(cond.m_description.Text(), u"Port three");
        EXPECT_DOUBLE_EQ(cond.m_evacTime.GetValue(), 300.0);
        EXPECT_EQ(page.GetAppliedPort(), 3);
        // A port without conditions changes nothing.
        Choose(port, 5);
        EXPECT_EQ(cond.m_description.Text(), u"Port three");
        Choose(port, 0);
        EXPECT_EQ(cond.m_description.Text(), u"Mine");
        EXPECT_DOUBLE_EQ(cond.m_evacTime.GetValue(), 10.0);
        EXPECT_EQ(page.GetAppliedPort(), 0);
        EXPECT_FALSE(cond.HasSnapshot());
    }
    units->RemoveUnit(accessory, false);
}

TEST_F(DegasEditors, TheStepGridKeepsOneToFiveSteps)
{
    TestDocument document({kSteps, kEvac});
    CDegasCond cond(&document);
    cond.SetDefaults();
    CDegasCondEditor page(5052, cond, nullptr);
    CDegasTableEditor& grid = *page.GetStepGrid();
    CDegasTable& table = cond.GetStepTable();
    ASSERT_EQ(table.GetCount(), 1);
    EXPECT_EQ(grid.GetDataRowCount(), 1);
    EXPECT_FALSE(grid.DeleteRow(0));
    EXPECT_TRUE(grid.AppendRow());
    EXPECT_TRUE(grid.InsertRow(0));
    EXPECT_EQ(table.GetCount(), 3);
    EXPECT_EQ(grid.GetDataRowCount(), 3);
    while (table.GetCount() < 5)
        ASSERT_TRUE(grid.AppendRow());
    EXPECT_FALSE(grid.AppendRow());
    EXPECT_FALSE(grid.InsertRow(0));
    EXPECT_EQ(table.GetCount(), 5);
    // Type 2 edits the ramp rate of the degas stations.
    grid.OnCellChanged(4, 1, CStr(u"2.5"));
    grid.OnCellChanged(4, 2, CStr(u"45"));
    EXPECT_DOUBLE_EQ(table.GetEntry(4).m_svRampRate.GetValue(), 2.5);
    EXPECT_EQ(table.GetEntry(4).m_soakTime.GetValue(), 45);
    EXPECT_TRUE(grid.DeleteRow(1));
    EXPECT_EQ(table.GetCount(), 4);
    grid.DeleteAllRows();
    EXPECT_EQ(table.GetCount(), 1);
    EXPECT_EQ(grid.GetDataRowCount(), 1);
}

TEST_F(DegasEditors, AFileThatCannotBeReadLeavesTheConditionsAsTheyWere)
{
    const CFileSpec good = WriteConditions("good.DEG", u"From file", 240);
    const CFileSpec damaged = FileAt("damaged.DEG");
    std::ofstream(folder.Path("damaged.DEG"), std::ios::binary) << "not a sample file at all";
    const CFileSpec missing = FileAt("missing.DEG");

    TestDocument document({kEvac});
    CDegasCond cond(&document);
    cond.SetDefaults();
    cond.m_description = CStr(u"Edited");
    cond.m_evacTime = DQDEvacTime(55);

    {
        CDegasCondEditor page(5051, cond, nullptr);
        CFileSelectComboField* picker = page.GetFileCombo();
        for (const CFileSpec& bad : {damaged, missing}) {
            const size_t before = Reports();
            const int index = picker->AddFileItem(CStr(u"bad"), bad.GetFullPath(), false);
            Choose(picker, index);
            EXPECT_EQ(cond.m_description.Text(), u"Edited");
            EXPECT_DOUBLE_EQ(cond.m_evacTime.GetValue(), 55.0);
            EXPECT_EQ(Reports(), before + 1);
        }
        const int index = picker->AddFileItem(CStr(u"From file"), good.GetFullPath(), false);
        Choose(picker, index);
        EXPECT_EQ(cond.m_description.Text(), u"From file");
        EXPECT_DOUBLE_EQ(cond.m_evacTime.GetValue(), 240.0);
        EXPECT_TRUE(page.IsModified());
    }
}

} // namespace degas_editors_test
