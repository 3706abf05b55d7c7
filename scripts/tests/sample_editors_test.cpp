// The script sample's simple editor and the conditions' full editor in
// their editor container, offscreen: what the sample's status locks, the
// import of conditions and settings files, save-as, saving the container,
// and a script built through the step picker that goes through a conditions
// file and a script sample to the golden program.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "files/CFileSelector.h"
#include "files/CFileSubsystem.h"
#include "files/CComboAddBrowseCtrl.h"
#include "forms/CContainer.h"
#include "forms/CMMButtonField.h"
#include "forms/CMMEditField.h"
#include "forms/CMMFormDialog.h"
#include "forms/tests/FormsFixture.h"
#include "foundation/CUserMessage.h"
#include "samples/tests/SampleFixture.h"
#include "scripts/CScrAnalysisCond.h"
#include "scripts/CScrAnalysisCondEditor.h"
#include "scripts/CScrAnlCommentStep.h"
#include "scripts/CScrAnlDoIfStart.h"
#include "scripts/CScrAnlRepeatStart.h"
#include "scripts/CScrAnlScriptSubedit.h"
#include "scripts/CScrAnlWaitStep.h"
#include "scripts/CScrFamily.h"
#include "scripts/CScrRecordingSets.h"
#include "scripts/CScrSample.h"
#include "instrument/CScrScript7310.h"
#include "scripts/CScrSimpleSampleEditor.h"
#include "scripts/NScrSetValves.h"

namespace sample_editors_test {


// Posted by the form to itself and handled in its own OnMessage, so it must differ from the
// messages the base dialog handles.
constexpr unsigned SampleEditorsDriveMsg = 0x8013;

// 990710 is the form that holds the step list editor, and its button 2 is needed to end the modal
// run. 990711 is the page used by PartPage.
const char* const SampleEditorsForms = R"(
dialog 990710 "Steps" size 300 200 flags popup sysmenu
  control list 1506 "" 7 7 200 150 flags tabstop
  control static 1507 "" 7 160 200 10
  control button 1502 "Add" 210 7 60 14 flags tabstop
  control button 1 "OK" 190 180 50 14 flags default tabstop
  control button 2 "Cancel" 243 180 50 14 flags tabstop
end
dialog 990711 "Part" size 100 30 flags child
  control static -1 "Part" 5 5 40 10
end
)";

// The step list editor with the new step's editor answered by the test.
struct EnteringSubedit : CScrAnlScriptSubedit {
    using CScrAnlScriptSubedit::CScrAnlScriptSubedit;
    // Fills in the new step in place of a user; when empty, the step keeps its initial contents.
    std::function<void(CScrAnlStep&)> enter;
    // Answers true without opening a window, as if the user had entered the step and pressed OK.
    // The insertion then goes on in the editor's own code, which is what the test wants to run.
    bool EditNewStep(CScrAnlStep& step, uint16_t) override
    {
        if (enter)
            enter(step);
        return true;
    }
};

// A form with that step list editor; the test acts once it is shown.
struct StepsForm : CMMFormDialog {
    // The script is held by reference and edited in place, so it must outlive the form.
    StepsForm(CScrAnlScript& script, std::function<void(EnteringSubedit&)> act)
        : CMMFormDialog(&formstest::MainFrame(), 990710), script(script), act(std::move(act))
    {
    }
    CScrAnlScript& script;
    std::function<void(EnteringSubedit&)> act;
    // Null until OnInitDialog has run, since the editor needs the dialog's controls.
    EnteringSubedit* editor = nullptr;
    // The base class runs first so that the controls exist when the editor is built on them.
    // Posting the message, instead of calling act here, puts the test's actions after the
    // initialization, when the modal loop handles messages.
    bool OnInitDialog() override
    {
        const bool answer = CMMFormDialog::OnInitDialog();
        editor = new EnteringSubedit(this, script, true);
        Post(SampleEditorsDriveMsg);
        return answer;
    }
    intptr_t OnMessage(unsigned msg, uintptr_t w, intptr_t l) override
    {
        // Runs the test's actions and then clicks Cancel, which ends RunModal. A failed ASSERT
        // inside act returns only from act, so the dialog is still closed and the run does not
        // hang. Cancel does not take back the steps, as they are already in the script.
        if (msg == SampleEditorsDriveMsg) {
            act(*editor);
            dynamic_cast<plat::Button*>(GetDlgItem(plat::IDCANCEL))->Click();
            return 0;
        }
        return CMMFormDialog::OnMessage(msg, w, l);
    }
};

