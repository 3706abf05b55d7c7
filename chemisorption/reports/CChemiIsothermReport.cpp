/*
 * Puts the measured first and repeat isotherms of a sample and its overlays into a table and a
 * graph, keeps the options for them in a stored record, and fills the graphs of the interactive
 * editors. InitReport has to run before the graph sub-report, because it builds the point caches
 * that the curve helpers read; the table takes its rows from the CAD itself. The naming and
 * generating of sub-reports share one numbering, messages, table, graph, in which absent parts
 * take no number. The editor graphs bypass the caches and have their points built anew from the
 * CAD. Values stay in internal units until they go to a column or an axis, where the formatters
 * convert them.
 */
#include "chemisorption/reports/CChemiIsothermReport.h"

#include <cmath>
#include <limits>

#include "services/CDefaults.h"
#include "chemisorption/reports/CAD.h"
#include "foundation/BinaryIO.h"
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

namespace isotherm_report_cpp {
constexpr int32_t kLinkAfter = 6;
// These ids tie a graph together: AddAxis registers an axis under its id, FindAxis looks it up
// again, and the curves bind their columns to it. All three uses must agree.
constexpr int32_t kXAxis = 1;
constexpr int32_t kYAxis = 2;
constexpr int kFirstText = 13215;
constexpr int kRepeatText = 13216;

double ShownPressure(double internal) { return DPressureAbs().GetFormatter()->FromInternal(internal); }
double ShownQuantity(double internal) { return DVolumeAds().GetFormatter()->FromInternal(internal); }

// The text behind textId serves as the format string, so it needs a place for the unit.
CStr WithUnit(int textId, const CStr& unit) { return CStr(wformat(CStr(textId)) % unit); }

CStr PressureAxisTitle() { return WithUnit(8121, DPressureAbs().GetUnitsText()); }
CStr QuantityAxisTitle(bool freeSpaceState)
{
    return WithUnit(freeSpaceState ? 13214 : 13213, DVolumeAds().GetUnitsText());
}

void ApplyGrid(CRSGraphAxisData& axis, bool horizontal)
{
    // Without a defaults object the axis keeps the grid settings it already has.
    if (const CDefaults* defaults = CDefaults::Get())
        horizontal ? defaults->ApplyHorzGrid(axis) : defaults->ApplyVertGrid(axis);
}

// Runs last in AddAxisWithGrid, so these two values stand whatever the earlier steps left in them.
void ResetAttributes(CRSGraphAxisData& axis)
{
    axis.m_reversed = 0;
    axis.m_minSpan = 0;
}

// Sets scale and grid but no range, which is left to the caller. A null result means the graph
// gave no axis, and callers then skip the range as well.
CRSGraphAxisData* AddAxisWithGrid(CReportGraphData& graph, bool xAxis, bool linear)
{
    CRSGraphAxisData* axis = graph.AddAxis(xAxis ? CRSGraphAxisData::Bottom : CRSGraphAxisData::Left,
                                           xAxis ? kXAxis : kYAxis, CStr(xAxis ? u"X-Axis" : u"Y-Axis"));
    if (!axis)
        return nullptr;
    axis->m_linear = linear ? 1 : 0;
    ApplyGrid(*axis, xAxis);
    ResetAttributes(*axis);
    return axis;
}

// An automatic maximum over a fixed minimum of 0.
void AutoMaximumFromZero(CRSGraphAxisData& axis)
{
    axis.m_autoMin = 0;
    axis.m_autoMax = 1;
    axis.m_min = 0;
    axis.m_max = 1.0;
}

// Both limits are expected in shown units, so stored limits have to pass through ShownPressure or
// ShownQuantity first.
void FixedRange(CRSGraphAxisData& axis, double from, double to)
{
    axis.m_autoMin = 0;
    axis.m_autoMax = 0;
    axis.m_min = from;
    axis.m_max = to;
}

// The axes are looked up by id and a missing one is passed over. This lets RefreshCurves call it
// on a graph that already exists, to replace the titles in place.
void SetAxisTitles(CReportGraphData& graph, bool freeSpaceState)
{
    if (CRSGraphAxisData* x = graph.FindAxis(kXAxis))
        x->m_title = PressureAxisTitle();
    if (CRSGraphAxisData* y = graph.FindAxis(kYAxis))
        y->m_title = QuantityAxisTitle(freeSpaceState);
}

// Folds two flags into one code: the first alone gives 1, the second alone gives 2, and both or
// neither give 3. A curve with both flags clear is therefore drawn like one with both set.
uint8_t DrawTypeOf(int16_t flag0, int16_t flag1)
{
    if (flag0 && !flag1)
        return 1;
    if (!flag0 && flag1)
        return 2;
    return 3;
}

// A null column is accepted and ignored, so callers can pass on what NewColumn returned without
// testing it.
void AppendNumber(CDataSetColumn* column, double value)
{
    if (column)
        column->AddNumbers(&value, 1);
}

constexpr int kTextNoMeasuredFreeSpace = 13996;

CStr TimeText(int16_t t)
{
    // The value counts minutes: 135 becomes 02:15. Hours do not wrap at a day, so 1500 becomes
    // 25:00.
    const int minutes = int(t);
    return CStr(wformat(u"%02d:%02d") % (minutes / 60) % (minutes % 60));
}
} // namespace isotherm_report_cpp
using namespace isotherm_report_cpp;

