// The running program reports a chemisorption sample through its report
// generator and the report list that the start-up builds for file type 501:
// a sample of hydrogen at 35 °C with a first and a repeat isotherm shows its
// isotherm table and graph and its options in a report frame, and the
// sample editor's Reports button reports it with the difference,
// extrapolation and log reports. The isotherm graph is saved as a picture
// (chemi_isotherm_report.png in the test's temporary folder) and read back.

#include "app/tests/SampleWindow.h"
#include "app/tests/ShellTestFixture.h"

#include <algorithm>
#include <cstdio>

#include "app/C7310ChemiApp.h"
#include "app/CExportOptions.h"
#include "files/CFileSelectorInfo.h"
#include "services/CDefaults.h"
#include "app/tests/GasAdsSampleSupport.h"
#include "app/tests/ReportPaging.h"
#include "adsorptives/ChemiQuantities.h"
#include "chemisorption/reports/CChemiFreundlichReport.h"
#include "chemisorption/reports/CChemiLangmuirReport.h"
#include "chemisorption/reports/CChemiTemkinReport.h"
#include "foundation/CBaseUnits.h"
#include "foundation/Format.h"
#include "gasads/documents/CGasAdsSample.h"
#include "platform/sheet/Biff8Workbook.h"
#include "platform/sheet/Workbook.h"
#include "reports/CRSGraphAxisData.h"
#include <map>
#include <regex>
#include <variant>
#include "app/CMainFrameBase.h"
#include "chemisorption/reports/CChemStatAnalysisReport.h"
#include "chemisorption/reports/CChemStatLogReport.h"
#include "chemisorption/reports/CChemStatOptionsReport.h"
#include "chemisorption/reports/CChemStatReportOptions.h"
#include "chemisorption/documents/CChemStatSample.h"
#include "chemisorption/reports/CChemiIsothermReport.h"
#include "chemisorption/reports/CChemiManuIsothermReport.h"
#include "chemisorption/documents/CollectedData.h"
#include "files/CFileSubsystem.h"
#include "forms/CContainer.h"
#include "foundation/CTimeStamp.h"
#include "platform/os/Files.h"
#include "platform/window/Dialog.h"
#include "platform/app/Application.h"
#include "platform/draw/DC.h"
#include "platform/window/Window.h"
#include "reports/CReportFrame.h"
#include "reports/CReportGraphData.h"
#include "reports/CReportModel.h"
#include "samples/CReportSelectDlg.h"
#include "reports/CReportTableData.h"
#include "reports/CDataSetColumn.h"
#include "reports/CReportTypeData.h"
#include "reports/CRSysView.h"
#include "reports/CRSPrintDlg.h"
#include "reports/CTBRptSel.h"
#include "reports/CReportHeaderData.h"
#include "reports/CReportTextData.h"
#include "platform/filedialog/FileDialog.h"
#include "platform/print/Printing.h"
#include "platform/window/Controls.h"
#include "reports/CReportTypeWin.h"
#include "reports/CReportTableWin.h"
#include "reports/CReportDataItemViewBase.h"
#include "reports/CReportHeaderWin.h"
#include "reports/OpenReportFrame.h"
#include "reports/graph/CReportGraphWin.h"
#include "files/CReportDest.h"
#include "samples/CReportListBase.h"

