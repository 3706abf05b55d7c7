// The analysis samples editor on test pages: port rows, Browse, Clear,
// the method picker and the window events that take samples in.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "files/CFileSubsystem.h"
#include "files/CComboAddBrowseCtrl.h"
#include "forms/CContainer.h"
#include "forms/CMMButtonField.h"
#include "forms/CMMFormDialog.h"
#include "platform/app/Application.h"
#include "platform/res/Resources.h"
#include "platform/window/Controls.h"
#include "platform/window/Frame.h"
#include "platform/window/Input.h"
#include "samples/CAnalysisSamplesData.h"
#include "samples/CAnalysisSamplesSubEditor.h"
#include "samples/tests/SampleFixture.h"

namespace analysis_samples_editor_test {

using namespace sampletest;


constexpr int kPageWithMethod = 990801;
constexpr int kPageWithoutMethod = 990802;
constexpr int kPageWithoutTexts = 990803;

plat::MainFrame& PortsFrame()
{
    static plat::MainFrame* frame = [] {
        SetTextSource([](int id, bool* found) { return plat::res::String16(id, found); });
        std::string error;
        const char* rows = R"(
  control button 550 "New" 7 7 30 12
  control button 600 "Browse" 40 7 30 12
  control button 650 "Edit" 73 7 30 12
  control button 700 "Clear" 106 7 30 12
  control edit 750 "" 140 7 80 12
  control edit 800 "" 224 7 60 12 flags tabstop
  control button 551 "New" 7 22 30 12
  control button 601 "Browse" 40 22 30 12
  control button 651 "Edit" 73 22 30 12
  control button 701 "Clear" 106 22 30 12
  control edit 751 "" 140 22 80 12
  control edit 801 "" 224 22 60 12 flags tabstop
  control edit 1117 "" 7 40 100 12
)";
        const std::string text = std::string("dialog 990801 \"Ports with method\" size 300 120 flags popup sysmenu\n") +
                                 rows + "  control combo 1169 \"\" 7 60 150 80 flags tabstop\nend\n" +
                                 "dialog 990802 \"Ports\" size 300 120 flags popup sysmenu\n" + rows + "end\n" +
                                 "dialog 990803 \"Ports, buttons only\" size 300 120 flags popup sysmenu\n"
                                 "  control button 600 \"Browse\" 40 7 30 12\n  control button 700 \"Clear\" 106 7 30 12\n"
                                 "end\n";
        if (!plat::res::LoadText(text, &error))
            ADD_FAILURE() << error;
        auto* f = new plat::MainFrame;
        f->Create(u"Analysis samples test", 0, {0, 0, 800, 600});
        f->Show(true);
        return f;
    }();
    return *frame;
}

// A sample kind whose method copy works unless the method file's name
// starts with "bad".
class MethodSample : public TestSample {
public:
    using TestSample::TestSample;
    int CopySettingsFrom(const CFileSpec& method, int) override
    {
        return method.GetName().ToUtf8().rfind("bad", 0) == 0 ? 0 : 1;
    }
};

// Names the generated port files port0.smp, port1.smp, ...
class NamingEditor : public CAnalysisSamplesSubEditor {
public:
    using CAnalysisSamplesSubEditor::CAnalysisSamplesSubEditor;
    void AdjustNewSampleFile(CFileSpec& newFile, const CFileSpec&) override
    {
        newFile.SetFileName(CStr::FromUtf8("port" + std::to_string(made++) + ".smp"));
    }
    int made = 0;
};

class PortsPage : public CMMFormDialog {
public:
    PortsPage(int templateId, std::shared_ptr<CAnalysisSamplesData> list)
        : CMMFormDialog(&PortsFrame(), templateId), m_list(std::move(list))
    {
    }
    bool OnInitDialog() override
    {
        editor = std::make_unique<NamingEditor>(this, m_list, false, TestSample::SubsetId);
        return CMMFormDialog::OnInitDialog();
    }
    void UpdateViewState() override { ++stateUpdates; }
    std::unique_ptr<NamingEditor> editor;
    int stateUpdates = 0;

private:
    std::shared_ptr<CAnalysisSamplesData> m_list;
};

