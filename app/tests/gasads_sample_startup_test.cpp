// The running program knows the gas-adsorption sample and method
// documents from its start: a gas-adsorption sample file opens as such a
// sample (every member read, the degas conditions the real ones), and a
// gas-adsorption method file as a method.

#include "app/tests/ShellTestFixture.h"

#include "app/C7310ChemiApp.h"
#include "app/CMainFrameBase.h"
#include "files/CFileSubsystem.h"
#include "forms/CContainer.h"
#include "files/CFileManager.h"
#include "files/CSubsetFile.h"
#include "files/CCoordSubset.h"
#include "gasads/conditions/CDegasCond.h"
#include "gasads/documents/CGasAdsSample.h"
#include "gasads/documents/CSampleTube.h"
#include "platform/app/Application.h"

#include <filesystem>

namespace gasads_sample_startup_test {

using GasAdsSampleStartup = ShellTestFixture;

// Each object that touches the file is destroyed before the next one opens it, so the values
// compared at the end can only have come from the disk.
TEST_F(GasAdsSampleStartup, GasAdsorptionSampleAndMethodFilesOpenAsTheirDocuments)
{
    auto app = std::make_unique<C7310ChemiApp>();
    ASSERT_TRUE(app->InitInstance());
    const CFileSpec file(CStr::FromUtf8(tmp.Path("data/gas.SMP")));
    {
        // The block's end destroys this sample, which lets the file be opened afresh below.
        std::unique_ptr<CCoordSubset> made(CreateSubsetById(CGasAdsSample::SampleId, file, 4, true));
        auto* sample = dynamic_cast<CGasAdsSample*>(made.get());
        ASSERT_NE(sample, nullptr);
        ASSERT_TRUE(sample->IsOpen());
        sample->GetDegasConditions()->m_description = CStr(u"250 C overnight");
        sample->GetSampleTube()->GetData().name = CStr(u"12 mm");
        // An empty file spec makes the sample write to its own file, the one that OpenMainSubset
        // then reads.
        ASSERT_TRUE(sample->WriteTo(CFileSpec()));
    }
    // The file names the sample as its main subset.
    std::unique_ptr<CCoordSubset> opened(OpenMainSubset(file, 3, true));
    // OpenMainSubset is given no id, so the cast succeeds only if the type was worked out from the
    // file itself.
    auto* sample = dynamic_cast<CGasAdsSample*>(opened.get());
    ASSERT_NE(sample, nullptr);
    EXPECT_EQ(sample->GetDegasConditions()->m_description.ToUtf8(), "250 C overnight");
    EXPECT_EQ(sample->GetSampleTube()->GetData().name.ToUtf8(), "12 mm");
    opened.reset();
    {
        // The degas conditions are opened here as a subset on their own, without the sample around
        // them, to read the version stored with them.
        CDegasCond degas(CFileManager::GetApp(), file, 3);
        EXPECT_EQ(degas.GetStoredVersion(), CDegasCond::CurrentVersion);
    }

    const CFileSpec methodFile(CStr::FromUtf8(tmp.Path("data/gas.MTH")));
    std::unique_ptr<CCoordSubset> method(CreateSubsetById(CGasAdsSample::MethodId, methodFile, 4, true));
    ASSERT_NE(dynamic_cast<CGasAdsMethod*>(method.get()), nullptr);
    ASSERT_TRUE(method->WriteTo(CFileSpec()));
    method.reset();
    std::unique_ptr<CCoordSubset> reopened(OpenMainSubset(methodFile, 3, true));
    EXPECT_NE(dynamic_cast<CGasAdsMethod*>(reopened.get()), nullptr);
    EXPECT_TRUE(boxes.empty());
    // ExitInstance is called by hand, before the locals go out of scope, so the document has to be
    // released here first.
    reopened.reset();
    app->ExitInstance();
}

TEST_F(GasAdsSampleStartup, AnAlphaSFileIsRefusedWhileAChemisorptionSampleWindowIsActive)
{
    auto app = std::make_unique<C7310ChemiApp>();
    ASSERT_TRUE(app->InitInstance());
    const CFileSpec file(CStr::FromUtf8(tmp.Path("data/alpha.SMP")));
    std::unique_ptr<CCoordSubset> made(CreateSubsetById(CGasAdsSample::SampleId, file, 4, true));
    auto* sample = dynamic_cast<CGasAdsSample*>(made.get());
    ASSERT_NE(sample, nullptr);
    CGasCollPressTable& points = sample->GetCollectedData()->GetPressureTable();
    int16_t minute = 0;
    // The pressures are fractions of 760: 0.1 gives 76 and 0.6 gives 456.
    for (double r : {0.1, 0.2, 0.4, 0.6}) {
        CPressureData row;
        row.m_values[0] = row.m_values[3] = r * 760.0;
        row.m_values[2] = 1.0;
        row.m_kind = minute++;
        points.GetTable().Append(row);
    }
    // The count must equal the number of rows appended above; change it together with the list.
    points.SetAdsorptionPoints(4);
    const CFileSpec target(CStr::FromUtf8(tmp.Path("data/alpha.ALS")));
    // No window at all, then a new chemisorption sample's window (File > New sample).
    EXPECT_FALSE(sample->MakeDerivedFile(target));
    if (!CFileSubsystem::Get()->AlwaysOpenEditView())
        app->GetMenu()->FireEvent(app->GetMainFrame(), EventMenuCommand, 1102);
    app->GetMainFrame()->OnCommand(1293, 0, nullptr);
    plat::Application::ProcessPending();
    // Without an active window the next refusal would only repeat the case of no window at all.
    ASSERT_NE(app->GetMainFrame()->GetActiveContainer(0, true), nullptr);
    EXPECT_FALSE(sample->MakeDerivedFile(target));
    EXPECT_FALSE(std::filesystem::exists(tmp.Path("data/alpha.ALS")));
    // The file's own writer makes it.
    EXPECT_TRUE(sample->WriteAlphaSFile(target));
    EXPECT_TRUE(std::filesystem::exists(tmp.Path("data/alpha.ALS")));
    made.reset();
    // The list is a copy, so closing windows inside the loop does not disturb the iteration.
    const std::vector<CContainer*> windows = app->GetMainFrame()->DocumentWindows();
    for (CContainer* c : windows) {
        // The modified mark is cleared so that closing has no unsaved changes to deal with.
        c->SetModified(false);
        EXPECT_TRUE(c->Close());
    }
    plat::Application::ProcessPending();
    app->ExitInstance();
}

} // namespace gasads_sample_startup_test