namespace chemi_reports_startup_test {

// Both isotherms of a Langmuir-shaped uptake, the repeat the weaker.
void AddIsotherms(CollectedData& data)
{
    data.SetAnalysisTemperature(35.0);
    for (int i = 0; i < 10; ++i) {
        const double p = 25.0 + 45.0 * i;
        data.AddFirstIsothermPoint(p, 1.2 * p / (40 + p) + 0.002 * p, int16_t(20 * (i + 1)), 0, 0);
        data.AddRepeatIsothermPoint(p + 3, 0.5 * p / (60 + p) + 0.002 * p, int16_t(300 + 20 * i), 0, 0);
    }
}

// A sample of both isotherms and a log entry, written with the given report
// types ticked; false when it could not be made or written.
bool WriteReportedSample(const CFileSpec& file, std::initializer_list<uint16_t> kinds)
{
    std::unique_ptr<CChemStatSample> sample(dynamic_cast<CChemStatSample*>(NewChemStatSample(file, 4)));
    if (!sample || !sample->IsOpen())
        return false;
    AddIsotherms(*sample->GetData());
    sample->AddLogEntry(CTimeStamp(), CStr(u"Reduced at 200 °C"));
    CChemStatReportOptions& options = *sample->GetReportOptions();
    options.ClearSelection();
    for (uint16_t kind : kinds)
        options.SelectReport(kind);
    return sample->WriteTo(CFileSpec());
}

// The sample written with the report types ticked and its reports shown as
// at the end of a run: the frame's one report window (null where the sample
// was not written or there is not exactly one).
CReportFrame* ShowReportsOf(CMainFrameBase& frame, const CFileSpec& file, std::initializer_list<uint16_t> kinds)
{
    if (!WriteReportedSample(file, kinds))
        return nullptr;
    CContainer::Services().generateReportsForFile(file);
    plat::Application::ProcessPending();
    return frame.ReportFrames().size() == 1 ? frame.ReportFrames()[0] : nullptr;
}

struct ChemiReports : ShellTestFixture {};

TEST_F(ChemiReports, ADemoSampleShowsItsIsothermAndOptionsInAReportFrame)
{
    auto app = std::make_unique<C7310ChemiApp>();
    ASSERT_TRUE(app->InitInstance());
    CMainFrameBase* frame = app->GetMainFrame();
    ASSERT_NE(frame, nullptr);
    {
        const CFileSpec sampleFile(CStr::FromUtf8(tmp.Path("demo.smp")));
        std::unique_ptr<CChemStatSample> sample(dynamic_cast<CChemStatSample*>(NewChemStatSample(sampleFile, 4)));
        ASSERT_TRUE(sample && sample->IsOpen());
        AddIsotherms(*sample->GetData());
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
        const std::string path = plat::TempFolder() + "chemi_isotherm_report.png";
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

TEST_F(ChemiReports, TheReportsServiceReportsTheSampleWithEveryChosenTypeOfTheStartUpList)
{
    auto app = std::make_unique<C7310ChemiApp>();
    ASSERT_TRUE(app->InitInstance());
    CMainFrameBase* frame = app->GetMainFrame();
    ASSERT_NE(frame, nullptr);
    {
        // The start-up's list: the ten types in their order, every one opened.
        const CReportListBase* list = CFileSubsystem::Get()->GetReportList(CChemStatSample::SampleId);
        ASSERT_NE(list, nullptr);
        std::vector<uint16_t> kinds;
        for (uint16_t i = 0; i < list->GetCount(); ++i)
            kinds.push_back(list->GetAt(i)->GetKindCode());
        EXPECT_EQ(kinds, (std::vector<uint16_t>{1000, 1001, 1007, 1004, 1005, 1006, 1008, 1002, 1003, 111}));

        const std::string path = tmp.Path("demo.smp");
        const CFileSpec sampleFile(CStr::FromUtf8(path));
        {
            std::unique_ptr<CChemStatSample> sample(dynamic_cast<CChemStatSample*>(NewChemStatSample(sampleFile, 4)));
            ASSERT_TRUE(sample && sample->IsOpen());
            AddIsotherms(*sample->GetData());
            sample->AddLogEntry(CTimeStamp(), CStr(u"Reduced at 200 °C"));
            CChemStatReportOptions& options = *sample->GetReportOptions();
            options.ClearSelection();
            for (uint16_t kind : {CChemiIsothermReport::KindCode, CChemStatDifferenceReportType::KindCode,
                                  CChemStatSinfeltReportType::KindCode, CChemStatLogReport::KindCode,
                                  CChemiManuIsothermReport::KindCode})
                options.SelectReport(kind);
            ASSERT_TRUE(sample->WriteTo(CFileSpec()));
        }
        // What the sample editor's Reports button runs.
        ASSERT_TRUE(CContainer::Services().generateReportsForFile);
        CContainer::Services().generateReportsForFile(sampleFile);
        plat::Application::ProcessPending();
        ASSERT_EQ(frame->ReportFrames().size(), 1u);
        std::shared_ptr<CReportModel> model = frame->ReportFrames()[0]->GetModel();
        ASSERT_NE(model, nullptr);
        std::vector<std::u16string> titles;
        for (int i = 0; i < model->GetReportCount(); ++i)
            titles.push_back(model->GetReport(i)->GetTitle().Text());
        auto has = [&](const CStr& title) {
            return std::find(titles.begin(), titles.end(), title.Text()) != titles.end();
        };
        EXPECT_TRUE(has(CStr(13203))) << "isotherm table";
        EXPECT_TRUE(has(CStr(13211))) << "isotherm graph";
        EXPECT_TRUE(has(CStr(13405).Text() + u" " + CStr(13410).Text())) << "difference results";
        EXPECT_TRUE(has(CStr(13405).Text() + u" " + CStr(13409).Text())) << "difference graph";
        EXPECT_TRUE(has(CStr(13406).Text() + u" " + CStr(13408).Text())) << "extrapolation data table";
        EXPECT_TRUE(has(CStr(13284))) << "log";
        // The manual isotherm's switch (service mode) is off in this program.
        EXPECT_FALSE(has(CStr(13444)));

        // The difference graph draws the demo sample's points.
        const auto graphReport =
            std::find(titles.begin(), titles.end(), CStr(13405).Text() + u" " + CStr(13409).Text());
        ASSERT_NE(graphReport, titles.end());
        size_t curves = 0;
        CReportTypeData* graphData = model->GetReport(int(graphReport - titles.begin()));
        for (int i = 0; i < graphData->GetItemCount(); ++i)
            if (auto* graph = dynamic_cast<CReportGraphData*>(graphData->GetItem(i)))
                curves += graph->GetCurves().size();
        EXPECT_GT(curves, 0u);

        // The log report holds the entry in its table.
        const auto log = std::find(titles.begin(), titles.end(), CStr(13284).Text());
        ASSERT_NE(log, titles.end());
        CReportTypeData* logReport = model->GetReport(int(log - titles.begin()));
        bool entryShown = false;
        for (int i = 0; i < logReport->GetItemCount(); ++i)
            if (auto* table = dynamic_cast<CReportTableData*>(logReport->GetItem(i)))
                for (int c = 0; c < table->GetColumnCount(); ++c)
                    for (const CStr& text : table->GetColumnInfo(c)->column->GetTexts())
                        entryShown = entryShown || text.Text() == u"Reduced at 200 °C";
        EXPECT_TRUE(entryShown);

        // The report choice offers every type but the one whose switch is off.
        std::unique_ptr<CChemStatSample> sample(dynamic_cast<CChemStatSample*>(OpenMainSubset(sampleFile, 3, true)));
        ASSERT_TRUE(sample && sample->IsOpen());
        std::vector<std::u16string> offered;
        plat::Dialog::SetModalHook([&](plat::Dialog& d) {
            for (const CStr& name : dynamic_cast<CReportSelectDlg&>(d).GetNames())
                offered.push_back(name.Text());
            d.EndDialog(plat::IDCANCEL);
        });
        {
            CReportSelectDlg choice(frame, sample->GetReportOptions());
            choice.DoModal();
        }
        EXPECT_EQ(offered.size(), 9u);
        EXPECT_EQ(std::count(offered.begin(), offered.end(), CStr(6481).Text()), 0);
        offered.clear();
        COptionKeyNotify::SetOption(COptionKeyNotify::SwitchServiceMode);
        COptionKeyNotify::ClearOption(13);
        {
            CReportSelectDlg choice(frame, sample->GetReportOptions());
            choice.DoModal();
        }
        plat::Dialog::SetModalHook(nullptr);
        EXPECT_EQ(offered, (std::vector<std::u16string>{CStr(6481).Text()}));
        COptionKeyNotify::SetOption(13);
        COptionKeyNotify::ClearOption(COptionKeyNotify::SwitchServiceMode);
    }
    frame->CloseAllWindows(0);
    plat::Application::ProcessPending();
    app->ExitInstance();
}

// The report window lays itself out: at the size it opens with, the tab
// strip holds every tab and the panes fill the area under it; maximised,
// the panes follow at once, without another tab being clicked.
TEST_F(ChemiReports, AReportWindowLaysItselfOutAtItsFirstSizeAndMaximised)
{
    auto app = std::make_unique<C7310ChemiApp>();
    ASSERT_TRUE(app->InitInstance());
    CMainFrameBase* frame = app->GetMainFrame();
    ASSERT_NE(frame, nullptr);
    frame->Move(plat::Rect{0, 0, 1280, 960});
    const CFileSpec sampleFile(CStr::FromUtf8(tmp.Path("laid.smp")));
    ASSERT_TRUE(WriteReportedSample(sampleFile,
                                    {CChemiIsothermReport::KindCode,
                                     CChemStatDifferenceReportType::KindCode,
                                     CChemStatSinfeltReportType::KindCode,
                                     CChemStatLogReport::KindCode}));
    CContainer::Services().generateReportsForFile(sampleFile);
    plat::Application::ProcessPending();
    ASSERT_EQ(frame->ReportFrames().size(), 1u);
    CReportFrame* window = frame->ReportFrames()[0];
    CRSysView* view = window->GetView();
    ASSERT_NE(view, nullptr);
    ASSERT_GE(view->GetTabs().size(), 5u);

    // The panes fill the area under the tabs, and every tab shows its title.
    auto laidOut = [&](const char* when) {
        CRptTabCtrl& tabs = view->GetTabStrip();
        const plat::Rect client = view->GetClientRect();
        EXPECT_EQ(tabs.GetClientRect(), client) << when;
        const plat::Rect area = tabs.GetDisplayArea();
        EXPECT_EQ(area.right, client.right - 4) << when;
        EXPECT_EQ(area.bottom, client.bottom - 4) << when;
        ASSERT_NE(view->GetSplitter(), nullptr);
        const plat::Rect panes = view->GetSplitter()->GetClientRect();
        EXPECT_EQ(panes.Width(), area.Width()) << when;
        EXPECT_EQ(panes.Height(), area.Height()) << when;
        // Each tab shows its whole title; the chosen one is in sight (the
        // others beyond the strip are reached by its scroll arrows).
        for (int i = 0; i < tabs.GetItemCount(); ++i)
            EXPECT_TRUE(tabs.ShowsWholeText(i)) << when << ": tab " << i;
        EXPECT_LE(tabs.GetItemRect(tabs.GetCurSel()).right, client.right) << when;
    };
    laidOut("at the first size");
    EXPECT_TRUE(plat::SaveScreenshot(*frame, plat::TempFolder() + "report_window_first_size.png"));
    window->ShowMaximized();
    plat::Application::ProcessPending();
    laidOut("maximised");
    EXPECT_TRUE(plat::SaveScreenshot(*frame, plat::TempFolder() + "report_window_maximised.png"));
    app->ExitInstance();
}

// At the size a report window opens with, in the main window as the
// program opens it and in one of 1280 x 960, the header pane shows the
// whole header, for every report type, and the body keeps the rest; in the
// small main window a header higher than half of the window scrolls down,
// never sideways. The window lies within the workspace.
TEST_F(ChemiReports, AReportWindowAtItsFirstSizeShowsTheWholeHeader)
{
    auto app = std::make_unique<C7310ChemiApp>();
    ASSERT_TRUE(app->InitInstance());
    CMainFrameBase* frame = app->GetMainFrame();
    ASSERT_NE(frame, nullptr);
    plat::Application::ProcessPending();
    const CFileSpec sampleFile(CStr::FromUtf8(tmp.Path("header.smp")));
    ASSERT_TRUE(
        WriteReportedSample(sampleFile, {CChemiIsothermReport::KindCode,
                                         CChemStatLogReport::KindCode}));
    for (const bool large : {false, true}) {
        SCOPED_TRACE(large ? "main window 1280 x 960" : "main window as opened");
        // As opened on a screen that has room for it: the program's own
        // size of its main window (it makes it smaller on a smaller screen,
        // as the test's own is).
        frame->Move(large ? plat::Rect{0, 0, 1280, 960} : plat::Rect{0, 0, 1024, 700});
        plat::Application::ProcessPending();
        CContainer::Services().generateReportsForFile(sampleFile);
        plat::Application::ProcessPending();
        ASSERT_FALSE(frame->ReportFrames().empty());
        CReportFrame* window = frame->ReportFrames().back();
        const plat::Rect workspace = frame->MdiClientRect();
        EXPECT_LE(window->GetRect().right, workspace.Width());
        EXPECT_LE(window->GetRect().bottom, workspace.Height());
        CRSysView* view = window->GetView();
        ASSERT_NE(view, nullptr);
        const std::vector<CReportTypeData*> tabs = view->GetTabs();
        ASSERT_GE(tabs.size(), 3u);
        for (CReportTypeData* type : tabs) {
            SCOPED_TRACE(type->GetTitle().ToUtf8());
            view->SelectReportTab(type);
            plat::Application::ProcessPending();
            CRSysSplitterWnd* split = view->GetSplitter();
            ASSERT_NE(split, nullptr);
            CReportTypeWin* upper = split->GetUpperPane();
            CReportTypeWin* lower = split->GetLowerPane();
            ASSERT_TRUE(upper && lower);
            auto* headerView = dynamic_cast<CReportHeaderWin*>(upper->GetHeaderView());
            ASSERT_NE(headerView, nullptr);
            // The header's window holds its parts, so that its frame runs
            // around them.
            const plat::Rect header = headerView->GetPixelRect();
            for (int i = 0; i < headerView->GetPartCount(); ++i) {
                const CReportDataItemViewBase* part = headerView->GetPart(i);
                if (part->GetItem()->GetRect().left == CReportHeaderWin::OutOfSight)
                    continue;
                const plat::Rect r = part->GetPixelRect();
                EXPECT_TRUE(r.left >= header.left && r.top >= header.top && r.right <= header.right &&
                            r.bottom <= header.bottom)
                    << "part " << i;
            }
            // The pane shows the header whole when half of the splitter
            // holds it (always in the large window), else it scrolls down;
            // it never needs a horizontal bar.
            const plat::Rect area = split->GetClientRect();
            const int half = (area.Height() - CRSysSplitterWnd::BarHeight) / 2;
            const bool whole = upper->GetHeightToShowAll(upper->GetWidthToShowAll()) <= half;
            if (large) {
                EXPECT_TRUE(whole);
            }
            EXPECT_FALSE(upper->GetScrollBars().IsShown(true)) << "horizontal bar of the header pane";
            EXPECT_EQ(upper->GetScrollBars().IsShown(false), !whole) << "vertical bar of the header pane";
            const plat::Rect pane = upper->GetContentClientRect();
            if (whole) {
                EXPECT_GE(header.top, 0);
                EXPECT_LE(header.bottom, pane.bottom + 1);
            } else {
                EXPECT_EQ(upper->GetRect().Height(), half);
            }
            EXPECT_LE(header.right, pane.right + 1);
            // The body keeps at least half of the splitter, under the bar.
            EXPECT_GE(lower->GetRect().Height(), half);
            EXPECT_EQ(lower->GetRect().bottom, area.bottom);
        }
        view->SelectReportTab(tabs[0]);
        plat::Application::ProcessPending();
        EXPECT_TRUE(plat::SaveScreenshot(
            *frame, plat::TempFolder() + (large ? "report_window_header_large.png" : "report_window_header.png")));
    }
    frame->CloseAllWindows(0);
    plat::Application::ProcessPending();
    app->ExitInstance();
}

// Every heading of every report table and every axis title of its graphs
// names the quantity it holds, under either pressure-symbol choice
// (absolute "P" or relative "P/Po", a choice for entering gas-adsorption
// pressures): a chemisorption run has no Po, so none of its reports names
// one (the Langmuir column holds P/V, the Temkin column ln P); a
// gas-adsorption report's relative pressures are P/Po under either choice.
// The workbook of the reports holds the same texts. What a report shows
// does not change with the choice at all.
struct HeadingTexts {
    std::vector<std::string> headings; // table headings and axis titles, report by report
    std::vector<std::string> texts;    // every text of every table
};
HeadingTexts HeadingsOf(const CReportModel& model)
{
    HeadingTexts out;
    for (int r = 0; r < model.GetReportCount(); ++r) {
        const CReportTypeData* report = model.GetReport(r);
        for (int i = 0; i < report->GetItemCount(); ++i) {
            if (auto* table = dynamic_cast<CReportTableData*>(report->GetItem(i))) {
                for (int c = 0; c < table->GetColumnCount(); ++c) {
                    const STableColumnInfo* info = table->GetColumnInfo(c);
                    if (table->IsHeadingsShown())
                        out.headings.push_back(info->heading.ToUtf8());
                    if (info->column)
                        for (const CStr& text : info->column->GetTexts())
                            out.texts.push_back(text.ToUtf8());
                }
            } else if (auto* graph = dynamic_cast<CReportGraphData*>(report->GetItem(i))) {
                for (const auto& node : graph->GetAxes())
                    out.headings.push_back(node.axis->m_title.ToUtf8());
            }
        }
    }
    return out;
}
// The same texts in the same order: the first that differ are named.
void ExpectSame(const std::vector<std::string>& a, const std::vector<std::string>& b, const char* what)
{
    EXPECT_EQ(a.size(), b.size()) << what;
    int named = 0;
    for (size_t i = 0; i < std::min(a.size(), b.size()) && named < 10; ++i)
        if (a[i] != b[i]) {
            ADD_FAILURE() << what << " " << i << ": \"" << a[i] << "\" / \"" << b[i] << "\"";
            ++named;
        }
}
// The texts a report window's tables draw, where they are drawn: on
// screen (each report shown, maximised in a main window of 1400 x 1000 and
// scrolled to its end), in the exported PDF and printed (into a PDF file).
std::map<std::string, std::vector<std::string>> DrawnTextsOf(CMainFrameBase& main, CReportFrame& window,
                                                             const std::string& folder)
{
    std::map<std::string, std::vector<std::string>> out;
    std::vector<CReportTableWin::SDrawnText> drawn;
    auto take = [&](const char* where) {
        for (const auto& d : drawn)
            out[where].push_back(CStr(d.text).ToUtf8());
        drawn.clear();
    };
    CReportTableWin::SetDrawTraceOfAll(&drawn);
    const plat::Rect mainAsIs = main.GetRect();
    main.Move(plat::Rect{0, 0, 1400, 1000});
    window.ShowMaximized();
    plat::Application::ProcessPending();
    CReportModel& model = *window.GetModel();
    for (int i = 0; i < model.GetReportCount(); ++i) {
        window.GetView()->ShowReport(model.GetReport(i));
        plat::Application::ProcessPending();
        PageReportToItsEnd(window.GetView(), 200);
    }
    window.Restore();
    main.Move(mainAsIs);
    plat::Application::ProcessPending();
    take("screen");
    EXPECT_TRUE(window.GetView()->ExportToFile(CFileSpec(CStr::FromUtf8(folder + "/drawn.pdf"))));
    take("PDF");
    const std::string previous = plat::SetPrintToFile(folder + "/printed.pdf");
    plat::Dialog::SetModalHook([](plat::Dialog& d) {
        if (auto* choice = dynamic_cast<CRSPrintDlg*>(&d))
            choice->GetDlgItemAs<plat::Button>(CRSPrintDlg::SelectAllButton)->Click();
        d.OnOK();
    });
    window.GetToolbar()->GetDlgItemAs<plat::Button>(CTBRptSel::PrintButton)->Click();
    plat::Application::ProcessPending();
    plat::Dialog::SetModalHook(nullptr);
    plat::SetPrintToFile(previous);
    take("print");
    CReportTableWin::SetDrawTraceOfAll(nullptr);
    return out;
}
bool NamesPo(const std::string& text)
{
    return text.find("/Po") != std::string::npos || text.find("Po/") != std::string::npos ||
           text.find("(Po") != std::string::npos;
}

TEST_F(ChemiReports, EveryHeadingNamesWhatItsColumnHoldsUnderEitherPressureSymbol)
{
    // The PDF writer beside the program.
    std::filesystem::copy_file(std::filesystem::path(PALISOR_PROGRAM_DIR) / "libquickpdf.so", tmp.Path("libquickpdf.so"));
    auto app = std::make_unique<C7310ChemiApp>();
    ASSERT_TRUE(app->InitInstance());
    CMainFrameBase* frame = app->GetMainFrame();
    ASSERT_NE(frame, nullptr);
    const uint16_t symbol = GetBaseUnits().GetCurrentUnit(GasPressureSym_T::Instance());
    const CFileSpec chemiFile(CStr::FromUtf8(tmp.Path("every.smp")));
    // Every report type of the list but the script-defined one (its
    // scripts are the user's) and the manual isotherm (service mode).
    ASSERT_TRUE(WriteReportedSample(
        chemiFile,
        {CChemiIsothermReport::KindCode,
         CChemStatDifferenceReportType::KindCode,
         CChemStatSinfeltReportType::KindCode,
         CChemiLangmuirReportType::KindCode,
         CChemiFreundlichReportType::KindCode, CChemiTemkinReportType::KindCode,
         CChemStatOptionsReport::KindCode, CChemStatLogReport::KindCode}));
    const CFileSpec gasFile(CStr::FromUtf8(tmp.Path("alumina.smp")));
    std::unique_ptr<CGasAdsSample> gas = MakeCompleteGasAdsSample(
        gasFile, CStr(u"Alumina"), {0.001, 0.01, 0.05, 0.1, 0.2, 0.3, 0.5, 0.7, 0.9, 0.995, 0.8, 0.6, 0.4, 0.15}, 10);
    ASSERT_NE(gas, nullptr);

    std::map<uint16_t, HeadingTexts> chemi, gasads;
    std::map<uint16_t, std::vector<std::string>> workbook, gasWorkbook;
    std::map<uint16_t, std::map<std::string, std::vector<std::string>>> chemiDrawn, gasDrawn;
    for (uint16_t choice : {uint16_t(38), uint16_t(39)}) {
        SCOPED_TRACE("pressure symbol " + std::to_string(choice));
        GetBaseUnits().SetCurrentUnit(GasPressureSym_T::Instance(), choice);
        const size_t before = frame->ReportFrames().size();
        CContainer::Services().generateReportsForFile(chemiFile);
        plat::Application::ProcessPending();
        ASSERT_EQ(frame->ReportFrames().size(), before + 1);
        CReportFrame* window = frame->ReportFrames().back();
        chemi[choice] = HeadingsOf(*window->GetModel());
        const std::string xls = tmp.Path("every.xls");
        ASSERT_TRUE(window->GetView()->ExportToFile(CFileSpec(CStr::FromUtf8(xls))));
        plat::MemoryWorkbook::Cells cells;
        ASSERT_TRUE(plat::Biff8Workbook::ReadCells(xls, cells));
        // (the header's time of the report left aside: a second may pass)
        const std::regex time(R"(\d{1,2}:\d{2}:\d{2})");
        for (const auto& [at, cell] : cells)
            if (const auto* t = std::get_if<std::u16string>(&cell))
                if (const std::string text = CStr(*t).ToUtf8(); !std::regex_search(text, time))
                    workbook[choice].push_back(text);

        chemiDrawn[choice] = DrawnTextsOf(*frame, *window, tmp.Path(""));
        window->Close();
        plat::Application::ProcessPending();

        auto model = std::make_shared<CReportModel>();
        CReportTypeData* report = model->AddReport(CStr(u"Settings"));
        ASSERT_NE(report, nullptr);
        gas->AddToReport(report, model.get(), nullptr, 0);
        gasads[choice] = HeadingsOf(*model);
        // In a report window as the batch report opens it: drawn, and its
        // workbook.
        const size_t frames = frame->ReportFrames().size();
        OpenReportFrame(frame, model, CReportDest(CReportDest::Screen, CFileSpec(), 1, 1, 0, 1), gasFile);
        plat::Application::ProcessPending();
        ASSERT_EQ(frame->ReportFrames().size(), frames + 1);
        CReportFrame* gasWindow = frame->ReportFrames().back();
        gasDrawn[choice] = DrawnTextsOf(*frame, *gasWindow, tmp.Path(""));
        const std::string gasXls = tmp.Path("alumina.xls");
        ASSERT_TRUE(gasWindow->GetView()->ExportToFile(CFileSpec(CStr::FromUtf8(gasXls))));
        plat::MemoryWorkbook::Cells gasCells;
        ASSERT_TRUE(plat::Biff8Workbook::ReadCells(gasXls, gasCells));
        for (const auto& [at, cell] : gasCells)
            if (const auto* t = std::get_if<std::u16string>(&cell))
                if (const std::string text = CStr(*t).ToUtf8(); !std::regex_search(text, time))
                    gasWorkbook[choice].push_back(text);
        gasWindow->Close();
        plat::Application::ProcessPending();
    }
    GetBaseUnits().SetCurrentUnit(GasPressureSym_T::Instance(), symbol);

    // Chemisorption: no heading, axis title or workbook cell names a Po.
    for (const auto& [choice, found] : chemi) {
        EXPECT_GT(found.headings.size(), 30u);
        for (const std::string& text : found.headings)
            EXPECT_FALSE(NamesPo(text)) << choice << ": \"" << text << "\"";
        for (const std::string& text : found.texts)
            EXPECT_FALSE(NamesPo(text)) << choice << ": \"" << text << "\"";
        for (const std::string& text : workbook[choice])
            EXPECT_FALSE(NamesPo(text)) << choice << " (workbook): \"" << text << "\"";
        auto has = [&found](const std::string& heading) {
            return std::count(found.headings.begin(), found.headings.end(), heading);
        };
        // The Langmuir table's and plot's P/V, the Temkin table's and plot's ln P.
        const std::string langmuir =
            CStr(wformat(CStr(5136)) % CStr(u"P") % DLangmuirTransform().GetUnitsText()).ToUtf8();
        EXPECT_GE(has(langmuir), 2) << choice << ": " << langmuir;
        EXPECT_GE(has("ln(P)"), 2) << choice;
    }
    // As drawn on screen, in PDF and in print: no Po, and the Langmuir
    // column's P/V and the Temkin column's ln P as they are.
    for (const auto& [choice, drawn] : chemiDrawn)
        for (const char* where : {"screen", "PDF", "print"}) {
            SCOPED_TRACE(std::to_string(choice) + " " + where);
            const auto it = drawn.find(where);
            ASSERT_NE(it, drawn.end());
            EXPECT_GT(it->second.size(), 300u);
            int langmuir = 0, temkin = 0;
            for (const std::string& text : it->second) {
                EXPECT_FALSE(NamesPo(text)) << "\"" << text << "\"";
                langmuir += text.rfind("P/Quantity", 0) == 0 ? 1 : 0;
                temkin += text == "ln(P)" ? 1 : 0;
            }
            EXPECT_GE(langmuir, 1);
            EXPECT_GE(temkin, 1);
        }
    ExpectSame(chemi[38].headings, chemi[39].headings, "chemisorption heading");
    ExpectSame(chemi[38].texts, chemi[39].texts, "chemisorption text");
    ExpectSame(workbook[38], workbook[39], "workbook cell");

    // Gas adsorption: its relative pressures are P/Po under either choice.
    for (const auto& [choice, found] : gasads) {
        int relative = 0;
        for (const std::string& text : found.headings)
            if (text.find(CStr(6295).ToUtf8().substr(0, 17)) != std::string::npos) {
                ++relative;
                EXPECT_NE(text.find("P/Po"), std::string::npos) << choice << ": \"" << text << "\"";
            }
        EXPECT_GE(relative, 1) << choice;
    }
    // As drawn on screen, in PDF and in print, and in the workbook: a
    // relative pressure is P/Po under either choice.
    for (const uint16_t choice : {uint16_t(38), uint16_t(39)}) {
        auto relativeIn = [](const std::vector<std::string>& texts) {
            int n = 0;
            for (const std::string& text : texts)
                n += text.find("P/Po") != std::string::npos ? 1 : 0;
            return n;
        };
        for (const char* where : {"screen", "PDF", "print"})
            EXPECT_GE(relativeIn(gasDrawn[choice][where]), 1) << choice << " " << where;
        EXPECT_GE(relativeIn(gasWorkbook[choice]), 1) << choice << " workbook";
    }
    ExpectSame(gasWorkbook[38], gasWorkbook[39], "gas-adsorption workbook cell");
    ExpectSame(gasads[38].headings, gasads[39].headings, "gas-adsorption heading");
    ExpectSame(gasads[38].texts, gasads[39].texts, "gas-adsorption text");
    gas.reset();
    app->ExitInstance();
}

// File > Batch reports with the export destination a file (a profile's
// "ExportDest" of 2): the report file goes to the user's reports folder,
// never into the folder the program runs in, and the batch names the file
// it wrote.
TEST_F(ChemiReports, ABatchWrittenToFilesGoesToTheReportsFolderAndSaysWhere)
{
    auto app = std::make_unique<C7310ChemiApp>();
    ASSERT_TRUE(app->InitInstance());
    CMainFrameBase* frame = app->GetMainFrame();
    ASSERT_NE(frame, nullptr);
    std::filesystem::create_directories(tmp.Path("samples"));
    const CFileSpec sampleFile(CStr::FromUtf8(tmp.Path("samples/batch.smp")));
    ASSERT_TRUE(WriteReportedSample(sampleFile, {CChemiIsothermReport::KindCode}));
    CIniFile& profile = *CDefaults::Get()->GetProfile();
    profile.WriteStringIn(1, CStr(u"ExportDest"), CStr(u"2"));
    profile.WriteStringIn(1, CStr(u"ExportType"), CStr(u"0"));
    // The batch over the sample, its options dialog taken as it comes up.
    CExportOptions options;
    auto batch = [&] {
        SetExportEditorRunnerForTesting([](CExportOptionsEditor& editor) { return editor.CanClose(); });
        CReportDest destination;
        EXPECT_TRUE(MakeBatchReportAction(1268, CStr())({sampleFile}, destination, options));
        plat::Application::ProcessPending();
        SetExportEditorRunnerForTesting(nullptr);
    };
    boxes.clear();
    batch();
    const CStr reports = CFileSubsystem::GetDirectoryInfo(10).GetBrowseFolder();
    ASSERT_FALSE(reports.IsEmpty());
    const std::filesystem::path written = std::filesystem::path(reports.ToUtf8()) / "batch.REP";
    EXPECT_TRUE(std::filesystem::exists(written)) << written;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::current_path()))
        EXPECT_NE(entry.path().extension(), ".REP") << entry.path();
    bool named = false;
    for (const std::u16string& box : boxes)
        named = named || box.find(CStr::FromUtf8(written.string()).Text()) != std::u16string::npos;
    EXPECT_TRUE(named) << "no message names " << written;
    // The log holds the batch, naming its sample, and the report file it saved.
    EXPECT_EQ(LogCount(CStr(wformat(CStr(2438)) % sampleFile.GetFullPath()).Text()), 1u);
    EXPECT_EQ(LogCount(CStr(wformat(CStr(3004)) % CFileSpec(CStr::FromUtf8(written.string())).GetFullPath()).Text()),
              1u);
    std::filesystem::remove(written);
    app->ExitInstance();

    // The next start of the program, its profile without a destination:
    // the batch is shown on screen again, and no file is written.
    app = std::make_unique<C7310ChemiApp>();
    ASSERT_TRUE(app->InitInstance());
    frame = app->GetMainFrame();
    ASSERT_NE(frame, nullptr);
    CDefaults::Get()->GetProfile()->WriteStringIn(1, CStr(u"ExportDest"), CStr());
    batch();
    EXPECT_FALSE(std::filesystem::exists(written)) << written;
    EXPECT_FALSE(frame->ReportFrames().empty());
    app->ExitInstance();
}

// File > Batch reports through the menu, the destination a report file,
// over a sample whose report file is there already: the batch asks before
// replacing it, Enter (No) keeps the old file as it was, Yes replaces it.
TEST_F(ChemiReports, ABatchAsksBeforeReplacingAReportFileThere)
{
    auto app = std::make_unique<C7310ChemiApp>();
    ASSERT_TRUE(app->InitInstance());
    CMainFrameBase* frame = app->GetMainFrame();
    ASSERT_NE(frame, nullptr);
    std::filesystem::create_directories(tmp.Path("samples"));
    const CFileSpec sampleFile(CStr::FromUtf8(tmp.Path("samples/again.smp")));
    ASSERT_TRUE(WriteReportedSample(sampleFile, {CChemiIsothermReport::KindCode}));
    CIniFile& profile = *CDefaults::Get()->GetProfile();
    profile.WriteStringIn(1, CStr(u"ExportDest"), CStr(u"2"));
    profile.WriteStringIn(1, CStr(u"ExportType"), CStr(u"0"));
    const CStr reports = CFileSubsystem::GetDirectoryInfo(10).GetBrowseFolder();
    ASSERT_FALSE(reports.IsEmpty());
    const std::filesystem::path there = std::filesystem::path(reports.ToUtf8()) / "again.REP";
    const std::string old = "the report file of an earlier batch";
    {
        std::ofstream out(there, std::ios::binary);
        out << old;
    }
    const std::u16string question = CStr(wformat(CStr(1502)) % CStr::FromUtf8(there.string())).Text();
    auto contentOf = [&] {
        std::ifstream in(there, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    struct Case {
        const char* what;
        bool enter; // Enter pressed, else Yes
        bool replaced;
    };
    for (const Case& c : {Case{"Enter", true, false}, Case{"Yes", false, true}}) {
        std::vector<plat::MessageBoxRequest> asked;
        plat::SetMessageBoxHook([&](const plat::MessageBoxRequest& r) {
            boxes.push_back(r.text);
            if (r.buttons != plat::MsgButtons::YesNo)
                return plat::MsgAnswer::Ok;
            asked.push_back(r);
            return c.enter ? r.defaultButton : plat::MsgAnswer::Yes;
        });
        BatchReportsByMenu(*frame, sampleFile);
        ASSERT_EQ(asked.size(), 1u) << c.what;
        EXPECT_EQ(asked[0].text, question) << c.what;
        EXPECT_EQ(asked[0].defaultButton, plat::MsgAnswer::No) << c.what;
        const std::string now = contentOf();
        if (c.replaced) {
            EXPECT_NE(now, old) << c.what;
            EXPECT_GT(now.size(), old.size()) << c.what;
        } else {
            EXPECT_EQ(now, old) << c.what;
        }
    }
    std::filesystem::remove(there);
    CExportOptions::SetCurrentDestinationKind(0);
    app->ExitInstance();
}

// The report window's Print to a PDF file: the real print dialog, "PDF
// file" chosen, then the real file dialog. It starts in the reports'
// folder (as Save as does), proposing the report's name with the extension
// spelled as Save as spells the PDF type; a plain name typed there writes
// the file into that folder, never into the folder the program runs in.
// The print to the file and each save of Save as are logged.
TEST_F(ChemiReports, PrintToAFileStartsInTheReportsFolder)
{
    auto app = std::make_unique<C7310ChemiApp>();
    ASSERT_TRUE(app->InitInstance());
    CMainFrameBase* frame = app->GetMainFrame();
    ASSERT_NE(frame, nullptr);
    std::filesystem::create_directories(tmp.Path("samples"));
    const CFileSpec sampleFile(CStr::FromUtf8(tmp.Path("samples/printed.smp")));
    CReportFrame* window = ShowReportsOf(*frame, sampleFile, {CChemiIsothermReport::KindCode});
    ASSERT_NE(window, nullptr);
    const std::string previousTarget = plat::SetPrintToFile("");
    std::u16string folder, proposed;
    int fileDialogs = 0;
    plat::FileDialog::SetShowHook([&](plat::FileDialog& d) {
        ++fileDialogs;
        folder = d.GetFolder();
        proposed = d.GetFileName();
        d.TypeFileName(u"night shift");
        d.PressOk();
    });
    bool pdfChosen = false;
    plat::Dialog::SetModalHook([&](plat::Dialog& d) {
        if (auto* print = dynamic_cast<CRSPrintDlg*>(&d)) {
            auto* printers = print->GetDlgItemAs<plat::ComboBox>(plat::PrintDialog::PrinterListId);
            ASSERT_NE(printers, nullptr);
            for (int row = 0; row < printers->GetCount(); ++row)
                if (printers->GetLBText(row) == plat::PrintDialog::PdfFileEntry) {
                    printers->SetCurSel(row);
                    pdfChosen = true;
                }
        }
        d.OnOK();
    });
    window->GetToolbar()->GetDlgItemAs<plat::Button>(CTBRptSel::PrintButton)->Click();
    plat::Application::ProcessPending();
    plat::Dialog::SetModalHook(nullptr);
    plat::FileDialog::SetShowHook(nullptr);
    plat::SetPrintToFile(previousTarget);
    ASSERT_TRUE(pdfChosen);
    ASSERT_EQ(fileDialogs, 1);
    const std::filesystem::path reports(CFileSubsystem::GetDirectoryInfo(10).GetBrowseFolder().ToUtf8());
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(std::filesystem::weakly_canonical(CStr(folder).ToUtf8()), std::filesystem::weakly_canonical(reports))
        << CStr(folder).ToUtf8();
    EXPECT_EQ(CStr(proposed).ToUtf8(), "printed.PDF");
    const std::filesystem::path written = reports / "night shift.PDF";
    EXPECT_TRUE(std::filesystem::exists(written)) << written;
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "night shift.PDF"));
    const auto logged = [](int text, const std::filesystem::path& file) {
        return CStr(wformat(CStr(text)) % CFileSpec(CStr::FromUtf8(file.string())).GetFullPath()).Text();
    };
    EXPECT_EQ(LogCount(logged(3007, written)), 1u);
    std::filesystem::remove(written);

    // Save as, from the window's button through the program's file dialog:
    // there too, a plain name goes into the reports' folder.
    folder.clear();
    proposed.clear();
    fileDialogs = 0;
    plat::FileDialog::SetShowHook([&](plat::FileDialog& d) {
        ++fileDialogs;
        folder = d.GetFolder();
        proposed = d.GetFileName();
        d.TypeFileName(u"day shift");
        d.PressOk();
    });
    plat::SetMessageBoxHook([](const plat::MessageBoxRequest&) { return plat::MsgAnswer::Ok; });
    window->GetToolbar()->GetDlgItemAs<plat::Button>(CTBRptSel::SaveAsButton)->Click();
    plat::Application::ProcessPending();
    plat::FileDialog::SetShowHook(nullptr);
    ASSERT_EQ(fileDialogs, 1);
    EXPECT_EQ(std::filesystem::weakly_canonical(CStr(folder).ToUtf8()), std::filesystem::weakly_canonical(reports))
        << CStr(folder).ToUtf8();
    EXPECT_EQ(CStr(proposed).ToUtf8(), "printed.REP");
    const std::filesystem::path saved = reports / "day shift.REP";
    EXPECT_TRUE(std::filesystem::exists(saved)) << saved;
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "day shift.REP"));
    EXPECT_EQ(LogCount(logged(3004, saved)), 1u);
    std::filesystem::remove(saved);
    // A workbook saved is logged as the report file is.
    plat::FileDialog::SetShowHook([&](plat::FileDialog& d) {
        d.TypeFileName(u"day shift.XLS");
        d.PressOk();
    });
    window->GetToolbar()->GetDlgItemAs<plat::Button>(CTBRptSel::SaveAsButton)->Click();
    plat::Application::ProcessPending();
    plat::FileDialog::SetShowHook(nullptr);
    const std::filesystem::path workbook = reports / "day shift.XLS";
    EXPECT_TRUE(std::filesystem::exists(workbook)) << workbook;
    EXPECT_EQ(LogCount(logged(3004, workbook)), 1u);
    std::filesystem::remove(workbook);
    app->ExitInstance();
}

