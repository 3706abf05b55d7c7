// The running program as a whole: what the start-up sets for the
// subsystems, the File menu's document commands and the unit's service
// commands, driven through the main window's own commands offscreen.

#include "app/tests/ShellTestFixture.h"
#include "foundation/CLogUI.h"
#include "app/tests/SampleWindow.h"

#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <filesystem>
#include <functional>
#include <fstream>
#include <bit>
#include <iterator>
#include <map>
#include <sstream>
#include <chrono>
#include <thread>

#include "app/C7310ChemiApp.h"
#include "app/CExportOptions.h"
#include "app/CMainFrameBase.h"
#include "app/CProblemDiagnosticDlg.h"
#include "services/CInstLog.h"
#include "platform/os/Files.h"
#include "platform/window/Controls.h"
#include "services/CProgramSettings.h"
#include "app/ShellReports.h"
#include "files/CFileManager.h"
#include "chemisorption/analysis/CAnlysisWizzardChemi.h"
#include "files/CFileSubsystem.h"
#include "files/CSubsetFile.h"
#include "files/filedialog/CDialogEventHandler.h"
#include "forms/CContainer.h"
#include "forms/CEventServer.h"
#include "foundation/CIniFile.h"
#include "foundation/CTimeStamp.h"
#include "instrument/CInitStartupType.h"
#include "instrument/CInstConfigBase.h"
#include "instrument/CInstInit7310.h"
#include "instrument/CInstrumentSystemBase.h"
#include "instrument/link/CCommPhysicalLocal.h"
#include "instrument/tests/UnitTestSupport.h"
#include "foundation/NMeta.h"
#include "foundation/tests/EnglishNumbers.h"
#include "numeric/DFTModelChoice.h"
#include "platform/app/Application.h"
#include "forms/Editor.h"
#include "platform/filedialog/FileDialog.h"
#include "platform/res/Resources.h"
#include "platform/window/Dialog.h"
#include "platform/window/Input.h"
#include "reports/CPdfWriter.h"
#include "reports/CReportFrame.h"
#include "reports/CReportGraphData.h"
#include "reports/CReportImageWin.h"
#include "reports/CDataSetColumn.h"
#include "reports/CReportModel.h"
#include "reports/CReportTableData.h"
#include "reports/CReportTextData.h"
#include "foundation/Format.h"
#include "reports/CReportTypeBase.h"
#include "reports/CRptRichEditCtrl.h"
#include "samples/CSampleBase.h"
#include "samples/CSampleInformationBase.h"
#include "scripts/CScrAnlScriptSubedit.h"
#include "scripts/CScrFamily.h"
#include "scripts/CScrSample.h"
#include "scripts/DScr7310WaitPressure.h"
#include "scripts/CScrAnalysisCond.h"
#include "scripts/CScrAnlRepeatStart.h"
#include "scripts/CScrCollectedData.h"
#include "scripts/CScrReportOpt.h"
#include "servicetests/CScrRpt1DStat.h"
#include "servicetests/CScrRpt2DStat.h"
#include "servicetests/CScrRptGraph.h"
#include "servicetests/CScrRptSummary.h"
#include "servicetests/ServiceTestReports.h"
#include "platform/testing/WindowManagerRun.h"

namespace program_commands_test {

namespace {

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::filesystem::path SourceRoot()
{
    return std::filesystem::path(TEST_DATA_DIR).parent_path().parent_path().parent_path();
}

const char* const DocumentTemplate = R"(
dialog 990900 "Note" size 160 60 flags child
  control edit 1101 "" 5 5 100 12 flags tabstop
end
)";

// A document kind of the tests only (type 990), on a file type of the
// file-type table that no document of the program takes ("*.STB"): one
// text, one page. (The program's own types all have their documents,
// registered at start.)
class NoteDocument : public CCoordSubset {
public:
    static constexpr uint16_t Type = 990;
    static inline bool failBody = false;
    NoteDocument(Hub* hub, const CFileSpec& file, int mode) : CCoordSubset(hub, file, mode, 0)
    {
        SetDefaults();
        AttachAndRead();
    }
    uint16_t GetSubsetId() const override { return Type; }
    void SetDefaults() override { text = CStr(u"default"); }
    uint32_t GetStreamSize() const override { return 1 + uint32_t(text.GetStreamSize()); }
    bool ReadBody(std::istream& in) override
    {
        text.Read(in);
        return bool(in);
    }
    bool WriteBody(std::ostream& out) const override
    {
        if (failBody)
            return false; // a write that breaks off
        text.Write(out);
        return bool(out);
    }
    uint16_t Edit(void* container) override
    {
        new CMMIEditor(990900, static_cast<CContainer*>(container), this, GetHub(), GetFileSpec());
        return 1;
    }
    uint16_t OpenEditor(void* container) override { return Edit(container); }
    CStr text;
};

struct Program : ShellTestFixture {
    std::unique_ptr<C7310ChemiApp> app;
    CMainFrameBase* frame = nullptr;

