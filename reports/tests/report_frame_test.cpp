#include <gtest/gtest.h>
#include "platform/os/TestFolder.h"

#include <chrono>
#include <cmath>
#include <locale>
#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <optional>

#include "app/CMainFrameBase.h"
#include "platform/os/Process.h"
#include "foundation/CUserMessage.h"
#include "platform/app/Application.h"
#include "platform/print/Printing.h"
#include "platform/sheet/Biff8Workbook.h"
#include "reports/CRSysView.h"
#include "reports/CReportFrame.h"
#include "reports/CReportModel.h"
#include "reports/CReportTypeData.h"
#include "reports/CReportTypeWin.h"
#include "reports/OpenReportFrame.h"
#include "reports/CTBRptSel.h"
#include "platform/window/Controls.h"
#include "platform/window/Dialog.h"
#include <sstream>
#include "reports/tests/ReportsFixture.h"
#include "files/CReportDest.h"
#include "files/CFileSelector.h"
#include "reports/CPdfWriter.h"

#include "foundation/CLogger.h"
#include "foundation/Format.h"
#include "foundation/tests/GermanNumbers.h"
#include "reports/CReportGraphData.h"
#include "platform/sheet/Workbook.h"
#include "reports/CSheetBuilder.h"
#include "reports/CReportTableData.h"
#include "reports/CReportParamTable.h"

namespace report_frame_test {

namespace {

bool PumpReportsUntil(const std::function<bool()>& done)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        plat::Application::ProcessPending();
    }
    return true;
}

struct ReportMain {
    CMainFrameBase frame{201, nullptr};
    bool ok = false;
    ReportMain() { ok = frame.LoadFrame(128, u"Palisor"); }
    ~ReportMain() { plat::SetPrintToFile(""); }
    // Opens the model in a report window on screen: that window, nullptr
    // where not exactly one window is open then.
    CReportFrame* Show(const std::shared_ptr<CReportModel>& model)
    {
        OpenReportFrame(&frame, model, CReportDest(), CFileSpec());
        return frame.ReportFrames().size() == 1 ? frame.ReportFrames()[0] : nullptr;
    }
};

std::shared_ptr<CReportModel> ThreeReports()
{
    auto model = std::make_shared<CReportModel>();
    model->SetTitle(CStr(u"Sample A"));
    for (const char16_t* t : {u"First", u"Second", u"Third"})
        model->AddReport(CStr(t))->AddTextItem()->SetText(CStr(t));
    return model;
}

} // namespace

TEST(ReportFrame, FileDestinationTakesTheSampleNameAndCloses)
{
    ReportMain main;
    ASSERT_TRUE(main.ok);
    const std::string folder = ::testing::TempDir();
    const std::string expected = folder + "preSampleA.REP";
    std::remove(expected.c_str());
    CReportDest dest(CReportDest::File, CFileSpec(CStr(folder + "pre*suf.rep")), 0, 1, CReportDest::Rep);
    OpenReportFrame(&main.frame, ThreeReports(), dest, CFileSpec(CStr(u"/data/SampleA.smp")));
    ASSERT_EQ(main.frame.ReportFrames().size(), 1u);
    EXPECT_FALSE(main.frame.ReportFrames()[0]->IsShownFlag());
    EXPECT_TRUE(PumpReportsUntil([&] { return main.frame.ReportFrames().empty(); }));
    std::ifstream in(expected, std::ios::binary);
    ASSERT_TRUE(in.good());
    CReportModel back;
    back.ReadReportFile(in);
    EXPECT_EQ(back.GetReportCount(), 3);
    std::remove(expected.c_str());
}

TEST(ReportFrame, PrinterDestinationPrintsEveryCopyWithoutShowing)
{
    ReportMain main;
    ASSERT_TRUE(main.ok);
    // Three report types of one page each, three copies: nine pages.
    OsTempFolder tmp;
    const std::string target = tmp.Path("printer_destination.pdf");
    plat::SetPrintToFile(target);
    const long long before = plat::PrintedPageCount();
    CReportDest dest(CReportDest::Printer, CFileSpec(), 0, 3, CReportDest::Rep);
    OpenReportFrame(&main.frame, ThreeReports(), dest, CFileSpec());
    EXPECT_EQ(plat::PrintedPageCount() - before, 9);
    ASSERT_EQ(main.frame.ReportFrames().size(), 1u);
    EXPECT_FALSE(main.frame.ReportFrames()[0]->IsShownFlag());
    EXPECT_TRUE(PumpReportsUntil([&] { return main.frame.ReportFrames().empty(); }));
}

