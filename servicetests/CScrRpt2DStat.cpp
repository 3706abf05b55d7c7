/*
 * Turns rows of a recording into fifteen statistics of Y against X and writes them as report rows
 * or pass/fail flags. AccumulatePairs fills the line fit and the X and Y statistics first;
 * AccumulateBand then needs that finished fit and the band limits derived from the Y extremes, so
 * the order of the two passes is fixed. ComputeTwoVarStatistic picks a result by index in recorded
 * units, ScaleTwoVarValue moves it to the chosen units in which limits are compared, and
 * ShowTwoVarValue converts it once more for display. The same index from 0 to 14 runs through the
 * enabled flags, limits, decimals, labels and text ids, so these must stay in step.
 */
#include "servicetests/CScrRpt2DStat.h"

#include <cmath>

#include "foundation/BinaryIO.h"
#include "foundation/Format.h"
#include "foundation/ShownNumber.h"
#include "reports/CReportParamTable.h"
#include "reports/CReportTableData.h"
#include "scripts/CScrRecordingSets.h"

namespace NScr2DText {
enum : int {
    DefaultName = 2154,
    SettingsTitle = 2120,
    XLabel = 2121,
    YLabel = 2122,
    // Base of a run of ids: statistic i has the text FirstStat + i, so index 14 gives 2137. The
    // ids up to there are taken by the statistics and cannot serve other texts.
    FirstStat = 2123,
    BandTooSmall = 2140,
    RunTime = 2156,
    SinceFirstRow = 2157,
    Against = 2215,
    RunTimeRange = 2216,
    SinceFirstRowRange = 2217,
    XFrom = 2218,
    XTo = 2219,
    TooFewPoints = 2220,
};
constexpr int32_t Left = 75;
constexpr int32_t Right = 775;
} // namespace NScr2DText

// --- the selection ----------------------------------------------------------------------------------

void CScr2DComboBoxData::SetDefaults()
{
    // The range 0 to 1 is kept but has no effect until m_restrictX is set, because the point walk
    // tests the bounds only then.
    m_xSource = 1;
    m_xChannel = 0;
    m_yChannel = 0;
    m_restrictX = 0;
    m_xLow = 0.0;
    m_xHigh = 1.0;
    m_xUnitChoice = 0;
    m_yUnitChoice = 0;
}

bool CScr2DComboBoxData::ReadBody(std::istream& in)
{
    // The fields carry no tags, so the order must equal that of WriteBody. Six two-byte numbers
    // and two doubles make 28 bytes; a new field also changes the constant in GetStreamSize. A
    // short read is noticed only through the stream state at the end.
    m_xSource = NBinary::Get<uint16_t>(in);
    m_xChannel = NBinary::Get<uint16_t>(in);
    m_yChannel = NBinary::Get<uint16_t>(in);
    m_restrictX = NBinary::Get<uint16_t>(in);
    m_xLow = NBinary::GetDouble(in);
    m_xHigh = NBinary::GetDouble(in);
    m_xUnitChoice = NBinary::Get<uint16_t>(in);
    m_yUnitChoice = NBinary::Get<uint16_t>(in);
    return bool(in);
}

bool CScr2DComboBoxData::WriteBody(std::ostream& out) const
{
    NBinary::Put<uint16_t>(out, m_xSource);
    NBinary::Put<uint16_t>(out, m_xChannel);
    NBinary::Put<uint16_t>(out, m_yChannel);
    NBinary::Put<uint16_t>(out, m_restrictX);
    NBinary::PutDouble(out, m_xLow);
    NBinary::PutDouble(out, m_xHigh);
    NBinary::Put<uint16_t>(out, m_xUnitChoice);
    NBinary::Put<uint16_t>(out, m_yUnitChoice);
    return bool(out);
}

// --- accumulation ------------------------------------------------------------------------------------

