/*
 * Fits the Freundlich equation to the isotherms of a sample and its overlays and turns the fits
 * into result tables, point tables and two kinds of graph. InitReport must run first: it builds a
 * CFreundlichCalc for an isotherm of a sample and stores it in m_calcs, from which the sub-reports
 * and the interactive graph read through GetCalc. The calculation keeps points and fitted line in
 * internal units, while K and its error are already in display units, so the two are formatted
 * differently. ReadBody and WriteBody keep the options that decide which isotherms count and which
 * sub-reports exist. GetReportCount, GetSubReportName and GenerateSubReport number those
 * sub-reports in one shared order.
 */
#include "chemisorption/reports/CChemiFreundlichReport.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "chemisorption/reports/CAD.h"
#include "chemisorption/reports/ChemiGraphItems.h"
#include "foundation/BinaryIO.h"
#include "foundation/Format.h"
#include "numeric/StreamRoom.h"
#include "reports/CReportColumnTable.h"
#include "reports/CReportGraphData.h"
#include "reports/CReportModel.h"
#include "reports/CReportParamTable.h"
#include "reports/CReportTableData.h"
#include "reports/CReportTypeData.h"
#include "reports/graph/CLiveGraphBase.h"

namespace freundlich_report_cpp {
CStr FreundlichPlain(int digits, double value) { return GetPlainNumberFormatter(digits)->FormatA(value); }
// Joins texts that are already formatted, so value and error must have been converted to the same
// units by the caller: "12.5", "0.3" and "U" give "12.5 ± 0.3 U".
CStr FreundlichPlusMinus(const CStr& value, const CStr& error, const CStr& units)
{
    return CStr(wformat(u"%s \u00b1 %s %s") % value % error % units);
}
} // namespace freundlich_report_cpp
using namespace freundlich_report_cpp;

// ---- calculation -------------------------------------------------------------------

CFreundlichCalc::CFreundlichCalc(const CAD& cad, int isotherm, double divisor)
{
    // The last argument selects the points of the same isotherm: 0 feeds the fitted curve and the
    // isotherm plot, 1 feeds the fit, and 2 is kept for the interactive graph, which shows those
    // points beside the fitted ones.
    cad.BuildPointTableFor(m_windowPoints, KindCode, isotherm, 0);
    cad.BuildPointTableFor(m_fitPoints, KindCode, isotherm, 1);
    cad.BuildPointTableFor(m_outsidePoints, KindCode, isotherm, 2);
    // A point with a zero or negative coordinate has no logarithm and is dropped, so the log table
    // can be shorter than its source and the two can't be paired by index. AddLogPointTable
    // repeats this test to match them up again.
    auto logs = [](const Points& from, Points& to) {
        for (uint16_t i = 0; i < from.GetCount(); ++i)
            if (from[i].x > 0 && from[i].y > 0)
                to.Append(CMMPoint(std::log10(from[i].x), std::log10(from[i].y)));
    };
    logs(m_fitPoints, m_logFitPoints);
    logs(m_outsidePoints, m_logOutsidePoints);
    m_fit.FitPoints(m_logFitPoints);
    // Leaving here keeps exponent, constant and their errors at 0 and the fitted curve empty;
    // IsUsable then answers false through m_fit.valid.
    if (!m_fit.valid)
        return;
    const double s = m_fit.slope;
    const double b = m_fit.intercept;
    m_exponent = 1 / s;
    // The error of 1/s follows from its derivative, whose size is 1/s². A slope of 0.25 with error
    // 0.01 gives an exponent of 4 with error 0.01 / 0.0625 = 0.16.
    m_exponentError = m_fit.slopeError / (s * s);
    // A change of units only shifts a logarithm, so the display value of an internal 0 is the
    // whole shift of that axis.
    const double lq = DLogVolumeAds().GetFormatter()->FromInternal(0);
    const double lp = DLogPressureAbs().GetFormatter()->FromInternal(0);
    // K is the quantity at display pressure 1, where the display logarithm is 0. Moving the
    // internal line by both shifts gives the exponent b + lq - s·lp: with s = 0.5, b = 1, lq = 0
    // and lp = 2 it is 0, so K = 1. ShownLogLine computes the same intercept for the graph.
    m_constant = std::pow(10.0, b + lq - s * lp);
    // dK/db = K ln 10.
    m_constantError = m_fit.interceptError * m_constant * std::log(10.0);
    const DMonolayerCapacity capacity(divisor);
    // The capacities are compared as displayed texts, so one that rounds to the same text as zero
    // counts as no capacity and leaves K undivided. InitReport passes 0 when K isn't wanted per
    // capacity.
    if (capacity.GetValueText() != DMonolayerCapacity(0).GetValueText()) {
        // K is in display units by now, so the capacity must be converted as well before dividing.
        // Constant and error are divided alike, which keeps the relative error unchanged.
        const double shown = capacity.GetFormatter()->FromInternal(divisor);
        if (shown != 0) {
            m_constant /= shown;
            m_constantError /= shown;
        }
    }
    // Evaluates the fitted line at the pressures of the window points, in internal units, one
    // point for each window point and in the same order. With s = 0.5 and b = 1 a pressure of 100
    // gives 10^(0.5·2 + 1) = 100.
    for (uint16_t i = 0; i < m_windowPoints.GetCount(); ++i) {
        const double p = m_windowPoints[i].x;
        const double logP = p > 0 ? std::log10(p) : 1e-9;
        m_fittedPoints.Append(CMMPoint(p, std::pow(10.0, s * logP + b)));
    }
}

