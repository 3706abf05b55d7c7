#pragma once
// At which temperature the analysis runs and how the sample gets there.
// Mode 0: the unit brings the sample to the temperature at the heating
// rate; mode 1: the second temperature is the analysis temperature and is
// not asked of the unit (only with option 4105).
//
// Record, version 1 (27 bytes): mode i16, temperature, heating rate,
// second temperature (f64).

#include "adsorptives/CLinkSubsetOptions.h"
#include "chemisorption/editors/ChemiFields.h"
#include "adsorptives/ChemiQuantities.h"
#include "forms/Editor.h"
#include "foundation/CDataContainer.h"

class CContainer;
class CMMRadioField;

class CTemperatureOptions : public CDataContainer, public CLinkSubsetOptions {
public:
    enum ETemperatureControlType : int16_t { ControlToTemperature = 0, SecondTemperature = 1 };

    explicit CTemperatureOptions(CCoordSubset* owner);
    CTemperatureOptions& operator=(const CTemperatureOptions& other);

    void SetDefaults() override;
    uint32_t GetStreamSize() const override { return 27; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    uint8_t GetVersion() const override { return 1; }
    void* AddReportSection(void* report, void* model, void* previous) override;

    DTaskTemperature GetAnalysisTemperature() const;
    void SetAnalysisTemperature(const DTaskTemperature& temperature);
    DTaskHeatingRate GetHeatingRate() const { return m_heatingRate; }
    int16_t GetControlMode() const { return m_mode; }
    int16_t& ControlMode() { return m_mode; }
    DTaskTemperature& Temperature() { return m_temperature; }
    DTaskHeatingRate& HeatingRate() { return m_heatingRate; }
    DTaskTemperature& SecondTemperatureValue() { return m_second; }

private:
    int16_t m_mode = 0;
    DTaskTemperature m_temperature;
    DTaskHeatingRate m_heatingRate;
    DTaskTemperature m_second;
};

// The temperature page of the conditions editor (template 13018).
class CTemperatureEditor : public CMMIEditor {
public:
    static constexpr int TemplateId = 13018;
    CTemperatureEditor(CContainer* container, CTemperatureOptions& options, CCoordSubset* document,
                       double highestTemperature);
    void UpdateAllFields() override;
    CMMRadioField* GetModeField() const { return m_mode; }
    uint16_t GetLockMask() const { return m_lockMask; }

private:
    int OnModeClicked(zEvent* event);
    void ApplyVisibility();

    CTemperatureOptions& m_options;
    uint16_t m_lockMask;
    CMMRadioField* m_mode = nullptr;
    CMMField* m_note = nullptr;
    CShowByRadio m_shown;
};