namespace {

// Walks the admitted points of the rows; false when a needed column is not
// there.
template <class F>
bool ForEachPoint(const CScrRecordingSet* definition, CScrRowSource& rows, const C2DCommonDataInterface& s, F f)
{
    // Resolves both channels to columns once, then calls f for each admitted row in row order. The
    // result tells whether the walk could start, not whether a point was admitted: a range that
    // excludes every row still gives true.
    const uint32_t n = rows.GetRowCount();
    if (n == 0 || !definition)
        return false;
    const uint16_t values = rows.GetValuesPerRow();
    const uint16_t xSource = s.GetXSource();
    // For a time X the column stays 0 and is never read, so a stored X channel that is not
    // recorded does no harm.
    const uint16_t xColumn = xSource >= 2 ? FindChannelInSet(*s.GetXChannelId(), *definition) : 0;
    const uint16_t yColumn = FindChannelInSet(*s.GetYChannelId(), *definition);
    // The column must exist both in the definition and in the width of the rows; the second test
    // keeps RowValue from reading past the end of a row.
    if (yColumn >= definition->GetChannels().size() || yColumn >= values)
        return false;
    if (xSource >= 2 && (xColumn >= definition->GetChannels().size() || xColumn >= values))
        return false;
    const uint8_t* first = rows.GetRow(0);
    if (!first)
        return false;
    // Copied before the loop, so the walk does not depend on the first row's pointer staying valid
    // while other rows are fetched.
    const uint32_t t0 = CScrRowSource::RowTime(first);
    const bool restricted = s.IsXRangeRestricted() != 0;
    const double low = s.GetXRangeLow();
    const double high = s.GetXRangeHigh();
    for (uint32_t i = 0; i < n; ++i) {
        const uint8_t* row = rows.GetRow(i);
        // A row that cannot be fetched ends the walk, and the points already passed to f stay
        // counted.
        if (!row)
            break;
        double x;
        // Row times are in milliseconds and X is in minutes: a time of 90000 gives 1.5. The X
        // range for a time source is therefore in minutes too.
        if (xSource == 0)
            x = double(CScrRowSource::RowTime(row)) / 60000.0;
        else if (xSource == 1)
            x = double(CScrRowSource::RowTime(row) - t0) / 60000.0;
        else
            x = CScrRowSource::RowValue(row, xColumn);
        const double y = CScrRowSource::RowValue(row, yColumn);
        // Both bounds belong to the range. A channel X is compared as recorded, before any unit
        // choice is applied.
        if (!restricted || (low <= x && x <= high))
            f(x, y);
    }
    return true;
}

} // namespace

void AccumulatePairs(const CScrRecordingSet* definition, CScrRowSource& rows, CScrLineFit& fit, CRunningStats& xs,
                     CRunningStats& ys, const C2DCommonDataInterface& selection)
{
    // The three accumulators get the same points, so the count of the fit also tells whether xs
    // and ys hold anything. Values are added to what the accumulators already contain; a fresh
    // result needs fresh objects.
    ForEachPoint(definition, rows, selection, [&](double x, double y) {
        fit.AddPoint(x, y);
        xs.AddValue(x);
        ys.AddValue(y);
    });
}

void AccumulateBand(const CScrRecordingSet* definition, CScrRowSource& rows, const CScrLineFit& fit,
                    CScrLineFit& bandFit, SScrBandRecord& band, const C2DCommonDataInterface& selection)
{
    // One point defines no line, so the relative deviation stays at its starting value then. The
    // fit is read before the walk and must already be complete.
    const bool withFit = fit.GetCount() >= 2;
    const double a = fit.Intercept();
    const double b = fit.Slope();
    ForEachPoint(definition, rows, selection, [&](double x, double y) {
        // The band selects by Y alone, with both limits included. Points outside it still count
        // for the two deviations below.
        if (band.yLow <= y && y <= band.yHigh)
            bandFit.AddPoint(x, y);
        if (withFit) {
            const double line = a + b * x;
            // The deviation is relative to the fitted value: y = 12 where the line gives 10 counts
            // as 0.2. Where the line is zero or negative the point counts as 0, which also avoids
            // a division by zero.
            const double deviation = line > 0 ? std::fabs(y - line) / line : 0;
            if (deviation > band.largestRelativeDeviation)
                band.largestRelativeDeviation = deviation;
        }
        // Compares X and Y as recorded, without any unit factor, and needs no fit.
        const double difference = std::fabs(x - y);
        if (difference > band.largestAbsoluteDifference)
            band.largestAbsoluteDifference = difference;
    });
}