// A plain page standing for the information's and report options' editors.
struct PartPage : CMMIEditor {
    // Works on the sample itself, with the sample's hub and file. The fixture makes one for the
    // information and one for the report options, which is why the full view has three pages.
    PartPage(CContainer* c, CScrSample& s) : CMMIEditor(990711, c, &s, s.GetHub(), s.GetFileSpec()) {}
};

// The kinds in script order, including the closing steps that an insertion adds by itself, so that
// one comparison covers both the steps and their nesting.
std::vector<uint16_t> StepKinds(const CScrAnlScript& script)
{
    std::vector<uint16_t> kinds;
    for (uint16_t i = 0; i < script.GetStepCount(); ++i)
        kinds.push_back(script.GetStep(i)->GetStepKind());
    return kinds;
}

void AddComment(CScrAnlScript& steps, const char* text)
{
    auto step = std::make_unique<CScrAnlCommentStep>();
    step->m_text = CStr(text);
    // Inserting at the current count appends, so repeated calls keep the order in which the
    // comments are given.
    steps.InsertStep(std::move(step), steps.GetStepCount());
}

// Runs the editors on real files in the test's folder. The file dialog is replaced by a queue: a
// test puts its answers into chosen, clicks a button and then reads from dialogs what the editor
// asked for.
class ScrSampleEditors : public sampletest::SampleFixture {
protected:
    void SetUp() override
    {
        SampleFixture::SetUp();
        formstest::LoadTemplates();
        // Templates stay loaded for the whole process while SetUp runs before each test, so they
        // are loaded once. The flag is set before the load, so a failure is reported by the first
        // test and not tried again.
        static bool loaded = false;
        if (!loaded) {
            loaded = true;
            std::string error;
            ASSERT_TRUE(plat::res::LoadText(SampleEditorsForms, &error)) << error;
        }
        formstest::MainFrame();
        Register7310Family();
        // The container saves in place only files of the running program's type.
        files = std::make_unique<CFileSubsystem>(CStr(u"7310Chemi"));
        // The global keeps a plain pointer to the object owned by files, so TearDown has to clear
        // it before the object goes.
        CFileSubsystem::Set(files.get());
        // Starts from default services, so that nothing set by another test carries over; the next
        // line then accepts each document as a sample, conditions files included.
        CContainer::Services() = SContainerServices{};
        CContainer::Services().isSampleDocument = [](CCoordSubset*) { return true; };
        CScrSimpleSampleEditor::SetInformationPageMaker([](CContainer& c, CScrSample& s) {
            new PartPage(&c, s);
            return true;
        });
        CScrSimpleSampleEditor::SetReportOptionsPageMaker([](CContainer& c, CScrSample& s) {
            new PartPage(&c, s);
            return true;
        });
        SetScrEditorFileDialog([this](CFileSelector& selector, plat::Window*) {
            // The settings are kept before the answer is decided, so a cancelled dialog is
            // recorded as well.
            dialogs.push_back(selector.Settings());
            // An empty queue means that the user cancelled.
            if (chosen.empty())
                return false;
            selector.SelectedFiles().push_back(chosen.front().GetFullPath());
            // Each dialog uses up one answer, so a test that opens two dialogs must supply two or
            // have the second one cancelled.
            chosen.erase(chosen.begin());
            return true;
        });
    }
    void TearDown() override
    {
        // The order matters: the containers go first, while the services and the file subsystem
        // they may use still exist, and pumping lets the closing finish. Then the hooks are
        // removed, since the dialog hook holds this fixture, and the base class comes last.
        for (CContainer* c : open)
            c->Destroy();
        formstest::Pump();
        SetScrEditorFileDialog(nullptr);
        CScrSimpleSampleEditor::SetInformationPageMaker(nullptr);
        CScrSimpleSampleEditor::SetReportOptionsPageMaker(nullptr);
        CContainer::Services() = SContainerServices{};
        // Cleared before the reset, so that the global never points to a deleted object.
        CFileSubsystem::Set(nullptr);
        files.reset();
        SampleFixture::TearDown();
    }

