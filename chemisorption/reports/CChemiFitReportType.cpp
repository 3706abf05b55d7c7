/*
 * Builds straight-line fits for a sample and its overlays, collects the messages about them, and
 * draws them as a transformed plot or an isotherm plot. InitReport has to run first: it fills the
 * fit table and the message flags that the sub-report order, the curve names and both graph paths
 * read afterwards. A derived type supplies the fit itself and the conversions to display units
 * through virtual methods, so this code handles only point selection, validity, colours and axes.
 * The report graph makes new columns in the model for its curves, while the interactive graph is
 * built once and then refilled in place from the current fits.
 */
#include "chemisorption/reports/CChemiFitReportType.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "services/CDefaults.h"
#include "chemisorption/reports/CAD.h"
#include "adsorptives/ChemiQuantities.h"
#include "reports/CRSGraphOverlayData.h"
#include "reports/graph/CLiveGraphBase.h"
#include "reports/CDataSetColumn.h"
#include "reports/CReportGraphData.h"
#include "reports/CReportTypeData.h"

namespace fit_report_type_cpp {
constexpr int32_t kFitXAxis = 1;
constexpr int32_t kFitYAxis = 2;
// A residual this many rounding units of its terms counts as none.
constexpr double kFitExactUnits = 64;
} // namespace fit_report_type_cpp
using namespace fit_report_type_cpp;

// Each residual is compared with the size of the terms it came from, so the test works alike for
// tiny and huge values. With y = 5, slope * x = 3 and intercept = 2 the scale is 10, and a
// residual up to about 1.4e-13 (64 * 2.2e-16 * 10) still counts as rounding. One point beyond its
// limit leaves the errors as fitted.
void SettleExactLineFit(CLinearFit& fit, const TDynamicTableBase<CMMPoint, 0>& points)
{
    if (!fit.valid)
        return;
    // The clamp comes before the count check, so it also applies to a valid fit with fewer than
    // two points.
    fit.correlation = std::clamp(fit.correlation, -1.0, 1.0);
    if (points.GetCount() < 2)
        return;
    const double eps = std::numeric_limits<double>::epsilon();
    for (uint16_t i = 0; i < points.GetCount(); ++i) {
        const double x = points[i].x, y = points[i].y;
        const double line = fit.slope * x + fit.intercept;
        const double scale = std::abs(y) + std::abs(fit.slope * x) + std::abs(fit.intercept);
        if (std::abs(y - line) > kFitExactUnits * eps * scale)
            return;
    }
    fit.slopeError = 0;
    fit.interceptError = 0;
    // A level line has no direction to give the correlation a sign, so with slope 0 it keeps its
    // clamped value.
    if (fit.slope != 0)
        fit.correlation = fit.slope > 0 ? 1.0 : -1.0;
}

// ---- one fit -----------------------------------------------------------------------

void CChemiFitRecord::SelectPoints(const CAD& cad, uint16_t kindCode, int isotherm)
{
    // Only the raw tables are filled here. The transformed tables, which FitLine and the
    // transformed plot read, are left to the derived record.
    cad.BuildPointTableFor(m_allPoints, kindCode, isotherm, 0);
    cad.BuildPointTableFor(m_fitPoints, kindCode, isotherm, 1);
    cad.BuildPointTableFor(m_otherPoints, kindCode, isotherm, 2);
}

// The transformed fit points must be in place before this call. The result covers the line alone;
// IsValid also asks for at least two fit points and a non-empty window.
bool CChemiFitRecord::FitLine()
{
    m_fit.FitPoints(m_fitTransformed);
    SettleExactLineFit(m_fit, m_fitTransformed);
    return m_fit.valid;
}

// ---- the report type ---------------------------------------------------------------

CChemiFitReportType::~CChemiFitReportType() = default;

// Clears all 26 datasets rather than those in use, so a shorter list does not keep fits of an
// earlier, longer one.
void CChemiFitReportType::DeleteFits()
{
    for (auto& dataset : m_fits)
        for (auto& fit : dataset)
            fit.reset();
}