// ---- construction and record -------------------------------------------------------

CChemiFreundlichReportType::CChemiFreundlichReportType(CCoordSubset* parent) : TChemiEditableReportType(parent)
{
    // The defaults must come before the reading: ReadBody can leave early, and the members it
    // hasn't reached then still hold usable values. Without a parent there is nothing to read and
    // the defaults stand.
    SetDefaults();
    if (parent)
        AttachAndRead();
}

CChemiFreundlichReportType::CChemiFreundlichReportType(Hub* hub, const CFileSpec& file, int mode)
    : TChemiEditableReportType(hub, file, SubsetId, ProgramSwitch, mode)
{
    SetDefaults();
    AttachAndRead();
}

CChemiFreundlichReportType::~CChemiFreundlichReportType() = default;

// These limits are internal log units, converted only when GenerateGraph scales the axes. ReadBody
// rejects stored limits outside the same four numbers, so a change here has to be made there too.
void CChemiFreundlichReportType::SetLogPlotDefaults()
{
    m_logPlot.SetDefaults();
    m_logPlot.m_xMin = -5;
    m_logPlot.m_xMax = 3;
    m_logPlot.m_yMin = -4;
    m_logPlot.m_yMax = 4;
}

// Serves the constructors and also ReadBody, which calls it in the middle of a record when a
// stored value is out of range. It therefore has to reset every option of the record, not just
// those of the plots.
void CChemiFreundlichReportType::SetDefaults()
{
    m_perCapacity = 0;
    m_capacity = DMonolayerCapacity().GetValue();
    m_showResults = m_showLogPlot = 1;
    m_showIsothermPlot = 0;
    m_useFirst = 1;
    m_useRepeat = m_useDifference = 0;
    SetLogPlotDefaults();
    m_isothermPlot.SetDefaults();
    GetPressureWindow().SetDefaults();
    GetFitRange().SetDefaults();
}

uint32_t CChemiFreundlichReportType::GetStreamSize() const
{
    // Must follow WriteBody: seven 16-bit flags and one 8-byte double make up 22 of the 23 fixed
    // bytes, and the plot options and ranges report their own sizes.
    return m_logPlot.GetStreamSize() + m_isothermPlot.GetStreamSize() + GetPressureWindow().GetStreamSize() +
           GetFitRange().GetStreamSize() + 23;
}

// Two numbers steer the reading: the stored version decides on the leading plot record and the two
// ranges, the layout on everything between them. Version 3 with layout 2, for example, skips the
// plot record, reads both plots in the legacy form, selects the first isotherm alone and takes
// default ranges. A false result can leave the members partly read.
bool CChemiFreundlichReportType::ReadBody(std::istream& in)
{
    const uint8_t version = GetStoredVersion();
    if (version < 7)
        SkipLegacyPlotRecord(in);
    uint8_t layout = version;
    // Below version 4 the body carries its own layout byte after the skipped plot record; from 4
    // on the version itself is the layout.
    if (version < 4) {
        if (!NStreamRoom::HasRoomFor(in, 1, 1))
            return false;
        layout = NBinary::Get<uint8_t>(in);
    }
    // The 14 bytes are the 16-bit capacity flag, the 8-byte capacity and the two 16-bit flags that
    // follow.
    if (!NStreamRoom::HasRoomFor(in, 1, 14))
        return false;
    m_perCapacity = NBinary::Get<int16_t>(in);
    m_capacity = NBinary::GetDouble(in);
    m_showResults = NBinary::Get<int16_t>(in);
    m_showLogPlot = NBinary::Get<int16_t>(in);
    bool logRead = false;
    // Layouts below 4 hold the plot as a CPlotData, which is read into a temporary and converted.
    // A failed read leaves the current plot options untouched.
    if (layout < 4) {
        CPlotData legacy;
        logRead = in.good() && legacy.Read(in);
        if (logRead)
            m_logPlot = LogPlot(legacy);
    } else {
        logRead = in.good() && m_logPlot.Read(in);
    }
    const auto* capacity = DMonolayerCapacity().GetFormatter();
    // An out-of-range capacity or axis limit doesn't fail the read. It discards all that was read
    // so far, flags included, and reading goes on at the same stream position, so the isotherm
    // plot, the selections and the ranges can still come from the record.
    if (m_capacity < capacity->GetMinValue() || m_capacity > capacity->GetMaxValue() || m_logPlot.m_xMin < -5 ||
        m_logPlot.m_xMax > 3 || m_logPlot.m_yMin < -4 || m_logPlot.m_yMax > 4)
        SetDefaults();
    m_showIsothermPlot = 0;
    if (layout > 1) {
        if (!NStreamRoom::HasRoomFor(in, 1, 2))
            return false;
        m_showIsothermPlot = NBinary::Get<int16_t>(in);
    }
    // The isotherm plot options directly follow the log plot options, so they are tried only when
    // those were read completely.
    if (logRead) {
        if (layout >= 4) {
            m_isothermPlot.Read(in);
        } else if (layout > 1) {
            CPlotData legacy;
            if (legacy.Read(in))
                m_isothermPlot = Plot(legacy);
        }
    }
    // Layouts 1 and 2 store no selection; the first isotherm alone is then taken.
    if (layout < 3) {
        m_useFirst = 1;
        m_useRepeat = m_useDifference = 0;
    } else {
        if (!NStreamRoom::HasRoomFor(in, 3, 2))
            return false;
        m_useFirst = NBinary::Get<int16_t>(in);
        m_useRepeat = NBinary::Get<int16_t>(in);
        m_useDifference = NBinary::Get<int16_t>(in);
    }
    // The ranges are reset first because versions below 5 store neither and version 5 stores only
    // the pressure window.
    GetPressureWindow().SetDefaults();
    GetFitRange().SetDefaults();
    if (version >= 5 && !GetPressureWindow().Read(in))
        return false;
    if (version >= 6 && !GetFitRange().Read(in))
        return false;
    // Several reads above don't check their own result; the state of the stream catches a failure
    // in them.
    return bool(in);
}

