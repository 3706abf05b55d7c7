#pragma once
// One axis of a report graph: side, key, title and number fonts, scale,
// grid, colour and the range saved for undoing a zoom.
//
// Record, version 3: version byte, side (uint8), key (int32), title (string
// record), title font (51 bytes), linear, auto minimum, auto maximum (uint8),
// minimum, maximum (double), number font (51 bytes), reversed, major grid,
// minor grid (uint8), colour (uint32), minimum span (double). Versions 1 and
// 2 lack the minimum span, version 1 and 2 the minor grid.

#include <cstdint>
#include <istream>
#include <ostream>

#include "foundation/CStr.h"
#include "reports/CReportFont.h"

class CRSGraphAxisData {
public:
    static constexpr uint8_t RecordVersion = 3;
    // The smallest record a reader can meet (version 1, empty title).
    static constexpr int64_t MinRecordBytes = 1 + 1 + 4 + 7 + 51 + 3 + 16 + 51 + 2 + 4;
    enum Side : uint8_t { Bottom = 0, Top = 1, Left = 2, Right = 3 };

    // Before reading a record: side 0, key 0, escapement 0, major grid 2.
    CRSGraphAxisData();
    CRSGraphAxisData(uint8_t side, int32_t key);

    void SaveResetRange();
    void RestoreResetRange();
    bool IsListed() const { return m_listed != 0; }
    void SetListed(bool on) { m_listed = on ? 1 : 0; }

    void Write(std::ostream& out) const;
    void Read(std::istream& in);

    uint8_t m_side = 0;
    int32_t m_key = 0;
    CStr m_title;
    CReportFont m_titleFont;
    uint8_t m_linear = 1;
    uint8_t m_autoMin = 1;
    uint8_t m_autoMax = 1;
    double m_min = 0.1;
    double m_max = 1.0;
    double m_minSpan = 0;
    CReportFont m_numberFont;
    uint8_t m_reversed = 0;
    uint8_t m_majorGrid = 0;
    uint8_t m_minorGrid = 0;
    uint32_t m_color = 0;
    uint8_t m_hasResetRange = 0;
    double m_resetMin = 0;
    double m_resetMax = 0;
    uint8_t m_resetAutoMin = 0;
    uint8_t m_resetAutoMax = 0;
    uint8_t m_listed = 1;
    // Worked out by the graph window; not stored.
    double m_dataMin = 0.1;
    double m_dataMax = 1.0;
};
