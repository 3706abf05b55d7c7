// The sample information pages of the gas-adsorption documents in a real
// editor frame, offscreen: the tube list and the tube page behind button
// 12707, the user parameters, the collected-data selector with the file's
// status and the user-accounts switch, the method's fixed selector and its
// request to the file's holders, and the settings and log-comment buttons.

#include <gtest/gtest.h>

#include <fstream>
#include <list>
#include <memory>

#include "services/COptionKeyNotify.h"
#include "chemisorption/tests/ChemiSampleSupport.h"
#include "files/CComboAddBrowseCtrl.h"
#include "forms/CContainer.h"
#include "forms/tests/FormsFixture.h"
#include "foundation/CLogger.h"
#include "gasads/editors/CGasAdsDefSmpInfoEditor.h"
#include "gasads/documents/CGasAdsSmpInfo.h"
#include "gasads/editors/CGasAdsSmpInfoEditor.h"
#include "gasads/documents/CSampleTube.h"
#include "gasads/editors/CSampleTubeEditor.h"
#include "platform/filedialog/FileDialog.h"
#include "platform/window/Controls.h"
#include "platform/window/Input.h"
#include "samples/CSampleBase.h"
#include "samples/CSampleLog.h"
#include "samples/CSampleLogCommentDlg.h"

namespace info_editors_test {

using formstest::Pump;

namespace {

// A gas-adsorption document as far as its information pages need it: the
// information with its tube and log. Its edit view is the information page
// (or, for a method, the default information page); a settings file gives
// its comment and second answer, unless the document holds data.
class InfoDocument : public CSampleBase {
public:
    InfoDocument(Hub* hub, const CFileSpec& file, int mode, bool method = false)
        : CSampleBase(hub, file, mode), m_method(method)
    {
        m_info = std::make_unique<CGasAdsSmpInfo>(this);
        m_tube = std::make_unique<CSampleTube>(this);
        CreateSampleLog();
        OpenDocument();
        m_info->SetSampleLog(GetSampleLog());
        m_info->SetTube(m_tube.get());
    }
    uint16_t GetSubsetId() const override { return 300; }
    void SetDefaults() override
    {
        if (m_info)
            m_info->SetDefaults();
        CSampleBase::SetDefaults();
    }
    uint16_t ReadFromFile(CSubsetFile* file) override
    {
        return m_info->ReadFromFile(file) && m_tube->ReadFromFile(file) && GetSampleLog()->ReadFromFile(file) ? 1 : 0;
    }
    int WriteToFile(CSubsetFile* file) override
    {
        if (!m_info->WriteToFile(file) || !m_tube->WriteToFile(file) || !GetSampleLog()->WriteToFile(file))
            return 0;
        return CSampleBase::WriteToFile(file);
    }
    uint16_t Edit(void* container) override
    {
        auto* frame = static_cast<CContainer*>(container);
        return m_method ? m_info->EditDefaults(frame, this, &GetIdTemplate()) : m_info->OpenInfoEditor(frame, this);
    }
    int CopySettingsFrom(const CFileSpec& file, int flag) override
    {
        copied.push_back(file.GetFullPath());
        flags.push_back(flag);
        if (GetStatus() != StatusNoData)
            return 0;
        InfoDocument source(GetHub(), file, 3);
        if (!source.IsOpen())
            return 0;
        m_info->SetComment(source.Info().GetComment());
        m_info->SetDescriptionAt(2, source.Info().GetDescriptionAt(2));
        return 1;
    }
    CSampleInformationBase* GetSampleInformation() override { return m_info.get(); }
    const CSampleInformationBase* GetSampleInformation() const override { return m_info.get(); }
    CollectedDataBase* GetCollectedData() override { return nullptr; }
    const CollectedDataBase* GetCollectedData() const override { return nullptr; }
    void BuildScriptDictionary(void*) override {}
    int WriteCollectedData(CSubsetFile*) override { return 1; }
    std::unique_ptr<NewSampleIDControl> MakeNewSampleIdTemplate(CFileSpec&, const CFileSpec&) override
    {
        return std::make_unique<NewSampleIDControl>(GetHub());
    }

