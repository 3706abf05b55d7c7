// Port sequences: the sequence file and the one-port sequence editor on a
// test page, over a test configuration.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "files/CFileSubsystem.h"
#include "forms/CMMButtonField.h"
#include "forms/CMMFormDialog.h"
#include "forms/CMMListBoxBase.h"
#include "foundation/BinaryIO.h"
#include "platform/app/Application.h"
#include "platform/res/Resources.h"
#include "platform/window/Controls.h"
#include "platform/window/Dialog.h"
#include "platform/window/Frame.h"
#include "samples/CAnalysisSamplesData.h"
#include "files/CReportDest.h"
#include "samples/CSeqOnePortSubEditor.h"
#include "samples/tests/SampleFixture.h"

namespace port_sequence_test {

using namespace sampletest;


constexpr uint32_t kPorts = 3;
constexpr uint32_t kPort = 1;

// Built once, on the first call, and shared by the tests of this page. The text source is
// installed here too, so texts asked for by number come from the loaded resources.
plat::MainFrame& SequenceFrame()
{
    static plat::MainFrame* frame = [] {
        SetTextSource([](int id, bool* found) { return plat::res::String16(id, found); });
        std::string error;
        // The tests press these buttons by number, for instance 2164 for Remove, and the editor
        // finds its controls by the same numbers. A changed number here breaks both.
        if (!plat::res::LoadText(R"(
dialog 990811 "Port sequence" size 300 160 flags popup sysmenu
  control list 1476 "" 7 7 180 80 flags vscroll tabstop
  control list 1475 "" 7 90 180 60 flags vscroll tabstop
  control button 2160 "Append" 200 7 50 12
  control button 2162 "Insert" 200 22 50 12
  control button 2163 "Clear" 200 37 50 12
  control button 2164 "Remove" 200 52 50 12
  control button 2165 "Edit" 200 67 50 12
  control button 1477 "Save" 200 82 50 12
  control button 1478 "Open" 200 97 50 12
  control button 1460 "Reports" 200 112 50 12
end
)",
                                 &error))
            ADD_FAILURE() << error;
        auto* f = new plat::MainFrame;
        f->Create(u"Port sequence test", 0, {0, 0, 800, 600});
        f->Show(true);
        return f;
    }();
    return *frame;
}

// Gas entries are accepted only after a gas entry; details name the file.
struct TestConfig : CSeqPortConfig {
    // Null plays a configuration that cannot make a group-5 list, and the counter shows how often
    // the reader asked for one.
    std::shared_ptr<CAnalysisSamplesData> MakeGroup5List(uint32_t) override
    {
        ++group5Asked;
        return nullptr;
    }
    // Keeps the port of each call, so a test can see both that preparation happened and that it
    // happened once for a whole batch rather than once per entry.
    bool PrepareChemiSequence(CPortSequence&, uint32_t port) override
    {
        prepared.push_back(port);
        return true;
    }
    // An entry outside group 2 always passes. A group-2 entry needs a predecessor of group 2, so
    // one at the head of a sequence, with a null previous, is refused. The two text parameters
    // stay untouched.
    bool CheckEntry(const std::shared_ptr<CAnalysisSamplesData>& entry,
                    const std::shared_ptr<CAnalysisSamplesData>& previous, CStr&, CStr&) override
    {
        return !entry->IsSelectedFamilyGroup2() || (previous && previous->IsSelectedFamilyGroup2());
    }
    // GetName leaves out the extension, so g2.smp gives "gas g2".
    CStr GetGasEntryDetails(const CPortSequence& sequence, size_t index, uint32_t port) override
    {
        return CStr(u"gas ") + sequence[index]->GetPortFileSpec(port).GetName();
    }
    int group5Asked = 0;
    std::vector<uint32_t> prepared;
};

// Gives the editor a fixed folder, here the temporary one of the test.
struct Folder : CSeqFolderSource {
    explicit Folder(CStr path) : path(std::move(path)) {}
    CStr GetSequenceFolder() override { return path; }
    CStr path;
};

