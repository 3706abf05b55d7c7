/*
 * Fits the Langmuir isotherm to chemisorption points and reports the result as a summary with a
 * point table, a plot of the transformed points and an isotherm plot. The constructor of
 * CLangmuirFit runs the whole calculation: it selects and transforms the points, fits a line, and
 * derives the monolayer, the constant, the fitted quantities and the areas from it. MakeFit
 * creates these records, and the output methods read them back through GetFit by dataset and
 * isotherm. The dissociative option works with the square root of pressure, so fit, units, titles
 * and axes must all follow the same setting. The fits hold internal units, which are converted on
 * output.
 */
#include "chemisorption/reports/CChemiLangmuirReport.h"

#include <algorithm>
#include <cmath>

#include "chemisorption/reports/CAD.h"
#include "chemisorption/documents/Metal.h"
#include "foundation/BinaryIO.h"
#include "foundation/CBaseUnits.h"
#include "foundation/Format.h"
#include "numeric/StreamRoom.h"
#include "reports/CDataSetColumn.h"
#include "reports/CReportColumnTable.h"
#include "reports/CReportGraphData.h"
#include "reports/CReportModel.h"
#include "reports/CReportParamTable.h"
#include "reports/CReportTableData.h"
#include "reports/CReportTextData.h"
#include "reports/CReportTypeData.h"
#include "reports/graph/CLiveGraphBase.h"

namespace langmuir_report_cpp {
constexpr double kLangmuirNmSquared = 1e-18;  // m2 per nm2

double LangmuirShown(const TFormatter<double>* formatter, double internal) { return formatter->FromInternal(internal); }
const TFormatter<double>* LangmuirPressureFormatter() { return DPressureAbs().GetFormatter(); }
const TFormatter<double>* LangmuirQuantityFormatter() { return DVolumeAds().GetFormatter(); }
// The transformed y is x over quantity, and x is either pressure or its square root, so each case
// has a unit and a formatter of its own.
const TFormatter<double>* LangmuirTransformFormatter(bool dissociative)
{
    return dissociative ? DDissociativeLangmuirTransform().GetFormatter() : DLangmuirTransform().GetFormatter();
}
CStr LangmuirWithUnit(int textId, const CStr& unit) { return CStr(wformat(CStr(textId)) % unit); }
CStr LangmuirTransformUnits(bool dissociative)
{
    return dissociative ? DDissociativeLangmuirTransform().GetUnitsText() : DLangmuirTransform().GetUnitsText();
}
// Both texts take two values in this order: the pressure symbol, then the units.
CStr LangmuirTransformTitle(bool dissociative)
{
    return CStr(wformat(CStr(dissociative ? 13374 : 5136)) % ChemiPressureSymbol() % LangmuirTransformUnits(dissociative));
}
} // namespace langmuir_report_cpp
using namespace langmuir_report_cpp;

// ---- the fit -----------------------------------------------------------------------

bool CLangmuirFit::Transform(const CMMPoint& point, bool dissociative, CMMPoint& out)
{
    // A point without uptake says nothing about the isotherm; taking it as
    // (P, 0) would pull the line down and can make b negative.
    if (!(point.y > 0))
        return false;
    // For P = 4 and V = 2 the plain form gives (4, 2) and the dissociative form (2, 1). A negative
    // pressure counts as 0 before the root, which would otherwise give NaN. The negated test above
    // also turns away a NaN quantity, so the division has a positive divisor.
    const double x = dissociative ? std::sqrt(std::max(point.x, 0.0)) : point.x;
    out = CMMPoint(x, x / point.y);
    return true;
}