TEST(ReportFrame, DeletingAndHidingChooseTheReportToShow)
{
    ReportMain main;
    ASSERT_TRUE(main.ok);
    auto model = ThreeReports();
    CReportTypeData* first = model->GetReport(0);
    CReportTypeData* second = model->GetReport(1);
    CReportTypeData* third = model->GetReport(2);
    CReportDest dest(CReportDest::Screen, CFileSpec(CStr(u"/out/name*.rep")), 0, 1, CReportDest::Rep);
    OpenReportFrame(&main.frame, model, dest, CFileSpec(CStr(u"/data/S1.smp")));
    ASSERT_EQ(main.frame.ReportFrames().size(), 1u);
    CReportFrame* frame = main.frame.ReportFrames()[0];
    EXPECT_TRUE(frame->IsShownFlag());
    EXPECT_EQ(frame->Caption(), u"Sample A");
    EXPECT_EQ(frame->GetDefaultSavePath(), CStr(u"/out/nameS1.REP"));
    CRSysView* view = frame->GetView();
    EXPECT_EQ(view->GetShownReport(), first);
    ASSERT_NE(view->GetSplitter(), nullptr);
    EXPECT_EQ(view->GetSplitter()->GetLowerPane()->GetObject(), first);

    // Hiding a report that is not shown leaves the shown one.
    frame->HideReportType(third);
    EXPECT_EQ(frame->IsReportVisible(third), 0);
    EXPECT_EQ(view->GetShownReport(), first);
    EXPECT_EQ(view->GetTabs().size(), 2u);
    frame->ShowReportType(third);
    EXPECT_EQ(view->GetTabs().size(), 3u);
    EXPECT_EQ(view->GetShownReport(), first);

    // The shown one deleted: its predecessor, or its successor when it is first.
    view->SelectReportTab(second);
    frame->DeleteReportType(second);
    EXPECT_EQ(model->GetReportCount(), 2);
    EXPECT_EQ(view->GetShownReport(), first);
    frame->DeleteReportType(first);
    EXPECT_EQ(view->GetShownReport(), third);
    EXPECT_EQ(frame->IsReportVisible(third), 1);
    EXPECT_EQ(frame->IsReportVisible(second), 0); // gone from the model
    frame->Close();
    EXPECT_TRUE(PumpReportsUntil([&] { return main.frame.ReportFrames().empty(); }));
}

TEST(ReportFrame, ToolbarListsReportsAndFollowsTheProvisionalFlag)
{
    ReportMain main;
    ASSERT_TRUE(main.ok);
    auto model = ThreeReports();
    model->SetProvisional(true);
    CReportTypeData* first = model->GetReport(0);
    CReportFrame* frame = main.Show(model);
    ASSERT_NE(frame, nullptr);
    CTBRptSel* bar = frame->GetToolbar();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->GetDlgItem(CTBRptSel::SaveAsButton)->IsEnabled());
    EXPECT_FALSE(bar->GetDlgItem(CTBRptSel::PrintButton)->IsEnabled());
    ASSERT_EQ(bar->GetList()->GetItemCount(), 3);
    EXPECT_EQ(bar->GetList()->GetItemText(0, 0), u"First");
    // The "V" column is shown first, the titles (as wide as the widest and 10) second.
    ASSERT_EQ(bar->GetList()->GetColumnCount(), 2);
    EXPECT_EQ(bar->GetList()->GetColumnOrder(), (std::vector<int>{1, 0}));
    EXPECT_EQ(bar->GetList()->GetColumnWidth(1), 0);
    EXPECT_EQ(bar->GetList()->GetColumnWidth(0), bar->GetList()->GetTextExtent(u"Second").cx + 10);
    // The view runs 3 pixels under the toolbar.
    for (int i = 0; i < 5; ++i)
        plat::Application::ProcessPending();
    const plat::Rect client = frame->Client()->GetClientRect();
    const int toolbarWidth = frame->GetToolbarWidth();
    EXPECT_GT(toolbarWidth, 0);
    EXPECT_EQ(frame->GetView()->GetRect().Width(), client.Width() - toolbarWidth + 3);
    EXPECT_EQ(bar->GetRect().left, client.Width() - toolbarWidth);

    // Deleting one of several: confirmed, gone, and save-as enabled by the refresh.
    bar->GetList()->SetItemSelected(1, true);
    int confirmations = 0;
    plat::Dialog::SetModalHook([&](plat::Dialog& d) {
        ++confirmations;
        EXPECT_EQ(d.TemplateId(), CTBRptSel::ConfirmTemplateId);
        d.OnOK();
    });
    bar->GetDlgItemAs<plat::Button>(CTBRptSel::DeleteButton)->Click();
    plat::Dialog::SetModalHook(nullptr);
    EXPECT_EQ(confirmations, 1);
    EXPECT_EQ(model->GetReportCount(), 2);
    EXPECT_EQ(bar->GetList()->GetItemCount(), 2);
    EXPECT_TRUE(bar->GetDlgItem(CTBRptSel::SaveAsButton)->IsEnabled());

    // Hide the first, then show it again from the list.
    bar->GetList()->SetItemSelected(0, true);
    bar->GetDlgItemAs<plat::Button>(CTBRptSel::HideButton)->Click();
    EXPECT_EQ(frame->IsReportVisible(first), 0);
    EXPECT_EQ(frame->GetView()->GetTabs().size(), 1u);
    bar->GetDlgItemAs<plat::Button>(CTBRptSel::ShowButton)->Click();
    EXPECT_EQ(frame->IsReportVisible(first), 1);
    EXPECT_EQ(frame->GetView()->GetShownReport(), first);
    bar->GetDlgItemAs<plat::Button>(CTBRptSel::CloseButton)->Click();
    EXPECT_TRUE(PumpReportsUntil([&] { return main.frame.ReportFrames().empty(); }));
}

