#pragma once
// The program's model of a unit's degas accessory. It owns the accessory's
// channel endpoint and listens to it, keeps the sample each of the two
// ports degasses and stores it in the unit's state file (subset 1076) so
// that a degas survives a restart, registers the accessory's commands in
// the unit's menu (command base + 70 to 77), starts a degas from each
// port's degas file ("1.DEG", "2.DEG" beside the state file), records the
// accessory's events into the samples and the instrument log, and closes a
// sample when its port ends. Once the accessory answers it makes the
// status and manual windows and the two calibration wizards.

#include <cstdint>
#include <functional>
#include <memory>

#include "files/CCoordSubset.h"
#include "foundation/CDataContainer.h"
#include "foundation/CStr.h"
#include "instrument/CInstConfigBase.h"
#include "operation/CCommQuellon.h"
#include "operation/CCommQuellonNotify.h"
#include "operation/CQuellonBase.h"

class CCommDataLink;
class CDegasCond;
class CInstConfig7310;
class CInstLog;
class CQuellonCalPressZero;
class CQuellonCalServo;
class CQuellonManuaController;
class CQuellonSample;
class CQuellonStart;
class CQuellonStatusController;
class CQuellonSystem;
class zMenu;
struct zEvent;

// The sample reference and the end flag of each port.
class CQuellonSampleArray : public CDataContainer {
public:
    explicit CQuellonSampleArray(CQuellonSystem* system) : m_system(system) {}
    ~CQuellonSampleArray() override;
    CQuellonSampleArray(const CQuellonSampleArray&) = delete;
    CQuellonSampleArray& operator=(const CQuellonSampleArray&) = delete;

    uint8_t GetVersion() const override { return 2; }
    void SetDefaults() override;
    uint32_t GetStreamSize() const override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    // Port 1 or 2.
    CQuellonSample* Get(int port) const { return CCommQuellonBase::IsPort(port) ? m_samples[port - 1] : nullptr; }
    uint16_t GetEndFlag(int port) const { return CCommQuellonBase::IsPort(port) ? m_endFlags[port - 1] : 0; }
    void SetEndFlag(int port, uint16_t flag)
    {
        if (CCommQuellonBase::IsPort(port))
            m_endFlags[port - 1] = flag;
    }
    // Takes the reference (deleting one held before); the end flag is 0.
    void Put(int port, CQuellonSample* sample);
    // Deletes the port's reference; the end flag is 0.
    void Drop(int port);
    bool IsEmpty() const { return !m_samples[0] && !m_samples[1]; }

private:
    CQuellonSample* m_samples[2] = {nullptr, nullptr};
    uint16_t m_endFlags[2] = {0, 0};
    CQuellonSystem* m_system;
};

class CQuellonSystem : public CQuellonBase, public CCoordSubset, public CCommQuellonNotify, public CInstConfigData {
public:
    static constexpr uint16_t SubsetId = 1076;
    static constexpr int StatePathChars = 54;
    // The unit menu's commands, relative to its command base.
    enum ECommand {
        CmdStart = 70, CmdManual = 71, CmdManualWindow = 72, CmdStatusWindow = 73, CmdPressZero = 74,
        CmdPressure = 75, CmdVacuum = 76, CmdServo = 77
    };
    // Texts.
    enum {
        TextNotAvailable = 0, TextUnitPortMessage = 32338, TextPressureSet = 32651, TextVacuumSet = 32652,
        TextStarted = 32659, TextEndAborted = 32660, TextEndCompleted = 32661, TextDegasCompleted = 32665,
        TextDegasAborted = 32666, TextRampRateClamped = 8621
    };
    static constexpr int PressureTemplate = 32062, VacuumTemplate = 32063;

    CQuellonSystem(std::shared_ptr<CInstConfig7310> config, std::shared_ptr<CInstLog> instLog, CCommDataLink* link,
                   Hub* hub = nullptr);
    ~CQuellonSystem() override;

