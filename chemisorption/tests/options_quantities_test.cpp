// The option sets of the chemisorption instrument types and the
// formatters of the chemisorption quantities.

#include <gtest/gtest.h>

#include <cmath>

#include "foundation/tests/EnglishNumbers.h"
#include "chemisorption/ChemiOptionSets.h"
#include "adsorptives/ChemiQuantities.h"
#include "chemisorption/tests/ChemiTestSupport.h"
#include "forms/CMMNumericEditField.h"
#include "foundation/CBaseUnits.h"
#include "foundation/CSubsetOptions.h"

namespace options_quantities_test {

namespace {

struct OptionSets : ::testing::Test {
    // The registry is shared by the whole program, so it is emptied before and after each test.
    // Otherwise option sets installed by one test would show up in the next.
    void SetUp() override { ResetSubsetOptionsRegistry(); }
    void TearDown() override { ResetSubsetOptionsRegistry(); }
    // The set found is used at once, so the name must be registered; the test of the columns
    // asserts that before it calls this.
    static uint8_t Flag(const char16_t* name, int32_t key) { return GetSubsetOptionsFor(CStr(name))->GetOption(key); }
};

// Keeps the current unit of a type for the length of a test.
struct UnitChoice {
    // Only a reference is kept, so the type must outlive the guard; the tests pass the shared
    // instances.
    const CUnitsType& type;
    uint16_t before;
    // The old unit is read in the initialiser list, before the body sets the new one. The other
    // way round the destructor would restore the wrong unit.
    UnitChoice(const CUnitsType& t, uint16_t code) : type(t), before(GetBaseUnits().GetCurrentUnit(t))
    {
        GetBaseUnits().SetCurrentUnit(type, code);
    }
    // The destructor restores the unit even when a failed assertion leaves the test early.
    ~UnitChoice() { GetBaseUnits().SetCurrentUnit(type, before); }
};

} // namespace

TEST_F(OptionSets, EveryInstrumentTypeGetsItsColumn)
{
    // One call registers all six names. The name given only decides which set becomes current.
    InstallChemisorptionOptionSets(CStr(u"7310Chemi"));
    struct Case {
        int32_t key;
        uint8_t flags[4];
    };
    // A sample of rows that tells the four columns apart.
    const Case cases[] = {
        {4096, {1, 0, 0, 1}}, {4098, {0, 1, 0, 1}}, {4102, {1, 0, 0, 0}}, {4103, {0, 0, 1, 1}},
        {4107, {0, 1, 0, 0}}, {4114, {1, 0, 1, 0}}, {4115, {1, 1, 0, 0}}, {1040, {1, 1, 1, 1}},
        {1046, {0, 1, 0, 0}}, {3073, {1, 0, 0, 0}}, {3076, {0, 0, 0, 0}},
    };
    // The number is the column in the flags above: six names share four columns, two names each
    // for columns 0 and 1.
    const std::pair<const char16_t*, int> names[] = {{u"7180Chemi", 0}, {u"7310Chemi", 0}, {u"7460", 1},
                                                    {u"7490", 1},      {u"7560 Vuziv", 2}, {u"Veritane Vuziv", 3}};
    for (const auto& [name, set] : names) {
        SCOPED_TRACE(CStr(name).ToUtf8());
        ASSERT_TRUE(IsSubsetOptionsRegistered(CStr(name)));
        for (const Case& c : cases)
            EXPECT_EQ(Flag(name, c.key), c.flags[set]) << c.key;
        // A key outside the table reads 0 in every set.
        EXPECT_EQ(Flag(name, 4117), 0);
    }
}

TEST_F(OptionSets, TheGivenTypeBecomesCurrentAndAnUnknownNameChangesNothing)
{
    InstallChemisorptionOptionSets(CStr(u"7310Chemi"));
    // The pointer is kept so that the check after the unknown name compares the very same set, not
    // just equal flags.
    CSubsetOptionsPtr current = GetDefaultSubsetOptions();
    EXPECT_EQ(current->GetOption(4096), 1);
    EXPECT_EQ(current->GetOption(4114), 1);
    EXPECT_EQ(current->GetOption(4117), 0);
    InstallChemisorptionOptionSets(CStr(u"no such type"));
    EXPECT_EQ(GetDefaultSubsetOptions(), current);
    InstallChemisorptionOptionSets(CStr(u"7560 Vuziv"));
    // Key 4096 is 1 in the first column and 0 in the third, so this shows that the current set
    // really changed.
    EXPECT_EQ(GetDefaultSubsetOptions()->GetOption(4096), 0);
    EXPECT_EQ(GetDefaultSubsetOptions()->GetOption(4116), 1);
}

TEST_F(OptionSets, TablesRegisteredEarlierUnderTheNamesKeepTheirKeysAndTakeOurs)
{
    auto earlier = std::make_shared<CSubsetOptions>();
    // Key 7168 is not one of ours and must stay. Key 4096 is stored as 0, the opposite of our
    // value, so the 1 read below proves that ours wins.
    earlier->SetOption(7168, 1);
    earlier->SetOption(4096, 0);
    RegisterSubsetOptions(CStr(u"7310Chemi"), earlier);
    InstallChemisorptionOptionSets(CStr(u"7310Chemi"));
    EXPECT_EQ(Flag(u"7310Chemi", 7168), 1);
    EXPECT_EQ(Flag(u"7310Chemi", 4096), 1);
}

TEST(ChemiQuantities, LnAndSqrtPressuresConvertThroughThePressureFactors)
{
    {
        UnitChoice kPa(GasLnPressure_T::Instance(), 32);
        DLnPressureAbs lnOneMmHg(0.0);
        // The inner value is the logarithm of a pressure in mmHg, and 0 stands for 1 mmHg. The
        // factor must be applied to the pressure and not to its logarithm, which would leave 0.
        EXPECT_NEAR(lnOneMmHg.GetFormatter()->FromInternal(lnOneMmHg.GetValue()), std::log(0.1333224), 1e-12);
    }
    {
        UnitChoice bar(GasSqrtPressure_T::Instance(), 36);
        DSqrtPressureAbs sqrtOneMmHg(1.0);
        // The factor goes under the root: 1 mmHg is 0.00133322 bar, so the value shown is its
        // square root, about 0.0365.
        EXPECT_NEAR(sqrtOneMmHg.GetFormatter()->FromInternal(sqrtOneMmHg.GetValue()), std::sqrt(0.00133322), 1e-12);
    }
}

TEST(ChemiQuantities, TaskTemperatureTakesItsLimitsAndNothingBeyond)
{
    // The numbers shown are read as an English user writes them.
    EnglishNumbers english;
    UnitChoice celsius(AbsTempInternalC_T::Instance(), 53);
    DTaskTemperature temperature;
    EXPECT_DOUBLE_EQ(temperature.GetValue(), 50.0);
    CMMNumericEditField<double> field(1, &temperature);
    // Both limits belong to the range. Half a degree beyond either one is already refused, so the
    // check does not round to whole degrees first.
    const std::pair<double, bool> cases[] = {{-200.0, true}, {1100.0, true}, {-200.5, false}, {1100.5, false},
                                             {-201.0, false}, {1101.0, false}};
    for (const auto& [value, accepted] : cases)
        EXPECT_EQ(field.IsInRange(value), accepted) << value;
    // One decimal; a negative value is one wider.
    EXPECT_EQ(DTaskTemperature(-12.25).GetValueText().ToUtf8(), "  -12.2");
}

TEST(ChemiQuantities, DefaultsWidthsAndSignedness)
{
    // The vacuum text is given in the current pressure unit, so the unit is fixed before the
    // exponent is checked.
    UnitChoice mmHg(GasPressure_T::Instance(), 34);
    // A vacuum level shows in scientific notation with one decimal.
    const std::string vacuum = DVacuumLevel().GetValueText().ToUtf8();
    EXPECT_NE(vacuum.find("e-02"), std::string::npos) << vacuum;
    EXPECT_DOUBLE_EQ(GetDVacuumLevelFormatter().GetMinValue(), 0.00000001);
    // Format B pads to width 6 for these two and not for the others.
    EXPECT_EQ(GetDEquilibrationDelayFormatter().GetRawFormatB().width, 6);
    EXPECT_EQ(GetDPreAnalysisEvacTimeFormatter().GetRawFormatB().width, 6);
    EXPECT_EQ(GetDEvacuationTimeFormatter().GetRawFormatB().width, 0);
    // The 16-bit quantities and their ranges.
    static_assert(std::is_same_v<decltype(IOxygenAtoms().GetValue()), short>);
    static_assert(std::is_same_v<decltype(UEvacuationTime().GetValue()), unsigned short>);
    EXPECT_EQ(GetUEvacuationTimeFormatter().GetMaxValue(), 1440);
    EXPECT_EQ(GetUINVolumePointsFormatter().GetMinValue(), 2);
    EXPECT_EQ(IMetalAtoms().GetValue(), 1);
    EXPECT_EQ(IOxygenAtoms().GetValue(), 0);
    // The bitmap sizes stay where their callers find them.
    EXPECT_DOUBLE_EQ(DBitmapHeight().GetValue(), 0.25);
    EXPECT_DOUBLE_EQ(DBitmapWidth().GetValue(), 2.0);
}

TEST(ChemiQuantities, PortSampleSettingsStartWithDefaultMassesAndFreeSpace20)
{
    SPortSampleSettings& settings = GetPortSampleSettings();
    // Every call must return the same object, so the addresses are compared. Because it is shared,
    // the values below hold only while nothing has changed them earlier in the run.
    EXPECT_EQ(&settings, &GetPortSampleSettings());
    EXPECT_DOUBLE_EQ(settings.firstFreeSpace.GetValue(), 20.0);
    EXPECT_DOUBLE_EQ(settings.secondFreeSpace.GetValue(), 20.0);
    const CSampleMass fresh;
    // The masses are compared by their records, which covers every stored field at once.
    EXPECT_EQ(chemitest::Bytes(settings.mass), chemitest::Bytes(fresh));
}

} // namespace options_quantities_test
