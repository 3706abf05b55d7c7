/*
 * Shows pairs of isotherm points in a grid and lets one report's points and pressure ranges be
 * edited in a dialog. FillGrid is the one path to the screen: it builds the columns once, rewrites
 * every row read-only, then calls AfterFill, where the editable grid reopens its own check column.
 * Edits go through the pointers in the pairs straight to the measured rows, so the copied pair
 * list and its source see the same report flags. A report's position in the report list serves
 * both as its flag index and as its offset among the check columns.
 */
#include "chemisorption/editors/CChemPTable.h"

#include "chemisorption/conditions/CChemStatPressureTable.h"
#include "adsorptives/ChemiQuantities.h"
#include "forms/CMMButtonField.h"
#include "forms/CMMColumnInfo.h"
#include "adsorptives/CPressureData.h"
#include "samples/CPressureRange.h"
#include "samples/CPressureRangeSubEditor.h"
#include "samples/CReportListBase.h"
#include "reports/CReportTypeBase.h"

namespace chem_ptable_cpp {
// Heading texts of one value column; pressure picks the absolute pressure formatter over the
// adsorbed volume one.
struct SPairColumn {
    int title;
    int second;
    bool pressure;
};
// The order matches the cells FillGrid writes: columns 0 and 1 for the first point, 2 and 3 for
// the repeat. The number of entries must stay equal to FirstCheckColumn, or the check columns
// shift away from their reports.
constexpr SPairColumn kPairColumns[] = {
    {13315, 13316, true}, {13337, 13317, false}, {13318, 13319, true}, {13337, 13320, false}};
constexpr int kCheckTitle = 6308;
constexpr int kCheckSecond = 5068;

// A blank row counts as missing, just like a null pointer, so callers may dereference whatever
// passes this test.
bool Present(const CPressureData* row) { return row && !row->IsBlank(); }
} // namespace chem_ptable_cpp
using namespace chem_ptable_cpp;

// The report list is kept by reference and must outlive the grid.
CChemPTable::CChemPTable(CMMBaseView* view, uint32_t controlId, const std::vector<CAD::PointPair>& pairs,
                         const CReportListBase& reports)
    : CMMGridSubEditor(view, controlId), m_pairs(pairs), m_reports(reports)
{
    SetRowLimits(MinRows, MaxRows);
}

void CChemPTable::SetUpColumns()
{
    // FillGrid comes here on every refill, so existing columns end the call and are not added
    // twice.
    if (GetDataColumnCount() != 0)
        return;
    for (const SPairColumn& c : kPairColumns) {
        const int index = AddColumn(CStr(c.title), 12, CStr(c.second));
        const TFormatter<double>* f = c.pressure ? &GetDPressureAbsFormatter() : &GetDVolumeAdsFormatter();
        // AddColumn's result is a data column index, while the column info counts from the row
        // heading, hence the + 1.
        GetGrid()->SetColumnInfo(index + 1,
                                 std::make_unique<CMMColumnInfo<double>>(index + 1, CStr(c.title), CStr(c.second), f));
    }
    for (uint16_t i = 0; i < m_reports.GetCount(); ++i) {
        // One line a word: the heading of a narrow check column.
        CStr title(kCheckTitle);
        // A null report type still gets a column, with an empty name, so that column
        // FirstCheckColumn + i always belongs to report i.
        CReportTypeBase* type = m_reports.GetAt(i);
        CStr name;
        if (type)
            type->GetName(name);
        std::u16string text = title.Text();
        // Only the first %s is replaced. The spaces are broken afterwards, so a report name of two
        // words is split over two lines as well.
        if (text.find(u"%s") != std::u16string::npos)
            text.replace(text.find(u"%s"), 2, name.Text());
        for (char16_t& ch : text)
            if (ch == u' ')
                ch = u'\n';
        AddColumn(CStr(text), 7, CStr(kCheckSecond));
    }
    for (int c = 0; c < GetDataColumnCount(); ++c)
        SetColumnReadOnly(c);
}

