#pragma once
// Akima's piecewise-cubic interpolation of one coordinate of a point table as
// a function of the other. Long tables are thinned to the maximum node count,
// the upper end is extended by two straight-line nodes, and evaluation keeps
// its search position so that ascending evaluations are cheap.

#include <cstdint>

#include "foundation/TDynamicTable.h"
#include "foundation/CMMPoint.h"

using PointTable = TDynamicTableBase<CMMPoint, 0>;

class CAkima {
public:
    static constexpr int16_t DefaultMaxNodes = 2500;

    CAkima() = default;

    // 1 when the spline is valid, else 0. Only ascending order (0) is
    // supported; the y coordinate is the other one.
    int Build(const PointTable& points, int inputCount, int order, int xCoordinate, bool logX, bool logY,
              int maxNodes);
    // y at x, both in the stored form (log10 where the flags say so); 0 when
    // not valid.
    double Evaluate(double x);
    void TransformPoint(CMMPoint& out, const CMMPoint& in) const;

    bool IsValid() const { return m_valid != 0; }
    int16_t GetNodeCount() const { return m_nodeCount; }
    int16_t GetStep() const { return m_step; }

protected:
    double m_lastX = -308.0;
    int16_t m_lastIndex = 0;
    int16_t m_nodeCount = 0;
    int16_t m_valid = 0;
    int16_t m_xCoordinate = 0;
    int16_t m_yCoordinate = 1;
    TDynamicTableBase<CMMPoint, 0> m_nodes;
    TDynamicTableBase<double, 0> m_slopes;
    TDynamicTableBase<double, 0> m_derivatives;
    int16_t m_inputCount = 0;
    int16_t m_maxNodes = DefaultMaxNodes;
    int16_t m_step = 1;
    int16_t m_logX = 0;
    int16_t m_logY = 0;
    int32_t m_order = 0;
};
