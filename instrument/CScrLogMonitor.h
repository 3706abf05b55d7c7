#pragma once
// CScrLogMonitor: follows the numbered log ring of one unit. It learns the
// oldest and next record numbers from the unit's script status, asks for
// the records it has not seen, hands each to the unit model's record
// handler and remembers how far it got in a small stored subset (id 1056
// for the 7310 unit) so that it continues there after a restart. The
// script transport sets the base time (start record) and the running flag
// when it sends a program and clears the flag at the end of the run.
// Made without a file it is a bare monitor that keeps its outputs in a
// list (the unit model's tests use it that way).

#include <cstdint>
#include <functional>
#include <istream>
#include <map>
#include <memory>
#include <ostream>
#include <vector>

#include "files/CCoordSubset.h"
#include "foundation/CStr.h"
#include "foundation/CTimeStamp.h"
#include "instrument/CScrCommTransport.h"

// One data record of script message 12, as handed to the log-item function.
struct CScrLogItem {
    const uint8_t* data = nullptr;
    uint32_t length = 0; // bytes of the record that lie inside the message
};

class CSampleLog;
class CInstConfigBase;
class CScrAnlScript;
class CScrLogMonitor;

// The script-channel side of a log monitor: the log numbers of the status
// record, the records of a data message and its end reach the monitor; a
// log request makes it the transport's record receiver.
// The unit's instrument-log writer (an entry: time, text).
using ScrInstrumentLogWriter = std::function<void(const CTimeStamp& time, const CStr& text)>;

class CScrLogMonitorScriptCom : public CScrDataNotify {
public:
    CScrLogMonitorScriptCom(CScrLogMonitor* monitor, CScrCommTransport* transport);
    ~CScrLogMonitorScriptCom() override;

    void OnHeaderWords(uint16_t oldest, uint16_t next) override;
    void OnLogRecord(const uint8_t* record, uint32_t length) override;
    void OnLogEnd() override;
    // Message 1 with the first wanted number (above 65535 past the wrap).
    bool RequestFrom(uint32_t first);

private:
    CScrLogMonitor* m_monitor;
};

class CScrLogMonitor : public CCoordSubset {
public:
    static constexpr uint16_t SubsetId7310 = 1056;
    struct StartRecord {
        CTimeStamp time;
        CStr texts[3];
    };
    // Turns one log record into sample-log lines, instrument-log entries
    // and messages through the monitor's services.
    using RecordHandler = std::function<void(const CScrLogItem& item, CScrLogMonitor& monitor, CInstConfigBase* unit)>;
    // What the unit model gives a monitor: the file that keeps it, the
    // unit's name, whether the whole log is read after start-up, and the
    // unit configuration handed to the record handler.
    struct Setup {
        Hub* hub = nullptr;
        CFileSpec file;
        uint16_t subsetId = SubsetId7310;
        CStr unitName;
        bool wholeLog = false;
        CInstConfigBase* unit = nullptr;
    };

    CScrLogMonitor();
    // Attaches to the setup's file (the stored numbers, defaults without),
    // writes itself back, and makes its script-channel side on the
    // transport (subscribed with Subscribe).
    CScrLogMonitor(CScrCommTransport* transport, const Setup& setup, ScrInstrumentLogWriter writer,
                   RecordHandler handler);
    CScrLogMonitor(const CScrLogMonitor&) = delete;
    CScrLogMonitor& operator=(const CScrLogMonitor&) = delete;
    ~CScrLogMonitor() override;

    // The stored subset (version 1, 27 bytes).
    uint16_t GetSubsetId() const override { return m_subsetId; }
    void SetDefaults() override { SetNumberDefaults(); }
    uint32_t GetStreamSize() const override { return StoredRecordBytes; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    // Opened, and its first write went through.
    bool IsStored() const { return m_stored; }

    // Subscribes the script-channel side as a data sink (and unsubscribes).
    void Subscribe();
    void Unsubscribe();
    CScrLogMonitorScriptCom* GetScriptCom() const { return m_com.get(); }
    // The step list of the script that runs (none after the run).
    void SetStepList(const CScrAnlScript* steps) { m_steps = steps; }
    const CScrAnlScript* GetStepList() const { return m_steps; }
    // A record from the transport: the handler, then the ring numbers.
    void TakeRecord(const uint8_t* record, uint32_t length);

    void SetStartRecord(const StartRecord& start) { m_start = start; }
    const StartRecord& GetStartRecord() const { return m_start; }
    void SetRunning(uint16_t running) { m_running = running; }
    uint16_t GetRunning() const { return m_running; }
    // Writes the monitor to its own file; answers success.
    virtual bool WriteToOwnFile();
    int GetWriteCount() const { return m_writes; }

    // The text list of log items of kind 0.
    void SetListText(uint16_t number, const CStr& text) { m_texts[number] = text; }
    bool GetListText(uint16_t number, CStr& text) const;

    // The three outputs of a log-item text. A monitor with a file also
    // passes them on: the text alone goes to the user, the timed text to
    // the sample log of port 0, the second timed entry to the unit's
    // instrument log.
    virtual void AddText(const CStr& text);
    virtual void AddTimedText(const CStr& text, uint32_t time);
    virtual void AddSecondTimedText(const CStr& text, uint32_t time);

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
    using InstrumentLogWriter = ScrInstrumentLogWriter;
    void SetInstrumentLog(InstrumentLogWriter writer) { m_instrumentLog = std::move(writer); }
    // An entry with the record time, when an instrument log is attached.
    void WriteToInstrumentLog(uint32_t offsetMs, const CStr& text);
    void SetUnitName(const CStr& name) { m_unitName = name; }
    // Text 2185 with the unit's name and the text, to the user.
    void ShowMessage(const CStr& text);

private:
    uint16_t m_subsetId = SubsetId7310;
    bool m_stored = false;
    bool m_routeOutputs = false;
    CInstConfigBase* m_unit = nullptr;
    RecordHandler m_handler;
    std::unique_ptr<CScrLogMonitorScriptCom> m_com;
    const CScrAnlScript* m_steps = nullptr;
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
