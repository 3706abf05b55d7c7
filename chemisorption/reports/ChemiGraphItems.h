#pragma once
// Small builders that the chemisorption report types share for their
// graphs: the graph item below the previous item, its axes (with the
// program's grid settings), axis scaling and the draw type of a pair of
// line/point flags.

#include <cstdint>

#include "foundation/CStr.h"

class CDataSetColumn;
class CReportDataItemBase;
class CReportGraphData;
class CReportModel;
class CReportTypeData;
class CRSGraphAxisData;

namespace NChemiGraph {

// Axis keys of the x and the y axis of every chemisorption graph.
constexpr int32_t XAxis = 1;
constexpr int32_t YAxis = 2;

// A graph item titled text over (75, 0, 775, 650), linked after previous
// (link kind 6) or at the top, with the given style; none when the report
// cannot hold one.
CReportGraphData* AddGraphItem(CReportTypeData& report, const CStr& title, CReportDataItemBase* previous,
                               uint8_t style);
// The x axis (bottom, key XAxis) or the y axis (left, key YAxis), titled,
// with the program's grid settings.
CRSGraphAxisData* AddGraphAxis(CReportGraphData& graph, bool xAxis, const CStr& title);
// The two scale flags of an axis (automatic minimum, automatic maximum)
// and its range.
void ScaleAxis(CRSGraphAxisData& axis, uint8_t autoMin, uint8_t autoMax, double from, double to);
// 1 lines only, 2 points only, 3 both or neither.
uint8_t DrawTypeOf(bool lines, bool points);
// A new model column named text.
CDataSetColumn* NewNamedColumn(CReportModel& model, const CStr& name);
void AppendValue(CDataSetColumn* column, double value);

} // namespace NChemiGraph
