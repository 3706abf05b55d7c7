#pragma once
// The instrument event log of one instrument system: its configuration
// (settings, log file object, view factories) and the writer that hands
// every event to its observers, the log file object first.

#include <map>
#include <memory>
#include <set>

#include "services/NInstLog.h"
#include "foundation/FilePath.h"

class CInstLogConfig : public NInstLog::CConfig {
public:
    explicit CInstLogConfig(std::shared_ptr<CInstrumentSettings> settings);
    std::weak_ptr<NInstLog::CViewFactory> GetViewFactory(int kind) override;
    std::weak_ptr<NInstLog::CData> GetLogData() override;
    NInstLog::SEventDescPtr GetEventDesc(int id) override;
    void ListEventDescs(std::vector<NInstLog::SEventDescPtr>& out) override;
    std::shared_ptr<CInstrumentSettings> GetSettings() override;
    NInstLog::SEventDescPtr FindEventDesc(int category, int code) override;

    void SetLogData(std::shared_ptr<NInstLog::CData> data) { m_data.logData = std::move(data); }
    // The view factory of kind 0 (the instrument log view).
    std::shared_ptr<class CInstLogViewFactory> GetLogViewFactory() const;
    std::shared_ptr<NInstLog::CData> GetLogDataShared() const { return m_data.logData; }

private:
    struct SData {
        std::shared_ptr<CInstrumentSettings> settings;
        std::shared_ptr<NInstLog::CData> logData;
        std::map<int, std::shared_ptr<NInstLog::CViewFactory>> factories;
    } m_data;
};

class CInstLog : public NInstLog::CInstLogBase {
public:
    explicit CInstLog(std::shared_ptr<NInstLog::CConfig> config);
    ~CInstLog() override;

    void WriteEvent(const NInstLog::SEventDescPtr& desc, const CTimeStamp& time, NInstLog::CParamSource& source,
                    int flag) override;
    void Write(int category, const CTimeStamp& time, const CStr& text, int flag) override;
    NInstLog::CIteratorPtr Query(size_t maxCount, const NInstLog::SEventFilter& filter) override;
    // Every stored event from one time to another (both included), oldest first.
    NInstLog::CIteratorPtr QueryRecords(int64_t from, int64_t to);
    void ListEventDescs(std::vector<NInstLog::SEventDescPtr>& out) override;
    void AddObserver(NInstLog::CObserver* observer) override;
    void RemoveObserver(NInstLog::CObserver* observer) override;

    void Log(int category, const CTimeStamp& time, const CStr& text, int flag = 0) { Write(category, time, text, flag); }
    void WriteEntry(const CTimeStamp& time, const CStr& text, int flag = 0) { Write(2, time, text, flag); }
    void LogAnalysis(const CTimeStamp& time, const CStr& text, int flag = 0) { Write(0, time, text, flag); }
    void LogCalibration(const CTimeStamp& time, const CStr& text, int flag = 0) { Write(1, time, text, flag); }
    void LogMessage(const CTimeStamp& time, const CStr& text, int flag = 0) { Write(2, time, text, flag); }
    // A view of the log; null when the kind has no factory.
    std::unique_ptr<NInstLog::CView> CreateLogView(plat::Window* parent, int a, int b, int c, int d, int kind);
    void SetLogFolder(const CFileSpec& folder);

    // The log file that the store gives.
    const CFileSpec& GetLogFileSpec() const { return m_logFile; }
    CStr GetLocation() const { return m_logFile.GetFullPath(); }
    std::shared_ptr<CInstrumentSettings> GetSettings() const { return m_shared->config->GetSettings(); }
    size_t ObserverCount() const { return m_shared->observers.size(); }

private:
    void Notify(const NInstLog::SEvent& event);
    struct SShared {
        std::shared_ptr<NInstLog::CConfig> config;
        std::set<NInstLog::CObserver*> observers;
    };
    std::shared_ptr<SShared> m_shared;
    CFileSpec m_logFile;
};

// Builds the log of an instrument system for its settings.