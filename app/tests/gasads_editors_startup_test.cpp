// The running program sets the gas-adsorption pages at start-up: a
// conditions file opens its conditions page, and the target-pressure page of
// a new chemisorption sample edits its targets on the target-pressure grid;
// a tube file opens the tube page.

#include "app/tests/ShellTestFixture.h"
#include "app/tests/SampleWindow.h"

#include "app/C7310ChemiApp.h"
#include "app/CMainFrameBase.h"
#include "chemisorption/conditions/CAnalysisConditions.h"
#include "chemisorption/editors/CAnalysisConditionsEditor.h"
#include "chemisorption/documents/CChemStatSample.h"
#include "adsorptives/CPressureTableBase.h"
#include "files/CFileManager.h"
#include "forms/CContainer.h"
#include "gasads/conditions/CGasAdsAnalysisCond.h"
#include "gasads/editors/CGasAdsAnalysisCondEditor.h"
#include "adsorptives/CPTable.h"
#include "adsorptives/CPressureData.h"
#include "gasads/documents/CSampleTube.h"
#include "gasads/editors/CSampleTubeEditor.h"
#include "platform/app/Application.h"

namespace gasads_editors_startup_test {

using GasAdsEditors = ShellTestFixture;

TEST_F(GasAdsEditors, AConditionsFileOpensItsPageAndTheChemisorptionTargetsUseTheGrid)
{
    auto app = std::make_unique<C7310ChemiApp>();
    ASSERT_TRUE(app->InitInstance());
    CMainFrameBase* frame = app->GetMainFrame();

    // A new chemisorption sample: its conditions page appends 0.3 after 0.1 and 0.2.
    ASSERT_EQ(app->GetMenu()->FireEvent(frame, EventMenuCommand, 1102), 1);
    CContainer* window = NewSampleWindow(*frame); // File > New sample
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(app->GetMenu()->FireEvent(frame, EventMenuCommand, 1183), 1);
    ASSERT_TRUE(window->SetViewMode(1));
    CAnalysisConditionsEditor* conditions = nullptr;
    for (Editor* page : window->Pages())
        if (auto* c = dynamic_cast<CAnalysisConditionsEditor*>(page))
            conditions = c;
    ASSERT_NE(conditions, nullptr);
    CPTable* grid = conditions->GetGrid();
    ASSERT_NE(grid, nullptr);
    auto* sample = dynamic_cast<CChemStatSample*>(window->GetSubset());
    CPressureTableBase& targets = sample->GetConditions()->GetTargets();
    while (targets.GetCount() > 0)
        targets.RemoveAt(uint16_t(targets.GetCount() - 1));
    for (double p : {0.1, 0.2}) {
        CPressureData row;
        row.m_values[1] = p;
        targets.Append(row);
    }
    grid->Rebuild();
    ASSERT_TRUE(grid->AppendRow());
    ASSERT_EQ(targets.GetCount(), 3);
    EXPECT_NEAR(targets.GetAt(2).m_values[1], 0.3, 1e-12);
    EXPECT_NEAR(targets.GetAt(2).m_startPressure, 0.2, 1e-12);
    window->SetModified(false);

    // A conditions file of its own opens the page the start-up set (the
    // window owns the conditions and goes with the program).
    auto* file = new CGasAdsAnalysisCond(CFileManager::GetApp(), CFileSpec(CStr::FromUtf8(tmp.Path("c.ANC"))), 4);
    ASSERT_TRUE(file->IsOpen());
    auto* container = new CContainer(file, true);
    container->SetViewMode(1);
    ASSERT_TRUE(container->CreateFrame({0, 0, 700, 500}));
    plat::Application::ProcessPending();
    EXPECT_NE(dynamic_cast<CPTAnalysisCondEditor*>(container->GetCurrentView()), nullptr);
    // So does a tube file.
    auto* tube = new CSampleTube(CFileManager::GetApp(), CFileSpec(CStr::FromUtf8(tmp.Path("t.STB"))), 4);
    ASSERT_TRUE(tube->IsOpen());
    auto* tubeWindow = new CContainer(tube, true);
    tubeWindow->SetViewMode(1);
    ASSERT_TRUE(tubeWindow->CreateFrame({0, 0, 600, 400}));
    plat::Application::ProcessPending();
    EXPECT_NE(dynamic_cast<CSampleTubeEditor*>(tubeWindow->GetCurrentView()), nullptr);
    tubeWindow->SetModified(false);
    EXPECT_TRUE(tubeWindow->Close());
    container->SetModified(false);
    EXPECT_TRUE(container->Close());
    EXPECT_TRUE(window->Close());
    plat::Application::ProcessPending();
    EXPECT_TRUE(frame->DocumentWindows().empty());
    app->ExitInstance();
}

} // namespace gasads_editors_startup_test
