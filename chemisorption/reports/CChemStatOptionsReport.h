#pragma once
// The options report of a chemisorption sample (subset 510, kind 1002):
// one sub-report that the sample writes itself, a title and the settings
// tables of its collected data. The type has no options of its own.
//
// Record, version 3: the version byte alone. Versions 0 to 2 begin with an
// old plot record; versions 0 and 1 then hold a u16 byte count and that
// many bytes. All of it is read and dropped.

#include "chemisorption/reports/CChemStatReportType.h"

class CChemStatOptionsReport : public CChemStatReportType {
public:
    static constexpr uint16_t SubsetId = 510;
    static constexpr uint16_t KindCode = 1002;
    static constexpr uint8_t Version = 3;

    explicit CChemStatOptionsReport(CCoordSubset* parent);
    CChemStatOptionsReport(Hub* hub, const CFileSpec& file, int mode);

    uint16_t GetSubsetId() const override { return SubsetId; }
    void SetDefaults() override {}
    uint32_t GetStreamSize() const override { return 1; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override { return bool(out); }
    uint8_t GetVersion() const override { return Version; }

    int GetTypeTextId() const override { return 0; }
    uint16_t GetReportId() const override { return KindCode; }
    void GetName(CStr& out) const override { out = CStr(13282); }
    CReportTypeBase* CreateNew(CCoordSubset* parent) const override { return new CChemStatOptionsReport(parent); }
    CStr GetReportClassText() const override { return CStr(u"OptionsReportType"); }
    CStr GetErrorTitle() const override { return CStr(3039); }
    int IsReportKind() const override { return 0; }
    int GetReportCount() const override { return 1; }
    bool InitReport(const CADList& list) override;
    CReportDataItemBase* GenerateSubReport(int index, CChemStatSample* sample, CReportTypeData& report,
                                           const CADList& list, CReportModel& model,
                                           CReportDataItemBase* previous) override;
};
