/*
 * Reads a unit's log in batches and remembers the position reached. Header words arrive through
 * CScrLogMonitorScriptCom in OnLogNumbers, and RequestMore asks for records if some are unread.
 * Each record then passes through TakeRecord to the handler, and OnEndOfData saves the numbers and
 * asks again until the wanted number equals the next one. The pending flag keeps it to one request
 * at a time. The handler answers through the text methods, which collect the output and, for a
 * monitor with a file, pass it on.
 */
#include "instrument/CScrLogMonitor.h"

#include "foundation/CUserMessage.h"
#include "foundation/Format.h"

#include "foundation/BinaryIO.h"
#include "samples/CSampleLog.h"

// ---- script-channel side ---------------------------------------------------

CScrLogMonitorScriptCom::CScrLogMonitorScriptCom(CScrLogMonitor* monitor, CScrCommTransport* transport)
    : CScrDataNotify(transport), m_monitor(monitor)
{
}

CScrLogMonitorScriptCom::~CScrLogMonitorScriptCom()
{
    if (IsSubscribed())
        Unsubscribe();
}

void CScrLogMonitorScriptCom::OnHeaderWords(uint16_t oldest, uint16_t next) { m_monitor->OnLogNumbers(oldest, next); }

void CScrLogMonitorScriptCom::OnLogRecord(const uint8_t* record, uint32_t length)
{
    m_monitor->TakeRecord(record, length);
}

void CScrLogMonitorScriptCom::OnLogEnd() { m_monitor->OnEndOfData(); }

bool CScrLogMonitorScriptCom::RequestFrom(uint32_t first)
{
    CScrCommTransport* transport = GetTransport();
    return transport && transport->StartLogMonitor(first, this);
}

// ---- monitor ---------------------------------------------------------------

CScrLogMonitor::CScrLogMonitor() : CCoordSubset(static_cast<Hub*>(nullptr)) { SetNumberDefaults(); }

CScrLogMonitor::CScrLogMonitor(CScrCommTransport* transport, const Setup& setup, ScrInstrumentLogWriter writer,
                               RecordHandler handler)
    : CCoordSubset(setup.hub, setup.file, 4, 1), m_subsetId(setup.subsetId), m_routeOutputs(true),
      m_unit(setup.unit), m_handler(std::move(handler))
{
    m_instrumentLog = std::move(writer);
    m_unitName = setup.unitName;
    m_wholeLog = setup.wholeLog;
    // The defaults must come before AttachAndRead, which may replace them with stored numbers.
    SetNumberDefaults();
    AttachAndRead();
    // The numbers survive only when the monitor can write its file.
    m_stored = IsOpen() && WriteTo(CFileSpec());
    m_com = std::make_unique<CScrLogMonitorScriptCom>(this, transport);
    m_sendRequest = [this](uint32_t first) { return m_com->RequestFrom(first); };
}

CScrLogMonitor::~CScrLogMonitor()
{
    // The transport must not reach a monitor that is gone.
    if (CScrCommTransport* transport = m_com ? m_com->GetTransport() : nullptr)
        if (transport->GetRunLog() == this)
            transport->SetRunLog(nullptr);
    // The sender calls through m_com, so it is dropped before m_com is destroyed.
    m_sendRequest = nullptr;
    m_com.reset();
}

// Does nothing when already subscribed or without a transport. Subscribing can replay the last
// header words at once and so send the first log request before this returns.
void CScrLogMonitor::Subscribe()
{
    if (m_com && !m_com->IsSubscribed() && m_com->GetTransport())
        m_com->Subscribe();
}

void CScrLogMonitor::Unsubscribe()
{
    if (m_com && m_com->IsSubscribed())
        m_com->Unsubscribe();
}

void CScrLogMonitor::TakeRecord(const uint8_t* record, uint32_t length)
{
    // The transport hands over only records of at least their 4-byte head.
    if (!record || length < 4)
        return;
    if (m_handler)
        m_handler(CScrLogItem{record, length}, *this, m_unit);
    // The record number is in bytes 2 and 3, low byte first: 0x34, 0x12 gives 0x1234. It is
    // counted only after the handler has returned.
    OnLogRecord(uint16_t(record[2] | (record[3] << 8)));
}

bool CScrLogMonitor::WriteToOwnFile()
{
    // Counts attempts, including those of a monitor without a file, which answers true without
    // writing.
    ++m_writes;
    if (!m_routeOutputs)
        return true;
    return IsOpen() && WriteTo(CFileSpec());
}

void CScrLogMonitor::AddText(const CStr& text)
{
    m_output.push_back({0, text, 0});
    if (m_routeOutputs)
        ShowMessage(text);
}

void CScrLogMonitor::AddTimedText(const CStr& text, uint32_t time)
{
    m_output.push_back({2, text, time});
    if (m_routeOutputs)
        WriteToSampleLog(0, time, text);
}

