// The separate Po and temperature form, offscreen: the notice to the other
// holders of the file when a measured-each Po turns into an interval Po,
// the refresh that such a notice starts on an open form, the file's lock,
// drawing held while the sources change, the Po captions that name the Po
// unit, and the Po group without its interval button.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "files/CFileManager.h"
#include "foundation/CBaseUnits.h"
#include "gasads/editors/CPoAndTEditor.h"
#include "gasads/tests/GasAdsTestSupport.h"
#include "platform/os/TestFolder.h"
#include "platform/res/Resources.h"
#include "platform/window/Controls.h"
#include "platform/window/Window.h"

namespace separate_po_form_test {

using chemitest::TestDocument;

namespace {

// A holder of the sample's file: answers the status query with its vote
// and status, and keeps the codes of the notices it hears.
struct Holder : CBaseMMI {
    explicit Holder(Hub* hub) : CBaseMMI(hub) {}
    void OnNotify(const HubKey&, intptr_t argument) override
    {
        codes.push_back(reinterpret_cast<CBaseRequest*>(argument)->m_code);
    }
    int OnRequest(const HubKey&, CBaseRequest* r) override
    {
        if (r->m_code == CBaseRequest::CodeStatusQuery) {
            static_cast<CodeRequest*>(r)->m_value = status;
            if (watched)
                drawingWhileAsked.push_back(watched->IsRedrawOn());
        }
        return vote;
    }
    int vote = 2;
    uint16_t status = 0;
    std::vector<int32_t> codes;
    plat::Window* watched = nullptr;
    std::vector<bool> drawingWhileAsked;
};

struct SeparateForm : ::testing::Test {
    OsTempFolder folder;
    std::unique_ptr<CFileManager> manager;
    CFileSpec file;
    std::u16string text1177 = u"Po";
    uint16_t savedUnit = 0;

    void SetUp() override
    {
        SetTextSource([this](int id, bool* found) -> std::u16string {
            if (id == 1177) {
                if (found)
                    *found = true;
                return text1177;
            }
            return plat::res::String16(id, found);
        });
        savedUnit = GetBaseUnits().GetCurrentUnit(GasPressureSym_T::Instance());
        manager = std::make_unique<CFileManager>(CStr(u"7310Chemi"), 1);
        file = CFileSpec(CStr::FromUtf8(folder.Path("s.SMP")));
    }
    void TearDown() override
    {
        GetBaseUnits().SetCurrentUnit(GasPressureSym_T::Instance(), savedUnit);
        chemitest::UseResourceTexts();
        manager.reset();
    }
    std::unique_ptr<Holder> MakeHolder(int vote, uint16_t status)
    {
        auto holder = std::make_unique<Holder>(manager.get());
        holder->Register(0, file.GetFullPath(), 1);
        holder->vote = vote;
        holder->status = status;
        return holder;
    }
};

bool Enabled(CMMBaseView& page, int id)
{
    plat::Window* control = page.GetWnd()->GetDlgItem(id);
    return control && control->IsEnabled();
}

bool Checked(CMMBaseView& page, int id)
{
    auto* button = page.GetWnd()->GetDlgItemAs<plat::Button>(id);
    return button && button->GetCheck() != 0;
}

std::u16string Text(CMMBaseView& page, int id)
{
    plat::Window* control = page.GetWnd()->GetDlgItem(id);
    return control ? control->GetText() : std::u16string(u"(none)");
}

} // namespace

TEST_F(SeparateForm, AMeasuredEachPoTurnedIntoAnIntervalPoIsToldToTheOtherHolders)
{
    struct Case {
        std::initializer_list<int32_t> options;
        uint16_t stored;
        bool told;
        bool eachShown;
    };
    const Case cases[] = {
        {{1054}, PoAndTDC::MeasureEach, true, false},
        {{1054}, PoAndTDC::Enter, false, false},
        {{}, PoAndTDC::MeasureEach, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored) + (c.told ? " told" : " not told"));
        auto holder = MakeHolder(2, 0);
        TestDocument owner(c.options);
        PoAndTDC options(&owner);
        options.poSource = c.stored;
        CSeparatePoAndTEditor page(CSeparatePoAndTEditor::TemplateId, manager.get(), options, nullptr, file, false);
        const std::vector<int32_t> expected =
            c.told ? std::vector<int32_t>{CPoAndTEditor::DataChangedCode} : std::vector<int32_t>{};
        EXPECT_EQ(holder->codes, expected);
        EXPECT_EQ(page.IsModified(), c.told);
        EXPECT_EQ(page.GetWnd()->GetDlgItem(12600)->IsShownFlag(), c.eachShown);
    }
}

