/*
 * Turns recorded rows into the numbers that a summary formula refers to by name, and stores,
 * copies and describes the variables that define them. The context resolves a name to a node;
 * evaluating the node finds the variable's recording, runs the rows through a one-channel or
 * channel-pair statistic and scales the result. The outcome goes back into the context, to its
 * list of used values or its error list. Both lists fill during evaluation, so AppendErrors and
 * DescribeUsedVariable have something to report only afterwards.
 */
#include "servicetests/CScrRptSummaryVar.h"

#include <cmath>

#include "foundation/BinaryIO.h"
#include "foundation/Format.h"
#include "foundation/ShownNumber.h"
#include "servicetests/CScrLineFit.h"
#include "scripts/CScrCollectedData.h"
#include "scripts/CScrFamily.h"
#include "scripts/CScrRecordingSets.h"

namespace NScrSummaryVarText {
enum : int {
    Minutes = 1452,
    NoRecording = 2204,
    NothingRecorded = 2210,
};
} // namespace NScrSummaryVarText

// A counter of 0 adds no number: "Variable" gives "Variable-Copy", and with counter 2
// "Variable-Copy2". An empty text still gets the suffix.
CStr MakeCopyName(const CStr& text, uint32_t counter)
{
    CStr name = text + CStr(u"-Copy");
    if (counter > 0)
        name = name + CStr(wformat(u"%u") % counter);
    return name;
}

CStr FormatFixedDecimals(double value, int decimals)
{
    // ReadBody takes the decimals as stored, so a value such as 12 can arrive here and gives an
    // empty text instead of a number.
    if (decimals < 0 || decimals > 9)
        return CStr();
    return ShownNumber(value, 'f', decimals);
}

// --- the variable -------------------------------------------------------------------------------------

CScrRptSummaryVar::CScrRptSummaryVar(uint32_t family, CScrRptSummary* summary, const CScrRecordingSets* recordings)
    : m_family(family), m_summary(summary), m_recordings(recordings)
{
    m_single.m_channel = 0xFFFF;
    m_pair.m_xChannel = 0xFFFF;
    m_pair.m_yChannel = 0xFFFF;
    SetDefaults();
}

// The names are built from the source's counter, while the new counter starts at 0. The summary
// and recordings pointers are shared with the source, not duplicated.
CScrRptSummaryVar::CScrRptSummaryVar(const CScrRptSummaryVar& other)
    : CDataContainer(other), C2DCommonDataInterface(other), m_family(other.m_family), m_copyCounter(0),
      m_recordingName(other.m_recordingName), m_name(MakeCopyName(other.m_name, other.m_copyCounter)),
      m_label(MakeCopyName(other.m_label, other.m_copyCounter)), m_decimals(other.m_decimals),
      m_showInReport(other.m_showInReport), m_summary(other.m_summary), m_recordings(other.m_recordings),
      m_single(other.m_single), m_pair(other.m_pair), m_statKind(other.m_statKind), m_singleStat(other.m_singleStat),
      m_pairStat(other.m_pairStat)
{
}

// Family, summary and recordings stay as they are; the copy counter restarts, so later clones
// number from 1 again.
void CScrRptSummaryVar::SetDefaults()
{
    m_single.SetDefaults();
    m_pair.SetDefaults();
    m_copyCounter = 0;
    m_recordingName = CStr(u"Continuous");
    m_name = CStr(u"Variable");
    m_label = CStr();
    m_decimals = 9;
    m_showInReport = 0;
    m_statKind = OneVariable;
    m_singleStat = 0;
    m_pairStat = 0;
}

uint32_t CScrRptSummaryVar::GetStreamSize() const
{
    // WriteBody's fixed fields take 16 of the 17 bytes: two 16-bit values before the statistic
    // records, then two 32-bit and two 16-bit values. A field added to the body must be counted
    // here too.
    return 17 + uint32_t(m_recordingName.GetStreamSize() + m_name.GetStreamSize() + m_label.GetStreamSize()) +
           m_single.GetStreamSize() + m_pair.GetStreamSize();
}

bool CScrRptSummaryVar::ReadBody(std::istream& in)
{
    m_recordingName.Read(in);
    m_name.Read(in);
    m_label.Read(in);
    m_decimals = NBinary::Get<int16_t>(in);
    m_showInReport = NBinary::Get<int16_t>(in);
    // A failed stream stays failed, so one test here covers the texts and numbers read above
    // before the nested records are tried.
    if (!in || !m_single.Read(in) || !m_pair.Read(in))
        return false;
    // The kind is not range-checked on reading; an unknown one surfaces in Compute as
    // BadStatistic.
    m_statKind = NBinary::Get<uint32_t>(in);
    m_copyCounter = NBinary::Get<uint32_t>(in);
    m_singleStat = NBinary::Get<uint16_t>(in);
    m_pairStat = NBinary::Get<uint16_t>(in);
    return bool(in);
}

