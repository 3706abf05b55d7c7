// Editors in their container frame: pages and tabs, lockable fields driven
// by the document's status, saving in place and under a new name, the close
// questions, other holders of the file, and the settings audit.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "services/CAccountInfo.h"
#include "services/COptionKeyNotify.h"
#include "files/CFileManager.h"
#include "files/CSubsetFile.h"
#include "forms/CContainer.h"
#include "forms/CMMButtonField.h"
#include "forms/CMMListBoxBase.h"
#include "forms/Editor.h"
#include "forms/tests/FormsFixture.h"
#include "foundation/BinaryIO.h"
#include "files/CCoordSubset.h"
#include "foundation/CLogger.h"
#include "foundation/CUserMessage.h"
#include "foundation/Format.h"
#include "platform/mdi/MdiOrder.h"
#include "platform/os/TestFolder.h"
#include "platform/res/Resources.h"
#include "platform/window/MessageBox.h"
#include "forms/CTabPanel.h"

namespace container_test {

using namespace formstest;

namespace {

const char* const ContainerTemplates = R"(
dialog 990800 "First page" size 160 80 flags child
  control button 1101 "Alpha" 5 5 40 14 flags tabstop
  control button 1102 "Beta" 50 5 40 14 flags tabstop
  control button 1103 "Gamma" 95 5 40 14 flags tabstop
end
dialog 990801 "Second page" size 120 60 flags child
  control button 1201 "Delta" 5 5 40 14 flags tabstop
end
)";

// A sample file with one text; Edit makes `pages` editors on it.
class Doc : public CCoordSubset {
public:
    Doc(Hub* hub, const CFileSpec& file) : CCoordSubset(hub, file, 4, 0)
    {
        SetDefaults();
        AttachAndRead();
    }
    uint16_t GetSubsetId() const override { return 300; }
    void SetDefaults() override { text = CStr(u"default"); }
    uint32_t GetStreamSize() const override { return 1 + uint32_t(text.GetStreamSize()); }
    bool ReadBody(std::istream& in) override
    {
        text.Read(in);
        ++reads;
        return bool(in);
    }
    bool WriteBody(std::ostream& out) const override
    {
        text.Write(out);
        return bool(out);
    }
    uint16_t Edit(void* container) override;
    uint16_t OpenEditor(void* container) override { return Edit(container); }
    bool WriteTo(const CFileSpec& fspec) override
    {
        ++writes;
        return failWrite ? false : CCoordSubset::WriteTo(fspec);
    }

