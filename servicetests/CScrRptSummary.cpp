/*
 * Evaluates named formulas over recorded variables, judges the results against failure and warning
 * limits, and writes them as chained tables under one title. The summary holds the variables and
 * the sub-reports, and each sub-report points back to the summary for the variables its formula
 * may name. Report, outcome and live view each make a fresh expression context, parse the formula
 * in it and evaluate it; the context then also holds the variables used and the errors met, so it
 * must be read after evaluation. Reading and writing follow one fixed field order, which the size
 * calculation has to match.
 */
#include "servicetests/CScrRptSummary.h"

#include <cmath>
#include <limits>
#include <cfloat>
#include <sstream>

#include "foundation/BinaryIO.h"
#include "foundation/Format.h"
#include "foundation/ShownNumber.h"
#include "numeric/StreamRoom.h"
#include "reports/CReportFont.h"
#include "reports/CReportModel.h"
#include "reports/CReportParamTable.h"
#include "reports/CReportTableData.h"
#include "reports/CReportTextData.h"
#include "reports/CReportTypeData.h"
#include "scripts/CScrCollectedData.h"
#include "scripts/CScrFamily.h"
#include "scripts/CScrRecordingSets.h"
#include "servicetests/ScrItemViews.h"
#include "scripts/ScrStatCommon.h"

namespace NScrSummaryText {
// Numbers of texts that CStr looks up; several are formats with placeholders. FirstOneVarStat and
// FirstTwoVarStat are bases to which a statistic number is added, so the texts after them must
// stay consecutive. Statistic 6 of one variable lands on 2111 + 6 = 2117, which is WindowStat, the
// one that needs an argument.
enum : int {
    Minutes = 1452,
    FailureRow = 1485,
    WarningRow = 1486,
    FailureBoth = 1489,
    FailureHigh = 1490,
    FailureLow = 1491,
    WarningBoth = 1492,
    WarningLow = 1493,
    WarningHigh = 1494,
    LimitsBoth = 1540,
    LimitsLow = 1541,
    LimitsHigh = 1542,
    Name = 2096,
    Selected = 2098,
    ChannelLabel = 2110,
    FirstOneVarStat = 2111,
    WindowStat = 2117,
    XVariable = 2121,
    YVariable = 2122,
    FirstTwoVarStat = 2123,
    OneVar = 2153,
    TwoVar = 2154,
    RunTime = 2156,
    SinceFirstRow = 2157,
    DefaultName = 2667,
    PassedText = 2671,
    FailedText = 2672,
    WarnedText = 2673,
    VariableRow = 2674,
    Result = 2675,
    Formula = 2684,
    NoValue = 2685,
    CannotEvaluate = 2686,
    Title = 2688,
    Units = 2689,
    Decimals = 2690,
    FormulaError = 2691,
    EvaluationError = 2692,
    Recording = 2693,
    Label = 2694,
    VariableName = 2695,
    XRange = 2696,
    Statistic = 2697,
    RangeFromTo = 2698,
};
constexpr int32_t Left = 75;
constexpr int32_t Right = 775;
constexpr int32_t LinkKind = 6;
constexpr int32_t TitleSize = 18;
} // namespace NScrSummaryText

namespace {

// Takes its argument by value, so the caller's text keeps its blanks.
CStr Trimmed(CStr text)
{
    text.Trim();
    return text;
}

// The test for empty text comes first because back() on an empty string is undefined.
bool EndsWithColon(const CStr& text) { return !text.IsEmpty() && text.Text().back() == u':'; }

} // namespace

// --- the sub-report -----------------------------------------------------------------------------------

CScrSummarySubRpt::CScrSummarySubRpt(uint32_t family, CScrRptSummary* summary, const CScrRecordingSets* recordings)
    : CScrShowIfBase(family), m_family(family), m_recordings(recordings), m_summary(summary)
{
    // SetDefaults leaves the family, the recordings and the link to the summary alone, which is
    // why ReadBody can call it again on a linked object.
    SetDefaults();
}