// A page that hosts the editor. The sequence is only borrowed from the test and must outlive the
// page. The editor is made in OnInitDialog, so the editor pointer is null until the window has
// been created.
class SequencePage : public CMMFormDialog {
public:
    SequencePage(CPortSequence* sequence, std::shared_ptr<TestConfig> config, CStr folder)
        : CMMFormDialog(&SequenceFrame(), 990811), m_sequence(sequence), m_config(std::move(config)),
          m_folder(std::move(folder))
    {
    }
    bool OnInitDialog() override
    {
        // The editor comes before the base handler, so the page already has it when the base class
        // initializes the dialog.
        editor = std::make_unique<CSeqOnePortSubEditor>(this, m_sequence, std::make_shared<Folder>(m_folder), kPort,
                                                        kPorts, &report, &exportDest, m_config);
        return CMMFormDialog::OnInitDialog();
    }
    std::unique_ptr<CSeqOnePortSubEditor> editor;
    // Both destinations are handed to the editor by pointer, so a test can set them beforehand and
    // read here what the Reports button left in them.
    CReportDest report;
    CReportDest exportDest;

private:
    CPortSequence* m_sequence;
    std::shared_ptr<TestConfig> m_config;
    CStr m_folder;
};

// Sample files: names starting with "c" are chemisorption samples, "g"
// gas adsorption, "x" the third family.
struct PortSequence : SampleFixture {
    std::unique_ptr<CFileSubsystem> files;
    std::shared_ptr<TestConfig> config = std::make_shared<TestConfig>();
    // The answers of the file dialog, used from the front, one per request. An empty queue means
    // that the user cancels.
    std::vector<std::vector<CFileSpec>> dialogAnswers;
    // Each request the editor made, including those that were cancelled.
    std::vector<CSeqOnePortSubEditor::FileRequest> requests;

    void SetUp() override
    {
        SampleFixture::SetUp();
        files = std::make_unique<CFileSubsystem>(CStr(u"7310Chemi"));
        // The subsystem is registered by raw pointer while the fixture keeps the ownership, so
        // TearDown has to withdraw it before releasing it.
        CFileSubsystem::Set(files.get());
        CFileManager::SetApp(&manager);
        files->FindDirectoryInfo(CFileSubsystem::Samples)->folder = FileAt("x.SMP");
        // All three subset types produce a TestSample. The factories capture the fixture for its
        // manager, so they must be unregistered in TearDown.
        for (uint16_t type : {uint16_t(501), uint16_t(300), TestSample::SubsetId})
            RegisterSubsetType(type,
                               [this](const CFileSpec& fspec, int mode) -> CCoordSubset* {
                                   return new TestSample(&manager, fspec, mode);
                               },
                               1);
        // The first letter of the file name alone decides: g1.smp is in group 2 and in no other.
        // Entry relies on the same answer to choose the kind of list.
        CAnalysisSamplesData::Services().isFamilyGroup = [](const CFileSpec& file, int group) {
            const std::string name = file.GetName().ToUtf8();
            // An empty name has no first character. The blank used instead matches no group.
            const char first = name.empty() ? ' ' : name[0];
            return (group == 1 && first == 'c') || (group == 2 && first == 'g') || (group == 5 && first == 'x');
        };
        // Replaces the file dialog: notes the request, then hands out the next prepared answer.
        // The lambda captures the fixture.
        CSeqOnePortSubEditor::GetServices().chooseFiles = [this](const CSeqOnePortSubEditor::FileRequest& request,
                                                                 std::vector<CFileSpec>& chosen) {
            requests.push_back(request);
            if (dialogAnswers.empty())
                return false;
            chosen = dialogAnswers.front();
            dialogAnswers.erase(dialogAnswers.begin());
            return true;
        };
    }
    void TearDown() override
    {
        CAnalysisSamplesData::Services().isFamilyGroup = [](const CFileSpec&, int) { return false; };
        // The services outlive the fixture, and this one holds a pointer to it, so it may not stay
        // set for a later test.
        CSeqOnePortSubEditor::GetServices().chooseFiles = nullptr;
        ResetSubsetTypes();
        CFileSubsystem::Set(nullptr);
        CFileManager::SetApp(&manager);
        // Released only after the registration was cleared above, so the registered pointer never
        // refers to a deleted subsystem.
        files.reset();
        SampleFixture::TearDown();
    }
    // The sample object ends with the call and only its file stays, so tests can open it through
    // an entry.
    CFileSpec MakeSampleFile(const std::string& name)
    {
        const CFileSpec fspec = FileAt(name);
        TestSample sample(&manager, fspec, 4);
        sample.WriteTo(CFileSpec());
        return fspec;
    }
    // Makes the list that suits the file, gas or chemisorption, and assigns the file to the port
    // under test. The tests call ReleaseAllSamples on such entries before the same files are read
    // back through a sequence file or deleted.
    std::shared_ptr<CAnalysisSamplesData> Entry(const CFileSpec& file)
    {
        std::shared_ptr<CAnalysisSamplesData> entry = CAnalysisSamplesData::Services().isFamilyGroup(file, 2)
                                                          ? config->MakeGasList(kPorts, 5, 72)
                                                          : config->MakeChemiList(kPorts);
        entry->SelectPort(kPort);
        EXPECT_TRUE(entry->AssignPort(kPort, file));
        return entry;
    }
    // Reduces a sequence to its file names on the port under test, so order and content can be
    // compared in one step.
    static std::vector<std::string> Names(const CPortSequence& sequence)
    {
        std::vector<std::string> names;
        for (const auto& e : sequence)
            names.push_back(e->GetPortFileSpec(kPort).GetFileName().ToUtf8());
        return names;
    }
    // The page is created on the heap, and the tests end it with Destroy while their sequence
    // still exists.
    static SequencePage* Open(CPortSequence* sequence, std::shared_ptr<TestConfig> config, const CStr& folder)
    {
        auto* page = new SequencePage(sequence, std::move(config), folder);
        EXPECT_TRUE(page->CreateModeless(&SequenceFrame()));
        for (int i = 0; i < 3; ++i)
            plat::Application::ProcessPending();
        return page;
    }
    static void Click(SequencePage* page, uint32_t id)
    {
        // A missing button, or a control of another kind, gives null here. The ASSERT then ends
        // only Click, so the test is marked as failed but goes on.
        auto* button = dynamic_cast<CMMButtonField*>(page->FindField(id));
        ASSERT_NE(button, nullptr);
        button->OnClicked();
    }
    static std::vector<std::u16string> Lines(CMMListBoxField* list)
    {
        std::vector<std::u16string> lines;
        for (int i = 0; i < list->GetCount(); ++i)
            lines.push_back(list->GetItemText(i).Text());
        return lines;
    }
};


