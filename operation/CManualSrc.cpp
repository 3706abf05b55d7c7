/*
 * Keeps one status record and pushes its changes to the subscribed sinks as numbered items.
 * SetRecord compares old and new bytes through ItemDiffers, and NotifyItem walks the sinks and
 * hands each to Dispatch, which picks the bytes and the callback. A new subscriber gets its first
 * values through SendAllItems, so both paths end in Dispatch. Callbacks run inside these calls and
 * may unsubscribe; m_cursor and m_refreshed are members so that Unsubscribe can correct a walk or
 * a refresh in progress.
 */
#include "operation/CManualSrc.h"

#include <cstring>

#include "instrument/link/LinkFrame.h"

namespace manual_source_fields {

int32_t I32At(const uint8_t* record, size_t offset) { return static_cast<int32_t>(NLinkFrame::GetU32(record + offset)); }

// The record bytes an item reads: up to four (offset, length) spans.
struct SItemSpan {
    uint8_t offset;
    uint8_t length;
};
// Unused spans stay zero, and ItemDiffers skips a span of length 0. Item 33 compares bytes 65 and
// 66 and the four bytes from 48. The spans must cover the bytes that Dispatch reads for the same
// item, or a change there is not reported.
struct SItemFields {
    SItemSpan spans[4];
};

// Items 28 to 39; items 0 to 27 read their own byte, 40 to 52 no record field.
constexpr SItemFields kRecordItemFields[12] = {
    {{{60, 1}}},                          // 28
    {{{32, 4}}},                          // 29
    {{{36, 4}, {40, 4}}},                 // 30
    {{{40, 4}}},                          // 31
    {{{44, 4}}},                          // 32
    {{{65, 1}, {66, 1}, {48, 4}}},        // 33
    {{{67, 1}, {68, 1}, {52, 4}}},        // 34
    {{{69, 1}, {70, 1}, {56, 4}}},        // 35
    {{{71, 4}}},                          // 36
    {{{80, 4}}},                          // 37
    {{{84, 12}}},                         // 38
    {{{77, 1}}},                          // 39
};

} // namespace manual_source_fields

CManualSrc::CManualSrc(const uint8_t* manualRecord, std::weak_ptr<CCommManualFE> frontEnd,
                       std::shared_ptr<CInstConfigBase> config)
    : m_frontEnd(std::move(frontEnd)), m_config(std::move(config))
{
    if (manualRecord)
        std::memcpy(m_record, manualRecord, sizeof m_record);
}

bool CManualSrc::ItemDiffers(int item, const uint8_t* a, const uint8_t* b)
{
    if (item >= 0 && item <= 27)
        return a[item] != b[item];
    if (item < 28 || item > 39)
        return false;
    for (const auto& span : manual_source_fields::kRecordItemFields[item - 28].spans)
        if (span.length && std::memcmp(a + span.offset, b + span.offset, span.length) != 0)
            return true;
    return false;
}

void CManualSrc::SetRecord(const uint8_t* manualRecord)
{
    if (!manualRecord)
        return;
    uint8_t old[sizeof m_record];
    // The new record is stored before the first callback, so a sink that calls GetRecord during
    // the batch already sees the new values.
    std::memcpy(old, m_record, sizeof old);
    std::memcpy(m_record, manualRecord, sizeof m_record);
    for (int item = 0; item < 40; ++item)
        if (ItemDiffers(item, old, m_record))
            NotifyItem(item);
    NotifyItem(kEndOfBatchItem);
}

bool CManualSrc::Subscribe(CManualSnk* sink)
{
    if (!sink || m_count >= kMaxSinks)
        return false;
    m_sinks[m_count++] = sink;
    // The sink is already in the list here, so it can unsubscribe from within one of these
    // callbacks; the result is still true.
    SendAllItems(sink);
    return true;
}

void CManualSrc::Unsubscribe(CManualSnk* sink)
{
    // Clearing m_refreshed ends the loop in SendAllItems, so a sink that leaves during its own
    // refresh gets no further item from it.
    if (sink && sink == m_refreshed)
        m_refreshed = nullptr;
    for (int i = 0; i < m_count; ++i)
        if (m_sinks[i] == sink) {
            for (int k = i; k + 1 < m_count; ++k)
                m_sinks[k] = m_sinks[k + 1];
            m_sinks[--m_count] = nullptr;
            // The walk advances after each call: step back so that the sink
            // that moved into this place is told next.
            if (i <= m_cursor)
                --m_cursor;
            return;
        }
}

void CManualSrc::NotifyItem(int item)
{
    if (m_count == 0 || item < 0 || item >= kItemCount)
        return;
    m_cursor = 0;
    do {
        // If the sink in place 0 removes itself, m_cursor drops to -1 and the increment brings it
        // back to 0, where the next sink now stands.
        if (m_cursor >= 0 && m_cursor < m_count && m_sinks[m_cursor])
            Dispatch(m_sinks[m_cursor], item);
        ++m_cursor;
    } while (m_cursor < m_count);
}

void CManualSrc::SendAllItems(CManualSnk* sink, const uint8_t* mask)
{
    if (!sink)
        return;
    m_refreshed = sink;
    for (int item = 0; item < kItemCount && m_refreshed; ++item)
        if (!mask || mask[item])
            Dispatch(m_refreshed, item);
    m_refreshed = nullptr;
}

void CManualSrc::Dispatch(CManualSnk* sink, int item)
{
    using manual_source_fields::I32At;
    const uint8_t* r = m_record;
    if (item >= 0 && item <= 27) {
        sink->OnManualItem(item, r[item]);
        return;
    }
    switch (item) {
    case 28: sink->OnItem28(r[60]); break;
    case 29: sink->OnItem29(I32At(r, 32)); break;
    case 30: sink->OnItem30(I32At(r, 36), I32At(r, 40)); break;
    case 31: sink->OnItem31(I32At(r, 40)); break;
    case 32: sink->OnItem32(I32At(r, 44)); break;
    case 33: sink->OnItem33(r[65], r[66], I32At(r, 48)); break;
    case 34: sink->OnItem34(r[67], r[68], I32At(r, 52)); break;
    case 35: sink->OnItem35(r[69], r[70], I32At(r, 56)); break;
    case 36: sink->OnItem36(r[71], r[72], r[73], r[74]); break;
    case 37: sink->OnItem37(I32At(r, 80)); break;
    case 38: sink->OnItem38(I32At(r, 84), I32At(r, 88), I32At(r, 92)); break;
    case 39: sink->OnItem39(r[77] != 0); break;
    case kEndOfBatchItem:
        sink->OnEndOfBatch();
        sink->OnRecord(r);
        break;
    default:
        if (item >= 40 && item <= 45)
            sink->OnFirstGasName(item - 40, m_firstGas[item - 40]);
        else if (item >= 46 && item <= 51)
            sink->OnSecondGasName(item - 46, m_secondGas[item - 46]);
        break;
    }
}

void CManualSrc::SetFirstGasName(int i, const CStr& name)
{
    if (i < 0 || i >= 6)
        return;
    // Stored first, because Dispatch reads the name back from m_firstGas; index 2 goes out as item
    // 42.
    m_firstGas[i] = name;
    NotifyItem(40 + i);
}

void CManualSrc::SetSecondGasName(int i, const CStr& name)
{
    if (i < 0 || i >= 6)
        return;
    m_secondGas[i] = name;
    NotifyItem(46 + i);
}
