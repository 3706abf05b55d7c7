/*
 * Keeps one record per port and paints all of them through an off-screen image. The setters look
 * up the port, store the raw value and its finished text, and ask for a repaint; drawing only
 * reads those records, so text formatting never happens inside the table code. Labels and value
 * texts depend on the current units, which is why a change of units reloads the labels and sends
 * the stored values through the same setters again. Painting stacks one block per port, each block
 * handing the next vertical position from part to part.
 */
#include "operation/CGasAdsStatusView.h"

#include <algorithm>

#include "adsorptives/ChemiQuantities.h"
#include "forms/DialogFont.h"
#include "foundation/CUnitsType.h"
#include "foundation/Format.h"
#include "samples/DPressureRel.h"
#include "numeric/DPoPress.h"

// Every port record exists from construction on, and the shown code never adds or removes one
// later. The labels are loaded here so that the first paint has its headings even before any
// update arrives.
CGasAdsStatusView::CGasAdsStatusView(CMMViewFrame* frame, const plat::Rect& rect, int portCount,
                                     plat::Color textColor, plat::Color background)
    : CMMDrawView(frame, rect, background), m_textColor(textColor)
{
    // Ports are addressed by uint8_t, so the count is held to 0 to 255 and the highest index, 254,
    // still fits portIndex. A negative count gives a view without ports.
    const int count = std::clamp(portCount, 0, 255);
    for (int i = 0; i < count; ++i) {
        auto port = std::make_shared<SPortData>();
        port->portIndex = static_cast<uint8_t>(i);
        m_ports.push_back(std::move(port));
    }
    LoadLabels();
}

CGasAdsStatusView::~CGasAdsStatusView() = default;

// Runs at construction and again on each change of units, because the pressure, quantity and Po
// headings have the unit's text formatted into them.
void CGasAdsStatusView::LoadLabels()
{
    // The pressure headings name their quantity and its unit once: the
    // unit's name and its abbreviation are the same text for most pressure
    // units ("mmHg"), so a heading of both read "mmHg (mmHg)".
    m_labels.sample = CStr(TextSampleLabel);
    m_labels.header1 = CStr(TextHeader1);
    m_labels.header2 = CStr(TextHeader2);
    m_labels.pressure = CStr(wformat(CStr(TextPressureHeader)) % DPressureAbs().GetUnitsText());
    m_labels.pressure2 = RelativePressureSymbol();
    m_labels.quantity = CStr(wformat(CStr(TextQuantityHeader)) % DVolumeAds().GetUnitsText());
    m_labels.po = CStr(wformat(CStr(TextPoHeader)) % DPoPress().GetUnitsText());
    m_labels.time = CStr(TextTimeHeader);
    m_labels.gas = CStr(TextGasHeader);
    m_labels.step = CStr(TextStepLabel);
    for (int k = 0; k < 4; ++k)
        m_labels.bars[k] = CStr(uint32_t(TextFirstBar + k));
}

// The common entry of the counted setters. An index beyond the ports answers null and counts
// nothing, and the setter must then leave without a repaint. A valid index has its update counted
// before the new value is stored, even if the value is the same as before.
CGasAdsStatusView::SPortData* CGasAdsStatusView::Port(uint8_t p, EUpdate update)
{
    if (p >= m_ports.size())
        return nullptr;
    SPortData* port = m_ports[p].get();
    ++port->updates[update];
    return port;
}

// A negative index falls back to port 0 just like one that is too large. With no ports at all
// there is no port 0, so a shared record of default values is answered and the reference is valid
// in either case.
const CGasAdsStatusView::SPortData& CGasAdsStatusView::GetPortData(int p) const
{
    static const SPortData none;
    if (m_ports.empty())
        return none;
    return *m_ports[p < 0 || size_t(p) >= m_ports.size() ? 0 : size_t(p)];
}

// The count rises even when no window exists yet, so updates can be counted on a view that was
// never created. Only a created window is invalidated.
void CGasAdsStatusView::Repaint()
{
    ++m_redraws;
    if (IsCreated())
        Invalidate();
}

void CGasAdsStatusView::SetSampleText(uint8_t p, const CStr& text)
{
    if (SPortData* port = Port(p, USample)) {
        port->sampleText = text;
        Repaint();
    }
}

