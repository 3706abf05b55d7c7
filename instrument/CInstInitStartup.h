#pragma once
// The start-up of one unit on its start-up channel: checks the unit's
// application against the firmware image kept for it, offers and sends an
// update, restarts the unit, hands it the clock and reports the outcome to
// its owner.

#include <cstdint>
#include <memory>

#include "foundation/FilePath.h"
#include "foundation/CTimeOneShot.h"
#include "instrument/CCommInstInitBase.h"
#include "instrument/CCommStartupFE.h"
#include "instrument/CInstConfigBase.h"

namespace plat { class Window; }

class CInstInitStartup : public CCommStartupFE, public CTimeOneShotEvH, public CInstConfigData {
public:
    static constexpr uint32_t kVersionBase = 0x3E00000;
    static constexpr int kQuestionDelayMs = 10;

    CInstInitStartup(CCommDataLink* link, CCommInstInitBase* owner, std::shared_ptr<CInstConfigBase> config,
                     void* instrumentSystem);
    ~CInstInitStartup() override;

    void SetControlIds(uint16_t addressField, uint16_t addressButton, uint16_t boardIdButton);
    void CheckFirmware(bool startApplication);

    uint16_t GetFirmwareCrc() const { return m_firmwareCrc; }
    const char* GetFirmwareVersion() const { return m_firmwareVersion; }
    bool IsFirmwareSent() const { return m_firmwareSent; }
    const uint8_t* GetUnitAddresses() const { return m_unitAddresses; }
    const CFileSpec& GetFirmwareFile() const { return m_firmwareFile; }
    bool IsQuestionPending() const { return m_questionTimer.IsRunning(); }

    // Trims both texts and compares their first four characters.
    static bool TextEqualsTrimmed(const CStr& a, const CStr& b);

    bool IsLinkLost(int consecutiveTimeouts) override;

protected:
    void OnUnitRecord(const uint8_t* record) override;
    void OnStartRecord(const uint8_t* record) override;
    void OnLongStartRecord(const uint8_t* record) override;
    void OnFileDone(uint8_t kind, uint8_t result) override;
    void OnBootEntered() override;
    void OnApplicationStarted() override;
    void OnLinkReady() override;
    void OnUnitReport(const uint8_t* report) override;
    void OnAnswer15() override;
    void OnSessionId(uint32_t id) override;
    void OnTimeOut() override;

private:
    void Fail(int textId);
    void StoreVersions(const uint8_t* boot, const uint8_t* application);
    void ActOnMatch(uint32_t state);
    void ActOnMismatch();
    // The serial in the first unit text line matches (or the unit is a
    // demo unit); otherwise text 2364 and the start-up fails.
    bool CheckSerial(const uint8_t* firstLine);

    CTimeOneShot m_questionTimer;
    CFileSpec m_firmwareFile;
    uint16_t m_firmwareCrc = 0;
    bool m_firmwareSent = false;
    CCommInstInitBase* m_owner;
    std::shared_ptr<CInstConfigBase> m_config;
    void* m_system;
    uint8_t m_unitAddresses[8] = {};
    uint16_t m_statusField = 0, m_secondField = 0, m_boardIdButton = 0, m_addressButton = 0, m_addressField = 0;
    plat::Window* m_dialog = nullptr;
    char m_firmwareVersion[32] = {};
    bool m_finished = false;
};
