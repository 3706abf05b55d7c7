#pragma once
// The isotherm of one gas-adsorption sample as the reports and exports see
// it: the adsorptive's constants at the analysis temperature, the measured
// points (adsorption rows first, then desorption rows) split into the
// adsorption and the desorption branch, further adsorption-desorption
// cycles with all collected points, and the sample's report types of the
// gas-adsorption family with their places in the sample's report list.

#include <cstdint>
#include <vector>

#include "foundation/CStr.h"
#include "gasads/conditions/CPressureTable.h"
#include "numeric/TNumArray.h"
#include "reportdescriptions/IReportIsotherm.h"
#include "samples/CPressureRange.h"

class CGasAdsReportOpt;
class CReportType;

class GAD : public IReportIsotherm {
public:
    // One report type of the sample: its report id, its index in the
    // sample's report list (the bit its points carry) and the type itself.
    struct SReport {
        uint16_t id = 0;
        int index = 0;
        CReportType* type = nullptr;
    };

    // The points refer to the report list of the sample's report options.
    explicit GAD(const CGasAdsReportOpt* reportOptions = nullptr);

    void Reset();
    void AssignPoints(const CPressureTable& table) { pressureTable.CopyAll(table); }
    void SplitCycles(const CPressureTable& table);
    uint16_t GetBranchEnd(bool adsorption) const;
    uint16_t GetBranchStart(bool adsorption) const;
    // One flag per point of the branch (from its start): 1 when assigned to
    // the report.
    void GetReportFlags(bool adsorption, uint16_t reportId, std::vector<uint16_t>& flags) const;
    CReportType* GetReportType(uint16_t reportId) const { return FindReportType(reportId); }

    // The report type with that id, or null.
    CReportType* FindReportType(uint16_t id) const override;
    // One mark per adsorption point (kind 1) or desorption point (kind 0):
    // 1 when the point's row carries the bit of the report, else 0.
    void GetReportMarks(int kind, uint16_t id, ShortArray& marks) const override;

    double liquidMolarVolumeRatio = 0;
    double crossSectionalArea = 0;
    double hardSphereDiameter = 0;
    double analysisTemperature = 0;
    uint16_t adsorptionPoints = 0;
    uint16_t desorptionPoints = 0;
    CStr adsorptiveName;
    CPressureRange pressureRange;
    std::vector<int32_t> cycleStarts;
    std::vector<int32_t> cycleEnds;
    // The kept points: the isotherm proper.
    CPressureTable pressureTable;
    uint8_t cyclesFound = 0;
    char instrumentTypeLetter = ' ';
    std::vector<SReport> reports;

    CPressureTable& KeptPoints() { return pressureTable; }
    const CPressureTable& KeptPoints() const override { return pressureTable; }
    double CrossSectionalArea() const override { return crossSectionalArea; }
    const CPressureTable& AllPoints() const { return m_allPoints; }

private:
    int BitOf(uint16_t id) const;

    CPressureTable m_allPoints;
};

// The peak and trough after index start: the end of a rise that never drops
// more than 2 % of the list's largest value below its running maximum, and
// the end of the following fall likewise.
void FindPeakAndTrough(const std::vector<double>& values, size_t start, bool peakFlag, size_t& peak, size_t& trough);
