// The sample information page and the sample-ID page on test templates,
// in the editor frame of their sample.

#include <gtest/gtest.h>

#include <string>

#include "files/filedialog/CMMDirSelectEditField.h"
#include "forms/CContainer.h"
#include "forms/CMMButtonField.h"
#include "forms/CMMEditField.h"
#include "platform/app/Application.h"
#include "platform/res/Resources.h"
#include "platform/window/Frame.h"
#include "samples/NewSampleIDControl.h"
#include "samples/SmpInfoEditorBase.h"
#include "samples/tests/SampleFixture.h"

namespace sample_info_editors_test {

using namespace sampletest;

namespace {

// Builds the frame on the first call and returns the same one afterwards. The templates are loaded
// in the same step, so a test has to come through here before it creates a page from them.
plat::MainFrame& SmpEditorFrame()
{
    static plat::MainFrame* frame = [] {
        SetTextSource([](int id, bool* found) { return plat::res::String16(id, found); });
        std::string error;
        // 990791 has all four prompts, 990792 lacks the fourth (1224 and 1222), and 990793 is the
        // sample-ID page. On the two information pages prompts 1 to 4 have the captions 1000,
        // 1031, 1056 and 1224 and the answers 1012, 1043, 1066 and 1222. A load error is only
        // recorded, because a fatal assertion cannot be used in a lambda that returns a value.
        if (!plat::res::LoadText(R"(
dialog 990791 "Sample information" size 260 160 flags child
  control static 1000 "" 7 7 60 10
  control edit 1012 "" 70 7 100 12 flags tabstop
  control static 1031 "" 7 22 60 10
  control edit 1043 "" 70 22 100 12 flags tabstop
  control static 1056 "" 7 37 60 10
  control edit 1066 "" 70 37 100 12 flags tabstop
  control static 1224 "" 7 52 60 10
  control edit 1222 "" 70 52 100 12 flags tabstop
  control edit 241 "" 7 67 50 12 flags tabstop
  control edit 1117 "" 7 82 150 30 flags tabstop
  control static 504 "hidden" 7 120 40 10
end
dialog 990792 "Sample information, three prompts" size 260 120 flags child
  control static 1000 "" 7 7 60 10
  control edit 1012 "" 70 7 100 12 flags tabstop
  control static 1031 "" 7 22 60 10
  control edit 1043 "" 70 22 100 12 flags tabstop
  control static 1056 "" 7 37 60 10
  control edit 1066 "" 70 37 100 12 flags tabstop
end
dialog 990793 "Sample ID" size 260 200 flags child
  control edit 1164 "" 7 7 100 12 flags tabstop
  control edit 1165 "" 7 22 100 12 flags tabstop
  control check 2400 "Own settings" 7 37 80 10 flags tabstop
  control edit 2401 "" 7 52 100 12 flags tabstop
  control check 2403 "Own sequence" 7 67 80 10 flags tabstop
  control edit 1000 "" 7 82 60 12 flags tabstop
  control edit 1012 "" 70 82 100 12 flags tabstop
  control check 1166 "Off" 7 97 30 10 flags tabstop
  control edit 1031 "" 40 97 60 12 flags tabstop
  control edit 1043 "" 110 97 100 12 flags tabstop
  control check 1167 "Off" 7 112 30 10 flags tabstop
  control edit 1056 "" 40 112 60 12 flags tabstop
  control edit 1066 "" 110 112 100 12 flags tabstop
end
)",
                                 &error))
            ADD_FAILURE() << error;
        auto* f = new plat::MainFrame;
        f->Create(u"Sample editors test", 0, {0, 0, 800, 600});
        f->Show(true);
        return f;
    }();
    return *frame;
}

// Runs several passes, so that work posted while one pass runs can still be handled by a later one
// before a test looks at the controls.
void PumpSmpEditors()
{
    for (int i = 0; i < 5; ++i)
        plat::Application::ProcessPending();
}

// False for a hidden control and also for one the dialog does not have. Where the difference
// matters, a test asks FindField as well.
bool Shown(plat::Window& dialog, int id)
{
    plat::Window* w = dialog.GetDlgItem(id);
    return w && w->IsVisible();
}

// Like Shown, false for a missing control as well as for a disabled one.
bool Usable(plat::Window& dialog, int id)
{
    plat::Window* w = dialog.GetDlgItem(id);
    return w && w->IsEnabled();
}

// A sample in its editor frame, whose one page `make` builds. The frame
// goes before the sample and its sample-ID template.
struct SampleInfoEditors : SampleFixture {
    void SetUp() override
    {
        SampleFixture::SetUp();
        SmpEditorFrame();
        CLogger::SetMainWindowProvider([] { return static_cast<plat::Window*>(&SmpEditorFrame()); });
        // Starts from empty services, and TearDown empties them again, so nothing set by one test
        // reaches the next.
        CContainer::Services() = SContainerServices{};
    }
    void TearDown() override
    {
        // The page holds pointers to the sample's information and to the ID template, so the frame
        // has to go before either is freed. The base fixture comes last because the sample was
        // made with its manager.
        CloseFrame();
        sample.reset();
        idTemplate.reset();
        CContainer::Services() = SContainerServices{};
        CLogger::SetMainWindowProvider(nullptr);
        SampleFixture::TearDown();
    }
    // Has to be called before Open, which uses the sample unchecked. The reference ends with
    // TearDown or with another call, which replaces the sample.
    TestSample& MakeSample(const char* name)
    {
        sample = std::make_unique<TestSample>(&manager, FileAt(name), 4);
        return *sample;
    }
    // Lets the sample's editPages hook build the page while the frame comes up, then checks that
    // it is the frame's only page. The page type has to be named by the caller, since it cannot be
    // deduced from a lambda. The result is null if the hook did not run or made nothing.
    template <class Page> Page* Open(std::function<Page*(CContainer*)> make)
    {
        Page* page = nullptr;
        // The hook refers to this call's locals, page and make, so it must not outlive the call.
        // It is cleared before the return, after the messages have been pumped.
        sample->editPages = [&](CContainer* c) {
            page = make(c);
            // The hook reports the number of pages it made.
            return uint16_t(page ? 1 : 0);
        };
        frame = new CContainer(sample.get(), false);
        EXPECT_TRUE(frame->CreateFrame({0, 0, 700, 500}));
        PumpSmpEditors();
        EXPECT_EQ(frame->Pages().size(), 1u);
        EXPECT_EQ(frame->IndexOfView(page), 0);
        sample->editPages = nullptr;
        return page;
    }
    // May be called again: the pointer is cleared after Destroy, so when TearDown follows a test
    // that closed its own frame, only messages are pumped.
    void CloseFrame()
    {
        if (frame)
            frame->Destroy();
        frame = nullptr;
        PumpSmpEditors();
    }
    std::unique_ptr<TestSample> sample;
    std::unique_ptr<NewSampleIDControl> idTemplate;
    CContainer* frame = nullptr;
};

} // namespace