TEST(ReportView, EmptyReportShowsThePlaceholderAndTwoEmptyPanes)
{
    OsTempFolder tmp;
    const std::string ini = tmp.Path("rptsys_empty.ini");
    std::remove(ini.c_str());
    CRSysSplitterWnd::SetSettingsPathForTesting(ini);
    plat::Window host;
    ASSERT_TRUE(host.CreateTopLevel(u"host", {0, 0, 800, 600}));
    CRSysView view(nullptr);
    ASSERT_TRUE(view.CreateView(&host, 1));
    view.Move({0, 0, 800, 600});
    EXPECT_EQ(view.GetTabStrip().GetItemCount(), 1);
    EXPECT_EQ(view.GetTabStrip().GetItemText(0), u"(No reports)");
    ASSERT_NE(view.GetSplitter(), nullptr);
    EXPECT_NE(view.GetSplitter()->GetUpperPane(), nullptr);
    EXPECT_NE(view.GetSplitter()->GetLowerPane(), nullptr);
    EXPECT_TRUE(view.IsShownReport(nullptr));
    CRSysSplitterWnd::SetSettingsPathForTesting("");
}

TEST(ReportView, SplitStartsAtTwoTenthsAndADragIsStoredWithinZeroToOne)
{
    OsTempFolder tmp;
    const std::string ini = tmp.Path("rptsys_drag.ini");
    std::remove(ini.c_str());
    CRSysSplitterWnd::SetSettingsPathForTesting(ini);
    plat::Window host;
    ASSERT_TRUE(host.CreateTopLevel(u"host", {0, 0, 800, 600}));
    auto readStored = [&] {
        std::ifstream in(ini);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    };
    {
        CRSysSplitterWnd split(&host);
        split.Move({0, 0, 400, 505});
        split.OnSize(400, 505);
        split.ShowPanes(nullptr);
        EXPECT_DOUBLE_EQ(split.GetSplit(), 0.2);
        EXPECT_EQ(split.BarTop(), 100);
        EXPECT_EQ(split.GetUpperPane()->GetRect().Height(), 100);
        EXPECT_EQ(split.GetLowerPane()->GetRect().top, 104);
        // 6 pixels below the bar's top: no drag; on its top line: a drag.
        split.OnMouseDown({10, 106}, 1, false);
        EXPECT_FALSE(split.IsDragging());
        split.OnMouseDown({10, 100}, 1, false);
        EXPECT_TRUE(split.IsDragging());
        EXPECT_EQ(split.GetUpperPane()->GetRect().Height(), 100); // nothing moves until release
        split.OnMouseUp({10, 150}, 1);
        EXPECT_DOUBLE_EQ(split.GetSplit(), 0.3);
        EXPECT_NE(readStored().find("SplitLoc=0.3000"), std::string::npos);
        split.OnMouseDown({10, 150}, 1, false);
        split.OnMouseUp({10, 2000}, 1);
        EXPECT_DOUBLE_EQ(split.GetSplit(), 1.0);
        EXPECT_NE(readStored().find("SplitLoc=1.0000"), std::string::npos);
        split.OnMouseDown({10, 500}, 1, false);
        split.OnMouseUp({10, -3000}, 1);
        EXPECT_DOUBLE_EQ(split.GetSplit(), 0.0);
        EXPECT_NE(readStored().find("SplitLoc=0.0000"), std::string::npos);
    }
    // The next window opens with the stored value; a value above 1 is used as it is.
    std::ofstream(ini, std::ios::trunc) << "[Settings]\nSplitLoc=1.5\n";
    CRSysSplitterWnd next(&host);
    EXPECT_DOUBLE_EQ(next.GetSplit(), 1.5);
    std::remove(ini.c_str());
    CRSysSplitterWnd::SetSettingsPathForTesting("");
}

// Until the user places the bar, the header pane is as high as the header
// (the body keeps at least half); a drag starts from where the bar stands
// and from then on the stored fraction holds, as does one read from the file.
TEST(ReportView, TheHeaderPaneHoldsTheHeaderUntilTheUserPlacesTheBar)
{
    OsTempFolder tmp;
    const std::string ini = tmp.Path("rptsys_header.ini");
    std::remove(ini.c_str());
    CRSysSplitterWnd::SetSettingsPathForTesting(ini);
    plat::Window host;
    ASSERT_TRUE(host.CreateTopLevel(u"host", {0, 0, 900, 700}));
    host.Show();
    CReportModel model;
    CReportTypeData* type = model.AddReport(CStr(u"R"));
    ASSERT_NE(type->AddHeaderItem(), nullptr);
    int header = 0;
    {
        CRSysSplitterWnd split(&host);
        split.Move({0, 0, 850, 605});
        split.OnSize(850, 605);
        split.ShowPanes(type);
        CReportTypeWin* upper = split.GetUpperPane();
        header = upper->GetHeightToShowAll(850);
        ASSERT_GT(header, 120) << "a header higher than two tenths of the pane";
        ASSERT_LT(header, 300);
        EXPECT_EQ(split.BarTop(), header);
        EXPECT_EQ(upper->GetRect().Height(), header);
        EXPECT_FALSE(upper->GetScrollBars().IsShown(false));
        EXPECT_FALSE(upper->GetScrollBars().IsShown(true));
        EXPECT_EQ(split.GetLowerPane()->GetRect().top, header + 4);
        // Low and narrow: the body keeps half, the header pane scrolls.
        split.OnSize(850, 205);
        EXPECT_EQ(split.BarTop(), 100);
        split.OnSize(850, 605);
        // A drag of 30 pixels down from the bar's place.
        split.OnMouseDown({10, header}, 1, false);
        ASSERT_TRUE(split.IsDragging());
        split.OnMouseUp({10, header + 30}, 1);
        EXPECT_DOUBLE_EQ(split.GetSplit(), double(header + 30) / 600);
        EXPECT_EQ(split.BarTop(), header + 30);
        // Dragged above the header's height, the bar stays where it was put.
        split.OnMouseDown({10, header + 30}, 1, false);
        split.OnMouseUp({10, 60}, 1);
        EXPECT_NEAR(split.GetSplit(), 0.1, 1e-9);
        EXPECT_NEAR(split.BarTop(), 60, 1);
        EXPECT_TRUE(upper->GetScrollBars().IsShown(false));
    }
    // The stored fraction holds in the next window, the header's height aside.
    CRSysSplitterWnd next(&host);
    next.Move({0, 0, 850, 605});
    next.OnSize(850, 605);
    next.ShowPanes(type);
    EXPECT_DOUBLE_EQ(next.GetSplit(), 0.1);
    EXPECT_NEAR(next.BarTop(), 60, 1);
    std::remove(ini.c_str());
    CRSysSplitterWnd::SetSettingsPathForTesting("");
}


