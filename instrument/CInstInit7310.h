#pragma once
// The start-up of one analyzer unit: builds the unit's instrument system
// and configuration, decides from the serial whether the unit is simulated
// (demo), reached over TCP or not usable, builds the link stack, runs the
// start-up channel with its firmware check and then, through the
// initialiser, waits for the first status, makes the unit object and asks
// whether an analysis is still running. Units start one after the other:
// each start-up ends in CompleteStartup or FailStartup, both of which lead
// to the next unit number. After the hand-over the object lives on as the
// owner of the unit's link stack.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "foundation/CTimeOneShot.h"
#include "instrument/CCommInstInitBase.h"
#include "instrument/CDevice7310.h"
#include "instrument/CScrCommTransport.h"
#include "instrument/link/CCommPhysicalTCP.h"
#include "instrument/channels/CCommManualFE.h"

class CCommDataLink;
class CCommInstInitDialog;
class CModelessOwner;
class CCommPhysical;
class CInstConfig7310;
class CInstInitInit7310;
class CInstInitStartup;
class CInstrument;
class CInstrumentSystemBase;

class CInstInit7310 : public CCommInstInitBase, public CTimeOneShotEvH, public CCommPhysicalTCPNotify {
public:
    enum Mode : int32_t { ModeIdle = 0, ModeConnecting = 1, ModeFailed = 2 };
    static constexpr int kConnectWarningMs = 30000;
    static constexpr int kNextUnitMs = 10;
    static constexpr int kTcpPort = 1040;
    static constexpr int kMaxUnits = 4;
    static constexpr int kLastNonNetworkSerial = 2999;
    enum Text : int {
        TextStartFailed = 2017,
        TextAskEndAnalysis = 2018,
        TextEndingAnalysis = 2019,
        TextLinkFailed = 2363,
        TextConnecting = 2370,
        TextNoConnection = 2371,
        TextCalibrationIncomplete = 32424,
        TextProFirmwareQuestion = 32432,
        TextSerialNotUsable = 32442,
        TextUnitStarted = 2532,
        TextUnitLost = 1989,
    };

    explicit CInstInit7310(uint16_t unitNumber);
    ~CInstInit7310() override;
    CInstInit7310(const CInstInit7310&) = delete;
    CInstInit7310& operator=(const CInstInit7310&) = delete;

    // CCommInstInitBase
    void ShowMessage(int textId) override;
    void SetStatusText(int textId) override;
    void StartupFinished(bool succeeded) override;
    int FirmwareQuestionText(const char* unitVersion, const char* imageVersion) override;
    CStr GetUnitName() override;
    void OnUnitLost() override;
    bool AskYesNo(const CStr& text, plat::Window* owner) override;
    plat::Window* GetDialogWindow() override;
    void ReleaseConnectDialog() override { CloseDialog(); }
    void ShowVersions(const CStr& boot, const CStr& application) override;

    // The connect dialog: opened with status text 2370; closing it is
    // safe when it is gone already.
    void OpenDialog();
    void CloseDialog();
    CCommInstInitDialog* GetDialog() const;

    // Every failure of the start-up (and the connect dialog's cancel):
    // warning 2017, then the unit is dropped 10 ms later.
    void FailStartup() override;
    // Called by the initialiser.
    void CompleteStartup(bool ok);

    int32_t GetMode() const { return m_mode; }
    bool IsHandedOver() const { return m_handedOver != 0; }
    bool IsLost() const { return m_lost; }
    uint16_t GetUnitNumber() const { return m_unitNumber; }
    CInstrumentSystemBase* GetSystem() const { return m_system; }
    std::shared_ptr<CInstConfig7310> GetConfiguration() const { return m_config; }
    CInstrument* GetUnit() const { return m_unit.get(); }
    CInstInitStartup* GetStartupChannel() const { return m_startup; }
    CCommPhysical* GetPhysical() const { return m_physical; }
    const std::vector<int>& GetStatusTexts() const { return m_statusTexts; }

    // The initialiser makes the unit object; the start-up keeps it until the
    // instrument system of the unit takes it.
    CInstrument* MakeUnit(std::shared_ptr<CCommManualFE> manual, const SStatusReply* reply);

    // The serial read as a number: its leading digits (0 without any).
    static long SerialNumberValue(const CStr& serial);

