/*
 * Keeps two editable grids in step with plain vectors: a table of sample files against quantities
 * with a check mark in each crossing, and a one-column list of the quantities themselves. The
 * first grid rebuilds its columns and rows from shared tables, so the marks on screen are read
 * back into those tables before each rebuild by Refresh. The second keeps its list ascending as
 * rows are inserted, appended or generated from a range, and never shows it empty. In both, data
 * rows count from 0 while the grid's own rows count from 1, below the heading.
 */
#include "chemisorption/editors/CHOAGrid.h"

#include <algorithm>

#include "adsorptives/ChemiQuantities.h"
#include "foundation/FilePath.h"
#include "foundation/Format.h"

namespace {
// Both grids format and parse quantities through this one formatter, so equal values get equal
// texts in either of them.
TFormatter<double>& HoaGridQuantities() { return GetDVolumeAdsFormatter(); }
TFormatter<double>& HoaGridTemperatures() { return GetDBathTempFormatter(); }
} // namespace

// --- samples grid -------------------------------------------------------------------

CHOAGrid::CHOAGrid(CMMBaseView* view, CHOATables& tables) : CMMGridSubEditor(view, GridId), m_tables(tables) {}

CStr CHOAGrid::ShownName(const CStr& path)
{
    // Only the file name is shown, without its folder. A name of up to LongestName characters
    // stays whole; a longer one keeps its first ShortenedName characters followed by three dots.
    const std::u16string name = CFileSpec(path).GetFileName().Text();
    if (name.size() <= LongestName)
        return CStr(name);
    return CStr(name.substr(0, ShortenedName) + u"...");
}

// Clamped at zero because the grid may not have its columns yet.
int CHOAGrid::GetQuantityCount() const { return std::max(0, GetGrid()->GetColumnCount() - FixedColumns); }

bool CHOAGrid::IsChecked(int i, int j) const
{
    // The two data columns before the marks are the file name and the temperature, so quantity 0
    // is found in data column 2.
    return i >= 0 && i < GetDataRowCount() && j >= 0 && IsCellChecked(i, j + 2);
}

void CHOAGrid::ReadMarks()
{
    // Without a created grid there is nothing on screen to read, and the stored marks stay as they
    // are.
    if (!GetGrid()->IsCreated())
        return;
    const int quantities = GetQuantityCount();
    for (size_t i = 0; i < m_tables.marks.size() && int(i) < GetDataRowCount(); ++i) {
        // Each sample's marks become one string with a character per quantity: of three quantities
        // with the first and last checked, the string is "101". FillRow reads it back by position.
        std::u16string marks;
        for (int j = 0; j < quantities; ++j)
            marks += IsChecked(int(i), j) ? u'1' : u'0';
        m_tables.marks[i] = CStr(marks);
    }
}

void CHOAGrid::SetUp()
{
    CMMGridField* grid = GetGrid();
    if (!grid->IsCreated())
        return;
    grid->SetRedraw(false);
    // All columns are dropped and made again, because the number of quantities and the units in
    // the headings may both have changed.
    TruncateColumns(0);
    AddColumn(CStr(TextFileHeading), 12);
    AddColumn(CStr(wformat(CStr(TextTemperatureHeading)) % HoaGridTemperatures().GetUnitsLabel()), 8);
    // Each quantity heads its column whole: without the format's padding,
    // and a column wider than six characters where the number needs it.
    for (double q : m_tables.quantities) {
        const CStr heading = HoaGridQuantities().FormatA(q).Trim();
        AddColumn(heading, std::max(6, int(heading.GetLength()) + 1));
    }
    // Rows are filled last, as the number of marks in a row is taken from the columns that now
    // exist.
    Fill();
    grid->SetRedraw(true);
    grid->Invalidate();
}

void CHOAGrid::Fill()
{
    CMMGridField* grid = GetGrid();
    if (!grid->IsCreated())
        return;
    grid->SetRedraw(false);
    CMMGridSubEditor::DeleteAllRows();
    // The list of files sets the number of rows. A shorter temperature or mark list is allowed
    // for: missing temperatures show as 0 and missing marks as unchecked.
    for (size_t i = 0; i < m_tables.files.size(); ++i)
        FillRow(int(i), m_tables.files[i], i < m_tables.temperatures.size() ? m_tables.temperatures[i] : 0,
                i < m_tables.marks.size() ? m_tables.marks[i] : CStr());
    Renumber();
    grid->SetRedraw(true);
    grid->Invalidate();
}

void CHOAGrid::FillRow(int row, const CStr& name, double temperature, const CStr& marks)
{
    GrowTo(row + 1);
    SetGridCellText(row + 1, 1, ShownName(name));
    SetGridCellText(row + 1, 2, HoaGridTemperatures().FormatA(temperature));
    // Name and temperature are for display only; the check marks are what the user can change.
    SetCellReadOnly(row, 0);
    SetCellReadOnly(row, 1);
    const std::u16string& m = marks.Text();
    // A mark string shorter than the number of quantities leaves the remaining cells unchecked.
    for (int k = 0; k < GetQuantityCount(); ++k)
        SetGridCellCheck(row + 1, k + FixedColumns, size_t(k) < m.size() && m[size_t(k)] == u'1');
    SetRowNumber(row);
}