// The method folder: one row per method file.
struct MethodRows : CFolderAttrCacheBase {
    explicit MethodRows(const CStr& folder) : folder(folder) {}
    const CStr& GetFolder() const override { return folder; }
    bool IsValid() const override { return true; }
    int ListFiles(std::vector<FileListRow>& out, const std::vector<FileAttrValue>&,
                  const std::vector<FileAttrValue>&) override
    {
        for (const char16_t* name : {u"good.MTH", u"bad.MTH"}) {
            FileListRow row;
            row.fileName = CStr(name);
            row.description = CStr(name);
            row.typeName = CFileManager::GetApp()->GetTypeName(TestSample::SubsetId);
            out.push_back(row);
        }
        return 0;
    }
    void GetFileAttributes(const CFileSpec&, std::vector<FileAttrValue>&) override {}
    // Attribute 4, the text the list shows, is the file's name.
    CStr GetFileAttribute(const CFileSpec& file, uint16_t id) override { return id == 4 ? file.GetFileName() : CStr(); }
    int64_t GetCachedFileTime(const CFileSpec&) override { return 0; }
    bool SetFileAttribute(const CFileSpec&, const FileAttrValue&) override { return false; }
    CStr folder;
};

struct AnalysisSamplesEditor : SampleFixture {
    std::unique_ptr<CFileSubsystem> files;
    bool severalOffered = false;
    std::vector<CFileSpec> toChoose;

    void SetUp() override
    {
        SampleFixture::SetUp();
        PortsFrame();
        manager.AddTypeName(TestSample::SubsetId, CStr(u"Test sample"));
        files = std::make_unique<CFileSubsystem>(CStr(u"7310Chemi"));
        CFileSubsystem::Set(files.get());
        CFileManager::SetApp(&manager);
        files->FindDirectoryInfo(CFileSubsystem::Samples)->folder = FileAt("x.SMP");
        files->FindDirectoryInfo(2)->folder = FileAt("x.MTH"); // the methods' folder
        for (const char* name : {"good.MTH", "bad.MTH"})
            std::ofstream(tmp.Path(name)) << "method";
        manager.SetAttributeCacheFactory([](const CStr& folder, const std::vector<FileAttrValue>&) {
            return std::make_unique<MethodRows>(folder);
        });
        RegisterSubsetType(TestSample::SubsetId,
                           [this](const CFileSpec& fspec, int mode) -> CCoordSubset* {
                               return new MethodSample(&manager, fspec, mode);
                           },
                           1);
        CAnalysisSamplesData::Services().chooseFiles = [this](const CFileSpec&, uint32_t, bool several,
                                                              std::vector<CFileSpec>& chosen) {
            severalOffered = several;
            chosen = toChoose;
            return true;
        };
    }
    void TearDown() override
    {
        CAnalysisSamplesData::Services().chooseFiles = [](const CFileSpec&, uint32_t, bool, std::vector<CFileSpec>&) {
            return false;
        };
        ResetSubsetTypes();
        CFileSubsystem::Set(nullptr);
        CFileManager::SetApp(&manager);
        files.reset();
        SampleFixture::TearDown();
    }
    CFileSpec MakeSampleFile(const std::string& name)
    {
        const CFileSpec fspec = FileAt(name);
        TestSample sample(&manager, fspec, 4);
        sample.SetName(CStr::FromUtf8("name of " + name));
        sample.WriteTo(CFileSpec());
        return fspec;
    }
    static PortsPage* Open(int templateId, std::shared_ptr<CAnalysisSamplesData> list)
    {
        auto* page = new PortsPage(templateId, std::move(list));
        EXPECT_TRUE(page->CreateModeless(&PortsFrame()));
        for (int i = 0; i < 3; ++i)
            plat::Application::ProcessPending();
        return page;
    }
    static void Pick(CMethodCombo* picker, const char16_t* text)
    {
        for (int i = 0; i < picker->GetCount(); ++i)
            if (picker->GetItemText(i).Text() == text) {
                picker->plat::ComboBox::SetCurSel(i);
                picker->OnReflect(plat::Notify::SelChange);
                return;
            }
        ADD_FAILURE() << "no method item";
    }
    static void Click(CMMField* field)
    {
        ASSERT_NE(field, nullptr);
        static_cast<CMMButtonField*>(field)->OnClicked();
    }
};


