/*
 * Shows a table of metals in an editable grid and writes committed cells straight back to that
 * table. Data rows and columns count from 0, while the grid's own cells start one further on, past
 * the heading row and the row numbers. In sample mode a metal's name is picked from the library,
 * which then supplies its properties; in library mode the listed metals are themselves the ones
 * edited. Inserting and deleting change the table first and then rebuild the grid from it through
 * Load. The page around the grid snapshots the table on opening, lays out its controls on resize
 * and opens a dialog for the focused metal's stoichiometry.
 */
#include "chemisorption/editors/MetalTableEditor.h"

#include <algorithm>
#include <map>

#include "chemisorption/documents/Metal.h"
#include "chemisorption/documents/MetalSubset.h"
#include "chemisorption/editors/StoParamEditor.h"
#include "forms/CMMButtonField.h"
#include "forms/CMMColumnInfo.h"
#include "forms/CMMGridField.h"
#include "platform/os/Text.h"

namespace metal_table_editor_cpp {
struct SMetalColumn {
    int heading;
    int units;
    int width;
};
// The position here is the data column number that FillRow, FillChoices and CommitCell use, so
// reordering entries means changing those too. Library mode shows just the first four, which is
// why the sample-only columns come last.
constexpr SMetalColumn kMetalColumns[] = {{3170, 3175, 16}, {3171, 3177, 10}, {3172, 3178, 10}, {3174, 3180, 10},
                                          {3173, 3179, 10}, {3182, 3183, 10}, {3184, 3185, 8},  {3186, 3187, 8}};
} // namespace metal_table_editor_cpp
using namespace metal_table_editor_cpp;

MetalGrid::MetalGrid(CMMBaseView* view, MetalTable& table, Mode mode)
    : CMMGridSubEditor(view, GridId), m_table(table), m_mode(mode)
{
}

// A library set on the grid wins over the shared one. The result is null when neither exists, so
// callers have to test it.
const MetalTable* MetalGrid::Library() const
{
    if (m_library)
        return m_library;
    MetalSubset* library = MetalSubset::GetLibrary();
    return library ? &library->GetTable() : nullptr;
}

void MetalGrid::InitColumns()
{
    SetRowLimits(MinRows, MaxRows);
    // Columns are added once; a later call, also through FillGrid, skips this block and just
    // reloads the rows.
    if (GetDataColumnCount() == 0) {
        const int columns = m_mode == SampleMode ? 8 : 4;
        // Indexed by data column like kMetalColumns. The name column is plain text and has no
        // formatter.
        const CBaseFormatter* formatters[] = {nullptr,
                                              &GetDAtomicWeightFormatter(),
                                              &GetDMetalCrossSectAreaFormatter(),
                                              &GetDMetalDensityFormatter(),
                                              &GetDPercentOfSampleFormatter(),
                                              &GetDPercentReducedFormatter(),
                                              &GetIMetalAtomsFormatter(),
                                              &GetIOxygenAtomsFormatter()};
        for (int c = 0; c < columns; ++c) {
            const SMetalColumn& column = kMetalColumns[c];
            const int index = AddColumn(CStr(column.heading), column.width, CStr(column.units));
            // The casts below rely on this split: columns 1 to 5 have double formatters, 6 and 7
            // short ones. A new column must go into the branch that matches its formatter's type.
            if (c >= 1 && c <= 5)
                GetGrid()->SetColumnInfo(index + 1, std::make_unique<CMMColumnInfo<double>>(
                                                        index + 1, CStr(column.heading), CStr(column.units),
                                                        static_cast<const TFormatter<double>*>(formatters[c])));
            else if (c >= 6)
                GetGrid()->SetColumnInfo(index + 1, std::make_unique<CMMColumnInfo<short>>(
                                                        index + 1, CStr(column.heading), CStr(column.units),
                                                        static_cast<const TFormatter<short>*>(formatters[c])));
            // A numeric column's heading names its unit ("%Unit").
            if (CMMBaseColumnInfo* info = GetGrid()->FindColumnInfo(index + 1))
                GetGrid()->SetItemText(0, index + 1, info->GetTitle().Text());
        }
    }
    Load();
}

void MetalGrid::FillGrid() { InitColumns(); }

void MetalGrid::Load()
{
    if (!GetGrid())
        return;
    GetGrid()->SetRedraw(false);
    // The base version is named on purpose: it clears the grid, whereas this class's own
    // DeleteAllRows removes metals from the table and calls Load again, which would recurse
    // without end.
    CMMGridSubEditor::DeleteAllRows();
    // An empty table is filled with the defaults, so opening the editor can itself change the
    // table.
    if (m_table.GetCount() == 0)
        m_table.SetDefaults();
    GetGrid()->SetRowCount(m_table.GetCount() + 1);
    for (uint16_t r = 0; r < m_table.GetCount(); ++r)
        FillRow(r);
    GetGrid()->SetRedraw(true);
    GetGrid()->Invalidate();
    SelectAtStartColumn(0);
}

