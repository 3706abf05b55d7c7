/*
 * Tests the report editors by opening their real dialogs and pressing their buttons from code.
 * Modal dialogs are served by a queue of actions, so a test lists its actions in the order in
 * which the dialogs open, nested ones included. The first tests edit a data report or a statistics
 * item directly. The later ones put a document with four reports into container frames and check
 * its list, selection, file insertion and cancelling. Most compare the stored bytes, names or
 * counts after an edit with what they were before or should have become.
 */
#include "servicetests/tests/ServiceTestSupport.h"

#include <deque>
#include <functional>

#include "files/CFileSubsystem.h"
#include "forms/CContainer.h"
#include "forms/tests/FormsFixture.h"
#include "foundation/CLogger.h"
#include "foundation/CUserMessage.h"
#include "platform/os/Process.h"
#include "platform/window/CheckListBox.h"
#include "platform/window/Controls.h"
#include "platform/window/Dialog.h"
#include "platform/window/Input.h"
#include "scripts/CScrReportOpt.h"
#include "scripts/CScrRpt.h"
#include "servicetests/ScrReportEditors.h"

namespace editors_test {

using namespace NServiceTest;

// Drives modal dialogs: each one shown takes the next action of the queue
// (nested dialogs included); without an action it is cancelled.
struct Driver {
    // Used from the front, one action for each dialog. A dialog that finds the queue empty is
    // still recorded in shown and then cancelled.
    std::deque<std::function<void(plat::Dialog&)>> actions;
    std::vector<int> shown;
    Driver()
    {
        // The hook keeps this object's address, so the driver must stay alive while dialogs are
        // shown; the destructor takes the hook away.
        plat::Dialog::SetModalHook([this](plat::Dialog& d) {
            // Recorded before the action runs, so an outer dialog stands ahead of those opened
            // from inside it.
            shown.push_back(d.TemplateId());
            if (actions.empty()) {
                Press(d, plat::IDCANCEL);
                return;
            }
            // The action leaves the queue before it runs. It may press a button that opens another
            // dialog, and that dialog must find the next action at the front, not this one again.
            auto act = std::move(actions.front());
            actions.pop_front();
            act(d);
        });
    }
    ~Driver() { plat::Dialog::SetModalHook(nullptr); }
    static void Press(plat::Dialog& d, int id)
    {
        auto* button = dynamic_cast<plat::Button*>(d.GetDlgItem(id));
        // A failed assertion leaves only this function; the calling action goes on with its next
        // step.
        ASSERT_NE(button, nullptr) << id;
        button->Click();
    }
};

struct Editors : ReportFixture {
    // Three channels, 0, 1 and 6, in a recording named Continuous, the default name.
    Definition def{{0, 1, 6}};
    void SetUp() override
    {
        ReportFixture::SetUp();
        // The answer is read at each box, so a test may change it between two questions.
        plat::SetMessageBoxHook([this](const plat::MessageBoxRequest&) {
            ++questions;
            return answer;
        });
    }
    int questions = 0;
    plat::MsgAnswer answer = plat::MsgAnswer::No;
};

TEST_F(Editors, CancellingTheDataReportEditorRestoresTheReportByteForByte)
{
    CScrRptData report(0);
    report.m_name = CStr(u"Leak");
    auto first = std::make_unique<CScrRpt1DStat>(0);
    first->m_name = CStr(u"First");
    report.InsertItemAt(std::move(first), 0);
    // Taken after the item is in the report, so the comparison at the end covers the items as well
    // as the report's own members.
    const std::string before = Stored(report);

    Driver driver;
    driver.actions.push_back([](plat::Dialog& d) {
        auto& edit = dynamic_cast<CScrRptDataEdit&>(d);
        CMMListBoxField* list = edit.GetItemList();
        EXPECT_EQ(list->GetCount(), 2); // the item and the empty entry
        // Fails only if the Edit button is enabled while the empty entry, row 1, is the current
        // one.
        EXPECT_FALSE(d.GetDlgItem(CScrRptDataEdit::EditId)->IsEnabled() &&
                     list->GetCurSel() == 1);
        // Adding at the empty entry appends: rows 0 and 1 are then items and the empty entry moves
        // to row 2, where the selection follows it.
        list->SetCurSel(1, false);
        // This call returns only after the nested item editor has closed, so the list can be
        // checked on the next line.
        Driver::Press(d, CScrRptDataEdit::AddOneVarId); // the item editor: OK below
        EXPECT_EQ(list->GetCount(), 3);
        EXPECT_EQ(list->GetCurSel(), 2);
        // Deletes the item that was there before the dialog opened, so Cancel has both an addition
        // and a removal to undo.
        list->SetCurSel(0, false);
        Driver::Press(d, CScrRptDataEdit::DeleteId);
        EXPECT_EQ(list->GetCount(), 2);
        Driver::Press(d, plat::IDCANCEL);
    });
    driver.actions.push_back([](plat::Dialog& d) { Driver::Press(d, plat::IDOK); });
    EXPECT_FALSE(report.Edit(nullptr, &def.sets));
    // The two template ids show that the report editor and the nested item editor really opened;
    // without them, unchanged bytes would prove little.
    EXPECT_EQ(driver.shown, (std::vector<int>{1125, 1134}));
    EXPECT_EQ(Stored(report), before);
}

TEST_F(Editors, AddingItemsAtTheEmptyEntryAndMovingThem)
{
    CScrRptData report(0);
    // A name that the recording sets do not contain. The combo box must still offer it, ahead of
    // the existing Continuous.
    report.m_recordingName = CStr(u"Elsewhere");
    Driver driver;
    std::vector<std::u16string> recordings;
    driver.actions.push_back([&](plat::Dialog& d) {
        auto& edit = dynamic_cast<CScrRptDataEdit&>(d);
        auto* combo = dynamic_cast<plat::ComboBox*>(d.GetDlgItem(CScrRptDataEdit::RecordingId));
        ASSERT_NE(combo, nullptr);
        for (int i = 0; i < combo->GetCount(); ++i)
            recordings.push_back(combo->GetLBText(i));
        // Emptying the list leaves no current row. AddItem must then open no item editor, or it
        // would use up the action meant for the two-variable one.
        edit.GetItemList()->ResetContent();
        edit.AddItem(CScrRptItem::Stat1D); // nothing selected: nothing happens
        // Builds the rows again with row 0 current, which is the empty entry as the report has no
        // items yet.
        edit.FillItemList(0);
        Driver::Press(d, CScrRptDataEdit::AddTwoVarId);
        Driver::Press(d, CScrRptDataEdit::AddOneVarId);
        // Items: one-variable, two-variable; move the first down and back.
        edit.GetItemList()->SetCurSel(1, false);
        // At this point row 0 is the two-variable item and row 1 the one-variable item, in the
        // order they were added. Row 1 is the last item, so Down leaves it there.
        Driver::Press(d, CScrRptDataEdit::DownId); // the last item: nothing
        // Up takes the one-variable item from row 1 to row 0 and the selection goes with it. That
        // is why the report ends with Stat1D before Stat2D although the two-variable item was
        // added first.
        Driver::Press(d, CScrRptDataEdit::UpId);
        EXPECT_EQ(edit.GetItemList()->GetCurSel(), 0);
        Driver::Press(d, plat::IDOK);
    });
    // The item editors: the two-variable one, then the one-variable one.
    driver.actions.push_back([](plat::Dialog& d) { Driver::Press(d, plat::IDOK); });
    driver.actions.push_back([](plat::Dialog& d) {
        auto* view = dynamic_cast<CMMBaseView*>(&d);
        auto* variables = view ? dynamic_cast<CMMComboBoxField*>(view->FindField(1570)) : nullptr;
        EXPECT_NE(variables, nullptr) << d.TemplateId() << " " << (view != nullptr);
        if (variables) {
            // The definition has only three channels, so a count of 20 shows that the choice was
            // not filled from it.
            EXPECT_EQ(variables->GetCount(), 20); // no such recording: every channel of the family
        }
        Driver::Press(d, plat::IDOK);
    });
    ASSERT_TRUE(report.Edit(nullptr, &def.sets));
    EXPECT_EQ(recordings, (std::vector<std::u16string>{u"Elsewhere", u"Continuous"}));
    ASSERT_EQ(report.GetItemCount(), 2);
    EXPECT_EQ(report.GetItemAt(0)->GetItemKind(), CScrRptItem::Stat1D);
    EXPECT_EQ(report.GetItemAt(1)->GetItemKind(), CScrRptItem::Stat2D);
    // Without a match the one-variable item takes the recording's first channel.
    EXPECT_EQ(dynamic_cast<CScrRpt1DStat*>(report.GetItemAt(0))->m_variable.m_channel, 0);
}

TEST_F(Editors, TheLimitsDialogStoresItsMessagesOnlyOnOk)
{
    // Each pass starts with a new item, so the text stored by one cannot show up in the other.
    for (int press : {plat::IDCANCEL, plat::IDOK}) {
        CScrRpt1DStat item(0);
        item.m_limits[2].failHighMessage = CStr(u"kept");
        Driver driver;
        // The item editor is closed with OK in both passes. Only the button that closes the nested
        // limits dialog differs, so that button alone decides whether the message is stored.
        driver.actions.push_back([](plat::Dialog& d) {
            Driver::Press(d, 1882); // the limits dialog: the next action
            Driver::Press(d, plat::IDOK);
        });
        driver.actions.push_back([press](plat::Dialog& d) {
            Driver::Press(d, 1640);
            auto* edit = dynamic_cast<plat::Edit*>(d.GetDlgItem(1642));
            EXPECT_NE(edit, nullptr);
            auto* view = dynamic_cast<CMMBaseView*>(&d);
            CMMField* field = view ? view->FindField(1642) : nullptr;
            EXPECT_NE(field, nullptr);
            if (edit && field) {
                // The text goes in through the control and is then committed through the field
                // with the same id, 1642.
                edit->SetText(u"too wide");
                field->CommitChange();
            }
            Driver::Press(d, press);
        });
        EXPECT_TRUE(item.Edit(nullptr, def.set));
        EXPECT_EQ(item.m_limits[2].failHighMessage.Text(), press == plat::IDOK ? u"too wide" : u"kept");
        // Expected after Cancel as well as after OK, unlike the message.
        EXPECT_EQ(item.m_limits[2].failHighOn, 1);
    }
}

struct ListEditors : Editors {
    // Owned by the fixture until OpenEditor puts it into a container; optionsInContainer remembers
    // which of the two has to free it.
    CScrReportOpt* optionsDoc = nullptr;
    bool optionsInContainer = false;
    std::unique_ptr<CFileSubsystem> files;
    std::vector<CContainer*> open;
    void SetUp() override
    {
        Editors::SetUp();
        formstest::MainFrame();
        files = std::make_unique<CFileSubsystem>(CStr(u"7310Chemi"));
        CFileSubsystem::Set(files.get());
        CContainer::Services() = SContainerServices{};
        optionsDoc = new CScrReportOpt(0, &manager, FileAt("LIST.SRO"), 4);
        // The reports are named A, B, C and D, from the letter A plus the index, so a test can
        // read the order of the list from the names.
        for (int i = 0; i < 4; ++i) {
            auto report = std::make_unique<CScrRptData>(0);
            report->m_name = CStr(std::u16string(1, char16_t(u'A' + i)));
            optionsDoc->GetList().InsertAt(std::move(report), uint16_t(i));
        }
    }
    void TearDown() override
    {
        // The frames go first and their messages are pumped while the document and the file
        // subsystem still exist.
        for (CContainer* c : open)
            c->Destroy();
        formstest::Pump();
        // Deleting the document here after a container took it would free it twice. A document
        // opened only through OpenChild does not set the flag, so it is deleted here.
        if (!optionsInContainer)
            delete optionsDoc;
        CContainer::Services() = SContainerServices{};
        CFileSubsystem::Set(nullptr);
        files.reset();
        Editors::TearDown();
    }
    CScrReportOpt& Options() { return *optionsDoc; }
    // The options' editor in a container of the editor frame.
    CScrReportOptEditor* OpenEditor(CScrReportOpt* doc)
    {
        // Once set, the flag stays set, even if a later call opens another document.
        optionsInContainer = optionsInContainer || doc == optionsDoc;
        auto* c = new CContainer(doc, true);
        EXPECT_TRUE(c->CreateFrame({0, 0, 700, 560}));
        // Listed before the page is looked for, so TearDown destroys the frame even when null is
        // returned.
        open.push_back(c);
        for (Editor* e : c->Pages())
            if (auto* page = dynamic_cast<CScrReportOptEditor*>(e))
                return page;
        return nullptr;
    }
    std::vector<std::u16string> Names()
    {
        std::vector<std::u16string> names;
        for (uint16_t i = 0; i < Options().GetList().GetCount(); ++i)
            names.push_back(Options().GetList().GetAt(i)->GetName().Text());
        return names;
    }
};

TEST_F(ListEditors, TheListSubEditorAddsAtTheCurrentRowMovesAndClears)
{
    CScrReportOptEditor* editor = OpenEditor(optionsDoc);
    ASSERT_NE(editor, nullptr);
    CScrRptListSubEdit* list = editor->GetListEditor();
    ASSERT_NE(list, nullptr);
    CScrRptListField* field = list->GetListField();
    // Four reports and the empty row after them.
    EXPECT_EQ(field->GetCount(), 5);
    // A report added at row 2 goes in front of C, and C and D move down by one.
    field->SetCurSel(2, false);
    list->AddReport(CScrRpt::LogReport);
    EXPECT_EQ(Names(), (std::vector<std::u16string>{u"A", u"B", T(3313), u"C", u"D"}));
    // There are five reports now, so row 5 is the empty one and the addition goes to the end.
    field->SetCurSel(5, false); // the empty row
    list->AddReport(CScrRpt::LogReport);
    EXPECT_EQ(Options().GetList().GetCount(), 6);
    EXPECT_EQ(Options().GetList().GetAt(5)->GetReportKind(), CScrRpt::LogReport);
    field->SetCurSel(0, false);
    // The first report cannot move up, nor the last one, row 5, move down; both calls leave the
    // order as it is.
    list->Move(-1);
    EXPECT_EQ(Names().front(), u"A");
    field->SetCurSel(5, false);
    list->Move(1);
    EXPECT_EQ(Options().GetList().GetAt(5)->GetReportKind(), CScrRpt::LogReport);
    field->SetCurSel(0, false);
    // A moves from row 0 to row 1 and stays selected.
    list->Move(1);
    EXPECT_EQ(Names()[1], u"A");
    EXPECT_EQ(field->GetCurSel(), 1);
    // The empty row: Edit adds a data report, whose editor is cancelled.
    {
        Driver driver;
        // With six reports the empty row is row 6. The driver has no actions, so the new report's
        // editor is cancelled and the count must stay at six.
        field->SetCurSel(6, false);
        list->EditSelected();
        EXPECT_EQ(driver.shown, std::vector<int>{1125});
        EXPECT_EQ(Options().GetList().GetCount(), 6);
    }
    // Clearing asks first; the answer no (the early logger's answer)
    // leaves the list.
    list->ClearAll();
    EXPECT_EQ(CountBoxes(2388), 1);
    EXPECT_EQ(Options().GetList().GetCount(), 6);
    field->SetCurSel(1, false);
    list->DeleteSelected();
    EXPECT_EQ(Options().GetList().GetCount(), 5);
    // Five reports and the empty row.
    EXPECT_EQ(field->GetCount(), 6);
}

TEST_F(ListEditors, CancellingTheReportSelectionKeepsTheFlags)
{
    Options().GetList().GetAt(1)->SetSelected(false);
    // Cancel comes first because OK changes the flags; the second pass relies on finding them as
    // the test set them.
    for (int press : {plat::IDCANCEL, plat::IDOK}) {
        Driver driver;
        driver.actions.push_back([press](plat::Dialog& d) {
            auto* list = dynamic_cast<plat::CheckListBox*>(d.GetDlgItem(2233));
            ASSERT_NE(list, nullptr);
            EXPECT_EQ(list->GetCount(), 4);
            // Report 0 starts selected and report 1 does not, so the two toggles test both
            // directions.
            list->ToggleCheck(0);
            list->ToggleCheck(1);
            Driver::Press(d, press);
        });
        const bool ok = Options().SelectReports(nullptr);
        EXPECT_EQ(ok, press == plat::IDOK);
        EXPECT_EQ(Options().GetList().GetAt(0)->IsSelected(), press != plat::IDOK);
        EXPECT_EQ(Options().GetList().GetAt(1)->IsSelected(), press == plat::IDOK);
        if (press == plat::IDOK) {
            // Report 0 is now off and 1, 2 and 3 are on.
            EXPECT_EQ(Options().CountSelected(), 3);
        }
    }
}

TEST_F(ListEditors, InsertingFromAFileCopiesItsReportsAndAnUnreadableFileChangesNothing)
{
    // Written with an empty file spec, the list lands in the document's own file, LIST.SRO, which
    // is read back below.
    ASSERT_TRUE(Options().WriteTo(CFileSpec()));
    // Never deleted by the test: the container made in OpenEditor takes the document over.
    auto* targetDoc = new CScrReportOpt(0, &manager, FileAt("TARGET.SRO"), 4);
    CScrReportOpt& target = *targetDoc;
    CScrReportOptEditor* editor = OpenEditor(targetDoc);
    ASSERT_NE(editor, nullptr);
    // The missing file is tried while the target is still empty, so a count of zero shows that
    // nothing was inserted.
    EXPECT_FALSE(editor->InsertFrom(FileAt("MISSING.SRO")));
    EXPECT_EQ(target.GetList().GetCount(), 0);
    EXPECT_TRUE(editor->InsertFrom(FileAt("LIST.SRO")));
    EXPECT_EQ(target.GetList().GetCount(), 4);
    EXPECT_EQ(target.GetList().GetAt(3)->GetName().Text(), u"D");
}

// The program's questions, answered "no" and counted by text.
struct AnsweringNo {
    std::vector<std::u16string> asked;
    explicit AnsweringNo(const std::string& programPath)
    {
        plat::SetProgramPathForTesting(programPath);
        CLogger::Get().Reset();
        // Set after the old logger is dropped and before the new one is opened, so the new one
        // gets its window service from here.
        CLogger::SetWindowServiceFactory([this](const CFileSpec& log, const CFileSpec&) {
            return std::make_unique<Service>(*this, log);
        });
        CLogger::Get().Open();
    }
    ~AnsweringNo()
    {
        // The service refers to this object, so the logger is reset while the asked list still
        // exists.
        CLogger::Get().Reset();
        CLogger::SetWindowServiceFactory(nullptr);
        plat::SetProgramPathForTesting("");
    }
    class Service : public CLogUIInterface {
    public:
        Service(AnsweringNo& owner, const CFileSpec& log) : m_owner(owner), m_log(log) {}
        CFileSpec GetLogFileSpec() const override { return m_log; }
        uint64_t GetLogSizeLimit() const override { return 1000000; }
        void AddLogLine(const CStr&) override {}
        void ShowLogWindow(bool) override {}
        int ShowMessage(const CStr& text, int kind, plat::Window*, int) override
        {
            // Kinds below 4 are answered 0 and not counted; from 4 on the text is recorded and the
            // answer is no.
            if (kind < 4)
                return 0;
            m_owner.asked.push_back(text.Text());
            return CUserMessage::AnswerNo;
        }
        bool UpdateMessage(const CStr&, const CStr&) override { return false; }