    // A saved script sample with one comment step.
    CFileSpec MakeSample(const std::string& name, const char* comment)
    {
        // Each sample made here has the conditions name "Sample steps"; a test that must tell two
        // samples apart renames one of them.
        const CFileSpec fspec = FileAt(name);
        CScrSample sample(0, &manager, fspec, 8, 1);
        EXPECT_TRUE(sample.IsOpen());
        AddComment(sample.GetConditions()->GetStepList(), comment);
        sample.GetConditions()->SetName(CStr(u"Sample steps"));
        // An empty file spec writes to the sample's own file. The local sample is gone when the
        // function returns, so the caller opens what was saved and not an object in memory.
        EXPECT_TRUE(sample.WriteTo(CFileSpec()));
        return fspec;
    }
    // A saved conditions file with the comments as steps.
    CFileSpec MakeConditions(const std::string& name, const char16_t* title, std::initializer_list<const char*> comments)
    {
        // The comments become steps in the order given, so a test can recognize a step by its
        // place and its text.
        const CFileSpec fspec = FileAt(name);
        CScrAnalysisCond conditions(0, &manager, fspec, 4);
        EXPECT_TRUE(conditions.IsOpen());
        conditions.SetName(CStr(title));
        for (const char* c : comments)
            AddComment(conditions.GetStepList(), c);
        EXPECT_TRUE(conditions.WriteTo(CFileSpec()));
        return fspec;
    }
    // The sample opened for editing with that status, in a container.
    CContainer* OpenSample(const CFileSpec& fspec, uint16_t status, CScrSample** doc = nullptr)
    {
        // Not deleted here: the document must live as long as the container that shows it. The
        // optional doc lets a test look at the same object that the editors change.
        auto* sample = new CScrSample(0, &manager, fspec, 4, 1);
        EXPECT_TRUE(sample->IsOpen());
        // The status is set before the container is built, so the editors find it when they set up
        // their controls.
        sample->SetStatus(status);
        if (doc)
            *doc = sample;
        return OpenOn(sample);
    }
    CContainer* OpenOn(CCoordSubset* doc)
    {
        auto* c = new CContainer(doc, true);
        EXPECT_TRUE(c->CreateFrame({0, 0, 700, 560}));
        // Remembered so that TearDown closes it even when an ASSERT ends the test early. A test
        // that closes a container itself must clear this list, or it would be destroyed twice.
        open.push_back(c);
        return c;
    }
    template <class T>
    static T* PageOf(CContainer* c)
    {
        // Looks only at the pages of the current view and returns null if none has that type, so
        // it is called again after a change of view mode.
        for (Editor* e : c->Pages())
            if (auto* page = dynamic_cast<T*>(e))
                return page;
        return nullptr;
    }
    static bool Enabled(uint32_t id, CMMBaseView* view)
    {
        // A missing window or control counts as disabled. An expected true therefore also proves
        // that the control exists, while an expected false does not.
        plat::Window* w = view->GetWnd() ? view->GetWnd()->GetDlgItem(int(id)) : nullptr;
        return w && w->IsEnabled();
    }

    // Owned here; CFileSubsystem::Set only receives the plain pointer.
    std::unique_ptr<CFileSubsystem> files;
    std::vector<CContainer*> open;
    // Answers for the coming file dialogs, used from the front.
    std::vector<CFileSpec> chosen;
    // What each dialog was opened with, in order and cancelled ones included, so index 1 is the
    // second dialog of the test.
    std::vector<FileSelectorSettings> dialogs;
};


