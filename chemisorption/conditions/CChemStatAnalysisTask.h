#pragma once
// The analysis step of the task lists of older conditions (kind 5): the
// targets, tolerances, dosing, equilibration, free-space and evacuation
// settings of the analysis. It is only read (to convert older conditions);
// it writes nothing and has no editor.

#include "chemisorption/conditions/CChemStatPressureTable.h"
#include "chemisorption/conditions/CEquilibrationOptions.h"
#include "chemisorption/conditions/CEvacuationOptions.h"
#include "chemisorption/conditions/CFreeSpaceOptions.h"
#include "chemisorption/conditions/CTaskBase.h"

// The low-pressure dose option of the older analysis task: version 2,
// setting i16, dose amount f64, dose delay u16. Read only.
class LowPressure : public CDataContainer {
public:
    LowPressure() { SetDefaults(); }
    void SetDefaults() override;
    uint32_t GetStreamSize() const override { return 0; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream&) const override { return false; }
    bool Write(std::ostream&) const override { return false; }
    uint8_t GetVersion() const override { return 2; }

    int16_t setting = 10;
    DDoseAmount doseAmount;
    uint16_t doseDelay = 10;
};

class CChemStatAnalysisTask : public CTaskBase {
public:
    static constexpr uint8_t TaskVersion = 4;

    explicit CChemStatAnalysisTask(CCoordSubset* owner);
    CChemStatAnalysisTask(const CChemStatAnalysisTask& other, CCoordSubset* owner);

    void SetDefaults() override;
    uint32_t GetStreamSize() const override { return 0; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override { return bool(out); }
    bool Write(std::ostream& out) const override { return bool(out); }
    uint8_t GetVersion() const override { return TaskVersion; }

    uint16_t GetTaskKind() const override { return TaskAnalysis; }
    void GetTaskName(CStr& out) const override { out = CachedTaskText(13169); }
    void GetTaskAbbreviation(CStr& out) const override { out = CachedTaskText(13170); }
    CTaskBase* Clone(CCoordSubset* owner) const override { return new CChemStatAnalysisTask(*this, owner); }
    void FormatListRow(CMMListBoxBase&, int) const override {}
    void Describe(CStr& out) const override;
    uint16_t Edit(const STaskEditArgs&) override { return 0; }
    void FillTableRow(STaskTableRow& row) const override;
    CReportDataItemBase* AddTaskToReport(int, CReportTypeData*, CReportModel&, CReportDataItemBase* previous,
                                         void*) const override
    {
        return previous;
    }
    int16_t GetTaskNumber() const override { return 1; }
    CStr GetListRowText() const override { return CStr(); }

    CFreeSpaceOptions freeSpace;
    LowPressure lowPressure;
    CChemStatPressureTable targets;
    DRelPressTolerance relativeTolerance;
    DAbsPressTolerance absoluteTolerance;
    int16_t maxVolumeSwitch = 0;
    DMaxVolumeInc maxVolumeIncrement;
    CEquilibrationOptions::SEntry equilibration[CEquilibrationOptions::MaxEntries];
    int16_t equilibrationCount = 1;
    int16_t summarySwitch = 0;
    CEvacuationOptions evacuation;
};
