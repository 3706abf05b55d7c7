#include "operation/CChemStatusView.h"

#include <algorithm>

#include "forms/DialogFont.h"
#include "foundation/Format.h"
#include "instrument/InstQuantities.h"

CGasAdsStatusView::CGasAdsStatusView(CMMViewFrame* frame, const plat::Rect& rect, int ports)
    : CMMDrawView(frame, rect, plat::GetSysColor(plat::SysColor::Window)), m_ports(size_t(std::max(ports, 1)))
{
}

CGasAdsStatusView::~CGasAdsStatusView() = default;

CGasAdsStatusView::SPortStatus& CGasAdsStatusView::Port(int port, EDisplay display)
{
    SPortStatus& p = m_ports[ClampPort(port)];
    ++p.updates[display];
    return p;
}

void CGasAdsStatusView::Redraw()
{
    ++m_redraws;
    if (IsCreated())
        Invalidate();
}

void CGasAdsStatusView::SetText1(int port, const CStr& text, double)
{
    Port(port, Text1).text1 = text;
    Redraw();
}

void CGasAdsStatusView::SetText2(int port, const CStr& text)
{
    Port(port, Text2).text2 = text;
    Redraw();
}

void CGasAdsStatusView::SetText3(int port, const CStr& text)
{
    Port(port, Text3).text3 = text;
    Redraw();
}

void CGasAdsStatusView::SetState(int port, int kind, int a, int b)
{
    SPortStatus& p = Port(port, State);
    p.stateKind = kind, p.stateA = a, p.stateB = b;
    Redraw();
}

void CGasAdsStatusView::SetStep(int port, int flag, int a, int b)
{
    SPortStatus& p = Port(port, Step);
    p.stepFlag = flag, p.stepA = a, p.stepB = b;
    Redraw();
}

void CGasAdsStatusView::SetPressure(int port, int flag, double value, int format)
{
    SPortStatus& p = Port(port, Pressure);
    p.pressureFlag = flag, p.pressure = value, p.pressureFormat = format;
    Redraw();
}

void CGasAdsStatusView::SetVolume(int port, int flag, double value)
{
    SPortStatus& p = Port(port, Volume);
    p.volumeFlag = flag, p.volume = value;
    Redraw();
}

void CGasAdsStatusView::SetTime(int port, int flag, uint32_t seconds)
{
    SPortStatus& p = Port(port, Time);
    p.timeFlag = flag, p.seconds = seconds;
    Redraw();
}

CStr CGasAdsStatusView::FormatMinutesSeconds(uint32_t seconds)
{
    return CStr(wformat(u"%u:%02u") % (seconds / 60) % (seconds % 60));
}

std::vector<CStr> CGasAdsStatusView::GetDisplayLines(int port) const
{
    const SPortStatus& p = GetPort(port);
    std::vector<CStr> lines;
    lines.push_back(p.text1);
    lines.push_back(CStr(wformat(u"%d") % p.stateKind));
    lines.push_back(p.stepFlag ? CStr(wformat(u"%d / %d") % p.stepA % p.stepB) : CStr());
    if (p.pressureFlag) {
        const DPressure2 pressure(p.pressure);
        lines.push_back(pressure.GetValueText() + CStr(u" ") + pressure.GetUnitsText());
    } else {
        lines.push_back(CStr());
    }
    if (p.volumeFlag) {
        const DVolAdsSpec2 volume(p.volume);
        lines.push_back(volume.GetValueText() + CStr(u" ") + volume.GetUnitsText());
    } else {
        lines.push_back(CStr());
    }
    lines.push_back(p.timeFlag ? FormatMinutesSeconds(p.seconds) : CStr());
    lines.push_back(p.text2);
    lines.push_back(p.text3);
    return lines;
}

void CGasAdsStatusView::Draw(plat::DC& dc)
{
    dc.Save();
    dc.SetFont(GetDialogFont());
    dc.SetBkTransparent(true);
    const plat::TextMetrics& tm = GetDialogTextMetrics();
    const int lineHeight = tm.height + tm.externalLeading;
    int y = GetTopMargin();
    for (const CStr& line : GetDisplayLines(0)) {
        if (!line.IsEmpty())
            dc.TextOut(tm.aveCharWidth, y, line.Text());
        y += lineHeight;
    }
    dc.Restore();
}

void CGasAdsStatusView::OnUnitsChanged() { Redraw(); }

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
