// The running program's gas-adsorption sample window: the sample opens on
// its one-page form, whose degas chooser is the compact degas editor, and
// its edit view holds the sample information page beside the degas form;
// a method opens on its own form and edits the default information.

#include "app/tests/ShellTestFixture.h"

#include "app/C7310ChemiApp.h"
#include "app/CMainFrameBase.h"
#include "files/CFileManager.h"
#include "forms/CContainer.h"
#include "files/CCoordSubset.h"
#include "gasads/editors/CDegasCondEditor.h"
#include "gasads/editors/CGasAdsDefSmpInfoEditor.h"
#include "gasads/documents/CGasAdsSample.h"
#include "gasads/editors/CGasAdsSimpleSampleEditor.h"
#include "gasads/documents/CGasAdsSmpInfo.h"
#include "gasads/editors/CGasAdsSmpInfoEditor.h"
#include "gasads/editors/CNoviceDegasCondEditor.h"
#include "platform/app/Application.h"
#include "platform/window/MessageBox.h"

namespace gasads_forms_startup_test {

using GasAdsFormsStartup = ShellTestFixture;

// The sample is written by one object and opened again by another, so the form is checked against
// what came back from the file. Each document is then looked at in both view modes of its window:
// mode 0 for its own form, mode 1 for the set of pages. The windows must be closed before
// ExitInstance, and the frame's list of document windows shows that they are gone.
TEST_F(GasAdsFormsStartup, ASampleOpensOnItsFormAndItsEditViewHoldsTheInformationPage)
{
    auto app = std::make_unique<C7310ChemiApp>();
    ASSERT_TRUE(app->InitInstance());
    CMainFrameBase* frame = app->GetMainFrame();
    const CFileSpec file(CStr::FromUtf8(tmp.Path("data/gas.SMP")));
    {
        // The writing object lives only inside this block, so it is destroyed before the same file
        // is opened below. The pointer from the cast only borrows it.
        std::unique_ptr<CCoordSubset> made(CreateSubsetById(CGasAdsSample::SampleId, file, 4, true));
        auto* sample = dynamic_cast<CGasAdsSample*>(made.get());
        ASSERT_NE(sample, nullptr);
        sample->GetInfo()->SetDescriptionAt(1, CStr(u"Silica 60"));
        ASSERT_TRUE(sample->WriteTo(CFileSpec()));
    }
    CCoordSubset* opened = OpenMainSubset(file, 4, true);
    ASSERT_NE(dynamic_cast<CGasAdsSample*>(opened), nullptr);
    auto* window = dynamic_cast<CContainer*>(opened->OpenWindow());
    ASSERT_NE(window, nullptr);
    plat::Application::ProcessPending();
    // The mode is set by hand so that the check does not depend on the mode in which the window
    // happens to open.
    ASSERT_TRUE(window->SetViewMode(0));
    auto* form = dynamic_cast<CGasAdsSimpleSampleEditor*>(window->GetCurrentView());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->GetTemplateId(), CGasAdsSimpleSampleEditor::SampleFormId);
    EXPECT_EQ(form->GetDlgItem(1012)->GetText(), u"Silica 60");
    CNoviceDegasCondEditor* degas = nullptr;
    for (CSubEditor* part : form->SubEditors())
        if (auto* d = dynamic_cast<CNoviceDegasCondEditor*>(part))
            degas = d;
    ASSERT_NE(degas, nullptr);
    // Both sides are pointers: the degas editor must work on the form's own field 10003, not on a
    // second control of its own.
    EXPECT_EQ(degas->GetPicker(), form->FindField(10003));

    ASSERT_TRUE(window->SetViewMode(1));
    CGasAdsSmpInfoEditor* info = nullptr;
    CDegasCondEditor* degasForm = nullptr;
    // The pages are found by class, so their order does not matter; a page that is missing leaves
    // its pointer null for the checks below.
    for (Editor* page : window->Pages()) {
        if (auto* i = dynamic_cast<CGasAdsSmpInfoEditor*>(page))
            info = i;
        if (auto* d = dynamic_cast<CDegasCondEditor*>(page))
            degasForm = d;
    }
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->GetTemplateId(), CGasAdsSmpInfoEditor::TemplateId);
    EXPECT_NE(degasForm, nullptr);

    // A method opens on its own form; its edit view holds the default
    // information page with the selector fixed at 0.
    const CFileSpec methodFile(CStr::FromUtf8(tmp.Path("data/gas.MTH")));
    CCoordSubset* method = CreateSubsetById(CGasAdsSample::MethodId, methodFile, 4, true);
    ASSERT_NE(dynamic_cast<CGasAdsMethod*>(method), nullptr);
    auto* methodWindow = dynamic_cast<CContainer*>(method->OpenWindow());
    ASSERT_NE(methodWindow, nullptr);
    plat::Application::ProcessPending();
    ASSERT_TRUE(methodWindow->SetViewMode(0));
    EXPECT_NE(dynamic_cast<CGasAdsSimpleMethodEditor*>(methodWindow->GetCurrentView()), nullptr);
    ASSERT_TRUE(methodWindow->SetViewMode(1));
    CGasAdsDefSmpInfoEditor* defaults = nullptr;
    for (Editor* page : methodWindow->Pages())
        if (auto* d = dynamic_cast<CGasAdsDefSmpInfoEditor*>(page))
            defaults = d;
    ASSERT_NE(defaults, nullptr);
    EXPECT_EQ(dynamic_cast<CGasAdsSample*>(method)->GetInfo()->GetCollectedDataType(), 0);
    EXPECT_FALSE(defaults->GetDlgItem(1075)->IsEnabled());

    // Closing may ask a question, and nobody is there to answer it. The hook answers No to each
    // box and must be set before the first Close.
    plat::SetMessageBoxHook([](const plat::MessageBoxRequest&) { return plat::MsgAnswer::No; });
    ASSERT_TRUE(window->Close());
    ASSERT_TRUE(methodWindow->Close());
    plat::Application::ProcessPending();
    EXPECT_TRUE(frame->DocumentWindows().empty());
    app->ExitInstance();
}

} // namespace gasads_forms_startup_test
