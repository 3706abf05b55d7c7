#pragma once
// A line drawn over a graph's curves: kind 0 draws its polynomial curve as
// a function of x, kind 1 a vertical line at the x position.
//
// Record, version 3: version byte, kind (uint16), polynomial curve record,
// x position (double), visible (uint8), colour, pen style, x axis key,
// y axis key (32-bit each). Version 1 has no kind (0) and no x position (0);
// versions 1 and 2 store slope and intercept as two doubles instead of the
// curve.

#include <cstdint>
#include <istream>
#include <ostream>

#include "numeric/CPolyCurve.h"

class CRSGraphOverlayData {
public:
    static constexpr uint8_t RecordVersion = 3;
    static constexpr int64_t MinRecordBytes = 1 + 16 + 1 + 16;
    enum Kind : uint16_t { KindFunction = 0, KindVertical = 1 };

    CRSGraphOverlayData() = default;

    void Write(std::ostream& out) const;
    void Read(std::istream& in);

    uint16_t m_kind = KindFunction;
    CPolyCurve m_curve;
    double m_xPosition = 0;
    uint8_t m_visible = 1;
    uint32_t m_color = 0;
    int32_t m_penStyle = 0;
    int32_t m_xAxisKey = 0;
    int32_t m_yAxisKey = 0;
};