void CScrLogMonitor::AddSecondTimedText(const CStr& text, uint32_t time)
{
    m_output.push_back({1, text, time});
    if (m_routeOutputs)
        WriteToInstrumentLog(time, text);
}

// When the number has no entry, text keeps its former value.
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
    // Example: wanted is 500 from an earlier session and the unit reports 0 to 20, so reading
    // starts again at 0. The whole-log case below applies only until the first request sets
    // m_started.
    if (oldest == 0 && m_wanted > next)
        m_wanted = 0;  // the unit's log was restarted
    else if (!m_started && m_wholeLog)
        m_wanted = 0;
    RequestMore();
}

// Works in 32 bits so that a wrapped ring is still an ascending range. With oldest 65000, next 100
// and wanted 50, next becomes 65636 and wanted 65586, which is the number sent.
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
    // A wanted number outside the ring, already overwritten or beyond the next one, falls back to
    // the oldest record. When it equals next, everything is read and no request goes out.
    if (w < o || w > n) {
        w = o;
        m_wanted = uint16_t(o);
    }
    if (w < n) {
        m_started = 1;
        // Set before sending, so that a nested call returns at the top; OnEndOfData clears it.
        m_requestPending = 1;
        if (m_sendRequest)
            m_sendRequest(w);
    }
}

void CScrLogMonitor::OnLogRecord(uint16_t number)
{
    // The cast wraps the number: after record 65535 the wanted one is 0.
    m_wanted = uint16_t(number + 1);
    // This record is newer than the last status. With next at 120, record 120 moves both next and
    // wanted to 121; otherwise wanted would lie past next and RequestMore would go back to the
    // oldest record.
    if (number == m_next) {
        ++m_next;
        // The ring is full when next meets oldest, so the oldest record counts as overwritten.
        if (m_oldest == m_next)
            ++m_oldest;
    }
}

void CScrLogMonitor::OnEndOfData()
{
    // Must be cleared before RequestMore, which returns at once while a request is pending. The
    // write between them stores the progress before the next batch is requested.
    m_requestPending = 0;
    WriteToOwnFile();
    RequestMore();
}

// Resets just the values that WriteBody stores; a pending request and the started flag are left
// alone.
void CScrLogMonitor::SetNumberDefaults()
{
    m_oldest = m_next = m_wanted = 0;
    m_running = 0;
    m_start.time.Clear();
}

bool CScrLogMonitor::WriteBody(std::ostream& out) const
{
    // Order and widths must match ReadBody. The start record's texts are not stored, only its
    // time.
    NBinary::Put<uint16_t>(out, m_oldest);
    NBinary::Put<uint16_t>(out, m_next);
    NBinary::Put<uint16_t>(out, m_wanted);
    NBinary::Put<uint16_t>(out, m_running);
    m_start.time.Write(out);
    return bool(out);
}

bool CScrLogMonitor::ReadBody(std::istream& in)
{
    // Everything is read into locals first, so a short or failed stream leaves the monitor's
    // numbers unchanged.
    const uint16_t oldest = NBinary::Get<uint16_t>(in);
    const uint16_t next = NBinary::Get<uint16_t>(in);
    const uint16_t wanted = NBinary::Get<uint16_t>(in);
    const uint16_t running = NBinary::Get<uint16_t>(in);
    CTimeStamp base;
    base.Read(in);
    if (!in)
        return false;
    m_oldest = oldest;
    m_next = next;
    m_wanted = wanted;
    m_running = running;
    m_start.time = base;
    return true;
}

void CScrLogMonitor::WriteNumbers(std::ostream& out) const { Write(out); }

bool CScrLogMonitor::ReadNumbers(std::istream& in) { return Read(in); }

CTimeStamp CScrLogMonitor::GetRecordTime(uint32_t offsetMs) const
{
    CTimeStamp time;
    if (m_running && offsetMs != 0) {
        const int64_t base = m_start.time.GetTime64();
        // Whole seconds only: an offset of 2999 adds 2 seconds, 999 adds none.
        time.SetFromTime64(base + int64_t(offsetMs / 1000));
    }
    return time;
}

void CScrLogMonitor::SetPortLog(uint32_t port, std::weak_ptr<CSampleLog> log)
{
    // Ports from 12 up are ignored. The weak pointer does not keep the sample log alive.
    if (port < PortLogCount)
        m_portLogs[port] = std::move(log);
}

void CScrLogMonitor::WriteToSampleLog(uint32_t port, uint32_t offsetMs, const CStr& text)
{
    if (port >= PortLogCount)
        return;
    // A log that was never set or is already gone yields null, and the text is dropped.
    std::shared_ptr<CSampleLog> log = m_portLogs[port].lock();
    if (!log)
        return;
    log->AddEntry(GetRecordTime(offsetMs), text);
    // The entry is saved by writing the root that contains the log; a log that is its own root is
    // not written here.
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
