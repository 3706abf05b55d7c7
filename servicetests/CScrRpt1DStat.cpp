/*
 * Computes seven statistics of one recorded channel, checks them against limits and puts them into
 * report tables. A single pass over the rows feeds the running statistics and the largest range
 * within a time window; each statistic is then picked by its index, 0 to 6. Values go through two
 * conversions: from the recorded unit to the unit choice stored with the variable, in which the
 * limits are compared, and from there to the shown unit, just before formatting. Reading accepts
 * older record layouts, while writing knows only the newest.
 */
#include "servicetests/CScrRpt1DStat.h"

#include <algorithm>

#include "foundation/BinaryIO.h"
#include "foundation/Format.h"
#include "foundation/ShownNumber.h"
#include "reports/CReportParamTable.h"
#include "reports/CReportTableData.h"
#include "scripts/CScrFamily.h"
#include "scripts/CScrRecordingSets.h"

namespace NScr1DText {
// FirstStat + index gives the text of a statistic, and FirstStat + 6 is WindowStat, so these
// numbers have to stay consecutive.
enum : int {
    DefaultName = 2153,
    SettingsTitle = 2109,
    VariableLabel = 2110,
    FirstStat = 2111,
    WindowStat = 2117,
};
constexpr int32_t Left = 75;
constexpr int32_t Right = 775;
} // namespace NScr1DText

// --- the variable ---------------------------------------------------------------------------------

bool CScr1DComboBoxData::ReadBody(std::istream& in)
{
    // ReadBody and WriteBody must keep the same order of these three 16-bit fields.
    m_channel = NBinary::Get<uint16_t>(in);
    m_windowMinutes = NBinary::Get<uint16_t>(in);
    m_unitChoice = NBinary::Get<uint16_t>(in);
    return bool(in);
}

bool CScr1DComboBoxData::WriteBody(std::ostream& out) const
{
    NBinary::Put<uint16_t>(out, m_channel);
    NBinary::Put<uint16_t>(out, m_windowMinutes);
    NBinary::Put<uint16_t>(out, m_unitChoice);
    return bool(out);
}

// --- accumulation and statistics ----------------------------------------------------------------------

void AccumulateChannel(CRunningStats& stats, uint16_t column, CScrRowSource& rows, double& largestRange,
                       uint16_t windowMinutes)
{
    // Adds to stats and only ever raises largestRange, so the caller passes fresh statistics and a
    // range of 0. With no rows or a column outside the row, both stay as they were.
    const uint32_t n = rows.GetRowCount();
    if (n == 0 || column >= rows.GetValuesPerRow())
        return;
    const uint8_t* first = rows.GetRow(0);
    if (!first)
        return;
    uint32_t t0 = CScrRowSource::RowTime(first);
    double low = CScrRowSource::RowValue(first, column);
    double high = low;
    // Row times are in milliseconds. The largest window, 65535 minutes, gives 3,932,100,000 and
    // still fits 32 bits.
    const uint32_t window = uint32_t(windowMinutes) * 60000u;
    for (uint32_t i = 0; i < n; ++i) {
        const uint8_t* row = rows.GetRow(i);
        if (!row)
            break;
        const double v = CScrRowSource::RowValue(row, column);
        stats.AddValue(v);
        const uint32_t t = CScrRowSource::RowTime(row);
        // Windows follow one another without overlap, each starting at the row that closed the
        // last. With one minute and the values 10, 14, 20, 21 at 0, 30, 60 and 90 s, the row at 60
        // s closes a range of 4 and starts anew at 20, so the result is 4. The unsigned difference
        // stays right when the time counter wraps once. A window of 0 minutes puts every row in
        // its own window and gives 0.
        if (t - t0 < window) {
            low = std::min(v, low);
            high = std::max(v, high);
        } else {
            if (high - low > largestRange)
                largestRange = high - low;
            t0 = t;
            low = high = v;
        }
    }
    // No later row closes the last window, so it is compared here.
    if (high - low > largestRange)
        largestRange = high - low;
}

double ComputeOneVarStatistic(int index, const CRunningStats& stats, CScrRowSource& rows, double largestRange,
                              bool& computed)
{
    // Results are in the recorded unit, except 2, a ratio, and 5, in minutes. An index outside 0
    // to 6 clears computed, which callers must test before using the value.
    computed = true;
    switch (index) {
    case 0: return stats.Mean();
    case 1: return stats.StdDev();
    case 2: return stats.RelStdDev();
    case 3: return stats.GetMin();
    case 4: return stats.GetMax();
    case 5: {
        const uint32_t n = rows.GetRowCount();
        if (n == 0)
            return 0;
        const uint8_t* first = rows.GetRow(0);
        const uint32_t t0 = first ? CScrRowSource::RowTime(first) : 0;
        const uint8_t* last = rows.GetRow(n - 1);
        const uint32_t t1 = last ? CScrRowSource::RowTime(last) : t0;
        // Whole minutes by integer division, where a started minute counts from 31 s on: 30 s
        // gives 59000 / 60000 = 0, 31 s gives 1, and 91 s gives 2.
        return double((t1 - t0 + 29000u) / 60000u);
    }
    case 6: return largestRange;
    default: computed = false; return 0;
    }
}

