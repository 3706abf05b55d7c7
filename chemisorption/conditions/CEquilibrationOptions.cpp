/*
 * Keeps a short table of pressure limits, each with an interval, that can be stored, edited in a
 * grid and printed in a report. The options object owns the entries and the row rules; the grid
 * writes cell edits straight into it and refills itself after a row command that changes the
 * table. The first m_count entries are in use and are meant to rise strictly in pressure, which
 * IsPressureAcceptable tests. The editor snapshots the options, builds the grid on them, then asks
 * the hub whether the grid must be read-only.
 */
#include "chemisorption/conditions/CEquilibrationOptions.h"

#include <algorithm>

#include "chemisorption/conditions/CTaskBase.h"
#include "chemisorption/ChemiOptionSets.h"
#include "forms/CContainer.h"
#include "forms/CMMColumnInfo.h"
#include "foundation/BinaryIO.h"
#include "foundation/Format.h"
#include "adsorptives/CPressureData.h"
#include "reports/CReportColumnTable.h"
#include "reports/CReportTableData.h"

namespace {
double MaxTarget() { return GetDTargetPressureFormatter().GetMaxValue(); }
uint16_t DefaultInterval() { return GetUIEquilibrationIntervalFormatter().GetDefaultValue(); }
} // namespace

CEquilibrationOptions::CEquilibrationOptions(CCoordSubset* owner) : CLinkSubsetOptions(owner) { SetDefaults(); }

// The CLinkSubsetOptions base is not assigned, so the target keeps its own link; the copy
// constructor does take over the source's.
CEquilibrationOptions& CEquilibrationOptions::operator=(const CEquilibrationOptions& other)
{
    if (this == &other)
        return *this;
    CDataContainer::operator=(other);
    m_entries = other.m_entries;
    m_count = other.m_count;
    return *this;
}

void CEquilibrationOptions::SetDefaults()
{
    // Unused slots are given known values because WriteBody stores all ten. Reset then overwrites
    // slot 0 with the formatters' values.
    m_entries.fill(SEntry{});
    m_count = 0;
    Reset();
}

// Leaves one entry reaching up to the highest target pressure. Later slots keep their old
// contents.
void CEquilibrationOptions::Reset()
{
    m_count = 1;
    m_entries[0] = SEntry{DefaultInterval(), MaxTarget()};
}

bool CEquilibrationOptions::ReadBody(std::istream& in)
{
    // All ten slots are present whatever the count, which comes last: 10 * 16 + 2 = 162 bytes of
    // body. The 6 ignored bytes must be consumed to reach the pressure.
    for (SEntry& entry : m_entries) {
        entry.interval = NBinary::Get<uint16_t>(in);
        in.ignore(6);
        entry.pressure = NBinary::GetDouble(in);
    }
    // A count above the 10 entries the record holds reads as 10.
    m_count = std::min<uint16_t>(NBinary::Get<uint16_t>(in), MaxEntries);
    return bool(in);
}

bool CEquilibrationOptions::WriteBody(std::ostream& out) const
{
    for (const SEntry& entry : m_entries) {
        NBinary::Put<uint16_t>(out, entry.interval);
        for (int i = 0; i < 6; ++i)
            out.put(0);
        NBinary::PutDouble(out, entry.pressure);
    }
    NBinary::Put<uint16_t>(out, m_count);
    return bool(out);
}

void CEquilibrationOptions::SetEntries(uint16_t count, const SEntry* entries)
{
    // A null pointer gives an empty table whatever the count. AddAtEnd can start an empty table
    // again.
    const uint16_t copied = entries ? std::min<uint16_t>(count, MaxEntries) : 0;
    for (uint16_t i = 0; i < copied; ++i)
        m_entries[i] = entries[i];
    m_count = copied;
}

// Continues the last step: after 100 and 250 comes 2 * 250 - 100 = 400, and after a single 100
// comes 200. The result is capped at the highest target; once the last entry is there, nothing can
// follow in rising order and the call is refused. That is also the state right after Reset.
bool CEquilibrationOptions::AddAtEnd()
{
    if (m_count >= MaxEntries)
        return false;
    if (m_count == 0) {
        Reset();
        return true;
    }
    const SEntry& last = m_entries[m_count - 1];
    if (last.pressure >= MaxTarget())
        return false;
    const double before = m_count >= 2 ? m_entries[m_count - 2].pressure : 0.0;
    m_entries[m_count] = SEntry{last.interval, std::min(2 * last.pressure - before, MaxTarget())};
    ++m_count;
    return true;
}

