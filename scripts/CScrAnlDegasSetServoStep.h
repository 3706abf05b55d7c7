#pragma once
// The degas servo step: sets the degas accessory's servo to a target
// pressure (mode 0), optionally approached at a rate for a time, or
// switches it to its other mode.

#include "operation/DServoTarget.h"
#include "scripts/CScrAnlStep.h"

class CScrAnlDegasSetServoStep : public CScrAnlStep {
public:
    CScrAnlDegasSetServoStep() { SetDefaults(); }

    void SetDefaults() override;
    uint32_t GetStreamSize() const override { return 29; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    uint8_t GetVersion() const override { return 2; }

    uint16_t GetStepKind() const override { return 6; }
    std::unique_ptr<CScrAnlStep> Clone() const override { return std::make_unique<CScrAnlDegasSetServoStep>(*this); }
    void EmitProgram(CScrScriptBase& program, uint16_t firstEvent, CScrRecordingSets& sets) override;
    bool Edit(plat::Window* parent, bool mayChange, CScrRecordingSets& sets, bool isNew) override;
    const CStr& GetKindName() const override;
    const CStr& GetDetailText() const override;
    const CStr& GetReportText() const override;

    uint16_t m_mode = 0;
    DServoTarget m_target;
    uint16_t m_rateOn = 0;
    DServoTargetRate m_rate;
    double m_time = 1.0;
};