// The order and widths must match ReadBody exactly, since the fields carry no tags.
bool CScrRptSummaryVar::WriteBody(std::ostream& out) const
{
    m_recordingName.Write(out);
    m_name.Write(out);
    m_label.Write(out);
    NBinary::Put<int16_t>(out, m_decimals);
    NBinary::Put<int16_t>(out, m_showInReport);
    m_single.Write(out);
    m_pair.Write(out);
    NBinary::Put<uint32_t>(out, m_statKind);
    NBinary::Put<uint32_t>(out, m_copyCounter);
    NBinary::Put<uint16_t>(out, m_singleStat);
    NBinary::Put<uint16_t>(out, m_pairStat);
    return bool(out);
}

std::unique_ptr<CScrRptSummaryVar> CScrRptSummaryVar::Clone()
{
    // Must come before the copy, because the copy constructor reads this counter for the suffix.
    // Two clones of "Variable" become "Variable-Copy1" and "Variable-Copy2"; cloning the first of
    // them gives "Variable-Copy1-Copy1".
    ++m_copyCounter;
    return std::make_unique<CScrRptSummaryVar>(*this);
}

CStr CScrRptSummaryVar::GetUnitsText() const
{
    // The units the variable's value is shown in (Options > Units).
    if (m_statKind == OneVariable)
        return CScrShownUnit(m_single.m_channel, m_family, m_single.m_unitChoice).Label();
    if (m_statKind == TwoVariable) {
        // Only x source 2 takes its unit from a channel; other sources are labelled in minutes.
        // The result reads as y unit, slash, x unit.
        const CStr x = m_pair.m_xSource != 2 ? CStr(NScrSummaryVarText::Minutes)
                                             : CScrShownUnit(m_pair.m_xChannel, m_family, m_pair.m_xUnitChoice).Label();
        return CScrShownUnit(m_pair.m_yChannel, m_family, m_pair.m_yUnitChoice).Label() + CStr(u"/") + x;
    }
    return CStr();
}

// --- the context --------------------------------------------------------------------------------------

CSymExpressionContextScrFormula::CSymExpressionContextScrFormula(
    uint32_t family, const std::vector<std::unique_ptr<CScrRptSummaryVar>>& variables,
    const CScrRecordingSets* recordings, CScrCollectedData* data)
    : m_family(family), m_variables(variables), m_data(data), m_recordings(recordings)
{
}

// Compares the narrow form of the names exactly, including case. With duplicate names the first in
// the list wins, and a null name is searched as an empty one.
int CSymExpressionContextScrFormula::FindVariable(const char* name) const
{
    const std::string wanted(name ? name : "");
    for (size_t i = 0; i < m_variables.size(); ++i)
        if (m_variables[i] && std::string(m_variables[i]->m_name.GetNarrow()) == wanted)
            return int(i);
    return -1;
}

bool CSymExpressionContextScrFormula::IsConstant(const char* name)
{
    return FindVariable(name) >= 0 || CSymExpressionContext::IsConstant(name);
}

CSymExpression CSymExpressionContextScrFormula::GetConstant(const char* name)
{
    const int index = FindVariable(name);
    if (index < 0)
        return CSymExpressionContext::GetConstant(name);
    // Nothing is computed yet. The node keeps plain pointers to the variable, data and recordings,
    // so these must outlive the expression.
    return CSymExpression(
        new CSymExpressionImpVar(m_family, m_variables[size_t(index)].get(), m_data, m_recordings));
}

void CSymExpressionContextScrFormula::AppendErrors(CStr& text) const
{
    // The map is sorted by error kind and holds one recording per kind, so at most one line per
    // kind is added to the text.
    for (const auto& [kind, recording] : m_errors) {
        switch (kind) {
        case NoRecording:
            text = text + CStr(wformat(u"Error: %s : %s\n") % CStr(NScrSummaryVarText::NoRecording) % recording);
            break;
        case NoRows:
            text = text + CStr(wformat(u"Error: %s : %s\n") % CStr(NScrSummaryVarText::NothingRecorded) % recording);
            break;
        case NoPoints: text = text + CStr(u"Error: The number of line points is 0.\n"); break;
        default: text = text + CStr(u"Error: Unsupported statistic.\n"); break;
        }
    }
}