// Runs each status through both views. With 1 and 2, import, name and steps are locked; 4 frees
// the name alone; 8 frees all three. Save as works in each case.
TEST_F(ScrSampleEditors, StatusWithDataLocksImportNameAndStepListAndNoDataFreesThem)
{
    const CFileSpec fspec = MakeSample("lock.svt", "kept");
    struct Case {
        uint16_t status;
        bool importFree;
        bool nameFree;
    } cases[] = {{1, false, false}, {2, false, false}, {4, false, true}, {8, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        CContainer* container = OpenSample(fspec, c.status);
        // The simple editor: import and the conditions combo; its steps are read-only.
        auto* simple = PageOf<CScrSimpleSampleEditor>(container);
        ASSERT_NE(simple, nullptr);
        EXPECT_EQ(simple->GetImportButton()->IsEnabled(), c.importFree);
        EXPECT_TRUE(simple->GetSaveAsButton()->IsEnabled());
        ASSERT_NE(simple->GetConditionsEditor(), nullptr);
        // In the simple view the conditions combo follows the name's rule and not the import's:
        // with status 4 it is free while the import button is locked.
        EXPECT_EQ(Enabled(CScrAnalysisCondNoviceSubEditor::FileComboId, simple), c.nameFree);
        // Holds for status 8 too: this list is for reading only, whatever the sample allows.
        EXPECT_FALSE(simple->GetConditionsEditor()->GetStepEditor()->MayChange());
        EXPECT_FALSE(Enabled(CScrAnlScriptSubedit::AddId, simple));

        // The full editor: information, conditions and report options pages.
        ASSERT_TRUE(container->SetViewMode(1));
        EXPECT_EQ(container->Pages().size(), 3u);
        auto* full = PageOf<CScrAnalysisCondEditor>(container);
        ASSERT_NE(full, nullptr);
        EXPECT_EQ(full->GetImportButton()->IsEnabled(), c.importFree);
        EXPECT_EQ(full->GetNameField()->IsEnabled(), c.nameFree);
        // The step list follows the import's rule, so with status 4 the name can be changed while
        // the steps cannot.
        EXPECT_EQ(full->StepsMayChange(), c.importFree);
        EXPECT_EQ(full->GetStepEditor()->MayChange(), c.importFree);
        EXPECT_EQ(Enabled(CScrAnlScriptSubedit::AddId, full), c.importFree);
        EXPECT_EQ(Enabled(CScrAnlScriptSubedit::ClearId, full), c.importFree);
        // The next round opens the same file, so this container has to be gone first: destroy it,
        // take it off the list that TearDown walks, and pump until the closing is done.
        container->Destroy();
        open.clear();
        formstest::Pump();
    }
}

TEST_F(ScrSampleEditors, ConditionsFileImportedIntoASampleIsSavedWithTheSample)
{
    const CFileSpec sampleSpec = MakeSample("import.svt", "old");
    const CFileSpec conditionsSpec = MakeConditions("leak.sac", u"Leak check", {"first", "second", "third"});
    CContainer* container = OpenSample(sampleSpec, 8);
    ASSERT_TRUE(container->SetViewMode(1));
    auto* full = PageOf<CScrAnalysisCondEditor>(container);
    ASSERT_NE(full, nullptr);
    // Opening the sample and changing the view do not count as changes, so the modified state seen
    // later comes from the import.
    EXPECT_FALSE(container->IsModified());

    chosen = {conditionsSpec};
    full->GetImportButton()->Click();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].title.Text(), CStr(2082).Text());
    EXPECT_EQ(dialogs[0].fileMask.Text(), u"*.SAC");
    EXPECT_TRUE(dialogs[0].mustExist);
    EXPECT_FALSE(dialogs[0].IsMultiSelect());
    // The import replaces the list: the sample's own step "old" is gone, otherwise there would be
    // 4.
    EXPECT_EQ(StepKinds(full->GetConditions()->GetStepList()).size(), 3u);
    // The list shows the three steps and the empty "append" row; the name follows.
    EXPECT_EQ(full->GetStepEditor()->GetList()->GetListField()->GetCount(), 4);
    EXPECT_EQ(full->GetNameField()->GetText().Text(), u"Leak check");
    // The change has to reach the container as well as the page, since it is the container that
    // saves the sample.
    EXPECT_TRUE(full->IsModified());
    EXPECT_TRUE(container->IsModified());
    EXPECT_TRUE(Boxes().empty());

    // OK saves the container: the sample is written with the imported conditions.
    full->GetWnd()->GetDlgItemAs<plat::Button>(plat::IDOK)->Click();
    EXPECT_FALSE(container->IsModified());
    container->Destroy();
    open.clear();
    formstest::Pump();
    // Opened after the container is gone, so the name and steps can only come from the file.
    CScrSample back(0, &manager, sampleSpec, 3, 1);
    ASSERT_TRUE(back.IsOpen());
    EXPECT_EQ(back.GetConditions()->GetName().Text(), u"Leak check");
    CScrAnlScript& steps = back.GetConditions()->GetStepList();
    ASSERT_EQ(steps.GetStepCount(), 3);
    EXPECT_EQ(static_cast<CScrAnlCommentStep*>(steps.GetStep(2))->m_text.Text(), u"third");
}

