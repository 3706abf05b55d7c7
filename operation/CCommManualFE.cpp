/*
 * Sends a status request and passes the reply from the fixed m_record buffer to the waiting
 * observer.
 */
#include "operation/CCommManualFE.h"

#include <cstring>

CCommManualFE::CCommManualFE(CCommDataLink* link) : CCommTransport(link, kChannel, true) {}

bool CCommManualFE::RequestStatus(CCommManualFENotify* notify)
{
    m_notify = notify;
    return SendMessage(kRequestStatus, nullptr, 0);
}

uint8_t* CCommManualFE::GetReceiveBuffer(uint8_t id, uint32_t size)
{
    // A record larger than the area is refused, never written past it.
    if (id != kStatusReply || size > sizeof m_record)
        return nullptr;
    // Cleared first, so a shorter record is followed by zeros and not by bytes of the previous
    // one.
    std::memset(m_record, 0, sizeof m_record);
    return m_record;
}

void CCommManualFE::OnMessage(uint8_t id, uint8_t* data, uint32_t)
{
    if (id != kStatusReply || data != m_record)
        return;
    // The slot is emptied before the call, so an observer that requests again from OnStatus keeps
    // its new registration.
    CCommManualFENotify* notify = m_notify;
    m_notify = nullptr;
    if (notify)
        notify->OnStatus(m_record);
}

void CCommManualFE::ReleaseReceiveBuffer(uint8_t, uint8_t*, uint32_t) {}
