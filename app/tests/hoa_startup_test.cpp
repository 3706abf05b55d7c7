// The running program reports heats of adsorption: command 1179 of the main
// menu opens the heat-of-adsorption dialog on the set-up of its state file
// (two demo samples measured at 35 and 60 °C), and its run button reports
// the heat of their isostere, which the state file then keeps.

#include "app/tests/ShellTestFixture.h"
#include "app/tests/UnitsChoice.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>

#include "app/C7310ChemiApp.h"
#include "services/CDefaults.h"
#include "app/CMainFrameBase.h"
#include "chemisorption/editors/CHOAReportEditorChemStat.h"
#include "chemisorption/documents/CChemStatSample.h"
#include "chemisorption/documents/CollectedData.h"
#include "chemisorption/tests/HOARelation.h"
#include "files/CFileManager.h"
#include "files/CFileSelectorInfo.h"
#include "files/CFileSubsystem.h"
#include "forms/CEventServer.h"
#include "platform/app/Application.h"
#include "platform/filedialog/FileDialog.h"
#include "platform/window/Controls.h"
#include "platform/window/Dialog.h"
#include "reports/CDataSetColumn.h"
#include "reports/CReportGraphData.h"
#include "reports/CReportModel.h"
#include "reports/CRSGraphCurveData.h"
#include "reports/CReportTableData.h"
#include "reports/CReportTypeData.h"
#include "reports/OpenReportFrame.h"

namespace hoa_startup_test {

struct HeatOfAdsorption : ShellTestFixture {
    std::unique_ptr<C7310ChemiApp> app;
    CMainFrameBase* frame = nullptr;
    std::string samples; // the samples' folder, ending in "/"

    void TearDown() override
    {
        plat::Dialog::SetModalHook(nullptr);
        plat::FileDialog::SetShowHook(nullptr);
        GetOpenReportFrameObserver() = nullptr;
        if (app)
            app->ExitInstance();
        app.reset();
        ShellTestFixture::TearDown();
    }
    std::shared_ptr<CReportModel> reported; // the report a run opened

    // Command 1179 opens the dialog, in which body acts; the dialog is
    // cancelled when it is still open and reported nothing. True when it opened.
    bool RunDialog(const std::function<void(CHOAReportEditorChemStat&)>& body)
    {
        GetOpenReportFrameObserver() = [this](const std::shared_ptr<CReportModel>& model, const CReportDest*,
                                              const CFileSpec&) { reported = model; };
        bool opened = false;
        plat::Dialog::SetModalHook([&](plat::Dialog& d) {
            auto* dialog = dynamic_cast<CHOAReportEditorChemStat*>(&d);
            if (!dialog || opened)
                return;
            opened = true;
            body(*dialog);
            if (dialog->IsCreated() && !reported)
                dialog->OnCancel();
        });
        EXPECT_EQ(app->GetMenu()->FireEvent(frame, EventMenuCommand, CHOAReportEditorChemStat::MenuCommand), 1);
        plat::Dialog::SetModalHook(nullptr);
        return opened;
    }
    // A button of the dialog clicked, and what it started done.
    static void Press(CHOAReportEditorChemStat& dialog, CHOAReportEditor::Control id)
    {
        auto* button = dynamic_cast<plat::Button*>(dialog.GetDlgItem(int(id)));
        ASSERT_NE(button, nullptr) << int(id);
        button->Click();
        plat::Application::ProcessPending();
    }

