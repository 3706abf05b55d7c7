#pragma once
// The start-up channel (link channel 0): the program learns which boot
// block and application the unit runs, sends a firmware image, restarts the
// unit into its boot block or application, hands it the clock and collects
// its session id. The endpoint is also the link's monitor.

#include <cstdint>
#include <fstream>
#include <memory>
#include <vector>

#include "foundation/CStr.h"
#include "foundation/CTimeOneShot.h"
#include "instrument/link/CCommTransport.h"

// Marks the start-up protocol; shared by the program's side and the demo
// unit's.
class CCommStartupBase : public CCommTransport {
public:
    static constexpr int kChannel = 0;
    // Message ids of channel 0.
    enum : uint8_t { MsgBoot = 0, MsgBootAccepted = 1, MsgStart = 2, MsgStartAccepted = 3, MsgAskRecord = 4,
                     MsgUnitRecord = 5, MsgFileHeader = 6, MsgFileRequest = 7, MsgFileBlock = 8, MsgFileEnd = 9,
                     MsgAddresses = 10, MsgReady = 11, MsgReport = 12, MsgReportLogged = 13, MsgStartRecord = 14,
                     MsgAnswer15 = 15, MsgLongRecord = 16, MsgTime = 17, MsgSession = 18 };
    static constexpr uint32_t kUnitRecordSize = 2137;
    static constexpr uint32_t kStartRecordSize = 84;
    static constexpr uint32_t kLongRecordSize = 2132;
    static constexpr uint32_t kReportSize = 19;
    static constexpr uint32_t kTextLines = 16;
    static constexpr uint32_t kTextLineSize = 128;
    static constexpr uint32_t kUnitTextOffset = 89; // in the unit record

    explicit CCommStartupBase(CCommDataLink* link) : CCommTransport(link, kChannel, false, false) {}
};

// Parses "a.b.c.d" into four bytes (each part modulo 256).
bool ParseDottedAddress(const char* text, uint8_t out[4]);

class CCommStartupFE : public CCommStartupBase, public CCommMonitor {
public:
    // Unit text line n (0 the unit, 1 to 15 its boards) of the unit record;
    // null outside 0 to 15.
    const uint8_t* GetUnitTextLine(int n) const
    {
        return n >= 0 && n < static_cast<int>(kTextLines) ? m_unitRecord + kUnitTextOffset + n * kTextLineSize
                                                          : nullptr;
    }
    explicit CCommStartupFE(CCommDataLink* link);
    ~CCommStartupFE() override;

    void RequestBoot();
    void RequestApplicationStart();
    void RequestStartRecord();
    void SendTime();
    bool SendAddresses(const char* first, const char* second);
    void SendFile(const CStr& path, uint8_t kind);
    void WaitThenRestart();

    bool IsBootPending() const { return m_bootPending; }
    bool IsStartPending() const { return m_startPending; }
    bool IsWaitTimerRunning() const { return m_wait.timer.IsRunning(); }
    uint32_t GetTime() const { return m_time; }
    const uint8_t* GetUnitRecord() const { return m_unitRecord; }
    const uint8_t* GetStartRecord() const { return m_startRecord; }
    // File blocks handed to the send queue and not yet sent or dropped.
    size_t GetHeldBlockCount() const { return m_blocks.size(); }

    // Link monitor.
    void OnLinkRestarted() override;
    bool IsLinkLost(int consecutiveTimeouts) override { (void)consecutiveTimeouts; return true; }

protected:
    // Hooks of the conversation (base: nothing).
    virtual void OnUnitRecord(const uint8_t* record) { (void)record; }
    virtual void OnStartRecord(const uint8_t* record) { (void)record; }
    virtual void OnLongStartRecord(const uint8_t* record) { (void)record; }
    virtual void OnFileStarted(const CStr& path, uint8_t kind, uint32_t size) { (void)path, (void)kind, (void)size; }
    virtual void OnFileProgress(uint32_t offset, uint32_t length) { (void)offset, (void)length; }
    virtual void OnFileDone(uint8_t kind, uint8_t result) { (void)kind, (void)result; }
    virtual void OnBootEntered() {}
    virtual void OnApplicationStarted() {}
    virtual void OnLinkReady() {}
    virtual void OnUnitReport(const uint8_t* report) { (void)report; }
    virtual void OnAnswer15() {}
    virtual void OnSessionId(uint32_t id) = 0;

    uint8_t* GetReceiveBuffer(uint8_t id, uint32_t size) override;
    void OnMessage(uint8_t id, uint8_t* data, uint32_t size) override;
    void ReleaseSentData(uint8_t id, const uint8_t* data, uint32_t size) override;
    void ReleaseDroppedData(uint8_t id, const uint8_t* data, uint32_t size) override;

    void OnWaitTimer();

    uint8_t m_unitRecord[kUnitRecordSize] = {};  // message 5; bytes 89.. are the unit text lines
    uint8_t m_startRecord[kStartRecordSize] = {}; // message 14
    uint8_t m_report[kReportSize] = {};           // message 12
    uint8_t m_answer15[4] = {};
    uint8_t m_longRecord[kLongRecordSize] = {};   // message 16
    uint8_t m_addresses[8] = {};                  // message 10

private:
    struct CWaitSocketCom : CTimeOneShotEvH {
        CCommStartupFE* owner = nullptr;
        CTimeOneShot timer;
        void OnTimeOut() override { owner->OnWaitTimer(); }
    };

    void OnFileRequest();
    void ReleaseBlock(const uint8_t* data);

    CWaitSocketCom m_wait;
    bool m_bootPending = false;
    bool m_startPending = false;
    bool m_restartHandled = false;
    uint8_t m_fileHeader[5] = {};
    uint8_t m_blockRequest[8] = {};
    uint8_t m_fileResult = 0;
    std::unique_ptr<std::ifstream> m_file;
    uint64_t m_fileSize = 0;
    std::vector<std::unique_ptr<uint8_t[]>> m_blocks;
    uint8_t m_sessionId[4] = {};
    uint8_t m_timeBytes[4] = {};
    uint32_t m_time = 0;
};
