#pragma once
// The script channel of a unit (link channel 3): sends the script control
// messages, receives the unit's status records, log data records and block
// replies and fans them out to at most 20 state sinks and 20 data sinks.
// The last status header and the last value of every item below 128 are
// kept, so that a late subscriber is brought up to date at once.

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/CDebugShowState.h"
#include "foundation/CStr.h"
#include "instrument/link/CCommTransport.h"

class CScrCommTransport;
class CScrLogMonitor;
class CScrScriptBase;

// The script side of a transport.
class CScrCommTransportBase : public CCommTransport {
public:
    static constexpr int kChannel = 3;
    CScrCommTransportBase(CCommDataLink* link, int channel) : CCommTransport(link, channel, true) {}
};

// Told once that the script channel is ready (the first status record).
class CInitItem;
class CInitItemObserver {
public:
    virtual ~CInitItemObserver() = default;
    virtual void OnInitItemReady(CInitItem* item) = 0;
};

class CInitItem {
public:
    virtual ~CInitItem() = default;
    void SetInitObserver(CInitItemObserver* observer) { m_initObserver = observer; }

protected:
    CInitItemObserver* m_initObserver = nullptr;
};

// A reply of message 13: owns its bytes.
struct CScrReply {
    std::unique_ptr<uint8_t[]> data;
    uint32_t length = 0;
};

class CScrStateNotify {
public:
    explicit CScrStateNotify(CScrCommTransport* transport = nullptr) : m_transport(transport) {}
    CScrStateNotify(const CScrStateNotify&) = delete;
    CScrStateNotify& operator=(const CScrStateNotify&) = delete;
    virtual ~CScrStateNotify();

    virtual void OnRunState(int8_t state) { (void)state; }
    virtual void OnPauseFlag(bool paused) { (void)paused; }
    virtual void OnRunWord(uint32_t word) { (void)word; }
    virtual void OnStepPosition(uint16_t first, uint16_t second) { (void)first, (void)second; }
    virtual void OnStateValue(uint32_t value) { (void)value; }
    virtual void OnContinuePrompt(bool shown, uint8_t byte, uint16_t word) { (void)shown, (void)byte, (void)word; }
    virtual void OnValuePrompt(bool shown, uint16_t word) { (void)shown, (void)word; }
    virtual void OnStatusEnd() {}
    virtual void OnPromptText(const CStr& text, int32_t kind) { (void)text, (void)kind; }

    void Subscribe();
    void Unsubscribe();
    void Rebind(CScrCommTransport* transport);
    bool IsSubscribed() const { return m_subscribed != 0; }
    CScrCommTransport* GetTransport() const { return m_transport; }

private:
    friend class CScrCommTransport;
    // The transport goes away: the sink forgets it.
    void Detach() { m_transport = nullptr, m_subscribed = 0; }

    CScrCommTransport* m_transport;
    uint8_t m_subscribed = 0;
};

class CScrDataNotify {
public:
    explicit CScrDataNotify(CScrCommTransport* transport = nullptr) : m_transport(transport) {}
    CScrDataNotify(const CScrDataNotify&) = delete;
    CScrDataNotify& operator=(const CScrDataNotify&) = delete;
    virtual ~CScrDataNotify();

    virtual void OnHeaderWords(uint16_t a, uint16_t b) { (void)a, (void)b; }
    virtual void OnItem(uint16_t index, uint16_t w0, uint16_t w1, uint16_t w2) { (void)index, (void)w0, (void)w1, (void)w2; }
    // One data record; length is the record's length (inside the message).
    virtual void OnLogRecord(const uint8_t* record, uint32_t length) { (void)record, (void)length; }
    virtual void OnLogEnd() {}
    virtual void OnDataRecord(uint16_t word) { (void)word; }
    virtual void OnReply(CScrReply& reply) { (void)reply; }

    void Subscribe();
    void Unsubscribe();
    bool IsSubscribed() const { return m_subscribed != 0; }
    CScrCommTransport* GetTransport() const { return m_transport; }

private:
    friend class CScrCommTransport;
    // The transport goes away: the sink forgets it.
    void Detach() { m_transport = nullptr, m_subscribed = 0; }

    CScrCommTransport* m_transport;
    uint8_t m_subscribed = 0;
};

