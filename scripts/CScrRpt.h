#pragma once
// The reports of a script sample's report list: the abstract report, the
// data report (a recording and an ordered list of report items) and the
// log report (the sample log as a report table). Each is a persistent,
// editable description that becomes a report of a report model after a
// run, and answers the pass and fail outcome of its items.

#include <cstdint>
#include <istream>
#include <memory>
#include <ostream>
#include <vector>

#include "foundation/CDataContainer.h"
#include "foundation/CStr.h"
#include "scripts/CScrCheckSummary.h"
#include "scripts/CScrRptItem.h"

namespace plat {
class Window;
struct Rect;
} // namespace plat
class CScrCollectedData;
class CScrRecordingSets;
class CScrRecordingSet;
class CReportTypeData;
class CReportModel;
class CReportDataItemBase;
class CSampleLog;
class CSampleBase;
class CMMFormDialog;
class CScrRptView;

// The outcome of one report: its name and the outcomes of its items.
using ScrReportOutcome = SScrCheckResult;

class CScrRpt : public CDataContainer {
public:
    enum EKind : uint16_t { LogReport = 0, DataReport = 1, SummaryReport = 2 };

    bool IsEditable() const override { return false; }
    virtual CReportDataItemBase* AddSettingsToReport(CReportTypeData* parent, CReportModel& model,
                                                     CReportDataItemBase* previous) = 0;

    virtual std::unique_ptr<CScrRpt> Clone() const = 0;
    virtual uint16_t GetReportKind() const = 0;
    virtual CStr GetName() const = 0;
    virtual bool IsSelected() const = 0;
    virtual void SetSelected(bool on) = 0;
    // The report's editor; the base has none.
    virtual bool Edit(plat::Window* /*parent*/, const CScrRecordingSets* /*definitions*/) { return false; }
    // The live view of the report while a run lasts (owned by the caller).
    virtual std::unique_ptr<CScrRptView> CreateView(plat::Window* parent, const plat::Rect& rect,
                                                          const CScrRecordingSets* definitions,
                                                          CScrCollectedData* data,
                                                          std::weak_ptr<CSampleBase> sample);
    virtual CReportDataItemBase* Generate(CReportTypeData* report, CReportModel& model, CReportDataItemBase* previous,
                                          const CScrRecordingSets* definitions, CScrCollectedData& data,
                                          std::shared_ptr<CSampleLog> log) = 0;
    virtual bool HasShownItems(const CScrCollectedData& data) const = 0;
    virtual ScrReportOutcome EvaluateOutcome(const CScrRecordingSets* definitions, CScrCollectedData& data) const = 0;
    // The items the live view lists, and the recording it shows them over
    // (none: the view shows nothing).
    virtual uint16_t GetViewItemCount() const { return 0; }
    virtual CScrRptItem* GetViewItem(uint16_t /*index*/) const { return nullptr; }
    virtual const CScrRecordingSet* GetViewRecording(const CScrRecordingSets* /*definitions*/) const
    {
        return nullptr;
    }
};

// Makes the report of a stored kind (0 log, 1 data, 2 summary when a maker
// is set); none for another kind.
std::unique_ptr<CScrRpt> MakeScriptReport(uint16_t kind, uint32_t family);
using ScrSummaryReportMaker = std::function<std::unique_ptr<CScrRpt>(uint32_t family)>;
void SetScriptSummaryReportMaker(ScrSummaryReportMaker maker);

class CScrRptData : public CScrRpt {
public:
    static constexpr uint8_t CurrentVersion = 2;

    explicit CScrRptData(uint32_t family);
    // A deep copy through the report's stream.
    CScrRptData(const CScrRptData& other);
    ~CScrRptData() override;

    void SetDefaults() override;
    uint32_t GetStreamSize() const override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    uint8_t GetVersion() const override { return CurrentVersion; }
    bool IsEditable() const override { return true; }
    CReportDataItemBase* AddSettingsToReport(CReportTypeData* parent, CReportModel& model,
                                             CReportDataItemBase* previous) override;

