#pragma once
// The sample information of a script sample (subset 1051): the common
// sample information ("Test" and "Operator" as the first two prompts, the
// short code that begins the names of new result files), the sample log
// handed to it by its document, and two fields of the scheduled
// diagnostics: whether a scheduled run asks the operator first (confirm)
// and a number. Records of a base version before 16 have neither and read
// confirm 0 and number 60.

#include <cstdint>
#include <memory>

#include "samples/CSampleInformationBase.h"

class CSampleLog;

class CScrSampleInfo : public CSampleInformationBase {
public:
    static constexpr uint16_t DefaultNumber = 60;
    static constexpr int FormTemplateId = 1121;
    static constexpr int TextInfoTitle = 1821;

    CScrSampleInfo(uint32_t family, CCoordSubset* document);
    ~CScrSampleInfo() override;

    uint16_t GetSubsetId() const override { return 1051; }
    uint32_t GetFamily() const { return m_family; }
    void SetSampleLog(std::shared_ptr<CSampleLog> log) { m_log = std::move(log); }
    const std::shared_ptr<CSampleLog>& GetSampleLog() const { return m_log; }

    void SetDefaults() override;
    uint32_t GetStreamSize() const override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    // The two-row table that heads the sample's reports: prompt 1 and
    // description 1, and prompt 2 and description 2 when prompt 2 is used.
    CReportDataItemBase* AddInfoTable(CReportTypeData* report, CReportDataItemBase* previous, CReportModel& model);
    uint16_t m_confirm = 0;
    uint16_t m_number = DefaultNumber;

private:
    uint32_t m_family;
    std::shared_ptr<CSampleLog> m_log;
};