    // Starts the program; without units unless the profile's demo unit is
    // wanted (its firmware image then goes into the program folder).
    void Start(bool withDemoUnit)
    {
        if (!withDemoUnit) {
            CIniFile ini(CFileSpec(CStr::FromUtf8(ProfileFile())));
            ini.WriteString(CStr(u"private"), CStr(u"Units"), CStr(u"0"));
        } else {
            std::filesystem::create_directories(tmp.Path("Hardware"));
            std::filesystem::copy_file(SourceRoot() / "demodata" / "Hardware" / "7310.BIN",
                                       tmp.Path("Hardware/7310.BIN"));
        }
        static const bool loaded = [] {
            std::string error;
            const bool ok = plat::res::LoadText(DocumentTemplate, &error);
            EXPECT_TRUE(ok) << error;
            return ok;
        }();
        ASSERT_TRUE(loaded);
        NoteDocument::failBody = false;
        // The units read the profile of this program folder.
        CProgramSettings::Get().SetProgramFile(CFileSpec(CStr::FromUtf8(ProgramFile())));
        app = std::make_unique<C7310ChemiApp>();
        ASSERT_TRUE(app->InitInstance());
        app->GetMainFrame()->RegisterFileType(501, NoteDocument::Type, CStr(u"*.STB"), false, false);
        RegisterSubsetType(NoteDocument::Type, [](const CFileSpec& file, int mode) -> CCoordSubset* {
            CFileSubsystem* files = CFileSubsystem::Get();
            return new NoteDocument(files ? &files->GetFileManager() : nullptr, file, mode);
        }, 3);
        frame = app->GetMainFrame();
        ASSERT_NE(frame, nullptr);
        // The deferred start of the instrument manager sets up the script
        // families (and starts the units).
        plat::Application::ProcessPending();
    }
    // The demo unit 1 once the program has handed it over (null when it
    // never is, which fails the test).
    CInstrumentSystemBase* HandedOverDemoUnit(FakeClock& clock)
    {
        if (!RunUntil(clock, [] { return CInstInit7310::FindUnit(1) != nullptr; }, 50)) {
            ADD_FAILURE() << "unit 1 never started";
            return nullptr;
        }
        CInstInit7310* unit = CInstInit7310::FindUnit(1);
        if (!RunUntil(clock, [unit] { return unit->IsHandedOver(); })) {
            ADD_FAILURE() << "unit 1 never handed over";
            return nullptr;
        }
        return unit->GetSystem();
    }
    // Unit 1 > Save calibration, the name proposed taken: that name (empty
    // when the dialog never showed).
    std::u16string SaveCalibrationAsProposed(CInstrumentSystemBase& system)
    {
        std::u16string saved;
        plat::FileDialog::SetShowHook([&](plat::FileDialog& d) {
            saved = d.GetFileName();
            d.PressOk();
        });
        Command(system.GetConfiguration()->GetMenuCommandBase() + CInstrumentSystemBase::SaveCalibrationOffset);
        plat::FileDialog::SetShowHook(nullptr);
        return saved;
    }
    // The program started, the demo unit handed over and its calibration
    // saved as proposed: the unit (null when not handed over), its first
    // menu command and the saved file's name (empty when not saved).
    struct SavedCalibration {
        CInstrumentSystemBase* system = nullptr;
        int commands = 0;
        std::u16string file;
    };
    SavedCalibration StartWithSavedCalibration(FakeClock& clock)
    {
        Start(true);
        SavedCalibration unit;
        unit.system = HandedOverDemoUnit(clock);
        if (unit.system) {
            unit.commands = unit.system->GetConfiguration()->GetMenuCommandBase();
            unit.file = SaveCalibrationAsProposed(*unit.system);
        }
        return unit;
    }
    void TearDown() override
    {
        // Windows still open go without saving.
        plat::SetMessageBoxHook([](const plat::MessageBoxRequest&) { return plat::MsgAnswer::No; });
        plat::FileDialog::SetShowHook([](plat::FileDialog& d) { d.Cancel(); });
        if (app) {
            if (frame)
                frame->CloseAllWindows(0);
            plat::Application::ProcessPending();
            app->ExitInstance();
        }
        plat::FileDialog::SetShowHook(nullptr);
        plat::Dialog::SetModalHook(nullptr);
        SetExportEditorRunnerForTesting(nullptr);
        app.reset();
        ShellTestFixture::TearDown();
    }
    // The next file dialog gets the path typed in and OK pressed (after
    // the look at it, when given).
    void AnswerFileDialog(const std::string& path, std::function<void(plat::FileDialog&)> look = {})
    {
        plat::FileDialog::SetShowHook([path, look](plat::FileDialog& d) {
            if (look)
                look(d);
            // The type of the file's extension, else all files, as a user
            // would choose it.
            const std::u16string ext = CStr::FromUtf8(path.substr(path.rfind('.'))).Text();
            const auto& types = d.GetTypes();
            int all = -1;
            for (size_t i = 0; i < types.size(); ++i) {
                if (types[i].mask.find(ext) != std::u16string::npos) {
                    all = -1;
                    break;
                }
                if (types[i].mask == u"*.*")
                    all = int(i);
            }
            if (all >= 0)
                d.ChooseType(all);
            d.TypeFileName(CStr::FromUtf8(path).Text());
            d.PressOk();
        });
    }
    // A new note on a file, in its document window (as New sample makes it).
    CContainer* NewNote(const std::string& path, const char16_t* text)
    {
        auto* note = dynamic_cast<NoteDocument*>(
            CreateSubsetById(NoteDocument::Type, CFileSpec(CStr::FromUtf8(path)), 4, true));
        EXPECT_NE(note, nullptr);
        if (!note)
            return nullptr;
        note->text = CStr(text);
        auto* window = dynamic_cast<CContainer*>(frame->OpenSubsetWindow(note));
        EXPECT_NE(window, nullptr);
        if (window) {
            window->SetModified(true);
            window->Activate();
        }
        return window;
    }
    NoteDocument* NoteIn(CContainer* window) { return window ? dynamic_cast<NoteDocument*>(window->GetSubset()) : nullptr; }
    // The text a note file holds, read as the program reads it.
    CStr NoteFileText(const std::string& path)
    {
        std::unique_ptr<CCoordSubset> doc(OpenMainSubset(CFileSpec(CStr::FromUtf8(path)), 3, false));
        auto* note = dynamic_cast<NoteDocument*>(doc.get());
        return note && note->IsOpen() ? note->text : CStr(u"(unreadable)");
    }
    // A new script sample on a file, in its document window.
    CContainer* NewScriptSample(const std::string& path, const char16_t* comment)
    {
        CCoordSubset* subset = CreateSubsetById(1050, CFileSpec(CStr::FromUtf8(path)), 4, true);
        EXPECT_NE(subset, nullptr);
        auto* sample = dynamic_cast<CSampleBase*>(subset);
        EXPECT_NE(sample, nullptr);
        if (!sample)
            return nullptr;
        sample->GetSampleInformation()->SetComment(CStr(comment));
        auto* window = dynamic_cast<CContainer*>(frame->OpenSubsetWindow(subset));
        EXPECT_NE(window, nullptr);
        if (window) {
            window->SetModified(true);
            window->Activate();
        }
        return window;
    }
    void Command(int id) { frame->OnCommand(id, 0, nullptr); }
    // A script sample saved through Save As under a name of the folder.
    CContainer* SavedScriptSample(const std::string& name, const char16_t* comment)
    {
        CContainer* window = NewScriptSample(tmp.Path("unsaved.SVT"), comment);
        if (!window)
            return nullptr;
        AnswerFileDialog(tmp.Path(name));
        SaveAs();
        EXPECT_TRUE(std::filesystem::exists(tmp.Path(name)));
        return window;
    }
    void SaveAs()
    {
        frame->OnInitMenu(frame->MenuBar()); // Save As is bound when the menu opens
        Command(1000);
    }
    // A new sample saved as this file of the folder, its window closed.
    void SavedAndClosedSample(const std::string& name)
    {
        CContainer* saved = NewSampleWindow(*frame);
        ASSERT_NE(saved, nullptr);
        AnswerFileDialog(tmp.Path(name));
        SaveAs();
        ASSERT_TRUE(std::filesystem::exists(tmp.Path(name)));
        saved->Close();
        plat::Application::ProcessPending();
        ASSERT_EQ(frame->FindContainerForFile(CFileSpec(CStr::FromUtf8(tmp.Path(name)))), nullptr);
    }
    CSampleBase* SampleIn(CContainer* window) { return window ? dynamic_cast<CSampleBase*>(window->GetSubset()) : nullptr; }
    bool SawBoxContaining(const std::u16string& part) const
    {
        for (const auto& b : boxes)
            if (b.find(part) != std::u16string::npos)
                return true;
        return false;
    }
};

// --- what the start-up sets ----------------------------------------------------------------

TEST_F(Program, StartUpSetsEverySeamOfTheSubsystems)
{
    Start(false);
    const SContainerServices& container = CContainer::Services();
    struct Seam {
        const char* name;
        bool set;
    };
    const Seam seams[] = {
        {"CContainer::Services().saveAs", bool(container.saveAs)},
        {"CContainer::Services().dropCachedAttributes", bool(container.dropCachedAttributes)},
        {"CContainer::Services().isSampleDocument", bool(container.isSampleDocument)},
        {"CContainer::Services().isAccessAllowed", bool(container.isAccessAllowed)},
        {"CContainer::Services().generateReportsForFile", bool(container.generateReportsForFile)},
        {"CReportTypeBase::SetOptionQuery", CReportTypeBase::HasOptionQuery()},
        {"CContainer::Services().addSampleLogEntry", bool(container.addSampleLogEntry)},
        {"NReportSeams::SetReportFrameOpener", NReportSeams::IsReportFrameOpenerSet()},
        {"NReportSeams::SetDocumentOpener", NReportSeams::IsDocumentOpenerSet()},
        {"NListFilesSeams::SetStatusTypeQuery", NListFilesSeams::IsStatusTypeQuerySet()},
        {"NListFilesSeams::SetStatusTextProvider", NListFilesSeams::IsStatusTextProviderSet()},
        {"CInstrumentSystemBase::SetServiceCommandRunner", CInstrumentSystemBase::HasServiceCommandRunner()},
        {"SetScrProgramSwitch11Source", HasScrProgramSwitch11Source()},
        {"CReportImageWin::s_browseForPictureFile", CReportImageWin::s_browseForPictureFile != nullptr},
        {"CRptRichEditCtrl::s_chooseFont", CRptRichEditCtrl::s_chooseFont != nullptr},
        {"CScrAnlScriptSubedit::SetScriptFileReader", CScrAnlScriptSubedit::HasScriptFileReader()},
        {"SetRegisterScriptSampleKindsHook", HasRegisterScriptSampleKindsHook()},
        {"SetShowIfHistoryHook", HasShowIfHistoryHook()},
        {"CCommPhysicalLocalBase::SetFrameWindow", CCommPhysicalLocalBase::GetFrameWindow() == frame},
        {"CInstConfigBase::SetMenuServer", CInstConfigBase::GetMenuServer() == app->GetMenu()},
        {"CSampleBase::SetUserStatusMaskSource", CSampleBase::HasUserStatusMaskSource()},
    };
    for (const Seam& seam : seams)
        EXPECT_TRUE(seam.set) << seam.name << " is not set after start-up";
    // The script family's document kinds reached the main window and the
    // subset factory.
    ASSERT_NE(frame->GetTypePattern(1050), nullptr);
    EXPECT_EQ(*frame->GetTypePattern(1050), CStr(u"*.SVT"));
    EXPECT_EQ(*frame->GetTypePattern(1052), CStr(u"*.SAC"));
    EXPECT_EQ(*frame->GetTypePattern(1053), CStr(u"*.SRO"));
    EXPECT_EQ(frame->FindFileType(CFileSpec(CStr::FromUtf8(tmp.Path("x.svt")))), 1050);

    // The DFT regularization settings are described for the change records.
    CDFTRegularization regularization;
    regularization.option = 1;
    regularization.regularizationType = CDFTRegularization::Custom;
    const NMeta::STypeValue described = NMeta::DescribeObject(&regularization);
    ASSERT_EQ(described.members.size(), 3u);
    EXPECT_EQ(described.members[0].label,
              NMeta::MakeLabelPair(NMeta::LabelFunctionFromTextId(3616), NMeta::LabelFunctionFromTextId(3555))());
    EXPECT_EQ(described.members[0].displayText, NMeta::BoolText(1));
    EXPECT_EQ(described.members[1].displayText, CStr(3615));
    EXPECT_EQ(described.members[2].members.size(), CDFTRegularization::ParameterCount);

    // The exit takes them away again.
    app->ExitInstance();
    app.reset();
    frame = nullptr;
    EXPECT_FALSE(CContainer::Services().saveAs);
    EXPECT_FALSE(NReportSeams::IsReportFrameOpenerSet());
    EXPECT_FALSE(CReportTypeBase::HasOptionQuery());
    EXPECT_FALSE(CInstrumentSystemBase::HasServiceCommandRunner());
    EXPECT_EQ(CCommPhysicalLocalBase::GetFrameWindow(), nullptr);
}

// --- Save As and Open ----------------------------------------------------------------------

TEST_F(Program, SaveAsOfANewDocumentWritesTheFileThatOpenReadsBack)
{
    Start(false);
    const std::string path = tmp.Path("first.STB");
    CContainer* window = NewNote(tmp.Path("unsaved.STB"), u"round trip");
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsNewDocument());

