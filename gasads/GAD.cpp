/*
 * Keeps a sample's isotherm points and works out which index ranges belong to which branch or
 * cycle. The two branch counts and the kept points together decide where desorption begins and
 * ends, and the report flags and the cycle search both build on that. SplitCycles therefore needs
 * the counts and the kept points to be filled in first.
 */
#include "gasads/GAD.h"

#include <algorithm>

#include "gasads/CGasAdsReportOpt.h"
#include "gasads/DPressureAbsFull.h"
#include "reportdescriptions/CReportType.h"
#include "reports/CReportTypeBase.h"

namespace {
const CReportListBase* ReportListOf(const CGasAdsReportOpt* options)
{
    return options ? &options->GetReportList() : nullptr;
}
} // namespace

GAD::GAD(const CGasAdsReportOpt* reportOptions)
    : m_reportOptions(reportOptions), m_keptPoints(ReportListOf(reportOptions)),
      m_allPoints(ReportListOf(reportOptions))
{
    // Reset leaves pressureRange alone, so the full range of both signs is set here.
    const double top = GetPressureAbsFullFormatter().GetMaxValue();
    pressureRange = CPressureRange(-top, top, 0);
    Reset();
}

void GAD::Reset()
{
    adsorptiveName = CStr(u"N2");
    liquidMolarVolumeRatio = crossSectionalArea = hardSphereDiameter = analysisTemperature = 0;
    adsorptionCount = desorptionCount = 0;
    m_keptPoints.RemoveAll();
    m_keptPoints.SetDefaults();
    cycleStarts.clear();
    cycleEnds.clear();
}

uint16_t GAD::GetBranchEnd(bool adsorption) const
{
    if (adsorption)
        return adsorptionCount;
    // When the counts do not add up to the kept points, the branches share their turning point.
    // With 10 adsorption and 5 desorption points but 14 kept, desorption runs from index 9 up to,
    // not including, 14; with 15 kept it runs from 10 to 15.
    const int sum = adsorptionCount + desorptionCount;
    return uint16_t(sum != m_keptPoints.GetCount() ? sum - 1 : sum);
}

uint16_t GAD::GetBranchStart(bool adsorption) const
{
    if (adsorption)
        return 0;
    const int sum = adsorptionCount + desorptionCount;
    return uint16_t(sum != m_keptPoints.GetCount() ? adsorptionCount - 1 : adsorptionCount);
}

void GAD::GetReportFlags(bool adsorption, uint16_t reportId, std::vector<uint16_t>& flags) const
{
    const uint16_t count = adsorption ? adsorptionCount : desorptionCount;
    const uint16_t start = GetBranchStart(adsorption);
    const CReportListBase* list = m_keptPoints.GetReportList();
    // Points are marked by the report's position in the list, not by its id. An id that is not in
    // the list gives -1 and leaves every flag 0.
    const int index = list ? list->FindIndex(reportId) : -1;
    flags.assign(count, 0);
    for (uint16_t i = 0; i < count; ++i)
        flags[i] = index >= 0 && m_keptPoints.GetAt(uint16_t(start + i)).HasReport(index) ? 1 : 0;
}

CReportType* GAD::GetReportType(uint16_t reportId) const
{
    if (!m_reportOptions)
        return nullptr;
    return dynamic_cast<CReportType*>(m_reportOptions->GetReportList().FindById(reportId));
}

void FindPeakAndTrough(const std::vector<double>& v, size_t s, bool peakFlag, size_t& peak, size_t& trough)
{
    // The outputs stay untouched here, so a caller must preset them.
    if (v.empty() || s >= v.size())
        return;
    // For {50, 80, 79, 100, 97} the tolerance is 2: the dip to 79 is ignored, 97 ends the rise,
    // and the peak is index 3. Without peakFlag the start itself counts as the peak.
    const double tolerance = 0.02 * *std::max_element(v.begin(), v.end());
    double c = v[s];
    peak = s;
    size_t i = s + 1;
    if (peakFlag) {
        for (; i < v.size(); ++i) {
            if (v[i] < c - tolerance)
                break;
            if (v[i] >= c) {
                c = v[i];
                peak = i;
            }
        }
    }
    trough = peak;
    // The scan goes on from the value that ended the rise, which may already be the trough.
    for (; i < v.size(); ++i) {
        if (v[i] > c + tolerance)
            break;
        if (v[i] <= c) {
            c = v[i];
            trough = i;
        }
    }
}

void GAD::SplitCycles(const CPressureTable& table)
{
    m_allPoints.CopyAll(table);
    const size_t n = m_allPoints.GetCount();
    if (n == 0)
        return;
    std::vector<double> p(n);
    for (size_t i = 0; i < n; ++i)
        p[i] = m_allPoints.GetAt(uint16_t(i)).m_values[1];
    cycleStarts.clear();
    cycleEnds.clear();
    const uint16_t end = GetBranchEnd(false);
    // Cycle bounds are inclusive indices. The first cycle runs from the last adsorption point to
    // the last desorption point.
    cycleStarts.push_back(int32_t(adsorptionCount) - 1);
    cycleEnds.push_back(int32_t(end) - 1);
    size_t o = end;
    for (int guard = 0; o < n && guard < 9999; ++guard) {
        size_t peak = o, trough = o;
        FindPeakAndTrough(p, o, true, peak, trough);
        peak = std::min(peak, n - 1);
        trough = std::min(std::max(trough, peak), n - 1);
        cycleStarts.push_back(int32_t(peak));
        cycleEnds.push_back(int32_t(trough));
        // Set to 1 however many further cycles there are; the number of cycles is the length of
        // cycleStarts.
        cyclesFound = 1;
        if (peak == n - 1 || trough == n - 1)
            break;
        // The trough is never below o, so each pass moves forward.
        o = trough + 1;
    }
}