// The new title and name are built from the source's copy counter, so the source has to raise its
// counter before copying, as Clone does. The copy's own counter starts at 0. The copy keeps
// pointing to the same summary and so uses the same variables.
CScrSummarySubRpt::CScrSummarySubRpt(const CScrSummarySubRpt& other)
    : CScrRptItem(other), CScrShowIfBase(other), m_family(other.m_family), m_recordings(other.m_recordings),
      m_copyCounter(0), m_title(MakeCopyName(other.m_title, other.m_copyCounter)),
      m_name(MakeCopyName(other.m_name, other.m_copyCounter)), m_units(other.m_units), m_decimals(other.m_decimals),
      m_formula(other.m_formula), m_summary(other.m_summary)
{
    for (int i = 0; i < 4; ++i) {
        m_limitOn[i] = other.m_limitOn[i];
        m_limitMessage[i] = other.m_limitMessage[i];
        m_limitValue[i] = other.m_limitValue[i];
    }
}

// With the four limits off, a new sub-report yields NoLimits for a value that can be computed, and
// so adds nothing to the outcome.
void CScrSummarySubRpt::SetDefaults()
{
    m_showIf.SetDefaults();
    m_copyCounter = 0;
    m_title = CStr(u"Title");
    m_name = CStr(u"Sub Report");
    m_units = CStr();
    m_decimals = 9;
    m_formula = CStr();
    for (int i = 0; i < 4; ++i) {
        m_limitOn[i] = 0;
        m_limitMessage[i] = CStr();
        m_limitValue[i] = 0;
    }
}

uint32_t CScrSummarySubRpt::GetStreamSize() const
{
    // The fixed fields of WriteBody take 46 bytes: 2 for the decimals, 4 x 2 for the switches, 4 x
    // 8 for the limit values and 4 for the copy counter. The 47th byte is not written by WriteBody
    // itself. A new fixed field has to be added to this number.
    uint32_t size = 47 + uint32_t(m_title.GetStreamSize() + m_name.GetStreamSize() + m_formula.GetStreamSize() +
                                  m_units.GetStreamSize());
    for (const CStr& m : m_limitMessage)
        size += uint32_t(m.GetStreamSize());
    return size + m_showIf.GetStreamSize();
}

// Reads the fields in the order WriteBody puts them. The defaults are set first, so an older
// record that lacks the full condition starts from a known one.
bool CScrSummarySubRpt::ReadBody(std::istream& in)
{
    const uint8_t v = GetStoredVersion();
    SetDefaults();
    m_title.Read(in);
    m_name.Read(in);
    m_formula.Read(in);
    m_units.Read(in);
    m_decimals = NBinary::Get<int16_t>(in);
    // The limits are stored by kind, not by limit: four switches, then four values, then four
    // messages.
    for (int16_t& on : m_limitOn)
        on = NBinary::Get<int16_t>(in);
    for (double& value : m_limitValue)
        value = NBinary::GetDouble(in);
    for (CStr& message : m_limitMessage)
        message.Read(in);
    m_copyCounter = NBinary::Get<uint32_t>(in);
    // Checked before the version branch, so a record cut short is not taken for one with a
    // condition.
    if (!in)
        return false;
    if (v >= 2)
        return m_showIf.Read(in) && bool(in);
    // An older record's condition number: n sets condition n - 1, as for
    // the other items (a number beyond the family's conditions is ignored).
    const uint32_t n = NBinary::Get<uint32_t>(in);
    if (!in)
        return false;
    // A number above INT32_MAX would turn negative in the cast, for example 0x80000000, so 0 is
    // passed for it.
    ApplyLegacyShowIfNumber(m_showIf, n > uint32_t(INT32_MAX) ? 0 : int32_t(n));
    return true;
}

// Writes the condition in its full form, as ReadBody expects from version 2 on; the bare condition
// number is read but no longer written.
bool CScrSummarySubRpt::WriteBody(std::ostream& out) const
{
    m_title.Write(out);
    m_name.Write(out);
    m_formula.Write(out);
    m_units.Write(out);
    NBinary::Put<int16_t>(out, m_decimals);
    for (int16_t on : m_limitOn)
        NBinary::Put<int16_t>(out, on);
    for (double value : m_limitValue)
        NBinary::PutDouble(out, value);
    for (const CStr& message : m_limitMessage)
        message.Write(out);
    NBinary::Put<uint32_t>(out, m_copyCounter);
    m_showIf.Write(out);
    return bool(out);
}

std::unique_ptr<CScrSummarySubRpt> CScrSummarySubRpt::Clone()
{
    // Raised before the copy is made, because the copy constructor builds the new names from it.
    // Two clones in a row get the numbers 1 and 2 and so different names. This is also why Clone
    // is not const.
    ++m_copyCounter;
    return std::make_unique<CScrSummarySubRpt>(*this);
}

