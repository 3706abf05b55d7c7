#pragma once
// The report options of a script sample: the list of script reports (a
// 16-bit count, then the reports) and the recording sets of the sample's
// script, which the reports are made over. A child of a script sample, or
// the root of a report-options file.

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/CCoordSubset.h"
#include "servicetests/CScrRpt.h"

class CScrRecordingSets;

class CScrReportOpt : public CCoordSubset {
public:
    static constexpr uint8_t RecordVersion = 1;

    CScrReportOpt(uint32_t family, CCoordSubset* parent);
    ~CScrReportOpt() override;

    uint16_t GetSubsetId() const override { return m_family == 1 ? 1622 : 1053; }

    void SetDefaults() override { m_reports.clear(); }
    uint32_t GetStreamSize() const override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    uint8_t GetVersion() const override { return RecordVersion; }

    // The report list keeps no segment of its own: nothing to release; 1.
    int ReleaseSegment(CSubsetFile* file);
    // The report selection; true when the user confirmed it.
    bool SelectReports(void* parentWindow);

    void SetRecordingSets(CScrRecordingSets* sets) { m_sets = sets; }
    CScrRecordingSets* GetRecordingSets() const { return m_sets; }
    std::vector<std::unique_ptr<CScrRpt>>& GetReports() { return m_reports; }
    int CountSelected() const;

private:
    uint32_t m_family;
    CScrRecordingSets* m_sets = nullptr;
    std::vector<std::unique_ptr<CScrRpt>> m_reports;
};