bool CHOAGrid::RemoveFocusedRow()
{
    if (GetDataRowCount() == 0)
        return false;
    // The marks are saved while grid rows and table entries still match. Once an entry is erased,
    // the rows below it would be read into the wrong samples.
    ReadMarks();
    const int r = GetFocusRow();
    if (r < 0 || size_t(r) >= m_tables.files.size())
        return false;
    m_tables.files.erase(m_tables.files.begin() + r);
    if (size_t(r) < m_tables.temperatures.size())
        m_tables.temperatures.erase(m_tables.temperatures.begin() + r);
    if (size_t(r) < m_tables.marks.size())
        m_tables.marks.erase(m_tables.marks.begin() + r);
    // The grid row has to go before Refresh, which reads the marks again by row number. With the
    // row still there, the removed sample's marks would pass to the next one.
    GetGrid()->DeleteGridRow(r + 1);
    Renumber();
    Refresh();
    return true;
}

void CHOAGrid::Refresh()
{
    // Rebuilding writes the marks from the tables, so any check made since the last reading would
    // be lost without this step.
    ReadMarks();
    SetUp();
}

bool CHOAGrid::OnUnitsChanged(const CUnitsType&)
{
    Refresh();
    return true;
}

// --- quantity grid ------------------------------------------------------------------

CHOAVolumeGrid::CHOAVolumeGrid(CMMBaseView* view, std::vector<double>& quantities)
    : CMMGridSubEditor(view, GridId), m_quantities(quantities)
{
    SetRowLimits(0, MaximumQuantities);
}

double CHOAVolumeGrid::DefaultQuantity() { return HoaGridQuantities().GetDefaultValue(); }

CStr CHOAVolumeGrid::Shown(double q) { return HoaGridQuantities().FormatA(q); }

double CHOAVolumeGrid::GetQuantity(int i) const
{
    // An index outside the list answers the default quantity, so callers need no range check.
    return i >= 0 && size_t(i) < m_quantities.size() ? m_quantities[size_t(i)] : DefaultQuantity();
}

void CHOAVolumeGrid::FillGrid()
{
    // The column is added on the first call only; later calls just rewrite the rows.
    if (!m_columnsMade) {
        AddColumn(CStr(CStr(TextHeading).Text() + u" " +
                       CStr(wformat(CStr(TextUnits)) % HoaGridQuantities().GetUnitsLabel()).Text()),
                  14);
        m_columnsMade = true;
    }
    Refresh();
}

void CHOAVolumeGrid::WriteRow(int row)
{
    GrowTo(row + 1);
    SetGridCellText(row + 1, 1, Shown(m_quantities[size_t(row)]));
    SetRowNumber(row);
}

void CHOAVolumeGrid::Refresh()
{
    // An empty list gets one default entry, even when the grid is not created yet, so the grid has
    // at least one row to edit.
    if (m_quantities.empty())
        m_quantities.push_back(DefaultQuantity());
    CMMGridField* grid = GetGrid();
    if (!grid->IsCreated())
        return;
    grid->SetRedraw(false);
    grid->DeleteDataRows();
    // One row more than there are quantities, for the heading.
    grid->SetRowCount(int(m_quantities.size()) + 1);
    for (size_t i = 0; i < m_quantities.size(); ++i)
        WriteRow(int(i));
    grid->SetRedraw(true);
    // The rows were deleted and made again, so the remembered cell is selected once more to keep
    // the user's place.
    grid->SelectCell(grid->GetRememberedRow(), grid->GetRememberedColumn());
    grid->Invalidate();
}

void CHOAVolumeGrid::ResetToDefault()
{
    m_quantities.assign(1, DefaultQuantity());
    Refresh();
}

bool CHOAVolumeGrid::AddSorted(double q)
{
    if (m_quantities.size() >= size_t(MaximumQuantities))
        return false;
    // Expects the list to be ascending already. An equal value goes in behind the existing one, so
    // duplicates are kept here, unlike in FillRange. The grid is not redrawn.
    m_quantities.insert(std::upper_bound(m_quantities.begin(), m_quantities.end(), q), q);
    return true;
}