    CStr text;
    int pages = 1;
    int reads = 0;
    int writes = 0;
    bool failWrite = false;
    std::vector<CMMButtonField*> lockable;
};

class Page : public CMMIEditor {
public:
    Page(int templateId, CContainer* c, Doc* doc)
        : CMMIEditor(templateId, c, doc, doc->GetHub(), doc->GetFileSpec())
    {
    }
};

uint16_t Doc::Edit(void* container)
{
    auto* c = static_cast<CContainer*>(container);
    lockable.clear();
    for (int i = 0; i < pages; ++i) {
        auto* page = new Page(i == 0 ? 990800 : 990801, c, this);
        if (i == 0) {
            for (uint32_t id : {1101u, 1102u, 1103u}) {
                auto* b = new CMMButtonField(id);
                page->AddField(b);
                lockable.push_back(b);
            }
            page->AttachFields();
            page->AddLockableField(lockable[0], 4);
            page->AddLockableField(lockable[1], 3);
            page->AddLockableField(lockable[2], 7);
            page->QueryLockMask();
        }
    }
    return 1;
}

// Another holder of the document's file.
struct Holder : CBaseMMI {
    explicit Holder(Hub* hub) : CBaseMMI(hub) {}
    int OnRequest(const HubKey&, CBaseRequest* r) override
    {
        if (r->m_code == CBaseRequest::CodeStatusQuery && answer == 1)
            static_cast<CodeRequest*>(r)->m_value = status;
        return answer;
    }
    int answer = 2;
    uint16_t status = 0;
};

struct SavedCount : CContainer::CObserver {
    int saved = 0;
    void OnContainerSaved(CContainer*) override { ++saved; }
};

// Clicks a button of the next modal dialog from inside its loop.
struct ModalClicker : plat::Window {
    int button = 0;
    int clicked = 0;
    intptr_t OnMessage(unsigned msg, uintptr_t, intptr_t) override
    {
        if (msg != 0x7F01)
            return 0;
        plat::Window* modal = plat::ActiveModalWindow();
        auto* b = modal ? modal->GetDlgItemAs<plat::Button>(button) : nullptr;
        if (!b) {
            Post(0x7F01);
            return 0;
        }
        ++clicked;
        b->Click();
        return 0;
    }
};

class EditorContainer : public ::testing::Test {
protected:
    void SetUp() override
    {
        LoadTemplates();
        static bool loaded = false;
        if (!loaded) {
            loaded = true;
            std::string error;
            ASSERT_TRUE(plat::res::LoadText(ContainerTemplates, &error)) << error;
        }
        MainFrame();
        CFileManager::SetApp(&manager);
        CContainer::Services() = SContainerServices{};
        CContainer::Services().isSampleDocument = [](CCoordSubset*) { return true; };
        plat::SetMessageBoxHook([this](const plat::MessageBoxRequest& r) {
            asked.push_back(r.text);
            defaults.push_back(r.defaultButton);
            return answers.empty() ? plat::MsgAnswer::Ok : Next();
        });
        // A log of its own: nothing another test left queued is shown here.
        CLogger::Get().Reset();
        ASSERT_TRUE(CUserMessage::OpenLog());
        clicker.CreateChild(&MainFrame(), 0, {0, 0, 1, 1}, false);
    }
    void TearDown() override
    {
        for (CContainer* c : std::vector<CContainer*>(open))
            if (alive(c))
                c->Destroy();
        Pump();
        plat::SetMessageBoxHook(nullptr);
        CLogger::Get().Reset();
        CContainer::Services() = SContainerServices{};
        CFileManager::SetApp(nullptr);
        COptionKeyNotify::ClearOption(COptionKeyNotify::SwitchUserAccounts);
        clicker.Destroy();
    }
    plat::MsgAnswer Next()
    {
        plat::MsgAnswer a = answers.front();
        answers.erase(answers.begin());
        return a;
    }
    CFileSpec FileAt(const std::string& name) const { return CFileSpec(CStr(folder.Path(name))); }
    // A saved document file with the text.
    CFileSpec MakeFile(const std::string& name, const char16_t* text)
    {
        CFileSpec fspec = FileAt(name);
        Doc d(&manager, fspec);
        d.text = CStr(text);
        EXPECT_TRUE(d.WriteTo(CFileSpec()));
        return fspec;
    }
    CContainer* OpenOn(Doc* doc)
    {
        auto* c = new CContainer(doc, true);
        tracked.push_back(c);
        EXPECT_TRUE(c->CreateFrame({0, 0, 500, 400}));
        open.push_back(c);
        return c;
    }
    bool alive(CContainer* c)
    {
        for (plat::MdiChild* m : MainFrame().ChildrenInZOrder())
            if (m == c)
                return true;
        return false;
    }
    bool Asked(int textId) const
    {
        const std::u16string t = CStr(textId).Text();
        for (const auto& a : asked) {
            // the fixed start of the text (before a placeholder)
            const size_t cut = t.find(u"%s");
            if (a.compare(0, cut == std::u16string::npos ? t.size() : cut, t, 0, cut) == 0)
                return true;
        }
        return false;
    }

    OsTempFolder folder;
    CFileManager manager{CStr(u"7310Chemi"), 1};
    std::vector<std::u16string> asked;
    std::vector<plat::MsgAnswer> defaults; // the answer Enter gives, per question
    std::vector<plat::MsgAnswer> answers;
    std::vector<CContainer*> open;
    std::vector<CContainer*> tracked;
    ModalClicker clicker;
};

void SendStatus(Holder& holder, const HubKey& key, uint16_t value)
{
    CodeRequest r(0, StatusChangedCode);
    r.m_value = value;
    holder.GetHub()->Notify(&holder, key, reinterpret_cast<intptr_t>(&r));
}

} // namespace

TEST_F(EditorContainer, StatusNotificationsLockAndUnlockTheFieldsWhoseMaskMatches)
{
    const CFileSpec fspec = MakeFile("a.smp", u"saved");
    Holder holder(&manager);
    const HubKey key = holder.Register(0, fspec.GetFullPath(), 1);
    auto* doc = new Doc(&manager, fspec);
    OpenOn(doc);
    auto enabled = [&] {
        std::vector<bool> v;
        for (CMMButtonField* b : doc->lockable)
            v.push_back(b->IsEnabled());
        return v;
    };
    // Nobody answered the status query (2): nothing changed.
    EXPECT_EQ(enabled(), (std::vector<bool>{true, true, true}));

    struct Case {
        HubKey key;
        uint16_t value;
        std::vector<bool> expected;
    };
    const Case cases[] = {
        {key, 4, {false, true, false}},                          // mask 4 and mask 7 share bit 4
        {key, 0, {true, true, true}},                            // 0 re-enables every field
        {key, 1, {true, false, false}},                          // 3 and 7 share bit 1
        {HubKey(0, CStr(u"/elsewhere.smp")), 0, {true, false, false}}, // another file: nothing
        {HubKey(300, fspec.GetFullPath()), 0, {true, false, false}},    // same text, other id
        {key, 8, {true, true, true}},                            // no mask shares bit 8
    };
    for (const Case& c : cases) {
        if (c.key != key) {
            Holder other(&manager);
            other.Register(c.key.id, c.key.text, 1);
            SendStatus(other, c.key, c.value);
        } else {
            SendStatus(holder, key, c.value);
        }
        EXPECT_EQ(enabled(), c.expected) << c.value;
    }
}

