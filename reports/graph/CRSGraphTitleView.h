#pragma once
// The title block of a report graph: the title line and the subtitle lines,
// centred above the plot.

#include <string>
#include <vector>

#include "platform/draw/DC.h"
#include "reports/CReportTextData.h"
#include "reports/graph/GraphDrawTools.h"

class CRSGraphTitleView {
public:
    CRSGraphTitleView(CReportTextData* title, CReportTextData* subtitle) : m_title(title), m_subtitle(subtitle) {}
    void Measure(plat::DC& dc);
    void SetPlacement(const SGraphRect& plot) { m_place = plot; }
    void Draw(plat::DC& dc, int titleOffset);
    int Height() const { return m_height; }
    int Width() const { return m_width; }
    CReportTextData* TitleItem() const { return m_title; }
    static std::vector<std::u16string> SplitLines(const std::u16string& text);

private:
    CReportTextData* m_title;
    CReportTextData* m_subtitle;
    int m_height = 0, m_width = 0, m_titleLine = 0, m_titleWidth = 0, m_widestSub = 0;
    std::vector<int> m_subHeights;
    SGraphRect m_place;
};