class CScrCommTransport : public CScrCommTransportBase, public CDebugShowStateItem, public CInitItem {
public:
    static constexpr int kMaxSinks = 20;
    static constexpr int kStoredItems = 128;
    static constexpr uint32_t kHeaderSize = 28;
    enum : uint8_t { MsgInit = 0, MsgLogMonitor = 1, MsgRequest = 2, MsgProgram = 3, MsgValue = 5, MsgPause = 7,
                     MsgStop = 9, MsgClear = 10, MsgStatus = 11, MsgData = 12, MsgReply = 13 };

    CScrCommTransport(CCommDataLink* link, int channel);
    ~CScrCommTransport() override;

    bool SendInit();
    bool StartLogMonitor(uint32_t argument, CScrDataNotify* consumer);
    bool SendRequest(uint16_t stream, uint16_t block, CScrDataNotify* replySink);
    bool SendProgram(CScrScriptBase& program, int32_t stateValue);
    bool SendValue(float value);
    bool SendPause();
    bool SendStop();
    bool SendClear();
    void SetStateValue(uint32_t value);
    void SetPrompt(const CStr& text, int32_t kind);
    void ClearPromptKind() { m_promptKind = 0; }
    int GetScriptState() const { return static_cast<int8_t>(m_header[4]); }
    uint16_t GetStepWord() const;
    void SetRunLog(CScrLogMonitor* log) { m_runLog = log; }
    CScrLogMonitor* GetRunLog() const { return m_runLog; }
    // The log of the sample under analysis (none between analyses).
    void SetSampleLog(std::shared_ptr<class CSampleLog> log) { m_sampleLog = std::move(log); }
    const std::shared_ptr<class CSampleLog>& GetSampleLog() const { return m_sampleLog; }
    bool IsStatusReceived() const { return m_statusReceived != 0; }
    const uint8_t* GetHeader() const { return m_header; }
    const CStr& GetPromptText() const { return m_promptText; }
    int32_t GetPromptKind() const { return m_promptKind; }

    // Sink tables (used by the sinks' Subscribe and Unsubscribe).
    void AddStateSink(CScrStateNotify* sink);
    void RemoveStateSink(CScrStateNotify* sink);
    void AddDataSink(CScrDataNotify* sink);
    void RemoveDataSink(CScrDataNotify* sink);

    // Debug state item.
    const CStr* GetStateName() const override { return &m_debugText; }
    void DumpState(std::ostream& out) override;

protected:
    uint8_t* GetReceiveBuffer(uint8_t id, uint32_t size) override;
    void OnMessage(uint8_t id, uint8_t* data, uint32_t size) override;
    void ReleaseReceiveBuffer(uint8_t id, uint8_t* buffer, uint32_t size) override;
    void ReleaseSentData(uint8_t id, const uint8_t* data, uint32_t size) override;
    void ReleaseDroppedData(uint8_t id, const uint8_t* data, uint32_t size) override;

private:
    void OnStatus(const uint8_t* data, uint32_t size);
    void OnData(const uint8_t* data, uint32_t size);
    void DispatchHeader(const uint8_t* header);
    void ReplayState(CScrStateNotify* sink);
    void ReplayData(CScrDataNotify* sink);

    uint8_t m_initReported = 0;
    uint8_t m_statusReceived = 0;
    uint8_t m_header[kHeaderSize] = {};
    uint8_t m_items[kStoredItems][8] = {};
    uint8_t m_logArgument[4] = {};
    CStr m_promptText;
    uint8_t m_request[4] = {};
    uint8_t m_value[4] = {};
    uint16_t m_stateValue = 0xFFFF;
    int32_t m_promptKind = 0;
    CScrStateNotify* m_stateSinks[kMaxSinks] = {};
    CScrDataNotify* m_dataSinks[kMaxSinks] = {};
    CScrDataNotify* m_logConsumer = nullptr;
    CScrDataNotify* m_replySink = nullptr;
    CScrLogMonitor* m_runLog = nullptr;
    std::shared_ptr<class CSampleLog> m_sampleLog;
    CStr m_debugText;
    // Programs handed to the link, held until it releases them.
    std::vector<std::unique_ptr<uint8_t[]>> m_programs;
};