namespace {
// A vector of unique_ptr cannot be copied, so the empty list is a static one returned by
// reference. That lets MakeContext choose between it and the summary's own list without a copy.
const std::vector<std::unique_ptr<CScrRptSummaryVar>>& NoVariables()
{
    static const std::vector<std::unique_ptr<CScrRptSummaryVar>> none;
    return none;
}
} // namespace

// Without a summary the formula has no variables to name. The data may be null; the context is
// then good for checking syntax and names, not values.
CSymExpressionContextScrFormula CScrSummarySubRpt::MakeContext(const CScrRecordingSets* recordings,
                                                               CScrCollectedData* data) const
{
    return CSymExpressionContextScrFormula(m_family, m_summary ? m_summary->m_variables : NoVariables(), recordings,
                                           data);
}

// Walks the limits from most to least serious and stops at the first one violated, so a failure
// hides a warning. With failure above 10 and warning above 8, the value 12 fails, 9 warns, and 8
// passes because a value equal to a limit does not violate it. With no limit switched on the text
// is empty and the code is NoLimits.
std::pair<CStr, int> CScrSummarySubRpt::EvaluateLimits(double value) const
{
    using namespace NScrSummaryText;
    struct SEntry {
        int index;
        bool violated;
        int text;
        int code;
    };
    // The order of the entries is the order of judgement. Comparisons with NaN are false, so a NaN
    // would come out as passed; FormatResult overrides the verdict for that reason.
    const SEntry order[] = {
        {FailLow, value < m_limitValue[FailLow], FailedText, Failed},
        {FailHigh, value > m_limitValue[FailHigh], FailedText, Failed},
        {WarnLow, value < m_limitValue[WarnLow], WarnedText, Warned},
        {WarnHigh, value > m_limitValue[WarnHigh], WarnedText, Warned},
    };
    bool any = false;
    for (const SEntry& e : order) {
        if (!m_limitOn[e.index])
            continue;
        any = true;
        // A limit without a message of its own gets the standard failed or warned text.
        if (e.violated)
            return {m_limitMessage[e.index].IsEmpty() ? CStr(e.text) : m_limitMessage[e.index], e.code};
    }
    if (any)
        return {CStr(PassedText), Passed};
    return {CStr(), NoLimits};
}

// Appends one label and one cell, and answers the code. The cell holds the verdict, the result
// with its unit, and then the limits that are switched on.
int CScrSummarySubRpt::FormatResult(double value, const CStr& label, std::vector<CStr>& labels,
                                    std::vector<CStr>& values) const
{
    using namespace NScrSummaryText;
    auto [status, code] = EvaluateLimits(value);
    CStr valueText, unitText;
    // DBL_MIN, the smallest normal positive double, marks a missing value here, along with
    // infinities and NaN. When limits are on, the cell says failed, but the code is NoData with or
    // without limits, so the outcome reports a missing value and not a failure.
    if (value == DBL_MIN || !std::isfinite(value)) {
        // No value passes a limit.
        valueText = CStr(NoValue);
        if (code != NoLimits)
            status = CStr(FailedText);
        code = NoData;
    } else {
        valueText = FormatFixedDecimals(value, m_decimals);
        unitText = Trimmed(m_units);
    }
    CStr cell = status;
    if (unitText.IsEmpty())
        cell = cell + CStr(wformat(u",\n%s = %s") % CStr(Result) % valueText);
    else
        cell = cell + CStr(wformat(u",\n%s = %s %s") % CStr(Result) % valueText % unitText);
    // Adds the text for one low and high pair, whatever the verdict was. The format is chosen by
    // which of the two limits are on, as each takes a different number of arguments; with both off
    // nothing is added.
    auto pair = [&](int low, int high, int both, int highOnly, int lowOnly) {
        const CStr lowText = ShownNumber(m_limitValue[low], 'f', 6);
        const CStr highText = ShownNumber(m_limitValue[high], 'f', 6);
        if (m_limitOn[low] && m_limitOn[high])
            cell = cell + CStr(wformat(CStr(both)) % lowText % highText % m_units);
        else if (m_limitOn[high])
            cell = cell + CStr(wformat(CStr(highOnly)) % highText % m_units);
        else if (m_limitOn[low])
            cell = cell + CStr(wformat(CStr(lowOnly)) % lowText % m_units);
    };
    pair(FailLow, FailHigh, FailureBoth, FailureHigh, FailureLow);
    pair(WarnLow, WarnHigh, WarningBoth, WarningHigh, WarningLow);
    labels.push_back(label);
    values.push_back(cell);
    return code;
}