// The result is in recorded units. needsFit tells the caller that the value means nothing with
// fewer than two points; the caller must test the point count itself. Statistics 12 and 13 report
// their own shortage through ScrBandSentinel instead.
double ComputeTwoVarStatistic(int index, const CScrLineFit& fit, const CScrLineFit& bandFit, const CRunningStats& xs,
                              const CRunningStats& ys, const SScrBandRecord& band, bool& computed, bool& needsFit)
{
    computed = true;
    needsFit = index == 0 || index == 1 || index == 2 || index == 3 || index == 6 || index == 11;
    switch (index) {
    case 0: return fit.Slope();
    case 1: return fit.Intercept();
    case 2: return fit.XOnYIntercept();
    case 3: return fit.Correlation();
    case 4: return xs.StdDev();
    case 5: return ys.StdDev();
    case 6: return fit.Covariance();
    case 7: return xs.GetMin();
    case 8: return xs.GetMax();
    case 9: return ys.GetMin();
    case 10: return ys.GetMax();
    case 11: return band.largestRelativeDeviation;
    case 12: return bandFit.GetCount() < 2 ? ScrBandSentinel : bandFit.Slope();
    case 13: {
        if (bandFit.GetCount() < 2)
            return ScrBandSentinel;
        const double slope = bandFit.Slope();
        // The X distance the band's line needs to cross the band: limits 10 and 90 with a slope of
        // 4 give 80 / 4 = 20. A falling line gives a negative distance, and a flat one gives 0
        // rather than a division by zero.
        return slope == 0 ? 0 : (band.yHigh - band.yLow) / slope;
    }
    case 14: return band.largestAbsoluteDifference;
    default: computed = false; needsFit = false; return 0;
    }
}

double TwoVarXFactor(uint32_t family, const CScr2DComboBoxData& pair)
{
    // With a time X the stored channel and unit choice may be left over from an earlier selection,
    // so they are not consulted.
    return pair.m_xSource < 2 ? 1.0 : ChannelUnitFactor(pair.m_xChannel, family, pair.m_xUnitChoice);
}

double TwoVarYFactor(uint32_t family, const CScr2DComboBoxData& pair)
{
    return ChannelUnitFactor(pair.m_yChannel, family, pair.m_yUnitChoice);
}

double ScaleTwoVarValue(uint32_t family, int index, double value, const CScr2DComboBoxData& pair)
{
    // Each statistic scales by its dimension. With fx = 2 and fy = 10, a slope of 3 becomes 3 * 10
    // / 2 = 15 and a covariance of 3 becomes 3 * 2 * 10 = 60. Correlation and relative deviation
    // are pure ratios and fall to the default. A limit is never scaled here, as it is already in
    // the chosen units.
    const double fx = TwoVarXFactor(family, pair);
    const double fy = TwoVarYFactor(family, pair);
    switch (index) {
    case 0:
    case 12: return value * fy / fx;
    case 6: return value * fx * fy;
    case 1:
    case 5:
    case 9:
    case 10:
    case 14: return value * fy;
    case 2:
    case 4:
    case 7:
    case 8:
    case 13: return value * fx;
    default: return value;
    }
}

