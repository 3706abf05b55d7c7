#pragma once
// The furnace temperature step: a target temperature, a ramp rate and a
// flag.

#include "scripts/CScrAnlStep.h"
#include "operation/DFurnaceTarget.h"

class CScrAnlSetChemiTempStep : public CScrAnlStep {
public:
    CScrAnlSetChemiTempStep() { SetDefaults(); }
    // A copy starts with its flag clear.
    CScrAnlSetChemiTempStep(const CScrAnlSetChemiTempStep& other)
        : CScrAnlStep(other), m_target(other.m_target), m_ramp(other.m_ramp), m_flag(0)
    {
    }
    CScrAnlSetChemiTempStep& operator=(const CScrAnlSetChemiTempStep&) = default;

    void SetDefaults() override;
    uint32_t GetStreamSize() const override { return 19; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    uint8_t GetVersion() const override { return 1; }

    uint16_t GetStepKind() const override { return 16; }
    std::unique_ptr<CScrAnlStep> Clone() const override { return std::make_unique<CScrAnlSetChemiTempStep>(*this); }
    void EmitProgram(CScrScriptBase& program, uint16_t firstEvent, CScrRecordingSets& sets) override;
    bool Edit(plat::Window* parent, bool mayChange, CScrRecordingSets& sets, bool isNew) override;
    const CStr& GetKindName() const override;
    const CStr& GetDetailText() const override;
    const CStr& GetReportText() const override;

    DFurnaceTarget m_target;
    DFurnaceRamp m_ramp;
    uint16_t m_flag = 0;
};
