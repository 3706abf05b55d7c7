#pragma once
// The pressure table as a gas-adsorption analysis collected it: a copy of
// the conditions' target-pressure table whose rows carry the measured
// points and their report assignments, the number of rows that belong to
// the adsorption branch, and how the table was entered. Stored inside the
// collected-data record.
//
// Record, version 3: the CPressureTable record, u16 adsorption points, u16
// entered type. Versions 1 and 2 add a u16 that asks for the report ranges
// to be derived from the rows (read, never written).

#include <cstdint>

#include "gasads/conditions/CPressureTable.h"

class CReportListBase;
class CReportModel;
class CReportTypeData;
class CReportDataItemBase;
class CGasAdsCollectedData;
class CLegacyRecordView;
class HIshFileData;

namespace NGasCollPressTable {
enum EEnteredType : uint16_t { Entered0 = 0, Entered1 = 1 };
CStr EnteredTypeText(long long value);
} // namespace NGasCollPressTable

class CGasCollPressTable : public CDataContainer {
public:
    static constexpr uint8_t CurrentVersion = 3;
    // Report types whose points come from the desorption branch.
    static constexpr uint16_t DesorptionReportA = 107;
    static constexpr uint16_t DesorptionReportB = 121;

    explicit CGasCollPressTable(const CReportListBase* reportList);
    CGasCollPressTable(const CGasCollPressTable& other);
    CGasCollPressTable& operator=(const CGasCollPressTable& other);

    void SetDefaults() override;
    uint32_t GetStreamSize() const override { return m_table.GetStreamSize() + 5; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    uint8_t GetVersion() const override { return CurrentVersion; }
    bool IsEditable() const override { return true; }

    // The measured points as a report table (the table's own report block).
    CReportDataItemBase* AddToReport(CReportTypeData* report, CReportModel& model, CReportDataItemBase* previous,
                                     bool titled) const;

    uint16_t GetLastAdsorptionIndex() const;
    void ResetToSingleRow();
    // Takes the points of another table (values 0, 3 and 2 and the kind of
    // the rows this table had; whole rows appended up to the other's count).
    // 0 when this table has more rows than the other.
    int CopyPointsFrom(const CGasCollPressTable& other);
    // Report bits 0 to 29 of every row of the other table.
    void CopyAssignmentsFrom(const CGasCollPressTable& other);
    // Turns the rows' report assignments into the pressure ranges of the
    // report types found in the list (the report options' list). Nothing
    // unless forced or the record read was older than version 2.
    bool SetReportRanges(const CReportListBase& optionsList, bool force);

    CPressureTable& GetTable() { return m_table; }
    const CPressureTable& GetTable() const { return m_table; }
    uint16_t GetPointCount() const { return m_table.GetCount(); }
    uint16_t GetAdsorptionPoints() const { return m_nAdsorptionPoints; }
    void SetAdsorptionPoints(uint16_t n) { m_nAdsorptionPoints = n; }
    bool IsLastPointIncluded() const { return m_bLastPointIncluded != 0; }
    void SetLastPointIncluded(bool on) { m_bLastPointIncluded = on ? 1 : 0; }
    uint16_t GetEnteredType() const { return m_nEnteredType; }
    void SetEnteredType(uint16_t type) { m_nEnteredType = type; }
    bool DerivesRanges() const { return m_bDeriveRanges != 0; }

    // The points of earlier instruments' records (counts kept within the
    // record's room: 1000 rows of an ".MGD" record, 200 of the others; a
    // negative count gives none). The dosed quantities are rebuilt from the
    // record's sample mass and the report assignments taken from its flags.
    void FromMgdRecord(const CLegacyRecordView& record, CGasAdsCollectedData& data);
    void FromHishRecord(const HIshFileData& file, CGasAdsCollectedData& data);
    // "SI": entered relative pressures (record kind 4) times Po.
    void FromLegacyRecord(const CLegacyRecordView& record, CGasAdsCollectedData& data);
    // "SK": the pressures as stored.
    void FromLegacyRecordPlain(const CLegacyRecordView& record, CGasAdsCollectedData& data);
    // "SM": the shorter layout, entered relative pressures times Po.
    void FromShortLegacyRecord(const CLegacyRecordView& record, CGasAdsCollectedData& data);

    static void RegisterMeta();

private:
    void FromLegacyRows(const CLegacyRecordView& record, CGasAdsCollectedData& data, bool shortRecord, bool scaled);
    CPressureTable m_table;
    uint16_t m_nAdsorptionPoints = 0;
    uint8_t m_bLastPointIncluded = 0;
    uint16_t m_nEnteredType = 0;
    uint16_t m_bDeriveRanges = 1;
};