// Writes the order that ReadBody expects for layout 4 and above, without a layout byte of its own.
// Moving or adding a field means changing ReadBody, GetStreamSize and the version together.
bool CChemiFreundlichReportType::WriteBody(std::ostream& out) const
{
    NBinary::Put<int16_t>(out, m_perCapacity);
    NBinary::PutDouble(out, m_capacity);
    NBinary::Put<int16_t>(out, m_showResults);
    NBinary::Put<int16_t>(out, m_showLogPlot);
    bool ok = m_logPlot.Write(out);
    NBinary::Put<int16_t>(out, m_showIsothermPlot);
    // The call stands before ok so that the plot is still written after an earlier failure, while
    // the failure is kept in the result.
    ok = m_isothermPlot.Write(out) && ok;
    for (int16_t v : {m_useFirst, m_useRepeat, m_useDifference})
        NBinary::Put<int16_t>(out, v);
    ok = GetPressureWindow().Write(out) && GetFitRange().Write(out) && ok;
    return ok && bool(out);
}

// Answers the next free row: unchanged when the options table can't be started, otherwise one
// further, however many plot summaries are chained after the table.
int CChemiFreundlichReportType::AddToReport(void* item, void* model, void*, int row)
{
    CReportParamTable table;
    SOptionsTarget target;
    if (!StartOptionsTable(item, model, table, target))
        return row;
    table.AddYesNoRow(7111, m_useFirst != 0);
    table.AddYesNoRow(7112, m_useRepeat != 0);
    table.AddYesNoRow(7113, m_useDifference != 0);
    table.AddYesNoRow(7232, m_perCapacity != 0);
    if (m_perCapacity) {
        const DMonolayerCapacity capacity(m_capacity);
        table.AddRowId(7233, CStr(capacity.GetValueText().Text() + u" " + capacity.GetUnitsText().Text()));
    }
    table.AddYesNoRow(7100, m_showResults != 0);
    table.AddYesNoRow(7101, m_showLogPlot != 0);
    // From here on, last is the item that the next summary is placed after. The log plot summary
    // replaces it, so the isotherm plot options follow whichever item was made last.
    CReportDataItemBase* last = FinishOptionsTable(table);
    if (m_showLogPlot)
        last = m_logPlot.AddSummaryWithUnits(target.report, *target.model, last, 8167, true, true,
                                             CStr(wformat(CStr(7224)) % DLogPressureAbs().GetUnitsText()), CStr(7225));
    AddIsothermPlotOptions(target, last, m_showIsothermPlot, m_isothermPlot, 8168, true);
    return row + 1;
}

// ---- set-up ------------------------------------------------------------------------

bool CChemiFreundlichReportType::UsesOverlays() const
{
    // The overlay option of a plot that is switched off is ignored.
    return (m_showLogPlot && m_logPlot.m_showOverlays) || (m_showIsothermPlot && m_isothermPlot.m_showOverlays);
}

// Answers null for an index out of range and for a slot that InitReport hasn't filled, so callers
// must test the result. The arguments are sample then isotherm, but m_calcs is indexed by isotherm
// first.
const CFreundlichCalc* CChemiFreundlichReportType::GetCalc(int sample, int isotherm) const
{
    if (sample < 0 || sample >= Datasets || isotherm < 0 || isotherm > 2)
        return nullptr;
    return m_calcs[size_t(isotherm)][size_t(sample)].get();
}

