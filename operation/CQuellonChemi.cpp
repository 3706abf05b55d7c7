#include "operation/CQuellonChemi.h"

#include "instrument/CInstConfig7310.h"
#include "operation/CCommQuellon.h"

CQuellonChemi::CQuellonChemi(void* instrumentLog, std::shared_ptr<CInstConfigBase> config, CCommDataLink* link)
    : m_log(instrumentLog), m_config(std::move(config)), m_link(link)
{
    if (m_link)
        m_comm = std::make_unique<CCommQuellon>(m_link, std::dynamic_pointer_cast<CInstConfig7310>(m_config));
}

CQuellonChemi::~CQuellonChemi() = default;