    AnswerFileDialog(path);
    SaveAs();
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_FALSE(std::filesystem::exists(tmp.Path("unsaved.STB")));
    // The window now shows the file written, saved.
    ASSERT_EQ(frame->DocumentWindows().size(), 1u);
    EXPECT_EQ(frame->DocumentWindows().front(), window);
    EXPECT_FALSE(window->IsNewDocument());
    EXPECT_FALSE(window->IsModified());
    EXPECT_EQ(window->GetSubset()->GetFileSpec().GetFullPath(), CStr::FromUtf8(path));
    EXPECT_EQ(CFileSubsystem::Get()->GetFileManager().GetFileAttribute(CFileSpec(CStr::FromUtf8(path)), 0),
              CFileSubsystem::Get()->GetFileManager().GetTypeName(NoteDocument::Type));

    // Closed, then opened again through Open: a new window with the content.
    ASSERT_TRUE(window->Close());
    plat::Application::ProcessPending();
    ASSERT_TRUE(frame->DocumentWindows().empty());
    AnswerFileDialog(path);
    Command(1035);
    ASSERT_EQ(frame->DocumentWindows().size(), 1u);
    NoteDocument* reopened = NoteIn(frame->DocumentWindows().front());
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->GetFileSpec().GetFullPath(), CStr::FromUtf8(path));
    EXPECT_EQ(reopened->text, CStr(u"round trip"));

    // Opening it again only brings its window forward.
    AnswerFileDialog(path);
    Command(1035);
    EXPECT_EQ(frame->DocumentWindows().size(), 1u);
}

// A container file in the sample folder, written directly; damaged at will
// (its table of contents made longer than the file).
std::string WriteSampleFolderFile(const std::string& name, bool damaged)
{
    CFileSpec sampleFile(CFileSubsystem::GetDirectoryInfo(1).GetBrowseFolder());
    sampleFile.SetFileName(CStr::FromUtf8(name));
    {
        Hub quiet;
        CSubsetFile f(&quiet, sampleFile, HubKey(), 2);
        EXPECT_TRUE(f.IsOpen());
        f.SetAttributeText(4, CStr(u"written by the test"));
        EXPECT_EQ(1, f.WriteSubset(f.GetAttributes()));
    }
    const std::string path = sampleFile.GetNativePath();
    if (damaged) {
        std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(28);
        file.write("\xF0\xFF\xFF\x7F", 4);
    }
    return path;
}

// Open is an open dialog: so titled, proposing no name that no file has (its
// Open button would stay grey), and usable as soon as a file is named.
TEST_F(Program, OpenIsTitledAsOpenAndUsableOnceAnExistingFileIsNamed)
{
    Start(false);
    WriteSampleFolderFile("kept.SMP", false);
    std::u16string title, proposed, folder;
    bool usableTyped = false;
    plat::FileDialog::SetShowHook([&](plat::FileDialog& d) {
        title = d.GetTitle();
        proposed = d.GetFileName();
        folder = d.GetFolder();
        d.WaitForListing();
        d.TypeIntoNameBox(u"kept.SMP");
        plat::Application::ProcessPending();
        usableTyped = d.IsOkEnabled();
        d.Cancel();
    });
    Command(1035);
    EXPECT_EQ(title, u"Open file");
    const std::string proposedPath = CStr(folder).ToUtf8() + "/" + CStr(proposed).ToUtf8();
    EXPECT_TRUE(proposed.empty() || proposed.find_first_of(u"*?") != std::u16string::npos ||
                std::filesystem::exists(proposedPath))
        << CStr(proposed).ToUtf8();
    EXPECT_TRUE(usableTyped);
    EXPECT_TRUE(frame->DocumentWindows().empty());
}

// A file Open cannot read is told once, by what it is: a text file named as
// a sample file, or a damaged container.
TEST_F(Program, OpenTellsATextFileAndADamagedFileOnceByWhatTheyAre)
{
    Start(false);
    CFileSpec text(CFileSubsystem::GetDirectoryInfo(1).GetBrowseFolder());
    text.SetFileName(CStr(u"notes.SMP"));
    std::ofstream(text.GetNativePath()) << "Notes on the run, typed in an editor.\n";
    boxes.clear();
    AnswerFileDialog(text.GetNativePath());
    Command(1035);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find(u"notes.SMP is a text file, not a sample file."), std::u16string::npos)
        << CStr(boxes[0]).ToUtf8();

    const std::string damaged = WriteSampleFolderFile("broken.SMP", true);
    boxes.clear();
    AnswerFileDialog(damaged);
    Command(1035);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find(u"The file is damaged or not a sample file."), std::u16string::npos)
        << CStr(boxes[0]).ToUtf8();
    EXPECT_TRUE(frame->DocumentWindows().empty());
}

TEST_F(Program, TheFirstSaveOfANewDocumentGoesThroughSaveAs)
{
    Start(false);
    CContainer* window = NewNote(tmp.Path("unsaved.STB"), u"first save");
    ASSERT_NE(window, nullptr);
    const std::string path = tmp.Path("saved.STB");
    AnswerFileDialog(path);
    EXPECT_EQ(window->Save(1), 1);
    EXPECT_EQ(NoteFileText(path), CStr(u"first save"));
    EXPECT_FALSE(window->IsNewDocument());
    EXPECT_FALSE(window->IsModified());
}

TEST_F(Program, SaveAsOntoTheFileTheWindowShowsKeepsTheWindow)
{
    Start(false);
    const std::string path = tmp.Path("own.STB");
    CContainer* window = NewNote(tmp.Path("unsaved.STB"), u"first");
    ASSERT_NE(window, nullptr);
    AnswerFileDialog(path);
    SaveAs();
    ASSERT_EQ(NoteFileText(path), CStr(u"first"));

    NoteIn(window)->text = CStr(u"second");
    window->SetModified(true);
    plat::SetMessageBoxHook([](const plat::MessageBoxRequest&) { return plat::MsgAnswer::Yes; });
    AnswerFileDialog(path);
    SaveAs();
    ASSERT_EQ(frame->DocumentWindows().size(), 1u);
    EXPECT_EQ(frame->DocumentWindows().front(), window);
    EXPECT_FALSE(window->IsModified());
    EXPECT_EQ(NoteFileText(path), CStr(u"second"));
}

TEST_F(Program, SaveAsOntoAnExistingFileAsksFirst)
{
    Start(false);
    const std::string path = tmp.Path("kept.STB");
    {
        CContainer* old = NewNote(path, u"old");
        ASSERT_NE(old, nullptr);
        AnswerFileDialog(path); // a new document's first Save asks for its file
        ASSERT_EQ(old->Save(1), 1);
        ASSERT_TRUE(old->Close());
        plat::Application::ProcessPending();
    }
    const std::string before = ReadAll(path);
    CContainer* window = NewNote(tmp.Path("unsaved.STB"), u"new");
    ASSERT_NE(window, nullptr);

    // No: nothing is written; yes: the file is replaced.
    struct Case {
        plat::MsgAnswer answer;
        const char16_t* stored;
    };
    for (const Case& c : {Case{plat::MsgAnswer::No, u"old"}, Case{plat::MsgAnswer::Yes, u"new"}}) {
        boxes.clear();
        plat::SetMessageBoxHook([this, &c](const plat::MessageBoxRequest& r) {
            boxes.push_back(r.text);
            return c.answer;
        });
        AnswerFileDialog(path);
        SaveAs();
        EXPECT_TRUE(SawBoxContaining(u"kept.STB")) << "the replace question";
        EXPECT_EQ(NoteFileText(path), CStr(c.stored));
    }
    EXPECT_NE(ReadAll(path), before);
    EXPECT_FALSE(window->IsModified());
}

TEST_F(Program, AFailedSaveAsLeavesTheOldFileAsItWas)
{
    Start(false);
    const std::string path = tmp.Path("other.STB");
    CContainer* old = NewNote(tmp.Path("first.STB"), u"someone's data");
    ASSERT_NE(old, nullptr);
    AnswerFileDialog(path);
    SaveAs();
    ASSERT_TRUE(old->Close());
    plat::Application::ProcessPending();
    const std::string before = ReadAll(path);
    ASSERT_EQ(NoteFileText(path), CStr(u"someone's data"));

    // The write over it breaks off after it began.
    CContainer* window = NewNote(tmp.Path("unsaved.STB"), u"fails");
    ASSERT_NE(window, nullptr);
    NoteDocument::failBody = true;
    plat::SetMessageBoxHook([this](const plat::MessageBoxRequest& r) {
        boxes.push_back(r.text);
        return plat::MsgAnswer::Yes; // replace it
    });
    boxes.clear();
    AnswerFileDialog(path);
    SaveAs();
    NoteDocument::failBody = false;
    EXPECT_EQ(ReadAll(path), before);
    EXPECT_EQ(NoteFileText(path), CStr(u"someone's data"));
    EXPECT_TRUE(SawBoxContaining(CStr::FromUtf8(path).Text())); // the failure is reported with the path
    EXPECT_TRUE(window->IsModified());
    EXPECT_TRUE(window->IsNewDocument());
    // Nothing is left beside it.
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(tmp.Path("")))
        files += entry.path().filename().string().find("other.STB") != std::string::npos ? 1 : 0;
    EXPECT_EQ(files, 1u);
}