namespace {

std::string ReadExportBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool QueueHolds(const std::u16string& text)
{
    for (const auto& m : CLogger::Get().GetQueue())
        if (m.text.Text() == text)
            return true;
    return false;
}

// The one message of a write that failed: the file could not be written,
// and why (the system's text of the error number).
std::u16string NotWritten(const std::string& path, int error)
{
    return CStr(wformat(CStr(1447)) % CStr(path) % CStr(std::strerror(error))).Text();
}

// The errors told about the file after the first messages.
size_t ErrorsAbout(const std::string& path, size_t after)
{
    size_t n = 0;
    const auto& queue = CLogger::Get().GetQueue();
    for (size_t i = after; i < queue.size(); ++i)
        n += queue[i].kind == CUserMessage::KindError && queue[i].text.Text().find(CStr(path).Text()) != std::u16string::npos;
    return n;
}

size_t MessagesSoFar() { return CLogger::Get().GetQueue().size(); }

// A report type with one table of the given rows (two text columns).
void AddTableReport(CReportModel& model, const char16_t* title, int rows, const char16_t* cell)
{
    CReportTypeData* type = model.AddReport(CStr(title));
    CReportTableData* table = type->AddTableItem();
    table->SetShowTitle(false);
    table->SetShowHeadings(false);
    table->SetRect(0, 0, 399, 99, false);
    for (int c = 0; c < 2; ++c) {
        CDataSetColumn* column = model.NewColumn();
        for (int r = 0; r < rows; ++r)
            column->AddText(CStr(cell));
        table->AddColumn(c, CStr(u"H"), column);
    }
}

// A report of one table of these rows of "cell", shown in its window;
// nullptr where not exactly one window is open then.
CReportFrame* ShowOneTable(ReportMain& main, int rows)
{
    auto model = std::make_shared<CReportModel>();
    AddTableReport(*model, u"One", rows, u"cell");
    return main.Show(model);
}

} // namespace

TEST(ReportExport, TextDataWorkbookAndFailures)
{
    ReportMain main;
    ASSERT_TRUE(main.ok);
    auto model = std::make_shared<CReportModel>();
    AddTableReport(*model, u"One", 3, u"a\u0101");
    AddTableReport(*model, u"Two", 5, u"b");
    CReportFrame* frame = main.Show(model);
    ASSERT_NE(frame, nullptr);
    CRSysView* view = frame->GetView();
    frame->HideReportType(model->GetReport(1)); // hidden ones are exported too

    const std::string folder = ::testing::TempDir();
    ASSERT_TRUE(view->ExportToFile(CFileSpec(CStr(folder + "export.txt"))));
    const std::string text = ReadExportBytes(folder + "export.txt");
    ASSERT_GE(text.size(), 2u);
    EXPECT_EQ(text.substr(0, 2), std::string("\xFF\xFE"));

    ASSERT_TRUE(view->ExportToFile(CFileSpec(CStr(folder + "export.ecd"))));
    const std::string data = ReadExportBytes(folder + "export.ecd");
    EXPECT_NE(data.substr(0, 2), std::string("\xFF\xFE"));
    EXPECT_NE(data.find("a?\ta?\r\n"), std::string::npos); // above 255: "?"
    EXPECT_NE(data.find("b\tb\r\n"), std::string::npos);   // the hidden report
    EXPECT_TRUE(QueueHolds(u"Characters that the data file " + CStr(folder + "export.ecd").Text() +
                           u" cannot hold were written as \"?\"."));

    ASSERT_TRUE(view->ExportToFile(CFileSpec(CStr(folder + "export.xml"))));
    const std::string xml = ReadExportBytes(folder + "export.xml");
    EXPECT_EQ(xml.substr(0, 3), std::string("\xEF\xBB\xBF"));
    EXPECT_NE(xml.find("?>\r\n<reportmodel"), std::string::npos);

    // The workbook: report types side by side with a "|" column between.
    // The builder owns its workbook: the test keeps the cells through a forwarder.
    struct KeptWorkbook : plat::Workbook {
        plat::MemoryWorkbook* kept;
        explicit KeptWorkbook(plat::MemoryWorkbook* k) : kept(k) {}
        bool SetText(uint32_t r, uint32_t c, const std::u16string& t) override { return kept->SetText(r, c, t); }
        bool SetNumber(uint32_t r, uint32_t c, double v) override { return kept->SetNumber(r, c, v); }
        bool Save(const std::string& path) override { return kept->Save(path); }
    };
    plat::MemoryWorkbook probeBook, exportBook;
    plat::MemoryWorkbook* book = &probeBook;
    plat::WorkbookFactory previous = plat::SetWorkbookFactory([&book] {
        return std::unique_ptr<plat::Workbook>(std::make_unique<KeptWorkbook>(book));
    });
    uint64_t h1 = 0, c1 = 0;
    {
        CSheetBuilder probe(CStr(u"probe.xls"));
        model->GetReport(0)->ExportToSheet(probe, h1, c1);
    }
    book = &exportBook;
    ASSERT_TRUE(view->ExportToFile(CFileSpec(CStr(folder + "export.xls"))));
    plat::SetWorkbookFactory(previous);
    ASSERT_NE(book, nullptr);
    ASSERT_GT(c1, 0u);
    uint32_t bars = 0;
    for (const auto& [at, cell] : book->GetCells())
        if (at.second == c1) {
            EXPECT_EQ(std::get<std::u16string>(cell), u"|");
            ++bars;
        }
    EXPECT_GE(bars, uint32_t(h1));
    bool secondStarts = false;
    for (const auto& [at, cell] : book->GetCells())
        secondStarts = secondStarts || (at.second == c1 + 1 && std::get_if<std::u16string>(&cell) &&
                                        *std::get_if<std::u16string>(&cell) == u"b");
    EXPECT_TRUE(secondStarts);

    // A file that cannot be written: said once, with the cause.
    const std::string nowhere = folder + "no_such_folder/out.rep";
    const size_t before = MessagesSoFar();
    EXPECT_FALSE(view->ExportToFile(CFileSpec(CStr(nowhere))));
    EXPECT_TRUE(QueueHolds(NotWritten(nowhere, ENOENT)));
    EXPECT_EQ(ErrorsAbout(nowhere, before), 1u);
    EXPECT_FALSE(view->ExportToFile(CFileSpec(CStr(folder + "export.doc"))));
    frame->Close();
    EXPECT_TRUE(PumpReportsUntil([&] { return main.frame.ReportFrames().empty(); }));
}

