/*
 * Reads back a list of recorded drawing primitives and writes it out as an SVG document. The
 * queries walk m_ops from front to back, so their results keep drawing order. ToSvg makes the same
 * walk and appends at most one element per primitive, so later ones paint over earlier ones. The
 * svgrecord helpers turn colours, pens, brushes, points and text into strings for it; the pen and
 * brush strings start with a space so that they can directly follow a closing quote.
 */
#include "platform/draw/DrawRecord.h"

#include <cstdio>

namespace plat {

size_t DrawRecord::Count(DrawOp::Kind kind) const
{
    size_t n = 0;
    for (const DrawOp& op : m_ops)
        n += op.kind == kind ? 1 : 0;
    return n;
}

// The pointers lead into m_ops, so they hold only until the next Add, which may move the vector's
// storage, or until Clear.
std::vector<const DrawOp*> DrawRecord::OfKind(DrawOp::Kind kind) const
{
    std::vector<const DrawOp*> out;
    for (const DrawOp& op : m_ops)
        if (op.kind == kind)
            out.push_back(&op);
    return out;
}

std::vector<std::u16string> DrawRecord::Texts() const
{
    std::vector<std::u16string> out;
    for (const DrawOp& op : m_ops)
        if (op.kind == DrawOp::Text)
            out.push_back(op.text);
    return out;
}

namespace svgrecord {

std::string ColorText(Color c)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", RedOf(c), GreenOf(c), BlueOf(c));
    return buf;
}

// UTF-16 to UTF-8 with the XML specials escaped.
std::string EscapedUtf8(const std::u16string& s)
{
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        char32_t c = s[i];
        // A high surrogate followed by a low one is joined into one code point, and the extra step
        // of i skips the second half. For example D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
        // 0x1F600.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        }
        switch (c) {
        // Each continue goes on with the next character, past the encoding below. The quote is
        // escaped too because the result also stands inside the quoted font-family attribute.
        case '<': out += "&lt;"; continue;
        case '>': out += "&gt;"; continue;
        case '&': out += "&amp;"; continue;
        case '"': out += "&quot;"; continue;
        default: break;
        }
        // XML 1.0 does not allow most control characters, so they are dropped; line feeds and
        // carriage returns go with them, only the tab stays.
        if (c < 0x20 && c != '\t')
            continue;
        if (c < 0x80)
            out += char(c);
        else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            // Four bytes carry 3 + 6 + 6 + 6 bits: 0x1F600 becomes F0 9F 98 80.
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::string StrokeAttrs(const Pen& pen)
{
    if (pen.style == PenStyle::Null)
        return " stroke=\"none\"";
    // A pen width of 0 or less is written as 1, since SVG draws no stroke of width 0.
    std::string s = " stroke=\"" + ColorText(pen.color) + "\" stroke-width=\"" + std::to_string(std::max(1, pen.width)) + "\"";
    switch (pen.style) {
    case PenStyle::Dash: s += " stroke-dasharray=\"6,3\""; break;
    case PenStyle::Dot: s += " stroke-dasharray=\"1,2\""; break;
    case PenStyle::DashDot: s += " stroke-dasharray=\"6,3,1,3\""; break;
    case PenStyle::DashDotDot: s += " stroke-dasharray=\"6,3,1,3,1,3\""; break;
    default: break;
    }
    return s;
}

std::string FillAttrs(const Brush& brush)
{
    if (brush.style == BrushStyle::Null)
        return " fill=\"none\"";
    // A hatch has no pattern here; it becomes a fill of 35 percent opacity, so what lies beneath
    // shows through.
    if (brush.style == BrushStyle::Hatch)
        return " fill=\"" + ColorText(brush.color) + "\" fill-opacity=\"0.35\"";
    return " fill=\"" + ColorText(brush.color) + "\"";
}

std::string PointsText(const std::vector<Point>& pts)
{
    std::string s;
    for (const Point& p : pts)
        s += std::to_string(p.x) + "," + std::to_string(p.y) + " ";
    return s;
}

} // namespace svgrecord

std::string DrawRecord::ToSvg(int width, int height) const
{
    using namespace svgrecord;
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    // The viewBox equals the size, so one SVG unit is one recorded pixel and coordinates go out
    // unchanged.
    s += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + std::to_string(width) +
         "\" height=\"" + std::to_string(height) + "\" viewBox=\"0 0 " + std::to_string(width) + " " +
         std::to_string(height) + "\">\n";
    // The white ground must come first, or it would cover the picture.
    s += "<rect x=\"0\" y=\"0\" width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) +
         "\" fill=\"#ffffff\"/>\n";
    for (const DrawOp& op : m_ops) {
        switch (op.kind) {
        case DrawOp::Line:
            if (op.points.size() == 2)
                s += "<line x1=\"" + std::to_string(op.points[0].x) + "\" y1=\"" + std::to_string(op.points[0].y) +
                     "\" x2=\"" + std::to_string(op.points[1].x) + "\" y2=\"" + std::to_string(op.points[1].y) + "\"" +
                     StrokeAttrs(op.pen) + "/>\n";
            break;
        case DrawOp::Polyline:
            s += "<polyline points=\"" + PointsText(op.points) + "\" fill=\"none\"" + StrokeAttrs(op.pen) + "/>\n";
            break;
        case DrawOp::Polygon:
            s += "<polygon points=\"" + PointsText(op.points) + "\"" + FillAttrs(op.brush) + StrokeAttrs(op.pen) + "/>\n";
            break;
        case DrawOp::Rectangle:
        case DrawOp::FillRect: {
            const Rect& r = op.rect;
            // The right and bottom edges of a Rect lie outside it, while an SVG stroke is centred
            // on its path. An outlined rectangle from 10 to 21 is therefore written 10 wide,
            // putting its last edge at 20; a plain fill keeps all 11.
            const int shrink = op.kind == DrawOp::Rectangle ? 1 : 0;
            s += "<rect x=\"" + std::to_string(r.left) + "\" y=\"" + std::to_string(r.top) + "\" width=\"" +
                 std::to_string(std::max(0, r.Width() - shrink)) + "\" height=\"" +
                 std::to_string(std::max(0, r.Height() - shrink)) + "\"" + FillAttrs(op.brush) +
                 (op.kind == DrawOp::Rectangle ? StrokeAttrs(op.pen) : std::string(" stroke=\"none\"")) + "/>\n";
            break;
        }
        case DrawOp::Ellipse: {
            const Rect& r = op.rect;
            // The same excluded edge is taken off here: left 10 and right 21 give centre 15 and
            // radius 5. Dividing by 2.0 keeps the half pixel of even widths.
            s += "<ellipse cx=\"" + std::to_string((r.left + r.right - 1) / 2.0) + "\" cy=\"" +
                 std::to_string((r.top + r.bottom - 1) / 2.0) + "\" rx=\"" + std::to_string((r.Width() - 1) / 2.0) +
                 "\" ry=\"" + std::to_string((r.Height() - 1) / 2.0) + "\"" + FillAttrs(op.brush) +
                 StrokeAttrs(op.pen) + "/>\n";
            break;
        }
        case DrawOp::Text: {
            const int x = op.rect.left, y = op.rect.top;
            char size[32];
            // A pixel height wins over a point size; points are converted at 96 dpi, so 8 points
            // give 10.7. The other branch makes the whole conditional a double, as %.1f needs.
            std::snprintf(size, sizeof size, "%.1f", op.font.m_pixelHeight != 0 ? std::abs(op.font.m_pixelHeight)
                                                                               : op.font.m_points * 96.0 / 72.0);
            // The recorded y is the top of the text cell, but SVG places text by its baseline
            // unless dominant-baseline says otherwise.
            s += "<text x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
                 "\" dominant-baseline=\"text-before-edge\" font-family=\"" + EscapedUtf8(op.font.m_face) +
                 "\" font-size=\"" + size + "\"";
            if (op.font.m_bold)
                s += " font-weight=\"bold\"";
            if (op.font.m_italic)
                s += " font-style=\"italic\"";
            if (op.font.m_escapement != 0) {
                char rot[64];
                // Escapement counts tenths of a degree counterclockwise, whereas SVG turns
                // clockwise for positive angles, hence the minus: 900 becomes rotate(-90.0) about
                // the text's own corner.
                std::snprintf(rot, sizeof rot, " transform=\"rotate(%.1f %d %d)\"", -op.font.m_escapement / 10.0, x, y);
                s += rot;
            }
            s += " fill=\"" + ColorText(op.textColor) + "\">" + EscapedUtf8(op.text) + "</text>\n";
            break;
        }
        }
    }
    s += "</svg>\n";
    return s;
}

} // namespace plat
