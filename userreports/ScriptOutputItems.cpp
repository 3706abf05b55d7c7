/*
 * Turns one result entry of a script into report items: an error, a graph, a chain of tables or a
 * chain of parameter tables. BuildScriptOutputItems() takes the item placed before and returns the
 * last one it made, or that same item when the entry adds nothing, so a caller can pass the result
 * on to the next entry. A graph is built in two steps that rely on the same curve order:
 * BuildGraphFromScriptGraph() makes axes, curves and columns, then FillScriptGraphCurves() gives
 * them style and points.
 */
#include "userreports/ScriptOutputItems.h"

#include "services/CDefaults.h"
#include "reports/CDataSetColumn.h"
#include "reports/CRSGraphAxisData.h"
#include "reports/CRSGraphCurveData.h"
#include "reports/CReportColumnTable.h"
#include "reports/CReportGraphData.h"
#include "reports/CReportModel.h"
#include "reports/CReportParamTable.h"
#include "reports/CReportTableData.h"
#include "reports/CReportTypeBase.h"
#include "reports/CReportTypeData.h"
#include "reports/graph/CLiveGraphBase.h"
#include "userreports/CPyManager.h"

namespace {

constexpr int32_t kLeft = 75;
constexpr int32_t kRight = 775;
constexpr int32_t kFirstGraphBottom = 650;
constexpr int32_t kLaterGraphBottom = 630;
constexpr int32_t kLinkAfter = 6;
constexpr int32_t kXAxis = 1, kYAxis = 2, kYYAxis = 3;
constexpr uint8_t kGraphStyle = 2;
constexpr float kFirstCurveDesaturation = 0.4f;
constexpr int kMarkerCount = 9;
// Column flags of a column whose heading has been set.
constexpr uint8_t kHeadingSet = 4, kHeadingCleared = 2;

// A bound the script left unset is marked automatic. The 0 given to a linear axis is a start value
// that a minimum from the script replaces afterwards, so the order matters: with min 5 the axis
// ends at 5, in reverse it would end at 0. A non-linear axis without a script minimum keeps the
// m_min it had.
void SetUpAxis(CRSGraphAxisData* axis, bool linear, const SUDRRange& range)
{
    if (!axis)
        return;
    axis->m_autoMin = range.minUnset ? 1 : 0;
    axis->m_autoMax = range.maxUnset ? 1 : 0;
    if (linear) {
        axis->m_linear = 1;
        axis->m_min = 0.0;
    } else {
        axis->m_linear = 0;
    }
    if (!range.minUnset)
        axis->m_min = range.min;
    if (!range.maxUnset)
        axis->m_max = range.max;
}

void AddNumber(CDataSetColumn* column, double value)
{
    if (column)
        column->AddNumbers(&value, 1);
}

} // namespace

void BuildGraphFromScriptGraph(const std::shared_ptr<SUDRGraph>& graph, CReportGraphData* item,
                               CReportModel& model)
{
    if (!graph || !item)
        return;
    CRSGraphAxisData* x = item->AddAxis(CRSGraphAxisData::Bottom, kXAxis, graph->xLabel);
    CRSGraphAxisData* y = item->AddAxis(CRSGraphAxisData::Left, kYAxis, graph->yLabel);
    // The right axis is made only when some curve is not on the Y axis; otherwise yy is null,
    // which SetUpAxis() accepts.
    bool secondAxis = false;
    for (const SUDRCurve& curve : graph->curves)
        secondAxis = secondAxis || !curve.onYAxis;
    CRSGraphAxisData* yy = secondAxis ? item->AddAxis(CRSGraphAxisData::Right, kYYAxis, graph->yyLabel) : nullptr;
    SetUpAxis(x, graph->xLinear, graph->xRange);
    SetUpAxis(y, graph->yLinear, graph->yRange);
    SetUpAxis(yy, graph->yyLinear, graph->yyRange);
    if (const CDefaults* defaults = CDefaults::Get()) {
        if (x)
            defaults->ApplyHorzGrid(*x);
        if (y)
            defaults->ApplyVertGrid(*y);
    }
    item->SetLegendStyle(kGraphStyle);
    // Adds one item curve per script curve in the same order, because the fill step pairs them by
    // index.
    for (const SUDRCurve& curve : graph->curves) {
        CDataSetColumn* xColumn = model.NewColumn();
        CDataSetColumn* yColumn = model.NewColumn();
        item->AddCurve(curve.name, xColumn, kXAxis, yColumn, curve.onYAxis ? kYAxis : kYYAxis);
    }
}

