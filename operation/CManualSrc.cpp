#include "operation/CManualSrc.h"

#include <cstring>

CManualSrc::CManualSrc(const uint8_t* manualRecord, std::weak_ptr<CCommManualFE> frontEnd,
                       std::shared_ptr<CInstConfigBase> config)
    : m_frontEnd(std::move(frontEnd)), m_config(std::move(config))
{
    if (manualRecord)
        std::memcpy(m_record, manualRecord, sizeof m_record);
}

void CManualSrc::SetRecord(const uint8_t* manualRecord)
{
    if (!manualRecord)
        return;
    std::memcpy(m_record, manualRecord, sizeof m_record);
    // A sink may unsubscribe itself while it is called: walk a copy.
    CManualSnk* sinks[kMaxSinks];
    int n = m_count;
    std::memcpy(sinks, m_sinks, sizeof sinks);
    for (int i = 0; i < n; ++i)
        if (sinks[i])
            sinks[i]->OnRecord(m_record);
    for (int i = 0; i < n; ++i)
        if (sinks[i])
            sinks[i]->OnEndOfBatch();
}

bool CManualSrc::Subscribe(CManualSnk* sink)
{
    if (!sink || m_count >= kMaxSinks)
        return false;
    m_sinks[m_count++] = sink;
    SendAllItems(sink);
    return true;
}

void CManualSrc::Unsubscribe(CManualSnk* sink)
{
    for (int i = 0; i < m_count; ++i)
        if (m_sinks[i] == sink) {
            for (int k = i; k + 1 < m_count; ++k)
                m_sinks[k] = m_sinks[k + 1];
            m_sinks[--m_count] = nullptr;
            return;
        }
}

void CManualSrc::SendAllItems(CManualSnk* sink) const
{
    if (!sink)
        return;
    sink->OnRecord(m_record);
    sink->OnEndOfBatch();
}

void CManualSrc::SetFirstGasName(int i, const CStr& name)
{
    if (i >= 0 && i < 6)
        m_firstGas[i] = name;
}

void CManualSrc::SetSecondGasName(int i, const CStr& name)
{
    if (i >= 0 && i < 6)
        m_secondGas[i] = name;
}