TEST_F(ScrSampleEditors, FailedImportIsReportedAndLeavesTheConditionsAsTheyWere)
{
    const CFileSpec sampleSpec = MakeSample("keep.svt", "kept");
    const CFileSpec missing = FileAt("missing.sac");
    CScrSample* sample = nullptr;
    CContainer* container = OpenSample(sampleSpec, 8, &sample);
    ASSERT_TRUE(container->SetViewMode(1));
    auto* full = PageOf<CScrAnalysisCondEditor>(container);
    ASSERT_NE(full, nullptr);
    const CFileSpec junk = FileAt("junk.sac");
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the import reads it.
    std::ofstream(tmp.Path("junk.sac")) << "not a conditions file";
    // Two ways to fail: a file that is not there, and one that exists but cannot be read as
    // conditions. A half-done import would show in the name, the step count or the step's text.
    for (const CFileSpec& file : {missing, junk}) {
        SCOPED_TRACE(file.GetFileName().ToUtf8());
        // A message left from the previous round would satisfy the check below without a new
        // report.
        ClearBoxes();
        chosen = {file};
        full->GetImportButton()->Click();
        EXPECT_FALSE(Boxes().empty());
        EXPECT_EQ(sample->GetConditions()->GetName().Text(), u"Sample steps");
        ASSERT_EQ(sample->GetConditions()->GetStepList().GetStepCount(), 1);
        EXPECT_EQ(static_cast<CScrAnlCommentStep*>(sample->GetConditions()->GetStepList().GetStep(0))->m_text.Text(),
                  u"kept");
        EXPECT_EQ(full->GetNameField()->GetText().Text(), u"Sample steps");
    }
    // A cancelled dialog changes nothing either.
    ClearBoxes();
    // Both answers are used up, so the hook reports a cancelled dialog. Unlike a failed import,
    // this shows no message.
    full->GetImportButton()->Click();
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(sample->GetConditions()->GetStepList().GetStepCount(), 1);
}

TEST_F(ScrSampleEditors, SaveAsWritesAConditionsFileOrReportsAndStaysModified)
{
    const CFileSpec sampleSpec = MakeSample("save.svt", "saved step");
    // With status 4 the import is locked, yet writing the conditions to another file changes
    // nothing in the sample and stays allowed.
    CContainer* container = OpenSample(sampleSpec, 4);
    ASSERT_TRUE(container->SetViewMode(1));
    auto* full = PageOf<CScrAnalysisCondEditor>(container);
    ASSERT_NE(full, nullptr);
    // Save as stays free for a sample with data.
    EXPECT_TRUE(full->GetSaveAsButton()->IsEnabled());

    const CFileSpec target = FileAt("copy.sac");
    chosen = {target};
    full->GetSaveAsButton()->Click();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].title.Text(), CStr(2088).Text());
    // The target is a new file, so unlike the import dialog this one must not ask for an existing
    // file.
    EXPECT_FALSE(dialogs[0].mustExist);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_FALSE(full->IsModified());
    {
        // Read in its own block, so the copy is closed again before the next save.
        CScrAnalysisCond copy(0, &manager, target, 3);
        ASSERT_TRUE(copy.IsOpen());
        EXPECT_EQ(copy.GetName().Text(), u"Sample steps");
        ASSERT_EQ(copy.GetStepList().GetStepCount(), 1);
    }

    // The folder does not exist, so the write must fail.
    chosen = {FileAt("no/such/folder/copy.sac")};
    full->GetSaveAsButton()->Click();
    EXPECT_EQ(CountBoxes(CScrAnalysisCondEditor::SaveFailedId), 1);
    // The flag was clear after the first save, so it is the failed save that sets it; the user is
    // still asked about the unsaved conditions on closing.
    EXPECT_TRUE(full->IsModified());
}

