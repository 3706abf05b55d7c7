/*
 * Edits a table of pressure and temperature points in a grid. Changes go to the table first and
 * then to the grid, and an insertion or append that the grid refuses is taken back, so that data
 * row r keeps showing point r. The form wires up grid, buttons and caption, asks its hub for a
 * lock mask, and announces its closing once. Pressures are kept rising by the way new points are
 * made and by the check on edited cells.
 */
#include "numeric/PSatTableEditor.h"

#include <algorithm>

#include "forms/CContainer.h"
#include "forms/CMMButtonField.h"
#include "foundation/Format.h"
#include "platform/res/Resources.h"
#include "forms/CMMColumnInfo.h"
#include "foundation/Format.h"
#include "numeric/DPoPress.h"

CPSatVTTable::CPSatVTTable(CMMBaseView* view, CPsatVsT* table) : CMMGridSubEditor(view, GridId), m_table(table) {}

void CPSatVTTable::Initialize()
{
    SetRowLimits(MinimumRows, MaximumRows);
    AddColumn(CStr(PSatTableEditor::TitlePressure), 12, CStr(PSatTableEditor::UnitPressure));
    AddColumn(CStr(PSatTableEditor::TitleTemperature), 10, CStr(PSatTableEditor::UnitTemperature));
    // Column information counts from 1, while the cell methods below count from 0: pressure is 1
    // here and 0 in WriteRow, ValidateCell and StoreCell.
    GetGrid()->SetColumnInfo(1, std::make_unique<CMMColumnInfo<double>>(1, CStr(PSatTableEditor::TitlePressure),
                                                                        CStr(PSatTableEditor::UnitPressure),
                                                                        &GetPoPressFormatter()));
    GetGrid()->SetColumnInfo(2, std::make_unique<CMMColumnInfo<double>>(2, CStr(PSatTableEditor::TitleTemperature),
                                                                        CStr(PSatTableEditor::UnitTemperature),
                                                                        &GetPsatTemperatureFormatter()));
    UpdateFromData();
}

void CPSatVTTable::WriteRow(int row)
{
    SetNumericCell<double>(row, 0, m_table->GetPressure(row));
    SetNumericCell<double>(row, 1, m_table->GetTemperature(row));
    SetRowNumber(row);
}

void CPSatVTTable::UpdateFromData()
{
    GetGrid()->SetRedraw(false);
    GetGrid()->DeleteDataRows();
    // Removes rows that are still left, from the first one under the heading; a refusal ends the
    // loop, which would otherwise never finish.
    while (GetDataRowCount() > 0)
        if (!GetGrid()->DeleteGridRow(1))
            break;
    // Padding changes the table itself, not just the display. Each added point lies 0.1 above the
    // last, so 760 and 77.3 are followed by 760.1 and 77.4.
    while (m_table->GetCount() < MinimumRows)
        m_table->AddPoint(m_table->GetLastPressure() + 0.1, m_table->GetLastTemperature() + 0.1);
    // One row more than the points, for the heading.
    GetGrid()->SetRowCount(m_table->GetCount() + 1);
    for (int r = 0; r < m_table->GetCount(); ++r)
        WriteRow(r);
    GetGrid()->SetRedraw(true);
    GetGrid()->Invalidate();
}

void CPSatVTTable::AddNewPoint(int a)
{
    const int n = m_table->GetCount();
    const double pMin = GetPoPressFormatter().GetMinValue(), pMax = GetPoPressFormatter().GetMaxValue();
    const double tMin = GetPsatTemperatureFormatter().GetMinValue(),
                 tMax = GetPsatTemperatureFormatter().GetMaxValue();
    auto P = [this](int i) { return m_table->GetPressure(i); };
    auto T = [this](int i) { return m_table->GetTemperature(i); };
    double p, t;
    if (n == 0) {
        p = pMin;
        t = tMin;
    } else if (n == 1) {
        p = P(0) + pMin;
        t = T(0) + tMin;
    } else if (a == 0) {
        // Continues the line through the first two points: pressures 100 and 120 give 80, but not
        // less than the minimum.
        p = std::max(pMin, 2 * P(0) - P(1));
        const double e = 2 * T(0) - T(1);
        // A temperature above the range is cut to the maximum; one below it becomes half of the
        // neighbour's instead of the minimum.
        t = e > tMax ? tMax : e < tMin ? T(0) / 2 : e;
    } else if (a == n) {
        // The same at the far end: 100 and 120 give 140, up to the maximum.
        p = std::min(pMax, 2 * P(n - 1) - P(n - 2));
        const double e = 2 * T(n - 1) - T(n - 2);
        t = e > tMax ? tMax : e < tMin ? T(n - 1) / 2 : e;
    } else {
        // Between two points the new one is their midpoint, 110 for 100 and 120, which keeps the
        // pressures in order.
        p = (P(a - 1) + P(a)) / 2;
        t = (T(a - 1) + T(a)) / 2;
    }
    m_table->InsertAt(a, p, t);
}