bool CChemiFreundlichReportType::IsUsable(int sample, int isotherm) const
{
    const CFreundlichCalc* calc = GetCalc(sample, isotherm);
    return calc && calc->IsUsable();
}

// Calculates the isotherms and collects the messages. False means that there is no data or that no
// selected isotherm of the first sample can be used; in the second case the loop stops there and
// the overlays stay uncalculated.
bool CChemiFreundlichReportType::InitReport(const CADList& list)
{
    ClearErrors();
    const uint16_t count = GetOverlayCount(list);
    if (count == 0) {
        m_hasMessages = uint8_t(AddErrorNoData());
        return false;
    }
    // The slots are emptied first, because a list shorter than the one before would otherwise
    // leave results of samples that are gone.
    for (auto& isotherm : m_calcs)
        for (auto& calc : isotherm)
            calc.reset();
    m_overlayFailed.fill(0);
    m_hasMessages = 0;
    const double divisor = m_perCapacity ? m_capacity : 0;
    for (uint16_t i = 0; i < count && i < Datasets; ++i) {
        const CAD& cad = *list.GetAt(i);
        AddDatasetHeading(i, cad);
        // All three isotherms are calculated, selected or not: the message call below needs their
        // point counts, and the interactive graph has a curve for each.
        for (int k = 0; k < 3; ++k)
            m_calcs[size_t(k)][i] = std::make_unique<CFreundlichCalc>(cad, k, divisor);
        AddFewPointsMessages(m_calcs[0][i]->GetFitPoints().GetCount(), m_calcs[1][i]->GetFitPoints().GetCount(),
                             m_calcs[2][i]->GetFitPoints().GetCount(), m_useRepeat != 0, m_useDifference != 0);
        bool failed = false, anyUsable = false;
        const int16_t used[3] = {m_useFirst, m_useRepeat, m_useDifference};
        for (int k = 0; k < 3; ++k) {
            if (!used[k])
                continue;
            if (m_calcs[size_t(k)][i]->IsUsable()) {
                anyUsable = true;
            } else {
                // The three message ids follow the isotherm order, so an unusable repeat isotherm
                // (k = 1) adds 13377.
                AddErrorId(13376 + k);
                failed = true;
            }
        }
        // Both outcomes add a text under the sample's heading, but only a failure sets
        // m_hasMessages. The message sub-report therefore appears when at least one sample failed
        // and then also lists those that didn't.
        if (!failed) {
            AddErrorId(5420);
            continue;
        }
        m_hasMessages = 1;
        // An overlay may fail completely, and the first sample may fail in part, without stopping
        // the report. With its first isotherm usable and its repeat not, the first sample is
        // marked and the loop goes on.
        if (i > 0 || anyUsable)
            m_overlayFailed[i] = 1;
        else
            return false;
    }
    return true;
}

// ---- sub-reports -------------------------------------------------------------------

int CChemiFreundlichReportType::GetReportCount() const
{
    // The flags are compared with 0 because stored values other than 1 also count as on; adding
    // them directly could give a wrong number of sub-reports.
    return (m_hasMessages != 0) + (m_showResults != 0) + (m_showLogPlot != 0) + (m_showIsothermPlot != 0);
}

CStr CChemiFreundlichReportType::GetSubReportName(int index) const
{
    const std::u16string base = CStr(7211).Text();
    // The index is lowered only by sub-reports that exist, since && skips the decrement for the
    // others. With only results and isotherm plot on, index 1 drops to 0 at the results, passes
    // the log plot unchanged and matches the isotherm plot. GenerateSubReport has to test in the
    // same order, or names and contents drift apart.
    if (m_hasMessages && index-- == 0)
        return CStr(base + CStr(3070).Text());
    if (m_showResults && index-- == 0)
        return CStr(base + CStr(3071).Text());
    if (m_showLogPlot && index-- == 0)
        return CStr(base + CStr(3072).Text());
    if (m_showIsothermPlot && index-- == 0)
        return CStr(base + u" " + CStr(13211).Text());
    return CStr();
}

CReportDataItemBase* CChemiFreundlichReportType::GenerateSubReport(int index, CChemStatSample*,
                                                                   CReportTypeData& report, const CADList& list,
                                                                   CReportModel& model,
                                                                   CReportDataItemBase* previous)
{
    // Messages come before the test for an empty list because they need no sample. An index past
    // the last sub-report falls through to DoError at the end.
    if (m_hasMessages && index-- == 0)
        return DoError(report, model, previous);
    if (list.GetCount() == 0) {
        AddErrorNoData();
        return previous;
    }
    if (m_showResults && index-- == 0)
        return GenerateResults(previous, report, model);
    if (m_showLogPlot && index-- == 0)
        return GenerateGraph(previous, list, report, model, false);
    if (m_showIsothermPlot && index-- == 0)
        return GenerateGraph(previous, list, report, model, true);
    return DoError(report, model, previous);
}

