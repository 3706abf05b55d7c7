#pragma once
// The sample information of a script sample (subset 1051): the common
// sample information and the sample log handed to it by its document.

#include <cstdint>
#include <memory>

#include "samples/CSampleInformationBase.h"

class CSampleLog;

class CScrSampleInfo : public CSampleInformationBase {
public:
    CScrSampleInfo(uint32_t family, CCoordSubset* document);
    ~CScrSampleInfo() override;

    uint16_t GetSubsetId() const override { return 1051; }
    uint32_t GetFamily() const { return m_family; }
    void SetSampleLog(std::shared_ptr<CSampleLog> log) { m_log = std::move(log); }
    const std::shared_ptr<CSampleLog>& GetSampleLog() const { return m_log; }

private:
    uint32_t m_family;
    std::shared_ptr<CSampleLog> m_log;
};