double ScaleChannelValue(uint32_t family, double value, const CScr1DComboBoxData& variable)
{
    return value * ChannelUnitFactor(variable.m_channel, family, variable.m_unitChoice);
}

double ScaleOneVarStatistic(uint32_t family, int index, double value, const CScr1DComboBoxData& variable)
{
    // The relative deviation and the duration don't depend on the channel's unit, so the factor
    // must not touch them.
    return index == 2 || index == 5 ? value : ScaleChannelValue(family, value, variable);
}

double ShowOneVarStatistic(uint32_t family, int index, double scaled, const CScr1DComboBoxData& variable)
{
    // Expects a value already scaled to the unit choice. Standard deviation and largest range are
    // differences and convert as spans, since an offset between two units applies to a level but
    // cancels out in a difference; mean, minimum and maximum convert as levels.
    const CScrShownUnit unit(variable.m_channel, family, variable.m_unitChoice);
    switch (index) {
    case 1:
    case 6: return unit.SpanFromChoice(scaled);
    case 2:
    case 5: return scaled;
    default: return unit.LevelFromChoice(scaled);
    }
}

// --- the item ----------------------------------------------------------------------------------------

CScrRpt1DStat::CScrRpt1DStat(uint32_t family) : CScrShowIfBase(family), m_family(family)
{
    m_variable.m_channel = 0xFFFF;
    SetDefaults();
}

void CScrRpt1DStat::SetDefaults()
{
    m_showIf.SetDefaults();
    m_variable.SetDefaults();
    m_name = CStr(NScr1DText::DefaultName);
    for (int i = 0; i < StatCount; ++i) {
        m_enabled[i] = 0;
        m_limits[i] = SScrStatLimits();
        m_decimals[i] = CStr();
        m_labels[i] = CStr();
    }
}

uint32_t CScrRpt1DStat::GetStreamSize() const
{
    // 295 covers the parts of fixed size, and the rest depends on the texts and the nested
    // records. A fixed-size field added to WriteBody has to be added here too.
    uint32_t size = 295 + m_showIf.GetStreamSize() + m_variable.GetStreamSize() + uint32_t(m_name.GetStreamSize());
    for (int i = 0; i < StatCount; ++i)
        size += uint32_t(m_decimals[i].GetStreamSize() + m_labels[i].GetStreamSize() +
                         m_limits[i].failLowMessage.GetStreamSize() + m_limits[i].failHighMessage.GetStreamSize() +
                         m_limits[i].warnLowMessage.GetStreamSize() + m_limits[i].warnHighMessage.GetStreamSize());
    return size;
}

bool CScrRpt1DStat::ReadBody(std::istream& in)
{
    const uint8_t v = GetStoredVersion();
    // Fields that an older record lacks keep these defaults.
    SetDefaults();
    if (v >= 8) {
        if (!m_showIf.Read(in))
            return false;
    } else if (v == 7) {
        // Version 7 stored the condition as a plain number; from version 8 on it is a record of
        // its own.
        const int32_t n = NBinary::Get<int32_t>(in);
        ApplyLegacyShowIfNumber(m_showIf, n);
    }
    if (v >= 6) {
        if (!m_variable.Read(in))
            return false;
    } else {
        // Up to version 5 the variable is spread over the record: the channel here, the window
        // minutes and the unit choice further down. From version 6 on, m_variable reads all three
        // itself, so the later reads must be skipped.
        m_variable.m_channel = NBinary::Get<uint16_t>(in);
    }
    // Version 1 has flags for the first five statistics only; the others stay disabled.
    const int enabledCount = v == 1 ? 5 : StatCount;
    for (int i = 0; i < enabledCount; ++i)
        m_enabled[i] = NBinary::Get<uint16_t>(in);
    if (v >= 5)
        m_name.Read(in);
    else
        m_name = ReadNarrowField(in, 64);
    if (v >= 2 && v <= 5)
        m_variable.m_windowMinutes = NBinary::Get<uint16_t>(in);
    if (v >= 3)
        ReadLimitFlags(in, m_limits, StatCount, false);
    if (v == 4 || v == 5)
        m_variable.m_unitChoice = NBinary::Get<uint16_t>(in);
    // Version 3 holds only the first set of limit flags, and this second set follows from version
    // 4 on, after the unit choice. The order of the reads is the order of the bytes, so none of
    // them can be moved.
    if (v >= 4)
        ReadLimitFlags(in, m_limits, StatCount, true);
    if (v >= 4) {
        ReadStatTexts(in, m_decimals, m_labels, StatCount, v >= 5);
        ReadLimitMessages(in, m_limits, StatCount);
    }
    return bool(in);
}