void CChemPTable::FillGrid()
{
    if (!GetGrid())
        return;
    SetUpColumns();
    // Drawing stays off until the rows are complete and is turned on again at the end; a return
    // added in between would leave the grid frozen.
    GetGrid()->SetRedraw(false);
    CMMGridSubEditor::DeleteAllRows();
    // An empty list gets one blank pair, which satisfies MinRows. It stays in m_pairs, so later
    // refills find one pair.
    if (m_pairs.empty())
        m_pairs.push_back(CAD::PointPair{});
    // The extra row is the heading: three pairs make four grid rows.
    GetGrid()->SetRowCount(int(m_pairs.size()) + 1);
    for (size_t i = 0; i < m_pairs.size(); ++i) {
        const int row = int(i);
        const CAD::PointPair& pair = m_pairs[i];
        if (Present(pair.first)) {
            SetNumericCell<double>(row, 0, pair.first->GetPointValue(3));
            SetNumericCell<double>(row, 1, pair.first->GetPointValue(4));
        } else {
            // SetGridCellText counts the heading row and column, SetNumericCell does not. Data
            // cell (0, 0) is therefore grid cell (1, 1), and the repeat's data columns 2 and 3 are
            // grid columns 3 and 4.
            SetGridCellText(row + 1, 1, CStr());
            SetGridCellText(row + 1, 2, CStr());
        }
        if (Present(pair.repeat)) {
            SetNumericCell<double>(row, 2, pair.repeat->GetPointValue(3));
            SetNumericCell<double>(row, 3, pair.repeat->GetPointValue(4));
        } else {
            SetGridCellText(row + 1, 3, CStr());
            SetGridCellText(row + 1, 4, CStr());
        }
        // The first point speaks for the pair and the repeat only stands in when it is missing.
        // This works because edits write the same flag to both rows.
        const CPressureData* source = Present(pair.first) ? pair.first : pair.repeat;
        for (uint16_t r = 0; r < m_reports.GetCount(); ++r)
            SetCellCheck(row, FirstCheckColumn + r, source && source->HasReport(r));
        SetRowNumber(row);
        for (int c = 0; c < GetDataColumnCount(); ++c)
            SetCellReadOnly(row, c);
    }
    // Must follow the loop above, which locks every cell; an override that opens cells earlier
    // would see them locked again.
    AfterFill();
    GetGrid()->SetRedraw(true);
    GetGrid()->Invalidate();
}

// --- CChemStatCollDataGrid -------------------------------------------------------------

CChemStatCollDataGrid::CChemStatCollDataGrid(CMMBaseView* view, const std::vector<CAD::PointPair>& pairs,
                                             const CReportListBase& reports, uint16_t kindCode)
    : CChemPTable(view, GridId, pairs, reports), m_kind(kindCode)
{
}

// Gives -1 when the report kind is not in the list; otherwise index 2, for example, gives column
// 6.
int CChemStatCollDataGrid::GetReportColumn() const
{
    const int index = m_reports.FindIndex(m_kind);
    return index < 0 ? -1 : FirstCheckColumn + index;
}

// Hides the check columns of the other reports by giving them zero width, so column numbers stay
// the same as in the base grid. If the kind is not listed, no column matches -1 and all of them
// are hidden.
void CChemStatCollDataGrid::AfterFill()
{
    const int current = GetReportColumn();
    for (uint16_t r = 0; r < m_reports.GetCount(); ++r) {
        const int column = FirstCheckColumn + r;
        if (column == current) {
            SetColumnWidth(column, 5);
            if (!m_editable)
                continue;
            // Both the column and its cells were made read-only by the fill, so both have to be
            // opened.
            SetColumnEditable(column);
            for (int row = 0; row < GetDataRowCount(); ++row)
                SetCellEditable(row, column);
        } else {
            SetColumnWidth(column, 0);
        }
    }
}

// Changes the rows first and then refills, so the checks shown are read back from the data.
void CChemStatCollDataGrid::SetAll(bool on)
{
    const int index = m_reports.FindIndex(m_kind);
    if (index < 0 || !m_editable)
        return;
    for (CAD::PointPair& pair : m_pairs) {
        if (Present(pair.first))
            pair.first->SetReport(index, on);
        if (Present(pair.repeat))
            pair.repeat->SetReport(index, on);
    }
    FillGrid();
}

int CChemStatCollDataGrid::OnSetAll(zEvent*)
{
    SetAll(true);
    return 1;
}

