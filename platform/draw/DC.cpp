/*
 * Draws fonts, shapes, text and pictures by turning the platform's plain types into Qt ones and
 * handing them to a QPainter. An Image holds the pixels; a DC draws through a painter it either
 * makes on an Image or borrows from a caller. The DC keeps its own copies of pen, brush, font and
 * colours, because the getters, the text measuring and the record read those, and the Apply
 * methods push pen and brush on to the painter. Without a painter, drawing paints nothing, yet
 * text can still be measured and the recording calls still fill a DrawRecord.
 */
#include "platform/draw/DC.h"

#include <algorithm>

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPolygon>

#include "platform/detail/QtConv.h"
#include "platform/draw/DrawRecord.h"
#include "platform/draw/FontFaces.h"

namespace plat {

namespace detail {
// A pixel height other than 0 wins over the point size, and its sign is dropped: -13 and 13 both
// give 13 pixels. With neither size usable the font is 8 points. The escapement has no place in a
// QFont, so TextOut applies it by turning the painter.
QFont ToQFont(const Font& f)
{
    QFont q(Q(FamilyForFace(f.m_face)));
    if (f.m_pixelHeight != 0)
        q.setPixelSize(std::abs(f.m_pixelHeight));
    else
        q.setPointSizeF(f.m_points > 0 ? f.m_points : 8.0);
    q.setBold(f.m_bold);
    q.setItalic(f.m_italic);
    q.setUnderline(f.m_underline);
    q.setStrikeOut(f.m_strikeOut);
    return q;
}

// Qt answers -1 for the point size of a font that was set in pixels, so that case fills
// m_pixelHeight instead. m_points then keeps its default, which does no harm as ToQFont looks at
// the pixel height first.
Font FromQFont(const QFont& q)
{
    Font f;
    f.m_face = U(q.family());
    if (q.pointSizeF() > 0)
        f.m_points = q.pointSizeF();
    else
        f.m_pixelHeight = q.pixelSize();
    f.m_bold = q.bold();
    f.m_italic = q.italic();
    f.m_underline = q.underline();
    f.m_strikeOut = q.strikeOut();
    return f;
}
} // namespace detail

using namespace detail;

Font Font::DialogFont()
{
    return Font(u"Sans Serif", 8.0);
}

// Scales from a base of 96 dpi and touches only the size in force. At 144 dpi 8 points become 12;
// a height of 13 pixels becomes 19, since the integer division drops the half of 19.5.
Font Font::ScaledForDpi(int dpi) const
{
    Font f = *this;
    if (f.m_pixelHeight != 0)
        f.m_pixelHeight = f.m_pixelHeight * dpi / 96;
    else
        f.m_points = f.m_points * dpi / 96.0;
    return f;
}

Color GetSysColor(SysColor which)
{
    // Read afresh on each call, so a palette changed while the program runs shows in the next
    // answer.
    const QPalette pal = QApplication::palette();
    switch (which) {
    // Window means the ground that text is edited or listed on, hence Base and not
    // QPalette::Window, which is the general background of forms.
    case SysColor::Window: return FromQC(pal.color(QPalette::Base));
    case SysColor::WindowText: return FromQC(pal.color(QPalette::Text));
    case SysColor::ButtonFace: return FromQC(pal.color(QPalette::Button));
    case SysColor::ButtonText: return FromQC(pal.color(QPalette::ButtonText));
    case SysColor::Highlight: return FromQC(pal.color(QPalette::Highlight));
    case SysColor::HighlightText: return FromQC(pal.color(QPalette::HighlightedText));
    case SysColor::ThreeDDarkShadow: return FromQC(pal.color(QPalette::Shadow));
    case SysColor::ThreeDShadow: return FromQC(pal.color(QPalette::Dark));
    case SysColor::GrayText: return FromQC(pal.color(QPalette::Disabled, QPalette::Text));
    case SysColor::InfoBk: return FromQC(pal.color(QPalette::ToolTipBase));
    }
    return 0;
}

// --- Image -----------------------------------------------------------------

Image::Image() = default;
// A width or height that is not positive gives a null QImage inside a non-null pointer, which is
// why IsNull tests both.
Image::Image(int width, int height, Color fill)
    : m_image(std::make_unique<QImage>(width, height, QImage::Format_ARGB32_Premultiplied))
{
    m_image->fill(QC(fill));
}
Image::~Image() = default;
// Each Image gets a QImage object of its own. Qt shares the pixels behind the two until one is
// written to, so copying is cheap and drawing into the copy leaves the source unchanged.
Image::Image(const Image& o) : m_image(o.m_image ? std::make_unique<QImage>(*o.m_image) : nullptr) {}
Image& Image::operator=(const Image& o)
{
    if (this != &o)
        m_image = o.m_image ? std::make_unique<QImage>(*o.m_image) : nullptr;
    return *this;
}
bool Image::IsNull() const { return !m_image || m_image->isNull(); }
int Image::Width() const { return m_image ? m_image->width() : 0; }
int Image::Height() const { return m_image ? m_image->height() : 0; }
Color Image::Pixel(int x, int y) const
{
    if (IsNull() || x < 0 || y < 0 || x >= Width() || y >= Height())
        return 0;
    return FromQC(QColor(m_image->pixel(x, y)));
}
// Decodes into a new QImage and swaps it in only on success, so bytes that do not decode leave the
// present picture as it was. On success the old QImage is destroyed: no DC may still be drawing
// into it, and pointers got from Native() end there.
bool Image::LoadFromData(const std::vector<unsigned char>& bytes)
{
    auto img = std::make_unique<QImage>();
    if (!img->loadFromData(bytes.data(), static_cast<int>(bytes.size())))
        return false;
    m_image = std::move(img);
    return true;
}
bool Image::LoadFromFile(const std::string& path)
{
    auto img = std::make_unique<QImage>();
    if (!img->load(QUtf8(path)))
        return false;
    m_image = std::move(img);
    return true;
}
bool Image::SavePng(const std::string& path) const
{
    return !IsNull() && m_image->save(QUtf8(path), "PNG");
}
int Image::CountPixelsNot(Color c) const
{
    if (IsNull())
        return 0;
    // The alpha byte is masked off on both sides, so only red, green and blue decide whether a
    // pixel differs.
    const QRgb target = QC(c).rgb() & 0xFFFFFF;
    int n = 0;
    for (int y = 0; y < m_image->height(); ++y)
        for (int x = 0; x < m_image->width(); ++x)
            if ((m_image->pixel(x, y) & 0xFFFFFF) != target)
                ++n;
    return n;
}
QImage* Image::Native() const { return m_image.get(); }

// --- DC --------------------------------------------------------------------

DC::DC(Image& image)
{
    // A null Image leaves the DC without a painter. Otherwise the painter works directly on the
    // Image's own QImage, which must outlive this DC.
    if (image.Native()) {
        m_painter = new QPainter(image.Native());
        m_ownsPainter = true;
        m_painter->setFont(ToQFont(m_font));
        ApplyPen();
        ApplyBrush();
    }
}

// Appends a primitive with the tools in force to the DC's record, if any.
static void RecordPrimitive(const DC& dc, DrawOp::Kind kind, std::vector<Point> points, Rect rect,
                            const std::u16string* text = nullptr)
{
    DrawRecord* record = dc.GetRecord();
    if (!record)
        return;
    DrawOp op;
    op.kind = kind;
    op.points = std::move(points);
    op.rect = rect;
    // The tools are copied as they stand now, so a later SetPen or SetFont does not alter entries
    // already made. FillRect relies on this when it swaps the brush for one call.
    op.pen = dc.GetPen();
    op.brush = dc.GetBrush();
    op.font = dc.GetFont();
    op.textColor = dc.GetTextColor();
    if (text)
        op.text = *text;
    record->Add(std::move(op));
}

// The painter stays the caller's and must outlive the DC. Its font, pen and brush are replaced by
// the DC's defaults at once, with no save, so a caller who needs the old ones has to save them
// first.
DC::DC(QPainter* painter) : m_painter(painter)
{
    if (m_painter) {
        m_painter->setFont(ToQFont(m_font));
        ApplyPen();
        ApplyBrush();
    }
}

DC::~DC()
{
    if (m_ownsPainter) {
        m_painter->end();
        delete m_painter;
    }
}

bool DC::IsValid() const { return m_painter && m_painter->isActive(); }

void DC::ApplyPen()
{
    if (!m_painter)
        return;
    if (m_pen.style == PenStyle::Null) {
        m_painter->setPen(Qt::NoPen);
        return;
    }
    QPen p(QC(m_pen.color));
    // Qt takes a width of 0 as a cosmetic pen that stays one pixel under any scaling; raising it
    // to 1 makes thin lines scale with the rest.
    p.setWidth(std::max(1, m_pen.width));
    switch (m_pen.style) {
    case PenStyle::Dash: p.setStyle(Qt::DashLine); break;
    case PenStyle::Dot: p.setStyle(Qt::DotLine); break;
    case PenStyle::DashDot: p.setStyle(Qt::DashDotLine); break;
    case PenStyle::DashDotDot: p.setStyle(Qt::DashDotDotLine); break;
    default: p.setStyle(Qt::SolidLine); break;
    }
    m_painter->setPen(p);
}

void DC::ApplyBrush()
{
    if (!m_painter)
        return;
    switch (m_brush.style) {
    case BrushStyle::Null: m_painter->setBrush(Qt::NoBrush); break;
    case BrushStyle::Hatch: {
        static const Qt::BrushStyle hatchPatterns[6] = {Qt::HorPattern, Qt::VerPattern, Qt::FDiagPattern,
                                                        Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
        // An index outside 0 to 5 falls back to 5, the diagonal cross that is also Brush's
        // default, and keeps the table access in range.
        const int h = m_brush.hatch >= 0 && m_brush.hatch < 6 ? m_brush.hatch : 5;
        m_painter->setBrush(QBrush(QC(m_brush.color), hatchPatterns[h]));
        break;
    }
    default: m_painter->setBrush(QBrush(QC(m_brush.color))); break;
    }
}

void DC::SetPen(const Pen& pen) { m_pen = pen; ApplyPen(); }
void DC::SetBrush(const Brush& brush) { m_brush = brush; ApplyBrush(); }
void DC::SetFont(const Font& font)
{
    m_font = font;
    if (m_painter)
        m_painter->setFont(ToQFont(font));
}
void DC::SetTextColor(Color color) { m_textColor = color; }
void DC::SetBkColor(Color color) { m_bkColor = color; }
void DC::SetBkTransparent(bool transparent) { m_bkTransparent = transparent; }

void DC::TextOut(int x, int y, const std::u16string& text)
{
    if (m_record) {
        // Measured before the painter is looked at, so a DC that only records gets a rectangle
        // too. It is the upright text cell, whatever the escapement.
        const Size e = GetTextExtent(text);
        RecordPrimitive(*this, DrawOp::Text, {}, Rect{x, y, x + e.cx, y + e.cy}, &text);
    }
    if (!m_painter)
        return;
    // The same conversion for the face as in GetTextExtent, so that measured and drawn widths
    // agree; the record keeps the text as it was given.
    const QString s = Q(TextForFace(m_font.m_face, text));
    QFontMetrics fm(m_painter->font(), m_painter->device());
    m_painter->save();
    // Moving the origin to (x, y) first makes the text turn about its top-left corner. Qt turns
    // clockwise for positive angles, hence the minus: an escapement of 900 gives rotate(-90), text
    // running upwards.
    m_painter->translate(x, y);
    if (m_font.m_escapement != 0)
        m_painter->rotate(-m_font.m_escapement / 10.0);
    // Filled after the rotation, so the background turns with the text.
    if (!m_bkTransparent)
        m_painter->fillRect(QRect(0, 0, fm.horizontalAdvance(s), fm.height()), QC(m_bkColor));
    m_painter->setPen(QC(m_textColor));
    // Qt places text by its baseline, while x and y name the top of the cell; the ascent bridges
    // the two.
    m_painter->drawText(0, fm.ascent(), s);
    m_painter->restore();
}

void DC::DrawText(const std::u16string& text, const Rect& rect, unsigned align)
{
    RecordPrimitive(*this, DrawOp::Text, {}, rect, &text);
    if (!m_painter)
        return;
    int flags = 0;
    // Center is tested before Right, and VCenter before Bottom, so with both bits set the centring
    // wins. Left and top are the absence of bits.
    flags |= (align & Align::Center) ? Qt::AlignHCenter : (align & Align::Right) ? Qt::AlignRight : Qt::AlignLeft;
    flags |= (align & Align::VCenter) ? Qt::AlignVCenter : (align & Align::Bottom) ? Qt::AlignBottom : Qt::AlignTop;
    if (align & Align::WordBreak)
        flags |= Qt::TextWordWrap;
    if (align & Align::SingleLine)
        flags |= Qt::TextSingleLine;
    // Unless NoPrefix is given, an ampersand is not drawn but underlines the character after it.
    if (!(align & Align::NoPrefix))
        flags |= Qt::TextShowMnemonic;
    QString s = Q(text);
    // The shortening applies to the painted text alone; the record above has already taken the
    // full text.
    if (align & Align::EndEllipsis) {
        QFontMetrics fm(m_painter->font(), m_painter->device());
        s = fm.elidedText(s, Qt::ElideRight, rect.Width());
    }
    m_painter->save();
    // An opaque background covers the whole rectangle here, not just the cell of the text as in
    // TextOut.
    if (!m_bkTransparent)
        m_painter->fillRect(QR(rect), QC(m_bkColor));
    m_painter->setPen(QC(m_textColor));
    m_painter->drawText(QR(rect), flags, s);
    m_painter->restore();
}

Size DC::GetTextExtent(const std::u16string& text) const
{
    QFontMetrics fm = m_painter ? QFontMetrics(m_painter->font(), m_painter->device())
                                : QFontMetrics(ToQFont(m_font));
    return {fm.horizontalAdvance(Q(TextForFace(m_font.m_face, text))), fm.height()};
}

Size DC::GetTabbedTextExtent(const std::u16string& text, int tabWidth) const
{
    QFontMetrics fm = m_painter ? QFontMetrics(m_painter->font(), m_painter->device())
                                : QFontMetrics(ToQFont(m_font));
    const QString s = Q(text);
    // A tab width of 0 or less means eight average characters: with an average of 7 pixels, stops
    // every 56.
    int stops[1] = {tabWidth > 0 ? tabWidth : 8 * fm.averageCharWidth()};
    QRect r = fm.boundingRect(QRect(0, 0, 100000, 1000), Qt::TextExpandTabs | Qt::TextSingleLine, s, stops[0]);
    return {r.width(), fm.height()};
}

TextMetrics DC::GetTextMetrics() const
{
    QFontMetrics fm = m_painter ? QFontMetrics(m_painter->font(), m_painter->device())
                                : QFontMetrics(ToQFont(m_font));
    TextMetrics tm;
    tm.ascent = fm.ascent();
    tm.descent = fm.descent();
    tm.height = fm.height();
    // Some fonts report a negative leading; callers adding it to the height would then get
    // overlapping lines.
    tm.externalLeading = std::max(0, fm.leading());
    tm.aveCharWidth = fm.averageCharWidth();
    tm.maxCharWidth = fm.maxWidth();
    return tm;
}

int DC::GetDpiX() const { return m_painter && m_painter->device() ? m_painter->device()->logicalDpiX() : 96; }
int DC::GetDpiY() const { return m_painter && m_painter->device() ? m_painter->device()->logicalDpiY() : 96; }

void DC::MoveTo(int x, int y) { m_pos = {x, y}; }
void DC::LineTo(int x, int y)
{
    // Must come before m_pos moves, as the record needs the old position as the start. The
    // position advances even without a painter, so a chain of LineTo calls records correctly.
    RecordPrimitive(*this, DrawOp::Line, {m_pos, Point{x, y}}, {});
    if (m_painter)
        m_painter->drawLine(m_pos.x, m_pos.y, x, y);
    m_pos = {x, y};
}
void DC::Line(int x1, int y1, int x2, int y2)
{
    RecordPrimitive(*this, DrawOp::Line, {Point{x1, y1}, Point{x2, y2}}, {});
    if (m_painter)
        m_painter->drawLine(x1, y1, x2, y2);
}

static QPolygon ToPolygon(const std::vector<Point>& points)
{
    QPolygon poly;
    for (const Point& p : points)
        poly << QPoint(p.x, p.y);
    return poly;
}

void DC::Polyline(const std::vector<Point>& points)
{
    RecordPrimitive(*this, DrawOp::Polyline, points, {});
    if (m_painter && !points.empty())
        m_painter->drawPolyline(ToPolygon(points));
}
void DC::Polygon(const std::vector<Point>& points)
{
    RecordPrimitive(*this, DrawOp::Polygon, points, {});
    if (m_painter && !points.empty())
        m_painter->drawPolygon(ToPolygon(points));
}
void DC::Rectangle(const Rect& r)
{
    RecordPrimitive(*this, DrawOp::Rectangle, {}, r);
    // With a one-pixel pen Qt's outline reaches one pixel beyond the width and height it is given.
    // Taking 1 off keeps it inside: a rectangle from 0 to 10 is passed as 9 wide and covers pixels
    // 0 to 9.
    if (m_painter)
        m_painter->drawRect(QRect(r.left, r.top, r.Width() - 1, r.Height() - 1));
}
void DC::Ellipse(const Rect& r)
{
    RecordPrimitive(*this, DrawOp::Ellipse, {}, r);
    if (m_painter)
        m_painter->drawEllipse(QRect(r.left, r.top, r.Width() - 1, r.Height() - 1));
}
void DC::FillRect(const Rect& r, Color color)
{
    // RecordPrimitive reads the brush from the DC, so the fill colour is put there for the one
    // call. m_brush is set directly, without ApplyBrush, and the painter's brush is never
    // disturbed.
    if (m_record) {
        const Brush kept = m_brush;
        m_brush = Brush{BrushStyle::Solid, color};
        RecordPrimitive(*this, DrawOp::FillRect, {}, r);
        m_brush = kept;
    }
    if (m_painter)
        m_painter->fillRect(QR(r), QC(color));
}
void DC::FrameRect(const Rect& r, Color color)
{
    if (!m_painter)
        return;
    // The pen and brush set below bypass m_pen and m_brush; the save and restore around them keep
    // the painter in step with those members.
    m_painter->save();
    m_painter->setPen(QC(color));
    m_painter->setBrush(Qt::NoBrush);
    m_painter->drawRect(QRect(r.left, r.top, r.Width() - 1, r.Height() - 1));
    m_painter->restore();
}
void DC::DrawFocusRect(const Rect& r)
{
    if (!m_painter)
        return;
    m_painter->save();
    m_painter->setPen(QPen(Qt::black, 1, Qt::DotLine));
    m_painter->setBrush(Qt::NoBrush);
    m_painter->drawRect(QRect(r.left, r.top, r.Width() - 1, r.Height() - 1));
    m_painter->restore();
}
void DC::SetPixel(int x, int y, Color color)
{
    if (!m_painter)
        return;
    m_painter->save();
    m_painter->setPen(QC(color));
    m_painter->drawPoint(x, y);
    m_painter->restore();
}
void DC::DrawImage(int x, int y, const Image& image)
{
    if (m_painter && !image.IsNull())
        m_painter->drawImage(QPoint(x, y), *image.Native());
}
void DC::DrawImage(const Rect& target, const Image& image)
{
    if (m_painter && !image.IsNull())
        m_painter->drawImage(QR(target), *image.Native());
}
void DC::DrawImageAlpha(const Rect& target, const Image& image, int alpha255)
{
    if (!m_painter || image.IsNull())
        return;
    m_painter->save();
    // Values outside 0 to 255 are clamped; 0 draws nothing visible, 128 about half, 255 the full
    // image.
    m_painter->setOpacity(std::clamp(alpha255, 0, 255) / 255.0);
    m_painter->drawImage(QR(target), *image.Native());
    m_painter->restore();
}

void DC::SetClipRect(const Rect& r)
{
    // Replaces the clip in force rather than narrowing it; to return to an outer clip, bracket the
    // call with Save and Restore.
    if (m_painter)
        m_painter->setClipRect(QR(r));
}
void DC::ClearClip()
{
    if (m_painter)
        m_painter->setClipping(false);
}
void DC::Save()
{
    if (m_painter)
        m_painter->save();
}
void DC::Restore()
{
    if (m_painter) {
        m_painter->restore();
        // The painter has just gone back to the pen and brush of the matching Save, while m_pen
        // and m_brush still hold those set last. Applying them again makes painting agree with
        // GetPen and GetBrush.
        ApplyPen();
        ApplyBrush();
    }
}


void Image::SetDpi(int dpiX, int dpiY)
{
    if (!m_image || dpiX <= 0 || dpiY <= 0)
        return;
    // QImage stores dots per metre, and an inch is 0.0254 m. Adding 0.5 rounds to the nearest: 96
    // dpi gives 3779.5 and is stored as 3780, which Qt reads back as 96.
    m_image->setDotsPerMeterX(static_cast<int>(dpiX / 0.0254 + 0.5));
    m_image->setDotsPerMeterY(static_cast<int>(dpiY / 0.0254 + 0.5));
}

Rect DC::CalcTextRect(const std::u16string& text, const Rect& rect, unsigned align) const
{
    QFont f = m_painter ? m_painter->font() : ToQFont(m_font);
    QFontMetrics fm = m_painter && m_painter->device() ? QFontMetrics(f, m_painter->device()) : QFontMetrics(f);
    int flags = Qt::AlignLeft | Qt::AlignTop;
    if (align & Align::WordBreak)
        flags |= Qt::TextWordWrap;
    if (align & Align::SingleLine)
        flags |= Qt::TextSingleLine;
    if (!(align & Align::NoPrefix))
        flags |= Qt::TextShowMnemonic;
    // Only word breaking uses the width of rect, at least 1. Otherwise 1 << 20, about a million
    // pixels, stands for no limit, and the result may be wider than rect.
    const int width = (align & Align::WordBreak) ? std::max(1, rect.Width()) : 1 << 20;
    QRect r = fm.boundingRect(QRect(0, 0, width, 1 << 20), flags, Q(text));
    // Empty text has no bounds of its own; it counts as one line high.
    if (text.empty())
        r.setHeight(fm.height());
    return Rect{rect.left, rect.top, rect.left + r.width(), rect.top + r.height()};
}

bool DC::RectVisible(const Rect& rect) const
{
    if (!m_painter || rect.IsEmpty())
        return false;
    QRect r = QR(rect);
    if (QPaintDevice* d = m_painter->device()) {
        // The device's area is taken back into the DC's coordinates, where the rectangle is. With
        // the origin moved right by 50, a device 200 wide spans -50 to 150 there.
        QRect dev = m_painter->worldTransform().inverted().mapRect(QRect(0, 0, d->width(), d->height()));
        if (!dev.intersects(r))
            return false;
    }
    if (m_painter->hasClipping())
        return m_painter->clipBoundingRect().toAlignedRect().intersects(r);
    return true;
}

} // namespace plat


namespace plat {

bool Image::IsMonochrome() const
{
    return m_image && (m_image->format() == QImage::Format_Mono || m_image->format() == QImage::Format_MonoLSB);
}

void DC::BitBlt(int x, int y, int w, int h, const Image& source, int sx, int sy, RasterOp op)
{
    if (!m_painter || source.IsNull() || w <= 0 || h <= 0)
        return;
    // The part is w by h even where it reaches beyond the source; Qt fills the excess with zero
    // pixels. As the format is now 32 bits, whether the source had one bit must be asked of the
    // source itself.
    QImage part = source.Native()->copy(sx, sy, w, h).convertToFormat(QImage::Format_RGB32);
    if (source.IsMonochrome()) {
        const QRgb text = QC(m_textColor).rgb(), back = QC(m_bkColor).rgb();
        for (int j = 0; j < part.height(); ++j) {
            auto* line = reinterpret_cast<QRgb*>(part.scanLine(j));
            for (int i = 0; i < part.width(); ++i)
                line[i] = qGray(line[i]) < 128 ? text : back;
        }
    }
    QPaintDevice* device = m_painter->device();
    if (op == RasterOp::SrcCopy || !device || device->devType() != QInternal::Image) {
        m_painter->save();
        m_painter->setCompositionMode(QPainter::CompositionMode_Source);
        m_painter->drawImage(QPoint(x, y), part);
        m_painter->restore();
        if (m_record)
            return;
        return;
    }
    auto* target = static_cast<QImage*>(device);
    // The loop writes into the image past the painter, so the painter's transform has to be
    // applied by hand. It places the top-left corner only; the block keeps its size and direction.
    const QPoint origin = m_painter->deviceTransform().map(QPoint(x, y));
    for (int j = 0; j < part.height(); ++j) {
        const int ty = origin.y() + j;
        // Rows and columns beyond the image are skipped one by one, so a block hanging over an
        // edge is drawn in part.
        if (ty < 0 || ty >= target->height())
            continue;
        const auto* src = reinterpret_cast<const QRgb*>(part.constScanLine(j));
        for (int i = 0; i < part.width(); ++i) {
            const int tx = origin.x() + i;
            if (tx < 0 || tx >= target->width())
                continue;
            const QRgb d = target->pixel(tx, ty) & 0xFFFFFF, sv = src[i] & 0xFFFFFF;
            // Over a target of 00FF00, a source of FFFFFF gives FF00FF with SrcInvert, and
            // inverting again brings 00FF00 back. With SrcErase a white target gives black and a
            // black one takes the source as it is.
            const QRgb v = op == RasterOp::SrcInvert ? (sv ^ d) : (sv & ~d & 0xFFFFFF);
            // The masks above removed the alpha; without it set to full here the pixel would be
            // transparent in an image with an alpha channel.
            target->setPixel(tx, ty, v | 0xFF000000u);
        }
    }
}

Color DC::GetPixel(int x, int y) const
{
    QPaintDevice* device = m_painter ? m_painter->device() : nullptr;
    if (!device || device->devType() != QInternal::Image)
        return 0;
    auto* target = static_cast<QImage*>(device);
    // Takes the point through the same transform as drawing does, so it reads the pixel that
    // SetPixel with these coordinates would paint. The 0 for a point outside cannot be told from
    // black.
    const QPoint p = m_painter->deviceTransform().map(QPoint(x, y));
    if (!target->valid(p))
        return 0;
    const QRgb v = target->pixel(p);
    return Rgb(qRed(v), qGreen(v), qBlue(v));
}

} // namespace plat
