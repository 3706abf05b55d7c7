#pragma once
// The sample information of a chemisorption sample, method or default
// sample (subset 500): the common sample information with the table of
// the sample's active metals, and a shared reference to the sample's log.
//
// Record, version 19: the common body, the extension level (u8, 2), the
// metal table record. Versions 15 to 17 carry a mass block after the
// extension level (i32 mass mode, first and second mass, a dropped f64).

#include <memory>

#include <pugixml.hpp>

#include "chemisorption/documents/Metal.h"
#include "samples/CSampleInformationBase.h"

class CSampleLog;

class CChemStatSampleInfo : public CSampleInformationBase {
public:
    static constexpr uint16_t SubsetId = 500;
    static constexpr uint8_t ExtensionLevel = 2;

    explicit CChemStatSampleInfo(CCoordSubset* parent);

    uint16_t GetSubsetId() const override { return SubsetId; }
    virtual uint8_t GetExtensionLevel() const { return ExtensionLevel; }

    void SetDefaults() override;
    uint32_t GetStreamSize() const override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    // The common part, then the metal table below it.
    void* AddReportSection(void* context, void* model, void* previous) override;

    MetalTable& GetMetalTable() { return m_metals; }
    const MetalTable& GetMetalTable() const { return m_metals; }
    std::shared_ptr<CSampleLog> GetSampleLog() const { return m_log; }
    void SetSampleLog(std::shared_ptr<CSampleLog> log) { m_log = std::move(log); }

    // Adds the prompts, answers, comment and mass to "sampleInformation"
    // under the document element.
    void ExportXml(pugi::xml_node root) const;

private:
    std::shared_ptr<CSampleLog> m_log;
    MetalTable m_metals;
};