// A Save As into a full disk: one message, that the file could not be
// written and why, and nothing that calls the file read-only.
TEST_F(Program, ASaveAsIntoAFullDiskSaysOnceThatItFailedAndWhy)
{
    Start(false);
    CContainer* window = NewNote(tmp.Path("unsaved.STB"), u"does not fit");
    ASSERT_NE(window, nullptr);
    struct FullDisk : CContainerWriteLayer {
        FullDisk() { CSubsetFile::SetWriteLayer(this); }
        ~FullDisk() override { CSubsetFile::SetWriteLayer(nullptr); }
        size_t Allow(uint64_t, size_t) override { return 0; }
    };
    const std::string path = tmp.Path("full.STB");
    boxes.clear();
    {
        FullDisk full;
        AnswerFileDialog(path);
        SaveAs();
    }
    ASSERT_EQ(boxes.size(), 1u) << ::testing::PrintToString(CStr(boxes.back()).ToUtf8());
    const std::string box = CStr(boxes.front()).ToUtf8();
    EXPECT_NE(box.find(path), std::string::npos) << box;
    EXPECT_NE(box.find(std::strerror(ENOSPC)), std::string::npos) << box;
    EXPECT_EQ(box.find("read-only"), std::string::npos) << box;
    EXPECT_TRUE(window->IsModified());
    EXPECT_FALSE(std::filesystem::exists(path));
}

// --- report commands --------------------------------------------------------------------------

TEST_F(Program, ListFilesAndAuditTrailOpenTheirReportWindows)
{
    Start(false);
    ASSERT_NE(SavedScriptSample("listed.SVT", u"listed"), nullptr);
    const std::string path = tmp.Path("listed.SVT");

    // List files: the file dialog, then the destination dialog (OK).
    plat::Dialog::SetModalHook([](plat::Dialog& d) { d.OnOK(); });
    AnswerFileDialog(path);
    Command(1011);
    ASSERT_EQ(frame->ReportFrames().size(), 1u);
    std::shared_ptr<CReportModel> list = frame->ReportFrames().back()->GetModel();
    ASSERT_NE(list, nullptr);
    ASSERT_GE(list->GetReportCount(), 1);

    // Audit trail: the log report dialog (OK), then its report.
    Command(1295);
    ASSERT_EQ(frame->ReportFrames().size(), 2u);
    EXPECT_NE(frame->ReportFrames().back()->GetModel(), list);
}

TEST_F(Program, ABatchReportOfASavedSampleReachesAReportFrame)
{
    Start(false);
    CContainer* window = SavedScriptSample("batch.SVT", u"batch");
    ASSERT_NE(window, nullptr);
    const std::string path = tmp.Path("batch.SVT");
    ASSERT_TRUE(window->Close());
    plat::Application::ProcessPending();
    // A file of the analyzer family (group 1), whose handler the start-up registered.
    CFileSubsystem::Get()->GetFileManager().SetFileAttribute(CFileSpec(CStr::FromUtf8(path)), 0, CStr(u"7310Chemi"));

    int optionDialogs = 0;
    SetExportEditorRunnerForTesting([&](CExportOptionsEditor&) {
        ++optionDialogs;
        return true;
    });
    // Titled as what it does, its button the command with its key.
    std::u16string title, okLabel;
    AnswerFileDialog(path, [&](plat::FileDialog& d) {
        title = d.GetTitle();
        okLabel = d.GetOkLabel();
    });
    Command(1016);
    EXPECT_EQ(CStr(title).ToUtf8(), "Print reports");
    EXPECT_EQ(title.find(u'&'), std::u16string::npos);
    EXPECT_EQ(CStr(okLabel).ToUtf8(), "&Print");
    EXPECT_EQ(optionDialogs, 1);
    ASSERT_EQ(frame->ReportFrames().size(), 1u);
    std::shared_ptr<CReportModel> model = frame->ReportFrames().front()->GetModel();
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->GetReportCount(), 1);
    // The sample put its parts into the report.
    EXPECT_GT(model->GetReport(0)->GetItemCount(), 0);
}

TEST_F(Program, OpenReportShowsAStoredReportAndRefusesAnEmptyOne)
{
    Start(false);
    CReportModel model;
    model.SetTitle(CStr(u"Stored"));
    CReportTypeData* report = model.AddReport(CStr(u"Stored"));
    ASSERT_NE(report, nullptr);
    report->AddTextItem();
    {
        std::ofstream out(tmp.Path("stored.REP"), std::ios::binary);
        model.WriteReportFile(out);
    }
    AnswerFileDialog(tmp.Path("stored.REP"));
    Command(1030);
    ASSERT_EQ(frame->ReportFrames().size(), 1u);
    EXPECT_EQ(frame->ReportFrames().front()->GetFilePath(), CStr::FromUtf8(tmp.Path("stored.REP")));

    // A file without a report: text 1568, no window.
    tmp.Write("empty.REP", "nothing");
    EXPECT_FALSE(frame->OpenReportFile(CStr::FromUtf8(tmp.Path("empty.REP"))));
    EXPECT_EQ(frame->ReportFrames().size(), 1u);
    EXPECT_TRUE(SawBoxContaining(CStr::FromUtf8(tmp.Path("empty.REP")).Text()));
}

// A report file cut short (at half, as a copy that stopped; a third; one
// byte short) is refused as damaged, with a message that says so, rather
// than shown in part as if whole; the whole file opens with its reports.
TEST_F(Program, OpenReportRefusesAReportFileCutShort)
{
    Start(false);
    CReportModel model;
    model.SetTitle(CStr(u"Five"));
    for (int i = 1; i <= 5; ++i) {
        CReportTypeData* report = model.AddReport(CStr(wformat(u"Report %d") % i));
        ASSERT_NE(report, nullptr);
        for (int k = 0; k < 3; ++k)
            report->AddTextItem()->SetText(CStr(u"A line of the report"));
    }
    std::ostringstream out(std::ios::binary);
    model.WriteReportFile(out);
    const std::string bytes = out.str();
    tmp.Write("whole.REP", bytes);
    ASSERT_TRUE(frame->OpenReportFile(CStr::FromUtf8(tmp.Path("whole.REP"))));
    ASSERT_EQ(frame->ReportFrames().size(), 1u);
    EXPECT_EQ(frame->ReportFrames().front()->GetModel()->GetReportCount(), 5);
    for (size_t cut : {bytes.size() / 2, bytes.size() / 3, bytes.size() - 1}) {
        SCOPED_TRACE(cut);
        boxes.clear();
        tmp.Write("cut.REP", bytes.substr(0, cut));
        const CStr path = CStr::FromUtf8(tmp.Path("cut.REP"));
        EXPECT_FALSE(frame->OpenReportFile(path));
        EXPECT_EQ(frame->ReportFrames().size(), 1u);
        EXPECT_TRUE(SawBoxContaining(CStr(wformat(CStr(1569)) % path).Text()));
    }
}

// Answers the modal windows that come up, one text each in turn (a file
// name typed into a file dialog, or nothing for a message box), through the
// window system's keys once the window has the keyboard there: Ctrl+A, the
// text, Enter. Looks every 20 ms, also inside the modal windows' own loops.
struct ModalTypist : plat::Window {
    std::vector<std::u16string> texts;
    size_t typed = 0;
    uint64_t last = 0;
    std::string log;
    explicit ModalTypist(std::vector<std::u16string> answers) : texts(std::move(answers))
    {
        CreateTopLevel(u"typist", {0, 0, 10, 10});
        SetTimer(1, 20);
    }
    ~ModalTypist() override { KillTimer(1); }
    bool AllTyped() const { return typed == texts.size(); }
    void OnTimer(int) override
    {
        std::u16string title;
        const uint64_t modal = plat::ModalWindowShowing(&title);
        if (!modal || modal == last || !plat::WindowSystemKeyboardIsWithModal())
            return;
        if (typed >= texts.size()) {
            // A message box not foreseen: noted, and answered by Enter.
            if (plat::IsMessageBoxShowing()) {
                last = modal;
                log += "unforeseen " + plat::Utf16ToUtf8(title) + "; ";
                plat::SendWindowSystemKey(plat::Key::Return);
            }
            return;
        }
        last = modal;
        log += plat::Utf16ToUtf8(title) + "; ";
        if (!texts[typed].empty()) {
            plat::SendWindowSystemKey('A', false, true);
            plat::SendWindowSystemText(texts[typed]);
        }
        plat::SendWindowSystemKey(plat::Key::Return);
        ++typed;
    }
};

