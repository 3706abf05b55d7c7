// The instrument system's command ids and calibration-file name, and the
// start-up owner's lost-unit check.

#include <gtest/gtest.h>

#include "instrument/CCommInstInitBase.h"
#include "instrument/CInstConfig7310.h"
#include "instrument/CInstrumentControllerBase.h"
#include "instrument/CInstrumentSystemBase.h"

namespace system_base_test {

namespace {

// The callbacks that do nothing are there only so the type can be created; a test reads the
// outcome from `lost`.
struct Owner : CCommInstInitBase {
    void ShowMessage(int) override {}
    void SetStatusText(int) override {}
    void StartupFinished(bool) override {}
    CStr GetUnitName() override { return CStr(u"Unit 1"); }
    void OnUnitLost() override { ++lost; }
    int lost = 0;
};

// Counts its own destruction in an int outside the object, so the number can still be read after
// the object is gone.
struct Counted : CInstrumentControllerBase {
    explicit Counted(int* gone) : gone(gone) {}
    ~Counted() override { ++*gone; }
    int* gone;
};

} // namespace

TEST(LostUnit, ElevenMissesAreNotLostTwelveAre)
{
    Owner owner;
    struct Case {
        uint32_t misses;
        bool lost;
    };
    // 11 and 12 are the two sides of the limit; 30 shows that the answer stays true above it and
    // not just on the exact count.
    for (const Case c : {Case{0, false}, Case{11, false}, Case{12, true}, Case{30, true}})
        EXPECT_EQ(owner.CheckLostUnit(c.misses), c.lost) << c.misses;
    EXPECT_EQ(owner.lost, 2); // told once per answer true
}

TEST(InstrumentSystemBase, UnitCommandsFollowTheUnitNumber)
{
    CInstrumentSystemBase none;
    EXPECT_EQ(none.CommandId(CInstrumentSystemBase::ToggleManualOffset), 0);
    EXPECT_TRUE(none.GetUnitDisplayName().IsEmpty());
    auto one = std::make_shared<CInstConfig7310>(1, 1);
    auto two = std::make_shared<CInstConfig7310>(2, 1);
    CInstrumentSystemBase first, second;
    first.SetConfiguration(one);
    second.SetConfiguration(two);
    // Ids are compared with unit 1's id, so the base number stays free. The next unit lies 100
    // higher, and saving lies 91 above the toggle: 100 + 91 = 191.
    const int32_t m = first.CommandId(0);
    EXPECT_EQ(second.CommandId(CInstrumentSystemBase::ToggleManualOffset), m + 100);
    EXPECT_EQ(second.CommandId(CInstrumentSystemBase::SaveCalibrationOffset), m + 191);
    EXPECT_EQ(second.CommandId(CInstrumentSystemBase::LoadCalibrationOffset), m + 190);
}

TEST(InstrumentSystemBase, CalibrationSaveProposesSerialAndDate)
{
    std::tm date{};
    // tm counts years from 1900 and months from 0, so 2 is March. One-digit month and day show the
    // zero padding.
    date.tm_year = 2025 - 1900;
    date.tm_mon = 2;
    date.tm_mday = 7;
    EXPECT_EQ(CInstrumentSystemBase::FormatDateText(date), CStr(u"2025-03-07"));
    EXPECT_EQ(CInstrumentSystemBase::ProposedCalibrationFileName(CStr(u"1234"), date), CStr(u"1234-2025-03-07.CAL"));
    EXPECT_EQ(CInstrumentSystemBase::FormatDateText().GetLength(), 10);
}

TEST(InstrumentSystemBase, ControllersStayUntilTheSystemGoes)
{
    int gone = 0;
    {
        CInstrumentSystemBase system;
        system.AddController(nullptr);
        // The system takes ownership: nothing here deletes the two objects, and the null before
        // them takes no place in the count.
        system.AddController(new Counted(&gone));
        system.AddController(new Counted(&gone));
        EXPECT_EQ(system.GetControllerCount(), 2u);
        EXPECT_EQ(gone, 0);
    }
    EXPECT_EQ(gone, 2);
}

} // namespace system_base_test
