#pragma once
// The shell's shared procedures on the calculator's working state: unit
// conversion, the display units and the default input ranges.

#include <cstdint>
#include <string>
#include <string_view>

#include <functional>
#include <vector>

namespace praxol {
class CalcFileWriter;
class CalcFileReader;
class CalcPrinter;
}

namespace praxol::GeneralCode {

// ---- file blocks (the caller opens and closes the file)
// The mixture block of the current substance.
void WriteMixtureBlock(CalcFileWriter& out);
// Reads a mixture block into the current substance; false, changing nothing,
// when the block is damaged (the reader says where). A fraction that is not
// a number, and a component's line missing once the count was read, damage
// any block. A session's or preference file's fluid that left the catalogue
// becomes the catalogue's first with a notice; a mixture file (`whole`) is
// damaged by it, and by any line missing up to its last pair; `toItsEnd`
// (a mixture file) by anything but blank lines after its last pair.
bool ReadMixtureBlock(CalcFileReader& in, bool whole = false, bool toItsEnd = false);
// mode 0 the whole options block, 1 the version and plot-default lines only.
void WriteOptionsBlock(CalcFileWriter& out, int16_t mode);
// Reads an options block; false, changing nothing, when it is damaged.
bool ReadOptionsBlock(CalcFileReader& in, std::function<void()>* undo = nullptr);
// (undo, when given, receives what puts every value back as it was before.)
// CR and LF each as character 191, and back (a pair of 191 to CR LF).
std::string EncodeLineBreaks(std::string_view text);
std::string DecodeLineBreaks(std::string_view text);
// A data-file line before its first "!", right-trimmed.
std::string StripComment(std::string_view line);

// Sets the conversion constants (the calorie follows SteamBtuCal).
void InitUnitConstants();
// `value` converted from one unit name to another of a dimension ("T", "P",
// "D", "S", "H", "W", "U", "K", "JT", "L", "A", "V", "M", "F", "E", "Q",
// "N"); names and code are compared trimmed, in plain form, upper case. A
// name the dimension does not list, or an unknown dimension, leaves the
// value unchanged.
double ConvertUnit(double value, std::string_view dimension, std::string_view fromUnit, std::string_view toUnit);
// The barometric pressure (kPa) at an elevation (m): the standard
// atmosphere scaled by the model of the gauge reference; the standard
// atmosphere itself where the model has no air left.
double BarometricPressureAt(double elevation);
// Whether that model has air left at an elevation (m).
bool AirAtElevation(double elevation);
// Whether the dimension lists the unit name (compared as ConvertUnit does).
bool UnitKnown(std::string_view dimension, std::string_view unit);
// Recomputes the constants, the display factors and offsets (UnitSet) and the
// unit labels from the chosen units, then the default input ranges.
void ApplyUnits();
// Library values (K, kPa, mol/dm3, J/mol, J/mol-K) in the display units in force.
double ShowT(double K);
double ShowP(double kPa);
double ShowD(double D);
double ShowE(double h);
double ShowS(double s);
// A pure fluid's triple point as the library gives it (the first
// component's): its temperature (K), and the saturation pressure there
// (kPa; 0 where the library gives none).
double TriplePointTemperature();
double TriplePointPressure(double Ttp);

// The default ranges of the table and diagram dialogs from the critical
// point and limits of the current substance; with reset 0 only the critical
// point and limits are fetched.
void SetDefaultRanges(int16_t reset);
// x rounded to a round number by mode 1..6 (others as 4); 0 for x = 0.
double RoundNice(double x, int16_t mode);
// Half the power of ten at or below |x|; 0 for x = 0.
double HalfDecade(double x);

// ---- alternative models and modified pairs
// Copies the pending model choices into the active ones; changed is 1 when
// any differed (the caller then sets the substance up again).
void CommitModelChoices(int16_t& changed);
void ClearModelChoices();
void ClearPendingModelChoices();
// No modified pair; the next set-up is a full one.
void ClearModifiedPairs();
// The library back on the current substance with the set-up notices held
// back; the pending model choices are the active ones again.
void ResetToCurrentSubstance();

// ---- shared procedures
// 1 when code is the property of one of the enabled comment columns.
int16_t IsCommentColumn(int16_t code);
// The heading of a table column (row 0 of its visible grid) and its n-th
// line (lines end at a CR and the one character after it).
void GetHeaderLine(int16_t table, int16_t column, int16_t n, std::string& full, std::string& line);
// Lets the user interface run pending events, at most once per 0.1 s.
void KeepResponsive();
// Tests: the clock (seconds, monotonic) and the yield KeepResponsive uses;
// empty functions go back to the steady clock and the application.
void SetResponsiveHooks(std::function<double()> clock, std::function<void()> yield);

// The check boxes of the property-selection dialog, laid out once at start-up.
struct PropertyChoiceBox {
    int16_t code = 0;   // the property the box stands for
    int16_t tab = 0;    // its tab 1..4 (the box's tag)
    int column = 0;     // 0..2
    int row = 0;        // from 1
    int top = 0;        // twips
    int left = 0;       // twips
    std::string caption;
};
struct PropertyChoiceLayout {
    std::vector<PropertyChoiceBox> boxes;  // box 1.. in order (the hidden template box is not listed)
    int rowsPerColumn = 0;
    int frameHeight = 0, dialogHeight = 0, buttonsTop = 0, phaseFrameTop = 0;  // twips
};
extern PropertyChoiceLayout PropertyChoices;
void LayoutPropertyChoices();

// Prints a text on the printer at its current line, word-wrapped to the
// printable width less twice the margin; centred on the page when centred is 1.
void PrintWrapped(CalcPrinter& printer, const std::string& text, int margin, int16_t centred);

// A notice with a "do not show again" choice: nothing when flag is set.
void ShowNoticeOnce(int16_t& flag, const std::string& caption, const std::string& text);

} // namespace praxol::GeneralCode
