// The report part, live view and settings of the histogram item (its record
// is read by the scripts subsystem).

#include <algorithm>

#include "services/CDefaults.h"
#include "foundation/Format.h"
#include "reports/CDataSetColumn.h"
#include "reports/CReportGraphData.h"
#include "reports/CReportModel.h"
#include "reports/CReportParamTable.h"
#include "reports/CReportTableData.h"
#include "reports/CReportTypeBase.h"
#include "reports/CReportTypeData.h"
#include "scripts/CScrFamily.h"
#include "scripts/CScrRecordingSets.h"
#include "scripts/CScrRptItem.h"
#include "servicetests/CHistogramBins.h"
#include "servicetests/CScrRptGraph.h"
#include "scripts/ScrStatCommon.h"

namespace NScrHistogramText {
// Numbers of texts that CStr looks up. CurveLabel is a format that takes the slot number; NoCurve
// stands in the settings for a slot that is not in use.
enum : int { Name = 2096, CurveLabel = 2107, NoCurve = 2155, SettingsTitle = 2166 };
constexpr int32_t Left = 75;
constexpr int32_t Right = 775;
constexpr int32_t Bottom = 650;
constexpr int32_t LinkKind = 6;
// Rows past this many are not counted.
constexpr uint32_t MaxRows = 65535;
// A bound of logarithmic bins at or below 0 becomes this.
constexpr double SmallestLogBound = 1e-30;
} // namespace NScrHistogramText

namespace {
// One helper for both halves of an axis title: the unit label when unit is true, the channel name
// otherwise.
CStr HistogramChannelText(uint16_t channel, uint32_t family, bool unit)
{
    return unit ? CScrShownUnit(channel, family, 0).Label() : ChannelNameText(channel, family);
}
} // namespace

// Makes the frame without counts. The answer has Slots + 1 columns: column 0 for the bin centres
// and column i + 1 for slot i, including slots that are not in use. Count relies on these
// positions.
std::vector<CDataSetColumn*> CScrRptHistogram::BuildGraph(CReportGraphData& graph, CReportModel& model) const
{
    graph.SetTitle(m_title);
    const CDefaults* defaults = CDefaults::Get();
    // The channels share one X axis, and slot 0 gives it its name and unit. Count converts the bin
    // centres with the same channel, so the two places must agree.
    const CStr xTitle(wformat(u"%s (%s)") % HistogramChannelText(m_channels[0], m_family, false) %
                      HistogramChannelText(m_channels[0], m_family, true));
    if (CRSGraphAxisData* x = graph.AddAxis(CRSGraphAxisData::Bottom, 1, xTitle)) {
        // Automatic range is off because the axis has to span the item's own bounds, even where
        // the outer bins are empty.
        x->m_autoMin = x->m_autoMax = 0;
        // The bins are counted in the recorded unit, and shown in the unit
        // Options > Units chooses.
        const CScrShownUnit unit(m_channels[0], m_family, 0);
        x->m_min = unit.Level(m_lower);
        x->m_max = unit.Level(m_upper);
        // Scale 0 means logarithmic here and in Count; if one of them changed alone, the bins
        // would no longer be evenly spaced on the axis.
        x->m_linear = m_scale != 0 ? 1 : 0;
        x->m_color = plat::Rgb(128, 128, 128);
        if (defaults)
            defaults->ApplyHorzGrid(*x);
    }
    if (CRSGraphAxisData* y = graph.AddAxis(CRSGraphAxisData::Left, 2, CStr(u"Counts"))) {
        // The bottom is fixed at 0 so that bar heights compare as counts; the top follows the
        // highest bin.
        y->m_autoMin = 0;
        y->m_min = 0;
        y->m_autoMax = 1;
        y->m_linear = 1;
        if (defaults)
            defaults->ApplyVertGrid(*y);
    }
    std::vector<CDataSetColumn*> columns;
    // The loop runs up to and including Slots, which gives the extra column for the centres.
    for (int k = 0; k <= Slots; ++k)
        columns.push_back(model.NewColumn());
    for (int i = 0; i < Slots; ++i) {
        if (!m_inUse[i])
            continue;
        // The numbers 1 and 2 are those given to AddAxis above for the X and the counts axis.
        CRSGraphCurveData* curve = graph.AddCurve(HistogramChannelText(m_channels[i], m_family, false), columns[0],
                                                  1, columns[size_t(i) + 1], 2);
        if (!curve)
            continue;
        // The colour depends on the slot number, so a curve keeps it when other slots are switched
        // on or off.
        const uint32_t colour = CReportTypeBase::GetDefaultCurveColor(i);
        curve->SetColor(colour);
        curve->SetFillColor(colour);
        curve->SetLineStyle(0);
        curve->SetDrawType(0);
        curve->Show();
    }
    graph.SetLegendStyle(2);
    return columns;
}

