#pragma once
// The property catalogue, the unit-name lists, the set-up of the substance
// in the library and the user's substance set up again.

#include <string>

#include "calculator/shell/State.h"
#include "calculator/shell/SubstanceValues.h"
#include "calculator/shell/UnitsScreen.h"

namespace praxol::PropertyCode {

// The catalogue of the 85 property codes (once, at start-up).
void BuildPropertyNames();
// The unit lists of the units dialog and of the column conversion, the
// presets, and the SI preset as the current units (once, at start-up).
void BuildUnitNames();

// Derives the active settings from the entered ones and the components,
// checks the fluid files and sets the library up; ComponentCount is 0
// afterwards when the set-up failed or was refused.
void PrepareSubstance();
// The Peng-Robinson mode the preferences ask for sent to the library
// (mode 2 all calculations, 1 saturation pressures; 0 only when another
// mode was in force).
void SendCubicMode();
// Loads the active settings into the library: the full set-up only when
// something the library holds changed; then, for a mixture, its critical
// point and molar mass.
void SetupLibrary();
// The settings the library is set up with for the active substance (its
// components, file list, composition, reference and dead states, AGA8
// mode), and whether two of them ask for the same set-up (the composition
// aside: a mixture's is sent with every call).
SubstanceSetup ActiveSettings();
bool SameSetUp(const SubstanceSetup& a, const SubstanceSetup& b);
// The library set up for the user's own substance again from what its last
// set-up kept (a command's start; a table's substance is given back by
// BorrowedSubstance itself); a stop of the last calculation is forgotten.
void UseCurrentSubstance();
// The exergy dead state of the last set-up (its own calls are made by the
// dead-state code; without it nothing is computed).
void SetDeadState();

// Shows the library's error (LibErrorNumber, LibErrorText) in the error
// window unless the preferences ignore it or the answer in force covers it
// (ErrorAnswer); on a calculation thread the thread waits for the answer.
// (A "Yes" answer covers one row only: ClearRowResults forgets it.) The
// library's refusal of a point beyond the mixture's two-phase range (above
// its cricondentherm, or above the highest pressure of its saturation line)
// is the same for every row beyond it: it is shown once in a calculation,
// and those rows are left out without a further box. A refusal next to the
// mixture's critical point is shown once too, without that word: rows
// beyond it may have dew points. A row that a saturation table leaves out
// (rowLeftOut) for a pure fluid's triple or critical point is told once
// the same way, the bound's value named.
void ReportLibraryError();
void ReportLibraryError(bool rowLeftOut);
// A calculation starts: no answer in force, nothing told yet.
void StartErrorReporting();
// The progress window of a calculation: shown (its bar's maximum 0.95 x
// the expected steps when there are any), one step per point, and hidden
// at the end, when a new table that got no row is closed again; a table's
// calculation that placed no row at all (not cancelled, not stopped at an
// error) says that no table has been generated.
void StartProgress(double expectedSteps);
void StepProgress();
void EndProgress();

// (A table's own substance is lent to the library by BorrowedSubstance,
// calculator/substance/BorrowedSubstance.h.)
// The current mixture (components, fractions, name) as a copy, and a copy
// made the current mixture again (no set-up).
MixtureCopy CurrentMixture();
void SetMixture(const MixtureCopy& mixture);
// The mixture kept while it is changed or previewed, and put back with a
// full set-up.
void SaveMixtureSnapshot();
void RestoreMixtureSnapshot();
// The molar quality of a mass-based quality (the phases of the last flash).
void MolarQuality(double& quality, bool massBasis);
// A component file list as a session file may hold it, made safe: each
// item's file name is looked up in the fluid catalogue (without regard to
// case) and its path rebuilt below the Fluids folder; a name that is not
// there becomes catalogue entry 1 (and the user is told). replaced tells
// whether any item was replaced.
std::string CatalogueFileList(const std::string& list, int componentCount, bool* replaced = nullptr);

// The folder of the fluid files below the start folder ("Fluids", matched
// without regard to case), with a final "/".
std::string FluidsFolder();

} // namespace praxol::PropertyCode
