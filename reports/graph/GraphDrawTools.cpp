/*
 * Prepares device contexts for the graph views and works out where text and line segments go. The
 * font scope changes a DC and restores it on destruction, the pen and brush helpers map stored
 * numbers to platform values, and the clipping is plain arithmetic that draws nothing.
 */
#include "reports/graph/GraphDrawTools.h"

#include <cmath>

#include "platform/draw/FontFaces.h"

// The old font and colour are copied before the body replaces them; the DC is held by reference
// and must outlive the scope.
CGraphFontScope::CGraphFontScope(plat::DC& dc, const CReportFont& font)
    : m_dc(dc), m_font(dc.GetFont()), m_color(dc.GetTextColor())
{
    dc.SetFont(plat::FontFromLogFont(font.ToLogFont(dc)));
    dc.SetTextColor(font.GetColor());
}

CGraphFontScope::~CGraphFontScope()
{
    m_dc.SetFont(m_font);
    m_dc.SetTextColor(m_color);
}

plat::PenStyle GraphPenStyle(int32_t style)
{
    switch (style) {
    case 1: return plat::PenStyle::Dash;
    case 2: return plat::PenStyle::Dot;
    case 3: return plat::PenStyle::DashDot;
    case 4: return plat::PenStyle::DashDotDot;
    case 5: return plat::PenStyle::Null;
    default: return plat::PenStyle::Solid;
    }
}

plat::Pen GraphPen(int32_t style, int width, uint32_t color) { return plat::Pen{GraphPenStyle(style), width, color}; }

plat::Brush GraphBrush(int32_t pattern, uint32_t color)
{
    if (pattern < 0 || pattern > 5)
        return plat::Brush{plat::BrushStyle::Solid, color};
    return plat::Brush{plat::BrushStyle::Hatch, color, int(pattern)};
}

void DrawCentredText(plat::DC& dc, int x, int y, const std::u16string& text)
{
    const plat::Size e = dc.GetTextExtent(text);
    const double angle = dc.GetFont().m_escapement / 10.0 * 3.14159265358979323846 / 180.0;
    // Steps back half the text width along the baseline: width 100 at escapement 900 starts at (x,
    // y + 50).
    const int ox = x - int(std::lround(e.cx / 2.0 * std::cos(angle)));
    const int oy = y + int(std::lround(e.cx / 2.0 * std::sin(angle)));
    dc.TextOut(ox, oy, text);
}

bool ClipGraphSegment(int x0, int y0, int x1, int y1, int left, int top, int right, int bottom, int& ax, int& ay,
                      int& bx, int& by)
{
    double t0 = 0, t1 = 1;
    const double dx = double(x1) - x0, dy = double(y1) - y0;
    // Narrows t0..t1 by one box side: negative p means the segment enters there, positive p that
    // it leaves, zero that it runs parallel.
    auto edge = [&](double p, double q) {
        if (p == 0)
            return q >= 0;
        const double r = q / p;
        if (p < 0) {
            if (r > t1)
                return false;
            if (r > t0)
                t0 = r;
        } else {
            if (r < t0)
                return false;
            if (r < t1)
                t1 = r;
        }
        return true;
    };
    if (!edge(-dx, x0 - double(left)) || !edge(dx, double(right) - x0) || !edge(-dy, y0 - double(top)) ||
        !edge(dy, double(bottom) - y0))
        return false;
    // A segment that only touches a corner has t0 equal to t1 and is dropped.
    if (!(t0 < t1))
        return false;
    ax = x0 + int(std::floor(t0 * dx + 0.5));
    ay = y0 + int(std::floor(t0 * dy + 0.5));
    bx = x0 + int(std::floor(t1 * dx + 0.5));
    by = y0 + int(std::floor(t1 * dy + 0.5));
    return true;
}

std::u16string GraphText(const CStr& s) { return s.Text(); }
