// Opening a results table: the rows of a calculation go into the current
// table or a new table window.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

#include "calculator/shell/Banner.h"
#include "calculator/shell/MainCaption.h"
#include "calculator/shell/AsciiCase.h"
#include "calculator/shell/Messages.h"
#include "calculator/substance/CalcRun.h"
#include "calculator/shell/FluidLibrary.h"
#include "calculator/tables/TableModel.h"
#include "calculator/tables/TableTexts.h"
#include "platform/draw/DC.h"
#include "platform/os/Text.h"
#include "platform/window/MessageBox.h"

namespace praxol {

PropertyGrid* MakeTableWindow(int16_t slot);

namespace PropertyCode {

namespace {

constexpr int kGridTwips = plat::Grid::TwipsPerPixel;
constexpr int kDesignWidth = 7380, kDesignHeight = 3315;
constexpr int kCellMargins = 8 * plat::Grid::TwipsPerPixel;

bool Ask(int textId, plat::MsgAnswer defaultButton)
{
    plat::MessageBoxRequest box;
    box.text = plat::Utf8ToUtf16(Message(textId));
    box.caption = u"PRAXOL";
    box.buttons = plat::MsgButtons::YesNo;
    box.icon = plat::MsgIcon::Question;
    box.defaultButton = defaultButton;
    return plat::ShowMessageBox(box) == plat::MsgAnswer::Yes;
}

std::string TrimUpper(const std::string& s)
{
    const size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos)
        return {};
    return Ascii::Upper(s.substr(a, s.find_last_not_of(' ') - a + 1));
}

bool InUse(int slot) { return slot >= 1 && slot <= MaxTables && std::as_const(Tables)[static_cast<size_t>(slot)].inUse; }

bool Normal(const plat::MdiChild* w) { return w && w->IsCreated() && !w->IsMinimized() && !w->IsMaximized(); }

// The heading of column c of a new table.
std::string Heading(const TableState& t, int c)
{
    const int p = t.columnProperty[static_cast<size_t>(c)];
    std::string caption = PropertyCaption[static_cast<size_t>(p)];
    if (const size_t amp = caption.find('&'); amp != std::string::npos)
        caption.erase(amp, 1);
    if (caption == "Comment" && CommentColumnCount > 1)
        caption = "Comment #1";
    else if (caption == "Composition")
        caption = CompositionMassBasis ? "Mass Frac." : "Mole Frac.";
    std::string h = caption;
    const int dim = std::abs(static_cast<int>(PropertyDimension[static_cast<size_t>(p)]));
    const std::string unit = dim < UnitLabelCount ? UnitLabels[static_cast<size_t>(dim)] : std::string();
    if (unit != "-")
        h += "\r\n(" + unit + ")";
    if (p >= CompositionCode || p == FugacityCode || p == KValueCode || p == FugacityCoefficientCode) {
        const int component = std::clamp<int>(ColumnComponent[static_cast<size_t>(c)], 1, MaxComponents);
        const int fluid = ComponentFluid[static_cast<size_t>(component)];
        h += "\r\n(" + (fluid >= 1 && fluid <= MaxFluids ? FluidShortName[static_cast<size_t>(fluid)] : std::string()) +
             ")";
    }
    if (t.saturation == 1 || t.bothPhases == 1) {
        const bool pure = ComponentCount == 1;
        switch (ColumnPhaseLabel[static_cast<size_t>(c)]) {
        case 1:
            h = std::string(pure ? "Liquid" : "Liquid Phase") + "\r\n" + h;
            break;
        case 2:
            h = std::string(pure ? "Vapor" : "Vapor Phase") + "\r\n" + h;
            break;
        default:
            if (h.rfind("Fugacity", 0) != 0)
                h = "\r\n" + h;
            break;
        }
    }
    return h;
}

// Steps 11 to 13: the new window's place and size from the active child
// window or the last table window in the normal state, else the design size.
void PlaceWindow(PropertyGrid& w, int sizeFrom)
{
    if (!w.IsCreated())
        return;
    const plat::MdiChild* active = nullptr;
    if (ActiveWindowIndex > 0 && InUse(ActiveWindowIndex))
        active = TableWindow(ActiveWindowIndex);
    else if (ActiveWindowIndex < 0 && TableFrame())
        if (auto* a = dynamic_cast<const TaggedChild*>(TableFrame()->ActiveChild()); a && a->TagValue() < 0)
            active = a;
    const int offset = 320 / kGridTwips;
    plat::Rect r = w.GetRect();
    if (ActiveWindowIndex > 0 && Normal(active)) {
        const plat::Rect a = active->GetRect();
        r = plat::Rect::FromSize(a.left + offset, a.top + offset, a.Width(), a.Height());
    } else {
        int width = kDesignWidth / kGridTwips, height = kDesignHeight / kGridTwips;
        if (const PropertyGrid* model = TableWindow(sizeFrom); sizeFrom > 0 && model && model->IsCreated()) {
            width = model->GetRect().Width();
            height = model->GetRect().Height();
        }
        int left = 0, top = 0;
        if (ActiveWindowIndex < 0 && Normal(active)) {
            left = active->GetRect().left + offset;
            top = active->GetRect().top + offset;
        }
        r = plat::Rect::FromSize(left, top, width, height);
    }
    w.Move(r);
}

// Step 15: the table keeps the substance and units it is made with.
void StoreSubstance(TableState& t, double molarMass)
{
    t.molarMass = molarMass;
    MolarMass = molarMass;
    t.componentCount = ComponentCount;
    t.fluidFiles = FluidFileList;
    t.referenceCode = ReferenceCode;
    t.referenceToMixture = ReferenceToMixture;
    t.substanceText = !SubstanceText.empty() ? SubstanceText : ComponentCount > 1 ? MixtureName : SubstanceName;
    t.exergyReferenceKind = ExergyReferenceKind;
    t.exergyDefinition = ActiveExergyDefinition;
    t.referenceTemperature = ReferenceTemperature;
    t.referencePressure = ReferencePressure;
    t.referenceEnthalpy = ReferenceEnthalpy;
    t.referenceEntropy = ReferenceEntropy;
    t.deadStateTemperature = DeadStateTemperature;
    t.deadStatePressure = DeadStatePressure;
    t.useAga8 = Aga8Mode;
    t.composition = {};
    for (int i = 1; i <= ComponentCount && i <= MaxComponents; ++i)
        t.composition[static_cast<size_t>(i)] = BulkComposition[static_cast<size_t>(i - 1)];
    t.massBasis = MassBasis;
    t.massFractions = CompositionMassBasis;
    t.unitSet = UnitSet;
}

bool PhaseRegionChanges(double p, double q)
{
    if (p < -9999990 && q > 9999990)
        return false;
    if (p > 9999990 && q < -9999990)
        return false;
    const bool qIn = q > 0 && q < 1, pIn = p > 0 && p < 1;
    return (qIn && !pIn) || (pIn && !qIn) || (q == 0 && p == 1) || (q == 1 && p == 0) || (q < 0 && p > 1) ||
           (q > 1 && p < 0);
}

// Where the rows of a calculation go, while they are written.
struct Placing {
    PropertyGrid* w = nullptr;
    int16_t slot = 0;
    int16_t fixed = 0;
    int32_t gridRow = 0;
    int32_t next = 1;  // the next buffer row
    double previous = 0;
    bool fitSize = false;  // a new window, to be fitted to its rows
    // The rows the window has once every row is written: it grows to them
    // as the rows are written, kRowStep at a time, so that no pass of the
    // user-interface thread makes room for a long table at once.
    int32_t rows = 0;
    static constexpr int32_t kRowStep = 2048;
};

// The window the rows go to, laid out; false when they go nowhere.
bool OpenTableWindow(Placing& out, int16_t saturation, int16_t bothPhases, int16_t sharedTP, int16_t fixed,
                     int16_t singleSatColumns, const std::string& title, double molarMass)
{
    if (NewRowCount < 1)
        return false;
    if (CancelRequested && !StoppedAtError && !Ask(TableText::CreateWithCalculated, plat::MsgAnswer::Yes))
        return false;
    int sizeFrom = 0;
    for (int s = std::min<int>(TableSlotCount, MaxTables); s >= 1; --s)
        if (InUse(s) && Normal(TableWindow(s))) {
            sizeFrom = s;
            break;
        }
    GetActiveWindowIndex();

    bool intoCurrent = false;
    if (CurrentTable != 0 && InUse(CurrentTable) && AddToCurrentTable == 1) {
        const TableState& t = Tables[static_cast<size_t>(CurrentTable)];
        const bool fluidChanged =
            ComponentCount != t.componentCount || TrimUpper(FluidFileList) != TrimUpper(t.fluidFiles);
        bool unitsChanged = false;
        for (int k : {kFactorT, kOffsetT, kFactorP, kFactorD, kFactorE, kFactorS, kFactorW, kFactorEta, kFactorTcx})
            unitsChanged = unitsChanged || UnitSet[static_cast<size_t>(k)] != t.unitSet[static_cast<size_t>(k)];
        if (fluidChanged) {
            intoCurrent = Ask(TableText::FluidChanged, plat::MsgAnswer::Yes);
        } else if (unitsChanged) {
            intoCurrent = Ask(TableText::UnitsChanged, plat::MsgAnswer::No);
        } else if (saturation == t.saturation) {
            FillTableRow(-1, 0, 0);
            const PropertyGrid* w = TableWindow(CurrentTable);
            intoCurrent = w && w->Cols() == SelectionColumnCount + 1;
        }
    }

    PropertyGrid* w = nullptr;
    int32_t gridRow = 0;
    if (intoCurrent) {
        w = TableWindow(CurrentTable);
        const int r = w->Rows();
        out.rows = r + NewRowCount + 1;
        w->ReserveRows(out.rows);
        w->SetRows(std::min(out.rows, r + 1 + Placing::kRowStep));
        w->grid2.row = r + 1;
        w->grid2.SetText(r, 0, "New Isoline");
        gridRow = r;
    } else {
        if (TableSlotCount >= MaxTables) {
            ShowNote(Message(TableText::NoMoreTables));
            return false;
        }
        AddToCurrentTable = 0;
        ++TableSlotCount;
        ++WindowMenuCount;
        ++WindowNumber;
        CurrentTable = TableSlotCount;
        const int16_t slot = TableSlotCount;
        TableState& t = Tables[static_cast<size_t>(slot)];
        t = TableState{};
        w = MakeTableWindow(slot);
        t.inUse = 1;
        w->tag = std::to_string(slot);
        PlaceWindow(*w, sizeFrom);
        out.fitSize = true;
        if (WindowList.size() < static_cast<size_t>(WindowMenuCount))
            WindowList.resize(static_cast<size_t>(WindowMenuCount));
        WindowListEntry& entry = WindowList[static_cast<size_t>(WindowMenuCount - 1)];
        entry.visible = true;
        entry.tag = slot;
        GeneralCode::UpdateMenus();
        StoreSubstance(t, molarMass);
        t.saturation = saturation;
        t.bothPhases = bothPhases;
        t.sharedTP = sharedTP;
        t.fixed = fixed;
        t.singleSatColumns = singleSatColumns;
        if (w->IsCreated() && TableFontSize > 0) {
            plat::Font font = plat::Font::DialogFont();
            font.m_points = TableFontSize;
            w->SetFont(font);
            w->grid.SetFont(font);
        }
        FillTableRow(0, 0, 0);
        std::string caption = title;
        if (title.empty() || title[0] < '1' || title[0] > '9')
            caption = std::to_string(WindowNumber) + ": " + SubstanceName + ": " + title;
        if (w->IsCreated())
            w->SetCaption(plat::Utf8ToUtf16(caption));
        entry.caption = caption;
        GeneralCode::UpdateMenus();
        // The new table is the current one, with its substance now stored.
        GeneralCode::UpdateTableStatus();
        if (t.columnCount == 0) {
            // Nothing to show: the slot is released, and its menu entry with it.
            CloseTable(slot);
            CurrentTable = 0;
            return false;
        }
        w->SetCols(t.columnCount + 1);
        out.rows = NewRowCount + 1;
        w->ReserveRows(out.rows);
        w->SetRows(std::min(out.rows, 1 + Placing::kRowStep));
        w->grid.SetColumnWidthTwips(0, 600);
        w->grid2.row = 0;
        const int lines = (t.bothPhases == 1 || t.saturation == 1) ? 4 : 3;
        w->grid.SetRowHeight(0, w->grid.GetRowHeight(0) * lines);
        for (int c = 1; c <= t.columnCount; ++c) {
            w->grid.SetItemFormat(0, c,
                                  plat::Grid::FormatCenter | plat::Grid::FormatVCenter | plat::Grid::FormatWordBreak);
            w->grid.SetColumnWidthTwips(c, 900);
            const std::string h = Heading(t, c);
            w->SetText(0, c, h);
            // (and the cell's own margins, which the grid draws besides the text)
            const int needed =
                static_cast<int>(std::lround(w->grid.TextWidthTwips(plat::Utf8ToUtf16(h)) * 1.1)) + kCellMargins;
            if (needed > w->grid.GetColumnWidthTwips(c))
                w->grid.SetColumnWidthTwips(c, needed);
            w->grid2.SetText(0, c, std::to_string(DefaultDigits));
        }
    }

    out.w = w;
    out.slot = CurrentTable;
    out.fixed = fixed;
    out.gridRow = gridRow;
    return true;
}

// Writes buffer rows from out.next on until `until` (steady clock) has
// passed; true when every row is written.
bool WriteRows(Placing& out, std::chrono::steady_clock::time_point until)
{
    PropertyGrid* w = out.w;
    CurrentTable = out.slot;
    for (int32_t& i = out.next; i <= NewRowCount; ++i) {
        if ((i & 7) == 0 && std::chrono::steady_clock::now() > until)
            return false;
        int32_t& gridRow = out.gridRow;
        ++gridRow;
        const double q = RowValues.Value(i, 0, QualityCode);
        if (PhaseRegionChanges(out.previous, q) && ShowSatBoundaries == 1 && !NoPhaseSeparators && gridRow != 1) {
            ++out.rows;
            ++gridRow;
        }
        if (gridRow >= w->Rows())
            w->SetRows(std::min(out.rows, gridRow + Placing::kRowStep));
        out.previous = q;
        // (the row number first: the row's texts are then written left to
        // right and fitted once)
        w->SetText(gridRow, 0, std::to_string(i));
        if (out.fixed != 0)
            FillTableRow(1, gridRow, i);
    }
    if (w->Rows() < out.rows)
        w->SetRows(out.rows);
    return true;
}

// A new window grows from the size it was given (the design size shows the
// headings and hardly a row; a table window it took its size from may show
// no more, as a table of one state point does) to show its columns and up
// to twelve rows, within the main window's workspace: where it would reach
// below or beyond the workspace it moves up or left. It never shrinks but to
// the workspace's size. A maximised or minimised window keeps its state (its
// normal size is fitted before it is first shown).
void FitToRows(PropertyGrid& w)
{
    if (!w.IsCreated() || !w.Client() || w.IsMaximized() || w.IsMinimized())
        return;
    const plat::Rect outer = w.GetRect(), inner = w.Client()->GetClientRect();
    const int rows = std::min(w.Rows(), 13), scrollBar = 20;
    int height = 0, width = 0;
    for (int r = 0; r < rows; ++r)
        height += w.grid.GetRowHeight(r);
    for (int c = 0; c < w.Cols(); ++c)
        width += w.grid.GetColumnWidth(c);
    // The window's own frame and caption (estimated while it is not laid out).
    const bool laidOut = w.IsShownFlag() && inner.Height() < outer.Height() && inner.Width() < outer.Width();
    height += (laidOut ? outer.Height() - inner.Height() : 32) + scrollBar + 4;
    width += (laidOut ? outer.Width() - inner.Width() : 10) + scrollBar + 4;
    height = std::max(height, outer.Height());
    width = std::max(width, outer.Width());
    int left = outer.left, top = outer.top;
    if (const plat::MainFrame* frame = TableFrame(); frame && frame->IsCreated()) {
        // (the workspace; without one, the main window's client area less
        // its menu, tool and status bars)
        plat::Rect area = frame->MdiClientRect();
        if (area.Width() < 100 || area.Height() < 100) {
            area = frame->GetClientRect();
            area.bottom -= 80;
            area.right -= 8;
        }
        height = std::min(height, area.Height());
        width = std::min(width, area.Width());
        top = std::max(0, std::min(top, area.Height() - height));
        left = std::max(0, std::min(left, area.Width() - width));
    }
    const plat::Rect fitted = plat::Rect::FromSize(left, top, width, height);
    if (fitted.left != outer.left || fitted.top != outer.top || width != outer.Width() || height != outer.Height())
        w.Move(fitted);
}

void ShowTableWindow(const Placing& out)
{
    PropertyGrid* w = out.w;
    CurrentTable = out.slot;

    if (w->Rows() > 1 && w->Cols() > 1)
        w->grid.SetFocusCell(1, 1);
    // A window that opens maximised (as it does while the active window is)
    // is fitted before it is shown, so that it comes back to its rows when
    // restored; any other once shown, with its frame and caption laid out.
    const plat::MdiChild* active = TableFrame() ? TableFrame()->ActiveChild() : nullptr;
    if (out.fitSize && active && active->IsMaximized())
        FitToRows(*w);
    if (!LoadingSession && w->IsCreated()) {
        w->Show();
        w->Activate();
    }
    if (out.fitSize)
        FitToRows(*w);
    if (out.fixed != 0 && WarningRowsPending == 1 && !IgnoreWarningMessages) {
        AfterProgressWindow([] { ShowNote(Message(TableText::ItalicWarnings)); });
        WarningRowsPending = 0;
    }
}

} // namespace

void NewTableWindow(int16_t saturation, int16_t bothPhases, int16_t sharedTP, int16_t fixed, int16_t singleSatColumns,
                    const std::string& title)
{
    if (NewRowCount < 1)
        return;
    // The molar mass comes from the library on the thread that may call it;
    // the window work is done on the user-interface thread.
    double molarMass = 0;
    std::array<double, MaxComponents> z = BulkComposition;
    PX_CALL(PxMolarMass, z.data(), &molarMass);
    Placing placing;
    bool open = false;
    CalcRun::OnUiThread([&] {
        open = OpenTableWindow(placing, saturation, bothPhases, sharedTP, fixed, singleSatColumns, title, molarMass);
    });
    if (!open)
        return;
    // The rows go in by slices of about 25 ms, so that the user-interface
    // thread answers in between however long the table.
    bool written = false;
    while (!written)
        CalcRun::OnUiThread([&] {
            written = WriteRows(placing, std::chrono::steady_clock::now() + std::chrono::milliseconds(25));
        });
    CalcRun::OnUiThread([&] { ShowTableWindow(placing); });
}

} // namespace PropertyCode

} // namespace praxol
