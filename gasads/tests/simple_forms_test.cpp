// The one-page forms of the gas-adsorption sample and method in a real
// editor frame, offscreen: the tube chooser with subset option 1036, the
// choosers of every part on the document's own parts, the method's
// sample-ID template, the lock of the settings button, and the refresh
// that a write of the analysis conditions by another holder of the file
// posts to the page.

#include <gtest/gtest.h>

#include <fstream>
#include <list>
#include <memory>

#include "chemisorption/tests/ChemiSampleSupport.h"
#include "files/CComboAddBrowseCtrl.h"
#include "forms/CContainer.h"
#include "forms/tests/FormsFixture.h"
#include "foundation/CLogger.h"
#include "gasads/conditions/CGasAdsAnalysisCond.h"
#include "gasads/editors/CGasAdsAnalysisCondEditor.h"
#include "gasads/documents/CGasAdsSample.h"
#include "gasads/editors/CGasAdsSimpleSampleEditor.h"
#include "gasads/documents/CGasAdsSmpInfo.h"
#include "gasads/editors/CNoviceDegasCondEditor.h"
#include "gasads/documents/CSampleTube.h"
#include "gasads/editors/CSampleTubeEditor.h"
#include "platform/window/Controls.h"

namespace simple_forms_test {

using formstest::Pump;

namespace {

plat::Window* Control(CMMBaseView& page, int id) { return page.GetWnd() ? page.GetWnd()->GetDlgItem(id) : nullptr; }
bool Shown(CMMBaseView& page, int id) { return Control(page, id) && Control(page, id)->IsShownFlag(); }
bool Enabled(CMMBaseView& page, int id) { return Control(page, id) && Control(page, id)->IsEnabled(); }

template <class Part>
Part* PartOf(CMMBaseView& page)
{
    for (CSubEditor* part : page.SubEditors())
        if (auto* p = dynamic_cast<Part*>(part))
            return p;
    return nullptr;
}

// Another holder of the file's conditions, as a second window on the same
// file would be: it tells the others when it has written them.
struct ConditionsWriter : CBaseMMI {
    using CBaseMMI::CBaseMMI;
    void Wrote(const HubKey& key, int32_t code)
    {
        CBaseRequest request(code, code, CBaseRequest::CarrierPlain);
        m_hub->Notify(this, key, reinterpret_cast<intptr_t>(&request));
    }
};

struct SimpleForms : chemitest::SampleFiles {
    std::list<std::unique_ptr<CGasAdsSample>> documents;
    std::vector<CContainer*> windows;