TEST_F(AnalysisSamplesEditor, RowsShowTheLoadedSamplesAndBrowseOffersSeveralFilesOnlyFromPortZero)
{
    const CFileSpec a = MakeSampleFile("a.smp");
    const CFileSpec b = MakeSampleFile("b.smp");
    auto list = std::make_shared<CAnalysisSamplesData>(TestSample::SubsetId, 2, 5, 72);
    PortsPage* page = Open(kPageWithoutMethod, list);
    NamingEditor& editor = *page->editor;
    EXPECT_EQ(editor.GetMethodPicker(), nullptr);
    // Empty rows: only New and Browse work.
    EXPECT_FALSE(page->FindField(800)->IsEnabled());
    EXPECT_FALSE(page->FindField(700)->IsEnabled());
    EXPECT_TRUE(page->FindField(600)->IsEnabled());

    toChoose = {a, b};
    Click(page->FindField(600));
    EXPECT_TRUE(severalOffered);
    EXPECT_EQ(editor.GetNameText(0).ToUtf8(), "name of a.smp");
    EXPECT_EQ(editor.GetNameText(1).ToUtf8(), "name of b.smp");
    EXPECT_EQ(editor.GetFileText(1), b.GetCompactPath(54));
    EXPECT_FALSE(list->IsPortAssigned(0));  // refreshed rows clear the bit
    EXPECT_GE(page->stateUpdates, 2);        // once built, once after Browse
    EXPECT_TRUE(page->FindField(800)->IsEnabled());
    EXPECT_TRUE(page->FindField(701)->IsEnabled());

    // From port 1 one file only; and not while a new sample is pending.
    toChoose = {a};
    editor.ClearPort(0);
    Click(page->FindField(601));
    EXPECT_FALSE(severalOffered);
    editor.SetPendingNewSample(1, FileAt("new.smp"));
    toChoose = {a};
    Click(page->FindField(600));
    EXPECT_FALSE(severalOffered);
    page->Destroy();

    // A single-port list never offers several.
    auto single = std::make_shared<CAnalysisSamplesData>(TestSample::SubsetId, 1, 5, 72);
    page = Open(kPageWithoutMethod, single);
    toChoose = {b};
    severalOffered = true;
    Click(page->FindField(600));
    EXPECT_FALSE(severalOffered);
    page->Destroy();
}

TEST_F(AnalysisSamplesEditor, ARowWithoutFileAndNameFieldsStopsItsRefreshEarly)
{
    const CFileSpec a = MakeSampleFile("a.smp");
    auto list = std::make_shared<CAnalysisSamplesData>(TestSample::SubsetId, 1, 5, 72);
    PortsPage* page = Open(kPageWithoutTexts, list);
    toChoose = {a};
    Click(page->FindField(600));
    EXPECT_TRUE(list->GetPortFileSpec(0).IsSamePath(a));
    EXPECT_TRUE(list->IsPortAssigned(0));
    EXPECT_TRUE(page->editor->GetNameText(0).IsEmpty());
    page->Destroy();
}

