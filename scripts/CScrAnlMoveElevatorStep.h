#pragma once
// The elevator step: moves the unit's elevator to position 0, 1 or 2, with
// a flag passed along.

#include "scripts/CScrAnlStep.h"

class CScrAnlMoveElevatorStep : public CScrAnlStep {
public:
    CScrAnlMoveElevatorStep() { SetDefaults(); }

    // Sets only the position; a new step's flag is clear.
    void SetDefaults() override { m_position = 2; }
    uint32_t GetStreamSize() const override { return 5; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    uint8_t GetVersion() const override { return 2; }

    uint16_t GetStepKind() const override { return 10; }
    std::unique_ptr<CScrAnlStep> Clone() const override { return std::make_unique<CScrAnlMoveElevatorStep>(*this); }
    void EmitProgram(CScrScriptBase& program, uint16_t firstEvent, CScrRecordingSets& sets) override;
    bool Edit(plat::Window* parent, bool mayChange, CScrRecordingSets& sets, bool isNew) override;
    const CStr& GetKindName() const override;
    const CStr& GetDetailText() const override;
    const CStr& GetReportText() const override { return GetDetailText(); }

    void SetPosition(uint16_t position) { m_position = position; }

    uint16_t m_position = 2;
    uint16_t m_flag = 0;
};