void CGasAdsStatusView::SetRunState(uint8_t p, int code, bool flag, uint16_t progress)
{
    SPortData* port = Port(p, URunState);
    if (!port)
        return;
    // Code 4 is stored as phase 5, the threshold of the fourth bar. With code 4 and progress 60
    // the first three bars show 100 and the fourth shows 60. Its text is the done text whatever
    // the flag says, but the flag is still stored below and colours the bars.
    if (code == 4) {
        port->runStateText = CStr(TextRunDone);
        port->phase = 5;
    } else {
        // The state texts lie in a row from TextFirstRunState, so code 2 loads text 8229. A set
        // flag replaces the state's text but leaves the phase as it is, so the bars keep their
        // lengths.
        port->runStateText = flag ? CStr(TextRunAbnormal) : CStr(uint32_t(TextFirstRunState + code));
        port->phase = code;
    }
    port->runFlag = flag ? 1 : 0;
    port->progress = progress;
    Repaint();
}

void CGasAdsStatusView::SetCounters(uint8_t p, bool shown, int count1, int count2)
{
    SPortData* port = Port(p, UCounters);
    if (!port)
        return;
    // A second count of zero selects the text with one number; counts of 3 and 0 therefore show
    // only the 3. Hidden counters get an empty text, which leaves the cell blank.
    if (!shown)
        port->countersText = CStr();
    else if (count2 != 0)
        port->countersText = CStr(wformat(CStr(TextCounters2)) % count1 % count2);
    else
        port->countersText = CStr(wformat(CStr(TextCounters1)) % count1);
    Repaint();
}

namespace gasads_status_view {
CStr PressureText(double value, int precision)
{
    // A negative precision, the default in SPortData, leaves the formatting to the pressure
    // quantity and so to the current units. Zero or more prints the number as given with that many
    // decimals.
    if (precision < 0)
        return DPressureAbs(value).GetValueText();
    // The format is built in two steps: the doubled percent sign survives the first one, so a
    // precision of 2 yields "%.2f", which then formats the value.
    const std::u16string format = (wformat(u"%%.%df") % precision).str();
    return CStr(wformat(format) % value);
}
} // namespace gasads_status_view

void CGasAdsStatusView::SetPressure(uint8_t p, bool shown, double value, int precision)
{
    SPortData* port = Port(p, UPressure);
    if (!port)
        return;
    port->pressureShown = shown ? 1 : 0;
    // Hiding the pressure clears only its text. The last shown value and precision stay in the
    // record, and a change of units passes them on again with the shown flag still off.
    if (shown) {
        port->pressure = value;
        port->pressurePrecision = precision;
        port->pressureText = gasads_status_view::PressureText(value, precision);
    } else {
        port->pressureText = CStr();
    }
    Repaint();
}

// Works as SetPressure does, on its own set of fields, so either pressure can be shown or hidden
// without touching the other.
void CGasAdsStatusView::SetPressure2(uint8_t p, bool shown, double value, int precision)
{
    SPortData* port = Port(p, UPressure2);
    if (!port)
        return;
    port->pressure2Shown = shown ? 1 : 0;
    if (shown) {
        port->pressure2 = value;
        port->pressure2Precision = precision;
        port->pressure2Text = gasads_status_view::PressureText(value, precision);
    } else {
        port->pressure2Text = CStr();
    }
    Repaint();
}

void CGasAdsStatusView::SetQuantity(uint8_t p, bool shown, double value)
{
    SPortData* port = Port(p, UQuantity);
    if (!port)
        return;
    // Unlike the pressures, the value is stored even when it is not shown; only the text depends
    // on the flag.
    port->quantityShown = shown ? 1 : 0;
    port->quantity = value;
    port->quantityText = shown ? DVolumeAds(value).GetValueText() : CStr();
    Repaint();
}

void CGasAdsStatusView::SetPo(uint8_t p, bool shown, double value)
{
    SPortData* port = Port(p, UPo);
    if (!port)
        return;
    port->poShown = shown ? 1 : 0;
    port->po = value;
    port->poText = shown ? DPoPress(value).GetValueText() : CStr();
    Repaint();
}