TEST_F(SampleInfoEditors, PromptsInUseAreShownUnderTheirCaptions)
{
    // Belongs to the sample, so the changes made here are what the page finds when it opens.
    CSampleInformationBase& info = *MakeSample("a.smp").GetSampleInformation();
    info.SetPrompt(2, CStr(u"Operator"));
    info.SetPromptOff(3, true);
    info.SetPromptOff(4, true);
    info.SetDescriptionAt(1, CStr(u"Alumina"));

    auto* editor = Open<SmpInfoEditorBase>([&](CContainer* c) { return new SmpInfoEditorBase(990791, &info, c); });
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetContainer(), frame);
    EXPECT_EQ(editor->GetDlgItem(1031)->GetText(), u"Operator");
    EXPECT_EQ(editor->GetDlgItem(1012)->GetText(), u"Alumina");
    EXPECT_TRUE(Shown(*editor, 1043));
    EXPECT_FALSE(Shown(*editor, 1066));  // prompt 3 off
    EXPECT_FALSE(Shown(*editor, 1056));
    EXPECT_FALSE(Shown(*editor, 1222));  // prompt 4 off
    EXPECT_FALSE(Shown(*editor, 504));
    // The field of a prompt that is off exists and is merely hidden, which is why UpdatePrompts
    // can bring it back below.
    EXPECT_NE(editor->FindField(1222), nullptr);
    EXPECT_NE(editor->GetMassEditor(), nullptr);

    // The page is told of the change explicitly through UpdatePrompts.
    info.SetPromptOff(4, false);
    editor->UpdatePrompts();
    EXPECT_TRUE(Shown(*editor, 1222));
    // An answer typed on the page is the information's.
    auto* answer = dynamic_cast<CMMTextEditField*>(editor->FindField(1043));
    ASSERT_NE(answer, nullptr);
    // Sets the text through the window base class, as if typed. The information gets it only with
    // CommitChange, which returns 1 for a change that was taken.
    answer->plat::Edit::SetText(u"Smith");
    EXPECT_EQ(answer->CommitChange(), 1);
    EXPECT_EQ(info.GetDescriptionAt(2).Text(), u"Smith");
    // Open overwrites the frame pointer, so the first frame has to be closed before the second
    // page is opened.
    CloseFrame();

    // A template without control 1222 has no fourth description field.
    auto* three = Open<SmpInfoEditorBase>([&](CContainer* c) { return new SmpInfoEditorBase(990792, &info, c); });
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(three->FindField(1222), nullptr);
    EXPECT_NE(three->FindField(1066), nullptr);
}

