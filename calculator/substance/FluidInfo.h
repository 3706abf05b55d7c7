#pragma once
// Fluid information: the header and model sections of one fluid file, and
// the information window (InfoPure) that shows them and lets the user pick
// an alternative model per kind for the component being described.
//
// Model kinds 1..6: equation of state, viscosity, thermal conductivity,
// surface tension, melting line, sublimation line; alternative 0 is the
// recommended model, 1..10 the alternatives in file order.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "calculator/shell/State.h"

namespace plat {
class Dialog;
}

namespace praxol {

constexpr int MaxModelRefLines = 100;
using ModelSlots = std::array<std::array<double, MaxModelAlternatives + 1>, ModelKinds + 1>;

// Header values of the fluid file read last (the short name goes into SubstanceName).
extern std::string InfoCasNumber, InfoFullName, InfoFormula, InfoSynonym, InfoMolarMass, InfoTripleT,
    InfoBoilingT, InfoCritT, InfoCritP, InfoCritD, InfoAcentric, InfoDipole;
// Model tables of the fluid read last, by kind 0..6 and alternative 0..10.
extern std::array<std::array<std::string, MaxModelAlternatives + 1>, ModelKinds + 1> ModelText;
extern std::array<int16_t, ModelKinds + 1> ModelAltCount;
// The reference lines of each model (ModelRefCount is their number).
extern std::array<std::array<std::vector<std::string>, MaxModelAlternatives + 1>, ModelKinds + 1> ModelRefLines;
int16_t ModelRefCount(int kind, int alternative);
extern ModelSlots ModelTmin, ModelTmax, ModelPmax, ModelDmax;
// The information window's working copy of the model choices.
extern ModelTable WindowModelChoice;

namespace FluidInfoIds {
enum : int {
    Window = 2300, FirstBox = 2300, /* InfoBox(i) = 2300 + i, i = 1..12 */
    FirstLabel = 2320, /* Labels(i) = 2320 + i */
    CriticalFrame = 2340, RangeFrame = 2341, SelectEq = 2342, ReferenceList = 2343, EqStrip = 2344,
    PrintButton = 2345, CopyButton = 2346, CopyAllButton = 2347,
};
}

namespace GeneralCode {

// Reads the fluid file (a name in the Fluids folder) into the header values
// and model tables for component slot InfoComponent; false, with the
// tables cleared, when the file cannot be read.
bool ReadFluidInfo(const std::string& fileName);
// Reads the file and shows the information window modally; SubstanceName
// is put back afterwards.
void ShowFluidInformation(const std::string& fileName);
// Fills the window's model part for one kind of the fluid read last.
void ShowModelInfo(int16_t kind, double densityFactor);

} // namespace GeneralCode

// The report of Copy All and Print, line by line: bold and large mark the title.
struct InfoReportLine {
    std::string text;
    bool bold = false;
    bool large = false;
};
std::vector<InfoReportLine> BuildFluidReport();
// The caption suffix: " - formula" and " - full name" as they differ.
std::string FluidInfoSuffix();

// The information window, loaded at its first use (tests drive it).
plat::Dialog& InfoPureWindow();
// The tab shown (model kind 1..6), and choosing one as the user does.
int InfoPureKind();
void ChooseInfoPureKind(int kind);

// Print sends the report lines here; without a printer the report is not printed.
using InfoReportPrinter = std::function<void(const std::vector<InfoReportLine>& lines)>;
void SetInfoReportPrinter(InfoReportPrinter printer);

} // namespace praxol
