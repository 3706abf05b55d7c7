/*
 * Turns the rows of a recording into a graph or a table, either once as an item in a report or as
 * a live window that follows the recording. Both items narrow the rows with ComputeRecordWindow,
 * build their axes or headings, and then fill in values converted to the units on show. The live
 * views run the same build and fill steps on a report model of their own and fill again when the
 * recording changes. Graph columns are indexed by slot and table columns by their place in the
 * ResolveColumns result, so building and filling must work from the same list.
 */
#include "servicetests/CScrRptGraph.h"

#include <algorithm>
#include <cstdio>

#include "services/CDefaults.h"
#include "foundation/BinaryIO.h"
#include "foundation/Format.h"
#include "foundation/ShownNumber.h"
#include "reports/CDataSetColumn.h"
#include "reports/CReportColumnTable.h"
#include "reports/CReportGraphData.h"
#include "reports/CReportModel.h"
#include "reports/CReportParamTable.h"
#include "reports/CReportTableData.h"
#include "reports/CReportTextData.h"
#include "reports/CReportTypeBase.h"
#include "reports/CReportTypeData.h"
#include "reports/CReportTypeWin.h"
#include "reports/graph/CReportGraphWin.h"
#include "scripts/CScrFamily.h"
#include "scripts/CScrRecordingSets.h"
#include "scripts/ScrStatCommon.h"

namespace NScrGraphText {
// Text ids: a CStr made from one of these gives the text to show, so a number may change only
// together with the text it selects. CurveLabel and ColumnLabel are format strings that take a
// slot or column number.
enum : int {
    Minutes = 1128,
    Name = 2096,
    TableTitle = 2099,
    ColumnLabel = 2100,
    NoColumnText = 2101,
    RowTimeText = 2102,
    GraphTitle = 2103,
    Markers = 2104,
    Lines = 2105,
    CurveLabel = 2107,
    XVariable = 2121,
    TableName = 2150,
    GraphName = 2151,
    NoCurve = 2155,
    RunTime = 2156,
    SinceFirst = 2157,
    NotRecorded = 2211,
    TimeName = 2212,
    ElapsedName = 2213,
    TimeUnit = 2214,
    ErrorText = 3109,
};
// Left and Right are shared by the graph, the tables and the settings tables, so that items
// stacked in one report line up at both edges.
constexpr int32_t Left = 75;
constexpr int32_t Right = 775;
constexpr int32_t Bottom = 650;
constexpr int32_t LinkKind = 6;
// Child window id of the graph view; the table view takes the next number.
constexpr int ViewId = 7455;
} // namespace NScrGraphText

// --- the record window ---------------------------------------------------------------------------

