/*
 * Shows the steps of a degas table in a grid and writes typed cells straight back into the table
 * it holds by reference. FillGrid builds the columns on first use and copies the entries out
 * through FillRow; OnCellChanged takes the opposite path. The row commands have to change table
 * and grid together, because entry r is shown in data row r and the grid keeps one row more than
 * the table has entries. The degas type picks which ramp rate stands in the middle column.
 */
#include "gasads/editors/CDegasTableEditor.h"

#include "forms/CMMColumnInfo.h"
#include "gasads/conditions/CDegasTable.h"

namespace degas_table_editor_cpp {
constexpr int kRowLimit = CDegasTable::MaxEntries;
constexpr int kLastRowIndex = 65535;

CStr Heading(int title, int units) { return CStr(title) + CStr(u" ") + CStr(units); }
} // namespace degas_table_editor_cpp
using namespace degas_table_editor_cpp;

CDegasTableEditor::CDegasTableEditor(CMMBaseView* view, uint32_t gridId, CDegasTable& table)
    : CMMGridSubEditor(view, gridId), m_table(table)
{
}

CDegasTableEditor::~CDegasTableEditor() = default;

void CDegasTableEditor::SetupColumns()
{
    SetRowLimits(1, kRowLimit);
    const CStr temperature = Heading(8329, 8332), rate = Heading(8330, 8334), time = Heading(8331, 8336);
    AddColumn(temperature, 10);
    AddColumn(rate, 10);
    AddColumn(time, 10);
    // Column info counts from 1 while the cell calls count from 0, so info 2 formats data column
    // 1, the ramp rate.
    GetGrid()->SetColumnInfo(1, std::make_unique<CMMColumnInfo<double>>(1, temperature, CStr(), &GetSoakTempFormatter()));
    const int16_t type = m_table.GetDegasType();
    // Types below 3 share one rate formatter and type 3 has its own. A higher type gets none,
    // which fits the rate cell FillRow then leaves alone.
    if (type < 3)
        GetGrid()->SetColumnInfo(2, std::make_unique<CMMColumnInfo<double>>(2, rate, CStr(), &GetPrepRampRateFormatter()));
    else if (type == 3)
        GetGrid()->SetColumnInfo(
            2, std::make_unique<CMMColumnInfo<double>>(2, rate, CStr(), &GetHeatingMantleRampRateFormatter()));
    GetGrid()->SetColumnInfo(3, std::make_unique<CMMColumnInfo<unsigned short>>(3, time, CStr(), &GetUISoakTimeFormatter()));
}

void CDegasTableEditor::FillRow(int row)
{
    const CDegasTableEntry& e = m_table.GetEntry(uint16_t(row));
    SetNumericCell<double>(row, 0, e.m_soakTemp);
    switch (m_table.GetDegasType()) {
    case 0: SetNumericCell<double>(row, 1, e.m_spRampRate); break;
    case 1:
    case 2: SetNumericCell<double>(row, 1, e.m_svRampRate); break;
    case 3: SetNumericCell<double>(row, 1, e.m_mantleRampRate); break;
    default: break;
    }
    SetNumericCell<unsigned short>(row, 2, e.m_soakTime);
    SetRowNumber(row);
}

void CDegasTableEditor::FillGrid()
{
    if (GetDataColumnCount() == 0)
        SetupColumns();
    // DeleteAllRows clears the table and then comes here, so the defaults are what it ends with.
    if (m_table.GetCount() == 0)
        m_table.SetDefaults();
    GetGrid()->SetRedraw(false);
    // The grid only grows here: three entries need at least four rows.
    if (GetGrid()->GetRowCount() < m_table.GetCount() + 1)
        GetGrid()->SetRowCount(m_table.GetCount() + 1);
    for (int r = 0; r < m_table.GetCount(); ++r)
        FillRow(r);
    GetGrid()->SetRedraw(true);
    GetGrid()->Invalidate();
}

void CDegasTableEditor::OnCellChanged(int row, int column, const CStr& text)
{
    if (row < 0 || row >= m_table.GetCount())
        return;
    CDegasTableEntry& e = m_table.GetEntry(uint16_t(row));
    switch (column) {
    case 0: e.m_soakTemp.ParseAndSet(text); break;
    case 1:
        switch (m_table.GetDegasType()) {
        case 0: e.m_spRampRate.ParseAndSet(text); break;
        case 1:
        case 2: e.m_svRampRate.ParseAndSet(text); break;
        case 3: e.m_mantleRampRate.ParseAndSet(text); break;
        // This type has no rate to store, so leave before the document is marked as modified.
        default: return;
        }
        break;
    case 2: e.m_soakTime.ParseAndSet(text); break;
    default: return;
    }
    if (m_view)
        m_view->SetModified(true);
}

bool CDegasTableEditor::InsertRow(int row)
{
    if (m_table.GetCount() >= kRowLimit || row < 0 || row >= kLastRowIndex)
        return false;
    // The new step goes after the last one (one grid row per step).
    const int index = GetGrid()->GetRowCount() - 1;
    // With three entries the grid has four rows, so index is 3, just past the last entry.
    if (index < 0 || index > m_table.GetCount())
        return false;
    m_table.InsertEntry(CDegasTableEntry(), uint16_t(index));
    InsertRowAt(index);
    FillRow(index);
    if (m_view)
        m_view->SetModified(true);
    return true;
}

bool CDegasTableEditor::AppendRow()
{
    if (m_table.GetCount() >= kRowLimit || GetGrid()->GetRowCount() > kLastRowIndex)
        return false;
    AddRows(1);
    // The row just added has to be left out: three entries had four rows, now five, and 5 - 2
    // gives index 3 as in InsertRow.
    const int index = GetGrid()->GetRowCount() - 2;
    if (index < 0 || index > m_table.GetCount())
        return false;
    m_table.InsertEntry(CDegasTableEntry(), uint16_t(index));
    FillRow(index);
    if (m_view)
        m_view->SetModified(true);
    return true;
}

bool CDegasTableEditor::DeleteRow(int row)
{
    // One step must remain, so a table with a single entry refuses.
    if (m_table.GetCount() < 2 || row < 0 || row >= kLastRowIndex || row >= m_table.GetCount())
        return false;
    m_table.RemoveEntry(uint16_t(row));
    CMMGridSubEditor::DeleteRow(row);
    // The rows below have moved up by one and need new numbers.
    Renumber();
    if (m_view)
        m_view->SetModified(true);
    return true;
}

void CDegasTableEditor::DeleteAllRows()
{
    m_table.Clear();
    CMMGridSubEditor::DeleteAllRows();
    FillGrid();
    if (m_view)
        m_view->SetModified(true);
}