// The report window's Save as with a full path typed into the program's
// file dialog: the file goes into the folder typed, named as the dialog
// shows it; a name with the extension of another of the program's types
// (a sample's) is refused with a word, and nothing is written anywhere.
TEST_F(ChemiReports, SaveAsKeepsTheFolderTypedAndRefusesAnotherTypesExtension)
{
    auto app = std::make_unique<C7310ChemiApp>();
    ASSERT_TRUE(app->InitInstance());
    CMainFrameBase* frame = app->GetMainFrame();
    ASSERT_NE(frame, nullptr);
    std::filesystem::create_directories(tmp.Path("samples"));
    std::filesystem::create_directories(tmp.Path("elsewhere"));
    const CFileSpec sampleFile(CStr::FromUtf8(tmp.Path("samples/RUN1.SMP")));
    CReportFrame* window = ShowReportsOf(*frame, sampleFile, {CChemiIsothermReport::KindCode});
    ASSERT_NE(window, nullptr);
    const std::filesystem::path reports = CFileSubsystem::GetDirectoryInfo(10).GetBrowseFolder().ToUtf8();
    const std::filesystem::path elsewhere = tmp.Path("elsewhere");
    auto filesIn = [](const std::filesystem::path& folder) {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    const std::vector<std::string> reportsBefore = filesIn(reports), samplesBefore = filesIn(tmp.Path("samples"));
    struct Case {
        const char* typed;       // under the folder "elsewhere"
        const char* written;     // what that folder then holds, "" nothing
        bool refused;
    };
    for (const Case& c : {Case{"RUN1.SMP", "", true}, Case{"RUN1", "RUN1.REP", false},
                          Case{"RUN1.old", "RUN1.old.REP", false}, Case{"shift.REP", "shift.REP", false}}) {
        const std::u16string typed = CStr::FromUtf8((elsewhere / c.typed).string()).Text();
        boxes.clear();
        int shown = 0;
        std::u16string boxAfterOk;
        plat::FileDialog::SetShowHook([&](plat::FileDialog& d) {
            ++shown;
            d.TypeFileName(typed);
            d.PressOk();
            plat::Application::ProcessPending();
            if (d.IsShown())
                boxAfterOk = d.GetFileName();
        });
        plat::SetMessageBoxHook([&](const plat::MessageBoxRequest& r) {
            boxes.push_back(r.text);
            return plat::MsgAnswer::Ok;
        });
        window->GetToolbar()->GetDlgItemAs<plat::Button>(CTBRptSel::SaveAsButton)->Click();
        plat::Application::ProcessPending();
        plat::FileDialog::SetShowHook(nullptr);
        ASSERT_EQ(shown, 1) << c.typed;
        const std::vector<std::string> there = filesIn(elsewhere);
        if (c.refused) {
            EXPECT_TRUE(SawBox(CStr(1423).Text())) << c.typed;
            EXPECT_EQ(boxAfterOk, typed) << c.typed << ": the name box keeps what was typed";
            EXPECT_TRUE(there.empty()) << c.typed;
        } else {
            EXPECT_EQ(there, std::vector<std::string>{c.written}) << c.typed;
        }
        EXPECT_EQ(filesIn(reports), reportsBefore) << c.typed;
        EXPECT_EQ(filesIn(tmp.Path("samples")), samplesBefore) << c.typed;
        for (const auto& entry : std::filesystem::directory_iterator(elsewhere))
            std::filesystem::remove(entry.path());
    }
    app->ExitInstance();
}

} // namespace chemi_reports_startup_test

