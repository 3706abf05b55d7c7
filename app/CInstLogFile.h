#pragma once
// The instrument log files as the event log needs them: an observer that
// keeps every event it is told, answers where its files are and makes
// record iterators. (The stored file format, retention by category and the
// log reports are the log-file service's own; until it exists the records
// are held in memory.)

#include <vector>

#include "app/NInstLog.h"

class CInstLogConfig;

class CInstLogFile : public NInstLog::CData, public NInstLog::CObserver {
public:
    explicit CInstLogFile(CInstLogConfig& config);
    void OnEvent(const NInstLog::SEvent& event) override;
    CStr GetLocation(const std::shared_ptr<CInstrumentSettings>& settings) override;
    std::unique_ptr<NInstLog::CIteratorImpl> MakeIterator(int64_t from, int64_t to) override;
    void OnFolderChanged(const CFileSpec& folder) override;

    const std::vector<NInstLog::SRecord>& Records() const { return m_records; }

private:
    std::vector<NInstLog::SRecord> m_records;
};
