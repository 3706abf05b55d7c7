/*
 * Lays out and draws the six-cell table of the status view. CellEdges turns a row's width into
 * seven edges, HeadingCells and PortCells pair them with texts, and the two draw overrides paint
 * the result. Headings and values use the same edges, so their columns line up as long as both get
 * the same left and right.
 */
#include "operation/CChemStatusView.h"

#include <algorithm>

#include "forms/DialogFont.h"
#include "foundation/Format.h"
#include "adsorptives/InstQuantities.h"

CChemStatusView::CChemStatusView(CMMViewFrame* frame, const plat::Rect& rect, int mode, const void* firstTable,
                                 const void* secondTable)
    : CGasAdsStatusView(frame, rect, 1), m_mode(mode), m_firstTable(firstTable), m_secondTable(secondTable)
{
}

std::array<int, 7> CChemStatusView::CellEdges(int left, int right)
{
    // Each boundary is computed from the left edge and truncated, so rounding does not add up from
    // cell to cell. A row from 0 to 100 gives 0, 14, 28, 42, 71, 85, 100; the right edge is taken
    // as passed, so the last cell ends exactly there.
    const double x = double(right - left) / 7.0;
    auto boundary = [&](int n) { return int(double(left) + n * x); };
    return {left, boundary(1), boundary(2), boundary(3), boundary(5), boundary(6), right};
}

std::vector<CChemStatusView::SCell> CChemStatusView::HeadingCells(int left, int right) const
{
    const std::array<int, 7> e = CellEdges(left, right);
    const SLabels& l = GetLabels();
    // The order must match PortCells, because a text finds its column by its index alone.
    const CStr* texts[6] = {&l.header1, &l.header2, &l.pressure, &l.quantity, &l.time, &l.gas};
    std::vector<SCell> cells;
    for (size_t i = 0; i < 6; ++i)
        cells.push_back({e[i], e[i + 1], *texts[i]});
    return cells;
}

std::vector<CChemStatusView::SCell> CChemStatusView::PortCells(const SPortData& port, int left, int right) const
{
    const std::array<int, 7> e = CellEdges(left, right);
    // The gas-adsorption row's columns 1, 2, 3, 5 and 7, then its gas text,
    // which the seven-column row does not show.
    const CStr* texts[6] = {&port.runStateText, &port.countersText, &port.pressureText,
                            &port.quantityText, &port.timeText,     &port.gasText};
    std::vector<SCell> cells;
    // Cell i runs from edge i to edge i + 1, so neighbours share an edge and seven edges make six
    // cells.
    for (size_t i = 0; i < 6; ++i)
        cells.push_back({e[i], e[i + 1], *texts[i]});
    return cells;
}

void CChemStatusView::DrawTableHeader(plat::DC& dc, const plat::Rect& row)
{
    bool first = true;
    for (const SCell& cell : HeadingCells(row.left, row.right)) {
        // The first heading is drawn without vertical centering, the other five with it.
        const unsigned align = first ? plat::Align::Center : plat::Align::Center | plat::Align::VCenter;
        dc.DrawText(cell.text.Text(), plat::Rect{cell.left, row.top, cell.right, row.bottom},
                    align | plat::Align::SingleLine);
        first = false;
    }
}

void CChemStatusView::DrawTableRow(plat::DC& dc, const SPortData& port, const plat::Rect& row)
{
    for (const SCell& cell : PortCells(port, row.left, row.right))
        dc.DrawText(cell.text.Text(), plat::Rect{cell.left, row.top, cell.right, row.bottom},
                    plat::Align::Center | plat::Align::VCenter | plat::Align::SingleLine);
}