namespace {

// The first row at or after a time (rows are in time order); the count
// when there is none.
uint32_t FirstRowFrom(CScrRowSource& rows, double ms)
{
    // Binary search: rows before lo are earlier than ms, and hi is the count or a row taken to be
    // at or after it. With rows at 0, 1000 and 2000 ms, a search for 1000 gives 1 and a search for
    // 2500 gives 3, the count.
    uint32_t lo = 0, hi = rows.GetRowCount();
    while (lo < hi) {
        const uint32_t mid = lo + (hi - lo) / 2;
        const uint8_t* row = rows.GetRow(mid);
        // A row that can't be fetched counts as not earlier, so the search moves towards the start
        // and still ends.
        if (row && double(CScrRowSource::RowTime(row)) < ms)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

// The channel's name, or the unit it is shown in (Options > Units).
CStr ChannelText(uint16_t channel, uint32_t family, bool unit)
{
    return unit ? CScrShownUnit(channel, family, 0).Label() : ChannelNameText(channel, family);
}

CStr AxisTitle(const CStr& name, const CStr& unit) { return CStr(wformat(u"%s (%s)") % name % unit); }

void ReadSlots(std::istream& in, uint16_t* values, int n)
{
    for (int i = 0; i < n; ++i)
        values[i] = NBinary::Get<uint16_t>(in);
}

void ReadDoubles(std::istream& in, double* values, int n)
{
    for (int i = 0; i < n; ++i)
        values[i] = NBinary::GetDouble(in);
}

// The condition comes first in the stored body and its form depends on the version: the current
// one holds it in full, the one before holds a single number that is converted. For anything older
// no bytes are read and the condition stays as it was, which is why ReadBody calls SetDefaults
// beforehand.
void ReadShowIf(CScrShowIfBase& item, std::istream& in, uint8_t version, uint8_t current)
{
    if (version >= current) {
        item.GetShowIf().Read(in);
    } else if (version == current - 1) {
        ApplyLegacyShowIfNumber(item.GetShowIf(), NBinary::Get<int32_t>(in));
    }
}

// Reads the fields in the exact order WriteWindow puts them. The relative flag isn't among them:
// it was added to the stored form later, so each item reads and writes it at a place of its own.
void ReadWindow(std::istream& in, SScrRecordWindowSettings& w)
{
    w.pointStep = NBinary::Get<uint16_t>(in);
    w.startOn = NBinary::Get<uint16_t>(in);
    w.startMinutes = NBinary::GetDouble(in);
    w.endOn = NBinary::Get<uint16_t>(in);
    w.endMinutes = NBinary::GetDouble(in);
    w.mode = NBinary::Get<uint16_t>(in);
    w.firstCount = NBinary::Get<uint16_t>(in);
    w.lastCount = NBinary::Get<uint16_t>(in);
}

void WriteWindow(std::ostream& out, const SScrRecordWindowSettings& w)
{
    NBinary::Put<uint16_t>(out, w.pointStep);
    NBinary::Put<uint16_t>(out, w.startOn);
    NBinary::PutDouble(out, w.startMinutes);
    NBinary::Put<uint16_t>(out, w.endOn);
    NBinary::PutDouble(out, w.endMinutes);
    NBinary::Put<uint16_t>(out, w.mode);
    NBinary::Put<uint16_t>(out, w.firstCount);
    NBinary::Put<uint16_t>(out, w.lastCount);
}

// Places an item after the previous one in the report; the first item has nothing to follow, so
// its links are cleared instead.
void Chain(CReportDataItemBase* item, CReportDataItemBase* previous)
{
    if (previous)
        item->LinkTo(previous, NScrGraphText::LinkKind);
    else
        item->ClearLinks();
}

} // namespace

// Gives a half-open range of row indexes, start up to but not including end, and a step of at
// least 1. The time limits are applied first, and the first or last count then narrows what they
// left. A mode other than 0 or 1 keeps the whole time range.
SScrRecordWindow ComputeRecordWindow(const SScrRecordWindowSettings& s, CScrRowSource& rows)
{
    SScrRecordWindow w;
    const uint32_t n = rows.GetRowCount();
    const uint8_t* first = n ? rows.GetRow(0) : nullptr;
    // With relative set, the limits count from the first row's time instead of from zero. If that
    // row is at 4000 ms, a start of 2.5 minutes looks for 150000 + 4000 = 154000 ms.
    const double offset = s.relative && first ? double(CScrRowSource::RowTime(first)) : 0.0;
    w.start = 0;
    if (s.startOn)
        w.start = FirstRowFrom(rows, s.startMinutes * 60.0 * 1000.0 + offset);
    // The end limit gives the first row at or after that time, and since end is exclusive, a row
    // exactly on the limit is left out.
    w.end = n;
    if (s.endOn)
        w.end = FirstRowFrom(rows, s.endMinutes * 60.0 * 1000.0 + offset);
    // An end time before the start time gives an empty window. Without this, end - start would
    // wrap round to a huge count in FillGraph.
    w.end = std::max(w.end, w.start);
    // A stored step of 0 means every row. FillGraph divides by the step and FillRows advances by
    // it, so it must not stay 0.
    w.step = s.pointStep ? s.pointStep : 1;
    // Last rows: counts back from the end, but never past the start that the time limit set. With
    // start 100, end 1000, step 5 and lastCount 20 the span is 100 and start becomes 900. A span
    // that reaches back to row 0 or beyond leaves start alone.
    if (s.mode == 1) {
        const uint64_t span = uint64_t(w.step) * s.lastCount;
        if (span < w.end)
            w.start = std::max<uint32_t>(w.start, uint32_t(w.end - span));
    } else if (s.mode == 0) {
        // First rows: 64-bit sums are used because start plus step times count can exceed 32 bits.
        // With start 100, step 5 and firstCount 20 the window ends at row 200 at the latest; a
        // firstCount of 0 leaves it empty.
        w.end = uint32_t(std::min<uint64_t>(w.end, uint64_t(w.start) + uint64_t(w.step) * s.firstCount));
    }
    return w;
}

// Takes milliseconds and cuts off, without rounding, what is below a hundredth. 3723456 gives
// 1:02:03 and then 45 after the decimal sign. Hours aren't wrapped at 24.
CStr FormatRowTime(uint32_t t)
{
    char whole[40], hundredths[8];
    std::snprintf(whole, sizeof whole, "%u:%02u:%02u", t / 3600000u, t / 60000u % 60u, t / 1000u % 60u);
    std::snprintf(hundredths, sizeof hundredths, "%02u", t / 10u % 100u);
    // The seconds' hundredths follow the decimal sign of the numbers beside them.
    std::u16string text = CStr::FromUtf8(whole).Text();
    text += ShownDecimalSign();
    text += CStr::FromUtf8(hundredths).Text();
    return CStr(text);
}

// --- the graph ----------------------------------------------------------------------------------------

CScrRptGraph::CScrRptGraph(uint32_t family) : CScrShowIfBase(family), m_family(family)
{
    std::fill(std::begin(m_channel), std::end(m_channel), NoChannel);
    SetDefaults();
}

// Also called at the start of ReadBody, so a field that an older stored version lacks keeps the
// value given here.
void CScrRptGraph::SetDefaults()
{
    m_showIf.SetDefaults();
    m_name = CStr(NScrGraphText::GraphName);
    m_window = SScrRecordWindowSettings();
    m_markers = 0;
    m_lines = 1;
    for (int k = 0; k < Slots; ++k) {
        // Slot 0 is the x axis and has no channel while x shows time. Slot 1, the first curve,
        // starts on channel 0 and the other slots on channel 1, but these begin switched off.
        m_channel[k] = k == 0 ? NoChannel : k == 1 ? 0 : 1;
        m_scale[k] = 1;
        m_autoRange[k] = 1;
        m_min[k] = 0;
        m_max[k] = 1.0;
        m_inUse[k] = k < 2 ? 1 : 0;
    }
    m_xMode = RelativeTime;
}

uint32_t CScrRptGraph::GetStreamSize() const
{
    // The fixed part has to agree with WriteBody: 28 bytes of window settings, four single 16-bit
    // values, and 24 bytes per slot (four 16-bit values and two doubles). Adding a stored field or
    // changing Slots means changing this number too.
    return 205 + uint32_t(m_name.GetStreamSize()) + m_showIf.GetStreamSize();
}

// Reads the body in stored order, branching on the version where the layout changed. The order of
// the reads is the file format: moving one shifts all that follows it.
bool CScrRptGraph::ReadBody(std::istream& in)
{
    const uint8_t v = GetStoredVersion();
    SetDefaults();
    ReadShowIf(*this, in, v, CurrentVersion);
    ReadWindow(in, m_window);
    m_markers = NBinary::Get<uint16_t>(in);
    m_lines = NBinary::Get<uint16_t>(in);
    if (v >= 2) {
        ReadSlots(in, m_channel, Slots);
        ReadSlots(in, m_scale, Slots);
        ReadSlots(in, m_autoRange, Slots);
        ReadDoubles(in, m_min, Slots);
        ReadDoubles(in, m_max, Slots);
    } else {
        // Before version 2 there were three slots, x and two curves. The further slots aren't in
        // the stream and get an automatic range, so their zero minimum and maximum are not applied
        // to an axis.
        ReadSlots(in, m_channel, 3);
        ReadSlots(in, m_scale, 3);
        ReadSlots(in, m_autoRange, 3);
        ReadDoubles(in, m_min, 3);
        ReadDoubles(in, m_max, 3);
        for (int k = 3; k < Slots; ++k) {
            m_channel[k] = 1;
            m_scale[k] = 1;
            m_autoRange[k] = 1;
            m_min[k] = 0;
            m_max[k] = 0;
        }
    }
    if (v >= 3) {
        m_xMode = NBinary::Get<uint16_t>(in);
        m_window.relative = NBinary::Get<uint16_t>(in);
    } else {
        // Before version 3 this value only told a channel on x (0) from time (anything else), and
        // that time was absolute. The relative flag is absent from the stream here, so it is set
        // to 0 explicitly rather than left at its default.
        m_xMode = NBinary::Get<uint16_t>(in) == 0 ? ChannelX : AbsoluteTime;
        m_window.relative = 0;
    }
    // Version 1 stores one in-use flag, for the second curve, and stores it ahead of the name.
    // Later versions keep the flags for all slots after the name, hence the two separate places.
    if (v == 1) {
        m_inUse[0] = m_inUse[1] = 1;
        m_inUse[2] = NBinary::Get<uint16_t>(in);
        for (int k = 3; k < Slots; ++k)
            m_inUse[k] = 0;
    }
    // Older versions hold the name in a fixed narrow field of 64, which takes its full width in
    // the stream however short the name is.
    if (v >= 4)
        m_name.Read(in);
    else
        m_name = ReadNarrowField(in, 64);
    if (v >= 2)
        ReadSlots(in, m_inUse, Slots);
    return bool(in);
}

// Writes the one layout that ReadBody expects for the current version. A change here needs a new
// version number, a matching branch in ReadBody and a new size in GetStreamSize.
bool CScrRptGraph::WriteBody(std::ostream& out) const
{
    m_showIf.Write(out);
    WriteWindow(out, m_window);
    NBinary::Put<uint16_t>(out, m_markers);
    NBinary::Put<uint16_t>(out, m_lines);
    for (uint16_t c : m_channel)
        NBinary::Put<uint16_t>(out, c);
    for (uint16_t s : m_scale)
        NBinary::Put<uint16_t>(out, s);
    for (uint16_t a : m_autoRange)
        NBinary::Put<uint16_t>(out, a);
    for (double d : m_min)
        NBinary::PutDouble(out, d);
    for (double d : m_max)
        NBinary::PutDouble(out, d);
    NBinary::Put<uint16_t>(out, m_xMode);
    NBinary::Put<uint16_t>(out, m_window.relative);
    m_name.Write(out);
    for (uint16_t u : m_inUse)
        NBinary::Put<uint16_t>(out, u);
    return bool(out);
}

// Sets up titles, axes and curves without any values, and returns one column per slot for
// FillGraph to fill. The curves refer to these columns, so filling them later is enough to draw
// the data.
std::vector<CDataSetColumn*> CScrRptGraph::BuildGraph(CReportGraphData& graph, CReportModel& model) const
{
    using namespace NScrGraphText;
    graph.SetTitle(m_name);
    CStr xTitle;
    if (m_xMode == AbsoluteTime)
        xTitle = AxisTitle(CStr(RunTime), CStr(Minutes));
    else if (m_xMode == RelativeTime)
        xTitle = AxisTitle(CStr(SinceFirst), CStr(Minutes));
    else
        xTitle = AxisTitle(ChannelText(m_channel[0], m_family, false), ChannelText(m_channel[0], m_family, true));
    const CDefaults* defaults = CDefaults::Get();
    // Counts the curves switched on, to decide below whether the y axes get colors.
    int used = 0;
    for (int k = 1; k < Slots; ++k)
        used += m_inUse[k] ? 1 : 0;
    // A range set for a channel is in its recorded unit.
    auto setRange = [&](CRSGraphAxisData& axis, int slot) {
        axis.m_linear = m_scale[slot] != 0 ? 1 : 0;
        axis.m_autoMin = axis.m_autoMax = m_autoRange[slot] ? 1 : 0;
        if (!m_autoRange[slot]) {
            // Slot 0 holds a channel only when x shows one. Otherwise its limits are minutes and
            // go to the axis as they are, with no unit conversion.
            const bool channel = slot > 0 || m_xMode == ChannelX;
            const CScrShownUnit unit(m_channel[slot], m_family, 0);
            axis.m_min = channel ? unit.Level(m_min[slot]) : m_min[slot];
            axis.m_max = channel ? unit.Level(m_max[slot]) : m_max[slot];
        }
    };
    // Axis numbers tie curves to axes: x is 1 and slot k gets k + 1, the same numbers that
    // AddCurve is given below.
    if (CRSGraphAxisData* x = graph.AddAxis(CRSGraphAxisData::Bottom, 1, xTitle)) {
        setRange(*x, 0);
        if (defaults)
            defaults->ApplyHorzGrid(*x);
        x->m_color = plat::Rgb(128, 128, 128);
    }
    for (int k = 1; k < Slots; ++k) {
        const CStr title =
            AxisTitle(ChannelText(m_channel[k], m_family, false), ChannelText(m_channel[k], m_family, true));
        // The first curve's scale stands on the left and those of the other slots on the right. An
        // axis is added for unused slots as well, though they get no curve.
        CRSGraphAxisData* y =
            graph.AddAxis(k == 1 ? CRSGraphAxisData::Left : CRSGraphAxisData::Right, int32_t(k + 1), title);
        if (!y)
            continue;
        setRange(*y, k);
        if (defaults)
            defaults->ApplyVertGrid(*y);
        // With one or two curves, the left and right positions tell the scales apart; from three
        // on, several share the right side, so the axes get colors.
        if (used >= 3)
            y->m_color = CReportTypeBase::GetDefaultCurveColor(k - 1);
    }
    // Unused slots get a column too, which keeps the index in this list equal to the slot number,
    // as FillGraph assumes.
    std::vector<CDataSetColumn*> columns;
    for (int k = 0; k < Slots; ++k)
        columns.push_back(model.NewColumn());
    // Lines alone give 1, markers alone 2, and both together 3. With neither chosen the result is
    // also 3.
    const uint8_t drawType = m_lines && !m_markers ? 1 : m_markers && !m_lines ? 2 : 3;
    for (int k = 1; k < Slots; ++k) {
        // The first curve is drawn whatever its flag says; FillGraph makes the same exception, and
        // the two must agree.
        if (k > 1 && !m_inUse[k])
            continue;
        CRSGraphCurveData* curve =
            graph.AddCurve(ChannelText(m_channel[k], m_family, false), columns[0], 1, columns[size_t(k)], k + 1);
        if (!curve)
            continue;
        curve->SetColor(k == 1 ? 255u : CReportTypeBase::GetDefaultCurveColor(k - 1));
        curve->SetMarker(uint8_t(k));
        curve->SetLineStyle(0);
        curve->SetSmooth(0);
        curve->SetDrawType(drawType);
        curve->Show();
    }
    graph.SetLegendStyle(2);
    return columns;
}

// Replaces the values in the columns made by BuildGraph. It can be called again and again on the
// same columns, since nothing from an earlier call is kept.
void CScrRptGraph::FillGraph(const std::vector<CDataSetColumn*>& columns, const CScrRecordingSet* definition,
                             CScrRowSource& rows) const
{
    if (columns.size() < size_t(Slots))
        return;
    // Cleared before the checks below, so that leaving early gives an empty graph and not the
    // values of an earlier fill.
    columns[0]->Clear();
    for (int k = 1; k < Slots; ++k)
        if (k == 1 || m_inUse[k])
            columns[size_t(k)]->Clear();
    if (!definition)
        return;
    const size_t count = definition->GetChannels().size();
    uint16_t position[Slots] = {};
    for (int k = 0; k < Slots; ++k) {
        const bool needed = k == 0 ? m_xMode == ChannelX : (k == 1 || m_inUse[k]);
        if (!needed)
            continue;
        // A position at or past the channel count means the set lacks the channel. One missing
        // channel that is needed leaves the whole graph empty, not just its own curve.
        position[k] = FindChannelInSet(m_channel[k], *definition);
        if (position[k] >= count)
            return;
    }
    const SScrRecordWindow w = ComputeRecordWindow(m_window, rows);
    // Counts whole steps only: a window of 10 rows with step 3 gives 3 points, at offsets 0, 3 and
    // 6. This also keeps the row index below within the window.
    const uint32_t n = (w.end - w.start) / w.step;
    if (n == 0)
        return;
    // Relative time counts from the first row of the recording, not of the window. With row 0 at
    // 30000 ms, a row at 90000 ms is drawn at 1.0 minute, or at 1.5 in absolute time.
    const uint8_t* first = rows.GetRow(0);
    const uint32_t t0 = first ? CScrRowSource::RowTime(first) : 0;
    std::vector<std::vector<double>> values(Slots);
    // One unit per slot, used or not, so that units can be indexed by slot in the loop below.
    std::vector<CScrShownUnit> units;
    for (int k = 0; k < Slots; ++k)
        units.emplace_back(m_channel[k], m_family, 0);
    for (uint32_t i = 0; i < n; ++i) {
        const uint8_t* row = rows.GetRow(w.start + i * w.step);
        // Stopping at a whole row keeps the x and y columns equally long, since each row adds one
        // value to x and to every curve in use.
        if (!row)
            break;
        const uint32_t t = CScrRowSource::RowTime(row);
        values[0].push_back(m_xMode == ChannelX       ? units[0].Level(CScrRowSource::RowValue(row, position[0]))
                            : m_xMode == RelativeTime ? double(t - t0) / 60000.0
                                                      : double(t) / 60000.0);
        for (int k = 1; k < Slots; ++k)
            if (k == 1 || m_inUse[k])
                values[size_t(k)].push_back(units[size_t(k)].Level(CScrRowSource::RowValue(row, position[k])));
    }
    for (int k = 0; k < Slots; ++k)
        if (!values[size_t(k)].empty())
            columns[size_t(k)]->SetNumbers(values[size_t(k)].data(), int(values[size_t(k)].size()));
}

// Returns the item that the next one should be chained to: the new graph or, if none could be
// made, the previous item, so the chain stays unbroken.
CReportDataItemBase* CScrRptGraph::Generate(CReportTypeData* parent, CReportModel& model,
                                            CReportDataItemBase* previous, const CScrRecordingSet* definition,
                                            CScrRowSource& recording, std::shared_ptr<CSampleLog>, const CStr&)
{
    if (!parent)
        return previous;
    CReportGraphData* graph = parent->AddGraphItem();
    if (!graph)
        return previous;
    graph->SetRect(NScrGraphText::Left, 0, NScrGraphText::Right, NScrGraphText::Bottom, false);
    Chain(graph, previous);
    // The columns belong to the model, and FillGraph finds them by slot, so the graph has to be
    // built before it is filled.
    const std::vector<CDataSetColumn*> columns = BuildGraph(*graph, model);
    FillGraph(columns, definition, recording);
    return graph;
}

CReportDataItemBase* CScrRptGraph::AddSettingsToReport(CReportTypeData* parent, CReportModel& model,
                                                       CReportDataItemBase* previous)
{
    using namespace NScrGraphText;
    if (!parent)
        return previous;
    CReportParamTable table;
    CReportDataItemBase* last = previous;
    CreateChainedParamTable(table, parent, last, CStr(GraphTitle), Left, Right, model);
    table.SetSplit(0.5);
    table.AddRowId(Name, m_name);
    AddConditionRows(table);
    table.AddYesNoRow(Markers, m_markers != 0);
    table.AddYesNoRow(Lines, m_lines != 0);
    table.AddRowId(XVariable, m_xMode == AbsoluteTime   ? CStr(RunTime)
                              : m_xMode == RelativeTime ? CStr(SinceFirst)
                                                        : ChannelText(m_channel[0], m_family, false));
    // Lists every curve slot from 1 up, with a fixed text for those switched off. This goes by the
    // in-use flag alone, for the first curve as well.
    for (int k = 1; k < Slots; ++k)
        table.AddRow(CStr(wformat(CStr(CurveLabel)) % k),
                     m_inUse[k] ? ChannelText(m_channel[k], m_family, false) : CStr(NoCurve));
    // The table item is taken from the helper before Release, as it is what the next report item
    // gets chained to.
    CReportDataItemBase* item = table.GetTable();
    table.Release();
    return item ? item : last;
}

plat::Window* CScrRptGraph::CreateView(plat::Window* parent, plat::Window* frame, const plat::Rect& rect,
                                       const CScrRecordingSet* definition, CScrCollTableData* recording,
                                       std::shared_ptr<CSampleLog>)
{
    // The two functions handed over keep pointers to this item and to definition and use them at
    // later refreshes, so both must outlive the view.
    auto view = std::make_unique<CScrRptGraphView>(
        CStr(u"SVT Graph Report Model"), m_name, recording,
        [this](CReportGraphData& graph, CReportModel& model) { return BuildGraph(graph, model); },
        [this, definition](const std::vector<CDataSetColumn*>& columns, CScrRowSource& rows) {
            FillGraph(columns, definition, rows);
        });
    if (!view->Create(parent, frame, rect))
        return nullptr;
    // Up to here a failed Create deletes the view. From here on the caller holds a plain pointer,
    // and nothing in this item keeps track of the window.
    return view.release();
}

// --- the table ----------------------------------------------------------------------------------------

CScrRptTable::CScrRptTable(uint32_t family) : CScrShowIfBase(family), m_family(family) { SetDefaults(); }

void CScrRptTable::SetDefaults()
{
    m_showIf.SetDefaults();
    m_name = CStr(NScrGraphText::TableName);
    m_window = SScrRecordWindowSettings();
    // The first column shows the time since the first row and needs no channel; column k after it
    // shows channel k - 1, so columns 1, 2 and 3 start on channels 0, 1 and 2.
    for (int k = 0; k < Columns; ++k) {
        m_mode[k] = k == 0 ? SinceFirstRow : ChannelValue;
        m_channel[k] = k == 0 ? 0xFFFF : uint16_t(k - 1);
    }
}

uint32_t CScrRptTable::GetStreamSize() const
{
    // The fixed part has to agree with WriteBody: 28 bytes of window settings, four bytes per
    // column for its mode and channel, and the relative flag, besides the name and condition
    // counted separately.
    return 63 + uint32_t(m_name.GetStreamSize()) + m_showIf.GetStreamSize();
}

bool CScrRptTable::ReadBody(std::istream& in)
{
    const uint8_t v = GetStoredVersion();
    SetDefaults();
    ReadShowIf(*this, in, v, CurrentVersion);
    ReadWindow(in, m_window);
    ReadSlots(in, m_mode, Columns);
    ReadSlots(in, m_channel, Columns);
    if (v >= 3)
        m_name.Read(in);
    else
        m_name = ReadNarrowField(in, 64);
    // The flag comes last, after the name, and is missing before version 2, where the time limits
    // are taken as absolute.
    m_window.relative = v >= 2 ? NBinary::Get<uint16_t>(in) : 0;
    return bool(in);
}

bool CScrRptTable::WriteBody(std::ostream& out) const
{
    m_showIf.Write(out);
    WriteWindow(out, m_window);
    for (uint16_t m : m_mode)
        NBinary::Put<uint16_t>(out, m);
    for (uint16_t c : m_channel)
        NBinary::Put<uint16_t>(out, c);
    m_name.Write(out);
    NBinary::Put<uint16_t>(out, m_window.relative);
    return bool(out);
}

// Gives the columns that can really be shown, in order, leaving out empty ones and channels the
// set doesn't hold. The result is closed up: if column 1 drops out, column 2 takes table column 1.
// SetHeadings and FillRows must therefore get this list and not index by the item's own column
// number.
std::vector<CScrRptTable::SOutput> CScrRptTable::ResolveColumns(const CScrRecordingSet* definition) const
{
    std::vector<SOutput> out;
    for (int k = 0; k < Columns; ++k) {
        if (m_mode[k] == RowTime || m_mode[k] == SinceFirstRow) {
            // Time columns come from the row itself, so they work without a recording set and
            // their position is not used.
            out.push_back({m_mode[k], m_channel[k], 0});
        } else if (m_mode[k] == ChannelValue && definition) {
            const uint16_t position = FindChannelInSet(m_channel[k], *definition);
            if (position < definition->GetChannels().size())
                out.push_back({m_mode[k], m_channel[k], position});
        }
    }
    return out;
}

void CScrRptTable::SetHeadings(CReportColumnTable& table, const std::vector<SOutput>& columns) const
{
    using namespace NScrGraphText;
    for (size_t i = 0; i < columns.size(); ++i) {
        CStr name, unit;
        if (columns[i].mode == ChannelValue) {
            name = ChannelText(columns[i].channel, m_family, false);
            unit = ChannelText(columns[i].channel, m_family, true);
        } else {
            name = CStr(columns[i].mode == RowTime ? TimeName : ElapsedName);
            unit = CStr(TimeUnit);
        }
        table.SetHeading(int(i), CStr(wformat(u"%s\u0008 (%s)") % name % unit));
        if (STableColumnInfo* info = table.GetColumnInfo(int(i))) {
            // The centered flag has to be cleared before the right one is set; the other flags are
            // kept.
            info->flags = uint8_t((info->flags & ~STableColumnInfo::AlignCentered) | STableColumnInfo::AlignRight);
            info->formatKind = STableColumnInfo::KindFixed;
            info->digits = 1;
        }
    }
}

// Rewrites all rows from the recording. The table needs to have been created with at least as many
// columns as the list.
void CScrRptTable::FillRows(CReportColumnTable& table, const std::vector<SOutput>& columns, CScrRowSource& rows) const
{
    for (size_t i = 0; i < columns.size(); ++i)
        table.ClearColumn(int(i));
    const SScrRecordWindow w = ComputeRecordWindow(m_window, rows);
    if (w.start >= w.end)
        return;
    const uint8_t* first = rows.GetRow(0);
    const uint32_t t0 = first ? CScrRowSource::RowTime(first) : 0;
    // Time columns get an entry as well, though it isn't used, so that units and columns share one
    // index.
    std::vector<CScrShownUnit> units;
    for (const SOutput& column : columns)
        units.emplace_back(column.channel, m_family, 0);
    // A 64-bit counter, because adding the step near the top of the 32-bit range would wrap and
    // the loop would not end. Unlike the graph, the table also shows a last partial step: 10 rows
    // with step 3 give offsets 0, 3, 6 and 9.
    for (uint64_t r = w.start; r < w.end; r += w.step) {
        const uint8_t* row = rows.GetRow(uint32_t(r));
        if (!row)
            break;
        const uint32_t t = CScrRowSource::RowTime(row);
        for (size_t i = 0; i < columns.size(); ++i) {
            switch (columns[i].mode) {
            case RowTime: table.AddText(int(i), FormatRowTime(t)); break;
            case SinceFirstRow: table.AddText(int(i), FormatRowTime(t - t0)); break;
            // ResolveColumns lets through just the two time modes and channel values, so this case
            // is a channel with a valid position.
            default:
                table.AddText(int(i), units[i].Format(units[i].Level(CScrRowSource::RowValue(row, columns[i].position))));
                break;
            }
        }
    }
}

CReportDataItemBase* CScrRptTable::Generate(CReportTypeData* parent, CReportModel& model,
                                            CReportDataItemBase* previous, const CScrRecordingSet* definition,
                                            CScrRowSource& recording, std::shared_ptr<CSampleLog>, const CStr&)
{
    using namespace NScrGraphText;
    if (!parent)
        return previous;
    const std::vector<SOutput> columns = ResolveColumns(definition);
    // With no column to show, a line of text takes the table's place in the report and in the
    // chain, so the reader is told why the table is absent.
    if (columns.empty()) {
        CReportTextData* text = parent->AddTextItem();
        if (!text)
            return previous;
        text->SetText(CStr(wformat(u"%s : %s") % CStr(ErrorText) % CStr(NotRecorded)));
        Chain(text, previous);
        return text;
    }
    CReportColumnTable table;
    CReportDataItemBase* last = previous;
    table.Create(parent, last, m_name, uint16_t(columns.size()), Left, Right, model);
    SetHeadings(table, columns);
    FillRows(table, columns, recording);
    CReportDataItemBase* item = table.GetTable();
    table.Release();
    return item ? item : previous;
}

CReportDataItemBase* CScrRptTable::AddSettingsToReport(CReportTypeData* parent, CReportModel& model,
                                                       CReportDataItemBase* previous)
{
    using namespace NScrGraphText;
    if (!parent)
        return previous;
    CReportParamTable table;
    CReportDataItemBase* last = previous;
    CreateChainedParamTable(table, parent, last, CStr(TableTitle), Left, Right, model);
    table.SetSplit(0.5);
    table.AddRowId(Name, m_name);
    AddConditionRows(table);
    for (int k = 0; k < Columns; ++k) {
        CStr value;
        switch (m_mode[k]) {
        case NoColumn: value = CStr(NoColumnText); break;
        case RowTime: value = CStr(RowTimeText); break;
        case ChannelValue: value = ChannelText(m_channel[k], m_family, false); break;
        case SinceFirstRow: value = CStr(SinceFirst); break;
        // Leaves the switch and goes on to the next column, so an unknown stored mode adds no row.
        default: continue;
        }
        table.AddRow(CStr(wformat(CStr(ColumnLabel)) % k), value);
    }
    CReportDataItemBase* item = table.GetTable();
    table.Release();
    return item ? item : last;
}

plat::Window* CScrRptTable::CreateView(plat::Window* parent, plat::Window* frame, const plat::Rect& rect,
                                       const CScrRecordingSet* definition, CScrCollTableData* recording,
                                       std::shared_ptr<CSampleLog>)
{
    // The view keeps a reference to this item and calls it at each refresh, so the item must
    // outlive the view. As with the graph, the caller takes over the window once Create succeeds.
    auto view = std::make_unique<CScrRptTableView>(*this, definition, recording);
    if (!view->Create(parent, frame, rect))
        return nullptr;
    return view.release();
}

// --- the live views -----------------------------------------------------------------------------------

CScrRptGraphView::CScrRptGraphView(const CStr& modelName, const CStr& itemName, CScrCollTableData* recording,
                                   Builder build, Filler fill)
    : m_build(std::move(build)), m_recording(recording), m_fill(std::move(fill))
{
    MakeGraph(modelName, itemName);
}

// Starts over with a new model. The old graph and columns go with the old model, so their pointers
// are reset at once, and a graph window attached to the old graph must be gone before this is
// called. If no report or graph can be made, m_graph stays null, and MakeGraphWindow and Refill
// then do nothing.
void CScrRptGraphView::MakeGraph(const CStr& modelName, const CStr& itemName)
{
    m_model = std::make_unique<CReportModel>();
    m_graph = nullptr;
    m_columns.clear();
    m_model->SetTitle(modelName);
    if (CReportTypeData* type = m_model->AddReport(itemName)) {
        m_graph = type->AddGraphItem();
        if (m_graph) {
            m_columns = m_build(*m_graph, *m_model);
            m_graph->SaveAxisRanges();
        }
    }
}

void CScrRptGraphView::MakeGraphWindow()
{
    if (!m_graph)
        return;
    m_window = std::make_unique<CReportGraphWin>();
    m_window->AttachTo(m_graph);
    m_window->CreateItemWindow(m_graph, this);
    if (m_window->IsCreated())
        m_window->Move(GetClientRect());
}

CScrRptGraphView::~CScrRptGraphView()
{
    // The recording holds a pointer to this view, so it must be taken off the list before the view
    // goes. OnDestroy does the same, and m_observing makes sure it is done once, whichever comes
    // first.
    if (m_observing && m_recording)
        m_recording->RemoveObserver(this);
    m_observing = false;
    if (m_window && m_window->IsCreated())
        m_window->Destroy();
}

bool CScrRptGraphView::Create(plat::Window* parent, plat::Window* frame, const plat::Rect& rect)
{
    plat::Rect area = rect;
    // An empty rectangle means filling the frame's client area.
    if (area.IsEmpty() && frame && frame->IsCreated())
        area = frame->GetClientRect();
    if (!CreateChild(parent ? parent : frame, NScrGraphText::ViewId, area))
        return false;
    MakeGraphWindow();
    // Observing starts after the windows exist, so a change can't arrive before there is something
    // to draw in. Rows recorded earlier are drawn right away instead of waiting for the next
    // change.
    if (m_recording) {
        m_recording->AddObserver(this);
        m_observing = true;
        if (m_recording->GetTotalRows() > 0)
            Refill();
    }
    return true;
}

// Fills the whole window of rows again instead of adding the new ones, since a new row can also
// move the start when the last rows are shown.
void CScrRptGraphView::Refill()
{
    if (!m_recording || !m_graph)
        return;
    CScrTableRows rows(*m_recording);
    m_fill(m_columns, rows);
    ++m_refreshes;
    if (m_window && m_window->IsCreated())
        m_window->Invalidate();
}

void CScrRptGraphView::OnDataChanged()
{
    if (m_recording && m_recording->GetTotalRows() > 0)
        Refill();
}

void CScrRptGraphView::OnUnitsChanged()
{
    // The axis titles and ranges are set when the graph is built: it is
    // built again, in a window of its own.
    if (!IsCreated() || !m_model)
        return;
    // Both titles are copied out first, because MakeGraph replaces the model that holds them.
    const CStr modelName = m_model->GetTitle();
    const CStr itemName = m_model->GetReportCount() > 0 ? m_model->GetReport(0)->GetTitle() : CStr();
    // The graph window is attached to a graph inside the model, so it has to go before MakeGraph
    // drops that model.
    if (m_window && m_window->IsCreated())
        m_window->Destroy();
    m_window.reset();
    MakeGraph(modelName, itemName);
    MakeGraphWindow();
    // The new columns are empty, so rows already recorded are put in at once, now in the new
    // units.
    if (m_recording && m_recording->GetTotalRows() > 0)
        Refill();
}

void CScrRptGraphView::OnSize(int cx, int cy)
{
    plat::Window::OnSize(cx, cy);
    if (m_window && m_window->IsCreated())
        m_window->Move({0, 0, cx, cy});
}

void CScrRptGraphView::OnDestroy()
{
    if (m_observing && m_recording)
        m_recording->RemoveObserver(this);
    m_observing = false;
    plat::Window::OnDestroy();
}

CScrRptTableView::CScrRptTableView(CScrRptTable& item, const CScrRecordingSet* definition,
                                   CScrCollTableData* recording)
    : m_item(item), m_definition(definition), m_model(std::make_unique<CReportModel>()),
      m_table(std::make_unique<CReportColumnTable>()), m_recording(recording)
{
    m_model->SetTitle(CStr(u"SVT Table Report Model"));
    m_type = m_model->AddReport(item.m_name);
    // The columns are settled once, here, and used for every later refresh, so the headings and
    // the rows keep matching the table that was created.
    m_columns = item.ResolveColumns(definition);
    if (m_type) {
        CReportDataItemBase* previous = nullptr;
        // The table gets at least one column, even when nothing resolves.
        m_table->Create(m_type, previous, item.m_name, uint16_t(std::max<size_t>(m_columns.size(), 1)),
                        NScrGraphText::Left, NScrGraphText::Right, *m_model);
        item.SetHeadings(*m_table, m_columns);
    }
}

CScrRptTableView::~CScrRptTableView()
{
    if (m_observing && m_recording)
        m_recording->RemoveObserver(this);
    m_observing = false;
    if (m_window && m_window->IsCreated())
        m_window->Destroy();
}

bool CScrRptTableView::Create(plat::Window* parent, plat::Window* frame, const plat::Rect& rect)
{
    plat::Rect area = rect;
    if (area.IsEmpty() && frame && frame->IsCreated())
        area = frame->GetClientRect();
    if (!CreateChild(parent ? parent : frame, NScrGraphText::ViewId + 1, area))
        return false;
    m_window = std::make_unique<CReportTypeWin>(2);
    if (m_type)
        m_window->AttachTo(m_type);
    m_window->CreateTypeWindow(m_type ? m_type->GetTitle() : CStr(), GetClientRect(), this);
    if (m_recording) {
        m_recording->AddObserver(this);
        m_observing = true;
        if (m_recording->GetTotalRows() > 0)
            Refill();
    }
    return true;
}

void CScrRptTableView::Refill()
{
    // Without a report the table was never created, and there is nothing to fill.
    if (!m_recording || !m_table->GetTable())
        return;
    CScrTableRows rows(*m_recording);
    m_item.FillRows(*m_table, m_columns, rows);
    ++m_refreshes;
    if (m_window && m_window->IsCreated()) {
        // The number of rows may have changed since the last fill, so the layout is worked out
        // again before the redraw.
        m_window->Relayout();
        m_window->Invalidate();
    }
}

void CScrRptTableView::OnDataChanged()
{
    if (m_recording && m_recording->GetTotalRows() > 0)
        Refill();
}

// Unlike the graph, the table keeps its model and window: a change of units affects the text in
// headings and cells, not which columns there are.
void CScrRptTableView::OnUnitsChanged()
{
    if (!m_window || !m_window->IsCreated())
        return;
    m_item.SetHeadings(*m_table, m_columns);
    Refill();
}

void CScrRptTableView::OnSize(int cx, int cy)
{
    plat::Window::OnSize(cx, cy);
    if (m_window && m_window->IsCreated())
        m_window->Move({0, 0, cx, cy});
}

void CScrRptTableView::OnDestroy()
{
    // The window can be destroyed while the object lives on, so observing ends here and not just
    // in the destructor; otherwise Refill would keep running for a closed window.
    if (m_observing && m_recording)
        m_recording->RemoveObserver(this);
    m_observing = false;
    plat::Window::OnDestroy();
}