// Under a German user's locale the report's text (what the user reads: the
// tables and the graphs' data) shows the decimal comma only, while the XML
// export, meant for other programs, keeps the full stop for the same numbers.
TEST(ReportExport, UnderAGermanLocaleTheTextShowsTheCommaAndTheXmlKeepsTheFullStop)
{
    GermanNumbers german;
    ReportMain main;
    ASSERT_TRUE(main.ok);
    auto model = std::make_shared<CReportModel>();
    CReportTypeData* type = model->AddReport(CStr(u"Numbers"));
    CReportTableData* table = type->AddTableItem();
    table->SetRect(0, 0, 399, 99, false);
    CDataSetColumn* cells = model->NewColumn();
    const double cellValues[] = {1.25, 0.5};
    cells->SetNumbers(cellValues, 2);
    table->AddColumn(0, CStr(u"V"), cells);
    CReportGraphData* graph = type->AddGraphItem();
    graph->SetRect(0, 100, 399, 399, false);
    graph->AddAxis(0, 1, CStr(u"x"));
    graph->AddAxis(2, 2, CStr(u"y"));
    CDataSetColumn* xs = model->NewColumn();
    CDataSetColumn* ys = model->NewColumn();
    const double x[] = {0.75, 2.5}, y[] = {3.125, 4.5};
    xs->SetNumbers(x, 2);
    ys->SetNumbers(y, 2);
    graph->AddCurve(CStr(u"Curve"), xs, 1, ys, 2);
    CReportFrame* frame = main.Show(model);
    ASSERT_NE(frame, nullptr);
    CRSysView* view = frame->GetView();

    const std::string folder = ::testing::TempDir();
    ASSERT_TRUE(view->ExportToFile(CFileSpec(CStr(folder + "german.txt"))));
    const std::string bytes = ReadExportBytes(folder + "german.txt");
    ASSERT_GE(bytes.size(), 2u);
    std::u16string text;
    for (size_t i = 2; i + 1 < bytes.size(); i += 2)
        text += char16_t(uint8_t(bytes[i]) | uint8_t(bytes[i + 1]) << 8);
    ASSERT_TRUE(view->ExportToFile(CFileSpec(CStr(folder + "german.xml"))));
    const std::string xml = ReadExportBytes(folder + "german.xml");
    struct Case {
        const char* shown;  // in the text
        const char* stored; // in the XML
    } cases[] = {{"1,25", "1.25"}, {"0,50", "0.5"}, {"0,75", "0.75"}, {"3,125", "3.125"}, {"4,5", "4.5"}};
    for (const Case& c : cases) {
        EXPECT_NE(text.find(CStr::FromUtf8(c.shown).Text()), std::u16string::npos) << c.shown;
        EXPECT_NE(xml.find(std::string(">") + c.stored + "<"), std::string::npos) << c.stored;
    }
    EXPECT_FALSE(HoldsPointNumber(text));
    EXPECT_FALSE(HoldsCommaNumber(CStr::FromUtf8(xml).Text()));
    std::remove((folder + "german.txt").c_str());
    std::remove((folder + "german.xml").c_str());
    frame->Close();
    EXPECT_TRUE(PumpReportsUntil([&] { return main.frame.ReportFrames().empty(); }));
}