// Rests on P / V = P / Vm + 1 / (Vm b): the slope of the line gives the monolayer, and the
// intercept then gives b. Each early return leaves the results of the later steps at their
// starting values or at 0, so the fitted quantities can be empty.
CLangmuirFit::CLangmuirFit(const CAD& cad, int isotherm, bool dissociative)
    : m_areaSample(DSurfaceArea().GetValue()), m_areaSampleError(DSurfaceArea().GetValue()),
      m_areaMetal(DSurfaceArea().GetValue()), m_areaMetalError(DSurfaceArea().GetValue()),
      m_vm(DMonolayerCapacity().GetValue())
{
    SelectPoints(cad, KindCode, isotherm);
    // Stays true if no point can be transformed, so an empty selection is handled like one whose
    // transformed values are all 0.
    bool allZero = true;
    auto transform = [&](const Points& from, Points& to) {
        CMMPoint t;
        for (uint16_t i = 0; i < from.GetCount(); ++i)
            if (Transform(from[i], dissociative, t)) {
                to.Append(t);
                allZero = allZero && t.y == 0;
            }
    };
    transform(m_fitPoints, m_fitTransformed);
    // Saved before the other points are transformed, because the lambda goes on changing allZero.
    // Points outside the fit must not decide whether there is anything to fit.
    const bool fitAllZero = allZero;
    transform(m_otherPoints, m_otherTransformed);
    if (fitAllZero)
        return;
    // A slope of 0 has no reciprocal, so the monolayer is set to 0 and nothing further is derived.
    if (!FitLine() || m_fit.slope == 0) {
        m_vm = 0;
        return;
    }
    // With slope 0.5 and intercept 0.25 the monolayer is 2 and e is 0.5, which gives b = 2, or b =
    // 4 in the dissociative form, where the root of b stands in the equation.
    m_vm = 1 / m_fit.slope;
    const double e = m_fit.intercept * m_vm;
    // A line through the origin would make b infinite. It is stored as 0, and neither fitted
    // quantities nor areas are computed.
    if (e == 0) {
        m_b = 0;
        return;
    }
    m_b = dissociative ? (1 / e) * (1 / e) : 1 / e;
    // Runs over all points, including those Transform turns away, so that entry i of m_fitted
    // belongs to entry i of m_allPoints. GetFittedIsotherm pairs them by index.
    for (uint16_t i = 0; i < m_allPoints.GetCount(); ++i) {
        const double p = m_allPoints[i].x;
        // A negative product is raised to 0 so that the root stays defined. With monolayer 2, b =
        // 2 and p = 2, the plain form has f = 4 and a fitted quantity of 2 * 4 / 5 = 1.6.
        const double f = dissociative ? std::sqrt(std::max(p * m_b, 0.0)) : p * m_b;
        const double v = m_vm * f / (f + 1);
        m_fitted.Append(v);
    }
    // A monolayer of zero or less spreads over no surface: no areas.
    if (HasAreas())
        ComputeAreas(cad);
    else
        m_areaSample = m_areaSampleError = m_areaMetal = m_areaMetalError = 0;
}

void CLangmuirFit::ComputeAreas(const CAD& cad)
{
    // Without metals the averages keep their default values, and the formulas below run on those.
    CMetalAverages metals;
    if (cad.GetMetals())
        metals = ComputeMetalAverages(*cad.GetMetals(), cad.GetAdsorptiveSubsetName(), cad.GetAdsorptiveName());
    const double s = metals.crossSectionalArea;
    const double n = metals.stoichiometryFactor;
    const double w = metals.reducedMassFraction;
    // The monolayer volume becomes moles, then molecules, then surface metal atoms through the
    // stoichiometry factor, and finally an area in m2 through the cross-section in nm2.
    m_areaSample = m_vm / MolarVolume * Avogadro * n * s * kLangmuirNmSquared;
    // Carries the relative error of the slope over to the area: a slope of 0.5 with error 0.01 and
    // an area of 10 give 0.2. The metal data are taken as exact. The constructor has already ruled
    // out a slope of 0.
    m_areaSampleError = m_fit.slopeError * m_areaSample / m_fit.slope;
    // Without any metal mass an area per metal has no meaning, and dividing would fail. Otherwise
    // a sample area of 10 at a fraction of 0.02 gives 500 per unit of metal.
    if (w == 0) {
        m_areaMetal = m_areaMetalError = 0;
    } else {
        m_areaMetal = m_areaSample / w;
        m_areaMetalError = m_areaSampleError / w;
    }
}

// ---- construction and record -------------------------------------------------------

