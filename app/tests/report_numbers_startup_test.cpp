// The shipped demo sample's reports under a German locale, as a user opens
// them: File > Open, then the sample window's Reports button. Every number
// of the isotherm table shows whole in its cell on screen, and the saved
// PDF holds each number of its tables as a word of its own inside its
// column; the page header names the program and the sample once.

#include "app/tests/RunningProgramFixture.h"
#include "app/tests/SampleWindow.h"
#include "app/tests/PdfWords.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <filesystem>
#include <map>

#include "app/C7310ChemiApp.h"
#include "app/CMainFrameBase.h"
#include "chemisorption/documents/CChemStatSample.h"
#include "forms/CContainer.h"
#include "forms/CMMButtonField.h"
#include "foundation/ShownNumber.h"
#include "foundation/tests/GermanNumbers.h"
#include "platform/app/Application.h"
#include "platform/draw/DC.h"
#include "platform/filedialog/FileDialog.h"
#include "reports/CRSysView.h"
#include "reports/CReportFrame.h"
#include "reports/CReportTableData.h"
#include "reports/CReportTableWin.h"
#include "reports/CReportTypeWin.h"
#include "reports/CReportHeaderData.h"
#include "reports/CReportModel.h"
#include "reports/CReportTypeData.h"
#include "platform/sheet/Biff8Workbook.h"
#include "platform/sheet/Workbook.h"
#include "foundation/tests/EnglishNumbers.h"
#include <variant>

