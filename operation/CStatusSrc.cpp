#include "operation/CStatusSrc.h"

#include <algorithm>
#include <cstring>

CStatusSnk::~CStatusSnk() { Unsubscribe(); }

void CStatusSnk::Subscribe(CStatusSrc* source)
{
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
    if (firstRecord)
        std::memcpy(m_record, firstRecord, sizeof m_record);
}

CStatusSrc::~CStatusSrc() = default;

void CStatusSrc::SetRecord(const uint8_t* record)
{
    if (!record)
        return;
    ++m_records;
    if (std::memcmp(m_record, record, sizeof m_record) == 0)
        return;
    std::memcpy(m_record, record, sizeof m_record);
    std::vector<CStatusSnk*> list = m_sinks;
    for (CStatusSnk* s : list)
        s->OnStatusChanged(m_record);
}

void CStatusSrc::SendAll(CStatusSnk* sink) const
{
    if (sink)
        sink->OnStatusChanged(m_record);
}

void CStatusSrc::Add(CStatusSnk* sink)
{
    if (std::find(m_sinks.begin(), m_sinks.end(), sink) == m_sinks.end())
        m_sinks.push_back(sink);
}

void CStatusSrc::Remove(CStatusSnk* sink) { m_sinks.erase(std::remove(m_sinks.begin(), m_sinks.end(), sink), m_sinks.end()); }
