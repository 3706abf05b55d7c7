#pragma once
// The status source of a unit: keeps the last status record of the manual
// channel and tells its sinks about every status group that changed
// (thirteen groups, each one operation of the sink). It can also send every
// group to one sink, for a sink that must redraw everything at once.

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/CStr.h"
#include "operation/ManualStatus.h"

class CInstConfigBase;
class CStatusSrc;

class CStatusSnk {
public:
    virtual ~CStatusSnk();
    // Groups 1 to 13 in order.
    virtual void OnStatusText1(const CStr& text, double value) { (void)text, (void)value; }
    virtual void OnStatusGroup2() {}
    virtual void OnStatusState(int kind, int a, int b) { (void)kind, (void)a, (void)b; }
    virtual void OnStatusText2(const CStr& text) { (void)text; }
    virtual void OnStatusStep(int flag, int a, int b) { (void)flag, (void)a, (void)b; }
    virtual void OnStatusPressure(int flag, double value) { (void)flag, (void)value; }
    virtual void OnStatusGroup7() {}
    virtual void OnStatusVolume(int flag, double value) { (void)flag, (void)value; }
    virtual void OnStatusGroup9() {}
    virtual void OnStatusTime(int flag, uint32_t seconds) { (void)flag, (void)seconds; }
    virtual void OnStatusText3(const CStr& text) { (void)text; }
    virtual void OnStatusGroup12() {}
    virtual void OnStatusGroup13() {}

    void Subscribe(CStatusSrc* source);
    void Unsubscribe();
    CStatusSrc* GetSource() const { return m_source; }

private:
    CStatusSrc* m_source = nullptr;
};

class CStatusSrc {
public:
    static constexpr int kGroupCount = 13;

    CStatusSrc(const uint8_t* firstRecord, std::shared_ptr<CInstConfigBase> config);
    ~CStatusSrc();
    CStatusSrc(const CStatusSrc&) = delete;
    CStatusSrc& operator=(const CStatusSrc&) = delete;

    // Takes a new record and tells every sink each group that changed.
    void SetRecord(const uint8_t* record);
    // Sends every group to one sink.
    void SendAll(CStatusSnk* sink) const;
    const uint8_t* GetRecord() const { return m_record; }
    int GetRecordCount() const { return m_records; }
    size_t GetSinkCount() const { return m_sinks.size(); }

    void Add(CStatusSnk* sink);
    void Remove(CStatusSnk* sink);

    // Whether group 1..13 reads different values from the two records.
    static bool GroupDiffers(int group, const uint8_t* a, const uint8_t* b);
    // Calls the sink's operation of one group with the values of a record.
    static void SendGroup(CStatusSnk* sink, int group, const uint8_t* record);

private:
    uint8_t m_record[NManualStatus::kRecordSize] = {};
    int m_records = 0;
    std::shared_ptr<CInstConfigBase> m_config;
    std::vector<CStatusSnk*> m_sinks;
};
