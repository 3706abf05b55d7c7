/*
 * Plots stored isotherm points of a sample and its overlays on fixed-scale graphs, each with a
 * closed outline drawn over the data. InitReport has to run before GenerateSubReport: it sizes the
 * graphs, fills one point table per dataset and notes which overlays came back empty.
 * GenerateSubReport then turns an index into the error page or a graph and builds axes, data
 * curves and outline from that state. The instrument type decides both which table is read and how
 * many graphs are offered. Pressures and quantities stay in internal units until they are handed
 * to the graph.
 */
#include "chemisorption/reports/CChemiManuIsothermReport.h"

#include <cfloat>

#include "services/CDefaults.h"
#include "chemisorption/reports/CAD.h"
#include "files/CFileManager.h"
#include "files/CFileSubsystem.h"
#include "foundation/BinaryIO.h"
#include "foundation/Format.h"
#include "numeric/StreamRoom.h"
#include "reports/CDataSetColumn.h"
#include "reports/CReportGraphData.h"
#include "reports/CReportModel.h"
#include "reports/CReportTableData.h"
#include "reports/CReportTypeData.h"

namespace manu_isotherm_cpp {
constexpr int32_t kManuLinkAfter = 6;
constexpr double kOtherHalfHeight = 0.0215;
constexpr double kGraph2HalfHeight = 0.013;
// Axis limits are this factor times the outline's half height, so 0.0215 gives an axis from
// -0.0301 to 0.0301 and the outline never touches the frame.
constexpr double kRangeFactor = 1.4;

// Axis limits, data points and outline corners all pass through this pair of converters;
// converting only some of them would shift the outline against the points.
double ManuShownPressure(double internal) { return DPressureAbs().GetFormatter()->FromInternal(internal); }
double ManuShownQuantity(double internal) { return DVolumeAds().GetFormatter()->FromInternal(internal); }

void ManuAppendNumber(CDataSetColumn* column, double value)
{
    if (column)
        column->AddNumbers(&value, 1);
}
} // namespace manu_isotherm_cpp
using namespace manu_isotherm_cpp;

bool CChemiManuIsothermReport::SManuGraph::AddCurve(double x0, double y0, double x1, double y1, double x2, double y2,
                                                    double x3, double y3, double x4, double y4)
{
    // Tested before the slot is taken, since count++ below would otherwise index past the array.
    if (count >= MaxOutlines)
        return false;
    SManuCurve& curve = outlines[count++];
    // SetupGraphs only sets the graph's count back to 0, so the slot may still hold an earlier
    // curve and is cleared first.
    curve = SManuCurve();
    curve.color = Blue;
    curve.points[0] = CMMPoint(x0, y0);
    curve.count = 1;
    const double xs[4] = {x1, x2, x3, x4};
    const double ys[4] = {y1, y2, y3, y4};
    for (int k = 0; k < 4; ++k) {
        // The first point is taken unconditionally; DBL_MAX in x1 to x4 ends the curve there, and
        // later points are ignored even if they are valid.
        if (xs[k] == DBL_MAX)
            break;
        curve.points[curve.count++] = CMMPoint(xs[k], ys[k]);
    }
    return true;
}

CChemiManuIsothermReport::CChemiManuIsothermReport(CCoordSubset* parent) : CChemStatReportType(parent, ProgramSwitch)
{
    // Title ids are set here and not in SetDefaults, so resetting the options leaves them alone.
    // They also name the sub-reports in GetSubReportName.
    m_graph1.titleId = 13444;
    m_graph2.titleId = 13445;
    SetDefaults();
    // Without a parent the object simply keeps the defaults set above.
    if (parent)
        AttachAndRead();
}

CChemiManuIsothermReport::CChemiManuIsothermReport(Hub* hub, const CFileSpec& file, int mode)
    : CChemStatReportType(hub, file, SubsetId, ProgramSwitch, mode)
{
    m_graph1.titleId = 13444;
    m_graph2.titleId = 13445;
    SetDefaults();
    AttachAndRead();
}

CChemiManuIsothermReport::~CChemiManuIsothermReport() = default;

CChemiManuIsothermReport::EditorOpener& CChemiManuIsothermReport::EditorRef()
{
    // A function-local static is built on first use, so an opener can be registered even during
    // the start-up of another source file.
    static EditorOpener opener;
    return opener;
}

bool CChemiManuIsothermReport::IsChemi7310()
{
    CFileSubsystem* files = CFileSubsystem::Get();
    // Asked anew on each call and not cached; with no file subsystem the answer is false, which
    // selects the two-graph layout.
    return files && files->GetFileManager().GetTypeName(0).EqualsText(u"7310Chemi");
}

void CChemiManuIsothermReport::SetDefaults()
{
    m_showGraph1 = 1;
    m_showGraph2 = 1;
    m_plotAllDatasets = 1;
    m_reserved = 400.0;
}

