#pragma once
// A unit's elevator flag and the settings of an external cryostat, kept in
// the unit's profile section "Unit %d". The elevator control greys its
// raise and lower commands while the elevator is disabled.

#include <cstdint>

#include "foundation/CStr.h"

class CIniFile;

class CElevatorDisableConfig {
public:
    explicit CElevatorDisableConfig(int32_t unitNumber);
    virtual ~CElevatorDisableConfig();
    virtual void ToggleElevator() = 0;

    bool IsElevatorDisabled() const { return m_disabled != 0; }
    void SetElevatorDisabled(bool flag);
    int32_t GetUnitNumber() const { return m_unitNumber; }

protected:
    const CIniFile& Profile() const;
    CStr Section() const;

    int32_t m_unitNumber;
    uint8_t m_disabled = 0;
};

class CCryostatConfig : public CElevatorDisableConfig {
public:
    static constexpr int32_t DefaultPort = 7777;
    static constexpr int32_t DefaultRampRate = 100;
    static constexpr int ElevatorQuestionTextId = 8313;
    static constexpr int CryostatEnabledTextId = 8314;

    struct Settings {
        uint8_t enabled = 0;
        int32_t inputChannel = 0;
        int32_t outputChannel = 0;
        int32_t port = DefaultPort;
        uint32_t address = 0; // IPv4, the first number in the low byte
        int32_t rampRate = DefaultRampRate;
    };

    explicit CCryostatConfig(int32_t unitNumber);
    ~CCryostatConfig() override;
    CCryostatConfig(const CCryostatConfig&) = delete;
    CCryostatConfig& operator=(const CCryostatConfig&) = delete;
    void ToggleElevator() override;
    const Settings& GetSettings() const { return *m_settings; }

private:
    void WriteBack() const;
    Settings* m_settings;
};
