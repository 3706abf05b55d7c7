#pragma once
// The simulated unit's side of the script channel: runs a received
// program record by record on a step timer, keeps the recorded data of the
// run and answers status and block requests.

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "foundation/CTimeOneShot.h"
#include "instrument/CScrCommTransport.h"
#include "instrument/demo/CScrRecBlockSet.h"

class CScrCommTransportSim;

// What the manual-control simulator does for the steps of a program.
class CScrSimStepHandler {
public:
    virtual ~CScrSimStepHandler() = default;
    virtual void ExecuteStep(CScrCommTransportSim* sim, uint32_t type, uint32_t length, const uint8_t* operands) = 0;
    virtual bool IsReady() = 0;
    // True when it has recorded the values itself.
    virtual bool TakeDataRequest(CScrCommTransportSim* sim, uint16_t stream, uint16_t count,
                                 const uint8_t* operands) = 0;
};

class CScrCommTransportSim : public CScrCommTransportBase, public CTimeOneShotEvH {
public:
    static constexpr uint16_t kBlocks = 256;
    static constexpr int kFirstStepMs = 500;
    static constexpr int kStepMs = 1000;
    enum : uint8_t { RunIdle = 0, RunRunning = 1, RunFinished = 3, RunStopped = 4 };

    CScrCommTransportSim(CCommDataLink* link, int channel);
    ~CScrCommTransportSim() override;

    void SetStepHandler(CScrSimStepHandler* handler) { m_stepHandler = handler; }
    void Seed(uint32_t seed) { m_random.seed(seed); }
    void SetRandomRange(int lower, int upper) { m_lower = lower, m_upper = upper; }

    void OnTimeOut() override;
    // One step at once, as if the step timer had expired.
    void Step() { OnTimeOut(); }

    CScrRecBlockSet& GetRecordedData() { return m_store; }
    // Recorded data written by the step simulator: the sets (opcodes 0 and
    // 1), then rows: the next row of a set with room for its values (the
    // values start 4 bytes in), and its end, which sends the status.
    void SetUpSets(uint16_t count);
    void SetUpSet(uint16_t set, uint16_t values);
    uint8_t* BeginRow(uint16_t set, uint32_t* valueRoom);
    void EndRow(uint16_t set);
    const uint8_t* GetStatusHeader() const { return m_header; }
    bool HasProgram() const { return m_program != nullptr; }
    bool IsStepTimerRunning() const { return m_timer.IsRunning(); }
    uint32_t GetMessage1Value() const { return m_message1; }

protected:
    uint8_t* GetReceiveBuffer(uint8_t id, uint32_t size) override;
    void OnMessage(uint8_t id, uint8_t* data, uint32_t size) override;
    void ReleaseSentData(uint8_t id, const uint8_t* data, uint32_t size) override;
    void ReleaseDroppedData(uint8_t id, const uint8_t* data, uint32_t size) override;

private:
    void SendStatus();
    void FreeProgram();
    void Record(uint16_t stream, uint16_t count);

    uint32_t m_message1 = 0;
    uint8_t m_request[4] = {};
    uint8_t m_value[4] = {};
    CScrRecBlockSet m_store{kBlocks};
    uint8_t m_header[CScrCommTransport::kHeaderSize] = {};
    bool m_statusInFlight = false;
    bool m_statusWanted = false;
    std::unique_ptr<uint8_t[]> m_program;
    uint32_t m_programSize = 0;
    uint32_t m_current = 0;
    uint16_t m_repeatCount = 0;
    uint32_t m_repeatStart = 0;
    CTimeOneShot m_timer;
    CScrSimStepHandler* m_stepHandler = nullptr;
    bool m_stopRequested = false;
    int m_lower = 0;
    int m_upper = 10;
    std::minstd_rand m_random;
    uint8_t* m_receiving = nullptr;
    // Status records and block copies handed to the link, held until it
    // releases them.
    std::vector<std::unique_ptr<uint8_t[]>> m_sent;
    uint8_t* Keep(std::unique_ptr<uint8_t[]> bytes);
    void Free(const uint8_t* bytes);
};
