// The options block: plot defaults, window, preferences, reference state,
// units and the table property lists, first block of session and
// preference files.
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <vector>

#include "calculator/shell/UnitText.h"
#include "calculator/shell/CalcFile.h"
#include "calculator/shell/GeneralCode.h"
#include "calculator/shell/MainWindowPlacement.h"
#include "calculator/shell/State.h"
#include "calculator/shell/UnitsScreen.h"
#include "platform/os/Text.h"

namespace praxol {

namespace {
// Null until Register is called and not owned here, so the code below tests Current() for null
// before it uses the window.
MainWindowPlacement* g_window = nullptr;
}

MainWindowPlacement* MainWindowPlacement::Current() { return g_window; }

namespace {
// The map is built on first use, so a command can be set even from another file's static
// initialiser.
std::map<int, MainWindowPlacement::Command>& Commands()
{
    static std::map<int, MainWindowPlacement::Command> commands;
    return commands;
}
MainWindowPlacement::WindowEntryCommand& WindowEntryCommandSlot()
{
    static MainWindowPlacement::WindowEntryCommand command;
    return command;
}
} // namespace

// An empty command erases the id and is not stored, so RunCommand's lookup alone tells whether
// there is something to call. Setting an id twice keeps the later command.
void MainWindowPlacement::SetCommand(int id, Command command)
{
    if (command)
        Commands()[id] = std::move(command);
    else
        Commands().erase(id);
}

bool MainWindowPlacement::RunCommand(int id)
{
    auto it = Commands().find(id);
    if (it == Commands().end())
        return false;
    Command command = it->second;  // the command may replace itself
    command();
    return true;
}

void MainWindowPlacement::SetWindowEntryCommand(WindowEntryCommand command) { WindowEntryCommandSlot() = std::move(command); }

// False means that no command is set. As in RunCommand, a copy is called, so the running callable
// stays alive if it sets a new one.
bool MainWindowPlacement::RunWindowEntryCommand(int index)
{
    if (!WindowEntryCommandSlot())
        return false;
    WindowEntryCommand command = WindowEntryCommandSlot();
    command(index);
    return true;
}

// Keeps the bare pointer, so the window must stay alive while registered; passing null takes it
// out again.
void MainWindowPlacement::Register(MainWindowPlacement* window) { g_window = window; }

namespace GeneralCode {

namespace {

// These counts are part of the file layout: writer and reader both loop over them, from index 1.
// Changing one shifts the place of every field that follows and makes existing files unreadable.
constexpr int kTableProperties = 100;
constexpr int kStoredUnitNames = 30;

// Joins count copies of " 0 " and drops the last space, so Zeros(2) gives " 0  0". The count must
// be at least 1, since pop_back needs a character to remove.
std::string Zeros(int count)
{
    std::string s;
    for (int k = 0; k < count; ++k)
        s += " 0 ";
    s.pop_back();
    return s;
}

// Every global a read step may change, with its value before the block, so
// that a damaged block can be undone whole.
class Undo {
public:
    // Stores a copy of the value beside a reference to the variable. Keep only globals here: the
    // undo can outlive ReadOptionsBlock through undoOut, and a reference to a local would then
    // dangle. Call it before the variable's first change.
    template <class T> void Keep(T& var)
    {
        m_restore.push_back([&var, old = var]() { var = old; });
    }
    void Restore()
    {
        for (auto& r : m_restore)
            r();
    }

private:
    std::vector<std::function<void()>> m_restore;
};

// A value read into its option. The end of the file leaves the option as
// it was (a short file takes the defaults); a field that is there but no
// number, or a number the option cannot hold, damages the block, naming the
// line it stands on.
template <class T> void ReadInto(CalcFileReader& in, T& var)
{
    double v = 0;
    // Taken before the read, so that the damage message names the line where the field was looked
    // for.
    const int line = in.Line();
    if (!in.ReadNumber(v)) {
        if (!in.AtEnd())
            in.MarkDamaged("an option value that is not a number", line);
        return;
    }
    if constexpr (std::is_integral_v<T>) {
        // Rounds to the nearest whole number, in the default rounding mode with ties to even: 2.6
        // gives 3 and 2.5 gives 2. The range is tested before the cast, because converting a
        // double that does not fit is undefined; 40000 for an int16_t damages the block.
        const double r = std::nearbyint(v);
        if (r < static_cast<double>(std::numeric_limits<T>::min()) ||
            r > static_cast<double>(std::numeric_limits<T>::max())) {
            in.MarkDamaged("an option value out of range", line);
            return;
        }
        var = static_cast<T>(r);
    } else if constexpr (std::is_same_v<T, float>) {
        // A single: a larger number (the file holds any) is its largest.
        var = static_cast<float>(std::clamp(v, double(-std::numeric_limits<float>::max()),
                                            double(std::numeric_limits<float>::max())));
    } else {
        var = static_cast<T>(v);
    }
}

// Legacy names of the units dialog's dimensions 1, 7 and 8, written with a
// character that is not ASCII.
std::string MapLegacyUnit(int dimension, const std::string& name)
{
    // In UTF-16 the positions below count characters; in UTF-8 one that is not ASCII takes several
    // bytes. "lbf/s-" fills positions 0 to 5, so the character tested is at 6, and after
    // "Btu/h-ft-" it is at 9.
    const std::u16string u = plat::Utf8ToUtf16(name);
    // The length test comes first, so a name that ends at its prefix, or an empty one, is simply
    // no match.
    auto special = [&u](size_t position) { return position < u.size() && u[position] >= 0x80; };
    auto startsWith = [&u](std::u16string_view prefix) { return u.compare(0, prefix.size(), prefix) == 0; };
    if (dimension == 1 && special(0))
        return "C";
    if (dimension == 7 && special(0))
        return "uPa-s";
    if (dimension == 8) {
        if (startsWith(u"lbf/s-") && special(6))
            return "lbf/s-F";
        if (startsWith(u"Btu/h-ft-") && special(9))
            return "Btu/h-ft-F";
    }
    return name;
}

} // namespace

// The fields carry no names, only their order, so each change here needs the same change in
// ReadOptionsBlock. Mode 1 ends after the version and plot lines; SavePreferenceFile passes 0 for
// the whole block.
void WriteOptionsBlock(CalcFileWriter& out, int16_t mode)
{
    out.PrintText("8.0");
    out.EndLine();
    out.PrintInt(PlotXDigits[0]);
    out.PrintInt(PlotYDigits[0]);
    // A switch that is on goes out as -1; the reader takes the absolute value, so it comes back as
    // 1.
    out.PrintInt(PlotXLog[0] ? -1 : 0);
    out.PrintInt(PlotYLog[0] ? -1 : 0);
    out.PrintInt(PlotXGrid[0]);
    out.PrintInt(PlotYGrid[0]);
    out.PrintReal(PlotTitleFontSize[0]);
    out.PrintReal(PlotScaleFontSize[0]);
    out.PrintInt(PlotDefaultLine);
    out.PrintInt(PlotDefaultSymbol);
    out.PrintInt(PlotDefaultColor);
    out.PrintInt(PlotDefaultSmoothing);
    // Filler up to the end of the line. The reader takes the twelve plot values and drops the rest
    // with ReadLine.
    out.PrintText(Zeros(22));
    out.EndLine();
    if (mode == 1)
        return;

    // The stored place serves when no window is registered; otherwise the window is asked. Height
    // stands before width here, in the file and in SetPlace, and as both are floats a swap would
    // compile unnoticed.
    float left = MainWindowLeft, top = MainWindowTop, height = MainWindowHeight, width = MainWindowWidth;
    int16_t state = MainWindowState;
    if (MainWindowPlacement* w = MainWindowPlacement::Current())
        w->GetPlace(left, top, height, width, state);
    for (float v : {left, top, height, width})
        out.PrintReal(v, true);
    out.PrintInt(state);
    for (int16_t v : {WindowArrangement, RefStateIndex, DeadStateKind, ExergyDefinition, RefForMixture})
        out.PrintInt(v);
    // These twelve values and the three after them must keep the order of line3 in
    // ReadOptionsBlock; the next two lists match switchesA and switchesB there.
    for (int16_t v : {DefaultDigits, TableFontSize, CopyHeaders, PromptSaveSession, PromptDeleteRow, ShowSatBoundaries,
                      SteamBtuCal, IgnoreErrorMessages, IgnoreWarningMessages, PlainSymbols, ResetBounds, FlipCommas})
        out.PrintInt(v);
    for (int16_t v : {MassBasis, CompositionMassBasis, PhaseColumns})
        out.PrintInt(v);
    for (int16_t v : {IncludeColumnHeadings, IncludeRowNumbers, PrintIncludeHeader, PageWidthOption, DelimiterKind,
                      SaveColumnWidth, NormalizeCompositions, Aga8Mode, PRSatPressures, PRAllCalcs, IncludeLabels,
                      LabelsWithUnits})
        out.PrintInt(v);
    out.PrintReal(LabelFontSize, true);
    out.PrintReal(PrintFontSize);
    for (int16_t v : {SaveIncludeHeader, MoreShown, GaugePressure, GaugeReference, CommentColumnCount, UseFullGerg,
                      FluidListKey, DrawSaturationLines, DrawMeltingLine, ConnectSaturationStates, SwapDensityVolume,
                      SaturatedTempLines, NotesButton, FluidSetIndex, FluidSearchInSet})
        out.PrintInt(v);
    // Fills up the third line of the block; the 44 zeros after it are the whole fourth line. The
    // reader passes over both with two ReadLine calls.
    out.PrintText(Zeros(54));
    out.EndLine();
    out.PrintText(Zeros(44));
    out.EndLine();
    // The last two, BarometricPressure and Elevation, are read back only for the versions that
    // ReadOptionsBlock lists, "8.0" among them.
    const double line5[] = {RefH0, RefS0, RefT0, RefP0, DeadStateT, DeadStateP, BarometricPressure, Elevation};
    for (size_t k = 0; k < 8; ++k) {
        out.Str(line5[k]);
        if (k < 7)
            out.PrintText(" ");
    }
    out.EndLine();
    for (int k = 1; k <= kStoredUnitNames; ++k) {
        out.Quoted(Graphics::PlainUnitText(CurrentUnitNames[k]));
        out.PrintText(" ");
    }
    out.EndLine();
    for (int c = 1; c <= kTableProperties; ++c)
        out.PrintInt(PropertySelected[c]);
    out.EndLine();
    for (int c = 1; c <= kTableProperties; ++c)
        out.PrintInt(PropertyPosition[c]);
    out.EndLine();
}

// Reads straight into the globals after keeping their old values, and puts them all back if a
// field was damaged. A file that merely ends early is accepted, so a caller that needs more must
// test AtEnd itself. On success undoOut, if given, receives a function that restores the globals
// should a later part of the file fail.
bool ReadOptionsBlock(CalcFileReader& in, std::function<void()>* undoOut)
{
    Undo undo;
    undo.Keep(FileVersion);
    undo.Keep(PlotXDigits);
    undo.Keep(PlotYDigits);
    undo.Keep(PlotXLog);
    undo.Keep(PlotYLog);
    undo.Keep(PlotXGrid);
    undo.Keep(PlotYGrid);
    undo.Keep(PlotTitleFontSize);
    undo.Keep(PlotScaleFontSize);
    undo.Keep(PlotDefaultLine);
    undo.Keep(PlotDefaultSymbol);
    undo.Keep(PlotDefaultColor);
    undo.Keep(PlotDefaultSmoothing);
    // The window values and the arrangement are read into locals and reach the globals and the
    // window only once the block is accepted. A file that ends before them gives state 2, for
    // which the place is not applied.
    float left = -50, top = -50, height = 7780, width = 10340;
    int16_t state = 2;
    int16_t arrangement = WindowArrangement;
    undo.Keep(RefStateIndex);
    undo.Keep(DeadStateKind);
    undo.Keep(ExergyDefinition);
    undo.Keep(RefForMixture);
    int16_t* line3[] = {&DefaultDigits, &TableFontSize, &CopyHeaders, &PromptSaveSession, &PromptDeleteRow,
                        &ShowSatBoundaries, &SteamBtuCal, &IgnoreErrorMessages, &IgnoreWarningMessages,
                        &PlainSymbols, &ResetBounds, &FlipCommas, &MassBasis, &CompositionMassBasis,
                        &PhaseColumns};
    for (int16_t* v : line3)
        undo.Keep(*v);
    int16_t* switchesA[] = {&IncludeColumnHeadings, &IncludeRowNumbers, &PrintIncludeHeader, &PageWidthOption,
                            &DelimiterKind, &SaveColumnWidth, &NormalizeCompositions, &Aga8Mode, &PRSatPressures,
                            &PRAllCalcs, &IncludeLabels, &LabelsWithUnits};
    int16_t* switchesB[] = {&SaveIncludeHeader, &MoreShown, &GaugePressure, &GaugeReference, &CommentColumnCount,
                            &UseFullGerg, &FluidListKey, &DrawSaturationLines, &DrawMeltingLine,
                            &ConnectSaturationStates, &SwapDensityVolume, &SaturatedTempLines, &NotesButton,
                            &FluidSetIndex, &FluidSearchInSet};
    for (int16_t* v : switchesA)
        undo.Keep(*v);
    for (int16_t* v : switchesB)
        undo.Keep(*v);
    undo.Keep(LabelFontSize);
    undo.Keep(PrintFontSize);
    undo.Keep(RefH0);
    undo.Keep(RefS0);
    undo.Keep(RefT0);
    undo.Keep(RefP0);
    undo.Keep(DeadStateT);
    undo.Keep(DeadStateP);
    undo.Keep(BarometricPressure);
    undo.Keep(Elevation);
    undo.Keep(CurrentUnitNames);
    undo.Keep(PropertySelected);
    undo.Keep(PropertyPosition);
    // Kept too, so that undoing the first accepted block makes the next one count as the first
    // again.
    undo.Keep(OptionsBlockRead);
    undo.Keep(MainWindowState);
    undo.Keep(WindowArrangement);
    undo.Keep(MainWindowLeft);
    undo.Keep(MainWindowTop);
    undo.Keep(MainWindowHeight);
    undo.Keep(MainWindowWidth);

    // 1. Version.
    std::string version;
    // A failed read leaves the version in force, and that version then decides below whether the
    // two ambient values are expected.
    if (in.ReadText(version))
        FileVersion = version;
    // 2. Plot defaults.
    PlotXDigits[0] = 3;
    // ReadInto leaves its variable alone at the end of the file, so the value set just before each
    // read is what a short file gets, here 3 digits. Options without such a line keep their
    // current value.
    ReadInto(in, PlotXDigits[0]);
    PlotYDigits[0] = 3;
    ReadInto(in, PlotYDigits[0]);
    PlotXLog[0] = 0;
    ReadInto(in, PlotXLog[0]);
    // Turns the written -1 into 1, so the switch is 0 or 1 for files from WriteOptionsBlock.
    PlotXLog[0] = static_cast<int16_t>(std::abs(PlotXLog[0]));
    PlotYLog[0] = 0;
    ReadInto(in, PlotYLog[0]);
    PlotYLog[0] = static_cast<int16_t>(std::abs(PlotYLog[0]));
    PlotXGrid[0] = 0;
    ReadInto(in, PlotXGrid[0]);
    PlotYGrid[0] = 0;
    ReadInto(in, PlotYGrid[0]);
    PlotTitleFontSize[0] = 8;
    ReadInto(in, PlotTitleFontSize[0]);
    PlotScaleFontSize[0] = 8;
    ReadInto(in, PlotScaleFontSize[0]);
    PlotDefaultLine = 2;
    ReadInto(in, PlotDefaultLine);
    PlotDefaultSymbol = 1;
    ReadInto(in, PlotDefaultSymbol);
    PlotDefaultColor = 1;
    ReadInto(in, PlotDefaultColor);
    PlotDefaultSmoothing = 0;
    ReadInto(in, PlotDefaultSmoothing);
    std::string rest;
    // Drops the filler zeros; without this the first of them would be read as the window's left
    // edge.
    in.ReadLine(rest);
    // 3. Window.
    ReadInto(in, left);
    ReadInto(in, top);
    ReadInto(in, height);
    ReadInto(in, width);
    ReadInto(in, state);
    // 4. Arrangement, reference state, exergy options, reference target.
    ReadInto(in, arrangement);
    ReadInto(in, RefStateIndex);
    ReadInto(in, DeadStateKind);
    ReadInto(in, ExergyDefinition);
    RefForMixture = 1;
    ReadInto(in, RefForMixture);
    // 5. Table preferences and bases.
    DefaultDigits = 5;
    TableFontSize = 7;
    ShowSatBoundaries = 1;
    ResetBounds = 1;
    for (int16_t* v : line3)
        ReadInto(in, *v);
    // 6. The remaining switches.
    for (int16_t* v : switchesA)
        ReadInto(in, *v);
    ReadInto(in, LabelFontSize);
    ReadInto(in, PrintFontSize);
    for (int16_t* v : switchesB)
        ReadInto(in, *v);
    // Written as a negated test so that a NaN is replaced as well as zero and negative sizes.
    if (!(LabelFontSize > 0))
        LabelFontSize = 6;
    if (DelimiterKind > 2)
        DelimiterKind = 2;
    // 7. The rest of line 3, and line 4.
    in.ReadLine(rest);
    // This second call passes over the fourth line. With only one, the reference state would be
    // read from its zeros.
    in.ReadLine(rest);
    // 8. Reference and dead state, barometric pressure and elevation.
    RefT0 = 298.15;
    RefP0 = 1.0;
    for (double* v : {&RefH0, &RefS0, &RefT0, &RefP0, &DeadStateT, &DeadStateP})
        ReadInto(in, *v);
    // For other versions the two values are left as they are and nothing is read. Reading them
    // from a file without them would run into the unit names, which are no numbers, and damage the
    // block.
    if (FileVersion == "7.0c" || FileVersion == "7.0d" || FileVersion == "7.0e" || FileVersion == "8.0") {
        ReadInto(in, BarometricPressure);
        ReadInto(in, Elevation);
    }
    // 9. Unit names.
    for (int k = 1; k <= kStoredUnitNames; ++k) {
        std::string name;
        // A name that cannot be read leaves that unit as it was, and the loop goes on to the next.
        if (!in.ReadText(name))
            continue;
        CurrentUnitNames[k] = (k == 1 || k == 7 || k == 8) ? MapLegacyUnit(k, name) : name;
    }
    // 11. Property selection and order.
    for (int c = 1; c <= kTableProperties; ++c)
        ReadInto(in, PropertySelected[c]);
    for (int c = 1; c <= kTableProperties; ++c) {
        // A position of 0 falls back to the property's own number: a 0 for property 5 becomes 5.
        ReadInto(in, PropertyPosition[c]);
        if (PropertyPosition[c] == 0)
            PropertyPosition[c] = static_cast<int16_t>(c);
    }
    // One test is enough, because ReadInto only marks the damage and reading goes on. It has to
    // stay ahead of the window calls, which the undo does not reverse.
    if (in.Damaged()) {
        undo.Restore();
        return false;
    }
    // 10. The window: its place only after the start-up file, its state always.
    const bool first = !OptionsBlockRead;
    if (!first && state != 2) {
        MainWindowLeft = left;
        MainWindowTop = top;
        MainWindowHeight = height;
        MainWindowWidth = width;
        if (MainWindowPlacement* w = MainWindowPlacement::Current())
            w->SetPlace(left, top, height, width);
    }
    OptionsBlockRead = 1;
    MainWindowState = state;
    WindowArrangement = arrangement;
    if (MainWindowPlacement* w = MainWindowPlacement::Current()) {
        w->SetState(state);
        w->Arrange(arrangement);
    }
    // 12. The units dialog's lists.
    PropertyCode::FillUnitBoxes();
    // The function holds its own copy of the undo, as the local one ends with this call. It is
    // mutable because Restore is not a const method.
    if (undoOut)
        *undoOut = [undo]() mutable { undo.Restore(); };
    return true;
}

} // namespace GeneralCode
} // namespace praxol