double ShowTwoVarValue(uint32_t family, int index, double scaled, const CScr2DComboBoxData& pair)
{
    // Expects a value that ScaleTwoVarValue has already scaled; a raw one would miss the first
    // conversion. Positions on an axis (intercepts, minima, maxima) are converted as levels, while
    // spreads and differences are converted as spans or by the factor alone. A new index must be
    // put in the right group.
    const CScrShownUnit x(pair.m_xChannel, family, pair.m_xUnitChoice);
    const CScrShownUnit y(pair.m_yChannel, family, pair.m_yUnitChoice);
    const double fx = pair.m_xSource < 2 ? 1.0 : x.Factor();
    switch (index) {
    case 0:
    case 12: return scaled * y.Factor() / fx;
    case 6: return scaled * fx * y.Factor();
    case 1:
    case 9:
    case 10: return y.LevelFromChoice(scaled);
    case 5:
    case 14: return y.SpanFromChoice(scaled);
    case 2:
    case 7:
    case 8: return pair.m_xSource < 2 ? scaled : x.LevelFromChoice(scaled);
    case 4:
    case 13: return scaled * fx;
    default: return scaled;
    }
}

// --- the item ----------------------------------------------------------------------------------------

CScrRpt2DStat::CScrRpt2DStat(uint32_t family) : CScrShowIfBase(family), m_family(family)
{
    m_pair.m_xChannel = 0xFFFF;
    m_pair.m_yChannel = 0xFFFF;
    SetDefaults();
}

bool CScrRpt2DStat::HasDetails(int i)
{
    // The remaining indices, 4, 5 and 7 to 10, are the plain standard deviations and extremes; the
    // settings table lists them with yes or no only.
    return i == 0 || i == 1 || i == 2 || i == 3 || i == 6 || (i >= 11 && i <= 14);
}

void CScrRpt2DStat::SetDefaults()
{
    m_showIf.SetDefaults();
    m_pair.SetDefaults();
    m_name = CStr(NScr2DText::DefaultName);
    for (int i = 0; i < StatCount; ++i) {
        m_enabled[i] = 0;
        m_limits[i] = SScrStatLimits();
        m_decimals[i] = CStr();
        m_labels[i] = CStr();
    }
}

uint32_t CScrRpt2DStat::GetStreamSize() const
{
    // The fixed part plus everything of variable length. It has to agree with WriteBody, so a
    // member added there must be counted here.
    uint32_t size = 631 + m_showIf.GetStreamSize() + m_pair.GetStreamSize() + uint32_t(m_name.GetStreamSize());
    for (int i = 0; i < StatCount; ++i)
        size += uint32_t(m_decimals[i].GetStreamSize() + m_labels[i].GetStreamSize() +
                         m_limits[i].failLowMessage.GetStreamSize() + m_limits[i].failHighMessage.GetStreamSize() +
                         m_limits[i].warnLowMessage.GetStreamSize() + m_limits[i].warnHighMessage.GetStreamSize());
    return size;
}