// Runs a command of the main window whose file dialog gets the file's name
// typed by the window system's keys; succeeds once the name is typed, the
// condition holds, no modal window is left and the main window has the
// keyboard back, with no message box the user did not expect.
::testing::AssertionResult RunWithNameTyped(Program& p, int command, const std::string& path,
                                            const std::function<bool()>& done)
{
    ModalTypist typist({CStr::FromUtf8(path).Text()});
    p.Command(command);
    if (!testing_support::SettleUntil(
            [&] {
                return typist.AllTyped() && done() && !plat::ModalWindowShowing() &&
                       plat::WindowSystemKeyboardIsWith(*p.frame);
            },
            testing_support::kEventLimitMs))
        return ::testing::AssertionFailure() << typist.log << plat::KeyboardStateText();
    if (typist.log.find("unforeseen") != std::string::npos)
        return ::testing::AssertionFailure() << typist.log;
    return ::testing::AssertionSuccess();
}

// Window order under a window manager, with the demo unit's windows open and
// the user working in a maximised sample window: File > Open report brings
// the report to the front over it; after each modal window over the report
// (the save dialog, the question before a file is replaced, a message box)
// the report is in front again; closing the report, or a new sample window
// closed unsaved, gives the front back to the window active before it, as
// it was (not the unit's first window brought forward maximised).
TEST_F(Program, AnOpenedReportComesToTheFrontAndClosingAWindowGivesTheFrontBack)
{
    if (testing_support::RanUnderWindowManager())
        return;
    using testing_support::SettleUntil;
    // The PDF library beside the program, as installed.
    std::filesystem::copy_file(std::filesystem::path(PALISOR_PROGRAM_DIR) / "libquickpdf.so", tmp.Path("libquickpdf.so"));
    FakeClock clock;
    Start(true);
    ASSERT_TRUE(RunUntil(clock, [] { return CInstInit7310::FindUnit(1) != nullptr; }, 50));
    CInstInit7310* unit = CInstInit7310::FindUnit(1);
    ASSERT_TRUE(RunUntil(clock, [unit] { return unit->IsHandedOver(); }));
    const std::vector<plat::MdiChild*> unitWindows = frame->ChildrenInZOrder();
    ASSERT_FALSE(unitWindows.empty());
    auto front = [this]() -> plat::MdiChild* {
        const std::vector<plat::MdiChild*> order = frame->ChildrenInZOrder();
        return order.empty() ? nullptr : order.front();
    };
    auto inFront = [&](plat::MdiChild* w) { return frame->ActiveChild() == w && front() == w; };

    CContainer* sample = NewScriptSample(tmp.Path("first.SVT"), u"first");
    ASSERT_NE(sample, nullptr);
    ASSERT_TRUE(SettleUntil([&] { return inFront(sample); }, testing_support::kEventLimitMs));
    ASSERT_FALSE(sample->IsMaximized());
    sample->ShowMaximized();
    ASSERT_TRUE(SettleUntil([&] { return sample->IsMaximized() && inFront(sample); }, testing_support::kEventLimitMs));

    CReportModel model;
    model.SetTitle(CStr(u"Stored"));
    model.AddReport(CStr(u"Stored"))->AddTextItem();
    {
        std::ofstream out(tmp.Path("stored.REP"), std::ios::binary);
        model.WriteReportFile(out);
    }
    // File > Open report through the program's own file dialog, the name
    // typed by the window system's keys: the report comes to the front and
    // stays there once the main window has the keyboard back.
    plat::FileDialog::SetShowHook(nullptr); // the dialogs run as for a user
    plat::SetMessageBoxHook(nullptr);
    ASSERT_TRUE(RunWithNameTyped(*this, 1030, tmp.Path("stored.REP"), [&] { return frame->ReportFrames().size() == 1; }));
    CReportFrame* report = frame->ReportFrames().front();
    EXPECT_TRUE(inFront(report)) << "opened behind";
    if (!inFront(report)) {
        report->Activate();
        ASSERT_TRUE(SettleUntil([&] { return inFront(report); }, testing_support::kEventLimitMs));
    }

    // Modal windows over the report, answered by the window system's keys
    // as a user types: Save As through the program's own file dialog (as
    // XLS, as PDF, over a file that exists, which the dialog's question
    // replaces), and a message box of the report window. Once the main
    // window has the keyboard back the report is in front again, and no
    // other window came to the front meanwhile.
    ASSERT_TRUE(IsPdfAvailable());
    tmp.Write("replaced.xls", "old");
    struct ModalCase {
        const char* what;
        const char* file; // the Save As's file; none: a message box
        bool replaces;
    };
    for (const ModalCase& c : {ModalCase{"Save As XLS", "saved.xls", false}, ModalCase{"Save As PDF", "saved.pdf", false},
                               ModalCase{"Save As over a file", "replaced.xls", true},
                               ModalCase{"a message box", nullptr, false}}) {
        SCOPED_TRACE(c.what);
        std::vector<std::u16string> answers;
        if (c.file)
            answers.push_back(CStr::FromUtf8(tmp.Path(c.file)).Text());
        if (!c.file || c.replaces)
            answers.emplace_back(); // Enter: OK, or Yes to replace the file
        ModalTypist typist(answers);
        if (c.file) {
            // (the command runs the dialog from the message loop)
            report->OnCommand(CReportFrame::IdFileSaveAs, 0, nullptr);
        } else {
            plat::MessageBoxRequest box;
            box.owner = report;
            box.text = u"The report's note";
            EXPECT_EQ(plat::ShowMessageBox(box), plat::MsgAnswer::Ok);
        }
        std::vector<plat::MdiChild*> seen;
        ASSERT_TRUE(SettleUntil(
            [&] {
                if (!typist.AllTyped())
                    return false;
                // (none active for a moment, while the main window is not
                // yet active again, is no other window in front)
                if (frame->ActiveChild() && (seen.empty() || seen.back() != frame->ActiveChild()))
                    seen.push_back(frame->ActiveChild());
                return (!c.file || ReadAll(tmp.Path(c.file)).size() > 3) && !plat::ModalWindowShowing() &&
                       plat::WindowSystemKeyboardIsWith(*frame);
            },
            testing_support::kEventLimitMs))
            << typist.log << plat::KeyboardStateText();
        EXPECT_EQ(typist.log.find("unforeseen"), std::string::npos) << typist.log;
        EXPECT_TRUE(inFront(report)) << "after " << c.what;
        for (plat::MdiChild* w : seen)
            EXPECT_EQ(w, report) << "another window came to the front after " << c.what;
        if (!inFront(report)) {
            report->Activate();
            ASSERT_TRUE(SettleUntil([&] { return inFront(report); }, testing_support::kEventLimitMs));
        }
    }
    plat::SetMessageBoxHook([this](const plat::MessageBoxRequest& r) {
        boxes.push_back(r.text);
        return plat::MsgAnswer::Ok;
    });

    report->Close();
    EXPECT_TRUE(SettleUntil([&] { return frame->ReportFrames().empty() && inFront(sample); }, testing_support::kEventLimitMs))
        << "closing the report";
    EXPECT_TRUE(sample->IsMaximized()); // as the user left it
    for (plat::MdiChild* w : unitWindows)
        EXPECT_FALSE(w->IsMaximized());

    CContainer* fresh = NewSampleWindow(*frame);
    ASSERT_NE(fresh, nullptr);
    ASSERT_NE(fresh, sample);
    ASSERT_TRUE(SettleUntil([&] { return inFront(fresh); }, testing_support::kEventLimitMs));
    plat::SetMessageBoxHook([](const plat::MessageBoxRequest&) { return plat::MsgAnswer::No; });
    fresh->Close();
    EXPECT_TRUE(SettleUntil([&] { return inFront(sample); }, testing_support::kEventLimitMs)) << "closing a new sample unsaved";
    for (plat::MdiChild* w : unitWindows)
        EXPECT_FALSE(w->IsMaximized());
}

