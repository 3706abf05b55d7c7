#pragma once
// Drawing: fonts, pens, brushes, a device context over the toolkit's painter,
// and images to draw into. Targets: a window's paint, an image.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/window/Geometry.h"

class QPainter;
class QPaintDevice;
class QImage;

namespace plat {

class Font {
public:
    Font() = default;
    Font(std::u16string face, double points, bool bold = false, bool italic = false)
        : m_face(std::move(face)), m_points(points), m_bold(bold), m_italic(italic) {}

    std::u16string m_face = u"Sans Serif";
    double m_points = 8.0;     // point size (> 0) ...
    int m_pixelHeight = 0;     // ... or, when not 0, a height in pixels
    bool m_bold = false;
    bool m_italic = false;
    bool m_underline = false;
    bool m_strikeOut = false;
    int m_escapement = 0;      // text angle in tenths of a degree, counter-clockwise

    bool operator==(const Font&) const = default;

    // The program's dialog font (8 pt sans) and a copy scaled to a dpi.
    static Font DialogFont();
    Font ScaledForDpi(int dpi) const;
};

struct TextMetrics {
    int height = 0;          // ascent + descent
    int ascent = 0;
    int descent = 0;
    int externalLeading = 0;
    int aveCharWidth = 0;
    int maxCharWidth = 0;
};

enum class PenStyle { Solid, Dash, Dot, DashDot, Null, DashDotDot };
enum class BrushStyle { Solid, Null, Hatch };

struct Pen {
    PenStyle style = PenStyle::Solid;
    int width = 1;
    Color color = 0;
};

struct Brush {
    BrushStyle style = BrushStyle::Solid;
    Color color = 0xFFFFFF;
    // Hatch brushes: 0 horizontal, 1 vertical, 2 forward diagonal,
    // 3 backward diagonal, 4 cross, 5 diagonal cross.
    int hatch = 5;
};

class DrawRecord;

// How a block transfer combines the source with what is there: a plain
// copy, exclusive or (source ^ target), and erase (source & ~target).
enum class RasterOp { SrcCopy, SrcInvert, SrcErase };

// What a device can do, for code that draws differently on printers.
struct DeviceCaps {
    int numColors = -1;          // -1: more than 256 (true colour)
    bool printing = false;       // a printer or a print preview
    bool rasterPrinter = false;  // a printer that draws in pixels
};

// Text alignment flags for DrawText.
namespace Align {
constexpr unsigned Left = 0x0, Center = 0x1, Right = 0x2, VCenter = 0x4, Bottom = 0x8,
                   WordBreak = 0x10, SingleLine = 0x20, NoPrefix = 0x800, EndEllipsis = 0x8000;
} // namespace Align

// System colours the forms ask for.
enum class SysColor { Window, WindowText, ButtonFace, ButtonText, Highlight, HighlightText,
                      ThreeDDarkShadow, ThreeDShadow, GrayText, InfoBk };
Color GetSysColor(SysColor which);

// A picture in memory; a DC can draw into it, and it can be saved or drawn.
class Image {
public:
    Image();
    Image(int width, int height, Color fill = 0xFFFFFF);
    ~Image();
    Image(const Image&);
    Image& operator=(const Image&);

    bool IsNull() const;
    int Width() const;
    int Height() const;
    Color Pixel(int x, int y) const;
    // Loads PNG, JPEG, BMP, SVG ... bytes; answers false when they do not decode.
    bool LoadFromData(const std::vector<unsigned char>& bytes);
    bool LoadFromFile(const std::string& path);
    bool SavePng(const std::string& path) const;
    // A picture of one bit per pixel (as loaded from such a file).
    bool IsMonochrome() const;
    // Counts the pixels that differ from the colour (tests: "was it drawn").
    int CountPixelsNot(Color c) const;
    // The resolution a DC on the image reports (page layout at a printer's
    // resolution); 96 by default.
    void SetDpi(int dpiX, int dpiY);