TEST_F(ScrSampleEditors, NameFieldTakesAtMost41Characters)
{
    const CFileSpec fspec = MakeConditions("name.sac", u"Named", {"one"});
    auto* conditions = new CScrAnalysisCond(0, &manager, fspec, 4);
    CContainer* container = OpenOn(conditions);
    // No change of view mode is needed: a container on a conditions file shows the full editor
    // from the start, while one on a sample starts with the simple editor.
    auto* full = PageOf<CScrAnalysisCondEditor>(container);
    ASSERT_NE(full, nullptr);
    // Conditions of their own file hold no data: their steps may change.
    EXPECT_TRUE(full->StepsMayChange());
    EXPECT_EQ(full->GetNameField()->GetLimitText(), CScrAnalysisCondEditor::NameLimit);
    EXPECT_EQ(full->GetNameField()->GetText().Text(), u"Named");
}

TEST_F(ScrSampleEditors, SimpleEditorImportsTheSettingsOfAnotherSample)
{
    const CFileSpec source = MakeSample("source.svt", "from source");
    {
        CScrSample s(0, &manager, source, 4, 1);
        // MakeSample gives both samples the same conditions name, so the source is renamed;
        // otherwise the name could not show that the import took place.
        s.GetConditions()->SetName(CStr(u"Source steps"));
        ASSERT_TRUE(s.WriteTo(CFileSpec()));
    }
    const CFileSpec target = MakeSample("target.svt", "own");
    CScrSample* sample = nullptr;
    CContainer* container = OpenSample(target, 8, &sample);
    auto* simple = PageOf<CScrSimpleSampleEditor>(container);
    ASSERT_NE(simple, nullptr);
    EXPECT_FALSE(container->IsModified());

    // A conditions file is not a sample: reported, nothing changes.
    chosen = {MakeConditions("only.sac", u"Only", {"x"})};
    simple->GetImportButton()->Click();
    EXPECT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(sample->GetConditions()->GetName().Text(), u"Sample steps");
    EXPECT_EQ(sample->GetConditions()->GetStepList().GetStepCount(), 1);
    ClearBoxes();

    chosen = {source};
    simple->GetImportButton()->Click();
    // The refused import opened a dialog too, so the second one is at index 1.
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[1].title.Text(), CStr(2080).Text());
    EXPECT_EQ(dialogs[1].fileMask.Text(), u"*.SVT");
    EXPECT_TRUE(Boxes().empty());
    // Name and steps both come from the source. The simple editor's list is read-only for the
    // user, but an import may still replace its contents.
    EXPECT_EQ(sample->GetConditions()->GetName().Text(), u"Source steps");
    CScrAnlScript& steps = sample->GetConditions()->GetStepList();
    ASSERT_EQ(steps.GetStepCount(), 1);
    EXPECT_EQ(static_cast<CScrAnlCommentStep*>(steps.GetStep(0))->m_text.Text(), u"from source");
    // The read-only step list shows the imported step.
    EXPECT_EQ(simple->GetConditionsEditor()->GetStepEditor()->GetList()->GetListField()->GetCount(), 2);
    EXPECT_TRUE(container->IsModified());
}

