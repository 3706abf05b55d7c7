#pragma once
// The manual-command source of a unit: keeps the unit's 128-byte manual
// status record and two sets of six gas names, and tells its sinks (at most
// 20) what changed, item by item. Items 0 to 52 each call one operation of
// the sink; item 52 ends a batch and hands over the whole record.

#include <cstdint>
#include <memory>

#include "foundation/CStr.h"
#include "operation/ManualStatus.h"

class CCommManualFE;
class CInstConfigBase;

// A sink of the manual source. The meaning of the record fields belongs to
// manual control; the operations are named after the items that call them.
class CManualSnk {
public:
    virtual ~CManualSnk() = default;
    virtual void OnRecord(const uint8_t* record) { (void)record; }
    // Items 0 to 27: the state of manual item n (record byte n).
    virtual void OnManualItem(int item, uint8_t state) { (void)item, (void)state; }
    virtual void OnItem28(uint8_t value) { (void)value; }
    virtual void OnItem29(int32_t value) { (void)value; }
    virtual void OnItem30(int32_t a, int32_t b) { (void)a, (void)b; }
    virtual void OnItem31(int32_t value) { (void)value; }
    virtual void OnItem32(int32_t value) { (void)value; }
    virtual void OnItem33(uint8_t a, uint8_t b, int32_t value) { (void)a, (void)b, (void)value; }
    virtual void OnItem34(uint8_t a, uint8_t b, int32_t value) { (void)a, (void)b, (void)value; }
    virtual void OnItem35(uint8_t a, uint8_t b, int32_t value) { (void)a, (void)b, (void)value; }
    virtual void OnItem36(uint8_t a, uint8_t b, uint8_t c, uint8_t d) { (void)a, (void)b, (void)c, (void)d; }
    virtual void OnItem37(int32_t value) { (void)value; }
    virtual void OnItem38(int32_t a, int32_t b, int32_t c) { (void)a, (void)b, (void)c; }
    virtual void OnItem39(bool on) { (void)on; }
    // Items 40 to 45 (ports 2 to 7) and 46 to 51 (ports 8 to 13).
    virtual void OnFirstGasName(int index, const CStr& name) { (void)index, (void)name; }
    virtual void OnSecondGasName(int index, const CStr& name) { (void)index, (void)name; }
    virtual void OnManualControl(bool on) { (void)on; }
    virtual void OnEndOfBatch() {}
};

class CManualSrc {
public:
    static constexpr int kMaxSinks = 20;
    static constexpr int kItemCount = 53;
    static constexpr int kEndOfBatchItem = 52;

    CManualSrc(const uint8_t* manualRecord, std::weak_ptr<CCommManualFE> frontEnd,
               std::shared_ptr<CInstConfigBase> config);
    CManualSrc(const CManualSrc&) = delete;
    CManualSrc& operator=(const CManualSrc&) = delete;

    // Takes a new record: every item whose fields changed is told to every
    // sink, then the end of the batch (item 52).
    void SetRecord(const uint8_t* manualRecord);
    const uint8_t* GetRecord() const { return m_record; }
    std::weak_ptr<CCommManualFE> GetFrontEnd() const { return m_frontEnd; }

    // Appends the sink and sends it every item.
    bool Subscribe(CManualSnk* sink);
    // Removes the sink; a walk in progress goes on with the sink after it.
    void Unsubscribe(CManualSnk* sink);
    int GetSinkCount() const { return m_count; }

    // Tells every sink about one item (items 53 and above do nothing).
    void NotifyItem(int item);
    // Tells one sink about every item 0 to 52 whose mask entry is not 0
    // (all of them without a mask; the mask has kItemCount entries).
    void SendAllItems(CManualSnk* sink, const uint8_t* mask = nullptr);
    void RefreshSink(CManualSnk* sink) { SendAllItems(sink, nullptr); }

    const CStr& GetFirstGasName(int i) const { return m_firstGas[i < 0 || i > 5 ? 0 : i]; }
    const CStr& GetSecondGasName(int i) const { return m_secondGas[i < 0 || i > 5 ? 0 : i]; }
    void SetFirstGasName(int i, const CStr& name);
    void SetSecondGasName(int i, const CStr& name);

    // Whether the record fields of an item differ between two records.
    static bool ItemDiffers(int item, const uint8_t* a, const uint8_t* b);

private:
    void Dispatch(CManualSnk* sink, int item);

    uint8_t m_record[NManualStatus::kManualSize] = {};
    std::weak_ptr<CCommManualFE> m_frontEnd;
    std::shared_ptr<CInstConfigBase> m_config;
    CStr m_firstGas[6];
    CStr m_secondGas[6];
    CManualSnk* m_sinks[kMaxSinks] = {};
    int m_count = 0;
    int m_cursor = 0;
    CManualSnk* m_refreshed = nullptr;
};