TEST_F(SeparateForm, ANoticeOfChangedOptionsRefreshesTheRangeTextsOfAnOpenForm)
{
    auto holder = MakeHolder(2, 0);
    TestDocument owner({});
    PoAndTDC options(&owner);
    CCombinedPoAndTEditor page(CCombinedPoAndTEditor::TemplateId, manager.get(), options, nullptr, file, false);
    const std::u16string opened = Text(page, 11755);
    ASSERT_EQ(opened, CPoAndTEditor::PressureRangeText(options.psatVsT).Text());

    // The table changes behind the form's back (another page of the file).
    options.psatVsT.Clear();
    options.psatVsT.AddPoint(700.0, 76.0);
    options.psatVsT.AddPoint(800.0, 78.0);
    const std::u16string changed = CPoAndTEditor::PressureRangeText(options.psatVsT).Text();
    ASSERT_NE(changed, opened);

    const HubKey key(0, file.GetFullPath());
    CodeRequest other(0, CBaseRequest::CodeStatusChange);
    manager->Notify(holder.get(), key, reinterpret_cast<intptr_t>(&other));
    EXPECT_EQ(Text(page, 11755), opened);
    CodeRequest notice(0, CPoAndTEditor::DataChangedCode);
    manager->Notify(holder.get(), key, reinterpret_cast<intptr_t>(&notice));
    EXPECT_EQ(Text(page, 11755), changed);
    EXPECT_EQ(Text(page, 11756), CPoAndTEditor::TemperatureRangeText(options.psatVsT).Text());
}

TEST_F(SeparateForm, TheFilesLockFollowsTheVoteAndLeavesWhatItDoesNotLockAsItWas)
{
    for (bool mask5 : {false, true})
        for (int vote : {0, 1, 2})
            for (uint16_t status : {1, 2, 4, 8}) {
                SCOPED_TRACE("option 7178 " + std::to_string(mask5) + " vote " + std::to_string(vote) + " status " +
                             std::to_string(status));
                auto holder = MakeHolder(vote, status);
                TestDocument owner(mask5 ? std::initializer_list<int32_t>{7178} : std::initializer_list<int32_t>{});
                PoAndTDC options(&owner);
                options.poSource = PoAndTDC::Enter;
                options.temperatureSource = PoAndTDC::Entered;
                CSeparatePoAndTEditor page(CSeparatePoAndTEditor::TemplateId, manager.get(), options, nullptr, file,
                                           false);
                const uint16_t lock = vote == 0 ? 0 : status;
                const uint16_t m = mask5 ? 5 : 7;
                EXPECT_EQ(Enabled(page, 12606), (lock & 7) == 0);
                for (int id : {12610, 11741, 11745})
                    EXPECT_EQ(Enabled(page, id), (lock & m) == 0) << id;
                // Not locked, and still disabled by its own rule.
                EXPECT_FALSE(Enabled(page, 12613));
            }
}