CReportTextData* AddReportTitleItem(CReportTypeData& report, const CStr& text, CReportDataItemBase* previous,
                                    int32_t linkKind)
{
    CReportTextData* item = report.AddTextItem();
    if (!item)
        return nullptr;
    item->SetText(text);
    // The font is a local copy. Starting its own settings from the effective font keeps every
    // other attribute as it was when Bold is added, and SetFont has to put the copy back for the
    // change to show.
    CReportFont font = item->GetFont();
    font.m_own = font.GetEffective();
    font.m_own.style = uint8_t(font.m_own.style | CReportFont::Bold);
    font.SetOwn();
    item->SetFont(font);
    item->SetCentered();
    item->SetHeightForLines(1);
    item->SetRect(75, 0, 775, 25, true);
    if (previous)
        item->LinkTo(previous, linkKind);
    else
        item->ClearLinks();
    return item;
}

// ---- construction and record -------------------------------------------------------

CChemiIsothermReport::CChemiIsothermReport(CCoordSubset* parent) : TChemiEditableReportType(parent)
{
    // The defaults go in before anything is read, so without a parent they are what the report
    // works with.
    SetDefaults();
    if (parent)
        AttachAndRead();
}

CChemiIsothermReport::CChemiIsothermReport(Hub* hub, const CFileSpec& file, int mode)
    : TChemiEditableReportType(hub, file, SubsetId, ProgramSwitch, mode)
{
    SetDefaults();
    AttachAndRead();
}

CChemiIsothermReport::~CChemiIsothermReport() = default;

void CChemiIsothermReport::SetDefaults()
{
    m_plot.SetDefaults();
    m_xMode = m_table = m_graph = m_showFirst = m_showRepeat = 1;
}

bool CChemiIsothermReport::ReadBody(std::istream& in)
{
    bool plot = false;
    // Records below version 2 start with the old plot record, which is converted to the present
    // options. The five values after it have the same layout in all versions.
    if (GetStoredVersion() < 2) {
        CPlotData legacy;
        plot = legacy.Read(in);
        m_plot = Plot(legacy);
    } else {
        plot = m_plot.Read(in);
    }
    // Room for five values of 2 bytes is checked before the first is read, so a record cut short
    // here leaves the five options as they were. The plot options may already have been replaced
    // by then.
    if (!plot || !NStreamRoom::HasRoomFor(in, 5, 2))
        return false;
    m_xMode = NBinary::Get<int16_t>(in);
    m_table = NBinary::Get<int16_t>(in);
    m_graph = NBinary::Get<int16_t>(in);
    m_showFirst = NBinary::Get<int16_t>(in);
    m_showRepeat = NBinary::Get<int16_t>(in);
    return bool(in);
}

bool CChemiIsothermReport::WriteBody(std::ostream& out) const
{
    const bool plot = m_plot.Write(out);
    // The order must match the reads in ReadBody. The values are written even if the plot options
    // failed; the return value reports that failure.
    for (int16_t v : {m_xMode, m_table, m_graph, m_showFirst, m_showRepeat})
        NBinary::Put<int16_t>(out, v);
    return plot && bool(out);
}

// ---- report part -------------------------------------------------------------------

CStr CChemiIsothermReport::GetReportClassText() const
{
    // The text is loaded at the first call and kept; later calls return a copy of it.
    static const CStr text(13197);
    return text;
}

