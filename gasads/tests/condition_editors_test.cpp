// The pages of the backfill at the end of the analysis and of the
// free-space options, offscreen: the fields each template holds, the gas
// list, the confirmation of the release switch, the free-space kinds and
// their fields, and the plain cold free space of option 1031.

#include <gtest/gtest.h>

#include <memory>

#include "forms/CMMButtonField.h"
#include "forms/CMMListBoxBase.h"
#include "gasads/conditions/CGasAdsAnalysisBackf.h"
#include "gasads/conditions/CGasAdsFreespace.h"
#include "gasads/tests/GasAdsTestSupport.h"
#include "platform/os/TestFolder.h"
#include "platform/window/Window.h"
#include "adsorptives/AdsorptiveFolder.h"
#include "adsorptives/CGasDescriptionComboBox.h"

namespace condition_editors_test {

using chemitest::TestDocument;

namespace {

// The folder member outlives TearDown, so the library path is reset while the folder still exists;
// without the reset, later tests in the process would look for adsorptives in a folder that
// belonged to this test.
struct Pages : ::testing::Test {
    void SetUp() override
    {
        chemitest::UseResourceTexts();
        // An empty adsorptive library.
        SetAdsorptiveFolder(CStr::FromUtf8(folder.Path("")));
    }
    void TearDown() override { SetAdsorptiveFolder(CStr()); }
    OsTempFolder folder;
};

// Gives false for a control that does not exist as well as for a disabled one, so a false result
// alone does not prove that the template holds the control; FindField answers that.
bool Enabled(plat::Window& page, int id)
{
    plat::Window* control = page.GetDlgItem(id);
    return control && control->IsEnabled();
}

std::vector<std::u16string> Items(CMMComboBoxTypedField<int>& combo)
{
    std::vector<std::u16string> items;
    for (int i = 0; i < combo.GetCount(); ++i)
        items.push_back(combo.GetItemText(i).Text());
    return items;
}

} // namespace

TEST_F(Pages, TheBackfillGasListHoldsHeliumOnceAndTheStoredName)
{
    struct Case {
        const char16_t* stored;
        std::vector<std::u16string> items;
        int selected;
    };
    // A stored name is matched without regard to case: "he" selects the He of the list at index 0
    // and is not added a second time. N2 is not in the list, so it is appended and selected at
    // index 1; an empty name falls to He.
    const Case cases[] = {{u"he", {u"He"}, 0}, {u"N2", {u"He", u"N2"}, 1}, {u"", {u"He"}, 0}};
    for (const Case& c : cases) {
        TestDocument document({});
        CGasAdsAnalysisBackf backfill(&document);
        backfill.backfillGasName = CStr(c.stored);
        CGasAdsAnalysisBackfEditor page(CGasAdsAnalysisBackfEditor::TemplateId, nullptr, backfill, nullptr);
        ASSERT_NE(page.GetGasCombo(), nullptr);
        EXPECT_EQ(page.GetGasPicker(), nullptr);
        EXPECT_EQ(Items(*page.GetGasCombo()), c.items) << CStr(c.stored).ToUtf8();
        EXPECT_EQ(page.GetGasCombo()->GetCurSel(), c.selected) << CStr(c.stored).ToUtf8();
    }
    // A choice in the list becomes the stored name.
    TestDocument document({});
    CGasAdsAnalysisBackf backfill(&document);
    CGasAdsAnalysisBackfEditor page(CGasAdsAnalysisBackfEditor::TemplateId, nullptr, backfill, nullptr);
    page.GetGasCombo()->SetCurSel(0, true);
    // The selection is set from code, so the notification a user's pick would send is passed on by
    // hand; the page's handler for it stores the name.
    page.GetGasCombo()->OnReflect(plat::Notify::SelChange);
    EXPECT_EQ(backfill.backfillGasName.Text(), u"He");
}

TEST_F(Pages, ClearingTheReleaseSwitchAsksAndNoKeepsItSet)
{
    for (int answer : {1, 0}) {
        chemitest::MessageRecorder messages;
        // The answer must be in place before the click, because the question is put and answered
        // inside OnClicked. Answer 1 leaves the switch set, in the record and on the page; answer
        // 0 lets it be cleared.
        messages.answer = answer;
        TestDocument document({});
        CGasAdsAnalysisBackf backfill(&document);
        CGasAdsAnalysisBackfEditor page(CGasAdsAnalysisBackfEditor::TemplateId, nullptr, backfill, nullptr);
        ASSERT_NE(page.GetTerminationBox(), nullptr);
        page.GetTerminationBox()->SetCheck(false);
        page.GetTerminationBox()->OnClicked();
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, CStr(6792).Text());
        EXPECT_EQ(backfill.terminationFlag, answer == 1 ? 1 : 0);
        EXPECT_EQ(page.GetTerminationBox()->IsChecked(), answer == 1);
        // Setting it again asks nothing.
        page.GetTerminationBox()->SetCheck(true);
        page.GetTerminationBox()->OnClicked();
        // The recorder still holds the first message, so a count of 1 means no new one.
        EXPECT_EQ(messages.shown.size(), 1u);
    }
}

