#pragma once
// The summary report of a script sample's report list: summary variables
// (named statistics of recorded data) and sub-reports, each of which judges
// one formula over the variables against failure and warning limits and
// prints the result with a label, units and decimals.

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/CStr.h"
#include "scripts/CScrRptItem.h"
#include "scripts/CScrRpt.h"
#include "servicetests/CScrRptSummaryVar.h"

class CReportParamTable;
class CScrRptSummary;

class CScrSummarySubRpt : public CScrRptItem, public CScrShowIfBase {
public:
    static constexpr uint8_t CurrentVersion = 2;
    enum ELimit { FailLow = 0, WarnLow = 1, FailHigh = 2, WarnHigh = 3 };
    // The result code of FormatResult.
    enum ECode { NoLimits = 0, Passed = 1, Failed = 2, Warned = 3, NoData = 4 };

    CScrSummarySubRpt(uint32_t family, CScrRptSummary* summary, const CScrRecordingSets* recordings);
    // Every member but the copy counter (0); name and title get the copy
    // suffix with the source's counter.
    CScrSummarySubRpt(const CScrSummarySubRpt& other);
    CScrSummarySubRpt& operator=(const CScrSummarySubRpt&) = delete;

    void SetDefaults() override;
    uint32_t GetStreamSize() const override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    uint8_t GetVersion() const override { return CurrentVersion; }

    CStr GetName() const override { return m_title; }
    uint16_t GetItemKind() const override { return SummarySubReport; }
    bool IsShown(const CScrCollectedData* data) const override { return IsScriptItemShown(*this, data); }
    // The recording list and the collected data come from the definition
    // and the recorded table.
    CReportDataItemBase* Generate(CReportTypeData* parent, CReportModel& model, CReportDataItemBase* previous,
                                  const CScrRecordingSet* definition, CScrRowSource& recording,
                                  std::shared_ptr<CSampleLog> log, const CStr& reportTitle) override;
    void EvaluateOutcome(NamedFlagSet& out, const CScrRecordingSet* definition,
                         CScrRowSource& recording) const override;
    plat::Window* CreateView(plat::Window* parent, plat::Window* frame, const plat::Rect& rect,
                             const CScrRecordingSet* definition, CScrCollTableData* recording,
                             std::shared_ptr<CSampleLog> log) override;
    bool Edit(plat::Window* parent, const CScrRecordingSet* definition) override;
    bool EditWith(plat::Window* parent, const CScrRecordingSets* recordings);
    CReportDataItemBase* AddSettingsToReport(CReportTypeData* parent, CReportModel& model,
                                             CReportDataItemBase* previous) override;

    std::unique_ptr<CScrSummarySubRpt> Clone();
    // The sub-report over a recording list and collected data.
    CReportDataItemBase* GenerateWith(CReportTypeData* parent, CReportModel& model, CReportDataItemBase* previous,
                                      const CScrRecordingSets* recordings, CScrCollectedData* data);
    NamedFlagSet EvaluateWith(const CScrRecordingSets* recordings, CScrCollectedData* data) const;
    void GenerateRows(CReportParamTable& table, CSymExpressionContextScrFormula& context) const;
    // The parse and evaluation problems of the formula; empty when it can
    // be used.
    void CheckFormula(CSymExpressionContextScrFormula& context, CStr& out) const;
    // The status text and code of a value; appends the label and the value
    // cell to the lists.
    int FormatResult(double value, const CStr& label, std::vector<CStr>& labels, std::vector<CStr>& values) const;
    std::pair<CStr, int> EvaluateLimits(double value) const;
    CSymExpressionContextScrFormula MakeContext(const CScrRecordingSets* recordings, CScrCollectedData* data) const;

    uint32_t m_family;
    const CScrRecordingSets* m_recordings;
    uint32_t m_copyCounter = 0;
    CStr m_title;
    CStr m_name;
    CStr m_units;
    int16_t m_decimals = 9;
    CStr m_formula;
    int16_t m_limitOn[4] = {};
    CStr m_limitMessage[4];
    double m_limitValue[4] = {};
    CScrRptSummary* m_summary;
};

class CScrRptSummary : public CScrRpt {
public:
    static constexpr uint8_t CurrentVersion = 1;
    // The smallest stored variable and sub-report: a read checks the counts
    // against the bytes that are left.
    static constexpr uint64_t SmallestVariable = 40;
    static constexpr uint64_t SmallestSubReport = 100;

    explicit CScrRptSummary(uint32_t family);
    ~CScrRptSummary() override;

    void SetDefaults() override;
    uint32_t GetStreamSize() const override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    uint8_t GetVersion() const override { return CurrentVersion; }
    bool IsEditable() const override { return true; }

    CReportDataItemBase* AddSettingsToReport(CReportTypeData* parent, CReportModel& model,
                                             CReportDataItemBase* previous) override;
    std::unique_ptr<CScrRpt> Clone() const override;
    uint16_t GetReportKind() const override { return SummaryReport; }
    CStr GetName() const override { return m_name; }
    bool IsSelected() const override { return m_selected != 0; }
    void SetSelected(bool on) override { m_selected = on ? 1 : 0; }
    bool Edit(plat::Window* parent, const CScrRecordingSets* definitions) override;
    CReportDataItemBase* Generate(CReportTypeData* report, CReportModel& model, CReportDataItemBase* previous,
                                  const CScrRecordingSets* definitions, CScrCollectedData& data,
                                  std::shared_ptr<CSampleLog> log) override;
    bool HasShownItems(const CScrCollectedData& data) const override;
    ScrReportOutcome EvaluateOutcome(const CScrRecordingSets* definitions, CScrCollectedData& data) const override;
    uint16_t GetViewItemCount() const override { return uint16_t(m_subReports.size()); }
    CScrRptItem* GetViewItem(uint16_t index) const override
    {
        return index < m_subReports.size() ? m_subReports[index].get() : nullptr;
    }
    const CScrRecordingSet* GetViewRecording(const CScrRecordingSets* definitions) const override;

    uint32_t GetFamily() const { return m_family; }

    uint32_t m_family;
    CStr m_name;
    uint8_t m_selected = 1;
    std::vector<std::unique_ptr<CScrRptSummaryVar>> m_variables;
    std::vector<std::unique_ptr<CScrSummarySubRpt>> m_subReports;
};
