#include <gtest/gtest.h>

#include "platform/os/TestFolder.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/print/Printing.h"
#include "platform/res/Resources.h"
#include "platform/window/Controls.h"

namespace print_job_test {


std::string ReadPrintedBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

size_t CountPrintedPages(const std::string& bytes)
{
    size_t n = 0;
    for (size_t at = bytes.find("/Type /Page"); at != std::string::npos; at = bytes.find("/Type /Page", at + 1))
        if (bytes.compare(at, 12, "/Type /Pages") != 0)
            ++n;
    return n;
}

// Prints `pages` pages (set in the begin step) and records what it saw.
struct CountingClient : plat::PrintClient {
    int pages = 0;
    bool prepared = false, begun = false, ended = false;
    std::vector<int> printed;
    plat::Rect area;
    bool preview = false;
    std::function<void(plat::PrintInfo&)> makeDialog;

    bool OnPreparePrinting(plat::PrintInfo& info) override
    {
        prepared = true;
        if (makeDialog)
            makeDialog(info);
        return plat::DoPreparePrinting(info, nullptr);
    }
    void OnBeginPrinting(plat::DC&, plat::PrintInfo& info) override
    {
        begun = true;
        info.maxPage = pages;
        area = info.drawRect;
        preview = info.preview;
    }
    void OnPrint(plat::DC& dc, plat::PrintInfo& info) override
    {
        printed.push_back(info.currentPage);
        dc.TextOut(100, 100, u"Printed page");
    }
    void OnEndPrinting(plat::DC&, plat::PrintInfo&) override { ended = true; }
};

std::shared_ptr<plat::res::DialogTemplate> PrintTemplate()
{
    auto t = std::make_shared<plat::res::DialogTemplate>();
    t->caption = "Print";
    t->cx = 200;
    t->cy = 80;
    t->flags = {"popup"};
    plat::res::ControlTemplate combo;
    combo.kind = "combo";
    combo.id = plat::PrintDialog::PrinterListId;
    combo.x = 7, combo.y = 7, combo.cx = 150, combo.cy = 60;
    plat::res::ControlTemplate copies;
    copies.kind = "edit";
    copies.id = plat::PrintDialog::CopiesId;
    copies.x = 7, copies.y = 25, copies.cx = 30, copies.cy = 12;
    plat::res::ControlTemplate ok;
    ok.kind = "button";
    ok.id = 1;
    ok.text = "OK";
    ok.x = 90, ok.y = 60, ok.cx = 50, ok.cy = 14;
    t->controls = {combo, copies, ok};
    return t;
}

// The job's file lies in a folder of this test's own: test processes that
// run at the same time (of this suite or of another checkout) never share it.
struct PrintToFileGuard {
    OsTempFolder folder;
    std::string path;
    explicit PrintToFileGuard(const std::string& name) : path(folder.Path(name))
    {
        std::remove(path.c_str());
        plat::SetPrintToFile(path);
    }
    ~PrintToFileGuard()
    {
        plat::SetPrintToFile("");
        plat::Dialog::SetModalHook(nullptr);
        plat::SetPreviewHook(nullptr);
        std::remove(path.c_str());
    }
};


TEST(PrintJob, DirectJobPrintsEveryPageOfTheBeginStepOnThePage)
{
    PrintToFileGuard target("print_job_direct.pdf");
    CountingClient client;
    client.pages = 3;
    EXPECT_EQ(plat::RunPrintCommand(client, nullptr, true), 3);
    EXPECT_TRUE(client.begun && client.ended);
    EXPECT_EQ(client.printed, (std::vector<int>{1, 2, 3}));
    // An A4 or letter page at the printer's resolution, well above the screen's.
    EXPECT_GT(client.area.Width(), 2000);
    EXPECT_GT(client.area.Height(), client.area.Width());
    EXPECT_EQ(CountPrintedPages(ReadPrintedBytes(target.path)), 3u);
}

TEST(PrintJob, NoPagesPrintsNothingAndPreviewCountsPages)
{
    PrintToFileGuard target("print_job_empty.pdf");
    CountingClient empty;
    empty.pages = 0;
    EXPECT_EQ(plat::RunPrintCommand(empty, nullptr, true), 0);
    EXPECT_TRUE(empty.ended);
    EXPECT_TRUE(empty.printed.empty());
    EXPECT_EQ(CountPrintedPages(ReadPrintedBytes(target.path)), 0u);

    int shown = -1;
    plat::SetPreviewHook([&](int pages) { shown = pages; });
    CountingClient two;
    two.pages = 2;
    EXPECT_EQ(plat::RunPrintPreview(two, nullptr), 2);
    EXPECT_EQ(shown, 2);
    EXPECT_TRUE(two.preview);
    CountingClient none;
    EXPECT_EQ(plat::RunPrintPreview(none, nullptr), 0);
    EXPECT_EQ(shown, 0);
}

TEST(PrintJob, DialogChoosesCopiesAndCancelDropsTheJob)
{
    PrintToFileGuard target("print_job_dialog.pdf");
    auto tmpl = PrintTemplate();
    CountingClient client;
    client.pages = 1;
    client.makeDialog = [&](plat::PrintInfo& info) {
        info.dialog = std::make_unique<plat::PrintDialog>(0);
        info.dialog->SetOwnTemplate(tmpl);
    };
    plat::Dialog::SetModalHook([](plat::Dialog& d) {
        auto* list = d.GetDlgItemAs<plat::ComboBox>(plat::PrintDialog::PrinterListId);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->GetCount(), 1); // the print-to-file target
        d.GetDlgItemAs<plat::Edit>(plat::PrintDialog::CopiesId)->SetText(u"2");
        d.OnOK();
    });
    EXPECT_EQ(plat::RunPrintCommand(client, nullptr, false), 1);

    plat::Dialog::SetModalHook([](plat::Dialog& d) { d.EndDialog(plat::IDCANCEL); });
    CountingClient cancelled;
    cancelled.pages = 1;
    cancelled.makeDialog = client.makeDialog;
    EXPECT_EQ(plat::RunPrintCommand(cancelled, nullptr, false), -1);
    EXPECT_FALSE(cancelled.begun);

    // Without the file target a job goes only to an installed printer.
    plat::SetPrintToFile("");
    plat::PrinterSettings none;
    none.printerName = u"No such printer here";
    EXPECT_FALSE(plat::CanPrintTo(none));
    EXPECT_EQ(plat::CanPrintTo(plat::DefaultPrinterSettings()), !plat::DefaultPrinterName().empty());
}

} // namespace print_job_test
