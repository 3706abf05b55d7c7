// The running program reports heats of adsorption: command 1179 of the main
// menu opens the heat-of-adsorption dialog on the set-up of its state file
// (two demo samples measured at 35 and 60 °C), and its run button reports
// the heat of their isostere, which the state file then keeps.

#include "app/tests/ShellTestFixture.h"

#include <fstream>
#include <sstream>

#include "app/C7310ChemiApp.h"
#include "services/CDefaults.h"
#include "app/CMainFrameBase.h"
#include "chemisorption/editors/CHOAReportEditorChemStat.h"
#include "chemisorption/documents/CChemStatSample.h"
#include "chemisorption/documents/CollectedData.h"
#include "files/CFileManager.h"
#include "files/CFileSelectorInfo.h"
#include "files/CFileSubsystem.h"
#include "forms/CEventServer.h"
#include "platform/app/Application.h"
#include "platform/window/Controls.h"
#include "platform/window/Dialog.h"
#include "reports/CReportModel.h"
#include "reports/CReportTableData.h"
#include "reports/CReportTypeData.h"
#include "reports/OpenReportFrame.h"

namespace hoa_startup_test {

struct HeatOfAdsorption : ShellTestFixture {
    void TearDown() override
    {
        plat::Dialog::SetModalHook(nullptr);
        GetOpenReportFrameObserver() = nullptr;
        ShellTestFixture::TearDown();
    }
};

// A demo sample of the running program at a temperature (°C), its first
// isotherm P = scale x V.
std::string DemoSample(const std::string& folder, const std::string& name, double celsius, double scale)
{
    const std::string path = folder + name;
    CChemStatSample sample(&CFileSubsystem::Get()->GetFileManager(), CFileSpec(CStr::FromUtf8(path)), 4);
    sample.FinishConstruction(true);
    for (double dosed : {0.5, 1.0, 2.0, 3.0})
        sample.GetData()->AddFirstIsothermPoint(scale * dosed, dosed, 0, 0, 0);
    sample.GetData()->SetAnalysisTemperature(celsius);
    EXPECT_TRUE(sample.WriteTo(CFileSpec()));
    return path;
}

TEST_F(HeatOfAdsorption, Command1179OpensTheDialogWhoseRunButtonReportsTheHeats)
{
    auto app = std::make_unique<C7310ChemiApp>();
    ASSERT_TRUE(app->InitInstance());
    CMainFrameBase* frame = app->GetMainFrame();
    std::string samples = CFileSubsystem::GetDirectoryInfo(CFileSubsystem::Samples).folder.GetFolderPath().ToUtf8();
    if (!samples.empty() && samples.back() != '/')
        samples += '/';
    const std::string cold = DemoSample(samples, "HOA-35.SMP", 35, 10);
    const std::string warm = DemoSample(samples, "HOA-60.SMP", 60, 30);
    // The set-up the dialog remembers: one quantity used by both samples,
    // the first isotherms chosen.
    const std::string state = CHOAReportEditor::StateFile().GetFullPath().ToUtf8();
    ASSERT_FALSE(state.empty());
    std::ofstream(state) << "1\n1\n2\n" << cold << "\n308.15 1\n" << warm
                         << "\n333.15 1\n1\nHOA\n0 1 1\nlogo\n1 1 1\n1 0\n0 0 0\n1 0 ";

    std::shared_ptr<CReportModel> reported;
    GetOpenReportFrameObserver() = [&](const std::shared_ptr<CReportModel>& model, const CReportDest*,
                                       const CFileSpec&) { reported = model; };
    bool opened = false;
    plat::Dialog::SetModalHook([&](plat::Dialog& d) {
        auto* dialog = dynamic_cast<CHOAReportEditorChemStat*>(&d);
        if (!dialog || opened)
            return;
        opened = true;
        EXPECT_EQ(dialog->Tables().files.size(), 2u);
        EXPECT_TRUE(dialog->IsIsothermChoiceShown());
        auto* run = dynamic_cast<plat::Button*>(dialog->GetDlgItem(int(CHOAReportEditor::RunButton)));
        ASSERT_NE(run, nullptr);
        run->Click();
        plat::Application::ProcessPending();
        if (dialog->IsCreated() && !reported)
            dialog->OnCancel();
    });
    EXPECT_EQ(app->GetMenu()->FireEvent(frame, EventMenuCommand, CHOAReportEditorChemStat::MenuCommand), 1);
    plat::Dialog::SetModalHook(nullptr);
    ASSERT_TRUE(opened);
    ASSERT_TRUE(reported) << (boxes.empty() ? std::string() : CStr(boxes.back()).ToUtf8());
    ASSERT_GE(reported->GetReportCount(), 1);
    CReportTableData* table = nullptr;
    for (int i = 0; i < reported->GetReport(0)->GetItemCount() && !table; ++i)
        table = dynamic_cast<CReportTableData*>(reported->GetReport(0)->GetItem(i));
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->GetColumnInfo(3)->column->GetNumbers().size(), 1u);
    EXPECT_GT(table->GetColumnInfo(3)->column->GetNumbers()[0], 1.0); // kJ/mol
    // The state file kept the run's set-up.
    std::ifstream in(state);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("HOA-60.SMP"), std::string::npos);
    app->ExitInstance();
}

} // namespace hoa_startup_test