TEST_F(ScrSampleEditors, CancelClosesTheContainerAfterAskingAboutChanges)
{
    const CFileSpec target = MakeSample("cancel.svt", "own");
    CScrSample* sample = nullptr;
    CContainer* container = OpenSample(target, 8, &sample);
    auto* simple = PageOf<CScrSimpleSampleEditor>(container);
    ASSERT_NE(simple, nullptr);
    // Changes the sample in memory only, which gives the container something to ask about.
    ASSERT_TRUE(simple->GetConditionsEditor()->LoadFrom(MakeConditions("c.sac", u"Unsaved", {"x"})));
    // The close question goes to a message box, answered here.
    ASSERT_TRUE(CUserMessage::OpenLog());
    int asked = 0;
    plat::SetMessageBoxHook([&asked](const plat::MessageBoxRequest&) {
        ++asked;
        // With No the container closes and the file keeps its old contents, which the reopened
        // sample at the end confirms by its name.
        return plat::MsgAnswer::No; // leave without saving
    });
    simple->GetWnd()->GetDlgItemAs<plat::Button>(plat::IDCANCEL)->Click();
    EXPECT_EQ(asked, 1);
    // The closing is finished by messages, so the test pumps until the frame no longer lists the
    // container. The pointer is only compared, never followed, because the object may be gone
    // already.
    bool closed = formstest::PumpUntil([&] {
        for (plat::MdiChild* m : formstest::MainFrame().ChildrenInZOrder())
            if (m == container)
                return false;
        return true;
    });
    EXPECT_TRUE(closed);
    // If the container did not close, it stays on the list and TearDown destroys it.
    if (closed)
        open.clear();
    CScrSample back(0, &manager, target, 3, 1);
    EXPECT_EQ(back.GetConditions()->GetName().Text(), u"Sample steps");
}

TEST_F(ScrSampleEditors, NoviceComboLoadsTheChosenConditionsFile)
{
    const CFileSpec target = MakeSample("novice.svt", "own");
    const CFileSpec conditionsSpec = MakeConditions("pick.sac", u"Picked", {"a", "b"});
    CScrSample* sample = nullptr;
    CContainer* container = OpenSample(target, 8, &sample);
    auto* simple = PageOf<CScrSimpleSampleEditor>(container);
    ASSERT_NE(simple, nullptr);
    CScrAnalysisCondNoviceSubEditor* novice = simple->GetConditionsEditor();
    // Calls the loading step directly, without the combo or a file dialog, so chosen stays empty.
    ASSERT_TRUE(novice->LoadFrom(conditionsSpec));
    EXPECT_EQ(sample->GetConditions()->GetName().Text(), u"Picked");
    EXPECT_EQ(sample->GetConditions()->GetStepList().GetStepCount(), 2);
    // Two steps and the empty row for appending.
    EXPECT_EQ(novice->GetStepEditor()->GetList()->GetListField()->GetCount(), 3);
    EXPECT_TRUE(container->IsModified());
}