CStr CChemiIsothermReport::GetErrorTitle() const
{
    static const CStr text(13198);
    return text;
}

int CChemiIsothermReport::GetReportCount() const
{
    // Each comparison gives 0 or 1, so a stored option of 2 still counts as one sub-report. The
    // sum has to agree with the numbering in GetSubReportName and GenerateSubReport.
    return (m_messages != 0) + (m_table != 0) + (m_graph != 0);
}

void CChemiIsothermReport::ClearPointCaches()
{
    for (auto& cache : m_caches)
        cache.reset();
}

bool CChemiIsothermReport::BuildPointCache(int i, const CAD& cad)
{
    if (i < 0 || i >= Datasets)
        return false;
    // The new cache is filled before it replaces the one in the slot. A dataset without points
    // still gets a cache, with hasFirstPoints false, and that is why InitReport can look into the
    // slot right after a call with a valid index.
    auto cache = std::make_unique<PointCache>();
    cad.BuildPointTableFor(cache->first, KindCode, CAD::FirstTable, 3);
    cad.BuildPointTableFor(cache->repeat, KindCode, CAD::RepeatTable, 3);
    cache->hasFirstPoints = cache->first.GetCount() > 0;
    m_caches[size_t(i)] = std::move(cache);
    return true;
}

// Returns false when the sample itself cannot be reported. An overlay without points adds a
// message but does not stop the report.
bool CChemiIsothermReport::InitReport(const CADList& list)
{
    ClearErrors();
    // Reset first, because a nonzero value left from an earlier run would shift the numbers of the
    // table and the graph by one.
    m_messages = 0;
    const uint16_t n = GetOverlayCount(list);
    if (n == 0) {
        AddErrorNoData();
        m_messages = 1;
        return false;
    }
    // A run with fewer overlays than the one before would otherwise leave old datasets within
    // reach of GetPointCache.
    ClearPointCaches();
    if (!BuildPointCache(0, *list.GetAt(0))) {
        AddErrorMemory();
        return false;
    }
    if (!m_caches[0]->hasFirstPoints) {
        AddErrorId(1929);
        AddErrorId(5071);
        m_messages = 1;
        return false;
    }
    if (n > 1) {
        AddErrorId(1924);
        // Dataset 0 is the sample, so the overlays start at 1. The second bound keeps the index
        // inside the cache array: with n = 30 the last overlay handled is 25.
        for (uint16_t b = 1; b < n && b < Datasets; ++b) {
            const CAD* cad = list.GetAt(b);
            // The file heading is added before the messages, so that they follow the name of the
            // overlay they belong to.
            AddFileHeading(*cad);
            BuildPointCache(b, *cad);
            if (m_caches[b]->hasFirstPoints) {
                // Just the overlays without first points raise m_messages. The text added for the
                // others does not by itself bring up a message sub-report.
                AddErrorId(1927);
            } else {
                AddErrorId(1929);
                m_messages = 1;
            }
        }
    }
    return true;
}

// The decrement runs only when the part before it is present. With no messages and both table and
// graph on, index 1 fails the table test, drops to 0 and matches the graph. An index past the last
// part gives an empty name.
CStr CChemiIsothermReport::GetSubReportName(int index) const
{
    if (m_messages && index-- == 0)
        return CStr(13223);
    if (m_table && index-- == 0)
        return CStr(13203);
    if (m_graph && index-- == 0)
        return CStr(13211);
    return CStr();
}

// Counts the index down exactly as GetSubReportName does. The parts must be tested in the same
// order in both, or a name would stand for the content of another part. An index that matches
// nothing adds nothing and hands back previous.
CReportDataItemBase* CChemiIsothermReport::GenerateSubReport(int index, CChemStatSample*, CReportTypeData& report,
                                                             const CADList& list, CReportModel& model,
                                                             CReportDataItemBase* previous)
{
    if (m_messages && index-- == 0)
        return DoError(report, model, previous);
    if (m_table && index-- == 0)
        return AddTableSubReport(report, list, model, previous);
    if (m_graph && index-- == 0)
        return AddGraphSubReport(report, list, model, previous);
    return previous;
}

// ---- table -------------------------------------------------------------------------

