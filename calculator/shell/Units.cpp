// Unit conversion and the display units.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <initializer_list>

#include "calculator/shell/UnitText.h"
#include "calculator/shell/AsciiCase.h"
#include "calculator/shell/GeneralCode.h"
#include "calculator/shell/Library.h"
#include "calculator/shell/State.h"
#include "calculator/shell/FluidLibrary.h"
#include "calculator/shell/SubstanceValues.h"

namespace praxol::GeneralCode {

namespace {

// The conversion constants (InitUnitConstants); SI base per named unit.
struct Constants {
    double c0 = 273.15, f0 = 459.67, r = 5.0 / 9.0, hour = 3600, atm = 0.101325, bar = 0.1, g = 9.80665,
           inch = 0.0254, foot = 0.3048, lbm = 0.45359237, mmHg = 0.101325 / 760, inH2O = 0.000249082,
           cal = 4.184, btu = 0, lbf = 0, psi = 0, in3 = 1.6387064e-5, ft3 = 0, gal = 0, ftlbf = 0, hp = 0,
           lbfPerFt = 0;
};
Constants k;

struct Entry {
    std::string_view name;
    double factor;
};

bool Lookup(std::initializer_list<Entry> list, std::string_view name, double& factor)
{
    for (const Entry& e : list)
        if (e.name == name) {
            factor = e.factor;
            return true;
        }
    return false;
}

std::string Normalized(std::string_view text)
{
    std::string s = Graphics::PlainUnitText(text);
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return Ascii::Upper(s.substr(first, s.find_last_not_of(' ') - first + 1));
}

// Critical point of the current composition; zeros without a substance.
void CriticalPoint(double& Tc, double& pc, double& Dc)
{
    Tc = pc = Dc = 0;
    if (ComponentCount <= 0)
        return;
    px_int ierr = 0;
    PxText herr(255);
    PX_CALL(PxCriticalPoint, BulkComposition.data(), &Tc, &pc, &Dc, &ierr, herr.Buffer(), herr.Length());
}

double MolarMassForUnits() { return ConvertingTableColumn ? TableMolarMass : 1.0; }

// One pass: e = +1 from `name` to the reference unit, e = -1 back. `known`
// is cleared when the dimension does not list the name (the value then
// passes with factor 1).
double Pass(double v, const std::string& dim, std::string name, int e, bool& known)
{
    known = true;
    const double M = MolarMassForUnits();
    const double R = GasConstant;
    double f = 1;
    auto scale = [&](double factor) { return e > 0 ? v * factor : v / factor; };

    if (dim == "T") {
        if (name == "K")
            return v;
        if (name == "C")
            return v + e * k.c0;
        if (name == "F")
            return e > 0 ? (v + k.f0) * k.r : v / k.r - k.f0;
        if (name == "R")
            return scale(k.r);
        if (name == "T/TC") {
            double Tc, pc, Dc;
            CriticalPoint(Tc, pc, Dc);
            return Tc == 0 ? v : scale(Tc);
        }
        known = false;
        return v;
    }
    if (dim == "P") {
        int marker = 0;  // 1 gauge, 2 vacuum
        for (std::string_view m : {"GAUGE", "_G"})
            if (auto at = name.find(m); at != std::string::npos && !marker) {
                name.resize(at);
                marker = 1;
            }
        if (auto at = name.find("VACM"); at != std::string::npos && !marker) {
            name.resize(at);
            marker = 2;
        }
        while (!name.empty() && name.back() == ' ')
            name.pop_back();
        if (name == "PSIG")
            return e > 0 ? k.atm + v * k.psi : (v - k.atm) / k.psi;
        if (name == "P/PC") {
            double Tc, pc, Dc;
            CriticalPoint(Tc, pc, Dc);
            f = pc / 1000;
            if (f == 0)
                return v;
        } else if (!Lookup({{"PA", 1e-6}, {"KPA", 1e-3}, {"MPA", 1}, {"GPA", 1e3}, {"BAR", k.bar},
                            {"KBAR", 1000 * k.bar}, {"ATM", k.atm}, {"KG/CM^2", 0.0980665},
                            {"KGF/CM^2", 0.0980665}, {"ATA", 0.0980665}, {"AT", 0.0980665},
                            {"ATMA", 0.0980665}, {"PSIA", k.psi}, {"PSI", k.psi}, {"LBF/FT^2", k.psi / 144},
                            {"PSF", k.psi / 144}, {"TORR", k.mmHg}, {"MMHG", k.mmHg}, {"CMHG", 10 * k.mmHg},
                            {"INHG", 25.4 * k.mmHg}, {"INH2O", k.inH2O}},
                           name, f)) {
            f = 1;
            known = false;
        }
        if (marker == 1)
            return e > 0 ? v * f + k.atm : (v - k.atm) / f;
        if (marker == 2)
            return e > 0 ? k.atm - v * f : (k.atm - v) / f;
        return scale(f);
    }
    if (dim == "D") {
        const double lbft3 = k.lbm / k.ft3;                // kg/m3 per lbm/ft3
        const double slug = k.g * k.lbm / k.foot;          // kg
        const double lbgal = k.lbm / k.gal;                // kg/m3 per lbm/gal
        if (name == "D/DC" || name == "V/VC") {
            double Tc, pc, Dc;
            CriticalPoint(Tc, pc, Dc);
            if (Dc == 0)
                return v;
            return name == "V/VC" ? Dc / v : scale(Dc);
        }
        if (Lookup({{"MOL/L", 1}, {"MOL/DM^3", 1}, {"KMOL/M^3", 1}, {"MOL/CC", 1000}, {"MOL/CM^3", 1000},
                    {"MOL/M^3", 1e-3}, {"KG/M^3", 1 / M}, {"KG/L", 1000 / M}, {"KG/DM^3", 1000 / M},
                    {"G/L", 1 / M}, {"G/DM^3", 1 / M}, {"G/CM^3", 1000 / M}, {"G/CC", 1000 / M},
                    {"G/ML", 1000 / M}, {"LB/FT^3", lbft3 / M}, {"LBM/FT^3", lbft3 / M},
                    {"LBMOL/FT^3", lbft3}, {"SLUG/FT^3", slug / k.ft3 / M}, {"LBM/GAL", lbgal / M},
                    {"LB/GAL", lbgal / M}},
                   name, f))
            return scale(f);
        // Specific volumes: the reciprocal of the matching density, the same
        // in both directions.
        if (Lookup({{"L/MOL", 1}, {"DM^3/MOL", 1}, {"M^3/KMOL", 1}, {"CC/MOL", 1000}, {"CM^3/MOL", 1000},
                    {"ML/MOL", 1000}, {"M^3/MOL", 1e-3}, {"M^3/KG", 1 / M}, {"L/KG", 1000 / M},
                    {"DM^3/KG", 1000 / M}, {"CM^3/G", 1000 / M}, {"CC/G", 1000 / M}, {"ML/G", 1000 / M},
                    {"DM^3/G", 1 / M}, {"FT^3/LB", lbft3 / M}, {"FT^3/LBM", lbft3 / M}, {"FT^3/LBMOL", lbft3},
                    {"FT^3/SLUG", slug / k.ft3 / M}},
                   name, f))
            return f / v;
        known = false;
        return v;
    }
    if (dim == "S") {
        const double btuR = k.btu * 1000 / (k.lbm * 1000 * k.r);  // J/(g K) per Btu/(lbm R)
        const double ftlbfR = k.ftlbf / (k.lbm * 1000 * k.r);
        if (name == "/R" || name == "CP/R")
            return e > 0 ? v * R / 1000 : v * 1000 / R;
        if (Lookup({{"KJ/KMOL-K", 1}, {"J/MOL-K", 1}, {"KJ/MOL-K", 1000}, {"J/G-K", M}, {"KJ/KG-K", M},
                    {"J/KG-K", M / 1000}, {"BTU/LB-R", btuR * M}, {"BTU/LBM-R", btuR * M}, {"BTU/LBM-F", btuR * M},
                    {"BTU/LB-F", btuR * M}, {"BTU/LBMOL-F", btuR}, {"BTU/LBMOL-R", btuR}, {"CAL/G-C", k.cal * M},
                    {"CAL/G-K", k.cal * M}, {"KCAL/KG-K", k.cal * M}, {"KCAL/KG-C", k.cal * M},
                    {"CAL/MOL-C", k.cal}, {"CAL/MOL-K", k.cal}, {"FT-LBF/LBMOL-F", ftlbfR},
                    {"FT-LBF/LBMOL-R", ftlbfR}},
                   name, f))
            return scale(f);
        known = false;
        return v;
    }
    if (dim == "H") {
        const double btuLbm = k.btu * 1000 / (k.lbm * 1000);  // J/g per Btu/lbm
        if (name == "/RTC") {
            double Tc, pc, Dc;
            CriticalPoint(Tc, pc, Dc);
            if (Tc == 0)
                return v;
            return e > 0 ? v * R * Tc / 1000 : v * 1000 / (R * Tc);
        }
        if (Lookup({{"KJ/KMOL", 1}, {"J/MOL", 1}, {"KJ/MOL", 1000}, {"MJ/MOL", 1e6}, {"J/G", M}, {"KJ/KG", M},
                    {"M^2/S^2", M / 1000}, {"FT^2/S^2", k.foot * k.foot * M / 1000}, {"KCAL/KMOL", k.cal},
                    {"CAL/MOL", k.cal}, {"KCAL/KG", k.cal * M}, {"CAL/G", k.cal * M}, {"BTU/LB", btuLbm * M},
                    {"BTU/LBM", btuLbm * M}, {"BTU/LBMOL", btuLbm}},
                   name, f))
            return scale(f);
        known = false;
        return v;
    }
    if (dim == "W") {
        if (name == "M^2/S^2")  // a speed squared: the root on the way in, the square on the way out
            return e > 0 ? std::sqrt(std::fabs(v)) : v * v;
        if (Lookup({{"M/S", 1}, {"CM/S", 0.01}, {"KM/H", 1000 / k.hour}, {"FT/S", k.foot}, {"IN/S", k.inch},
                    {"MPH", 1609.344 / k.hour}, {"MILE/H", 1609.344 / k.hour}, {"KNOT", 0.51444444},
                    {"MACH", std::sqrt(3470559.6191 / 28.95853816)}},
                   name, f))
            return scale(f);
        known = false;
        return v;
    }
    if (dim == "U") {
        const double lbmFtS = k.lbm / k.foot;
        if (Lookup({{"KG/M-S", 1}, {"PA-S", 1}, {"MPA-S", 1e-3}, {"UPA-S", 1e-6}, {"POISE", 0.1},
                    {"G/CM-S", 0.1}, {"CPOISE", 1e-3}, {"CENTIPOISE", 1e-3}, {"MPOISE", 1e-4},
                    {"MILLIPOISE", 1e-4}, {"UPOISE", 1e-7}, {"MICROPOISE", 1e-7}, {"LB/FT-S", lbmFtS},
                    {"LBM/FT-S", lbmFtS}, {"LBF-S/FT^2", k.lbf / (k.foot * k.foot)},
                    {"LB/FT-H", lbmFtS / k.hour}, {"LBM/FT-H", lbmFtS / k.hour}},
                   name, f))
            return scale(f);
        known = false;
        return v;
    }
    if (dim == "K") {
        const double lbmFt = k.lbm * k.foot / k.r * 1000;
        if (Lookup({{"MW/M-K", 1}, {"W/M-K", 1000}, {"G-CM/S^3-K", 1e-2}, {"KG-M/S^3-K", 1000},
                    {"CAL/S-CM-K", k.cal * 1e5}, {"KCAL/HR-M-K", k.cal * 1e6 / k.hour}, {"LB-FT/S^3-F", lbmFt},
                    {"LBM-FT/S^3-F", lbmFt}, {"LBF/S-F", k.lbf / k.r * 1000},
                    {"BTU/H-FT-F", k.btu * 1e6 / (k.hour * k.foot * k.r)},
                    {"BTU-IN/H-FT^2-F", k.btu * 1e6 * k.inch / (k.hour * k.foot * k.foot * k.r)}},
                   name, f))
            return scale(f);
        known = false;
        return v;
    }
    if (dim == "JT") {
        if (Lookup({{"K/MPA", 1}, {"K/KPA", 1000}, {"K/PA", 1e6}, {"C/ATM", 1 / k.atm}, {"C/BAR", 1 / k.bar},
                    {"F/PSI", k.r / k.psi}},
                   name, f))
            return scale(f);
        known = false;
        return v;
    }
    const double mile = 1609.344, yard = 0.9144;
    if (dim == "L") {
        if (Lookup({{"M", 1}, {"METER", 1}, {"DM", 0.1}, {"CM", 0.01}, {"MM", 1e-3}, {"KM", 1000},
                    {"IN", k.inch}, {"INCH", k.inch}, {"FT", k.foot}, {"FOOT", k.foot}, {"YD", yard},
                    {"YARD", yard}, {"MI", mile}, {"MILE", mile}, {"LIGHT YEAR", 9.4607304725808e15},
                    {"ANGSTROM", 1e-10}, {"FATHOM", 6 * k.foot}, {"MIL", k.inch / 1000}, {"ROD", 16.5 * k.foot},
                    {"PARSEC", 3.0856775814913673e16}},
                   name, f))
            return scale(f);
        known = false;
        return v;
    }
    if (dim == "A") {
        if (Lookup({{"M^2", 1}, {"METER^2", 1}, {"CM^2", 1e-4}, {"MM^2", 1e-6}, {"KM^2", 1e6},
                    {"IN^2", k.inch * k.inch}, {"INCH^2", k.inch * k.inch}, {"FT^2", k.foot * k.foot},
                    {"FOOT^2", k.foot * k.foot}, {"YD^2", yard * yard}, {"YARD^2", yard * yard},
                    {"MI^2", mile * mile}, {"MILE^2", mile * mile}, {"ACRE", 4046.8564224}, {"BARN", 1e-28},
                    {"HECTARE", 1e4}},
                   name, f))
            return scale(f);
        known = false;
        return v;
    }
    if (dim == "V") {
        if (Lookup({{"M^3", 1}, {"METER^3", 1}, {"CM^3", 1e-6}, {"LITER", 1e-3}, {"L", 1e-3}, {"DM^3", 1e-3}, {"IN^3", k.in3},
                    {"INCH^3", k.in3}, {"FT^3", k.ft3}, {"FOOT^3", k.ft3}, {"YD^3", 27 * k.ft3},
                    {"YARD^3", 27 * k.ft3}, {"GAL", k.gal}, {"GALLON", k.gal}, {"QT", k.gal / 4},
                    {"QUART", k.gal / 4}, {"PT", k.gal / 8}, {"PINT", k.gal / 8}, {"CUP", k.gal / 16},
                    {"OUNCE", k.gal / 128}, {"TBSP", k.gal / 256}, {"TABLESPOON", k.gal / 256},
                    {"TSP", k.gal / 768}, {"TEASPOON", k.gal / 768}, {"CORD", 128 * k.ft3},
                    {"BARREL", 42 * k.gal}, {"BOARD FOOT", 144 * k.in3}, {"BUSHEL", 2150.42 * k.in3}},
                   name, f))
            return scale(f);
        known = false;
        return v;
    }
    if (dim == "M") {
        if (Lookup({{"KG", 1}, {"G", 1e-3}, {"MG", 1e-6}, {"LB", k.lbm}, {"LBM", k.lbm}, {"GRAIN", 6.479891e-5},
                    {"SLUG", k.g * k.lbm / k.foot}, {"TON", 2000 * k.lbm}, {"TONNE", 1000}},
                   name, f))
            return scale(f);
        known = false;
        return v;
    }
    if (dim == "F") {
        if (Lookup({{"N", 1}, {"NEWTON", 1}, {"MN", 1e-3}, {"KGF", k.g}, {"DYN", 1e-5}, {"DYNE", 1e-5},
                    {"LBF", k.lbf}, {"POUNDAL", k.lbm * k.foot}, {"OZF", k.lbf / 16}},
                   name, f))
            return scale(f);
        known = false;
        return v;
    }
    if (dim == "E") {
        if (Lookup({{"J", 1}, {"JOULE", 1}, {"KJ", 1000}, {"MJ", 1e6}, {"KW-H", 3.6e6}, {"CAL", k.cal},
                    {"KCAL", 1000 * k.cal}, {"ERG", 1e-7}, {"BTU", 1000 * k.btu}, {"FT-LBF", k.ftlbf}},
                   name, f))
            return scale(f);
        known = false;
        return v;
    }
    if (dim == "Q") {
        const double btu = 1000 * k.btu;
        if (Lookup({{"WATT", 1}, {"W", 1}, {"KW", 1000}, {"KWATT", 1000}, {"BTU/S", btu}, {"BTU/MIN", btu / 60},
                    {"BTU/H", btu / k.hour}, {"CAL/S", k.cal}, {"KCAL/S", 1000 * k.cal}, {"CAL/MIN", k.cal / 60},
                    {"KCAL/MIN", 1000 * k.cal / 60}, {"FT-LBF/S", k.ftlbf}, {"FT-LBF/MIN", k.ftlbf / 60},
                    {"FT-LBF/H", k.ftlbf / k.hour}, {"HP", k.hp}},
                   name, f))
            return scale(f);
        known = false;
        return v;
    }
    if (dim == "N") {
        if (Lookup({{"N/M", 1}, {"MN/M", 1e-3}, {"DYN/CM", 1e-3}, {"DYNE/CM", 1e-3}, {"LBF/FT", k.lbfPerFt}}, name,
                   f))
            return scale(f);
        known = false;
        return v;
    }
    known = false;
    return v;
}

} // namespace

void InitUnitConstants()
{
    k = Constants{};
    k.cal = SteamBtuCal ? 4.1868 : 4.184;
    k.btu = k.cal * k.lbm * k.r;  // kJ
    k.lbf = k.g * k.lbm;
    k.psi = k.lbm / k.inch / k.inch * k.g / 1e6;
    k.ft3 = k.foot * k.foot * k.foot;
    k.gal = 231 * k.in3;
    k.ftlbf = k.lbf * k.foot;
    k.hp = 550 * k.ftlbf;
    k.lbfPerFt = k.lbf / k.foot;
}

namespace {

// The model's temperature (K) at an elevation (m).
double ModelTemperatureAt(double elevation) { return 293 - 0.0065 * elevation; }

} // namespace

bool AirAtElevation(double elevation) { return ModelTemperatureAt(elevation) > 0; }

double BarometricPressureAt(double elevation)
{
    const double standard = 1000 * k.atm;  // kPa
    return AirAtElevation(elevation) ? standard * std::pow(ModelTemperatureAt(elevation) / 293, 5.26) : standard;
}

bool UnitKnown(std::string_view dimension, std::string_view unit)
{
    if (k.btu == 0)
        InitUnitConstants();
    bool known = false;
    Pass(1, Normalized(dimension), Normalized(unit), +1, known);
    return known;
}

double ConvertUnit(double value, std::string_view dimension, std::string_view fromUnit, std::string_view toUnit)
{
    const std::string dim = Normalized(dimension);
    const std::string from = Normalized(fromUnit);
    const std::string to = Normalized(toUnit);
    if (k.btu == 0)
        InitUnitConstants();
    const bool density = dim == "D";
    if (density && value == 0)
        value = 1e-50;
    bool known = true;
    double v = Pass(value, dim, from, +1, known);
    if (density && v == 0)
        v = 1e-50;
    v = Pass(v, dim, to, -1, known);
    if (density && std::fabs(v) < 1e-30)
        v = 0;
    return v;
}

double ShowT(double K) { return K * UnitSet[kFactorT] - UnitSet[kOffsetT]; }
double ShowP(double kPa) { return kPa * UnitSet[kFactorP] - UnitSet[kOffsetP]; }
double ShowD(double D) { return D * UnitSet[kFactorD] * MassFactor; }
double ShowE(double h) { return h * UnitSet[kFactorE] / MassFactor; }
double ShowS(double s) { return s * UnitSet[kFactorS] / MassFactor; }

void ApplyUnits()
{
    InitUnitConstants();
    auto& u = CurrentUnitNames;
    // Temperature.
    const std::string T = Graphics::PlainUnitText(u[1]);
    UnitSet[kFactorT] = ConvertUnit(1, "T", "K", T);
    UnitSet[kOffsetT] = 0;
    if (T == "C") {
        UnitSet[kFactorT] = 1;
        UnitSet[kOffsetT] = 273.15;
    } else if (T == "F") {
        UnitSet[kOffsetT] = 459.67;
        UnitSet[kFactorT] = ConvertUnit(1, "T", "K", "R");
    }
    // Mass and amount.
    const std::string massAmount = u[4];
    std::string massUnit = "g", amountUnit = "mol", molarMassLabel = "g/mol";
    AmountFactor = 1;
    if (massAmount.find("lbm") != std::string::npos) {
        massUnit = "lbm";
        amountUnit = "lbmol";
        molarMassLabel = "lbm/lbmol";
        AmountFactor = 1 / 0.45359237 / 1000;
    } else if (massAmount.find("kg") != std::string::npos) {
        massUnit = "kg";
        amountUnit = "kmol";
        molarMassLabel = "kg/kmol";
        AmountFactor = 0.001;
    }
    u[0] = MassBasis ? massUnit : amountUnit;
    // Pressure.
    const std::string P = Graphics::PlainUnitText(GaugePressure ? Library::AbsoluteUnitName(u[2]) : u[2]);
    UnitSet[kFactorP] = ConvertUnit(1, "P", "kPa", P);
    UnitSet[kOffsetP] = 0;
    if (GaugePressure) {
        double reference = 0;  // kPa
        if (GaugeReference == 0 && BarometricPressure != 0) {
            reference = BarometricPressure;
        } else if (GaugeReference == 1 && Elevation != 0) {
            reference = BarometricPressureAt(Elevation);
            if (!AirAtElevation(Elevation))
                Elevation = 0;
        }
        UnitSet[kOffsetP] = reference * UnitSet[kFactorP];
    }
    // Density.
    const std::string V = Graphics::PlainUnitText(u[3]);
    if (V != "V/Vc") {
        UnitSet[kFactorD] = AmountFactor / ConvertUnit(1, "V", "dm^3", V);
    } else {
        PropertyCode::UpdateMolarMass();
        UnitSet[kFactorD] = ConvertUnit(1, "D", "mol/l", "D/Dc") / MassFactor;
    }
    // Energy and entropy.
    const std::string E = Graphics::PlainUnitText(u[5]);
    if (E != "/RTc") {
        UnitSet[kFactorE] = ConvertUnit(1, "E", "J", E) / AmountFactor;
        UnitSet[kFactorS] = UnitSet[kFactorE] / UnitSet[kFactorT];
    } else {
        PropertyCode::UpdateMolarMass();
        UnitSet[kFactorE] = MassFactor * ConvertUnit(1, "H", "J/mol", "/RTc") / 1000;
        UnitSet[kFactorS] = MassFactor * ConvertUnit(1, "S", "J/mol-K", "/R") / 1000;
    }
    // Speed, viscosity, thermal conductivity, surface tension, kinematic quantities.
    const std::string W = Graphics::PlainUnitText(u[6]);
    UnitSet[kFactorW] = ConvertUnit(1, "W", "m/s", W);
    UnitSet[kFactorEta] = ConvertUnit(1, "U", "uPa-s", u[7]);
    UnitSet[kFactorTcx] = ConvertUnit(1, "K", "W/m-K", u[8]);
    const std::string N = Graphics::PlainUnitText(u[9]);
    const auto slash = N.find('/');
    const std::string force = N.substr(0, slash);
    const std::string length = slash == std::string::npos ? std::string() : N.substr(slash + 1);
    UnitSet[kFactorSigma] = ConvertUnit(1, "F", "N", force) / ConvertUnit(1, "L", "m", length);
    const bool footSpeed = W.find("ft") != std::string::npos;
    UnitSet[kFactorArea] = footSpeed ? std::pow(0.01 / 0.3048, 2) : 1;

    // Labels of the table columns.
    const std::string A = u[0];
    const std::string Tp = T == "C" ? "K" : T == "F" ? "R" : T;
    const std::string P2 = Graphics::PlainUnitText(u[2]);
    auto& L = UnitLabels;
    L[0] = molarMassLabel;
    L[1] = T;
    L[2] = P2;
    L[3] = V == "V/Vc" ? "D/Dc" : A + "/" + V;
    L[4] = V == "V/Vc" ? "V/Vc" : V + "/" + A;
    L[5] = "(" + L[4] + ")^2";
    L[6] = E == "/RTc" ? E : E + "/" + A;
    L[7] = E == "/RTc" ? "/R" : L[6] + "-" + Tp;
    L[8] = W;
    L[9] = Graphics::PlainUnitText(u[7]);
    L[10] = Graphics::PlainUnitText(u[8]);
    L[11] = N;
    L[12] = A + "/" + A;
    L[13] = "-";
    L[14] = T + "/" + P2;
    L[15] = "1/" + Tp;
    L[16] = "1/" + P2;
    L[17] = footSpeed ? "ft^2/s" : "cm^2/s";
    L[18] = P2 + "/(" + L[3] + ")";
    L[19] = P2 + "/(" + L[3] + ")^2";
    L[20] = P2 + "/" + T;
    L[21] = L[3] + "-" + T;
    L[22] = L[3] + "-" + P2;
    L[23] = L[4] + "-" + T;
    L[24] = "(" + L[6] + ")/(" + L[3] + ")";
    L[25] = "(" + L[6] + ")/" + P2;
    for (int i = 1; i < UnitLabelCount; ++i)
        L[i] = Graphics::DisplayUnitText(L[i]);

    SetDefaultRanges(ResetBounds);
}

} // namespace praxol::GeneralCode