TEST_F(EditorContainer, StatusQueryAnsweredOneOnlyDisablesAndTwoChangesNothing)
{
    const CFileSpec fspec = MakeFile("q.smp", u"saved");
    for (int answer : {2, 1}) {
        Holder holder(&manager);
        holder.Register(0, fspec.GetFullPath(), 1);
        holder.answer = answer;
        holder.status = 4;
        auto* doc = new Doc(&manager, fspec);
        CContainer* c = OpenOn(doc);
        std::vector<bool> v;
        for (CMMButtonField* b : doc->lockable)
            v.push_back(b->IsEnabled());
        if (answer == 2)
            EXPECT_EQ(v, (std::vector<bool>{true, true, true}));
        else
            EXPECT_EQ(v, (std::vector<bool>{false, true, false}));
        c->Destroy();
        Pump();
    }
}

TEST_F(EditorContainer, NewDocumentOpensModifiedWithSaveEnabledAndOnePageHasNoTabs)
{
    auto* doc = new Doc(&manager, FileAt("new.smp"));
    CContainer* c = OpenOn(doc);
    EXPECT_TRUE(c->IsModified());
    ASSERT_NE(c->GetSaveButton(), nullptr);
    EXPECT_TRUE(c->GetSaveButton()->IsEnabled());
    EXPECT_EQ(c->GetTabPanel(), nullptr);
    EXPECT_EQ(c->GetTabHeight(), 0);
    ASSERT_EQ(c->Pages().size(), 1u);
    EXPECT_EQ(c->GetCurrentPage(), 0);
    EXPECT_TRUE(c->Pages()[0]->IsVisible());
    EXPECT_EQ(doc->GetWindowWord(), 1);
}

// A frame that does not own its document may close after the document went
// (its owner ended first): its pages see no document and leave it alone.
TEST_F(EditorContainer, PagesOfADocumentThatWentSeeNoDocumentAndCloseWithoutIt)
{
    auto doc = std::make_unique<Doc>(&manager, FileAt("gone.smp"));
    auto* c = new CContainer(doc.get(), false);
    ASSERT_TRUE(c->CreateFrame({0, 0, 500, 400}));
    open.push_back(c);
    ASSERT_EQ(c->Pages().size(), 1u);
    Editor* page = c->Pages()[0];
    EXPECT_EQ(page->GetDataObject(), doc.get());
    page->BeginEdit();
    EXPECT_TRUE(page->CanRevert());

    doc.reset();
    EXPECT_EQ(page->GetDataObject(), nullptr);
    EXPECT_FALSE(page->CanRevert());
    page->AcceptChanges();
}

TEST_F(EditorContainer, FullEditorGetsOneTabPerPageAndSwitchingHidesThePreviousPagesChildren)
{
    const CFileSpec fspec = MakeFile("tabs.smp", u"saved");
    auto* doc = new Doc(&manager, fspec);
    doc->pages = 2;
    CContainer* c = OpenOn(doc);
    ASSERT_TRUE(c->SetViewMode(1));
    ASSERT_NE(c->GetTabPanel(), nullptr);
    EXPECT_EQ(c->GetTabPanel()->GetItemCount(), 2);
    EXPECT_GT(c->GetTabHeight(), 4);
    ASSERT_EQ(c->Pages().size(), 2u);
    Editor* first = c->Pages()[0];
    Editor* second = c->Pages()[1];
    EXPECT_TRUE(first->IsVisible());
    EXPECT_FALSE(second->IsVisible());
    // The page sits under the tab strip.
    EXPECT_EQ(first->GetRect().top, c->GetTabHeight());

    const int index = c->OpenChild(first, nullptr);
    ASSERT_EQ(index, 0);
    CContainer* child = c->GetChildContainer(index);
    auto* part = new Page(990801, child, doc);
    (void)part;
    c->LayoutChild(index);
    c->ShowChild(index, true);
    EXPECT_TRUE(child->IsShownFlag());

    c->GetTabPanel()->SetCurSel(1);
    c->GetTabPanel()->OnSelChange();
    EXPECT_EQ(c->GetCurrentPage(), 1);
    EXPECT_TRUE(second->IsVisible());
    EXPECT_FALSE(first->IsShownFlag());
    EXPECT_FALSE(child->IsShownFlag());

    c->ShowPage(0, false);
    EXPECT_TRUE(child->IsShownFlag());
    // Equal widths: every tab as wide as the others.
    c->GetTabPanel()->ComputeEqualWidths();
    EXPECT_EQ(c->GetTabPanel()->GetItemRect(0).Width(), c->GetTabPanel()->GetItemRect(1).Width());
}