CChemiLangmuirReportType::CChemiLangmuirReportType(CCoordSubset* parent) : TChemiEditableReportType(parent)
{
    // The defaults must come before the read, which can overwrite them; without a parent they
    // remain.
    SetDefaults();
    if (parent)
        AttachAndRead();
}

CChemiLangmuirReportType::CChemiLangmuirReportType(Hub* hub, const CFileSpec& file, int mode)
    : TChemiEditableReportType(hub, file, SubsetId, ProgramSwitch, mode)
{
    SetDefaults();
    AttachAndRead();
}

CChemiLangmuirReportType::~CChemiLangmuirReportType() = default;

void CChemiLangmuirReportType::SetDefaults()
{
    m_tabular = m_plot = 1;
    m_isothermPlot = 0;
    m_useFirst = 1;
    m_useRepeat = m_useDifference = m_dissociative = 0;
    m_langmuirPlot.SetDefaults();
    m_isothermPlotOptions.SetDefaults();
    m_dissociativePlot.SetDefaults();
    GetPressureWindow().SetDefaults();
    GetFitRange().SetDefaults();
}

uint32_t CChemiLangmuirReportType::GetStreamSize() const
{
    // Seven options of 2 bytes make up 14 of the 15. An option added to WriteBody has to be
    // counted here too.
    return 15 + m_langmuirPlot.GetStreamSize() + m_isothermPlotOptions.GetStreamSize() +
           m_dissociativePlot.GetStreamSize() + GetPressureWindow().GetStreamSize() + GetFitRange().GetStreamSize();
}

bool CChemiLangmuirReportType::WriteBody(std::ostream& out) const
{
    // This is the order ReadBody expects of a current record. The chain below stops at the first
    // part that fails, so nothing is written after a failed part.
    for (int16_t v : {m_tabular, m_plot, m_isothermPlot, m_useFirst, m_useRepeat, m_useDifference, m_dissociative})
        NBinary::Put<int16_t>(out, v);
    return m_langmuirPlot.Write(out) && m_isothermPlotOptions.Write(out) && m_dissociativePlot.Write(out) &&
           GetPressureWindow().Write(out) && GetFitRange().Write(out) && bool(out);
}

bool CChemiLangmuirReportType::ReadBody(std::istream& in)
{
    // When this returns true the body counts as read, and none of the fields below is touched.
    if (ReadsEmptyEarlierRecord(in))
        return true;
    // The layout grew by version: four more options from 5, three plot option records from 6, the
    // pressure window from 7 and the fit range from 8, while records below 9 carry an old plot
    // record in front. A version 6 record thus has that record skipped, gives seven options and
    // three plots, and takes default ranges.
    const uint8_t version = GetStoredVersion();
    if (version < 9)
        SkipLegacyPlotRecord(in);
    // Checked before reading, so a record that ends here changes none of the three options.
    if (!NStreamRoom::HasRoomFor(in, 3, 2))
        return false;
    m_tabular = NBinary::Get<int16_t>(in);
    m_plot = NBinary::Get<int16_t>(in);
    m_isothermPlot = NBinary::Get<int16_t>(in);
    if (version < 5) {
        // Older records know only the plain fit of the first isotherm, so the options are set to
        // exactly that.
        m_useFirst = 1;
        m_useRepeat = m_useDifference = m_dissociative = 0;
    } else {
        if (!NStreamRoom::HasRoomFor(in, 4, 2))
            return false;
        m_useFirst = NBinary::Get<int16_t>(in);
        m_useRepeat = NBinary::Get<int16_t>(in);
        m_useDifference = NBinary::Get<int16_t>(in);
        m_dissociative = NBinary::Get<int16_t>(in);
    }
    bool plotsRead = false;
    if (version < 6) {
        // One object takes both old records in turn, so the first has to be converted before the
        // second read overwrites it. These versions hold no dissociative plot, which therefore
        // gets its defaults.
        CPlotData legacy;
        plotsRead = legacy.Read(in);
        if (plotsRead) {
            m_langmuirPlot = LangmuirPlot(legacy);
            plotsRead = legacy.Read(in);
        }
        m_isothermPlotOptions = Plot(legacy);
        m_dissociativePlot.SetDefaults();
    } else {
        plotsRead = m_langmuirPlot.Read(in) && m_isothermPlotOptions.Read(in) && m_dissociativePlot.Read(in);
    }
    // Set even when a stored range follows, so that an older record does not keep ranges from
    // whatever the object held before.
    GetPressureWindow().SetDefaults();
    GetFitRange().SetDefaults();
    if (version >= 7 && !GetPressureWindow().Read(in))
        return false;
    if (version >= 8 && !GetFitRange().Read(in))
        return false;
    // Done for every version, whether the ranges were read or are the defaults set above.
    GetPressureWindow().MakeAbsolute();
    GetFitRange().MakeAbsolute();
    return plotsRead && bool(in);
}

