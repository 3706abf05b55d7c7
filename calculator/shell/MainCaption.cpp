/*
 * Turns the shared state of the current substance, reference state and model modes into the texts
 * and menu states the main window shows. UpdateMainCaption builds the status text and the caption,
 * keeps them in StatusText and MainCaptionText, and hands them to the registered window;
 * UpdateTableStatus works from StatusText, so that text must be built first. Without a registered
 * window the texts are still stored and the window calls are skipped. UpdateMenus derives the menu
 * items from WindowList, the front window's tag and the component count, and SetFrontWindow runs
 * it when the tag changes.
 */
#include "calculator/shell/MainCaption.h"

#include <algorithm>

#include "calculator/shell/Library.h"
#include "calculator/shell/MainWindowPlacement.h"
#include "calculator/shell/MenuIds.h"
#include "calculator/shell/State.h"
#include "calculator/shell/FluidLibrary.h"
#include "calculator/shell/TableInfo.h"
#include "platform/os/Text.h"

namespace praxol::GeneralCode {

namespace {

std::string TrimBlanks(const std::string& s)
{
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// i counts from 1, as ComponentFluid does. A fluid number outside 1 to MaxFluids gives an empty
// name instead of an index past FluidShortName.
std::string ComponentName(int i)
{
    const int fluid = ComponentFluid[i];
    return fluid >= 1 && fluid <= MaxFluids ? FluidShortName[fluid] : std::string();
}

std::string FluidName() { return ComponentCount == 1 && !SubstanceName.empty() ? SubstanceName : ComponentName(1); }

} // namespace

std::string RefStateName(int choice)
{
    static const char* names[] = {"Default", "NBP", "ASHRAE", "IIR", "User specified"};
    return choice >= 0 && choice <= 4 ? names[choice] : std::string();
}

// The position in the code table is the choice number, so "ASH" is found at 2 and gives "ASHRAE".
// Both tables must keep the same order; an unknown code gives an empty text.
std::string RefStateName(const std::string& code)
{
    static const char* codes[] = {"DEF", "NBP", "ASH", "IIR", "OTH"};
    for (int k = 0; k < 5; ++k)
        if (code == codes[k])
            return RefStateName(k);
    return {};
}

std::string CompositionText()
{
    const int n = std::clamp<int>(ComponentCount, 0, MaxComponents);
    std::array<double, MaxComponents> fractions = BulkComposition;
    // On a mass basis the fractions are shown in percent, so a mass fraction of 0.25 is written
    // from 25, while mole fractions stay on the scale of 0 to 1. The molar mass is handed back by
    // the same call and not used here.
    if (CompositionMassBasis) {
        std::array<double, MaxComponents> mass{};
        double wmm = 0;
        PX_CALL(PxMoleToMassFractions, BulkComposition.data(), mass.data(), &wmm);
        for (int i = 0; i < n; ++i)
            fractions[i] = mass[i] * 100;
    }
    std::string text = " (";
    for (int i = 0; i < n; ++i) {
        std::string f = Library::FormatNumber(fractions[i], DefaultDigits);
        while (!f.empty() && f.back() == '0')
            f.pop_back();
        if (!f.empty() && f.back() == '.')
            f.pop_back();
        text += (i ? "/" : "") + f;
    }
    return text + ")";
}

std::string ComponentNames()
{
    std::string names;
    for (int i = 1; i <= ComponentCount && i <= MaxComponents; ++i)
        names += (i > 1 ? "/" : "") + ComponentName(i);
    return names;
}

void UpdateMainCaption()
{
    std::string substance;
    if (ComponentCount > 1) {
        const std::string names = ComponentNames();
        substance = names != MixtureName ? "Current Fluid: " + MixtureName + "    Components: " + names
                                         : "Components: " + names;
        substance += CompositionText();
        SubstanceText = MixtureName;
    } else if (ComponentCount == 1) {
        substance = "Current Fluid: " + FluidName();
        SubstanceText = FluidName();
    } else {
        SubstanceText.clear();
    }
    // The reference state the substance has: the default where the library
    // refused the one chosen for it.
    static const char* const codes[] = {"DEF", "NBP", "ASH", "IIR", "OTH"};
    // The default (0) is never looked up as refused. The key joins the fluid files and the code,
    // so a refusal stops counting as soon as another fluid or another reference state is chosen.
    const bool refused = ComponentCount > 0 && RefStateIndex >= 1 && RefStateIndex <= 4 &&
                         RefusedReferenceFor == FluidFileList + "\n" + codes[RefStateIndex];
    StatusText = substance + "    Ref. State: " + RefStateName(refused ? 0 : RefStateIndex);
    if (MainWindowPlacement* w = MainWindowPlacement::Current())
        w->SetStatus(StatusText);
    // This comes after SetStatus because it returns early when no table is current, and the plain
    // status text must then already be in the window.
    UpdateTableStatus();

    std::string file;
    const std::string chosen = plat::Utf16ToUtf8(plat::ToLower(plat::Utf8ToUtf16(TrimBlanks(ChosenFileName))));
    // The ending is compared in lower case, so "Test.PXS" counts as well, but the caption shows
    // the name as it was given. The size test keeps the subtraction from wrapping for names
    // shorter than four characters.
    if (chosen.size() >= 4 && chosen.compare(chosen.size() - 4, 4, ".pxs") == 0)
        file = ChosenFileName + " - ";
    // A mixture is named as a pure fluid is: by its name, or by its components without one.
    std::string name;
    if (ComponentCount == 1) {
        name = FluidName();
    } else if (ComponentCount > 1) {
        name = TrimBlanks(MixtureName);
        if (name.empty())
            name = ComponentNames();
    }
    std::string caption = name.empty() ? file + "PRAXOL - Fendrel Reference Fluid Properties"
                                       : file + "PRAXOL (" + name + ") - Fendrel Reference Fluid Properties";
    if (CubicMode != 0)
        caption += " (Peng-Robinson mode is active)";
    if (Aga8Mode)
        caption += " (AGA8 mode is active)";
    if (UseFullGerg)
        caption += " (GERG-2004 mode is active)";
    if (IgnoreErrors)
        caption += " (error messages ignored)";
    MainCaptionText = caption;
    if (MainWindowPlacement* w = MainWindowPlacement::Current())
        w->SetCaption(caption);
}

void UpdateTableStatus()
{
    if (StatusText.empty() || CurrentTable <= 0)
        return;
    const TableInfo::Summary table = TableInfo::Get(CurrentTable);
    std::string s = StatusText;
    // The fluid part: after the first ":" up to the first double blank, or
    // up to the first "(" when that comes earlier.
    std::string fluid;
    // "Current Fluid: R134a    Ref. State: Default" gives " R134a", which is trimmed before it is
    // compared with the table's substance. In "Components: R32/R125 (...)" the bracket comes first
    // and keeps the composition out of the name.
    if (auto colon = s.find(':'); colon != std::string::npos) {
        const size_t from = colon + 1;
        size_t to = s.find("  ", from);
        const size_t paren = s.find('(', from);
        if (paren != std::string::npos && (to == std::string::npos || paren < to))
            to = paren;
        fluid = s.substr(from, to == std::string::npos ? std::string::npos : to - from);
    }
    // The line is made afresh from the status text each time: the status
    // text itself stays as the caption made it.
    std::string insert;
    if (table.inUse && !table.substanceText.empty() && table.substanceText != TrimBlanks(fluid))
        insert = "    Current Table: " + table.substanceText;
    // With equal reference states the table part goes in front of the "Ref. State:" part; both
    // start with four blanks, which keeps the parts apart. If the table's substance is also the
    // current one, insert is empty and the line stays unchanged.
    if (table.referenceCode == ReferenceCode) {
        if (auto at = s.find("    Ref. State:"); at != std::string::npos)
            s.insert(at, insert);
    } else {
        // Two reference states: the table's says whose it is.
        s += insert + "    Table Ref. State: " + RefStateName(table.referenceCode);
    }
    if (MainWindowPlacement* w = MainWindowPlacement::Current())
        w->SetStatus(s);
}

std::string FitStatusLine(const std::string& line, int room, const std::function<int(const std::string&)>& width)
{
    if (width(line) <= room)
        return line;
    const std::string label = "Components: ";
    const size_t from = line.find(label);
    if (from == std::string::npos)
        return line;
    const size_t start = from + label.size();
    size_t end = line.find("    ", start);
    if (end == std::string::npos)
        end = line.size();
    const std::string ellipsis = "\u2026";
    // The longest start of the components' part that lets the line fit
    // (cut at a character's start, and never inside a name's UTF-8 bytes).
    size_t lo = 0, hi = end - start;
    auto with = [&](size_t keep) { return line.substr(0, start + keep) + ellipsis + line.substr(end); };
    // Binary search: a keep above hi is known to be too wide, and lo fits unless it is still 0.
    // Rounding mid up is needed: with lo 3 and hi 4, rounding down would give mid 3 again and
    // never end. If not even keep 0 fits, the line with the ellipsis alone is returned, still too
    // wide.
    while (lo < hi) {
        const size_t mid = (lo + hi + 1) / 2;
        if (width(with(mid)) <= room)
            lo = mid;
        else
            hi = mid - 1;
    }
    size_t keep = lo;
    // A byte of the form 10xxxxxx continues a UTF-8 character. If the cut falls between C3 and A9
    // of one letter, A9 is such a byte and the cut moves back before C3. This only shortens the
    // part found above.
    while (keep > 0 && (static_cast<unsigned char>(line[start + keep]) & 0xC0) == 0x80)
        --keep;
    while (keep > 0 && line[start + keep - 1] == ' ')
        --keep;
    return with(keep);
}

void AppendModelNotes(std::string& heading)
{
    // Worked out anew for each test, because the heading grows in between. The search in lower
    // case keeps a bracketed note from being added twice when the heading already carries it.
    auto lower = [&heading] { return plat::Utf16ToUtf8(plat::ToLower(plat::Utf8ToUtf16(heading))); };
    if (GaugePressure && lower().find("barometric pressure") == std::string::npos)
        heading += " [Barometric pressure: " + Library::FormatNumberTrimmed(UnitSet[kOffsetP], DefaultDigits) + " " +
                   Library::AbsoluteUnitName(UnitLabels[2]) + "]";
    if (Aga8Mode && lower().find("aga8 model") == std::string::npos)
        heading += " [Calculated from the AGA8 model]";
    if (PRAllCalcs && lower().find("peng-robinson model") == std::string::npos)
        heading += " [Calculated from the Peng-Robinson model]";
    if (ComponentCount > 1) {
        const bool hasComposition = !heading.empty() && heading.back() == ')' &&
                                    heading.find('(') != std::string::npos && heading.find('/') != std::string::npos;
        if (!hasComposition)
            heading += CompositionText();
    }
}

namespace {
int g_frontWindow = 0;
}

void SetFrontWindow(int tag)
{
    if (tag == g_frontWindow)
        return;
    // Stored before UpdateMenus runs, since that reads it to decide which Edit commands are
    // enabled.
    g_frontWindow = tag;
    UpdateMenus();
}

void UpdateMenus()
{
    bool any = false, table = false, plot = false, front = false;
    for (const WindowListEntry& e : WindowList) {
        if (!e.visible)
            continue;
        any = true;
        table = table || e.tag > 0;
        plot = plot || e.tag < 0;
        // The front tag counts only while a visible entry carries it. Otherwise the kind is
        // inferred: with visible tags 1 and 2 a table is taken to be in front, with 1 and -1
        // neither kind is, and the Edit commands of both are disabled.
        front = front || (g_frontWindow != 0 && e.tag == g_frontWindow);
    }
    // The Edit menu's commands act on the window in front: a table's with
    // a table in front, a plot's with a plot in front.
    const bool tableInFront = table && (front ? g_frontWindow > 0 : !plot);
    const bool plotInFront = plot && (front ? g_frontWindow < 0 : !table);
    MainWindowPlacement* w = MainWindowPlacement::Current();
    auto set = [w](int id, bool enabled, bool shown = true) {
        if (w)
            w->SetMenuItem(id, enabled, shown);
    };
    using namespace MenuId;
    for (int id : {WindowRetitle, FilePrint, FilePrintDialog, FileSaveSession, FileCloseWindow})
        set(id, any);
    for (int id : {EditCopyAllTableData, EditCopyTableData, EditDeleteRow, EditInsertRow, EditPaste, EditSelectAll,
                   EditReadData})
        set(id, tableInFront);
    for (int id : {FileSaveTables, PlotNewPlot})
        set(id, table);
    for (int id : {EditCopyPlot, EditSavePlotData})
        set(id, plotInFront);
    for (int id : {PlotModifyPlot, PlotAddLabel, PlotZoomIn, PlotZoomOut, PlotZoomFullFrame})
        set(id, plot);
    set(PlotOverlayPlot, table && plot);
    set(PlotTxDiagram, ComponentCount == 2);
    set(PlotPxDiagram, ComponentCount == 2);
    set(PlotD2pDd2Diagram, true, false);
    set(Calculate2pStatePoints, true, true);
    const bool mixture = ComponentCount > 1;
    set(Calculate1pStatePointsComp, true, mixture);
    set(Calculate2pNEStatePoints, true, mixture);
    set(SubstanceSpecifyComposition, mixture);
    set(SubstanceViewMixingParameters, mixture);
    // Must follow the mixture settings above, as it overrides two of them: the 2pNE item is shown
    // even for a single component, and the plain two-phase item is hidden.
    if (PseudoPureSubstance) {
        set(Calculate2pNEStatePoints, true, true);
        set(Calculate2pStatePoints, true, false);
    }
    if (w)
        w->SetWindowList(WindowList, any);
}

} // namespace praxol::GeneralCode
