#pragma once
// The wait step: holds the program until a time has passed (minutes,
// seconds, or three times of either), the operator answered, or a pressure
// or pressure slope at a gauge is reached, optionally within a time limit.

#include "scripts/CScrAnlStep.h"
#include "scripts/DScr7310WaitPressure.h"

class CScrAnlWaitStep : public CScrAnlStep {
public:
    CScrAnlWaitStep();

    void SetDefaults() override;
    uint32_t GetStreamSize() const override { return uint32_t(m_message.GetStreamSize()) + 113; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    uint8_t GetVersion() const override { return 5; }

    uint16_t GetStepKind() const override { return 0; }
    std::unique_ptr<CScrAnlStep> Clone() const override { return std::make_unique<CScrAnlWaitStep>(*this); }
    void EmitProgram(CScrScriptBase& program, uint16_t firstEvent, CScrRecordingSets& sets) override;
    bool Edit(plat::Window* parent, bool mayChange, CScrRecordingSets& sets, bool isNew) override;
    const CStr& GetKindName() const override;
    const CStr& GetDescription() const override;
    const CStr& GetDetailText() const override { return GetDescription(); }
    const CStr& GetReportText() const override { return GetDescription(); }
    uint16_t CountEvents() const override { return 1; }
    const CStr& GetEventText(uint16_t) const override { return m_message; }
    bool GetWaitSeconds(double& seconds) const override;
    bool GetWaitMinutes(double& minutes) const override;

    // Gauge 0 to 6 and direction 0 or 1 as texts (empty for other values).
    static CStr GetGaugeName(uint16_t gauge);
    static CStr GetDirectionName(uint16_t direction);

    uint16_t m_mode = 0;
    double m_seconds = 1.0;
    double m_minutes = 1.0;
    double m_pressureLimit = 1.0;
    double m_slopeLimit = 1.0;
    DScr7310WaitPressure m_pressure;
    DScr7310WaitPressure m_limitedPressure;
    uint16_t m_gauge = 0;
    DScr7310PressSlope m_slope;
    CStr m_message;
    uint16_t m_direction = 0;
    uint16_t m_limitedDirection = 0;
    double m_threeMinutes[3] = {1.0, 1.0, 1.0};
    double m_threeSeconds[3] = {1.0, 1.0, 1.0};
};
