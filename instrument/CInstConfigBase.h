#pragma once
// A unit's configuration: its number, serial number, model, network settings
// and colours from the profile section "Unit %d", the file names of its
// hardware folder, its display name, the busy flag and the session id the
// unit reported last. Shared by every object that serves the unit;
// dependents (CInstConfigData) are told about the configuration dialog and
// the busy flag, observers (CInstConfigNotify) about manual control.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "foundation/FilePath.h"
#include "foundation/CStr.h"

class CIniFile;
class CInstConfigBase;
class CMMFormDialog;
class zMenu;
struct zEvent;

// Script conditions of a unit: the current value of each condition number.
class CScrReportIf {
public:
    virtual ~CScrReportIf() = default;
    virtual void RegisterScriptConditions() = 0;
    virtual void UpdateScriptConditions() = 0;
    const std::map<uint32_t, uint32_t>& GetScriptConditionValues() const { return m_conditionValues; }

protected:
    std::map<uint32_t, uint32_t> m_conditionValues;
};

class CScrInstrumentSpecificLibraries {
public:
    virtual ~CScrInstrumentSpecificLibraries() = default;
    virtual void LoadInstrumentLibraries() {}
};

// A dependent of a configuration.
class CInstConfigData {
public:
    CInstConfigData() = default;
    explicit CInstConfigData(std::shared_ptr<CInstConfigBase> config);
    CInstConfigData(const CInstConfigData&) = delete;
    CInstConfigData& operator=(const CInstConfigData&) = delete;
    virtual ~CInstConfigData();

    virtual void AddToConfigDialog(CMMFormDialog* dialog) { (void)dialog; }
    virtual void OnConfigDialogOk() {}
    virtual void OnConfigDialogCancel() {}
    virtual void OnBusyChanged(bool busy) { (void)busy; }
    virtual void OnConfigReserved() {}

    // Replaces the configuration and registers with it.
    void SetConfig(std::shared_ptr<CInstConfigBase> config);
    // Registers with the present configuration.
    void Register();
    void Unregister();
    bool IsRegistered() const { return m_registered != 0; }
    const std::shared_ptr<CInstConfigBase>& GetConfig() const { return m_config; }

private:
    uint16_t m_registered = 0;
    std::shared_ptr<CInstConfigBase> m_config;
};

// An observer of a configuration's manual-control flag.
class CInstConfigNotify {
public:
    explicit CInstConfigNotify(std::shared_ptr<CInstConfigBase> config);
    CInstConfigNotify(const CInstConfigNotify&) = delete;
    CInstConfigNotify& operator=(const CInstConfigNotify&) = delete;
    virtual ~CInstConfigNotify();
    virtual void OnManualControlChanged(uint16_t flag) { (void)flag; }

private:
    std::shared_ptr<CInstConfigBase> m_config;
};

class CInstConfigBase : public CScrReportIf, public CScrInstrumentSpecificLibraries {
public:
    static constexpr uint16_t kServiceUnit = 0xFFFF;
    enum EFile { FileHardware = 0, FileFirmware, FileSettings, FileCalibration, FileHardware2, FileCalibration2,
                 FileConfig, FileSchedule, FileProblemDiag, FileCount };

    // n: 1-based unit number (0xFFFF: the service configuration); an empty
    // sub-folder means the "Hardware" folder of the program; menu base 0
    // means 4000.
    CInstConfigBase(uint16_t unitNumber, const CStr& subFolder, const CStr& sectionFormat, int32_t menuBase);
    CInstConfigBase(const CInstConfigBase&) = delete;
    CInstConfigBase& operator=(const CInstConfigBase&) = delete;
    ~CInstConfigBase() override;

    void RegisterScriptConditions() override {}
    void UpdateScriptConditions() override {}
    virtual const CStr& GetDisplayName();
    virtual CFileSpec GetSstFile() const { return m_files[FileSettings]; }
    virtual int16_t IsBusy() const { return static_cast<int16_t>(m_busy & 0xFFFF); }
    virtual int QueryReserved() const { return 0; }
    virtual void SetBusy();
    virtual void ClearBusy();
    virtual void OpenConfigDialog() {}

