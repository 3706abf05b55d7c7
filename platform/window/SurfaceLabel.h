#pragma once
// A label control laid on a drawing surface's window: a caption of one or
// more lines (separated by CR LF), its font and colours, an opaque or a
// transparent background, and its top left corner placed in the user units
// of a plat::Surface. The label sizes itself to its caption.

#include <string>
#include <vector>

#include "platform/draw/DC.h"
#include "platform/window/Window.h"

namespace plat {

class Surface;

class SurfaceLabel : public Window {
public:
    // Makes the label in the window that shows the surface, hidden.
    bool Create(Window* parent, int id = 0);
    void SetCaption(const std::u16string& caption);
    const std::u16string& Caption() const { return m_caption; }
    void SetLabelFont(const Font& font);
    const Font& LabelFont() const { return m_font; }
    void SetForeColor(Color color);
    Color ForeColor() const { return m_fore; }
    void SetBackColor(Color color);
    Color BackColor() const { return m_back; }
    // Opaque: the back colour fills the label; transparent: what lies under it shows.
    void SetOpaque(bool opaque);
    bool IsOpaque() const { return m_opaque; }
    // The caption's lines.
    std::vector<std::u16string> Lines() const;
    // The size the caption needs in pixels.
    Size TextSize() const;
    // Places the top left corner at (x, y) in the surface's user units
    // (the surface is shown by this label's parent window).
    void PlaceAt(const Surface& surface, double x, double y);
    void OnPaint(DC& dc) override;

private:
    void Fit();
    std::u16string m_caption;
    Font m_font{u"Arial", 8.0};
    Color m_fore = 0, m_back = 0xFFFFFF;
    bool m_opaque = false;
};

} // namespace plat