CReportDataItemBase* CChemiIsothermReport::AddTableSubReport(CReportTypeData& report, const CADList& list,
                                                             CReportModel& model, CReportDataItemBase* previous)
{
    // If no title could be made, the table is linked to the item before it instead.
    CReportDataItemBase* title = AddReportTitleItem(report, CStr(13203), previous, kLinkAfter);
    return AddIsothermTable(report, list, model, title ? title : previous);
}

CReportDataItemBase* CChemiIsothermReport::AddIsothermTable(CReportTypeData& report, const CADList& list,
                                                            CReportModel& model, CReportDataItemBase* previous)
{
    // Only dataset 0 is tabulated; overlays appear in the graph alone.
    const CAD* cad = list.GetAt(0);
    if (!cad)
        return previous;
    const bool repeat = cad->HasRepeat();
    // Three columns for the first isotherm, and three more when the sample has a repeat. The
    // headings array follows the same split, entries 0 to 2 and 3 to 5.
    const uint16_t columns = repeat ? 6 : 3;
    const bool state = cad->HasFreeSpaceState();
    CReportColumnTable table;
    CReportDataItemBase* last = previous;
    table.Create(&report, last, CStr(13204), columns, 75, 775, model);
    const CStr pressureUnit = DPressureAbs().GetUnitsText();
    const CStr quantityUnit = DVolumeAds().GetUnitsText();
    struct Heading {
        int withState;
        int without;
        int kind;  // 0 pressure, 1 quantity, 2 time
    };
    static constexpr Heading headings[6] = {{13205, 13206, 0}, {13207, 13208, 1}, {13209, 13210, 2},
                                            {13217, 13218, 0}, {13219, 13220, 1}, {13221, 13222, 2}};
    for (int c = 0; c < columns; ++c) {
        const Heading& h = headings[c];
        const int id = state ? h.withState : h.without;
        table.SetHeading(c, h.kind == 0   ? WithUnit(id, pressureUnit)
                            : h.kind == 1 ? WithUnit(id, quantityUnit)
                                          : CStr(id));
        // The time column has no number format, since its cells are added as text.
        if (STableColumnInfo* info = table.GetColumnInfo(c)) {
            if (h.kind == 0)
                SetTableColumnFormat(*info, DPressureAbs().GetFormatter()->GetFormatA());
            else if (h.kind == 1)
                SetTableColumnFormat(*info, DVolumeAds().GetFormatter()->GetFormatA());
            // Sets the bit of value 2 and clears the bit of value 4, leaving the others alone:
            // flags of 5 become 3.
            info->flags = uint8_t((info->flags | 2) & ~4);
        }
    }
    const double nan = std::numeric_limits<double>::quiet_NaN();
    auto cells = [&](int column, const CPressureData* row) {
        // A missing or blank row still fills all three cells. Skipping them would let the
        // following values of these columns move up, and the first and repeat halves would no
        // longer stand side by side.
        if (!row || row->IsBlank()) {
            table.AddNumber(column, nan);
            table.AddNumber(column + 1, nan);
            table.AddText(column + 2, CStr());
            return;
        }
        // In these rows slot 3 holds the pressure, slot 4 the quantity, and m_kind the minutes
        // that TimeText formats.
        table.AddNumber(column, ShownPressure(row->m_values[3]));
        table.AddNumber(column + 1, ShownQuantity(row->m_values[4]));
        table.AddText(column + 2, TimeText(row->m_kind));
    };
    for (const CAD::PointPair& pair : cad->GetPointPairs()) {
        cells(0, pair.first);
        if (repeat)
            cells(3, pair.repeat);
    }
    // The table item is fetched before the builder is released, because the note and the next
    // sub-report link to it.
    CReportDataItemBase* item = table.GetTable() ? table.GetTable() : previous;
    table.Release();
    // The headings marked "*" (no measured free space) get their note.
    if (!state && item) {
        if (CReportTextData* note = report.AddTextItem()) {
            note->SetText(CStr(kTextNoMeasuredFreeSpace));
            note->SetRect(75, 0, 775, 25, true);
            note->SetCentered();
            note->LinkTo(item, 6);
            // The note becomes the last item, so that what follows is placed after the note and
            // not after the table.
            item = note;
        }
    }
    return item;
}

// ---- graph -------------------------------------------------------------------------

