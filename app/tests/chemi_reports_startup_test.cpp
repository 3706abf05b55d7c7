// The running program reports a chemisorption sample through its report
// generator: with the isotherm, options and manual isotherm types in the
// report list of file type 501, a sample of hydrogen at 35 °C with a first
// and a repeat isotherm shows its isotherm table and graph and its options
// in a report frame. The isotherm graph is saved as a picture
// (chemi_isotherm_report.png beside the test programs) for people to look at.

#include "app/tests/ShellTestFixture.h"

#include <cstdio>

#include "app/C7310ChemiApp.h"
#include "app/CMainFrameBase.h"
#include "chemisorption/CChemStatOptionsReport.h"
#include "chemisorption/CChemStatReportOptions.h"
#include "chemisorption/CChemStatSample.h"
#include "chemisorption/CChemiIsothermReport.h"
#include "chemisorption/CChemiManuIsothermReport.h"
#include "chemisorption/CollectedData.h"
#include "files/CFileSubsystem.h"
#include "platform/app/Application.h"
#include "platform/draw/DC.h"
#include "platform/window/Window.h"
#include "reports/CReportFrame.h"
#include "reports/CReportGraphData.h"
#include "reports/CReportModel.h"
#include "reports/CReportTableData.h"
#include "reports/CReportTypeData.h"
#include "reports/CRSysView.h"
#include "reports/CReportTypeWin.h"
#include "reports/OpenReportFrame.h"
#include "reports/graph/CReportGraphWin.h"
#include "samples/CReportDest.h"
#include "samples/CReportListBase.h"

namespace chemi_reports_startup_test {

// The program with the report types of these reports registered for the
// chemisorption sample type.
struct ReportApp : C7310ChemiApp {
    bool BuildReportLists(CFileSubsystem& files) override
    {
        if (!C7310ChemiApp::BuildReportLists(files))
            return false;
        auto* list = new CReportListBase;
        list->SetOwnsItems(true);
        list->Add(new CChemiIsothermReport(nullptr));
        list->Add(new CChemStatOptionsReport(nullptr));
        list->Add(new CChemiManuIsothermReport(nullptr));
        return files.AddReportList(CChemStatSample::SampleId, list);
    }
};

struct ChemiReports : ShellTestFixture {};

TEST_F(ChemiReports, ADemoSampleShowsItsIsothermAndOptionsInAReportFrame)
{
    auto app = std::make_unique<ReportApp>();
    ASSERT_TRUE(app->InitInstance());
    CMainFrameBase* frame = app->GetMainFrame();
    ASSERT_NE(frame, nullptr);
    {
        const CFileSpec sampleFile(CStr::FromUtf8(tmp.Path("demo.smp")));
        std::unique_ptr<CChemStatSample> sample(dynamic_cast<CChemStatSample*>(NewChemStatSample(sampleFile, 4)));
        ASSERT_TRUE(sample && sample->IsOpen());
        CollectedData& data = *sample->GetData();
        data.SetAnalysisTemperature(35.0);
        // A Langmuir-shaped uptake: first isotherm, then the weaker repeat.
        for (int i = 0; i < 10; ++i) {
            const double p = 25.0 + 45.0 * i;
            data.AddFirstIsothermPoint(p, 1.2 * p / (40 + p) + 0.002 * p, int16_t(20 * (i + 1)), 0, 0);
            data.AddRepeatIsothermPoint(p + 3, 0.5 * p / (60 + p) + 0.002 * p, int16_t(300 + 20 * i), 0, 0);
        }
        CChemStatReportOptions& options = *sample->GetReportOptions();
        options.ClearSelection();
        options.SelectReport(CChemiIsothermReport::KindCode);
        options.SelectReport(CChemStatOptionsReport::KindCode);

        auto model = std::make_shared<CReportModel>();
        sample->GenerateReports(*model);
        ASSERT_EQ(model->GetReportCount(), 3);
        OpenReportFrame(frame, model, CReportDest(), sampleFile);
        ASSERT_EQ(frame->ReportFrames().size(), 1u);
        CRSysView* view = frame->ReportFrames()[0]->GetView();
        ASSERT_NE(view, nullptr);
        const std::vector<CReportTypeData*> reports = view->GetReports();
        ASSERT_EQ(reports.size(), 3u);
        EXPECT_EQ(reports[0]->GetTitle().Text(), CStr(13203).Text());
        EXPECT_EQ(reports[1]->GetTitle().Text(), CStr(13211).Text());
        EXPECT_EQ(reports[2]->GetTitle().Text(), CStr(3039).Text());

        // The table: both isotherms side by side, one row a pair.
        CReportTableData* table = nullptr;
        for (int i = 0; i < reports[0]->GetItemCount() && !table; ++i)
            table = dynamic_cast<CReportTableData*>(reports[0]->GetItem(i));
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->GetColumnCount(), 6);
        EXPECT_GE(table->GetColumnInfo(0)->column->GetCount(), 10);

        // The graph: the sample's first curve with the repeat as its twin.
        CReportGraphData* graph = nullptr;
        for (int i = 0; i < reports[1]->GetItemCount() && !graph; ++i)
            graph = dynamic_cast<CReportGraphData*>(reports[1]->GetItem(i));
        ASSERT_NE(graph, nullptr);
        ASSERT_EQ(graph->GetCurves().size(), 2u);
        EXPECT_EQ(graph->GetCurves()[0]->GetBinding(0).column->GetCount(), 10);

        CReportFrame* reportFrame = frame->ReportFrames()[0];
        reportFrame->Move(plat::Rect{0, 0, 900, 760});
        view->SelectReportTab(reports[1]);
        plat::Application::ProcessPending();
        CReportTypeWin* pane = view->GetSplitter() ? view->GetSplitter()->GetUpperPane() : nullptr;
        ASSERT_NE(pane, nullptr);
        // The shown report: its header and its graph.
        EXPECT_TRUE(view->IsShownReport(reports[1]));
        EXPECT_NE(pane->GetHeaderView(), nullptr);
        EXPECT_EQ(pane->GetViewCount(), 1);
        // The picture: the same graph item in a window of its own, 900 x 600 pixels.
        graph->SetRect(0, 0, 936, 624, false);
        plat::Window host;
        host.CreateTopLevel(u"isotherm", {0, 0, 960, 660});
        std::unique_ptr<CReportDataItemViewBase> itemView =
            CReportDataItemViewBase::CreateItemView(graph->GetKind(), graph->GetName());
        std::unique_ptr<CReportGraphWin> picture(dynamic_cast<CReportGraphWin*>(itemView.release()));
        ASSERT_NE(picture, nullptr);
        picture->CreateItemWindow(graph, &host);
        host.Show();
        const std::string path = "chemi_isotherm_report.png";
        std::remove(path.c_str());
        ASSERT_TRUE(plat::SaveScreenshot(*picture, path));
        picture.reset();
        plat::Image saved;
        ASSERT_TRUE(saved.LoadFromFile(path));
        EXPECT_GT(saved.CountPixelsNot(0xFFFFFF), 2000);
    }
    frame->CloseAllWindows(0);
    plat::Application::ProcessPending();
    app->ExitInstance();
}

} // namespace chemi_reports_startup_test