    // Every start-up object alive, in order of their start (those still
    // starting and those whose unit is up).
    static const std::vector<CInstInit7310*>& Units();
    static CInstInit7310* FindUnit(uint16_t unitNumber);
    // Removes the unit: from its kind when it is up (its menu goes), else
    // its system is deleted; the start-up object goes with its system.
    static void DropUnit(uint16_t unitNumber);
    // Closes every unit: the kinds' units (text 2533 per unit), then every
    // start-up still running.
    static void CloseAllUnits();
    // Called on every hand-over.
    using HandOverHandler = std::function<void(CInstInit7310*)>;
    static void SetHandOverHandler(HandOverHandler handler);
    // Tests: the answer of the yes/no question instead of asking.
    using Asker = std::function<bool(const CStr&)>;
    static void SetAskerForTesting(Asker asker);
    // The instrument system a start-up makes on itself (the model's system
    // in the program; the base by default).
    using SystemFactory = std::function<CInstrumentSystemBase*(CInstInit7310* startup)>;
    static void SetSystemFactory(SystemFactory factory);
    // Run when the unit object is made: the system attaches it (its windows,
    // accessories and monitors).
    using UnitAttacher = std::function<void(CInstInit7310* startup, CInstrumentSystemBase* system, CInstrument* unit)>;
    static void SetUnitAttacher(UnitAttacher attacher);
    static void AttachUnitToSystem(CInstInit7310* startup, CInstrumentSystemBase* system, CInstrument* unit);
    // Run at the unit's first operations status: makes the unit's analysis
    // controllers (added to the system) and answers the recovery step of
    // the first whose wizard was left in a state (empty when none was).
    using RecoveryStep = std::function<void()>;
    using AnalysisControllerMaker = std::function<RecoveryStep(CInstrumentSystemBase* system, CInstrument* unit)>;
    static void SetAnalysisControllerMaker(AnalysisControllerMaker maker);
    static const AnalysisControllerMaker& GetAnalysisControllerMaker();

protected:
    void OnTimeOut() override;
    void OnConnected(CCommPhysicalTCP* endpoint) override;
    void OnFailed(CCommPhysicalTCP* endpoint, int code) override;

private:
    void BuildLinkStack();
    // Deletes the unit's system and with it this object.
    void Drop();

    int32_t m_mode = ModeIdle;
    CTimeOneShot m_timer;
    uint8_t m_handedOver = 0;
    CInstrumentSystemBase* m_system = nullptr; // owned until handed over; it owns this object
    uint16_t m_unitNumber;
    CCommPhysical* m_physical = nullptr;
    CCommPhysicalTCP* m_tcp = nullptr; // m_physical when it is the TCP layer
    CCommDataLink* m_link = nullptr;
    std::shared_ptr<CCommManualFE> m_manual;
    CInstInitStartup* m_startup = nullptr;
    CInstInitInit7310* m_init = nullptr;
    std::shared_ptr<CInstConfig7310> m_config;
    std::unique_ptr<CInstrument> m_unit;
    std::vector<int> m_statusTexts;
    bool m_lost = false;
    std::unique_ptr<CModelessOwner> m_dialogOwner;
};

// After the start-up channel: first status record, unit object, first
// script status, then the question whether an analysis is still running.
class CInstInitInit7310 : public CCommManualFENotify, public CScrStateNotify {
public:
    enum State : int32_t { StateFirstStatus = 0, StateEndingAnalysis = 1, StateAwaitingUnit = 2, StateDone = 3 };
    enum RunState : uint8_t { RunIdle = 0, RunRunning = 1, RunEnded = 2 };
    // Manifold status flags copied into the configuration's option flags.
    struct SOptionByte {
        uint8_t SManualStatus::*field;
        int optionFlag;
    };
    static const SOptionByte kOptionBytes[6];

    CInstInitInit7310(std::shared_ptr<CCommManualFE> manual, CInstInit7310* owner, CInstrumentSystemBase* system,
                      std::shared_ptr<CInstConfig7310> config);
    ~CInstInitInit7310() override;

    int32_t GetState() const { return m_state; }

    // CCommManualFENotify: the first status reply.
    void OnStatusReply(const SStatusReply* reply) override;
    // Reply 100 of the operations channel (through the device bridge).
    void OnDeviceStatusReply(const uint8_t* reply);
    // CScrStateNotify
    void OnStatusEnd() override;

private:
    // The operations channel's observer (its OnStatus shares the manual
    // observer's signature).
    struct DeviceBridge : CDevice7310Notify {
        CInstInitInit7310* init = nullptr;
        void OnStatus(const uint8_t* reply) override { init->OnDeviceStatusReply(reply); }
    };
    void AskStatus();

    int32_t m_state = StateFirstStatus;
    CInstInit7310* m_owner;
    CInstrumentSystemBase* m_system;
    std::shared_ptr<CInstConfig7310> m_config;
    std::shared_ptr<CCommManualFE> m_manual;
    DeviceBridge m_bridge;
};

// The step function of the analyzer units' start: a start-up object for the
// unit number, or the end of the start-up activity past the configured
// count (at most 4).
void StartUnit(uint16_t unitNumber);
// The configured number of analyzer units ("Units" in [private]), 0 to 4.
int ConfiguredAnalyzerUnits();
