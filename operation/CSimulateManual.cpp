#include "operation/CSimulateManual.h"

#include <bit>
#include <cstring>

#include "instrument/link/LinkFrame.h"
#include "operation/CCommManualFE.h"

using NLinkFrame::PutU16;
using NLinkFrame::PutU32;

CSimulateManual::CSimulateManual(CCommDataLink* link, bool hasPo, bool isMicropore, bool has10, bool has100m)
    : CCommTransport(link, kChannel, true), m_options{hasPo, isMicropore, has10, has100m}
{
}

void CSimulateManual::BuildRecord(uint8_t* r) const
{
    using namespace NManualStatus;
    std::memset(r, 0, kRecordSize);
    r[kMode] = m_mode;
    r[kProgress] = m_progress;
    PutU16(r + kStep, m_step);
    PutU16(r + kStepCount, m_stepCount);
    PutU32(r + kElapsed, m_elapsed);
    PutU32(r + kValue0, std::bit_cast<uint32_t>(m_value0));
    PutU32(r + kValue1, std::bit_cast<uint32_t>(m_value1));
    // The manual part: the fitted options, as the unit reports its hardware.
    uint8_t* manual = r + kManualOffset;
    manual[64] = m_options[0];
    manual[65] = m_options[1];
    manual[69] = m_options[2];
    manual[75] = m_options[3];
}

void CSimulateManual::OnMessage(uint8_t id, uint8_t*, uint32_t)
{
    if (id != CCommManualFE::kRequestStatus)
        return;
    // One record in flight is enough: the program asks again only after
    // the answer has arrived, so the buffer is free again by then.
    BuildRecord(m_record);
    SendMessage(CCommManualFE::kStatusReply, m_record, sizeof m_record);
}

void CSimulateManual::ExecuteStep(CScrCommTransportSim*, uint32_t, uint32_t, const uint8_t*) { ++m_stepsExecuted; }

bool CSimulateManual::TakeDataRequest(CScrCommTransportSim*, uint16_t, uint16_t, const uint8_t*) { return false; }