bool CScrRpt2DStat::ReadBody(std::istream& in)
{
    // Reads every stored layout up to the current one. Defaults come first, so whatever an older
    // layout lacks keeps its default instead of a value from before the read. The blocks follow
    // the order in the stream and cannot be rearranged.
    const uint8_t v = GetStoredVersion();
    SetDefaults();
    if (v >= 10) {
        if (!m_showIf.Read(in))
            return false;
    } else if (v == 9) {
        ApplyLegacyShowIfNumber(m_showIf, NBinary::Get<int32_t>(in));
    }
    if (v >= 8) {
        if (!m_pair.Read(in))
            return false;
    } else {
        const uint16_t source = NBinary::Get<uint16_t>(in);
        // Up to version 5 the field was a yes/no for run time: nonzero becomes source 0, and zero
        // becomes source 2, a channel. Versions 6 and 7 already hold the present numbering.
        m_pair.m_xSource = v <= 5 ? uint16_t(source != 0 ? 0 : 2) : source;
        m_pair.m_xChannel = NBinary::Get<uint16_t>(in);
        m_pair.m_yChannel = NBinary::Get<uint16_t>(in);
        m_pair.m_restrictX = NBinary::Get<uint16_t>(in);
        m_pair.m_xLow = NBinary::GetDouble(in);
        m_pair.m_xHigh = NBinary::GetDouble(in);
    }
    // Version 1 stored 11 statistics, version 2 stored 14, and later ones all 15. Reading the
    // wrong count would shift every field after it; the flags not stored stay 0.
    const int enabledCount = v == 1 ? 11 : v == 2 ? 14 : StatCount;
    for (int i = 0; i < enabledCount; ++i)
        m_enabled[i] = NBinary::Get<uint16_t>(in);
    if (v >= 7)
        m_name.Read(in);
    else
        m_name = ReadNarrowField(in, 64);
    if (v >= 4)
        ReadLimitFlags(in, m_limits, StatCount, false);
    // In versions 5 to 7 the unit choices lie between the two groups of limit flags. From version
    // 8 on they are part of m_pair, and reading them here as well would misplace the rest.
    if (v >= 5 && v <= 7) {
        m_pair.m_xUnitChoice = NBinary::Get<uint16_t>(in);
        m_pair.m_yUnitChoice = NBinary::Get<uint16_t>(in);
    }
    if (v >= 5)
        ReadLimitFlags(in, m_limits, StatCount, true);
    if (v >= 5) {
        ReadStatTexts(in, m_decimals, m_labels, StatCount, v >= 7);
        ReadLimitMessages(in, m_limits, StatCount);
    }
    return bool(in);
}

bool CScrRpt2DStat::WriteBody(std::ostream& out) const
{
    // Writes only the current layout; ReadBody must take the same sequence in its newest branch.
    // Any change here needs a higher CurrentVersion and a branch for the layout it replaces.
    m_showIf.Write(out);
    m_pair.Write(out);
    for (int i = 0; i < StatCount; ++i)
        NBinary::Put<uint16_t>(out, m_enabled[i]);
    m_name.Write(out);
    WriteLimitFlags(out, m_limits, StatCount, false);
    WriteLimitFlags(out, m_limits, StatCount, true);
    WriteStatTexts(out, m_decimals, m_labels, StatCount);
    WriteLimitMessages(out, m_limits, StatCount);
    return bool(out);
}

CStr CScrRpt2DStat::FormatTwoVarValue(double value, int index) const
{
    // Takes a value in the chosen units and converts it here, so callers must not pass one that
    // ShowTwoVarValue has already converted. The lambda captures value by reference and therefore
    // formats the converted number.
    value = ShowTwoVarValue(m_family, index, value, m_pair);
    // An index outside the table gets an empty decimals text instead of reading beyond m_decimals.
    return FormatWithDecimals(index >= 0 && index < StatCount ? m_decimals[index] : CStr(), value, [&]() {
        switch (index) {
        case 0:
        case 6:
        case 12: return ShownNumber(value);
        case 3:
        case 11: return ShownNumber(value, 'f', 6);
        case 1:
        case 5:
        case 9:
        case 10:
        case 14: return CScrShownUnit(m_pair.m_yChannel, m_family, m_pair.m_yUnitChoice).Format(value);
        default:
            // Reached by the X statistics 2, 4, 7, 8 and 13. A time X has no channel format, so
            // minutes are written with four decimals.
            return IsTimeX() ? ShownNumber(value, 'f', 4)
                             : CScrShownUnit(m_pair.m_xChannel, m_family, m_pair.m_xUnitChoice).Format(value);
        }
    });
}

