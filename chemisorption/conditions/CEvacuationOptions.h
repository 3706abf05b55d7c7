#pragma once
// The settings of one evacuation: rate, pressure, vacuum level (and the
// vacuum set point derived from it, level × 1000), time in minutes or hours,
// and an option flag. Held by evacuation tasks, the preparation options and
// the older analysis task.
//
// Record, version 4 (37 bytes): rate, pressure, vacuum level, time (f64),
// time unit selector i16 (0 minutes, 1 hours), option flag i16. Versions 1
// to 3 are read.

#include "adsorptives/CLinkSubsetOptions.h"
#include "adsorptives/ChemiQuantities.h"
#include "forms/CMMBaseView.h"
#include "foundation/CDataContainer.h"

class CMMCheckField;
class CReportParamTable;
template <class T> class CMMNumericEditField;

class CEvacuationOptions : public CDataContainer, public CLinkSubsetOptions {
public:
    static constexpr uint8_t Version = 4;
    enum ETimeUnit : int16_t { Minutes = 0, Hours = 1 };

    CEvacuationOptions(CCoordSubset* owner, int16_t timeUnit);
    CEvacuationOptions(const CEvacuationOptions& source, CCoordSubset* owner);
    // The source's settings with the time of a quantity (hours when its unit
    // type is hours, else minutes).
    CEvacuationOptions(const CEvacuationOptions& source, const TFormattedNumeric<double>& time, CCoordSubset* owner);
    CEvacuationOptions(double rate, double pressure, double vacuumLevel, double time, int16_t timeUnit,
                       int16_t optionFlag, CCoordSubset* owner);
    CEvacuationOptions& operator=(const CEvacuationOptions& other);

    void SetDefaults() override;
    uint32_t GetStreamSize() const override { return 37; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    uint8_t GetVersion() const override { return Version; }

    uint32_t GetTimeMilliseconds() const;
    void SetTimeUnit(int16_t unit);

    DEvacRate GetRate() const { return m_rate; }
    DEvacPress GetPressure() const { return m_pressure; }
    DVacuumLevel GetVacuumLevel() const { return m_vacuumLevel; }
    DVacSet GetSetPoint() const { return m_setPoint; }
    double GetTime() const { return m_time; }
    int16_t GetTimeUnit() const { return m_timeUnit; }
    int16_t GetOptionFlag() const { return m_optionFlag; }
    void SetOptionFlag(int16_t flag) { m_optionFlag = flag; }
    void SetTime(double time) { m_time = time; }
    void SetVacuumLevel(double level);
    void SetSetPoint(double setPoint);
    DEvacRate& Rate() { return m_rate; }
    DEvacPress& Pressure() { return m_pressure; }
    DVacuumLevel& VacuumLevel() { return m_vacuumLevel; }
    DVacSet& SetPoint() { return m_setPoint; }
    double& Time() { return m_time; }
    int16_t& OptionFlag() { return m_optionFlag; }

    // The evacuation's lines in a report section the caller opens.
    void AddReportLines(CReportParamTable& table) const;
    // The time and vacuum texts of the report and the task descriptions.
    CStr GetTimeText() const;
    CStr GetVacuumText() const;
    class CEvacuationSubEditor* CreateSubEditor(CMMBaseView* view, uint16_t lockMask);

private:
    DEvacRate m_rate;
    DEvacPress m_pressure;
    DVacuumLevel m_vacuumLevel;
    DVacSet m_setPoint;
    double m_time = 60.0;
    int16_t m_timeUnit = Minutes;
    int16_t m_optionFlag = 0;
};

// The evacuation fields of a form: time 615, vacuum 618, rate 121, option
// flag 110, pressure 112.
class CEvacuationSubEditor : public CSubEditor {
public:
    enum ControlIds : uint32_t { TimeId = 615, VacuumId = 618, RateId = 121, FlagId = 110, PressureId = 112 };

    CEvacuationSubEditor(CMMBaseView* view, CEvacuationOptions& options, uint16_t lockMask);
    ~CEvacuationSubEditor() override;

    void Update() override;
    // Shows the rate or the flag by the options, the pressure enabled only
    // while the flag is clear.
    void ApplyRules();

    CMMNumericEditField<double>* GetTimeField() const { return m_timeField; }
    CMMNumericEditField<double>* GetVacuumField() const { return m_vacuumField; }
    CMMNumericEditField<double>* GetRateField() const { return m_rateField; }
    CMMCheckField* GetFlagField() const { return m_flagField; }
    CMMNumericEditField<double>* GetPressureField() const { return m_pressureField; }

private:
    int OnFlagClicked(zEvent* event);

    CEvacuationOptions& m_options;
    std::unique_ptr<TFormatter<double>> m_timeFormatter;
    std::unique_ptr<TFormattedNumeric<double>> m_timeValue;
    double m_setPointValue = 0;
    CMMNumericEditField<double>* m_timeField = nullptr;
    CMMNumericEditField<double>* m_vacuumField = nullptr;
    CMMNumericEditField<double>* m_rateField = nullptr;
    CMMCheckField* m_flagField = nullptr;
    CMMNumericEditField<double>* m_pressureField = nullptr;
};
