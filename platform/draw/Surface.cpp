/*
 * Draws in user units on a DC that is either borrowed or opened on an image at the first need.
 * Surfaces form a tree: children hold a scale and a device area of their own, but the DC, the
 * record, the device caps and the cached pen and clip are those of the root. A primitive gets the
 * DC through Dc, sets the clip and, where it needs one, the pen, then converts its coordinates
 * with Dev. Flush closes an opened DC, and the next primitive opens another. A child must be
 * placed after its parent has its size and scale.
 */
#include "platform/draw/Surface.h"

#include <algorithm>
#include <cmath>

#include "platform/draw/DrawRecord.h"

namespace plat {

namespace {

int SurfaceRound(double v)
{
    // The negated tests also catch NaN, which ends up at the lower limit. The limits leave room
    // for the sums made later: a centre and a radius of 1e9 each, plus 1, still fit an int.
    if (!(v > -1e9))
        return -1000000000;
    if (!(v < 1e9))
        return 1000000000;
    return static_cast<int>(std::lround(v));
}

} // namespace

// Until SetKeptSize supplies an image, Dc returns null and drawing calls put nothing out.
Surface::Surface() = default;

Surface::Surface(Image& image) : m_image(&image)
{
    m_device = Rect::FromSize(0, 0, image.Width(), image.Height());
    ScalePixels();
}

Surface::Surface(DC& dc, Size pixels) : m_dc(&dc)
{
    m_device = Rect::FromSize(0, 0, pixels.cx, pixels.cy);
    ScalePixels();
}

// This makes a child, not a copy. It keeps a plain pointer, so the parent must outlive it.
Surface::Surface(Surface& parent) : m_parent(&parent) { ScalePixels(); }

Surface::~Surface() = default;

Surface* Surface::Root()
{
    Surface* s = this;
    while (s->m_parent)
        s = s->m_parent;
    return s;
}

void Surface::SetKeptSize(Size pixels)
{
    // The DC draws on the old image, so it must go before that image is replaced. The user scale
    // stays as it was, and children keep their old device areas until they are placed again.
    m_ownDc.reset();
    m_kept = std::make_unique<Image>(std::max(1, pixels.cx), std::max(1, pixels.cy), BackColor);
    m_image = m_kept.get();
    m_device = Rect::FromSize(0, 0, m_kept->Width(), m_kept->Height());
    m_clipOwner = nullptr;
    m_penSet = false;
}

void Surface::PaintTo(DC& dc)
{
    // The own DC must be closed before its image is read.
    Flush();
    if (m_kept)
        dc.DrawImage(0, 0, *m_kept);
}

void Surface::Flush()
{
    Surface* root = Root();
    // A borrowed DC stays open, but the cached pen and clip are forgotten in both cases, so the
    // next primitive sets them anew.
    root->m_ownDc.reset();
    root->m_clipOwner = nullptr;
    root->m_penSet = false;
}

void Surface::SetRecord(DrawRecord* record)
{
    Surface* root = Root();
    root->m_record = record;
    // Without an open DC the record just waits in the root; Dc hands it to the next one it opens.
    if (DC* dc = root->m_ownDc ? root->m_ownDc.get() : root->m_dc)
        dc->SetRecord(record);
}

void Surface::SetDeviceCaps(const DeviceCaps& caps)
{
    Surface* root = Root();
    root->m_caps = caps;
    if (DC* dc = root->m_ownDc ? root->m_ownDc.get() : root->m_dc)
        dc->SetDeviceCaps(caps);
}

DC* Surface::Dc()
{
    Surface* root = Root();
    if (root->m_dc)
        return root->m_dc;
    if (!root->m_ownDc && root->m_image && !root->m_image->IsNull()) {
        // A new DC knows nothing of the earlier pen and clip, so both caches are cleared with it.
        // The changed handler runs last, when m_ownDc is already set, and so once per opened DC,
        // not per primitive; a borrowed DC never triggers it.
        root->m_ownDc = std::make_unique<DC>(*root->m_image);
        root->m_ownDc->SetRecord(root->m_record);
        root->m_ownDc->SetDeviceCaps(root->m_caps);
        root->m_clipOwner = nullptr;
        root->m_penSet = false;
        if (root->m_changed)
            root->m_changed();
    }
    return root->m_ownDc.get();
}

void Surface::ClipToPart(DC& dc)
{
    Surface* root = Root();
    // Surfaces share one DC, so the clip changes only when another surface starts to draw.
    if (root->m_clipOwner == this)
        return;
    if (m_parent)
        dc.SetClipRect(m_device);
    else
        dc.ClearClip();
    root->m_clipOwner = this;
}

void Surface::UsePen(Color color)
{
    Surface* root = Root();
    DC* dc = Dc();
    if (!dc)
        return;
    const Pen pen{PenStyle::Solid, m_drawWidth, color};
    // The cache belongs to the root, so siblings drawing with equal pens share one SetPen.
    if (!root->m_penSet || !(root->m_lastPen.color == pen.color && root->m_lastPen.width == pen.width &&
                             root->m_lastPen.style == pen.style)) {
        dc->SetPen(pen);
        root->m_lastPen = pen;
        root->m_penSet = true;
    }
    ClipToPart(*dc);
}

void Surface::Place(double left, double top, double width, double height)
{
    if (!m_parent)
        return;
    const Rect& pd = m_parent->m_device;
    // The absolute value keeps sizes positive when the parent's axis is reversed. With a parent
    // 200 pixels wide and 100 units across, kx is 2, and a width of 30 becomes 60 pixels.
    const double kx = std::abs(pd.Width() / m_parent->m_scaleWidth);
    const double ky = std::abs(pd.Height() / m_parent->m_scaleHeight);
    const int l = SurfaceRound(m_parent->DeviceX(left)), t = SurfaceRound(m_parent->DeviceY(top));
    m_device = Rect::FromSize(l, t, std::max(1, SurfaceRound(std::abs(width) * kx)), std::max(1, SurfaceRound(std::abs(height) * ky)));
    ScalePixels();
    // The area has moved, so even the same owner must set its clip again.
    Root()->m_clipOwner = nullptr;
}

void Surface::Scale(double x1, double y1, double x2, double y2)
{
    // An empty range is ignored: the scale width and height are divisors in the conversions and
    // must not be 0.
    if (x2 == x1 || y2 == y1)
        return;
    m_scaleLeft = x1;
    m_scaleTop = y1;
    m_scaleWidth = x2 - x1;
    m_scaleHeight = y2 - y1;
}

void Surface::ScalePixels()
{
    m_scaleLeft = m_scaleTop = 0;
    m_scaleWidth = std::max(1, m_device.Width());
    m_scaleHeight = std::max(1, m_device.Height());
}

double Surface::DeviceX(double x) const { return m_device.left + (x - m_scaleLeft) * m_device.Width() / m_scaleWidth; }
// With top 100 and height -100 on 300 pixels, y = 25 gives (25 - 100) * 300 / -100 = 225, three
// quarters of the way down.
double Surface::DeviceY(double y) const { return m_device.top + (y - m_scaleTop) * m_device.Height() / m_scaleHeight; }
double Surface::UserX(double deviceX) const
{
    return m_device.Width() ? m_scaleLeft + (deviceX - m_device.left) * m_scaleWidth / m_device.Width() : m_scaleLeft;
}
double Surface::UserY(double deviceY) const
{
    return m_device.Height() ? m_scaleTop + (deviceY - m_device.top) * m_scaleHeight / m_device.Height() : m_scaleTop;
}

double Surface::TwipsPerPixelX() const
{
    const Surface* root = this;
    while (root->m_parent)
        root = root->m_parent;
    // A surface over an image counts as 96 dpi, which makes 15 twips per pixel.
    const int dpi = root->m_dc ? root->m_dc->GetDpiX() : 96;
    return dpi > 0 ? 1440.0 / dpi : 15.0;
}

double Surface::TwipsPerPixelY() const
{
    const Surface* root = this;
    while (root->m_parent)
        root = root->m_parent;
    const int dpi = root->m_dc ? root->m_dc->GetDpiY() : 96;
    return dpi > 0 ? 1440.0 / dpi : 15.0;
}

double Surface::ToTwipsX(double length) const { return length * m_device.Width() / m_scaleWidth * TwipsPerPixelX(); }
double Surface::ToTwipsY(double length) const { return length * m_device.Height() / m_scaleHeight * TwipsPerPixelY(); }
double Surface::WidthTwips() const { return m_device.Width() * TwipsPerPixelX(); }
double Surface::HeightTwips() const { return m_device.Height() * TwipsPerPixelY(); }

Point Surface::Dev(double x, double y) const { return {SurfaceRound(DeviceX(x)), SurfaceRound(DeviceY(y))}; }

void Surface::Cls()
{
    CurrentX = m_scaleLeft;
    CurrentY = m_scaleTop;
    DC* dc = Dc();
    if (!dc)
        return;
    ClipToPart(*dc);
    dc->FillRect(m_device, BackColor);
    if (m_parent && m_border) {
        UsePen(ForeColor);
        // The null brush keeps the outline from painting over the fill just made.
        dc->SetBrush(Brush{BrushStyle::Null});
        dc->Rectangle(m_device);
    }
}

void Surface::Line(double x1, double y1, double x2, double y2, Color color)
{
    UsePen(color);
    if (DC* dc = Dc()) {
        const Point a = Dev(x1, y1), b = Dev(x2, y2);
        dc->Line(a.x, a.y, b.x, b.y);
    }
    CurrentX = x2;
    CurrentY = y2;
}

// The current position is passed by value before Line overwrites it, so calls can be chained into
// a path.
void Surface::LineTo(double x, double y, Color color) { Line(CurrentX, CurrentY, x, y, color); }

void Surface::PSet(double x, double y, Color color)
{
    UsePen(color);
    if (DC* dc = Dc()) {
        const Point a = Dev(x, y);
        dc->Line(a.x, a.y, a.x, a.y);
    }
    CurrentX = x;
    CurrentY = y;
}

void Surface::Box(double x1, double y1, double x2, double y2, Color color)
{
    UsePen(color);
    DC* dc = Dc();
    if (!dc)
        return;
    const Point a = Dev(x1, y1), b = Dev(x2, y2);
    dc->SetBrush(Brush{BrushStyle::Null});
    // A reversed scale can swap the corners, so they are sorted first. The 1 is added because a
    // Rect excludes its right and bottom edges: corners at 10 and 20 need 10 to 21.
    dc->Rectangle(Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) + 1, std::max(a.y, b.y) + 1});
    CurrentX = x2;
    CurrentY = y2;
}

