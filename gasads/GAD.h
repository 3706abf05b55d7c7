#pragma once
// The isotherm of one gas-adsorption sample as the reports and exports see
// it: the adsorptive's constants at the analysis temperature, the kept
// points split into the adsorption and the desorption branch, and further
// adsorption-desorption cycles with all collected points.

#include <cstdint>
#include <vector>

#include "foundation/CStr.h"
#include "gasads/CPressureTable.h"
#include "samples/CPressureRange.h"

class CGasAdsReportOpt;
class CReportType;

class GAD {
public:
    // The points refer to the report list of the sample's report options.
    explicit GAD(const CGasAdsReportOpt* reportOptions = nullptr);

    void Reset();
    void AssignPoints(const CPressureTable& table) { m_keptPoints.CopyAll(table); }
    void SplitCycles(const CPressureTable& table);
    uint16_t GetBranchEnd(bool adsorption) const;
    uint16_t GetBranchStart(bool adsorption) const;
    // One flag per point of the branch: 1 when assigned to the report.
    void GetReportFlags(bool adsorption, uint16_t reportId, std::vector<uint16_t>& flags) const;
    CReportType* GetReportType(uint16_t reportId) const;

    double liquidMolarVolumeRatio = 0;
    double crossSectionalArea = 0;
    double hardSphereDiameter = 0;
    double analysisTemperature = 0;
    uint16_t adsorptionCount = 0;
    uint16_t desorptionCount = 0;
    CStr adsorptiveName;
    CPressureRange pressureRange;
    std::vector<int32_t> cycleStarts;
    std::vector<int32_t> cycleEnds;
    uint8_t cyclesFound = 0;
    char instrumentTypeLetter = ' ';

    CPressureTable& KeptPoints() { return m_keptPoints; }
    const CPressureTable& KeptPoints() const { return m_keptPoints; }
    const CPressureTable& AllPoints() const { return m_allPoints; }

private:
    const CGasAdsReportOpt* m_reportOptions = nullptr;
    CPressureTable m_keptPoints;
    CPressureTable m_allPoints;
};

// The peak and trough after index start: the end of a rise that never drops
// more than 2 % of the list's largest value below its running maximum, and
// the end of the following fall likewise.
void FindPeakAndTrough(const std::vector<double>& values, size_t start, bool peakFlag, size_t& peak, size_t& trough);
