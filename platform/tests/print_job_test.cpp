#include <gtest/gtest.h>

#include "platform/os/TestFolder.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <span>
#include <sstream>

#include <QString>

#include "platform/os/Process.h"
#include "platform/print/PrintModuleLoader.h"
#include "platform/print/Printing.h"
#include "platform/res/Resources.h"
#include "platform/text/NumberText.h"
#include "platform/testing/ChildChecks.h"
#include "platform/window/Controls.h"
#include "platform/window/Input.h"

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

// The copies are typed into the box key by key and read by one rule in
// every locale, as the user's locale writes numbers: blanks before and after
// the number, a grouping sign only between groups of three digits. A whole
// number of 1 to 9999 is taken on OK ("1.000" is a thousand under German
// numbers, one under English ones); any other text ("1,5", "12abc", a
// number outside 1 to 9999) marks the box as typed, and OK leaves the dialog
// open with the box marked and the copies as they were. (The box was read
// with the C locale's whole numbers: "1.000" under German numbers, "1,5" or
// "12abc" gave one copy without a word, a thousand and more 999.)
TEST(PrintJob, TheCopiesAreReadByTheOneNumberRuleInEveryLocale)
{
    PrintToFileGuard target("print_job_copies.pdf");
    struct Case {
        const char16_t* typed;
        int copies; // taken on OK; 0: refused
    };
    const Case english[] = {{u"3 ", 3},  {u" 4", 4},    {u"1,000", 1000}, {u"9999", 9999}, {u"1.000", 1},
                            {u"1,5", 0}, {u"1.5", 0},   {u"12abc", 0},    {u"0", 0},       {u"10000", 0},
                            {u"1e3", 0}, {u"2 5", 0},   {u"12,34", 0}};
    const Case german[] = {{u"3 ", 3},   {u" 4", 4},    {u"1.000", 1000}, {u"1,000", 1},
                           {u"1,5", 0},  {u"12abc", 0}, {u"-2", 0},       {u"1.5", 0}};
    constexpr plat::Color Red = plat::Rgb(255, 0, 0);
    struct FormatGuard {
        ~FormatGuard() { plat::SetUserNumberFormat(std::nullopt); }
    } restore;
    for (const bool german_ : {false, true}) {
        plat::SetUserNumberFormat(german_ ? plat::NumberFormat{u',', u'.'} : plat::NumberFormat{u'.', u','});
        for (const Case& c : german_ ? std::span<const Case>(german) : std::span<const Case>(english)) {
            SCOPED_TRACE(std::string(german_ ? "de_DE: \"" : "English: \"") +
                         QString::fromStdU16String(c.typed).toStdString() + "\"");
            plat::PrintDialog dialog(0);
            dialog.SetOwnTemplate(PrintTemplate());
            dialog.Settings().copies = 2;
            plat::Color marked = 0;
            bool open = false;
            plat::Dialog::SetModalHook([&](plat::Dialog& d) {
                auto* box = d.GetDlgItemAs<plat::Edit>(plat::PrintDialog::CopiesId);
                ASSERT_NE(box, nullptr);
                EXPECT_EQ(box->GetText(), u"2");
                box->SetFocus();
                box->SetSel(0, -1);
                plat::TypeText(box, c.typed);
                EXPECT_EQ(box->GetText(), c.typed);
                // Marked as typed, and after OK.
                if (!c.copies) {
                    EXPECT_EQ(box->GetBackground(), Red);
                }
                d.GetDlgItemAs<plat::Button>(plat::IDOK)->Click();
                open = d.Result() == 0;
                marked = box->GetBackground();
                if (open)
                    d.EndDialog(plat::IDCANCEL);
            });
            const int result = dialog.DoModal(nullptr);
            plat::Dialog::SetModalHook(nullptr);
            if (c.copies) {
                EXPECT_EQ(result, plat::IDOK);
                EXPECT_FALSE(open);
                EXPECT_NE(marked, Red);
                EXPECT_EQ(dialog.Settings().copies, c.copies);
            } else {
                EXPECT_TRUE(open) << "the dialog closed with copies " << dialog.Settings().copies;
                EXPECT_EQ(marked, Red);
                EXPECT_EQ(dialog.Settings().copies, 2);
            }
        }
    }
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

// No printer to choose (none installed, or the one asked for is gone): the
// dialog offers the PDF file instead of an empty printer box.
TEST(PrintJob, WithNoPrinterToChooseTheDialogOffersThePdfFile)
{
    std::u16string shown = u"(nothing)";
    plat::Dialog::SetModalHook([&](plat::Dialog& d) {
        auto* list = d.GetDlgItemAs<plat::ComboBox>(plat::PrintDialog::PrinterListId);
        ASSERT_NE(list, nullptr);
        if (list->GetCurSel() >= 0)
            shown = list->GetLBText(list->GetCurSel());
        d.OnCancel();
    });
    plat::PrintDialog dialog(0);
    dialog.SetOwnTemplate(PrintTemplate());
    dialog.Settings().printerName = u"A printer long gone";
    dialog.Settings().outputFile.clear();
    dialog.DoModal(nullptr);
    plat::Dialog::SetModalHook(nullptr);
    EXPECT_EQ(shown, std::u16string(plat::PrintDialog::PdfFileEntry));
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


// --- the print module ---------------------------------------------------------

using testing_support::ChildChecks;
using testing_support::IsObjectLoaded;

// A first print-related call, made in a process where nothing has printed
// before; answers whether it did its work.
struct FirstCall {
    const char* what;
    bool (*call)(const OsTempFolder& folder);
};

const FirstCall kFirstCalls[] = {
    {"the printer list",
     [](const OsTempFolder&) {
         const std::vector<std::u16string> printers = plat::AvailablePrinters();
         const std::u16string standard = plat::DefaultPrinterName();
         return standard.empty() || std::find(printers.begin(), printers.end(), standard) != printers.end();
     }},
    {"the print dialog",
     [](const OsTempFolder& folder) {
         size_t rows = 0;
         plat::Dialog::SetModalHook([&](plat::Dialog& d) {
             rows = size_t(d.GetDlgItemAs<plat::ComboBox>(plat::PrintDialog::PrinterListId)->GetCount());
             d.OnOK();
         });
         // Without a printer the PDF file is offered, whose name OK asks for.
         plat::PrintDialog::SetPdfNameAsker([&](const std::string&) { return folder.Path("dialog.pdf"); });
         plat::PrintDialog dialog(0);
         dialog.SetOwnTemplate(PrintTemplate());
         const bool ok = dialog.DoModal(nullptr) == plat::IDOK;
         plat::PrintDialog::SetPdfNameAsker(nullptr);
         plat::Dialog::SetModalHook(nullptr);
         return ok && rows == plat::AvailablePrinters().size() + 1;
     }},
    {"a print to a PDF file",
     [](const OsTempFolder& folder) {
         plat::SetPrintToFile(folder.Path("first.pdf"));
         CountingClient client;
         client.pages = 2;
         const int printed = plat::RunPrintCommand(client, nullptr, true);
         plat::SetPrintToFile("");
         return printed == 2 && plat::PrintedPageCount() == 2 &&
                CountPrintedPages(ReadPrintedBytes(folder.Path("first.pdf"))) == 2;
     }},
    {"a print where a test gave the program a folder without the module",
     [](const OsTempFolder& folder) {
         plat::SetProgramPathForTesting(folder.Path("palisor"));
         plat::SetPrintToFile(folder.Path("first.pdf"));
         CountingClient client;
         client.pages = 1;
         const int printed = plat::RunPrintCommand(client, nullptr, true);
         plat::SetPrintToFile("");
         plat::SetProgramPathForTesting("");
         return printed == 1;
     }},
    {"a print preview",
     [](const OsTempFolder&) {
         int shown = -1;
         plat::SetPreviewHook([&](int pages) { shown = pages; });
         CountingClient client;
         client.pages = 2;
         const int pages = plat::RunPrintPreview(client, nullptr);
         plat::SetPreviewHook(nullptr);
         return pages == 2 && shown == 2 && client.preview;
     }},
};

// The checks of a process that has printed nothing before: the test program
// starts without the print support library, as the programs do, and the
// first print-related call loads the print module (from the test program's
// own folder) and does its work. Ends the process with their verdict.
[[noreturn]] void MakeTheFirstCall(const FirstCall& first)
{
    ChildChecks check;
    check(!IsObjectLoaded("libQt6PrintSupport") && !IsObjectLoaded("libprintmodule"),
          "the program started with the print support library");
    check(!plat::IsPrintModuleLoaded(), "the print module was loaded before any print-related call");
    {
        OsTempFolder folder;
        check(first.call(folder), "the call did not do its work");
    }
    check(plat::IsPrintModuleLoaded() && IsObjectLoaded("libprintmodule.so") && IsObjectLoaded("libQt6PrintSupport"),
          "the first print-related call did not load the print module");
    check.End();
}

// Each in a process of its own (the test program again, running this test
// only).
TEST(PrintJob, TheFirstPrintRelatedCallLoadsThePrintModule)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const FirstCall& first : kFirstCalls)
        EXPECT_EXIT(MakeTheFirstCall(first), ::testing::ExitedWithCode(0), "") << first.what;
}

