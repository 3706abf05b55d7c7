#pragma once
// How the unit doses gas during the analysis: pressure tolerances, an
// optional limit of the volume per dose, an optional fixed dose increment
// with its delay, and two equilibration delays.
//
// Record, version 1 (61 bytes): absolute and relative tolerance (f64),
// volume limit switch i16, maximum volume increment f64, dose increment
// switch i16, dose increment, dose delay, first and second equilibration
// delay (f64).

#include "adsorptives/CLinkSubsetOptions.h"
#include "adsorptives/ChemiQuantities.h"
#include "forms/Editor.h"
#include "foundation/CDataContainer.h"

class CContainer;
class CMMCheckField;
class CReportDataItemBase;
class CReportModel;
class CReportTypeData;
template <class T> class CMMNumericEditField;

class CDosingOptions : public CDataContainer, public CLinkSubsetOptions {
public:
    explicit CDosingOptions(CCoordSubset* owner);
    CDosingOptions& operator=(const CDosingOptions& other);

    void SetDefaults() override;
    uint32_t GetStreamSize() const override { return 61; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    uint8_t GetVersion() const override { return 1; }
    void* AddReportSection(void* report, void* model, void* previous) override;

    // The older dosing block of an analysis task: switch, increment and a
    // whole number of seconds of delay.
    void ImportLegacyDosing(int16_t incrementSwitch, double increment, uint16_t delaySeconds);

    DAbsPressTolerance& AbsoluteTolerance() { return m_absTolerance; }
    DRelPressTolerance& RelativeTolerance() { return m_relTolerance; }
    int16_t& VolumeLimitSwitch() { return m_volumeLimitSwitch; }
    DMaxVolumeInc& MaxVolumeIncrement() { return m_maxVolumeInc; }
    int16_t& DoseIncrementSwitch() { return m_doseIncrementSwitch; }
    DDoseIncrement& DoseIncrement() { return m_doseIncrement; }
    DDoseDelay& DoseDelay() { return m_doseDelay; }
    DEquilibrationDelay& FirstEquilibrationDelay() { return m_firstDelay; }
    DEquilibrationDelay& SecondEquilibrationDelay() { return m_secondDelay; }
    int16_t GetDoseIncrementSwitch() const { return m_doseIncrementSwitch; }
    DDoseIncrement GetDoseIncrement() const { return m_doseIncrement; }

private:
    DAbsPressTolerance m_absTolerance;
    DRelPressTolerance m_relTolerance;
    int16_t m_volumeLimitSwitch = 0;
    DMaxVolumeInc m_maxVolumeInc;
    int16_t m_doseIncrementSwitch = 0;
    DDoseIncrement m_doseIncrement;
    DDoseDelay m_doseDelay;
    DEquilibrationDelay m_firstDelay;
    DEquilibrationDelay m_secondDelay;
};

// The dosing page of the conditions editor (template 13028, 13029 or 5520
// by the options).
class CDosingEditor : public CMMIEditor {
public:
    CDosingEditor(CContainer* container, CDosingOptions& options, CCoordSubset* document);
    // The template of a document's dosing page: 13028 with option 4102, else
    // 13029 with option 4098, else 5520.
    static int TemplateFor(const CLinkSubsetOptions& options);
    uint16_t GetLockMask() const { return m_lockMask; }
    CMMCheckField* GetVolumeLimitBox() const { return m_volumeLimitBox; }
    CMMCheckField* GetDoseIncrementBox() const { return m_doseIncrementBox; }

private:
    CDosingOptions& m_options;
    uint16_t m_lockMask;
    CMMCheckField* m_volumeLimitBox = nullptr;
    CMMCheckField* m_doseIncrementBox = nullptr;
};