// Collects the rows first and writes them at the end, so a formula that fails gives a single row
// with the reason and no half-finished result. The context must be a new one, since the errors and
// used variables of an earlier run would be shown again.
void CScrSummarySubRpt::GenerateRows(CReportParamTable& table, CSymExpressionContextScrFormula& context) const
{
    using namespace NScrSummaryText;
    uint8_t flag = 0;
    CStr message;
    const CSymExpression e = CSymExpression::Parse(m_formula.GetNarrow(), context, flag, message);
    // A name that already ends in a colon is not given a second one.
    const CStr label = EndsWithColon(m_name) ? m_name : m_name + CStr(u":");
    std::vector<CStr> labels{CStr(Formula)}, values{m_formula};
    bool failed = false;
    CStr failure;
    // A formula that does not parse is not evaluated; the parser's message becomes the row.
    if (flag) {
        failed = true;
        failure = message;
    } else {
        const double value = e.Evaluate(context, flag);
        CStr errors;
        context.AppendErrors(errors);
        // Errors gathered by the context, such as those about its variables, count before the
        // evaluation flag, because they can tell the reader more than a missing value does.
        if (!errors.IsEmpty()) {
            failed = true;
            failure = errors;
        } else {
            // A formula the language cannot evaluate has no value.
            FormatResult(flag ? std::numeric_limits<double>::quiet_NaN() : value, label, labels, values);
            // The list of used variables is read after Evaluate. Those marked for the report get a
            // row each, below the result.
            for (size_t i = 0; i < context.GetUsed().size(); ++i)
                if (context.GetUsed()[i].variable && context.GetUsed()[i].variable->m_showInReport) {
                    labels.push_back(CStr(VariableRow));
                    values.push_back(context.DescribeUsedVariable(i));
                }
        }
    }
    // The live view runs this method through its callback, so earlier contents are cleared before
    // rows are added.
    table.ClearColumns();
    if (failed) {
        table.AddRow(label, failure);
        return;
    }
    for (size_t i = 0; i < labels.size(); ++i)
        table.AddRow(Trimmed(labels[i]), Trimmed(values[i]));
    table.AddBlankRow();
}

// Does the work for Generate and for the summary, which passes its recordings and data directly.
// It answers the new table, or the item to go on linking from when there is none.
CReportDataItemBase* CScrSummarySubRpt::GenerateWith(CReportTypeData* parent, CReportModel& model,
                                                     CReportDataItemBase* previous,
                                                     const CScrRecordingSets* recordings, CScrCollectedData* data)
{
    if (!parent)
        return previous;
    CReportParamTable table;
    CReportDataItemBase* last = previous;
    CreateChainedParamTable(table, parent, last, m_title, NScrSummaryText::Left, NScrSummaryText::Right, model);
    table.SetSplit(0.33);
    CSymExpressionContextScrFormula context = MakeContext(recordings, data);
    GenerateRows(table, context);
    CReportDataItemBase* item = table.GetTable();
    table.Release();
    return item ? item : last;
}

namespace {
// Just rows that come from a collected table lead back to the collected data. Another row source
// gives null, and the formula then runs without data.
CScrCollectedData* DataOfRows(CScrRowSource& rows)
{
    auto* table = dynamic_cast<CScrTableRows*>(&rows);
    return table ? table->GetTable().GetOwner() : nullptr;
}
} // namespace

// A formula may name variables from several recordings, so the single definition and its rows
// serve merely to reach the sets and the data they belong to.
CReportDataItemBase* CScrSummarySubRpt::Generate(CReportTypeData* parent, CReportModel& model,
                                                 CReportDataItemBase* previous, const CScrRecordingSet* definition,
                                                 CScrRowSource& recording, std::shared_ptr<CSampleLog>, const CStr&)
{
    return GenerateWith(parent, model, previous, definition ? definition->GetOwner() : nullptr, DataOfRows(recording));
}

