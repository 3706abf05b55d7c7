#pragma once
// The flow task (kind 3: a gas flows over the sample for a time) and the
// soak task (kind 4: the sample is held in a gas for a time above a
// minimum pressure).
//
// Flow, after the task base: duration f64 minutes, flow rate f64, flow
// switch i16 (task versions 1 to 4: u16 minutes; 3 and 4 also the rate).
// Soak, after the task base: duration f64 minutes, minimum pressure f64
// (version 1: i16 mmHg only; 2 and 3: u16 minutes).

#include "chemisorption/editors/ChemiFields.h"
#include "chemisorption/editors/CTaskBaseEditor.h"

class FlowTask : public CTaskBase {
public:
    static constexpr int TemplateId = 13024;

    explicit FlowTask(CCoordSubset* owner);
    FlowTask(const FlowTask& other, CCoordSubset* owner);

    void SetDefaults() override;
    uint32_t GetStreamSize() const override { return CTaskBase::GetStreamSize() + 18; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    uint16_t GetTaskKind() const override { return TaskFlow; }
    void GetTaskName(CStr& out) const override { out = CachedTaskText(13151); }
    void GetTaskAbbreviation(CStr& out) const override { out = CachedTaskText(13152); }
    CTaskBase* Clone(CCoordSubset* owner) const override { return new FlowTask(*this, owner); }
    void Describe(CStr& out) const override;
    uint16_t Edit(const STaskEditArgs& args) override;
    void FillTableRow(STaskTableRow& row) const override;
    CReportDataItemBase* AddTaskToReport(int index, CReportTypeData* report, CReportModel& model,
                                         CReportDataItemBase* previous, void* exportOptions) const override;
    bool IsGasAcceptable(const CStr& gasText) const override;
    CStr GetListRowText() const override;

    // The adsorptive file a gas description names in the adsorptive folder;
    // empty for a description that is no plain file name (a path separator,
    // "." or "..").
    static CFileSpec GasFileFor(const CStr& description);

    DFlowRate& FlowRate() { return m_flowRate; }
    DTaskDuration& Duration() { return m_duration; }
    int16_t& FlowSwitch() { return m_flowSwitch; }

private:
    DFlowRate m_flowRate;
    DTaskDuration m_duration;
    int16_t m_flowSwitch = 0;
};

class SoakTask : public CTaskBase {
public:
    static constexpr int TemplateId = 13023;

    explicit SoakTask(CCoordSubset* owner);
    SoakTask(const SoakTask& other, CCoordSubset* owner);

    void SetDefaults() override;
    uint32_t GetStreamSize() const override { return CTaskBase::GetStreamSize() + 16; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    uint16_t GetTaskKind() const override { return TaskSoak; }
    void GetTaskName(CStr& out) const override { out = CachedTaskText(13143); }
    void GetTaskAbbreviation(CStr& out) const override { out = CachedTaskText(13144); }
    CTaskBase* Clone(CCoordSubset* owner) const override { return new SoakTask(*this, owner); }
    void Describe(CStr& out) const override;
    uint16_t Edit(const STaskEditArgs& args) override;
    void FillTableRow(STaskTableRow& row) const override;
    CReportDataItemBase* AddTaskToReport(int index, CReportTypeData* report, CReportModel& model,
                                         CReportDataItemBase* previous, void* exportOptions) const override;
    bool IsGasAcceptable(const CStr& gasText) const override { return !IsRestrictedGas(gasText); }
    CStr GetListRowText() const override;

    DTaskDuration& Duration() { return m_duration; }
    DPressureMin& MinimumPressure() { return m_minimumPressure; }

private:
    DTaskDuration m_duration;
    DPressureMin m_minimumPressure;
};

// The flow and soak dialogs: OK asks text 13119 when a flow or soak
// neighbour runs under another gas.
class CFlowSoakEditorBase : public CTaskBaseEditor {
public:
    CFlowSoakEditorBase(int templateId, CTaskBase& task, const STaskEditArgs& args);
    bool CanClose() override;

private:
    STaskEditArgs m_args;
};

class FlowTaskEditor : public CFlowSoakEditorBase {
public:
    FlowTaskEditor(FlowTask& task, const STaskEditArgs& args);
    bool OnInitDialog() override;

private:
    FlowTask& m_flow;
};

class SoakTaskEditor : public CFlowSoakEditorBase {
public:
    SoakTaskEditor(SoakTask& task, const STaskEditArgs& args);
    bool OnInitDialog() override;
    // Text 13148 with the minimum pressure and 30 above it (control 117).
    void UpdatePressureNote();

private:
    SoakTask& m_soak;
};