TEST_F(PortSequence, TheFileHoldsVersionCountFlagsAndRecordsAndReadsBackWithThePortCount)
{
    CPortSequence sequence{Entry(MakeSampleFile("c1.smp")), Entry(MakeSampleFile("g1.smp")),
                           Entry(MakeSampleFile("c2.smp"))};
    const CFileSpec file = FileAt("run.SEQ");
    ASSERT_TRUE(WriteSequenceFile(file, sequence));

    std::ifstream raw(file.GetNativePath(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(raw)), std::istreambuf_iterator<char>());
    // Seven bytes are the least for a file with an entry: one for the version, two for the count
    // and two for each of the first entry's flags.
    ASSERT_GE(bytes.size(), 7u);
    EXPECT_EQ(uint8_t(bytes[0]), 3);
    // The count is stored low byte first: 3 and 0 give 3.
    EXPECT_EQ(uint8_t(bytes[1]) | uint8_t(bytes[2]) << 8, 3);
    // The first entry: gas flag 0, group-5 flag 0, then the record (container version 1).
    EXPECT_EQ(bytes.substr(3, 4), std::string("\0\0\0\0", 4));
    // The entry writes itself once more for comparison, so the test needs no fixed record length
    // and can work out where the second entry begins.
    std::ostringstream record(std::ios::binary);
    sequence[0]->Write(record);
    EXPECT_EQ(bytes.substr(7, record.str().size()), record.str());
    const size_t second = 7 + record.str().size();
    // The second entry is g1: gas flag 1, low byte first, then group-5 flag 0.
    EXPECT_EQ(bytes.substr(second, 4), std::string("\1\0\0\0", 4));

    for (auto& e : sequence)
        e->ReleaseAllSamples();
    CPortSequence back;
    ReadSequenceFile(file, back, kPort, kPorts, *config);
    EXPECT_EQ(Names(back), (std::vector<std::string>{"c1.smp", "g1.smp", "c2.smp"}));
    // The class of each entry follows from its stored gas flag: the middle one is a gas list, the
    // last a chemisorption list.
    EXPECT_NE(dynamic_cast<CGasAnalysisSamplesData*>(back[1].get()), nullptr);
    EXPECT_NE(dynamic_cast<CChemStatAnalysisSamplesData*>(back[2].get()), nullptr);
    EXPECT_TRUE(back[0]->IsSinglePortMode());
    EXPECT_EQ(back[0]->GetSelectedPort(), kPort);
    // One call for the whole file, not one for each of the three entries.
    EXPECT_EQ(config->prepared, std::vector<uint32_t>{kPort});

    // An empty sequence is version 3 with count 0; a missing file reads as empty.
    ASSERT_TRUE(WriteSequenceFile(file, CPortSequence()));
    EXPECT_EQ(std::filesystem::file_size(file.GetNativePath()), 3u);
    // The list still holds the three entries read before, so this also shows that a missing file
    // empties it.
    ReadSequenceFile(FileAt("none.SEQ"), back, kPort, kPorts, *config);
    EXPECT_TRUE(back.empty());
}