CRSGraphCurveData* CChemiIsothermReport::AddFirstCurve(CReportGraphData& graph, CReportModel& model, int i)
{
    // The cache comes from InitReport; a dataset without one gets no curve. Title, colour, marker
    // and visibility are left to the caller.
    const PointCache* cache = GetPointCache(i);
    if (!cache)
        return nullptr;
    CDataSetColumn* x = model.NewColumn();
    CDataSetColumn* y = model.NewColumn();
    for (uint16_t k = 0; k < cache->first.GetCount(); ++k) {
        AppendNumber(x, ShownPressure(cache->first[k].x));
        AppendNumber(y, ShownQuantity(cache->first[k].y));
    }
    CRSGraphCurveData* curve = graph.AddCurve(CStr(), x, kXAxis, y, kYAxis);
    if (curve)
        curve->SetSmooth(1);
    return curve;
}

CRSGraphCurveData* CChemiIsothermReport::AddRepeatCurve(CReportGraphData& graph, CReportModel& model, int i,
                                                        CRSGraphCurveData* first)
{
    const PointCache* cache = GetPointCache(i);
    if (!cache)
        return nullptr;
    // A repeat isotherm that is empty or has only zero quantities gives no curve. This is settled
    // before the columns are made, so no unused columns are added to the model.
    bool any = false;
    for (uint16_t k = 0; k < cache->repeat.GetCount(); ++k)
        any = any || cache->repeat[k].y != 0;
    if (!any)
        return nullptr;
    CDataSetColumn* x = model.NewColumn();
    CDataSetColumn* y = model.NewColumn();
    for (uint16_t k = 0; k < cache->repeat.GetCount(); ++k) {
        // A point shown at pressure 0 is dropped from both columns together, which keeps x and y
        // paired and of equal length.
        const double p = ShownPressure(cache->repeat[k].x);
        if (p == 0)
            continue;
        AppendNumber(x, p);
        AppendNumber(y, ShownQuantity(cache->repeat[k].y));
    }
    // With a first curve at hand the repeat becomes its twin and is not added to the graph
    // separately. The first curve takes ownership, so the raw pointer has to be taken before the
    // move; the caller uses it only for styling.
    if (first) {
        auto twin = std::make_unique<CRSGraphCurveData>();
        twin->BindColumn(0, x, kXAxis);
        twin->BindColumn(1, y, kYAxis);
        twin->SetSmooth(1);
        CRSGraphCurveData* raw = twin.get();
        first->LinkTwin(std::move(twin));
        return raw;
    }
    CRSGraphCurveData* curve = graph.AddCurve(CStr(), x, kXAxis, y, kYAxis);
    if (curve)
        curve->SetSmooth(1);
    return curve;
}

