#pragma once
// The outputs of a script run as report items: a graph output becomes a
// graph item with its axes and curves, a table set one column table per
// table, a summary one label/value table per section, and a failure output
// the report's error table. Items are chained after the item given.

#include <memory>

#include "userreports/CUDRSubReport.h"

class CReport;
class CReportDataItemBase;
class CReportGraphData;
class CReportModel;
class CReportTypeData;

// Answers the last item made, or the previous item when nothing was made.
// While scripts are not available every output is the error table.
CReportDataItemBase* BuildScriptOutputItems(CReport& report, const SUDRSubReportEntry& entry, CReportModel& model,
                                            CReportTypeData& data, CReportDataItemBase* previous);
CReportDataItemBase* BuildScriptOutputItems(CReport& report, const SUDRSubReportEntry& entry, CReportModel& model,
                                            CReportTypeData& data, CReportDataItemBase* previous, bool available);

// The axes of a graph item, and one curve (with two new model columns) per
// script curve, from a script graph. Nothing without a graph or an item.
void BuildGraphFromScriptGraph(const std::shared_ptr<SUDRGraph>& graph, CReportGraphData* item,
                               CReportModel& model);

// Gives the curves that BuildGraphFromScriptGraph made their style and
// points; answers the item, or none without a graph or an item.
CReportGraphData* FillScriptGraphCurves(const std::shared_ptr<SUDRGraph>& graph, CReportGraphData* item);