// A sample whose report view cannot be made (its report editor fails):
// a new window shows the edit view instead of no window at all, and a
// report view chosen in the view list gives way to the view shown before.
TEST_F(EditorContainer, AReportViewThatCannotBeMadeGivesWayToTheEditView)
{
    struct ReportDoc : Doc {
        using Doc::Doc;
        int GetReportItemCount() override { return 1; }
        CStr GetReportItemName(int) override { return CStr(u"Graph"); }
        uint16_t OpenReportEditor(void*, int) override
        {
            ++tries;
            return 0;
        }
        int tries = 0;
    };
    const CFileSpec fspec = MakeFile("reported.smp", u"saved");
    auto* doc = new ReportDoc(&manager, fspec);
    doc->pages = 2;
    CContainer* c = OpenOn(doc);
    ASSERT_TRUE(alive(c));
    EXPECT_EQ(doc->tries, 1);
    EXPECT_EQ(c->GetViewModeSelection(), 0);
    ASSERT_EQ(c->Pages().size(), 2u);
    EXPECT_TRUE(c->Pages()[0]->IsVisible());
    // The full editor, then the report view from the view list.
    ASSERT_TRUE(c->SetViewMode(1));
    CMMComboBoxTypedField<int>* list = c->GetViewModeCombo();
    ASSERT_NE(list, nullptr);
    int reportItem = -1;
    for (int i = 0; i < list->GetCount(); ++i)
        if (list->GetItemData(i) == 2)
            reportItem = i;
    ASSERT_GE(reportItem, 0);
    list->plat::ComboBox::SetCurSel(reportItem);
    list->OnReflect(plat::Notify::SelChange);
    Pump();
    EXPECT_EQ(doc->tries, 2);
    EXPECT_EQ(c->GetViewModeSelection(), 1);
    EXPECT_EQ(c->Pages().size(), 2u);
    EXPECT_EQ(list->GetItemData(list->GetCurSel()), 1u);
}

// The full editor chosen before the window is made: its pages are made
// again with the window, under one tab strip (the strip and pages of the
// first making are deleted then; the sanitizer run sees none left over).
TEST_F(EditorContainer, AViewModeChosenBeforeTheWindowGivesOneTabStripOverThePages)
{
    auto* doc = new Doc(&manager, MakeFile("early.smp", u"saved"));
    doc->pages = 2;
    auto* c = new CContainer(doc, true);
    tracked.push_back(c);
    c->SetViewMode(1);
    ASSERT_TRUE(c->CreateFrame({0, 0, 500, 400}));
    open.push_back(c);
    ASSERT_NE(c->GetTabPanel(), nullptr);
    EXPECT_TRUE(c->GetTabPanel()->IsCreated());
    EXPECT_EQ(c->GetTabPanel()->GetItemCount(), 2);
    ASSERT_EQ(c->Pages().size(), 2u);
    EXPECT_EQ(c->GetCurrentPage(), 0);
    EXPECT_TRUE(c->Pages()[0]->IsVisible());
    EXPECT_EQ(c->Pages()[0]->GetRect().top, c->GetTabHeight());
}

// Child frames opened without an opening page: one destroyed on its own
// leaves its parent's list; the others go when their parent is destroyed
// without closing (the way the program ends its windows), not after it.
TEST_F(EditorContainer, ChildFramesGoWithTheirParentAndLeaveItsListWhenDestroyed)
{
    struct Gone : CContainer::CObserver {
        std::vector<CContainer*> destroyed;
        void OnContainerDestroyed(CContainer* c) override { destroyed.push_back(c); }
    } gone;
    auto* doc = new Doc(&manager, MakeFile("kids.smp", u"saved"));
    CContainer* c = OpenOn(doc);
    std::vector<CContainer*> children;
    for (int i = 0; i < 3; ++i) {
        const int index = c->OpenChild(nullptr, nullptr);
        ASSERT_EQ(index, i);
        children.push_back(c->GetChildContainer(index));
        new Page(990801, children.back(), doc);
        children.back()->AddObserver(&gone);
    }
    children[1]->Destroy();
    Pump();
    EXPECT_EQ(c->GetChildCount(), 2);
    EXPECT_EQ(c->GetChildContainer(0), children[0]);
    EXPECT_EQ(c->GetChildContainer(1), children[2]);
    c->Destroy();
    Pump();
    EXPECT_EQ(gone.destroyed, (std::vector<CContainer*>{children[1], children[0], children[2]}));
    for (plat::MdiChild* m : MainFrame().ChildrenInZOrder())
        for (CContainer* child : children)
            EXPECT_NE(m, child);
}

// A page that keeps a pointer to a page of a child frame learns when that
// page goes, by whichever way: the child closed alone, or with the whole
// window (its pages deleted with their windows still there).
TEST_F(EditorContainer, APageKeepingAChildsPageLearnsThatItWentWhicheverWayItGoes)
{
    struct Keeper {
        std::vector<const CEventServer*> told;
        int OnClosed(zEvent* e)
        {
            told.push_back(e ? e->server : nullptr);
            return 1;
        }
    };
    for (const bool alone : {true, false}) {
        SCOPED_TRACE(alone ? "the child closed alone" : "the child closed with its window");
        Keeper keeper;
        auto* doc = new Doc(&manager, MakeFile(alone ? "alone.smp" : "whole.smp", u"saved"));
        CContainer* c = OpenOn(doc);
        const int index = c->OpenChild(c->Pages()[0], nullptr);
        CContainer* child = c->GetChildContainer(index);
        ASSERT_NE(child, nullptr);
        auto* part = new Page(990801, child, doc);
        part->SubscribeFrame(&keeper, &Keeper::OnClosed, FrameEventClose);
        c->LayoutChild(index);
        c->ShowChild(index, true);
        Pump();
        EXPECT_TRUE(alone ? child->Close() : c->Close());
        Pump();
        ASSERT_FALSE(keeper.told.empty());
        EXPECT_EQ(keeper.told.front(), static_cast<const CEventServer*>(part));
        if (alone) {
            EXPECT_TRUE(c->Close());
            Pump();
        }
    }
}