// Gives the verdict without a report. A formula that cannot be parsed or evaluated gives noValue,
// even when no limit is on. A good value without limits gives a set with no flag, which the
// summary leaves out of its outcome. Otherwise one flag is set.
NamedFlagSet CScrSummarySubRpt::EvaluateWith(const CScrRecordingSets* recordings, CScrCollectedData* data) const
{
    NamedFlagSet out;
    CSymExpressionContextScrFormula context = MakeContext(recordings, data);
    uint8_t flag = 0;
    CStr message;
    const CSymExpression e = CSymExpression::Parse(m_formula.GetNarrow(), context, flag, message);
    NamedFlagSet noData;
    noData.name = m_title;
    noData.noValue = 1;
    if (flag)
        return noData;
    const double value = e.Evaluate(context, flag);
    CStr errors;
    context.AppendErrors(errors);
    // Unlike GenerateRows, the flag and the context errors lead to the same answer here, since no
    // reason is shown.
    if (flag || !errors.IsEmpty())
        return noData;
    // FormatResult is called for its code, so that report and outcome judge a value by the same
    // rules; the texts are thrown away.
    std::vector<CStr> labels, values;
    const int code = FormatResult(value, CStr(), labels, values);
    if (code == NoLimits)
        return out;
    out.name = m_title;
    out.passed = code == Passed;
    out.failed1 = code == Failed;
    // failed2 carries the warning and failed1 the failure.
    out.failed2 = code == Warned;
    out.noValue = code == NoData;
    return out;
}

void CScrSummarySubRpt::EvaluateOutcome(NamedFlagSet& out, const CScrRecordingSet* definition,
                                        CScrRowSource& recording) const
{
    out = EvaluateWith(definition ? definition->GetOwner() : nullptr, DataOfRows(recording));
}

// Appends to out and leaves it unchanged when nothing is wrong, so a caller can pass one text
// through several checks and test it for empty at the end.
void CScrSummarySubRpt::CheckFormula(CSymExpressionContextScrFormula& context, CStr& out) const
{
    uint8_t flag = 0;
    CStr message;
    const CSymExpression e = CSymExpression::Parse(m_formula.GetNarrow(), context, flag, message);
    if (flag)
        out = out + m_name + CStr(u":\n") + message + CStr(u"\n");
    // Without collected data every variable stands for 0, so a value check
    // would refuse formulas that are sound over real data (the logarithm of
    // a variable): only the syntax and the names are checked then, and the
    // values are judged when the report is generated.
    if (!context.m_data)
        return;
    e.Evaluate(context, flag);
    if (flag)
        out = out + CStr(NScrSummaryText::CannotEvaluate) + CStr(u"\n");
}

