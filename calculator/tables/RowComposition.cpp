// The typed values of a table row as library inputs.
#include <algorithm>

#include "calculator/shell/FluidLibrary.h"
#include "calculator/substance/PropertyEvaluation.h"
#include "calculator/tables/GeneratorSteps.h"
#include "calculator/tables/TableModel.h"

namespace praxol::PropertyCode {

// Turns the values typed for one phase of a row, held in RowValues in the units shown, into the
// library's inputs. The composition comes first because it settles MolarMass, by which density,
// energy, enthalpy and entropy are then scaled. For a single component, EnteredStateHint may
// finally replace the typed temperature and density. An index out of range returns with the
// outputs untouched.
void ApplyRowComposition(double& T, double& p, double& D, double& e, double& h, double& s, double& q,
                         Composition& rowComposition, int16_t phase, int32_t row)
{
    if (CurrentTable < 1 || CurrentTable > MaxTables || phase < 0 || phase > 2 || row < 0)
        return;
    const TableState& t = Tables[static_cast<size_t>(CurrentTable)];
    EnsureRowBuffer(row);
    auto value = [row, phase](int code) { return RowValues.Value(row, phase, code); };
    const int n = std::clamp<int>(ComponentCount, 0, MaxComponents);
    double sum = 0;
    for (int i = 1; i <= n; ++i) {
        const double x = value(ComponentSlot(CompositionCode, 0, i));
        rowComposition[static_cast<size_t>(i - 1)] = x;
        sum += x;
    }
    // An all-zero composition is not converted, since it has no fractions to work from.
    if (sum > 0 && t.massFractions) {
        Composition moles{};
        PX_CALL(PxMassToMoleFractions, rowComposition.data(), moles.data(), &MolarMass);
        for (int i = 1; i <= n; ++i)
            rowComposition[static_cast<size_t>(i - 1)] = moles[static_cast<size_t>(i - 1)];
    }
    // With a mass of 1 the scaling by M below changes nothing; this also replaces the mass the
    // conversion above stored.
    if (!t.massBasis) {
        MolarMass = 1.0;
    } else if (sum > 0) {
        PX_CALL(PxMolarMass, rowComposition.data(), &MolarMass);
    } else {
        Composition z = BulkComposition;
        PX_CALL(PxMolarMass, z.data(), &MolarMass);
    }
    const double M = MolarMass;
    const auto& u = t.unitSet;
    T = Generator::ShownToKelvin(value(TemperatureCode), u[kFactorT], u[kOffsetT]);
    // The offset is in shown units, so it is added before dividing: 4 with offset 1 and factor
    // 0.01 gives 500.
    p = (value(PressureCode) + u[kOffsetP]) / u[kFactorP];
    D = value(DensityCode) / u[kFactorD] / M;
    // A volume counts only where density is zero, and is then flagged as an entered density. With
    // factor 1 and M 20, volume 0.5 gives 1 / 10 = 0.1, as density 2 does.
    if (D == 0) {
        const double v = u[kFactorD] * value(VolumeCode) * M;
        if (v != 0) {
            D = 1 / v;
            EnteredDensity[static_cast<size_t>(phase)] = 1;
        }
    }
    e = value(EnergyCode) / u[kFactorE] * M;
    h = value(EnthalpyCode) / u[kFactorE] * M;
    s = value(EntropyCode) / u[kFactorS] * M;
    q = value(QualityCode);

    if (ComponentCount != 1)
        return;
    if (EnteredStateHint == 4) {
        Composition z = BulkComposition;
        PxText herr(255, LibErrorText);
        PX_CALL(PxCriticalPoint, z.data(), &T, &CritP, &D, &LibErrorNumber, herr.Buffer(), herr.Length());
        LibErrorText = herr.Text();
        // The found values now count as typed ones, and the hint is used up.
        EnteredTemperature[0] = 1;
        EnteredDensity[0] = 1;
        EnteredStateHint = 0;
    } else if (EnteredStateHint == 5 || EnteredStateHint == 6) {
        px_int component = 1;
        double wmm = 0, Tnbp = 0, Zc = 0, acf = 0, dip = 0, Rgas = 0;
        PX_CALL(PxFluidInfo, &component, &wmm, &T, &Tnbp, &CritT, &CritP, &CritD, &Zc, &acf, &dip, &Rgas);
        EnteredTemperature[0] = 1;
        // Unlike hint 4, these leave a hint standing: 5 becomes 1 and 6 becomes 2, beside the
        // temperature just filled in.
        EnteredStateHint = EnteredStateHint == 5 ? 1 : 2;
    }
}

} // namespace praxol::PropertyCode
