// The table slots, the table windows and the choice of the current table
// and plot.
#include "calculator/tables/TableModel.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>

#include "calculator/shell/MainCaption.h"
#include "calculator/tables/PlotLink.h"
#include "calculator/tables/RowCalculation.h"
#include "calculator/tables/TableEditing.h"
#include "calculator/substance/CalcRun.h"
#include "platform/os/Memory.h"
#include "platform/os/Text.h"

namespace praxol {

std::array<int16_t, MaxPropertyCodes + 1> ColumnComponent, ColumnPhaseLabel;
int16_t SelectionColumnCount;
std::array<int16_t, 3> EnteredTemperature, EnteredPressure, EnteredDensity, EnteredVolume, EnteredEnthalpy,
    EnteredEnergy, EnteredEntropy, EnteredQuality, EnteredCompositionCount;

namespace {

std::array<std::unique_ptr<PropertyGrid>, MaxTables + 1>& Windows()
{
    static std::array<std::unique_ptr<PropertyGrid>, MaxTables + 1> windows;
    return windows;
}

plat::MainFrame* g_frame = nullptr;

// The rows of the calculation's buffer keep what the open tables show:
// their selections and their columns' codes.
void KeepTableColumns(RowCodeMarks& keep)
{
    for (int slot = 1; slot <= MaxTables; ++slot) {
        const TableState& t = std::as_const(Tables)[static_cast<size_t>(slot)];
        if (!t.inUse)
            continue;
        for (size_t c = 0; c < keep.size(); ++c)
            if (t.selectedProperties[c] == 1)
                keep[c] = true;
        for (int16_t c : t.columnProperty)
            if (c >= 0 && c <= MaxPropertyCodes)
                keep[static_cast<size_t>(c)] = true;
    }
}
const bool g_keepHook = (RowKeepHook = &KeepTableColumns, true);

constexpr int kGridId = 100;

// The leading number of a text: sign, digits and a decimal part; 0 without one.
double LeadingNumber(const std::string& text)
{
    size_t k = 0;
    while (k < text.size() && text[k] == ' ')
        ++k;
    const size_t start = k;
    if (k < text.size() && (text[k] == '-' || text[k] == '+'))
        ++k;
    const size_t digits = k;
    while (k < text.size() && (std::isdigit(static_cast<unsigned char>(text[k])) || text[k] == '.'))
        ++k;
    if (k == digits)
        return 0;
    return std::strtod(text.substr(start, k - start).c_str(), nullptr);
}

} // namespace

double TaggedChild::TagValue() const { return LeadingNumber(tag); }

bool PropertyGrid::Make(plat::MainFrame* frame)
{
    if (!frame || !Create(frame, u"", {492, 221}))
        return false;
    if (!grid.Create(Client(), kGridId, Client()->GetClientRect(), true))
        return false;
    grid.SetEditable(false);
    TableEditing::Wire(*this);
    return true;
}

void PropertyGrid::SetRows(int rows)
{
    grid.SetRowCount(rows);
    if (rows >= 1 && grid.GetFixedRowCount() != 1)
        grid.SetFixedRowCount(1);
    grid2.SetRows(rows);
}

void PropertyGrid::SetCols(int cols)
{
    m_rowNumberChars = 0;
    grid.SetColumnCount(cols);
    if (cols >= 1 && grid.GetFixedColumnCount() != 1)
        grid.SetFixedColumnCount(1);
    grid2.SetCols(cols);
}

std::string PropertyGrid::Text(int row, int col) const { return grid.GetItemTextUtf8(row, col); }

void PropertyGrid::SetText(int row, int col, const std::string& text)
{
    grid.SetItemTextUtf8(row, col, text);
    if (col != 0 || row < 1 || text.size() <= m_rowNumberChars)
        return;
    m_rowNumberChars = text.size();
    // (the cell's own margins besides, which the grid draws around the text)
    constexpr int kMargins = 8 * plat::Grid::TwipsPerPixel;
    const int needed = static_cast<int>(std::lround(grid.TextWidthTwips(plat::Utf8ToUtf16(text)) * 1.1)) + kMargins;
    if (needed > grid.GetColumnWidthTwips(0))
        grid.SetColumnWidthTwips(0, needed);
}

bool PropertyGrid::Shown() const { return IsCreated() && IsShownFlag(); }

bool PropertyGrid::OnClose()
{
    // The window stays, hidden, with its slot; the slot is closed.
    CurrentTable = slot;
    PropertyCode::CloseTable(slot);
    PropertyCode::SelectActiveTable();
    return false;
}

void PropertyGrid::OnSize(int cx, int cy)
{
    TaggedChild::OnSize(cx, cy);
    if (grid.IsCreated() && Client())
        grid.Move(Client()->GetClientRect());
    skipNextMouseUp = 1;
}

void PropertyGrid::OnActivate(bool active)
{
    TaggedChild::OnActivate(active);
    if (active && Tables[static_cast<size_t>(slot)].inUse) {
        CurrentTable = slot;
        GeneralCode::UpdateTableStatus();
        GeneralCode::SetFrontWindow(slot);
    }
}

PropertyGrid* TableWindow(int slot)
{
    return slot >= 1 && slot <= MaxTables ? Windows()[static_cast<size_t>(slot)].get() : nullptr;
}

// Made by NewTableWindow (tables/NewTable.cpp).
PropertyGrid* MakeTableWindow(int16_t slot)
{
    auto& w = Windows()[static_cast<size_t>(slot)];
    w = std::make_unique<PropertyGrid>(slot);
    if (!w->Make(g_frame))
        return w.get();  // without a frame the grids still keep their texts
    return w.get();
}

void SetTableFrame(plat::MainFrame* frame) { g_frame = frame; }
plat::MainFrame* TableFrame() { return g_frame; }

void ResetTables()
{
    for (auto& w : Windows())
        w.reset();
    Tables.Clear();
    ColumnComponent.fill(0);
    ColumnPhaseLabel.fill(0);
    SelectionColumnCount = 0;
    ClearEnteredFlags();
    ResetEntryState();
}

void CloseSessionTables()
{
    PlotLink::CloseSession();
    for (int16_t slot = TableSlotCount; slot >= 1; --slot)
        PropertyCode::CloseTable(slot);
    TableSlotCount = PlotSlotCount = WindowMenuCount = WindowNumber = CurrentTable = 0;
    for (auto& w : Windows())
        w.reset();
    Tables.Clear();
    GeneralCode::UpdateMenus();
}

void ClearEnteredFlags()
{
    for (auto* a : {&EnteredTemperature, &EnteredPressure, &EnteredDensity, &EnteredVolume, &EnteredEnthalpy,
                    &EnteredEnergy, &EnteredEntropy, &EnteredQuality, &EnteredCompositionCount})
        a->fill(0);
    EnteredStateHint = EnteredRootHint = 0;
}

namespace PropertyCode {

namespace {

const TaggedChild* ActiveChild()
{
    if (!g_frame)
        return nullptr;
    auto* child = dynamic_cast<const TaggedChild*>(g_frame->ActiveChild());
    return child && child->IsShownFlag() ? child : nullptr;
}

bool SlotInUse(int slot) { return slot >= 1 && slot <= MaxTables && std::as_const(Tables)[static_cast<size_t>(slot)].inUse; }

} // namespace

double ActiveWindowTag()
{
    const TaggedChild* child = ActiveChild();
    return child ? child->TagValue() : 0;
}

void SelectActiveTable()
{
    const double tag = ActiveWindowTag();
    if (tag > 0)
        CurrentTable = static_cast<int16_t>(std::lround(std::min(tag, 32767.0)));
    if (CurrentTable == 0)
        CurrentTable = TableSlotCount;
    if (CurrentTable > 0 && !SlotInUse(CurrentTable))
        CurrentTable = 0;
}

void SelectActivePlot()
{
    const double tag = ActiveWindowTag();
    if (tag < 0)
        CurrentPlot = static_cast<int16_t>(std::lround(std::min(-tag, 32767.0)));
    if (CurrentPlot == 0)
        CurrentPlot = PlotSlotCount;
    if (CurrentPlot > 0 && !(CurrentPlot <= MaxPlots && PlotInUse[static_cast<size_t>(CurrentPlot)]))
        CurrentPlot = 0;
}

void GetActiveWindowIndex()
{
    if (!ActiveChild()) {
        ActiveWindowIndex = 0;
        return;
    }
    const double tag = std::clamp(ActiveWindowTag(), -32768.0, 32767.0);
    ActiveWindowIndex = static_cast<int16_t>(std::lround(tag));
    if (ActiveWindowIndex == 0)
        ActiveWindowIndex = TableSlotCount;
}

void CloseTable(int16_t slot)
{
    if (!SlotInUse(slot))
        return;
    Tables[static_cast<size_t>(slot)].inUse = 0;
    if (PropertyGrid* w = TableWindow(slot)) {
        w->SetRows(1);
        if (w->IsCreated())
            w->Show(false);
    }
    // The closed table's rows and the calculation's buffer go back to the system.
    if (!CalcRun::Active())
        ReleaseRowBuffer();
    else
        plat::GiveBackFreedMemory();
    for (WindowListEntry& e : WindowList)
        if (e.tag == slot)
            e.visible = false;
    GeneralCode::UpdateMenus();
}

} // namespace PropertyCode

} // namespace praxol
