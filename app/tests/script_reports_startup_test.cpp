// The running program reports a chemisorption sample through a script of
// its own: the script report type of the start-up's report list, opened in
// its editor, imports a script file that draws, tabulates and summarises
// the isotherm, a configuration chooses it, and the editor's Reports button
// opens a report frame with the script's graph, table and summary holding
// the isotherm's numbers.

#include "app/tests/ShellTestFixture.h"

#include <filesystem>
#include <fstream>

#include "app/C7310ChemiApp.h"
#include "app/CMainFrameBase.h"
#include "chemisorption/reports/CAD.h"
#include "chemisorption/reports/CChemStatReportOptions.h"
#include "chemisorption/documents/CChemStatSample.h"
#include "chemisorption/documents/CollectedData.h"
#include "forms/CContainer.h"
#include "adsorptives/ChemiQuantities.h"
#include "forms/CMMButtonField.h"
#include "foundation/BinaryIO.h"
#include "numeric/DFTModelChoice.h"
#include "platform/app/Application.h"
#include "platform/os/KeyStore.h"
#include "reports/CDataSetColumn.h"
#include "reports/CReportFrame.h"
#include "reports/CReportGraphData.h"
#include "reports/CReportModel.h"
#include "reports/CReportTableData.h"
#include "reports/CRSGraphCurveData.h"
#include "reports/CReportTypeData.h"
#include "samples/CReportListBase.h"
#include "chemisorption/editors/CUDRChemiInteractiveEdit.h"
#include "userreports/CUDRControlSet.h"
#include "userreports/CUDREditor.h"
#include "userreports/CUDRScriptsCombo.h"
#include "userreports/CUDRScriptsSubEditor.h"
#include "chemisorption/reports/CUDRType.h"
#include "chemisorption/ScriptReportServices.h"