// A changed child frame closed by its Cancel button asks whether to keep the
// changes with No as the answer Enter gives; closed otherwise (its close
// box), the same question keeps Yes first.
TEST_F(EditorContainer, TheQuestionAfterAChildsCancelHasNoAsItsDefault)
{
    auto* doc = new Doc(&manager, MakeFile("cancel.smp", u"saved"));
    CContainer* c = OpenOn(doc);
    c->Show();
    for (bool byCancel : {true, false}) {
        SCOPED_TRACE(byCancel);
        const int index = c->OpenChild(nullptr, nullptr);
        ASSERT_GE(index, 0);
        CContainer* child = c->GetChildContainer(index);
        new Page(990801, child, doc);
        child->Show();
        Pump();
        child->SetModified(true);
        asked.clear();
        defaults.clear();
        answers = {plat::MsgAnswer::Cancel};
        if (byCancel) {
            CMMButtonField* cancel = child->GetCloseButton();
            ASSERT_NE(cancel, nullptr);
            EXPECT_EQ(CStr(cancel->GetText()).ToUtf8(), CStr(1719).ToUtf8());
            cancel->Click();
        } else {
            child->plat::MdiChild::Close();
        }
        Pump();
        ASSERT_EQ(defaults.size(), 1u);
        EXPECT_TRUE(Asked(1710));
        EXPECT_EQ(defaults[0] == plat::MsgAnswer::No, byCancel);
        // Kept open by Cancel: a later question is asked as usual.
        ASSERT_EQ(c->GetChildCount(), 1);
        defaults.clear();
        answers = {plat::MsgAnswer::No};
        child->plat::MdiChild::Close();
        Pump();
        ASSERT_EQ(defaults.size(), 1u);
        EXPECT_NE(defaults[0], plat::MsgAnswer::No);
        EXPECT_EQ(c->GetChildCount(), 0);
    }
}

// A child frame that closes itself (its Choose or Cancel) gives the front
// back to the window it was opened from, even when the workspace would take
// a maximised window next: the document's window is the one shown.
TEST_F(EditorContainer, AChildClosedByItsButtonsBringsItsParentBack)
{
    auto* doc = new Doc(&manager, MakeFile("back.smp", u"saved"));
    CContainer* c = OpenOn(doc);
    c->Show();
    const int index = c->OpenChild(nullptr, nullptr);
    ASSERT_EQ(index, 0);
    CContainer* child = c->GetChildContainer(index);
    new Page(990801, child, doc);
    child->Show();
    plat::MdiChild unit;
    ASSERT_TRUE(unit.Create(&MainFrame(), u"Unit 1"));
    unit.Show();
    unit.ShowMaximized();
    child->Activate();
    Pump();
    ASSERT_EQ(MainFrame().ActiveChild(), child);
    child->Post(0x0010, 0, 0); // what its Choose and Cancel post
    Pump();
    EXPECT_EQ(c->GetChildCount(), 0);
    EXPECT_EQ(MainFrame().ActiveChild(), c);
    std::vector<plat::MdiChild*> stack = MainFrame().ChildrenInZOrder();
    ASSERT_FALSE(stack.empty());
    EXPECT_EQ(stack.front(), c);
    unit.Destroy();
}

TEST_F(EditorContainer, AFieldInErrorMarksItsTabAndBlocksSave)
{
    const CFileSpec fspec = MakeFile("err.smp", u"saved");
    auto* doc = new Doc(&manager, fspec);
    doc->pages = 2;
    CContainer* c = OpenOn(doc);
    ASSERT_TRUE(c->SetViewMode(1));
    c->SetModified(true);
    EXPECT_TRUE(c->GetSaveButton()->IsEnabled());
    doc->lockable[0]->SetError(false, 1, false);
    c->MarkFieldError(c->Pages()[0]);
    EXPECT_TRUE(c->GetTabPanel()->IsTabFlagged(0));
    EXPECT_FALSE(c->GetTabPanel()->IsTabFlagged(1));
    EXPECT_FALSE(c->GetSaveButton()->IsEnabled());

    asked.clear();
    EXPECT_EQ(c->Save(1), 0);
    EXPECT_TRUE(Asked(1711));
    EXPECT_EQ(doc->writes, 0);

    // Closing asks 1712 (not 1710); No keeps the window.
    asked.clear();
    answers = {plat::MsgAnswer::No};
    EXPECT_EQ(c->QueryClose(), 0);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(Asked(1712));

    doc->lockable[0]->SetError(true, 0, false);
    c->UpdateButtons(c->Pages()[0]);
    EXPECT_FALSE(c->GetTabPanel()->IsTabFlagged(0));
    EXPECT_TRUE(c->GetSaveButton()->IsEnabled());
}

