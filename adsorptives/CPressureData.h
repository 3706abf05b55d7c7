#pragma once
// One row of a target-pressure or point table: the pressures, the dose
// and the volume adsorbed, five further values of a measured point, the
// report types the point is assigned to (ids as stored, a bit mask while
// the program runs), and the stepping of the targets (start pressure,
// pressure increment, dose increment, equilibration interval).
//
// Row stream (format 5, 66 + 2n bytes): E0, NaN, u16 format 5, values 0 to
// 2 (f64), kind i16, u16 id count n, n ids, marker byte, start pressure,
// pressure increment, dose increment (f64), interval u16. Formats 2 to 4
// share the E0/NaN header; format 1 (E0, u16 1, no NaN) and the headerless
// format 0 are told apart by content.

#include <cstdint>
#include <vector>

#include "adsorptives/ChemiQuantities.h"
#include "foundation/CDataContainer.h"
#include "foundation/MetaMarkers.h"
#include "samples/DPressureRel.h"

class CReportListBase;

namespace NPressureData {
// The layout of the row's values as the meta registry describes them: values
// 0 to 9 and the spare value.
struct SData {
    double values[11];
};
} // namespace NPressureData

TFormatter<unsigned short>& GetUIEquilibrationIntervalFormatter();
PALISOR_QUANTITY_CLASS(UIEquilibrationInterval, unsigned short, GetUIEquilibrationIntervalFormatter)

// The assignment of a row to the report in force of its table.
class AssignmentData {
public:
    virtual ~AssignmentData() = default;
    virtual bool IsAssigned() const = 0;
    uint8_t m_reportIndex = 0;
    uint8_t m_assignmentMark = 1;
};

class CPressureData : public CBaseDataContainer, public NMeta::IsDataContainer, public AssignmentData {
public:
    static constexpr uint16_t MaxReportIds = 31;
    static constexpr uint16_t RowFormat = 5;

    CPressureData();
    CPressureData(double value0, double value1, double value4, double value2, int16_t kind,
                  const double* extra = nullptr);
    CPressureData(const CPressureData& other) = default;
    CPressureData& operator=(const CPressureData& other) { return Assign(other); }
    CPressureData& Assign(const CPressureData& other);

    void SetDefaults() override;
    uint32_t GetStreamSize() const override { return 66 + 2u * uint32_t(m_reportIds.size()); }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    bool IsAssigned() const override { return HasReport(m_reportIndex); }

    // Value i for i 0 to 9, the spare value otherwise.
    double& GetPointValueRef(int i);
    double GetPointValue(int i) const;
    bool HasReport(int n) const;
    void SetReport(int n, bool on);
    void SetAllReports(bool on) { m_reportMask = on ? 0xFFFFFFFFu : 0u; }
    uint32_t GetReportMask() const { return m_reportMask; }
    void CopyReportMask(const CPressureData& other) { m_reportMask = other.m_reportMask; }
    // On: adds the id when absent and fewer than 31 are held; off: removes
    // it, the later ones closing up.
    void UpdateReportId(uint16_t id, bool on) { on ? (void)AddReportId(id) : (void)RemoveReportId(id); }
    bool AddReportId(uint16_t id);
    bool RemoveReportId(uint16_t id);
    void ShiftReportIds(int delta);
    const std::vector<uint16_t>& GetReportIds() const { return m_reportIds; }
    // The mask from the ids through a report list, and the ids from the mask.
    void RebuildReportMask(const CReportListBase* list);
    void RebuildReportIds(const CReportListBase* list);
    // Values 0 to 4 all zero (a NaN value makes a row that is not blank).
    bool IsBlank() const;
    bool IsMarked() const { return m_pointFlag != 0; }
    // The row record, then one byte that replaces the marker (the rows of
    // the older table layout).
    bool ReadWithTrailingMarker(std::istream& in);

    static void RegisterMeta();

    int16_t m_kind = 0;
    double m_values[10] = {};
    double m_spare = 0;
    uint8_t m_pointFlag = 0;  // the row's marker
    double m_startPressure = 0;
    DPressureRel m_pressureIncrement{0.0};
    DDoseIncrement m_doseIncrement{0.0};
    UIEquilibrationInterval m_interval;

private:
    bool ReadCurrentForm(std::istream& in, uint16_t format);
    bool ReadIds(std::istream& in, uint32_t count);

    std::vector<uint16_t> m_reportIds;
    uint32_t m_reportMask = 0;
};
