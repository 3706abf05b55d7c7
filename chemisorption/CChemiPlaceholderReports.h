#pragma once
// The script-defined report type (subset 519, kind 1008) of the
// chemisorption report list, in its least form: it holds its row's numbers,
// offers no sub-report and no editor, and keeps whatever record a sample
// file holds for it, version byte and body, so that saving the sample
// writes it back unchanged. The full type takes its place and its record.

#include <string>

#include "chemisorption/CChemStatReportType.h"

class CChemiKeptRecordReportType : public CChemStatReportType {
public:
    // A new record: this version byte and no body.
    static constexpr uint8_t FreshVersion = 1;

    using CChemStatReportType::CChemStatReportType;

    void SetDefaults() override;
    uint32_t GetStreamSize() const override { return uint32_t(1 + m_body.size()); }
    uint8_t GetVersion() const override { return m_keptVersion; }
    bool AcceptsVersion(uint8_t) const override { return true; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    int GetReportCount() const override { return 0; }
    CStr GetErrorTitle() const override { return GetName(); }

    const std::string& GetKeptBody() const { return m_body; }

private:
    uint8_t m_keptVersion = FreshVersion;
    std::string m_body;
};

namespace NStaticChemi {

class CUDRType : public CChemiKeptRecordReportType {
public:
    static constexpr uint16_t SubsetId = 519;
    static constexpr uint16_t KindCode = 1008;

    explicit CUDRType(CCoordSubset* parent);
    CUDRType(Hub* hub, const CFileSpec& file, int mode);

    uint16_t GetSubsetId() const override { return SubsetId; }
    int GetTypeTextId() const override { return 13040; }
    uint16_t GetReportId() const override { return KindCode; }
    void GetName(CStr& out) const override { out = CStr(13452); }
    CReportTypeBase* CreateNew(CCoordSubset* parent) const override { return new CUDRType(parent); }
    CStr GetReportClassText() const override { return CStr(u"ScriptReportType"); }
};

} // namespace NStaticChemi
