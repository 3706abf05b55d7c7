#pragma once
// The configuration of the 7310 analyzer: the base configuration plus the
// gas names of its ports, its option flags, the alternative calibration and
// settings files of an installation found in the key store, the item-code
// ranges with their texts and the formatting of item texts.

#include <cstdint>
#include <memory>

#include "instrument/CCryostatConfig.h"
#include "instrument/CInstConfigBase.h"
#include "instrument/CScrLogMonitor.h"

class CManualSrc;
class CModelessOwner;


// One range of item codes: codes first .. end-1 take the texts from
// textId onward.
struct SItemRange {
    uint16_t first;
    uint16_t end;
    uint32_t textId;
};

class CInstConfig7310 : public CInstConfigBase {
public:
    static constexpr int kOptionFlags = 8;

    CInstConfig7310(uint16_t unitNumber, int32_t variant);
    ~CInstConfig7310() override;

    void RegisterScriptConditions() override;
    void UpdateScriptConditions() override;

    int32_t GetVariant() const { return m_variant; }
    // 0 for the first kind of unit, else the kind with the second six gas
    // inlets.
    int32_t GetUnitKind() const { return m_unitKind; }
    void SetUnitKind(int32_t kind) { m_unitKind = kind; }
    void SetItemRanges(uint16_t count, const SItemRange* table);
    void SetManualSource(CManualSrc* source) { m_manualSource = source; }
    CManualSrc* GetManualSource() const { return m_manualSource; }

    // The item text of a code filled with the values (count of them).
    CStr GetItemText(uint16_t code, uint32_t count, const float* values);
    // Replaces the tokens of the text by the values, consumed from the front;
    // never more than count values are read.
    CStr FormatItemText(const CStr& text, uint32_t count, const float* values);

    // The gas name of port 0 to 15 (one shared text).
    const CStr& GetPortGasName(int port);
    int FindGasPort(const CStr& name, bool allowHelium) const;
    int GetHardwareLevel() const;
    CStr GetManualItemName(int i) const;
    const CStr& GetFirstGasName(int i) const { return m_firstGas[Clamp6(i)]; }
    const CStr& GetSecondGasName(int i) const { return m_secondGas[Clamp6(i)]; }
    void SetFirstGasName(int i, const CStr& text);
    void SetSecondGasName(int i, const CStr& text);
    std::shared_ptr<CCryostatConfig> GetCryostatConfig() const { return m_cryostat; }

    // The unit's configuration window: raised when it is open, else made
    // anew under the main window (the old owner goes).
    void OpenConfigDialog() override;
    CModelessOwner* GetConfigDialogOwner() const { return m_dialog; }

    uint8_t GetOptionFlag(int i) const { return i >= 0 && i < kOptionFlags ? m_options[i] : 0; }
    void SetOptionFlag(int i, uint8_t on)
    {
        if (i >= 0 && i < kOptionFlags)
            m_options[i] = on;
    }
    // The degas accessory: it answered; a degas or an accessory
    // calibration holds it.
    uint8_t IsAccessoryPresent() const { return m_accessoryPresent; }
    void SetAccessoryPresent(bool on) { m_accessoryPresent = on ? 1 : 0; }
    uint8_t IsAccessoryBusy() const { return m_accessoryBusy; }
    void SetAccessoryBusy(bool on) { m_accessoryBusy = on ? 1 : 0; }
    const CFileSpec& GetAltCalibrationFile() const { return m_altCalibration; }
    const CFileSpec& GetAltSettingsFile() const { return m_altSettings; }

    // The key of the installation in the key store.
    static CStr InstallationKey(int32_t variant);

private:
    static int Clamp6(int i) { return i < 0 || i > 5 ? 0 : i; }

    int32_t m_variant;
    int32_t m_unitKind = 0;
    CStr m_firstGas[6];
    CStr m_secondGas[6];
    uint8_t m_options[kOptionFlags] = {};
    uint8_t m_accessoryPresent = 0;
    uint8_t m_accessoryBusy = 0;
    std::shared_ptr<CCryostatConfig> m_cryostat;
    CFileSpec m_altCalibration;
    CFileSpec m_altSettings;
    uint16_t m_reserved = 0;
    uint16_t m_rangeCount = 0;
    const SItemRange* m_ranges = nullptr;
    CManualSrc* m_manualSource = nullptr;
    CModelessOwner* m_dialog = nullptr;
    CStr m_portGasName;
};

// The log-item text function of the model: builds the text of one data
// record of the run log and hands it to the monitor's outputs.
void LogItemText7310(const CScrLogItem& item, CScrLogMonitor& monitor, CInstConfigBase* config);
