// The live graph of a running analysis, run for real offscreen: the
// options kept in the profile per unit, the curves of the ports' samples as
// their collected data grow, and the options dialog, also when the view
// goes while it is open.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "chemisorption/analysis/CChemStatAnalysisStateView.h"
#include "chemisorption/documents/CChemStatSample.h"
#include "chemisorption/documents/CollectedData.h"
#include "chemisorption/tests/ChemiSampleSupport.h"
#include "forms/CMMFormDialog.h"
#include "forms/CMMViewFrame.h"
#include "forms/tests/FormsFixture.h"
#include "foundation/CIniFile.h"
#include "platform/window/Dialog.h"
#include "reports/CDataSetColumn.h"
#include "reports/CRSGraphCurveData.h"
#include "reports/graph/CReportGraphWin.h"
#include "platform/os/Files.h"
#include "foundation/Format.h"
#include "samples/CAnalysisSamplesData.h"

namespace chem_live_graph_test {

using formstest::Pump;

namespace {
// A frame that needs no views of its own.
struct Frame : CMMViewFrame {
    bool OnCreated() override { return true; }
};
} // namespace

struct LiveGraph : chemitest::SampleFiles {
    std::unique_ptr<Frame> frame;
    std::unique_ptr<CIniFile> profile;
    std::shared_ptr<CChemStatAnalysisSamplesData> samples;
    void SetUp() override
    {
        SampleFiles::SetUp();
        RegisterChemisorptionSubsets();
        profile = std::make_unique<CIniFile>(FileAt("live.INI"));
        CChemStatAnalysisStateGraphView::SetProfile(profile.get());
        frame = std::make_unique<Frame>();
        ASSERT_TRUE(frame->CreateFrame({0, 0, 700, 500}, &formstest::MainFrame()));
        samples = std::make_shared<CChemStatAnalysisSamplesData>(2);
    }
    void TearDown() override
    {
        plat::Dialog::SetModalHook(nullptr);
        frame.reset();
        Pump();
        samples.reset();
        CChemStatAnalysisStateGraphView::SetProfile(nullptr);
        SampleFiles::TearDown();
    }
    void WriteProfile(const std::string& text)
    {
        std::ofstream(folder.Path("live.INI")) << text;
    }
    CChemStatSample& AssignSample(uint32_t port, const std::string& name)
    {
        {
            auto sample = Sample(name);
            EXPECT_TRUE(sample->WriteTo(CFileSpec()));
        }
        EXPECT_TRUE(samples->AssignPort(port, FileAt(name)));
        return dynamic_cast<CChemStatSample&>(*samples->GetSampleAt(port).lock());
    }
    static int PointCount(CChemStatAnalysisStateGraphView& graph, int curve, bool twin = false)
    {
        const CRSGraphCurveData* c = graph.Graph().GetCurves()[size_t(curve)].get();
        if (twin)
            c = c->GetTwin();
        return c && c->GetBinding(0).column ? c->GetBinding(0).column->GetCount() : -1;
    }
};

TEST_F(LiveGraph, TheScaleTextIsLinearOnlyWhenItSaysSoInAnyCase)
{
    CChemStatAnalysisStateView view(frame.get(), {}, samples);
    CChemStatAnalysisStateGraphView& graph = *view.GetGraph();
    struct Case {
        const char* profile;
        CChemStatAnalysisStateGraphView::ELiveGraphPressScale scale;
        bool thermTrans;
    };
    const Case cases[] = {
        {"", CChemStatAnalysisStateGraphView::Linear, false},
        {"[Unit 3]\nLiveGraphPressScale=Logarithmic\nLiveGraphThermTrans=1\n",
         CChemStatAnalysisStateGraphView::Logarithmic, true},
        {"[Unit 3]\nLiveGraphPressScale=LINEAR\n", CChemStatAnalysisStateGraphView::Linear, false},
        {"[Unit 3]\nLiveGraphPressScale=Linaer\n", CChemStatAnalysisStateGraphView::Logarithmic, false},
        {"[Unit 3]\nLiveGraphPressScale=\n", CChemStatAnalysisStateGraphView::Logarithmic, false},
        {"[Unit 4]\nLiveGraphPressScale=Logarithmic\n", CChemStatAnalysisStateGraphView::Linear, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.profile);
        WriteProfile(c.profile);
        graph.SetUnitNumber(3);
        EXPECT_EQ(graph.GetPressureScale(), c.scale);
        EXPECT_EQ(graph.GetThermalTranspiration(), c.thermTrans);
        EXPECT_EQ(graph.Graph().FindAxis(1)->m_linear, c.scale == CChemStatAnalysisStateGraphView::Linear ? 1 : 0);
    }
}

TEST_F(LiveGraph, EachPortsIsothermsAreDrawnAsTheirPointsArrive)
{
    CChemStatSample& sample = AssignSample(0, "port1.SMP");
    CChemStatAnalysisStateView view(frame.get(), {}, samples);
    CChemStatAnalysisStateGraphView& graph = *view.GetGraph();
    ASSERT_EQ(graph.Graph().GetCurves().size(), 2u);
    EXPECT_EQ(PointCount(graph, 0), 0);
    CollectedData& data = *sample.GetData();
    data.BeginUpdate();
    data.AddFirstIsothermPoint(20, 2, 1, 0, 0);
    data.AddFirstIsothermPoint(40, 3, 2, 0, 0);
    data.EndUpdate();
    EXPECT_EQ(PointCount(graph, 0), 2);
    EXPECT_EQ(PointCount(graph, 0, true), 0);
    // Several ports: each curve is named after its port.
    ASSERT_FALSE(samples->IsSinglePortMode());
    EXPECT_EQ(graph.Graph().GetCurves()[0]->GetTitle().Text(), u"Port 1");
    // The port without a sample draws nothing.
    EXPECT_EQ(PointCount(graph, 1), 0);
    data.BeginUpdate();
    data.AddRepeatIsothermPoint(20, 1, 3, 0, 0);
    data.EndUpdate();
    EXPECT_EQ(PointCount(graph, 0, true), 1);
}

TEST_F(LiveGraph, TheOptionsDialogAppliesOnOkAndEndsWithoutApplyingWhenTheViewGoes)
{
    auto view = std::make_unique<CChemStatAnalysisStateView>(frame.get(), plat::Rect{}, samples);
    CChemStatAnalysisStateGraphView* graph = view->GetGraph();
    graph->SetUnitNumber(2);
    int runs = 0;
    plat::Dialog::SetModalHook([&](plat::Dialog& dialog) {
        ++runs;
        // A second request while the dialog is open does nothing.
        graph->EditOptions();
        auto* check = dynamic_cast<plat::Button*>(dialog.GetDlgItem(12801));
        auto* log = dynamic_cast<plat::Button*>(dialog.GetDlgItem(12805));
        ASSERT_TRUE(check && log);
        check->Click();
        log->Click();
        dialog.EndDialog(plat::IDOK);
    });
    graph->EditOptions();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(graph->GetThermalTranspiration());
    EXPECT_EQ(graph->GetPressureScale(), CChemStatAnalysisStateGraphView::Logarithmic);
    EXPECT_EQ(graph->GetOptionsDialog(), nullptr);
    CStr stored;
    profile->GetString(CStr(u"Unit 2"), CStr(u"LiveGraphPressScale"), stored, 16, CStr());
    EXPECT_EQ(stored.Text(), u"Logarithmic");
    // The view goes while its options are open: they end with 8, nothing applied.
    int ended = -1;
    plat::Dialog::SetModalHook([&](plat::Dialog& dialog) {
        auto* check = dynamic_cast<plat::Button*>(dialog.GetDlgItem(12801));
        ASSERT_NE(check, nullptr);
        check->Click();
        view.reset();
        ended = dialog.Result();
    });
    graph->EditOptions();
    EXPECT_EQ(ended, CChemStatAnalysisStateGraphView::EndedByView);
    profile->GetString(CStr(u"Unit 2"), CStr(u"LiveGraphThermTrans"), stored, 16, CStr());
    EXPECT_EQ(stored.Text(), u"1");
}

} // namespace chem_live_graph_test

