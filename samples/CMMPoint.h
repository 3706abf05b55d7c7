#pragma once
// A point value with x and y. Stream form: uint16 version (written as 2,
// ignored on reading), x and y as doubles (18 bytes); a read that fails
// leaves x = y = 0.

#include <cstdint>
#include <istream>
#include <ostream>

#include "foundation/BinaryIO.h"

class CMMPoint {
public:
    static constexpr uint32_t StreamBytes = 18;

    CMMPoint() = default;
    CMMPoint(double x, double y) : m_x(x), m_y(y) {}

    // x for axis 0, y for any odd axis.
    double& GetCoordinate(int axis) { return (axis & 1) ? m_y : m_x; }
    double GetCoordinate(int axis) const { return (axis & 1) ? m_y : m_x; }

    bool Write(std::ostream& out) const
    {
        NBinary::Put<uint16_t>(out, 2);
        NBinary::PutDouble(out, m_x);
        NBinary::PutDouble(out, m_y);
        return bool(out);
    }
    bool Read(std::istream& in)
    {
        NBinary::Get<uint16_t>(in);
        double x = NBinary::GetDouble(in);
        double y = NBinary::GetDouble(in);
        if (!in) {
            m_x = m_y = 0;
            return false;
        }
        m_x = x;
        m_y = y;
        return true;
    }
    bool operator==(const CMMPoint&) const = default;

    double m_x = 0;
    double m_y = 0;
};
