#pragma once
// A label control laid on a drawing surface's window: a caption of one or
// more lines (separated by CR LF), its font and colours, an opaque or a
// transparent background, and its top left corner placed in the user units
// of a plat::Surface. The label sizes itself to its caption.

#include <functional>
#include <string>
#include <vector>

#include "platform/draw/DC.h"
#include "platform/window/Window.h"

namespace plat {

class Surface;

// A mouse event on a label: the button (1 left, 2 right, 4 middle; on a
// move the button held, 0 none), the keys (1 Shift, 2 Ctrl) and the point
// in twips from the label's top left corner.
struct LabelMouseEvent {
    enum Kind { Down, Move, Up, DoubleClick } kind = Down;
    int button = 0;
    int shift = 0;
    double x = 0, y = 0;
};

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
    // The label's own mouse events (moves without a button too).
    void SetMouseHandler(std::function<void(const LabelMouseEvent&)> handler);
    bool OnMouseDown(Point p, int button, bool doubleClick) override;
    bool OnMouseUp(Point p, int button) override;
    bool OnMouseMove(Point p) override;

private:
    void Notify(LabelMouseEvent::Kind kind, Point p, int button);
    std::function<void(const LabelMouseEvent&)> m_mouse;
    int m_held = 0;
    void Fit();
    std::u16string m_caption;
    Font m_font{u"Arial", 8.0};
    Color m_fore = 0, m_back = 0xFFFFFF;
    bool m_opaque = false;
};

} // namespace plat
