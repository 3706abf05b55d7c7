#pragma once
// The log report of a chemisorption sample (subset 323, kind 1003): the
// sample log's time-stamped entries and comments as one table. The type has
// no options and no editor.
//
// Record, version 2: the version byte alone. Version 1 carries an old
// report record (two texts and eight bytes) after the version byte; it is
// read and dropped.

#include "chemisorption/reports/CChemStatReportType.h"

class CChemStatLogReport : public CChemStatReportType {
public:
    static constexpr uint16_t SubsetId = 323;
    static constexpr uint16_t KindCode = 1003;
    static constexpr uint8_t Version = 2;

    explicit CChemStatLogReport(CCoordSubset* parent);
    CChemStatLogReport(Hub* hub, const CFileSpec& file, int mode);

    uint16_t GetSubsetId() const override { return SubsetId; }
    void SetDefaults() override {}
    uint32_t GetStreamSize() const override { return 1; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override { return bool(out); }
    uint8_t GetVersion() const override { return Version; }

    int GetTypeTextId() const override { return 0; }
    uint16_t GetReportId() const override { return KindCode; }
    void GetName(CStr& out) const override { out = CStr(13284); }
    CReportTypeBase* CreateNew(CCoordSubset* parent) const override { return new CChemStatLogReport(parent); }
    CStr GetReportClassText() const override { return CStr(u"SampleLogType"); }
    // The audit trail's name while user accounts are in force.
    CStr GetErrorTitle() const override;
    int GetReportCount() const override { return 1; }
    // The sample log's table after the previous item; without a sample log
    // the previous item is answered unchanged.
    CReportDataItemBase* GenerateSubReport(int index, CChemStatSample* sample, CReportTypeData& report,
                                           const CADList& list, CReportModel& model,
                                           CReportDataItemBase* previous) override;
};