TEST_F(ScrSampleEditors, ScriptBuiltThroughThePickerGoesThroughAConditionsFileToTheGoldenProgram)
{
    // Built through the picker on the step list of a conditions file.
    const CFileSpec conditionsSpec = FileAt("golden.sac");
    {
        CScrAnalysisCond conditions(0, &manager, conditionsSpec, 4);
        ASSERT_TRUE(conditions.IsOpen());
        conditions.SetName(CStr(u"Golden"));
        CScrAnlScript& script = conditions.GetStepList();
        // Kind, insertion point and what is entered in its editor.
        struct SAdd {
            // The kind decides the class of the step that enter receives, so the cast in each
            // enter must match the number beside it.
            uint16_t kind;
            // Counted in the list as it stands at that moment, with the closing steps already
            // added by the earlier rows.
            uint16_t at;
            std::function<void(CScrAnlStep&)> enter;
        } adds[] = {
            {1, 0, [](CScrAnlStep& s) { static_cast<CScrAnlRepeatStart&>(s).m_count = 3; }},
            {3, 1,
             [](CScrAnlStep& s) {
                 auto& r = static_cast<CScrAnlRecordStart&>(s);
                 r.m_selection.m_name = CStr(u"Run");
                 r.m_selection.m_selection[0] = 1;
                 // Entries count from 0 and unit codes from 1, so the entries 0 and 2 select the
                 // codes 1 and 3.
                 r.m_selection.m_selection[2] = 1; // unit code 3
                 r.m_interval = 2.0;
             }},
            {14, 2,
             [](CScrAnlStep& s) {
                 auto& d = static_cast<CScrAnlDoIfStart7310&>(s);
                 // The always flag has to be off for the condition values set on the next line to
                 // count.
                 d.GetShowIf().GetAlwaysFlag() = 0;
                 d.GetShowIf().GetConditionValues() = {0, 2, 2, 1};
             }},
            {9, 3,
             [](CScrAnlStep& s) {
                 auto& v = static_cast<NScrSetValves::CStep&>(s);
                 v.m_states[2] = NScrSetValves::Open;
                 v.m_states[5] = NScrSetValves::Closed;
             }},
            {0, 4,
             [](CScrAnlStep& s) {
                 auto& w = static_cast<CScrAnlWaitStep&>(s);
                 w.m_mode = 1;
                 w.m_seconds = 30.0;
             }},
        };
        StepsForm form(script, [&](EnteringSubedit& e) {
            for (SAdd& add : adds) {
                // Asked anew for each step, because what the picker offers depends on the steps
                // present and on the insertion point. This keeps the test from building a script
                // that a user could not build.
                const auto offered = CScrAnlSelStep::CollectKinds(0, script.GetStepCount(), script.GetSteps(), add.at);
                ASSERT_NE(std::find(offered.begin(), offered.end(), add.kind), offered.end()) << add.kind;
                // Must be set before the insertion, which calls EditNewStep while it runs.
                e.enter = add.enter;
                ASSERT_TRUE(e.InsertNewStep(add.at, add.kind));
            }
        });
        form.RunModal();
        // Five insertions give eight steps, as the kinds 1, 3 and 14 bring their closing steps 2,
        // 4 and 15. The list grows from 1 2 to 1 3 4 2 and 1 3 14 15 4 2; then 9 goes in at place
        // 3 and 0 at place 4, both inside the innermost block.
        ASSERT_EQ(StepKinds(script), (std::vector<uint16_t>{1, 3, 14, 9, 0, 15, 4, 2}));
        ASSERT_TRUE(conditions.WriteTo(CFileSpec()));
    }

    // Imported into a script sample through its conditions editor, saved.
    const CFileSpec sampleSpec = MakeSample("golden.svt", "replaced");
    CContainer* container = OpenSample(sampleSpec, 8);
    ASSERT_TRUE(container->SetViewMode(1));
    auto* full = PageOf<CScrAnalysisCondEditor>(container);
    ASSERT_NE(full, nullptr);
    chosen = {conditionsSpec};
    full->GetImportButton()->Click();
    ASSERT_EQ(container->Save(0), 1);
    container->Destroy();
    open.clear();
    formstest::Pump();
    EXPECT_TRUE(Boxes().empty());

    // The sample read back compiles to the hand-checked program.
    CScrSample sample(0, &manager, sampleSpec, 3, 1);
    ASSERT_TRUE(sample.IsOpen());
    EXPECT_EQ(sample.GetConditions()->GetName().Text(), u"Golden");
    CScrScript7310 program(4096);
    EXPECT_EQ(sample.GetConditions()->GetStepList().Compile(program), 1);
    const std::vector<uint8_t> bytes = program.GetBytes();
    // Binary mode, so that no byte is altered as a line ending while reading.
    std::ifstream golden(std::string(TEST_DATA_DIR) + "/golden_program.bin", std::ios::binary);
    // Stops here if the file cannot be opened, instead of reporting a difference from an empty
    // program.
    ASSERT_TRUE(golden) << "golden file missing";
    // The extra parentheses around the first iterator are needed: without them the line would
    // declare a function.
    const std::vector<uint8_t> expected((std::istreambuf_iterator<char>(golden)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes, expected);
}

} // namespace sample_editors_test
