#pragma once
// The table of pressure rows both analysis families share: the target
// pressures of an analysis or the measured points of a run, the points'
// assignment to the report types that compute from chosen points, the
// absolute or relative scale, and the expansion of the rows into the
// dose-by-dose list of target pressures.
//
// Record, version 1: u16 row count, u16 reserved, the default row, the
// rows (row streams), the absolute-scale flag i16.

#include <cstdint>
#include <memory>
#include <vector>

#include "adsorptives/MsPatternList.h"
#include "adsorptives/ChemiQuantities.h"
#include "foundation/CDataContainer.h"
#include "foundation/TDynamicTable.h"
#include "adsorptives/CPressureData.h"
#include "foundation/CMMPoint.h"

class CReportDataItemBase;
class CReportListBase;
class CReportModel;
class CReportTypeData;

// The rows of a table as assignments to the report in force.
class AssignmentTable {
public:
    virtual ~AssignmentTable() = default;
    virtual const AssignmentData& GetAssignment(uint16_t index) const = 0;
    virtual void SetAssignmentIndex(uint16_t index) { m_assignmentIndex = index; }
    virtual uint16_t GetCount() const = 0;

    uint16_t m_assignmentIndex = 0;
    uint8_t m_assignmentMark = 1;
};

class CPressureTableBase : public CDataContainer, public AssignmentTable {
public:
    // The expansion stops here; the unit takes at most 2000 pressures.
    static constexpr size_t MaxExpandedPressures = 100000;
    // The fewest bytes a stored row takes (the oldest form without ids).
    static constexpr uint64_t MinRowBytes = 28;

    // An empty table in absolute mode over the report types of the list
    // that points can be assigned to.
    explicit CPressureTableBase(const CReportListBase* reportList);
    CPressureTableBase(const CPressureTableBase& other);
    CPressureTableBase& operator=(const CPressureTableBase& other);
    ~CPressureTableBase() override;

    void SetDefaults() override;
    uint32_t GetStreamSize() const override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    uint8_t GetVersion() const override { return 1; }

    virtual int16_t SetAbsoluteModeIfEmpty(int16_t flag);
    virtual int16_t GetAbsoluteMode() const { return m_absolute; }
    virtual bool IsRelativeMode() const { return m_absolute == 0; }
    virtual bool AbsoluteAvailable() const { return m_absolute != 0 || m_secondScale != 0; }
    virtual bool RelativeAvailable() const { return m_absolute == 0 || m_secondScale != 0; }
    // The row, or the default row out of range.
    virtual const CPressureData& GetAt(uint16_t index) const;
    virtual void AssignFrom(const CPressureTableBase& other);
    virtual void SetAssignmentMark(uint8_t mark);
    virtual bool GetOwnFlag() const { return false; }
    // The layout of the older chemisorption tables.
    virtual bool ReadOldBody(std::istream& in);
    virtual SNumberFormat GetCompactFormat() const { return SNumberFormat::Fixed(8, 4); }
    virtual SNumberFormat GetFullFormat() const { return SNumberFormat::Fixed(11, 9); }
    virtual void FixOldReportIds() {}

    // AssignmentTable
    const AssignmentData& GetAssignment(uint16_t index) const override { return GetAt(index); }
    void SetAssignmentIndex(uint16_t index) override;
    uint16_t GetCount() const override { return uint16_t(m_rows.size()); }

    CPressureData* RowAt(uint16_t index) { return index < m_rows.size() ? &m_rows[index] : nullptr; }
    bool Append(const CPressureData& row);
    // Inserts a copy before the index (the count appends): 1; beyond the count 0.
    int InsertAt(const CPressureData& row, uint16_t index);
    bool RemoveAt(uint16_t index);
    void RemoveAll() { m_rows.clear(); }
    void SetSecondScale(int16_t flag) { m_secondScale = flag; }

    void AssignAllReports(bool on);
    void DeriveRelativeFromAbsolute();
    void FillPoints(TDynamicTableBase<CMMPoint, 0>& points, int valueIndex) const;
    void FillPressureVolumePoints(TDynamicTableBase<CMMPoint, 0>& points) const { FillPoints(points, 3); }
    void SyncReportIds();

    // The dose-by-dose targets. False when the list reached
    // MaxExpandedPressures and was cut there.
    bool ExpandPressureTable(std::vector<DPressureAbs>& absolute, std::vector<DPressureRel>& relative,
                             std::vector<DVolumeAds>& dose, std::vector<DEquilibrationInterval>& equilibration,
                             int& ascendingCount) const;
    bool ExpandTargetPressures(std::vector<DPressureAbs>& absolute) const;

    // The report table of the targets: start, increment, (dose, interval,)
    // target; answers the new item, or the previous one without a report.
    CReportDataItemBase* AddTargetTableToReport(CReportTypeData* report, CReportModel& model,
                                                CReportDataItemBase* previous, bool absolute, bool withDose) const;
    // The report table of measured points: column group A (absolute
    // pressure, quantity dosed, elapsed time) and B (relative pressure or,
    // when that scale is not available, absolute; volume adsorbed).
    CReportDataItemBase* AddPointTableToReport(CReportTypeData* report, CReportModel& model,
                                               CReportDataItemBase* previous, bool titled, bool groupA,
                                               bool groupB) const;

    const CReportListBase* GetReportList() const { return m_reportList.get(); }
    CMassSpecList& MassSpecChannels() { return m_massSpec; }
    // The channels of the gases of a mixture, from the process-wide table.
    void SyncMassSpecChannels(const CMassSpecList& mixture);

    // The masks of every row from its ids (after ids were changed).
    void RebuildMasks();

protected:

    std::vector<CPressureData> m_rows;
    CPressureData m_defaultRow;
    int16_t m_absolute = 1;
    int16_t m_secondScale = 0;
    std::unique_ptr<CReportListBase> m_reportList;
    CMassSpecList m_massSpec;
};