TEST_F(SampleInfoEditors, SampleIdSettingsFollowTheirBoxes)
{
    CSampleInformationBase& info = *MakeSample("b.smp").GetSampleInformation();
    // Kept in the fixture and not in the test, because the page still points to it until TearDown
    // has closed the frame.
    idTemplate = std::make_unique<NewSampleIDControl>(&manager);
    idTemplate->SetIdTemplate(CStr(u"AB-~~~"));
    idTemplate->SetCounter(42);
    idTemplate->SetOwnSettings(false);
    idTemplate->SetOwnSequence(false);
    info.SetPromptOff(2, true);
    info.SetPromptOff(3, false);

    auto* editor =
        Open<SampleIDEditor>([&](CContainer* c) { return new SampleIDEditor(990793, idTemplate.get(), &info, c); });
    ASSERT_NE(editor, nullptr);
    // The counter 42 fills the three places as 042.
    EXPECT_EQ(editor->GetDlgItem(1164)->GetText(), u"AB-042");
    // Own settings clear: folder and sequence box disabled but visible, and the ID with its box.
    for (int id : {2401, 2403, 1164}) {
        EXPECT_FALSE(Usable(*editor, id)) << id;
        EXPECT_TRUE(Shown(*editor, id)) << id;
    }
    // Prompt 2 off: its caption and answer are disabled; prompt 3 is usable.
    EXPECT_FALSE(Usable(*editor, 1031));
    EXPECT_FALSE(Usable(*editor, 1043));
    EXPECT_TRUE(Usable(*editor, 1056));
    EXPECT_TRUE(Usable(*editor, 1066));

    auto* settings = dynamic_cast<CMMCheckField*>(editor->FindField(2400));
    auto* sequence = dynamic_cast<CMMCheckField*>(editor->FindField(2403));
    ASSERT_TRUE(settings && sequence);
    settings->SetCheck(true);
    // SetCheck only changes the mark, so the click handler is called by hand to make the page
    // react.
    settings->OnClicked();
    PumpSmpEditors();
    EXPECT_TRUE(Usable(*editor, 2401));
    EXPECT_TRUE(Usable(*editor, 2403));
    // Own settings alone free the folder and the sequence box. The ID needs its own sequence too,
    // so it stays disabled until the second box is ticked.
    EXPECT_FALSE(Usable(*editor, 1164));
    sequence->SetCheck(true);
    sequence->OnClicked();
    PumpSmpEditors();
    EXPECT_TRUE(Usable(*editor, 1164));
    EXPECT_TRUE(idTemplate->HasOwnSettings());
    EXPECT_TRUE(idTemplate->HasOwnSequence());

    auto* id = dynamic_cast<CMMTextEditField*>(editor->FindField(1164));
    ASSERT_NE(id, nullptr);
    // The digits become places and the counter: AB-123 is split into AB-~~~ and 123.
    id->plat::Edit::SetText(u"AB-123");
    EXPECT_EQ(id->CommitChange(), 1);
    EXPECT_EQ(idTemplate->GetIdTemplate().Text(), u"AB-~~~");
    EXPECT_EQ(idTemplate->GetCounter(), 123u);

    // The data folder is a folder-select field: a missing folder is in
    // error while enabled, a picked folder is taken into the template.
    auto* folder = dynamic_cast<CMMDirSelectEditField*>(editor->FindField(2401));
    ASSERT_NE(folder, nullptr);
    // This has to come after own settings were ticked, since the folder is checked only while its
    // field is enabled.
    folder->SetFolder(CStr::FromUtf8(tmp.Path("no such folder/")));
    EXPECT_EQ(folder->GetErrorKind(), CMMDirSelectEditField::FolderErrorKind);
    // Stands in for the folder dialog and returns true for a folder chosen. The picker is static
    // and this one captures the fixture, so it is removed right after Browse.
    CMMDirSelectEditField::SetFolderPicker([this](const CStr&, CStr& chosen) {
        chosen = CStr::FromUtf8(tmp.Path(""));
        return true;
    });
    folder->Browse();
    CMMDirSelectEditField::SetFolderPicker(nullptr);
    EXPECT_EQ(folder->GetErrorKind(), 0);
    // Compared as paths and not as text, so a different spelling of the same folder is accepted.
    EXPECT_TRUE(CFileSpec(idTemplate->GetDataFolder()).IsSamePath(CFileSpec(CStr::FromUtf8(tmp.Path("")))))
        << idTemplate->GetDataFolder().ToUtf8();
}

