#pragma once
// The drawing of an overlay line of a report graph: a polynomial function of
// x drawn column by column, or a vertical line.

#include "platform/draw/DC.h"
#include "reports/CRSGraphOverlayData.h"
#include "reports/graph/CRSGraphAxisView.h"

class CRSGraphOverlayView {
public:
    CRSGraphOverlayView(CRSGraphOverlayData& overlay, CRSGraphAxisView* xAxis, CRSGraphAxisView* yAxis);
    void SetClip(const SGraphRect& clip) { m_clip = clip; }
    void Draw(plat::DC& dc);
    CRSGraphOverlayData& Overlay() const { return m_overlay; }

private:
    CRSGraphOverlayData& m_overlay;
    CRSGraphAxisView* m_xAxis;
    CRSGraphAxisView* m_yAxis;
    SGraphRect m_clip;
};
