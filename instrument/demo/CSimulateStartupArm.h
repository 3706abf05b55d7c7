#pragma once
// The simulated unit's side of the start-up channel: reports a demo boot
// block and application, takes a firmware image in blocks of 31744 bytes,
// restarts into its boot block or application on request and hands back
// the clock it is given as its session id.

#include <cstdint>
#include <memory>

#include "instrument/CCommStartupFE.h"

class CSimulateStartupArm : public CCommStartupBase {
public:
    static constexpr uint32_t kBlockLength = 31744; // 0x7C00

    CSimulateStartupArm(CCommDataLink* link, int answerForm);
    ~CSimulateStartupArm() override;

    uint8_t* GetRecord() { return m_record; }
    const uint8_t* GetAddresses() const { return m_addresses; }
    uint32_t GetFileSize() const { return NLinkFrame::GetU32(m_fileHeader + 1); }

protected:
    uint8_t* GetReceiveBuffer(uint8_t id, uint32_t size) override;
    void OnMessage(uint8_t id, uint8_t* data, uint32_t size) override;
    void ReleaseReceiveBuffer(uint8_t id, uint8_t* buffer, uint32_t size) override;

private:
    void RequestNextBlock();

    uint8_t m_record[kLongRecordSize] = {};
    uint8_t m_fileHeader[5] = {};
    uint8_t m_transfer[8] = {}; // offset, length of the block asked last
    uint8_t m_addresses[8] = {};
    uint8_t m_answer15[4] = {};
    uint8_t m_time[4] = {};
    uint8_t m_result = 0;
    int m_answerForm;
    std::unique_ptr<uint8_t[]> m_block;
    uint32_t m_blockSize = 0;
};
