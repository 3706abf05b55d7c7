#pragma once
// The status source of a unit: keeps the last status record of the manual
// channel and tells its sinks when it changed. The thirteen status groups
// and their sink operations belong to manual control; here a change of the
// record reaches every sink's OnStatusChanged.

#include <cstdint>
#include <memory>
#include <vector>

#include "operation/ManualStatus.h"

class CInstConfigBase;
class CStatusSrc;

class CStatusSnk {
public:
    virtual ~CStatusSnk();
    virtual void OnStatusChanged(const uint8_t* record) { (void)record; }
    void Subscribe(CStatusSrc* source);
    void Unsubscribe();

private:
    CStatusSrc* m_source = nullptr;
};

class CStatusSrc {
public:
    CStatusSrc(const uint8_t* firstRecord, std::shared_ptr<CInstConfigBase> config);
    ~CStatusSrc();
    CStatusSrc(const CStatusSrc&) = delete;
    CStatusSrc& operator=(const CStatusSrc&) = delete;

    void SetRecord(const uint8_t* record);
    void SendAll(CStatusSnk* sink) const;
    const uint8_t* GetRecord() const { return m_record; }
    int GetRecordCount() const { return m_records; }

    void Add(CStatusSnk* sink);
    void Remove(CStatusSnk* sink);

private:
    uint8_t m_record[NManualStatus::kRecordSize] = {};
    int m_records = 0;
    std::shared_ptr<CInstConfigBase> m_config;
    std::vector<CStatusSnk*> m_sinks;
};
