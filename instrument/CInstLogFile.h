#pragma once
// The instrument log file of one unit: every event raised on the unit's log
// is appended as a binary record to "<serial>.log" in the unit's hardware
// folder; readers get a filtered iterator over the records; once a day the
// file is rewritten without the records older than their category's
// retention (unit section keys, in days). While user accounts are in force
// each new event is also written to the program log (text 3675).
//
// Record (little-endian, no file header, no padding):
//   u16 version (2 written; 0, 1, 2 read; above 2 ends reading)
//   text: string record (version 1: u16 byte count + narrow bytes)
//   u16 category
//   18 bytes time stamp (nine i16 calendar fields)

#include <cstdint>
#include <functional>
#include <istream>
#include <memory>
#include <ostream>

#include "services/NInstLog.h"

class CInstLog;
class CInstLogConfig;

class CInstLogFile : public NInstLog::CData, public NInstLog::CObserver {
public:
    // One record as stored.
    struct SRecord {
        uint16_t version = 2;
        CStr text;
        uint16_t category = 0;
        CTimeStamp time;
    };

    explicit CInstLogFile(const std::shared_ptr<CInstLogConfig>& config);
    // A log file at a given place (no unit: no retention keys, no mirroring).
    explicit CInstLogFile(const CFileSpec& file);

    void OnEvent(const NInstLog::SEvent& event) override;
    CFileSpec GetFileSpec(const std::shared_ptr<CInstrumentSettings>& settings) override;
    void SetFileSpec(CFileSpec fspec) override;
    NInstLog::CIteratorPtr CreateIterator(size_t maxCount, const NInstLog::SEventFilter& filter) override;
    void Append(const NInstLog::SEvent& event) override;

    // The daily purge; runs only when "LogFileUpdate" is not today's date.
    // Answers whether the file was rewritten.
    bool Purge();

    const CFileSpec& GetLogFile() const { return m_file; }

    // Reads one record; false at the end, on a read error or a version
    // above 2 (the stream is then no longer used).
    static bool ReadRecord(std::istream& in, SRecord& record);
    // Writes one version-2 record.
    static void WriteRecord(std::ostream& out, const CStr& text, uint16_t category, const CTimeStamp& time);
    // Appends one record whole or not at all: a write cut short is cut
    // back to the former size. Answers whether the record was written.
    static bool AppendRecord(const std::string& path, const NInstLog::SEvent& event);

    // Retention by category: the unit-section keys and their defaults in
    // days (categories 5 and above share the last entry).
    struct SRetention {
        const char16_t* key;
        int defaultDays;
    };
    static const SRetention& RetentionFor(int category);
    // The retention in days of one key's text: its default when the text
    // is not a whole number of days.
    static int ParseRetentionDays(const CStr& text, int defaultDays);

    // Tests and benchmarks: the time the purge takes as now (nullptr: the clock).
    static void SetClockForTesting(std::function<int64_t()> now);

private:
    std::weak_ptr<CInstLogConfig> m_config;
    CFileSpec m_file;
};

// The instrument log of a unit, kept in the unit's log file.
std::shared_ptr<CInstLog> CreateInstLog(std::shared_ptr<CInstrumentSettings> settings);

// The iterator over the matching events of one log file, read at construction.
class CFileIterator : public NInstLog::CListIterator {
public:
    CFileIterator(const std::weak_ptr<CInstLogConfig>& config, const CFileSpec& file, size_t maxCount,
                  const NInstLog::SEventFilter& filter);

private:
    std::weak_ptr<CInstLogConfig> m_config;
};
