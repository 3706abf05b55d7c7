#pragma once
// The pretreatment of a chemisorption sample: its switch, its gas (a child
// subset of the conditions, stored with them), its evacuation (hours) and
// the ordered task list with its own switch.
//
// Record, version 1: pretreatment switch i16, evacuation record, task-list
// switch i16, task-list record.

#include <memory>
#include <vector>

#include "chemisorption/conditions/CEvacuationOptions.h"
#include "chemisorption/conditions/CTaskBase.h"
#include "foundation/CDataContainer.h"

class CPrepBackfillAdsorptiveData;

class CPreparationOptions : public CDataContainer, public CLinkSubsetOptions {
public:
    explicit CPreparationOptions(CCoordSubset* owner);
    ~CPreparationOptions() override;

    void SetDefaults() override;
    uint32_t GetStreamSize() const override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    uint8_t GetVersion() const override { return 1; }
    void* AddReportSection(void* report, void* model, void* previous) override;

    CPrepBackfillAdsorptiveData& GetGas() { return *m_gas; }
    CEvacuationOptions& GetEvacuation() { return m_evacuation; }
    int16_t& PretreatmentSwitch() { return m_pretreatmentSwitch; }
    int16_t& TaskListSwitch() { return m_taskListSwitch; }
    CTaskList& GetTaskList() { return m_tasks; }
    // Older conditions: the gas of the adsorptive file whose attribute 6 is
    // the name (the defaults when there is none).
    void SetGasFromName(const CStr& name);
    // Older conditions: the pretreatment part of a protocol (the tasks
    // before its analysis task; the first evacuation gives the evacuation
    // settings). Answers the names of the tasks after the analysis task,
    // which are dropped.
    std::vector<CStr> ImportTaskList(const CTaskList& protocol);

private:
    int16_t m_pretreatmentSwitch = 1;
    std::unique_ptr<CPrepBackfillAdsorptiveData> m_gas;
    CEvacuationOptions m_evacuation;
    int16_t m_taskListSwitch = 1;
    CTaskList m_tasks;
};

// The catalogue of task prototypes, filled (evacuation, flow, leak test,
// soak at their defaults) when it is still empty.
CTaskList& GetFilledTaskCatalogue();