void Surface::FilledBox(double x1, double y1, double x2, double y2, Color color)
{
    DC* dc = Dc();
    if (!dc)
        return;
    // No pen is used here, so the clip that UsePen would have set must be set directly.
    ClipToPart(*dc);
    const Point a = Dev(x1, y1), b = Dev(x2, y2);
    dc->FillRect(Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) + 1, std::max(a.y, b.y) + 1}, color);
    CurrentX = x2;
    CurrentY = y2;
}

void Surface::Circle(double x, double y, double radius, Color color)
{
    UsePen(color);
    DC* dc = Dc();
    if (!dc)
        return;
    const Point c = Dev(x, y);
    // The horizontal factor serves both axes, which keeps the circle round when the two scales
    // differ.
    const int r = SurfaceRound(std::abs(radius * m_device.Width() / m_scaleWidth));
    dc->SetBrush(Brush{BrushStyle::Null});
    dc->Ellipse(Rect{c.x - r, c.y - r, c.x + r + 1, c.y + r + 1});
    CurrentX = x;
    CurrentY = y;
}

void Surface::Print(const std::u16string& text, bool newLine)
{
    DC* dc = Dc();
    if (!dc)
        return;
    ClipToPart(*dc);
    if (!(dc->GetFont() == m_font))
        dc->SetFont(m_font);
    dc->SetTextColor(ForeColor);
    dc->SetBkTransparent(true);
    const Point p = Dev(CurrentX, CurrentY);
    dc->TextOut(p.x, p.y, text);
    const Size e = dc->GetTextExtent(text);
    if (newLine) {
        CurrentX = m_scaleLeft;
        // The signed scale height moves the position down the page in either direction of y: a
        // 12-pixel line on 300 pixels with height -100 changes CurrentY by -4.
        CurrentY += e.cy * m_scaleHeight / std::max(1, m_device.Height());
    } else {
        CurrentX += e.cx * m_scaleWidth / std::max(1, m_device.Width());
    }
}