// Sorts the recorded values of each slot in use into bins and writes centres and counts into the
// columns made by BuildGraph. It can run again on the same columns, since it empties them first.
void CScrRptHistogram::Count(const std::vector<CDataSetColumn*>& columns, const CScrRecordingSet* definition,
                             CScrRowSource& rows) const
{
    using namespace NScrHistogramText;
    if (columns.size() < size_t(Slots) + 1)
        return;
    // Cleared before the early returns below, so a missing definition or channel leaves an empty
    // histogram and not the counts of an earlier call.
    columns[0]->Clear();
    for (int i = 0; i < Slots; ++i)
        if (m_inUse[i])
            columns[size_t(i) + 1]->Clear();
    if (!definition)
        return;
    uint16_t position[Slots] = {};
    for (int i = 0; i < Slots; ++i) {
        if (!m_inUse[i])
            continue;
        // A position at or beyond the channel count means that the channel is not recorded. One
        // such slot leaves the whole histogram empty, including slots whose channels are recorded.
        position[i] = FindChannelInSet(m_channels[i], *definition);
        if (position[i] >= definition->GetChannels().size())
            return;
    }
    double lower = m_lower, upper = m_upper;
    const int mode = m_scale == 0 ? CHistogramBins::Logarithmic : CHistogramBins::Linear;
    // A logarithm needs bounds above 0: bounds of 0 and 100 become 1e-30 and 100. Linear bins keep
    // the bounds as they are.
    if (mode == CHistogramBins::Logarithmic) {
        lower = lower <= 0 ? SmallestLogBound : lower;
        upper = upper <= 0 ? SmallestLogBound : upper;
    }
    // Unused slots get bins as well, with the same bounds, so bins[0] can supply the centres even
    // when slot 0 is off.
    CHistogramBins bins[Slots];
    for (CHistogramBins& b : bins)
        b.Init(m_binCount, lower, upper, mode);
    const uint32_t n = std::min(rows.GetRowCount(), MaxRows);
    for (uint32_t r = 0; r < n; ++r) {
        const uint8_t* row = rows.GetRow(r);
        // A row that cannot be had ends the count; the rows counted up to there are still shown.
        if (!row)
            break;
        for (int i = 0; i < Slots; ++i)
            if (m_inUse[i])
                bins[i].Find(CScrRowSource::RowValue(row, position[i])) += 1;
    }
    // Just the centres are converted, after counting, so another shown unit moves the points along
    // X but moves no row to a different bin.
    std::vector<double> centres = bins[0].Centres();
    const CScrShownUnit unit(m_channels[0], m_family, 0);
    for (double& centre : centres)
        centre = unit.Level(centre);
    // SetNumbers is skipped for an empty list, and the column stays cleared.
    if (!centres.empty())
        columns[0]->SetNumbers(centres.data(), int(centres.size()));
    for (int i = 0; i < Slots; ++i)
        if (m_inUse[i] && bins[i].GetBinCount() > 0)
            columns[size_t(i) + 1]->SetNumbers(bins[i].GetCounts().data(), int(bins[i].GetBinCount()));
}

// Answers the new graph so the caller can link the next item to it. When no graph can be made it
// answers previous, and the chain goes on from there.
CReportDataItemBase* CScrRptHistogram::Generate(CReportTypeData* parent, CReportModel& model,
                                                CReportDataItemBase* previous, const CScrRecordingSet* definition,
                                                CScrRowSource& recording, std::shared_ptr<CSampleLog>, const CStr&)
{
    using namespace NScrHistogramText;
    if (!parent)
        return previous;
    CReportGraphData* graph = parent->AddGraphItem();
    if (!graph)
        return previous;
    graph->SetRect(Left, 0, Right, Bottom, false);
    if (previous)
        graph->LinkTo(previous, LinkKind);
    else
        graph->ClearLinks();
    // The columns must exist before Count, which returns at once if it gets too few of them.
    const std::vector<CDataSetColumn*> columns = BuildGraph(*graph, model);
    Count(columns, definition, recording);
    return graph;
}

CReportDataItemBase* CScrRptHistogram::AddSettingsToReport(CReportTypeData* parent, CReportModel& model,
                                                           CReportDataItemBase* previous)
{
    using namespace NScrHistogramText;
    if (!parent)
        return previous;
    CReportParamTable table;
    CReportDataItemBase* last = previous;
    CreateChainedParamTable(table, parent, last, CStr(SettingsTitle), Left, Right, model);
    table.SetSplit(0.5);
    table.AddRowId(Name, m_title);
    AddConditionRows(table);
    // Each slot gets a row, used or not, and the labels count from 0 like the slots.
    for (int i = 0; i < Slots; ++i)
        table.AddRow(CStr(wformat(CStr(CurveLabel)) % i),
                     m_inUse[i] ? HistogramChannelText(m_channels[i], m_family, false) : CStr(NoCurve));
    CReportDataItemBase* item = table.GetTable();
    table.Release();
    return item ? item : last;
}

plat::Window* CScrRptHistogram::CreateView(plat::Window* parent, plat::Window* frame, const plat::Rect& rect,
                                           const CScrRecordingSet* definition, CScrCollTableData* recording,
                                           std::shared_ptr<CSampleLog>)
{
    // The callbacks capture this item and the definition by pointer, so both have to outlive the
    // view.
    auto view = std::make_unique<CScrRptGraphView>(
        CStr(u"SVT Histogram Report Model"), m_title, recording,
        [this](CReportGraphData& graph, CReportModel& model) {
            // The mouse range selection is off in the live histogram.
            graph.SetFlag(CReportDataItemBase::FlagInteractive, false);
            return BuildGraph(graph, model);
        },
        [this, definition](const std::vector<CDataSetColumn*>& columns, CScrRowSource& rows) {
            Count(columns, definition, rows);
        });
    // On failure the unique_ptr destroys the view; on success release hands it to the caller.
    if (!view->Create(parent, frame, rect))
        return nullptr;
    return view.release();
}