// Clear deletes only a file the window made from a method for the port,
// without a question; a file the user brought is only released.
TEST_F(AnalysisSamplesEditor, ClearDeletesOnlyTheFilesMadeFromAMethodWithoutAsking)
{
    struct Case {
        int page;
        bool browsed;
        bool fileStays;
    };
    const Case cases[] = {
        {kPageWithoutMethod, true, true}, // no method picker: the file stays
        {kPageWithMethod, true, true},    // browsed file: only the port is released
        {kPageWithMethod, false, false},  // made from the method: deleted
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        ClearBoxes();
        auto list = std::make_shared<CAnalysisSamplesData>(TestSample::SubsetId, 1, 5, 72);
        PortsPage* page = Open(c.page, list);
        NamingEditor& editor = *page->editor;
        CFileSpec file;
        if (c.browsed) {
            file = MakeSampleFile("browsed" + std::to_string(n) + ".smp");
            toChoose = {file};
            Click(page->FindField(600));
            EXPECT_FALSE(editor.IsGeneratedPortFile(0));
        } else {
            Pick(editor.GetMethodPicker(), u"good.MTH");
            file = list->GetPortFileSpec(0);
            EXPECT_TRUE(editor.IsGeneratedPortFile(0));
        }
        ASSERT_FALSE(file.IsEmpty());
        ASSERT_TRUE(file.FileExists());
        Click(page->FindField(700));
        EXPECT_EQ(file.FileExists(), c.fileStays);
        EXPECT_TRUE(Boxes().empty());
        EXPECT_TRUE(list->GetPortFileSpec(0).IsEmpty());
        EXPECT_EQ(list->CountLoadedSamples(), 0);
        EXPECT_TRUE(editor.GetFileText(0).IsEmpty());
        page->Destroy();
        ++n;
    }
}

TEST_F(AnalysisSamplesEditor, AChosenMethodRegeneratesEveryPortAndAFailingOneStopsAtItsPort)
{
    const CFileSpec browsed = MakeSampleFile("browsed.smp");
    auto list = std::make_shared<CAnalysisSamplesData>(TestSample::SubsetId, 2, 5, 72);
    PortsPage* page = Open(kPageWithMethod, list);
    NamingEditor& editor = *page->editor;
    toChoose = {browsed};
    Click(page->FindField(601));
    ASSERT_TRUE(list->GetPortFileSpec(1).IsSamePath(browsed));

    // The browsed file on port 1 is released, not deleted, without a
    // question; both ports get new files.
    ClearBoxes();
    Pick(editor.GetMethodPicker(), u"good.MTH");
    EXPECT_TRUE(Boxes().empty());
    EXPECT_TRUE(browsed.FileExists());
    const CFileSpec first0 = list->GetPortFileSpec(0);
    const CFileSpec first1 = list->GetPortFileSpec(1);
    EXPECT_EQ(first0.GetFileName().ToUtf8(), "port0.smp");
    EXPECT_EQ(first1.GetFileName().ToUtf8(), "port1.smp");
    EXPECT_TRUE(first0.FileExists());
    EXPECT_TRUE(first1.FileExists());
    EXPECT_EQ(editor.GetFileText(1), first1.GetCompactPath(54));

    // The failing method: port 0's generated file is replaced and the run
    // stops there, reporting the new file; port 1 keeps what it had.
    ClearBoxes();
    editor.ClearPort(1);
    EXPECT_FALSE(first1.FileExists());
    Pick(editor.GetMethodPicker(), u"bad.MTH");
    EXPECT_FALSE(first0.FileExists());
    EXPECT_EQ(list->GetPortFileSpec(0).GetFileName().ToUtf8(), "port2.smp");
    EXPECT_TRUE(list->GetPortFileSpec(1).IsEmpty());
    EXPECT_EQ(editor.made, 3);
    bool named = false;
    for (const std::u16string& box : Boxes())
        named = named || box.find(u"port2.smp") != std::u16string::npos;
    EXPECT_TRUE(named);
    page->Destroy();
}