// The sample opened with File > Open while the unit's Sample Analysis
// window was active, maximised, a report opened over it with File > Open
// report: closing the report gives the front back to the sample, still
// maximised, not to the Sample Analysis window.
TEST_F(Program, ClosingAReportOverASampleOpenedFromTheAnalysisWindowGivesTheFrontToTheSample)
{
    if (testing_support::RanUnderWindowManager())
        return;
    using testing_support::SettleUntil;
    FakeClock clock;
    Start(true);
    ASSERT_TRUE(RunUntil(clock, [] { return CInstInit7310::FindUnit(1) != nullptr; }, 50));
    CInstInit7310* unit = CInstInit7310::FindUnit(1);
    ASSERT_TRUE(RunUntil(clock, [unit] { return unit->IsHandedOver(); }));
    auto front = [this]() -> plat::MdiChild* {
        const std::vector<plat::MdiChild*> order = frame->ChildrenInZOrder();
        return order.empty() ? nullptr : order.front();
    };
    auto inFront = [&](plat::MdiChild* w) { return frame->ActiveChild() == w && front() == w; };
    // Unit 1 > Sample analysis: its window.
    CInstrumentSystemBase* system = unit->GetSystem();
    CAnalysisControllerChemi* single = nullptr;
    for (size_t i = 0; i < system->GetControllerCount(); ++i)
        if (auto* a = dynamic_cast<CAnalysisControllerChemi*>(system->GetController(i)))
            if (a->GetWizard()->GetMode() == 0)
                single = a;
    ASSERT_NE(single, nullptr);
    Command(single->GetCommandId());
    plat::MdiChild* analysis = nullptr;
    ASSERT_TRUE(testing_support::SettleUntil(
        [&] {
            for (plat::MdiChild* w : frame->ChildrenInZOrder())
                if (w->GetText().find(u"Sample Analysis") == 0)
                    analysis = w;
            return analysis != nullptr;
        },
        testing_support::kEventLimitMs));
    // A sample on a file of its own, closed.
    SavedAndClosedSample("first.SMP");
    if (HasFatalFailure())
        return;
    CReportModel model;
    model.SetTitle(CStr(u"Stored"));
    model.AddReport(CStr(u"Stored"))->AddTextItem();
    {
        std::ofstream out(tmp.Path("stored.REP"), std::ios::binary);
        model.WriteReportFile(out);
    }
    analysis->Activate();
    ASSERT_TRUE(SettleUntil([&] { return inFront(analysis); }, testing_support::kEventLimitMs));

    // File > Open, through the program's own file dialog.
    plat::FileDialog::SetShowHook(nullptr); // the dialogs run as for a user
    plat::SetMessageBoxHook(nullptr);
    CContainer* sample = nullptr;
    ASSERT_TRUE(RunWithNameTyped(*this, 1035, tmp.Path("first.SMP"), [&] {
        sample = frame->FindContainerForFile(CFileSpec(CStr::FromUtf8(tmp.Path("first.SMP"))));
        return sample != nullptr;
    }));
    ASSERT_TRUE(SettleUntil([&] { return inFront(sample); }, testing_support::kEventLimitMs)) << "opened behind";
    plat::SetMessageBoxHook([this](const plat::MessageBoxRequest& r) {
        boxes.push_back(r.text);
        return plat::MsgAnswer::Ok;
    });
    // File > Open report chosen from the menu by the keys (Alt+F, R) or run as
    // the command, then closed; the sample maximised before the report
    // opens, or the report maximised once open (the sample under it with it).
    // (File > Close is for documents only, grayed while a report is active,
    // and Ctrl+F4 is no key of the program's: neither closes a report.)
    enum class Open { Keys, Command };
    const struct {
        const char* what;
        Open open;
        bool maximisedAfter;
    } cases[] = {{"menu keys", Open::Keys, false},
                 {"command", Open::Command, false},
                 {"menu keys, the report maximised", Open::Keys, true},
                 {"command, the report maximised", Open::Command, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        sample->Activate();
        if (c.maximisedAfter)
            sample->Restore();
        else
            sample->ShowMaximized();
        ASSERT_TRUE(SettleUntil(
            [&] {
                return sample->IsMaximized() != c.maximisedAfter && inFront(sample) &&
                       plat::WindowSystemKeyboardIsWith(*frame);
            },
            testing_support::kEventLimitMs));
        auto opened = [&] { return frame->ReportFrames().size() == 1; };
        if (c.open == Open::Command) {
            ASSERT_TRUE(RunWithNameTyped(*this, 1030, tmp.Path("stored.REP"), opened));
        } else {
            ModalTypist typist({CStr::FromUtf8(tmp.Path("stored.REP")).Text()});
            ASSERT_TRUE(plat::SendWindowSystemKey('F', false, false, true));
            ASSERT_TRUE(SettleUntil([] { return !plat::OpenMenuTitle().empty(); }, testing_support::kEventLimitMs));
            ASSERT_TRUE(plat::SendWindowSystemKey('R'));
            ASSERT_TRUE(SettleUntil(
                [&] {
                    return typist.AllTyped() && opened() && !plat::ModalWindowShowing() &&
                           plat::WindowSystemKeyboardIsWith(*frame);
                },
                testing_support::kEventLimitMs))
                << typist.log << plat::KeyboardStateText();
        }
        CReportFrame* report = frame->ReportFrames().front();
        ASSERT_TRUE(SettleUntil([&] { return inFront(report); }, testing_support::kEventLimitMs)) << "opened behind";
        if (c.maximisedAfter) {
            report->ShowMaximized();
            ASSERT_TRUE(SettleUntil([&] { return report->IsMaximized() && inFront(report); }, testing_support::kEventLimitMs));
        }
        report->Close();
        EXPECT_TRUE(SettleUntil([&] { return frame->ReportFrames().empty() && inFront(sample); }, testing_support::kEventLimitMs))
            << "closing the report; in front: " << (front() ? plat::Utf16ToUtf8(front()->GetText()) : "none");
        EXPECT_TRUE(sample->IsMaximized());
        EXPECT_FALSE(analysis->IsMaximized());
    }
}

// File > Open by the keyboard alone, the name typed at once: Alt+F, O, the
// saved sample's path (its name completes in the dialog as it is typed) and
// Enter, each key 0 to 160 ms after the one before. The sample opens every
// time, with no message on the way. The keys that came while the file
// dialog was not yet in front went to the main window below it and were
// lost, and the file was not found.
TEST_F(Program, OpenByTheKeyboardKeepsEveryKeyTypedWhileTheDialogComesUp)
{
    if (testing_support::RanUnderWindowManager())
        return;
    Start(false);
    SavedAndClosedSample("first.SMP");
    if (HasFatalFailure())
        return;
    plat::FileDialog::SetShowHook(nullptr); // the dialogs run as for a user
    std::vector<std::string> seen;
    plat::SetMessageBoxHook([&](const plat::MessageBoxRequest& r) {
        seen.push_back(plat::Utf16ToUtf8(r.text));
        return plat::MsgAnswer::Ok;
    });
    const std::string path = tmp.Path("first.SMP");
    const CFileSpec file(CStr::FromUtf8(path));
    for (const int pace : {0, 40, 80, 160}) {
        const std::string what = std::to_string(pace) + " ms a key";
        seen.clear();
        ASSERT_TRUE(testing_support::AwaitEvent(what + ": the main window with the keyboard",
                                                [&] { return plat::WindowSystemKeyboardIsWith(*frame); }));
        const auto typing = testing_support::TypeAfterMenuCommand('F', 'O', path, pace);
        const bool opened = testing_support::AwaitEvent(what + ": the sample open, no dialog up", [&] {
            return !typing->Failure().empty() ||
                   (typing->Done() && frame->FindContainerForFile(file) != nullptr && !plat::ModalWindowShowing());
        }) && typing->Failure().empty();
        typing->join();
        EXPECT_EQ(typing->Failure(), "") << what;
        EXPECT_TRUE(seen.empty()) << what << ": " << (seen.empty() ? "" : seen.front());
        if (!opened) {
            // (a dialog left open goes)
            plat::SendWindowSystemKey(plat::Key::Escape);
            testing_support::AwaitEvent(what + ": the dialog gone", [] { return !plat::ModalWindowShowing(); });
        }
        if (CContainer* sample = frame->FindContainerForFile(file))
            sample->Close();
        plat::Application::ProcessPending();
    }
}

// --- the unit's service commands --------------------------------------------------------------

// Unit 1 > Load calibration lists a calibration file (saved by Save
// calibration) as what it is: its own type text, and no sample status.
TEST_F(Program, TheCalibrationFileDialogListsACalibrationFileAsOne)
{
    FakeClock clock;
    const auto [system, c, saved] = StartWithSavedCalibration(clock);
    ASSERT_NE(system, nullptr);
    ASSERT_FALSE(saved.empty());

    std::vector<std::u16string> listed;
    std::u16string type = u"(no column)", status = u"(no column)";
    plat::FileDialog::SetShowHook([&](plat::FileDialog& d) {
        listed = d.ListedNames();
        // The status column as a user who keeps it shown (File > Open's
        // columns are kept for every file dialog) sees it here.
        std::vector<plat::FileDialog::Column> columns = d.GetColumns();
        if (std::none_of(columns.begin(), columns.end(),
                         [](const auto& column) { return column.key == CDialogEventHandler::ColumnStatus; })) {
            columns.push_back({CDialogEventHandler::ColumnStatus, u"Status"});
            d.SetColumns(columns);
            columns = d.GetColumns();
        }
        for (size_t i = 0; i < columns.size(); ++i) {
            if (columns[i].key == CDialogEventHandler::ColumnTypeName)
                type = d.CellText(saved, int(i));
            if (columns[i].key == CDialogEventHandler::ColumnStatus)
                status = d.CellText(saved, int(i));
        }
        d.Cancel();
    });
    Command(c + CInstrumentSystemBase::LoadCalibrationOffset);
    EXPECT_NE(std::find(listed.begin(), listed.end(), saved), listed.end()) << CStr(saved).ToUtf8();
    EXPECT_EQ(CStr(type).ToUtf8(), CStr(1361).ToUtf8());
    EXPECT_EQ(CStr(status).ToUtf8(), "");

    EXPECT_TRUE(frame->OnClose());
    plat::Application::ProcessPending();
}

// Unit 1 > Problem diagnostic > Write: the package holds the files the
// program keeps for the unit, each under its name on disk and byte for byte
// as it lies there, the unit's instrument log among them.
TEST_F(Program, TheProblemDiagnosticPackageHoldsTheFilesTheProgramWroteForTheUnit)
{
    FakeClock clock;
    Start(true);
    CInstrumentSystemBase* system = HandedOverDemoUnit(clock);
    ASSERT_NE(system, nullptr);
    const std::shared_ptr<CInstConfigBase> config = system->GetConfiguration();
    ASSERT_NE(config, nullptr);
    const int c = config->GetMenuCommandBase();
    ASSERT_NE(system->GetInstLog(), nullptr);
    const CStr lineText(u"Unit 1: a line for the service engineer");
    system->GetInstLog()->LogMessage(CTimeStamp(), lineText);

    // The unit's instrument log, as the program wrote it in the hardware folder.
    std::string logName;
    for (const auto& entry : std::filesystem::directory_iterator(tmp.Path("Hardware")))
        if (plat::HasExtensionNoCase(entry.path().string(), ".LOG"))
            logName = entry.path().filename().string();
    ASSERT_FALSE(logName.empty()) << "the unit wrote no instrument log";

    const std::string zipPath = tmp.Path("package.zip");
    int dialogs = 0;
    plat::Dialog::SetModalHook([&](plat::Dialog& d) {
        ++dialogs;
        AnswerFileDialog(zipPath);
        if (auto* write = d.GetDlgItemAs<plat::Button>(CProblemDiagnosticDlg::ControlWrite))
            write->Click();
        d.OnCancel();
    });
    Command(c + CInstrumentSystemBase::EditProblemDiagnosticOffset);
    plat::Dialog::SetModalHook(nullptr);
    ASSERT_EQ(dialogs, 1);

    std::map<std::string, std::string> entries;
    int error = 0;
    zip_t* z = zip_open(zipPath.c_str(), ZIP_RDONLY, &error);
    ASSERT_NE(z, nullptr) << "no package written";
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
        zip_stat_t st;
        ASSERT_EQ(zip_stat_index(z, zip_uint64_t(i), 0, &st), 0);
        std::string bytes(size_t(st.size), '\0');
        zip_file_t* f = zip_fopen_index(z, zip_uint64_t(i), 0);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(zip_fread(f, bytes.data(), st.size), zip_int64_t(st.size));
        zip_fclose(f);
        entries[st.name] = bytes;
    }
    zip_close(z);

    const auto read = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    std::vector<std::string> files{logName, config->GetInfoFile().GetFileName().ToUtf8()};
    if (config->GetFile(CInstConfigBase::FileCalibration).FileExists())
        files.push_back(config->GetFile(CInstConfigBase::FileCalibration).GetFileName().ToUtf8());
    for (const std::string& name : files) {
        SCOPED_TRACE(name);
        const auto entry = entries.find(name);
        ASSERT_NE(entry, entries.end()) << "not in the package";
        const std::string onDisk = read(tmp.Path("Hardware/" + name));
        EXPECT_FALSE(onDisk.empty());
        EXPECT_EQ(entry->second, onDisk);
    }
    std::ostringstream line(std::ios::binary);
    lineText.Write(line);
    EXPECT_NE(entries[logName].find(line.str()), std::string::npos) << "the log's last line is not in the package";

    EXPECT_TRUE(frame->OnClose());
    plat::Application::ProcessPending();
}

