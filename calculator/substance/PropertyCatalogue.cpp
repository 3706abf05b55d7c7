// The property catalogue: caption, two-phase behaviour, unit dimension and
// selection tab of every property code.
#include "calculator/shell/UnitText.h"
#include "calculator/shell/State.h"
#include "calculator/substance/PropertyCode.h"

namespace praxol::PropertyCode {

namespace {

// One row of the catalogue. The code is not stored here: it follows from the row's position and is
// written through the pointer when the names are built.
struct PropertyEntry {
    const char* caption;
    // Decides how TwoPhaseBulk combines the liquid and vapour values: 0 gives no bulk value
    // between the phases, 2 averages the reciprocals (density), and the other classes are averaged
    // linearly.
    int16_t phaseClass;
    // Index of the unit dimension. TwoPhaseBulk also reads it: on a mass basis, dimensions 3 to 7
    // and 12 are weighted by the mass quality instead of the molar one.
    int16_t dimension;
    int16_t tab;
    int16_t* code;
};

// The order is the numbering: Temperature becomes code 1, Pressure 2, Density 3, and the last row
// here 74. A row inserted in the middle shifts every later code, so code elsewhere must use the
// code variables and not literal numbers. An "&" marks the letter that serves as the caption's
// access key.
const PropertyEntry kProperties[] = {
    {"&Temperature", 1, 1, 1, &TemperatureCode},
    {"&Pressure", 1, 2, 1, &PressureCode},
    {"&Density", 2, 3, 1, &DensityCode},
    {"&Volume", 1, 4, 1, &VolumeCode},
    {"Int. &Energy", 1, 6, 1, &EnergyCode},
    {"Ent&halpy", 1, 6, 1, &EnthalpyCode},
    {"E&ntropy", 1, 7, 1, &EntropyCode},
    {"Cv", 0, 7, 1, &CvCode},
    {"Cp", 0, 7, 1, &CpCode},
    {"Cp&0", 3, 7, 1, &Cp0Code},
    {"Cp/Cv", 0, 13, 1, &CpCvCode},
    {"Csat", 0, 7, 1, &CsatCode},
    {"So&und Speed", 0, 8, 1, &SoundSpeedCode},
    {"Comp. &Factor", 1, 13, 1, &CompFactorCode},
    {"&Joule-Thom.", 0, 14, 1, &JouleThomsonCode},
    {"&Quality", 4, 12, 1, &QualityCode},
    {"&2nd Virial Coef.", 3, 4, 1, &VirialBCode},
    {"&3rd Virial Coef.", 3, 5, 1, &VirialCCode},
    {"Helmholt&z", 1, 6, 1, &HelmholtzCode},
    {"Gibbs", 1, 6, 1, &GibbsCode},
    {"Heat of Vapor.", -3, 6, 1, &HeatOfVaporizationCode},
    {"Fu&gacity", -3, 2, 1, &FugacityCode},
    {"Fugacity Coef.", 3, 13, 1, &FugacityCoefficientCode},
    {"K value", -3, 13, 1, &KValueCode},
    {"Molar Mass", 3, 13, 1, &MolarMassCode},
    {"&Therm. Cond.", 0, 10, 2, &ThermalConductivityCode},
    {"&Viscosity", 0, 9, 2, &ViscosityCode},
    {"Ki&n. Viscosity", 0, 17, 2, &KinematicViscosityCode},
    {"Therm. &Diff.", 0, 17, 2, &ThermalDiffusivityCode},
    {"&Prandtl", 0, 13, 2, &PrandtlCode},
    {"Sur&f. Tension", -3, 11, 2, &SurfaceTensionCode},
    {"Di&elec. Const.", 0, 13, 2, &DielectricConstantCode},
    {"Isothrm. Co&mpress.", 0, 16, 3, &IsothermalCompressibilityCode},
    {"Vol. E&xpansivity", 0, 15, 3, &VolumeExpansivityCode},
    {"Ise&ntropic Expansion", 0, 13, 3, &IsentropicExpansionCode},
    {"Isothermal Expansion", 0, 13, 3, &IsothermalExpansionCode},
    {"Adi. Compr&ess.", 0, 16, 3, &AdiabaticCompressibilityCode},
    {"Adi. Bulk Modulus", 0, 2, 3, &AdiabaticBulkModulusCode},
    {"Isothrm. Bulk Modulus", 0, 2, 3, &IsothermalBulkModulusCode},
    {"Iso. Thrott. Coe&f.", 0, 4, 3, &IsothermalThrottlingCode},
    {"Gruneisen", 0, 13, 3, &GruneisenCode},
    {"d&p/d(rho) [T]", 0, 18, 3, &DpDrhoCode},
    {"&d^2p/d(rho)^2 [T]", 0, 19, 3, &D2pDrho2Code},
    {"dp/d&T [rho]", 0, 20, 3, &DpDTCode},
    {"dp/dT [sat]", -3, 20, 3, &DpDTSatCode},
    {"dh/d&Z [sat]", -3, 6, 3, &DhDZSatCode},
    {"d(rho)/dT [p]", 0, 21, 3, &DrhoDTCode},
    {"d(r&ho)/dp [T]", 0, 22, 3, &DrhoDpCode},
    {"dB/dT", 3, 23, 3, &DBDTCode},
    {"dh/dT [rho]", 0, 7, 3, &DhDTrhoCode},
    {"dh/dT [p]", 0, 7, 3, &DhDTpCode},
    {"dh/d(rho) [T]", 0, 24, 3, &DhDrhoTCode},
    {"dh/d(rho) [p]", 0, 24, 3, &DhDrhopCode},
    {"dh/dp [T]", 0, 25, 3, &DhDpTCode},
    {"dh/dp [rho]", 0, 25, 3, &DhDprhoCode},
    {"-1/&T", 1, 15, 4, &InverseTemperatureCode},
    {"(Z - &1)/rho", 1, 4, 4, &ZMinusOneCode},
    {"E&xergy", 1, 6, 4, &ExergyCode},
    {"Spec. Heat I&nput", 0, 6, 4, &SpecificHeatInputCode},
    {"Cv&2phase", 1, 7, 4, &Cv2PhaseCode},
    {"&Fpv", 0, 13, 4, &FpvCode},
    {"Crit. Flo&w Fact.", 0, 13, 4, &CriticalFlowFactorCode},
    {"&p = p(T,rho)", -3, 2, 4, &PTRhoCode},
    {"&h = h(T,rho)", -3, 6, 4, &HTRhoCode},
    {"s = s(T,rho)", -3, 7, 4, &STRhoCode},
    {"a = a(T,rho)", -3, 6, 4, &ATRhoCode},
    {"&g = g(T,rho)", -3, 6, 4, &GTRhoCode},
    {"&Z = Z(T,rho)", -3, 13, 4, &ZTRhoCode},
    {"Int&ernal Pressure", 1, 2, 4, &InternalPressureCode},
    {"I&deal Gas Density", -3, 3, 4, &IdealGasDensityCode},
    {"I&deal Gas Enthalpy", -3, 6, 4, &IdealGasEnthalpyCode},
    {"I&deal Gas Entropy", -3, 7, 4, &IdealGasEntropyCode},
    {"I&deal Gas Gibbs", -3, 6, 4, &IdealGasGibbsCode},
    {"Ideal Gas Helmholt&z", -3, 6, 4, &IdealGasHelmholtzCode},
};

// Keeps the four parallel arrays in step for one code; a code that skipped this would be left
// without its class or dimension.
void Store(int16_t code, const std::string& caption, int16_t phaseClass, int16_t dimension, int16_t tab)
{
    PropertyCaption[code] = caption;
    PropertyPhaseClass[code] = phaseClass;
    PropertyDimension[code] = dimension;
    PropertyGroup[code] = tab;
}

} // namespace

// Hands out codes from 1 upwards in three runs: the table, the comment columns, then the
// composition. Code that uses a property's code variable depends on this having run.
void BuildPropertyNames()
{
    int16_t code = 0;
    for (const PropertyEntry& e : kProperties) {
        ++code;
        Store(code, e.caption, e.phaseClass, e.dimension, e.tab);
        *e.code = code;
    }
    // The first column is plain "Comment" and later ones carry their number, as in "Comment #2".
    // Their class 3 makes TwoPhaseBulk treat them linearly, which keeps a mark that is equal in
    // both phases.
    for (int n = 1; n <= CommentColumns; ++n) {
        ++code;
        Store(code, n == 1 ? "Comment" : "Comment #" + std::to_string(n), 3, -13, 1);
        CommentColumnCode[n] = code;
    }
    // Composition must stay the last code. ComponentSlot places the second and later components
    // directly after PropertyCodeCount, so only then do the fractions form one unbroken run from
    // CompositionCode, which TwoPhaseBulk tests as a range.
    ++code;
    Store(code, "Co&mposition", 1, 13, 1);
    CompositionCode = code;
    PropertyCodeCount = code;
    if (CompositionCode == 0)
        CompositionCode = 2;
    // Runs once all captions are stored, so comment and composition captions are converted as
    // well. The display order starts out equal to the code order.
    for (int c = 1; c <= PropertyCodeCount; ++c) {
        PropertyCaption[c] = Graphics::DisplayUnitText(PropertyCaption[c]);
        PropertyPosition[c] = static_cast<int16_t>(c);
    }
    // Temperature, pressure and density are selected at the start, as the first three rows of the
    // table.
    for (int c = 1; c <= 3; ++c)
        PropertySelected[c] = 1;
}

} // namespace praxol::PropertyCode
