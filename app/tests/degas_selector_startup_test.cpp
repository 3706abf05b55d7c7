// The running program's degas conditions of a new chemisorption sample: the
// basic form offers the degas selector, which reads conditions from a degas
// file, and the sample's edit view holds the degas conditions form.

#include "app/tests/ShellTestFixture.h"
#include "app/tests/SampleWindow.h"

#include <fstream>

#include "app/C7310ChemiApp.h"
#include "app/CMainFrameBase.h"
#include "chemisorption/editors/CChemStatBasicEditors.h"
#include "chemisorption/documents/CChemStatSample.h"
#include "files/CFileManager.h"
#include "files/CFileSubsystem.h"
#include "files/CComboAddBrowseCtrl.h"
#include "forms/CContainer.h"
#include "gasads/conditions/CDegasCond.h"
#include "gasads/editors/CDegasCondEditor.h"
#include "gasads/editors/CNoviceDegasCondEditor.h"
#include "platform/app/Application.h"
#include "platform/window/Controls.h"

namespace degas_selector_startup_test {

// Adds nothing to its base. The test uses the base's temporary folder `tmp` and `boxes`, the list
// of message box texts.
struct DegasSelectorStartup : ShellTestFixture {};

TEST_F(DegasSelectorStartup, ANewSamplesBasicFormOffersTheDegasSelectorAndItsEditViewTheDegasForm)
{
    auto app = std::make_unique<C7310ChemiApp>();
    ASSERT_TRUE(app->InitInstance());
    CMainFrameBase* frame = app->GetMainFrame();
    // Checked before a window is opened, so a profile with this setting at zero stops the test
    // here and not at the search for the selector.
    ASSERT_NE(CFileSubsystem::Get()->GetShowDegasConditions(), 0);

    // A degas file of the user's.
    const CFileSpec degasFile(CStr::FromUtf8(tmp.Path("data/Overnight.DEG")));
    {
        // The inner scope destroys this object before the selector is used, so the later checks
        // depend on what was written to disk and not on this instance.
        CDegasCond file(CFileManager::GetApp(), degasFile, 4);
        file.SetDefaults();
        // This text comes back as the conditions' name once the file is picked; the file's own
        // name, Overnight.DEG, is not what the last name check expects.
        file.m_description = CStr(u"Overnight at 250 C");
        file.m_evacTime = DQDEvacTime(720);
        ASSERT_TRUE(file.WriteTo(CFileSpec()));
    }

    ASSERT_EQ(app->GetMenu()->FireEvent(frame, EventMenuCommand, 1102), 1);
    CContainer* window = NewSampleWindow(*frame); // File > New sample
    ASSERT_NE(window, nullptr);
    auto* sample = dynamic_cast<CChemStatSample*>(window->GetSubset());
    auto* basic = dynamic_cast<CChemStatBasicSampleEditor*>(window->GetCurrentView());
    ASSERT_NE(basic, nullptr);
    auto* selector = dynamic_cast<CFileSelectComboField*>(basic->FindField(10003));
    ASSERT_NE(selector, nullptr);
    EXPECT_TRUE(basic->GetDlgItem(10002)->IsShownFlag());
    // The selector is the compact degas editor's, on the sample's conditions.
    CNoviceDegasCondEditor* compact = nullptr;
    // The loop has no break: with several matches the last would win, and with none the pointer
    // stays null and the next assertion ends the test.
    for (CSubEditor* part : basic->SubEditors())
        if (auto* d = dynamic_cast<CNoviceDegasCondEditor*>(part))
            compact = d;
    ASSERT_NE(compact, nullptr);
    EXPECT_EQ(compact->GetPicker(), selector);
    // A file that cannot be read shows its error and changes nothing.
    std::ofstream(tmp.Path("data/Damaged.DEG"), std::ios::binary) << "no conditions here";
    const double evacTime = static_cast<CDegasCond*>(sample->GetDegasConditions())->m_evacTime.GetValue();
    const CStr name = sample->GetDegasConditions()->GetName();
    // Emptied so that the count of one below covers only messages raised by picking the damaged
    // file.
    boxes.clear();
    const int damaged =
        selector->AddFileItem(CStr(u"Damaged"), CStr::FromUtf8(tmp.Path("data/Damaged.DEG")), false);
    // The qualified call sets the selection through the base combo box; the notification on the
    // next line then runs the field's own handler, as a user's pick would.
    selector->plat::ComboBox::SetCurSel(damaged);
    selector->OnReflect(plat::Notify::SelChange);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(sample->GetDegasConditions()->GetName(), name);
    EXPECT_DOUBLE_EQ(static_cast<CDegasCond*>(sample->GetDegasConditions())->m_evacTime.GetValue(), evacTime);

    // Uses the same selector again, so this also shows that a failed read leaves it working. The
    // evacuation time must become 720, the value written to the file above.
    const int item = selector->AddFileItem(CStr(u"Overnight at 250 C"), degasFile.GetFullPath(), false);
    selector->plat::ComboBox::SetCurSel(item);
    selector->OnReflect(plat::Notify::SelChange);
    EXPECT_EQ(sample->GetDegasConditions()->GetName().Text(), u"Overnight at 250 C");
    EXPECT_DOUBLE_EQ(static_cast<CDegasCond*>(sample->GetDegasConditions())->m_evacTime.GetValue(), 720.0);

    // The edit view: the degas conditions form on the sample's conditions.
    ASSERT_TRUE(window->SetViewMode(1));
    CDegasCondEditor* degas = nullptr;
    for (Editor* page : window->Pages())
        if (auto* d = dynamic_cast<CDegasCondEditor*>(page))
            degas = d;
    ASSERT_NE(degas, nullptr);
    // Compares addresses, not values: the form must edit the sample's own conditions and not a
    // copy. The cast gives both sides the same base type.
    EXPECT_EQ(degas->GetDataObject(), static_cast<CDataContainer*>(sample->GetDegasConditions()));
    EXPECT_EQ(degas->GetTemplateId(), CDegasCond::TemplateByLayout[static_cast<CDegasCond*>(sample->GetDegasConditions())->GetDegasLayout()]);

    // From here any message box is answered No, so closing the changed, unsaved sample cannot wait
    // for a user.
    plat::SetMessageBoxHook([](const plat::MessageBoxRequest&) { return plat::MsgAnswer::No; });
    ASSERT_TRUE(window->Close());
    plat::Application::ProcessPending();
    EXPECT_TRUE(frame->DocumentWindows().empty());
    app->ExitInstance();
}

} // namespace degas_selector_startup_test
