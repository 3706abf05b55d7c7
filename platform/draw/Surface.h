#pragma once
// A drawing surface with a user scale, over a DC: one drawing code serves a
// window (through an image the surface keeps and the window paints from),
// an off-screen image, a print job's page, a PDF page and a recorded picture.
//
// The user scale maps (ScaleLeft, ScaleTop) to the top left corner of the
// surface and (ScaleLeft + ScaleWidth, ScaleTop + ScaleHeight) to its bottom
// right corner; a negative ScaleHeight makes y grow upward. Line widths are
// in pixels; a circle's radius is in horizontal units and the circle is
// round on the device. A child surface covers a part of its parent, placed
// in the parent's units; it has a scale of its own and clips to its part.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/draw/DC.h"
#include "platform/draw/FontFaces.h"

namespace plat {

class DrawRecord;

class Surface {
public:
    // A surface without a device yet (a window's, until SetKeptSize).
    Surface();
    // Over an image the caller keeps.
    explicit Surface(Image& image);
    // Over a DC another owns, whose drawing area is `pixels` large at the DC's dpi.
    Surface(DC& dc, Size pixels);
    // A child over a part of `parent` (placed with Place); clips to that part.
    explicit Surface(Surface& parent);
    ~Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    // --- the kept image (a window's picture) ------------------------------
    // The surface keeps an image of this size filled with the back colour;
    // the window repaints from it (PaintTo). Earlier drawing is dropped.
    void SetKeptSize(Size pixels);
    const Image* KeptImage() const { return m_kept.get(); }
    // Draws the kept image at (0, 0) of a window's paint DC.
    void PaintTo(DC& dc);
    // Ends the drawing in progress (the image can then be read or shown).
    void Flush();
    // Called when drawing starts after a flush (a window invalidates itself).
    void SetChangedHandler(std::function<void()> handler) { m_changed = std::move(handler); }
    // Every primitive drawn from now on is also added to the record (device pixels).
    void SetRecord(DrawRecord* record);
    void SetDeviceCaps(const DeviceCaps& caps);

    // --- geometry -----------------------------------------------------------
    // The surface's area in device pixels (a child: its part of the root's device).
    Rect DeviceRect() const { return m_device; }
    // A child's place in the parent's units; also the child's scale becomes
    // its pixels until Scale is called.
    void Place(double left, double top, double width, double height);
    bool Shown() const { return m_shown; }
    void SetShown(bool shown) { m_shown = shown; }
    // A 1-pixel outline in the fore colour around a child's part, drawn by Cls.
    void SetBorder(bool border) { m_border = border; }

    // --- the user scale ------------------------------------------------------
    void Scale(double x1, double y1, double x2, double y2);
    // Pixels: (0, 0) at the top left, one unit per pixel.
    void ScalePixels();
    double ScaleLeft() const { return m_scaleLeft; }
    double ScaleTop() const { return m_scaleTop; }
    double ScaleWidth() const { return m_scaleWidth; }
    double ScaleHeight() const { return m_scaleHeight; }
    void SetScaleLeft(double v) { m_scaleLeft = v; }
    void SetScaleTop(double v) { m_scaleTop = v; }
    void SetScaleWidth(double v) { if (v != 0) m_scaleWidth = v; }
    void SetScaleHeight(double v) { if (v != 0) m_scaleHeight = v; }
    // User units to device pixels (of the root device) and back.
    double DeviceX(double x) const;
    double DeviceY(double y) const;
    double UserX(double deviceX) const;
    double UserY(double deviceY) const;
    // A horizontal or vertical length in user units as twips (sign kept).
    double ToTwipsX(double length) const;
    double ToTwipsY(double length) const;
    // The surface's size in twips.
    double WidthTwips() const;
    double HeightTwips() const;
    double TwipsPerPixelX() const;
    double TwipsPerPixelY() const;

    // --- state ---------------------------------------------------------------
    double CurrentX = 0, CurrentY = 0;
    Color ForeColor = 0;
    Color BackColor = 0xFFFFFF;
    void SetDrawWidth(int pixels) { m_drawWidth = pixels < 1 ? 1 : pixels; }
    int DrawWidth() const { return m_drawWidth; }
    Font& CurrentFont() { return m_font; }
    const Font& CurrentFont() const { return m_font; }
    void SetFontName(const std::u16string& face) { m_font.m_face = face; }
    void SetFontSize(double points) { if (points > 0) { m_font.m_points = points; m_font.m_pixelHeight = 0; } }
    void SetFontBold(bool bold) { m_font.m_bold = bold; }

    // --- drawing ---------------------------------------------------------------
    // Clears the surface to the back colour (a child: its part, then its border).
    void Cls();
    void Line(double x1, double y1, double x2, double y2, Color color);
    // From (CurrentX, CurrentY); the end becomes the current position.
    void LineTo(double x, double y, Color color);
    void PSet(double x, double y, Color color);
    void Box(double x1, double y1, double x2, double y2, Color color);
    void FilledBox(double x1, double y1, double x2, double y2, Color color);
    void Circle(double x, double y, double radius, Color color);
    // Writes the text with its top left at the current position in the fore
    // colour; with newLine the position goes to the next line (x back to the
    // scale's left edge), else to the end of the text.
    void Print(const std::u16string& text, bool newLine = true);
    // Text extents in user units (the height signed like ScaleHeight).
    double TextWidth(const std::u16string& text);
    double TextHeight(const std::u16string& text);
    // Writes the text in a logical font with its top left at a device point
    // of this surface (pixels from its own top left), at the font's angle,
    // in the fore colour on a transparent background.
    void TextOutLogFont(int x, int y, const std::u16string& text, const LogFont& font);

private:
    Surface* Root();
    DC* Dc();
    void Changed();
    void UsePen(Color color);
    void ClipToPart(DC& dc);
    Point Dev(double x, double y) const;

    Surface* m_parent = nullptr;
    std::unique_ptr<Image> m_kept;
    Image* m_image = nullptr;
    std::unique_ptr<DC> m_ownDc;
    DC* m_dc = nullptr;
    DrawRecord* m_record = nullptr;
    DeviceCaps m_caps;
    std::function<void()> m_changed;
    Rect m_device;
    double m_scaleLeft = 0, m_scaleTop = 0, m_scaleWidth = 1, m_scaleHeight = 1;
    int m_drawWidth = 1;
    Font m_font{u"Arial", 8.0};
    bool m_shown = true;
    bool m_border = false;
    // The pen and clip last set on the DC, so that runs of primitives do not reset them.
    const Surface* m_clipOwner = nullptr;
    bool m_penSet = false;
    Pen m_lastPen;
};

} // namespace plat