// The tab-separated data is a data file for other programs: under a German
// user's locale the report shows its numbers with the comma, while the data
// file keeps the full stop, and its cells read back (in the C locale) as the
// values shown.
TEST(ReportExport, UnderAGermanLocaleTheTabSeparatedDataKeepsTheFullStop)
{
    GermanNumbers german;
    ReportMain main;
    ASSERT_TRUE(main.ok);
    auto model = std::make_shared<CReportModel>();
    CReportTableData* table = model->AddReport(CStr(u"Numbers"))->AddTableItem();
    table->SetShowTitle(false);
    table->SetShowHeadings(false);
    table->SetRect(0, 0, 399, 99, false);
    const double values[] = {1.25, 0.5, 1234.75, -2.5e-7};
    for (int c = 0; c < 2; ++c) {
        CDataSetColumn* column = model->NewColumn();
        column->SetNumbers(values, 4);
        table->AddColumn(c, CStr(u"V"), column);
    }
    STableColumnInfo* fixed = table->GetColumnInfo(0); // two decimals in five places
    STableColumnInfo* exponent = table->GetColumnInfo(1);
    exponent->formatKind = STableColumnInfo::KindExponent;
    exponent->digits = 3;
    EXPECT_EQ(fixed->FormatCell(0), CStr(u" 1,25")); // as the report shows it
    EXPECT_EQ(exponent->FormatCell(0), CStr(u"1,250e+00"));
    CReportFrame* frame = main.Show(model);
    ASSERT_NE(frame, nullptr);

    const std::string path = ::testing::TempDir() + "german.ecd";
    ASSERT_TRUE(frame->GetView()->ExportToFile(CFileSpec(CStr(path))));
    const std::string data = ReadExportBytes(path);
    std::remove(path.c_str());
    EXPECT_EQ(data, " 1.25\t1.250e+00\r\n"
                    " 0.50\t5.000e-01\r\n"
                    "1234.75\t1.235e+03\r\n"
                    "-0.00\t-2.500e-07\r\n");
    std::istringstream rows(data);
    rows.imbue(std::locale::classic());
    for (double v : values) {
        double shownFixed = 0, shownExponent = 0;
        ASSERT_TRUE(rows >> shownFixed >> shownExponent) << v;
        EXPECT_NEAR(shownFixed, v, 0.005);
        EXPECT_NEAR(shownExponent, v, std::fabs(v) * 1e-3);
    }
    frame->Close();
    EXPECT_TRUE(PumpReportsUntil([&] { return main.frame.ReportFrames().empty(); }));
}

TEST(ReportExport, AFailedExportKeepsTheEarlierFile)
{
    // A disk that takes no more than a few bytes per file (the file size
    // limit): every form fails, reports it and leaves the earlier file and
    // nothing beside it.
    ReportMain main;
    ASSERT_TRUE(main.ok);
    CReportFrame* frame = ShowOneTable(main, 40);
    ASSERT_NE(frame, nullptr);
    CRSysView* view = frame->GetView();
    OsTempFolder tmp;
    for (const char* name : {"kept.rep", "kept.xml", "kept.txt", "kept.ecd"}) {
        SCOPED_TRACE(name);
        const std::string path = tmp.Path(name);
        {
            std::ofstream(path, std::ios::binary) << "earlier";
        }
        rlimit old{};
        ASSERT_EQ(0, getrlimit(RLIMIT_FSIZE, &old));
        auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old;
        limit.rlim_cur = 16;
        ASSERT_EQ(0, setrlimit(RLIMIT_FSIZE, &limit));
        const size_t before = MessagesSoFar();
        const bool exported = view->ExportToFile(CFileSpec(CStr(path)));
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
        EXPECT_FALSE(exported);
        // Said once: the file could not be written, and why (not that it
        // is read-only).
        EXPECT_TRUE(QueueHolds(NotWritten(path, EFBIG)));
        EXPECT_EQ(ErrorsAbout(path, before), 1u);
        EXPECT_EQ(ReadExportBytes(path), "earlier");
        size_t files = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(tmp.Path("")))
            ++files;
        EXPECT_EQ(files, 1u);
        // With room, the export replaces it.
        ASSERT_TRUE(view->ExportToFile(CFileSpec(CStr(path))));
        EXPECT_NE(ReadExportBytes(path), "earlier");
        std::filesystem::remove(path);
    }
    frame->Close();
    EXPECT_TRUE(PumpReportsUntil([&] { return main.frame.ReportFrames().empty(); }));
}

// Results shown as "value ± error unit" go into the workbook as two number
// cells and the unit beside them; the report type after them moves right.
// A PDF that cannot be made because its library is missing: the library's
// message is the one the user gets, not a second one about the file.
TEST(ReportExport, APdfWithoutItsLibraryIsToldOnce)
{
    ReportMain main;
    ASSERT_TRUE(main.ok);
    CReportFrame* frame = ShowOneTable(main, 3);
    ASSERT_NE(frame, nullptr);
    OsTempFolder tmp;
    struct ProgramPath {
        explicit ProgramPath(const std::string& path) { plat::SetProgramPathForTesting(path); }
        ~ProgramPath() { plat::SetProgramPathForTesting(""); }
    } program(tmp.Path("palisor"));
    const std::string path = tmp.Path("out.pdf");
    const size_t before = MessagesSoFar();
    EXPECT_FALSE(frame->GetView()->ExportToFile(CFileSpec(CStr(path))));
    size_t errors = 0;
    const auto& queue = CLogger::Get().GetQueue();
    for (size_t i = before; i < queue.size(); ++i)
        if (queue[i].kind == CUserMessage::KindError) {
            ++errors;
            EXPECT_NE(queue[i].text.Find(CStr(u"quickpdf")), -1) << queue[i].text.ToUtf8();
        }
    EXPECT_EQ(errors, 1u);
    EXPECT_FALSE(std::filesystem::exists(path));
    frame->Close();
    EXPECT_TRUE(PumpReportsUntil([&] { return main.frame.ReportFrames().empty(); }));
}