double Surface::TextWidth(const std::u16string& text)
{
    // Measuring needs a DC as well, so after a flush it can open one and call the changed handler.
    DC* dc = Dc();
    if (!dc)
        return 0;
    if (!(dc->GetFont() == m_font))
        dc->SetFont(m_font);
    return dc->GetTextExtent(text).cx * m_scaleWidth / std::max(1, m_device.Width());
}

double Surface::TextHeight(const std::u16string& text)
{
    DC* dc = Dc();
    if (!dc)
        return 0;
    if (!(dc->GetFont() == m_font))
        dc->SetFont(m_font);
    return dc->GetTextExtent(text).cy * m_scaleHeight / std::max(1, m_device.Height());
}

void Surface::TextOutLogFont(int x, int y, const std::u16string& text, const LogFont& font)
{
    DC* dc = Dc();
    if (!dc)
        return;
    ClipToPart(*dc);
    const Font kept = dc->GetFont();
    dc->SetFont(FontFromLogFont(font));
    dc->SetTextColor(ForeColor);
    dc->SetBkTransparent(true);
    // The offsets are pixels and bypass the user scale; adding the corner of m_device turns them
    // into root coordinates. The current position does not move.
    dc->TextOut(m_device.left + x, m_device.top + y, text);
    dc->SetFont(kept);
}

} // namespace plat