// Covers sample 0 only; overlays appear in the graphs but get no tables. Each usable selected
// isotherm gives a result table followed by its point table, linked through last. With nothing
// usable, previous comes back unchanged.
CReportDataItemBase* CChemiFreundlichReportType::GenerateResults(CReportDataItemBase* previous,
                                                                 CReportTypeData& report, CReportModel& model)
{
    CReportDataItemBase* last = previous;
    const int16_t used[3] = {m_useFirst, m_useRepeat, m_useDifference};
    for (int k = 0; k < 3; ++k) {
        if (!used[k] || !IsUsable(0, k))
            continue;
        CReportParamTable table;
        CreateChainedParamTable(table, &report, last,
                                CStr(CStr(7212).Text() + u" - " + CStr(13368 + k).Text()), 75, 775, model);
        AddResults(table, k);
        if (table.GetTable()) {
            table.GetTable()->SetHoldsResults(true); // its figures go to a workbook as numbers
            // The item is remembered before Release and is still used afterwards as the anchor of
            // the point table.
            last = table.GetTable();
        }
        table.Release();
        last = AddLogPointTable(k, last, report, model);
    }
    return last;
}

void CChemiFreundlichReportType::AddResults(CReportParamTable& table, int isotherm) const
{
    static constexpr int titles[3] = {13261, 13347, 13270};
    // The heading row is added before the calculation is looked up, so an interactive view names
    // the isotherm even when no figures follow. An isotherm out of range takes the first title,
    // then ends at the null test.
    if (CReport::IsInteractive()) {
        table.AddBlankRow();
        table.AddRow(CStr(), CStr(titles[isotherm < 0 || isotherm > 2 ? 0 : isotherm]));
    }
    const CFreundlichCalc* calc = GetCalc(0, isotherm);
    if (!calc)
        return;
    // GenerateResults has already left out unusable isotherms; a direct call gets this one row in
    // place of the figures.
    if (!calc->IsUsable()) {
        table.AddRow(CStr(CStr(13407).Text() + u":"), CStr(8119));
        return;
    }
    // K was divided by the capacity in the calculation, so it is printed as a plain number without
    // units, together with the capacity it refers to.
    if (m_perCapacity) {
        const DMonolayerCapacity capacity(m_capacity);
        table.AddRowId(7217, CStr(capacity.GetValueText().Text() + u" " + capacity.GetUnitsText().Text()));
        table.AddRowId(7215, FreundlichPlusMinus(FreundlichPlain(4, calc->GetConstant()), FreundlichPlain(4, calc->GetConstantError()), CStr()));
    } else {
        const auto* formatter = DVolumeAds().GetFormatter();
        // K is in display units, but a DVolumeAds is built from an internal value, so it is
        // converted back before formatting. The clamp keeps it within the limits of the quantity:
        // a larger K is shown as the maximum.
        auto shown = [formatter](double display) {
            const double internal = std::clamp(formatter->ToInternal(display), formatter->GetMinValue(),
                                               formatter->GetMaxValue());
            return DVolumeAds(internal).GetValueText();
        };
        table.AddRowId(7216, FreundlichPlusMinus(shown(calc->GetConstant()), shown(calc->GetConstantError()),
                                       DVolumeAds().GetUnitsText()));
    }
    table.AddRowId(7214, FreundlichPlusMinus(FreundlichPlain(4, calc->GetExponent()), FreundlichPlain(4, calc->GetExponentError()), CStr()));
    table.AddRowId(7221, FreundlichPlain(6, calc->GetFit().correlation));
}

// ---- tables and graphs -------------------------------------------------------------