// Answers null for an index out of range and also for a dataset that has no fit built, so callers
// need only the one null check. The record stays owned by the report type.
const CChemiFitRecord* CChemiFitReportType::GetFitRecord(int dataset, int isotherm) const
{
    if (dataset < 0 || dataset >= Datasets || isotherm < 0 || isotherm > 2)
        return nullptr;
    return m_fits[size_t(dataset)][size_t(isotherm)].get();
}

bool CChemiFitReportType::IsFitValid(int dataset, int isotherm) const
{
    const CChemiFitRecord* fit = GetFitRecord(dataset, isotherm);
    return fit && fit->IsValid();
}

bool CChemiFitReportType::IsUsed(int isotherm) const
{
    switch (isotherm) {
    case 0: return m_useFirst != 0;
    case 1: return m_useRepeat != 0;
    case 2: return m_useDifference != 0;
    default: return false;
    }
}

bool CChemiFitReportType::InitReport(const CADList& list)
{
    ClearErrors();
    // The fit and mark arrays hold 26 datasets, the sample included; CADs beyond that are not
    // fitted.
    const uint16_t count = std::min<uint16_t>(GetOverlayCount(list), Datasets);
    if (count == 0) {
        AddErrorNoData();
        return false;
    }
    DeleteFits();
    m_marks.fill(0);
    m_hasMessages = 0;
    for (uint16_t i = 0; i < count; ++i) {
        const CAD& cad = *list.GetAt(i);
        AddDatasetHeading(i, cad);
        // Taken after the heading was added, so that the heading itself does not count as a
        // problem when the sizes are compared below.
        const size_t before = GetErrors().size();
        // All three kinds are built, used or not, because the point counts below are read from
        // each record. MakeFit must therefore answer a record and not null.
        for (int k = 0; k < 3; ++k)
            m_fits[i][size_t(k)] = MakeFit(cad, k);
        AddFewPointsMessages(m_fits[i][0]->GetFitPoints().GetCount(), m_fits[i][1]->GetFitPoints().GetCount(),
                             m_fits[i][2]->GetFitPoints().GetCount(), m_useRepeat != 0, m_useDifference != 0);
        bool anyValid = false;
        for (int k = 0; k < 3; ++k) {
            if (!IsUsed(k))
                continue;
            // An unusable fit gets the message of its kind: 13376 for the first isotherm, 13377
            // for the repeat, 13378 for the difference.
            if (m_fits[i][size_t(k)]->IsValid())
                anyValid = true;
            else
                AddErrorId(13376 + k);
        }
        AddSampleMessages(*list.GetAt(0));
        // Nothing was added since the heading: the dataset gets text 5420 and stays unmarked. As
        // the message flag is not raised here, a list without problems has no message sub-report,
        // although the error list is not empty.
        if (GetErrors().size() == before) {
            AddErrorId(5420);
            continue;
        }
        m_hasMessages = 1;
        // Without a valid fit of its own the sample ends the set-up, and no overlay is fitted. An
        // overlay in the same state is only marked, and the loop goes on.
        if (i == 0 && !anyValid)
            return false;
        m_marks[i] = 1;
    }
    return true;
}

// Counts the same four switches that PartOf walks, so the two must change together. The message
// switch is settled by InitReport, which makes the count meaningful only after it.
int CChemiFitReportType::GetReportCount() const
{
    return (m_hasMessages != 0) + (m_tabular != 0) + (m_plot != 0) + (m_isothermPlot != 0);
}

// Each part that is switched on uses up one index, while one that is off is skipped without
// lowering it. With only the table and the isotherm plot on, index 0 answers TablePart; index 1
// drops to 0 at the table, passes the plot and answers IsothermPart.
CChemiFitReportType::Part CChemiFitReportType::PartOf(int index) const
{
    if (m_hasMessages && index-- == 0)
        return MessagePart;
    if (m_tabular && index-- == 0)
        return TablePart;
    if (m_plot && index-- == 0)
        return PlotPart;
    if (m_isothermPlot && index-- == 0)
        return IsothermPart;
    return MessagePart;
}