int CChemiLangmuirReportType::AddToReport(void* item, void* model, void*, int row)
{
    CReportParamTable table;
    SOptionsTarget target;
    // A table that cannot be started uses no row, so the number goes back as it came.
    if (!StartOptionsTable(item, model, table, target))
        return row;
    table.AddYesNoRow(7111, m_useFirst != 0);
    table.AddYesNoRow(7112, m_useRepeat != 0);
    table.AddYesNoRow(7113, m_useDifference != 0);
    table.AddYesNoRow(7114, m_dissociative != 0);
    table.AddYesNoRow(7100, m_tabular != 0);
    table.AddYesNoRow(7101, m_plot != 0);
    CReportDataItemBase* last = FinishOptionsTable(table);
    // Only the options of the plot form in use are listed, and the isotherm plot options follow
    // after whichever item came last.
    if (m_plot)
        last = m_dissociative ? m_dissociativePlot.AddSummary(target.report, *target.model, last, 8165, true, false)
                              : m_langmuirPlot.AddSummary(target.report, *target.model, last, 8165, true, false);
    AddIsothermPlotOptions(target, last, m_isothermPlot, m_isothermPlotOptions, 8166, false);
    return row + 1;
}

// ---- set-up ------------------------------------------------------------------------

bool CChemiLangmuirReportType::UsesOverlays() const
{
    return (m_plot && m_langmuirPlot.m_showOverlays) || (m_isothermPlot && m_isothermPlotOptions.m_showOverlays);
}

std::unique_ptr<CChemiFitRecord> CChemiLangmuirReportType::MakeFit(const CAD& cad, int isotherm) const
{
    // The dissociative setting is fixed in the record when it is made. After a change of the
    // option the fits have to be made again, or the titles and units would no longer match the
    // numbers.
    return std::make_unique<CLangmuirFit>(cad, isotherm, m_dissociative != 0);
}

void CChemiLangmuirReportType::AddSampleMessages(const CAD& sample)
{
    if (!sample.GetMetals())
        return;
    const CMetalAverages averages =
        ComputeMetalAverages(*sample.GetMetals(), sample.GetAdsorptiveSubsetName(), sample.GetAdsorptiveName());
    // One message for each metal that has no stoichiometry factor for the adsorptive, naming both.
    for (const CStr& metal : averages.withoutStoichiometry)
        AddError(CStr(wformat(CStr(13278)) % sample.GetAdsorptiveName() % metal));
}

// ---- sub-reports -------------------------------------------------------------------

CStr CChemiLangmuirReportType::GetSubReportName(int index) const
{
    // The order follows the values of Part, and PartOf must return a value from 0 to 3 for this
    // lookup to stay in bounds.
    static constexpr int names[4] = {8161, 8162, 8163, 8164};
    return CStr(names[PartOf(index)]);
}

