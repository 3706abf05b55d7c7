/*
 * Keeps measured points in a pressure table as an adsorption branch followed by a desorption
 * branch, and answers which points are marked for a report. The constructor fixes the report list;
 * a report's position in it is the bit looked up in the table rows. SplitCycles cuts a separate
 * table into cycles, starting from the branch counts and pressureTable, which have to be filled
 * first.
 */
#include "gasads/documents/GAD.h"

#include <algorithm>

#include "gasads/reports/CGasAdsReportOpt.h"
#include "samples/DPressureAbsFull.h"
#include "reportdescriptions/CReportType.h"
#include "reports/CReportTypeBase.h"

namespace {
const CReportListBase* ReportListOf(const CGasAdsReportOpt* options)
{
    return options ? &options->GetReportList() : nullptr;
}
} // namespace

GAD::GAD(const CGasAdsReportOpt* reportOptions)
    : pressureTable(ReportListOf(reportOptions)), m_allPoints(ReportListOf(reportOptions))
{
    const double top = GetPressureAbsFullFormatter().GetMaxValue();
    pressureRange = CPressureRange(-top, top, 0);
    // A null entry is skipped but still uses up its position, because the index must match the bit
    // in the rows. The cast leaves the type null for a report that is not a CReportType.
    if (const CReportListBase* list = ReportListOf(reportOptions))
        for (uint16_t i = 0; i < list->GetCount(); ++i)
            if (CReportTypeBase* type = list->GetAt(i))
                reports.push_back({type->GetReportId(), int(i), dynamic_cast<CReportType*>(type)});
    Reset();
}

void GAD::Reset()
{
    adsorptiveName = CStr(u"N2");
    liquidMolarVolumeRatio = crossSectionalArea = hardSphereDiameter = analysisTemperature = 0;
    adsorptionPoints = desorptionPoints = 0;
    pressureTable.RemoveAll();
    pressureTable.SetDefaults();
    cycleStarts.clear();
    cycleEnds.clear();
}

uint16_t GAD::GetBranchEnd(bool adsorption) const
{
    if (adsorption)
        return adsorptionPoints;
    // When the counts do not add up to the table size, the branches share the turning point. With
    // 10 and 8 points in 17 rows, desorption covers rows 9 to 16; in 18 rows, 10 to 17.
    const int sum = adsorptionPoints + desorptionPoints;
    return uint16_t(sum != pressureTable.GetCount() ? sum - 1 : sum);
}

uint16_t GAD::GetBranchStart(bool adsorption) const
{
    if (adsorption)
        return 0;
    const int sum = adsorptionPoints + desorptionPoints;
    return uint16_t(sum != pressureTable.GetCount() ? adsorptionPoints - 1 : adsorptionPoints);
}

int GAD::BitOf(uint16_t id) const
{
    for (const SReport& r : reports)
        if (r.id == id)
            return r.index;
    return -1;
}

void GAD::GetReportFlags(bool adsorption, uint16_t reportId, std::vector<uint16_t>& flags) const
{
    const uint16_t count = adsorption ? adsorptionPoints : desorptionPoints;
    const uint16_t start = GetBranchStart(adsorption);
    const int bit = BitOf(reportId);
    flags.assign(count, 0);
    for (uint16_t i = 0; i < count; ++i)
        flags[i] = bit >= 0 && pressureTable.GetAt(uint16_t(start + i)).HasReport(bit) ? 1 : 0;
}

CReportType* GAD::FindReportType(uint16_t id) const
{
    for (const SReport& r : reports)
        if (r.id == id)
            return r.type;
    return nullptr;
}

void GAD::GetReportMarks(int kind, uint16_t id, ShortArray& marks) const
{
    const uint16_t count = kind == 1 ? adsorptionPoints : desorptionPoints;
    const uint16_t first = kind == 1 ? 0 : adsorptionPoints;
    const int bit = BitOf(id);
    marks.Resize(count);
    for (uint16_t i = 0; i < count; ++i) {
        const uint16_t row = uint16_t(first + i);
        marks[i] = bit >= 0 && bit <= 30 && row < pressureTable.GetCount() && pressureTable.GetAt(row).HasReport(bit)
                       ? 1
                       : 0;
    }
}

// Changes within 2% of the largest value do not end a climb or a fall. For 10, 50, 100, 99, 60,
// 20, 40 from index 0 the tolerance is 2: 60 ends the climb with the peak at 2, and 40 ends the
// fall with the trough at 5. Empty input or a start past the end leaves the outputs untouched.
void FindPeakAndTrough(const std::vector<double>& v, size_t s, bool peakFlag, size_t& peak, size_t& trough)
{
    if (v.empty() || s >= v.size())
        return;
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
    // The first cycle comes from the branch counts, not from the search; both indices are
    // inclusive.
    cycleStarts.push_back(int32_t(adsorptionPoints) - 1);
    cycleEnds.push_back(int32_t(end) - 1);
    size_t o = end;
    for (int guard = 0; o < n && guard < 9999; ++guard) {
        size_t peak = o, trough = o;
        FindPeakAndTrough(p, o, true, peak, trough);
        peak = std::min(peak, n - 1);
        trough = std::min(std::max(trough, peak), n - 1);
        cycleStarts.push_back(int32_t(peak));
        cycleEnds.push_back(int32_t(trough));
        cyclesFound = 1;
        if (peak == n - 1 || trough == n - 1)
            break;
        // The trough is never before the old start, so each pass moves forward.
        o = trough + 1;
    }
}
