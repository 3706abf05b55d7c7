#pragma once
// A status bar control: one line of text in simple mode, or parts of given
// right edges with a text each.

#include <string>
#include <vector>

#include "platform/window/Window.h"

namespace plat {

class StatusBar : public Window {
public:
    // Creates the bar as a child of parent at the rectangle (no automatic
    // resizing; the owner places it).
    bool Create(Window* parent, const Rect& rect, int id = 0, bool visible = true);
    void SetSimple(bool simple);
    bool IsSimple() const { return m_simple; }
    void SetSimpleText(const std::u16string& text);
    std::u16string GetSimpleText() const;
    // Parts by their right edges in pixels (-1: to the end of the bar).
    void SetParts(const std::vector<int>& rightEdges);
    int GetPartCount() const { return static_cast<int>(m_parts.size()); }
    void SetPartText(int part, const std::u16string& text);
    std::u16string GetPartText(int part) const;

private:
    void Relayout();
    bool m_simple = false;
    std::vector<int> m_parts;
};

} // namespace plat