    QImage* Native() const; // platform use only
private:
    std::unique_ptr<QImage> m_image;
};

class DC {
public:
    // Drawing into an image.
    explicit DC(Image& image);
    // Platform use: over a painter that someone else owns.
    explicit DC(QPainter* painter);
    ~DC();
    DC(const DC&) = delete;
    DC& operator=(const DC&) = delete;

    bool IsValid() const;

    // --- tools ----------------------------------------------------------
    void SetPen(const Pen& pen);
    void SetBrush(const Brush& brush);
    void SetFont(const Font& font);
    void SetTextColor(Color color);
    void SetBkColor(Color color);
    void SetBkTransparent(bool transparent);
    Pen GetPen() const { return m_pen; }
    Brush GetBrush() const { return m_brush; }
    Font GetFont() const { return m_font; }
    Color GetTextColor() const { return m_textColor; }
    Color GetBkColor() const { return m_bkColor; }
    bool IsBkTransparent() const { return m_bkTransparent; }

    // --- text -----------------------------------------------------------
    void TextOut(int x, int y, const std::u16string& text);  // top-left of the text cell
    void DrawText(const std::u16string& text, const Rect& rect, unsigned align);
    Size GetTextExtent(const std::u16string& text) const;
    Size GetTabbedTextExtent(const std::u16string& text, int tabWidth) const;
    TextMetrics GetTextMetrics() const;
    // The rectangle the text needs when drawn into rect with the flags
    // (word breaks at rect's width); left and top stay those of rect.
    Rect CalcTextRect(const std::u16string& text, const Rect& rect, unsigned align) const;
    int GetDpiX() const;
    int GetDpiY() const;

    // --- lines and shapes -----------------------------------------------
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    void Line(int x1, int y1, int x2, int y2);
    void Polyline(const std::vector<Point>& points);
    void Polygon(const std::vector<Point>& points);
    void Rectangle(const Rect& rect);      // outline with the pen, fill with the brush
    void Ellipse(const Rect& rect);
    void FillRect(const Rect& rect, Color color);
    void FrameRect(const Rect& rect, Color color);
    void DrawFocusRect(const Rect& rect);
    void SetPixel(int x, int y, Color color);
    void DrawImage(int x, int y, const Image& image);
    void DrawImage(const Rect& target, const Image& image);
    void DrawImageAlpha(const Rect& target, const Image& image, int alpha255);
    // Block transfer of (sx, sy, w, h) of the source to (x, y) with a raster
    // operation. A monochrome (1 bit) source is mapped to colours first: its
    // black pixels become the text colour, its white pixels the background
    // colour. On an image target the operation combines pixel by pixel;
    // on other targets only the copy is offered.
    void BitBlt(int x, int y, int w, int h, const Image& source, int sx, int sy, RasterOp op);
    // The colour at a point of an image target (0 elsewhere or outside).
    Color GetPixel(int x, int y) const;

    // --- clipping and state ---------------------------------------------
    void SetClipRect(const Rect& rect);
    void ClearClip();
    // Whether any part of the rectangle lies within the clip area and the device.
    bool RectVisible(const Rect& rect) const;
    void Save();
    void Restore();

    QPainter* Painter() const { return m_painter; } // platform use only

    // --- recording and capabilities -------------------------------------
    // While a record is set, every primitive drawn is appended to it (with
    // the pen, brush, font and text colour in force) as well as painted.
    void SetRecord(DrawRecord* record) { m_record = record; }
    DrawRecord* GetRecord() const { return m_record; }
    void SetDeviceCaps(const DeviceCaps& caps) { m_caps = caps; }
    const DeviceCaps& GetDeviceCaps() const { return m_caps; }

private:
    void ApplyPen();
    void ApplyBrush();
    QPainter* m_painter = nullptr;
    bool m_ownsPainter = false;
    Pen m_pen;
    Brush m_brush;
    Font m_font;
    Color m_textColor = 0;
    Color m_bkColor = 0xFFFFFF;
    bool m_bkTransparent = false;
    Point m_pos;
    DrawRecord* m_record = nullptr;
    DeviceCaps m_caps;
};

} // namespace plat
