#include "instrument/CInstrument.h"

#include "instrument/CCommInstInitBase.h"
#include "instrument/CDevice7310.h"
#include "instrument/CInstConfig7310.h"
#include "instrument/CScrCommTransport.h"
#include "instrument/channels/CManualSrc.h"
#include "instrument/channels/CStatusSrc.h"

CInstrument::CInstrument(CCommInstInitBase* owner, std::shared_ptr<CCommManualFE> manual,
                         const SStatusReply* firstReply, std::shared_ptr<CInstConfigBase> config)
    : m_owner(owner), m_manual(std::move(manual))
{
    const SStatusReply first = firstReply ? *firstReply : SStatusReply();
    auto model = std::dynamic_pointer_cast<CInstConfig7310>(config);
    m_status = new CStatusSrc(first.unit, model);
    m_manualSource = new CManualSrc(first.manual, m_manual, model);
    CCommDataLink* link = m_manual ? m_manual->GetDataLink() : nullptr;
    m_script = new CScrCommTransport(link, CScrCommTransportBase::kChannel);
    m_device = new CDevice7310(link);
}

CInstrument::~CInstrument()
{
    delete m_device;
    delete m_script;
    delete m_manualSource;
    delete m_status;
    m_watchdog.Stop();
    m_manual.reset();
}

void CInstrument::StartWatchdog()
{
    m_watchdog.SetHandler(this);
    m_watchdog.Start(kPollMs);
}

void CInstrument::OnTimeOut()
{
    if (!m_requestPending && m_manual && m_manual->GetFreeQueueSlots() > kMinFreeSlots) {
        m_requestPending = 1;
        m_manual->RequestStatus(this);
    }
    ++m_ticks;
    if (m_ticks > kTicksPerMiss) {
        ++m_misses;
        m_requestPending = 1;
        m_ticks = 0;
        if (m_owner && m_owner->CheckLostUnit(m_misses))
            return;
    }
    m_watchdog.Start(kPollMs);
}

void CInstrument::OnStatusReply(const SStatusReply* reply)
{
    if (!reply)
        return;
    m_status->OnStatus(reply->unit);
    m_manualSource->OnManualStatus(reply->manual);
    m_script->SendInit();
    m_requestPending = 0;
    m_ticks = 0;
    m_misses = 0;
}