// Lists the settings and then each variable the formula uses. The variables are found by parsing
// and evaluating the formula, not by going through the summary's list, so unused ones do not
// appear.
CReportDataItemBase* CScrSummarySubRpt::AddSettingsToReport(CReportTypeData* parent, CReportModel& model,
                                                            CReportDataItemBase* previous)
{
    using namespace NScrSummaryText;
    if (!parent)
        return previous;
    CReportParamTable table;
    CReportDataItemBase* last = previous;
    CreateChainedParamTable(table, parent, last, m_title, Left, Right, model);
    table.SetSplit(0.5);
    table.AddRowId(Title, m_title);
    AddConditionRows(table);
    table.AddRowId(Name, m_name);
    table.AddRowId(Formula, m_formula);
    // Builds the description of one limit pair and puts it into the row text. A pair with both
    // limits off still takes a blank row, which keeps the layout the same.
    auto limitRow = [&](int low, int high, int row) {
        CStr description;
        if (m_limitOn[low] && m_limitOn[high])
            description = CStr(wformat(CStr(LimitsBoth)) % ShownNumber(m_limitValue[low]) %
                               ShownNumber(m_limitValue[high]) % m_units);
        else if (m_limitOn[low])
            description = CStr(wformat(CStr(LimitsLow)) % ShownNumber(m_limitValue[low]) % m_units);
        else if (m_limitOn[high])
            description = CStr(wformat(CStr(LimitsHigh)) % ShownNumber(m_limitValue[high]) % m_units);
        else {
            table.AddBlankRow();
            return;
        }
        table.AddRow(CStr(), CStr(wformat(CStr(row)) % description));
    };
    limitRow(FailLow, FailHigh, FailureRow);
    limitRow(WarnLow, WarnHigh, WarningRow);
    table.AddRowId(Units, m_units);
    table.AddRowId(Decimals, CStr(wformat(u"%d") % int(m_decimals)));
    // No collected data is passed, so the settings can be printed before anything has been
    // recorded.
    CSymExpressionContextScrFormula context = MakeContext(m_recordings, nullptr);
    uint8_t flag = 0;
    CStr message;
    const CSymExpression e = CSymExpression::Parse(m_formula.GetNarrow(), context, flag, message);
    if (flag) {
        table.AddRowId(FormulaError, message);
    } else {
        // Evaluated for the variables it uses; without collected data the
        // values are 0 and say nothing of the formula (judged at run time).
        e.Evaluate(context, flag);
        if (flag && context.m_data) {
            table.AddRow(CStr(), CStr(EvaluationError));
        } else {
            table.AddBlankRow();
            for (const auto& used : context.GetUsed()) {
                const CScrRptSummaryVar& v = *used.variable;
                table.AddRowId(Recording, v.m_recordingName);
                table.AddRowId(VariableName, v.m_name);
                table.AddYesNoRow(VariableRow, v.m_showInReport != 0);
                table.AddRowId(Label, v.m_label);
                table.AddRowId(Decimals, CStr(wformat(u"%d") % int(v.m_decimals)));
                // Takes the family from the variable being listed, because channel numbers have a
                // meaning within a family.
                auto unitOf = [&](uint16_t channel, uint16_t unitChoice) {
                    return CScrShownUnit(channel, v.m_family, unitChoice).Label();
                };
                if (v.m_statKind == CScrRptSummaryVar::OneVariable) {
                    table.AddRowId(ChannelLabel, ChannelNameText(v.m_single.m_channel, v.m_family));
                    table.AddRowId(Units, unitOf(v.m_single.m_channel, v.m_single.m_unitChoice));
                    table.AddYesNoRow(OneVar, true);
                    // Statistic 6 has the window length in its text and needs the format call. The
                    // others are plain texts counted from the base: statistic 2 is text 2111 + 2 =
                    // 2113.
                    const CStr stat = v.m_singleStat == 6
                                          ? CStr(wformat(CStr(WindowStat)) % v.m_single.m_windowMinutes)
                                          : CStr(FirstOneVarStat + v.m_singleStat);
                    table.AddRowId(Statistic, stat);
                } else {
                    CStr xName, xUnit;
                    // Sources 0 and 1 are times, shown in minutes, and have no channel. Any other
                    // source is a channel with its own unit choice.
                    if (v.m_pair.m_xSource == 0 || v.m_pair.m_xSource == 1) {
                        xName = CStr(v.m_pair.m_xSource == 0 ? RunTime : SinceFirstRow);
                        xUnit = CStr(Minutes);
                    } else {
                        xName = ChannelNameText(v.m_pair.m_xChannel, v.m_family);
                        xUnit = unitOf(v.m_pair.m_xChannel, v.m_pair.m_xUnitChoice);
                    }
                    table.AddYesNoRow(TwoVar, true);
                    table.AddRowId(XVariable, xName);
                    table.AddRowId(Units, xUnit);
                    table.AddRowId(YVariable, ChannelNameText(v.m_pair.m_yChannel, v.m_family));
                    table.AddRowId(Units, unitOf(v.m_pair.m_yChannel, v.m_pair.m_yUnitChoice));
                    // The bounds are printed with the variable's own decimals, not those of the
                    // sub-report.
                    if (v.m_pair.m_restrictX)
                        table.AddRowId(XRange, CStr(wformat(CStr(RangeFromTo)) %
                                                    FormatFixedDecimals(v.m_pair.m_xLow, v.m_decimals) %
                                                    FormatFixedDecimals(v.m_pair.m_xHigh, v.m_decimals)));
                    else
                        table.AddYesNoRow(XRange, false);
                    // Counted from the base for two variables: statistic 3 is text 2123 + 3 =
                    // 2126.
                    table.AddRowId(Statistic, CStr(FirstTwoVarStat + v.m_pairStat));
                }
                table.AddBlankRow();
            }
        }
    }
    CReportDataItemBase* item = table.GetTable();
    table.Release();
    return item ? item : last;
}