// Minutes are not carried into hours: 125 seconds give "2:05", and the largest input, 65535, gives
// "1092:15".
CStr CGasAdsStatusView::FormatMinutesSeconds(uint16_t seconds)
{
    return CStr(wformat(u"%d:%02d") % int(seconds / 60) % int(seconds % 60));
}

// Only the text is kept, not the seconds. That is enough because the time does not depend on units
// and is not formatted again when they change.
void CGasAdsStatusView::SetTime(uint8_t p, bool shown, uint16_t seconds)
{
    if (SPortData* port = Port(p, UTime)) {
        port->timeText = shown ? FormatMinutesSeconds(seconds) : CStr();
        Repaint();
    }
}

void CGasAdsStatusView::SetGasText(uint8_t p, const CStr& text)
{
    if (SPortData* port = Port(p, UGas)) {
        port->gasText = text;
        Repaint();
    }
}

void CGasAdsStatusView::SetStepText(uint8_t p, const CStr& text)
{
    if (SPortData* port = Port(p, UStep)) {
        port->stepText = text;
        Repaint();
    }
}

// Selects the bar layout and is not a status item, so it bypasses Port: no update is counted and
// no repaint is asked for. The new layout appears with the next paint.
void CGasAdsStatusView::SetFiveColumnBars(uint8_t p, bool flag)
{
    if (p < m_ports.size())
        m_ports[p]->fiveColumnBars = flag ? 1 : 0;
}

void CGasAdsStatusView::OnUnitsChanged()
{
    LoadLabels();
    for (const auto& port : m_ports) {
        // The setters write into the very record being read, so the values are taken from a copy
        // made beforehand.
        const SPortData copy = *port;
        // Going through the setters renews the texts, but it also counts as updates. With two
        // ports and these setters, one change of units adds eight redraws here and one more after
        // the loop.
        SetPressure(copy.portIndex, copy.pressureShown, copy.pressure, copy.pressurePrecision);
        SetPressure2(copy.portIndex, copy.pressure2Shown, copy.pressure2, copy.pressure2Precision);
        SetQuantity(copy.portIndex, copy.quantityShown, copy.quantity);
        SetPo(copy.portIndex, copy.poShown, copy.po);
    }
    // Needed for the headings: a view without ports gets no repaint from the loop.
    Repaint();
}

// --- Drawing --------------------------------------------------------------------------

int CGasAdsStatusView::BarPercent(const SPortData& port, int bar)
{
    // The phase at which each bar is running. A bar whose threshold is passed is full and one not
    // yet reached is empty. In phase 2 with progress 40 the bars show 100, 40, 0 and 0. Phase 4
    // lies between the last two thresholds, so three bars are full and the fourth is empty.
    static const int thresholds[4] = {1, 2, 3, 5};
    if (bar < 1 || bar > 4)
        return 0;
    const int threshold = thresholds[bar - 1];
    if (port.phase > threshold)
        return 100;
    return port.phase == threshold ? port.progress : 0;
}

plat::Color CGasAdsStatusView::BarColor(const SPortData& port, int bar)
{
    // The flag overrides the colour of all bars of the port, finished ones included.
    if (port.runFlag)
        return kAbnormalBar;
    return kBarColours[std::clamp(bar, 1, 4) - 1];
}

// Computes the five edges between which the four bars lie; bar k spans edge k-1 to edge k. The
// first ten character widths are left for the port number and the step label.
CGasAdsStatusView::SBarColumns CGasAdsStatusView::BarColumns(const SPortData& port, int cw, int left, int right)
{
    SBarColumns c;
    c.x0 = left + 10 * cw;
    c.x4 = right;
    if (port.fiveColumnBars) {
        const int h = (c.x4 - c.x0) / 5;
        c.x1 = c.x0 + h;
        // With x0 at 96 and the right edge at 896, h is 160 and the edges are 96, 256, 624, 736
        // and 896. The last bar runs to the right edge, so it takes up what the division by five
        // drops.
        c.x2 = c.x0 + static_cast<int>(3.3 * h);
        c.x3 = c.x0 + 4 * h;
    } else {
        const int h = (c.x4 - c.x0) / 4;
        c.x1 = c.x0 + h;
        // Equal edges give the third bar no width, and DrawBars leaves it out. With x0 at 96 and
        // the right edge at 896 the edges are 96, 296, 696, 696 and 896, so the second bar is
        // twice as wide as the others.
        c.x2 = c.x3 = c.x0 + 3 * h;
    }
    return c;
}

