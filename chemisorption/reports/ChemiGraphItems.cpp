/*
 * Builds the pieces of a report graph in order: AddGraphItem makes the graph, AddGraphAxis hangs
 * axes on it, and ScaleAxis then sets their ranges. The functions that create an object return
 * null when the report, graph or model yields none, so callers check the result before passing it
 * on by reference.
 */
#include "chemisorption/reports/ChemiGraphItems.h"

#include "services/CDefaults.h"
#include "reports/CDataSetColumn.h"
#include "reports/CReportGraphData.h"
#include "reports/CReportModel.h"
#include "reports/CReportTypeData.h"

namespace NChemiGraph {

CReportGraphData* AddGraphItem(CReportTypeData& report, const CStr& title, CReportDataItemBase* previous,
                               uint8_t style)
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
    graph->SetLegendStyle(style);
    return graph;
}

CRSGraphAxisData* AddGraphAxis(CReportGraphData& graph, bool xAxis, const CStr& title)
{
    CRSGraphAxisData* axis =
        graph.AddAxis(xAxis ? CRSGraphAxisData::Bottom : CRSGraphAxisData::Left, xAxis ? XAxis : YAxis, title);
    if (!axis)
        return nullptr;
    // Without program defaults the axis keeps the grid it was created with.
    if (const CDefaults* defaults = CDefaults::Get())
        xAxis ? defaults->ApplyHorzGrid(*axis) : defaults->ApplyVertGrid(*axis);
    axis->m_reversed = 0;
    return axis;
}

void ScaleAxis(CRSGraphAxisData& axis, uint8_t autoMin, uint8_t autoMax, double from, double to)
{
    axis.m_autoMin = autoMin;
    axis.m_autoMax = autoMax;
    axis.m_min = from;
    axis.m_max = to;
}

uint8_t DrawTypeOf(bool lines, bool points)
{
    // Equal flags cover both cases at once: (true, true) and (false, false) give 3.
    if (lines == points)
        return 3;
    return points ? 2 : 1;
}

CDataSetColumn* NewNamedColumn(CReportModel& model, const CStr& name)
{
    CDataSetColumn* column = model.NewColumn();
    if (column)
        column->SetName(name);
    return column;
}

void AppendValue(CDataSetColumn* column, double value)
{
    // A null column is ignored, so a result of NewNamedColumn can be passed here unchecked.
    if (column)
        column->AddNumbers(&value, 1);
}

} // namespace NChemiGraph