bool CPSatVTTable::InsertRow(int row)
{
    // A row equal to the count is allowed and inserts behind the last point.
    if (m_table->GetCount() >= MaximumRows || row < 0 || row > m_table->GetCount())
        return false;
    AddNewPoint(row);
    if (!CMMGridSubEditor::InsertRow(row)) {
        // Takes the new point out again so that table and grid keep the same number of rows.
        m_table->RemoveAt(row);
        return false;
    }
    WriteRow(row);
    Renumber();
    GetGrid()->Invalidate();
    return true;
}

bool CPSatVTTable::DeleteRow(int row)
{
    if (m_table->GetCount() <= MinimumRows || row < 0 || row >= m_table->GetCount())
        return false;
    m_table->RemoveAt(row);
    CMMGridSubEditor::DeleteRow(row);
    GetGrid()->Invalidate();
    return true;
}

void CPSatVTTable::ResetRows()
{
    // Keeps the first two points; UpdateFromData then pads the table if the minimum asks for more.
    while (m_table->GetCount() > 2)
        m_table->RemoveAt(m_table->GetCount() - 1);
    UpdateFromData();
}

bool CPSatVTTable::AppendRow()
{
    if (m_table->GetCount() >= MaximumRows)
        return false;
    const int n = m_table->GetCount();
    AddNewPoint(n);
    if (!CMMGridSubEditor::AppendRow()) {
        m_table->RemoveAt(n);
        return false;
    }
    WriteRow(n);
    return true;
}

bool CPSatVTTable::ValidateCell(int row, int column, const CStr& text)
{
    if (column != 0)
        return true;
    double value = GetPoPressFormatter().GetDefaultValue();
    if (!GetPoPressFormatter().Parse(text, value))
        return false;
    // The order is strict: between 100 and 120 a value of 110 passes and 120 is refused. The
    // negated comparisons refuse NaN too. A single point has no neighbours to compare with.
    if (m_table->GetCount() > 1) {
        if (row + 1 < m_table->GetCount() && !(value < m_table->GetPressure(row + 1)))
            return false;
        if (row > 0 && row - 1 < m_table->GetCount() && !(value > m_table->GetPressure(row - 1)))
            return false;
    }
    return true;
}

void CPSatVTTable::StoreCell(int row, int column, const CStr& text)
{
    if (row < 0 || row >= m_table->GetCount())
        return;
    if (column == 0) {
        DPoPress value;
        value.ParseAndSet(text);
        m_table->SetPressure(row, value.GetValue());
    } else if (column == 1) {
        DPsatTemperature value;
        value.ParseAndSet(text);
        m_table->SetTemperature(row, value.GetValue());
    }
}

PSatTableEditor::PSatTableEditor(CPsatVsTDC& table, CContainer* container, const CStr& captionArgument, Hub* hub,
                                 const CFileSpec& file)
    : CMMIEditor(TemplateId, container, &table, hub, file), m_data(table)
{
    m_grid = new CPSatVTTable(this, &m_data);
    m_grid->AttachButtons(new CMMButtonField(InsertId), new CMMButtonField(DeleteId), nullptr,
                          new CMMButtonField(AppendId));
    AttachFields();
    const plat::res::DialogTemplate* form = plat::res::Dialog(TemplateId);
    // The form's caption serves as the format string; without a form the caption is the argument
    // alone.
    m_caption = CStr(wformat(form ? CStr::FromUtf8(form->caption) : CStr(u"%s")) % captionArgument);
    if (container)
        container->SetTitle(m_caption);
    UpdateAllFields();
    // The owner's holders answer the lock mask.
    if (Hub* h = Binding().GetHub()) {
        CodeRequest request(0, CBaseRequest::CodeStatusQuery);
        // Only an answer of 1 counts as a reply; otherwise no mask is applied.
        if (h->Ask(&Binding(), GetHubKey(), &request) == 1) {
            m_lockMask = request.m_value;
            ApplyLockMask(uint16_t(m_lockMask), true);
        }
    }
}

PSatTableEditor::~PSatTableEditor() { SendClosing(); }

void PSatTableEditor::OnViewDestroying()
{
    // Sent before the base class takes the view down. The destructor sends it as well, for an
    // editor that goes without this call.
    SendClosing();
    CMMIEditor::OnViewDestroying();
}

void PSatTableEditor::SendClosing()
{
    if (m_closingSent)
        return;
    // Set before asking, so that a holder which closes the view in response does not cause a
    // second request.
    m_closingSent = true;
    if (Hub* h = Binding().GetHub()) {
        CodeRequest request(0, ClosingCode);
        h->Ask(&Binding(), GetHubKey(), &request);
    }
}