    void SetUp() override
    {
        chemitest::SampleFiles::SetUp();
        formstest::MainFrame();
        RegisterGasAdsSampleParts();
        RegisterGasAdsConditions();
        RegisterGasAdsSampleDocuments();
        InstallGasAdsConditionEditors();
        InstallSampleTubeEditors();
        InstallGasAdsSampleEditors();
    }
    void TearDown() override
    {
        for (CContainer* w : windows)
            if (w->IsCreated())
                w->Destroy();
        windows.clear();
        Pump();
        documents.clear();
        CGasAdsSample::SetFormOpener(nullptr);
        CGasAdsSample::SetInformationEditor(nullptr);
        CGasAdsAnalysisCond::SetEditorOpener(nullptr);
        CSampleTube::SetEditorOpener(nullptr);
        chemitest::SampleFiles::TearDown();
    }
    CGasAdsSample& Sample(const std::string& name, std::initializer_list<int32_t> options)
    {
        chemitest::UseOptions(options);
        documents.push_back(CreateGasAdsSample(FileAt(name), 4));
        EXPECT_TRUE(documents.back()->IsOpen());
        return *documents.back();
    }
    CGasAdsSample& Method(const std::string& name, std::initializer_list<int32_t> options)
    {
        chemitest::UseOptions(options);
        documents.push_back(CreateGasAdsMethod(FileAt(name), 4, false));
        EXPECT_TRUE(documents.back()->IsOpen());
        return *documents.back();
    }
    // The document's first view: its one-page form.
    template <class Page>
    Page* Open(CGasAdsSample& document)
    {
        auto* window = new CContainer(&document, false);
        windows.push_back(window);
        window->SetViewMode(0);
        EXPECT_TRUE(window->CreateFrame({0, 0, 760, 640}));
        Pump();
        auto* page = dynamic_cast<Page*>(window->GetCurrentView());
        EXPECT_NE(page, nullptr);
        return page;
    }
};

} // namespace

// Without option 1036 the tube controls are hidden; every other chooser
// works on the document's own part.
TEST_F(SimpleForms, TheTubeChooserFollowsOption1036AndEveryChooserHasItsPart)
{
    for (bool tube : {false, true}) {
        SCOPED_TRACE(tube);
        CGasAdsSample& sample = Sample(tube ? "tube.SMP" : "plain.SMP", tube ? std::initializer_list<int32_t>{1036}
                                                                           : std::initializer_list<int32_t>{});
        auto* page = Open<CGasAdsSimpleSampleEditor>(sample);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(Shown(*page, 10000), tube);
        EXPECT_EQ(Shown(*page, 10001), tube);
        EXPECT_EQ(PartOf<CNoviceSampleTubeEditor>(*page) != nullptr, tube);
        EXPECT_TRUE(Shown(*page, 10003));
        ASSERT_NE(PartOf<CNoviceDegasCondEditor>(*page), nullptr);
        EXPECT_EQ(PartOf<CNoviceDegasCondEditor>(*page)->GetPicker(), page->FindField(10003));
        EXPECT_NE(PartOf<CAnlCondNoviceSubEditor>(*page), nullptr);
        EXPECT_NE(page->FindField(10007), nullptr);
        EXPECT_NE(page->FindField(10009), nullptr);
        EXPECT_NE(page->GetMethodCombo(), nullptr);
        EXPECT_EQ(page->GetInfoSubEditor()->FindField(1012) != nullptr, true);
    }
}

// A write of the conditions by another holder of the file refreshes the
// page once the posted message arrives, not before; other notifications
// about the conditions do not.
TEST_F(SimpleForms, AConditionsWriteElsewhereRefreshesThePageOnceThePostedMessageArrives)
{
    CGasAdsSample& sample = Sample("refresh.SMP", {});
    auto* page = Open<CGasAdsSimpleSampleEditor>(sample);
    ASSERT_NE(page, nullptr);
    CGasAdsAnalysisCond& conditions = *sample.GetAnalysisConditions();
    ASSERT_FALSE(page->GetConditionsKey().IsNull());
    EXPECT_EQ(page->GetConditionsKey(), conditions.GetOwnKey());
    ConditionsWriter other(&Manager());
    ASSERT_FALSE(other.Register(conditions.GetOwnKey().id, conditions.GetOwnKey().text, 1).IsNull());
    const std::u16string before = Control(*page, 10005)->GetText();

    conditions.description = CStr(u"Written elsewhere");
    other.Wrote(conditions.GetOwnKey(), 1);
    Pump();
    EXPECT_EQ(Control(*page, 10005)->GetText(), before);
    other.Wrote(conditions.GetOwnKey(), CGasAdsSimpleSampleEditor::PartWrittenCode);
    EXPECT_EQ(Control(*page, 10005)->GetText(), before);
    Pump();
    EXPECT_EQ(Control(*page, 10005)->GetText(), u"Written elsewhere");
}

// The method's form holds the sample-ID template of its samples and no
// method chooser; a sample with data locks the settings button.
TEST_F(SimpleForms, TheMethodFormHoldsTheSampleIdTemplateAndTheStatusLocksTheSettingsButton)
{
    CGasAdsSample& method = Method("m.MTH", {});
    auto* page = Open<CGasAdsSimpleMethodEditor>(method);
    ASSERT_NE(page, nullptr);
    for (int id : {1164, 1165, 2400, 2401, 2403})
        EXPECT_NE(page->FindField(uint32_t(id)), nullptr) << id;
    EXPECT_EQ(page->GetMethodCombo(), nullptr);
    EXPECT_TRUE(Enabled(*page, 500));

    CGasAdsSample& sample = Sample("done.SMP", {});
    sample.SetStatus(CSampleBase::StatusComplete);
    auto* done = Open<CGasAdsSimpleSampleEditor>(sample);
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(done->GetLockMask(), CSampleBase::StatusComplete);
    EXPECT_FALSE(Enabled(*done, 500));
    sample.SetStatus(CSampleBase::StatusNoData);
    Pump();
    EXPECT_EQ(done->GetLockMask(), CSampleBase::StatusNoData);
    EXPECT_TRUE(Enabled(*done, 500));
}

// A chosen method gives its settings to the sample: the page shows the
// method's prompts as its captions; a file that is no method is reported
// with its name and changes nothing.
TEST_F(SimpleForms, AChosenMethodsPromptsBecomeTheCaptions)
{
    {
        CGasAdsSample& method = Method("lots.MTH", {});
        method.GetInfo()->SetPrompt(1, CStr(u"Lot:"));
        method.GetInfo()->SetPrompt(2, CStr(u"Grade:"));
        ASSERT_TRUE(method.WriteTo(CFileSpec()));
    }
    std::ofstream(folder.Path("broken.MTH"), std::ios::binary) << "no method here";
    CGasAdsSample& sample = Sample("lot.SMP", {});
    auto* page = Open<CGasAdsSimpleSampleEditor>(sample);
    ASSERT_NE(page, nullptr);
    CMethodCombo* chooser = page->GetMethodCombo();
    ASSERT_NE(chooser, nullptr);
    auto choose = [&](const char* name) {
        const int item = chooser->AddFileItem(CStr(u"m"), FileAt(name).GetFullPath(), false);
        chooser->plat::ComboBox::SetCurSel(item);
        chooser->OnReflect(plat::Notify::SelChange);
        Pump();
    };
    page->GetContainer()->SetModified(false);
    CLogger::Get().Reset();
    choose("broken.MTH");
    EXPECT_FALSE(page->IsModified());
    EXPECT_NE(sample.GetInfo()->GetPrompt(1).Text(), u"Lot:");
    ASSERT_FALSE(CLogger::Get().GetQueue().empty());
    EXPECT_NE(CLogger::Get().GetQueue().back().text.Text().find(u"broken.MTH"), std::u16string::npos);

    choose("lots.MTH");
    EXPECT_EQ(sample.GetInfo()->GetPrompt(1).Text(), u"Lot:");
    EXPECT_EQ(Control(*page, 1000)->GetText(), u"Lot:");
    EXPECT_EQ(Control(*page, 1031)->GetText(), u"Grade:");
    EXPECT_TRUE(page->IsModified());
}

} // namespace simple_forms_test
