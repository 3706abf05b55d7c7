#include "scripts/CScrLogMonitor.h"

#include "foundation/CUserMessage.h"
#include "foundation/Format.h"

#include "foundation/BinaryIO.h"
#include "samples/CSampleLog.h"

bool CScrLogMonitor::GetListText(uint16_t number, CStr& text) const
{
    auto it = m_texts.find(number);
    if (it == m_texts.end())
        return false;
    text = it->second;
    return true;
}

// ---- Following the unit's log ring -----------------------------------------

void CScrLogMonitor::OnLogNumbers(uint16_t oldest, uint16_t next)
{
    m_oldest = oldest;
    m_next = next;
    if (oldest == 0 && m_wanted > next)
        m_wanted = 0;  // the unit's log was restarted
    else if (!m_started && m_wholeLog)
        m_wanted = 0;
    RequestMore();
}

void CScrLogMonitor::RequestMore()
{
    if (m_requestPending)
        return;
    uint32_t w = m_wanted;
    const uint32_t o = m_oldest;
    uint32_t n = m_next;
    if (n < o) {
        // The ring's numbers wrapped.
        n += 0x10000;
        if (w < o && w + 0x10000 <= n)
            w += 0x10000;
    }
    if (w < o || w > n) {
        w = o;
        m_wanted = uint16_t(o);
    }
    if (w < n) {
        m_started = 1;
        m_requestPending = 1;
        if (m_sendRequest)
            m_sendRequest(w);
    }
}

void CScrLogMonitor::OnLogRecord(uint16_t number)
{
    m_wanted = uint16_t(number + 1);
    if (number == m_next) {
        ++m_next;
        if (m_oldest == m_next)
            ++m_oldest;
    }
}

void CScrLogMonitor::OnEndOfData()
{
    m_requestPending = 0;
    WriteToOwnFile();
    RequestMore();
}

void CScrLogMonitor::SetNumberDefaults()
{
    m_oldest = m_next = m_wanted = 0;
    m_running = 0;
    m_start.time.Clear();
}

void CScrLogMonitor::WriteNumbers(std::ostream& out) const
{
    NBinary::Put<uint8_t>(out, 1);
    NBinary::Put<uint16_t>(out, m_oldest);
    NBinary::Put<uint16_t>(out, m_next);
    NBinary::Put<uint16_t>(out, m_wanted);
    NBinary::Put<uint16_t>(out, m_running);
    m_start.time.Write(out);
}

bool CScrLogMonitor::ReadNumbers(std::istream& in)
{
    const uint8_t version = NBinary::Get<uint8_t>(in);
    if (!in || version == 0 || version > 1) {
        SetNumberDefaults();
        return false;
    }
    const uint16_t oldest = NBinary::Get<uint16_t>(in);
    const uint16_t next = NBinary::Get<uint16_t>(in);
    const uint16_t wanted = NBinary::Get<uint16_t>(in);
    const uint16_t running = NBinary::Get<uint16_t>(in);
    CTimeStamp base;
    base.Read(in);
    if (!in) {
        SetNumberDefaults();
        return false;
    }
    m_oldest = oldest;
    m_next = next;
    m_wanted = wanted;
    m_running = running;
    m_start.time = base;
    return true;
}

CTimeStamp CScrLogMonitor::GetRecordTime(uint32_t offsetMs) const
{
    CTimeStamp time;
    if (m_running && offsetMs != 0) {
        const int64_t base = m_start.time.GetTime64();
        time.SetFromTime64(base + int64_t(offsetMs / 1000));
    }
    return time;
}

void CScrLogMonitor::SetPortLog(uint32_t port, std::weak_ptr<CSampleLog> log)
{
    if (port < PortLogCount)
        m_portLogs[port] = std::move(log);
}

void CScrLogMonitor::WriteToSampleLog(uint32_t port, uint32_t offsetMs, const CStr& text)
{
    if (port >= PortLogCount)
        return;
    std::shared_ptr<CSampleLog> log = m_portLogs[port].lock();
    if (!log)
        return;
    log->AddEntry(GetRecordTime(offsetMs), text);
    if (CCoordSubset* sample = log->GetRoot(); sample && sample != log.get())
        sample->WriteTo(CFileSpec());
}

void CScrLogMonitor::WriteToInstrumentLog(uint32_t offsetMs, const CStr& text)
{
    if (m_instrumentLog)
        m_instrumentLog(GetRecordTime(offsetMs), text);
}

void CScrLogMonitor::ShowMessage(const CStr& text)
{
    CUserMessage().Warning(CStr(wformat(CStr(2185)) % m_unitName % text));
}
