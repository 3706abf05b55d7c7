#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "foundation/CUnitsType.h"

namespace units_types_test {

namespace {

struct ConversionCase {
    const char* name;
    const CUnitsType& type;
    int16_t code;
    double internal;
    double shown;
};

double Tolerance(double v) { return std::max(1e-12, std::fabs(v) * 1e-12); }

} // namespace

TEST(UnitsTypes, ConvertsThroughTheirTablesAndBack)
{
    const ConversionCase cases[] = {
        {"gas pressure kPa", GasPressure_T::Instance(), 32, 760, 101.325024},
        {"gas pressure atm", GasPressure_T::Instance(), 35, 760, 1},
        {"gas pressure bar", GasPressure_T::Instance(), 36, 760, 1.0132472},
        {"gas pressure rate bar", GasPressureRate_T::Instance(), 36, 760, 1.0132472},
        {"gas pressure rate/min bar", GasPressureRateMin_T::Instance(), 36, 760, 1.0132472},
        {"abs temp C", AbsTemp_T::Instance(), 53, 273.15, 0},
        {"abs temp C, nitrogen", AbsTemp_T::Instance(), 53, 77.35, -195.8},
        {"internal C shown in K", AbsTempInternalC_T::Instance(), 54, 0, 273.15},
        {"pressure kPa", Pressure_T::Instance(), 21, 14.7, 101.352578933043},
        {"inverse gas pressure atm", GasPressureInv_T::Instance(), 35, 1.0 / 760, 1},
        {"inverse gas pressure bar", GasPressureInv_T::Instance(), 36, 1, 1 / 0.00133322},
        {"vacuum Pa", GasVacLevel_T::Instance(), 32, 1, 0.133322},
        {"small length um", SmallLength_T::Instance(), 18, 10000, 1},
        {"small length squared um2", SmallLength_Sqr_T::Instance(), 18, 1e8, 1},
        {"inverse small length", SmallLength_Inv_T::Instance(), 18, 1, 10000},
        {"height m", Height_T::Instance(), 24, 100, 2.54},
        {"force N", Force_T::Instance(), 44, 1, 4.44822216},
        {"log pressure kPa", GasLogPressure_T::Instance(), 32, std::log10(760.0), std::log10(101.325024)},
        {"ln pressure mbar", GasLnPressure_T::Instance(), 33, std::log(760.0), std::log(760 * 1.333224)},
        {"sqrt pressure kPa", GasSqrtPressure_T::Instance(), 32, std::sqrt(760.0), std::sqrt(101.325024)},
        {"log amount mmol", GasLogAmountAdsorbed_T::Instance(), 26, 2, 2 + std::log10(0.04461477373617499)},
        {"amount umol", GasAmountAdsorbed_T::Instance(), 28, 1, 44.614773736174996},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        double shown = c.type.FromInternal(c.internal, c.code);
        EXPECT_NEAR(shown, c.shown, Tolerance(c.shown));
        EXPECT_NEAR(c.type.ToInternal(shown, c.code), c.internal, Tolerance(c.internal));
    }
    // The exact product, as the table holds it.
    EXPECT_EQ(GasPressure_T::Instance().FromInternal(760, 32), 760 * 0.1333224);
}

TEST(UnitsTypes, MissingCodesAndFixedTypes)
{
    const CUnitsType& inv = Pressure_Inv_T::Instance();
    EXPECT_EQ(inv.FromInternal(3.5, 22), 3.5);
    EXPECT_EQ(inv.ToInternal(3.5, 22), 3.5);
    EXPECT_EQ(inv.GetFactor(22), 1.0);
    EXPECT_TRUE(inv.GetUnitText(22, true).IsEmpty());
    // The vacuum level lacks atm.
    EXPECT_EQ(GasVacLevel_T::Instance().FromInternal(5, 35), 5);
    EXPECT_TRUE(GasVacLevel_T::Instance().GetUnitText(35, true).IsEmpty());

    for (int16_t code : {int16_t(0), int16_t(32), int16_t(32765), int16_t(32767)}) {
        EXPECT_EQ(Percentage_T::Instance().FromInternal(42, code), 42);
        EXPECT_EQ(Time_Minutes_T::Instance().GetUnitText(code, true).Text(), u"min");
    }
}

TEST(UnitsTypes, TextsComeFromTheResources)
{
    EXPECT_EQ(GasPressure_T::Instance().GetUnitText(32, true).Text(), u"kPa");
    EXPECT_EQ(AbsTemp_T::Instance().GetUnitText(53, true).Text(), u"°C");
    EXPECT_EQ(AbsTemp_T::Instance().GetUnitText(54, false).Text(), u"Kelvin");
    // Logarithmic types carry no text.
    EXPECT_TRUE(GasLogPressure_T::Instance().GetUnitText(34, true).IsEmpty());
}

TEST(UnitsTypes, RegistryHoldsEveryTypeOnceWithDistinctNamesPerType)
{
    const CUnitsControlTable& reg = GetUnitsRegistry();
    // The catalogue comes first; tests may register probe types after it.
    ASSERT_GE(reg.GetCount(), 83);
    std::set<uint16_t> ids;
    for (uint16_t i = 0; i < 83; ++i) {
        const SUnitsControlEntry& e = reg[i];
        EXPECT_TRUE(ids.insert(e.typeId).second) << e.typeId;
        EXPECT_TRUE(e.typeId >= 100 && e.typeId <= 186);
        std::set<std::u16string> names;
        int rows = 0;
        for (const SUnitRow* r = e.units; r->code != NUnitCodes::End; ++r, ++rows) {
            EXPECT_LE(rows, 10);
            if (!e.key.IsEmpty()) {
                EXPECT_TRUE(names.insert(LoadUnitsText(r->nameTextId).Text()).second) << e.typeId << " " << r->code;
            }
        }
        EXPECT_GT(rows, 0) << e.typeId;
    }
    for (uint16_t unused : {153, 160, 167, 173})
        EXPECT_EQ(ids.count(unused), 0u);
    // An index outside the registry reads the default entry.
    EXPECT_EQ(reg[reg.GetCount()].typeId, 100);
}

namespace {
class ProbeType : public CUnitsType {
public:
    ProbeType(uint16_t id, const SUnitRow* table, uint16_t fixed) : CUnitsType(id, table, CStr(u"Probe"), 0, fixed) {}
};
} // namespace

TEST(UnitsTypes, RegisteringATypeIdAgainKeepsTheFirstEntry)
{
    static const SUnitRow table[] = {{1, 1100, 1100, 99, 0}, {NUnitCodes::End, 1100, 1100, 1, 0}};
    const uint16_t before = GetUnitsRegistry().GetCount();
    ProbeType again(GasPressure_T::Instance().GetTypeId(), table, 1);
    EXPECT_TRUE(again.IsSameType(GasPressure_T::Instance()));
    EXPECT_FALSE(again.IsFixed());
    EXPECT_TRUE(again.GetKey().Text() == u"GasPressure");
    EXPECT_EQ(again.FromInternal(760, 35), 1);
    EXPECT_EQ(GetUnitsRegistry().GetCount(), before);
}

TEST(UnitsTypes, HandlesCompareByTypeId)
{
    CUnitsType a = SmallLength_T::Instance();
    CUnitsType b(SmallLength_T::Instance());
    EXPECT_TRUE(a.IsSameType(b));
    EXPECT_FALSE(a.IsSameType(SmallLength_Sqr_T::Instance()));
    EXPECT_EQ(SmallLength_Sqr_T::Instance().FromInternal(1, 0), 0.01);
}

TEST(UnitsList, KeepsOrderWithoutRepeats)
{
    const CUnitsType& a = GasAmountAdsorbed_T::Instance();
    const CUnitsType& b = GasPressureInv_T::Instance();
    CUnitsList two = MakeUnitsListOfTwo(a, b);
    ASSERT_EQ(two.GetCount(), 2);
    EXPECT_TRUE(two.GetAt(0).IsSameType(b));
    EXPECT_TRUE(two.GetAt(1).IsSameType(a));
    CUnitsList copy(two);
    EXPECT_TRUE(copy.GetAt(0).IsSameType(b));
    EXPECT_TRUE(copy.GetAt(1).IsSameType(a));
    copy.Add(a);
    EXPECT_EQ(copy.GetCount(), 2);
    EXPECT_EQ(copy.GetAt(5).GetTypeId(), 100);
    EXPECT_EQ(MakeUnitsListOfTwo(a, a).GetCount(), 1);
    copy = copy;
    EXPECT_EQ(copy.GetCount(), 2);

    CUnitsList empty, onlyA(a), empty2;
    EXPECT_TRUE(empty.IsSubsetOf(empty2));
    EXPECT_FALSE(empty.IsSubsetOf(onlyA));
    EXPECT_FALSE(onlyA.IsSubsetOf(empty));
    EXPECT_TRUE(onlyA.IsSubsetOf(two));
    EXPECT_FALSE(two.IsSubsetOf(onlyA));
    EXPECT_TRUE(onlyA.IsOnly(a));
    EXPECT_FALSE(two.IsOnly(a));
    CUnitsList invalid(InvalidUnits_T::Instance());
    EXPECT_EQ(invalid.GetCount(), 1);
}

} // namespace units_types_test