// The status line of a page with a field in error says why that field is
// in error while the focus is on a field that says nothing of its own, not
// a text that fits every error.
TEST_F(EditorContainer, TheStatusLineSaysWhyAFieldIsInErrorWhenTheFocusedFieldSaysNothing)
{
    const CFileSpec fspec = MakeFile("why.smp", u"saved");
    auto* doc = new Doc(&manager, fspec);
    CContainer* c = OpenOn(doc);
    ASSERT_TRUE(c->SetViewMode(1));
    Pump();
    doc->lockable[0]->SetError(false, 2, true);
    c->MarkFieldError(c->Pages()[0]);
    // The focus comes to another field (what its focus handler does).
    doc->lockable[1]->OnSetFocus(nullptr);
    EXPECT_EQ(CStr(c->StatusBar().GetSimpleText()).ToUtf8(), doc->lockable[0]->GetMessage().ToUtf8());
    EXPECT_EQ(CStr(c->StatusBar().GetSimpleText()).ToUtf8(), CStr(1702).ToUtf8());
    // Mended: the focused field's own (empty) text.
    doc->lockable[0]->SetError(true, 0, false);
    doc->lockable[2]->OnSetFocus(nullptr);
    EXPECT_EQ(c->StatusBar().GetSimpleText(), u"");
}

TEST_F(EditorContainer, ClosingAModifiedDocumentAsksAndNoReReadsTheFile)
{
    const CFileSpec fspec = MakeFile("close.smp", u"saved");
    auto* doc = new Doc(&manager, fspec);
    CContainer* c = OpenOn(doc);
    doc->text = CStr(u"edited");
    c->SetModified(true);

    answers = {plat::MsgAnswer::Cancel};
    c->plat::MdiChild::Close();
    Pump();
    EXPECT_TRUE(alive(c));
    EXPECT_TRUE(Asked(1710));
    EXPECT_TRUE(doc->text.Equals(CStr(u"edited")));

    const int readsBefore = doc->reads;
    answers = {plat::MsgAnswer::No};
    EXPECT_EQ(c->QueryClose(), 1);
    EXPECT_GT(doc->reads, readsBefore);
    EXPECT_TRUE(doc->text.Equals(CStr(u"saved")));
    EXPECT_FALSE(c->IsModified());
    EXPECT_EQ(doc->writes, 0);
}

TEST_F(EditorContainer, SaveInPlaceWritesClearsTheFlagAndTellsObservers)
{
    const CFileSpec fspec = MakeFile("save.smp", u"saved");
    auto* doc = new Doc(&manager, fspec);
    CContainer* c = OpenOn(doc);
    SavedCount observer;
    c->AddObserver(&observer);
    // Nothing to save: nothing written, answered 1.
    EXPECT_EQ(c->Save(1), 1);
    EXPECT_EQ(doc->writes, 0);
    doc->text = CStr(u"changed");
    c->SetModified(true);
    EXPECT_EQ(c->Save(1), 1);
    EXPECT_EQ(doc->writes, 1);
    EXPECT_FALSE(c->IsModified());
    EXPECT_FALSE(c->GetSaveButton()->IsEnabled());
    EXPECT_EQ(observer.saved, 1);
    c->RemoveObserver(&observer);
    c->Destroy();
    Pump();
    Doc back(&manager, fspec);
    EXPECT_TRUE(back.text.Equals(CStr(u"changed")));
}

TEST_F(EditorContainer, AFailedWriteIsReportedAndKeepsTheChanges)
{
    const CFileSpec fspec = MakeFile("fail.smp", u"saved");
    auto* doc = new Doc(&manager, fspec);
    CContainer* c = OpenOn(doc);
    SavedCount observer;
    c->AddObserver(&observer);
    doc->text = CStr(u"changed");
    c->SetModified(true);
    doc->failWrite = true;
    asked.clear();
    EXPECT_EQ(c->Save(1), 0);
    EXPECT_EQ(doc->writes, 1);
    // Told once: the file could not be written (not that it is read-only).
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked.back(), CStr(wformat(CStr(1448)) % fspec.GetFullPath()).Text());
    EXPECT_TRUE(c->IsModified());
    EXPECT_TRUE(c->GetSaveButton()->IsEnabled());
    EXPECT_EQ(observer.saved, 0);
    c->RemoveObserver(&observer);
}