bool CScrRpt1DStat::WriteBody(std::ostream& out) const
{
    // Must match, field by field, the path ReadBody takes for version 8 and later.
    m_showIf.Write(out);
    m_variable.Write(out);
    for (int i = 0; i < StatCount; ++i)
        NBinary::Put<uint16_t>(out, m_enabled[i]);
    m_name.Write(out);
    WriteLimitFlags(out, m_limits, StatCount, false);
    WriteLimitFlags(out, m_limits, StatCount, true);
    WriteStatTexts(out, m_decimals, m_labels, StatCount);
    WriteLimitMessages(out, m_limits, StatCount);
    return bool(out);
}

CStr CScrRpt1DStat::FormatStatValue(double value, int index) const
{
    // Takes a value or a limit in the unit choice, never a raw statistic. The lambda below
    // captures by reference and so formats the converted value.
    value = ShowOneVarStatistic(m_family, index, value, m_variable);
    return FormatWithDecimals(index >= 0 && index < StatCount ? m_decimals[index] : CStr(), value, [&]() {
        // The ratio is shown with its percentage: 0.012345 becomes 0.012345 (1.2345%).
        if (index == 2)
            return CStr(ShownNumber(value, 'f', 6).Text() + u" (" + ShownNumber(value * 100, 'f', 4).Text() + u"%)");
        if (index == 5)
            return ShownNumber(value, 'f', 0);
        return CScrShownUnit(m_variable.m_channel, m_family, m_variable.m_unitChoice).Format(value);
    });
}

CStr CScrRpt1DStat::DefaultStatLabel(int index) const
{
    // Only this text names the window, so it needs the minutes filled in.
    if (index == 6)
        return CStr(wformat(CStr(NScr1DText::WindowStat)) % m_variable.m_windowMinutes);
    return CStr(NScr1DText::FirstStat + index);
}

CStr CScrRpt1DStat::StatLabel(int index) const
{
    // A label entered by the user replaces the default one; an index out of range falls through to
    // the default.
    if (index >= 0 && index < StatCount && !m_labels[index].IsEmpty())
        return m_labels[index];
    return DefaultStatLabel(index);
}

CStr CScrRpt1DStat::StatUnitLabel(int index) const
{
    if (index == 2)
        return CStr();
    if (index == 5)
        return CStr(NScrText::Minutes);
    return CScrShownUnit(m_variable.m_channel, m_family, m_variable.m_unitChoice).Label();
}

CStr CScrRpt1DStat::ResultUnitLabel(int index) const
{
    // The relative deviation has no unit and the duration is in minutes,
    // whatever unit the channel is shown in.
    return StatUnitLabel(index);
}

SScrLimitResult CScrRpt1DStat::EvaluateStatLimits(int index, double value) const
{
    // Takes the raw statistic and scales it once; a value scaled beforehand would get the factor
    // twice. The limits are compared in the unit choice, while the texts beside them are in the
    // shown unit. The index must be below StatCount, as m_limits is read without a check.
    const double v = ScaleOneVarStatistic(m_family, index, value, m_variable);
    return EvaluateLimits(m_limits[index], v, FormatStatValue(v, index), ResultUnitLabel(index),
                          [&](double limit) { return FormatStatValue(limit, index); });
}

void CScrRpt1DStat::GenerateRows(CReportParamTable& table, const CScrRecordingSet* definition,
                                 CScrRowSource& recording) const
{
    struct Kept {
        CStr label;
        SScrLimitResult result;
    };
    std::vector<Kept> kept;
    // A position at or past the channel count means that the set doesn't hold the channel.
    const uint16_t position = definition ? FindChannelInSet(m_variable.m_channel, *definition) : 0;
    const bool inside = definition && position < definition->GetChannels().size();
    // Before the first row (a run's live view) no statistic has a value yet:
    // each shows its label and nothing beside it.
    const bool noRows = recording.GetRowCount() == 0;
    if (inside) {
        CRunningStats stats;
        double range = 0;
        AccumulateChannel(stats, position, recording, range, m_variable.m_windowMinutes);
        for (int i = 0; i < StatCount; ++i) {
            if (!m_enabled[i])
                continue;
            bool computed = false;
            const double value = ComputeOneVarStatistic(i, stats, recording, range, computed);
            if (computed && noRows)
                kept.push_back({StatLabel(i), {}});
            else if (computed)
                kept.push_back({StatLabel(i), EvaluateStatLimits(i, value)});
        }
    }
    table.ClearColumns();
    // The heading row is written in any case, so a channel that was not recorded still shows as
    // such, without statistics below it.
    table.AddRow(CStr(u" "), inside ? ChannelNameText(m_variable.m_channel, m_family) : CStr(NScrText::NotRecorded));
    for (const Kept& k : kept)
        table.AddRow(CStr(wformat(u"%s:") % k.label),
                     noRows ? CStr() : CStr(wformat(u"%s %s") % k.result.first % k.result.second));
}