bool CChemiManuIsothermReport::ReadBody(std::istream& in)
{
    // The old plot record lies ahead of the fields, so it must be skipped before the room check
    // and the reads.
    if (GetStoredVersion() < 2)
        SkipLegacyPlotRecord(in);
    // 14 bytes are three 16-bit flags and one double (3 x 2 + 8); the reads below must keep the
    // order of WriteBody.
    if (!NStreamRoom::HasRoomFor(in, 14, 1))
        return false;
    m_showGraph1 = NBinary::Get<int16_t>(in);
    m_showGraph2 = NBinary::Get<int16_t>(in);
    m_plotAllDatasets = NBinary::Get<int16_t>(in);
    m_reserved = NBinary::GetDouble(in);
    return bool(in);
}

bool CChemiManuIsothermReport::WriteBody(std::ostream& out) const
{
    NBinary::Put<int16_t>(out, m_showGraph1);
    NBinary::Put<int16_t>(out, m_showGraph2);
    NBinary::Put<int16_t>(out, m_plotAllDatasets);
    NBinary::PutDouble(out, m_reserved);
    return bool(out);
}

uint16_t CChemiManuIsothermReport::Edit(void* container)
{
    if (!EditorRef() || !IsEditable())
        return 0;
    return EditorRef()(*this, container) ? 1 : 0;
}

int CChemiManuIsothermReport::GetReportCount() const
{
    int count = m_error ? 1 : 0;
    // A graph counts only when its flag is exactly 1, whereas m_plotAllDatasets takes effect for
    // any nonzero value.
    for (int g = 1; g <= OfferedGraphs(); ++g)
        count += ShowFlag(g) == 1 ? 1 : 0;
    return count;
}

CStr CChemiManuIsothermReport::GetSubReportName(int index) const
{
    // The decrement happens only when an error page exists. With the error page and both graphs,
    // index 2 drops to 1 here, to 0 at graph 1, and matches graph 2.
    if (m_error && index-- == 0)
        return CStr(6494);
    for (int g = 1; g <= OfferedGraphs(); ++g)
        if (ShowFlag(g) == 1 && index-- == 0)
            return CStr(GetGraph(g).titleId);
    return CStr();
}

void CChemiManuIsothermReport::SetupGraphs(const DManualFreespace& freeSpace)
{
    m_graph1.count = 0;
    m_graph2.count = 0;
    const bool chemi = IsChemi7310();
    // This is half the outline's height, as the outline runs from -a to a: a free space of 60
    // gives a = 0.3, an outline 0.6 high and an axis from -0.42 to 0.42.
    const double a = chemi ? freeSpace.GetValue() * 0.005 : kOtherHalfHeight;
    m_graph1.xMin = 0;
    m_graph1.xMax = 500;
    m_graph1.yMin = -kRangeFactor * a;
    m_graph1.yMax = kRangeFactor * a;
    // The fifth point repeats the first, which closes the rectangle.
    m_graph1.AddCurve(80, -a, 480, -a, 480, a, 80, a, 80, -a);
    if (chemi)
        m_graph1.subtitle = CStr(wformat(CStr(13549)) % FormatValueAndUnit(freeSpace));
    const double b = kGraph2HalfHeight;
    m_graph2.xMin = 0;
    m_graph2.xMax = 500;
    m_graph2.yMin = -kRangeFactor * b;
    m_graph2.yMax = kRangeFactor * b;
    m_graph2.AddCurve(80, -b, 480, -b, 480, b, 80, b, 80, -b);
}

bool CChemiManuIsothermReport::InitReport(const CADList& list)
{
    ClearErrors();
    const uint16_t n = list.GetCount();
    if (n == 0) {
        AddErrorNoData();
        return false;
    }
    // The free space of the first sample sizes the outline for the overlays as well.
    SetupGraphs(DManualFreespace(list.GetAt(0)->GetFreeSpace()));
    m_error = 0;
    m_failed.fill(0);
    const bool chemi = IsChemi7310();
    for (uint16_t i = 0; i < n && i < Datasets; ++i) {
        const CAD* cad = list.GetAt(i);
        // Added once, ahead of the first overlay; the heading below is added for each overlay.
        if (i == 1)
            AddErrorId(5415);
        if (i >= 1) {
            AddDatasetHeading(i, *cad);
            AddErrorId(5417);
        }
        auto points = std::make_unique<TDynamicTableBase<CMMPoint, 0>>();
        cad->GetTable(chemi ? CAD::FirstTable : CAD::DifferenceTable).FillPressureVolumePoints(*points);
        // Read before the move, because points is null afterwards.
        const bool empty = points->GetCount() == 0;
        m_points[i] = std::move(points);
        if (empty) {
            AddErrorId(8147);
            // An empty first dataset only adds a message. An empty overlay also sets m_error,
            // which puts an error page at index 0 and moves the graphs up by one.
            if (i == 0) {
                AddErrorId(5071);
            } else {
                m_failed[i] = 1;
                m_error = 1;
            }
        } else if (i >= 1) {
            AddErrorId(5420);
        }
    }
    return true;
}

