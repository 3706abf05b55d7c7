// The ports' status view (texts per port, progress bars, re-formatting on a
// change of units) and the unit's all-readings window (rows from the
// manifold status, rows hidden by the unit's configuration), driven as real
// views under a frame.

#include <gtest/gtest.h>

#include <memory>

#include "foundation/tests/EnglishNumbers.h"
#include "services/COptionKeyNotify.h"
#include "forms/CMMStaticField.h"
#include "forms/CMMViewFrame.h"
#include "forms/DialogFont.h"
#include "forms/tests/FormsFixture.h"
#include "foundation/CBaseUnits.h"
#include "foundation/CUnitsType.h"
#include "foundation/Format.h"
#include "instrument/CInstConfig7310.h"
#include "operation/CGasAdsStatusView.h"
#include "instrument/channels/CManualSrc.h"
#include "operation/CManualViews7310.h"
#include "operation/MCQuantities.h"

namespace status_views_test {

// Succeeds without creating any content; the tests place their own views under the frame.
struct ViewFrame : CMMViewFrame {
    bool OnCreated() override { return true; }
};

// Sets the pressure unit to another one for the life of the object.
struct OtherPressureUnit {
    // This initializer runs before the constructor body, so it holds the unit in force before the
    // change.
    uint16_t saved = GetBaseUnits().GetCurrentUnit(GasPressure_T::Instance());
    OtherPressureUnit()
    {
        // Takes unit 32, or 35 if 32 is already current, so the unit really changes whatever it
        // was before.
        GetBaseUnits().SetCurrentUnit(GasPressure_T::Instance(), saved == 32 ? 35 : 32);
        // Sent after the unit is set, so that whoever formats anew on this notice already reads
        // the new unit.
        CBaseUnitsNotify::NotifyUnitsChanged();
    }
    ~OtherPressureUnit()
    {
        GetBaseUnits().SetCurrentUnit(GasPressure_T::Instance(), saved);
        CBaseUnitsNotify::NotifyUnitsChanged();
    }
};

// Sets or clears the service switch for the life of the object, then puts back the earlier state,
// so that one test does not leave its mode to the next.
struct ServiceMode {
    uint8_t saved = COptionKeyNotify::IsOptionSet(COptionKeyNotify::SwitchServiceMode);
    explicit ServiceMode(bool on)
    {
        on ? COptionKeyNotify::SetOption(COptionKeyNotify::SwitchServiceMode)
           : COptionKeyNotify::ClearOption(COptionKeyNotify::SwitchServiceMode);
    }
    ~ServiceMode()
    {
        saved ? COptionKeyNotify::SetOption(COptionKeyNotify::SwitchServiceMode)
              : COptionKeyNotify::ClearOption(COptionKeyNotify::SwitchServiceMode);
    }
};

struct FramedTest : ::testing::Test {
    void SetUp() override
    {
        // The templates come before the frame, and the messages raised by its creation are pumped
        // before a test starts.
        formstest::LoadTemplates();
        ASSERT_TRUE(frame.CreateFrame({0, 0, 900, 500}, &formstest::MainFrame()));
        formstest::Pump();
    }
    void TearDown() override
    {
        // GoogleTest calls TearDown even after a fatal failure in SetUp, so the frame may not
        // exist here.
        if (frame.IsCreated())
            frame.Destroy();
        formstest::Pump();
    }
    ViewFrame frame;
};

// --- Status view ----------------------------------------------------------------------

struct StatusView : FramedTest {
    void SetUp() override
    {
        FramedTest::SetUp();
        // Two ports, numbered 0 and 1; port 2 is the first one beyond the view.
        view = std::make_unique<CGasAdsStatusView>(&frame, plat::Rect{0, 0, 860, 200}, 2);
    }
    void TearDown() override
    {
        // The view sits under the frame, so it goes before the base class destroys the frame.
        view.reset();
        FramedTest::TearDown();
    }
    // The view painted into a picture of its client size.
    plat::Image Paint()
    {
        const plat::Rect r = view->GetClientRect();
        // The fill is neither white nor a bar colour, so a spot the view failed to paint cannot
        // pass a pixel check.
        plat::Image image(r.Width(), r.Height(), 0x123456);
        plat::DC dc(image);
        view->Draw(dc);
        return image;
    }
    // A pixel inside bar k (1 to 4) of port 0, left of its label.
    plat::Point InBar(int k)
    {
        const plat::TextMetrics& tm = GetDialogTextMetrics();
        const int cw = tm.aveCharWidth, lh = tm.height + tm.externalLeading;
        const int left = 2 * cw, right = view->GetClientRect().Width() - 2 * cw;
        // The bars start ten characters right of the margin and share the rest in quarters. With
        // characters 8 wide and a client width of 860, x0 is 96, right is 844 and h is 187, so bar
        // 2 starts at 283 and bar 4 at 657.
        const int x0 = left + 10 * cw, h = (right - x0) / 4;
        const int starts[4] = {x0, x0 + h, x0 + 3 * h, x0 + 3 * h};
        // k counts from 1. Three pixels in from the corner keeps the sample off the bar's edge.
        return {starts[k - 1] + 3, view->GetTopMargin() + 3 + 0 * lh};
    }
    std::unique_ptr<CGasAdsStatusView> view;
};

TEST_F(StatusView, TimeCountersAndRunStateTexts)
{
    // 3725 seconds are 62 * 60 + 5. The minutes run on past 59 and no hours are shown.
    view->SetTime(0, true, 3725);
    EXPECT_EQ(view->GetPortData(0).timeText.ToUtf8(), "62:05");
    view->SetTime(0, false, 3725);
    EXPECT_TRUE(view->GetPortData(0).timeText.IsEmpty());

    // A second count of 0 selects text 8237 with one number; any other count here selects 8236
    // with two.
    view->SetCounters(1, true, 7, 0);
    EXPECT_EQ(view->GetPortData(1).countersText.ToUtf8(), CStr(wformat(CStr(8237)) % 7).ToUtf8());
    view->SetCounters(1, true, 7, 9);
    EXPECT_EQ(view->GetPortData(1).countersText.ToUtf8(), CStr(wformat(CStr(8236)) % 7 % 9).ToUtf8());
    // If the two texts were the same, the checks above could not tell which one was chosen.
    EXPECT_NE(CStr(8236).ToUtf8(), CStr(8237).ToUtf8());

    // The flag changes the text of state 2 (8229 or 8224) but not that of state 4, and it leaves
    // the phase alone in both. State and phase are different numbers: state 4 is phase 5.
    struct Case {
        int code;
        bool flag;
        uint32_t text;
        int phase;
    } cases[] = {{4, false, 8226, 5}, {4, true, 8226, 5}, {2, false, 8229, 2}, {2, true, 8224, 2}, {0, false, 8227, 0}};
    for (const Case& c : cases) {
        view->SetRunState(0, c.code, c.flag, 40);
        EXPECT_EQ(view->GetPortData(0).runStateText.ToUtf8(), CStr(c.text).ToUtf8()) << c.code << c.flag;
        EXPECT_EQ(view->GetPortData(0).phase, c.phase) << c.code;
        // A string that failed to load would be empty on both sides and match.
        EXPECT_FALSE(CStr(c.text).IsEmpty());
    }
    // A port beyond the view is ignored.
    const int redraws = view->GetRedrawCount();
    view->SetTime(2, true, 5);
    view->SetSampleText(9, CStr(u"x"));
    EXPECT_EQ(view->GetRedrawCount(), redraws);
    EXPECT_EQ(view->GetPortData(0).timeText.ToUtf8(), "");
}

TEST_F(StatusView, RunStateFourFillsBarsOneToThreeAndBarFourShowsTheProgress)
{
    // The progress belongs to the bar of the current phase. Here bars 1 to 3 are done and bar 4
    // takes the 40.
    view->SetRunState(0, 4, false, 40);
    const auto& port = view->GetPortData(0);
    const int expected[4] = {100, 100, 100, 40};
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(CGasAdsStatusView::BarPercent(port, k), expected[k - 1]) << k;
    // In phase 2 bar 1 is done, bar 2 takes the 30 and the bars after it stay at 0.
    view->SetRunState(0, 2, false, 30);
    const int second[4] = {100, 30, 0, 0};
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(CGasAdsStatusView::BarPercent(view->GetPortData(0), k), second[k - 1]) << k;

    // Painted: bar 1 full in its colour, bar 4 empty (white) at its left edge
    // while the phase is 2; every bar red once the run flag is set.
    plat::Image image = Paint();
    EXPECT_EQ(image.Pixel(InBar(1).x, InBar(1).y), 0x008000u);
    EXPECT_EQ(image.Pixel(InBar(4).x, InBar(4).y), 0xFFFFFFu);
    // A progress of 100 fills bar 4 as well, so the sampled pixel near its left edge shows the bar
    // colour and not the white ground.
    view->SetRunState(0, 4, true, 100);
    image = Paint();
    for (int k : {1, 2, 4})
        EXPECT_EQ(image.Pixel(InBar(k).x, InBar(k).y), CGasAdsStatusView::kAbnormalBar) << k;
}

TEST_F(StatusView, AUnitChangeFormatsTheStoredPressuresAnew)
{
    // The numbers shown are read as an English user writes them.
    EnglishNumbers english;
    // With -1 the text follows the current unit. With 3, as in the next call, the value keeps
    // three decimals and still reads 0.500 after the unit changes.
    view->SetPressure(0, true, 123.456, -1);
    view->SetPressure2(0, true, 0.5, 3);
    // Not shown, so its text is empty and must stay empty when the other texts are formatted anew.
    view->SetQuantity(0, false, 9.0);
    // A copy, because the port's own text is replaced on the change of units.
    const CStr before = view->GetPortData(0).pressureText;
    EXPECT_EQ(view->GetPortData(0).pressure2Text.ToUtf8(), "0.500");
    {
        // The inner block ends this object's life, which restores the unit and gives notice again.
        // The text must then equal the first one exactly, so the stored number has to survive the
        // round trip unchanged.
        OtherPressureUnit unit;
        EXPECT_NE(view->GetPortData(0).pressureText.ToUtf8(), before.ToUtf8());
        EXPECT_EQ(view->GetPortData(0).pressure2Text.ToUtf8(), "0.500");
        EXPECT_TRUE(view->GetPortData(0).quantityText.IsEmpty());
        EXPECT_NE(view->GetLabels().pressure.ToUtf8().find(GetMCMasterFormatter().GetUnitsLabel().ToUtf8()),
                  std::string::npos);
    }
    EXPECT_EQ(view->GetPortData(0).pressureText.ToUtf8(), before.ToUtf8());
}

// The pressure and Po headings name the quantity and then its unit once, in
// every pressure unit ("Pressure (mmHg)", never "mmHg (mmHg)").
TEST_F(StatusView, ThePressureHeadingsNameTheirUnitOnceInEveryUnit)
{
    const CUnitsType& type = GasPressure_T::Instance();
    const uint16_t saved = GetBaseUnits().GetCurrentUnit(type);
    int units = 0;
    // The table ends with a row whose code is End; the test for null covers a type without units.
    for (const SUnitRow* row = type.Entry().units; row && row->code != NUnitCodes::End; ++row) {
        GetBaseUnits().SetCurrentUnit(type, uint16_t(row->code));
        CBaseUnitsNotify::NotifyUnitsChanged();
        const std::u16string unit = type.GetUnitText(row->code, true).Text();
        SCOPED_TRACE(CStr(unit).ToUtf8());
        // An empty unit text would make the expected heading "Pressure ()", and a view with the
        // same gap would match it.
        EXPECT_FALSE(unit.empty());
        EXPECT_EQ(view->GetLabels().pressure.Text(), u"Pressure (" + unit + u")");
        EXPECT_EQ(view->GetLabels().po.Text(), u"Po (" + unit + u")");
        ++units;
    }
    // Reached even when a heading is wrong, since the EXPECT checks in the loop do not leave the
    // test.
    GetBaseUnits().SetCurrentUnit(type, saved);
    CBaseUnitsNotify::NotifyUnitsChanged();
    // Guards against a loop that ran over an empty table and so checked nothing.
    EXPECT_GE(units, 3);
}

// --- All-readings window --------------------------------------------------------------

struct AllReadings : FramedTest {
    // Builds the configuration, source and window in that order, as each needs the one before.
    // Options and variant must be settled first, because they decide which rows the window shows.
    void Make(int32_t variant, std::initializer_list<int> options, uint32_t extra = 0)
    {
        config = std::make_shared<CInstConfig7310>(0, variant);
        for (int o : options)
            config->SetOptionFlag(o, 1);
        SManualStatus s;
        // 123.25, 0.5 and 400 are exact as floats, so the texts match those formatted from double
        // literals.
        s.masterPressure = 123.25f;
        s.p1Torr = 0.5f;
        s.furnaceTemp = 400.0f;
        s.extraReadings = extra;
        // An empty weak_ptr stands for no connection to a unit; the tests hand in new statuses
        // themselves.
        source = std::make_unique<CManualSrc>(s, std::weak_ptr<CCommManualFE>(), config);
        view = std::make_unique<CAllReadingsView7310>(CAllReadingsView7310::UnitRows(), &frame, source.get(), config);
    }
    void TearDown() override
    {
        // The window was given a plain pointer to the source, so it has to go first.
        view.reset();
        source.reset();
        FramedTest::TearDown();
    }
    bool Shown(int id) const
    {
        // A control that does not exist counts as not shown.
        plat::Window* w = view->GetDlgItem(id);
        return w && w->IsShownFlag();
    }
    std::shared_ptr<CInstConfig7310> config;
    std::unique_ptr<CManualSrc> source;
    std::unique_ptr<CAllReadingsView7310> view;
};

TEST_F(AllReadings, VariantZeroOutsideServiceWithoutExtraHidesTheFurnaceBlock)
{
    // Variant 1 shows the furnace block without service mode, variant 0 only in service mode with
    // option 4. Extra readings show their own block for variant 0, but for variant 2 only in
    // service mode. Text 2723 appears when either block does, and 2724 takes its place otherwise.
    struct Case {
        int32_t variant;
        bool service;
        bool option;
        uint32_t extra;
        bool furnace, text2723, extraBlock;
    } cases[] = {
        {0, false, false, 0, false, false, false}, {1, false, false, 0, true, true, false},
        {0, true, true, 0, true, true, false},     {0, false, true, 0, false, false, false},
        {0, false, false, 5, false, true, true},   {2, false, false, 5, false, false, false},
        {2, true, false, 5, false, true, true},
    };
    for (const Case& c : cases) {
        // Set before Make, so the window is built under the mode being tested.
        ServiceMode mode(c.service);
        Make(c.variant, c.option ? std::initializer_list<int>{4} : std::initializer_list<int>{}, c.extra);
        const std::string what = "variant " + std::to_string(c.variant) + " service " + std::to_string(c.service) +
                                 " option " + std::to_string(c.option) + " extra " + std::to_string(c.extra);
        EXPECT_EQ(Shown(2723), c.text2723) << what;
        EXPECT_EQ(Shown(2724), !c.text2723) << what;
        for (int id : {2695, 2712, 2714, 2715, 2721, 2722})
            EXPECT_EQ(Shown(id), c.furnace) << what << " control " << id;
        for (int id : {2726, 2730, 2734})
            EXPECT_EQ(Shown(id), c.extraBlock) << what << " control " << id;
        // The next round's Make replaces the source, so the window that points to it must be gone
        // by then.
        view.reset();
    }
}

TEST_F(AllReadings, MissingTransducersHideTheirRowsWhichStillRefresh)
{
    ServiceMode mode(false);
    Make(1, {0, 2}); // 10 mmHg and 0.1 mmHg, no 1 mmHg, no Po
    for (int id : {2735, 2736, 2737, 2706, 2707, 2699})
        EXPECT_FALSE(Shown(id)) << id;
    for (int id : {2708, 2709, 2697, 2710, 2711, 2698, 2704})
        EXPECT_TRUE(Shown(id)) << id;
    // Row 2735 is hidden here, yet its text is kept up to date from the start.
    EXPECT_EQ(view->GetValueText(2735).ToUtf8(), GetMC1TorrFormatter().FormatA(0.5).ToUtf8());
    SManualStatus next = source->GetStatus();
    next.p1Torr = 0.25f;
    source->OnManualStatus(next);
    EXPECT_EQ(view->GetValueText(2735).ToUtf8(), GetMC1TorrFormatter().FormatA(0.25).ToUtf8());
    // The text in the control itself is compared too, not just the one the view reports.
    EXPECT_EQ(view->GetDlgItem(2735)->GetText(), GetMC1TorrFormatter().FormatA(0.25).Text());
}

TEST_F(AllReadings, AUnitChangeReformatsEveryPressureRowAtOnce)
{
    Make(1, {0, 1, 2, 6});
    // Both texts are copied before the unit changes, to compare against afterwards.
    const CStr master = view->GetValueText(2704);
    const CStr unit = view->GetUnitText(2704);
    EXPECT_EQ(master.ToUtf8(), GetMCMasterFormatter().FormatA(123.25).ToUtf8());
    EXPECT_EQ(view->GetValueText(2715).ToUtf8(), GetMCChemiTempDegCFormatter().FormatA(400.0).ToUtf8());
    // Formatting anew happens within this constructor, so the next lines need no message pumping.
    // The unit is restored at the end of the test, before TearDown.
    OtherPressureUnit other;
    EXPECT_NE(view->GetValueText(2704).ToUtf8(), master.ToUtf8());
    EXPECT_NE(view->GetUnitText(2704).ToUtf8(), unit.ToUtf8());
    EXPECT_EQ(view->GetUnitText(2708).ToUtf8(), GetMC10TorrFormatter().GetUnitsLabel().ToUtf8());
    // The formatter now uses the new unit, so this shows that the stored 123.25 was converted and
    // not just given another label.
    EXPECT_EQ(view->GetValueText(2704).ToUtf8(), GetMCMasterFormatter().FormatA(123.25).ToUtf8());
}

TEST_F(AllReadings, TheWindowIs53By29DialogFontCharacters)
{
    Make(1, {});
    const plat::TextMetrics& tm = GetDialogTextMetrics();
    EXPECT_EQ(view->GetPreferredWidth(), 53 * tm.aveCharWidth);
    EXPECT_EQ(view->GetPreferredHeight(), 29 * (tm.height + tm.externalLeading));
    EXPECT_EQ(view->GetRowCount(), 11);
    // A record too short for a row's offset leaves that row as it was.
    uint8_t bytes[40] = {};
    // The bytes are all zero, so a row read from beyond the record's 40 bytes could not be relied
    // on to show 123.25. That the text stays shows the row was skipped.
    view->UpdateFromRecord(bytes, sizeof bytes, CAllReadingsView7310::UnitRows());
    EXPECT_EQ(view->GetValueText(2704).ToUtf8(), GetMCMasterFormatter().FormatA(123.25).ToUtf8());
}

} // namespace status_views_test
