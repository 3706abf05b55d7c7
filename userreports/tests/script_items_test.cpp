// Script outputs as report items: graphs with their axes, curves and
// styles, table sets, summaries and failures, chained in a report model.

#include <gtest/gtest.h>

#include "reports/CDataSetColumn.h"
#include "reports/CRSGraphAxisData.h"
#include "reports/CRSGraphCurveData.h"
#include "reports/CReportGraphData.h"
#include "reports/CReportModel.h"
#include "reports/CReportTableData.h"
#include "reports/CReportTypeBase.h"
#include "reports/CReportTypeData.h"
#include "reports/graph/CLiveGraphBase.h"
#include "userreports/ScriptOutputItems.h"

namespace script_items_test {

// The report passed to each Build call. Its constructor switches error collection on, so the
// failure test can read the collected texts back with GetErrors and empty them with ClearErrors.
struct ErrorReport : CReport {
    ErrorReport() : CReport(0) { SetCollectErrors(true); }
    CStr GetReportClassText() const override { return CStr(u"Script"); }
    CStr GetErrorTitle() const override { return CStr(u"Errors"); }
    int GetReportCount() const override { return 1; }
};

// Members are initialised in declaration order, so the model must stay above data, which is made
// from it. GoogleTest builds a new fixture for each test, so the item counts and positions checked
// below start from an empty report.
struct Items : ::testing::Test {
    CReportModel model;
    CReportTypeData* data = model.AddReport(CStr(u"R"));
    ErrorReport report;

    // Adds the items of one entry to data, linked after previous, and returns the last item of the
    // chain, which a test passes to its next call. An entry is written in braces as failure
    // output, graph, table set and summary, with nullptr for the absent ones.
    CReportDataItemBase* Build(const SUDRSubReportEntry& entry, CReportDataItemBase* previous,
                               bool available = true)
    {
        return BuildScriptOutputItems(report, entry, model, *data, previous, available);
    }
};

// The defaults put a curve on the left axis and leave its colour (-1) and marker (10) to the
// automatic choice.
SUDRCurve Curve(const char16_t* name, std::vector<std::pair<double, double>> points, bool onY = true,
                int32_t colour = -1, uint8_t marker = 10)
{
    SUDRCurve curve;
    curve.name = CStr(name);
    curve.points = std::move(points);
    curve.onYAxis = onY;
    curve.colour = colour;
    curve.marker = marker;
    return curve;
}

// The second axis gets its label in each graph, even when no curve uses that axis; the axes test
// relies on this to show that a label alone makes no axis.
std::shared_ptr<SUDRGraph> Graph(std::vector<SUDRCurve> curves)
{
    auto graph = std::make_shared<SUDRGraph>();
    graph->name = CStr(u"P: G");
    graph->xLabel = CStr(u"Pressure");
    graph->yLabel = CStr(u"Quantity");
    graph->yyLabel = CStr(u"Second");
    graph->curves = std::move(curves);
    return graph;
}

TEST_F(Items, GraphsArePlacedAndChainedAndTheirCurvesStyled)
{
    // One curve for each case: a is automatic, b lies on the second axis, c brings its own colour
    // and marker.
    std::vector<SUDRCurve> curves = {Curve(u"a", {{1, 2}, {3, 4}}), Curve(u"b", {{5, 6}}, false),
                                     Curve(u"c", {{7, 8}}, true, 0x123456, 4)};
    // Nine more curves bring the total to twelve, so that the automatic marker can be checked at
    // index 11.
    for (int i = 3; i < 12; ++i)
        curves.push_back(Curve(u"more", {{1, 1}}));
    auto graph = Graph(curves);
    auto* first = dynamic_cast<CReportGraphData*>(Build({nullptr, graph, nullptr, nullptr}, nullptr));
    ASSERT_NE(first, nullptr);
    // A graph without a predecessor has link id -1 and 650 as its last rectangle value; the
    // chained one below has 630 and the first one's id.
    EXPECT_EQ(first->GetRect(), (SReportRect{75, 0, 775, 650}));
    EXPECT_EQ(first->GetLink(0).id, -1);
    auto* second = dynamic_cast<CReportGraphData*>(Build({nullptr, Graph({Curve(u"a", {{1, 1}})}), nullptr, nullptr},
                                                         first));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetRect(), (SReportRect{75, 0, 775, 630}));
    EXPECT_EQ(second->GetLink(0).id, first->GetId());
    EXPECT_EQ(second->GetLink(0).spacing, 6);
    EXPECT_EQ(first->GetLegendStyle(), 2);