// The text and combo calls take grid positions, SetNumericCell takes data positions. For row 0 the
// name goes to grid cell (1, 1), while the atomic weight, data cell (0, 1), lands beside it in
// grid cell (1, 2).
void MetalGrid::FillRow(int row)
{
    const Metal& metal = m_table.GetRow(uint16_t(row));
    if (m_mode == SampleMode) {
        SetGridCellCombo(row + 1, 1, metal.GetName(), 16);
        GetGrid()->SetComboOptions(row + 1, 1, FillChoices(row, 0));
    } else {
        SetGridCellText(row + 1, 1, metal.GetName(), 16);
    }
    SetNumericCell<double>(row, 1, metal.GetAtomicWeight().GetValue());
    SetNumericCell<double>(row, 2, metal.GetCrossSectionalArea().GetValue());
    SetNumericCell<double>(row, 3, metal.GetDensity().GetValue());
    if (m_mode == SampleMode) {
        SetNumericCell<double>(row, 4, metal.GetPercentOfSample().GetValue());
        SetNumericCell<double>(row, 5, metal.GetPercentReduced().GetValue());
        SetNumericCell<short>(row, 6, metal.GetMetalAtoms().GetValue());
        SetNumericCell<short>(row, 7, metal.GetOxygenAtoms().GetValue());
    }
    SetRowNumber(row);
}

std::vector<std::u16string> MetalGrid::FillChoices(int, int column) const
{
    std::vector<std::u16string> names;
    const MetalTable* library = Library();
    if (column != 0 || !library)
        return names;
    for (uint16_t i = 0; i < library->GetCount(); ++i)
        names.push_back(library->GetRow(i).GetName().Text());
    return names;
}

void MetalGrid::CommitCell(int row, int column, const CStr& text)
{
    if (row < 0 || row >= m_table.GetCount())
        return;
    Metal& metal = m_table.GetRow(uint16_t(row));
    switch (column) {
    case 0: {
        if (m_mode == LibraryMode) {
            metal.SetName(text);
            break;
        }
        // Committing an unchanged name must stop here, or the library's record would overwrite
        // properties the user has edited for this metal.
        if (metal.GetName().Equals(text))
            return;
        const MetalTable* library = Library();
        const uint16_t found = library ? library->FindMetalByName(text) : MetalTable::NotFound;
        if (found != MetalTable::NotFound) {
            metal = library->GetRow(found);
        } else {
            // A name the library doesn't know starts from a fresh record, so nothing of the
            // previous metal's properties carries over to it.
            metal = Metal();
            metal.SetName(text);
        }
        SetNumericCell<double>(row, 1, metal.GetAtomicWeight().GetValue());
        SetNumericCell<double>(row, 2, metal.GetCrossSectionalArea().GetValue());
        SetNumericCell<double>(row, 3, metal.GetDensity().GetValue());
        break;
    }
    // Each numeric case parses the text into a copy of the current quantity and passes the result
    // to the metal's setter.
    case 1: metal.SetAtomicWeight(DAtomicWeight(metal.GetAtomicWeight()).ParseAndSet(text)); break;
    case 2: metal.SetCrossSectionalArea(DMetalCrossSectArea(metal.GetCrossSectionalArea()).ParseAndSet(text)); break;
    case 3: metal.SetDensity(DMetalDensity(metal.GetDensity()).ParseAndSet(text)); break;
    case 4: metal.SetPercentOfSample(DPercentOfSample(metal.GetPercentOfSample()).ParseAndSet(text)); break;
    case 5: metal.SetPercentReduced(DPercentReduced(metal.GetPercentReduced()).ParseAndSet(text)); break;
    case 6: metal.SetMetalAtoms(IMetalAtoms(metal.GetMetalAtoms()).ParseAndSet(text)); break;
    case 7: metal.SetOxygenAtoms(IOxygenAtoms(metal.GetOxygenAtoms()).ParseAndSet(text)); break;
    default: return;
    }
    // Reached only after a value was stored; a bad row, an unknown column or an unchanged name has
    // already returned, leaving the modified flag alone.
    if (m_view)
        m_view->SetModified(true);
}

// Blank text is refused in every column. Other text passes for the numeric columns, while a name
// must also differ, ignoring case, from the names in all other rows.
bool MetalGrid::CheckCellValue(int row, int column, const CStr& text)
{
    CStr trimmed(text);
    trimmed.Trim();
    if (trimmed.IsEmpty())
        return false;
    if (column != 0)
        return true;
    CommitCell(row, column, trimmed);
    for (uint16_t r = 0; r < m_table.GetCount(); ++r)
        if (int(r) != row && plat::EqualsNoCase(m_table.GetRow(r).GetName().Text(), trimmed.Text()))
            return false;
    return true;
}

