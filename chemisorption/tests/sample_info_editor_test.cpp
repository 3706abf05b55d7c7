// The editors of a chemisorption sample's information, driven as a user
// drives them: the mode of the collected data with a refusal of the file's
// holders, the method's fixed mode, and the metal-table and import buttons.

#include <gtest/gtest.h>

#include "chemisorption/CChemStatSampleInfo.h"
#include "chemisorption/CChemStatSampleInfoEditor.h"
#include "chemisorption/tests/ChemiSampleSupport.h"
#include "foundation/CLogger.h"
#include "platform/app/Application.h"
#include "platform/window/Controls.h"
#include "platform/window/Frame.h"

namespace sample_info_editor_test {

using chemitest::SampleFiles;

namespace {

plat::MainFrame& EditorFrame()
{
    static plat::MainFrame* frame = [] {
        auto* f = new plat::MainFrame;
        f->Create(u"Chemisorption editors test", 0, {0, 0, 900, 700});
        f->Show(true);
        return f;
    }();
    return *frame;
}

void Pump()
{
    for (int i = 0; i < 5; ++i)
        plat::Application::ProcessPending();
}

plat::Button* ButtonOf(plat::Window& dialog, int id) { return dynamic_cast<plat::Button*>(dialog.GetDlgItem(id)); }

struct InfoEditors : SampleFiles {
    void SetUp() override
    {
        SampleFiles::SetUp();
        CLogger::Get().Reset();
        plat::SetMessageBoxHook([](const plat::MessageBoxRequest&) { return plat::MsgAnswer::No; });
    }
    // The messages shown to the user (the log queues them in tests).
    static std::vector<std::u16string> Shown()
    {
        std::vector<std::u16string> shown;
        for (const auto& m : CLogger::Get().GetQueue())
            if (m.kind != 0)
                shown.push_back(m.text.Text());
        return shown;
    }
    void TearDown() override
    {
        CChemStatDefaultSmpInfoEditor::SetModeHandler(nullptr);
        CChemStatSampleSubEditor::SetMetalTableOpener(nullptr);
        CChemStatSampleSubEditor::SetImportFileChooser(nullptr);
        CLogger::Get().Reset();
        SampleFiles::TearDown();
    }
};

} // namespace

TEST_F(InfoEditors, ARefusedModeChangeInTheDefaultEditorPutsThePreviousModeBack)
{
    auto sample = Sample("def.smp");
    CChemStatSampleInfo& info = *sample->GetInfo();
    info.SetCollectedDataType(0);
    bool answer = false;
    std::vector<uint16_t> asked;
    CChemStatDefaultSmpInfoEditor::SetModeHandler([&](CChemStatSampleInfo&, uint16_t mode, plat::Window*) {
        asked.push_back(mode);
        return answer;
    });
    auto* editor = new CChemStatDefaultSmpInfoEditor(CChemStatDefaultSmpInfoEditor::DefaultTemplateId,
                                                     &sample->GetIdTemplate(), &info, &EditorFrame());
    ASSERT_TRUE(editor->CreateModeless(&EditorFrame()));
    Pump();
    ASSERT_NE(editor->GetModeField(), nullptr);
    ButtonOf(*editor, 1075)->Click();
    Pump();
    EXPECT_EQ(asked, (std::vector<uint16_t>{1}));
    EXPECT_EQ(info.GetCollectedDataType(), 0);
    EXPECT_EQ(ButtonOf(*editor, 1074)->GetCheck(), plat::Button::Checked);
    EXPECT_EQ(ButtonOf(*editor, 1075)->GetCheck(), plat::Button::Unchecked);
    answer = true;
    ButtonOf(*editor, 1075)->Click();
    Pump();
    EXPECT_EQ(info.GetCollectedDataType(), 1);
    EXPECT_EQ(ButtonOf(*editor, 1075)->GetCheck(), plat::Button::Checked);
    editor->Destroy();
    Pump();
}

TEST_F(InfoEditors, AModeTheFilesHoldersDoNotTakeShowsError1810)
{
    auto sample = Sample("hub.smp");
    // The sample takes the change itself.
    EXPECT_TRUE(CChemStatDefaultSmpInfoEditor::DefaultModeHandler(*sample->GetInfo(), 1, &EditorFrame()));
    EXPECT_TRUE(Shown().empty());
    // Information without a file has nobody to take it.
    chemitest::TestDocument alone({});
    CChemStatSampleInfo info(&alone);
    EXPECT_FALSE(CChemStatDefaultSmpInfoEditor::DefaultModeHandler(info, 1, &EditorFrame()));
    ASSERT_FALSE(Shown().empty());
    EXPECT_EQ(Shown().back(), CStr(1810).Text());
}

// The sample editor's own mode change: the holders of the sample's file
// take it; for information that nobody holds the user is warned (1820), and
// a change not confirmed, or confirmed and then refused (error 1810), puts
// the previous mode back on the form.
TEST_F(InfoEditors, TheSampleEditorPutsARefusedModeBackAndShowsError1810)
{
    auto sample = Sample("own.smp");
    chemitest::TestDocument alone({});
    CChemStatSampleInfo unheld(&alone);
    const std::u16string warning = CStr(1820).Text(), refusal = CStr(1810).Text();
    struct Case {
        const char* name;
        CChemStatSampleInfo* info;
        int answer;
        uint16_t modeAfter;
        std::vector<std::u16string> shown;
    };
    for (const Case& c : {Case{"held", sample->GetInfo(), 0, 1, {}},
                          Case{"not confirmed", &unheld, 1, 0, {warning}},
                          Case{"refused", &unheld, 0, 0, {warning, refusal}}}) {
        chemitest::MessageRecorder messages;
        messages.answer = c.answer;
        c.info->SetCollectedDataType(0);
        auto* editor = new CChemStatSampleInfoEditor(c.info, &EditorFrame());
        ASSERT_TRUE(editor->CreateModeless(&EditorFrame())) << c.name;
        Pump();
        ASSERT_NE(editor->GetModeField(), nullptr) << c.name;
        ButtonOf(*editor, 1075)->Click();
        Pump();
        EXPECT_EQ(c.info->GetCollectedDataType(), c.modeAfter) << c.name;
        EXPECT_EQ(ButtonOf(*editor, 1074 + c.modeAfter)->GetCheck(), plat::Button::Checked) << c.name;
        EXPECT_EQ(ButtonOf(*editor, 1075 - c.modeAfter)->GetCheck(), plat::Button::Unchecked) << c.name;
        EXPECT_EQ(messages.Texts(), c.shown) << c.name;
        editor->Destroy();
        Pump();
    }
}

TEST_F(InfoEditors, TheMethodEditorKeepsModeZero)
{
    auto sample = Sample("m.smp");
    CChemStatSampleInfo& info = *sample->GetInfo();
    info.SetCollectedDataType(1);
    auto* editor = new CChemStatDefaultSmpInfoEditor(CChemStatDefaultSmpInfoEditor::MethodTemplateId,
                                                     &sample->GetIdTemplate(), &info, &EditorFrame());
    EXPECT_EQ(info.GetCollectedDataType(), 0);
    ASSERT_TRUE(editor->CreateModeless(&EditorFrame()));
    Pump();
    EXPECT_TRUE(editor->IsMethodEditor());
    EXPECT_FALSE(editor->GetDlgItem(1075)->IsEnabled());
    EXPECT_EQ(ButtonOf(*editor, 1074)->GetCheck(), plat::Button::Checked);
    editor->Destroy();
    Pump();
}

TEST_F(InfoEditors, TheSampleEditorsButtonsOpenTheMetalsAndImportSettings)
{
    {
        auto source = Sample("source.smp");
        source->GetInfo()->SetComment(CStr(u"imported comment"));
        ASSERT_TRUE(source->WriteTo(CFileSpec()));
    }
    auto sample = Sample("target.smp");
    CChemStatSampleInfo& info = *sample->GetInfo();
    CChemStatSampleInfo* opened = nullptr;
    CChemStatSampleSubEditor::SetMetalTableOpener([&](CChemStatSampleInfo& i, plat::Window*) { opened = &i; });
    CChemStatSampleSubEditor::SetImportFileChooser([&](CFileSpec& chosen) {
        chosen = FileAt("source.smp");
        return true;
    });
    auto* editor = new CChemStatSampleInfoEditor(&info, &EditorFrame());
    ASSERT_TRUE(editor->CreateModeless(&EditorFrame()));
    Pump();
    ButtonOf(*editor, 502)->Click();
    EXPECT_EQ(opened, &info);
    ButtonOf(*editor, 500)->Click();
    Pump();
    EXPECT_EQ(info.GetComment().Text(), u"imported comment");
    EXPECT_EQ(editor->GetDlgItem(1117)->GetText(), u"imported comment");
    EXPECT_TRUE(editor->IsModified());
    // A sample with data takes no settings: the file error is shown.
    sample->SetStatus(CSampleBase::StatusComplete);
    CLogger::Get().Reset();
    ButtonOf(*editor, 500)->Click();
    Pump();
    EXPECT_FALSE(Shown().empty());
    editor->Destroy();
    Pump();
}

} // namespace sample_info_editor_test
