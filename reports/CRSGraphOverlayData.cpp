/*
 * Saves and loads an overlay line as a versioned record; Write and Read must keep the same field
 * order, and Read fills in what older versions lack.
 */
#include "reports/CRSGraphOverlayData.h"

#include "foundation/BinaryIO.h"

void CRSGraphOverlayData::Write(std::ostream& out) const
{
    NBinary::Put<uint8_t>(out, RecordVersion);
    NBinary::Put<uint16_t>(out, m_kind);
    m_curve.Write(out);
    NBinary::PutDouble(out, m_xPosition);
    NBinary::Put<uint8_t>(out, m_visible);
    NBinary::Put<uint32_t>(out, m_color);
    NBinary::Put<int32_t>(out, m_penStyle);
    NBinary::Put<int32_t>(out, m_xAxisKey);
    NBinary::Put<int32_t>(out, m_yAxisKey);
}

void CRSGraphOverlayData::Read(std::istream& in)
{
    uint8_t version = NBinary::Get<uint8_t>(in);
    // An unreadable or unknown version fails the stream and leaves the members as they were.
    if (!in || version < 1 || version > RecordVersion) {
        in.setstate(std::ios::failbit);
        return;
    }
    m_kind = version >= 2 ? NBinary::Get<uint16_t>(in) : uint16_t(KindFunction);
    if (version >= 3) {
        m_curve.Read(in);
    } else {
        // The record holds the slope first, while InitLine takes the intercept first: 2 then 5
        // gives y = 5 + 2x.
        double slope = NBinary::GetDouble(in);
        double intercept = NBinary::GetDouble(in);
        CPolynomial line;
        line.InitLine(intercept, slope);
        m_curve = CPolyCurve(line);
    }
    m_xPosition = version >= 2 ? NBinary::GetDouble(in) : 0.0;
    m_visible = NBinary::Get<uint8_t>(in);
    m_color = NBinary::Get<uint32_t>(in);
    m_penStyle = NBinary::Get<int32_t>(in);
    m_xAxisKey = NBinary::Get<int32_t>(in);
    m_yAxisKey = NBinary::Get<int32_t>(in);
}
