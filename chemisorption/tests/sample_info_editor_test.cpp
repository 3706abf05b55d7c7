// The information pages of the chemisorption documents in the editor frame
// of a sample, driven as a user drives them: the mode of the collected data
// with a refusal of the file's holders, the method's fixed mode, and the
// metal-table and import buttons.

#include <gtest/gtest.h>

#include <list>
#include <memory>

#include "chemisorption/documents/CChemStatSampleInfo.h"
#include "chemisorption/editors/CChemStatSampleInfoEditor.h"
#include "chemisorption/ChemiEditorServices.h"
#include "chemisorption/editors/MetalTableEditor.h"
#include "chemisorption/tests/ChemiSampleSupport.h"
#include "forms/CContainer.h"
#include "forms/tests/FormsFixture.h"
#include "foundation/CLogger.h"
#include "platform/app/Application.h"
#include "platform/window/Controls.h"

namespace sample_info_editor_test {

using chemitest::SampleFiles;

namespace {

void Pump()
{
    for (int i = 0; i < 5; ++i)
        plat::Application::ProcessPending();
}

plat::Button* ButtonOf(plat::Window& dialog, int id) { return dynamic_cast<plat::Button*>(dialog.GetDlgItem(id)); }

struct InfoEditors : SampleFiles {
    std::vector<CContainer*> windows;
    // Samples live until their windows are gone: a closing page still
    // reaches its data.
    std::list<std::unique_ptr<CChemStatSample>> kept;
    CChemStatSample& Keep(std::unique_ptr<CChemStatSample> sample)
    {
        kept.push_back(std::move(sample));
        return *kept.back();
    }
    // The information page of the template on `info`, added to the editor
    // frame of `host` (showing its basic form) and shown there.
    template <class Page> Page* OpenPage(CChemStatSample& host, CChemStatSampleInfo& info, int templateId)
    {
        auto* c = new CContainer(&host, false);
        windows.push_back(c);
        c->SetViewMode(0);
        EXPECT_TRUE(c->CreateFrame({0, 0, 700, 600}));
        Pump();
        const size_t before = c->Pages().size();
        EXPECT_EQ(OpenChemStatSampleInfoEditor(info, &host.GetIdTemplate(), templateId, c), 1);
        EXPECT_EQ(c->Pages().size(), before + 1);
        if (c->Pages().size() != before + 1)
            return nullptr;
        c->ShowPage(int(before), false);
        Pump();
        auto* page = dynamic_cast<Page*>(c->Pages().back());
        EXPECT_NE(page, nullptr);
        EXPECT_EQ(c->GetCurrentView(), page);
        return page;
    }
    void CloseWindows()
    {
        for (CContainer* w : windows)
            w->Destroy();
        windows.clear();
        Pump();
    }
    void SetUp() override
    {
        SampleFiles::SetUp();
        formstest::MainFrame();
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
        CloseWindows();
        kept.clear();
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
    CChemStatSample& sample = Keep(Sample("def.smp"));
    CChemStatSampleInfo& info = *sample.GetInfo();
    info.SetCollectedDataType(0);
    bool answer = false;
    std::vector<uint16_t> asked;
    CChemStatDefaultSmpInfoEditor::SetModeHandler([&](CChemStatSampleInfo&, uint16_t mode, plat::Window*) {
        asked.push_back(mode);
        return answer;
    });
    auto* editor = OpenPage<CChemStatDefaultSmpInfoEditor>(sample, info, CChemStatDefaultSmpInfoEditor::DefaultTemplateId);
    ASSERT_NE(editor, nullptr);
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
}

TEST_F(InfoEditors, AModeTheFilesHoldersDoNotTakeShowsError1810)
{
    auto sample = Sample("hub.smp");
    // The sample takes the change itself.
    EXPECT_TRUE(CChemStatDefaultSmpInfoEditor::DefaultModeHandler(*sample->GetInfo(), 1, &formstest::MainFrame()));
    EXPECT_TRUE(Shown().empty());
    // Information without a file has nobody to take it.
    chemitest::TestDocument alone({});
    CChemStatSampleInfo info(&alone);
    EXPECT_FALSE(CChemStatDefaultSmpInfoEditor::DefaultModeHandler(info, 1, &formstest::MainFrame()));
    ASSERT_FALSE(Shown().empty());
    EXPECT_EQ(Shown().back(), CStr(1810).Text());
}

// The sample editor's own mode change: the holders of the sample's file
// take it; for information that nobody holds the user is warned (1820), and
// a change not confirmed, or confirmed and then refused (error 1810), puts
// the previous mode back on the form.
TEST_F(InfoEditors, TheSampleEditorPutsARefusedModeBackAndShowsError1810)
{
    CChemStatSample& sample = Keep(Sample("own.smp"));
    CChemStatSample& host = Keep(Sample("host.smp"));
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
    for (const Case& c : {Case{"held", sample.GetInfo(), 0, 1, {}},
                          Case{"not confirmed", &unheld, 1, 0, {warning}},
                          Case{"refused", &unheld, 0, 0, {warning, refusal}}}) {
        chemitest::MessageRecorder messages;
        messages.answer = c.answer;
        c.info->SetCollectedDataType(0);
        auto* editor = OpenPage<CChemStatSampleInfoEditor>(host, *c.info, CChemStatSampleInfoEditor::TemplateId);
        ASSERT_NE(editor, nullptr) << c.name;
        ASSERT_NE(editor->GetModeField(), nullptr) << c.name;
        ButtonOf(*editor, 1075)->Click();
        Pump();
        EXPECT_EQ(c.info->GetCollectedDataType(), c.modeAfter) << c.name;
        EXPECT_EQ(ButtonOf(*editor, 1074 + c.modeAfter)->GetCheck(), plat::Button::Checked) << c.name;
        EXPECT_EQ(ButtonOf(*editor, 1075 - c.modeAfter)->GetCheck(), plat::Button::Unchecked) << c.name;
        EXPECT_EQ(messages.Texts(), c.shown) << c.name;
        CloseWindows();
    }
}

TEST_F(InfoEditors, TheMethodEditorKeepsModeZero)
{
    CChemStatSample& sample = Keep(Sample("m.smp"));
    CChemStatSampleInfo& info = *sample.GetInfo();
    info.SetCollectedDataType(1);
    auto* editor = OpenPage<CChemStatDefaultSmpInfoEditor>(sample, info, CChemStatDefaultSmpInfoEditor::MethodTemplateId);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(info.GetCollectedDataType(), 0);
    EXPECT_TRUE(editor->IsMethodEditor());
    EXPECT_FALSE(editor->GetDlgItem(1075)->IsEnabled());
    EXPECT_EQ(ButtonOf(*editor, 1074)->GetCheck(), plat::Button::Checked);
}

// The holders' lock mask reaches the sample page's mode buttons when it
// opens and at each status change of the file.
TEST_F(InfoEditors, TheSamplePagesModeButtonsFollowTheFilesStatus)
{
    CChemStatSample& sample = Keep(Sample("locked.smp"));
    sample.SetStatus(CSampleBase::StatusComplete);
    auto* editor = OpenPage<CChemStatSampleInfoEditor>(sample, *sample.GetInfo(), CChemStatSampleInfoEditor::TemplateId);
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->GetDlgItem(1074)->IsEnabled());
    EXPECT_FALSE(editor->GetDlgItem(1075)->IsEnabled());
    sample.SetStatus(CSampleBase::StatusNoData);
    Pump();
    EXPECT_TRUE(editor->GetDlgItem(1075)->IsEnabled());
}

TEST_F(InfoEditors, TheSampleEditorsButtonsOpenTheMetalsAndImportSettings)
{
    {
        auto source = Sample("source.smp");
        source->GetInfo()->SetComment(CStr(u"imported comment"));
        ASSERT_TRUE(source->WriteTo(CFileSpec()));
    }
    CChemStatSample& sample = Keep(Sample("target.smp"));
    CChemStatSampleInfo& info = *sample.GetInfo();
    CChemStatSampleSubEditor::SetMetalTableOpener(&OpenSampleMetalTable);
    CChemStatSampleSubEditor::SetImportFileChooser([&](CFileSpec& chosen) {
        chosen = FileAt("source.smp");
        return true;
    });
    auto* editor = OpenPage<CChemStatSampleInfoEditor>(sample, info, CChemStatSampleInfoEditor::TemplateId);
    ASSERT_NE(editor, nullptr);
    // The metals open in one child of the page's frame, on the information's table.
    CContainer* frame = editor->GetContainer();
    for (int twice = 0; twice < 2; ++twice) {
        ButtonOf(*editor, 502)->Click();
        Pump();
    }
    ASSERT_EQ(frame->GetChildCount(), 1);
    const int child = frame->FindChild(MetalTableEditor::SampleTemplateId);
    ASSERT_GE(child, 0);
    auto* metals = dynamic_cast<MetalTableEditor*>(
        frame->GetChildContainer(child)->FindViewByTemplate(MetalTableEditor::SampleTemplateId));
    ASSERT_NE(metals, nullptr);
    ASSERT_NE(metals->GetGrid(), nullptr);
    EXPECT_EQ(&metals->GetGrid()->GetTable(), &info.GetMetalTable());
    ButtonOf(*editor, 500)->Click();
    Pump();
    EXPECT_EQ(info.GetComment().Text(), u"imported comment");
    EXPECT_EQ(editor->GetDlgItem(1117)->GetText(), u"imported comment");
    EXPECT_TRUE(editor->IsModified());
    // A sample with data takes no settings: the file error is shown.
    sample.SetStatus(CSampleBase::StatusComplete);
    CLogger::Get().Reset();
    ButtonOf(*editor, 500)->Click();
    Pump();
    EXPECT_FALSE(Shown().empty());
}

} // namespace sample_info_editor_test