plat::Window* CScrSummarySubRpt::CreateView(plat::Window* parent, plat::Window* frame, const plat::Rect& rect,
                                            const CScrRecordingSet* definition, CScrCollTableData* recording,
                                            std::shared_ptr<CSampleLog>)
{
    const CScrRecordingSets* recordings = definition ? definition->GetOwner() : nullptr;
    CScrCollectedData* data = recording ? recording->GetOwner() : nullptr;
    // The callback captures this sub-report, the recording sets and the data by pointer, so they
    // have to outlive the view. It makes a new context on each run, which keeps errors and used
    // variables of one refresh out of the next. The definition and rows it is given are ignored,
    // as the formula gets its values through the context.
    auto view = std::make_unique<CScrStatItemView>(
        CStr(u"SVT 1-D Stat Report Model"), m_title, definition, recording,
        [this, recordings, data](CReportParamTable& table, const CScrRecordingSet*, CScrRowSource&) {
            CSymExpressionContextScrFormula context = MakeContext(recordings, data);
            GenerateRows(table, context);
        });
    if (!view->Create(parent, frame, rect))
        return nullptr;
    return view.release();
}

// --- the summary report -------------------------------------------------------------------------------

CScrRptSummary::CScrRptSummary(uint32_t family) : m_family(family) { SetDefaults(); }

CScrRptSummary::~CScrRptSummary() = default;

// Does not touch the variables and sub-reports; ReadBody empties those lists itself.
void CScrRptSummary::SetDefaults()
{
    m_name = CStr(NScrSummaryText::DefaultName);
    m_selected = 1;
}

uint32_t CScrRptSummary::GetStreamSize() const
{
    // The selected flag takes 1 byte and the two counts 4 each, which makes 9; as in the
    // sub-report, one more byte is counted that WriteBody does not write itself.
    uint32_t size = 10 + uint32_t(m_name.GetStreamSize());
    for (const auto& v : m_variables)
        size += v->GetStreamSize();
    for (const auto& s : m_subReports)
        size += s->GetStreamSize();
    return size;
}

// Both counts stand before both lists, so they are read together and the lists follow in the order
// variables, sub-reports. On false the lists may hold the entries read so far, and the object
// should not be used as a complete summary.
bool CScrRptSummary::ReadBody(std::istream& in)
{
    m_variables.clear();
    m_subReports.clear();
    m_name.Read(in);
    m_selected = NBinary::Get<uint8_t>(in);
    const uint32_t variables = NBinary::Get<uint32_t>(in);
    const uint32_t subReports = NBinary::Get<uint32_t>(in);
    // A count from a damaged record could be in the billions. It is compared with the room left in
    // the stream, at the smallest size an entry can have, before any entry is created.
    if (!in || !NStreamRoom::HasRoomFor(in, variables, SmallestVariable))
        return false;
    for (uint32_t i = 0; i < variables; ++i) {
        auto v = std::make_unique<CScrRptSummaryVar>(m_family, this, nullptr);
        if (!v->Read(in))
            return false;
        m_variables.push_back(std::move(v));
    }
    // Checked here and not together with the first count, because the variables have by now used
    // up part of the stream.
    if (!NStreamRoom::HasRoomFor(in, subReports, SmallestSubReport))
        return false;
    for (uint32_t i = 0; i < subReports; ++i) {
        // The new sub-report is tied to this summary, which gives its formula access to the
        // variables just read; its recordings pointer starts as null.
        auto s = std::make_unique<CScrSummarySubRpt>(m_family, this, nullptr);
        if (!s->Read(in))
            return false;
        m_subReports.push_back(std::move(s));
    }
    return bool(in);
}

bool CScrRptSummary::WriteBody(std::ostream& out) const
{
    m_name.Write(out);
    NBinary::Put<uint8_t>(out, m_selected);
    NBinary::Put<uint32_t>(out, uint32_t(m_variables.size()));
    NBinary::Put<uint32_t>(out, uint32_t(m_subReports.size()));
    for (const auto& v : m_variables)
        v->Write(out);
    for (const auto& s : m_subReports)
        s->Write(out);
    return bool(out);
}

// Copies by writing and reading back, so variables and sub-reports are created with the copy as
// their summary. Copying the sub-reports one by one would leave them pointing to this object and
// would also give them new names. What Write does not put out is not carried over.
std::unique_ptr<CScrRpt> CScrRptSummary::Clone() const
{
    auto copy = std::make_unique<CScrRptSummary>(m_family);
    std::stringstream bytes(std::ios::in | std::ios::out | std::ios::binary);
    Write(bytes);
    copy->Read(bytes);
    return copy;
}

