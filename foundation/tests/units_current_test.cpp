#include <gtest/gtest.h>

#include <vector>

#include "foundation/CBaseUnits.h"
#include "foundation/FilePath.h"
#include "foundation/CIniFile.h"
#include "foundation/CUnitSelDlg.h"
#include "platform/app/Application.h"
#include "platform/os/TestFolder.h"
#include "platform/window/Controls.h"

namespace units_current_test {

namespace {

// Puts every unit back to what it was, so tests do not leak their choice.
class CurrentUnits : public ::testing::Test {
protected:
    void SetUp() override
    {
        const CActiveUnitsArray& a = GetBaseUnits().GetActive();
        for (uint16_t i = 0; i < a.GetCount(); ++i)
            saved.push_back({a[i].type, a[i].code});
        // Each test starts from the table of a fresh start, whatever an
        // earlier test of the program chose.
        const CBaseUnits fresh;
        const CActiveUnitsArray& f = fresh.GetActive();
        for (uint16_t i = 0; i < f.GetCount(); ++i)
            const_cast<CActiveUnitsArray&>(a).Find(f[i].type).code = f[i].code;
    }
    void TearDown() override
    {
        for (auto& s : saved)
            const_cast<CActiveUnitsArray&>(GetBaseUnits().GetActive()).Find(s.first).code = s.second;
    }
    static uint16_t Code(const CUnitsType& t) { return GetBaseUnits().GetCurrentUnit(t); }
    std::vector<std::pair<CUnitsType, uint16_t>> saved;
};

struct Recorder : CBaseUnitsNotify {
    std::vector<std::pair<uint16_t, uint16_t>> changed; // typeId, code
    int unitsChanged = 0;
    void OnUnitChanged(CUnitsType type, uint16_t code) override { changed.push_back({type.GetTypeId(), code}); }
    void OnUnitsChanged() override { ++unitsChanged; }
};

} // namespace

TEST_F(CurrentUnits, FreshTableHasTheDefaultsAndTheFollowers)
{
    const CActiveUnitsArray& a = GetBaseUnits().GetActive();
    EXPECT_EQ(a.GetCount(), 23 + 33);
    EXPECT_EQ(Code(SmallLength_T::Instance()), 0);
    EXPECT_EQ(Code(GasPressure_T::Instance()), 34);
    EXPECT_EQ(Code(AbsTemp_T::Instance()), 54);
    EXPECT_EQ(Code(AbsAnlTemp_T::Instance()), 57);
    EXPECT_EQ(Code(GasAmountAdsorbed_T::Instance()), 27);
    EXPECT_EQ(Code(GasVacLevel_T::Instance()), 34);
    EXPECT_EQ(Code(Percentage_T::Instance()), 32767);
    EXPECT_EQ(a.IndexOf(Percentage_T::Instance()), a.GetCount());
    // The followers of a base are chained newest first.
    const CActiveUnit& gp = a.Find(GasPressure_T::Instance());
    std::vector<uint16_t> chain;
    for (int16_t i = gp.firstDerived; i != -1; i = a[uint16_t(i)].nextDerived)
        chain.push_back(a[uint16_t(i)].type.GetTypeId());
    EXPECT_EQ(chain, (std::vector<uint16_t>{148, 166, 137, 136, 143, 147, 129, 130}));
}

TEST_F(CurrentUnits, SettingABaseMovesItsFollowersAndTellsEveryObserver)
{
    Recorder older, newer;
    GetBaseUnits().SetCurrentUnit(GasPressure_T::Instance(), 32);
    for (const CUnitsType* t : std::initializer_list<const CUnitsType*>{&GasVacLevel_T::Instance(), &GasPressureRate_T::Instance(),
                                &GasPressureRateMin_T::Instance(), &GasOutgasRate_T::Instance(),
                                &GasLogPressure_T::Instance(), &GasLnPressure_T::Instance(),
                                &GasSqrtPressure_T::Instance(), &GasPressureInv_T::Instance()})
        EXPECT_EQ(Code(*t), 32) << t->GetTypeId();
    EXPECT_EQ(GetBaseUnits().GetUnitsLabel(CUnitsList(GasVacLevel_T::Instance()), true).Text(), u"Pa");
    EXPECT_EQ(GetBaseUnits().GetUnitsLabel(CUnitsList(GasPressureInv_T::Instance()), true).Text(), u"1/kPa");
    EXPECT_EQ(older.changed, (std::vector<std::pair<uint16_t, uint16_t>>{{128, 32}}));
    EXPECT_EQ(newer.changed, older.changed);

    // A follower set alone; a fixed type still notifies.
    GetBaseUnits().SetCurrentUnit(GasVacLevel_T::Instance(), 33);
    EXPECT_EQ(Code(GasPressure_T::Instance()), 32);
    EXPECT_EQ(GetBaseUnits().SetCurrentUnit(Percentage_T::Instance(), 5), 1);
    EXPECT_EQ(Code(Percentage_T::Instance()), 32767);
    EXPECT_EQ(older.changed.size(), 3u);
    // A code the follower lacks is stored; values then pass unconverted.
    GetBaseUnits().SetCurrentUnit(GasPressure_T::Instance(), 35);
    EXPECT_EQ(Code(GasVacLevel_T::Instance()), 35);
    EXPECT_EQ(GetBaseUnits().FromInternal(7, CUnitsList(GasVacLevel_T::Instance())), 7);
    EXPECT_TRUE(GetBaseUnits().GetUnitsLabel(CUnitsList(GasVacLevel_T::Instance()), true).IsEmpty());
}

TEST_F(CurrentUnits, ObserversMayGoAwayWhileTheyAreCalled)
{
    struct Killer : CBaseUnitsNotify {
        CBaseUnitsNotify* victim = nullptr;
        void OnUnitsChanged() override { delete victim, victim = nullptr; }
    };
    auto* victim = new Recorder;   // older: called after the killer
    Killer killer;
    killer.victim = victim;
    Recorder last;                 // newest: called first
    CBaseUnitsNotify::NotifyUnitsChanged();
    EXPECT_EQ(killer.victim, nullptr);
    EXPECT_EQ(last.unitsChanged, 1);
    CBaseUnitsNotify::NotifyUnitsChanged();
    EXPECT_EQ(last.unitsChanged, 2);
}

TEST_F(CurrentUnits, TemperatureTieFollowsTheTemperatureChoice)
{
    CTieUnits7310Chemi tie;
    GetBaseUnits().SetCurrentUnit(AbsTemp_T::Instance(), 53);
    EXPECT_EQ(Code(AbsTempRate_T::Instance()), 53);
    EXPECT_EQ(Code(AbsTempInternalC_T::Instance()), 53);
    EXPECT_EQ(Code(RelTemp_T::Instance()), 53);
    EXPECT_EQ(Code(AbsAnlTemp_T::Instance()), 56);
    GetBaseUnits().SetCurrentUnit(AbsTemp_T::Instance(), 54);
    EXPECT_EQ(Code(AbsAnlTemp_T::Instance()), 57);
}

TEST_F(CurrentUnits, CompoundConversionFactorAndLabels)
{
    CBaseUnits& u = GetBaseUnits();
    CUnitsList empty;
    EXPECT_EQ(u.GetCompoundFactor(empty), 1);
    EXPECT_EQ(u.FromInternal(3, empty), 3);
    EXPECT_TRUE(u.BuildUnitsLabel(empty, true).IsEmpty());

    u.SetCurrentUnit(GasAmountAdsorbed_T::Instance(), 26);
    u.SetCurrentUnit(GasPressure_T::Instance(), 32);
    // Built a, then b: reads b, a.
    CUnitsList list = MakeUnitsListOfTwo(GasPressureInv_T::Instance(), GasAmountAdsorbed_T::Instance());
    EXPECT_EQ(u.BuildUnitsLabel(list, true).Text(), u"mmol/g\u00B71/kPa");
    EXPECT_DOUBLE_EQ(u.GetCompoundFactor(list), 0.04461477373617499 * 7.500615050434135);
    double shown = u.FromInternal(2, list);
    EXPECT_DOUBLE_EQ(shown, 2 * 0.04461477373617499 * 7.500615050434135);
    EXPECT_DOUBLE_EQ(u.ToInternal(shown, list), 2);

    // An abbreviation that begins with "/" joins without the dot.
    CUnitsList perNm = MakeUnitsListOfTwo(DifferentialVolume_T::Instance(), GasAmountAdsorbed_T::Instance());
    EXPECT_EQ(u.BuildUnitsLabel(perNm, true).Text(), u"mmol/g/nm");
    // A type left out of labels shows alone, but adds nothing in a pair.
    EXPECT_EQ(u.BuildUnitsLabel(CUnitsList(CircleArea_T::Instance()), true).Text(), u"D");
    CUnitsList pair = MakeUnitsListOfTwo(CircleArea_T::Instance(), GasAmountAdsorbed_T::Instance());
    EXPECT_EQ(u.BuildUnitsLabel(pair, true).Text(), u"mmol/g");
}

TEST_F(CurrentUnits, ProfileStoresUnitNames)
{
    OsTempFolder dir;
    CFileSpec ini(dir.Path("palisor.ini").c_str());
    CBaseUnits& u = GetBaseUnits();
    u.SetCurrentUnit(GasPressure_T::Instance(), 32);
    u.WriteToProfile(ini);
    CIniFile file(ini);
    CStr value;
    file.GetStringIn(1, CStr(u"GasPressure"), value, 160, CStr());
    EXPECT_EQ(value.Text(), u"kPa");
    // The later of two types with one key writes last.
    u.SetCurrentUnit(GasPressureRateMin_T::Instance(), 36);
    u.WriteToProfile(ini);
    file.GetStringIn(1, CStr(u"GasPressureRate"), value, 160, CStr());
    EXPECT_EQ(value.Text(), u"bar/min");

    u.SetCurrentUnit(GasPressure_T::Instance(), 34);
    u.ReadFromProfile(ini);
    EXPECT_EQ(Code(GasPressure_T::Instance()), 32);
    EXPECT_EQ(Code(GasVacLevel_T::Instance()), 32);
    EXPECT_EQ(Code(GasPressureRate_T::Instance()), 36);
    EXPECT_EQ(Code(GasPressureRateMin_T::Instance()), 36);

    // Another case is not the same name; the current code stays.
    file.WriteStringIn(1, CStr(u"GasPressure"), CStr(u"KPA"));
    u.SetCurrentUnit(GasPressure_T::Instance(), 34);
    u.ReadFromProfile(ini);
    EXPECT_EQ(Code(GasPressure_T::Instance()), 34);
    // A missing file reads as the current choice.
    u.ReadFromProfile(CFileSpec(dir.Path("none.ini").c_str()));
    EXPECT_EQ(Code(GasPressure_T::Instance()), 34);
}

TEST_F(CurrentUnits, ChoiceAppliesAtOnceAndCancelRestores)
{
    Recorder r;
    CUnitChoice choice(GetBaseUnits(), CBaseUnits::StandardGroups());
    EXPECT_EQ(choice.GetSelected(1), 2); // mmHg
    choice.SetSelected(1, 0);
    choice.OnUnitClicked();
    EXPECT_EQ(Code(GasPressure_T::Instance()), 32);
    EXPECT_EQ(Code(GasVacLevel_T::Instance()), 32);
    choice.SetSelected(1, 1);
    choice.OnUnitClicked();
    EXPECT_EQ(Code(GasPressure_T::Instance()), 33);
    // The selected button again: nothing changes, nobody is told.
    choice.OnUnitClicked();
    EXPECT_EQ(r.unitsChanged, 2);
    choice.CanCancel();
    EXPECT_EQ(Code(GasPressure_T::Instance()), 34);
    EXPECT_EQ(Code(GasVacLevel_T::Instance()), 34);
    EXPECT_EQ(r.unitsChanged, 3);
}

TEST_F(CurrentUnits, CancelRestoresAUnitTheDialogDoesNotOffer)
{
    GetBaseUnits().SetCurrentUnit(GasPressure_T::Instance(), 35); // atm
    CUnitChoice choice(GetBaseUnits(), CBaseUnits::StandardGroups());
    EXPECT_EQ(choice.GetSelected(1), 0); // shown on the first button
    // Clicking the button shown applies it, as it is not current.
    choice.OnUnitClicked();
    EXPECT_EQ(Code(GasPressure_T::Instance()), 32);
    choice.CanCancel();
    EXPECT_EQ(Code(GasPressure_T::Instance()), 35);
    EXPECT_EQ(Code(GasPressureRate_T::Instance()), 35);
}

TEST_F(CurrentUnits, UnitDialogDrivesItsRadioButtons)
{
    CBaseUnits& u = GetBaseUnits();
    if (u.GetDialogTemplateId() == 0) {
        auto groups = CBaseUnits::StandardGroups();
        u.InitUnitChoice(CBaseUnits::UnitDialogTemplate, uint16_t(groups.size()), groups.data());
    }
    CTieUnits7310Chemi tie;
    Recorder r;
    {
        CUnitSelDlg dlg(nullptr, u);
        dlg.SetDeleteOnClose(false);
        ASSERT_TRUE(dlg.IsCreated());
        auto radio = [&](int id) { return dlg.GetDlgItemAs<plat::Button>(id); };
        EXPECT_EQ(radio(632)->GetCheck(), plat::Button::Checked);
        EXPECT_EQ(radio(650)->GetCheck(), plat::Button::Checked);
        EXPECT_EQ(radio(602)->GetCheck(), plat::Button::Checked);

        radio(630)->Click();
        EXPECT_EQ(Code(GasPressure_T::Instance()), 32);
        radio(631)->Click();
        EXPECT_EQ(Code(GasPressure_T::Instance()), 33);
        radio(651)->Click();
        EXPECT_EQ(Code(AbsTemp_T::Instance()), 53);
        EXPECT_EQ(Code(AbsAnlTemp_T::Instance()), 56);
        EXPECT_EQ(r.unitsChanged, 3);

        dlg.GetDlgItemAs<plat::Button>(plat::IDCANCEL)->Click();
        EXPECT_FALSE(dlg.IsCreated());
    }
    EXPECT_EQ(Code(GasPressure_T::Instance()), 34);
    EXPECT_EQ(Code(AbsTemp_T::Instance()), 54);
    EXPECT_EQ(Code(AbsAnlTemp_T::Instance()), 57);
    EXPECT_EQ(r.unitsChanged, 4);

    // OK keeps what was clicked; the menu command's dialog deletes itself.
    auto* own = new CUnitSelDlg(nullptr, u);
    ASSERT_TRUE(own->IsCreated());
    own->GetDlgItemAs<plat::Button>(600)->Click();
    own->GetDlgItemAs<plat::Button>(plat::IDOK)->Click();
    EXPECT_EQ(Code(GasAmountAdsorbed_T::Instance()), 28);
}

TEST(ActiveUnitsArray, TiesOnlyToABaseWithAnEntryAndOnlyOnce)
{
    CActiveUnitsArray a;
    a.Tie(GasVacLevel_T::Instance(), GasPressure_T::Instance()); // no base yet
    EXPECT_EQ(a.GetCount(), 0);
    a.AddOwnChoice(GasPressure_T::Instance(), 34);
    a.AddOwnChoice(GasPressure_T::Instance(), 33); // sets the code of the entry
    EXPECT_EQ(a.GetCount(), 1);
    a.Tie(GasVacLevel_T::Instance(), GasPressure_T::Instance());
    a.Tie(GasVacLevel_T::Instance(), GasPressure_T::Instance());
    a.Tie(GasPressureInv_T::Instance(), GasPressure_T::Instance());
    ASSERT_EQ(a.GetCount(), 3);
    EXPECT_EQ(a[1].code, 33);
    EXPECT_EQ(a[0].firstDerived, 2);
    EXPECT_EQ(a[2].nextDerived, 1);
    EXPECT_EQ(a[1].nextDerived, -1);
    a[0].code = 32;
    a.Propagate(0);
    EXPECT_EQ(a[1].code, 32);
    EXPECT_EQ(a[2].code, 32);
    // Fixed types and types without entry answer the default entry.
    EXPECT_EQ(a.Find(Percentage_T::Instance()).code, 32767);
    EXPECT_EQ(a.Find(AbsTemp_T::Instance()).type.GetTypeId(), 100);
    EXPECT_EQ(a.IndexOf(AbsTemp_T::Instance()), 3);
}

} // namespace units_current_test