// The method picker as the user works it: the list opened with a click and
// an entry chosen in it, also the entry already chosen. After a run the
// picker of the next wizard shows the method of the list (an entry that is
// no file of the list): choosing it makes the samples from that method again.
TEST_F(AnalysisSamplesEditor, ChoosingTheMethodAlreadyShownMakesTheSamplesAgain)
{
    auto list = std::make_shared<CAnalysisSamplesData>(TestSample::SubsetId, 2, 5, 72);
    auto indexOf = [](CMethodCombo* picker, const std::u16string& text) {
        for (int i = 0; i < picker->GetCount(); ++i)
            if (picker->GetItemText(i).Text() == text && picker->GetItemData(i) != 0xFFFFFFFFu) // a file
                return i;
        return -1;
    };
    auto portFiles = [&] {
        std::vector<std::string> names;
        for (uint32_t p = 0; p < 2; ++p)
            names.push_back(list->GetPortFileSpec(p).GetFileName().ToUtf8());
        return names;
    };
    const std::vector<std::string> made{"port0.smp", "port1.smp"};
    {
        PortsPage* page = Open(kPageWithMethod, list);
        NamingEditor& editor = *page->editor;
        CMethodCombo* picker = editor.GetMethodPicker();
        ASSERT_NE(picker, nullptr);
        const int good = indexOf(picker, u"good.MTH");
        ASSERT_GE(good, 0);
        ASSERT_TRUE(plat::ChooseComboItem(picker, good));
        EXPECT_EQ(editor.made, 2);
        EXPECT_EQ(portFiles(), made);
        EXPECT_EQ(list->GetMethodName().ToUtf8(), "good.MTH");
        // The same entry once more: the samples are made anew.
        ASSERT_EQ(picker->GetCurSel(), good);
        ASSERT_TRUE(plat::ChooseComboItem(picker, good));
        EXPECT_EQ(editor.made, 4);
        EXPECT_EQ(portFiles(), (std::vector<std::string>{"port2.smp", "port3.smp"}));
        page->Destroy();
    }
    // The run is over; the next wizard's picker shows the list's method.
    list->ReleaseAllSamples();
    PortsPage* page = Open(kPageWithMethod, list);
    NamingEditor& editor = *page->editor;
    CMethodCombo* picker = editor.GetMethodPicker();
    const int shown = picker->GetCurSel();
    ASSERT_GE(shown, 0);
    EXPECT_EQ(picker->GetItemText(shown).ToUtf8(), "good.MTH");
    ASSERT_TRUE(plat::ChooseComboItem(picker, shown));
    EXPECT_EQ(editor.made, 2);
    EXPECT_EQ(portFiles(), made);
    for (uint32_t p = 0; p < 2; ++p)
        EXPECT_TRUE(list->GetPortFileSpec(p).FileExists()) << p;
    EXPECT_TRUE(plat::SaveScreenshot(*page->GetWnd(), tmp.Path("method_chosen_again.png")));
    page->Destroy();
}

TEST_F(AnalysisSamplesEditor, ASampleSavedUnderAnotherFileIsRecordedForItsRowAndTakenInOnClose)
{
    const CFileSpec a = MakeSampleFile("a.smp");
    auto list = std::make_shared<CAnalysisSamplesData>(TestSample::SubsetId, 2, 5, 72);
    PortsPage* page = Open(kPageWithoutMethod, list);
    NamingEditor& editor = *page->editor;
    const CFileSpec pending = FileAt("new.smp");
    editor.SetPendingNewSample(0, pending);

    // Saving as a sample or method file records nothing.
    editor.OnSampleSaved(pending, FileAt("copy.MTH"));
    EXPECT_TRUE(editor.GetSavedAsFile(0).IsEmpty());
    EXPECT_FALSE(editor.GetPendingNewSample(0).IsEmpty());
    const CFileSpec exported = MakeSampleFile("exported.qps");
    editor.OnSampleSaved(pending, exported);
    EXPECT_TRUE(editor.GetSavedAsFile(0).IsSamePath(exported));
    EXPECT_TRUE(editor.GetPendingNewSample(0).IsEmpty());

    // Closing the window takes the saved-as file into the port.
    auto& services = CAnalysisSamplesSubEditor::GetServices();
    const auto documentFileOf = services.documentFileOf;
    services.documentFileOf = [&](CContainer*) { return pending; };
    editor.OnContainerDestroyed(nullptr);
    services.documentFileOf = documentFileOf;
    EXPECT_TRUE(list->GetPortFileSpec(0).IsSamePath(exported));
    EXPECT_EQ(list->CountLoadedSamples(), 1);
    EXPECT_TRUE(editor.GetSavedAsFile(0).IsEmpty());
    EXPECT_EQ(editor.GetNameText(0).ToUtf8(), "name of exported.qps");
    (void)a;
    page->Destroy();
}