TEST_F(SeparateForm, DrawingIsHeldWhileTheSourcesChange)
{
    auto holder = MakeHolder(2, 0);
    TestDocument owner({});
    PoAndTDC options(&owner);
    CSeparatePoAndTEditor page(CSeparatePoAndTEditor::TemplateId, manager.get(), options, nullptr, file, false);
    holder->watched = page.GetWnd();
    CMMRadioButton* button = page.GetPoGroup()->Button(12605);
    button->SetCheck(true);
    button->OnClicked();
    EXPECT_EQ(options.poSource, PoAndTDC::CalculateFromT);
    EXPECT_EQ(holder->drawingWhileAsked, std::vector<bool>{false});
    EXPECT_TRUE(page.GetWnd()->IsRedrawOn());
}

TEST_F(SeparateForm, ThePoCaptionsNameThePoUnit)
{
    // Text 1177 differs from text 1181 ("Po", as the captions have it), so
    // a rewritten caption shows.
    for (uint16_t unit : {38, 39}) {
        SCOPED_TRACE(unit);
        text1177 = u"P\u00b0";
        GetBaseUnits().SetCurrentUnit(GasPressureSym_T::Instance(), unit);
        TestDocument owner({});
        PoAndTDC options(&owner);
        CSeparatePoAndTEditor page(CSeparatePoAndTEditor::TemplateId, nullptr, options, nullptr, CFileSpec(), false);
        EXPECT_EQ(Text(page, 12600), u"P\u00b0 measured for &each point");
        EXPECT_EQ(Text(page, 12611), u"Temperature calculated from &P\u00b0");
    }

    // Opened with the captions as they are; a change of the Po unit
    // rewrites them, a change of another unit does not.
    text1177 = u"Po";
    GetBaseUnits().SetCurrentUnit(GasPressureSym_T::Instance(), 38);
    TestDocument owner({});
    PoAndTDC options(&owner);
    options.enteredPo = DPoPress(760.0);
    CSeparatePoAndTEditor page(CSeparatePoAndTEditor::TemplateId, nullptr, options, nullptr, CFileSpec(), false);
    ASSERT_EQ(Text(page, 12600), u"Po measured for &each point");
    const std::u16string entered = Text(page, 11741);
    text1177 = u"Ps";
    GetBaseUnits().SetCurrentUnit(GasPressure_T::Instance(), GetBaseUnits().GetCurrentUnit(GasPressure_T::Instance()));
    EXPECT_EQ(Text(page, 12600), u"Po measured for &each point");
    GetBaseUnits().SetCurrentUnit(GasPressureSym_T::Instance(), 38);
    EXPECT_EQ(Text(page, 12600), u"Ps measured for &each point");
    EXPECT_EQ(Text(page, 12603), u"Ps measured over the s&ource");
    EXPECT_EQ(Text(page, 11741), entered);
}

TEST_F(SeparateForm, WithoutOption1049AnIntervalPoKeepsItsSourceWithNoButtonChecked)
{
    for (bool eight : {false, true}) {
        SCOPED_TRACE(eight);
        TestDocument owner(eight ? std::initializer_list<int32_t>{1049} : std::initializer_list<int32_t>{});
        PoAndTDC options(&owner);
        options.poSource = PoAndTDC::MeasureInterval;
        CSeparatePoAndTEditor page(CSeparatePoAndTEditor::TemplateId, nullptr, options, nullptr, CFileSpec(), false);
        EXPECT_EQ(options.poSource, PoAndTDC::MeasureInterval);
        EXPECT_EQ(page.GetPoOption(), CSeparatePoAndTEditor::MeasureIntervalOption);
        for (int id = 12600; id <= 12606; ++id)
            EXPECT_FALSE(Checked(page, id)) << id;
        EXPECT_EQ(Checked(page, 12607), eight);
        // The interval field follows the index of the interval Po.
        EXPECT_TRUE(Enabled(page, 11748));
        // The fields of the other buttons.
        for (int id : {12613, 11751, 12615, 11741})
            EXPECT_FALSE(Enabled(page, id)) << id;
    }
}

} // namespace separate_po_form_test
