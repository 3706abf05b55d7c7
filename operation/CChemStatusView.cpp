#include "operation/CChemStatusView.h"

#include <algorithm>

#include "forms/DialogFont.h"
#include "foundation/Format.h"
#include "instrument/InstQuantities.h"

CChemStatusView::CChemStatusView(CMMViewFrame* frame, const plat::Rect& rect, int mode, const void* firstTable,
                                 const void* secondTable)
    : CGasAdsStatusView(frame, rect, 1), m_mode(mode), m_firstTable(firstTable), m_secondTable(secondTable)
{
}

std::array<int, 7> CChemStatusView::CellEdges(int left, int right)
{
    const double x = double(right - left) / 7.0;
    auto boundary = [&](int n) { return int(double(left) + n * x); };
    return {left, boundary(1), boundary(2), boundary(3), boundary(5), boundary(6), right};
}

std::vector<CChemStatusView::SCell> CChemStatusView::HeadingCells(int left, int right) const
{
    const std::array<int, 7> e = CellEdges(left, right);
    const DPressure2 pressure(0.0);
    const DVolAdsSpec2 quantity(0.0);
    const CStr texts[6] = {CStr(TextState),
                           CStr(TextPoint),
                           CStr(wformat(CStr(TextPressure)) % CStr(u"P") % pressure.GetUnitsText()),
                           CStr(wformat(CStr(TextQuantity)) % quantity.GetUnitsText()),
                           CStr(TextTime),
                           CStr(TextGas)};
    std::vector<SCell> cells;
    for (int i = 0; i < 6; ++i)
        cells.push_back({e[size_t(i)], e[size_t(i) + 1], texts[i]});
    return cells;
}

std::vector<CChemStatusView::SCell> CChemStatusView::PortCells(int port, int left, int right) const
{
    const std::array<int, 7> e = CellEdges(left, right);
    const std::vector<CStr> lines = GetDisplayLines(port);
    // The seven columns of the gas-adsorption row and its additional text:
    // state, point, pressure, quantity, time and the gas are shown.
    const CStr texts[6] = {lines[State], lines[Step], lines[Pressure], lines[Volume], lines[Time], lines[Text2]};
    std::vector<SCell> cells;
    for (int i = 0; i < 6; ++i)
        cells.push_back({e[size_t(i)], e[size_t(i) + 1], texts[i]});
    return cells;
}

plat::Rect CChemStatusView::DrawHeadingRow(plat::DC& dc, const plat::Rect& row)
{
    bool first = true;
    for (const SCell& cell : HeadingCells(row.left, row.right)) {
        const unsigned align = first ? plat::Align::Center | plat::Align::SingleLine
                                     : plat::Align::Center | plat::Align::VCenter | plat::Align::SingleLine;
        dc.DrawText(cell.text.Text(), plat::Rect{cell.left, row.top, cell.right, row.bottom}, align);
        first = false;
    }
    return row;
}

plat::Rect CChemStatusView::DrawPortRow(plat::DC& dc, int port, const plat::Rect& row)
{
    for (const SCell& cell : PortCells(port, row.left, row.right))
        dc.DrawText(cell.text.Text(), plat::Rect{cell.left, row.top, cell.right, row.bottom},
                    plat::Align::Center | plat::Align::VCenter | plat::Align::SingleLine);
    return row;
}

void CChemStatusView::Draw(plat::DC& dc)
{
    dc.Save();
    dc.SetFont(GetDialogFont());
    dc.SetBkTransparent(true);
    const plat::TextMetrics& tm = GetDialogTextMetrics();
    const int lineHeight = tm.height + tm.externalLeading + 4;
    const int width = IsCreated() ? GetClientRect().Width() : 0;
    int y = GetTopMargin();
    DrawHeadingRow(dc, plat::Rect{0, y, width, y + lineHeight});
    for (int port = 0; port < GetPortCount(); ++port) {
        y += lineHeight;
        DrawPortRow(dc, port, plat::Rect{0, y, width, y + lineHeight});
    }
    dc.Restore();
}