TEST_F(SampleInfoEditors, CollectedDataTypeChangeAsksWhenTheSampleHoldsData)
{
    // This reference hides the fixture's pointer of the same name for the rest of the test.
    TestSample& sample = MakeSample("c.smp");
    CSampleInformationBase& info = *sample.GetSampleInformation();
    // Set before the page opens, so that the editor starts with 0 as its accepted type.
    info.SetCollectedDataType(0);
    auto* editor = Open<SmpInfoEditorBase>([&](CContainer* c) { return new SmpInfoEditorBase(990792, &info, c); });
    ASSERT_NE(editor, nullptr);

    // The sample holds data: the user is asked (no answer here means no).
    sample.SetStatus(4);
    // Drops earlier boxes, so the count below covers just the handler's question.
    CLogger::Get().Reset();
    // The handler compares the type now held with the accepted one. Here it finds 3 against 0,
    // asks, gets no answer and returns the information to 0.
    info.SetCollectedDataType(3);
    editor->OnCollectedDataTypeChanged();
    EXPECT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(info.GetCollectedDataType(), 0);  // the accepted type is put back
    EXPECT_EQ(editor->GetAcceptedDataType(), 0);

    // No data yet: the change goes through without a question and the
    // sample now expects data.
    sample.SetStatus(8);
    CLogger::Get().Reset();
    info.SetCollectedDataType(3);
    editor->OnCollectedDataTypeChanged();
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(info.GetCollectedDataType(), 3);
    EXPECT_EQ(editor->GetAcceptedDataType(), 3);
    // The accepted change moves the status from 8 to 4.
    EXPECT_EQ(sample.GetStatus(), 4);
}

} // namespace sample_info_editors_test