    std::unique_ptr<CScrRpt> Clone() const override { return std::make_unique<CScrRptData>(*this); }
    uint16_t GetReportKind() const override { return DataReport; }
    CStr GetName() const override { return m_name; }
    bool IsSelected() const override { return m_selected != 0; }
    void SetSelected(bool on) override { m_selected = on ? 1 : 0; }
    bool Edit(plat::Window* parent, const CScrRecordingSets* definitions) override;
    CReportDataItemBase* Generate(CReportTypeData* report, CReportModel& model, CReportDataItemBase* previous,
                                  const CScrRecordingSets* definitions, CScrCollectedData& data,
                                  std::shared_ptr<CSampleLog> log) override;
    bool HasShownItems(const CScrCollectedData& data) const override;
    ScrReportOutcome EvaluateOutcome(const CScrRecordingSets* definitions, CScrCollectedData& data) const override;
    uint16_t GetViewItemCount() const override { return GetItemCount(); }
    CScrRptItem* GetViewItem(uint16_t index) const override { return GetItemAt(index); }
    const CScrRecordingSet* GetViewRecording(const CScrRecordingSets* definitions) const override;

    // The report over given rows of its recording (none or no rows: the
    // error text 2210); data decides which items are shown.
    CReportDataItemBase* GenerateFromRows(CReportTypeData* report, CReportModel& model,
                                          CReportDataItemBase* previous, const CScrRecordingSet* definition,
                                          CScrRowSource* rows, const CScrCollectedData* data,
                                          std::shared_ptr<CSampleLog> log);

    // Items: an index past the count does nothing.
    void InsertItemAt(std::unique_ptr<CScrRptItem> item, uint16_t index);
    void RemoveItemAt(uint16_t index);
    void SwapItems(uint16_t a, uint16_t b);
    uint16_t GetItemCount() const { return uint16_t(m_items.size()); }
    CScrRptItem* GetItemAt(uint16_t index) const { return index < m_items.size() ? m_items[index].get() : nullptr; }
    uint32_t GetFamily() const { return m_family; }

    uint32_t m_family;
    CStr m_name;
    CStr m_recordingName;
    uint16_t m_selected = 1;

private:
    std::vector<std::unique_ptr<CScrRptItem>> m_items;
};

class CScrRptLog : public CScrRpt {
public:
    static constexpr uint8_t CurrentVersion = 2;

    CScrRptLog() { SetDefaults(); }
    CScrRptLog(const CScrRptLog& other) = default;

    void SetDefaults() override;
    uint32_t GetStreamSize() const override { return uint32_t(m_name.GetStreamSize()) + 3; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    uint8_t GetVersion() const override { return CurrentVersion; }
    CReportDataItemBase* AddSettingsToReport(CReportTypeData* parent, CReportModel& model,
                                             CReportDataItemBase* previous) override;

    std::unique_ptr<CScrRpt> Clone() const override { return std::make_unique<CScrRptLog>(*this); }
    uint16_t GetReportKind() const override { return LogReport; }
    CStr GetName() const override { return m_name; }
    bool IsSelected() const override { return m_selected != 0; }
    void SetSelected(bool on) override { m_selected = on ? 1 : 0; }
    CReportDataItemBase* Generate(CReportTypeData* report, CReportModel& model, CReportDataItemBase* previous,
                                  const CScrRecordingSets* definitions, CScrCollectedData& data,
                                  std::shared_ptr<CSampleLog> log) override;
    bool HasShownItems(const CScrCollectedData&) const override { return true; }
    ScrReportOutcome EvaluateOutcome(const CScrRecordingSets*, CScrCollectedData&) const override
    {
        return ScrReportOutcome();
    }
    // The live view of the sample log (a CScrRptLogView).
    std::unique_ptr<plat::Window> CreateLogView(plat::Window* parent, plat::Window* pane, const plat::Rect& rect,
                                                std::weak_ptr<CSampleBase> sample);

    CStr m_name;
    uint16_t m_selected = 1;
};

// The text of a report error: "Error:" + the text + " :  " + the name.
CStr ScriptReportErrorText(int textId, const CStr& name);