CReportDataItemBase* CChemiLangmuirReportType::GenerateSubReport(int index, CChemStatSample*,
                                                                 CReportTypeData& report, const CADList& list,
                                                                 CReportModel& model, CReportDataItemBase* previous)
{
    // Messages come first because they need neither datasets nor fits; the checks below concern
    // the other parts only.
    const Part part = PartOf(index);
    if (part == MessagePart)
        return DoError(report, model, previous);
    if (list.GetCount() == 0) {
        AddErrorNoData();
        return previous;
    }
    const CLangmuirFit* first = GetFit(0, 0);
    if (!first)
        return previous;
    // One point or none does not determine a line, so a short text takes the place of the table or
    // plot.
    if (first->GetFitPoints().GetCount() <= 1) {
        CReportTextData* text = report.AddTextItem();
        if (!text)
            return previous;
        text->SetText(CStr(8119));
        text->SetRect(30, 0, 775, 25, true);
        if (previous)
            text->LinkTo(previous, 6);
        else
            text->ClearLinks();
        return previous;
    }
    switch (part) {
    case TablePart: return AddTabularReport(report, model, previous);
    case PlotPart: return AddGraph(report, list, model, previous, false);
    // What remains is the isotherm plot, drawn by the same method as the transformed plot with the
    // last argument set.
    default: return AddGraph(report, list, model, previous, true);
    }
}

CStr CChemiLangmuirReportType::TableTitle(int isotherm) const
{
    std::u16string title = CStr(5100).Text();
    if (m_dissociative)
        title += u" - " + CStr(13365).Text();
    // The three isotherm names have consecutive text ids, so isotherm 2 takes 13370.
    return CStr(title + u" - " + CStr(13368 + isotherm).Text());
}

void CChemiLangmuirReportType::AddFitSummary(CReportParamTable& table, int isotherm) const
{
    static constexpr int kinds[3] = {13261, 13347, 13270};
    // Protects the lookup in kinds, which has one entry for each isotherm from 0 to 2.
    if (isotherm < 0 || isotherm > 2)
        return;
    // The name of the isotherm gets its own row only in interactive use; TableTitle carries it in
    // the report.
    if (CReport::IsInteractive()) {
        table.AddBlankRow();
        table.AddRow(CStr(), CStr(kinds[isotherm]));
    }
    const CLangmuirFit* fit = GetFit(0, isotherm);
    // Without a valid fit a single row says so, and no results are listed.
    if (!fit || !fit->IsValid()) {
        table.AddRow(CStr(CStr(13407).Text() + u":"), CStr(8119));
        return;
    }
    const CStr perSample(13366), perMetal(13367);
    // Both area rows are kept even without areas, with a text in place of the numbers, so the
    // summary has the same rows either way.
    if (fit->HasAreas()) {
        table.AddValueErrorRow(CStr(13364), DSurfaceArea(fit->GetAreaPerSample()),
                               DSurfaceArea(fit->GetAreaPerSampleError()), &perSample);
        table.AddValueErrorRow(CStr(13364), DSurfaceArea(fit->GetAreaPerMetal()),
                               DSurfaceArea(fit->GetAreaPerMetalError()), &perMetal);
    } else {
        for (const CStr* units : {&perSample, &perMetal})
            table.AddRow(CStr(CStr(13364).Text() + u" (" + units->Text() + u")"), CStr(13416));
    }
    // The slope is x / V over x, so its unit is an inverse volume in both forms. The intercept has
    // the unit of the transformed y and needs the type that fits the dissociative setting.
    const CLinearFit& line = fit->GetFit();
    table.AddValueErrorRow(CStr(5104), DInverseVolume(line.slope), DInverseVolume(line.slopeError));
    if (m_dissociative)
        table.AddValueErrorRow(CStr(5105), DDissociativeLangmuirTransform(line.intercept),
                               DDissociativeLangmuirTransform(line.interceptError));
    else
        table.AddValueErrorRow(CStr(5105), DLangmuirTransform(line.intercept),
                               DLangmuirTransform(line.interceptError));
    table.AddValueWithUnitsRow(CStr(5106), DInversePressure(fit->GetConstant()));
    table.AddValueWithUnitsRow(CStr(5177), DMonolayerCapacity(fit->GetMonolayer()));
    table.AddRow(CStr(5110), GetPlainNumberFormatter(6)->FormatA(line.correlation));
}

