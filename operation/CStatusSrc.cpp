/*
 * Keeps the last status record of a unit and hands its changes to the subscribed sinks. SetRecord
 * compares the new record with the stored one group by group through kGroupFields, and SendGroup
 * decodes a changed group into one call of the sink. Subscribe and Unsubscribe keep the sink's
 * source pointer and the source's sink list in step, so either side may be destroyed first.
 */
#include "operation/CStatusSrc.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "instrument/link/LinkFrame.h"

namespace status_source_groups {

// The unit-part fields each group reads (offset, length); groups without a
// field in the record are only sent whole.
struct SGroupField {
    uint8_t offset;
    uint8_t length;
};
constexpr SGroupField kGroupFields[CStatusSrc::kGroupCount] = {
    {0, 0},                                                    // 1 text line
    {0, 0},                                                    // 2
    {NManualStatus::kMode, 2},                                 // 3 state: mode, progress
    {0, 0},                                                    // 4
    {NManualStatus::kStep, 4},                                 // 5 step n of m
    {NManualStatus::kValue0, 4},                               // 6 pressure
    {0, 0},                                                    // 7
    {NManualStatus::kValue1, 4},                               // 8 adsorbed volume
    {0, 0},                                                    // 9
    {NManualStatus::kElapsed, 4},                              // 10 elapsed seconds
    {0, 0}, {0, 0}, {0, 0},                                    // 11 to 13
};

float FloatAt(const uint8_t* record, size_t offset) { return std::bit_cast<float>(NLinkFrame::GetU32(record + offset)); }

} // namespace status_source_groups

CStatusSnk::~CStatusSnk() { Unsubscribe(); }

void CStatusSnk::Subscribe(CStatusSrc* source)
{
    // Leaving the old source first keeps a sink in one source's list at most; a null source
    // therefore only unsubscribes.
    Unsubscribe();
    m_source = source;
    if (m_source)
        m_source->Add(this);
}

void CStatusSnk::Unsubscribe()
{
    if (m_source)
        m_source->Remove(this);
    m_source = nullptr;
}

CStatusSrc::CStatusSrc(const uint8_t* firstRecord, std::shared_ptr<CInstConfigBase> config)
    : m_config(std::move(config))
{
    // Without a first record the stored one stays all zero. A sink that joins later is told
    // nothing about it until SendAll is called or a group changes.
    if (firstRecord)
        std::memcpy(m_record, firstRecord, sizeof m_record);
}

CStatusSrc::~CStatusSrc()
{
    // Sinks that outlive the source must not leave it later.
    std::vector<CStatusSnk*> list = m_sinks;
    // Unsubscribe calls back into Remove, which erases from m_sinks, so a walk over m_sinks itself
    // would go on with invalid iterators.
    for (CStatusSnk* s : list)
        s->Unsubscribe();
}

bool CStatusSrc::GroupDiffers(int group, const uint8_t* a, const uint8_t* b)
{
    if (group < 1 || group > kGroupCount)
        return false;
    // Groups count from 1 and the table from 0: group 5 uses entry 4 and compares 4 bytes, so step
    // 2 of 9 becoming 3 of 9 differs. A group of length 0 never differs.
    const auto& field = status_source_groups::kGroupFields[group - 1];
    return field.length && std::memcmp(a + field.offset, b + field.offset, field.length) != 0;
}

void CStatusSrc::SendGroup(CStatusSnk* sink, int group, const uint8_t* r)
{
    using namespace NManualStatus;
    using status_source_groups::FloatAt;
    switch (group) {
    case 1: sink->OnStatusText1(CStr(), 0.0); break;
    case 2: sink->OnStatusGroup2(); break;
    case 3: sink->OnStatusState(r[kMode], r[kProgress], 0); break;
    case 4: sink->OnStatusText2(CStr()); break;
    case 5: sink->OnStatusStep(1, NLinkFrame::GetU16(r + kStep), NLinkFrame::GetU16(r + kStepCount)); break;
    case 6: sink->OnStatusPressure(1, FloatAt(r, kValue0)); break;
    case 7: sink->OnStatusGroup7(); break;
    case 8: sink->OnStatusVolume(1, FloatAt(r, kValue1)); break;
    case 9: sink->OnStatusGroup9(); break;
    case 10: sink->OnStatusTime(1, NLinkFrame::GetU32(r + kElapsed)); break;
    case 11: sink->OnStatusText3(CStr()); break;
    case 12: sink->OnStatusGroup12(); break;
    case 13: sink->OnStatusGroup13(); break;
    default: break;
    }
}

void CStatusSrc::SetRecord(const uint8_t* record)
{
    if (!record)
        return;
    // Counts identical records too, but not the one given to the constructor.
    ++m_records;
    if (std::memcmp(m_record, record, sizeof m_record) == 0)
        return;
    uint8_t old[sizeof m_record];
    // The new record is stored before a sink is told, so a sink that calls GetRecord or SendAll
    // from its handler gets the new values.
    std::memcpy(old, m_record, sizeof old);
    std::memcpy(m_record, record, sizeof m_record);
    for (int group = 1; group <= kGroupCount; ++group) {
        if (!GroupDiffers(group, old, m_record))
            continue;
        // A sink may leave while it is told: walk a copy, skip the gone.
        std::vector<CStatusSnk*> list = m_sinks;
        for (CStatusSnk* s : list)
            if (std::find(m_sinks.begin(), m_sinks.end(), s) != m_sinks.end())
                SendGroup(s, group, m_record);
    }
}

void CStatusSrc::SendAll(CStatusSnk* sink) const
{
    if (!sink)
        return;
    for (int group = 1; group <= kGroupCount; ++group)
        SendGroup(sink, group, m_record);
}

void CStatusSrc::Add(CStatusSnk* sink)
{
    // A sink listed twice would be told each change twice.
    if (std::find(m_sinks.begin(), m_sinks.end(), sink) == m_sinks.end())
        m_sinks.push_back(sink);
}

void CStatusSrc::Remove(CStatusSnk* sink) { m_sinks.erase(std::remove(m_sinks.begin(), m_sinks.end(), sink), m_sinks.end()); }