// Puts the new entry halfway between its neighbours: with 100 and 300, row 1 gets 200 and 300
// moves to row 2. Before row 0 the lower bound is 0, so 100 gives 50. Only the pressure is
// replaced, so the new entry shares the interval of the one it pushed down.
bool CEquilibrationOptions::InsertBefore(uint16_t row)
{
    if (m_count >= MaxEntries || row >= m_count)
        return false;
    const double below = row > 0 ? m_entries[row - 1].pressure : 0.0;
    const double above = m_entries[row].pressure;
    // Runs downwards so that no entry is overwritten before it has moved.
    for (uint16_t i = m_count; i > row; --i)
        m_entries[i] = m_entries[i - 1];
    m_entries[row].pressure = (above + below) / 2;
    ++m_count;
    return true;
}

bool CEquilibrationOptions::DeleteRow(uint16_t row)
{
    // Tested before the row, so a table of one entry or none is reset whatever row is given.
    if (m_count <= 1) {
        Reset();
        return false;
    }
    if (row >= m_count)
        return false;
    for (uint16_t i = row; i + 1 < m_count; ++i)
        m_entries[i] = m_entries[i + 1];
    --m_count;
    return true;
}

bool CEquilibrationOptions::IsPressureAcceptable(uint16_t row, double pressure) const
{
    const TFormatter<double>& f = GetDTargetPressureFormatter();
    // Written as a negated accept so that NaN is refused too.
    if (!(pressure >= f.GetMinValue() && pressure <= f.GetMaxValue()))
        return false;
    // The neighbour tests are strict: between 100 and 300, row 1 takes 299 but neither 100 nor
    // 300.
    if (row > 0 && row - 1 < m_count && !(pressure > m_entries[row - 1].pressure))
        return false;
    if (row + 1 < m_count && !(pressure < m_entries[row + 1].pressure))
        return false;
    return true;
}

void* CEquilibrationOptions::AddReportSection(void* report, void* model, void* previous)
{
    if (!report || !model)
        return previous;
    auto* reportData = static_cast<CReportTypeData*>(report);
    auto& reportModel = *static_cast<CReportModel*>(model);
    auto* last = static_cast<CReportDataItemBase*>(previous);
    CReportColumnTable table;
    table.CreateTitled(true, reportData, last, CStr(6702), 3, 75, 775, reportModel);
    table.SetHeading(0, CStr());
    table.SetHeading(1, CStr(wformat(CStr(6300)) % DPressureAbs().GetUnitsText()));
    table.SetHeading(2, CStr(6312));
    for (int column = 0; column < 3; ++column)
        if (STableColumnInfo* info = table.GetColumnInfo(column))
            info->flags = (info->flags | 4) & ~2;
    for (uint16_t i = 0; i < m_count; ++i) {
        table.AddText(0, CStr(wformat(u"%d") % (i + 1)));
        table.AddText(1, DPressureAbs(m_entries[i].pressure).GetValueText());
        table.AddText(2, CStr(wformat(u"%d") % m_entries[i].interval));
    }
    CReportDataItemBase* item = table.GetTable();
    table.Release();
    return item;
}

// --- CChemStatEquilGrid ----------------------------------------------------------------------

CChemStatEquilGrid::CChemStatEquilGrid(CMMBaseView* view, CEquilibrationOptions& options)
    : CMMGridSubEditor(view, 14520), m_options(options)
{
}