CReportDataItemBase* CChemiLangmuirReportType::AddTabularReport(CReportTypeData& report, CReportModel& model,
                                                                CReportDataItemBase* previous)
{
    CReportDataItemBase* last = previous;
    const bool dissociative = m_dissociative != 0;
    for (int k = 0; k < 3; ++k) {
        // Isotherms that are not selected or have no valid fit are passed over without a table.
        // The fit is dereferenced further down on the strength of this check.
        if (!IsUsed(k) || !IsFitValid(0, k))
            continue;
        CReportParamTable summary;
        CreateChainedParamTable(summary, &report, last, TableTitle(k), 75, 775, model);
        AddFitSummary(summary, k);
        if (summary.GetTable()) {
            summary.GetTable()->SetHoldsResults(true); // its figures go to a workbook as numbers
            // Each table becomes the item the next one links to, so summary and points of every
            // isotherm follow one another. If a table was not created, the chain continues from
            // the item before it.
            last = summary.GetTable();
        }
        summary.Release();

        const CLangmuirFit& fit = *GetFit(0, k);
        CReportColumnTable points;
        // The points under their column headings; the table has no title.
        points.Create(&report, last, CStr(), 3, 75, 775, model);
        if (points.GetTable())
            points.GetTable()->SetShowTitle(false);
        points.SetHeading(0, LangmuirWithUnit(5114, DPressureAbs().GetUnitsText()));
        points.SetHeading(1, LangmuirWithUnit(5115, DVolumeAds().GetUnitsText()));
        points.SetHeading(2, LangmuirTransformTitle(dissociative));
        const TFormatter<double>* formats[3] = {LangmuirPressureFormatter(), LangmuirQuantityFormatter(),
                                                LangmuirTransformFormatter(dissociative)};
        // Wide enough for a pressure of six decimals from 100 on, whole on
        // screen and on a printed page.
        const int widths[3] = {120, 80, 120};
        for (int c = 0; c < 3; ++c)
            if (STableColumnInfo* info = points.GetColumnInfo(c)) {
                SetTableColumnFormat(*info, formats[c]->GetFormatA());
                info->columnWidth = widths[c];
            }
        // Shown values are limited to the range of the formatter, converted to shown units. The
        // two ends are sorted again in the call because std::clamp needs the lower bound first,
        // whichever way round the conversion leaves them.
        const TFormatter<double>* transform = LangmuirTransformFormatter(dissociative);
        const double low = transform->FromInternal(transform->GetMinValue());
        const double high = transform->FromInternal(transform->GetMaxValue());
        CMMPoint t;
        for (uint16_t i = 0; i < fit.GetFitPoints().GetCount(); ++i) {
            const CMMPoint& p = fit.GetFitPoints()[i];
            // Uses the same transform as the fit, so points without uptake are missing here just
            // as they are from the line. Skipping before the first AddNumber keeps the three
            // columns equal in length.
            if (!CLangmuirFit::Transform(p, dissociative, t))
                continue;
            points.AddNumber(0, LangmuirShown(LangmuirPressureFormatter(), p.x));
            points.AddNumber(1, LangmuirShown(LangmuirQuantityFormatter(), p.y));
            points.AddNumber(2, std::clamp(transform->FromInternal(t.y), std::min(low, high), std::max(low, high)));
        }
        if (points.GetTable())
            last = points.GetTable();
        points.Release();
    }
    return last;
}

// ---- graphs ------------------------------------------------------------------------

CStr CChemiLangmuirReportType::GraphTitle(bool isothermMode) const
{
    std::u16string title = CStr(isothermMode ? 5133 : 5132).Text();
    if (m_dissociative)
        title += u" - " + CStr(13365).Text();
    return CStr(title);
}

void CChemiLangmuirReportType::TitleAxes(CRSGraphAxisData& x, CRSGraphAxisData& y, bool isothermMode) const
{
    const bool dissociative = m_dissociative != 0;
    // The title for the root of pressure applies to the transformed plot alone; the isotherm plot
    // shows plain pressure even when the fit is dissociative.
    x.m_title = LangmuirWithUnit(!isothermMode && dissociative ? 13375 : 5114, DPressureAbs().GetUnitsText());
    y.m_title = isothermMode ? LangmuirWithUnit(5502, DVolumeAds().GetUnitsText()) : LangmuirTransformTitle(dissociative);
}