namespace freundlich_report_cpp {

double FreundlichShown(const TFormatter<double>* formatter, double internal) { return formatter->FromInternal(internal); }
// The quantity is a temporary that ends with the statement while the pointer is used later, so
// these helpers rely on the formatter not belonging to the quantity object.
const TFormatter<double>* PressureFormat() { return DPressureAbs().GetFormatter(); }
const TFormatter<double>* QuantityFormat() { return DVolumeAds().GetFormatter(); }
const TFormatter<double>* LogPressureFormat() { return DLogPressureAbs().GetFormatter(); }
const TFormatter<double>* LogQuantityFormat() { return DLogVolumeAds().GetFormatter(); }

// Points in display units up to (not including) the first whose shown
// pressure falls below the one before it.
void FillRising(CDataSetColumn* x, CDataSetColumn* y, const CFreundlichCalc::Points& points)
{
    double before = -1;
    for (uint16_t i = 0; i < points.GetCount(); ++i) {
        const double p = FreundlichShown(PressureFormat(), points[i].x);
        // Equal pressures are kept: 10, 20, 20, 15, 30 yields the first three points. The fitted
        // curve has the same pressures as the window points, so both stop at the same place. The
        // test uses display values because those are what is plotted.
        if (p < before)
            break;
        before = p;
        NChemiGraph::AppendValue(x, p);
        NChemiGraph::AppendValue(y, FreundlichShown(QuantityFormat(), points[i].y));
    }
}

// Clears before filling, so the refresh can reuse the columns of an existing curve and an empty
// point table leaves them empty. FillRising only appends and needs new columns.
void FillLogs(CDataSetColumn* x, CDataSetColumn* y, const CFreundlichCalc::Points& points)
{
    if (x)
        x->Clear();
    if (y)
        y->Clear();
    for (uint16_t i = 0; i < points.GetCount(); ++i) {
        NChemiGraph::AppendValue(x, FreundlichShown(LogPressureFormat(), points[i].x));
        NChemiGraph::AppendValue(y, FreundlichShown(LogQuantityFormat(), points[i].y));
    }
}

// The fitted line of the log-log plot in display log units.
std::pair<double, double> ShownLogLine(const CLinearFit& fit)
{
    const double lp = FreundlichShown(LogPressureFormat(), 0);
    const double lq = FreundlichShown(LogQuantityFormat(), 0);
    // Shifting the axes leaves the slope alone. With slope 0.5, intercept 1, lp = 2 and lq = 0 the
    // shown intercept is 1 - 1 + 0 = 0, the logarithm of the K = 1 that the calculation gives for
    // the same line.
    return {fit.slope, fit.intercept - fit.slope * lp + lq};
}

CStr LogPressureAxisTitle() { return CStr(wformat(CStr(7226)) % DPressureAbs().GetUnitsText()); }

} // namespace freundlich_report_cpp

CReportDataItemBase* CChemiFreundlichReportType::AddLogPointTable(int isotherm, CReportDataItemBase* previous,
                                                                  CReportTypeData& report,
                                                                  CReportModel& model) const
{
    const CFreundlichCalc* calc = GetCalc(0, isotherm);
    if (!calc)
        return previous;
    CReportColumnTable table;
    CReportDataItemBase* last = previous;
    // The points under their column headings; the table has no title.
    table.Create(&report, last, CStr(), 4, 75, 775, model);
    if (table.GetTable())
        table.GetTable()->SetShowTitle(false);
    // The entries stand in column order, and the AddNumber calls below use the same four
    // positions; each column takes its number format from the quantity it shows.
    struct Heading {
        CStr text;
        int width;
        const TFormatter<double>* format;
    };
    const Heading headings[4] = {
        {CStr(wformat(CStr(7222)) % DPressureAbs().GetUnitsText()), 100, PressureFormat()},
        {CStr(wformat(CStr(7223)) % DVolumeAds().GetUnitsText()), 80, QuantityFormat()},
        {CStr(wformat(CStr(7224)) % DPressureAbs().GetUnitsText()), 100, LogPressureFormat()},
        {CStr(7225), 80, LogQuantityFormat()},
    };
    for (int c = 0; c < 4; ++c) {
        table.SetHeading(c, headings[c].text);
        if (STableColumnInfo* info = table.GetColumnInfo(c)) {
            SetTableColumnFormat(*info, headings[c].format->GetFormatA());
            info->columnWidth = headings[c].width;
        }
    }
    // The logarithms were taken of the positive fit points, in order.
    const CFreundlichCalc::Points& fit = calc->GetFitPoints();
    const CFreundlichCalc::Points& logs = calc->GetLogFitPoints();
    // i runs over the fit points and k over their logarithms; k advances only when a row is
    // written.
    uint16_t k = 0;
    for (uint16_t i = 0; i < fit.GetCount() && k < logs.GetCount(); ++i) {
        // Must stay the same test as in the CFreundlichCalc constructor. For pressures 0, 10 and
        // 100 with positive quantities the first point is skipped, so fit[1] meets logs[0] and
        // fit[2] meets logs[1]; another test would put logarithms beside the wrong points.
        if (!(fit[i].x > 0 && fit[i].y > 0))
            continue;
        table.AddNumber(0, FreundlichShown(PressureFormat(), fit[i].x));
        table.AddNumber(1, FreundlichShown(QuantityFormat(), fit[i].y));
        table.AddNumber(2, FreundlichShown(LogPressureFormat(), logs[k].x));
        table.AddNumber(3, FreundlichShown(LogQuantityFormat(), logs[k].y));
        ++k;
    }
    last = table.GetTable() ? table.GetTable() : previous;
    table.Release();
    return last;
}