// Unit 1 > Load calibration of a saved calibration file: the calibration
// that was in use is kept in a file the same dialog lists, and the message
// after loading says where.
TEST_F(Program, LoadCalibrationKeepsTheCalibrationInUseWhereTheDialogListsIt)
{
    FakeClock clock;
    const auto [system, c, saved] = StartWithSavedCalibration(clock);
    ASSERT_NE(system, nullptr);
    ASSERT_FALSE(saved.empty());

    // Loaded, Yes to keeping the calibration in use.
    boxes.clear();
    std::vector<std::u16string> notes;
    CLogUI::SetPostedMessageFactory([&notes](const CStr& text, CLogUI&, int) { notes.push_back(text.Text()); });
    std::u16string folder;
    plat::FileDialog::SetShowHook([&](plat::FileDialog& d) {
        folder = d.GetFolder();
        d.TypeFileName(saved);
        d.PressOk();
    });
    Command(c + CInstrumentSystemBase::LoadCalibrationOffset);
    const std::string kept = CStr(folder).ToUtf8() + "/" + system->GetConfiguration()->GetSerial().ToUtf8() + "LAST.CAL";
    EXPECT_TRUE(std::filesystem::exists(kept)) << kept;
    CLogUI::SetPostedMessageFactory(nullptr);
    const std::u16string where = CStr(wformat(CStr(32494)) % CStr::FromUtf8(kept)).Text();
    size_t told = 0;
    for (const std::vector<std::u16string>* said : {&boxes, &notes})
        for (const std::u16string& text : *said)
            told += text.find(where) != std::u16string::npos ? 1 : 0;
    EXPECT_EQ(told, 1u) << kept;

    // The next Load calibration lists it.
    std::vector<std::u16string> listed;
    plat::FileDialog::SetShowHook([&](plat::FileDialog& d) {
        listed = d.ListedNames();
        d.Cancel();
    });
    Command(c + CInstrumentSystemBase::LoadCalibrationOffset);
    plat::FileDialog::SetShowHook(nullptr);
    const std::u16string name = CFileSpec(CStr::FromUtf8(kept)).GetFileName().Text();
    EXPECT_NE(std::find(listed.begin(), listed.end(), name), listed.end()) << CStr(name).ToUtf8();

    EXPECT_TRUE(frame->OnClose());
    plat::Application::ProcessPending();
}

TEST_F(Program, TheUnitsShowReportsCommandReachesItsRunner)
{
    FakeClock clock;
    Start(true);
    ASSERT_TRUE(RunUntil(clock, [] { return CInstInit7310::FindUnit(1) != nullptr; }, 50));
    CInstInit7310* unit = CInstInit7310::FindUnit(1);
    ASSERT_TRUE(RunUntil(clock, [unit] { return unit->IsHandedOver(); }));
    CInstrumentSystemBase* system = unit->GetSystem();
    ASSERT_NE(system, nullptr);
    ASSERT_TRUE(system->AreServiceCommandsRegistered());
    const int c = system->GetConfiguration()->GetMenuCommandBase();

    // c + 9: the show-reports command asks for script samples (cancelled here).
    std::u16string title;
    int dialogs = 0;
    plat::FileDialog::SetShowHook([&](plat::FileDialog& d) {
        ++dialogs;
        title = d.GetTitle();
        d.Cancel();
    });
    Command(c + 9);
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(title, CStr(2092).Text());
    EXPECT_TRUE(frame->ReportFrames().empty());

    EXPECT_TRUE(frame->OnClose());
    plat::Application::ProcessPending();
}

TEST_F(Program, TheUnitsShowReportsCommandGivesARecordedSamplesStatistics)
{
    // The reports' numbers are read as an English user writes them.
    EnglishNumbers english;
    FakeClock clock;
    Start(true);
    EXPECT_TRUE(ServiceTestReportsInstalled());
    ASSERT_TRUE(RunUntil(clock, [] { return CInstInit7310::FindUnit(1) != nullptr; }, 50));
    CInstInit7310* unit = CInstInit7310::FindUnit(1);
    ASSERT_TRUE(RunUntil(clock, [unit] { return unit->IsHandedOver(); }));
    CInstrumentSystemBase* system = unit->GetSystem();
    ASSERT_NE(system, nullptr);
    const int c = system->GetConfiguration()->GetMenuCommandBase();

    // A service-test sample that recorded channels 0 and 1 in three rows,
    // with a data report of both statistics items.
    const std::string path = tmp.Path("recorded.SVT");
    {
        CScrSample sample(0, &CFileSubsystem::Get()->GetFileManager(), CFileSpec(CStr::FromUtf8(path)), 8, 1);
        ASSERT_TRUE(sample.IsOpen());
        auto record = std::make_unique<CScrAnlRecordStart>();
        record->m_selection.m_name = CStr(u"Continuous");
        std::vector<uint16_t>& channels = record->m_selection.m_selection;
        ASSERT_GE(channels.size(), 2u);
        std::fill(channels.begin(), channels.end(), uint16_t(0));
        channels[0] = channels[1] = 1;
        sample.GetConditions()->GetStepList().InsertStep(std::move(record), 0);
        std::vector<uint8_t> reply;
        auto put16 = [&](uint16_t v) {
            reply.push_back(uint8_t(v));
            reply.push_back(uint8_t(v >> 8));
        };
        auto put32 = [&](uint32_t v) {
            for (int i = 0; i < 4; ++i)
                reply.push_back(uint8_t(v >> (8 * i)));
        };
        for (uint16_t v : {0, 2, 1, 0, 3, 0})
            put16(v);
        for (uint32_t row = 0; row < 3; ++row) {
            put32(row * 60000);
            for (float v : {float(row), float(1 + 2 * row)})
                put32(std::bit_cast<uint32_t>(v));
        }
        ASSERT_TRUE(sample.GetScriptData()->AddDataRecord(reply.data(), reply.size()));
        auto report = std::make_unique<CScrRptData>(0);
        report->m_name = CStr(u"Leak check");
        auto mean = std::make_unique<CScrRpt1DStat>(0);
        mean->m_name = CStr(u"Manifold");
        mean->m_enabled[0] = 1;
        report->InsertItemAt(std::move(mean), 0);
        auto line = std::make_unique<CScrRpt2DStat>(0);
        line->m_name = CStr(u"Port against manifold");
        line->m_pair.m_xSource = 2;
        line->m_pair.m_xChannel = 0;
        line->m_pair.m_yChannel = 1;
        line->m_enabled[0] = 1;
        report->InsertItemAt(std::move(line), 1);
        sample.GetReportOptions()->GetList().InsertAt(std::move(report), 0);
        ASSERT_TRUE(sample.WriteTo(CFileSpec()));
    }

    plat::Dialog::SetModalHook([](plat::Dialog& d) { d.OnOK(); });
    AnswerFileDialog(path);
    Command(c + 9);
    ASSERT_EQ(frame->ReportFrames().size(), 1u);
    std::shared_ptr<CReportModel> model = frame->ReportFrames().front()->GetModel();
    ASSERT_NE(model, nullptr);
    CReportTypeData* leak = nullptr;
    for (int i = 0; i < model->GetReportCount(); ++i)
        if (model->GetReport(i)->GetTitle().Text() == u"Leak check - 1")
            leak = model->GetReport(i);
    ASSERT_NE(leak, nullptr);
    std::vector<std::u16string> values;
    for (int i = 0; i < leak->GetItemCount(); ++i)
        if (auto* table = dynamic_cast<CReportTableData*>(leak->GetItem(i)))
            if (STableColumnInfo* info = table->GetColumnInfo(1); info && info->column)
                for (const CStr& text : info->column->GetTexts())
                    values.push_back(text.Text());
    std::string seen;
    for (int i = 0; i < leak->GetItemCount(); ++i)
        if (auto* text = dynamic_cast<CReportTextData*>(leak->GetItem(i)))
            seen += text->GetText().ToUtf8() + "|";
    for (const auto& v : values)
        seen += CStr(v).ToUtf8() + ";";
    // The mean of channel 0 (0, 1, 2) and the slope of channel 1 on it (2).
    EXPECT_NE(std::find(values.begin(), values.end(), u"    1.00 " + CStr(1140).Text()), values.end()) << seen;
    EXPECT_NE(std::find(values.begin(), values.end(), u"2 " + CStr(1140).Text() + u" / " + CStr(1140).Text()),
              values.end());

    EXPECT_TRUE(frame->OnClose());
    plat::Application::ProcessPending();
}

