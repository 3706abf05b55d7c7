/*
 * Measures and draws UTF-8 text on a device context as UTF-16, with m_y carrying the position from
 * line to line.
 */
#include "calculator/shell/CalcPrinter.h"

#include "platform/draw/DC.h"
#include "platform/os/Text.h"

namespace praxol {

DCPrinter::DCPrinter(plat::DC& dc, int left, int top, int width) : m_dc(dc), m_left(left), m_y(top), m_width(width) {}

int DCPrinter::TextWidth(const std::string& text) const { return m_dc.GetTextExtent(plat::Utf8ToUtf16(text)).cx; }

void DCPrinter::PrintLine(int x, const std::string& text)
{
    const std::u16string t = plat::Utf8ToUtf16(text);
    m_dc.TextOut(m_left + x, m_y, t);
    // Measured on a fixed sample, so an empty text still advances a full line.
    const int height = m_dc.GetTextExtent(u"Xg").cy;
    // A height of 0 still moves down by 1.
    m_y += height > 0 ? height : 1;
}

} // namespace praxol