CReportDataItemBase* CChemiIsothermReport::AddGraphSubReport(CReportTypeData& report, const CADList& list,
                                                             CReportModel& model, CReportDataItemBase* previous)
{
    CReportGraphData* graph = report.AddGraphItem();
    if (!graph)
        return previous;
    graph->SetRect(75, 0, 775, 650, true);
    if (previous)
        graph->LinkTo(previous, kLinkAfter);
    else
        graph->ClearLinks();
    graph->SetTitle(CStr(13211));
    graph->SetLegendStyle(2);
    if (CRSGraphAxisData* x = AddAxisWithGrid(*graph, true, m_xMode != 0)) {
        if (m_plot.m_autoX) {
            // A minimum fixed at 0 suits the linear axis of mode 1. Mode 0 makes the axis
            // non-linear, and 0 has no place on a logarithmic scale, so both ends stay automatic
            // there.
            if (m_xMode == 1)
                AutoMaximumFromZero(*x);
            else
                x->m_autoMin = x->m_autoMax = 1;
        } else {
            // The options hold their limits in internal units, while the axis works in shown units
            // like the curve columns.
            FixedRange(*x, ShownPressure(m_plot.m_xMin), ShownPressure(m_plot.m_xMax));
        }
    }
    if (CRSGraphAxisData* y = AddAxisWithGrid(*graph, false, true)) {
        if (m_plot.m_autoY)
            AutoMaximumFromZero(*y);
        else
            FixedRange(*y, ShownQuantity(m_plot.m_yMin), ShownQuantity(m_plot.m_yMax));
    }
    const CAD* first = list.GetAt(0);
    SetAxisTitles(*graph, first && first->HasFreeSpaceState());
    const uint8_t drawType = DrawTypeOf(m_plot.m_display0, m_plot.m_display1);
    const uint16_t count = list.GetCount();
    // The overlay layout needs the overlay option and at least one overlay in the list. Otherwise
    // the sample is drawn alone in the branch below.
    if (UsesOverlays() && count > 1) {
        for (uint16_t i = 0; i < count && i < Datasets; ++i) {
            const uint32_t colour = GetDefaultCurveColor(i);
            const CStr title = list.GetAt(i)->GetTitle();
            // Stays null when the first isotherm is switched off, and AddRepeatCurve then makes
            // the repeat a curve of its own instead of a twin.
            CRSGraphCurveData* curve = nullptr;
            if (m_showFirst) {
                curve = AddFirstCurve(*graph, model, i);
                if (curve) {
                    curve->SetColor(colour);
                    curve->SetLineStyle(0);
                    curve->SetTitle(title + CStr(u" : ") + CStr(kFirstText));
                    // First and repeat of one dataset share marker and colour, so that they can be
                    // recognised as a pair. The index is at most 25 and fits the byte.
                    curve->SetMarker(uint8_t(i));
                    curve->SetDrawType(drawType);
                    curve->Show();
                }
            }
            if (m_showRepeat) {
                if (CRSGraphCurveData* repeat = AddRepeatCurve(*graph, model, i, curve)) {
                    repeat->SetColor(colour);
                    repeat->SetLineStyle(0);
                    repeat->SetTitle(title + CStr(u" : ") + CStr(kRepeatText));
                    repeat->SetMarker(uint8_t(i));
                    repeat->SetDrawType(drawType);
                    repeat->Show();
                }
            }
        }
    } else if (first) {
        const uint32_t colour = GetDefaultCurveColor(0);
        const CStr title = first->GetTitle();
        if (CRSGraphCurveData* curve = AddFirstCurve(*graph, model, 0)) {
            curve->SetTitle(title + CStr(u" : ") + CStr(kFirstText));
            curve->SetColor(colour);
            curve->SetLineStyle(0);
            curve->SetMarker(0);
            curve->SetDrawType(drawType);
            // For a single sample the curve is added even when its option is off, and is only
            // hidden. In the overlay branch a switched-off curve is not created at all.
            m_showFirst ? curve->Show() : curve->Hide();
        }
        if (CRSGraphCurveData* repeat = AddRepeatCurve(*graph, model, 0, nullptr)) {
            repeat->SetTitle(title + CStr(u" : ") + CStr(kRepeatText));
            // The null passed above makes this an independent curve, so it gets a paler colour and
            // a marker of its own to set it apart from the first isotherm.
            repeat->SetColor(DesaturateColor(colour, 0.5f));
            repeat->SetLineStyle(0);
            repeat->SetMarker(1);
            repeat->SetDrawType(drawType);
            m_showRepeat ? repeat->Show() : repeat->Hide();
        }
    }
    return graph;
}

// ---- graphs of the interactive editors ---------------------------------------------

void CChemiIsothermReport::FillCurve(CRSGraphCurveData& curve, const CAD& cad, int which)
{
    // Binding 0 is taken as x and binding 1 as y. The bound columns are emptied and refilled in
    // place, so the curve keeps its bindings and its style while the points change.
    CDataSetColumn* x = curve.GetBinding(0).column;
    CDataSetColumn* y = curve.GetBinding(1).column;
    if (!x || !y)
        return;
    x->Clear();
    y->Clear();
    TDynamicTableBase<CMMPoint, 0> points;
    // A value of 2 selects the repeat table; any other value selects the first.
    cad.BuildPointTableFor(points, KindCode, which == 2 ? CAD::RepeatTable : CAD::FirstTable, 3);
    for (uint16_t k = 0; k < points.GetCount(); ++k) {
        const double p = ShownPressure(points[k].x);
        if (p == 0)
            continue;
        AppendNumber(x, p);
        AppendNumber(y, ShownQuantity(points[k].y));
    }
}

// Relies on two curves per dataset in the order first, repeat: dataset 3 uses curves 6 and 7. The
// size checks pass over curves that the graph does not have.
void CChemiIsothermReport::RefreshCurves(CReportGraphData& graph, const CADList& list)
{
    SetAxisTitles(graph, false);
    const auto& curves = graph.GetCurves();
    for (uint16_t i = 0; i < GetOverlayCount(list); ++i) {
        const CAD* cad = list.GetAt(i);
        if (size_t(2 * i) < curves.size())
            FillCurve(*curves[2 * i], *cad, 1);
        if (size_t(2 * i + 1) < curves.size())
            FillCurve(*curves[2 * i + 1], *cad, 2);
    }
}

