#pragma once
// The report options of a chemisorption sample (subset 503; also the root
// of its own "*.RPO" file): the common report options with the filler rod
// of the sample tube, the renumbering of report kinds of old files, and
// the metal table that old files kept here.
//
// Record, version 7: the common body, filler rod flag i16, inside diameter
// f64. Versions 1 to 6 hold a metal table record after the common body
// (read, never written); versions below 5 have no flag (0), below 6 no
// diameter (3.0).

#include <functional>
#include <memory>

#include <pugixml.hpp>

#include "adsorptives/ChemiQuantities.h"
#include "samples/CReportOptionsBase.h"

class MetalTable;
class CReportParamTable;

class CChemStatROSubset : public CReportOptionsBase {
public:
    static constexpr uint16_t SubsetId = 503;
    static constexpr uint8_t Version = 7;

    CChemStatROSubset(const CReportListBase& reportList, CCoordSubset* parent);
    CChemStatROSubset(Hub* hub, const CFileSpec& file, int mode, const CReportListBase& reportList);
    ~CChemStatROSubset() override;

    uint16_t GetSubsetId() const override { return SubsetId; }
    int WriteToFile(CSubsetFile* file) override;
    void OnUpgrade() override;

    void SetDefaults() override;
    uint32_t GetStreamSize() const override { return CReportOptionsBase::GetStreamSize() + 10; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    uint8_t GetVersion() const override { return Version; }

    bool UsesFillerRod() const { return m_useFillerRod != 0; }
    int16_t& UseFillerRod() { return m_useFillerRod; }
    DInsideDiameterOfFillerRod& FillerRodDiameter() { return m_diameter; }
    const DInsideDiameterOfFillerRod& GetFillerRodDiameter() const { return m_diameter; }
    // The metal table of an old file, or null.
    MetalTable* GetLegacyMetalTable() const { return m_legacyMetals.get(); }

    // The isotherm (1000) and difference (1001) types add their options.
    void WriteReportOptionsXml(pugi::xml_node parent, int context);
    static void WriteOptionXml(pugi::xml_node parent, const char* name, int16_t value);

protected:
    void Construct(const CReportListBase& reportList);

private:
    int16_t m_useFillerRod = 1;
    DInsideDiameterOfFillerRod m_diameter;
    std::unique_ptr<MetalTable> m_legacyMetals;
};

class CChemStatReportOptions : public CChemStatROSubset {
public:
    static constexpr int EditorTemplateId = 5110;

    CChemStatReportOptions(const CReportListBase& reportList, CCoordSubset* parent);
    CChemStatReportOptions(Hub* hub, const CFileSpec& file, int mode, const CReportListBase& reportList);

    // Opens the options editor (template 5110) in the given container;
    // 0 when the template or the editor cannot be made.
    uint16_t Edit(void* parent) override;
    void AddOptionRows(CReportParamTable& table) override;

    // The report-options editor that Edit opens (it comes with the
    // chemisorption report-options editors).
    using EditorOpener = std::function<bool(CChemStatReportOptions& options, void* parent)>;
    static void SetEditorOpener(EditorOpener opener) { Opener() = std::move(opener); }

private:
    static EditorOpener& Opener();
};

// The subset factory's creator of id 503: stand-alone report options on
// the file subsystem's hub with the report list of file type 501.
CCoordSubset* CreateChemStatReportOptions(const CFileSpec& file, int mode);
