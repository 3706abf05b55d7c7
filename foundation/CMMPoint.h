#pragma once
// CMMPoint: one (x, y) pair of doubles, the row type of point tables.
// Stored record (18 bytes): u16 version (written as 2, ignored on reading),
// then x and y.

#include <cstdint>
#include <istream>
#include <ostream>

#include "foundation/CDataContainer.h"
#include "foundation/MetaMarkers.h"

class CMMPoint : public CBaseDataContainer, public NMeta::IsDataContainer {
public:
    CMMPoint() = default;
    CMMPoint(double x, double y) : x(x), y(y) {}
    CMMPoint(const CMMPoint& other) = default;
    CMMPoint& operator=(const CMMPoint& other) = default;
    ~CMMPoint() override = default;

    CMMPoint& Assign(const CMMPoint& other)
    {
        x = other.x;
        y = other.y;
        return *this;
    }
    // x for an even axis number, y for an odd one.
    double& GetCoordinate(int axis) { return (axis & 1) ? y : x; }
    const double& GetCoordinate(int axis) const { return (axis & 1) ? y : x; }
    CMMPoint Subtract(const CMMPoint& other) const { return CMMPoint(x - other.x, y - other.y); }

    void SetDefaults() override { x = y = 0; }
    uint32_t GetStreamSize() const override { return 18; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    bool operator==(const CMMPoint& other) const { return x == other.x && y == other.y; }

    // The meta description: the pair (x, y) named by text 3565, entries "1" and "2".
    static void RegisterMeta();

    double x = 0;
    double y = 0;
};