void CChemiIsothermReport::BuildTestingGraph(CReportModel& model, CReportGraphData& graph, const CADList& list,
                                             bool showOverlays)
{
    graph.SetTitle(CStr(u"Isotherm testing"));
    for (bool xAxis : {true, false})
        if (CRSGraphAxisData* axis = AddAxisWithGrid(graph, xAxis, true))
            AutoMaximumFromZero(*axis);
    const CAD* first = list.GetAt(0);
    SetAxisTitles(graph, first && first->HasFreeSpaceState());
    // Without overlays at most the sample is drawn, and an empty list gives 0.
    const uint16_t n = showOverlays ? list.GetCount() : std::min<uint16_t>(list.GetCount(), 1);
    for (uint16_t i = 0; i < n; ++i) {
        const CAD* cad = list.GetAt(i);
        const uint32_t colour = GetDefaultCurveColor(i);
        for (int j = 0; j < 2; ++j) {
            CRSGraphCurveData* curve = AddSampleCurve(graph, model, cad->GetTitle() + CStr(u" : ") + CStr(kFirstText),
                                                      kXAxis, kYAxis, i, 0, false, j);
            if (!curve)
                continue;
            // The sample gets draw type 3 and marker 1, the overlays draw type 1, which sets the
            // sample apart from them.
            curve->SetDrawType(i == 0 ? 3 : 1);
            if (i == 0)
                curve->SetMarker(1);
            curve->SetColor(j == 0 ? colour : DesaturateColor(colour, 0.4f));
            // The loop counts from 0 but FillCurve from 1, so j = 1 asks for the repeat points.
            FillCurve(*curve, *cad, j + 1);
        }
    }
}

int CChemiIsothermReport::BuildEditorGraph(CReportModel& model, CReportGraphData& graph, const CADList& list,
                                           bool xLinear)
{
    graph.SetTitle(CStr(13211));
    if (CRSGraphAxisData* x = AddAxisWithGrid(graph, true, xLinear))
        x->m_autoMin = x->m_autoMax = 1;
    AddAxisWithGrid(graph, false, true);
    graph.SetLegendStyle(0);
    const CAD* first = list.GetAt(0);
    SetAxisTitles(graph, first && first->HasFreeSpaceState());
    for (uint16_t i = 0; i < GetOverlayCount(list); ++i) {
        const CAD* cad = list.GetAt(i);
        const uint32_t colour = GetDefaultCurveColor(i);
        const int texts[2] = {kFirstText, kRepeatText};
        // The pair is added as first, then repeat, the order in which RefreshCurves later
        // addresses the curves. This method does not call FillCurve itself.
        for (int j = 0; j < 2; ++j) {
            CRSGraphCurveData* curve = AddSampleCurve(graph, model, cad->GetTitle() + CStr(u" : ") + CStr(texts[j]),
                                                      kXAxis, kYAxis, i, 0, false, j);
            if (!curve)
                continue;
            curve->SetColor(j == 0 ? colour : DesaturateColor(colour, 0.5f));
            curve->SetMarker(uint8_t(j));
            // Only overlays have their draw type set here; the sample keeps the one AddSampleCurve
            // gave it.
            if (i > 0)
                curve->SetDrawType(1);
        }
    }
    return 0;
}

// ---- options table -----------------------------------------------------------------

int CChemiIsothermReport::AddToReport(void* item, void* model, void*, int row)
{
    CReportParamTable table;
    SOptionsTarget target;
    // If the table cannot be started, the row number goes back unchanged, so the caller's count
    // does not advance.
    if (!StartOptionsTable(item, model, table, target))
        return row;
    table.AddYesNoRow(7100, m_table != 0);
    table.AddYesNoRow(13199, m_graph != 0);
    table.AddRowIds(13200, m_xMode == 1 ? 1912 : 1913);
    table.AddYesNoRow(13201, m_showFirst != 0);
    table.AddYesNoRow(13202, m_showRepeat != 0);
    CReportDataItemBase* last = FinishOptionsTable(table);
    // The plot options are listed only when the graph is on, and follow the finished options
    // table.
    if (m_graph)
        m_plot.AddSummary(target.report, *target.model, last, 13224, true, true);
    return row + 1;
}