CStr CScrRpt2DStat::TwoVarUnitLabel(int index) const
{
    const CStr x = IsTimeX() ? CStr(NScrText::Minutes)
                             : CScrShownUnit(m_pair.m_xChannel, m_family, m_pair.m_xUnitChoice).Label();
    const CStr y = CScrShownUnit(m_pair.m_yChannel, m_family, m_pair.m_yUnitChoice).Label();
    switch (index) {
    case 0:
    // The unit follows the statistic's dimension: Y per X for slopes, the product for the
    // covariance. Correlation and relative deviation have no unit and get an empty text.
    case 12: return CStr(wformat(u"%s / %s") % y % x);
    case 1:
    case 5:
    case 9:
    case 10: return y;
    case 2:
    case 4:
    case 7:
    case 8:
    case 13: return x;
    case 6: return CStr(wformat(u"%s %s") % x % y);
    case 14: return CStr(wformat(u"%s - %s") % x % y);
    default: return CStr();
    }
}

SScrLimitResult CScrRpt2DStat::EvaluateTwoVarLimits(int index, double value) const
{
    // Takes the raw result of ComputeTwoVarStatistic. Limits are stored in the chosen units, so
    // the value is scaled to them before the comparison, and both are then formatted along the
    // same path. The index must be from 0 to 14, as m_limits is read unchecked.
    const double v = ScaleTwoVarValue(m_family, index, value, m_pair);
    return EvaluateLimits(m_limits[index], v, FormatTwoVarValue(v, index), TwoVarUnitLabel(index),
                          [&](double limit) { return FormatTwoVarValue(limit, index); });
}

bool CScrRpt2DStat::ChannelsRecorded(const CScrRecordingSet* definition) const
{
    // FindChannelInSet gives an index at or above the channel count for a channel that is not
    // there. Only the definition is examined; rows narrower than it can still yield no points,
    // which callers detect by the count of the fit.
    if (!definition)
        return false;
    const size_t count = definition->GetChannels().size();
    if (!IsTimeX() && FindChannelInSet(m_pair.m_xChannel, *definition) >= count)
        return false;
    return FindChannelInSet(m_pair.m_yChannel, *definition) < count;
}

namespace {

// Working state of one evaluation. Both users create it anew, because the accumulators only add.
struct STwoVarPass {
    CScrLineFit fit;
    CScrLineFit bandFit;
    CRunningStats xs, ys;
    SScrBandRecord band;
};

void RunTwoVarPasses(STwoVarPass& p, const CScrRecordingSet* definition, CScrRowSource& rows,
                     const C2DCommonDataInterface& selection)
{
    AccumulatePairs(definition, rows, p.fit, p.xs, p.ys, selection);
    // Without points there are no extremes to derive a band from; the band stays zero and callers
    // must stop on the same count.
    if (p.fit.GetCount() < 1)
        return;
    p.band = SScrBandRecord();
    // The band is the middle 80 % of the Y range: extremes of 20 and 70 give a range of 50 and
    // limits of 25 and 65. These must be set before AccumulateBand, which only reads them.
    p.band.yRange = p.ys.GetMax() - p.ys.GetMin();
    p.band.yLow = p.ys.GetMin() + 0.1 * p.band.yRange;
    p.band.yHigh = p.ys.GetMin() + 0.9 * p.band.yRange;
    AccumulateBand(definition, rows, p.fit, p.bandFit, p.band, selection);
}

} // namespace