int CGasAdsStatusView::GetTopMargin() const
{
    const plat::TextMetrics& tm = GetDialogTextMetrics();
    return (tm.height + tm.externalLeading) / 2;
}

int CGasAdsStatusView::GetContentHeight() const
{
    const plat::TextMetrics& tm = GetDialogTextMetrics();
    // Eight text lines are reserved per port, somewhat more than DrawPortBlock uses. With a line
    // of 16 and a character width of 8 a block takes 119 pixels of the 128. Changing the parts of
    // a block means checking this figure too. A view without ports keeps the height of one.
    return 8 * (tm.height + tm.externalLeading) * std::max(1, GetPortCount());
}

int CGasAdsStatusView::GetPreferredWidth() { return 130 * GetDialogTextMetrics().aveCharWidth; }

int CGasAdsStatusView::GetPreferredHeight() { return GetContentHeight(); }

void CGasAdsStatusView::DrawPortNumber(plat::DC& dc, const SPortData& port, int left, int top)
{
    const plat::TextMetrics& tm = GetDialogTextMetrics();
    const int lh = tm.height + tm.externalLeading;
    // Ports count from 0 in the data and from 1 on the screen.
    dc.DrawText(CStr(wformat(u"%d:") % (port.portIndex + 1)).Text(),
                plat::Rect{left, top, left + 2 * tm.aveCharWidth, top + 2 * lh},
                plat::Align::Center | plat::Align::VCenter | plat::Align::SingleLine);
}

void CGasAdsStatusView::DrawBars(plat::DC& dc, const SPortData& port, const SBarColumns& c, int top)
{
    const plat::TextMetrics& tm = GetDialogTextMetrics();
    const int lh = tm.height + tm.externalLeading;
    const int xs[5] = {c.x0, c.x1, c.x2, c.x3, c.x4};
    for (int k = 1; k <= 4; ++k) {
        const plat::Rect bar{xs[k - 1], top, xs[k], top + 2 * lh};
        // Skips the third bar of the four-column layout, and any bar squeezed to nothing by a
        // narrow window.
        if (bar.Width() <= 0)
            continue;
        DrawProgressBar(dc, bar, BarColor(port, k), m_labels.bars[k - 1], BarPercent(port, k));
    }
}

int CGasAdsStatusView::DrawSampleLine(plat::DC& dc, const SPortData& port, const plat::Rect& area, int top)
{
    const plat::TextMetrics& tm = GetDialogTextMetrics();
    const int lh = tm.height + tm.externalLeading;
    const int seventh = area.Width() / 7;
    dc.DrawText(m_labels.sample.Text(), plat::Rect{area.left, top, area.left + seventh, top + lh},
                plat::Align::Center | plat::Align::VCenter | plat::Align::SingleLine);
    dc.DrawText(port.sampleText.Text(), plat::Rect{area.left + seventh, top, area.right, top + lh},
                plat::Align::VCenter | plat::Align::SingleLine);
    return top + lh;
}

int CGasAdsStatusView::DrawStepLine(plat::DC& dc, const SPortData& port, const SBarColumns& c, int left, int top)
{
    const plat::TextMetrics& tm = GetDialogTextMetrics();
    const int lh = tm.height + tm.externalLeading;
    const int labelRight = left + 10 * tm.aveCharWidth;
    dc.DrawText(m_labels.step.Text(), plat::Rect{left, top, labelRight, top + lh},
                plat::Align::Center | plat::Align::SingleLine);
    // The frame lies one pixel outside the text cell, and the null brush keeps Rectangle from
    // filling it.
    const plat::Rect box{labelRight - 1, top - 1, c.x4 + 1, top + lh + 1};
    dc.SetBrush(plat::Brush{plat::BrushStyle::Null, 0});
    dc.Rectangle(box);
    CStr text = port.stepText;
    // The abnormal wording is wrapped around the step text only while the port has a sample text;
    // the stored step text itself stays unchanged.
    if (!port.sampleText.IsEmpty() && port.runFlag)
        text = CStr(wformat(CStr(TextStepAbnormal)) % port.stepText);
    dc.DrawText(text.Text(), plat::Rect{labelRight + 2, top, c.x4, top + lh}, plat::Align::WordBreak);
    return top + lh;
}