    // CCoordSubset: subset 1076 of the unit's state file.
    uint16_t GetSubsetId() const override { return SubsetId; }
    uint8_t GetVersion() const override { return 1; }
    void SetDefaults() override;
    uint32_t GetStreamSize() const override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    int HandleRequest(const HubKey& key, CBaseRequest* request) override;
    bool SavesUnasked() const override { return true; }

    // CCommQuellonNotify
    void OnConnected(uint8_t ready, uint8_t portCount) override;
    void OnPortState(uint8_t port, int8_t code, const CStr& text) override;
    void OnPortEvent(uint8_t port, int8_t code, uint32_t seconds, const CStr& text) override;
    void OnVersions(const char* boot, const char* application) override;

    // CInstConfigData: the accessory's versions on the unit configuration
    // dialog (controls 122 and 123).
    void AddToConfigDialog(CMMFormDialog* dialog) override;

    // The menu: state of one command, and a command by its relative id.
    bool IsCommandEnabled(int relative) const;
    bool IsCommandChecked(int relative) const { return relative == CmdManual && m_manualControlOn != 0; }
    void RunCommand(int relative);
    int OnMenuInit(zEvent* event);
    int OnCommand(zEvent* event);

    // The start of a degas (command 70).
    void StartDegas();
    // A sample's degas ended: status 64, end flag, sample log entry.
    void EndDegas(int port, bool aborted);

    CCommQuellon* GetComm() const { return m_comm.get(); }
    std::shared_ptr<CInstConfig7310> GetConfig7310() const { return m_config; }
    const std::shared_ptr<CInstLog>& GetInstLog() const { return m_instLog; }
    CQuellonSampleArray& GetSamples() { return m_samples; }
    bool IsPresent() const { return m_present != 0; }
    bool IsManualControlOn() const { return m_manualControlOn != 0; }
    const CStr& GetBootVersionText() const { return m_bootVersion; }
    const CStr& GetApplicationVersionText() const { return m_applicationVersion; }
    CQuellonStatusController* GetStatusController() const { return m_status.get(); }
    CQuellonManuaController* GetManualController() const { return m_manual.get(); }
    CQuellonCalPressZero* GetPressZero() const { return m_pressZero.get(); }
    CQuellonCalServo* GetServo() const { return m_servo.get(); }
    // The folder of the state file, where the degas files lie.
    CFileSpec GetDegasFile(int port) const;
    CStr GetUnitName() const;

    // The degas values of one port's conditions (the start record's entry).
    static SDegasValues ReadValues(const CDegasCond& conditions);
    // Clamps the preparation ramp rate into the first ramp rate's range;
    // true when the clamped value shows differently (text 8621 is due).
    static bool ClampPrepRampRate(SDegasValues& values, CStr* note);

protected:
    // The second step of the construction, run by the program's own
    // system: the state file is read (its samples made by NewSample), the
    // menu handlers set and the endpoint listened to.
    void Start();

private:
    void WriteState();
    void SetAccessoryBusy(bool on);
    void SetPortText(int port, const CStr& text);
    CStr CompactPath(const CQuellonSample* sample) const;
    void ValueCommand(bool pressure);
    void ToggleManual();

    std::shared_ptr<CInstConfig7310> m_config;
    uint8_t m_present = 0;
    uint8_t m_manualControlOn = 0;
    CStr m_bootVersion;
    CStr m_applicationVersion;
    std::unique_ptr<CQuellonStatusController> m_status;
    std::unique_ptr<CQuellonManuaController> m_manual;
    std::unique_ptr<CQuellonCalPressZero> m_pressZero;
    std::unique_ptr<CQuellonCalServo> m_servo;
    std::shared_ptr<CInstLog> m_instLog;
    CQuellonSampleArray m_samples{this};
    bool m_stateWritable = false;
    std::unique_ptr<CCommQuellon> m_comm;
    zMenu* m_menu = nullptr;
};
