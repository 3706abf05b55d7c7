#include <cmath>
#include <filesystem>
#include <functional>

#include "calculator/plots/Graphics.h"
#include "calculator/shell/GeneralCode.h"
#include "calculator/shell/Library.h"
#include "calculator/shell/MainCaption.h"
#include "calculator/program/OptionsDialogs.h"
#include "calculator/tables/tests/TablesFixture.h"
#include "platform/os/TestFolder.h"
#include "platform/window/Controls.h"
#include "platform/window/Dialog.h"

namespace options_dialogs_test {

using namespace praxol;
using namespace praxol::OptionsIds;
using tables_fixture::TablesTest;

struct OptionsDialog : TablesTest {
    OsTempFolder folder;
    void SetUp() override
    {
        TablesTest::SetUp();
        StartDir = folder.root.string();  // "prefs" is written here
    }
    void TearDown() override
    {
        ReleaseOptionsDialogs();
        TablesTest::TearDown();
    }
    // Shows a dialog modally; `drive` works its controls while it is shown.
    static void Run(void (*show)(), const std::function<void(plat::Dialog&)>& drive)
    {
        plat::Dialog::SetModalHook([&drive](plat::Dialog& d) { drive(d); });
        show();
    }
    static std::string Text(plat::Dialog& d, int id) { return plat::Utf16ToUtf8(d.GetDlgItem(id)->GetText()); }
    static void Type(plat::Dialog& d, int id, const std::string& text) { d.GetDlgItem(id)->SetText(plat::Utf8ToUtf16(text)); }
    static std::string Choice(plat::Dialog& d, int id)
    {
        auto* c = d.GetDlgItemAs<plat::ComboBox>(id);
        return c->GetCurSel() < 0 ? std::string() : plat::Utf16ToUtf8(c->GetLBText(c->GetCurSel()));
    }
    // Chooses a list entry as the user does.
    static void Choose(plat::Dialog& d, int id, const std::string& text)
    {
        auto* c = d.GetDlgItemAs<plat::ComboBox>(id);
        ASSERT_GE(c->FindStringExact(-1, plat::Utf8ToUtf16(text)), 0) << text;
        c->SetCurSel(c->FindStringExact(-1, plat::Utf8ToUtf16(text)));
        d.OnCommand(id, plat::Notify::SelChange, c);
    }
    static void Click(plat::Dialog& d, int id) { d.GetDlgItemAs<plat::Button>(id)->Click(); }
    static bool Checked(plat::Dialog& d, int id) { return d.GetDlgItemAs<plat::Button>(id)->GetCheck() == 1; }
    static void SetCheck(plat::Dialog& d, int id, bool on)
    {
        if (Checked(d, id) != on)
            Click(d, id);
    }
    void Screenshot(plat::Dialog& d, const std::string& name)
    {
        EXPECT_TRUE(plat::SaveScreenshot(d, folder.Path(name)));
    }
};

// ---------------------------------------------------------------- units

// "SI with Celsius" is "SI" with the temperature in C; Cancel stores nothing.
TEST_F(OptionsDialog, SystemButtonsSetEveryBoxAndCancelKeepsTheUnits)
{
    const auto kept = CurrentUnitNames;
    std::vector<std::string> si, sic;
    Run(ShowUnitsDialog, [&](plat::Dialog& d) {
        Click(d, ButtonSI);
        for (int i = 0; i < 9; ++i)
            si.push_back(Choice(d, UnitBox0 + i));
        Click(d, ButtonSIC);
        for (int i = 0; i < 9; ++i)
            sic.push_back(Choice(d, UnitBox0 + i));
        EXPECT_TRUE(Checked(d, MassOption));
        Screenshot(d, "units_dialog.png");
        d.OnCancel();
    });
    EXPECT_EQ(CurrentUnitNames, kept);
    ASSERT_EQ(si.size(), 9u);
    EXPECT_EQ(si[0], "K");
    EXPECT_EQ(si[1], "MPa");
    EXPECT_EQ(sic[0], Graphics::DisplayUnitText("C"));
    for (size_t i = 1; i < 9; ++i)
        EXPECT_EQ(sic[i], si[i]) << i;
    // Molar SI chooses the molar bases.
    Run(ShowUnitsDialog, [&](plat::Dialog& d) {
        Click(d, ButtonSI2);
        EXPECT_TRUE(Checked(d, MolarOption));
        EXPECT_TRUE(Checked(d, CompMolarOption));
        d.OnOK();
    });
    EXPECT_EQ(MassBasis, 0);
    EXPECT_EQ(CompositionMassBasis, 0);
    EXPECT_EQ(CurrentUnitNames[3], Graphics::DisplayUnitText("dm^3"));
}

// The units dialog says which Btu and calorie the energy units are: the
// thermochemical ones by default, the steam tables' (IT) ones with the
// preference ticked; the note is shown whole below the buttons.
TEST_F(OptionsDialog, TheUnitsDialogSaysWhichBtu)
{
    for (int16_t steam : {0, 1}) {
        SteamBtuCal = steam;
        Run(ShowUnitsDialog, [&](plat::Dialog& d) {
            ASSERT_NE(d.GetDlgItem(BtuNote), nullptr);
            const std::string note = Text(d, BtuNote);
            EXPECT_NE(note.find(steam ? "steam tables' (IT) units: 1 cal = 4.1868 J" : "thermochemical units: 1 cal = 4.184 J"),
                      std::string::npos)
                << note;
            const plat::Window* box = d.GetDlgItem(BtuNote);
            EXPECT_TRUE(box->IsShownFlag());
            EXPECT_LE(box->GetScreenRect().bottom, d.GetScreenRect().bottom);
            EXPECT_GE(box->GetScreenRect().top, d.GetDlgItem(plat::IDOK)->GetScreenRect().bottom);
            Screenshot(d, "units_dialog_btu" + std::to_string(steam) + ".png");
            d.OnCancel();
        });
    }
    SteamBtuCal = 0;
}

// With gauge pressure on, English puts the absolute "psia" in the box; the
// stored unit after OK is the box's, and the units apply.
TEST_F(OptionsDialog, EnglishWithGaugePressureChoosesPsia)
{
    Run(ShowUnitsDialog, [&](plat::Dialog& d) {
        SetCheck(d, GaugeBox, true);
        Click(d, ButtonEnglish);
        EXPECT_EQ(Choice(d, UnitBox0 + 1), "psia");
        EXPECT_EQ(Text(d, BPunits), "psia");
        EXPECT_EQ(Text(d, ELunits), "ft");
        d.OnOK();
    });
    EXPECT_EQ(GaugePressure, 1);
    EXPECT_EQ(Library::AbsoluteUnitName(CurrentUnitNames[2]), "psia");
    EXPECT_NEAR(UnitSet[kOffsetT], 459.67, 1e-9);
}

// The barometric pressure keeps its value when the pressure unit changes.
TEST_F(OptionsDialog, ChoosingBarConvertsTheBarometricPressure)
{
    Run(ShowUnitsDialog, [&](plat::Dialog& d) {
        SetCheck(d, GaugeBox, true);
        Choose(d, UnitBox0 + 1, "psia");
        Type(d, BPbox, "14.7");
        Choose(d, UnitBox0 + 1, "bar");
        EXPECT_EQ(Text(d, BPunits), "bar");
        EXPECT_NEAR(Library::ParseNumber(Text(d, BPbox)), 14.7 * 6.894757293168361 / 100, 1e-5);
        d.OnOK();
    });
    EXPECT_NEAR(BarometricPressure, 14.7 * 6.894757293168361, 1e-3);
}

// An elevation gives the barometric pressure of the standard atmosphere;
// beyond about 45 km it resets to 0 and the pressure to 101.325 kPa.
TEST_F(OptionsDialog, ElevationGivesTheBarometricPressure)
{
    const struct {
        const char* elevation;
        double kPa;
        const char* elevationAfter;
    } cases[] = {
        {"1000", std::pow(286.5 / 293, 5.26) * 101.325, "1000"},
        {"50000", 101.325, "0"},
    };
    for (const auto& c : cases)
        Run(ShowUnitsDialog, [&](plat::Dialog& d) {
            SetCheck(d, GaugeBox, true);
            Click(d, GaugeOptionEL);
            EXPECT_TRUE(d.GetDlgItem(ELbox)->IsEnabled());
            EXPECT_FALSE(d.GetDlgItem(BPbox)->IsEnabled());
            EXPECT_EQ(Text(d, ELunits), "m");
            Type(d, ELbox, c.elevation);
            d.OnCommand(ELbox, plat::Notify::KillFocus, d.GetDlgItem(ELbox));
            EXPECT_EQ(Text(d, ELbox), c.elevationAfter);
            EXPECT_EQ(Text(d, BPbox), Library::FormatNumberTrimmed(c.kPa / 1000, DefaultDigits)) << c.elevation;
            d.OnCancel();
        });
}

// The dialog's lists are those the unit lists fill, and they follow a new
// preference for plain symbols.
TEST_F(OptionsDialog, UnitBoxesAreFilledByTheUnitLists)
{
    plat::Dialog* d = UnitsDialog();
    ASSERT_NE(d, nullptr);
    auto* temperature = d->GetDlgItemAs<plat::ComboBox>(UnitBox0);
    EXPECT_EQ(temperature->GetCount(), UnitCount[1]);
    EXPECT_EQ(Text(*d, UnitLabel0), UnitNames[1][0]);
    EXPECT_EQ(Text(*d, UnitLabel0 + 8), UnitNames[9][0]);
}

// ---------------------------------------------------------------- reference state

TEST_F(OptionsDialog, ReferencePressuresAndDeadStatesAreStoredAsInternalValues)
{
    // 0.5 MPa of the saturated liquid is -500 kPa and shows 0.5 again.
    Run(ShowRefStateDialog, [&](plat::Dialog& d) {
        Click(d, RefOption0 + 4);
        EXPECT_TRUE(d.GetDlgItem(RefValue0 + 3)->IsEnabled());
        Click(d, SatLiqBox);
        EXPECT_FALSE(d.GetDlgItem(RefValue0 + 3)->IsEnabled());
        Type(d, RefValue0 + 3, "0.5");
        EXPECT_EQ(Text(d, RefUnit0 + 3), UnitLabels[2]);
        Screenshot(d, "reference_state_dialog.png");
        d.OnOK();
    });
    EXPECT_EQ(RefStateIndex, 4);
    EXPECT_DOUBLE_EQ(RefP0, -500);
    Run(ShowRefStateDialog, [&](plat::Dialog& d) {
        EXPECT_EQ(Text(d, RefValue0 + 3), "0.5");
        EXPECT_TRUE(Checked(d, SatLiqBox));
        // A pressure of 0 is 1 kPa; a dead state of 0 K is 298.15 K.
        Click(d, SatLiqBox);
        Type(d, RefValue0 + 3, "0");
        Type(d, ExergyRefValue0, "0");
        Click(d, ExergyRefOption1);
        EXPECT_FALSE(d.GetDlgItem(ExergyRefValue1)->IsEnabled());
        d.OnOK();
    });
    EXPECT_DOUBLE_EQ(RefP0, 1.0);
    EXPECT_DOUBLE_EQ(DeadStateT, 298.15);
    EXPECT_EQ(DeadStateKind, 1);
    // Choosing NBP still stores the values of the boxes; Cancel stores nothing.
    Run(ShowRefStateDialog, [&](plat::Dialog& d) {
        Click(d, RefOption0 + 1);
        EXPECT_FALSE(d.GetDlgItem(RefValue0)->IsEnabled());
        Type(d, RefValue0 + 2, "300");
        d.OnOK();
    });
    EXPECT_EQ(RefStateIndex, 1);
    EXPECT_DOUBLE_EQ(RefT0, 300);
    Run(ShowRefStateDialog, [&](plat::Dialog& d) {
        Click(d, RefOption0 + 3);
        d.OnCancel();
    });
    EXPECT_EQ(RefStateIndex, 1);
}

// A pure fluid's default state, as the library names it, extends the first option.
TEST_F(OptionsDialog, TheFirstOptionNamesTheFluidsDefaultState)
{
    fake->SetAnswer("PxSetReferenceState", [](const PxCall& c) { c.SetText(0, "NBP"); });
    Run(ShowRefStateDialog, [&](plat::Dialog& d) {
        EXPECT_EQ(Text(d, RefOption0), "Use the &default reference state (the default state for this fluid is NBP)");
        d.OnCancel();
    });
    // "OTH" is said in words.
    fake->SetAnswer("PxSetReferenceState", [](const PxCall& c) { c.SetText(0, "OTH"); });
    Run(ShowRefStateDialog, [&](plat::Dialog& d) {
        EXPECT_EQ(Text(d, RefOption0), "Use the &default reference state (the default state for this fluid is OTH: "
                                       "other, the values of h and s at the state its fluid file sets)");
        d.OnCancel();
    });
    ComponentCount = 2;
    Run(ShowRefStateDialog, [&](plat::Dialog& d) {
        EXPECT_EQ(Text(d, RefOption0), "Use the &default reference state");
        d.OnCancel();
    });
}

// ---------------------------------------------------------------- preferences

TEST_F(OptionsDialog, NumberFormatsAndFontSizesAreStoredWithinTheirLimits)
{
    const struct {
        const char* style;
        const char* digits;
        int16_t stored;
    } formats[] = {
        {"Fixed decimal", "3", 259}, {"Fixed digits", "20", 16}, {"Scientific notation", "0", -1}, {"Fixed digits", "0", 1},
    };
    for (const auto& f : formats) {
        Run(ShowPreferencesDialog, [&](plat::Dialog& d) {
            Choose(d, Style, f.style);
            Type(d, DigitsBox, f.digits);
            d.OnOK();
        });
        EXPECT_EQ(DefaultDigits, f.stored) << f.style << " " << f.digits;
    }
    DefaultDigits = 259;
    Run(ShowPreferencesDialog, [&](plat::Dialog& d) {
        EXPECT_EQ(Choice(d, Style), "Fixed decimal");
        EXPECT_EQ(Text(d, DigitsBox), "3");
        d.OnCancel();
    });
    for (const char* size : {"0", "51"}) {
        Run(ShowPreferencesDialog, [&](plat::Dialog& d) {
            Type(d, FontSizeBox, size);
            Type(d, LabelSizeBox, "150");
            d.OnOK();
        });
        EXPECT_EQ(TableFontSize, 7) << size;
        EXPECT_FLOAT_EQ(LabelFontSize, 6);
    }
    // Comment columns: 15 is brought to 10, and their properties are selected.
    Run(ShowPreferencesDialog, [&](plat::Dialog& d) {
        SetCheck(d, PrefBox0 + 4, true);
        EXPECT_EQ(Text(d, NofColumns), "1");
        Type(d, NofColumns, "15");
        d.OnOK();
    });
    EXPECT_EQ(CommentColumnCount, 10);
}

// GERG-2004 wins over AGA8, without the AGA8 notice; AGA8 alone shows it
// and turns the Peng-Robinson option for all calculations off.
TEST_F(OptionsDialog, GergClearsAga8WithoutItsNotice)
{
    Run(ShowPreferencesDialog, [&](plat::Dialog& d) {
        SetCheck(d, PrefBox0 + 13, true);
        SetCheck(d, PrefBox0 + 16, true);
        d.OnOK();
    });
    EXPECT_EQ(UseFullGerg, 1);
    EXPECT_EQ(Aga8Mode, 0);
    EXPECT_TRUE(std::none_of(boxes.begin(), boxes.end(), [](const std::string& b) { return b.find("AGA Report") != std::string::npos; }));
    Run(ShowPreferencesDialog, [&](plat::Dialog& d) {
        EXPECT_FALSE(Checked(d, PrefBox0 + 13));
        SetCheck(d, PrefBox0 + 16, false);
        SetCheck(d, PrefBox0 + 13, true);
        SetCheck(d, PrefBox0 + 15, true);
        d.OnOK();
    });
    EXPECT_EQ(Aga8Mode, 1);
    EXPECT_EQ(PRAllCalcs, 0);
    EXPECT_EQ(std::count_if(boxes.begin(), boxes.end(), [](const std::string& b) { return b.find("AGA Report") != std::string::npos; }), 1);
}

// Unticking the Peng-Robinson option sends mode 0 once; OK again sends nothing.
TEST_F(OptionsDialog, PengRobinsonOffIsSentOnce)
{
    PRAllCalcs = 1;
    CubicMode = 2;
    fake->ClearCalls();
    Run(ShowPreferencesDialog, [&](plat::Dialog& d) {
        EXPECT_TRUE(Checked(d, PrefBox0 + 15));
        SetCheck(d, PrefBox0 + 15, false);
        Screenshot(d, "preferences_dialog.png");
        d.OnOK();
    });
    auto calls = fake->CallsOf("PxUseCubicModel");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0]->args[0].i, 0);
    EXPECT_EQ(CubicMode, 0);
    fake->ClearCalls();
    Run(ShowPreferencesDialog, [&](plat::Dialog& d) { d.OnOK(); });
    EXPECT_TRUE(fake->CallsOf("PxUseCubicModel").empty());
}

// "&Ignore" shows in the caption, and a second press clears it.
TEST_F(OptionsDialog, IgnoreIsShownInTheCaptionAndASecondPressClearsIt)
{
    Run(ShowPreferencesDialog, [&](plat::Dialog& d) {
        Click(d, IgnoreErrorButton);
        EXPECT_EQ(IgnoreErrors, 1);
        EXPECT_NE(MainCaptionText.find(" (error messages ignored)"), std::string::npos);
        Click(d, IgnoreErrorButton);
        d.OnCancel();
    });
    EXPECT_EQ(IgnoreErrors, 0);
    EXPECT_EQ(MainCaptionText.find("error messages ignored"), std::string::npos);
}

} // namespace options_dialogs_test
