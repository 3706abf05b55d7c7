#pragma once
// The unit's script run log as the script channel and the unit
// configuration see it: the start record and running flag that the script
// transport sets, the text list of log items and the three outputs of a
// log-item text. The stored run log (a subset of the unit's settings file)
// and its data sink are the scripts' subsystem's; it derives from this and
// fills WriteToOwnFile and the outputs.

#include <cstdint>
#include <map>
#include <vector>

#include "foundation/CStr.h"
#include "foundation/CTimeStamp.h"

// One data record of script message 12, as handed to the log-item function.
struct CScrLogItem {
    const uint8_t* data = nullptr;
    uint32_t length = 0; // bytes of the record that lie inside the message
};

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

private:
    StartRecord m_start;
    uint16_t m_running = 0;
    int m_writes = 0;
    std::map<uint16_t, CStr> m_texts;
    std::vector<Output> m_output;
};
