/*
 * Declares a script step with two parallel sets of port fields and one flag common to both ports;
 * the constructor runs SetDefaults, so a new step starts with both ports on and in mode 1.
 */
#pragma once
// The degas heater step: sets or stops the heaters of the degas
// accessory's ports 1 and 2.

#include "operation/DServoTarget.h"
#include "scripts/CScrAnlStep.h"

class CScrAnlDegasSetTempStep : public CScrAnlStep {
public:
    CScrAnlDegasSetTempStep() { SetDefaults(); }

    void SetDefaults() override;
    // One version byte, four words, four doubles and the flag word: 1 + 8 + 32 + 2.
    uint32_t GetStreamSize() const override { return 43; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    uint8_t GetVersion() const override { return 2; }

    uint16_t GetStepKind() const override { return 7; }
    std::unique_ptr<CScrAnlStep> Clone() const override { return std::make_unique<CScrAnlDegasSetTempStep>(*this); }
    void EmitProgram(CScrScriptBase& program, uint16_t firstEvent, CScrRecordingSets& sets) override;
    bool Edit(plat::Window* parent, bool mayChange, CScrRecordingSets& sets, bool isNew) override;
    const CStr& GetKindName() const override;
    const CStr& GetDetailText() const override;
    const CStr& GetReportText() const override;

    uint16_t m_portOn[2] = {1, 1};
    // Mode 1 sets the heater's target and rate; any other value stops it.
    uint16_t m_portMode[2] = {1, 1};
    DHeaterTarget m_target[2];
    DHeaterRate m_rate[2];
    uint16_t m_flag = 0;
};