TEST_F(Program, TheUnitsShowReportsCommandGivesGraphTableHistogramAndSummary)
{
    // The reports' numbers are read as an English user writes them.
    EnglishNumbers english;
    FakeClock clock;
    Start(true);
    EXPECT_TRUE(ServiceTestReportsInstalled());
    ASSERT_TRUE(RunUntil(clock, [] { return CInstInit7310::FindUnit(1) != nullptr; }, 50));
    CInstInit7310* unit = CInstInit7310::FindUnit(1);
    ASSERT_TRUE(RunUntil(clock, [unit] { return unit->IsHandedOver(); }));
    CInstrumentSystemBase* system = unit->GetSystem();
    ASSERT_NE(system, nullptr);
    const int c = system->GetConfiguration()->GetMenuCommandBase();

    // A sample that recorded channels 0 and 1 in four rows; a data report
    // of a graph, a table and a histogram (the items made from their kinds
    // as a stored report list makes them), and a summary report judging
    // the mean of channel 0 once within and once beyond its limit.
    const std::string path = tmp.Path("items.SVT");
    {
        CScrSample sample(0, &CFileSubsystem::Get()->GetFileManager(), CFileSpec(CStr::FromUtf8(path)), 8, 1);
        ASSERT_TRUE(sample.IsOpen());
        auto record = std::make_unique<CScrAnlRecordStart>();
        record->m_selection.m_name = CStr(u"Continuous");
        std::vector<uint16_t>& channels = record->m_selection.m_selection;
        std::fill(channels.begin(), channels.end(), uint16_t(0));
        channels[0] = channels[1] = 1;
        sample.GetConditions()->GetStepList().InsertStep(std::move(record), 0);
        std::vector<uint8_t> reply;
        auto put16 = [&](uint16_t v) {
            reply.push_back(uint8_t(v));
            reply.push_back(uint8_t(v >> 8));
        };
        auto put32 = [&](uint32_t v) {
            for (int i = 0; i < 4; ++i)
                reply.push_back(uint8_t(v >> (8 * i)));
        };
        for (uint16_t v : {0, 2, 1, 0, 4, 0})
            put16(v);
        for (uint32_t row = 0; row < 4; ++row) {
            put32(row * 60000);
            for (float v : {float(row) / 4, float(10 * row)})
                put32(std::bit_cast<uint32_t>(v));
        }
        ASSERT_TRUE(sample.GetScriptData()->AddDataRecord(reply.data(), reply.size()));
        auto report = std::make_unique<CScrRptData>(0);
        report->m_name = CStr(u"Items");
        std::unique_ptr<CScrRptItem> graph = MakeScriptReportItem(CScrRptItem::Graph, 0);
        std::unique_ptr<CScrRptItem> table = MakeScriptReportItem(CScrRptItem::Table, 0);
        std::unique_ptr<CScrRptItem> histogram = MakeScriptReportItem(CScrRptItem::Histogram, 0);
        ASSERT_TRUE(graph && table && histogram);
        report->InsertItemAt(std::move(graph), 0);
        report->InsertItemAt(std::move(table), 1);
        report->InsertItemAt(std::move(histogram), 2);
        sample.GetReportOptions()->GetList().InsertAt(std::move(report), 0);

        std::unique_ptr<CScrRpt> made = MakeScriptReport(CScrRpt::SummaryReport, 0);
        auto* summary = dynamic_cast<CScrRptSummary*>(made.get());
        ASSERT_NE(summary, nullptr);
        summary->m_name = CStr(u"Verdict");
        auto mean = std::make_unique<CScrRptSummaryVar>(0, summary, nullptr);
        mean->m_name = CStr(u"m");
        mean->m_single.m_channel = 0;
        summary->m_variables.push_back(std::move(mean));
        for (const char16_t* formula : {u"m*2", u"m*20"}) {
            auto sub = std::make_unique<CScrSummarySubRpt>(0, summary, nullptr);
            sub->m_title = CStr(formula);
            sub->m_formula = CStr(formula);
            sub->m_decimals = 3;
            sub->m_limitOn[CScrSummarySubRpt::FailHigh] = 1;
            sub->m_limitValue[CScrSummarySubRpt::FailHigh] = 1;
            summary->m_subReports.push_back(std::move(sub));
        }
        sample.GetReportOptions()->GetList().InsertAt(std::move(made), 1);
        ASSERT_TRUE(sample.WriteTo(CFileSpec()));
    }

    plat::Dialog::SetModalHook([](plat::Dialog& d) { d.OnOK(); });
    AnswerFileDialog(path);
    Command(c + 9);
    ASSERT_EQ(frame->ReportFrames().size(), 1u);
    std::shared_ptr<CReportModel> model = frame->ReportFrames().front()->GetModel();
    ASSERT_NE(model, nullptr);
    int graphs = 0, curvePoints = 0;
    std::vector<std::u16string> cells;
    for (int r = 0; r < model->GetReportCount(); ++r) {
        CReportTypeData* report = model->GetReport(r);
        for (int i = 0; i < report->GetItemCount(); ++i) {
            if (auto* graph = dynamic_cast<CReportGraphData*>(report->GetItem(i))) {
                ++graphs;
                for (const auto& curve : graph->GetCurves())
                    if (CDataSetColumn* y = curve->GetBinding(1).column)
                        curvePoints += int(y->GetNumbers().size());
            }
            if (auto* table = dynamic_cast<CReportTableData*>(report->GetItem(i)))
                for (int k = 0; k < 2; ++k)
                    if (STableColumnInfo* info = table->GetColumnInfo(k); info && info->column)
                        for (const CStr& text : info->column->GetTexts())
                            cells.push_back(text.Text());
        }
    }
    auto has = [&](const std::u16string& text) { return std::find(cells.begin(), cells.end(), text) != cells.end(); };
    std::string seen;
    for (const auto& v : cells)
        seen += CStr(v).ToUtf8() + ";";
    // The graph plots the four rows, the histogram counts them (128 bins).
    EXPECT_EQ(graphs, 2) << seen;
    EXPECT_EQ(curvePoints, 4 + 128);
    // The table lists the time since the first row.
    EXPECT_TRUE(has(u"0:03:00.00")) << seen;
    // The summary: the mean 0.375 twice (0.750, passed) and twenty times
    // (7.500, failed).
    EXPECT_TRUE(has(CStr(2671).Text() + u",\n" + CStr(2675).Text() + u" = 0.750 (failure above 1.000000 )")) << seen;
    EXPECT_TRUE(has(CStr(2672).Text() + u",\n" + CStr(2675).Text() + u" = 7.500 (failure above 1.000000 )")) << seen;

    EXPECT_TRUE(frame->OnClose());
    plat::Application::ProcessPending();
}

} // namespace

} // namespace program_commands_test
