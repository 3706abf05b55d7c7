#include <gtest/gtest.h>

#include <sstream>

#include "reports/CReportGraphData.h"
#include "reports/CReportTextData.h"
#include "reports/CSheetBuilder.h"
#include "reports/tests/ReportsFixture.h"

namespace graph_test {

namespace {
std::unique_ptr<CDataSetColumn> Numbers(int32_t id, int n)
{
    auto c = std::make_unique<CDataSetColumn>(id);
    for (int i = 0; i < n; ++i) {
        double v = i + 0.5;
        c->AddNumbers(&v, 1);
    }
    return c;
}
} // namespace

TEST(GraphAxis, TitleEscapementBySide)
{
    const int32_t expected[] = {0, 0, 900, 2700};
    for (uint8_t side = 0; side < 4; ++side)
        EXPECT_EQ(CRSGraphAxisData(side, 1).m_titleFont.m_own.escapement, expected[side]) << int(side);
    CRSGraphAxisData fresh;
    EXPECT_EQ(fresh.m_majorGrid, 2);
}

TEST(GraphAxis, OlderRecordsLackSpanAndMinorGrid)
{
    CRSGraphAxisData axis(2, 9);
    axis.m_minorGrid = 2;
    axis.m_minSpan = 5;
    axis.m_min = 3;
    std::ostringstream out;
    axis.Write(out);
    std::string v3 = out.str();
    ASSERT_EQ(uint8_t(v3[0]), 3);
    // Version 2: no minor grid byte (before colour and span). Version 1: no
    // minimum span either.
    size_t minorAt = v3.size() - 8 - 4 - 1;
    std::string v2 = v3.substr(0, minorAt) + v3.substr(minorAt + 1);
    v2[0] = 2;
    std::string v1 = v2.substr(0, v2.size() - 8);
    v1[0] = 1;
    for (const auto& [bytes, span] : {std::pair{v2, 5.0}, std::pair{v1, 0.0}}) {
        std::istringstream in(bytes);
        CRSGraphAxisData back;
        back.Read(in);
        EXPECT_TRUE(in.good());
        EXPECT_EQ(in.peek(), EOF);
        EXPECT_EQ(back.m_minSpan, span);
        EXPECT_EQ(back.m_minorGrid, 0);
        EXPECT_EQ(back.m_key, 9);
        EXPECT_EQ(back.m_resetMin, 3); // the reset range takes what was read
    }
    std::string v4 = v3;
    v4[0] = 4;
    std::istringstream bad(v4);
    CRSGraphAxisData none;
    none.Read(bad);
    EXPECT_TRUE(bad.fail());
    EXPECT_EQ(none.m_key, 0);

    CRSGraphAxisData never(0, 1);
    never.m_min = 7;
    never.RestoreResetRange();
    EXPECT_EQ(never.m_min, 7);
}

TEST(GraphOverlay, Version2SlopeAndIntercept)
{
    std::ostringstream out;
    NBinary::Put<uint8_t>(out, 2);
    NBinary::Put<uint16_t>(out, 0);
    NBinary::PutDouble(out, 2.0); // slope
    NBinary::PutDouble(out, 1.0); // intercept
    NBinary::PutDouble(out, 0.0);
    NBinary::Put<uint8_t>(out, 1);
    for (int i = 0; i < 4; ++i)
        NBinary::Put<int32_t>(out, i);
    std::istringstream in(out.str());
    CRSGraphOverlayData o;
    o.Read(in);
    ASSERT_TRUE(in.good());
    for (double x : {-1.0, 0.0, 3.0})
        EXPECT_DOUBLE_EQ(o.m_curve.Evaluate(x), 1 + 2 * x);
    EXPECT_EQ(o.m_yAxisKey, 3);
    // And the present record round-trips.
    std::ostringstream again;
    o.Write(again);
    std::istringstream back(again.str());
    CRSGraphOverlayData o2;
    o2.Read(back);
    EXPECT_TRUE(back.good());
    EXPECT_DOUBLE_EQ(o2.m_curve.Evaluate(4), 9);
}

TEST(GraphSurface, Version1HasNoDepthColumn)
{
    std::ostringstream out;
    NBinary::Put<uint8_t>(out, 1);
    for (int32_t v : {1, 2, 4, 10})
        NBinary::Put<int32_t>(out, v);
    NBinary::Put<uint16_t>(out, 2);
    NBinary::Put<int32_t>(out, 11);
    NBinary::Put<int32_t>(out, 12);
    std::istringstream in(out.str());
    CRSGraphSurfaceData s;
    s.m_depthColumnId = 5;
    s.Read(in);
    EXPECT_TRUE(in.good());
    EXPECT_EQ(s.m_depthColumnId, 0);
    ASSERT_EQ(s.m_seriesCount, 2);
    EXPECT_EQ(s.m_seriesIds[1], 12);
    // A series count beyond the bytes fails without allocating it.
    std::string b = out.str();
    b[17] = char(0xFF);
    b[18] = char(0xFF);
    std::istringstream big(b);
    CRSGraphSurfaceData t;
    t.Read(big);
    EXPECT_TRUE(big.fail());
    EXPECT_EQ(t.m_seriesCount, 0);
}

TEST(GraphCurve, TwinRuleVisibilityAndChainDepth)
{
    CRSGraphCurveData curve;
    curve.SetColor(0x10);
    auto twin = std::make_unique<CRSGraphCurveData>();
    twin->SetColor(0x10);
    CRSGraphCurveData* t = twin.get();
    curve.LinkTwin(std::move(twin));
    curve.SetColor(0x20);
    EXPECT_EQ(t->m_color, 0x20u);
    t->SetColor(0x30);
    curve.SetColor(0x40);
    EXPECT_EQ(t->m_color, 0x30u);
    EXPECT_EQ(curve.m_color, 0x40u);

    auto second = std::make_unique<CRSGraphCurveData>();
    CRSGraphCurveData* s = second.get();
    curve.LinkTwin(std::move(second));
    EXPECT_EQ(curve.GetTwin(), s);
    EXPECT_EQ(s->GetTwin(), t);
    CRSGraphOverlayData* line = curve.SetOverlayLine(2, 1);
    curve.Hide();
    EXPECT_FALSE(curve.IsVisible());
    EXPECT_FALSE(s->IsVisible());
    EXPECT_FALSE(t->IsVisible());
    EXPECT_EQ(line->m_visible, 0);

    // 64 twins read back; 65 fail the stream.
    for (int depth : {64, 65}) {
        CRSGraphCurveData head;
        for (int i = 0; i < depth; ++i)
            head.LinkTwin(std::make_unique<CRSGraphCurveData>());
        std::ostringstream out;
        head.Write(out);
        std::istringstream in(out.str());
        CRSGraphCurveData back;
        back.Read(in);
        EXPECT_EQ(bool(in), depth == 64) << depth;
    }
}

TEST(GraphCurve, Version5HasFourBindings)
{
    auto x = Numbers(3, 2);
    CRSGraphCurveData curve;
    for (int p = 0; p < 5; ++p)
        curve.BindColumn(p, x.get(), 1);
    std::ostringstream v5;
    // Simpler: write version 5 by hand from the fields.
    NBinary::Put<uint8_t>(v5, 5);
    CStr(u"T").Write(v5);
    for (int i = 0; i < 4; ++i)
        CStr().Write(v5);
    for (int i = 0; i < 4; ++i)
        NBinary::Put<uint8_t>(v5, 1);
    NBinary::Put<uint32_t>(v5, 0);  // colour
    NBinary::Put<int32_t>(v5, 0);   // line style
    NBinary::Put<uint32_t>(v5, 0);  // fill colour
    NBinary::Put<int32_t>(v5, -1);  // fill pattern
    NBinary::Put<uint8_t>(v5, 1);
    NBinary::Put<uint8_t>(v5, 1);
    NBinary::Put<uint16_t>(v5, 1);
    NBinary::Put<uint8_t>(v5, 4);
    CReportFont().WriteFont(v5);
    for (int i = 0; i < 4; ++i)
        NBinary::Put<uint8_t>(v5, 1);
    for (int i = 0; i < 4; ++i)
        NBinary::Put<int32_t>(v5, 3);
    for (int i = 0; i < 4; ++i)
        NBinary::Put<int32_t>(v5, 1);
    NBinary::Put<uint8_t>(v5, 0);  // no twin
    NBinary::Put<uint16_t>(v5, 0); // no overlay
    NBinary::Put<uint8_t>(v5, 1);  // legend flag
    std::istringstream in(v5.str());
    curve.Read(in);
    EXPECT_TRUE(in.good());
    EXPECT_EQ(in.peek(), EOF);
    EXPECT_EQ(curve.GetBinding(3).bound, 1);
    EXPECT_EQ(curve.GetBinding(4).bound, 0);
    EXPECT_TRUE(curve.GetBinding(4).columnName.IsEmpty());
    EXPECT_EQ(curve.m_legendFlag, 1);
}

TEST(GraphCurve, ExportUsesTheShorterColumn)
{
    auto x = Numbers(1, 10);
    auto y = Numbers(2, 7);
    CRSGraphCurveData curve;
    curve.BindColumn(0, x.get(), 1);
    curve.BindColumn(1, y.get(), 2);
    CSheetBuilder sheet(CStr(u"unused.xls"), std::make_unique<plat::MemoryWorkbook>());
    uint64_t rows = 0, columns = 0;
    curve.ExportToSheet(sheet, CStr(u"x"), CStr(u"y"), 0, 0, rows, columns);
    EXPECT_EQ(rows, 9u);
    EXPECT_EQ(columns, 2u);
    curve.BindColumn(1, nullptr, 0);
    CRSGraphCurveData none;
    none.ExportToSheet(sheet, CStr(u"x"), CStr(u"y"), 0, 0, rows, columns);
    EXPECT_EQ(rows, 0u);
    EXPECT_EQ(columns, 0u);
}

TEST(GraphItem, LegendStyleTurnsAtTheNineteenthCurve)
{
    for (uint8_t style = 0; style < 8; ++style) {
        CReportGraphData graph;
        graph.SetLegendStyle(style);
        for (int i = 0; i < 18; ++i)
            graph.AddCurve(CStr(u"c"), nullptr, 1, nullptr, 2);
        EXPECT_EQ(graph.GetLegendStyle(), style);
        graph.AddCurve(CStr(u"c"), nullptr, 1, nullptr, 2);
        bool turns = style == 1 || style == 2 || style == 5;
        EXPECT_EQ(graph.GetLegendStyle(), turns ? 3 : style) << int(style);
    }
}

TEST(GraphItem, SecondAxisWithTheKeyReplacesTheFirst)
{
    CReportGraphData graph;
    graph.AddAxis(0, 1, CStr(u"x"));
    graph.AddAxis(2, 2, CStr(u"old"));
    CRSGraphAxisData* fresh = graph.AddAxis(3, 2, CStr(u"new"));
    ASSERT_EQ(graph.GetAxes().size(), 2u);
    EXPECT_EQ(graph.FindAxis(2), fresh);
    EXPECT_EQ(fresh->m_title.Text(), u"new");
}

TEST(GraphItem, RoundTripAndLegendRecordVersion)
{
    CReportModel model;
    CDataSetColumn* x = model.NewColumn();
    CDataSetColumn* y = model.NewColumn();
    double v = 1;
    x->AddNumbers(&v, 1);
    y->AddNumbers(&v, 1);
    CReportGraphData graph;
    graph.AddAxis(0, 1, CStr(u"P"));
    graph.AddAxis(2, 2, CStr(u"Q"));
    CRSGraphCurveData* c = graph.AddCurve(CStr(u"Iso"), x, 1, y, 2);
    c->LinkTwin(std::make_unique<CRSGraphCurveData>());
    c->SetOverlayLine(1, 2);
    graph.AddOverlayLine(3, 4, 1, 2);
    graph.SetTitle(CStr(u"Title"));
    graph.SetSubtitle(CStr(u"Sub"));
    graph.SetLegendStyle(4);
    std::ostringstream out;
    graph.Write(out);
    std::string bytes = out.str();

    std::istringstream in(bytes);
    CReportGraphData back;
    back.Read(in);
    ASSERT_TRUE(in.good());
    back.RelinkColumns(model.GetColumns());
    EXPECT_EQ(back.GetAxes().size(), 2u);
    ASSERT_EQ(back.GetCurves().size(), 1u);
    EXPECT_EQ(back.GetCurves()[0]->GetBinding(1).column, y);
    EXPECT_NE(back.GetCurves()[0]->GetTwin(), nullptr);
    EXPECT_EQ(back.GetOverlays().size(), 1u);
    EXPECT_EQ(back.GetSubtitleItem()->GetText().Text(), u"Sub");
    EXPECT_EQ(back.GetLegendStyle(), 4);
    std::ostringstream again;
    back.Write(again);
    EXPECT_EQ(again.str(), bytes);

    // The legend record's version byte is 51 + 2 bytes before the end.
    std::string bad = bytes;
    bad[bad.size() - 53] = 2;
    std::istringstream bin(bad);
    CReportGraphData other;
    other.Read(bin);
    EXPECT_TRUE(bin.fail());
    EXPECT_EQ(other.GetCurves().size(), 1u);
    EXPECT_EQ(other.GetSubtitleItem()->GetText().Text(), u"Sub");
    EXPECT_EQ(other.GetLegendStyle(), 0);
}

TEST(GraphItem, EmptyGraphExportsTitlesOnly)
{
    CReportGraphData graph;
    CSheetBuilder sheet(CStr(u"unused.xls"), std::make_unique<plat::MemoryWorkbook>());
    uint64_t rows = 0, columns = 0;
    graph.ExportToSheet(sheet, 0, 0, rows, columns);
    EXPECT_EQ(rows, 4u);
    EXPECT_EQ(columns, 0u);
}

} // namespace graph_test