// Answers the recording of the first variable whose name is found. Variables with unknown
// recordings are passed over, and null means that none could be found.
const CScrRecordingSet* CScrRptSummary::GetViewRecording(const CScrRecordingSets* definitions) const
{
    if (!definitions)
        return nullptr;
    for (const auto& v : m_variables)
        if (const CScrRecordingSet* set = definitions->Find(v->m_recordingName))
            return set;
    return nullptr;
}

CReportDataItemBase* CScrRptSummary::Generate(CReportTypeData* report, CReportModel& model,
                                              CReportDataItemBase* previous, const CScrRecordingSets* definitions,
                                              CScrCollectedData& data, std::shared_ptr<CSampleLog>)
{
    using namespace NScrSummaryText;
    // Answers null here, not previous as the sub-reports do, so the caller has to keep its own
    // last item.
    if (!report || !definitions || definitions->GetCount() == 0 || !definitions->GetAt(0))
        return nullptr;
    CReportTextData* title = report->AddTextItem();
    if (!title)
        return nullptr;
    title->SetText(m_name);
    CReportFont font = title->GetFont();
    // Starting from the effective style keeps the title's other font properties; size and bold are
    // changed, and the result is stored as the title's own style in place of a shared one.
    SReportFontStyle style = font.GetEffective();
    style.size = TitleSize;
    style.style = uint8_t(style.style | CReportFont::Bold);
    font.m_own = style;
    font.m_shared = 0;
    title->SetFont(font);
    if (previous)
        title->LinkTo(previous, LinkKind);
    else
        title->ClearLinks();
    title->SetRect(30, 0, Right, 20, false);
    title->SetCentered();
    // Each shown sub-report is linked to the item before it. A hidden one is skipped without
    // breaking the chain, because last stays where it was.
    CReportDataItemBase* last = title;
    for (const auto& sub : m_subReports)
        if (sub->IsShown(&data))
            last = sub->GenerateWith(report, model, last, definitions, &data);
    return last;
}

// Uses the same test as Generate. Generate itself adds the title even when this would answer
// false.
bool CScrRptSummary::HasShownItems(const CScrCollectedData& data) const
{
    for (const auto& sub : m_subReports)
        if (sub->IsShown(&data))
            return true;
    return false;
}

ScrReportOutcome CScrRptSummary::EvaluateOutcome(const CScrRecordingSets* definitions, CScrCollectedData& data) const
{
    ScrReportOutcome result;
    result.title = m_name;
    // Nothing can be evaluated without a recording set, so the outcome gets a single noValue
    // element under the summary's name and does not look like a summary without findings.
    if (!definitions || definitions->GetCount() == 0 || !definitions->GetAt(0)) {
        NamedFlagSet none;
        none.name = m_name;
        none.noValue = 1;
        result.elements.push_back(none);
        return result;
    }
    for (const auto& sub : m_subReports) {
        if (!sub->IsShown(&data))
            continue;
        NamedFlagSet flags = sub->EvaluateWith(definitions, &data);
        // Sub-reports without limits bring no flag and are dropped. Of one hidden, one without
        // limits and one that failed, just the failed one is listed.
        if (flags.HasAnyFlag())
            result.elements.push_back(flags);
    }
    return result;
}

CReportDataItemBase* CScrRptSummary::AddSettingsToReport(CReportTypeData* parent, CReportModel& model,
                                                         CReportDataItemBase* previous)
{
    if (!parent)
        return previous;
    CReportParamTable table;
    CReportDataItemBase* last = previous;
    CreateChainedParamTable(table, parent, last, CStr(u"Name: ") + m_name, NScrSummaryText::Left,
                            NScrSummaryText::Right, model);
    table.SetSplit(0.5);
    table.AddYesNoRow(NScrSummaryText::Selected, m_selected != 0);
    CReportDataItemBase* item = table.GetTable();
    table.Release();
    last = item ? item : last;
    // The settings cover hidden sub-reports as well, since their conditions are part of what is
    // printed. Each call answers the item that the next one links to.
    for (const auto& sub : m_subReports)
        last = sub->AddSettingsToReport(parent, model, last);
    return last;
}
