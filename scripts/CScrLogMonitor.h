#pragma once
// The unit's script run log as the script channel and the unit
// configuration see it: the start record and running flag that the script
// transport sets, the text list of log items and the three outputs of a
// log-item text. The stored run log (a subset of the unit's settings file)
// and its data sink are the scripts' subsystem's; it derives from this and
// fills WriteToOwnFile and the outputs.

#include <cstdint>
#include <functional>
#include <istream>
#include <map>
#include <memory>
#include <ostream>
#include <vector>

#include "foundation/CStr.h"
#include "foundation/CTimeStamp.h"

// One data record of script message 12, as handed to the log-item function.
struct CScrLogItem {
    const uint8_t* data = nullptr;
    uint32_t length = 0; // bytes of the record that lie inside the message
};

class CSampleLog;

class CScrLogMonitor {
public:
    struct StartRecord {
        CTimeStamp time;
        CStr texts[3];
    };

    CScrLogMonitor() { m_start.time.Clear(); }
    CScrLogMonitor(const CScrLogMonitor&) = delete;
    CScrLogMonitor& operator=(const CScrLogMonitor&) = delete;
    virtual ~CScrLogMonitor() = default;

    void SetStartRecord(const StartRecord& start) { m_start = start; }
    const StartRecord& GetStartRecord() const { return m_start; }
    void SetRunning(uint16_t running) { m_running = running; }
    uint16_t GetRunning() const { return m_running; }
    // Writes the run log to its own file; answers success.
    virtual bool WriteToOwnFile() { ++m_writes; return true; }
    int GetWriteCount() const { return m_writes; }

    // The text list of log items of kind 0.
    void SetListText(uint16_t number, const CStr& text) { m_texts[number] = text; }
    bool GetListText(uint16_t number, CStr& text) const;

    // The three outputs of a log-item text.
    virtual void AddText(const CStr& text) { m_output.push_back({0, text, 0}); }
    virtual void AddTimedText(const CStr& text, uint32_t time) { m_output.push_back({2, text, time}); }
    virtual void AddSecondTimedText(const CStr& text, uint32_t time) { m_output.push_back({1, text, time}); }

    struct Output {
        int kind; // 0 text, 2 timed, 1 second timed entry
        CStr text;
        uint32_t time;
    };
    const std::vector<Output>& GetOutput() const { return m_output; }

    // ---- Following the unit's log ring -------------------------------------
    // The unit keeps a ring of log records with 16-bit numbers; the monitor
    // asks for the records it has not seen (message 1 with the first wanted
    // number, above 65535 past the wrap) and remembers how far it got.
    static constexpr uint32_t StoredRecordBytes = 27;
    static constexpr uint32_t PortLogCount = 12;

    // Sends the log request; the unit's script transport.
    void SetRequestSender(std::function<bool(uint32_t first)> sender) { m_sendRequest = std::move(sender); }
    // Read the unit's whole log after start-up.
    void SetWholeLog(bool on) { m_wholeLog = on; }
    // The numbers of the unit's status record.
    void OnLogNumbers(uint16_t oldest, uint16_t next);
    // After the record handler took record number r.
    void OnLogRecord(uint16_t number);
    // After the last record of a data message.
    void OnEndOfData();
    void RequestMore();
    uint16_t GetOldest() const { return m_oldest; }
    uint16_t GetNext() const { return m_next; }
    uint16_t GetWanted() const { return m_wanted; }
    void SetWanted(uint16_t wanted) { m_wanted = wanted; }
    bool IsRequestPending() const { return m_requestPending != 0; }
    bool IsStarted() const { return m_started != 0; }

    // The stored record (version 1, 27 bytes): oldest, next, wanted, the
    // base-time flag and the base time.
    void WriteNumbers(std::ostream& out) const;
    bool ReadNumbers(std::istream& in);
    void SetNumberDefaults();

    // The base time plus offset / 1000 seconds while the base time is set
    // and the offset is not 0; the current time otherwise.
    CTimeStamp GetRecordTime(uint32_t offsetMs) const;
    // The sample log of the sample on a port (0 to 11).
    void SetPortLog(uint32_t port, std::weak_ptr<CSampleLog> log);
    // Adds an entry to the port's sample log and saves its sample.
    void WriteToSampleLog(uint32_t port, uint32_t offsetMs, const CStr& text);
    // The unit's instrument log (an entry: time, text); none when unset.
    using InstrumentLogWriter = std::function<void(const CTimeStamp& time, const CStr& text)>;
    void SetInstrumentLog(InstrumentLogWriter writer) { m_instrumentLog = std::move(writer); }
    // An entry with the record time, when an instrument log is attached.
    void WriteToInstrumentLog(uint32_t offsetMs, const CStr& text);
    void SetUnitName(const CStr& name) { m_unitName = name; }
    // Text 2185 with the unit's name and the text, to the user.
    void ShowMessage(const CStr& text);

private:
    InstrumentLogWriter m_instrumentLog;
    CStr m_unitName;
    std::function<bool(uint32_t)> m_sendRequest;
    bool m_wholeLog = false;
    uint8_t m_started = 0;
    uint16_t m_oldest = 0;
    uint16_t m_next = 0;
    uint16_t m_wanted = 0;
    uint8_t m_requestPending = 0;
    std::weak_ptr<CSampleLog> m_portLogs[PortLogCount];

    StartRecord m_start;
    uint16_t m_running = 0;
    int m_writes = 0;
    std::map<uint16_t, CStr> m_texts;
    std::vector<Output> m_output;
};