    // Starts the program and finds its samples' folder.
    void StartProgram()
    {
        app = std::make_unique<C7310ChemiApp>();
        ASSERT_TRUE(app->InitInstance());
        frame = app->GetMainFrame();
        samples = CFileSubsystem::GetDirectoryInfo(CFileSubsystem::Samples).folder.GetFolderPath().ToUtf8();
        if (!samples.empty() && samples.back() != '/')
            samples += '/';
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
    StartProgram();
    const std::string cold = DemoSample(samples, "HOA-35.SMP", 35, 10);
    const std::string warm = DemoSample(samples, "HOA-60.SMP", 60, 30);
    // The set-up the dialog remembers: one quantity used by both samples,
    // the first isotherms chosen.
    const std::string state = CHOAReportEditor::StateFile().GetFullPath().ToUtf8();
    ASSERT_FALSE(state.empty());
    std::ofstream(state) << "1\n1\n2\n" << cold << "\n308.15 1\n" << warm
                         << "\n333.15 1\n1\nHOA\n0 1 1\nlogo\n1 1 1\n1 0\n0 0 0\n1 0 ";

    const bool opened = RunDialog([](CHOAReportEditorChemStat& dialog) {
        EXPECT_EQ(dialog.Tables().files.size(), 2u);
        EXPECT_TRUE(dialog.IsIsothermChoiceShown());
        Press(dialog, CHOAReportEditor::RunButton);
    });
    ASSERT_TRUE(opened);
    ASSERT_TRUE(reported) << (boxes.empty() ? std::string() : CStr(boxes.back()).ToUtf8());
    ASSERT_GE(reported->GetReportCount(), 1);
    CReportTableData* table = nullptr;
    for (int i = 0; i < reported->GetReport(0)->GetItemCount() && !table; ++i)
        table = dynamic_cast<CReportTableData*>(reported->GetReport(0)->GetItem(i));
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->GetColumnInfo(3)->column->GetNumbers().size(), 1u);
    EXPECT_GT(table->GetColumnInfo(3)->column->GetNumbers()[0], 1.0); // kJ/mol
    // Shown on screen, the report is made again of the same set-up (the
    // dialog gone) when Options > Units changes: its isosteres' axis then
    // names the pressure unit chosen.
    auto axisTitles = [](const CReportModel& model) {
        std::string titles;
        for (int r = 0; r < model.GetReportCount(); ++r)
            for (int i = 0; i < model.GetReport(r)->GetItemCount(); ++i)
                if (auto* graph = dynamic_cast<CReportGraphData*>(model.GetReport(r)->GetItem(i)))
                    for (const auto& axis : graph->GetAxes())
                        titles += axis.axis->m_title.ToUtf8() + "|";
        return titles;
    };
    EXPECT_NE(axisTitles(*reported).find("ln P (mmHg)"), std::string::npos) << axisTitles(*reported);
    ASSERT_TRUE(reported->GetRemake());
    {
        UnitsKept kept;
        GetBaseUnits().SetCurrentUnit(GasPressure_T::Instance(), 32); // kPa
        const std::shared_ptr<CReportModel> again = reported->GetRemake()();
        ASSERT_NE(again, nullptr);
        EXPECT_NE(axisTitles(*again).find("ln P (kPa)"), std::string::npos) << axisTitles(*again);
        EXPECT_EQ(again->GetReportCount(), reported->GetReportCount());
    }
    // The state file kept the run's set-up.
    std::ifstream in(state);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("HOA-60.SMP"), std::string::npos);
}