CStr CSymExpressionContextScrFormula::DescribeUsedVariable(size_t index) const
{
    // The index counts evaluations, not the summary's variables: a variable evaluated twice has
    // two entries.
    if (index >= m_used.size() || !m_used[index].variable)
        return CStr();
    const CScrRptSummaryVar& v = *m_used[index].variable;
    // The formula works in the units of the unit choices; the variable is
    // shown in the units Options > Units chooses.
    double value = m_used[index].value;
    if (v.m_statKind == CScrRptSummaryVar::OneVariable)
        value = ShowOneVarStatistic(v.m_family, v.m_singleStat, value, v.m_single);
    else if (v.m_statKind == CScrRptSummaryVar::TwoVariable)
        value = ShowTwoVarValue(v.m_family, v.m_pairStat, value, v.m_pair);
    const CStr valueText = std::isfinite(value) ? FormatFixedDecimals(value, v.m_decimals) : CStr(NScrText::NoValue);
    return v.m_label + CStr(u" = ") + valueText + CStr(u" ") + v.GetUnitsText();
}

// --- the variable's node ------------------------------------------------------------------------------

double CSymExpressionImpVar::Evaluate(CSymExpressionContext& context, uint8_t&) const
{
    // Under another kind of context there is nowhere to record errors or used values, so the
    // result is simply 0.
    auto* own = dynamic_cast<CSymExpressionContextScrFormula*>(&context);
    if (!own || !m_variable)
        return 0;
    return Compute(*own);
}

double CSymExpressionImpVar::Compute(CSymExpressionContextScrFormula& context) const
{
    using Context = CSymExpressionContextScrFormula;
    const CScrRptSummaryVar& v = *m_variable;
    // Without collected data the variable counts as used with value 0 and no error, and the
    // recording is not even looked up.
    if (!m_data) {
        context.AddUsed(&v, 0);
        return 0;
    }
    const CScrRecordingSet* definition = m_recordings ? m_recordings->Find(v.m_recordingName) : nullptr;
    if (!definition) {
        context.AddError(Context::NoRecording, v.m_recordingName);
        return Context::ErrorValue;
    }
    // The table is found by the position of the definition in the recording list, so both must
    // keep the same order.
    CScrCollTableData& table = m_data->GetTable(m_recordings->IndexOf(v.m_recordingName));
    if (table.GetTotalRows() == 0) {
        context.AddError(Context::NoRows, v.m_recordingName);
        return Context::ErrorValue;
    }
    CScrTableRows rows(table);
    double value = 0;
    if (v.m_statKind == CScrRptSummaryVar::OneVariable) {
        const uint16_t position = FindChannelInSet(v.m_single.m_channel, *definition);
        // A position at or past the channel count means that the recording lacks the channel; this
        // is reported under the same kind as an empty table.
        if (position >= definition->GetChannels().size()) {
            context.AddError(Context::NoRows, v.m_recordingName);
            return Context::ErrorValue;
        }
        CRunningStats stats;
        double range = 0;
        AccumulateChannel(stats, position, rows, range, v.m_single.m_windowMinutes);
        bool computed = false;
        value = ComputeOneVarStatistic(v.m_singleStat, stats, rows, range, computed);
        value = ScaleOneVarStatistic(m_family, v.m_singleStat, value, v.m_single);
    } else if (v.m_statKind == CScrRptSummaryVar::TwoVariable) {
        CScrLineFit fit, bandFit;
        CRunningStats xs, ys;
        AccumulatePairs(definition, rows, fit, xs, ys, v);
        if (fit.GetCount() < 1) {
            context.AddError(Context::NoPoints, v.m_recordingName);
            return Context::ErrorValue;
        }
        // The band spans 10% to 90% of the y range, so the first pass must finish before its
        // limits exist. With y from 20 to 70 the range is 50 and the band runs from 25 to 65.
        SScrBandRecord band;
        band.yRange = ys.GetMax() - ys.GetMin();
        band.yLow = ys.GetMin() + 0.1 * band.yRange;
        band.yHigh = ys.GetMin() + 0.9 * band.yRange;
        AccumulateBand(definition, rows, fit, bandFit, band, v);
        bool computed = false, needsFit = false;
        value = ComputeTwoVarStatistic(v.m_pairStat, fit, bandFit, xs, ys, band, computed, needsFit);
        value = ScaleTwoVarValue(m_family, v.m_pairStat, value, v.m_pair);
    } else {
        context.AddError(Context::BadStatistic, v.m_recordingName);
        return Context::ErrorValue;
    }
    // Reached only on success, so a variable that failed appears in the error list but not here.
    // The value is stored after scaling, as DescribeUsedVariable expects.
    context.AddUsed(&v, value);
    return value;
}