void CGasAdsStatusView::DrawTableHeader(plat::DC& dc, const plat::Rect& row)
{
    // The order must match the cells in DrawTableRow, since the two rows are tied together only by
    // position. Both divide the width by seven in the same way, so their columns line up.
    const CStr* cells[7] = {&m_labels.header1, &m_labels.header2, &m_labels.pressure, &m_labels.pressure2,
                            &m_labels.quantity, &m_labels.po, &m_labels.time};
    const int w = row.Width() / 7;
    for (int i = 0; i < 7; ++i) {
        const unsigned align = i == 0 ? plat::Align::Center : plat::Align::Center | plat::Align::VCenter;
        dc.DrawText(cells[i]->Text(), plat::Rect{row.left + i * w, row.top, row.left + (i + 1) * w, row.bottom},
                    align | plat::Align::SingleLine);
    }
}

void CGasAdsStatusView::DrawTableRow(plat::DC& dc, const SPortData& port, const plat::Rect& row)
{
    const CStr* cells[7] = {&port.runStateText, &port.countersText, &port.pressureText, &port.pressure2Text,
                            &port.quantityText, &port.poText, &port.timeText};
    const int w = row.Width() / 7;
    for (int i = 0; i < 7; ++i)
        dc.DrawText(cells[i]->Text(), plat::Rect{row.left + i * w, row.top, row.left + (i + 1) * w, row.bottom},
                    plat::Align::Center | plat::Align::VCenter | plat::Align::SingleLine);
}

// Stacks the parts from top to bottom, each starting where the previous one ended. The bars and
// the step line share one set of column edges, so the step box ends flush with the last bar.
int CGasAdsStatusView::DrawPortBlock(plat::DC& dc, const SPortData& port, const plat::Rect& area)
{
    const plat::TextMetrics& tm = GetDialogTextMetrics();
    const int cw = tm.aveCharWidth, lh = tm.height + tm.externalLeading;
    const SBarColumns columns = BarColumns(port, cw, area.left, area.right);
    DrawPortNumber(dc, port, area.left, area.top);
    DrawBars(dc, port, columns, area.top);
    int y = area.top + 2 * lh + cw / 4;
    y = DrawSampleLine(dc, port, area, y) + cw / 4;
    DrawTableHeader(dc, plat::Rect{area.left, y, area.right, y + lh});
    DrawTableRow(dc, port, plat::Rect{area.left, y + lh, area.right, y + 2 * lh});
    // Skips the header and value rows just drawn, plus half a line and a pixel of space before the
    // step box.
    y += 2 * lh + lh / 2 + 1;
    y = DrawStepLine(dc, port, columns, area.left, y);
    // The ten extra pixels separate this block from the next; Draw adds the result to the top of
    // the area.
    return y + 10 - area.top;
}

void CGasAdsStatusView::Draw(plat::DC& screen)
{
    const plat::TextMetrics& tm = GetDialogTextMetrics();
    const int cw = tm.aveCharWidth;
    // Without a window the view is drawn at its preferred width, and the height then comes from
    // the content alone.
    const plat::Rect client = IsCreated() ? GetClientRect() : plat::Rect{0, 0, GetPreferredWidth(), 0};
    const int bottom = std::max(client.Height(), GetContentHeight());
    // The image covers the larger of window and content, because no background is erased
    // beforehand. At least one pixel each way keeps the image from being empty.
    plat::Image surface(std::max(1, client.Width()), std::max(1, bottom), m_background);
    {
        // The inner scope ends the drawing context before the finished image is copied to the
        // screen.
        plat::DC dc(surface);
        dc.SetBkColor(m_background);
        dc.SetTextColor(m_textColor);
        dc.SetBkTransparent(true);
        dc.SetFont(GetDialogFont());
        dc.SetPen(plat::Pen{plat::PenStyle::Solid, 1, m_textColor});
        plat::Rect area{2 * cw, GetTopMargin(), client.Width() - 2 * cw, bottom};
        for (const auto& port : m_ports) {
            if (!port)
                continue;
            area.top += DrawPortBlock(dc, *port, area);
        }
    }
    screen.DrawImage(0, 0, surface);
}