namespace script_reports_startup_test {

// Both tests share this fixture, which moves the program's key store into a folder of the test and
// takes back, after each test, the settings that live outside the fixture object.
struct ScriptReports : ShellTestFixture {
    void SetUp() override
    {
        ShellTestFixture::SetUp();
        plat::keystore::SetLocationForTesting(tmp.Path("keys"));
    }
    void TearDown() override
    {
        // The import test's chooser holds a reference to a local of that test, so it is dropped
        // here, which also covers a test that an ASSERT ended early.
        SetScriptFileChooser(nullptr);
        plat::keystore::SetLocationForTesting("");
        ShellTestFixture::TearDown();
    }
};

// Walks the report's items in order and returns the first whose dynamic type is Item, skipping
// others. The loop condition tests the report pointer, so a null report gives nullptr just as a
// report without such an item does.
template <class Item>
Item* FirstItem(CReportTypeData* report)
{
    for (int i = 0; report && i < report->GetItemCount(); ++i)
        if (auto* item = dynamic_cast<Item*>(report->GetItem(i)))
            return item;
    return nullptr;
}

// The isotherm's quantities are followed from the sample through the script into a report frame,
// then into the interactive editor. The inner block destroys the sample, after the windows using
// it have closed and before ExitInstance runs.
TEST_F(ScriptReports, AnImportedScriptReportsTheIsothermFromTheEditorsReportsButton)
{
    auto app = std::make_unique<C7310ChemiApp>();
    ASSERT_TRUE(app->InitInstance());
    CMainFrameBase* frame = app->GetMainFrame();
    ASSERT_NE(frame, nullptr);
    {
        const std::string script = tmp.Path("isotherm.py");
        // The stream is a temporary, closed at the end of this statement, so the script is
        // completely on disk before the Add button imports it.
        std::ofstream(script, std::ios::binary)
            << "p, q = chem_isotherm()\n"
               "graph('Uptake', 'Pressure', 'Quantity').add('first', p, q)\n"
               "table('Points').addtable('Isotherm').addcolumn('P', p).addcolumn('Q', q)\n"
               "summary('Totals').add('Isotherm', ['points', 'largest'], [len(p), max(q)])\n";
        // Stands in for the user's choice of a file: it hands over the one script path and returns
        // true for accepted.
        SetScriptFileChooser([&](const CStr&, size_t, std::vector<CStr>& paths) {
            paths = {CStr::FromUtf8(script)};
            return true;
        });

        const CFileSpec sampleFile(CStr::FromUtf8(tmp.Path("scripted.smp")));
        std::unique_ptr<CChemStatSample> sample(dynamic_cast<CChemStatSample*>(NewChemStatSample(sampleFile, 4)));
        ASSERT_TRUE(sample && sample->IsOpen());
        CollectedData& data = *sample->GetData();
        data.SetAnalysisTemperature(35.0);
        for (int i = 0; i < 6; ++i) {
            // The pressures are 20, 60, 100, 140, 180 and 220, and the quantity p / (30 + p) rises
            // with them from 0.4 to 0.88. The last point therefore holds the largest quantity, and
            // the range picked further down has points on both sides.
            const double p = 20.0 + 40.0 * i;
            data.AddFirstIsothermPoint(p, p / (30 + p), int16_t(20 * (i + 1)), 0, 0);
        }
        // The seventh type of the start-up's list is the script report.
        auto* type = dynamic_cast<NStaticChemi::CUDRType*>(
            sample->GetReportOptions()->GetReportList().FindById(NStaticChemi::CUDRType::KindCode));
        ASSERT_NE(type, nullptr);

        // Its editor, in a window of its own.
        auto* container = new CContainer(type, false);
        ASSERT_TRUE(container->CreateFrame({0, 0, 820, 600}));
        plat::Application::ProcessPending();
        // It opens on the first configuration's interactive editor; its
        // options are the first view.
        EXPECT_NE(dynamic_cast<NStaticChemi::CUDRChemiInteractiveEdit*>(container->GetCurrentView()), nullptr);
        ASSERT_TRUE(container->SetViewMode(0));
        plat::Application::ProcessPending();
        // Fetched again after SetViewMode, because the current view is no longer the interactive
        // editor the window opened on.
        auto* editor = dynamic_cast<CUDREditor*>(container->GetCurrentView());
        ASSERT_NE(editor, nullptr);
        CMMButtonField* add = editor->GetScriptsPanel()->GetButton(CUDRScriptsSubEditor::AddId);
        ASSERT_TRUE(add->IsEnabled());
        add->FireEvent(add, EventClick, CUDRScriptsSubEditor::AddId);
        ASSERT_EQ(type->GetChemiState()->scripts->GetEntries().size(), 1u);
        CUDRScriptsCombo* chooser = editor->GetCombo(0);
        // One imported script makes two entries in the list; choosing index 1 is what turns the
        // configuration's flag to 1.
        ASSERT_EQ(chooser->GetCount(), 2);
        // The qualified name runs the base class's SetCurSel without virtual dispatch. OnReflect
        // then delivers the selection change by hand, as if the user had picked the entry.
        chooser->plat::ComboBox::SetCurSel(1);
        chooser->OnReflect(plat::Notify::SelChange);
        ASSERT_EQ(type->GetConfig(0).flag, 1);

        // The Reports button.
        CMMButtonField* reports = container->GetReportsButton();
        ASSERT_NE(reports, nullptr);
        reports->FireEvent(reports, EventClick, CContainer::ReportsButtonId);
        plat::Application::ProcessPending();
        ASSERT_EQ(frame->ReportFrames().size(), 1u);
        std::shared_ptr<CReportModel> model = frame->ReportFrames()[0]->GetModel();
        ASSERT_NE(model, nullptr);
        // One report each for the script's graph, table and summary calls, in the order the script
        // makes them.
        ASSERT_EQ(model->GetReportCount(), 3);
        const CStr prefix = type->GetTitlePrefix(0);
        EXPECT_EQ(model->GetReport(0)->GetTitle().Text(), (prefix + CStr(u"Uptake")).Text());
        EXPECT_EQ(model->GetReport(1)->GetTitle().Text(), (prefix + CStr(u"Points")).Text());
        EXPECT_EQ(model->GetReport(2)->GetTitle().Text(), (prefix + CStr(u"Totals")).Text());

        // The isotherm's numbers, as the report's own data give them.
        CADList list;
        auto* cad = new CAD(sample.get());
        ASSERT_EQ(data.FillCAD(*cad), CAD::Ok);
        list.Append(cad);
        std::vector<double> p, q, t;
        const CChemStatPressureRange all;
        // The expected quantities are read back through the report data and not taken from the
        // values typed in above, so both sides of the comparisons have gone through the program's
        // own calculation. Six values show that the two ranges cut nothing off.
        cad->GetIsothermColumns(p, q, t, 1008, CAD::FirstTable, all, all, 0);
        ASSERT_EQ(q.size(), 6u);

        CReportGraphData* graph = FirstItem<CReportGraphData>(model->GetReport(0));
        ASSERT_NE(graph, nullptr);
        ASSERT_EQ(graph->GetCurves().size(), 1u);
        // Binding 1 is the curve's quantity column, the q the script passed to add.
        const CDataSetColumn* ys = graph->GetCurves()[0]->GetBinding(1).column;
        ASSERT_NE(ys, nullptr);
        ASSERT_EQ(ys->GetCount(), 6);
        EXPECT_DOUBLE_EQ(ys->GetNumbers()[5], q[5]);

        CReportTableData* table = FirstItem<CReportTableData>(model->GetReport(1));
        ASSERT_NE(table, nullptr);
        ASSERT_EQ(table->GetColumnCount(), 2);
        // Column 1 is the script's Q, added after P; it must have one text for each of the six
        // points.
        EXPECT_EQ(table->GetColumnInfo(1)->column->GetTexts().size(), 6u);

        CReportTableData* summary = FirstItem<CReportTableData>(model->GetReport(2));
        ASSERT_NE(summary, nullptr);
        // The summary is searched cell by cell, so its column layout does not matter. A cell must
        // be exactly "6", the script's len(p); "16" would not count.
        bool countShown = false;
        for (int c = 0; c < summary->GetColumnCount(); ++c)
            for (const CStr& text : summary->GetColumnInfo(c)->column->GetTexts())
                countShown = countShown || text.Text() == u"6";
        EXPECT_TRUE(countShown);

        // The configuration's interactive editor, chosen in the sample
        // window's list of views: the script's graph with the isotherm's
        // numbers, a range picked on it stored in the configuration.
        const CReportListBase& reportList = sample->GetReportOptions()->GetReportList();
        // Counts the report items of the types listed ahead of the script report. If those had 2
        // and 3 items, item would be 5 and the view mode asked for below would be 7.
        int item = 0;
        for (uint16_t i = 0; i < reportList.GetCount() && reportList.GetAt(i) != type; ++i)
            item += reportList.GetAt(i)->GetReportItemCount();
        // (The window opens on the edit view, command 1102.)
        ASSERT_EQ(app->GetMenu()->FireEvent(frame, EventMenuCommand, 1102), 1);
        auto* window = new CContainer(sample.get(), false);
        ASSERT_TRUE(window->CreateFrame({0, 0, 1100, 760}));
        // Report items start at view mode 2, so 2 + item is the script report's first item, its
        // configuration 0.
        ASSERT_TRUE(window->SetViewMode(2 + item));
        plat::Application::ProcessPending();
        ASSERT_FALSE(window->Pages().empty());
        auto* interactive = dynamic_cast<NStaticChemi::CUDRChemiInteractiveEdit*>(window->Pages().back());
        ASSERT_NE(interactive, nullptr);
        EXPECT_EQ(interactive->GetIndex(), 0);
        // The marker is 1 while the interactive editor is open on this configuration; it is
        // checked again after the windows close.
        EXPECT_EQ(type->GetConfig(0).marker, 1);
        const CReportGraphData* shownGraph = interactive->GetGraphItem(0);
        ASSERT_NE(shownGraph, nullptr);
        ASSERT_EQ(shownGraph->GetCurves().size(), 1u);
        EXPECT_EQ(shownGraph->GetCurves()[0]->GetBinding(1).column->GetNumbers(), q);
        // OnRangeChanged takes pressures in the displayed unit while the configuration stores
        // internal ones. Converting 50 and 150 first keeps the test independent of the unit, and
        // the tolerance below allows for rounding on the way back.
        const double from = DPressureAbs().GetFormatter()->FromInternal(50);
        const double to = DPressureAbs().GetFormatter()->FromInternal(150);
        interactive->OnRangeChanged(0, true, from, to);
        EXPECT_NEAR(type->GetConfig(0).range.GetFrom(), 50, 1e-6);
        EXPECT_NEAR(type->GetConfig(0).range.GetTo(), 150, 1e-6);
        // 60, 100 and 140 lie inside.
        EXPECT_EQ(shownGraph->GetCurves()[0]->GetBinding(1).column->GetNumbers().size(), 3u);

        // Both containers work on the sample or on a report type inside it, so they must close
        // while the sample still exists.
        frame->CloseAllWindows(0);
        plat::Application::ProcessPending();
        // Closed with the other windows, the editor left no run marks.
        EXPECT_EQ(type->GetConfig(0).marker, 0);
        EXPECT_FALSE(type->IsRunningInteractively());
    }
    app->ExitInstance();
}

// A kernel file of the program folder's kernels folder, as a DFT model
// chooser of a script offers and reads it. Start-up reads no kernel: the
// folder is read when the models are first consulted, so a kernel put there
// after start-up is offered.
TEST_F(ScriptReports, TheKernelFolderFillsTheModelsOfTheScriptsModelChoosers)
{
    // The folder exists before start-up but is still empty then; the kernel file is written only
    // after InitInstance.
    std::filesystem::create_directories(tmp.Path("kernels"));
    auto app = std::make_unique<C7310ChemiApp>();
    ASSERT_TRUE(app->InitInstance());
    {
        // The fields must be written in exactly the order the reader expects. The enclosing block
        // closes the stream, so the file is complete before the models are consulted.
        std::ofstream kernel(tmp.Path("kernels/n2.ker"), std::ios::binary);
        kernel.put(2);
        for (uint16_t header : {0, 0, 0})
            NBinary::Put<uint16_t>(kernel, header);
        NBinary::PutDouble(kernel, 77.35);
        // The first text comes back as the model's Gas, the second as its Identifier.
        for (const char16_t* text : {u"N2", u"N2 slit", u"", u""})
            CStr(text).Write(kernel);
        NBinary::PutDouble(kernel, 0.5);
        // Each list is preceded by its length: 2 for the pressures 0.1 and 0.2, then 1 for the
        // single width 7.0.
        NBinary::Put<uint32_t>(kernel, 2);
        for (double p : {0.1, 0.2})
            NBinary::PutDouble(kernel, p);
        NBinary::Put<uint32_t>(kernel, 1);
        NBinary::PutDouble(kernel, 7.0);
        // The kernel's size, 2 rows by 1 column, matches the two pressures and one width. Its
        // values follow row by row, so 3.0 is At(0, 0) and 4.0 is At(1, 0).
        NBinary::Put<uint32_t>(kernel, 2);
        NBinary::Put<uint32_t>(kernel, 1);
        for (double v : {3.0, 4.0})
            NBinary::PutDouble(kernel, v);
    }
    ASSERT_EQ(KernelFolder(), CStr::FromUtf8(tmp.Path("kernels/")));
    ASSERT_EQ(CDFTModelList::Instance().GetCount(), 1);
    EXPECT_TRUE(NStaticChemi::CUDRType::HasInteractiveOpener());
    {
        // Declared before the chooser that is built on it, so it is destroyed after the chooser.
        CUDRControlSet set;
        CUDRDFTModel chooser(set, CStr(u"d"), 2586, 2575);
        // The name differs in case from the file's "N2 slit". OnModelSpecChanged must still find
        // the model, put the stored spelling and gas into the specification and load the kernel's
        // numbers into the chooser.
        chooser.model.Set(0, 0, 0, 0, CStr(), CStr(u"n2 SLIT"));
        chooser.OnModelSpecChanged();
        EXPECT_EQ(chooser.model.Identifier, CStr(u"N2 slit"));
        EXPECT_EQ(chooser.model.Gas, CStr(u"N2"));
        EXPECT_EQ(chooser.rhoMin, 0.5);
        EXPECT_EQ(chooser.pressures, (std::vector<double>{0.1, 0.2}));
        EXPECT_EQ(chooser.widths, (std::vector<double>{7.0}));
        ASSERT_EQ(chooser.kernel.GetRows(), 2u);
        EXPECT_EQ(chooser.kernel.At(1, 0), 4.0);
    }
    // ExitInstance empties the model list and takes away the interactive opener, so neither
    // carries over into the next test in the same process.
    app->ExitInstance();
    EXPECT_EQ(CDFTModelList::Instance().GetCount(), 0);
    EXPECT_FALSE(NStaticChemi::CUDRType::HasInteractiveOpener());
}

} // namespace script_reports_startup_test