    const auto& made = first->GetCurves();
    ASSERT_EQ(made.size(), 12u);
    const uint32_t default0 = CReportTypeBase::GetDefaultCurveColor(0);
    // Index 0 gets its default colour desaturated, while index 1 keeps the plain default. The
    // inequality below proves that desaturating changes this colour; without it, equal values
    // would hide a missing step.
    EXPECT_EQ(made[0]->m_color, DesaturateColor(default0, 0.4f));
    EXPECT_NE(made[0]->m_color, default0);
    EXPECT_EQ(made[1]->m_color, CReportTypeBase::GetDefaultCurveColor(1));
    EXPECT_EQ(made[2]->m_color, 0x123456u);
    EXPECT_EQ(made[2]->m_fillColor, 0x123456u);
    EXPECT_EQ(made[2]->m_marker, 4);
    EXPECT_EQ(made[11]->m_marker, 2); // automatic at index 11
    EXPECT_EQ(made[0]->m_drawType, 3);
    EXPECT_TRUE(made[0]->IsVisible());
    // The points, and the columns named by the axes the curves are on.
    CDataSetColumn* x0 = made[0]->GetBinding(0).column;
    // Binding 0 is x and binding 1 is y, so the points (1, 2) and (3, 4) are split into the
    // columns {1, 3} and {2, 4}.
    CDataSetColumn* y0 = made[0]->GetBinding(1).column;
    ASSERT_TRUE(x0 && y0);
    EXPECT_EQ(x0->GetNumbers(), (std::vector<double>{1, 3}));
    EXPECT_EQ(y0->GetNumbers(), (std::vector<double>{2, 4}));
    EXPECT_EQ(x0->GetName(), CStr(u"Pressure"));
    EXPECT_EQ(y0->GetName(), CStr(u"Quantity"));
    EXPECT_EQ(made[1]->GetBinding(1).column->GetName(), CStr(u"Second"));
    EXPECT_EQ(made[1]->GetBinding(1).axisKey, 3);
    EXPECT_EQ(made[0]->GetBinding(1).axisKey, 2);
    EXPECT_EQ(first->GetTitleItem() ? first->GetTitleItem()->GetText() : CStr(), CStr(u"P: G"));
}

TEST_F(Items, AxesFollowTheScalesAndRangesOfTheScriptGraph)
{
    // All curves on the left axis: no second axis, whatever its label.
    auto left = Graph({Curve(u"a", {{1, 1}})});
    // A limit counts only once its unset flag is cleared. Here x gets a fixed maximum and keeps an
    // automatic minimum, hence m_autoMax 0 and m_autoMin 1 below.
    left->xRange.maxUnset = false;
    left->xRange.max = 5.0;
    left->yLinear = false;
    left->yRange.minUnset = false;
    left->yRange.min = 0.01;
    CReportGraphData item;
    BuildGraphFromScriptGraph(left, &item, model);
    // Axis keys are 1 for x, 2 for the left axis and 3 for the second one.
    EXPECT_EQ(item.FindAxis(3), nullptr);
    CRSGraphAxisData* x = item.FindAxis(1);
    CRSGraphAxisData* y = item.FindAxis(2);
    ASSERT_TRUE(x && y);
    EXPECT_EQ(x->m_title, CStr(u"Pressure"));
    EXPECT_EQ(x->m_side, CRSGraphAxisData::Bottom);
    EXPECT_EQ(x->m_autoMin, 1);
    EXPECT_EQ(x->m_autoMax, 0);
    EXPECT_EQ(x->m_min, 0.0); // a linear axis starts at 0
    EXPECT_EQ(x->m_max, 5.0);
    EXPECT_EQ(y->m_linear, 0);
    EXPECT_EQ(y->m_autoMin, 0);
    EXPECT_EQ(y->m_min, 0.01);
    CReportGraphData logarithmic;
    // The only curve is on the second axis, which is what brings axis 3 into being.
    auto noMinimum = Graph({Curve(u"a", {{1, 1}}, false)});
    noMinimum->yyLinear = false;
    BuildGraphFromScriptGraph(noMinimum, &logarithmic, model);
    ASSERT_NE(logarithmic.FindAxis(3), nullptr);
    EXPECT_EQ(logarithmic.FindAxis(3)->m_side, CRSGraphAxisData::Right);
    EXPECT_NE(logarithmic.FindAxis(3)->m_min, 0.0); // no 0.0 preset on a logarithmic axis
    // A graph without curves still has its two axes.
    CReportGraphData bare;
    BuildGraphFromScriptGraph(Graph({}), &bare, model);
    EXPECT_NE(bare.FindAxis(1), nullptr);
    EXPECT_NE(bare.FindAxis(2), nullptr);
    EXPECT_TRUE(bare.GetCurves().empty());
    // A null graph must be accepted by both functions; the first call passes if it merely returns.
    BuildGraphFromScriptGraph(nullptr, &bare, model);
    EXPECT_EQ(FillScriptGraphCurves(nullptr, &bare), nullptr);
}

