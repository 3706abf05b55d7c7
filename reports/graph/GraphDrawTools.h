#pragma once
// Small drawing tools shared by the graph views: a report font selected into
// a DC for a scope, device-rectangle records, Windows-style pen and hatch
// numbers, and the parametric line clipping of the plot area.

#include <cstdint>
#include <string>

#include "foundation/CStr.h"
#include "platform/draw/DC.h"
#include "reports/CReportFont.h"

// A rectangle of device pixels as the graph code keeps it (y grows down,
// so bottom is the larger y).
struct SGraphRect {
    int32_t left = 0, bottom = 0, right = 0, top = 0;
    bool Contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
    bool operator==(const SGraphRect&) const = default;
};

// Selects the report font (and its colour as the text colour) for the
// lifetime of the scope; the DC's previous font and colour come back after.
class CGraphFontScope {
public:
    CGraphFontScope(plat::DC& dc, const CReportFont& font);
    ~CGraphFontScope();
    CGraphFontScope(const CGraphFontScope&) = delete;
    CGraphFontScope& operator=(const CGraphFontScope&) = delete;

private:
    plat::DC& m_dc;
    plat::Font m_font;
    plat::Color m_color;
};

// Pen styles 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 null.
plat::PenStyle GraphPenStyle(int32_t style);
plat::Pen GraphPen(int32_t style, int width, uint32_t color);
// Fill pattern -1 solid, 0 to 5 hatch styles.
plat::Brush GraphBrush(int32_t pattern, uint32_t color);

// Text drawn with its top centre at (x, y) along the font's escapement.
void DrawCentredText(plat::DC& dc, int x, int y, const std::u16string& text);

// Clips the segment against the box (left..right, top..bottom, inclusive);
// answers false when nothing of it is left, else the visible ends rounded
// with floor(t * length + 0.5). A vertical or horizontal segment is
// unlimited along its own direction only in the sense of the parameters.
bool ClipGraphSegment(int x0, int y0, int x1, int y1, int left, int top, int right, int bottom, int& ax, int& ay,
                      int& bx, int& by);

std::u16string GraphText(const CStr& s);
