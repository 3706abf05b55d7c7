// The combined Po and temperature page, offscreen: the pair of sources
// each button stands for, the rows each shows, the restriction to the
// entered pair, the sample Po of MeasureSample, and the lock of a complete
// sample.

#include <gtest/gtest.h>

#include "files/CFileManager.h"
#include "gasads/editors/CPoAndTEditor.h"
#include "gasads/tests/GasAdsTestSupport.h"
#include "platform/os/TestFolder.h"
#include "platform/window/Window.h"

namespace po_t_editor_test {

using chemitest::TestDocument;

namespace {

// Drives the page through its radio buttons and fields and checks what lands in the record and
// which rows are shown. Page bundles document, record and editor; Choose imitates a click, after
// which the editor writes a pair of sources to the record and rearranges its rows. The editor
// works directly on the record, so the tests read results from there without a save step. The last
// test builds its pages by hand, because it needs another template and a file holder that answers
// the lock query.
struct Page {
    Page(uint16_t poSource, uint16_t temperatureSource, std::initializer_list<int32_t> options = {},
         bool restricted = false)
        : document(options), record(&document)
    {
        // The sources must be in the record before the editor is made, because it takes its first
        // selection from them and may rewrite a pair that has no button.
        record.poSource = poSource;
        record.temperatureSource = temperatureSource;
        editor = std::make_unique<CCombinedPoAndTEditor>(CCombinedPoAndTEditor::TemplateId, nullptr, record, nullptr,
                                                         CFileSpec(), restricted);
    }
    // The control is used unchecked, so the id must exist in the template even when its row is
    // hidden.
    bool Shown(int id) { return editor->GetWnd()->GetDlgItem(id)->IsShownFlag(); }
    void Choose(int index)
    {
        // Button ids run from 11710 in selection order, so index 6 is 11716. Checking the button
        // does not stand in for the click; the handler is called by hand to make the editor react.
        CMMRadioButton* button = editor->GetGroup()->Button(11710 + index);
        button->SetCheck(true);
        button->OnClicked();
    }
    // The order of these members matters: the record points to the document and the editor to the
    // record, so the editor has to be destroyed first.
    TestDocument document;
    PoAndTDC record;
    std::unique_ptr<CCombinedPoAndTEditor> editor;
};

} // namespace

TEST(CombinedPoAndTemperature, EachButtonStoresItsPairOfSources)
{
    // Each pair is the Po source, then the temperature source. SelectionFromSources below takes
    // them the other way round.
    const uint16_t pairs[10][2] = {{2, 1}, {1, 1}, {0, 1}, {7, 0}, {1, 0}, {0, 0}, {4, 0}, {3, 0}, {5, 0}, {6, 0}};
    for (int i = 0; i < 10; ++i) {
        Page page(0, 0);
        page.Choose(i);
        EXPECT_EQ(page.editor->GetSelection(), i);
        EXPECT_EQ(page.record.poSource, pairs[i][0]) << i;
        EXPECT_EQ(page.record.temperatureSource, pairs[i][1]) << i;
        EXPECT_EQ(CCombinedPoAndTEditor::SelectionFromSources(pairs[i][1], pairs[i][0]), i);
    }
    // (CalculateFromPsat, Entered) has no button: it opens as selection 0
    // and is stored as (CalculateFromPsat, CalculatedFromPo).
    Page psat(PoAndTDC::CalculateFromPsat, PoAndTDC::Entered);
    EXPECT_EQ(psat.editor->GetSelection(), 0);
    EXPECT_EQ(psat.record.poSource, PoAndTDC::CalculateFromPsat);
    EXPECT_EQ(psat.record.temperatureSource, PoAndTDC::CalculatedFromPo);
}

TEST(CombinedPoAndTemperature, EachSelectionShowsItsRows)
{
    struct Case {
        int selection;
        std::vector<int> shown;
        std::vector<int> hidden;
    };
    // Selections 0 to 2 calculate the temperature and show 12617 and 12619, with the bath field
    // 11745 hidden. From 3 on the temperature is entered and 11745 is shown.
    const Case cases[] = {
        {0, {11752, 11755, 11756, 11740, 12617, 12619}, {11741, 11745}},
        {1, {11748, 11750, 12617, 12619}, {11741, 11745}},
        {2, {11741, 11744, 11757, 12617, 12619}, {12618, 11745}},  // no temperature Po for an entered Po
        {3, {11745, 11757}, {11741, 12617}},
        {4, {11748, 11745}, {11741}},
        {5, {11741, 11745}, {11748, 12613}},
        {6, {12613, 11745}, {11741}},  // MeasureSample: the sample's Po
        {9, {11745}, {11741, 11748, 12613}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selection);
        Page page(0, 0);
        page.Choose(c.selection);
        for (int id : c.shown)
            EXPECT_TRUE(page.Shown(id)) << id;
        for (int id : c.hidden)
            EXPECT_FALSE(page.Shown(id)) << id;
    }
    // With option 1029, selection 4 shows the entered Po in place of the interval.
    Page entered(0, 0, {1029});
    entered.Choose(4);
    EXPECT_TRUE(entered.Shown(11741));
    EXPECT_FALSE(entered.Shown(11748));
    // The option changes only the row on show; the stored source is still the one that belongs to
    // button 4.
    EXPECT_EQ(entered.record.poSource, PoAndTDC::MeasureInterval);
}

TEST(CombinedPoAndTemperature, MeasureSampleEditsTheSamplePoThatApplies)
{
    Page page(0, 0);
    // Two different values, so that an edit reaching the wrong field would be seen: only the
    // sample Po may become 765.
    page.record.enteredPo = DPoPress(700.0);
    page.record.samplePo = DPoPress(750.0);
    page.Choose(6);
    auto* sample = page.editor->FindField(12613);
    ASSERT_NE(sample, nullptr);
    // The text is made by DPoPress itself, so it matches the format the field parses. The record
    // changes on CommitChange, not on SetText.
    sample->GetWnd()->SetText(DPoPress(765.0).GetFieldText().Text());
    sample->CommitChange();
    EXPECT_DOUBLE_EQ(page.record.samplePo.GetValue(), 765.0);
    EXPECT_DOUBLE_EQ(page.record.enteredPo.GetValue(), 700.0);
    EXPECT_DOUBLE_EQ(page.record.GetApplicablePo().GetValue(), 765.0);
}

TEST(CombinedPoAndTemperature, ARestrictedPageOffersOnlyTheEnteredPair)
{
    chemitest::UseResourceTexts();
    // Opens with another Po source on purpose: the restriction must rewrite the record as the page
    // opens, not just disable the buttons.
    Page page(PoAndTDC::MeasureEach, PoAndTDC::Entered, {}, true);
    EXPECT_EQ(page.record.poSource, PoAndTDC::Enter);
    EXPECT_EQ(page.record.temperatureSource, PoAndTDC::Entered);
    EXPECT_EQ(page.editor->GetSelection(), 5);
    EXPECT_FALSE(page.editor->GetGroup()->IsEnabled());
    EXPECT_EQ(page.editor->GetWnd()->GetDlgItem(11725)->GetText(), CStr(6270).Text());
    for (int id : {11741, 11742, 11744})
        EXPECT_FALSE(page.Shown(id)) << id;

    // Lifting the restriction works on the open page: the buttons, the usual label of choice 5 and
    // the entered Po row come back without a new editor.
    page.editor->SetRestricted(false);
    EXPECT_TRUE(page.editor->GetGroup()->IsEnabled());
    EXPECT_EQ(page.editor->GetWnd()->GetDlgItem(11725)->GetText(), page.editor->OptionLabelText(5).Text());
    EXPECT_TRUE(page.Shown(11741));
}

TEST(CombinedPoAndTemperature, NineButtonsWithOption1032AndTheLockOfACompleteSample)
{
    TestDocument document({1032});
    PoAndTDC record(&document);
    record.poSource = PoAndTDC::MeasureAndAdjust;
    record.temperatureSource = PoAndTDC::Entered;
    CCombinedPoAndTEditor nine(5222, nullptr, record, nullptr, CFileSpec(), false);
    // This template has no button for MeasureAndAdjust with an entered temperature, so the page
    // falls back to selection 0 and stores that button's Po source in the record.
    EXPECT_EQ(nine.GetSelection(), 0);
    EXPECT_EQ(record.poSource, PoAndTDC::CalculateFromPsat);

    OsTempFolder folder;
    CFileManager manager{CStr(u"7310Chemi"), 1};
    const CFileSpec file(CStr::FromUtf8(folder.Path("s.SMP")));
    struct Holder : CBaseMMI {
        explicit Holder(Hub* hub) : CBaseMMI(hub) {}
        int OnRequest(const HubKey&, CBaseRequest* r) override
        {
            // Registration and other requests reach the holder too; only
            // the status query carries a code to answer.
            if (auto* code = dynamic_cast<CodeRequest*>(r))
                code->m_value = status;
            return vote;
        }
        int vote = 1;
        uint16_t status = 1;
    };
    for (int vote : {0, 1}) {
        // Made anew in each pass, so the holder of the previous pass is gone before this one
        // registers for the same path.
        Holder holder(&manager);
        holder.Register(0, file.GetFullPath(), 1);
        holder.vote = vote;
        TestDocument plain({});
        PoAndTDC options(&plain);
        CCombinedPoAndTEditor page(CCombinedPoAndTEditor::TemplateId, &manager, options, nullptr, file, false);
        if (vote == 0) {
            // A refused page has no group or fields, so the checks below would have nothing to
            // work on.
            EXPECT_TRUE(page.IsEmpty());
            continue;
        }
        // The lock state is the status as the holder gave it, here 1 for a complete sample.
        EXPECT_EQ(page.GetLockState(), 1);
        EXPECT_FALSE(page.GetGroup()->IsEnabled());
        EXPECT_FALSE(page.FindField(11741)->IsEnabled());
        EXPECT_FALSE(page.FindField(11745)->IsEnabled());
    }
}

} // namespace po_t_editor_test
