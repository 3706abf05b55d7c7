// The preparation page, offscreen: the evacuation rate each option binds,
// the fields each template holds, the heating switch and its step table,
// and the lock of a sample under analysis with option 7178.

#include <gtest/gtest.h>

#include "files/CFileManager.h"
#include "forms/CMMNumericEditField.h"
#include "gasads/editors/CGasAdsAnalysisPrepEditor.h"
#include "gasads/tests/GasAdsTestSupport.h"
#include "platform/os/TestFolder.h"
#include "platform/window/Window.h"

namespace prep_editor_test {

using chemitest::TestDocument;

// Checks how the document's options, the template and the lock decide what the preparation page
// offers. The page binds its fields to the CGasAdsAnalysisPrep it is given, so the tests change a
// field or click a switch and then read the record, or compare formatters to learn which quantity
// a control edits. Options, and the file's holder where there is one, must be in place before the
// page is constructed, since the fields are bound and locked at that point.
TEST(PreparationPage, TheEvacuationRateFollowsOption1030AndTheUnrestrictedSwitch)
{
    struct Case {
        // The list does not own its numbers; they live as long as the array of cases, which
        // outlasts the loop.
        std::initializer_list<int32_t> options;
        int templateId;
        double max;
        bool perMinute;
        bool hasSwitch;
    };
    // Option 1030 binds the same control 11672 to the per-minute rate and raises the upper limit
    // from 50 to 1000. The method template lacks the unrestricted switch.
    const Case cases[] = {
        {{1041}, CGasAdsAnalysisPrepEditor::TemplateId, 50.0, false, true},
        {{1030, 1041}, CGasAdsAnalysisPrepEditor::TemplateId, 1000.0, true, true},
        {{1041}, CGasAdsAnalysisPrepEditor::TemplateIdMethod, 50.0, false, false},
    };
    for (const Case& c : cases) {
        TestDocument document(c.options);
        CGasAdsAnalysisPrep prep(&document);
        // Both rates get distinct values, so after 9.0 is entered the unbound one must still read
        // 7.5 or 450.
        prep.evacRate = 7.5;
        prep.evacRatePerMinute = 450.0;
        CGasAdsAnalysisPrepEditor page(c.templateId, nullptr, prep, nullptr);
        // The cast gives null both for a missing field and for one of another type, so the
        // assertion below covers the two.
        auto* rate = dynamic_cast<CMMNumericEditField<double>*>(page.FindField(11672));
        ASSERT_NE(rate, nullptr);
        EXPECT_EQ(rate->GetMin(), 1.0);
        EXPECT_EQ(rate->GetMax(), c.max);
        rate->SetValue(9.0);
        EXPECT_EQ(c.perMinute ? prep.evacRatePerMinute : prep.evacRate, 9.0);
        EXPECT_EQ(c.perMinute ? prep.evacRate : prep.evacRatePerMinute, c.perMinute ? 7.5 : 450.0);
        EXPECT_EQ(page.FindField(11671) != nullptr, c.hasSwitch);
        // The switch comes first where it exists; otherwise the focus falls to the rate.
        EXPECT_EQ(page.GetPreferredFirstField(), c.hasSwitch ? page.FindField(11671) : page.FindField(11672));
        EXPECT_TRUE(rate->IsEnabled());
        if (!c.hasSwitch)
            continue;
        // Unrestricted evacuation: no rate, no pressure limit.
        auto* box = dynamic_cast<CMMCheckField*>(page.FindField(11671));
        // Setting the check does not replace the click, so the handler is called to make the page
        // update its fields.
        box->SetCheck(true);
        box->OnClicked();
        EXPECT_FALSE(rate->IsEnabled());
        EXPECT_FALSE(page.FindField(11675)->IsEnabled());
        // With option 1030 there is no vacuum level, timed step or auxiliary switch.
        for (int id : {11615, 11611, 11612, 11620})
            EXPECT_EQ(page.FindField(id) == nullptr, c.perMinute) << id;
    }
    // Without option 1041 the rate is hidden, without 1040 the vacuum.
    TestDocument document({1050});
    CGasAdsAnalysisPrep prep(&document);
    CGasAdsAnalysisPrepEditor page(CGasAdsAnalysisPrepEditor::TemplateId, nullptr, prep, nullptr);
    EXPECT_FALSE(page.GetWnd()->GetDlgItem(11672)->IsShownFlag());
    EXPECT_FALSE(page.GetWnd()->GetDlgItem(11615)->IsShownFlag());
    // Hidden is not absent: the field is still made and bound here, while with option 1030
    // FindField returns null for it.
    ASSERT_NE(page.FindField(11615), nullptr);
    auto* vacuum = dynamic_cast<CMMNumericEditField<double>*>(page.FindField(11615));
    ASSERT_NE(vacuum, nullptr);
    // Comparing formatter pointers tells which quantity is bound, even if both hold the same
    // number.
    EXPECT_EQ(vacuum->GetFormatter(), prep.vacuumLevel.GetFormatter());  // option 1050: the vacuum level
    // Its label names what it edits, as the report's row does.
    EXPECT_EQ(CStr(page.GetWnd()->GetDlgItem(11616)->GetText()).ToUtf8(), "&Vacuum level:");
    // Without option 1050 the same control 11615 edits the vacuum set point, and its label changes
    // with it.
    TestDocument setPointDocument({1040});
    CGasAdsAnalysisPrep setPointPrep(&setPointDocument);
    CGasAdsAnalysisPrepEditor setPointPage(CGasAdsAnalysisPrepEditor::TemplateId, nullptr, setPointPrep, nullptr);
    auto* setPoint = dynamic_cast<CMMNumericEditField<double>*>(setPointPage.FindField(11615));
    ASSERT_NE(setPoint, nullptr);
    EXPECT_EQ(setPoint->GetFormatter(), setPointPrep.vacSet.GetFormatter());
    EXPECT_EQ(CStr(setPointPage.GetWnd()->GetDlgItem(11616)->GetText()).ToUtf8(), "&Vacuum set point:");
}

TEST(PreparationPage, TheHeatingSwitchOpensTheStepTableAndItsQuantities)
{
    TestDocument document({1042});
    CGasAdsAnalysisPrep prep(&document);
    // Set before the page is made, so that it opens with heating off.
    prep.heatingOn = 0;
    CGasAdsAnalysisPrepEditor page(CGasAdsAnalysisPrepEditor::TemplateIdHeating, nullptr, prep, nullptr);
    ASSERT_NE(page.GetHeatingTable(), nullptr);
    EXPECT_EQ(page.GetPreferredFirstField(), page.FindField(12511));
    EXPECT_TRUE(page.GetHeatingTable()->IsReadOnly());
    // The fields exist while heating is off and are only disabled; the result of FindField is used
    // without a check.
    for (int id : {204, 201, 228})
        EXPECT_FALSE(page.FindField(id)->IsEnabled()) << id;
    auto* heating = dynamic_cast<CMMCheckField*>(page.FindField(12509));
    heating->SetCheck(true);
    heating->OnClicked();
    EXPECT_EQ(prep.heatingOn, 1);
    EXPECT_FALSE(page.GetHeatingTable()->IsReadOnly());
    for (int id : {204, 201, 228})
        EXPECT_TRUE(page.FindField(id)->IsEnabled()) << id;

    // The step table: one to five steps.
    CDegasTableEditor& table = *page.GetHeatingTable();
    EXPECT_EQ(table.GetDataRowCount(), prep.heatingTable.GetCount());
    // The condition reads the record's count, so each appended row must reach the record at once.
    // The assertion also ends the test if an append is refused, which would otherwise loop
    // forever.
    while (prep.heatingTable.GetCount() < CDegasTable::MaxEntries)
        ASSERT_TRUE(table.AppendRow());
    // A full table refuses a row at either end, not just at the bottom.
    EXPECT_FALSE(table.AppendRow());
    EXPECT_FALSE(table.InsertRow(0));
    // Row and column count from 0: row 4 is the fifth and last step, and column 2 its soak time.
    table.OnCellChanged(4, 2, CStr(u"45"));
    EXPECT_EQ(prep.heatingTable.GetEntry(4).m_soakTime, 45);
    table.DeleteAllRows();
    // Deleting all rows still leaves one step, and the next line shows that this last one cannot
    // be deleted singly either.
    EXPECT_EQ(prep.heatingTable.GetCount(), 1);
    EXPECT_FALSE(table.DeleteRow(0));
}

TEST(PreparationPage, UnderAnalysisOption7178LeavesTheRateEditableButLocksTheSwitch)
{
    OsTempFolder folder;
    CFileManager manager{CStr(u"7310Chemi"), 1};
    // Nothing here writes the file; its path is what links the registered holder to the page that
    // asks about it.
    const CFileSpec file(CStr::FromUtf8(folder.Path("s.SMP")));
    struct Holder : CBaseMMI {
        explicit Holder(Hub* hub) : CBaseMMI(hub) {}
        int OnRequest(const HubKey&, CBaseRequest* r) override
        {
            // Registration asks with plain requests too: only a code request answers.
            if (auto* code = dynamic_cast<CodeRequest*>(r))
                code->m_value = 2;
            return 1;
        }
    };
    for (bool mask5 : {true, false}) {
        // Belongs to one pass, so only one holder is registered for the path at a time.
        Holder holder(&manager);
        holder.Register(0, file.GetFullPath(), 1);
        TestDocument document(mask5 ? std::initializer_list<int32_t>{7178, 1041} : std::initializer_list<int32_t>{1041});
        CGasAdsAnalysisPrep prep(&document);
        CGasAdsAnalysisPrepEditor page(CGasAdsAnalysisPrepEditor::TemplateId, &manager, prep, nullptr, file);
        // The switch is locked for 2 & 7 = 2 with or without the option. The rate uses mask 5
        // under option 7178, and 2 & 5 = 0 leaves it editable; without the option it is locked as
        // well.
        EXPECT_FALSE(page.FindField(11671)->IsEnabled());
        EXPECT_EQ(page.FindField(11672)->IsEnabled(), mask5);
        EXPECT_EQ(page.FindField(11601)->IsEnabled(), mask5);
    }
}

} // namespace prep_editor_test