void CScrRpt2DStat::GenerateTwoVarRows(CReportParamTable& table, const CScrRecordingSet* definition,
                                       CScrRowSource& recording) const
{
    using namespace NScr2DText;
    const bool recorded = ChannelsRecorded(definition);
    // Stays empty when a channel is not recorded, so its count of 0 can be tested without a
    // further flag.
    STwoVarPass p;
    struct Kept {
        CStr label;
        SScrLimitResult result;
    };
    std::vector<Kept> kept;
    if (recorded)
        RunTwoVarPasses(p, definition, recording, *this);
    if (recorded && p.fit.GetCount() >= 1) {
        for (int i = 0; i < StatCount; ++i) {
            if (!m_enabled[i])
                continue;
            // A custom label replaces the standard text only if it is not empty.
            const CStr label = m_labels[i].IsEmpty() ? CStr(FirstStat + i) : m_labels[i];
            bool computed = false, needsFit = false;
            const double value = ComputeTwoVarStatistic(i, p.fit, p.bandFit, p.xs, p.ys, p.band, computed, needsFit);
            if (!computed)
                continue;
            SScrLimitResult result;
            // Tested on the raw value, since scaling would change the sentinel and the exact
            // comparison would fail. The index test keeps another statistic that happens to equal
            // it from being taken for a missing band.
            if (value == ScrBandSentinel && (i == 12 || i == 13))
                result.second = CStr(wformat(CStr(BandTooSmall)) % p.band.yLow % p.band.yHigh);
            else if (needsFit && p.fit.GetCount() < 2)
                result.second = CStr(TooFewPoints);
            else
                result = EvaluateTwoVarLimits(i, value);
            kept.push_back({label, result});
        }
    }
    table.ClearColumns();
    const CStr blank(u" ");
    // Worked out apart from recorded, which covers both channels at once, so that the table can
    // tell which of the two is absent.
    const bool xRecorded = IsTimeX() || (definition && FindChannelInSet(m_pair.m_xChannel, *definition) <
                                                           definition->GetChannels().size());
    if (!xRecorded)
        table.AddRow(blank, CStr(NScrText::NotRecorded));
    const CStr xName = m_pair.m_xSource == 0   ? CStr(RunTime)
                       : m_pair.m_xSource == 1 ? CStr(SinceFirstRow)
                                               : ChannelNameText(m_pair.m_xChannel, m_family);
    table.AddRow(CStr(wformat(u"%s %s") % ChannelNameText(m_pair.m_yChannel, m_family) % CStr(Against)), xName);
    if (m_pair.m_restrictX) {
        if (IsTimeX()) {
            table.AddRow(blank, CStr(wformat(CStr(m_pair.m_xSource == 0 ? RunTimeRange : SinceFirstRowRange)) %
                                     m_pair.m_xLow % m_pair.m_xHigh));
        } else {
            // The bounds are compared with the recorded values.
            const CScrShownUnit unit(m_pair.m_xChannel, m_family, 0);
            table.AddRow(blank, CStr(wformat(CStr(XFrom)) % unit.Format(unit.Level(m_pair.m_xLow))));
            table.AddRow(blank,
                         CStr(wformat(CStr(XTo)) % unit.Format(unit.Level(m_pair.m_xHigh)) % unit.Label()));
        }
    }
    const bool yRecorded =
        definition && FindChannelInSet(m_pair.m_yChannel, *definition) < definition->GetChannels().size();
    if (!yRecorded)
        table.AddRow(blank, CStr(NScrText::NotRecorded));
    // A channel that is not recorded gives no statistics at all.
    if (!recorded)
        return;
    // The channels exist but no row was admitted, for instance because the X range excludes them
    // all. One message then stands for all statistics.
    if (p.fit.GetCount() < 1) {
        table.AddRow(blank, CStr(TooFewPoints));
        return;
    }
    for (const Kept& k : kept)
        table.AddRow(CStr(wformat(u"%s:") % k.label), CStr(wformat(u"%s %s") % k.result.first % k.result.second));
}

CReportDataItemBase* CScrRpt2DStat::Generate(CReportTypeData* parent, CReportModel& model,
                                             CReportDataItemBase* previous, const CScrRecordingSet* definition,
                                             CScrRowSource& recording, std::shared_ptr<CSampleLog>, const CStr&)
{
    // Without a parent nothing is added, and the unchanged previous item is returned so that the
    // caller's chain stays intact.
    if (!parent)
        return previous;
    CReportParamTable table;
    CReportDataItemBase* last = previous;
    CreateChainedParamTable(table, parent, last, m_name, NScr2DText::Left, NScr2DText::Right, model);
    table.SetSplit(0.33);
    GenerateTwoVarRows(table, definition, recording);
    // Fetched before Release, and returned as the item the next one follows.
    CReportDataItemBase* item = table.GetTable();
    table.Release();
    return item;
}

