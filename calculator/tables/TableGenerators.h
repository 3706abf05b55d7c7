#pragma once
// The table generators of the Calculate menu: whole tables along an
// isoline (isotherm, isobar, isochore, isenthalp, isentrope) and along a
// saturation boundary (vapour-liquid, melting and sublimation lines of a
// pure fluid; same-composition, bubble-point, dew-point, quality and
// varying-composition tables of a mixture). Each reads its inputs from the
// remembered ranges (IsoRanges, PureSatRanges, MixSatRanges in the user's
// units), evaluates every state into the row buffer and hands the rows to
// NewTableWindow.
//
// The generators run their loop on the calculation thread
// (RunTableGenerator); they call the library only from there and reach the
// user interface through the progress and error windows and NewTableWindow.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "calculator/shell/State.h"
#include "calculator/substance/Composition.h"
#include "calculator/substance/PropertyEvaluation.h"

namespace praxol {

// (The end compositions of a varying-composition table, InitialComposition
// and FinalComposition: calculator/substance/Composition.h.)
// The composition a varying-composition table started from.
extern std::array<double, MaxComponents> SavedComposition;
// The quality basis given to the quality flashes: 1 molar, 2 mass.
extern int32_t FlashQualityBasis;
// While a quality table is handed over, the table window inserts no
// separator rows at phase changes.
// Other names under which these values are known, and the one the code uses:
//   QualityTableFlag  NoPhaseSeparators
//   NewTableRowCount  NewRowCount
// The rows a generator left in the row buffer.

namespace PropertyCode {

// The isoproperty table of IsoConstant (1 T, 2 p, 3 density, 4 volume,
// 5 enthalpy, 6 entropy) against IsoVary (1 T, 2 p, 3 density).
void CalcIsopropertyTable();
// The table of PureSatType (1 vapour-liquid, 2 melting, 3 sublimation) by
// PureSatVary (1 T, 2 p, 3 quality at fixed T, 4 quality at fixed p).
void CalcPureSaturationTable();
// The table of MixSatType (1 same composition, 2 bubble, 3 dew) by
// MixSatVary (1 T, 2 p, 3 and 4 quality, 5 and 6 composition at fixed T or
// p, from InitialComposition to FinalComposition).
void CalcMixtureSaturationTable();
// A saturation point as the saturation calls found it (K, kPa, mol/dm3,
// mole fractions): the temperature, the pressure (given, or found; of a
// same-composition point by temperature the bubble and dew pressures), the
// coexisting densities and compositions of the last call.
struct SaturationPoint {
    double T = 0, p = 0, bubbleP = 0, dewP = 0, Dl = 0, Dv = 0;
    Composition xl{}, xv{};
};
// One saturation row (both phases) of composition z at a temperature (vary
// 1) or pressure (vary 2) in the user's units: kind 1 same composition,
// 2 bubble point, 3 dew point. row is the last row written, in and out;
// carried is the state the rows before left, in and out (the pressure and
// critical point the first phase is given, and what the last phase found;
// the bulk composition, density and quality).
SaturationPoint CalcSaturationPoint(int16_t kind, int16_t vary, int32_t& row, double value, const Composition& z,
                                    PropertyCode::EvaluationState& carried);

// Runs a generator as a calculation run; false when another run lasts.
bool RunTableGenerator(const std::function<void()>& generator);

// The memory a new table of `rows` rows needs while it is calculated and
// shown, in bytes, with the selected properties in `phases` columns each
// (1 the bulk's, 2 the liquid's and vapour's, 3 all three).
double TableMemoryBytes(double rows, int phases);
// Before a generator's run: a table whose memory is more than a quarter of
// the memory available now is calculated only when the user says yes to the
// question that names its rows and its memory. True to go on.
bool ConfirmTableSize(double rows, int phases);
// Where the available memory comes from (the system's figure unless set; an
// empty answer: not known, nothing is asked).
using MemorySource = std::optional<uint64_t> (*)();
void SetAvailableMemorySource(MemorySource source);

} // namespace PropertyCode

} // namespace praxol
