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

// The template with the orientation buttons as well.
std::shared_ptr<plat::res::DialogTemplate> OrientedTemplate()
{
    auto t = PrintTemplate();
    plat::res::ControlTemplate portrait;
    portrait.kind = "radio";
    portrait.id = plat::PrintDialog::PortraitId;
    portrait.text = "Portrait";
    portrait.x = 7, portrait.y = 40, portrait.cx = 60, portrait.cy = 10;
    plat::res::ControlTemplate landscape = portrait;
    landscape.id = plat::PrintDialog::LandscapeId;
    landscape.text = "Landscape";
    landscape.y = 52;
    t->controls.push_back(portrait);
    t->controls.push_back(landscape);
    return t;
}

// Prints its whole document in one print step, ending pages as it goes.
struct StreamingClient : CountingClient {
    int streamed = 3;
    void OnBeginPrinting(plat::DC& dc, plat::PrintInfo& info) override
    {
        CountingClient::OnBeginPrinting(dc, info);
        info.maxPage = 1;
    }
    void OnPrint(plat::DC& dc, plat::PrintInfo& info) override
    {
        for (int p = 1; p <= streamed; ++p) {
            if (p > 1)
                info.newPage();
            dc.TextOut(100, 100, u"Streamed page");
        }
    }
};

TEST(PrintJob, ThePdfFileEntryAsksForTheNameAndTheOrientationTurnsThePage)
{
    OsTempFolder folder;
    const std::string chosen = folder.Path("chosen");
    auto tmpl = OrientedTemplate();
    int asked = 0;
    std::string answer;
    plat::PrintDialog::SetPdfNameAsker([&](const std::string&) {
        ++asked;
        return answer;
    });
    bool keptOpen = false;
    plat::Dialog::SetModalHook([&](plat::Dialog& d) {
        auto* list = d.GetDlgItemAs<plat::ComboBox>(plat::PrintDialog::PrinterListId);
        ASSERT_NE(list, nullptr);
        const int pdf = list->FindStringExact(-1, plat::PrintDialog::PdfFileEntry);
        ASSERT_EQ(pdf, list->GetCount() - 1) << "offered last, after the installed printers";
        list->SetCurSel(pdf);
        d.GetDlgItemAs<plat::Button>(plat::PrintDialog::PortraitId)->SetCheck(0);
        d.GetDlgItemAs<plat::Button>(plat::PrintDialog::LandscapeId)->SetCheck(1);
        answer.clear();
        d.OnOK();  // no name: the dialog stays
        keptOpen = d.Result() == 0;
        answer = chosen;
        d.OnOK();
    });
    StreamingClient client;
    client.makeDialog = [&](plat::PrintInfo& info) {
        info.dialog = std::make_unique<plat::PrintDialog>(0);
        info.dialog->SetOwnTemplate(tmpl);
    };
    EXPECT_EQ(plat::RunPrintCommand(client, nullptr, false), 3);
    plat::Dialog::SetModalHook(nullptr);
    plat::PrintDialog::SetPdfNameAsker(nullptr);
    EXPECT_TRUE(keptOpen);
    EXPECT_EQ(asked, 2);
    EXPECT_GT(client.area.Width(), client.area.Height()) << "landscape";
    EXPECT_EQ(CountPrintedPages(ReadPrintedBytes(chosen + ".pdf")), 3u);
}

TEST(PrintJob, PrintSetupTakesTheChoiceOnOkAndNothingOnCancel)
{
    auto tmpl = OrientedTemplate();
    plat::PrinterSettings settings;
    settings.orientation = 1;
    plat::Dialog::SetModalHook([](plat::Dialog& d) {
        d.GetDlgItemAs<plat::Button>(plat::PrintDialog::LandscapeId)->SetCheck(1);
        d.GetDlgItemAs<plat::Button>(plat::PrintDialog::PortraitId)->SetCheck(0);
        d.OnCancel();
    });
    // A template of the test's own: the set-up runs on a dialog built from it.
    struct OwnSetup : plat::PrintDialog {
        explicit OwnSetup(std::shared_ptr<plat::res::DialogTemplate> t) : plat::PrintDialog(0)
        {
            SetOwnTemplate(t);
            SetAsksForPdfName(false);
        }
    };
    {
        OwnSetup d(tmpl);
        d.Settings() = settings;
        EXPECT_NE(d.DoModal(nullptr), plat::IDOK);
        EXPECT_EQ(settings.orientation, 1);
    }
    plat::Dialog::SetModalHook([](plat::Dialog& d) {
        d.GetDlgItemAs<plat::Button>(plat::PrintDialog::LandscapeId)->SetCheck(1);
        d.GetDlgItemAs<plat::Button>(plat::PrintDialog::PortraitId)->SetCheck(0);
        d.OnOK();
    });
    OwnSetup d(tmpl);
    d.Settings() = settings;
    EXPECT_EQ(d.DoModal(nullptr), plat::IDOK);
    EXPECT_EQ(d.Settings().orientation, 2);
    plat::Dialog::SetModalHook(nullptr);
    // Without a template nothing can be shown: the set-up answers false.
    EXPECT_FALSE(plat::RunPrintSetup(999999, settings, nullptr));
    EXPECT_EQ(settings.orientation, 1);
}

} // namespace print_job_test