void CScrRpt2DStat::EvaluateOutcome(NamedFlagSet& out, const CScrRecordingSet* definition,
                                    CScrRowSource& recording) const
{
    out = NamedFlagSet();
    bool anyLimits = false;
    // One enabled statistic with an active limit is enough to give the item an outcome. With none,
    // out stays cleared, without even a name, and the rows are not walked.
    for (int i = 0; i < StatCount; ++i)
        anyLimits = anyLimits || (m_enabled[i] && m_limits[i].AnyOn());
    if (!anyLimits)
        return;
    out.name = m_name;
    STwoVarPass p;
    if (ChannelsRecorded(definition))
        RunTwoVarPasses(p, definition, recording, *this);
    if (p.fit.GetCount() < 1) {
        out.noValue = 1;
        return;
    }
    // The flags add up over the statistics, so one item can report passed and failed together.
    // Once any limit is active, every enabled statistic takes part, and one that cannot be
    // computed sets noValue even without limits of its own.
    for (int i = 0; i < StatCount; ++i) {
        if (!m_enabled[i])
            continue;
        bool computed = false, needsFit = false;
        const double value = ComputeTwoVarStatistic(i, p.fit, p.bandFit, p.xs, p.ys, p.band, computed, needsFit);
        if (!computed)
            continue;
        if ((value == ScrBandSentinel && (i == 12 || i == 13)) || (needsFit && p.fit.GetCount() < 2)) {
            out.noValue = 1;
            continue;
        }
        // Status values other than 0, 1, 2 and 4 leave the flags as they are.
        const int status = EvaluateTwoVarLimits(i, value).status;
        if (status == 0)
            out.passed = 1;
        else if (status == 1)
            out.failed1 = 1;
        else if (status == 2)
            out.failed2 = 1;
        else if (status == 4)
            out.noValue = 1;
    }
}

CReportDataItemBase* CScrRpt2DStat::AddSettingsToReport(CReportTypeData* parent, CReportModel& model,
                                                        CReportDataItemBase* previous)
{
    using namespace NScr2DText;
    if (!parent)
        return previous;
    CReportParamTable table;
    CReportDataItemBase* last = previous;
    CreateChainedParamTable(table, parent, last, CStr(SettingsTitle), Left, Right, model);
    table.SetSplit(0.5);
    table.AddRowId(NScrText::ReportName, m_name);
    AddConditionRows(table);
    const CStr xName = m_pair.m_xSource == 0   ? CStr(RunTime)
                       : m_pair.m_xSource == 1 ? CStr(SinceFirstRow)
                                               : ChannelNameText(m_pair.m_xChannel, m_family);
    table.AddRowId(XLabel, xName);
    table.AddRowId(YLabel, ChannelNameText(m_pair.m_yChannel, m_family));
    for (int i = 0; i < StatCount; ++i) {
        // Decimals, label and limits are listed only for an enabled statistic that has them;
        // otherwise the row says just yes or no. No recording is needed, as limits are formatted
        // from the settings alone.
        if (HasDetails(i) && m_enabled[i]) {
            AddStatSettingsRows(table, CStr(FirstStat + i), m_decimals[i], m_labels[i], m_limits[i],
                                TwoVarUnitLabel(i), [&](double limit) { return FormatTwoVarValue(limit, i); });
        } else {
            table.AddRowIds(FirstStat + i, m_enabled[i] ? NScrText::Yes : NScrText::No);
        }
    }
    CReportDataItemBase* item = table.GetTable();
    table.Release();
    return item;
}

void CScrRpt2DStat::TrimDecimals()
{
    // The reference is needed: a copy would be trimmed and thrown away.
    for (CStr& d : m_decimals)
        d.Trim();
}