namespace report_numbers_startup_test {

using ReportNumbers = RunningProgramFixture;

TEST_F(ReportNumbers, TheDemoSampleReportsShowEveryNumberWholeUnderAGermanLocale)
{
    GermanNumbers german;
    namespace fs = std::filesystem;
    const fs::path program(PALISOR_PROGRAM_DIR);
    fs::create_directories(tmp.Path("data"));
    const std::string sample = tmp.Path("data/DEMO-H2.SMP");
    fs::copy_file(program / "data" / "DEMO-H2.SMP", sample);
    fs::copy_file(program / "libquickpdf.so", tmp.Path("libquickpdf.so"));
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    plat::FileDialog::SetShowHook([sample](plat::FileDialog& d) {
        d.TypeFileName(CStr::FromUtf8(sample).Text());
        d.PressOk();
    });
    frame->OnCommand(1035, 0, nullptr); // File > Open
    plat::Application::ProcessPending();
    plat::FileDialog::SetShowHook(nullptr);
    CContainer* window = SampleWindow(*frame);
    ASSERT_NE(window, nullptr);
    window->GetReportsButton()->Click();
    plat::Application::ProcessPending();
    ASSERT_FALSE(frame->ReportFrames().empty());
    CReportFrame* reports = frame->ReportFrames().back();

    // On screen: the isotherm table (the first report shown), its numbers
    // whole, each with the German decimal comma.
    CReportTypeWin* pane = reports->GetView()->GetSplitter()->GetLowerPane();
    ASSERT_NE(pane, nullptr);
    CReportTableWin* table = nullptr;
    for (int i = 0; i < pane->GetViewCount(); ++i)
        if (auto* t = dynamic_cast<CReportTableWin*>(pane->GetView(i)); t && t->GetTable()->GetColumnCount() == 6)
            table = t;
    ASSERT_NE(table, nullptr);
    std::vector<CReportTableWin::SDrawnText> drawn;
    table->SetDrawTrace(&drawn);
    const fs::path shots = fs::temp_directory_path() / "screenshots";
    fs::create_directories(shots);
    ASSERT_TRUE(plat::SaveScreenshot(*reports, (shots / "demo_isotherm_table_de.png").string()));
    table->SetDrawTrace(nullptr);
    std::map<std::pair<int, int>, std::vector<const CReportTableWin::SDrawnText*>> cells;
    for (const auto& d : drawn)
        if (d.cell.Width() > 0)
            cells[{d.cell.left, d.cell.top}].push_back(&d);
    int numbers = 0;
    for (const auto& [at, pieces] : cells) {
        std::u16string shown;
        for (const auto* d : pieces) {
            EXPECT_GE(d->ink.left, d->cell.left) << CStr(d->text).ToUtf8();
            EXPECT_LE(d->ink.right, d->cell.right) << CStr(d->text).ToUtf8();
            shown += d->text;
        }
        if (shown.find(u',') != std::u16string::npos) {
            ++numbers;
            double value = 0;
            EXPECT_TRUE(ReadShownNumber(CStr(shown), value)) << CStr(shown).ToUtf8();
        }
    }
    EXPECT_GE(numbers, 20); // pressures and quantities of the rows shown

    // The PDF: every table number a word of its own, within the table.
    const std::string pdf = tmp.Path("demo.pdf");
    ASSERT_TRUE(reports->GetView()->ExportToFile(CFileSpec(CStr::FromUtf8(pdf))));
    if (std::system("command -v pdftotext > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "pdftotext is not installed";
    const auto pages = PdfWords(pdf);
    ASSERT_GE(pages.size(), 4u);
    auto isNumber = [](const std::string& w) {
        double v = 0;
        return w.find(',') != std::string::npos && ReadShownNumber(CStr::FromUtf8(w), v);
    };
    for (size_t p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE("page " + std::to_string(p + 1));
        std::map<std::string, int> count;
        for (const PdfWord& w : pages[p])
            ++count[w.text];
        // The header names the program once (its first line holds no word
        // twice), the sample once, its file once.
        double top = 1e9, pageWord = 1e9;
        for (const PdfWord& w : pages[p])
            top = std::min(top, w.y0);
        for (const PdfWord& w : pages[p])
            if (w.y0 < top + 2 && w.text == "Page")
                pageWord = std::min(pageWord, w.x0);
        std::vector<const PdfWord*> firstLine;
        for (const PdfWord& w : pages[p])
            if (w.y0 < top + 2 && w.x1 < pageWord)
                firstLine.push_back(&w);
        ASSERT_FALSE(firstLine.empty());
        const PdfWord* program = *std::min_element(firstLine.begin(), firstLine.end(),
                                                   [](auto* a, auto* b) { return a->x0 < b->x0; });
        EXPECT_EQ(std::count_if(firstLine.begin(), firstLine.end(), [program](auto* w) { return w->text == program->text; }),
                  1)
            << program->text;
        EXPECT_EQ(count["Sample:"], 1);
        EXPECT_EQ(count["File:"], 1);
        // No number runs into its neighbour ("00:06147,000000").
        for (const PdfWord& w : pages[p])
            EXPECT_TRUE(w.text.find(':') == std::string::npos || !isNumber(w.text.substr(w.text.find(':') + 1)))
                << w.text;
    }
    // The isotherm table: the first pressure "5,000000" and the repeat
    // pressure "4,900000" whole, right of the first heading's left edge.
    double tableLeft = 1e9;
    bool first = false, repeat = false;
    for (const PdfWord& w : pages[0]) {
        if (w.text == "First:")
            tableLeft = std::min(tableLeft, w.x0);
        first = first || w.text == "5,000000";
        repeat = repeat || w.text == "4,900000";
    }
    EXPECT_TRUE(first);
    EXPECT_TRUE(repeat);
    for (const PdfWord& w : pages[0]) {
        if (isNumber(w.text) && w.y0 > 200) {
            EXPECT_GE(w.x0, tableLeft - 12) << w.text;
        }
    }
    // The metal table: the formula weight on one line.
    bool weight = false;
    for (const auto& page : pages)
        for (const PdfWord& w : page)
            weight = weight || w.text == "195,0900";
    EXPECT_TRUE(weight);
}

// A sample whose file name holds a byte that is not UTF-8 ("caf" and the
// Latin-1 byte E9): the file opens, and wherever its name is text for a
// person (the window's title, the report header's "File:" line, the
// workbook's cells) it reads as the file dialog shows it, "caf\uFFFD.SMP",
// never with a lone surrogate; the file itself keeps its bytes.
TEST_F(ReportNumbers, ANameThatIsNotUtf8ReadsAsTheFileDialogShowsIt)
{
    EnglishNumbers english;
    namespace fs = std::filesystem;
    const fs::path program(PALISOR_PROGRAM_DIR);
    fs::create_directories(tmp.Path("data"));
    const std::string sample = tmp.Path("data/caf\xE9.SMP");
    fs::copy_file(program / "data" / "DEMO-H2.SMP", sample);
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    plat::FileDialog::SetShowHook([sample](plat::FileDialog& d) {
        d.TypeFileName(CStr::FromUtf8(sample).Text());
        d.PressOk();
    });
    frame->OnCommand(1035, 0, nullptr); // File > Open
    plat::Application::ProcessPending();
    plat::FileDialog::SetShowHook(nullptr);
    CContainer* window = SampleWindow(*frame);
    ASSERT_NE(window, nullptr);
    const std::u16string shown = u"caf\uFFFD.SMP";
    auto valid = [](const std::u16string& text) {
        for (size_t i = 0; i < text.size(); ++i) {
            const char16_t c = text[i];
            if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000)
                ++i;
            else if (c >= 0xD800 && c < 0xE000)
                return false;
        }
        return true;
    };
    const std::u16string title = window->GetText();
    EXPECT_NE(title.find(shown), std::u16string::npos) << CStr(title).ToUtf8();
    EXPECT_TRUE(valid(title));

    window->GetReportsButton()->Click();
    plat::Application::ProcessPending();
    ASSERT_FALSE(frame->ReportFrames().empty());
    CReportFrame* reports = frame->ReportFrames().back();
    EXPECT_TRUE(valid(reports->GetText())) << CStr(reports->GetText()).ToUtf8();
    // The header's "File:" line of every report.
    std::shared_ptr<CReportModel> model = reports->GetModel();
    ASSERT_NE(model, nullptr);
    int fileLines = 0;
    for (int i = 0; i < model->GetReportCount(); ++i)
        for (const auto& e : model->GetReport(i)->GetItems())
            if (auto* header = dynamic_cast<CReportHeaderData*>(e.item.get()))
                for (const auto& sub : header->GetSubItems())
                    if (auto* table = dynamic_cast<CReportTableData*>(sub.get()))
                        for (int c = 0; c < table->GetColumnCount(); ++c)
                            if (const STableColumnInfo* info = table->GetColumnInfo(c); info && info->column)
                                for (const CStr& text : info->column->GetTexts()) {
                                    EXPECT_TRUE(valid(text.Text())) << text.ToUtf8();
                                    fileLines += text.Text().find(shown) != std::u16string::npos ? 1 : 0;
                                }
    EXPECT_GE(fileLines, model->GetReportCount());

    // The workbook: every text a valid one, the name as shown.
    const std::string xls = tmp.Path("caf.xls");
    ASSERT_TRUE(reports->GetView()->ExportToFile(CFileSpec(CStr::FromUtf8(xls))));
    plat::MemoryWorkbook::Cells cells;
    ASSERT_TRUE(plat::Biff8Workbook::ReadCells(xls, cells));
    int named = 0;
    for (const auto& [at, cell] : cells)
        if (const std::u16string* text = std::get_if<std::u16string>(&cell)) {
            EXPECT_TRUE(valid(*text)) << CStr(*text).ToUtf8();
            named += text->find(shown) != std::u16string::npos ? 1 : 0;
        }
    EXPECT_GE(named, 1);
    // The file keeps its name's bytes: nothing was made under the shown name.
    EXPECT_TRUE(fs::exists(sample));
    EXPECT_FALSE(fs::exists(tmp.Path("data/caf\xEF\xBF\xBD.SMP")));
}

} // namespace report_numbers_startup_test
