/*
 * Build copies a thinned, optionally logarithmic selection of the points into nodes numbered from
 * 1, then derives segment slopes and a derivative for each node. Evaluate finds the segment around
 * x and evaluates a cubic from those tables, so it returns 0 until a Build has succeeded. It also
 * stores its last search position in the object, so even evaluation changes shared state.
 */
#include "numeric/CAkima.h"

#include <algorithm>
#include <cmath>

void CAkima::TransformPoint(CMMPoint& out, const CMMPoint& in) const
{
    auto transform = [](double v, bool useLog) {
        if (!useLog)
            return v;
        // Zero and negative values have no logarithm and are set to -9; 100 becomes 2.
        return v > 0 ? std::log10(v) : -9.0;
    };
    out.x = transform(in.GetCoordinate(m_xCoordinate), m_logX != 0);
    out.y = transform(in.GetCoordinate(m_yCoordinate), m_logY != 0);
}

int CAkima::Build(const PointTable& points, int inputCount, int order, int xCoordinate, bool logX, bool logY,
                  int maxNodes)
{
    m_valid = 0;
    m_xCoordinate = static_cast<int16_t>(xCoordinate & 1);
    m_yCoordinate = static_cast<int16_t>(1 - m_xCoordinate);
    m_logX = logX ? 1 : 0;
    m_logY = logY ? 1 : 0;
    m_order = order;
    m_lastX = -308.0;
    m_lastIndex = 0;
    if (inputCount < 1 || maxNodes <= 2 || maxNodes > 0x7FFF || points.GetCount() < inputCount)
        return 0;
    m_inputCount = static_cast<int16_t>(std::min(inputCount, 0x7FFF));
    m_maxNodes = static_cast<int16_t>(maxNodes);
    // Rounds up so the steps fit the node limit: 6000 points with a limit of 2500 give 5999 / 2500
    // + 1 = 3. The 4 spare entries below leave room for node 0 and the extension nodes.
    const int step = (inputCount - 1) / maxNodes + 1;
    m_step = static_cast<int16_t>(step);
    const int size = std::min(inputCount, maxNodes) + 4;
    if (m_nodes.SetSize(static_cast<uint16_t>(size)) != size)
        return 0;

    auto X = [this](int k) -> double { return m_nodes[static_cast<uint16_t>(k)].x; };
    auto Y = [this](int k) -> double { return m_nodes[static_cast<uint16_t>(k)].y; };

    m_nodes[0] = CMMPoint(0, 0);
    TransformPoint(m_nodes[1], points[0]);
    int n = 1;
    double lastAccepted = points[0].GetCoordinate(m_xCoordinate);
    for (int i = 1; i < inputCount && n < maxNodes - 1; i += step) {
        const CMMPoint& p = points[static_cast<uint16_t>(i)];
        const double raw = p.GetCoordinate(m_xCoordinate);
        // Compares untransformed x with the last accepted point, so repeated or falling values are
        // skipped: with step 1, x values 1, 2, 2, 3 give three nodes.
        if (raw > lastAccepted) {
            ++n;
            TransformPoint(m_nodes[static_cast<uint16_t>(n)], p);
            lastAccepted = raw;
        }
    }
    // A single node has no slope. The count of 3 makes Evaluate return that node's y for every x.
    if (n == 1) {
        m_nodeCount = 3;
        m_valid = 1;
        return 1;
    }
    const double dx = X(n) - X(n - 1);
    const double s = (Y(n) - Y(n - 1)) / dx;
    m_nodes[static_cast<uint16_t>(n + 1)] = CMMPoint(X(n) + dx, Y(n) + s * dx);
    m_nodes[static_cast<uint16_t>(n + 2)] = CMMPoint(X(n) + 2 * dx, Y(n) + 2 * s * dx);
    m_nodeCount = static_cast<int16_t>(n + 2);
    // Node 0 must lie below node 1, because the upward search in Evaluate starts there and would
    // stop at once if its x exceeded the argument.
    m_nodes[0] = CMMPoint(2 * X(1) - X(2), 0);
    m_nodes.SetSize(static_cast<uint16_t>(n + 3));
    m_slopes.SetSize(static_cast<uint16_t>(n + 6));
    m_derivatives.SetSize(static_cast<uint16_t>(n + 3));

    auto& m = m_slopes;
    auto M = [&m](int k) -> double& { return m[static_cast<uint16_t>(k)]; };
    // Slope j + 2 belongs to the segment from node j to j + 1. The offset leaves entries 1 and 2
    // for slopes extrapolated below; with slopes 1 and 3 in entries 3 and 4 they become -3 and -1.
    for (int j = 1; j <= n + 1; ++j)
        M(j + 2) = (Y(j + 1) - Y(j)) / (X(j + 1) - X(j));
    M(n + 4) = 2 * M(n + 3) - M(n + 2);
    M(n + 5) = 2 * M(n + 4) - M(n + 3);
    M(2) = 2 * M(3) - M(4);
    M(1) = 2 * M(2) - M(3);
    // Each neighbouring slope is weighted by the change on the opposite side, so the steadier side
    // dominates: slopes 1, 1, 3, 5 give a = 2, b = 0 and a derivative of 1. If both changes are
    // zero, the mean avoids dividing by zero.
    for (int k = 1; k <= n + 2; ++k) {
        const double a = std::fabs(M(k + 3) - M(k + 2));
        const double b = std::fabs(M(k + 1) - M(k));
        m_derivatives[static_cast<uint16_t>(k)] =
            a + b == 0 ? (M(k + 1) + M(k + 2)) / 2 : (M(k + 2) * b + M(k + 1) * a) / (a + b);
    }
    m_derivatives[0] = 0;
    m_valid = 1;
    return 1;
}

double CAkima::Evaluate(double x)
{
    if (!m_valid)
        return 0;
    auto X = [this](int k) -> double { return m_nodes[static_cast<uint16_t>(k)].x; };
    auto Y = [this](int k) -> double { return m_nodes[static_cast<uint16_t>(k)].y; };
    if (m_nodeCount < 4)
        return Y(1);
    // Leaves out the two extension nodes; beyond the real ones the end value is returned instead
    // of an extrapolation.
    const int n = m_nodeCount - 2;
    if (x < X(1))
        return Y(1);
    if (x > X(n))
        return Y(n);
    int d = m_lastIndex;
    // Both directions end with d as the first node above x: for nodes 1 to 4 at 0, 1, 2, 3 and x =
    // 1.5, d is 3. An index below 2 means no earlier search, so it climbs from the start.
    if (x >= m_lastX || d < 2) {
        while (d < m_nodeCount && X(d) <= x)
            ++d;
    } else {
        while (d > 2 && X(d - 1) > x)
            --d;
    }
    const double h = X(d) - X(d - 1);
    const double f = x - X(d - 1);
    const double m = m_slopes[static_cast<uint16_t>(d + 1)];
    const double t0 = m_derivatives[static_cast<uint16_t>(d - 1)];
    const double t1 = m_derivatives[static_cast<uint16_t>(d)];
    double v = Y(d - 1) + t0 * f + (3 * m - 2 * t0 - t1) * f * f / h + (t0 + t1 - 2 * m) * f * f * f / (h * h);
    // Keeps the cubic from overshooting the y values of the two nodes around x.
    v = std::clamp(v, std::min(Y(d - 1), Y(d)), std::max(Y(d - 1), Y(d)));
    m_lastX = x;
    m_lastIndex = static_cast<int16_t>(d);
    return v;
}