CReportDataItemBase* CScrRpt1DStat::Generate(CReportTypeData* parent, CReportModel& model,
                                             CReportDataItemBase* previous, const CScrRecordingSet* definition,
                                             CScrRowSource& recording, std::shared_ptr<CSampleLog>, const CStr&)
{
    // Handing back previous keeps the chain of report items intact for the caller.
    if (!parent)
        return previous;
    CReportParamTable table;
    CReportDataItemBase* last = previous;
    CreateChainedParamTable(table, parent, last, m_name, NScr1DText::Left, NScr1DText::Right, model);
    table.SetSplit(0.33);
    GenerateRows(table, definition, recording);
    // The item has to be fetched before Release lets go of the table.
    CReportDataItemBase* item = table.GetTable();
    table.Release();
    return item;
}

void CScrRpt1DStat::EvaluateOutcome(NamedFlagSet& out, const CScrRecordingSet* definition,
                                    CScrRowSource& recording) const
{
    // A missing channel sets noValue even when no limit is on. With the channel present but no
    // limit on an enabled statistic, the result stays empty, without a name. With limits but no
    // rows, it is noValue again.
    out = NamedFlagSet();
    const uint16_t position = definition ? FindChannelInSet(m_variable.m_channel, *definition) : 0;
    if (!definition || position >= definition->GetChannels().size()) {
        out.name = m_name;
        out.noValue = 1;
        return;
    }
    bool anyLimits = false;
    for (int i = 0; i < StatCount; ++i)
        anyLimits = anyLimits || (m_enabled[i] && m_limits[i].AnyOn());
    if (!anyLimits)
        return;
    out.name = m_name;
    if (recording.GetRowCount() == 0) {
        out.noValue = 1;
        return;
    }
    CRunningStats stats;
    double range = 0;
    AccumulateChannel(stats, position, recording, range, m_variable.m_windowMinutes);
    for (int i = 0; i < StatCount; ++i) {
        // A limit on a disabled statistic doesn't count, here or in anyLimits above.
        if (!m_enabled[i] || !m_limits[i].AnyOn())
            continue;
        bool computed = false;
        const double value = ComputeOneVarStatistic(i, stats, recording, range, computed);
        if (!computed) {
            out.noValue = 1;
            continue;
        }
        // The flags add up over the statistics, so one that passes and one with status 1 leave
        // both passed and failed1 set.
        const int status = EvaluateStatLimits(i, value).status;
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

CReportDataItemBase* CScrRpt1DStat::AddSettingsToReport(CReportTypeData* parent, CReportModel& model,
                                                        CReportDataItemBase* previous)
{
    if (!parent)
        return previous;
    CReportParamTable table;
    CReportDataItemBase* last = previous;
    CreateChainedParamTable(table, parent, last, CStr(NScr1DText::SettingsTitle), NScr1DText::Left,
                            NScr1DText::Right, model);
    table.SetSplit(0.5);
    table.AddRowId(NScrText::ReportName, m_name);
    AddConditionRows(table);
    table.AddRowId(NScr1DText::VariableLabel, ChannelNameText(m_variable.m_channel, m_family));
    for (int i = 0; i < StatCount; ++i) {
        if (!m_enabled[i]) {
            // A disabled statistic still gets its row. The minutes are passed for every index
            // because FirstStat + 6 is the window text.
            table.AddRow(CStr(wformat(CStr(NScr1DText::FirstStat + i)) % m_variable.m_windowMinutes),
                         CStr(NScrText::No));
            continue;
        }
        // Uses the default label as the statistic's name and passes the user's label along as a
        // setting. The limits are already in the unit choice, so they go to FormatStatValue
        // without scaling.
        AddStatSettingsRows(table, DefaultStatLabel(i), m_decimals[i], m_labels[i], m_limits[i], StatUnitLabel(i),
                            [&](double limit) { return FormatStatValue(limit, i); });
    }
    CReportDataItemBase* item = table.GetTable();
    table.Release();
    return item;
}

void CScrRpt1DStat::TrimDecimals()
{
    for (CStr& d : m_decimals)
        d.Trim();
}