void CChemStatEquilGrid::FillGrid()
{
    SetRowLimits(1, CEquilibrationOptions::MaxEntries);
    if (GetDataColumnCount() == 0) {
        const CStr pressureTitle(wformat(CStr(13188)) % DTargetPressure().GetUnitsText());
        const uint16_t unit = GetBaseUnits().GetCurrentUnit(GasPressure_T::Instance());
        const CStr pressureLine = unit == 34 ? CStr(13189) : unit == 32 ? CStr(13190) : unit == 33 ? CStr(13191) : CStr();
        AddColumn(pressureTitle, 12, pressureLine);
        AddColumn(CStr(13192), 10, CStr(13193));
        // Grid columns run one ahead of data columns: the pressure is column 1 here but 0 in
        // SetNumericCell and CheckCellValue.
        GetGrid()->SetColumnInfo(1, std::make_unique<CMMColumnInfo<double>>(1, pressureTitle, pressureLine,
                                                                            &GetDTargetPressureFormatter()));
        GetGrid()->SetColumnInfo(2, std::make_unique<CMMColumnInfo<unsigned short>>(
                                        2, CStr(13192), CStr(13193), &GetUIEquilibrationIntervalFormatter()));
    }
    GetGrid()->SetRedraw(false);
    // The base version is named on purpose: this class's DeleteAllRows resets the options and
    // calls FillGrid, which would recurse without end.
    CMMGridSubEditor::DeleteAllRows();
    GetGrid()->SetRowCount(m_options.GetCount() + 1);
    for (uint16_t r = 0; r < m_options.GetCount(); ++r) {
        SetNumericCell<double>(r, 0, m_options.GetEntry(r).pressure);
        SetNumericCell<unsigned short>(r, 1, m_options.GetEntry(r).interval);
        SetRowNumber(r);
    }
    GetGrid()->SetRedraw(true);
    GetGrid()->Invalidate();
}

bool CChemStatEquilGrid::CheckCellValue(int row, int column, const CStr& text)
{
    if (row < 0 || row >= m_options.GetCount())
        return false;
    if (column == 0) {
        DTargetPressure value;
        double parsed = 0;
        if (!value.ParseText(text, parsed))
            return false;
        m_options.Entry(uint16_t(row)).pressure = parsed;
        return m_options.IsPressureAcceptable(uint16_t(row), parsed);
    }
    unsigned short interval = 0;
    const TFormatter<unsigned short>& f = GetUIEquilibrationIntervalFormatter();
    return f.Parse(text, interval) && interval >= f.GetMinValue() && interval <= f.GetMaxValue();
}

void CChemStatEquilGrid::OnCellChanged(int row, int column, const CStr& text)
{
    // Needed before the casts: -1 would wrap to 65535, and Entry answers slot 0 for an index past
    // the array, so a stray row would change the first entry.
    if (row < 0 || row >= m_options.GetCount())
        return;
    if (m_view)
        m_view->SetModified(true);
    if (column == 0) {
        DTargetPressure value(m_options.GetEntry(uint16_t(row)).pressure);
        value.ParseAndSet(text);
        m_options.Entry(uint16_t(row)).pressure = value.GetValue();
    } else {
        UIEquilibrationInterval value;
        value.ParseAndSet(text);
        m_options.Entry(uint16_t(row)).interval = value.GetValue();
    }
}

bool CChemStatEquilGrid::InsertRow(int row)
{
    if (row < 0 || !m_options.InsertBefore(uint16_t(row)))
        return false;
    FillGrid();
    return true;
}

bool CChemStatEquilGrid::DeleteRow(int row)
{
    const bool deleted = row >= 0 && m_options.DeleteRow(uint16_t(row));
    // Refilled even on false, because deleting the only entry resets it.
    FillGrid();
    return deleted;
}

bool CChemStatEquilGrid::AppendRow()
{
    if (!m_options.AddAtEnd())
        return false;
    FillGrid();
    return true;
}

void CChemStatEquilGrid::DeleteAllRows()
{
    m_options.Reset();
    FillGrid();
}

// --- CEquilibrationEditor -----------------------------------------------------------------------

CEquilibrationEditor::CEquilibrationEditor(int templateId, CContainer* container, CEquilibrationOptions& options,
                                           CCoordSubset* document)
    : CMMIEditor(templateId, container, &options, document ? document->GetHub() : nullptr,
                 document ? document->GetFileSpec() : CFileSpec())
{
    options.PushSnapshot();
    m_grid = new CChemStatEquilGrid(this, options);
    m_grid->AttachButtons(new CMMButtonField(2162), new CMMButtonField(2164), new CMMButtonField(2160),
                          new CMMButtonField(2163));
    AttachFields();
    Hub* hub = Binding().GetHub();
    CodeRequest request(0, CBaseRequest::CodeStatusQuery);
    // The state counts only if the hub answers 1. States 1 and 4 lock the grid outright, state 2
    // only with the LockMask5 option; without a hub it stays editable.
    if (hub && hub->Ask(&Binding(), GetHubKey(), &request) == 1) {
        const uint16_t state = request.m_value;
        if (state == 1 || state == 4 || (state == 2 && options.IsOptionSet(NChemiOption::LockMask5)))
            m_grid->SetReadOnly(true);
    }
    UpdateAllFields();
}