CStr CChemiFitReportType::DatasetName(const CADList& list, int dataset) const
{
    const CAD* cad = list.GetAt(uint16_t(dataset));
    const CStr title = cad ? cad->GetTitle() : CStr();
    return IsDatasetMarked(dataset) ? CStr(CStr(5421).Text() + title.Text()) : title;
}

// ---- graph pieces ------------------------------------------------------------------

CRSGraphAxisData* CChemiFitReportType::AddGridAxis(CReportGraphData& graph, bool xAxis)
{
    // The keys given here are the ones AddCurveGroup and UpdateInteractiveGraph look the axes up
    // by.
    CRSGraphAxisData* axis = graph.AddAxis(xAxis ? CRSGraphAxisData::Bottom : CRSGraphAxisData::Left,
                                           xAxis ? kFitXAxis : kFitYAxis, CStr(xAxis ? u"X-Axis" : u"Y-Axis"));
    if (!axis)
        return nullptr;
    axis->m_linear = 1;
    axis->m_autoMin = axis->m_autoMax = 1;
    if (const CDefaults* defaults = CDefaults::Get())
        xAxis ? defaults->ApplyHorzGrid(*axis) : defaults->ApplyVertGrid(*axis);
    return axis;
}

void CChemiFitReportType::SetFixedRange(CRSGraphAxisData& axis, double from, double to)
{
    axis.m_autoMin = axis.m_autoMax = 0;
    axis.m_min = from;
    axis.m_max = to;
}

void CChemiFitReportType::SetAutoFromZero(CRSGraphAxisData& axis)
{
    axis.m_autoMin = 0;
    axis.m_autoMax = 1;
    axis.m_min = 0;
}

CReportGraphData* CChemiFitReportType::AddReportGraph(CReportTypeData& report, CReportDataItemBase* previous,
                                                      const CStr& title)
{
    CReportGraphData* graph = report.AddGraphItem();
    if (!graph)
        return nullptr;
    graph->SetRect(75, 0, 775, 650, true);
    if (previous)
        graph->LinkTo(previous, 6);
    else
        graph->ClearLinks();
    graph->SetTitle(title);
    graph->SetLegendStyle(2);
    return graph;
}

void CChemiFitReportType::Append(CDataSetColumn* column, double value)
{
    if (column)
        column->AddNumbers(&value, 1);
}

// ---- graphs ------------------------------------------------------------------------

namespace fit_report_type_cpp {
double FitShownPressure(double internal) { return DPressureAbs().GetFormatter()->FromInternal(internal); }
double FitShownQuantity(double internal) { return DVolumeAds().GetFormatter()->FromInternal(internal); }
// How many points of an isotherm come before its pressure first falls back.
uint16_t FitRisingCount(const TDynamicTableBase<CMMPoint, 0>& points)
{
    uint16_t n = 0;
    double last = -std::numeric_limits<double>::max();
    for (; n < points.GetCount(); ++n) {
        const double p = FitShownPressure(points[n].x);
        if (p < last)
            break;
        last = p;
    }
    return n;
}
} // namespace fit_report_type_cpp

