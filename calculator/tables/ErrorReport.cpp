// Library errors met during a calculation, and the progress of a
// calculation. On a calculation thread everything shown goes through the
// user-interface thread; the counting stays on the calculation thread.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "calculator/shell/Banner.h"
#include "calculator/shell/GeneralCode.h"
#include "calculator/shell/Messages.h"
#include "calculator/shell/SmallDialogs.h"
#include "calculator/shell/State.h"
#include "calculator/substance/CalcRun.h"
#include "calculator/substance/PropertyCode.h"
#include "calculator/tables/TableModel.h"
#include "calculator/tables/TableTexts.h"
#include "calculator/tables/TableGenerators.h"
#include "platform/os/Memory.h"
#include "platform/window/ProgressBar.h"

namespace praxol::PropertyCode {

namespace {

MemorySource g_memorySource = nullptr;

// The refusal beyond the mixture's two-phase range shown in this calculation.
std::string g_toldBeyondRange;

// Whether the pending error says that the point asked for lies beyond the
// mixture's two-phase range, naming its bound: no bubble or dew point exists
// above its cricondentherm, nor above its cricondenbar (the highest pressure
// of its saturation line), nor a bubble point above its critical temperature;
// or beyond the part of its saturation line that the library finds, next to
// its critical point (which it names).
bool BeyondTwoPhaseRange()
{
    if (LibErrorNumber <= 0)
        return false;
    for (const char* bound : {"above the cricondentherm", "above the highest pressure of the saturation line",
                              "above the cricondenbar of this mixture",
                              "above the critical temperature of this mixture",
                              "next to the critical point of this mixture"})
        if (LibErrorText.find(bound) != std::string::npos)
            return true;
    return false;
}

// What a row costs: the values the calculation's row buffer keeps for it
// (the selected properties and nine state variables in three phases), and
// the shown and the hidden text of each of its cells in the table window
// with the row's own bookkeeping.
constexpr double kBytesPerKeptValue = sizeof(double), kBytesPerCell = 64, kBytesPerRow = 160;

std::string MemoryText(double bytes)
{
    const double mb = bytes / (1024.0 * 1024.0);
    char text[64];
    if (mb >= 1024)
        std::snprintf(text, sizeof text, "%.1f GB", mb / 1024.0);
    else
        std::snprintf(text, sizeof text, "%.0f MB", std::ceil(mb));
    return text;
}

} // namespace

void SetAvailableMemorySource(MemorySource source) { g_memorySource = source; }

double TableMemoryBytes(double rows, int phases)
{
    int selected = 0;
    for (int c = 1; c <= std::min<int>(PropertyCodeCount, MaxPropertyCodes); ++c)
        selected += PropertySelected[static_cast<size_t>(c)] == 1 ? 1 : 0;
    const double kept = 3.0 * (selected + 9) * kBytesPerKeptValue;
    const double cells = static_cast<double>(selected) * std::clamp(phases, 1, 3) * kBytesPerCell;
    return std::max(rows, 0.0) * (kept + cells + kBytesPerRow);
}

bool ConfirmTableSize(double rows, int phases)
{
    if (!(rows >= 1) || !std::isfinite(rows))
        return true;
    const std::optional<uint64_t> available = g_memorySource ? g_memorySource() : plat::AvailableMemoryBytes();
    const double needed = TableMemoryBytes(rows, phases);
    if (!available || needed <= static_cast<double>(*available) / 4)
        return true;
    char count[32];
    std::snprintf(count, sizeof count, "%.0f", rows);
    const std::string text = Format(Message(TableText::LargeTableMemory), count, MemoryText(needed));
    bool yes = false;
    CalcRun::OnUiThread([&] { yes = AskYesNoDefaultNo(text); });
    return yes;
}

void ReportLibraryError()
{
    if (IgnoreErrorMessages)
        return;
    if (LibErrorNumber < 0 && IgnoreWarningMessages)
        return;
    if (std::abs(ErrorAnswer) != std::abs(LibErrorNumber))
        ErrorAnswer = 0;
    // A point beyond the mixture's two-phase range: the first refusal of a
    // calculation names the bound and says that the rows beyond it are left
    // out; the later ones (each row by pressure names its own pressure) are
    // not shown again.
    std::string shown = LibErrorText;
    if (ErrorAnswer == 0 && BeyondTwoPhaseRange()) {
        if (!g_toldBeyondRange.empty())
            return;
        g_toldBeyondRange = LibErrorText;
        shown += " " + Message(TableText::RowsLeftOut);
    }
    CalcRun::OnUiThread([shown] {
        if (ErrorAnswer == 0) {
            ShowErrorWindow(shown);
            if (CurrentTable > 0)
                if (PropertyGrid* w = TableWindow(CurrentTable);
                    w && Tables[static_cast<size_t>(CurrentTable)].inUse && w->Shown())
                    w->SetFocus();
        }
        if (plat::Window* progress = ProgressWindow(); progress && progress->IsVisible())
            progress->SetFocus();
    });
}

void StartErrorReporting()
{
    ErrorAnswer = 0;
    g_toldBeyondRange.clear();
}

void StartProgress(double expectedSteps)
{
    CancelRequested = 0;
    StoppedAtError = 0;
    ProgressCount = 0;
    if (expectedSteps > 0)
        ProgressMaximum = static_cast<float>(0.95 * expectedSteps);
    const float maximum = ProgressMaximum;
    const bool modal = CalcRun::OnCalcThread();
    CalcRun::OnUiThread([maximum, modal] { StartProgressWindow(maximum, modal); });
    GeneralCode::KeepResponsive();
}

void StepProgress()
{
    const int32_t count = ++ProgressCount;
    if (!CalcRun::OnCalcThread()) {
        // Without a calculation thread the bar follows at once.
        if (plat::Window* progress = ProgressWindow(); progress && ProgressMaximum > static_cast<float>(count))
            plat::SetProgressValue(progress->GetDlgItem(BannerIds::ProgressBar), count);
    }
    GeneralCode::KeepResponsive();
}

void EndProgress()
{
    CalcRun::OnUiThread([] {
        EndProgressWindow();
        SelectActiveTable();
        if (CurrentTable == 0)
            return;
        PropertyGrid* w = TableWindow(CurrentTable);
        if (!w || !w->Shown() || w->Rows() > 1)
            return;
        CloseTable(CurrentTable);
        ShowNote(Message(TableText::NoTableGenerated));
    });
}

} // namespace praxol::PropertyCode
