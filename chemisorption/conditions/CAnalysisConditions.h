#pragma once
// The analysis conditions of a chemisorption sample or method (subset 502,
// also the root of its own "*.ANC" file): the analysis gas, the
// pretreatment, the evacuation before the analysis, the target pressures,
// and the free-space, dosing, temperature, equilibration and termination
// options.
//
// Record, version 5: description (string record), pretreatment evacuation
// time f64, target table, pre-analysis evacuation switch i16 and time f64,
// preparation, free-space, temperature, dosing, equilibration and
// termination records, the imported-data gas record and temperature f64.
// The three gas subsets (preparation, termination, analysis) are stored as
// subsets of their own, in that order.

#include <memory>
#include <optional>
#include <vector>

#include "chemisorption/conditions/CChemStatPressureTable.h"
#include "chemisorption/conditions/CDosingOptions.h"
#include "chemisorption/conditions/CEquilibrationOptions.h"
#include "chemisorption/conditions/CFreeSpaceOptions.h"
#include "chemisorption/conditions/CPreparationOptions.h"
#include "chemisorption/conditions/CTemperatureOptions.h"
#include "chemisorption/conditions/CTerminationOptions.h"
#include "files/CCoordSubset.h"
#include "adsorptives/GasDescription.h"

class CAnalysisCondAdsorptiveData;

class CAnalysisConditions : public CCoordSubset {
public:
    static constexpr uint16_t SubsetId = 502;
    static constexpr uint8_t Version = 5;

    // A child of a sample or method.
    explicit CAnalysisConditions(CCoordSubset* parent);
    // The root of a conditions file.
    CAnalysisConditions(Hub* hub, const CFileSpec& file, int mode);
    ~CAnalysisConditions() override;

    uint16_t GetSubsetId() const override { return SubsetId; }
    void SetDefaults() override;
    uint32_t GetStreamSize() const override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    uint8_t GetVersion() const override { return Version; }
    uint16_t ReadFromFile(CSubsetFile* file) override;
    int WriteToFile(CSubsetFile* file) override;
    CStr GetName() const override { return m_description; }
    void SetName(const CStr& text) override { m_description = text; }
    void* AddReportSection(void* report, void* model, void* previous) override;
    // The conditions page (template 13013 with option 1047, 13014 with
    // option 4107, else 13015) in the container.
    uint16_t Edit(void* container) override;
    CStr& Description() { return m_description; }

    // With option 1047 the first target row's, else the first equilibration entry's.
    UIEquilibrationInterval GetEquilibrationInterval() const;
    // With option 1047 the first target row's; else the dosing options'
    // when their switch is set, else 0.
    DDoseIncrement GetDoseIncrement() const;
    // The free space of an older record (before version 5); nothing after
    // a version-5 record was read or written.
    std::optional<DManualFreespace> GetLegacyManualFreeSpace() const;
    // 700 °C with option 1046, else the largest task temperature.
    static double GetMaximumTaskTemperature(const CCoordSubset& subset);

    // Older conditions: the names of the tasks that followed the analysis
    // task of the last record read, which the conversion dropped.
    const std::vector<CStr>& GetDroppedTasks() const { return m_droppedTasks; }
    // Older conditions: the analysis task's values into the current members
    // (no analysis task: a target table without rows).
    void ConvertAnalysisTask(const CTaskList& protocol);

    CAnalysisCondAdsorptiveData& GetAnalysisGas() { return *m_gas; }
    DPreAnalysisEvacTime& PretreatmentEvacuationTime() { return m_pretreatmentEvacuationTime; }
    CChemStatPressureTable& GetTargets() { return m_targets; }
    int16_t& PreAnalysisEvacuationSwitch() { return m_preAnalysisEvacuation; }
    DPreAnalysisEvacTime& PreAnalysisEvacuationTime() { return m_preAnalysisEvacuationTime; }
    CPreparationOptions& GetPreparation() { return m_preparation; }
    CFreeSpaceOptions& GetFreeSpace() { return m_freeSpace; }
    CDosingOptions& GetDosing() { return m_dosing; }
    CTemperatureOptions& GetTemperature() { return m_temperature; }
    CEquilibrationOptions& GetEquilibration() { return m_equilibration; }
    CTerminationOptions& GetTermination() { return m_termination; }
    GasDescription& ImportedDataGas() { return m_importedGas; }
    DTaskTemperature& ImportedDataTemperature() { return m_importedTemperature; }
    DManualFreespace& LegacyManualFreeSpace() { return m_legacyFreeSpace; }

private:
    void Construct();
    bool ReadOlderBody(std::istream& in, uint8_t version);
    bool IsOptionSet(int32_t key) const { return GetSubsetOptions().GetOption(key) != 0; }

    CStr m_description;
    DPreAnalysisEvacTime m_pretreatmentEvacuationTime;
    CChemStatPressureTable m_targets;
    int16_t m_preAnalysisEvacuation = 1;
    DPreAnalysisEvacTime m_preAnalysisEvacuationTime{1.0};
    CPreparationOptions m_preparation;
    CFreeSpaceOptions m_freeSpace;
    CDosingOptions m_dosing;
    CTemperatureOptions m_temperature;
    CEquilibrationOptions m_equilibration;
    CTerminationOptions m_termination;
    std::unique_ptr<CAnalysisCondAdsorptiveData> m_gas;
    GasDescription m_importedGas;
    DTaskTemperature m_importedTemperature;
    DManualFreespace m_legacyFreeSpace{20.0};
    std::vector<CStr> m_droppedTasks;
};