// Draws one isotherm kind of one dataset: measured points, plus the fitted curve or line in a
// paler shade when the fit is valid. The isotherm plot takes the window's points up to the first
// pressure drop; the transformed plot takes just the points that were fitted.
void CChemiFitReportType::AddCurveGroup(CReportGraphData& graph, CReportModel& model, int dataset, int isotherm,
                                        int colour, bool isothermMode, const CStr& name)
{
    const CChemiFitRecord* fit = GetFitRecord(dataset, isotherm);
    CDataSetColumn* x = model.NewColumn();
    CDataSetColumn* y = model.NewColumn();
    if (!fit || !x || !y)
        return;
    CRSGraphAxisData* xAxis = graph.FindAxis(kFitXAxis);
    CRSGraphAxisData* yAxis = graph.FindAxis(kFitYAxis);
    x->SetName(xAxis ? xAxis->m_title : CStr());
    y->SetName(yAxis ? yAxis->m_title : CStr());
    if (isothermMode) {
        const uint16_t n = FitRisingCount(fit->GetAllPoints());
        for (uint16_t i = 0; i < n; ++i) {
            Append(x, FitShownPressure(fit->GetAllPoints()[i].x));
            Append(y, FitShownQuantity(fit->GetAllPoints()[i].y));
        }
    } else {
        for (uint16_t i = 0; i < fit->GetTransformedFitPoints().GetCount(); ++i) {
            const CMMPoint shown = ShowTransformed(fit->GetTransformedFitPoints()[i]);
            Append(x, shown.x);
            Append(y, shown.y);
        }
    }
    CRSGraphCurveData* curve = graph.AddCurve(name, x, kFitXAxis, y, kFitYAxis);
    if (!curve)
        return;
    // The mask wraps the index over 16 colours, so index 16 has the colour of index 0 again.
    const uint32_t rgb = GetDefaultCurveColor(colour & 15);
    const uint32_t fitColour = DesaturateColor(rgb, 0.5f);
    curve->SetDrawType(1);
    curve->SetColor(rgb);
    curve->SetLineStyle(0);
    curve->Show();
    if (!fit->IsValid())
        return;
    if (isothermMode) {
        CChemiFitRecord::Points fitted;
        GetFittedIsotherm(*fit, fitted);
        auto twin = std::make_unique<CRSGraphCurveData>();
        CDataSetColumn* tx = model.NewColumn();
        CDataSetColumn* ty = model.NewColumn();
        tx->SetName(x->GetName());
        ty->SetName(y->GetName());
        const uint16_t n = FitRisingCount(fitted);
        for (uint16_t i = 0; i < n; ++i) {
            Append(tx, FitShownPressure(fitted[i].x));
            Append(ty, FitShownQuantity(fitted[i].y));
        }
        twin->BindColumn(0, tx, kFitXAxis);
        twin->BindColumn(1, ty, kFitYAxis);
        twin->SetTitle(CStr(FittedCurveTitle()));
        twin->SetDrawType(2);
        twin->SetSmooth(1);
        twin->SetColor(fitColour);
        twin->SetLineStyle(0);
        twin->Show();
        // Ownership passes to the curve here, so the twin has to be fully set up before this line.
        curve->LinkTwin(std::move(twin));
    } else if (std::isfinite(fit->GetFit().slope) && fit->GetTransformedFitPoints().GetCount() >= 2) {
        double slope = 0, intercept = 0;
        GetShownLine(*fit, slope, intercept);
        if (CRSGraphOverlayData* line = curve->SetOverlayLine(slope, intercept)) {
            line->m_color = fitColour;
            line->m_penStyle = 0;
            line->m_visible = 1;
        }
    }
}

