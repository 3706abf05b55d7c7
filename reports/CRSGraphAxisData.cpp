/*
 * Sets up, streams and resets the settings of one graph axis. Read accepts record versions 1 to 3
 * while Write stores the newest, so both must take the fields in the same order. Reading ends by
 * saving the range, which gives RestoreResetRange the stored range to go back to.
 */
#include "reports/CRSGraphAxisData.h"

#include "foundation/BinaryIO.h"

CRSGraphAxisData::CRSGraphAxisData()
{
    m_titleFont.SetShared(6);
    m_numberFont.SetShared(7);
    m_majorGrid = 2;
}

CRSGraphAxisData::CRSGraphAxisData(uint8_t side, int32_t key) : m_side(side), m_key(key)
{
    m_titleFont.SetShared(6);
    m_titleFont.m_own.escapement = side == Left ? 900 : side == Right ? 2700 : 0;
    m_numberFont.SetShared(7);
}

void CRSGraphAxisData::SaveResetRange()
{
    m_resetAutoMin = m_autoMin;
    m_resetAutoMax = m_autoMax;
    m_resetMin = m_min;
    m_resetMax = m_max;
    m_hasResetRange = 1;
}

void CRSGraphAxisData::RestoreResetRange()
{
    // Without a saved range the axis stays as it is. The flag is not cleared afterwards, so one
    // saved range can be restored repeatedly.
    if (!m_hasResetRange)
        return;
    m_autoMin = m_resetAutoMin;
    m_autoMax = m_resetAutoMax;
    m_min = m_resetMin;
    m_max = m_resetMax;
}

void CRSGraphAxisData::Write(std::ostream& out) const
{
    NBinary::Put<uint8_t>(out, RecordVersion);
    NBinary::Put<uint8_t>(out, m_side);
    NBinary::Put<int32_t>(out, m_key);
    m_title.Write(out);
    m_titleFont.WriteFont(out);
    NBinary::Put<uint8_t>(out, m_linear);
    NBinary::Put<uint8_t>(out, m_autoMin);
    NBinary::Put<uint8_t>(out, m_autoMax);
    NBinary::PutDouble(out, m_min);
    NBinary::PutDouble(out, m_max);
    m_numberFont.WriteFont(out);
    NBinary::Put<uint8_t>(out, m_reversed);
    NBinary::Put<uint8_t>(out, m_majorGrid);
    NBinary::Put<uint8_t>(out, m_minorGrid);
    NBinary::Put<uint32_t>(out, m_color);
    NBinary::PutDouble(out, m_minSpan);
}

void CRSGraphAxisData::Read(std::istream& in)
{
    uint8_t version = NBinary::Get<uint8_t>(in);
    // An unknown version fails the stream before any member is touched.
    if (!in || version < 1 || version > RecordVersion) {
        in.setstate(std::ios::failbit);
        return;
    }
    m_side = NBinary::Get<uint8_t>(in);
    m_key = NBinary::Get<int32_t>(in);
    m_title.Read(in);
    m_titleFont.ReadFont(in);
    m_linear = NBinary::Get<uint8_t>(in);
    m_autoMin = NBinary::Get<uint8_t>(in);
    m_autoMax = NBinary::Get<uint8_t>(in);
    m_min = NBinary::GetDouble(in);
    m_max = NBinary::GetDouble(in);
    m_numberFont.ReadFont(in);
    m_reversed = NBinary::Get<uint8_t>(in);
    m_majorGrid = NBinary::Get<uint8_t>(in);
    // This version 3 field sits in the middle of the record, so for older records it must be left
    // out here without consuming a byte. The minimum span below exists from version 2.
    m_minorGrid = version >= 3 ? NBinary::Get<uint8_t>(in) : uint8_t(0);
    m_color = NBinary::Get<uint32_t>(in);
    m_minSpan = version >= 2 ? NBinary::GetDouble(in) : 0.0;
    SaveResetRange();
}
