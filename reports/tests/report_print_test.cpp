/*
 * Drives printing, print preview and PDF export of reports through a real main frame and report
 * frame, with print output redirected to a file in a temporary folder. A test builds a model,
 * hands it to the setup object, installs a modal or preview hook that plays the user, and then
 * issues the command on the view. Results are read from the running page counter, the view's state
 * and, where poppler is present, the produced PDF. Hooks, the print target and the header factory
 * are process-wide, so scope objects put them back, and their order of declaration matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/CMainFrameBase.h"
#include "foundation/CLogger.h"
#include "platform/app/Application.h"
#include "platform/print/Printing.h"
#include "platform/window/Controls.h"
#include "platform/window/Dialog.h"
#include "platform/os/Process.h"
#include "platform/os/TestFolder.h"
#include "reports/CPdfWriter.h"
#include "reports/CRSPrintDlg.h"
#include "reports/CRSysView.h"
#include "reports/CReportFrame.h"
#include "reports/CReportModel.h"
#include "reports/CReportDataItemViewBase.h"
#include "reports/CReportHeaderData.h"
#include "reports/CReportTextData.h"
#include "reports/CReportTypeWin.h"
#include "reports/CReportTypeData.h"
#include "reports/OpenReportFrame.h"
#include "files/CReportDest.h"

namespace report_print_test {


// Returns what the command writes to standard output, or an empty string when the pipe can't be
// opened. The exit status is dropped, so callers judge success by the text or by the file the tool
// leaves. pclose waits for the command to end, so such a file is complete on return.
std::string PrintToolOutput(const std::string& command)
{
    std::string out;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0)
            out.append(buffer, n);
        ::pclose(p);
    }
    return out;
}

// Looks for pdftotext alone and takes it as a sign that pdftoppm is there too.
bool HasPopplerTools() { return std::system("command -v pdftotext > /dev/null 2>&1") == 0; }

// Matches the full message text, not a part of it, against what is in the log queue at the time of
// the call.
bool PrintLogHolds(const std::u16string& text)
{
    for (const auto& m : CLogger::Get().GetQueue())
        if (m.text.Text() == text)
            return true;
    return false;
}

// A header window that prints its page cell ("Page n of m") at the top.
struct PageCellHeaderView : plat::Window, CReportDataItemViewBase, IReportHeaderPageCell {
    // Placeholder that would show up in the printout if SetPageCellText were not called before a
    // page is drawn.
    CStr pageCell = CStr(u"cell");
    plat::Window* GetItemWindow() override { return this; }
    void OnLinkNotify(unsigned long hint) override { HandleLinkHint(hint); }
    bool CreateItemWindow(CReportDataItemBase* item, plat::Window* parent) override
    {
        PrepareCreate(item, parent);
        // The result is held back so that OnItemCreate runs before the return, whether or not the
        // child window was created.
        const bool ok = CreateChild(parent, 100, GetPixelRect());
        OnItemCreate();
        return ok;
    }
    plat::Rect PrintPage(plat::DC& dc, int page, const plat::Rect&) override
    {
        dc.TextOut(40, 10, pageCell.Text());
        return GetSliceRect(page);
    }
    void WriteText(std::u16string& out) override { out += pageCell.Text(); }
    void WriteTabbedData(std::u16string&) override {}
    CStr GetPageCellText() const override { return pageCell; }
    void SetPageCellText(const CStr& text) override { pageCell = text; }
};

// Scope guard for the header factory. Declare it before the PrintSetup, so that it is destroyed
// after the frames that may still ask for header views.
struct PageCellHeaders {
    PageCellHeaders()
    {
        CReportDataItemViewBase::RegisterFactory(CReportDataItemBase::KindHeader,
                                                 [] { return std::make_unique<PageCellHeaderView>(); });
    }
    ~PageCellHeaders() { CReportDataItemViewBase::RegisterFactory(CReportDataItemBase::KindHeader, nullptr); }
};

// A report type of `pages` pages: one text item at the top of each page
// ("<title> page <n>").
void AddPagedReport(CReportModel& model, const std::u16string& title, int pages, bool header = false)
{
    CReportTypeData* type = model.AddReport(CStr(title));
    if (header)
        type->AddHeaderItem()->SetRect(0, 0, 799, 30, false);
    for (int i = 0; i < pages; ++i) {
        CReportTextData* t = type->AddTextItem();
        // The page number is a single character counted up from '1', so i = 2 gives "page 3". This
        // holds for at most nine pages; i = 9 would give a colon.
        t->SetText(CStr(title + u" page " + std::u16string(1, char16_t(u'1' + i))));
        // A step of 1200 puts each item on a page of its own: for i = 2 it runs from 2450 to 2550.
        // A smaller step could let two items share a page and change the page counts the tests
        // expect.
        t->SetRect(50, 50 + i * 1200, 750, 150 + i * 1200, false);
    }
}

// Opens one report frame on a model and tears it down again. Member order counts: the target path
// is built from the folder, and the main frame is destroyed before the folder is.
struct PrintSetup {
    OsTempFolder folder; // of this test's own: parallel runs never share a file
    CMainFrameBase main{201, nullptr};
    // True only when the main frame loaded and exactly one report frame opened. Tests assert it
    // first, because frame is null otherwise.
    bool ok = false;
    std::string target;
    CReportFrame* frame = nullptr;
    explicit PrintSetup(const std::string& name, std::shared_ptr<CReportModel> model)
        : target(folder.Path(name))
    {
        std::remove(target.c_str());
        plat::SetPrintToFile(target);
        ok = main.LoadFrame(128, u"Palisor");
        if (!ok)
            return;
        OpenReportFrame(&main, std::move(model), CReportDest(), CFileSpec());
        ok = main.ReportFrames().size() == 1;
        if (ok)
            frame = main.ReportFrames()[0];
    }
    ~PrintSetup()
    {
        // The hooks go first. Test lambdas capture locals declared after the setup object, and
        // those are already gone when this destructor runs.
        plat::Dialog::SetModalHook(nullptr);
        plat::SetPreviewHook(nullptr);
        plat::SetPrintToFile("");
        if (frame)
            frame->Close();
        // Closing may need pending messages before the frame leaves the main frame's list, so they
        // are pumped until it is empty. The three-second limit keeps a frame that won't close from
        // hanging the run.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (!main.ReportFrames().empty() && std::chrono::steady_clock::now() < end)
            plat::Application::ProcessPending();
        std::remove(target.c_str());
    }
};

// Walks the selection from -1, which means "before the first row", until a negative row comes
// back. With rows 0 and 2 selected the calls return 0, 2 and then a negative value, giving {0, 2}.
std::vector<int> SelectedRows(plat::ListView* list)
{
    std::vector<int> rows;
    for (int r = list->GetNextSelected(-1); r >= 0; r = list->GetNextSelected(r))
        rows.push_back(r);
    return rows;
}


TEST(ReportPrint, ReportsOfTwoAndThreePagesPrintFivePagesInOneSequence)
{
    PageCellHeaders headers;
    auto model = std::make_shared<CReportModel>();
    AddPagedReport(*model, u"Alpha", 2, true);
    AddPagedReport(*model, u"Beta", 3, true);
    PrintSetup setup("print_five.pdf", model);
    ASSERT_TRUE(setup.ok);
    CRSysView* view = setup.frame->GetView();
    int dialogs = 0;
    plat::Dialog::SetModalHook([&](plat::Dialog& d) {
        ++dialogs;
        auto* dlg = dynamic_cast<CRSPrintDlg*>(&d);
        // A failed ASSERT here leaves the lambda, not the test, so OnOK would not be reached and
        // the checks after StartPrint still run.
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->GetList()->GetItemCount(), 2);
        EXPECT_EQ(SelectedRows(dlg->GetList()), (std::vector<int>{0, 1}));
        d.OnOK();
    });
    // The counter keeps running across prints, so tests compare differences, not absolute values.
    const long long before = plat::PrintedPageCount();
    view->StartPrint();
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(plat::PrintedPageCount() - before, 5);
    EXPECT_EQ(view->GetTotalPages(), 5);
    EXPECT_FALSE(view->IsPrinting());
    EXPECT_EQ(view->GetPrintWindowCount(), 0);
    if (!HasPopplerTools())
        GTEST_SKIP() << "poppler-utils are not installed";
    const char* expected[] = {"Alpha page 1", "Alpha page 2", "Beta page 1", "Beta page 2", "Beta page 3"};
    for (int page = 1; page <= 5; ++page) {
        // The same number for -f and -l limits the text to one page, and the final dash sends it
        // to standard output. Page 4, for example, must hold both "Beta page 2" and "Page 4 of 5",
        // which shows that numbering goes on across reports.
        const std::string text = PrintToolOutput("pdftotext -f " + std::to_string(page) + " -l " +
                                                 std::to_string(page) + " '" + setup.target + "' -");
        EXPECT_NE(text.find(expected[page - 1]), std::string::npos) << page << ": " << text;
        EXPECT_NE(text.find("Page " + std::to_string(page) + " of 5"), std::string::npos) << page << ": " << text;
    }
}

TEST(ReportPrint, DialogStartsWithTheTabsAndRefusesAnEmptyChoice)
{
    auto model = std::make_shared<CReportModel>();
    AddPagedReport(*model, u"One", 1);
    AddPagedReport(*model, u"Two", 1);
    AddPagedReport(*model, u"Three", 1);
    PrintSetup setup("print_choice.pdf", model);
    ASSERT_TRUE(setup.ok);
    // With the tab of "Two" hidden, the dialog should start with rows 0 and 2, while row 1 stays
    // in the list unselected.
    setup.frame->HideReportType(model->GetReport(1));
    CRSysView* view = setup.frame->GetView();
    view->SelectReportTab(model->GetReport(2));
    bool refusedAndStayed = false;
    plat::Dialog::SetModalHook([&](plat::Dialog& d) {
        auto* dlg = dynamic_cast<CRSPrintDlg*>(&d);
        ASSERT_NE(dlg, nullptr);
        plat::ListView* list = dlg->GetList();
        EXPECT_EQ(list->GetColumnCount(), 1);
        EXPECT_EQ(SelectedRows(list), (std::vector<int>{0, 2}));
        d.GetDlgItemAs<plat::Button>(CRSPrintDlg::ShownButton)->Click();
        EXPECT_EQ(SelectedRows(list), (std::vector<int>{2}));
        d.GetDlgItemAs<plat::Button>(CRSPrintDlg::SelectAllButton)->Click();
        EXPECT_EQ(SelectedRows(list), (std::vector<int>{0, 1, 2}));
        d.GetDlgItemAs<plat::Button>(CRSPrintDlg::ClearButton)->Click();
        EXPECT_TRUE(SelectedRows(list).empty());
        d.OnOK();
        // Recorded between the two OnOK calls, because the second one accepts the dialog and would
        // hide whether the first was refused.
        refusedAndStayed = d.Result() != plat::IDOK && PrintLogHolds(CStr(3075).Text());
        // Brings back the rows of the visible tabs, 0 and 2; dropping row 0 then leaves "Three", a
        // single page.
        d.GetDlgItemAs<plat::Button>(CRSPrintDlg::VisibleButton)->Click();
        list->SetItemSelected(0, false);
        d.OnOK();
        EXPECT_EQ(dlg->GetSelectionList().size(), 1u);
    });
    const long long before = plat::PrintedPageCount();
    view->StartPrint();
    EXPECT_TRUE(refusedAndStayed);
    EXPECT_EQ(plat::PrintedPageCount() - before, 1); // "Three" only

    // Cancelled: nothing printed, and the next print command runs again.
    int runs = 0;
    plat::Dialog::SetModalHook([&](plat::Dialog& d) {
        ++runs;
        d.EndDialog(plat::IDCANCEL);
    });
    view->StartPrint();
    EXPECT_FALSE(view->IsPrinting());
    // Shows the dialog again only if the cancelled run left no printing state behind, hence two
    // runs in total.
    view->StartPrint();
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(plat::PrintedPageCount() - before, 1);
}

// The box around every pixel that is not white on page 1 of a PDF, as fractions of the
// page (left, top, right, bottom); empty when poppler cannot render it.
std::vector<double> InkBox(const std::string& pdf)
{
    const std::string base = pdf + ".page";
    // Removes an older image so that a failed rendering can't be mistaken for a fresh one.
    std::remove((base + "-1.pgm").c_str());
    PrintToolOutput("pdftoppm -r 30 -gray -f 1 -l 1 '" + pdf + "' '" + base + "' 2>&1");
    FILE* f = std::fopen((base + "-1.pgm").c_str(), "rb");
    if (!f)
        return {};
    int w = 0, h = 0, maxValue = 0;
    // fgetc takes the single whitespace byte that ends the PGM header. Left in place, it would
    // shift the pixels by one; skipping whitespace in the format instead could swallow pixel bytes
    // that look like blanks.
    const bool header = std::fscanf(f, "P5 %d %d %d", &w, &h, &maxValue) == 3 && std::fgetc(f) != EOF;
    // A bad header gives an empty buffer, which makes the read below count as failed.
    std::vector<unsigned char> pixels(header && w > 0 && h > 0 ? size_t(w) * size_t(h) : 0);
    const bool read = !pixels.empty() && std::fread(pixels.data(), 1, pixels.size(), f) == pixels.size();
    std::fclose(f);
    std::remove((base + "-1.pgm").c_str());
    if (!read)
        return {};
    // Starts inside out, so the first dark pixel sets all four edges, and right stays -1 on a
    // blank page.
    int left = w, top = h, right = -1, bottom = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (pixels[size_t(y) * size_t(w) + size_t(x)] < 240) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0)
        return {0, 0, 0, 0};
    // The added 1 includes the last inked pixel: with w = 200 and ink in columns 20 to 179 the box
    // runs from 0.1 to 0.9. A blank page gives four zeros instead, so it passes the size check and
    // fails on the span.
    return {double(left) / w, double(top) / h, double(right + 1) / w, double(bottom + 1) / h};
}

// A report type whose only item is a graph prints, and exports to PDF, as a
// graph across the page on one page, not as a small box in its corner.
TEST(ReportPrint, ALoneGraphIsLaidOutToThePage)
{
    auto model = std::make_shared<CReportModel>();
    CReportTypeData* type = model->AddReport(CStr(u"Graph"));
    type->AddGraphItem();
    PrintSetup setup("print_graph.pdf", model);
    ASSERT_TRUE(setup.ok);
    CRSysView* view = setup.frame->GetView();
    plat::Dialog::SetModalHook([](plat::Dialog& d) { d.OnOK(); });
    const long long before = plat::PrintedPageCount();
    view->StartPrint();
    EXPECT_EQ(plat::PrintedPageCount() - before, 1);
    const std::string exported = setup.folder.Path("export_graph.pdf");
    std::remove(exported.c_str());
    plat::SetProgramPathForTesting(std::string(PROGRAM_DIR) + "/palisor");
    // Swallows the writer's messages during the export; the sink and the program path are reset
    // right after it, as they outlive this test.
    CPdfWriter::SetMessageSink([](bool, const CStr&) {});
    view->ExportPdf(CStr(exported), {type});
    CPdfWriter::SetMessageSink(nullptr);
    plat::SetProgramPathForTesting("");
    EXPECT_EQ(view->GetTotalPages(), 1);
    if (!HasPopplerTools())
        GTEST_SKIP() << "poppler-utils are not installed";
    for (const std::string& pdf : {setup.target, exported}) {
        const std::vector<double> box = InkBox(pdf);
        ASSERT_EQ(box.size(), 4u) << pdf;
        EXPECT_GT(box[2] - box[0], 0.6) << pdf << ": the graph spans " << box[0] << " to " << box[2];
        EXPECT_GT(box[3] - box[1], 0.4) << pdf << ": the graph spans " << box[1] << " to " << box[3];
    }
    std::remove(exported.c_str());
}

TEST(ReportPrint, PreviewShowsTheTabsAndAnEmptyListHasNoPages)
{
    auto model = std::make_shared<CReportModel>();
    AddPagedReport(*model, u"Shown", 2);
    AddPagedReport(*model, u"Hidden", 3);
    PrintSetup setup("print_preview.pdf", model);
    ASSERT_TRUE(setup.ok);
    CRSysView* view = setup.frame->GetView();
    // -1 means the hook has not run, since 0 is a valid page count.
    int previewPages = -1;
    plat::SetPreviewHook([&](int pages) { previewPages = pages; });
    setup.frame->HideReportType(model->GetReport(1));
    const long long before = plat::PrintedPageCount();
    // The preview command reaches the view through the frame.
    setup.frame->OnCommand(CReportFrame::IdFilePrintPreview, 0, nullptr);
    // The command may be handled later from the message queue, so pending work is run up to 20
    // times, stopping once the hook has reported.
    for (int i = 0; i < 20 && previewPages < 0; ++i)
        plat::Application::ProcessPending();
    EXPECT_EQ(previewPages, 2);
    EXPECT_EQ(view->PrintPreview(), 2);
    setup.frame->HideReportType(model->GetReport(0));
    EXPECT_EQ(view->PrintPreview(), 0);
    // The hook is called for an empty preview as well, which moves the value from 2 to 0.
    EXPECT_EQ(previewPages, 0);
    EXPECT_EQ(view->GetPrintWindowCount(), 0);
    EXPECT_EQ(plat::PrintedPageCount(), before); // previews print nothing

    // A direct print of a model without report types has no pages either.
    auto empty = std::make_shared<CReportModel>();
    // A second setup redirects printing to its own file. It is destroyed before the first one, and
    // both destructors clear the same hooks and target.
    PrintSetup none("print_none.pdf", empty);
    ASSERT_TRUE(none.ok);
    none.frame->GetView()->PrintAllReports();
    EXPECT_EQ(plat::PrintedPageCount(), before);
    EXPECT_EQ(none.frame->GetView()->GetTotalPages(), 0);
}

} // namespace report_print_test
