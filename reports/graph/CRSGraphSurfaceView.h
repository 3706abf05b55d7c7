#pragma once
// The drawing of a graph's surface data: a pseudo-three-dimensional surface
// of coloured quadrilaterals between neighbouring series, against a depth
// axis, and its text block.

#include <string>

#include "platform/draw/DC.h"
#include "reports/CRSGraphSurfaceData.h"
#include "reports/graph/CRSGraphAxisView.h"

class CRSGraphSurfaceView {
public:
    CRSGraphSurfaceView(CRSGraphSurfaceData& surface, CRSGraphAxisView* xAxis, CRSGraphAxisView* yAxis,
                        CRSGraphAxisView* depthAxis);
    void SetClip(const SGraphRect& clip) { m_clip = clip; }
    void Draw(plat::DC& dc);
    void WriteText(std::u16string& out) const;
    // The fill colour of a quadrilateral whose highest height is h.
    static plat::Color HeightColor(double h, double yMin, double yMax);

private:
    CRSGraphSurfaceData& m_surface;
    CRSGraphAxisView* m_xAxis;
    CRSGraphAxisView* m_yAxis;
    CRSGraphAxisView* m_depthAxis;
    SGraphRect m_clip;
};