TEST(ReportExport, WorkbookResultsHoldTheirValueAndErrorAsNumbersAndTheUnitApart)
{
    ReportMain main;
    ASSERT_TRUE(main.ok);
    auto model = std::make_shared<CReportModel>();
    CReportTypeData* type = model->AddReport(CStr(u"Results"));
    CReportParamTable results;
    results.Init(type, CStr(u"Metal dispersion"), 0, 400, *model);
    const TFormatter<double>* two = GetPlainNumberFormatter(2);
    const CStr percent(u"%");
    results.AddValueErrorRow(CStr(u"Dispersion:"), TFormattedNumeric<double>(two, 1234.5),
                             TFormattedNumeric<double>(two, 0.25), &percent);
    // A result without a unit, as the fit tables show theirs.
    results.AddRow(CStr(u"Slope:"), CStr(two->FormatA(-1.5).Text() + u" \u00B1 " + two->FormatA(0.126).Text()));
    results.AddRow(CStr(u"Note:"), CStr(u"a \u00B1 b"));
    results.AddRowId(0, CStr(u"12"));
    AddTableReport(*model, u"Two", 1, u"b");
    CReportFrame* frame = main.Show(model);
    ASSERT_NE(frame, nullptr);
    OsTempFolder tmp;
    const std::string path = tmp.Path("results.xls");
    ASSERT_TRUE(frame->GetView()->ExportToFile(CFileSpec(CStr(path))));
    plat::MemoryWorkbook::Cells cells;
    ASSERT_TRUE(plat::Biff8Workbook::ReadCells(path, cells));
    using Cell = plat::MemoryWorkbook::Cell;
    auto cell = [&](uint32_t r, uint32_t c) -> std::optional<Cell> {
        auto it = cells.find({r, c});
        return it == cells.end() ? std::nullopt : std::optional<Cell>(it->second);
    };
    const std::optional<Cell> none;
    EXPECT_EQ(cell(0, 0), Cell(u"Metal dispersion"));
    EXPECT_EQ(cell(2, 0), Cell(u"Dispersion:"));
    EXPECT_EQ(cell(2, 1), Cell(1234.5));
    EXPECT_EQ(cell(2, 2), Cell(0.25));
    EXPECT_EQ(cell(2, 3), Cell(u"%"));
    EXPECT_EQ(cell(3, 1), Cell(-1.5));
    EXPECT_EQ(cell(3, 2), Cell(0.13)); // as shown, with two decimals
    EXPECT_EQ(cell(3, 3), none);
    // What does not read as numbers stays one text.
    EXPECT_EQ(cell(4, 1), Cell(u"a \u00B1 b"));
    EXPECT_EQ(cell(4, 2), none);
    // A bare number among results is a number too.
    EXPECT_EQ(cell(5, 1), Cell(12.0));
    // The next report type stands after the unit column and the separator.
    for (uint32_t r = 0; r < 6; ++r)
        EXPECT_EQ(cell(r, 4), Cell(u"|")) << r;
    EXPECT_EQ(cell(0, 5), Cell(u"b"));
    EXPECT_EQ(cell(0, 6), Cell(u"b"));
    std::remove(path.c_str());
}

TEST(ReportExport, WorkbookFileHoldsReportTypesSideBySide)
{
    ReportMain main;
    ASSERT_TRUE(main.ok);
    auto model = std::make_shared<CReportModel>();
    // A table of n rows is n + 2 rows high: reports 3 x 2 and 5 x 2.
    AddTableReport(*model, u"One", 1, u"a");
    AddTableReport(*model, u"Two", 3, u"b");
    CReportFrame* frame = main.Show(model);
    ASSERT_NE(frame, nullptr);
    OsTempFolder tmp;
    const std::string path = tmp.Path("side_by_side.xls");
    std::remove(path.c_str());
    ASSERT_TRUE(frame->GetView()->ExportToFile(CFileSpec(CStr(path))));
    plat::MemoryWorkbook::Cells cells;
    ASSERT_TRUE(plat::Biff8Workbook::ReadCells(path, cells));
    auto text = [&](uint32_t r, uint32_t c) {
        auto it = cells.find({r, c});
        return it == cells.end() ? std::u16string(u"(none)") : std::get<std::u16string>(it->second);
    };
    EXPECT_EQ(text(0, 0), u"a");
    EXPECT_EQ(text(0, 1), u"a");
    EXPECT_EQ(text(1, 0), u"(none)");
    for (uint32_t r = 0; r < 5; ++r)
        EXPECT_EQ(text(r, 2), u"|") << r;
    for (uint32_t r = 0; r < 3; ++r) {
        EXPECT_EQ(text(r, 3), u"b") << r;
        EXPECT_EQ(text(r, 4), u"b") << r;
    }
    EXPECT_EQ(text(5, 2), u"(none)");
    EXPECT_EQ(text(0, 5), u"(none)"); // no separator after the last
    std::remove(path.c_str());

    // A workbook that cannot be written: said once, with the cause.
    const std::string nowhere = ::testing::TempDir() + "no_such_folder/out.xls";
    const size_t before = MessagesSoFar();
    EXPECT_FALSE(frame->GetView()->ExportToFile(CFileSpec(CStr(nowhere))));
    EXPECT_TRUE(QueueHolds(NotWritten(nowhere, ENOENT)));
    EXPECT_EQ(ErrorsAbout(nowhere, before), 1u);
    frame->Close();
    EXPECT_TRUE(PumpReportsUntil([&] { return main.frame.ReportFrames().empty(); }));
}