// Add... opens the program's file dialog on the samples of the data folder:
// they are listed under their own type, a typed name and a choice of listed
// ones are taken, and the run reports the heat of the isostere they make.
// A run with no sample says that none was chosen.
TEST_F(HeatOfAdsorption, AddListsTheSamplesOfTheDataFolderAndTheirIsostereGivesTheHeat)
{
    namespace r = hoa_relation;
    StartProgram();
    const double celsius[] = {35, 60, 85};
    for (double c : celsius)
        r::WriteChemiSample(CFileSubsystem::Get()->GetFileManager(),
                            CFileSpec(CStr::FromUtf8(samples + "HOA-" + std::to_string(int(c)) + ".SMP")), c);
    // A set-up of one quantity, q0, and no sample yet.
    const std::string state = CHOAReportEditor::StateFile().GetFullPath().ToUtf8();
    ASSERT_FALSE(state.empty());
    std::ofstream(state) << "1\n" << r::kQuantity << "\n0\n1\nHOA\n0 1 1\nlogo\n1 1 1\n1 0\n0 0 0\n1 0 ";

    // What each showing of the file dialog listed and offered.
    std::vector<std::vector<std::u16string>> listed, types;
    std::vector<std::u16string> named;
    int showing = 0;
    plat::FileDialog::SetShowHook([&](plat::FileDialog& d) {
        d.WaitForListing();
        listed.push_back(d.ListedNames());
        types.push_back(d.ShownTypeNames());
        named.push_back(d.GetFileName());
        if (showing++ == 0) {
            d.TypeFileName(u"HOA-85.SMP"); // typed, then Enter
            d.PressOk();
        } else {
            d.SelectNames({u"HOA-60.SMP", u"HOA-35.SMP", u"HOA-85.SMP"});
            d.PressOk();
        }
    });
    std::vector<std::vector<CStr>> files;
    std::vector<std::u16string> noSample;
    const bool opened = RunDialog([&](CHOAReportEditorChemStat& dialog) {
        ASSERT_TRUE(dialog.Tables().files.empty());
        boxes.clear();
        Press(dialog, CHOAReportEditor::RunButton);
        noSample = boxes;
        ASSERT_FALSE(reported);
        Press(dialog, CHOAReportEditor::AddButton);
        files.push_back(dialog.Tables().files);
        Press(dialog, CHOAReportEditor::AddButton);
        files.push_back(dialog.Tables().files);
        boxes.clear();
        Press(dialog, CHOAReportEditor::RunButton);
    });
    plat::FileDialog::SetShowHook(nullptr);
    ASSERT_TRUE(opened);
    ASSERT_EQ(noSample.size(), 1u);
    EXPECT_EQ(noSample[0], CStr(CHOAReport::TextNoSample).Text());

    // The dialog lists the samples under the samples' type, and proposes no
    // name of another type.
    ASSERT_EQ(listed.size(), 2u);
    for (size_t i = 0; i < listed.size(); ++i) {
        for (const char16_t* name : {u"HOA-35.SMP", u"HOA-60.SMP", u"HOA-85.SMP"})
            EXPECT_NE(std::find(listed[i].begin(), listed[i].end(), name), listed[i].end())
                << CStr(name).ToUtf8() << " showing " << i;
        ASSERT_FALSE(types[i].empty());
        EXPECT_NE(CStr(types[i][0]).ToUtf8().find("SMP"), std::string::npos) << CStr(types[i][0]).ToUtf8();
        EXPECT_TRUE(named[i].empty()) << CStr(named[i]).ToUtf8();
    }
    // The typed name, then the two others: listed by temperature.
    ASSERT_EQ(files.size(), 2u);
    ASSERT_EQ(files[0].size(), 1u);
    EXPECT_EQ(files[0][0].ToUtf8(), samples + "HOA-85.SMP");
    ASSERT_EQ(files[1].size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(files[1][i].ToUtf8(), samples + "HOA-" + std::to_string(int(celsius[i])) + ".SMP") << i;

    // The report: the isostere of q0 through the three samples, and its heat.
    ASSERT_TRUE(reported) << (boxes.empty() ? std::string() : CStr(boxes.back()).ToUtf8());
    EXPECT_TRUE(boxes.empty()) << CStr(boxes.front()).ToUtf8();
    CReportTableData* table = nullptr;
    for (int i = 0; i < reported->GetReport(0)->GetItemCount() && !table; ++i)
        table = dynamic_cast<CReportTableData*>(reported->GetReport(0)->GetItem(i));
    ASSERT_NE(table, nullptr);
    const std::vector<double>& heats = table->GetColumnInfo(3)->column->GetNumbers();
    ASSERT_EQ(heats.size(), 1u);
    std::vector<double> kelvin;
    for (double c : celsius)
        kelvin.push_back(r::ChemiKelvin(c));
    EXPECT_NEAR(heats[0], r::kHeat, r::HeatTolerance(kelvin, r::kQuantity));
    CReportGraphData* isosteres = nullptr;
    for (int k = 0; k < reported->GetReportCount() && !isosteres; ++k)
        if (reported->GetReport(k)->GetTitle().Text() == CStr(CHOAReport::TextIsostereGraph).Text())
            for (int i = 0; i < reported->GetReport(k)->GetItemCount() && !isosteres; ++i)
                isosteres = dynamic_cast<CReportGraphData*>(reported->GetReport(k)->GetItem(i));
    ASSERT_NE(isosteres, nullptr);
    ASSERT_EQ(isosteres->GetCurves().size(), 1u);
    const CDataSetColumn* x = isosteres->GetCurves()[0]->GetBinding(0).column;
    ASSERT_NE(x, nullptr);
    ASSERT_EQ(x->GetNumbers().size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(x->GetNumbers()[i], 1 / kelvin[i], 1e-9) << i;
}

} // namespace hoa_startup_test