TEST_F(PortSequence, OlderVersionsAndEntriesThatCannotBeMade)
{
    const CFileSpec c1 = MakeSampleFile("c1.smp");
    const CFileSpec c2 = MakeSampleFile("c2.smp");
    // Writes bare records without flags. The callers add the flags that the version in question
    // has.
    auto records = [&](std::ostream& out, std::initializer_list<CFileSpec> files) {
        for (const CFileSpec& f : files) {
            auto e = Entry(f);
            e->ReleaseAllSamples();
            e->Write(out);
        }
    };
    struct Case {
        uint8_t version;
        std::vector<std::string> expected;
    };
    // Both files hold the same two records after the count. Version 0 must give no entries at all,
    // version 1 both of them.
    for (const Case& c : {Case{0, {}}, Case{1, {"c1.smp", "c2.smp"}}}) {
        std::ostringstream out(std::ios::binary);
        NBinary::Put<uint8_t>(out, c.version);
        NBinary::Put<uint16_t>(out, 2);
        records(out, {c1, c2});
        const CFileSpec file = FileAt("old" + std::to_string(c.version) + ".SEQ");
        std::ofstream(file.GetNativePath(), std::ios::binary) << out.str();
        CPortSequence back;
        ReadSequenceFile(file, back, kPort, kPorts, *config);
        EXPECT_EQ(Names(back), c.expected) << int(c.version);
        // Version 1 has no gas flag, so its entries are made as chemisorption lists.
        for (const auto& e : back)
            EXPECT_NE(dynamic_cast<CChemStatAnalysisSamplesData*>(e.get()), nullptr);
    }

    // Version 2 has the gas flag only; a group-5 entry of version 3 that the
    // configuration cannot make stops the reading, keeping what came before.
    std::ostringstream v3(std::ios::binary);
    NBinary::Put<uint8_t>(v3, 3);
    // The count promises three entries although two follow. The reading has to end at the second
    // and never looks for the third.
    NBinary::Put<uint16_t>(v3, 3);
    NBinary::Put<int16_t>(v3, 0);
    NBinary::Put<int16_t>(v3, 0);
    records(v3, {c1});
    NBinary::Put<int16_t>(v3, 0);
    // The group-5 flag sends the reader to MakeGroup5List, which returns null here.
    NBinary::Put<int16_t>(v3, 1);
    records(v3, {c2});
    const CFileSpec file = FileAt("group5.SEQ");
    std::ofstream(file.GetNativePath(), std::ios::binary) << v3.str();
    CPortSequence back;
    ReadSequenceFile(file, back, kPort, kPorts, *config);
    EXPECT_EQ(Names(back), std::vector<std::string>{"c1.smp"});
    EXPECT_EQ(config->group5Asked, 1);
}

TEST_F(PortSequence, AnEntryWhoseSampleWasDeletedIsDroppedAndATruncatedFileKeepsTheWholeEntries)
{
    const CFileSpec gone = MakeSampleFile("c1.smp");
    CPortSequence sequence{Entry(gone), Entry(MakeSampleFile("c2.smp"))};
    const CFileSpec file = FileAt("run.SEQ");
    ASSERT_TRUE(WriteSequenceFile(file, sequence));
    // The samples are let go before the file of one of them is deleted.
    for (auto& e : sequence)
        e->ReleaseAllSamples();
    std::filesystem::remove(gone.GetNativePath());
    CPortSequence back;
    ReadSequenceFile(file, back, kPort, kPorts, *config);
    // A missing sample costs only its own entry, and the reading goes on with the next.
    EXPECT_EQ(Names(back), std::vector<std::string>{"c2.smp"});

    // The count says 3 but the data ends after the second entry.
    MakeSampleFile("c1.smp");
    // The released entries still know their files, so they can be written again without being
    // rebuilt.
    ASSERT_TRUE(WriteSequenceFile(file, sequence));
    {
        // Opening for both input and output keeps the existing content, and the end of the block
        // closes the file before it is read.
        std::fstream patch(file.GetNativePath(), std::ios::binary | std::ios::in | std::ios::out);
        // Byte 0 is the version and byte 1 the low byte of the count, so the count changes from 2
        // to 3.
        patch.seekp(1);
        patch.put(3);
    }
    ReadSequenceFile(file, back, kPort, kPorts, *config);
    EXPECT_EQ(Names(back), (std::vector<std::string>{"c1.smp", "c2.smp"}));
}

