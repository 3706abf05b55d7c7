// The running program with the real library: a nitrogen table filled
// through Column Options (opened by a right-click on a heading) and
// calculated, plotted, saved as text, printed with its plot into a PDF file
// and read back from the saved file into a new table.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "calculator/plots/GraphForm.h"
#include "calculator/plots/Graphics.h"
#include "calculator/shell/Library.h"
#include "calculator/shell/MenuIds.h"
#include "calculator/shell/tests/StartupFixture.h"
#include "calculator/shell/FluidLibrary.h"
#include "calculator/tables/TableModel.h"
#include "calculator/tables/TableTexts.h"
#include "platform/app/Application.h"
#include "platform/draw/DC.h"
#include "platform/filedialog/FileDialog.h"
#include "platform/os/TestFolder.h"
#include "platform/print/Printing.h"
#include "platform/window/Controls.h"
#include "platform/window/Frame.h"

namespace table_files_startup_test {

using namespace praxol;
using startup_fixture::StartupTables;

struct TableFilesStartup : StartupTables {
    OsTempFolder folder;
    std::string chosen;  // the name the file dialogs choose
    void SetUp() override
    {
        StartupTables::SetUp();
        plat::FileDialog::SetShowHook([this](plat::FileDialog& dialog) {
            dialog.SetFolder(plat::Utf8ToUtf16(folder.root.string()));
            dialog.TypeFileName(plat::Utf8ToUtf16(chosen));
            dialog.PressOk();
        });
    }
    void TearDown() override
    {
        plat::FileDialog::SetShowHook(nullptr);
        plat::PrintDialog::SetPdfNameAsker(nullptr);
        StartupTables::TearDown();
    }
    // A pixel of about the colour (drawn lines are smoothed at their edges).
    static bool Near(plat::Color a, plat::Color b)
    {
        for (int shift : {0, 8, 16})
            if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 40)
                return false;
        return true;
    }
    static std::string Read(const std::string& path)
    {
        std::stringstream s;
        s << std::ifstream(path, std::ios::binary).rdbuf();
        return s.str();
    }
    static std::string Run(const std::string& command)
    {
        std::string out;
        if (FILE* p = popen(command.c_str(), "r")) {
            char buf[4096];
            for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;)
                out.append(buf, n);
            pclose(p);
        }
        return out;
    }
    // Answers the modal dialogs by their template: Column Options fills
    // with the texts given; the other dialogs run `other`.
    void FillWith(const std::string& first, const std::string& step, const std::string& last,
                  const std::string& lastRow, bool& opened)
    {
        plat::Dialog::SetModalHook([&opened, first, step, last, lastRow](plat::Dialog& d) {
            if (d.TemplateId() != ColumnFormatIds::Dialog) {
                d.OnCancel();
                return;
            }
            opened = true;
            d.GetDlgItem(ColumnFormatIds::Range0)->SetText(plat::Utf8ToUtf16(first));
            d.GetDlgItem(ColumnFormatIds::Range2)->SetText(plat::Utf8ToUtf16(step));
            d.GetDlgItem(ColumnFormatIds::Range1)->SetText(plat::Utf8ToUtf16(last));
            d.GetDlgItem(ColumnFormatIds::Range4)->SetText(plat::Utf8ToUtf16(lastRow));
            d.OnOK();
        });
    }
};

// File > Print (Ctrl+P) where no printer is installed, so that the "PDF
// file" is the only one: it asks as File > Print Dialog does, with the PDF
// file chosen, and writes the table into the file named.
TEST_F(TableFilesStartup, FilePrintWithThePdfFileAsTheOnlyPrinterAsksForTheFileAndWritesIt)
{
    if (!plat::AvailablePrinters().empty())
        GTEST_SKIP() << "a printer is installed: File > Print prints there";
    ASSERT_TRUE(app.Start());
    FluidLibrary::Get().UseModule(std::string(PROGRAM_DIR) + "/libpraxol.so");
    ASSERT_TRUE(ChooseFluid("NITROGEN.FLD"));
    PropertyGrid* table = StatePointTable({TemperatureCode, PressureCode, DensityCode});
    ASSERT_NE(table, nullptr);
    table->SetText(1, 1, "300");
    table->SetText(1, 2, "1");
    CurrentTable = table->slot;
    PropertyCode::CalcTableRow();
    ASSERT_GT(Library::ParseNumber(table->Text(1, 3)), 0);
    const std::string pdf = folder.Path("ctrl-p.pdf");
    plat::PrintDialog::SetPdfNameAsker([pdf](const std::string&) { return pdf; });
    int printDialogs = 0;
    bool pdfChosen = false;
    plat::Dialog::SetModalHook([&](plat::Dialog& d) {
        if (d.TemplateId() == SaveTablesIds::PrintDialog) {
            ++printDialogs;
            auto* list = d.GetDlgItemAs<plat::ComboBox>(plat::PrintDialog::PrinterListId);
            pdfChosen = list->GetCurSel() >= 0 && list->GetCurSel() == list->FindStringExact(-1, plat::PrintDialog::PdfFileEntry);
        }
        d.OnOK();
    });
    app.Frame()->OnCommand(MenuId::FilePrint, 0, nullptr);
    plat::Application::ProcessPending();
    EXPECT_EQ(printDialogs, 1);
    EXPECT_TRUE(pdfChosen);
    ASSERT_TRUE(std::filesystem::exists(pdf));
    const std::string text = Run("pdftotext -layout '" + pdf + "' -");
    EXPECT_NE(text.find("state points"), std::string::npos) << text;
    EXPECT_NE(text.find(table->Text(1, 3)), std::string::npos) << text;
}