// Without a module to load: no printers, and every job fails as one without
// a printer does, without drawing and without leaving a file.
[[noreturn]] void PrintWithoutTheModule()
{
    ChildChecks check;
    plat::SetPrintModuleFile("/nonexistent/libprintmodule.so");
    check(plat::AvailablePrinters().empty() && plat::DefaultPrinterName().empty(), "printers without the module");
    {
        OsTempFolder folder;
        plat::SetPrintToFile(folder.Path("none.pdf"));
        check(!plat::CanPrintTo(plat::DefaultPrinterSettings()), "the file target takes jobs without the module");
        CountingClient direct;
        direct.pages = 1;
        check(plat::RunPrintCommand(direct, nullptr, true) == -1 && !direct.begun, "a direct job started");
        check(!std::filesystem::exists(folder.Path("none.pdf")), "the job left a file");
        plat::SetPrintToFile("");
        int shown = -1;
        plat::SetPreviewHook([&](int pages) { shown = pages; });
        CountingClient previewed;
        previewed.pages = 1;
        check(plat::RunPrintPreview(previewed, nullptr) == -1 && !previewed.begun && shown == -1,
              "a preview started");
        plat::SetPreviewHook(nullptr);
    }
    check(plat::PrintedPageCount() == 0, "pages were counted");
    check(!plat::IsPrintModuleLoaded() && !IsObjectLoaded("libQt6PrintSupport"), "a print module was loaded");
    check.End();
}

TEST(PrintJob, WithoutThePrintModuleThereAreNoPrintersAndJobsFail)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(PrintWithoutTheModule(), ::testing::ExitedWithCode(0), "");
}

} // namespace print_job_test