CReportDataItemBase* CChemiManuIsothermReport::GenerateSubReport(int index, CChemStatSample*,
                                                                 CReportTypeData& report, const CADList& list,
                                                                 CReportModel& model, CReportDataItemBase* previous)
{
    if (m_error) {
        if (index == 0)
            return DoError(report, model, previous);
        --index;
    }
    int chosen = 0;
    for (int g = 1; g <= 2 && !chosen; ++g) {
        if (ShowFlag(g) != 1)
            continue;
        if (index == 0)
            chosen = g;
        else
            --index;
    }
    // Falls back to graph 1 when the index matches no shown graph.
    const SManuGraph& shown = GetGraph(chosen ? chosen : 1);
    CReportGraphData* graph = report.AddGraphItem();
    // Returning previous keeps the caller's chain intact when no graph item could be added.
    if (!graph)
        return previous;
    graph->SetRect(75, 0, 775, 650, true);
    if (previous)
        graph->LinkTo(previous, kManuLinkAfter);
    else
        graph->ClearLinks();
    graph->SetTitle(CStr(shown.titleId));
    if (!shown.subtitle.IsEmpty())
        graph->SetSubtitle(shown.subtitle);
    graph->SetLegendStyle(2);
    const CDefaults* defaults = CDefaults::Get();
    if (CRSGraphAxisData* x = graph->AddAxis(
            CRSGraphAxisData::Bottom, 1,
            CStr(wformat(CStr(8121)) % DPressureAbs().GetUnitsText()))) {
        if (defaults)
            defaults->ApplyHorzGrid(*x);
        const bool automatic = shown.xMin == 0 && shown.xMax == 0;
        x->m_autoMin = x->m_autoMax = automatic ? 1 : 0;
        if (!automatic) {
            x->m_min = ManuShownPressure(shown.xMin);
            x->m_max = ManuShownPressure(shown.xMax);
        }
    }
    if (CRSGraphAxisData* y = graph->AddAxis(CRSGraphAxisData::Left, 2,
                                             CStr(wformat(CStr(5502)) % DVolumeAds().GetUnitsText()))) {
        if (defaults)
            defaults->ApplyVertGrid(*y);
        // Both limits are 0 when the free space is 0 under "7310Chemi"; the axis then scales
        // itself instead of getting an empty range.
        const bool automatic = shown.yMin == 0 && shown.yMax == 0;
        y->m_autoMin = y->m_autoMax = automatic ? 1 : 0;
        if (!automatic) {
            y->m_min = ManuShownQuantity(shown.yMin);
            y->m_max = ManuShownQuantity(shown.yMax);
        }
    }
    const uint16_t datasets = list.GetCount();
    // The count includes failed overlays, so with two datasets of which one failed, the remaining
    // curve is still titled by its file path.
    const uint16_t m = datasets == 0 ? 0 : m_plotAllDatasets ? datasets : 1;
    for (uint16_t i = 0; i < m && i < Datasets; ++i) {
        const auto* points = m_points[i].get();
        if (m_failed[i] || !points)
            continue;
        CDataSetColumn* xs = model.NewColumn();
        CDataSetColumn* ys = model.NewColumn();
        for (uint16_t k = 0; k < points->GetCount(); ++k) {
            ManuAppendNumber(xs, ManuShownPressure((*points)[k].x));
            ManuAppendNumber(ys, ManuShownQuantity((*points)[k].y));
        }
        const CStr title = m < 2 ? CStr(6491) : list.GetAt(i)->GetFileSpec().GetCompactPath(54);
        if (CRSGraphCurveData* curve = graph->AddCurve(title, xs, 1, ys, 2)) {
            curve->SetSmooth(1);
            curve->SetDrawType(3);
            curve->SetLineStyle(0);
            curve->SetColor(m < 2 ? 0 : GetDefaultCurveColor(i));
            // Markers repeat after nine datasets: index 9 gets marker 0 again, and the colour is
            // chosen by the full index.
            curve->SetMarker(m < 2 ? 0 : uint8_t(i % 9));
        }
    }
    // The outline is added after the data curves, and also when no dataset has points.
    for (uint16_t o = 0; o < shown.count; ++o) {
        const SManuCurve& outline = shown.outlines[o];
        CDataSetColumn* xs = model.NewColumn();
        CDataSetColumn* ys = model.NewColumn();
        for (uint16_t k = 0; k < outline.count; ++k) {
            ManuAppendNumber(xs, ManuShownPressure(outline.points[k].x));
            ManuAppendNumber(ys, ManuShownQuantity(outline.points[k].y));
        }
        if (CRSGraphCurveData* curve = graph->AddCurve(CStr(6493), xs, 1, ys, 2)) {
            // Smoothing stays off so the rectangle keeps its straight sides and corners.
            curve->SetSmooth(0);
            curve->SetDrawType(1);
            curve->SetLineStyle(0);
            curve->SetColor(outline.color);
            curve->SetMarker(1);
        }
    }
    return graph;
}
