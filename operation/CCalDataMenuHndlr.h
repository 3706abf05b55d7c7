#pragma once
// The calibration commands of a unit's menu: each asks for a calibration
// value, sends it to the unit on the manual-control channel, stamps or
// clears the matching calibration date and remembers the pending operation.
// When the unit's new calibration block arrives, the operation is logged,
// the operator told and the calibration file saved. The commands are
// greyed while the unit is busy, for users without full rights and, all
// but the furnace resistance, outside service mode.

#include <cstdint>
#include <memory>

#include "foundation/CStr.h"

class CCalData;
class CCommManualFE;
class CInstConfig7310;
class CInstLog;
class zMenu;
struct zEvent;

class CCalDataMenuHndlr {
public:
    enum ECalOperation {
        OpNone = 0,
        OpManifoldTemp = 1,
        OpMasterScale = 2,
        Op10Scale = 3,
        Op1Scale = 4,
        Op01Scale = 5,
        OpMasterReset = 6,
        Op10Reset = 7,
        Op1Reset = 8,
        Op01Reset = 9,
        OpVacuumGauge = 10,
        OpSampleLow = 11,
        OpSampleHigh = 12,
        OpFurnaceResistance = 13,
        OpFurnaceVoltage = 14,
        OpManifoldTempReset = 17,
        OpSampleLowReset = 18,
        OpSampleHighReset = 19,
        OpConfirmed = 20
    };
    // Commands relative to the unit's menu command base.
    enum ECommand {
        CmdVacuumGauge = 50,
        CmdMasterScale = 52,
        Cmd10Scale = 53,
        Cmd1Scale = 54,
        Cmd01Scale = 55,
        CmdManifoldTemp = 56,
        CmdConfirmed = 58,
        CmdSampleLow = 59,
        CmdSampleHigh = 60,
        CmdFurnaceResistance = 61,
        CmdFurnaceVoltage = 62
    };
    static constexpr int kCommands[] = {50, 52, 53, 54, 55, 56, 58, 59, 60, 61, 62};

    CCalDataMenuHndlr(std::shared_ptr<CInstConfig7310> config, CCalData* calData, std::shared_ptr<CInstLog> instLog,
                      std::weak_ptr<CCommManualFE> manualFE);
    virtual ~CCalDataMenuHndlr();
    CCalDataMenuHndlr(const CCalDataMenuHndlr&) = delete;
    CCalDataMenuHndlr& operator=(const CCalDataMenuHndlr&) = delete;

    // After each block the unit sent: logs and reports the pending
    // operation, clears it and saves the calibration file.
    void OnCalibrationReply();

    int OnMenuInit(zEvent* event);
    int OnCommand(zEvent* event);
    // Runs one command by its relative id (what the menu command does).
    void RunCommand(int relativeId);
    // Whether a command would be enabled now.
    bool IsCommandEnabled(int relativeId) const;

    int GetPending() const { return m_pending; }
    double GetPendingValue() const { return m_pendingValue; }
    uint16_t GetPoAlso() const { return m_poAlso; }

private:
    void ScaleCommand(int kind);
    void TemperatureCommand(int command);
    void VacuumCommand();
    void FurnaceResistanceCommand();
    void FurnaceVoltageCommand();
    void ConfirmedCommand();
    // The value of the pending operation with its unit.
    CStr PendingValueText() const;

    std::shared_ptr<CInstConfig7310> m_config;
    CCalData* m_calData;
    std::shared_ptr<CInstLog> m_instLog;
    std::weak_ptr<CCommManualFE> m_manualFE;
    int32_t m_pending = OpNone;
    double m_pendingValue = 0.0;
    uint16_t m_poAlso = 0;
    zMenu* m_menu = nullptr;
};