// Save as shows the report file's type chosen: a name typed without an
// extension is written as a report file with the type's extension, as any
// other type chosen adds its own.
TEST(ReportExport, SaveAsWithTheReportTypeShownChosenAddsItsExtensionToABareName)
{
    ReportMain main;
    ASSERT_TRUE(main.ok);
    OpenReportFrame(&main.frame, ThreeReports(), CReportDest(), CFileSpec());
    ASSERT_EQ(main.frame.ReportFrames().size(), 1u);
    CRSysView* view = main.frame.ReportFrames()[0]->GetView();
    OsTempFolder tmp;
    int shownType = -1;
    // The dialog shows the selector's current type chosen and completes a
    // typed name with it, as the program's file dialog does.
    CRSysView::SetSaveDialogRunner([&](CFileSelector& selector, const CFileSpec&) {
        shownType = selector.GetTypeList().IndexOfCurrentType() - 1;
        selector.SelectedFiles().push_back(selector.CompleteExtension(CStr::FromUtf8(tmp.Path("bare"))));
        return true;
    });
    view->SaveReportAs();
    CRSysView::SetSaveDialogRunner(nullptr);
    EXPECT_EQ(shownType, 0); // the report file, first of the list
    std::ifstream in(tmp.Path("bare.REP"), std::ios::binary);
    ASSERT_TRUE(in.good()) << "nothing written";
    CReportModel back;
    back.ReadReportFile(in);
    EXPECT_EQ(back.GetReportCount(), 3);
    EXPECT_FALSE(std::filesystem::exists(tmp.Path("bare")));
    main.frame.ReportFrames()[0]->Close();
    EXPECT_TRUE(PumpReportsUntil([&] { return main.frame.ReportFrames().empty(); }));
}

TEST(ReportExport, SaveAsOffersTheFormsAndWritesTheChosenFile)
{
    ReportMain main;
    ASSERT_TRUE(main.ok);
    auto model = ThreeReports();
    model->SetSaveNoteShown(true);
    const std::string folder = ::testing::TempDir();
    CReportDest dest(CReportDest::Screen, CFileSpec(CStr(folder + "no_such_folder/name.rep")), 0, 1, CReportDest::Rep);
    OpenReportFrame(&main.frame, model, dest, CFileSpec());
    ASSERT_EQ(main.frame.ReportFrames().size(), 1u);
    CRSysView* view = main.frame.ReportFrames()[0]->GetView();

    const std::string target = folder + "saved_as.rep";
    std::remove(target.c_str());
    std::string chosen = target;
    bool cancel = false;
    int runs = 0;
    CFileSpec proposed;
    std::vector<std::u16string> types;
    CRSysView::SetSaveDialogRunner([&](CFileSelector& selector, const CFileSpec& p) {
        ++runs;
        view->SaveReportAs(); // a second save-as while the dialog is open does nothing
        proposed = p;
        types.clear();
        for (size_t i = 0; i < selector.GetTypeList().Count(); ++i)
            types.push_back(CFileTypeList::ExtensionOf(selector.GetTypeList().At(i).mask));
        selector.SelectedFiles().push_back(CStr(chosen));
        return !cancel;
    });
    view->SaveReportAs();
    EXPECT_EQ(runs, 1);
    // The default path's folder is missing: the reports folder, same name.
    EXPECT_EQ(proposed.GetFileName(), CStr(u"name.REP"));
    EXPECT_NE(proposed.GetFolderPath(), CFileSpec(CStr(folder + "no_such_folder/name.rep")).GetFolderPath());
    std::vector<std::u16string> expected{u"REP", u"XLS", u"XML", u"TXT"};
    if (IsPdfAvailable())
        expected.push_back(u"PDF");
    EXPECT_EQ(types, expected);
    EXPECT_TRUE(QueueHolds(CStr(3077).Text())); // the note before writing
    std::ifstream in(target, std::ios::binary);
    ASSERT_TRUE(in.good());
    CReportModel back;
    back.ReadReportFile(in);
    EXPECT_EQ(back.GetReportCount(), 3);
    std::remove(target.c_str());

    // Cancelled: nothing written. Unwritable: said once, with the cause.
    cancel = true;
    view->SaveReportAs();
    EXPECT_FALSE(std::ifstream(target).good());
    cancel = false;
    chosen = folder + "no_such_folder/out.xls";
    const size_t before = MessagesSoFar();
    view->SaveReportAs();
    EXPECT_TRUE(QueueHolds(NotWritten(chosen, ENOENT)));
    EXPECT_EQ(ErrorsAbout(chosen, before), 1u);
    EXPECT_EQ(runs, 3);
    EXPECT_FALSE(view->IsSaving());
    CRSysView::SetSaveDialogRunner(nullptr);
    main.frame.ReportFrames()[0]->Close();
    EXPECT_TRUE(PumpReportsUntil([&] { return main.frame.ReportFrames().empty(); }));
}

} // namespace report_frame_test