// The fit is drawn differently in the two modes: a power law is curved on the isotherm plot and
// needs a twin with its own points, while on the log-log plot it is straight and slope and
// intercept suffice. In isotherm mode an unusable calculation still gives a curve, but with empty
// columns.
CRSGraphCurveData* CChemiFreundlichReportType::AddFreundlichCurve(CReportGraphData& graph, int isotherm,
                                                                  int colorIndex, int sample, CReportModel& model,
                                                                  const CStr& title, int32_t xAxis, int32_t yAxis,
                                                                  bool isothermMode) const
{
    const CFreundlichCalc* calc = GetCalc(sample, isotherm);
    if (!calc)
        return nullptr;
    const bool usable = calc->IsUsable();
    CDataSetColumn* x = nullptr;
    CDataSetColumn* y = nullptr;
    if (isothermMode) {
        x = NChemiGraph::NewNamedColumn(model, CStr(8121));
        y = NChemiGraph::NewNamedColumn(model, CStr(7223));
        if (usable)
            FillRising(x, y, calc->GetWindowPoints());
    } else {
        x = NChemiGraph::NewNamedColumn(model, CStr(7226));
        y = NChemiGraph::NewNamedColumn(model, CStr(7227));
        FillLogs(x, y, calc->GetLogFitPoints());
    }
    CRSGraphCurveData* curve = graph.AddCurve(title, x, xAxis, y, yAxis);
    if (!curve)
        return nullptr;
    const uint32_t colour = GetDefaultCurveColor(colorIndex);
    curve->m_drawType = 2;
    curve->m_color = colour;
    curve->m_lineStyle = 0;
    curve->m_visible = 1;
    if (isothermMode && usable) {
        CDataSetColumn* fx = NChemiGraph::NewNamedColumn(model, CStr(8121));
        CDataSetColumn* fy = NChemiGraph::NewNamedColumn(model, CStr(7223));
        FillRising(fx, fy, calc->GetFittedPoints());
        graph.SetLegendStyle(2);
        // The twin uses the same axes as the measured points and a paler shade of their colour.
        // Its ownership passes to the curve with LinkTwin, so it has to be set up completely
        // before that call.
        auto twin = std::make_unique<CRSGraphCurveData>();
        twin->BindColumn(0, fx, xAxis);
        twin->BindColumn(1, fy, yAxis);
        twin->SetTitle(CStr(7218));
        twin->m_drawType = 1;
        twin->m_smooth = 1;
        twin->m_color = DesaturateColor(colour, 0.5f);
        twin->m_lineStyle = 0;
        twin->m_visible = 1;
        curve->LinkTwin(std::move(twin));
    } else if (!isothermMode && std::isfinite(calc->GetFit().slope) && calc->GetLogFitPoints().GetCount() > 1) {
        const auto [slope, intercept] = ShownLogLine(calc->GetFit());
        if (CRSGraphOverlayData* line = curve->SetOverlayLine(slope, intercept)) {
            line->m_color = DesaturateColor(DesaturateColor(colour, 0.5f), 0.5f);
            line->m_visible = 1;
        }
    }
    return curve;
}

// Draws sample 0 first and the overlays after it, both from the calculations of InitReport; the
// list supplies only count and titles. Without samples or a graph item, previous is returned so
// that the chain of items stays intact.
CReportDataItemBase* CChemiFreundlichReportType::GenerateGraph(CReportDataItemBase* previous, const CADList& list,
                                                               CReportTypeData& report, CReportModel& model,
                                                               bool isothermMode)
{
    const uint16_t count = list.GetCount();
    if (count == 0)
        return previous;
    CReportGraphData* graph = NChemiGraph::AddGraphItem(report, CStr(isothermMode ? 7236 : 7213), previous, 2);
    if (!graph)
        return previous;
    const CStr xTitle =
        isothermMode ? CStr(wformat(CStr(7222)) % DPressureAbs().GetUnitsText()) : LogPressureAxisTitle();
    const CStr yTitle = isothermMode ? CStr(wformat(CStr(7223)) % DVolumeAds().GetUnitsText()) : CStr(7227);
    CRSGraphAxisData* x = NChemiGraph::AddGraphAxis(*graph, true, xTitle);
    CRSGraphAxisData* y = NChemiGraph::AddGraphAxis(*graph, false, yTitle);
    const int16_t autoX = isothermMode ? m_isothermPlot.m_autoX : m_logPlot.m_autoX;
    const int16_t autoY = isothermMode ? m_isothermPlot.m_autoY : m_logPlot.m_autoY;
    const TFormatter<double>* xFormat = isothermMode ? PressureFormat() : LogPressureFormat();
    const TFormatter<double>* yFormat = isothermMode ? QuantityFormat() : LogQuantityFormat();
    if (x) {
        // The stored limits are internal values and must be converted before they are compared or
        // given to the axis.
        double from = FreundlichShown(xFormat, isothermMode ? m_isothermPlot.m_xMin : m_logPlot.m_xMin);
        double to = FreundlichShown(xFormat, isothermMode ? m_isothermPlot.m_xMax : m_logPlot.m_xMax);
        if (autoX) {
            NChemiGraph::ScaleAxis(*x, 1, 1, x->m_min, x->m_max);
        } else {
            // The axis is scaled from the lower to the higher value, and the direction is kept
            // apart: limits 2 and -1 become -1 to 2 with m_reversed set.
            if (to < from) {
                std::swap(from, to);
                x->m_reversed = 1;
            }
            NChemiGraph::ScaleAxis(*x, 0, 0, from, to);
        }
    }
    if (y) {
        if (autoY)
            NChemiGraph::ScaleAxis(*y, 1, 1, y->m_min, y->m_max);
        else
            NChemiGraph::ScaleAxis(*y, 0, 0,
                                   FreundlichShown(yFormat, isothermMode ? m_isothermPlot.m_yMin : m_logPlot.m_yMin),
                                   FreundlichShown(yFormat, isothermMode ? m_isothermPlot.m_yMax : m_logPlot.m_yMax));
    }
    const int16_t used[3] = {m_useFirst, m_useRepeat, m_useDifference};
    static constexpr int suffixes[3] = {13371, 13372, 13373};
    int colour = 0;
    const CStr own = list.GetAt(0)->GetTitle();
    for (int k = 0; k < 3; ++k) {
        if (!used[k] || !IsUsable(0, k))
            continue;
        AddFreundlichCurve(*graph, k, colour, 0, model, own + CStr(suffixes[k]), NChemiGraph::XAxis,
                           NChemiGraph::YAxis, isothermMode);
        // The colour advances only for curves that are drawn, so an unusable isotherm leaves no
        // gap among the colours of the first sample.
        ++colour;
    }
    if (UsesOverlays() && count > 1) {
        for (uint16_t i = 1; i < count && i < Datasets; ++i) {
            CStr label = list.GetAt(i)->GetTitle();
            // A failed overlay isn't left out: its usable isotherms are still drawn, with the text
            // 5421 before the title.
            if (m_overlayFailed[i])
                label = CStr(5421) + label;
            // An overlay takes one colour for its isotherms together, unlike the first sample; the
            // curves are told apart by the suffix of the title. The marker follows the colour
            // number.
            ++colour;
            for (int k = 0; k < 3; ++k) {
                if (!used[k] || !IsUsable(i, k))
                    continue;
                if (CRSGraphCurveData* curve = AddFreundlichCurve(*graph, k, colour, i, model, label + CStr(suffixes[k]),
                                                                  NChemiGraph::XAxis, NChemiGraph::YAxis, isothermMode))
                    curve->m_marker = uint8_t(colour);
            }
        }
    }
    return graph;
}

