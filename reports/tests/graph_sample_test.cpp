#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "platform/os/Files.h"
#include "platform/window/Window.h"
#include "reports/tests/GraphFixture.h"

// Saves the picture of a sample graph (graph_sample.png in the test's
// temporary folder) and checks it: bars, lines, markers with filled flags,
// point labels, a logarithmic axis, a right axis, a legend and rotated axis
// titles.
namespace graph_sample_test {

TEST(GraphSample, SavesAPictureWithEveryKindOfCurve)
{
    GraphModel m;
    m.graph->SetRect(0, 0, 936, 624, false); // 900 x 600 pixels
    m.graph->SetTitle(CStr(u"Sample graph"));
    m.graph->SetSubtitle(CStr(u"bars, lines, markers\nlogarithmic x axis"));
    m.graph->SetLegendStyle(5);
    CRSGraphAxisData* x = m.graph->AddAxis(0, 1, CStr(u"Pressure (mmHg)"));
    x->m_linear = 0;
    x->m_majorGrid = 2;
    CRSGraphAxisData* y = m.graph->AddAxis(2, 2, CStr(u"Quantity adsorbed (cm³/g STP)"));
    y->m_majorGrid = 1;
    m.graph->AddAxis(3, 3, CStr(u"Pore volume (cm³/g)"));
    std::vector<double> px, qa, qb, pv;
    for (int i = 0; i <= 40; ++i) {
        const double p = std::pow(10.0, -2 + 5.0 * i / 40);
        px.push_back(p);
        qa.push_back(120 * p / (50 + p));
        qb.push_back(90 * p / (200 + p) + 5);
        pv.push_back(0.02 + 0.01 * std::sin(i * 0.4) + 0.012);
    }
    CRSGraphCurveData* a = m.graph->AddCurve(CStr(u"Adsorption"), m.Column(px), 1, m.Column(qa), 2);
    a->m_drawType = 3;
    a->m_marker = 1;
    a->m_smooth = 1;
    a->m_color = plat::Rgb(200, 0, 0);
    std::vector<double> filled(px.size(), 0);
    for (size_t i = 0; i < filled.size(); i += 3)
        filled[i] = 1;
    a->BindColumn(4, m.Column(filled), 0);
    CRSGraphCurveData* b = m.graph->AddCurve(CStr(u"Desorption"), m.Column(px), 1, m.Column(qb), 2);
    b->m_drawType = 2;
    b->m_marker = 3;
    b->m_color = plat::Rgb(0, 120, 0);
    CRSGraphCurveData* line = m.graph->AddCurve(CStr(u"Monolayer"), m.Column({0.01, 1000}), 1, m.Column({60, 60}), 2);
    line->m_drawType = 1;
    line->m_smooth = 0;
    line->m_lineStyle = 1;
    line->m_color = plat::Rgb(0, 0, 200);
    line->BindColumn(3, m.TextColumn({u"start", u"end"}), 0);
    line->m_labelPlacement = 1;
    // Added last, drawn first: the bars stay behind the other curves.
    CRSGraphCurveData* bars = m.graph->AddCurve(CStr(u"Pore volume"), m.Column(px), 1, m.Column(pv), 3);
    bars->m_drawType = 0;
    bars->m_fillColor = plat::Rgb(180, 200, 255);
    bars->m_defaultFill = 0;
    bars->m_fillPattern = -1;
    GraphHost host(m.graph);
    const std::string path = plat::TempFolder() + "graph_sample.png";
    std::remove(path.c_str());
    ASSERT_TRUE(plat::SaveScreenshot(*host.win, path));
    plat::Image saved;
    ASSERT_TRUE(saved.LoadFromFile(path));
    EXPECT_EQ(saved.Width(), host.win->GetClientRect().Width());
    EXPECT_GT(saved.CountPixelsNot(0xFFFFFF), 5000);
    // The left title is turned a quarter counter-clockwise, the right one clockwise.
    plat::DrawRecord record;
    RecordGraph(*host.win, record);
    int left = 0, right = 0;
    for (const plat::DrawOp* t : record.OfKind(plat::DrawOp::Text)) {
        left += t->text == u"Quantity adsorbed (cm³/g STP)" && t->font.m_escapement == 900 ? 1 : 0;
        right += t->text == u"Pore volume (cm³/g)" && t->font.m_escapement == 2700 ? 1 : 0;
    }
    EXPECT_EQ(left, 1);
    EXPECT_EQ(right, 1);
}

} // namespace graph_sample_test