    uint16_t GetUnitNumber() const { return m_unitNumber; }
    const CStr& GetSerial() const { return m_serial; }
    const CStr& GetModel() const { return m_model; }
    const CStr& GetPort() const { return m_port; }
    const CStr& GetServiceToken() const { return m_serviceToken; }
    uint32_t GetBackColor() const { return m_backColor; }
    uint32_t GetForeColor() const { return m_foreColor; }
    const CStr& GetSectionName() const { return m_sectionName; }
    // The name of the installation's key in the key store.
    const CStr& GetKeyName() const { return m_keyName; }
    int32_t GetMenuCommandBase() const { return m_menuBase + (static_cast<int32_t>(m_unitNumber) - 1) * 100; }
    int32_t GetConfigDialogCommand() const { return GetMenuCommandBase() + 3; }
    const CFileSpec& GetFile(int index) const { return m_files[index < 0 || index >= FileCount ? 0 : index]; }
    CFileSpec GetInfoFile() const;
    CFileSpec GetPlacementProfile() const;
    bool IsDemoSerial() const;
    static bool IsDemoSerialText(const CStr& serial);

    // Versions the unit reported on its start-up channel.
    void SetBootVersion(const CStr& text) { m_bootVersion = text; }
    void SetApplicationVersion(const CStr& text) { m_applicationVersion = text; }
    const CStr& GetBootVersion() const { return m_bootVersion; }
    const CStr& GetApplicationVersion() const { return m_applicationVersion; }

    // Profile access in the unit's section (program profile when none).
    void ReadUnitString(const CStr& key, CStr& target, const CStr& def, const CIniFile* profile,
                        int keepEmpty) const;
    void WriteUnitString(const CStr& key, const CStr& value) const;

    // The session id the unit reported: sets the restarted flag when it
    // differs from the stored "SessionID" and stores the new one.
    void UpdateUnitStartId(uint32_t number);
    uint8_t IsUnitRestarted() const { return m_unitRestarted; }

    void SetManualControl(uint16_t flag);
    uint16_t GetManualControl() const { return m_manualControl; }

    void AddDependent(CInstConfigData* dependent);
    void RemoveDependent(CInstConfigData* dependent);
    void AddObserver(CInstConfigNotify* observer);
    void RemoveObserver(CInstConfigNotify* observer);
    void NotifyDialogOpened(CMMFormDialog* dialog);
    void NotifyDialogOk();
    void NotifyDialogCancel();

    void SetDisplaySuffix(const CStr& suffix) { m_displaySuffix = suffix; }
    void SetDisplayWithModel(bool on) { m_displayWithModel = on ? 1 : 0; }

    // The main frame's menu on which the configuration-dialog command is
    // registered (set by the main frame when it is made).
    static void SetMenuServer(zMenu* menu);
    static zMenu* GetMenuServer();

protected:
    int OnConfigCommand(zEvent* event);

    uint16_t m_unitNumber;
    int32_t m_menuBase;
    CStr m_serial;
    CStr m_model;
    CStr m_port;
    CStr m_serviceToken;
    uint32_t m_backColor = 0xFFFFFF;
    uint32_t m_foreColor = 0;
    CStr m_bootVersion;
    CStr m_applicationVersion;
    CStr m_keyName;
    uint8_t m_unitRestarted = 0;
    CStr m_sectionName;
    CFileSpec m_files[FileCount];
    std::vector<CInstConfigData*> m_dependents;
    std::vector<CInstConfigNotify*> m_observers;
    uint16_t m_manualControl = 0;
    CStr m_displaySuffix;
    uint8_t m_displayWithModel = 0;
    int32_t m_busy = 0;
    CStr m_displayName;
    zMenu* m_menu = nullptr;
};