void CChemiLangmuirReportType::SetAxisRanges(CRSGraphAxisData& x, CRSGraphAxisData& y, bool isothermMode) const
{
    if (isothermMode) {
        const Plot& o = m_isothermPlotOptions;
        // In the isotherm plot an automatic axis is left as it is, while the transformed plot
        // below sets its automatic axes to start from 0.
        if (!o.m_autoX)
            SetFixedRange(x, LangmuirShown(LangmuirPressureFormatter(), o.m_xMin), LangmuirShown(LangmuirPressureFormatter(), o.m_xMax));
        if (!o.m_autoY)
            SetFixedRange(y, LangmuirShown(LangmuirQuantityFormatter(), o.m_yMin), LangmuirShown(LangmuirQuantityFormatter(), o.m_yMax));
        return;
    }
    const bool dissociative = m_dissociative != 0;
    // In the dissociative form the stored x limits are roots of pressure, so they need the
    // formatter for that unit.
    const auto* xf = dissociative ? DSqrtPressureAbs().GetFormatter() : LangmuirPressureFormatter();
    const auto* yf = LangmuirTransformFormatter(dissociative);
    const double xMin = dissociative ? m_dissociativePlot.m_xMin : m_langmuirPlot.m_xMin;
    const double xMax = dissociative ? m_dissociativePlot.m_xMax : m_langmuirPlot.m_xMax;
    const double yMin = dissociative ? m_dissociativePlot.m_yMin : m_langmuirPlot.m_yMin;
    const double yMax = dissociative ? m_dissociativePlot.m_yMax : m_langmuirPlot.m_yMax;
    if (m_langmuirPlot.m_autoX)
        SetAutoFromZero(x);
    else
        SetFixedRange(x, LangmuirShown(xf, xMin), LangmuirShown(xf, xMax));
    if (m_langmuirPlot.m_autoY)
        SetAutoFromZero(y);
    else
        SetFixedRange(y, LangmuirShown(yf, yMin), LangmuirShown(yf, yMax));
}

// Expects a point that has been through Transform, whose x is already the root of pressure in the
// dissociative form. It converts units and does not transform again.
CMMPoint CChemiLangmuirReportType::ShowTransformed(const CMMPoint& point) const
{
    const bool dissociative = m_dissociative != 0;
    const auto* xf = dissociative ? DSqrtPressureAbs().GetFormatter() : LangmuirPressureFormatter();
    return CMMPoint(LangmuirShown(xf, point.x), LangmuirShown(LangmuirTransformFormatter(dissociative), point.y));
}

void CChemiLangmuirReportType::GetFittedIsotherm(const CChemiFitRecord& fit, CChemiFitRecord::Points& out) const
{
    // The cast relies on the record being one that MakeFit created. A fit that ended early has no
    // fitted quantities, and the smaller count then gives 0 points. Points are appended, so
    // anything already in out stays.
    const auto& langmuir = static_cast<const CLangmuirFit&>(fit);
    const uint16_t n = std::min(langmuir.GetAllPoints().GetCount(), langmuir.GetFittedQuantities().GetCount());
    for (uint16_t i = 0; i < n; ++i)
        out.Append(CMMPoint(langmuir.GetAllPoints()[i].x, langmuir.GetFittedQuantities()[i]));
}

// Gives the line for axes in shown units. The unit of x cancels in the slope and leaves 1 / V: if
// one internal unit of quantity is shown as 2, a slope of 0.5 becomes 0.25. This needs a quantity
// conversion that is a plain factor.
void CChemiLangmuirReportType::GetShownLine(const CChemiFitRecord& fit, double& slope, double& intercept) const
{
    // y = x / V: the transform's unit is the pressure's over the quantity's.
    slope = fit.GetFit().slope / LangmuirShown(LangmuirQuantityFormatter(), 1.0);
    // The intercept is a value on the y axis, so it converts like the transformed points in
    // ShowTransformed and the line stays aligned with them.
    intercept = LangmuirShown(LangmuirTransformFormatter(m_dissociative != 0), fit.GetFit().intercept);
}