int CChemStatCollDataGrid::OnClearAll(zEvent*)
{
    SetAll(false);
    return 1;
}

// Ignores any column but the current report's and any row without a pair. The text "1" means
// checked; anything else clears the flag. Both points of the pair get the same value, which
// FillGrid relies on when it reads only one of them.
void CChemStatCollDataGrid::OnCellChanged(int row, int column, const CStr& text)
{
    const int index = m_reports.FindIndex(m_kind);
    if (!m_editable || index < 0 || column != FirstCheckColumn + index || row < 0 || size_t(row) >= m_pairs.size())
        return;
    const bool on = text.EqualsText(u"1");
    CAD::PointPair& pair = m_pairs[size_t(row)];
    if (Present(pair.first))
        pair.first->SetReport(index, on);
    if (Present(pair.repeat))
        pair.repeat->SetReport(index, on);
    if (m_view)
        m_view->SetModified(true);
}

// --- CChemStatReportPressuresDlg ----------------------------------------------------

CChemStatReportPressuresDlg::CChemStatReportPressuresDlg(plat::Window* parent, int templateId,
                                                               const CStr& title, const CAD* record,
                                                               const CReportListBase* reports, uint16_t kindCode,
                                                               CPressureRange* first, CPressureRange* second,
                                                               bool editable)
    : CMessageFormDlg(parent, templateId, false, title), m_record(record), m_reports(reports), m_kind(kindCode),
      m_first(first), m_second(second), m_editable(editable)
{
}

bool CChemStatReportPressuresDlg::OnInitDialog()
{
    // Kept only so that the ranges can be disabled below when editing is not allowed.
    std::vector<CSubEditor*> ranges;
    if (m_first)
        ranges.push_back(new CPressureRangeSubEditor(this, m_first, 12921, 12922, 12923, 12924));
    if (m_second)
        ranges.push_back(new CPressureRangeSubEditor(this, m_second, 12925, 12926, 12928, 12929));
    // The grid also depends on the template: one without the grid control gets no grid even when a
    // record and a report list are given.
    const bool hasGrid = GetDlgItem(int(CChemStatCollDataGrid::GridId)) != nullptr && m_record && m_reports;
    if (hasGrid) {
        m_grid = new CChemStatCollDataGrid(this, m_record->GetPointPairs(), *m_reports, m_kind);
        // Set before the base initialization below, so that AfterFill already knows whether to
        // open the check column.
        m_grid->SetEditable(m_editable);
        auto* set = new CMMButtonField(CChemStatCollDataGrid::SetAllButton);
        auto* clear = new CMMButtonField(CChemStatCollDataGrid::ClearAllButton);
        AddField(set);
        AddField(clear);
        set->SubscribeClick(m_grid, &CChemStatCollDataGrid::OnSetAll, CChemStatCollDataGrid::SetAllButton);
        clear->SubscribeClick(m_grid, &CChemStatCollDataGrid::OnClearAll, CChemStatCollDataGrid::ClearAllButton);
    }
    const bool answer = CMessageFormDlg::OnInitDialog();
    if (!hasGrid)
        for (uint32_t id : {uint32_t(CChemStatCollDataGrid::ClearAllButton), uint32_t(CChemStatCollDataGrid::SetAllButton),
                            uint32_t(CChemStatCollDataGrid::GridId)})
            EnableControl(id, false);
    // The run of ids covers the second range's four controls named above and the three others that
    // belong with them.
    if (!m_second)
        for (uint32_t id = 12925; id <= 12931; ++id)
            ShowControl(id, false);
    if (!m_editable) {
        for (CSubEditor* range : ranges)
            range->DisableAll();
        for (uint32_t id : {uint32_t(CChemStatCollDataGrid::ClearAllButton), uint32_t(CChemStatCollDataGrid::SetAllButton)})
            EnableControl(id, false);
    }
    return answer;
}

// The dialog keeps the request's raw pointers, so the record and both ranges must stay valid until
// RunModal returns.
bool RunReportPressuresDialog(CChemStatReportPressuresDialog::Request& request)
{
    CChemStatReportPressuresDlg dialog(nullptr, request.templateId, request.displayName, request.cad,
                                       ChemisorptionReportList(), request.kindCode, request.first, request.second,
                                       request.editable);
    return !dialog.RunModal();
}