namespace chemi_reports_startup_test {

// A report window with a tab for every report type, maximised in a main
// window 1600 pixels wide: every tab shows its whole title ("Isotherm
// Tabular Report", "Langmuir Results", "Temkin Log Plot", ...), and a tab
// chosen is brought into sight.
TEST_F(ChemiReports, EveryTabOfAReportWindowShowsItsWholeTitle)
{
    auto app = std::make_unique<C7310ChemiApp>();
    ASSERT_TRUE(app->InitInstance());
    CMainFrameBase* frame = app->GetMainFrame();
    ASSERT_NE(frame, nullptr);
    frame->Move(plat::Rect{0, 0, 1600, 1000});
    const CFileSpec sampleFile(CStr::FromUtf8(tmp.Path("NC10A.SMP")));
    ASSERT_TRUE(WriteReportedSample(sampleFile, {1000, 1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008}));
    CContainer::Services().generateReportsForFile(sampleFile);
    plat::Application::ProcessPending();
    ASSERT_EQ(frame->ReportFrames().size(), 1u);
    CReportFrame* window = frame->ReportFrames()[0];
    window->ShowMaximized();
    plat::Application::ProcessPending();
    CRSysView* view = window->GetView();
    ASSERT_NE(view, nullptr);
    CRptTabCtrl& tabs = view->GetTabStrip();
    ASSERT_GE(tabs.GetItemCount(), 15);
    for (int i = 0; i < tabs.GetItemCount(); ++i)
        EXPECT_TRUE(tabs.ShowsWholeText(i)) << CStr(tabs.GetItemText(i)).ToUtf8();
    const std::filesystem::path shots = std::filesystem::temp_directory_path() / "screenshots";
    std::filesystem::create_directories(shots);
    EXPECT_TRUE(plat::SaveScreenshot(*frame, (shots / "report_tabs_maximised_1600.png").string()));
    const int last = tabs.GetItemCount() - 1;
    tabs.SelectTabAt(last);
    plat::Application::ProcessPending();
    EXPECT_EQ(tabs.GetCurSel(), last);
    EXPECT_LE(tabs.GetItemRect(last).right, tabs.GetClientRect().right);
    EXPECT_GE(tabs.GetItemRect(last).left, 0);
    app->ExitInstance();
}

// File > Batch reports on the screen: the report has a header of its own
// above the sample's settings (its title naming the sample's file, the
// report time), as every other report has, in the window, the text and the
// print.
TEST_F(ChemiReports, ABatchReportHasAHeader)
{
    auto app = std::make_unique<C7310ChemiApp>();
    ASSERT_TRUE(app->InitInstance());
    CMainFrameBase* frame = app->GetMainFrame();
    ASSERT_NE(frame, nullptr);
    std::filesystem::create_directories(tmp.Path("samples"));
    const CFileSpec sampleFile(CStr::FromUtf8(tmp.Path("samples/NC10A.SMP")));
    ASSERT_TRUE(WriteReportedSample(sampleFile, {CChemiIsothermReport::KindCode}));
    BatchReportsByMenu(*frame, sampleFile);
    ASSERT_EQ(frame->ReportFrames().size(), 1u);
    CRSysView* view = frame->ReportFrames()[0]->GetView();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->GetModel()->GetReportCount(), 1);
    CReportTypeData* report = view->GetModel()->GetReport(0);
    auto* header = dynamic_cast<CReportHeaderData*>(report->GetHeader());
    ASSERT_NE(header, nullptr);
    ASSERT_NE(header->GetTopText(), nullptr);
    EXPECT_EQ(header->GetTopText()->GetText().ToUtf8(), "Report of NC10A.SMP");
    const std::string text = CStr(view->GetReportText()).ToUtf8();
    const size_t title = text.find("Report of NC10A.SMP");
    const size_t time = text.find(CStr(6870).ToUtf8());
    const size_t settings = text.find(CStr(1821).ToUtf8());
    ASSERT_NE(title, std::string::npos) << text.substr(0, 600);
    ASSERT_NE(time, std::string::npos) << text.substr(0, 600);
    ASSERT_NE(settings, std::string::npos) << text.substr(0, 600);
    EXPECT_LT(title, settings);
    EXPECT_LT(time, settings);
    app->ExitInstance();
}

} // namespace chemi_reports_startup_test