void CHOAVolumeGrid::FillRange(double start, double end, int count)
{
    // A list that holds nothing but the default counts as untouched and makes way for the range.
    // The comparison is by shown text, so differences too small to display do not matter.
    if (m_quantities.size() == 1 && Shown(m_quantities[0]).Text() == Shown(DefaultQuantity()).Text())
        m_quantities.clear();
    if (GetGrid()->IsCreated() ? GetDataRowCount() >= MaximumQuantities
                               : m_quantities.size() >= size_t(MaximumQuantities)) {
        Refresh();
        return;
    }
    // Both ends belong to the range: from 1 to 5 with 5 values the step is 1. A single value has
    // step 0 and gives the start, which also avoids a division by zero.
    const double step = count > 1 ? (end - start) / (count - 1) : 0;
    for (int k = 0; k < count; ++k) {
        const double v = start + k * step;
        const std::u16string text = Shown(v).Text();
        // Finds the first entry that either looks the same as the new value or is not below it.
        // Adding 2 to 4 in three values to the list 1, 3 puts 2 before the 3, skips 3 as already
        // shown, and appends 4, giving 1, 2, 3, 4.
        auto at = std::find_if(m_quantities.begin(), m_quantities.end(),
                               [&](double q) { return Shown(q).Text() == text || !(q < v); });
        if (at != m_quantities.end() && Shown(*at).Text() == text)
            continue;
        m_quantities.insert(at, v);
    }
    Refresh();
}

bool CHOAVolumeGrid::CheckCellValue(int row, int, const CStr& text)
{
    double value = DefaultQuantity();
    if (!HoaGridQuantities().Parse(text, value) || row < 0 || size_t(row) >= m_quantities.size())
        return false;
    m_quantities[size_t(row)] = value;
    SetGridCellText(row + 1, 1, Shown(value));
    // The neighbours are read from their cells, so the comparison uses the numbers as the user
    // sees them, rounded and in the current units.
    auto shownValue = [this](int r) {
        double v = 0;
        HoaGridQuantities().Parse(GetCellText(r, 0), v);
        return v;
    };
    // The first row has -1 below it so that 0 can pass, and the last row has the formatter's
    // maximum above it. Both comparisons are strict: between 2 and 6 a 4 passes, but 2 and 6
    // themselves do not.
    const double below = row > 0 ? shownValue(row - 1) : -1;
    const double above = size_t(row) + 1 < m_quantities.size() ? shownValue(row + 1) : HoaGridQuantities().GetMaxValue();
    return below < value && value < above;
}

void CHOAVolumeGrid::OnCellChanged(int row, int, const CStr& text)
{
    if (row < 0 || size_t(row) >= m_quantities.size())
        return;
    double value = DefaultQuantity();
    // A text that cannot be parsed puts the default quantity into the list.
    if (!HoaGridQuantities().Parse(text, value))
        value = DefaultQuantity();
    m_quantities[size_t(row)] = value;
}

bool CHOAVolumeGrid::InsertRow(int row)
{
    // A row that still shows the default value takes no insertion before it, nor does a full list.
    if (m_quantities.size() >= size_t(MaximumQuantities) || row < 0 || row > 65534 ||
        size_t(row) >= m_quantities.size() || Shown(m_quantities[size_t(row)]).Text() == Shown(DefaultQuantity()).Text())
        return false;
    // The new value lies halfway to the row before, or halfway to zero at the top, which keeps the
    // order. With 4 and 10 in the list, inserting at row 1 gives 7 and at row 0 gives 2.
    const double q = row == 0 ? m_quantities[0] / 2 : (m_quantities[size_t(row) - 1] + m_quantities[size_t(row)]) / 2;
    m_quantities.insert(m_quantities.begin() + row, q);
    if (GetGrid()->IsCreated()) {
        CMMGridSubEditor::InsertRow(row);
        WriteRow(row);
        Renumber();
    }
    return true;
}

bool CHOAVolumeGrid::DeleteRow(int row)
{
    if (row < 0 || size_t(row) >= m_quantities.size())
        return false;
    m_quantities.erase(m_quantities.begin() + row);
    // Removing the last remaining quantity brings back the default. The reset redraws the whole
    // grid, so the row deletion below is skipped, and the answer is false.
    if (m_quantities.empty()) {
        ResetToDefault();
        return false;
    }
    if (GetGrid()->IsCreated()) {
        CMMGridSubEditor::DeleteRow(row);
        Renumber();
    }
    return true;
}

bool CHOAVolumeGrid::AppendRow()
{
    if (m_quantities.size() >= size_t(MaximumQuantities) || m_quantities.empty())
        return false;
    const double b = m_quantities.back();
    // Continues the last spacing: 3 and 5 are followed by 7. A single entry is measured from zero,
    // so 4 is followed by 8.
    const double a = m_quantities.size() >= 2 ? m_quantities[m_quantities.size() - 2] : 0.0;
    m_quantities.push_back(2 * b - a);
    if (GetGrid()->IsCreated()) {
        CMMGridSubEditor::AppendRow();
        WriteRow(int(m_quantities.size()) - 1);
    }
    return true;
}

bool CHOAVolumeGrid::OnUnitsChanged(const CUnitsType&)
{
    // The list itself is not converted; the rows are only formatted again.
    Refresh();
    return true;
}
