/*
 * Checks PDF output from the canvas size to the saved file, including a real export through a
 * report window and the case where the PDF library is not found. The library is looked for by way
 * of the program path, so the tests steer its presence by setting that path. Path and message sink
 * are shared by the whole process, and PdfExportSetup sets both and resets them.
 */
#include <gtest/gtest.h>
#include "platform/os/TestFolder.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/CMainFrameBase.h"
#include "platform/app/Application.h"
#include "platform/os/Process.h"
#include "reports/CReportFrame.h"
#include "reports/OpenReportFrame.h"
#include "files/CReportDest.h"
#include "reports/CPdfWriter.h"
#include "reports/CRSysView.h"
#include "reports/CReportModel.h"
#include "reports/CReportTextData.h"
#include "reports/CReportTypeData.h"

namespace pdf_export_test {

namespace {

// Runs the command through the shell and gathers its standard output. If it cannot be started the
// result is empty, so the failure shows in the caller's checks.
std::string PdfToolOutput(const std::string& command)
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

// The sink holds a pointer to this object, so it is taken away before the list of messages goes.
struct PdfExportSetup {
    std::vector<std::pair<bool, CStr>> messages;
    PdfExportSetup()
    {
        plat::SetProgramPathForTesting(std::string(PROGRAM_DIR) + "/palisor");
        CPdfWriter::SetMessageSink([this](bool error, const CStr& text) { messages.emplace_back(error, text); });
    }
    ~PdfExportSetup()
    {
        CPdfWriter::SetMessageSink(nullptr);
        plat::SetProgramPathForTesting("");
    }
};

} // namespace

TEST(PdfOutput, CanvasIsAnA4PageAtScreenResolutionAndErrorsMapToTexts)
{
    int32_t w = 0, h = 0;
    // A4 is 210 by 297 mm, at 96 dpi 793.7 by 1122.5 pixels: the width is cut to 793, the height
    // goes up to 1123. At 120 dpi, 992.1 by 1403.1 gives 992 by 1404.
    CPdfWriter::CanvasSizeFor(96, 96, w, h);
    EXPECT_EQ(w, 793);
    EXPECT_EQ(h, 1123);
    CPdfWriter::CanvasSizeFor(120, 120, w, h);
    EXPECT_EQ(w, 992);
    EXPECT_EQ(h, 1404);
    struct Case {
        int code, id;
    } cases[] = {{0, 2980}, {101, 2981}, {104, 2984}, {105, 0}, {202, 2986}, {303, 2989},
                 {401, 2990}, {412, 3001}, {413, 0}, {501, 3002}, {999, 3003}, {-1, 0}};
    // Code 0 has a text of its own, while 105, 413 and -1 give id 0.
    for (const Case& c : cases)
        EXPECT_EQ(CPdfWriter::ErrorTextId(c.code), c.id) << c.code;
}

TEST(PdfOutput, ThreePageReportGivesAThreePagePdfWithItsText)
{
    PdfExportSetup setup;
    ASSERT_TRUE(IsPdfAvailable());
    CPdfWriter probe;
    ASSERT_TRUE(probe.IsAvailable());
    EXPECT_EQ(probe.GetCanvasWidth(), 793);

    // The view looks the report types up in its frame's model by title.
    auto model = std::make_shared<CReportModel>();
    CReportTypeData* type = model->AddReport(CStr(u"Isotherm"));
    for (int i = 0; i < 3; ++i) {
        CReportTextData* t = type->AddTextItem();
        t->SetText(CStr(i == 0 ? u"Isotherm report" : u"More pages"));
        // The tops are 50, 1250 and 2450, more than a canvas height of 1123 apart, so each text
        // falls on its own page.
        t->SetRect(50, 50 + i * 1200, 750, 150 + i * 1200, false);
    }
    CMainFrameBase main(201, nullptr);
    ASSERT_TRUE(main.LoadFrame(128, u"Palisor"));
    OpenReportFrame(&main, model, CReportDest(), CFileSpec());
    ASSERT_EQ(main.ReportFrames().size(), 1u);
    CRSysView& view = *main.ReportFrames()[0]->GetView();
    OsTempFolder tmp;
    const std::string path = tmp.Path("report_export.pdf");
    // A file left in place would make the check after the empty export fail.
    std::remove(path.c_str());
    view.ExportPdf(CStr(path), {});
    EXPECT_FALSE(std::ifstream(path).good()); // an empty list writes nothing
    view.ExportPdf(CStr(path), {type});
    ASSERT_TRUE(std::ifstream(path).good());
    // One message for two exports: the one with the empty list says nothing.
    ASSERT_EQ(setup.messages.size(), 1u);
    EXPECT_FALSE(setup.messages[0].first);
    EXPECT_EQ(setup.messages[0].second, CStr(u"The report was saved as " + CStr(path).Text() + u"."));
    // Skipping ends the test here, after the checks that need no outside tool.
    if (std::system("command -v pdfinfo > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "poppler-utils are not installed";
    const std::string info = PdfToolOutput("pdfinfo '" + path + "'");
    const size_t pages = info.find("Pages:");
    ASSERT_NE(pages, std::string::npos) << info;
    // The line end is compared too, so that 30 pages do not pass for 3.
    EXPECT_EQ(info.substr(info.find_first_not_of(' ', pages + 6), 2), "3\n") << info;
    const std::string text = PdfToolOutput("pdftotext '" + path + "' -");
    EXPECT_NE(text.find("Isotherm report"), std::string::npos) << text;
    std::remove(path.c_str());
    main.ReportFrames()[0]->Close();
    // The window leaves the list while messages are processed; the limit of 50 rounds keeps the
    // test from hanging.
    for (int i = 0; i < 50 && !main.ReportFrames().empty(); ++i)
        plat::Application::ProcessPending();
}

TEST(PdfOutput, MissingLibraryIsReportedAndWritesNothing)
{
    PdfExportSetup setup;
    plat::SetProgramPathForTesting(::testing::TempDir() + "no_program_here/palisor");
    EXPECT_FALSE(IsPdfAvailable());
    CPdfWriter writer;
    EXPECT_FALSE(writer.IsAvailable());
    EXPECT_EQ(writer.GetCanvasDC(), nullptr);
    // Without the library these calls add no message of their own: the whole test gets one, marked
    // as an error.
    writer.AddFirstPage();
    writer.SaveToFile(CStr(u"/tmp/x.pdf"));
    ASSERT_EQ(setup.messages.size(), 1u);
    EXPECT_TRUE(setup.messages[0].first);
    EXPECT_EQ(setup.messages[0].second,
              CStr(u"The PDF library quickpdf.dll is missing; the report cannot be saved as a PDF file."));
}

} // namespace pdf_export_test