namespace chem_live_graph_test {

// The live graph shows its whole plot in the view at any size: the last
// point, the last tick label of the pressure axis ("140" whole, not "1") and
// the axis titles lie inside the view's client area.
TEST_F(LiveGraph, ThePlotItsLastPressureLabelAndTheAxisTitleLieInsideTheView)
{
    CChemStatSample& sample = AssignSample(0, "port1.SMP");
    CChemStatAnalysisStateView view(frame.get(), {}, samples);
    CChemStatAnalysisStateGraphView& graph = *view.GetGraph();
    CollectedData& data = *sample.GetData();
    data.BeginUpdate();
    for (double p : {5.0, 10.0, 20.0, 40.0, 80.0, 110.0, 140.0})
        data.AddFirstIsothermPoint(p, 0.5 + p / 1000, 1, 0, 0);
    data.EndUpdate();
    Pump();
    for (const plat::Rect size : {plat::Rect{0, 0, 640, 440}, plat::Rect{0, 0, 420, 300}, plat::Rect{0, 0, 900, 640}}) {
        graph.Move(size);
        Pump();
        SCOPED_TRACE(size.Width());
        // The view as the screen shows it (which lays it out at its size).
        EXPECT_TRUE(plat::SaveScreenshot(graph, plat::TempFolder() + "chemi_live_graph_" +
                                                    std::to_string(size.Width()) + ".png"));
        const plat::Rect client = graph.GetClientRect();
        ASSERT_EQ(client.Width(), size.Width());
        CReportGraphWin& window = graph.GraphWindow();
        const plat::Rect placed = window.GetRect();
        const SGraphRect& plot = window.PlotRect();
        const CRSGraphAxisView* pressure = nullptr;
        for (const auto& axis : window.AxisViews())
            if (axis->Key() == 1)
                pressure = axis.get();
        ASSERT_NE(pressure, nullptr);
        // The pressure axis ends at a tick at or beyond the last point.
        EXPECT_GE(pressure->ScaleMax(), 140.0);
        // Its last label reaches past the plot's end by its overhang.
        EXPECT_LE(placed.left + plot.right + pressure->OverhangHigh(), client.right);
        EXPECT_LE(placed.top + plot.bottom + pressure->Thickness(), client.bottom);
        EXPECT_GE(placed.left + plot.left, client.left);
        EXPECT_GE(placed.top + plot.top, client.top);
    }
}

} // namespace chem_live_graph_test