// New opens a new sample's window; the sample saved there under another
// name (the document moves to that file) goes onto the port when the window
// reports the save, and the editor that goes first leaves the window, which
// no lookup by the document's first name would find any more.
TEST_F(AnalysisSamplesEditor, ANewSampleSavedUnderAnotherNameIsTakenAndItsWindowIsLeftByIdentity)
{
    auto list = std::make_shared<CAnalysisSamplesData>(TestSample::SubsetId, 2, 5, 72);
    const CFileSpec made = FileAt("new.smp");
    const CFileSpec mine = FileAt("mine.smp");
    bool deleted = false;
    auto* document = new TestSample(&manager, made, 4, &deleted);
    CContainer* window = new CContainer(document, true);
    // The main window finds the window by its document's file.
    auto& windows = CAnalysisSamplesData::Services();
    const auto findContainer = windows.findContainer;
    windows.findContainer = [&window](const CFileSpec& file) -> CContainer* {
        return window && window->GetSubset() && window->GetSubset()->GetFileSpec().IsSamePath(file) ? window : nullptr;
    };
    auto& services = CAnalysisSamplesSubEditor::GetServices();
    const auto newSampleDocument = services.newSampleDocument;
    services.newSampleDocument = [&window](uint16_t) { return window; };
    PortsPage* page = Open(kPageWithoutMethod, list);
    NamingEditor& editor = *page->editor;
    const CContainer::CObserver* observer = &editor;
    Click(page->FindField(550));
    services.newSampleDocument = newSampleDocument;
    EXPECT_TRUE(window->IsObservedBy(observer));
    EXPECT_TRUE(editor.GetPendingNewSample(0).IsSamePath(made));
    EXPECT_FALSE(page->FindField(600)->IsEnabled()); // busy while pending

    // Save As: the document moves to the user's file.
    document->SetName(CStr(u"mine"));
    ASSERT_TRUE(document->WriteTo(mine));
    ASSERT_TRUE(document->GetFileSpec().IsSamePath(mine));
    EXPECT_TRUE(editor.GetSavedAsFile(0).IsSamePath(mine));
    editor.OnContainerSaved(window);
    EXPECT_TRUE(list->GetPortFileSpec(0).IsSamePath(mine));
    EXPECT_EQ(list->GetSampleAt(0).lock().get(), document); // the window's document, held by the list
    EXPECT_EQ(editor.GetNameText(0).ToUtf8(), "mine");
    EXPECT_TRUE(editor.GetPendingNewSample(0).IsEmpty());
    EXPECT_FALSE(editor.IsGeneratedPortFile(0)); // the user named it: Clear only releases it

    // The page goes first: its editor leaves the window.
    page->Destroy();
    plat::Application::ProcessPending();
    EXPECT_FALSE(window->IsObservedBy(observer));
    delete window;
    window = nullptr;
    EXPECT_FALSE(deleted); // the list holds the document
    windows.findContainer = findContainer;
    list->SetDefaults();
    EXPECT_TRUE(deleted);
}

} // namespace analysis_samples_editor_test
