/*
 * Ties the main window's menu commands to the table code and opens the Calculate menu's tables of
 * state points. A new table goes from the substance check through shared globals (NewRowCount,
 * PropertyPosition, PropertySelected) to NewTableWindow, and ends with the focus in the first data
 * cell. Window menu entries are resolved through the tags of WindowList, where a positive tag is a
 * table slot and a negative one a plot slot. Two lookups let the shell read table states and
 * column headings without going to the table windows itself.
 */
#include "calculator/tables/TableCommands.h"

#include "calculator/shell/Banner.h"
#include "calculator/shell/MainCaption.h"
#include "calculator/shell/MainWindowPlacement.h"
#include "calculator/shell/MenuIds.h"
#include "calculator/substance/PropertyCode.h"
#include "calculator/tables/PropertyDialogs.h"
#include "calculator/tables/PlotLink.h"
#include "calculator/tables/TableDialogs.h"
#include "calculator/tables/TableEditing.h"
#include "calculator/shell/TableHeadings.h"
#include "calculator/shell/TableInfo.h"
#include "calculator/tables/TableModel.h"

namespace praxol {

void OpenStatePointTable(int kind)
{
    if (ComponentCount == 0) {
        PrintNoFluid();
        return;
    }
    // ComponentCount is tested again after this call: if no component is left, the command ends
    // without opening a table and without a message.
    PropertyCode::UseCurrentSubstance();
    if (ComponentCount == 0)
        return;
    // Has to be set before NewTableWindow runs; it gives the new table its one empty row.
    NewRowCount = 1;
    const bool pure = ComponentCount == 1;
    switch (kind) {
    case 2: {
        // Composition first and selected, for this table only.
        const auto positions = PropertyPosition;
        const auto selected = PropertySelected;
        // Properties placed before the composition move back by one, which frees position 1 and
        // keeps the order without gaps. With the composition at 4, positions 1, 2 and 3 become 2,
        // 3 and 4, while 5 and above stay.
        const int16_t old = PropertyPosition[static_cast<size_t>(CompositionCode)];
        for (int c = 1; c <= PropertyCodeCount; ++c)
            if (PropertyPosition[static_cast<size_t>(c)] < old)
                ++PropertyPosition[static_cast<size_t>(c)];
        PropertyPosition[static_cast<size_t>(CompositionCode)] = 1;
        PropertySelected[static_cast<size_t>(CompositionCode)] = 1;
        PropertyCode::NewTableWindow(0, PhaseColumns, -1, 0, 1, "Specified state points");
        // The window has been made from the changed order by now, so the user's own order and
        // selection are put back; otherwise the next table would start with the composition too.
        PropertyPosition = positions;
        PropertySelected = selected;
        break;
    }
    case 3:
        PropertyCode::NewTableWindow(1, 0, pure ? -1 : 0, 0, 1, "Saturation points (at equilibrium)");
        break;
    case 4:
        PropertyCode::NewTableWindow(1, 0, 0, 0, 0, "Saturation points (bubble and dew points at same composition)");
        break;
    default:
        PropertyCode::NewTableWindow(0, PhaseColumns, -1, 0, 1, "Specified state points");
        break;
    }
    // Row 0 holds the headings, so cell (1, 1) is the first one to type in. A grid without a
    // second row and column has no such cell and keeps its focus as it is.
    if (CurrentTable > 0)
        if (PropertyGrid* w = TableWindow(CurrentTable); w && w->Rows() > 1 && w->Cols() > 1)
            w->grid.SetFocusCell(1, 1);
}

void RegisterTableCommands()
{
    using namespace MenuId;
    MainWindowPlacement::SetCommand(OptionsProperties, [] { ShowPropertiesDialog(); });
    MainWindowPlacement::SetCommand(OptionsPropertyOrder, [] { ShowPropertyOrderDialog(); });
    RegisterTableDialogCommands();
    MainWindowPlacement::SetCommand(Calculate1pStatePoints, [] { OpenStatePointTable(1); });
    MainWindowPlacement::SetCommand(Calculate1pStatePointsComp, [] { OpenStatePointTable(2); });
    MainWindowPlacement::SetCommand(Calculate2pStatePoints, [] { OpenStatePointTable(3); });
    MainWindowPlacement::SetCommand(Calculate2pNEStatePoints, [] { OpenStatePointTable(4); });
    MainWindowPlacement::SetCommand(EditCopyAllTableData, [] { TableEditing::CopyTableData(true); });
    MainWindowPlacement::SetCommand(EditCopyTableData, [] { TableEditing::CopyTableData(false); });
    MainWindowPlacement::SetCommand(EditPaste, [] { TableEditing::Paste(); });
    MainWindowPlacement::SetCommand(EditReadData, [] { TableEditing::ReadData(); });
    MainWindowPlacement::SetCommand(EditSelectAll, [] { TableEditing::SelectAll(); });
    MainWindowPlacement::SetCommand(EditInsertRow, [] { TableEditing::InsertRow(); });
    MainWindowPlacement::SetCommand(EditDeleteRow, [] { TableEditing::DeleteRow(); });
    MainWindowPlacement::SetCommand(FileCloseSession, [] { CloseSessionTables(); });
    MainWindowPlacement::SetCommand(FileCloseWindow, [] {
        // The active table and plot are made current before the window closes. The cast gives null
        // for a missing child or one that is not a TaggedChild, and then nothing is closed.
        PropertyCode::SelectActiveTable();
        PropertyCode::SelectActivePlot();
        if (plat::MainFrame* frame = TableFrame())
            if (auto* child = dynamic_cast<TaggedChild*>(frame->ActiveChild()))
                child->Close();
    });
    MainWindowPlacement::SetWindowEntryCommand([](int index) {
        // Menu entries count from 1 and the list from 0: index 1 reads WindowList[0]. An index
        // outside the list is ignored.
        if (index < 1 || static_cast<size_t>(index) > WindowList.size())
            return;
        const int tag = WindowList[static_cast<size_t>(index - 1)].tag;
        if (TaggedChild* plot = PlotLink::Window(-tag); tag < 0 && plot && PlotInUse[static_cast<size_t>(-tag)]) {
            if (plot->IsCreated()) {
                plot->Show();
                plot->Activate();
            }
            CurrentPlot = static_cast<int16_t>(-tag);
            return;
        }
        if (PropertyGrid* w = TableWindow(tag); tag > 0 && w && Tables[static_cast<size_t>(tag)].inUse) {
            w->Show();
            w->Activate();
            CurrentTable = static_cast<int16_t>(tag);
            // (the window's activation may come later, or not at all when it was active)
            GeneralCode::UpdateTableStatus();
        }
    });
    // A table number outside 1 to MaxTables gives a default Summary, so the caller needs no range
    // check of its own.
    TableInfo::SetLookup([](int table) {
        TableInfo::Summary s;
        if (table >= 1 && table <= MaxTables) {
            const TableState& t = Tables[static_cast<size_t>(table)];
            s.inUse = t.inUse != 0;
            s.substanceText = t.substanceText;
            s.referenceCode = t.referenceCode;
        }
        return s;
    });
    // Column headings are the texts of grid row 0; a table without a window gives an empty text.
    TableHeadings::SetLookup([](int table, int column) {
        const PropertyGrid* w = TableWindow(table);
        return w ? w->Text(0, column) : std::string();
    });
}

} // namespace praxol
