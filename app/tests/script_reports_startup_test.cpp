// The running program reports a chemisorption sample through a script of
// its own: the script report type of the start-up's report list, opened in
// its editor, imports a script file that draws, tabulates and summarises
// the isotherm, a configuration chooses it, and the editor's Reports button
// opens a report frame with the script's graph, table and summary holding
// the isotherm's numbers.

#include "app/tests/ShellTestFixture.h"

#include <fstream>

#include "app/C7310ChemiApp.h"
#include "app/CMainFrameBase.h"
#include "chemisorption/CAD.h"
#include "chemisorption/CChemStatReportOptions.h"
#include "chemisorption/CChemStatSample.h"
#include "chemisorption/CollectedData.h"
#include "forms/CContainer.h"
#include "forms/CMMButtonField.h"
#include "platform/app/Application.h"
#include "platform/os/KeyStore.h"
#include "reports/CDataSetColumn.h"
#include "reports/CReportFrame.h"
#include "reports/CReportGraphData.h"
#include "reports/CReportModel.h"
#include "reports/CReportTableData.h"
#include "reports/CReportTypeData.h"
#include "samples/CReportListBase.h"
#include "userreports/CUDREditor.h"
#include "userreports/CUDRScriptsCombo.h"
#include "userreports/CUDRScriptsSubEditor.h"
#include "userreports/CUDRType.h"

namespace script_reports_startup_test {

struct ScriptReports : ShellTestFixture {
    void SetUp() override
    {
        ShellTestFixture::SetUp();
        plat::keystore::SetLocationForTesting(tmp.Path("keys"));
    }
    void TearDown() override
    {
        SetScriptFileChooser(nullptr);
        plat::keystore::SetLocationForTesting("");
        ShellTestFixture::TearDown();
    }
};

template <class Item>
Item* FirstItem(CReportTypeData* report)
{
    for (int i = 0; report && i < report->GetItemCount(); ++i)
        if (auto* item = dynamic_cast<Item*>(report->GetItem(i)))
            return item;
    return nullptr;
}

TEST_F(ScriptReports, AnImportedScriptReportsTheIsothermFromTheEditorsReportsButton)
{
    auto app = std::make_unique<C7310ChemiApp>();
    ASSERT_TRUE(app->InitInstance());
    CMainFrameBase* frame = app->GetMainFrame();
    ASSERT_NE(frame, nullptr);
    {
        const std::string script = tmp.Path("isotherm.py");
        std::ofstream(script, std::ios::binary)
            << "p, q = chem_isotherm()\n"
               "graph('Uptake', 'Pressure', 'Quantity').add('first', p, q)\n"
               "table('Points').addtable('Isotherm').addcolumn('P', p).addcolumn('Q', q)\n"
               "summary('Totals').add('Isotherm', ['points', 'largest'], [len(p), max(q)])\n";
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
        auto* editor = dynamic_cast<CUDREditor*>(container->GetCurrentView());
        ASSERT_NE(editor, nullptr);
        CMMButtonField* add = editor->GetScriptsPanel()->GetButton(CUDRScriptsSubEditor::AddId);
        ASSERT_TRUE(add->IsEnabled());
        add->FireEvent(add, EventClick, CUDRScriptsSubEditor::AddId);
        ASSERT_EQ(type->GetChemiState()->scripts->GetEntries().size(), 1u);
        CUDRScriptsCombo* chooser = editor->GetCombo(0);
        ASSERT_EQ(chooser->GetCount(), 2);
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
        cad->GetIsothermColumns(p, q, t, 1008, CAD::FirstTable, all, all, 0);
        ASSERT_EQ(q.size(), 6u);

        CReportGraphData* graph = FirstItem<CReportGraphData>(model->GetReport(0));
        ASSERT_NE(graph, nullptr);
        ASSERT_EQ(graph->GetCurves().size(), 1u);
        const CDataSetColumn* ys = graph->GetCurves()[0]->GetBinding(1).column;
        ASSERT_NE(ys, nullptr);
        ASSERT_EQ(ys->GetCount(), 6);
        EXPECT_DOUBLE_EQ(ys->GetNumbers()[5], q[5]);

        CReportTableData* table = FirstItem<CReportTableData>(model->GetReport(1));
        ASSERT_NE(table, nullptr);
        ASSERT_EQ(table->GetColumnCount(), 2);
        EXPECT_EQ(table->GetColumnInfo(1)->column->GetTexts().size(), 6u);

        CReportTableData* summary = FirstItem<CReportTableData>(model->GetReport(2));
        ASSERT_NE(summary, nullptr);
        bool countShown = false;
        for (int c = 0; c < summary->GetColumnCount(); ++c)
            for (const CStr& text : summary->GetColumnInfo(c)->column->GetTexts())
                countShown = countShown || text.Text() == u"6";
        EXPECT_TRUE(countShown);

        frame->CloseAllWindows(0);
        plat::Application::ProcessPending();
    }
    app->ExitInstance();
}

} // namespace script_reports_startup_test