// Answers the new graph item for the next item to link to, or the previous one when no graph could
// be made, which keeps the chain of items intact.
CReportDataItemBase* CChemiFitReportType::AddGraph(CReportTypeData& report, const CADList& list,
                                                   CReportModel& model, CReportDataItemBase* previous,
                                                   bool isothermMode)
{
    CReportGraphData* graph = AddReportGraph(report, previous, GraphTitle(isothermMode));
    if (!graph)
        return previous;
    CRSGraphAxisData* x = AddGridAxis(*graph, true);
    CRSGraphAxisData* y = AddGridAxis(*graph, false);
    if (!x || !y)
        return graph;
    // Must come before the curves are added, because AddCurveGroup copies the axis titles into the
    // column names.
    TitleAxes(*x, *y, isothermMode);
    SetAxisRanges(*x, *y, isothermMode);
    int counter = 0;
    const CStr sampleTitle = list.GetAt(0) ? list.GetAt(0)->GetTitle() : CStr();
    for (int k = 0; k < 3; ++k) {
        if (!IsUsed(k) || !IsFitValid(0, k))
            continue;
        // Only curves really drawn use up a colour: if the first isotherm is off and the other two
        // are valid, the repeat gets index 0 and the difference index 1.
        AddCurveGroup(*graph, model, 0, k, counter, isothermMode, CStr(sampleTitle.Text() + CStr(13371 + k).Text()));
        ++counter;
    }
    if (!UsesOverlays())
        return graph;
    const uint16_t count = std::min<uint16_t>(GetOverlayCount(list), Datasets);
    for (uint16_t i = 1; i < count; ++i) {
        // Raised once per overlay, not per curve, so all isotherms of an overlay share one colour
        // and one marker.
        ++counter;
        const CStr name = DatasetName(list, i);
        const size_t before = graph->GetCurves().size();
        for (int k = 0; k < 3; ++k)
            if (IsUsed(k) && IsFitValid(i, k))
                AddCurveGroup(*graph, model, i, k, counter, isothermMode, CStr(name.Text() + CStr(13371 + k).Text()));
        // The curves from the remembered size onwards are those this overlay has just added; the
        // sample's curves keep their own marker.
        for (size_t c = before; c < graph->GetCurves().size(); ++c)
            graph->GetCurves()[c]->SetMarker(uint8_t(counter));
    }
    return graph;
}

void CChemiFitReportType::BuildInteractiveGraph(CReportModel& model, CReportGraphData& graph, const CADList& list)
{
    AddInteractiveCurves(model, graph, list);
    UpdateInteractiveGraph(graph, list);
}

// Can be called again after the fits were rebuilt: it refills existing curves and adds none.
// Missing fits are passed on as null points.
void CChemiFitReportType::UpdateInteractiveGraph(CReportGraphData& graph, const CADList& list)
{
    CRSGraphAxisData* xAxis = graph.FindAxis(kFitXAxis);
    CRSGraphAxisData* yAxis = graph.FindAxis(kFitYAxis);
    if (xAxis && yAxis)
        TitleAxes(*xAxis, *yAxis, false);
    const auto& curves = graph.GetCurves();
    const auto shown = [this](const CMMPoint& p) { return ShowTransformed(p); };
    const uint16_t count = std::min<uint16_t>(GetOverlayCount(list), Datasets);
    for (uint16_t i = 0; i < count; ++i)
        for (int k = 0; k < 3; ++k) {
            // Relies on three curves per dataset, in the order AddInteractiveCurves made them:
            // dataset 2, kind 1 is curve 3 * 2 + 1 = 7. Changing the number of kinds there would
            // shift the data onto wrong curves.
            const size_t index = size_t(3 * i + k);
            if (index >= curves.size())
                return;
            CRSGraphCurveData& curve = *curves[index];
            const CChemiFitRecord* fit = GetFitRecord(i, k);
            RefillCurve(&curve, fit ? &fit->GetTransformedFitPoints() : nullptr, shown);
            RefillCurve(curve.GetTwin(), fit ? &fit->GetTransformedOtherPoints() : nullptr, shown);
            if (i != 0)
                continue;
            if (fit && fit->GetFit().valid && std::abs(fit->GetFit().slope) != std::numeric_limits<double>::max()) {
                double slope = 0, intercept = 0;
                GetShownLine(*fit, slope, intercept);
                CRSGraphOverlayData* line = curve.SetOverlayLine(slope, intercept);
                line->m_color = DesaturateColor(GetDefaultCurveColor((IsShowingOverlays() ? 0 : k) & 15), 0.5f);
            } else if (CRSGraphOverlayData* line = curve.GetOverlayLine()) {
                // The line is hidden rather than removed, so one from an earlier fit does not stay
                // on view beside points it no longer belongs to.
                line->m_visible = 0;
            }
        }
}