    CGasAdsSmpInfo& Info() { return *m_info; }
    CSampleTube& Tube() { return *m_tube; }
    std::vector<CStr> copied;
    std::vector<int> flags;

private:
    bool m_method;
    std::unique_ptr<CGasAdsSmpInfo> m_info;
    std::unique_ptr<CSampleTube> m_tube;
};

plat::Window* Control(CMMBaseView& page, int id) { return page.GetWnd() ? page.GetWnd()->GetDlgItem(id) : nullptr; }
bool Shown(CMMBaseView& page, int id) { return Control(page, id) && Control(page, id)->IsShownFlag(); }
bool Enabled(CMMBaseView& page, int id) { return Control(page, id) && Control(page, id)->IsEnabled(); }

void Click(CMMBaseView& page, int id)
{
    auto* button = dynamic_cast<plat::Button*>(Control(page, id));
    ASSERT_NE(button, nullptr) << id;
    button->Click();
    Pump();
}

struct InfoPages : chemitest::SampleFiles {
    std::list<std::unique_ptr<InfoDocument>> documents;
    std::vector<CContainer*> windows;

    void SetUp() override
    {
        chemitest::SampleFiles::SetUp();
        formstest::MainFrame();
        COptionKeyNotify::ResetAllForTesting();
        CLogger::Get().Reset();
    }
    void TearDown() override
    {
        for (CContainer* w : windows)
            if (w->IsCreated())
                w->Destroy();
        windows.clear();
        Pump();
        documents.clear();
        plat::FileDialog::SetShowHook(nullptr);
        CSampleLogCommentDlg::ShownHook() = nullptr;
        COptionKeyNotify::ResetAllForTesting();
        CLogger::Get().Reset();
        chemitest::SampleFiles::TearDown();
    }
    // A document on a new file, its subsets under the given options.
    InfoDocument& Document(const std::string& name, std::initializer_list<int32_t> options, bool method = false)
    {
        chemitest::UseOptions(options);
        documents.push_back(std::make_unique<InfoDocument>(&Manager(), FileAt(name), 4, method));
        return *documents.back();
    }
    // The document's edit view in an editor frame: its information page.
    template <class Page>
    Page* Open(InfoDocument& document)
    {
        auto* window = new CContainer(&document, false);
        windows.push_back(window);
        window->SetViewMode(1);
        EXPECT_TRUE(window->CreateFrame({0, 0, 760, 640}));
        Pump();
        auto* page = dynamic_cast<Page*>(window->GetCurrentView());
        EXPECT_NE(page, nullptr);
        return page;
    }
    static std::vector<std::u16string> Messages()
    {
        std::vector<std::u16string> shown;
        for (const auto& m : CLogger::Get().GetQueue())
            if (m.kind != 0)
                shown.push_back(m.text.Text());
        return shown;
    }
};

} // namespace

// Both pages offer the tube list and its button only with option 1036.
TEST_F(InfoPages, TheTubeControlsFollowOption1036OnBothPages)
{
    struct Case {
        const char* name;
        bool method;
        std::initializer_list<int32_t> options;
        bool offered;
    };
    for (const Case& c : {Case{"sample without", false, {}, false}, Case{"sample with", false, {1036}, true},
                          Case{"method without", true, {}, false}, Case{"method with", true, {1036}, true}}) {
        SCOPED_TRACE(c.name);
        InfoDocument& document = Document(std::string(c.name) + ".SMP", c.options, c.method);
        document.Tube().GetData().name = CStr(u"Long stem");
        CMMIEditor* page = c.method ? static_cast<CMMIEditor*>(Open<CGasAdsDefSmpInfoEditor>(document))
                                    : static_cast<CMMIEditor*>(Open<CGasAdsSmpInfoEditor>(document));
        ASSERT_NE(page, nullptr);
        CInfoTubeEditors& tube = c.method ? static_cast<CGasAdsDefSmpInfoEditor*>(page)->Tube()
                                          : static_cast<CGasAdsSmpInfoEditor*>(page)->Tube();
        for (int id : {10000, 10001, 12707})
            EXPECT_EQ(Shown(*page, id), c.offered) << id;
        EXPECT_EQ(tube.GetTubeSubEditor() != nullptr, c.offered);
        EXPECT_EQ(page->FindField(12707) != nullptr, c.offered);
        if (c.offered) {
            EXPECT_EQ(Control(*page, 10001)->GetText(), u"Long stem");
        }
    }
}

// Button 12707 opens the tube page once: pressing it again brings the open
// page back; while it is open the tube list is disabled, and closing it
// gives the list back with the tube's name as the page left it.
TEST_F(InfoPages, TheTubeButtonOpensOneTubePageAndItsCloseGivesTheListBack)
{
    InfoDocument& document = Document("tube.SMP", {1036});
    auto* page = Open<CGasAdsSmpInfoEditor>(document);
    ASSERT_NE(page, nullptr);
    CContainer* frame = page->GetContainer();
    const int templateId = document.Tube().GetEditorTemplate();

    Click(*page, 12707);
    ASSERT_EQ(frame->GetChildCount(), 1);
    const int index = frame->FindChild(templateId);
    ASSERT_GE(index, 0);
    CContainer* child = frame->GetChildContainer(index);
    auto* tubePage = dynamic_cast<CSampleTubeEditor*>(child->FindViewByTemplate(templateId));
    ASSERT_NE(tubePage, nullptr);
    EXPECT_EQ(page->Tube().GetTubeEditor(), tubePage);
    EXPECT_FALSE(Enabled(*page, 10001));

    frame->ShowChild(index, false);
    ASSERT_FALSE(child->IsShownFlag());
    Click(*page, 12707);
    EXPECT_EQ(frame->GetChildCount(), 1);
    EXPECT_TRUE(child->IsShownFlag());
    EXPECT_EQ(page->Tube().GetTubeEditor(), tubePage);

    document.Tube().GetData().name = CStr(u"Renamed tube");
    child->Destroy();
    Pump();
    EXPECT_EQ(page->Tube().GetTubeEditor(), nullptr);
    EXPECT_TRUE(Enabled(*page, 10001));
    EXPECT_EQ(Control(*page, 10001)->GetText(), u"Renamed tube");
    // A new press opens a new page.
    Click(*page, 12707);
    EXPECT_NE(page->Tube().GetTubeEditor(), nullptr);
    EXPECT_FALSE(Enabled(*page, 10001));
}

// The sample page shows the names and values of the parameters in use, and
// its label 2193 only while one is; the method's page edits all three.
TEST_F(InfoPages, UserParametersInUseAreShownAndTheLabelOnlyWithOne)
{
    struct Case {
        int16_t flags[3];
        bool label;
    };
    for (const Case& c : {Case{{1, 1, 1}, false}, Case{{1, 0, 1}, true}, Case{{0, 0, 0}, true}}) {
        InfoDocument& document = Document("parameters" + std::to_string(documents.size()) + ".SMP", {});
        CUserParameterList& parameters = document.Info().GetUserParameters();
        for (int k = 1; k <= 3; ++k) {
            parameters.Parameter(k).m_flag = c.flags[k - 1];
            parameters.Parameter(k).m_name = CStr(u"Pore " + CStr(std::to_string(k)).Text());
            parameters.Parameter(k).m_value = 1.5 * k;
        }
        auto* page = Open<CGasAdsSmpInfoEditor>(document);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(Shown(*page, 2193), c.label);
        for (int k = 1; k <= 3; ++k) {
            const bool inUse = c.flags[k - 1] == 0;
            EXPECT_EQ(Shown(*page, 2183 + k), inUse) << k;
            EXPECT_EQ(Shown(*page, 2186 + k), inUse) << k;
            if (inUse) {
                EXPECT_EQ(Control(*page, 2183 + k)->GetText(), u"Pore " + CStr(std::to_string(k)).Text());
            }
        }
        windows.back()->Destroy();
        windows.pop_back();
        Pump();
    }
    InfoDocument& method = Document("parameters.MTH", {}, true);
    auto* defaults = Open<CGasAdsDefSmpInfoEditor>(method);
    ASSERT_NE(defaults, nullptr);
    for (int id : {2190, 2191, 2192, 2184, 2187, 2193})
        EXPECT_TRUE(Shown(*defaults, id)) << id;
    auto* box = dynamic_cast<plat::Button*>(Control(*defaults, 2191));
    ASSERT_NE(box, nullptr);
    box->Click();
    Pump();
    EXPECT_EQ(method.Info().GetUserParameters().Parameter(2).m_flag, 0);
}

// The file's status locks the selector (mask 3) and the settings button
// (mask 39); with user accounts in force the selector stays disabled.
TEST_F(InfoPages, TheFilesStatusAndTheUserAccountsSwitchLockTheSamplePage)
{
    struct Case {
        const char* name;
        uint16_t status;
        bool accounts;
        bool selector, settings;
    };
    for (const Case& c : {Case{"no data", CSampleBase::StatusNoData, false, true, true},
                          Case{"complete", CSampleBase::StatusComplete, false, false, false},
                          Case{"entered", CSampleBase::StatusEnteredByHand, false, true, false},
                          Case{"no data, accounts", CSampleBase::StatusNoData, true, false, true}}) {
        SCOPED_TRACE(c.name);
        COptionKeyNotify::ResetAllForTesting();
        if (c.accounts)
            COptionKeyNotify::SetOption(CGasAdsSmpInfoEditor::UserAccountsSwitch);
        InfoDocument& document = Document(std::string(c.name) + ".SMP", {});
        document.SetStatus(c.status);
        auto* page = Open<CGasAdsSmpInfoEditor>(document);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(Enabled(*page, 1074), c.selector);
        EXPECT_EQ(Enabled(*page, 1075), c.selector);
        EXPECT_EQ(Enabled(*page, 500), c.settings);
        EXPECT_TRUE(Enabled(*page, 501));
        windows.back()->Destroy();
        windows.pop_back();
        Pump();
    }
}

// The sample page's selector asks the file's holders: the sample holding
// the file takes the change, and the radio pair shows the stored value.
TEST_F(InfoPages, TheSamplePagesSelectorIsTakenByTheSampleHoldingTheFile)
{
    InfoDocument& document = Document("selector.SMP", {});
    document.SetStatus(CSampleBase::StatusNoData);
    document.Info().SetCollectedDataType(0);
    auto* page = Open<CGasAdsSmpInfoEditor>(document);
    ASSERT_NE(page, nullptr);
    Click(*page, 1075);
    EXPECT_EQ(document.Info().GetCollectedDataType(), 1);
    EXPECT_EQ(document.GetStatus(), CSampleBase::StatusEnteredByHand);
    EXPECT_EQ(dynamic_cast<plat::Button*>(Control(*page, 1075))->GetCheck(), plat::Button::Checked);
    EXPECT_TRUE(Messages().empty());
}

// Opened as the method's own defaults the selector is 0 and fixed; opened
// without the flag, a change is asked of the file's holders; a refusal
// shows text 1810 and the selector goes back to the value it had.
TEST_F(InfoPages, TheMethodsDefaultPageFixesTheSelectorOrAsksForItsChange)
{
    InfoDocument& method = Document("fixed.MTH", {}, true);
    method.Info().SetCollectedDataType(1);
    auto* fixed = Open<CGasAdsDefSmpInfoEditor>(method);
    ASSERT_NE(fixed, nullptr);
    EXPECT_EQ(method.Info().GetCollectedDataType(), 0);
    EXPECT_FALSE(Enabled(*fixed, 1074));
    EXPECT_FALSE(Enabled(*fixed, 1075));
    EXPECT_EQ(dynamic_cast<plat::Button*>(Control(*fixed, 1074))->GetCheck(), plat::Button::Checked);

    struct Case {
        const char* name;
        bool held;
        bool refused;
    };
    for (const Case& c : {Case{"held", true, false}, Case{"nobody holds it", false, true}}) {
        SCOPED_TRACE(c.name);
        CLogger::Get().Reset();
        InfoDocument& host = Document(std::string(c.name) + ".MTH", {}, true);
        chemitest::TestDocument alone({});
        CGasAdsSmpInfo unheld(&alone);
        CGasAdsSmpInfo& info = c.held ? host.Info() : unheld;
        info.SetCollectedDataType(0);
        auto* window = new CContainer(&host, false);
        windows.push_back(window);
        ASSERT_TRUE(window->CreateFrame({0, 0, 760, 640}));
        auto* page = new CGasAdsDefSmpInfoEditor(CGasAdsDefSmpInfoEditor::TemplateId, &info, &host.GetIdTemplate(),
                                                 window, &host, false);
        window->ShowPage(window->IndexOfView(page), false);
        Pump();
        EXPECT_TRUE(Enabled(*page, 1075));
        Click(*page, 1075);
        EXPECT_EQ(info.GetCollectedDataType(), c.refused ? 0 : 1);
        EXPECT_EQ(dynamic_cast<plat::Button*>(Control(*page, c.refused ? 1074 : 1075))->GetCheck(),
                  plat::Button::Checked);
        EXPECT_EQ(Messages().empty(), !c.refused);
        if (c.refused) {
            EXPECT_EQ(Messages().back(), CStr(CGasAdsDefSmpInfoEditor::TextChangeRefused).Text());
        }
        window->Destroy();
        windows.pop_back();
        Pump();
    }
}

// Button 500 takes the settings of a chosen sample file through the owner
// (not forced) and the page shows them; a file the owner cannot use leaves
// the information as it was and its error names the file; a cancelled
// choice changes nothing.
TEST_F(InfoPages, TheSettingsButtonCopiesFromTheChosenFileOrShowsItsError)
{
    {
        InfoDocument source(&Manager(), FileAt("source.SMP"), 4);
        source.Info().SetComment(CStr(u"from the source"));
        source.Info().SetDescriptionAt(2, CStr(u"Batch 7"));
        ASSERT_TRUE(source.WriteTo(CFileSpec()));
    }
    InfoDocument& document = Document("target.SMP", {});
    document.SetStatus(CSampleBase::StatusNoData);
    auto* page = Open<CGasAdsSmpInfoEditor>(document);
    ASSERT_NE(page, nullptr);
    const std::u16string folder = CStr::FromUtf8(this->folder.Path("")).Text();
    bool answer = false;
    std::u16string chosenName = u"source.SMP";
    plat::FileDialog::SetShowHook([&](plat::FileDialog& d) {
        if (!answer)
            return d.Cancel();
        d.EnterFolder(folder);
        d.TypeFileName(chosenName);
        d.PressOk();
    });
    page->GetContainer()->SetModified(false);
    Click(*page, 500);
    EXPECT_TRUE(document.copied.empty());
    EXPECT_FALSE(page->IsModified());

    answer = true;
    Click(*page, 500);
    ASSERT_EQ(document.copied.size(), 1u);
    EXPECT_TRUE(CFileSpec(document.copied[0]).GetFullPath().Equals(FileAt("source.SMP").GetFullPath()));
    EXPECT_EQ(document.flags, std::vector<int>{0});
    EXPECT_EQ(Control(*page, 1117)->GetText(), u"from the source");
    EXPECT_EQ(Control(*page, 1043)->GetText(), u"Batch 7");
    EXPECT_TRUE(page->IsModified());

    // A file that is no sample file is refused, with its file error.
    std::ofstream(this->folder.Path("damaged.SMP"), std::ios::binary) << "not a sample file";
    chosenName = u"damaged.SMP";
    CLogger::Get().Reset();
    page->GetContainer()->SetModified(false);
    document.Info().SetComment(CStr(u"kept"));
    Click(*page, 500);
    EXPECT_EQ(document.copied.size(), 2u);
    EXPECT_EQ(document.Info().GetComment().Text(), u"kept");
    EXPECT_FALSE(page->IsModified());
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find(u"damaged.SMP"), std::u16string::npos);
    // A sample with data leaves the button locked.
    document.SetStatus(CSampleBase::StatusComplete);
    Pump();
    EXPECT_FALSE(Enabled(*page, 500));
}

// Button 501 adds a comment to the sample log; an empty comment adds nothing.
TEST_F(InfoPages, TheCommentButtonAddsToTheSampleLog)
{
    InfoDocument& document = Document("comment.SMP", {});
    auto* page = Open<CGasAdsSmpInfoEditor>(document);
    ASSERT_NE(page, nullptr);
    for (const char16_t* typed : {u"", u"tube changed"}) {
        CSampleLogCommentDlg::ShownHook() = [&](CSampleLogCommentDlg& dlg) {
            if (auto* edit = dynamic_cast<plat::Window*>(dlg.FindField(CSampleLogCommentDlg::CommentControl))) {
                edit->SetFocus();
                plat::TypeText(edit, std::u16string(typed));
            }
            if (auto* ok = dynamic_cast<plat::Button*>(dlg.GetDlgItem(1)))
                ok->Click();
        };
        page->SetModified(false);
        const size_t before = document.GetSampleLog()->GetEntries().size();
        Click(*page, 501);
        const bool added = typed[0] != 0;
        EXPECT_EQ(document.GetSampleLog()->GetEntries().size(), before + (added ? 1 : 0));
        EXPECT_EQ(page->IsModified(), added);
    }
}

} // namespace info_editors_test