TEST_F(EditorContainer, ForeignFileGoesThroughSaveAsAndACancelledSaveAsKeepsTheChanges)
{
    const CFileSpec fspec = MakeFile("foreign.smp", u"saved");
    auto* doc = new Doc(&manager, fspec);
    ASSERT_NE(doc->GetRootFile(), nullptr);
    doc->GetRootFile()->SetAttributeText(0, CStr(u"OtherProgram"));
    CContainer* c = OpenOn(doc);
    ASSERT_TRUE(c->IsForeignTypeFile());
    SavedCount observer;
    c->AddObserver(&observer);
    int saveAsResult = 0;
    std::vector<int> saveAsFlags;
    CContainer::Services().saveAs = [&](CContainer&, int flag) {
        saveAsFlags.push_back(flag);
        return saveAsResult;
    };
    c->SetModified(true);

    // Cancel in the box: nothing happens.
    clicker.button = 2;
    clicker.Post(0x7F01);
    EXPECT_EQ(c->Save(0), 0);
    EXPECT_TRUE(saveAsFlags.empty());
    EXPECT_TRUE(c->IsModified());

    // OK in the box, then the Save As is cancelled: still modified.
    clicker.button = 1;
    clicker.Post(0x7F01);
    EXPECT_EQ(c->Save(0), 0);
    EXPECT_EQ(saveAsFlags, std::vector<int>{0});
    EXPECT_TRUE(c->IsModified());
    EXPECT_EQ(observer.saved, 0);

    // OK and a Save As that wrote: saved.
    saveAsResult = 1;
    clicker.Post(0x7F01);
    EXPECT_EQ(c->Save(0), 1);
    EXPECT_FALSE(c->IsModified());
    EXPECT_EQ(observer.saved, 1);
    EXPECT_EQ(doc->writes, 0); // never in place
    EXPECT_EQ(clicker.clicked, 3);
    c->RemoveObserver(&observer);
}

TEST_F(EditorContainer, AnotherHolderInMode5Or8ClosesAnUnchangedContainerWithoutWriting)
{
    for (int mode : {5, 8}) {
        const CFileSpec fspec = MakeFile("mode" + std::to_string(mode) + ".smp", u"saved");
        auto* doc = new Doc(&manager, fspec);
        CContainer* c = OpenOn(doc);
        ASSERT_FALSE(c->IsModified());
        CodeRequest request(0, CBaseRequest::CodeRegister);
        request.m_type = mode;
        EXPECT_EQ(c->OnDataRequest(doc->GetRootFileKey(), &request), 1) << mode;
        EXPECT_EQ(doc->writes, 0);
        EXPECT_TRUE(PumpUntil([&] { return !alive(c); })) << mode;
        // Other modes and other codes: no opinion.
    }
    const CFileSpec fspec = MakeFile("mode4.smp", u"saved");
    auto* doc = new Doc(&manager, fspec);
    CContainer* c = OpenOn(doc);
    CodeRequest request(0, CBaseRequest::CodeRegister);
    request.m_type = 4;
    EXPECT_EQ(c->OnDataRequest(doc->GetRootFileKey(), &request), 2);
    request.m_type = 5;
    EXPECT_EQ(c->OnDataRequest(HubKey(0, CStr(u"/x.smp")), &request), 2);
    // A field in error refuses with 2075.
    doc->lockable[0]->SetError(false, 1, false);
    asked.clear();
    EXPECT_EQ(c->OnDataRequest(doc->GetRootFileKey(), &request), 0);
    EXPECT_TRUE(Asked(2075));
    doc->lockable[0]->SetError(true, 0, false);
}

TEST_F(EditorContainer, LongPathShrinksToTheBareFileName)
{
    // A path of 120 characters wherever the temporary folder is: a folder
    // whose name makes up the rest (only a temporary folder path of more
    // than 55 characters makes it longer).
    constexpr size_t PathLength = 120;
    const std::string fileName = std::string(60, 'd') + ".smp";
    const size_t prefix = folder.Folder().size() + fileName.size() + 1;
    const std::string subfolder(PathLength > prefix ? PathLength - prefix : 1, 'f');
    std::filesystem::create_directory(folder.Path(subfolder));
    const CFileSpec fspec = MakeFile(subfolder + "/" + fileName, u"saved");
    const int length = fspec.GetFullPath().GetLength();
    ASSERT_GE(length, int(PathLength));
    // A main window wide enough for a child that shows all of it (a child
    // window is no wider than the main window), put back afterwards.
    struct Widened {
        plat::Rect kept = MainFrame().GetRect();
        explicit Widened(int width) { MainFrame().Move(plat::Rect::FromSize(kept.left, kept.top, width, kept.Height())); }
        ~Widened() { MainFrame().Move(kept); }
    } widened(15 * length + 100);
    auto* doc = new Doc(&manager, fspec);
    CContainer* c = OpenOn(doc);
    c->Move(plat::Rect::FromSize(0, 0, 15 * length, 300));
    ASSERT_EQ(c->GetRect().Width(), 15 * length);
    EXPECT_EQ(c->BuildTitle().Text().substr(0, fspec.GetFullPath().GetLength()), fspec.GetFullPath().Text());
    // Too narrow for the file name with any folder before it.
    c->Move(plat::Rect::FromSize(0, 0, 260, 300));
    EXPECT_EQ(c->BuildTitle(), fspec.GetFileName());
}