bool MetalGrid::InsertRow(int row)
{
    if (m_table.GetCount() >= MaxRows || row < 0 || row > m_table.GetCount())
        return false;
    Metal metal;
    metal.SetName(CStr(TextNewMetal));
    // The appended copy only makes room at the end; the shift below then opens the gap at the
    // wanted row.
    if (!m_table.Append(metal))
        return false;
    // Runs from the end down so that no metal is overwritten before it is copied. With 3 metals
    // and row 1, row 2 is copied to 3 and row 1 to 2, then row 1 takes the new metal. When row
    // equals the old count, nothing moves.
    for (int i = m_table.GetCount() - 1; i > row; --i)
        m_table.GetRow(uint16_t(i)) = m_table.GetRow(uint16_t(i - 1));
    m_table.GetRow(uint16_t(row)) = metal;
    Load();
    if (m_view)
        m_view->SetModified(true);
    return true;
}

bool MetalGrid::AppendRow() { return InsertRow(m_table.GetCount()); }

bool MetalGrid::DeleteRow(int row)
{
    if (m_table.GetCount() <= MinRows || row < 0 || row >= m_table.GetCount())
        return false;
    m_table.RemoveAt(uint16_t(row));
    Load();
    if (m_view)
        m_view->SetModified(true);
    return true;
}

// Removes from the end, so the first MinRows metals stay in the table.
void MetalGrid::DeleteAllRows()
{
    while (m_table.GetCount() > MinRows)
        m_table.RemoveAt(uint16_t(m_table.GetCount() - 1));
    Load();
    if (m_view)
        m_view->SetModified(true);
}

// --- MetalTableEditor -----------------------------------------------------------------

MetalTableEditor::MetalTableEditor(int templateId, CContainer* container, MetalSubset& library)
    : Editor(templateId, container, &library), m_table(library.GetTable())
{
    Build(MetalGrid::LibraryMode);
}

MetalTableEditor::MetalTableEditor(int templateId, CContainer* container, MetalTable& metals)
    : Editor(templateId, container, &metals), m_table(metals)
{
    Build(MetalGrid::SampleMode);
}

void MetalTableEditor::OnViewSized(int width, int height)
{
    static constexpr uint32_t kControls[] = {MetalGrid::GridId, 2162, 2164, 2163, 2160, StoichiometryButton};
    // The template positions are recorded once, and every later size is worked out from them, so
    // repeated resizing doesn't add up. The grid must come first because its rectangle is the
    // reference; without it the list is cleared and the next call tries again.
    if (m_layout.empty()) {
        for (uint32_t id : kControls)
            if (plat::Window* control = GetDlgItem(int(id)); control && control->IsCreated())
                m_layout.emplace_back(id, control->GetRect());
        if (m_layout.empty() || m_layout.front().first != MetalGrid::GridId)
            return m_layout.clear();
    }
    const plat::Rect grid = m_layout.front().second;
    int below = 0;
    for (const auto& [id, rect] : m_layout)
        below = std::max(below, rect.bottom - grid.bottom);
    // The template's left margin is kept on the right and below the buttons.
    const int margin = grid.left;
    // With a grid from 10 to 300 across and a width of 400, dx is 400 - 10 - 300 = 90. The limit
    // of 0 keeps the controls from shrinking or moving closer than the template has them.
    const int dx = std::max(0, width - margin - grid.right);
    const int dy = std::max(0, height - margin - below - grid.bottom);
    for (const auto& [id, rect] : m_layout) {
        plat::Window* control = GetDlgItem(int(id));
        if (!control || !control->IsCreated())
            continue;
        // The grid takes up the extra space, the stoichiometry button follows its lower right
        // corner, and the other buttons only move down.
        if (id == MetalGrid::GridId)
            control->Move({rect.left, rect.top, rect.right + dx, rect.bottom + dy});
        else if (id == StoichiometryButton)
            control->Move({rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy});
        else
            control->Move({rect.left, rect.top + dy, rect.right, rect.bottom + dy});
    }
}

void MetalTableEditor::Build(MetalGrid::Mode mode)
{
    // Taken before the grid exists, so the snapshot holds the table as it was before Load could
    // add defaults.
    m_table.PushSnapshot();
    auto* sto = new CMMButtonField(StoichiometryButton);
    AddField(sto);
    m_grid = new MetalGrid(this, m_table, mode);
    m_grid->AttachButtons(new CMMButtonField(2162), new CMMButtonField(2164), new CMMButtonField(2163),
                          new CMMButtonField(2160));
    AttachFields();
    sto->SubscribeClick(this, &MetalTableEditor::OnEditStoichiometry, StoichiometryButton);
    UpdateAllFields();
}

int MetalTableEditor::OnEditStoichiometry(zEvent*)
{
    const int row = m_grid ? m_grid->GetFocusRow() : -1;
    if (row < 0 || row >= m_table.GetCount())
        return 1;
    Metal& metal = m_table.GetRow(uint16_t(row));
    std::map<CStr, StoParameters> metals;
    // The dialog works on a map with one entry, a copy of this metal's parameters under its name.
    // They are copied back only when RunModal returns true, so otherwise the metal keeps its
    // values.
    metals[metal.GetName()].CopyFrom(metal.Stoichiometry());
    StoParamEditor dialog(this, metals, false);
    if (dialog.RunModal())
        metal.Stoichiometry().CopyFrom(metals.begin()->second);
    return 1;
}
