// The gases of a unit's inlet ports: defaults of a new unit, the take-over
// of a newer configuration of another installation, the pickers' list.

#include <gtest/gtest.h>

#include "files/CFileManager.h"
#include "instrument/CInstConfig7310.h"
#include "instrument/CInstGasConfig.h"
#include "instrument/tests/UnitTestSupport.h"

namespace gas_config_test {

namespace {

// The manager is registered for the whole program by address, so TearDown withdraws it before the
// member is destroyed. The folder is declared first and so outlives the manager.
struct GasConfig : ::testing::Test {
    void SetUp() override { CFileManager::SetApp(&manager); }
    void TearDown() override { CFileManager::SetApp(nullptr); }
    ProgramFolder program{"[private]\nUnits=2\n[Unit 1]\nSerial=DEM01\nModel=7310\n[Unit 2]\nSerial=DEM02\nModel=7310\n"};
    CFileManager manager{CStr(u"7310Chemi"), 1};
};

// Leaves unit 2's gas file with one changed name and the change time.
CFileSpec WriteOtherInstallation(CFileManager& manager, int64_t time)
{
    // Unit 2 plays the other installation: its own gas file, written through the empty file name,
    // is what the tests hand to unit 1 as the candidate.
    auto config = std::make_shared<CInstConfig7310>(2, 1);
    CInstGasConfig other(&manager, config);
    other.Start(CFileSpec());
    other.SetFirstGas(4, CStr(u"He"));
    CTimeStamp stamp;
    stamp.SetFromTime64(time);
    // Set after the gas change, so that the file carries exactly the given time, on which the
    // take-over depends.
    other.SetChangeTime(stamp);
    EXPECT_TRUE(other.WriteTo(CFileSpec()));
    return config->GetFile(CInstConfigBase::FileConfig);
}

} // namespace

TEST_F(GasConfig, NewUnitGetsTheDefaultGasesOnBothPortSets)
{
    auto config = std::make_shared<CInstConfig7310>(1, 1);
    CInstGasConfig gases(&manager, config);
    // An empty file name means that there is no candidate, hence no import; the unit still gets a
    // file of its own.
    gases.Start(CFileSpec());
    EXPECT_TRUE(gases.IsFileAttached());
    EXPECT_FALSE(gases.WasImported());
    const char16_t* first[] = {u"N2", u"Ar", u"CO2", u"Kr", u"", u""};
    const char16_t* second[] = {u"H2", u"CO", u"O2", u"NH3", u"", u""};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(config->GetFirstGasName(i), CStr(first[i])) << i;
        EXPECT_EQ(config->GetSecondGasName(i), CStr(second[i])) << i;
    }
    // The stream size is the length of the body plus one byte, worked out here by writing the body
    // to a string.
    EXPECT_EQ(gases.GetStreamSize(), [&] {
        std::ostringstream out;
        gases.WriteBody(out);
        return uint32_t(1 + out.str().size());
    }());
}

TEST_F(GasConfig, ALaterCandidateIsTakenOverAndAnEqualOneIsNot)
{
    const CFileSpec candidate = WriteOtherInstallation(manager, 1741305600); // 7 March 2025
    {
        // The block ends the first config before the second is made, so the second one can know
        // the gases only from unit 1's file.
        auto config = std::make_shared<CInstConfig7310>(1, 1);
        CInstGasConfig gases(&manager, config);
        gases.Start(candidate);
        EXPECT_TRUE(gases.WasImported());
        EXPECT_TRUE(gases.IsFileAttached());
        EXPECT_EQ(config->GetFirstGasName(4), CStr(u"He"));
        EXPECT_EQ(gases.GetChangeTime().GetTime64(), 1741305600);
    }
    // Unit 1's own file now has that time: the same candidate is not taken again.
    {
        auto config = std::make_shared<CInstConfig7310>(1, 1);
        CInstGasConfig gases(&manager, config);
        gases.Start(candidate);
        EXPECT_FALSE(gases.WasImported());
        // He is still there without an import, which shows that the take-over was saved in unit
        // 1's own file.
        EXPECT_EQ(config->GetFirstGasName(4), CStr(u"He"));
    }
}

TEST_F(GasConfig, PickersListEachGasOnceIgnoringCaseAndHeliumForTheSecondSet)
{
    auto config = std::make_shared<CInstConfig7310>(1, 1);
    CInstGasConfig gases(&manager, config);
    gases.Start(CFileSpec());
    // This port repeats N2 in another case and adds no entry; the spelling met first stays in the
    // list.
    gases.SetFirstGas(4, CStr(u"n2"));
    const std::vector<CStr> list = gases.KnownGases();
    std::vector<std::u16string> texts;
    for (const CStr& s : list)
        texts.push_back(s.Text());
    // The empty entry comes first, then the four gases of each port set in port order. He is on no
    // port here and is added at the end.
    EXPECT_EQ(texts, (std::vector<std::u16string>{u"", u"N2", u"Ar", u"CO2", u"Kr", u"H2", u"CO", u"O2", u"NH3", u"He"}));
}

} // namespace gas_config_test