TEST_F(EditorContainer, AuditPrintsEachPathLevelOnceAndNothingWithoutChanges)
{
    using NMeta::STypeValue;
    auto leaf = [](const char16_t* name, const char16_t* text) {
        STypeValue v{CStr(text), CStr(text), nullptr};
        v.label = CStr(name);
        return v;
    };
    auto group = [](const char16_t* name, std::vector<STypeValue> members) {
        STypeValue v;
        v.label = CStr(name);
        v.members = std::move(members);
        return v;
    };
    STypeValue before;
    before.label = CStr(u"Sample");
    before.nested.push_back(group(u"Degas", {leaf(u"Rate", u"10"), leaf(u"Hold", u"60")}));
    before.members.push_back(leaf(u"Mass", u"0.1"));
    STypeValue after = before;
    after.nested[0].members[0] = leaf(u"Rate", u"20");
    after.nested[0].members[1] = leaf(u"Hold", u"90");

    const std::u16string line1 = CStr(wformat(CStr(3664)) % u"Rate" % u"10" % u"20").Text();
    const std::u16string line2 = CStr(wformat(CStr(3664)) % u"Hold" % u"60" % u"90").Text();
    CStr out;
    CompareSettings(before, after, out);
    EXPECT_EQ(out.Text(), u"Sample\r\n  Degas\r\n    " + line1 + u"    " + line2);

    // The container: with switch 8 and a logged-on user, a save audits.
    struct Ann : CAccountBackend {
        CStr LoggedInUser() override { return CStr(u"ann"); }
        CStr LoggedInDomain() override { return CStr(u"lab"); }
        std::vector<CStr> GroupMembers(const CStr&) override { return {CStr(u"ann")}; }
        bool AccountFileExists() override { return false; }
        bool ReadAccountFile(SAccountFileValues*) override { return false; }
        bool WriteAccountFile(const SAccountFileValues&) override { return false; }
        std::optional<int64_t> PasswordExpiresIn(const CStr&, const CStr&) override { return std::nullopt; }
        bool ChangePassword(const CStr&, const CStr&, const CStr&, const CStr&) override { return false; }
    };
    CAccountInfo::Get().ResetForTesting();
    CAccountInfo::Get().SetBackend(std::make_unique<Ann>());
    CAccountInfo::Get().SetAccountInfo(CStr(u"ann"), CStr(u"lab"), CStr(u"ann"), CStr(u"lab"), CStr(), CStr(), CStr());
    COptionKeyNotify::SetOption(COptionKeyNotify::SwitchUserAccounts);
    STypeValue current = before;
    std::vector<CStr> logged;
    auto& services = CContainer::Services();
    services.describeSettings = [&](CCoordSubset*) { return current; };
    services.addSampleLogEntry = [&](CCoordSubset*, const CTimeStamp&, const CStr& text) { logged.push_back(text); };
    CContainer bare(static_cast<CContainer*>(nullptr));
    auto snapshot = std::make_unique<STypeValue>(before);
    const CFileSpec fspec = MakeFile("audit.smp", u"saved");
    Doc doc(&manager, fspec);
    EXPECT_TRUE(bare.LogSettingChanges(snapshot.get(), &doc));
    EXPECT_TRUE(logged.empty());
    EXPECT_EQ(snapshot->nested[0].members[0].valueText, CStr(u"10"));

    current = after;
    EXPECT_TRUE(bare.LogSettingChanges(snapshot.get(), &doc));
    ASSERT_EQ(logged.size(), 1u);
    const std::u16string heading = CStr(wformat(CStr(3669)) % u"lab\\ann").Text();
    EXPECT_EQ(logged[0].Text().substr(0, heading.size()), heading);
    EXPECT_NE(logged[0].Text().find(u"  Degas\r\n"), std::u16string::npos);
    // The snapshot is the new state: saving again writes nothing.
    EXPECT_EQ(snapshot->nested[0].members[0].valueText, CStr(u"20"));
    EXPECT_TRUE(bare.LogSettingChanges(snapshot.get(), &doc));
    EXPECT_EQ(logged.size(), 1u);
    // Not a sample document: the audit fails.
    services.isSampleDocument = [](CCoordSubset*) { return false; };
    EXPECT_FALSE(bare.LogSettingChanges(snapshot.get(), &doc));
    CAccountInfo::Get().ResetForTesting();
}

TEST_F(EditorContainer, AddedMemberListsItsLeaves)
{
    using NMeta::STypeValue;
    STypeValue before;
    STypeValue after;
    STypeValue added;
    added.label = CStr(u"Step 2");
    STypeValue leaf(CStr(u"5"), CStr(u"5"), nullptr);
    leaf.label = CStr(u"Time");
    added.members.push_back(leaf);
    after.members.push_back(added);
    CStr out;
    CompareSettings(before, after, out);
    EXPECT_EQ(out.Text(), CStr(wformat(CStr(3665)) % u"Step 2").Text() +
                              CStr(wformat(CStr(3667)) % u"Time" % u"5").Text());
}

} // namespace container_test
