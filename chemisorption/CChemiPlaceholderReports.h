#pragma once
// The Langmuir (subset 515, kind 1004) and Temkin (517, 1006) report types
// of the chemisorption report list, in their least form: each holds its
// row's numbers, offers no sub-report and no editor, and keeps whatever
// record a sample file holds for it, version byte and body, so that saving
// the sample writes it back unchanged. The full types take their place and
// their records.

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

class CChemiLangmuirReportType : public CChemiKeptRecordReportType {
public:
    static constexpr uint16_t SubsetId = 515;
    static constexpr uint16_t KindCode = 1004;

    explicit CChemiLangmuirReportType(CCoordSubset* parent);
    CChemiLangmuirReportType(Hub* hub, const CFileSpec& file, int mode);

    uint16_t GetSubsetId() const override { return SubsetId; }
    int GetTypeTextId() const override { return 13035; }
    uint16_t GetReportId() const override { return KindCode; }
    void GetName(CStr& out) const override { out = CStr(5131); }
    CReportTypeBase* CreateNew(CCoordSubset* parent) const override { return new CChemiLangmuirReportType(parent); }
    CStr GetReportClassText() const override { return CStr(u"LangmuirReportType"); }
};

class CChemiTemkinReportType : public CChemiKeptRecordReportType {
public:
    static constexpr uint16_t SubsetId = 517;
    static constexpr uint16_t KindCode = 1006;

    explicit CChemiTemkinReportType(CCoordSubset* parent);
    CChemiTemkinReportType(Hub* hub, const CFileSpec& file, int mode);

    uint16_t GetSubsetId() const override { return SubsetId; }
    int GetTypeTextId() const override { return 13037; }
    uint16_t GetReportId() const override { return KindCode; }
    void GetName(CStr& out) const override { out = CStr(7241); }
    CReportTypeBase* CreateNew(CCoordSubset* parent) const override { return new CChemiTemkinReportType(parent); }
    CStr GetReportClassText() const override { return CStr(u"TemkinReportType"); }
};