TEST_F(PortSequence, TheEditorAddsInsertsRefusesDuplicatesAndMarksAcceptedEntries)
{
    const CFileSpec c1 = MakeSampleFile("c1.smp");
    const CFileSpec c2 = MakeSampleFile("c2.smp");
    const CFileSpec c3 = MakeSampleFile("c3.smp");
    const CFileSpec g1 = MakeSampleFile("g1.smp");
    const CFileSpec g2 = MakeSampleFile("g2.smp");
    CPortSequence sequence;
    SequencePage* page = Open(&sequence, config, CStr::FromUtf8(tmp.Path("")));
    CSeqOnePortSubEditor& editor = *page->editor;
    editor.Refresh();
    // Empty: only Append.
    EXPECT_TRUE(page->FindField(2160)->IsEnabled());
    EXPECT_FALSE(page->FindField(2162)->IsEnabled());
    EXPECT_FALSE(page->FindField(2164)->IsEnabled());

    // The first answer serves the first Append, the second one offers c1 again.
    dialogAnswers = {{c1, c2, g1}, {c1}};
    Click(page, 2160);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].selectorKind, 3);
    EXPECT_TRUE(requests[0].several);
    EXPECT_EQ(requests[0].statusFilter, 8u);
    EXPECT_EQ(Names(sequence), (std::vector<std::string>{"c1.smp", "c2.smp", "g1.smp"}));
    // Three files were appended, but the sequence was prepared once.
    EXPECT_EQ(config->prepared, std::vector<uint32_t>{kPort});

    // The same file again: 2604 and still one entry of it.
    ClearBoxes();
    Click(page, 2160);
    EXPECT_EQ(CountBoxes(2604), 1);
    EXPECT_EQ(sequence.size(), 3u);

    // Two files inserted while the third line is selected go before it, in order.
    editor.GetEntryList()->SetCurSel(2, true);
    dialogAnswers = {{g2, c3}};
    Click(page, 2162);
    EXPECT_EQ(Names(sequence), (std::vector<std::string>{"c1.smp", "c2.smp", "g2.smp", "c3.smp", "g1.smp"}));

    // "✓ " only for entries the configuration accepts after their predecessor.
    const std::vector<std::u16string> lines = Lines(editor.GetEntryList());
    ASSERT_EQ(lines.size(), 5u);
    // The order is c1, c2, g2, c3, g1. Both gas entries follow a chemisorption entry, so places 2
    // and 4 stay unmarked.
    const bool accepted[] = {true, true, false, true, false};
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        // With position 0, rfind can match only at the very start, which makes this a prefix test.
        // Refused entries begin with blanks instead of the mark.
        EXPECT_EQ(lines[i].rfind(accepted[i] ? u"\u2713 " : u"     ", 0), 0u);
        EXPECT_NE(lines[i].find(sequence[i]->GetPortFileSpec(kPort).GetFileName().Text()), std::u16string::npos);
    }
    // A gas entry's details come from the configuration.
    editor.GetEntryList()->SetCurSel(2, true);
    editor.ShowSelectedDetails();
    EXPECT_EQ(Lines(editor.GetDetailsList()), std::vector<std::u16string>{u"gas g2"});

    // Removing the last entry selects the new last line.
    editor.GetEntryList()->SetCurSel(4, true);
    Click(page, 2164);
    EXPECT_EQ(sequence.size(), 4u);
    EXPECT_EQ(editor.GetEntryList()->GetCurSel(), 3);
    page->Destroy();
}

