#include "reports/graph/CRSGraphTitleView.h"

#include <algorithm>

std::vector<std::u16string> CRSGraphTitleView::SplitLines(const std::u16string& text)
{
    std::vector<std::u16string> lines;
    if (text.empty())
        return lines;
    size_t start = 0;
    for (;;) {
        const size_t nl = text.find(u'\n', start);
        lines.push_back(text.substr(start, nl == std::u16string::npos ? std::u16string::npos : nl - start));
        if (nl == std::u16string::npos)
            break;
        start = nl + 1;
    }
    return lines;
}

void CRSGraphTitleView::Measure(plat::DC& dc)
{
    m_titleLine = m_titleWidth = m_widestSub = 0;
    m_subHeights.clear();
    if (m_title && !m_title->GetText().Text().empty()) {
        CGraphFontScope font(dc, m_title->GetFont());
        const plat::Size e = dc.GetTextExtent(m_title->GetText().Text());
        m_titleLine = 5 * e.cy / 4 + e.cy / 4;
        m_titleWidth = e.cx;
    }
    int total = m_titleLine;
    if (m_subtitle) {
        CGraphFontScope font(dc, m_subtitle->GetFont());
        for (const std::u16string& line : SplitLines(m_subtitle->GetText().Text())) {
            const plat::Size e = dc.GetTextExtent(line);
            m_subHeights.push_back(e.cy);
            m_widestSub = std::max(m_widestSub, e.cx);
            total += e.cy;
        }
    }
    m_height = total;
    m_width = std::max(m_titleWidth, m_widestSub);
}

void CRSGraphTitleView::Draw(plat::DC& dc, int titleOffset)
{
    int y = m_place.top - m_height - titleOffset;
    const int centre = (m_place.left + m_place.right) / 2;
    if (m_title && !m_title->GetText().Text().empty()) {
        CGraphFontScope font(dc, m_title->GetFont());
        const std::u16string& text = m_title->GetText().Text();
        dc.TextOut(centre - dc.GetTextExtent(text).cx / 2, y, text);
        y += m_titleLine;
    }
    if (m_subtitle) {
        CGraphFontScope font(dc, m_subtitle->GetFont());
        size_t k = 0;
        for (const std::u16string& line : SplitLines(m_subtitle->GetText().Text())) {
            dc.TextOut(centre - dc.GetTextExtent(line).cx / 2, y, line);
            y += k < m_subHeights.size() ? m_subHeights[k] : dc.GetTextExtent(line).cy;
            ++k;
        }
    }
}
