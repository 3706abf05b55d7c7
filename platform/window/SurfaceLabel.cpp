/*
 * Draws a caption line by line in a child window that is resized to fit whenever the caption or
 * font changes, while a change of colour or opacity only repaints it. Lines is the one place that
 * splits the caption, so measuring and painting agree on the rows. Mouse hooks turn pixel points
 * into twips and pass them to a single handler; without a handler they decline the event.
 */
#include "platform/window/SurfaceLabel.h"

#include <algorithm>
#include <cmath>

#include "platform/draw/Surface.h"
#include "platform/window/MouseInput.h"

namespace plat {

bool SurfaceLabel::Create(Window* parent, int id)
{
    if (!CreateChild(parent, id, Rect{0, 0, 1, 1}, false))
        return false;
    // A caption or font set before creation could not size anything, so the 1 by 1 window is
    // fitted here.
    Fit();
    return true;
}

void SurfaceLabel::SetCaption(const std::u16string& caption)
{
    m_caption = caption;
    Fit();
}

void SurfaceLabel::SetLabelFont(const Font& font)
{
    m_font = font;
    Fit();
}

void SurfaceLabel::SetForeColor(Color color)
{
    m_fore = color;
    Invalidate();
}

void SurfaceLabel::SetBackColor(Color color)
{
    m_back = color;
    Invalidate();
}

void SurfaceLabel::SetOpaque(bool opaque)
{
    m_opaque = opaque;
    Invalidate();
}

// CR LF counts as one break, a lone CR or LF as one too. "a", CR LF, CR LF, "b" gives "a", "" and
// "b"; an empty caption gives one empty line.
std::vector<std::u16string> SurfaceLabel::Lines() const
{
    std::vector<std::u16string> lines;
    std::u16string line;
    for (size_t k = 0; k < m_caption.size(); ++k) {
        const char16_t c = m_caption[k];
        if (c == u'\r' || c == u'\n') {
            lines.push_back(line);
            line.clear();
            if (c == u'\r' && k + 1 < m_caption.size() && m_caption[k + 1] == u'\n')
                ++k;
        } else {
            line += c;
        }
    }
    lines.push_back(line);
    return lines;
}

Size SurfaceLabel::TextSize() const
{
    DC measure(static_cast<QPainter*>(nullptr));
    measure.SetFont(m_font);
    Size size;
    for (const std::u16string& line : Lines()) {
        // An empty line is measured as a space so that it still takes up a row; OnPaint steps by
        // the same rule.
        const Size e = measure.GetTextExtent(line.empty() ? std::u16string(u" ") : line);
        size.cx = std::max(size.cx, e.cx);
        size.cy += e.cy;
    }
    return size;
}

void SurfaceLabel::Fit()
{
    if (!IsCreated())
        return;
    const Rect r = GetRect();
    const Size s = TextSize();
    // The two extra pixels leave one on each side, as OnPaint starts the text at x = 1.
    Move(Rect::FromSize(r.left, r.top, std::max(1, s.cx + 2), std::max(1, s.cy)));
    Invalidate();
}

void SurfaceLabel::PlaceAt(const Surface& surface, double x, double y)
{
    if (!IsCreated())
        return;
    const Rect r = GetRect();
    // The clamp keeps far-off positions within what an int can hold before the conversion.
    const int left = static_cast<int>(std::lround(std::clamp(surface.DeviceX(x), -1e6, 1e6)));
    const int top = static_cast<int>(std::lround(std::clamp(surface.DeviceY(y), -1e6, 1e6)));
    Move(Rect::FromSize(left, top, r.Width(), r.Height()));
}

void SurfaceLabel::OnPaint(DC& dc)
{
    const Rect r = GetClientRect();
    if (m_opaque)
        dc.FillRect(r, m_back);
    dc.SetFont(m_font);
    dc.SetTextColor(m_fore);
    dc.SetBkTransparent(true);
    int y = 0;
    for (const std::u16string& line : Lines()) {
        dc.TextOut(1, y, line);
        y += dc.GetTextExtent(line.empty() ? std::u16string(u" ") : line).cy;
    }
}

namespace {
// Layout positions count 15 twips to the pixel (96 logical dpi).
constexpr double kTwipsPerPixel = 15;
}

void SurfaceLabel::SetMouseHandler(std::function<void(const LabelMouseEvent&)> handler)
{
    m_mouse = std::move(handler);
    if (IsCreated())
        SetMouseTracking(this, static_cast<bool>(m_mouse));
}

void SurfaceLabel::Notify(LabelMouseEvent::Kind kind, Point p, int button)
{
    if (!m_mouse)
        return;
    const MouseKeys keys = LastMouseKeys();
    LabelMouseEvent e;
    e.kind = kind;
    e.button = button;
    // The keys add up as bits: Shift and Ctrl together give 3. A point at pixel (10, 4) is
    // reported as (150, 60).
    e.shift = (keys.shift ? 1 : 0) | (keys.control ? 2 : 0);
    e.x = p.x * kTwipsPerPixel;
    e.y = p.y * kTwipsPerPixel;
    auto handler = m_mouse;  // the handler may replace itself
    handler(e);
}

bool SurfaceLabel::OnMouseDown(Point p, int button, bool doubleClick)
{
    if (!m_mouse)
        return false;
    // Remembered so that OnMouseMove, which is told no button, can report the one held until
    // OnMouseUp clears it.
    m_held = button;
    Notify(doubleClick ? LabelMouseEvent::DoubleClick : LabelMouseEvent::Down, p, button);
    return true;
}

bool SurfaceLabel::OnMouseUp(Point p, int button)
{
    if (!m_mouse)
        return false;
    m_held = 0;
    Notify(LabelMouseEvent::Up, p, button);
    return true;
}

bool SurfaceLabel::OnMouseMove(Point p)
{
    if (!m_mouse)
        return false;
    Notify(LabelMouseEvent::Move, p, m_held);
    return true;
}

} // namespace plat