CReportGraphData* FillScriptGraphCurves(const std::shared_ptr<SUDRGraph>& graph, CReportGraphData* item)
{
    if (!graph || !item)
        return nullptr;
    const auto& curves = item->GetCurves();
    // Stops at the shorter of the two lists, so an item with fewer curves than the script graph is
    // filled as far as it goes.
    for (size_t i = 0; i < graph->curves.size() && i < curves.size(); ++i) {
        const SUDRCurve& script = graph->curves[i];
        CRSGraphCurveData& curve = *curves[i];
        CDataSetColumn* x = curve.GetBinding(0).column;
        CDataSetColumn* y = curve.GetBinding(1).column;
        if (x)
            x->Clear();
        if (y)
            y->Clear();
        uint32_t colour = static_cast<uint32_t>(script.colour);
        // A negative colour asks for the default of the curve's position. Only -1 on the first
        // curve is also desaturated, by 0.4: -1 on curve 1 or -2 on curve 0 gives the plain
        // default.
        if (script.colour < 0) {
            colour = CReportTypeBase::GetDefaultCurveColor(static_cast<int>(i));
            if (i == 0 && script.colour == -1)
                colour = DesaturateColor(colour, kFirstCurveDesaturation);
        }
        // Markers up to 9 are taken as given; a higher value picks one by position, repeating
        // after nine curves, so curve 10 gets 10 % 9 = 1.
        const uint8_t marker = script.marker > 9 ? static_cast<uint8_t>(i % kMarkerCount) : script.marker;
        curve.SetDrawType(script.graphType);
        curve.SetColor(colour);
        curve.SetLineStyle(script.lineStyle);
        // The markers' outline takes the curve's colour.
        curve.SetFillColor(colour);
        curve.SetMarker(marker);
        curve.Show();
        if (x)
            x->SetName(graph->xLabel);
        if (y)
            y->SetName(script.onYAxis ? graph->yLabel : graph->yyLabel);
        for (const auto& [px, py] : script.points) {
            AddNumber(x, px);
            AddNumber(y, py);
        }
    }
    return item;
}

CReportDataItemBase* BuildScriptOutputItems(CReport& report, const SUDRSubReportEntry& entry, CReportModel& model,
                                            CReportTypeData& data, CReportDataItemBase* previous, bool available)
{
    if (!available)
        return report.DoError(data, model, previous);
    // The checks run in this order and the first part found decides. A script refused by
    // RunConfigurations() arrives here with its message; a failure without a message adds nothing
    // to the report.
    if (auto failure = entry.GetOutput()) {
        if (failure->message.IsEmpty())
            return previous;
        report.AddError(failure->message);
        return report.DoError(data, model, previous);
    }
    if (auto graph = entry.GetGraph()) {
        CReportGraphData* item = data.AddGraphItem();
        if (!item)
            return previous;
        item->SetRect(kLeft, 0, kRight, previous ? kLaterGraphBottom : kFirstGraphBottom, true);
        if (previous)
            item->LinkTo(previous, kLinkAfter);
        else
            item->ClearLinks();
        item->SetTitle(graph->name);
        BuildGraphFromScriptGraph(graph, item, model);
        return FillScriptGraphCurves(graph, item);
    }
    if (auto tables = entry.GetTable()) {
        CReportDataItemBase* last = previous;
        for (const SUDRSubTable& table : tables->tables) {
            CReportColumnTable builder;
            builder.Create(&data, last, table.name, static_cast<uint16_t>(table.columns.size()), kLeft, kRight,
                           model);
            for (size_t c = 0; c < table.columns.size(); ++c) {
                const std::vector<CStr>& column = table.columns[c];
                // Element 0 is the heading and the texts start at 1, so a column without elements
                // has neither.
                if (column.empty())
                    continue;
                const int index = static_cast<int>(c);
                builder.SetHeading(index, column[0]);
                // Sets the bit of value 4 and clears that of value 2, leaving the others: flags of
                // 3 become 7, then 5.
                if (STableColumnInfo* info = builder.GetColumnInfo(index))
                    info->flags = static_cast<uint8_t>((info->flags | kHeadingSet) & ~kHeadingCleared);
                for (size_t k = 1; k < column.size(); ++k)
                    builder.AddText(index, column[k]);
            }
            // Read before Release(). last moves only when a table was made, so the next table
            // follows the latest item there is.
            if (builder.GetTable())
                last = builder.GetTable();
            builder.Release();
        }
        return last;
    }
    if (auto summary = entry.GetSummary()) {
        CReportDataItemBase* last = previous;
        for (const SUDRSummarySection& section : summary->sections) {
            CReportParamTable builder;
            CreateChainedParamTable(builder, &data, last, section.name, kLeft, kRight, model);
            for (const SUDRSummaryRow& row : section.rows)
                builder.AddRow(row.label, row.value);
            if (builder.GetTable())
                last = builder.GetTable();
            builder.Release();
        }
        return last;
    }
    return previous;
}

CReportDataItemBase* BuildScriptOutputItems(CReport& report, const SUDRSubReportEntry& entry, CReportModel& model,
                                            CReportTypeData& data, CReportDataItemBase* previous)
{
    return BuildScriptOutputItems(report, entry, model, data, previous, IsPythonAvailable());
}
