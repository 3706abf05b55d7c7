#pragma once
// The degas accessory object of a unit. Its windows, commands and the
// accessory's protocol belong to the degas accessory; the unit's system only
// makes and deletes it.

#include <memory>

class CCommDataLink;
class CInstConfigBase;

class CQuellonChemi {
public:
    CQuellonChemi(void* instrumentLog, std::shared_ptr<CInstConfigBase> config, CCommDataLink* link)
        : m_log(instrumentLog), m_config(std::move(config)), m_link(link)
    {
    }
    CQuellonChemi(const CQuellonChemi&) = delete;
    CQuellonChemi& operator=(const CQuellonChemi&) = delete;
    CCommDataLink* GetDataLink() const { return m_link; }

private:
    void* m_log;
    std::shared_ptr<CInstConfigBase> m_config;
    CCommDataLink* m_link;
};
