// The range entries the user typed, kept per fluid, and the test whether an
// entry typed for one fluid lies inside another's range.
#include "calculator/shell/TypedRanges.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>

#include "calculator/shell/GeneralCode.h"
#include "calculator/shell/RangeDefaults.h"
#include "calculator/shell/State.h"
#include "calculator/shell/SubstanceValues.h"

namespace praxol::TypedRanges {

namespace {

using GeneralCode::ShowD;
using GeneralCode::ShowP;
using GeneralCode::ShowT;

// A value shown is the value in the library's units times a factor less
// an offset (both of the units shown).
struct Scale {
    double factor = 1, offset = 0;
};

struct Kept {
    std::string units;  // the units the values are in
    std::array<double, 4> values{};
    std::array<Scale, 4> scales{};  // of each value, in those units
};

std::map<std::string, std::map<Slot, Kept>>& Store()
{
    static std::map<std::string, std::map<Slot, Kept>> store;
    return store;
}

// The units the range values are written in.
std::string UnitsKey()
{
    std::string key;
    for (int k = 1; k <= 9; ++k)
        key += CurrentUnitNames[static_cast<size_t>(k)] + "|";
    return key + std::to_string(MassBasis);
}

// What a value of an entry stands for.
enum class Dim { None, Temperature, Pressure, Density, Volume, Fluid, Quality };

// The quantity of each iso-property kind (1 T, 2 p, 3 D, 4 V, 5 h, 6 s).
Dim IsoDim(int kind)
{
    switch (kind) {
    case 1: return Dim::Temperature;
    case 2: return Dim::Pressure;
    case 3: return Dim::Density;
    case 4: return Dim::Volume;
    case 5:
    case 6: return Dim::Fluid;  // its scale is the fluid's and its reference state's
    default: return Dim::None;
    }
}

struct Bounds {
    double lo = -std::numeric_limits<double>::infinity(), hi = std::numeric_limits<double>::infinity();
    bool known = true;
};

// The highest pressure of the current mixture's two-phase region (kPa), 0
// where it is not known; found once per mixture.
double MixtureTopPressure()
{
    static std::map<std::string, double> found;
    const std::string key = SubstanceKey();
    if (const auto it = found.find(key); it != found.end())
        return it->second;
    std::array<double, MaxComponents> z = BulkComposition;
    return found[key] = PropertyCode::CricondenbarOf(z);
}

// The range of a quantity for the current substance in one table: the
// equation's limits, for the vapour-liquid line of a pure fluid its
// critical point and of a mixture the highest pressure of its two-phase
// region (its cricondenbar); below the triple point for the sublimation line.
Bounds RangeOf(Dim dim, int table, int type)
{
    const bool pure = ComponentCount <= 1;
    const bool vle = table == 3 || (table == 2 && type == TableRanges::VaporLiquid);
    Bounds b;
    switch (dim) {
    case Dim::Temperature:
        if (table == 2 && type == TableRanges::Sublimation) {
            b.lo = ShowT(0);
            b.hi = ShowT(LimitTmin);
        } else {
            b.lo = ShowT(LimitTmin);
            b.hi = ShowT(vle && pure && CritT > 0 ? CritT : LimitTmax);
        }
        break;
    case Dim::Pressure: {
        b.lo = ShowP(0);
        const double top = vle && !pure ? MixtureTopPressure() : 0.0;
        b.hi = ShowP(vle && pure && CritP > 0 ? CritP : top > 0 ? std::min(top, LimitPmax) : LimitPmax);
        break;
    }
    case Dim::Density:
        b.lo = 0;
        b.hi = ShowD(LimitDmax);
        break;
    case Dim::Volume:
        b.lo = LimitDmax > 0 ? 1 / ShowD(LimitDmax) : 0;
        break;
    case Dim::Quality:
        b.lo = 0;
        b.hi = 1;
        break;
    case Dim::Fluid:
        b.known = false;
        break;
    case Dim::None:
        break;
    }
    if (b.lo > b.hi)
        std::swap(b.lo, b.hi);
    return b;
}

// The quantity of each value of an entry (constant, first, step, last); the
// step is a difference and is not tested.
std::array<Dim, 4> Dims(const Slot& slot)
{
    std::array<Dim, 4> d{Dim::None, Dim::None, Dim::None, Dim::None};
    auto range = [&d](Dim dim) { d[1] = d[3] = dim; };
    if (slot.table == 1) {
        d[0] = IsoDim(slot.a);
        range(IsoDim(slot.b));
        return d;
    }
    using namespace TableRanges;
    switch (slot.b) {
    case ByTemperature: range(Dim::Temperature); break;
    case ByPressure: range(Dim::Pressure); break;
    case QualityAtT:
        d[0] = Dim::Temperature;
        range(Dim::Quality);
        break;
    case QualityAtP:
        d[0] = Dim::Pressure;
        range(Dim::Quality);
        break;
    case CompositionAtT: d[0] = Dim::Temperature; break;
    case CompositionAtP: d[0] = Dim::Pressure; break;
    default: break;
    }
    return d;
}

// The scale of a quantity in the units now shown; a range's step is a
// difference, without the offset.
Scale ScaleOf(Dim dim, const Slot& slot, bool difference)
{
    Scale s;
    switch (dim) {
    case Dim::Temperature:
        s = {ShowT(1) - ShowT(0), -ShowT(0)};
        break;
    case Dim::Pressure:
        s = {ShowP(1) - ShowP(0), -ShowP(0)};
        break;
    case Dim::Density:
        s.factor = ShowD(1);
        break;
    case Dim::Volume:
        s.factor = ShowD(1) != 0 ? 1 / ShowD(1) : 1;
        break;
    case Dim::Fluid: {
        // enthalpy (kind 5) or entropy (kind 6), of the constant or the range
        const int kind = slot.table == 1 ? (dim == IsoDim(slot.a) ? slot.a : slot.b) : 0;
        s.factor = kind == 6 ? GeneralCode::ShowS(1) : GeneralCode::ShowE(1);
        break;
    }
    case Dim::Quality:
    case Dim::None:
        break;
    }
    if (difference)
        s.offset = 0;
    return s;
}

std::array<Scale, 4> Scales(const Slot& slot)
{
    const std::array<Dim, 4> dims = Dims(slot);
    std::array<Scale, 4> scales;
    for (size_t k = 0; k < 4; ++k)
        scales[k] = k == 2 ? ScaleOf(dims[1], slot, true) : ScaleOf(dims[k], slot, false);
    return scales;
}

// The values kept, in the units now shown.
std::array<double, 4> InUnitsNow(const Slot& slot, const Kept& kept)
{
    if (kept.units == UnitsKey())
        return kept.values;
    const std::array<Scale, 4> now = Scales(slot);
    std::array<double, 4> values = kept.values;
    for (size_t k = 0; k < 4; ++k) {
        const Scale& then = kept.scales[k];
        if (then.factor == 0 || !std::isfinite(then.factor))
            continue;
        const double library = (kept.values[k] + then.offset) / then.factor;
        values[k] = library * now[k].factor - now[k].offset;
        // (what was typed as a round number comes back as one where it can)
        const double rounded = std::round(values[k] * 1e9) / 1e9;
        if (std::fabs(rounded - values[k]) <= 1e-12 * std::max(1.0, std::fabs(values[k])))
            values[k] = rounded;
    }
    return values;
}

} // namespace

std::string SubstanceKey()
{
    std::string key = std::to_string(PseudoPureSubstance) + ":";
    for (int i = 1; i <= ComponentCount && i <= MaxComponents; ++i) {
        const int16_t f = ComponentFluid[static_cast<size_t>(i)];
        key += (f >= 1 && f <= MaxFluids ? FluidFileName[static_cast<size_t>(f)] : std::string("?")) + "=";
        if (ComponentCount > 1) {
            char fraction[32];
            std::snprintf(fraction, sizeof fraction, "%.9g", BulkComposition[static_cast<size_t>(i - 1)]);
            key += fraction;
        }
        key += ";";
    }
    return key;
}

bool InsideRange(const Slot& slot, const double* values)
{
    PropertyCode::GetLimits();
    const std::array<Dim, 4> dims = Dims(slot);
    for (size_t k = 0; k < 4; ++k) {
        if (dims[k] == Dim::None)
            continue;
        const Bounds b = RangeOf(dims[k], slot.table, slot.a);
        if (!b.known)
            return false;
        const double v = values[k];
        // (a bound converted into other units is a rounding off the value shown for it)
        const double slack = 1e-9 * std::max({1.0, std::fabs(b.lo), std::fabs(b.hi)});
        if (!std::isfinite(v) || v < b.lo - slack || v > b.hi + slack)
            return false;
    }
    return true;
}

void Shown(const Slot& slot, const double* entry, const double* offered, double* shown)
{
    std::copy(entry, entry + 4, shown);
    if (ResetBounds != 0)
        return;
    const auto fluid = Store().find(SubstanceKey());
    if (fluid != Store().end())
        if (const auto kept = fluid->second.find(slot); kept != fluid->second.end()) {
            // (typed in other units: the same range in these)
            const std::array<double, 4> values = InUnitsNow(slot, kept->second);
            std::copy(values.begin(), values.end(), shown);
            return;
        }
    // An entry that holds only what was offered is this substance's own.
    if (std::equal(entry, entry + 4, offered))
        return;
    // An entry typed for another substance, offered where it fits this one.
    if (!InsideRange(slot, entry))
        std::copy(offered, offered + 4, shown);
}

void Remember(const Slot& slot, const double* values, const double* offered)
{
    auto& fluid = Store()[SubstanceKey()];
    if (std::equal(values, values + 4, offered)) {
        fluid.erase(slot);
        return;
    }
    Kept& kept = fluid[slot];
    kept.units = UnitsKey();
    std::copy(values, values + 4, kept.values.begin());
    kept.scales = Scales(slot);
}

void Clear() { Store().clear(); }

} // namespace praxol::TypedRanges