    private:
        AnsweringNo& m_owner;
        CFileSpec m_log;
    };
};

TEST_F(ListEditors, TheChildFramesCancelPutsTheReportListBack)
{
    AnsweringNo questions(tmp.Path("palisor"));
    const std::string before = Stored(Options().GetList());
    // The parent frame needs a document of its own, as optionsDoc is to be opened in the child
    // frame.
    CScrReportOptEditor* parentPage = OpenEditor(new CScrReportOpt(0, &manager, FileAt("PARENT.SRO"), 4));
    ASSERT_NE(parentPage, nullptr);
    CContainer* parent = open.back();
    const int index = parent->OpenChild(parentPage, optionsDoc);
    ASSERT_GE(index, 0);
    CContainer* child = parent->GetChildContainer(index);
    // The child frame owns its page.
    auto* editor = new CScrReportOptEditor(optionsDoc, child);
    parent->LayoutChild(index);
    parent->ShowChild(index, true);
    ASSERT_EQ(child->GetCurrentView(), editor);
    CScrRptListSubEdit* list = editor->GetListEditor();
    CScrRptListField* field = list->GetListField();
    // Twice: the list is put back to the state the frame opened with, not
    // to the one of the previous Cancel.
    for (int round = 0; round < 2; ++round) {
        // Each round adds a log report before B, deletes A and moves the log report below B. The
        // list becomes B, log, C, D, so an addition, a removal and a move must all be undone.
        field->SetCurSel(1, false);
        list->AddReport(CScrRpt::LogReport);
        field->SetCurSel(0, false);
        list->DeleteSelected();
        field->SetCurSel(0, false);
        list->Move(1);
        ASSERT_NE(Stored(Options().GetList()), before);
        // Marked by hand, as the calls above go straight to the list editor; the close button must
        // then be enabled.
        child->SetModified(true);
        ASSERT_TRUE(child->GetCloseButton()->IsEnabled());
        // Cancel, and "no" to keeping the changes.
        EXPECT_TRUE(child->QueryClose());
        EXPECT_EQ(Stored(Options().GetList()), before) << round;
        EXPECT_EQ(Names(), (std::vector<std::u16string>{u"A", u"B", u"C", u"D"}));
        // The rows on screen must follow the restored list: four reports and the empty row.
        EXPECT_EQ(field->GetCount(), 5);
        // One question for each Cancel, so the count is 1 after the first round and 2 after the
        // second.
        EXPECT_EQ(questions.asked.size(), size_t(round + 1));
    }
}

} // namespace editors_test