TEST_F(Items, TablesAndSummariesAreChainedInOrder)
{
    auto set = std::make_shared<SUDRTable>();
    // The first text of each inner list is the heading and the rest are cells: Name has a and b,
    // Value only 1. Columns may differ in length, and table two has a heading without cells.
    set->tables = {{CStr(u"one"), {{CStr(u"Name"), CStr(u"a"), CStr(u"b")}, {CStr(u"Value"), CStr(u"1")}}},
                   {CStr(u"two"), {{CStr(u"H")}}}};
    auto* last = Build({nullptr, nullptr, set, nullptr}, nullptr);
    ASSERT_EQ(data->GetItemCount(), 2);
    auto* one = dynamic_cast<CReportTableData*>(data->GetItem(0));
    auto* two = dynamic_cast<CReportTableData*>(data->GetItem(1));
    ASSERT_TRUE(one && two);
    EXPECT_EQ(last, two);
    EXPECT_EQ(two->GetLink(0).id, one->GetId());
    EXPECT_EQ(one->GetTitle(), CStr(u"one"));
    ASSERT_EQ(one->GetColumnCount(), 2);
    EXPECT_EQ(one->GetColumnInfo(0)->heading, CStr(u"Name"));
    EXPECT_EQ(one->GetColumnInfo(1)->heading, CStr(u"Value"));
    // The mask 6 covers bits 2 and 4; the result 4 means that bit 4 is set and bit 2 clear.
    EXPECT_EQ(one->GetColumnInfo(0)->flags & 6, 4);
    EXPECT_EQ(one->GetColumnInfo(0)->column->GetTexts(), (std::vector<CStr>{CStr(u"a"), CStr(u"b")}));
    EXPECT_EQ(one->GetColumnInfo(1)->column->GetTexts(), std::vector<CStr>{CStr(u"1")});

    auto summary = std::make_shared<SUDRSummary>();
    // Each section repeats its name as the value beside its label, so a title paired with another
    // section's content would show up below.
    for (const char16_t* name : {u"s1", u"s2", u"s3"})
        summary->sections.push_back({CStr(name), {{CStr(u"label"), CStr(name)}}});
    // Passing last continues the chain: the three summary tables take positions 2 to 4, and the
    // first of them links to table two.
    auto* end = Build({nullptr, nullptr, nullptr, summary}, last);
    ASSERT_EQ(data->GetItemCount(), 5);
    for (int i = 0; i < 3; ++i) {
        auto* table = dynamic_cast<CReportTableData*>(data->GetItem(2 + i));
        ASSERT_TRUE(table);
        EXPECT_EQ(table->GetTitle(), CStr(std::u16string(u"s") + char16_t(u'1' + i)));
        EXPECT_EQ(table->GetColumnInfo(1)->column->GetTexts().at(0), table->GetTitle());
    }
    EXPECT_EQ(end, data->GetItem(4));
    EXPECT_EQ(data->GetItem(2)->GetLink(0).id, two->GetId());
}

TEST_F(Items, FailuresAndAMissingEngineEndInTheErrorTable)
{
    // An output whose message was never set adds nothing: Build hands previous back and the count
    // stays at 1.
    auto silent = std::make_shared<SUDROutput>();
    CReportDataItemBase* previous = Build({nullptr, Graph({Curve(u"a", {{1, 1}})}), nullptr, nullptr}, nullptr);
    EXPECT_EQ(Build({silent, nullptr, nullptr, nullptr}, previous), previous);
    EXPECT_EQ(data->GetItemCount(), 1);
    auto failure = std::make_shared<SUDROutput>();
    failure->message = CStr(u"outwarned");
    auto* errors = Build({failure, nullptr, nullptr, nullptr}, previous);
    ASSERT_NE(errors, nullptr);
    EXPECT_NE(errors, previous);
    EXPECT_EQ(report.GetErrors(), std::vector<CStr>{CStr(u"outwarned")});
    // Without the engine a graph output is the error table too.
    report.ClearErrors();
    // The earlier text is cleared first, so the error table built next rests on this error alone.
    report.AddErrorId(1770);
    auto* unavailable = Build({nullptr, Graph({Curve(u"a", {{1, 1}})}), nullptr, nullptr}, nullptr, false);
    EXPECT_NE(dynamic_cast<CReportTableData*>(unavailable), nullptr);
    // An entry with nothing in it leaves the chain as it was.
    EXPECT_EQ(Build({nullptr, nullptr, nullptr, nullptr}, previous), previous);
}

} // namespace script_items_test
