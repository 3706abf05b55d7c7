#pragma once
// A script report of a script sample's report list: its name and whether
// the user selected it. The report kinds (table, graph, statistics) derive
// from it and do the generating and checking.

#include <cstdint>
#include <istream>
#include <memory>
#include <ostream>

#include "foundation/CStr.h"
#include "scripts/CScrCheckSummary.h"

class CScrCollectedData;
class CScrRecordingSets;
class CReportTypeData;
class CReportModel;
class CSampleLog;

class CScrRpt {
public:
    CScrRpt() = default;
    explicit CScrRpt(const CStr& name, bool selected = false) : m_name(name), m_selected(selected) {}
    virtual ~CScrRpt() = default;

    const CStr& GetName() const { return m_name; }
    void SetName(const CStr& name) { m_name = name; }
    virtual bool IsSelected() const { return m_selected; }
    void SetSelected(bool on) { m_selected = on; }
    // Whether the report can be made from the given collected data.
    virtual bool CanReport(const CScrCollectedData& /*data*/) const { return true; }
    // The limit checks of the report over the collected data, titled with
    // its name; without elements it counts as not tested.
    virtual SScrCheckResult GetCheckResult(const CScrRecordingSets* /*sets*/, const CScrCollectedData& /*data*/) const
    {
        SScrCheckResult result;
        result.title = m_name;
        return result;
    }
    // Generates the report's contents into the report.
    virtual void Generate(CReportTypeData* /*report*/, CReportModel& /*model*/, int /*flags*/,
                          const CScrRecordingSets* /*sets*/, CScrCollectedData& /*data*/,
                          std::shared_ptr<CSampleLog> /*log*/)
    {
    }

    uint32_t GetStreamSize() const { return uint32_t(m_name.GetStreamSize()) + 1; }
    bool Read(std::istream& in);
    bool Write(std::ostream& out) const;

private:
    CStr m_name;
    bool m_selected = false;
};
