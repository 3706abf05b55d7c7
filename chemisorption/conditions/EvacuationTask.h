#pragma once
// The evacuation task (kind 1): the task base followed by an evacuation
// record, its time kept in minutes. Task versions 1 to 3 hold an inline
// block in place of the record.

#include "chemisorption/conditions/CEvacuationOptions.h"
#include "chemisorption/editors/CTaskBaseEditor.h"

class EvacuationTask : public CTaskBase {
public:
    static constexpr int TemplateId = 13026;

    explicit EvacuationTask(CCoordSubset* owner);
    EvacuationTask(const EvacuationTask& other, CCoordSubset* owner);
    // The task base at its defaults (gas texts 3277 and 3278) with a copy of
    // the given evacuation settings.
    EvacuationTask(const CEvacuationOptions& options, CCoordSubset* owner);

    void SetDefaults() override;
    uint32_t GetStreamSize() const override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    uint16_t GetTaskKind() const override { return TaskEvacuation; }
    void GetTaskName(CStr& out) const override { out = CachedTaskText(13160); }
    void GetTaskAbbreviation(CStr& out) const override { out = CachedTaskText(13161); }
    CTaskBase* Clone(CCoordSubset* owner) const override { return new EvacuationTask(*this, owner); }
    void Describe(CStr& out) const override;
    uint16_t Edit(const STaskEditArgs& args) override;
    void FillTableRow(STaskTableRow& row) const override;
    CReportDataItemBase* AddTaskToReport(int index, CReportTypeData* report, CReportModel& model,
                                         CReportDataItemBase* previous, void* exportOptions) const override;
    CStr GetListRowText() const override;

    CEvacuationOptions& Options() { return m_options; }
    const CEvacuationOptions& Options() const { return m_options; }
    // The evacuation time in whole minutes.
    uint32_t GetWholeMinutes() const { return m_options.GetTimeMilliseconds() / 60000; }

private:
    CEvacuationOptions m_options;
};

class EvacuationTaskEditor : public CTaskBaseEditor {
public:
    EvacuationTaskEditor(EvacuationTask& task, const STaskEditArgs& args);
    bool OnInitDialog() override;
    CEvacuationSubEditor* GetSubEditor() const { return m_sub; }

private:
    CEvacuationSubEditor* m_sub = nullptr;
};
