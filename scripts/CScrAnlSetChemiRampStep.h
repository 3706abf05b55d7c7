#pragma once
// The furnace ramp step: a target temperature with a ramp rate and a flag
// (mode 0), or the same operation with its mode byte clear (other modes).

#include "scripts/CScrAnlStep.h"
#include "operation/DFurnaceTarget.h"

class CScrAnlSetChemiRampStep : public CScrAnlStep {
public:
    CScrAnlSetChemiRampStep() { SetDefaults(); }
    // A copy starts with its flag clear.
    CScrAnlSetChemiRampStep(const CScrAnlSetChemiRampStep& other)
        : CScrAnlStep(other), m_target(other.m_target), m_ramp(other.m_ramp), m_mode(other.m_mode), m_flag(0)
    {
    }
    CScrAnlSetChemiRampStep& operator=(const CScrAnlSetChemiRampStep&) = default;

    void SetDefaults() override;
    uint32_t GetStreamSize() const override { return 21; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    uint8_t GetVersion() const override { return 2; }

    uint16_t GetStepKind() const override { return 11; }
    std::unique_ptr<CScrAnlStep> Clone() const override { return std::make_unique<CScrAnlSetChemiRampStep>(*this); }
    void EmitProgram(CScrScriptBase& program, uint16_t firstEvent, CScrRecordingSets& sets) override;
    bool Edit(plat::Window* parent, bool mayChange, CScrRecordingSets& sets, bool isNew) override;
    const CStr& GetKindName() const override;
    const CStr& GetDetailText() const override;
    const CStr& GetReportText() const override;

    DFurnaceTarget m_target;
    DFurnaceRamp m_ramp;
    uint16_t m_mode = 0;
    uint16_t m_flag = 0;
};
