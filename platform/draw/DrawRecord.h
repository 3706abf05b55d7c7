#pragma once
// A recorded picture: the primitives a DC drew, in order, with the tools in
// force. Tests read it back (what was drawn where, without depending on font
// pixels); the clipboard turns it into a scalable picture (SVG).

#include <cstddef>
#include <string>
#include <vector>

#include "platform/draw/DC.h"

namespace plat {

struct DrawOp {
    enum Kind { Line, Polyline, Polygon, Rectangle, Ellipse, Text, FillRect };
    Kind kind = Line;
    std::vector<Point> points;  // Line: the two ends; Polyline, Polygon: the corners
    Rect rect;                  // Rectangle, Ellipse, FillRect; Text: its cell
    Pen pen;
    Brush brush;
    Font font;
    Color textColor = 0;
    std::u16string text;
};

class DrawRecord {
public:
    void Clear() { m_ops.clear(); }
    void Add(DrawOp op) { m_ops.push_back(std::move(op)); }
    const std::vector<DrawOp>& Ops() const { return m_ops; }
    size_t Count(DrawOp::Kind kind) const;
    // The ops of one kind, in drawing order.
    std::vector<const DrawOp*> OfKind(DrawOp::Kind kind) const;
    // The texts drawn, in order.
    std::vector<std::u16string> Texts() const;

    // The picture as an SVG document of the given size (pixels).
    std::string ToSvg(int width, int height) const;

private:
    std::vector<DrawOp> m_ops;
};

} // namespace plat
