#pragma once
// The degas accessory object of a unit: it owns the accessory's channel
// endpoint, which identifies and polls the accessory from the moment the
// unit is attached. Its windows, commands and degas files belong to the
// degas accessory system.

#include <memory>

class CCommDataLink;
class CCommQuellon;
class CInstConfigBase;

class CQuellonChemi {
public:
    CQuellonChemi(void* instrumentLog, std::shared_ptr<CInstConfigBase> config, CCommDataLink* link);
    ~CQuellonChemi();
    CQuellonChemi(const CQuellonChemi&) = delete;
    CQuellonChemi& operator=(const CQuellonChemi&) = delete;
    CCommDataLink* GetDataLink() const { return m_link; }
    // The channel endpoint (none without a link).
    CCommQuellon* GetComm() const { return m_comm.get(); }

private:
    void* m_log;
    std::shared_ptr<CInstConfigBase> m_config;
    CCommDataLink* m_link;
    std::unique_ptr<CCommQuellon> m_comm;
};