void CChemiFreundlichReportType::BuildInteractiveGraph(CReportModel& model, CReportGraphData& graph,
                                                       const CADList& list)
{
    // The curves are created first and then filled by the refresh, so building and later updating
    // share one way of filling.
    AddInteractiveCurves(model, graph, list, 3, LogPressureAxisTitle(), CStr(7227));
    RefreshInteractiveGraph(graph, list);
}

void CChemiFreundlichReportType::RefreshInteractiveGraph(CReportGraphData& graph, const CADList& list)
{
    const auto& curves = graph.GetCurves();
    for (uint16_t i = 0; i < GetOverlayCount(list) && i < Datasets; ++i) {
        for (int k = 0; k < 3; ++k) {
            // Sample 2 with the repeat isotherm is curve 2·3 + 1 = 7. Unselected and unusable
            // isotherms keep their places too, or the numbers after them would shift. A graph with
            // fewer curves ends the refresh.
            const size_t n = size_t(i) * 3 + size_t(k);
            if (n >= curves.size())
                return;
            CRSGraphCurveData& curve = *curves[n];
            // An existing line passes on its colour; without one the curve's colour is desaturated
            // twice, as in AddFreundlichCurve. The old line is emptied and hidden first, so it
            // can't remain on screen when the new points no longer give a fit.
            uint32_t lineColour = DesaturateColor(DesaturateColor(curve.m_color, 0.5f), 0.5f);
            if (CRSGraphOverlayData* line = curve.GetOverlayLine()) {
                lineColour = line->m_color;
                line->m_curve = CPolyCurve();
                line->m_visible = 0;
            }
            const CFreundlichCalc* calc = GetCalc(i, k);
            // Stands in for a missing calculation, so that the columns are cleared instead of
            // keeping the points of an earlier state.
            static const CFreundlichCalc::Points none;
            FillLogs(curve.GetBinding(0).column, curve.GetBinding(1).column, calc ? calc->GetLogFitPoints() : none);
            // Here the twin holds the points left out of the fit, not a fitted curve as in the
            // isotherm plot. A point that changes sides moves from one set of columns to the other
            // at the next refresh.
            if (CRSGraphCurveData* twin = curve.GetTwin())
                FillLogs(twin->GetBinding(0).column, twin->GetBinding(1).column,
                         calc ? calc->GetLogOutsidePoints() : none);
            // Only the first sample gets a fitted line in the interactive graph; overlays show
            // their points alone.
            if (i != 0 || !calc || !calc->GetFit().valid || !std::isfinite(calc->GetFit().slope))
                continue;
            const auto [slope, intercept] = ShownLogLine(calc->GetFit());
            if (CRSGraphOverlayData* line = curve.SetOverlayLine(slope, intercept)) {
                line->m_color = lineColour;
                line->m_visible = 1;
            }
        }
    }
}