TEST_F(PortSequence, SavingToAnUnwritableFileIsReportedAndOpeningReadsTheSavedSequence)
{
    CPortSequence sequence{Entry(MakeSampleFile("c1.smp"))};
    SequencePage* page = Open(&sequence, config, CStr::FromUtf8(tmp.Path("")));
    // The folder in this path does not exist, so the file cannot be created.
    const CFileSpec unwritable = FileAt("no such folder/run.SEQ");
    dialogAnswers = {{unwritable}};
    ClearBoxes();
    Click(page, 1477);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].selectorKind, 2);
    EXPECT_FALSE(requests[0].mustExist);
    // The save dialog starts with a pattern in place of a file name.
    EXPECT_EQ(requests[0].initialFile.GetFileName().ToUtf8(), "*.SEQ");
    // It is enough that one of the boxes shown names the file. The wording around it is left open.
    bool named = false;
    for (const std::u16string& box : Boxes())
        named = named || box.find(u"run.SEQ") != std::u16string::npos;
    EXPECT_TRUE(named);

    const CFileSpec good = FileAt("run.SEQ");
    // One answer for Save and one for Open.
    dialogAnswers = {{good}, {good}};
    Click(page, 1477);
    EXPECT_TRUE(good.FileExists());
    // The sequence is emptied, so what it holds after Open can only come from the file.
    sequence.front()->ReleaseAllSamples();
    sequence.clear();
    Click(page, 1478);
    EXPECT_EQ(Names(sequence), std::vector<std::string>{"c1.smp"});
    EXPECT_EQ(Lines(page->editor->GetEntryList()).size(), 1u);
    page->Destroy();
}

TEST_F(PortSequence, ClearAsksFirstAndACancelledDestinationDialogPutsBothDestinationsBack)
{
    CPortSequence sequence{Entry(MakeSampleFile("c1.smp"))};
    SequencePage* page = Open(&sequence, config, CStr::FromUtf8(tmp.Path("")));
    // The question is answered "no" here: the sequence stays.
    ClearBoxes();
    Click(page, 2163);
    EXPECT_EQ(CountBoxes(2568), 1);
    EXPECT_EQ(sequence.size(), 1u);

    auto& services = CSeqOnePortSubEditor::GetServices();
    // The services are shared beyond this test, and PortSequenceDestinations below calls the
    // program's own function, so it is kept here and put back at the end.
    const auto editDestinations = services.editDestinations;
    page->report.SetCopies(2);
    page->exportDest.SetCopies(3);
    // The cancelled round must come first: it expects the starting values 2 and 3, which the
    // confirmed round replaces by 7 and 8.
    for (bool confirmed : {false, true}) {
        services.editDestinations = [confirmed](CReportDest* report, CReportDest* exported) {
            // Both values change before the answer is given, so after a cancel the editor has to
            // restore them itself.
            report->SetCopies(7);
            exported->SetCopies(8);
            return confirmed;
        };
        Click(page, 1460);
        EXPECT_EQ(page->report.GetCopies(), confirmed ? 7 : 2);
        EXPECT_EQ(page->exportDest.GetCopies(), confirmed ? 8 : 3);
    }
    services.editDestinations = editDestinations;
    page->Destroy();
}

// The program's destination dialog of a sequence: the export choice box
// gets "No export" (value 0), chosen.
TEST(PortSequenceDestinations, TheExportChoiceOffersNoExportChosen)
{
    CReportDest report;
    CReportDest exported;
    // The starting values -1 and 99 fail the checks below, so the test cannot pass if the hook
    // never runs or finds no box 1449.
    int count = -1, chosen = -1;
    std::u16string chosenText;
    uint32_t chosenData = 99;
    // The hook inspects the dialog in place of a user. Ending it with 2 counts as not confirmed.
    plat::Dialog::SetModalHook([&](plat::Dialog& d) {
        auto* choice = d.GetDlgItemAs<plat::ComboBox>(1449);
        if (choice) {
            count = choice->GetCount();
            chosen = choice->GetCurSel();
            // Without a selection the index is -1 and there is no text or data to ask for.
            if (chosen >= 0) {
                chosenText = choice->GetLBText(chosen);
                chosenData = choice->GetItemData(chosen);
            }
        }
        d.EndDialog(2);
    });
    const bool confirmed = CSeqOnePortSubEditor::GetServices().editDestinations(&report, &exported);
    // The hook captures locals by reference and is removed before they go.
    plat::Dialog::SetModalHook(nullptr);
    EXPECT_FALSE(confirmed);
    EXPECT_GE(count, 1);
    EXPECT_EQ(chosenText, CStr(3148).Text());
    EXPECT_EQ(chosenData, 0u);
}

} // namespace port_sequence_test
