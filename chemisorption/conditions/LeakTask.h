#pragma once
// The leak test (kind 2): the task base followed by the allowed leak rate
// (f64; task version 2 stored it 1000 times larger, version 1 as a whole
// 16-bit number of the same larger unit).

#include "chemisorption/editors/CTaskBaseEditor.h"

class LeakTask : public CTaskBase {
public:
    static constexpr int TemplateId = 13025;

    explicit LeakTask(CCoordSubset* owner);
    LeakTask(const LeakTask& other, CCoordSubset* owner);

    void SetDefaults() override;
    uint32_t GetStreamSize() const override { return CTaskBase::GetStreamSize() + 8; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    uint16_t GetTaskKind() const override { return TaskLeak; }
    void GetTaskName(CStr& out) const override { out = CachedTaskText(13157); }
    void GetTaskAbbreviation(CStr& out) const override { out = CachedTaskText(13158); }
    CTaskBase* Clone(CCoordSubset* owner) const override { return new LeakTask(*this, owner); }
    void Describe(CStr& out) const override;
    uint16_t Edit(const STaskEditArgs& args) override;
    void FillTableRow(STaskTableRow& row) const override;
    CReportDataItemBase* AddTaskToReport(int index, CReportTypeData* report, CReportModel& model,
                                         CReportDataItemBase* previous, void* exportOptions) const override;
    CStr GetListRowText() const override;

    // The value the unit is sent: the rate × 1000 with option 4115.
    double GetLeakValue() const;
    DLeakOutgasRate& LeakRate() { return m_leakRate; }
    DLeakOutgasRate GetLeakRate() const { return m_leakRate; }

private:
    DLeakOutgasRate m_leakRate;
};

class LeakTaskEditor : public CTaskBaseEditor {
public:
    static constexpr int NotAfterEvacuationQuestionId = 13114;
    LeakTaskEditor(LeakTask& task, const STaskEditArgs& args);
    bool CanClose() override;

private:
    uint16_t m_previousKind;
    uint16_t m_nextKind;
};