TEST_F(Pages, TheAdsorptiveTemplateTakesThePickerAndCancelRestoresTheRecord)
{
    TestDocument document({1047});
    CTermBackfillAdsorptiveData gas(&document, CStr(u"N2"));
    CGasAdsAnalysisBackf backfill(&document, &gas);
    CGasAdsAnalysisBackfEditor page(CGasAdsAnalysisBackfEditor::TemplateIdAdsorptive, nullptr, backfill, nullptr);
    EXPECT_EQ(page.GetTerminationBox(), nullptr);
    EXPECT_EQ(page.GetGasCombo(), nullptr);
    ASSERT_NE(page.GetGasPicker(), nullptr);
    plat::Window& w = *page.GetWnd();
    EXPECT_TRUE(Enabled(w, 11707));
    page.GetBackfillBox()->SetCheck(false);
    page.GetBackfillBox()->OnClicked();
    EXPECT_EQ(backfill.backfillOn, 0);
    EXPECT_FALSE(Enabled(w, 11707));
    // The page goes back to the state it opened with, backfill on, so reverting undoes the click
    // although the record had already changed.
    page.RevertChanges();
    EXPECT_EQ(backfill.backfillOn, 1);
}

TEST_F(Pages, TheFreeSpaceKindsEnableTheirFields)
{
    TestDocument document({});
    CGasAdsFreespace options(&document);
    CGasAdsFreespaceEditor page(options.GetEditorTemplateId(), nullptr, options, nullptr);
    EXPECT_EQ(options.GetEditorTemplateId(), 5294);
    plat::Window& w = *page.GetWnd();
    auto* kinds = dynamic_cast<CMMRadioField*>(page.FindField(11521));
    ASSERT_NE(kinds, nullptr);
    // A template without the last kind offers the kinds 0 to 4.
    EXPECT_EQ(kinds->LastId(), 11525);
    EXPECT_TRUE(Enabled(w, 11540));
    EXPECT_FALSE(Enabled(w, 11531));
    EXPECT_FALSE(Enabled(w, 11543));
    // The record is changed directly here, not through the page, so UpdateAllFields is called to
    // make the fields follow. Kind 2 with outgassing on swaps 11540 for 11531 and 11534 and also
    // opens 11543.
    options.freeSpaceType = 2;
    options.outgasOn = 1;
    page.UpdateAllFields();
    EXPECT_TRUE(Enabled(w, 11531));
    EXPECT_TRUE(Enabled(w, 11534));
    EXPECT_FALSE(Enabled(w, 11540));
    EXPECT_TRUE(Enabled(w, 11543));

    TestDocument second({CGasAdsFreespace::OptionSecondMeasured});
    CGasAdsFreespace all(&second);
    CGasAdsFreespaceEditor full(all.GetEditorTemplateId(), nullptr, all, nullptr);
    EXPECT_EQ(all.GetEditorTemplateId(), 5491);
    EXPECT_EQ(dynamic_cast<CMMRadioField*>(full.FindField(11521))->LastId(), 11528);
    EXPECT_NE(full.FindField(12520), nullptr);
    EXPECT_FALSE(Enabled(*full.GetWnd(), 12520));
}

TEST_F(Pages, OnOption1031TheColdFreeSpaceIsAPlainNumberWithinTen)
{
    struct Case {
        double stored;
        double shown;
    };
    // The limit of ten holds for both signs and includes 10 itself; a stored value beyond it
    // becomes 0 rather than 10, as 45 and -10.5 show.
    for (const Case& c : {Case{45.0, 0.0}, Case{-7.5, -7.5}, Case{10.0, 10.0}, Case{-10.5, 0.0}}) {
        TestDocument document({CGasAdsFreespace::OptionPlainAnalysis});
        CGasAdsFreespace options(&document);
        options.analysisFreeSpace = DFreespaceVolume(c.stored);
        // Opening the page is what corrects the value, so the stored one has to be set before.
        CGasAdsFreespaceEditor page(options.GetEditorTemplateId(), nullptr, options, nullptr);
        EXPECT_EQ(options.GetEditorTemplateId(), 5279);
        EXPECT_EQ(options.analysisFreeSpace.GetValue(), c.shown) << c.stored;
        EXPECT_EQ(page.FindField(11531), nullptr);
        ASSERT_NE(page.FindField(11534), nullptr);
        // Cancel goes back to the value the page opened with.
        options.analysisFreeSpace = DFreespaceVolume(3.0);
        page.RevertChanges();
        // For a stored 45 the page returns to 0, not to 45: what it goes back to was taken after
        // the correction.
        EXPECT_EQ(options.analysisFreeSpace.GetValue(), c.shown);
    }
}

} // namespace condition_editors_test