TEST_F(TableFilesStartup, ATableAndItsPlotAreSavedPrintedAndReadBack)
{
    ASSERT_TRUE(app.Start());
    FluidLibrary::Get().UseModule(std::string(PROGRAM_DIR) + "/libpraxol.so");
    ASSERT_TRUE(ChooseFluid("NITROGEN.FLD"));
    PropertySelected.fill(0);
    for (int16_t c : {TemperatureCode, PressureCode, DensityCode})
        PropertySelected[static_cast<size_t>(c)] = 1;
    PhaseColumns = 0;
    plat::MainFrame* frame = app.Frame();
    frame->OnCommand(MenuId::Calculate1pStatePoints, 0, nullptr);
    plat::Application::ProcessPending();
    auto* table = dynamic_cast<PropertyGrid*>(frame->ActiveChild());
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->Cols(), 4);

    // A right-click on the temperature heading opens Column Options: 300 to 340 K.
    bool opened = false;
    FillWith("300", "10", "340", "", opened);
    ASSERT_TRUE(table->grid.SendCellClick(1, 1, 1));  // the window takes the first click
    ASSERT_TRUE(table->grid.SendCellClick(0, 1, 2));
    plat::Application::ProcessPending();
    EXPECT_TRUE(opened);
    // The pressure column: 1 MPa in rows 1 to 5; the rows are then calculated.
    opened = false;
    FillWith("1", "", "", "5", opened);
    ASSERT_TRUE(table->grid.SendCellClick(0, 2, 2));
    plat::Application::ProcessPending();
    EXPECT_TRUE(opened);
    plat::Dialog::SetModalHook([](plat::Dialog& d) { d.OnCancel(); });
    for (int r = 1; r <= 5; ++r) {
        EXPECT_DOUBLE_EQ(Library::ParseNumber(table->grid2.Text(r, 1)), 300 + 10 * (r - 1)) << r;
        EXPECT_GT(Library::ParseNumber(table->grid2.Text(r, 3)), 0) << "row " << r << " calculated";
    }

    // A plot of density over temperature.
    std::vector<double> T{0}, D{0};
    for (int r = 1; r <= 5; ++r) {
        T.push_back(Library::ParseNumber(table->grid2.Text(r, 1)));
        D.push_back(Library::ParseNumber(table->grid2.Text(r, 3)));
    }
    Graphics::NewPlotWindow("Nitrogen density", 1);
    const auto p = static_cast<size_t>(CurrentPlot);
    PlotXMin[p] = 290, PlotXMax[p] = 350, PlotXStep[p] = 10;
    PlotYMin[p] = 0, PlotYMax[p] = 0.6, PlotYStep[p] = 0.1;
    PlotXDigits[p] = PlotYDigits[p] = 3;
    PlotXTitle[p] = "Temperature (K)";
    PlotYTitle[p] = "Density (mol/L)";
    RedrawDataSets = 1;
    int16_t result = 0;
    Graphics::RedrawPlot(result);
    ASSERT_EQ(result, 0);
    CurveLineWidth = 3;
    CurveSymbol = 0;
    CurveColor = 3;
    Graphics::AddDataSet("Density", 5, T, D);
    plat::Application::ProcessPending();

    // File Save Tables: the table (the active plot is no table) goes to the file.
    chosen = "nitrogen.txt";
    plat::Dialog::SetModalHook([](plat::Dialog& d) {
        if (d.TemplateId() == SaveTablesIds::Dialog) {
            // The one table (plots are not saved) is chosen already.
            EXPECT_EQ(d.GetDlgItemAs<plat::ListBox>(SaveTablesIds::AvailableTables)->GetCount(), 0);
            EXPECT_EQ(d.GetDlgItemAs<plat::ListBox>(SaveTablesIds::SelectedTables)->GetCount(), 1);
            d.GetDlgItemAs<plat::Button>(SaveTablesIds::RowNumberBox)->SetCheck(1);
            d.GetDlgItemAs<plat::Button>(SaveTablesIds::ColumnHeadingsBox)->SetCheck(1);
            d.GetDlgItemAs<plat::Button>(SaveTablesIds::DelimiterOption0)->Click();  // tabs
        }
        d.OnOK();
    });
    frame->OnCommand(MenuId::FileSaveTables, 0, nullptr);
    plat::Application::ProcessPending();
    const std::string saved = Read(folder.Path("nitrogen.txt"));
    ASSERT_FALSE(saved.empty());
    EXPECT_EQ(saved.find(plat::Utf16ToUtf8(table->Caption())), 0u);
    EXPECT_NE(saved.find("Temperature"), std::string::npos);
    EXPECT_NE(saved.find("\r\n1\t" + table->Text(1, 1) + "\t"), std::string::npos);

    // File Print Dialog with "PDF file": the table, then the plot on a page of its own.
    const std::string pdf = folder.Path("printed.pdf");
    plat::PrintDialog::SetPdfNameAsker([pdf](const std::string&) { return pdf; });
    int printDialogs = 0;
    plat::Dialog::SetModalHook([&](plat::Dialog& d) {
        if (d.TemplateId() == SaveTablesIds::Dialog) {
            EXPECT_EQ(plat::Utf16ToUtf8(d.GetText()), "Select Windows to Print");
            plat::ListBox* selected = d.GetDlgItemAs<plat::ListBox>(SaveTablesIds::SelectedTables);
            d.GetDlgItemAs<plat::Button>(SaveTablesIds::MoveBox0 + 3)->Click();  // "<<"
            d.GetDlgItemAs<plat::Button>(SaveTablesIds::MoveBox0 + 1)->Click();  // ">>": table, then plot
            EXPECT_EQ(selected->GetCount(), 2);
        } else if (d.TemplateId() == SaveTablesIds::PrintDialog) {
            ++printDialogs;
            auto* list = d.GetDlgItemAs<plat::ComboBox>(plat::PrintDialog::PrinterListId);
            list->SetCurSel(list->FindStringExact(-1, plat::PrintDialog::PdfFileEntry));
        }
        d.OnOK();
    });
    frame->OnCommand(MenuId::FilePrintDialog, 0, nullptr);
    plat::Application::ProcessPending();
    EXPECT_EQ(printDialogs, 1);
    ASSERT_TRUE(std::filesystem::exists(pdf));
    const std::string text = Run("pdftotext -layout '" + pdf + "' -");
    EXPECT_NE(text.find("PRAXOL Version 8.0"), std::string::npos) << text;
    // (the caption's "fi" may come back as a ligature)
    EXPECT_NE(text.find("1: nitrogen: Speci"), std::string::npos) << text;
    EXPECT_NE(text.find("state points"), std::string::npos) << text;
    EXPECT_NE(text.find(table->Text(5, 3)), std::string::npos) << text;
    EXPECT_NE(text.find("Page 2"), std::string::npos) << text;
    EXPECT_NE(text.find("Temperature"), std::string::npos) << text;
    EXPECT_NE(text.find("Density"), std::string::npos) << text;
    EXPECT_NE(text.find("Nitrogen density"), std::string::npos) << text;
    // Page 2 is the plot: the curve's colour inside the plot's frame.
    const std::string png = folder.Path("page");
    Run("pdftoppm -r 100 -f 2 -l 2 -png '" + pdf + "' '" + png + "'");
    plat::Image page;
    std::string pageFile;
    for (const auto& e : std::filesystem::directory_iterator(folder.root))
        if (e.path().extension() == ".png")
            pageFile = e.path().string();
    ASSERT_TRUE(page.LoadFromFile(pageFile)) << pageFile;
    const plat::Color curve = Graphics::ColorFromIndex(3);
    int coloured = 0;
    for (int y = page.Height() / 5; y < page.Height() * 4 / 5; ++y)
        for (int x = page.Width() / 5; x < page.Width() * 4 / 5; ++x)
            coloured += Near(page.Pixel(x, y), curve);
    EXPECT_GT(coloured, 20);

    // Edit Read Data from File: the saved file into a new state-point table.
    frame->OnCommand(MenuId::Calculate1pStatePoints, 0, nullptr);
    plat::Application::ProcessPending();
    auto* second = dynamic_cast<PropertyGrid*>(frame->ActiveChild());
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, table);
    second->grid.SetFocusCell(1, 1);
    chosen = "nitrogen.txt";
    bool read = false;
    plat::Dialog::SetModalHook([&](plat::Dialog& d) {
        if (d.TemplateId() == ReadDataIds::Dialog) {
            read = true;
            // Field 1 is the row number: temperature is field 2, pressure field 3.
            d.GetDlgItem(ReadDataIds::FirstColumnBox)->SetText(u"2");
            d.GetDlgItem(ReadDataIds::FirstColumnBox + 1)->SetText(u"3");
            EXPECT_TRUE(plat::SaveScreenshot(d, plat::TempFolder() + "read_data.png"));
            d.OnOK();
        } else {
            d.OnCancel();
        }
    });
    frame->OnCommand(MenuId::EditReadData, 0, nullptr);
    plat::Application::ProcessPending();
    ASSERT_TRUE(read);
    // The caption line begins with the window number but is no row: the
    // data rows fill rows 1 to 5 with the same numbers, calculated again.
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 3; ++c)
            EXPECT_EQ(second->Text(r, c), table->Text(r, c)) << r << ", " << c;
}

} // namespace table_files_startup_test
