#include "app/tests/ShellTestFixture.h"
#include "app/tests/DemoDegasSupport.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <fstream>
#include <sstream>
#include <map>
#include <set>
#include <iterator>
#include <random>
#include <functional>
#include <stdexcept>

#include <signal.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include "platform/crash/CrashHandler.h"
#include "platform/testing/ChildChecks.h"
#include "platform/testing/SmallFileSystem.h"
#include "platform/testing/WindowManagerRun.h"
#include "platform/placement/WindowPlacement.h"
#include "platform/window/Screen.h"
#include "app/C7310ChemiApp.h"
#include "chemisorption/editors/CChemStatROEditor.h"
#include "chemisorption/reports/CChemStatReportOptions.h"
#include "chemisorption/reports/CChemStatAnalysisReport.h"
#include "chemisorption/reports/CChemiFreundlichReport.h"
#include "chemisorption/editors/CChemiIsothermInteractiveEditor.h"
#include "chemisorption/reports/CChemiIsothermReport.h"
#include "chemisorption/reports/CChemiLangmuirReport.h"
#include "chemisorption/reports/CChemiTemkinReport.h"
#include "chemisorption/editors/ChemiReportEditors.h"
#include "forms/CMMListBoxBase.h"
#include "reports/CInteractive.h"
#include "reports/graph/CLiveGraphBase.h"
#include "reports/graph/CReportGraphWin.h"
#include "samples/CROBaseEditor.h"
#include "chemisorption/editors/CChemStatBasicEditors.h"
#include "chemisorption/editors/CChemStatSampleInfoEditor.h"
#include "forms/CMMEditField.h"
#include "chemisorption/editors/MetalTableEditor.h"
#include "app/CAboutDlg.h"
#include "services/CAccountInfo.h"
#include "app/CCrashHandler.h"
#include "app/CErrorLogFrame.h"
#include "services/CDefaults.h"
#include "app/CMainFrameBase.h"
#include "app/CMaterial.h"
#include "app/CPictureExDlg.h"
#include "platform/app/VersionInfo.h"
#include "platform/os/Profile.h"
#include "platform/res/Resources.h"
#include "services/IdleTaskQueue.h"
#include "chemisorption/conditions/CAnalysisConditions.h"
#include "services/CProgramSettings.h"
#include "files/CSubsetFile.h"
#include "files/SFileHeader.h"
#include "instrument/CInstConfig7310.h"
#include "instrument/CInstInit7310.h"
#include "instrument/CInstrument.h"
#include "instrument/CInstrumentSimpleController.h"
#include "operation/CInstrumentSystem7310.h"
#include "operation/CStatusView.h"
#include "instrument/demo/CDemoPhysical7310.h"
#include "instrument/tests/UnitTestSupport.h"
#include "services/COptionKeyNotify.h"
#include "instrument/wizard/CWizzardView.h"
#include "forms/CMMButtonField.h"
#include "operation/CCalData.h"
#include "operation/CMCControls7310.h"
#include "platform/window/Input.h"
#include "operation/CManualViews7310.h"
#include "operation/MCQuantities.h"
#include "operation/CCalPressZero.h"
#include "operation/CCalVolume.h"
#include "operation/CCommQuellon.h"
#include "operation/CQuellonChemi.h"
#include "instrument/demo/CSimulateManual.h"
#include "instrument/demo/CSimulateQuellon.h"
#include "chemisorption/documents/CChemStatDefaultSample.h"
#include "chemisorption/conditions/CTerminationOptions.h"
#include "chemisorption/documents/CChemStatSampleInfo.h"
#include "chemisorption/reports/CChemStatReportOptions.h"
#include "chemisorption/documents/CollectedData.h"
#include "forms/CContainer.h"
#include "foundation/NMeta.h"
#include "gasads/conditions/CDegasCond.h"
#include "reports/CBaseReport.h"
#include "adsorptives/CAdsorptiveDataSubset.h"
#include "samples/CReportOptionsBase.h"
#include "samples/CSampleInformationBase.h"
#include "files/CFileSelector.h"
#include "files/CFileManager.h"
#include "files/CSubsetFile.h"
#include "instrument/CInstConfig7310.h"
#include "files/CFileSubsystem.h"
#include "forms/CEventServer.h"
#include "foundation/CUserMessage.h"
#include "foundation/CBaseUnits.h"
#include "foundation/CIniFile.h"
#include "foundation/GlobalFormatters.h"
#include "adsorptives/CGasAdsAdsorptiveData.h"
#include "gasads/conditions/CGasAdsAnalysisCond.h"
#include "gasads/reports/CGasAdsReportOpt.h"
#include "gasads/documents/CGasCollFreespace.h"
#include "gasads/documents/CGasCollPoAndT.h"
#include "gasads/documents/CSampleTube.h"
#include "platform/app/Application.h"
#include "platform/os/Autostart.h"
#include "adsorptives/AdsorptiveFolder.h"
#include "adsorptives/AdsorptiveLibraryData.h"
#include "adsorptives/CGasDescriptionComboBox.h"
#include "reportdescriptions/AlphaSReportType.h"
#include "reportdescriptions/BETReportType.h"
#include "reportdescriptions/BJHReportType.h"
#include "reportdescriptions/DFTReportType.h"
#include "reportdescriptions/DHReportType.h"
#include "reportdescriptions/DubininReportType.h"
#include "reportdescriptions/FPlotReportType.h"
#include "reportdescriptions/FreundlichReportType.h"
#include "reportdescriptions/HKPhysicalParams.h"
#include "reportdescriptions/ReportDescriptions.h"
#include "reportdescriptions/SummaryReportType.h"
#include "foundation/NMeta.h"
#include "scripts/AddModelName.h"
#include "userreports/CPyManager.h"
#include "userreports/CUDRScript.h"
#include "userreports/PythonLibrary.h"
#include "userreports/SetPythonHome.h"
#include "chemisorption/reports/CUDRType.h"

#include "app/ServicesRegistrations.h"
#include "services/IApp.h"
#include "services/IMainFrame.h"
#include "services/Registration.h"

namespace startup_test {

namespace {

// The program's application with hooks a test can turn against it.
struct TestApp : C7310ChemiApp {
    bool rejectReports = false;
    int fileSubsystemsMade = 0;
    CFileSubsystem* CreateFileSubsystem() override
    {
        ++fileSubsystemsMade;
        return C7310ChemiApp::CreateFileSubsystem();
    }
    bool BuildReportLists(CFileSubsystem& files) override
    {
        return !rejectReports && C7310ChemiApp::BuildReportLists(files);
    }
};

struct Startup : ShellTestFixture {
    std::unique_ptr<TestApp> app;
    void SetUp() override
    {
        ShellTestFixture::SetUp();
        app = std::make_unique<TestApp>();
    }
    void TearDown() override
    {
        if (app)
            app->ExitInstance();
        app.reset();
        ShellTestFixture::TearDown();
    }
    // The profile replaced by these bytes and the program started anew:
    // what the start told, where it started and told one box ("" else).
    std::u16string StartOnProfile(const std::string& bytes)
    {
        std::ofstream(ProfileFile(), std::ios::binary | std::ios::trunc) << bytes;
        app = std::make_unique<TestApp>();
        boxes.clear();
        if (!app->InitInstance() || boxes.size() != 1)
            return std::u16string();
        return boxes.front();
    }
    void SetProfile(const std::string& key, const std::string& value)
    {
        CIniFile ini(CFileSpec(CStr::FromUtf8(ProfileFile())));
        ini.WriteString(CStr(u"private"), CStr::FromUtf8(key), CStr::FromUtf8(value));
    }
};

TEST_F(Startup, StartsToTheMainWindowWithEverythingInPlace)
{
    ASSERT_TRUE(app->InitInstance());
    CMainFrameBase* frame = app->GetMainFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->IsVisible());
    EXPECT_TRUE(app->HoldsInstanceLock());
    ASSERT_NE(app->GetCrashHandler(), nullptr);
    EXPECT_TRUE(app->GetCrashHandler()->IsInstalled());
    EXPECT_NE(CDefaults::Get(), nullptr);
    ASSERT_NE(CFileSubsystem::Get(), nullptr);
    EXPECT_EQ(GetAppMenu(), app->GetMenu());
    // The lower floors reach the application and its main window through
    // their interfaces, and every registration they need is set.
    EXPECT_EQ(IApp::Get(), app.get());
    EXPECT_EQ(IMainFrame::Get(), frame);
    EXPECT_EQ(UnsetRegistrations(), std::vector<std::string>());
    // Title: product name and version (the build is not 1.0.0.0).
    EXPECT_EQ(frame->GetText(), (u"Palisor " + CStr::FromUtf8(plat::BuildVersionText()).Text()));
    EXPECT_EQ(frame->BackgroundMissing(), 1); // no pictures in this program folder
    // Program settings.
    EXPECT_EQ(COptionKeyNotify::IsOptionSet(3), 1);
    EXPECT_EQ(COptionKeyNotify::IsOptionSet(13), 1);
    EXPECT_EQ(COptionKeyNotify::IsOptionSet(8), 0);
    EXPECT_DOUBLE_EQ(GetManifoldPressFormatter().GetMinValue(), 0.01);
    EXPECT_DOUBLE_EQ(GetManifoldPressFormatter().GetMaxValue(), 925.0);
    EXPECT_EQ(GetModelNames(0).size(), 2u);
    // Samples with data: complete, under analysis, imported, stopped.
    EXPECT_EQ(frame->GetGroupStatusMask(501), 7u | 1024u);
    const auto& filters = GetStatusFilters();
    ASSERT_EQ(filters.size(), 7u);
    const int32_t bits[] = {1, 1024, 2, 4, 32, 64, 8};
    for (size_t i = 0; i < 7; ++i)
        EXPECT_EQ(filters[i].statusBit, bits[i]);
    EXPECT_EQ(filters[1].text, CStr(u"Stopped"));
    EXPECT_EQ(filters[6].text, CStr(u"No data"));
    EXPECT_TRUE(frame->IsRegisteredFileName(CFileSpec(CStr(u"/x/a.smp"))));
    EXPECT_FALSE(frame->IsRegisteredFileName(CFileSpec(CStr(u"/x/a.mth"))));
    // The default sample exists. The material database is made on first
    // use: command 1185 makes it (its missing file is written) and opens its
    // active-metal library.
    EXPECT_TRUE(std::filesystem::exists(tmp.Path(name + ".SMP")));
    EXPECT_FALSE(std::filesystem::exists(tmp.Path("GASDATA.MDB")));
    frame->OnCommand(1185, 0, nullptr);
    EXPECT_TRUE(std::filesystem::exists(tmp.Path("GASDATA.MDB")));
    ASSERT_NE(GetMaterialDatabase(), nullptr);
    CContainer* library = GetMaterialDatabase()->Metals().GetWindow();
    ASSERT_NE(library, nullptr);
    EXPECT_NE(dynamic_cast<MetalTableEditor*>(library->GetCurrentView()), nullptr);
    // A second command shows the same window.
    frame->OnCommand(1185, 0, nullptr);
    EXPECT_EQ(GetMaterialDatabase()->Metals().GetWindow(), library);
    library->Close();
    plat::Application::ProcessPending();
    EXPECT_EQ(GetMaterialDatabase()->Metals().GetWindow(), nullptr);
    // The default sample is the chemisorption default sample of the file,
    // with the subsets of a chemisorption document.
    auto* defaults = dynamic_cast<CChemStatDefaultSample*>(CFileSubsystem::Get()->GetDefaultDocument(501));
    ASSERT_NE(defaults, nullptr);
    EXPECT_TRUE(defaults->IsOpen());
    ASSERT_NE(defaults->GetInfo(), nullptr);
    EXPECT_TRUE(defaults->GetConditions()->IsOpen());
    EXPECT_TRUE(defaults->GetData()->IsOpen());
    EXPECT_EQ(defaults->GetInfo()->GetMetalTable().GetCount(), 10);
    // Command 1033 opens it in its basic form (with "always open the edit
    // view" on, command 1102: without it the first report view, the isotherm
    // report's editor, comes first), and the file subsystem keeps it.
    ASSERT_EQ(app->GetMenu()->FireEvent(frame, EventMenuCommand, 1102), 1);
    ASSERT_TRUE(CFileSubsystem::Get()->AlwaysOpenEditView());
    frame->OnCommand(1033, 0, nullptr);
    EXPECT_EQ(CFileSubsystem::Get()->GetDefaultDocument(501), defaults);
    EXPECT_TRUE(defaults->IsOpen());
    CContainer* shown = nullptr;
    for (CContainer* c : frame->DocumentWindows())
        if (c->GetSubset() == defaults)
            shown = c;
    ASSERT_NE(shown, nullptr);
    EXPECT_NE(dynamic_cast<CChemStatBasicDefaultEditor*>(shown->GetCurrentView()), nullptr);
    // The interactive graphs ask the file subsystem's restricted-user option,
    // and the live graphs take the program's grid settings.
    ASSERT_NE(CInteractive::s_restrictUser, nullptr);
    EXPECT_EQ(CInteractive::s_restrictUser(), CFileSubsystem::Get()->IsRestrictedUser());
    // Every chemisorption report type with options has its interactive editor.
    EXPECT_TRUE(TChemiEditorSeams<CChemiIsothermReport>::Interactive());
    EXPECT_TRUE(TChemiEditorSeams<CChemiLangmuirReportType>::Interactive());
    EXPECT_TRUE(TChemiEditorSeams<CChemiTemkinReportType>::Interactive());
    EXPECT_TRUE(TChemiEditorSeams<CChemiFreundlichReportType>::Interactive());
    EXPECT_TRUE(TChemiEditorSeams<CChemStatAnalysisReportType>::Interactive());
    EXPECT_TRUE(LiveGraphGridDefaults().applyHorz && LiveGraphGridDefaults().applyVert);
    // Edit (1220) in the sample's report options opens the editor of the
    // selected report type, here the Langmuir report's, in a child frame.
    ASSERT_TRUE(OpenChemStatROEditor(*defaults->GetReportOptions(), shown));
    auto* reportOptions = dynamic_cast<CChemStatROEditor*>(shown->Pages().back());
    ASSERT_NE(reportOptions, nullptr);
    CMMCheckListBoxField* types = reportOptions->GetReportListField();
    ASSERT_NE(types, nullptr);
    int langmuirRow = -1;
    for (int i = 0; i < types->GetCount(); ++i)
        if (defaults->GetReportOptions()->GetReportList().GetAt(uint16_t(types->GetItemData(i)))->GetReportId() ==
            CChemiLangmuirReportType::KindCode)
            langmuirRow = i;
    ASSERT_GE(langmuirRow, 0);
    types->SetCurSel(langmuirRow, true);
    auto* edit = dynamic_cast<plat::Button*>(reportOptions->GetDlgItem(CROBaseEditor::EditButton));
    ASSERT_NE(edit, nullptr);
    edit->Click();
    plat::Application::ProcessPending();
    const int child = shown->FindChild(13035);
    ASSERT_GE(child, 0);
    ASSERT_NE(shown->GetChildContainer(child), nullptr);
    ASSERT_FALSE(shown->GetChildContainer(child)->Pages().empty());
    EXPECT_NE(dynamic_cast<CChemiLangmuirEditor*>(shown->GetChildContainer(child)->Pages().back()), nullptr);
    shown->Close();
    plat::Application::ProcessPending();
    // The container services of sample documents and the meta descriptions.
    const SContainerServices& services = CContainer::Services();
    EXPECT_TRUE(services.isSampleDocument && services.isSampleDocument(defaults));
    EXPECT_TRUE(services.isAccessAllowed && services.isAccessAllowed(defaults));
    EXPECT_TRUE(services.addSampleLogEntry);
    // A script report type is a document with a Reports button that runs
    // its scripts; a sample is not.
    {
        NStaticChemi::CUDRType scriptType(nullptr);
        ASSERT_TRUE(services.isScriptReportType);
        EXPECT_TRUE(services.isScriptReportType(&scriptType));
        EXPECT_FALSE(services.isScriptReportType(defaults));
        EXPECT_TRUE(services.runScriptReports);
        EXPECT_EQ(NMeta::GetMetaTypeRegistry().count(typeid(NStaticChemi::CUDRType).name()), 1u);
    }
    ASSERT_TRUE(services.describeSettings);
    for (const char* type : {typeid(CSampleInformationBase).name(), typeid(CBaseReport).name(),
                             typeid(CReportOptionsBase).name()})
        EXPECT_EQ(NMeta::GetMetaTypeRegistry().count(type), 1u) << type;
    // Command 1100 is the unit choice's, on the dialog template the start-up set.
    EXPECT_EQ(GetBaseUnits().GetDialogTemplateId(), CBaseUnits::UnitDialogTemplate);
    EXPECT_EQ(app->GetMenu()->FireEvent(frame, EventMenuCommand, 1100), 1);
    // Command 1091 shows the message log window with the log's lines.
    CUserMessage().Log(CStr(u"a line for the log window"));
    frame->OnCommand(1091, 0, nullptr);
    auto* service = static_cast<CLogUI*>(CLogger::Get().GetWindowService());
    EXPECT_TRUE(service->HasLogWindow());
    // The window the start-up registered for the log: the message log frame.
    EXPECT_NE(dynamic_cast<CErrorLogFrame*>(service->GetLogWindow()), nullptr);
}

TEST_F(Startup, EveryDescribedReportClassIsInTheRegistryAfterStartUp)
{
    ASSERT_TRUE(app->InitInstance());
    const auto types = ReportDescriptionTypes();
    ASSERT_FALSE(types.empty());
    for (const std::type_info* type : types)
        EXPECT_TRUE(bool(NMeta::FindMetaType(*type).visit)) << type->name();
    // The gas-adsorption option records: summary, parameter sets, alpha-s,
    // BET, DH, DFT, BJH, Dubinin, f-plot and Freundlich.
    for (const std::type_info* type :
         {&typeid(CSummaryPassFail), &typeid(CSummaryReportType), &typeid(CHKPhysicalParams),
          &typeid(CAlphaSReportType), &typeid(CBETReportType), &typeid(CDHAdReportType), &typeid(CDHDesReportType),
          &typeid(CDFTReportType), &typeid(CDFTPoreSizeReportType), &typeid(CDFTDualModelReportType),
          &typeid(CDFTSurfaceEnergyReportType), &typeid(CColumnArray<BJHColumnEnum, 6>), &typeid(BJHColumnArray),
          &typeid(CBJHPlotData), &typeid(CBJHBaseReportType), &typeid(CBJHAdReportType), &typeid(CBJHDesReportType),
          &typeid(CDubXIsoPlotData), &typeid(CColumnArray<EDUBColumnEnum, 6>), &typeid(CDUBColumnArray),
          &typeid(CDubininReportType), &typeid(CFPlotReportType), &typeid(CFreundlichReportType),
          &typeid(CPressureTableBase)}) {
        EXPECT_TRUE(bool(NMeta::FindMetaType(*type).visit)) << type->name();
        EXPECT_TRUE(*type == typeid(CPressureTableBase) ||
                    std::any_of(types.begin(), types.end(), [type](const std::type_info* t) { return *t == *type; }))
            << type->name();
    }
}

TEST_F(Startup, TheInstrumentStartsOnMessage1334AfterStartUp)
{
    int starts = 0;
    ASSERT_TRUE(app->InitInstance());
    EXPECT_EQ(GetInstrumentManager(0)->StartCount(), 0); // never inside start-up
    // Replace the routine so the start can be seen; keep the value.
    GetInstrumentManager(0)->SetStart([&](int index, int value) {
        EXPECT_EQ(index, 0);
        EXPECT_EQ(value, 1020);
        ++starts;
    }, 1020);
    EXPECT_EQ(CommTimeoutMs, 2000);
    plat::Application::ProcessPending();
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(CommTimeoutMs, 10000);
}

TEST_F(Startup, CommTimeoutComesFromTheProfileAndDefaultsToTenSeconds)
{
    struct Case { const char* value; int ms; };
    for (const Case& c : {Case{nullptr, 10000}, Case{"3", 3000}}) {
        std::string text = "[private]\nShowSplash=0\n";
        if (c.value)
            text += std::string("CommTimeout=") + c.value + "\n";
        // (a profile written by hand, without the end mark of the program's
        // own, beside no copy of an earlier start that would take its place)
        std::filesystem::remove(ProfileFile() + ".last-good");
        tmp.Write(name + ".INI", text);
        auto one = std::make_unique<TestApp>();
        ASSERT_TRUE(one->InitInstance());
        plat::Application::ProcessPending();
        EXPECT_EQ(CommTimeoutMs, c.ms);
        EXPECT_EQ(GetInstrumentManager(0)->StartCount(), 1);
        one->ExitInstance();
        ResetInstrumentManagersForTesting();
    }
}

TEST_F(Startup, ASecondStartShowsText1000AndLeavesTheFirstAlone)
{
    ASSERT_TRUE(app->InitInstance());
    TestApp second;
    EXPECT_FALSE(second.InitInstance());
    EXPECT_TRUE(SawBox(u"Palisor is already running on this computer."));
    EXPECT_EQ(second.fileSubsystemsMade, 0);
    EXPECT_TRUE(app->HoldsInstanceLock());
    EXPECT_NE(CDefaults::Get(), nullptr);
}

// A run that crashed is told at the next start, once, with its report's
// place; the start goes on.
TEST_F(Startup, TheStartAfterACrashSaysSoAndWhereTheReportIs)
{
    plat::crash::Settings settings;
    settings.folder = tmp.Path("Log/");
    settings.dumpType = 0;
    const pid_t child = fork();
    if (child == 0) {
        plat::crash::Install(settings);
        raise(SIGSEGV);
        _exit(42);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
    std::string report;
    for (const auto& entry : std::filesystem::directory_iterator(settings.folder))
        if (entry.path().extension() == ".dmp")
            report = entry.path().string();
    ASSERT_FALSE(report.empty());

    ASSERT_TRUE(app->InitInstance());
    const std::u16string told =
        u"Palisor ended abnormally when it last ran. The crash report is " + CStr::FromUtf8(report).Text() + u".";
    EXPECT_TRUE(SawBox(told)) << ::testing::PrintToString(boxes.size()) << " "
                              << (boxes.empty() ? std::string() : CStr(boxes.back()).ToUtf8());
    EXPECT_NE(app->GetMainFrame(), nullptr);
    // Said once: the next start is quiet.
    app->ExitInstance();
    boxes.clear();
    app = std::make_unique<TestApp>();
    ASSERT_TRUE(app->InitInstance());
    EXPECT_FALSE(SawBox(told));
}

// The frame the window manager draws around the main window, title bar
// first, is on the screen: at the first start (no stored place) all of it;
// from a stored place whose client area starts at the screen's top (as the
// earlier starts stored it), the title bar comes down onto the screen.
TEST_F(Startup, TheMainWindowsFrameIsOnTheScreenAtTheFirstStartAndFromAPlaceStoredAtTheTop)
{
    if (testing_support::RanUnderWindowManager())
        return;
    using testing_support::SettleUntil;
    auto inside = [](const plat::Rect& r, const plat::Rect& area) {
        return r.left >= area.left && r.top >= area.top && r.right <= area.right && r.bottom <= area.bottom;
    };
    {
        SCOPED_TRACE("first start");
        ASSERT_TRUE(app->InitInstance());
        CMainFrameBase* frame = app->GetMainFrame();
        ASSERT_NE(frame, nullptr);
        const plat::Rect area = plat::ScreenWorkArea(frame);
        EXPECT_TRUE(SettleUntil(
            [&] { return plat::GetFrameMargins(*frame).top > 0 && inside(plat::GetFrameRect(*frame), area); }, testing_support::kEventLimitMs));
        const plat::Rect placed = plat::GetFrameRect(*frame);
        EXPECT_TRUE(inside(placed, area)) << placed.left << "," << placed.top << " " << placed.right << ","
                                          << placed.bottom;
        app->ExitInstance();
    }
    SetProfile("MainWinPos", "1 0 1 -1 -1 -1 -1 200 0 900 500");
    app = std::make_unique<TestApp>();
    ASSERT_TRUE(app->InitInstance());
    CMainFrameBase* frame = app->GetMainFrame();
    ASSERT_NE(frame, nullptr);
    const plat::Rect area = plat::ScreenWorkArea(frame);
    EXPECT_TRUE(SettleUntil(
        [&] {
            const plat::Rect r = plat::GetFrameRect(*frame);
            return plat::GetFrameMargins(*frame).top > 0 && r.top >= area.top;
        },
        testing_support::kEventLimitMs));
    const plat::Rect placed = plat::GetFrameRect(*frame);
    EXPECT_GE(placed.top, area.top);
    // Only moved down: the stored size and the place across are kept.
    EXPECT_EQ(frame->GetScreenRect().Width(), 700);
    EXPECT_EQ(frame->GetScreenRect().left, 200);
}

// A missing profile: the program says it uses its defaults, and does, in a
// new profile of its own.
TEST_F(Startup, AMissingProfileStartsWithDefaultsInANewOne)
{
    std::filesystem::remove(ProfileFile());
    ASSERT_TRUE(app->InitInstance());
    EXPECT_TRUE(SawBox(u"The profile file of the program was not found. The program uses its default settings."));
    EXPECT_FALSE(SawBox(u"The program defaults could not be loaded. Palisor ends."));
    EXPECT_NE(CDefaults::Get(), nullptr);
    EXPECT_NE(app->GetMainFrame(), nullptr);
    EXPECT_TRUE(std::filesystem::exists(ProfileFile()));
}

// A profile that does not read whole is said to be so and kept aside as it
// was, before anything writes a profile; the start goes on with the
// defaults in a new one. A random one, the shipped profile cut in half, the
// shipped profile followed by random bytes; and a profile far larger than
// any (200 MiB, 209 715 200 bytes), refused unread, its size said as the
// file manager says it.
TEST_F(Startup, ADamagedProfileIsKeptAsideAndTheUserIsTold)
{
    std::ifstream in(ProfileFile(), std::ios::binary);
    const std::string shipped((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    ASSERT_GT(shipped.size(), 40u);
    std::mt19937 random(141);
    std::string noise;
    for (int i = 0; i < 4000; ++i)
        noise += char(random() & 0xFF);
    struct Case {
        const char* name;
        std::string bytes;
        uint64_t size; // grown to this size with zero bytes (0: as it is)
        std::u16string told;
    };
    const std::u16string damaged = u"is damaged and was kept as";
    const Case cases[] = {
        {"random", std::string("\x7f\x45\x4c\x46\x02\x01\0\0garbage", 16), 0, damaged},
        {"cut in half", shipped.substr(0, shipped.size() / 2), 0, damaged},
        {"random bytes after it", shipped + noise, 0, damaged},
        {"200 MiB", shipped, uint64_t(200) << 20, u"is 209.7 MB, far larger than any profile can be; it was kept unread as"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(ProfileFile() + ".damaged");
        std::ofstream(ProfileFile(), std::ios::binary | std::ios::trunc) << c.bytes;
        if (c.size)
            std::filesystem::resize_file(ProfileFile(), c.size);
        boxes.clear();
        ASSERT_TRUE(app->InitInstance());
        bool told = false;
        for (const std::u16string& box : boxes)
            told = told || (box.find(c.told) != std::u16string::npos &&
                            box.find(CStr::FromUtf8(ProfileFile() + ".damaged").Text()) != std::u16string::npos);
        EXPECT_TRUE(told) << (boxes.empty() ? std::string() : CStr(boxes.front()).ToUtf8());
        EXPECT_NE(app->GetMainFrame(), nullptr);
        app->ExitInstance();
        ASSERT_TRUE(std::filesystem::exists(ProfileFile() + ".damaged"));
        if (c.size) {
            EXPECT_EQ(std::filesystem::file_size(ProfileFile() + ".damaged"), c.size);
        } else {
            std::ifstream kept(ProfileFile() + ".damaged", std::ios::binary);
            EXPECT_TRUE(std::string((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>()) == c.bytes)
                << "the damaged profile was not kept as it was";
        }
        EXPECT_TRUE(plat::IsUsableProfile(ProfileFile()));
        app = std::make_unique<TestApp>();
    }
}

// The bytes of a file ("" when it is missing).
std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The files "<profile>.damaged…" beside the profile, each with its bytes.
std::map<std::string, std::string> KeptDamagedProfiles(const std::string& profile)
{
    std::map<std::string, std::string> kept;
    const std::filesystem::path path(profile);
    for (const auto& entry : std::filesystem::directory_iterator(path.parent_path()))
        if (entry.path().filename().string().rfind(path.filename().string() + ".damaged", 0) == 0)
            kept[entry.path().filename().string()] = FileBytes(entry.path().string());
    return kept;
}

// A file's bytes cut at each line end before the given place, the empty
// file first.
std::vector<std::string> CutsBefore(const std::string& bytes, size_t place)
{
    std::vector<std::string> cuts{""};
    for (size_t end = bytes.find('\n'); end < place; end = bytes.find('\n', end + 1))
        cuts.push_back(bytes.substr(0, end + 1));
    return cuts;
}

// A start that read the profile whole keeps a copy of it. A profile cut at
// any line end before the unit's serial number (the empty file included),
// which reads as a shorter profile without the unit, is damaged: the copy
// takes its place, the user is told, and each damaged file is kept under a
// name of its own, which a later damage does not take.
TEST_F(Startup, AProfileCutBeforeItsUnitIsReplacedByTheCopyOfTheLastGoodStart)
{
    const std::string shipped = FileBytes(ProfileFile());
    const size_t serialLine = shipped.find("Serial=");
    ASSERT_NE(serialLine, std::string::npos);
    ASSERT_TRUE(app->InitInstance());
    EXPECT_TRUE(boxes.empty()) << CStr(boxes.front()).ToUtf8();
    EXPECT_EQ(FileBytes(ProfileFile() + ".last-good"), plat::WithEndMark(shipped));
    app->ExitInstance();

    const std::vector<std::string> cuts = CutsBefore(shipped, serialLine);
    ASSERT_EQ(cuts.size(), 11u);
    for (const std::string& cut : cuts) {
        SCOPED_TRACE(cut);
        const std::u16string told = StartOnProfile(cut);
        EXPECT_NE(told.find(u"is damaged and was kept as"), std::u16string::npos) << CStr(told).ToUtf8();
        EXPECT_NE(told.find(u"The profile of the last start that read it whole was put in its place."),
                  std::u16string::npos)
            << CStr(told).ToUtf8();
        // (the start adds its window's place to it)
        EXPECT_EQ(plat::GetPrivateProfileInt(u"private", u"Units", 0, ProfileFile()), 1);
        EXPECT_EQ(plat::GetPrivateProfileInt(u"private", u"CommTimeout", 0, ProfileFile()), 10);
        EXPECT_EQ(plat::GetPrivateProfileString(u"Unit 1", u"Serial", u"", 64, ProfileFile()), u"DEM7310");
        app->ExitInstance();
    }
    // Every damaged file kept as it was, each under its own name.
    std::multiset<std::string> kept;
    for (const auto& [file, bytes] : KeptDamagedProfiles(ProfileFile()))
        kept.insert(bytes);
    EXPECT_EQ(kept, std::multiset<std::string>(cuts.begin(), cuts.end()));
}

// Without a copy of a good start beside it, a profile cut at any line end
// before the end of its unit (the empty file included, and the cut after
// the unit's serial number, which loses only its model and reads line by
// line as a whole older profile) takes the unit back from the profile the
// installation ships: the unit count, its serial number and its model. The
// user is told so with the cut, and the cut file is kept as it was. A whole
// older profile (without the end mark the program writes), of this unit or
// of one the installation does not know, reads as it is, with no box.
TEST_F(Startup, AProfileCutBeforeTheEndOfItsUnitWithNoCopyTakesTheUnitOfTheInstallationsProfile)
{
    const std::string shipped = FileBytes(ProfileFile());
    ASSERT_FALSE(plat::EndsWithEndMark(shipped));
    const size_t modelLine = shipped.find("Model=");
    ASSERT_NE(modelLine, std::string::npos);
    ASSERT_EQ(shipped.find('\n', modelLine), shipped.size() - 1);
    const std::vector<std::string> cuts = CutsBefore(shipped, shipped.size() - 1);
    ASSERT_EQ(cuts.size(), 12u);
    ASSERT_EQ(cuts.back().substr(cuts.back().size() - 15), "Serial=DEM7310\n");
    auto noCopyNorKept = [this] {
        std::filesystem::remove(ProfileFile() + ".last-good");
        for (const auto& [file, bytes] : KeptDamagedProfiles(ProfileFile()))
            std::filesystem::remove(tmp.Path(file));
    };
    for (const std::string& cut : cuts) {
        SCOPED_TRACE(cut);
        noCopyNorKept();
        const std::u16string told = StartOnProfile(cut);
        EXPECT_NE(told.find(u"is damaged and was kept as"), std::u16string::npos) << CStr(told).ToUtf8();
        EXPECT_NE(told.find(u"The units it lost were taken from the profile the program was installed with."),
                  std::u16string::npos)
            << CStr(told).ToUtf8();
        EXPECT_EQ(plat::GetPrivateProfileInt(u"private", u"Units", 0, ProfileFile()), 1);
        EXPECT_EQ(plat::GetPrivateProfileString(u"Unit 1", u"Serial", u"", 64, ProfileFile()), u"DEM7310");
        EXPECT_EQ(plat::GetPrivateProfileString(u"Unit 1", u"Model", u"", 64, ProfileFile()), u"7310");
        const std::map<std::string, std::string> kept = KeptDamagedProfiles(ProfileFile());
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(kept.begin()->second, cut);
        app->ExitInstance();
    }
    // Whole older profiles: the installation's own, and one of another
    // unit, which names no model.
    const std::string otherUnit = shipped.substr(0, shipped.find("Serial=")) + "Serial=XYZ0042\n";
    for (const std::string& older : {shipped, otherUnit}) {
        SCOPED_TRACE(older);
        noCopyNorKept();
        std::ofstream(ProfileFile(), std::ios::binary | std::ios::trunc) << older;
        app = std::make_unique<TestApp>();
        boxes.clear();
        ASSERT_TRUE(app->InitInstance());
        EXPECT_TRUE(boxes.empty()) << CStr(boxes.front()).ToUtf8();
        EXPECT_TRUE(KeptDamagedProfiles(ProfileFile()).empty());
        app->ExitInstance();
        for (const plat::ProfileSection& section : plat::ProfileSections(older))
            for (const auto& [key, value] : section.keys)
                EXPECT_EQ(plat::GetPrivateProfileString(section.name, key, u"(missing)", 4096, ProfileFile()), value)
                    << CStr(section.name).ToUtf8() << " " << CStr(key).ToUtf8();
        EXPECT_EQ(plat::GetPrivateProfileString(u"Unit 1", u"Model", u"(missing)", 64, ProfileFile()),
                  older == shipped ? u"7310" : u"(missing)");
    }
}

// A profile as the program writes it, cut at any line end (after the
// unit's serial number too, where every line before the cut still reads as
// a whole shorter profile): the start puts the copy of the last good start
// in its place, whole, and the copy is never replaced by the cut one.
TEST_F(Startup, AProfileCutAtAnyLineEndIsReplacedByTheCopyOfTheLastGoodStart)
{
    // The profile as the program leaves it after a start and its end.
    ASSERT_TRUE(app->InitInstance());
    app->ExitInstance();
    app = std::make_unique<TestApp>();
    ASSERT_TRUE(app->InitInstance());
    EXPECT_TRUE(boxes.empty()) << CStr(boxes.front()).ToUtf8();
    app->ExitInstance();
    const std::string written = FileBytes(ProfileFile());
    app = std::make_unique<TestApp>();
    ASSERT_TRUE(app->InitInstance());
    EXPECT_TRUE(boxes.empty()) << CStr(boxes.front()).ToUtf8();
    app->ExitInstance();
    const std::string good = FileBytes(ProfileFile() + ".last-good");
    ASSERT_EQ(good, written);
    const size_t serial = good.find("Serial=DEM7310\n");
    ASSERT_NE(serial, std::string::npos);
    ASSERT_NE(good.find("Model=7310\n", serial), std::string::npos);
    const std::vector<plat::ProfileSection> whole = plat::ProfileSections(good);

    std::vector<size_t> cuts{0};
    for (size_t end = good.find('\n'); end + 1 < good.size(); end = good.find('\n', end + 1))
        cuts.push_back(end + 1);
    ASSERT_GT(cuts.size(), 20u);
    int afterSerial = 0;
    for (const size_t cut : cuts) {
        SCOPED_TRACE("cut after " + std::to_string(std::count(good.begin(), good.begin() + long(cut), '\n')) +
                     " lines");
        afterSerial += cut > serial;
        const std::string bytes = good.substr(0, cut);
        std::ofstream(ProfileFile(), std::ios::binary | std::ios::trunc) << bytes;
        app = std::make_unique<TestApp>();
        boxes.clear();
        ASSERT_TRUE(app->InitInstance());
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes.front().find(u"The profile of the last start that read it whole was put in its place."),
                  std::u16string::npos)
            << CStr(boxes.front()).ToUtf8();
        EXPECT_EQ(FileBytes(ProfileFile() + ".last-good"), good);
        // Every section and key of the whole profile, with its value.
        const std::vector<plat::ProfileSection> now = plat::ProfileSections(FileBytes(ProfileFile()));
        for (const plat::ProfileSection& section : whole)
            for (const auto& [key, value] : section.keys)
                EXPECT_EQ(plat::GetPrivateProfileString(section.name, key, u"(missing)", 4096, ProfileFile()), value)
                    << CStr(section.name).ToUtf8() << " " << CStr(key).ToUtf8();
        EXPECT_EQ(now.size(), whole.size());
        app->ExitInstance();
        EXPECT_EQ(FileBytes(ProfileFile() + ".last-good"), good);
        std::ofstream(ProfileFile(), std::ios::binary | std::ios::trunc) << good;
    }
    EXPECT_GT(afterSerial, 0);
    std::multiset<std::string> kept;
    for (const auto& [file, bytes] : KeptDamagedProfiles(ProfileFile()))
        kept.insert(bytes);
    std::multiset<std::string> cutOnes;
    for (const size_t cut : cuts)
        cutOnes.insert(good.substr(0, cut));
    EXPECT_EQ(kept, cutOnes);
}

// Without a copy of a good start, what reads whole of a damaged profile is
// kept, the unit first among it, and the user is told which lines were
// dropped: one wrong byte in a value loses that line, not the unit. A
// profile cut before its unit, or empty, is said to be damaged too. What
// the user was told of is not told again at the next start.
TEST_F(Startup, WithoutACopyADamagedProfileKeepsWhatReadsWholeAndSaysWhichLinesWereDropped)
{
    const std::string shipped = FileBytes(ProfileFile());
    std::string wrongByte = shipped;
    const size_t timeout = wrongByte.find("CommTimeout=10");
    ASSERT_NE(timeout, std::string::npos);
    wrongByte[timeout + 13] = '\x01';
    struct Case {
        const char* name;
        std::string bytes;
        std::u16string told;
        bool keepsUnit;
    };
    const Case cases[] = {
        {"one wrong byte in a value", wrongByte, u"these lines were dropped: 7.", true},
        {"cut before the unit's serial number", shipped.substr(0, shipped.find("Serial=")),
         u"it is empty, or it ends before the units it names.", false},
        {"empty", "", u"it is empty, or it ends before the units it names.", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(ProfileFile() + ".last-good");
        std::ofstream(ProfileFile(), std::ios::binary | std::ios::trunc) << c.bytes;
        app = std::make_unique<TestApp>();
        boxes.clear();
        ASSERT_TRUE(app->InitInstance());
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes.front().find(u"is damaged and was kept as"), std::u16string::npos);
        EXPECT_NE(boxes.front().find(c.told), std::u16string::npos) << CStr(boxes.front()).ToUtf8();
        const std::string now = FileBytes(ProfileFile());
        EXPECT_FALSE(now.empty());
        EXPECT_TRUE(plat::IsUsableProfile(ProfileFile()));
        if (c.keepsUnit) {
            EXPECT_EQ(plat::GetPrivateProfileInt(u"private", u"Units", 0, ProfileFile()), 1);
            EXPECT_EQ(plat::GetPrivateProfileString(u"Unit 1", u"Serial", u"", 64, ProfileFile()), u"DEM7310");
            EXPECT_EQ(now.find("CommTimeout"), std::string::npos);
        }
        app->ExitInstance();
        app = std::make_unique<TestApp>();
        boxes.clear();
        ASSERT_TRUE(app->InitInstance());
        EXPECT_TRUE(boxes.empty()) << CStr(boxes.front()).ToUtf8();
        app->ExitInstance();
    }
    std::multiset<std::string> kept;
    for (const auto& [file, bytes] : KeptDamagedProfiles(ProfileFile()))
        kept.insert(bytes);
    EXPECT_EQ(kept, (std::multiset<std::string>{cases[0].bytes, cases[1].bytes, cases[2].bytes}));
}

// The log cannot be written (here its file is a folder, as in a program
// folder without write access): the program says so and carries on.
TEST_F(Startup, ALogThatCannotBeOpenedDoesNotEndTheStart)
{
    std::filesystem::create_directory(tmp.Path(name + ".LOG"));
    CLogger::Get().Reset();
    ASSERT_TRUE(app->InitInstance());
    bool told = false;
    for (const std::u16string& box : boxes)
        told = told || box.find(u"Messages are not written to the log.") != std::u16string::npos;
    EXPECT_TRUE(told);
    EXPECT_NE(app->GetMainFrame(), nullptr);
}

TEST_F(Startup, ARejectedFileSubsystemLeavesOnlyMenuAndLock)
{
    app->rejectReports = true;
    EXPECT_FALSE(app->InitInstance());
    EXPECT_TRUE(SawBox(u"The file system of the program could not be set up. Palisor ends."));
    EXPECT_EQ(app->fileSubsystemsMade, 1);
    EXPECT_EQ(CDefaults::Get(), nullptr);
    EXPECT_EQ(CFileSubsystem::Get(), nullptr);
    EXPECT_NE(app->GetMenu(), nullptr);
    EXPECT_TRUE(app->HoldsInstanceLock());
    app->ExitInstance();
    EXPECT_EQ(app->GetMenu(), nullptr);
    EXPECT_FALSE(app->HoldsInstanceLock());
}

TEST_F(Startup, ARegistrationLeftUnsetEndsTheStartNamingIt)
{
    CRegistration<void()> forgotten("Forgotten::SetHook");
    EXPECT_FALSE(app->InitInstance());
    EXPECT_TRUE(SawBox(u"Palisor cannot start: not registered at start-up: Forgotten::SetHook."));
    EXPECT_THROW(forgotten(), std::logic_error);
    forgotten.Set([] {});
    EXPECT_EQ(UnsetRegistrations(), std::vector<std::string>());
}

TEST_F(Startup, SplashOnlyWhenTheProfileAsks)
{
    CPictureExDlg::ResetRunCount();
    ASSERT_TRUE(app->InitInstance());
    EXPECT_EQ(CPictureExDlg::RunCount(), 0);
    app->ExitInstance();
    SetProfile("ShowSplash", "1");
    TestApp again;
    ASSERT_TRUE(again.InitInstance());
    EXPECT_EQ(CPictureExDlg::RunCount(), 1);
    again.ExitInstance();
}

TEST_F(Startup, AnExceptionInTheLoopShows3034ReleasesTheLockAndExitsNonZero)
{
    ASSERT_TRUE(app->InitInstance());
    ASSERT_TRUE(app->HoldsInstanceLock());
    struct Thrower : plat::Window {
        intptr_t OnMessage(unsigned msg, uintptr_t, intptr_t) override
        {
            if (msg == 4000)
                throw std::runtime_error("broken handler");
            return 0;
        }
    } thrower;
    ASSERT_TRUE(thrower.CreateTopLevel(u"t", {0, 0, 10, 10}));
    thrower.Post(4000);
    const int code = app->Run();
    EXPECT_NE(code, 0);
    EXPECT_TRUE(SawBox(u"An unexpected error ended Palisor."));
    EXPECT_FALSE(app->HoldsInstanceLock());
    // The main window never closed: the end of the program takes the unit
    // whose start was under way, so that no start-up is left behind.
    EXPECT_EQ(app->ExitInstance(), 0);
    app.reset();
    EXPECT_TRUE(CInstInit7310::Units().empty());
}

TEST_F(Startup, IdleQueuesRunFromTheSecondIdleCall)
{
    ASSERT_TRUE(app->InitInstance());
    IdleTaskQueue queue(1);
    int ran = 0;
    queue.Add([&] { ++ran; });
    EXPECT_TRUE(app->OnIdle(0));
    EXPECT_TRUE(app->OnIdle(1));
    EXPECT_EQ(ran, 0);
    EXPECT_TRUE(app->OnIdle(2));
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(app->OnIdle(3)); // passes the emptied slot
    EXPECT_FALSE(app->OnIdle(4)); // nothing left
}

TEST_F(Startup, CloseSavesUnitsAndPlacementThenShutDownTakesAllDown)
{
    ASSERT_TRUE(app->InitInstance());
    GetBaseUnits().SetCurrentUnit(GasPressure_T::Instance(), GetBaseUnits().GetCurrentUnit(GasPressure_T::Instance()));
    CMainFrameBase* frame = app->GetMainFrame();
    frame->Move({10, 20, 810, 620});
    ASSERT_TRUE(frame->OnClose());
    CIniFile ini(CFileSpec(CStr::FromUtf8(ProfileFile())));
    CStr placement;
    ini.GetString(CStr(u"private"), CStr(u"MainWinPos"), placement, 96, CStr());
    EXPECT_FALSE(placement.IsEmpty());
    EXPECT_EQ(app->ExitInstance(), 0);
    EXPECT_TRUE(GetInstrumentManager(0)->IsShutDown());
    EXPECT_EQ(CDefaults::Get(), nullptr);
    EXPECT_EQ(CFileSubsystem::Get(), nullptr);
    EXPECT_EQ(GetAppMenu(), nullptr);
    EXPECT_FALSE(app->HoldsInstanceLock());
    app.reset();
}

TEST_F(Startup, ALeftoverRestartEntryIsRemovedAtStart)
{
    ASSERT_TRUE(plat::WriteAutostartEntry(name, ProgramFile()));
    ASSERT_TRUE(app->InitInstance());
    EXPECT_FALSE(plat::HasAutostartEntry(name));
}

using testing_support::ChildChecks;
using testing_support::IsObjectLoaded;

// Start-up reads some hundred keys of its profile.
constexpr uint64_t kMostProfileParsesAtStart = 40;


// A script-defined report's script with no report data.
struct Script : CUDRScript {
    explicit Script(const char* text) : CUDRScript(nullptr, CStr(), CStr::FromUtf8(text)) {}
    CStr GetDataType() override { return CStr(u"Chemisorption"); }
    bool FillParameters(PyObject*) override { return true; }
};

// The script worker and its interpreter are no part of start-up: the program
// starts without them, without even the interpreter's library loaded, and the
// first script's request starts the worker on the system interpreter (the
// program folder has none); the first script runs, numpy included. In a
// process of its own (the test program again, running this test only), where
// nothing has asked for the worker before.
TEST_F(Startup, TheScriptWorkerStartsOnFirstUseOnTheSystemInterpreterWhenTheProgramFolderHasNone)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ChildChecks check;
            check(app->InitInstance(), "the program did not start");
            // Set once by the first main frame of the process: its program folder's "python".
            check(GetPythonHome().Text().ends_with(u"/python/"), "the interpreter home is not the program's");
            check(!IsPyManagerStarted(), "start-up started the script worker");
            check(!IsPythonLibraryLoaded() && !IsObjectLoaded("libpython"),
                  "start-up loaded the interpreter's library");
            check(!IsObjectLoaded("numpy"), "start-up loaded numpy");
            check(GetPyManager().WaitUntilSettled(), "the worker did not get ready on first use");
            check(IsPyManagerStarted(), "the worker does not say it started");
            check(IsPythonLibraryLoaded() && IsObjectLoaded(PythonLibraryFile().c_str()),
                  "the interpreter's library was not loaded on first use");
            check(FindPythonInstallation(GetPythonHome()).system, "the system interpreter was not taken");
            check(IsPythonAvailable(), "scripts are not available");
            // A script runs, and numpy's extension modules find the
            // interpreter's entry points in the library loaded on first use.
            auto job = std::make_shared<Script>(
                "import numpy\nif int(numpy.arange(10).sum()) != 45:\n    raise RuntimeError('wrong sum')\n");
            check(SubmitAndWait(job), "the script did not run");
            check(job->GetErrorText().IsEmpty(), "the script failed");
            check(IsObjectLoaded("numpy"), "the script did not load numpy");
            check.End();
        },
        ::testing::ExitedWithCode(0), "");
}

// The program started from a folder on a full disk: its profile and the demo
// unit's firmware are there, but no log, no copy of the profile and no file
// of the unit can be made. That is told in one box, and the program starts
// to its main window and its demo unit all the same.
TEST_F(Startup, AProgramFolderOnAFullDiskIsToldInOneBoxAndTheProgramStarts)
{
    const std::string disk = tmp.Path("disk");
    std::filesystem::create_directories(disk);
    if (!testing_support::CanMountSmallFileSystem(disk, "1m"))
        GTEST_SKIP() << "this process may not mount a file system (no right to mount)";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ChildChecks check;
            std::filesystem::create_directories(disk);
            check(testing_support::MountSmallFileSystem(disk, "1m"), "no small file system of its own");
            const std::string program = disk + "/" + name;
            std::filesystem::copy_file(ProfileFile(), program + ".INI");
            ProvideDemoFirmware(disk + "/Hardware");
            check(testing_support::FillFileSystem(disk + "/filler"), "the file system did not fill up");
            plat::SetProgramPathForTesting(program);
            CProgramSettings::Get().SetProgramFile(CFileSpec(CStr::FromUtf8(program)));
            FakeClock clock;
            bool started = false;
            try {
                started = app->InitInstance();
                plat::Application::ProcessPending();
                check(started && WaitForDemoUnit(clock) != nullptr, "the demo unit did not start");
            } catch (const std::exception& e) {
                check(false, e.what());
            }
            check(started && app->GetMainFrame() && app->GetMainFrame()->IsVisible(), "no main window");
            for (const std::u16string& box : boxes)
                std::fprintf(stderr, "box: %s\n", CStr(box).ToUtf8().c_str());
            check(boxes.size() == 1, "not one box");
            check(!boxes.empty() && boxes[0].find(u"(error 28)") != std::u16string::npos,
                  "the box does not give the full disk's error");
            if (started)
                app->GetMainFrame()->OnClose();
            plat::Application::ProcessPending();
            app->ExitInstance();
            app.reset();
            testing_support::LeaveSmallFileSystem(disk, tmp.Path(""));
            check.End();
        },
        ::testing::ExitedWithCode(0), "");
}

// Start-up reads its profile key by key but takes the file apart only when
// it is new or has changed (here the profile is made and written during the
// start, so a few times), and it parses only the resource statements whose
// ids the start looks up. In a process of its own, where nothing was read or
// looked up before.
TEST_F(Startup, ReadsItsProfileFromMemoryAndParsesOnlyTheResourceTextsItNeeds)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ChildChecks check;
            const uint64_t parsedBefore = plat::ProfileFilesParsed();
            check(app->InitInstance(), "the program did not start");
            const uint64_t parsed = plat::ProfileFilesParsed() - parsedBefore;
            std::fprintf(stderr, "profile files parsed: %llu\n", static_cast<unsigned long long>(parsed));
            check(parsed > 0 && parsed <= kMostProfileParsesAtStart, "the profile was taken apart for each read");
            std::size_t statements = 0;
            std::size_t parsedStatements = 0;
            for (const auto& f : plat::res::EmbeddedFiles()) {
                const std::string_view name = f.name;
                if (!name.ends_with(".rc"))
                    continue;
                const plat::res::TextParsing parsing = plat::res::ParsedStatements(name);
                std::fprintf(stderr, "%s: %zu of %zu statements parsed\n", f.name, parsing.parsed, parsing.statements);
                statements += parsing.statements;
                parsedStatements += parsing.parsed;
            }
            const plat::res::TextParsing app = plat::res::ParsedStatements("palisor/app.rc");
            check(app.parsed > 0, "the main window's texts were not parsed");
            check(app.parsed < app.statements, "the main window's resource text was parsed whole");
            check(plat::res::ParsedStatements("palisor/servicetests.rc").parsed == 0,
                  "the service tests' texts were parsed");
            check(parsedStatements * 4 < statements, "a quarter or more of the resource statements were parsed at start-up");
            check.End();
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(Startup, AProgramWhoseOwnPythonLacksScipyRefusesScriptsAtOnce)
{
    // The interpreter home is taken from the first main frame of a process,
    // so this program runs in a process of its own: the test program again,
    // running this test only.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::filesystem::create_directories(tmp.Path("python/Lib/site-packages/numpy"));
    EXPECT_EXIT(
        {
            ChildChecks check;
            check(app->InitInstance(), "the program did not start");
            check(!FindPythonInstallation(GetPythonHome()).system, "the program's own interpreter was not taken");
            check(!IsPythonAvailable(), "scripts are available without scipy");
            auto job = std::make_shared<Script>("raise RuntimeError('ran')");
            check(!SubmitAndWait(job), "a script was submitted");
            check(job->GetErrorText() == CStr(1770), "the script was not refused with text 1770");
            check(!CStr(1770).IsEmpty(), "text 1770 is missing");
            check.End();
        },
        ::testing::ExitedWithCode(0), "");
}

// Without the interpreter's library the program still starts, and the first
// script fails with text 1770 (the engine is not available) and the loader's
// reason on standard error, instead of ending the program.
TEST_F(Startup, AMissingInterpreterLibraryFailsTheFirstScriptWithText1770)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ChildChecks check;
            SetPythonLibraryFileForTesting("libpython-absent.so.1.0");
            check(app->InitInstance(), "the program did not start");
            check(IsPythonAvailable(), "the system's numpy and scipy are missing");
            auto job = std::make_shared<Script>("x = 1\n");
            SubmitAndWait(job);
            check(job->GetErrorText() == CStr(1770), "the script was not refused with text 1770");
            check(GetPyManager().GetEngineState() == CPyManager::EEngine::Failed, "the engine did not fail");
            check(!IsPythonLibraryLoaded(), "the library says it is loaded");
            check(PythonLibraryError().find("libpython-absent.so.1.0") != std::string::npos,
                  "the loader's message does not name the library");
            auto second = std::make_shared<Script>("x = 2\n");
            SubmitAndWait(second);
            check(second->GetErrorText() == CStr(1770), "a later script was not refused");
            check.End();
        },
        ::testing::ExitedWithCode(0), "The script engine is not available: .*libpython-absent\\.so\\.1\\.0");
}

TEST(AboutBox, TheBuildIdentifierIsShownAsText)
{
    EXPECT_EQ(CAboutDlg::VersionLine(CStr(u"1.1.0.0")), CStr(u"1.1.0.0  (d0ba13d)"));
}

} // namespace

namespace {

// Ends a stuck loop so that a test fails instead of hanging.
struct LoopGuard : plat::Window {
    LoopGuard()
    {
        CreateTopLevel(u"guard", {0, 0, 10, 10});
        SetTimer(1, 10000);
    }
    void OnTimer(int) override { plat::Application::Instance()->Quit(99); }
    bool OnClose() override { return false; }
};

TEST_F(Startup, ExitFromTheMenuSavesUnitsAndPlacementForTheNextStart)
{
    ASSERT_TRUE(app->InitInstance());
    const uint16_t before = GetBaseUnits().GetCurrentUnit(GasPressure_T::Instance());
    const uint16_t chosen = before == 32 ? 35 : 32;
    GetBaseUnits().SetCurrentUnit(GasPressure_T::Instance(), chosen);
    // (a place within the screen: a window is never made larger than the screen)
    app->GetMainFrame()->Move({30, 40, 730, 540});
    {
        LoopGuard guard;
        guard.Show(false);
        app->GetMainFrame()->PostCommand(plat::MainFrame::CmdAppExit);
        // The loop ends when the main window has closed (the guard is hidden).
        plat::Application::Instance()->SetIdleHandler(nullptr);
        const int code = app->Run();
        EXPECT_EQ(code, 0);
        guard.KillTimer(1);
    }
    EXPECT_EQ(app->ExitInstance(), 0);
    EXPECT_EQ(CloseUnitsCount(), 1);

    GetBaseUnits().SetCurrentUnit(GasPressure_T::Instance(), before);
    TestApp next;
    ASSERT_TRUE(next.InitInstance());
    EXPECT_EQ(GetBaseUnits().GetCurrentUnit(GasPressure_T::Instance()), chosen);
    EXPECT_EQ(next.GetMainFrame()->GetRect().Width(), 700);
    EXPECT_EQ(next.GetMainFrame()->GetRect().Height(), 500);
    next.ExitInstance();
    GetBaseUnits().SetCurrentUnit(GasPressure_T::Instance(), before);
}

} // namespace

namespace {

// A sample document whose window is a plain MDI child.
TEST_F(Startup, NewSampleMakesAChemisorptionSampleFromTheDefaultSettings)
{
    ASSERT_TRUE(app->InitInstance());
    auto* defaults = dynamic_cast<CChemStatDefaultSample*>(CFileSubsystem::Get()->GetDefaultDocument(501));
    ASSERT_NE(defaults, nullptr);
    defaults->GetInfo()->SetComment(CStr(u"from the defaults"));
    defaults->GetInfo()->GetMetalTable().GetRow(3).SetPercentOfSample(2.5);
    defaults->GetConditions()->SetName(CStr(u"Default conditions"));
    ASSERT_TRUE(defaults->WriteTo(CFileSpec()));

    // The creator registered at start makes the sample of a new file.
    const CFileSpec file(CStr::FromUtf8(tmp.Path("data/Made.SMP")));
    std::unique_ptr<CCoordSubset> made(CreateSubsetById(501, file, 4, true));
    auto* sample = dynamic_cast<CChemStatSample*>(made.get());
    ASSERT_NE(sample, nullptr);
    EXPECT_EQ(dynamic_cast<CChemStatDefaultSample*>(sample), nullptr);
    EXPECT_TRUE(sample->IsOpen());
    EXPECT_EQ(sample->GetStatus(), CSampleBase::StatusNoData);
    EXPECT_EQ(sample->GetInfo()->GetComment().Text(), u"from the defaults");
    EXPECT_EQ(sample->GetInfo()->GetMetalTable().GetRow(3).GetPercentOfSample().GetValue(), 2.5);
    EXPECT_EQ(sample->GetConditions()->GetName().Text(), u"Default conditions");
    made.reset();

    // The other documents of the family, each on a file of its own.
    struct Kind {
        uint16_t id;
        const char* file;
        std::function<bool(CCoordSubset*)> isKind;
    };
    const Kind kinds[] = {
        {341, "data/m.MTH", [](CCoordSubset* s) { return dynamic_cast<CChemStatMethod*>(s) != nullptr; }},
        {725, "data/d.DEG", [](CCoordSubset* s) { return dynamic_cast<CDegasCond*>(s) != nullptr; }},
        {502, "data/c.ANC", [](CCoordSubset* s) { return dynamic_cast<CAnalysisConditions*>(s) != nullptr; }},
        {320, "data/g.ADP", [](CCoordSubset* s) { return dynamic_cast<CAdsorptiveDataSubset*>(s) != nullptr; }},
        {503, "data/r.RPO", [](CCoordSubset* s) { return dynamic_cast<CChemStatReportOptions*>(s) != nullptr; }},
    };
    for (const Kind& k : kinds) {
        std::unique_ptr<CCoordSubset> other(CreateSubsetById(k.id, CFileSpec(CStr::FromUtf8(tmp.Path(k.file))), 4, true));
        EXPECT_TRUE(k.isKind(other.get())) << k.id;
        EXPECT_TRUE(other && other->IsOpen()) << k.id;
    }

    // File > New sample makes one on the next free name, shown in its basic
    // form and not written until it is saved.
    boxes.clear();
    if (!CFileSubsystem::Get()->AlwaysOpenEditView())
        app->GetMenu()->FireEvent(app->GetMainFrame(), EventMenuCommand, 1102);
    app->GetMainFrame()->OnCommand(1293, 0, nullptr);
    const CStr newFile = CStr::FromUtf8(tmp.Path("data/Sample-1.SMP"));
    EXPECT_FALSE(SawBox(u"No window could be opened for " + newFile.Text() + u"."));
    CContainer* shown = nullptr;
    for (CContainer* c : app->GetMainFrame()->DocumentWindows())
        if (dynamic_cast<CChemStatSample*>(c->GetSubset()))
            shown = c;
    ASSERT_NE(shown, nullptr);
    EXPECT_NE(dynamic_cast<CChemStatBasicSampleEditor*>(shown->GetCurrentView()), nullptr);
    EXPECT_FALSE(std::filesystem::exists(tmp.Path("data/Sample-1.SMP")));
    // Its full view opens the information page in the same frame, on the new sample's information.
    auto* newSample = dynamic_cast<CChemStatSample*>(shown->GetSubset());
    // (The answer waits for the degas conditions' page of the full view; the
    // information page comes before it.)
    shown->SetViewMode(1);
    plat::Application::ProcessPending();
    CChemStatSampleInfoEditor* infoPage = nullptr;
    for (Editor* page : shown->Pages())
        if (auto* p = dynamic_cast<CChemStatSampleInfoEditor*>(page))
            infoPage = p;
    ASSERT_NE(infoPage, nullptr);
    EXPECT_EQ(infoPage->GetInformation(), newSample->GetInfo());
    EXPECT_EQ(infoPage->GetContainer(), shown);
    auto* firstAnswer = dynamic_cast<CMMTextEditField*>(infoPage->FindField(1012));
    ASSERT_NE(firstAnswer, nullptr);
    firstAnswer->plat::Edit::SetText(u"Pt on alumina");
    EXPECT_EQ(firstAnswer->CommitChange(), 1);
    EXPECT_EQ(newSample->GetInfo()->GetDescriptionAt(1).Text(), u"Pt on alumina");
    // Closed without saving.
    plat::SetMessageBoxHook([](const plat::MessageBoxRequest&) { return plat::MsgAnswer::No; });
    shown->Close();
    plat::Application::ProcessPending();
    EXPECT_FALSE(std::filesystem::exists(tmp.Path("data/Sample-1.SMP")));
}

TEST_F(Startup, ANewChemisorptionSampleOpensOnTheIsothermReportsInteractiveEditor)
{
    ASSERT_TRUE(app->InitInstance());
    if (CFileSubsystem::Get()->AlwaysOpenEditView())
        app->GetMenu()->FireEvent(app->GetMainFrame(), EventMenuCommand, 1102);
    ASSERT_FALSE(CFileSubsystem::Get()->AlwaysOpenEditView());
    app->GetMainFrame()->OnCommand(1293, 0, nullptr);
    plat::Application::ProcessPending();
    CContainer* shown = nullptr;
    for (CContainer* c : app->GetMainFrame()->DocumentWindows())
        if (dynamic_cast<CChemStatSample*>(c->GetSubset()))
            shown = c;
    ASSERT_NE(shown, nullptr);
    // The first report view: the isotherm report's interactive editor on the
    // new sample's collected data, with both isotherm graphs.
    auto* editor = dynamic_cast<CChemiIsothermInteractiveEditor*>(shown->GetCurrentView());
    ASSERT_NE(editor, nullptr);
    auto* sample = dynamic_cast<CChemStatSample*>(shown->GetSubset());
    EXPECT_EQ(editor->GetSample(), sample);
    EXPECT_EQ(editor->GetCollectedData(), sample->GetData());
    for (int g : {0, 1}) {
        ASSERT_NE(editor->GetEditorGraphWindow(g), nullptr);
        EXPECT_TRUE(editor->GetEditorGraphWindow(g)->IsCreated()) << g;
    }
    plat::SetMessageBoxHook([](const plat::MessageBoxRequest&) { return plat::MsgAnswer::No; });
    shown->Close();
    plat::Application::ProcessPending();
}

TEST_F(Startup, ANewChemisorptionSampleHoldsDegasConditionsWrittenAsVersion7)
{
    ASSERT_TRUE(app->InitInstance());
    if (!CFileSubsystem::Get()->AlwaysOpenEditView())
        app->GetMenu()->FireEvent(app->GetMainFrame(), EventMenuCommand, 1102);
    app->GetMainFrame()->OnCommand(1293, 0, nullptr);
    CContainer* shown = nullptr;
    for (CContainer* c : app->GetMainFrame()->DocumentWindows())
        if (dynamic_cast<CChemStatSample*>(c->GetSubset()))
            shown = c;
    ASSERT_NE(shown, nullptr);
    auto* sample = dynamic_cast<CChemStatSample*>(shown->GetSubset());
    auto& degas = static_cast<CDegasCond&>(*sample->GetDegasConditions());
    degas.SetDefaults();
    degas.m_description = CStr(u"250 C overnight");
    degas.m_evacTime = DQDEvacTime(720);
    ASSERT_TRUE(sample->WriteTo(CFileSpec()));
    const CFileSpec file = sample->GetFileSpec();
    plat::SetMessageBoxHook([](const plat::MessageBoxRequest&) { return plat::MsgAnswer::No; });
    shown->Close();
    plat::Application::ProcessPending();

    // The sample file's degas block, read on its own: version 7, as written.
    CDegasCond stored(CFileManager::GetApp(), file, 3);
    ASSERT_TRUE(stored.IsOpen());
    EXPECT_EQ(stored.GetStoredVersion(), CDegasCond::CurrentVersion);
    EXPECT_EQ(stored.GetName().Text(), u"250 C overnight");
    EXPECT_DOUBLE_EQ(stored.m_evacTime.GetValue(), 720.0);
    EXPECT_EQ(stored.GetStepTable().GetCount(), 1);
}

TEST_F(Startup, TheGasPickerOfANewChemisorptionSamplesConditionsListsTheAdsorptiveFilesByName)
{
    ASSERT_TRUE(app->InitInstance());
    // The library a fresh installation holds, in the program's adsorptive folder.
    const CStr folder = GetAdsorptiveDirectoryInfo().folder.GetFolderPath();
    ASSERT_FALSE(folder.IsEmpty());
    ASSERT_EQ(WriteAdsorptiveLibrary(folder), 9u);
    // An adsorptive file opens as a gas-adsorption adsorptive.
    CFileSpec argon;
    argon.SetFolder(folder);
    argon.SetFileName(CStr(u"AR.ADP"));
    std::unique_ptr<CCoordSubset> opened(CreateSubsetById(320, argon, 3, false));
    ASSERT_NE(dynamic_cast<CGasAdsAdsorptiveData*>(opened.get()), nullptr);
    EXPECT_EQ(opened->GetName().Text(), u"Argon");
    opened.reset();

    CAnalysisConditions conditions(CFileManager::GetApp(), CFileSpec(CStr::FromUtf8(tmp.Path("data/Sample-1.SMP"))), 4);
    ASSERT_TRUE(conditions.IsOpen());
    CTerminationEditor page(CTerminationEditor::TemplateId, nullptr, conditions.GetTermination(), &conditions);
    auto* picker = dynamic_cast<CLocalAdsorptiveCombo*>(page.FindField(12661));
    ASSERT_NE(picker, nullptr);
    std::vector<std::u16string> listed;
    for (int i = 1; i < picker->GetCount(); ++i)  // after the current text
        if (int32_t(picker->GetItemData(i)) > 0)
            listed.push_back(picker->GetItemText(i).Text());
    EXPECT_EQ(listed, (std::vector<std::u16string>{u"Argon", u"Carbon Monoxide", u"Carbon Dioxide", u"Hydrogen",
                                                   u"10% Hydrogen in Argon", u"Helium", u"Krypton", u"Nitrogen",
                                                   u"Oxygen"}));
}

TEST_F(Startup, GasAdsorptionConditionsFilesOpenAndDescribeThemselvesAfterStartUp)
{
    ASSERT_TRUE(app->InitInstance());
    // The creator of subset 302 makes the conditions of an "*.ANC" file.
    const CFileSpec file(CStr::FromUtf8(tmp.Path("data/g.ANC")));
    std::unique_ptr<CCoordSubset> made(CreateSubsetById(CGasAdsAnalysisCond::SubsetId, file, 4, true));
    auto* conditions = dynamic_cast<CGasAdsAnalysisCond*>(made.get());
    ASSERT_NE(conditions, nullptr);
    EXPECT_TRUE(conditions->IsOpen());
    conditions->SetName(CStr(u"Nitrogen at 77 K"));
    ASSERT_TRUE(conditions->WriteTo(CFileSpec()));
    made.reset();
    std::unique_ptr<CCoordSubset> again(CreateSubsetById(CGasAdsAnalysisCond::SubsetId, file, 4, true));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetName().Text(), u"Nitrogen at 77 K");
    // Their member descriptions are registered for the sample log.
    const NMeta::STypeValue tree = NMeta::DescribeObject(again.get());
    EXPECT_EQ(NMeta::CallLabel(NMeta::FindMetaType(typeid(CGasAdsAnalysisCond)).label).Text(), CStr(3436).Text());
    EXPECT_EQ(tree.members.size() + tree.nested.size(), 16u);
}

TEST_F(Startup, GasAdsorptionTubeAndReportOptionFilesOpenAndTheCollectedPartsAreDescribedAfterStartUp)
{
    ASSERT_TRUE(app->InitInstance());
    // The creator of subset 1021 makes the tube of a "*.STB" file.
    const CFileSpec file(CStr::FromUtf8(tmp.Path("data/t.STB")));
    std::unique_ptr<CCoordSubset> made(CreateSubsetById(CSampleTube::SubsetId, file, 4, true));
    auto* tube = dynamic_cast<CSampleTube*>(made.get());
    ASSERT_NE(tube, nullptr);
    ASSERT_TRUE(tube->IsOpen());
    tube->SetName(CStr(u"Long stem"));
    tube->GetData().stemSize = 2;
    ASSERT_TRUE(tube->WriteTo(CFileSpec()));
    made.reset();
    std::unique_ptr<CCoordSubset> again(CreateSubsetById(CSampleTube::SubsetId, file, 4, true));
    ASSERT_NE(dynamic_cast<CSampleTube*>(again.get()), nullptr);
    EXPECT_EQ(again->GetName().Text(), u"Long stem");
    EXPECT_EQ(dynamic_cast<CSampleTube*>(again.get())->GetData().stemSize, 2);
    EXPECT_EQ(again->GetRootFile()->GetAttributeText(2).Text(), u"SampTube");
    again.reset();
    // The creator of subset 304 makes gas-adsorption report options.
    const CFileSpec options(CStr::FromUtf8(tmp.Path("data/g.RPO")));
    std::unique_ptr<CCoordSubset> report(CreateSubsetById(CReportOptionsSubset::SubsetId, options, 4, true));
    auto* gasOptions = dynamic_cast<CGasAdsReportOpt*>(report.get());
    ASSERT_NE(gasOptions, nullptr);
    ASSERT_TRUE(gasOptions->SetInsideDiameterOfTube(6.0));
    ASSERT_TRUE(gasOptions->WriteTo(CFileSpec()));
    report.reset();
    std::unique_ptr<CCoordSubset> reopened(CreateSubsetById(CReportOptionsSubset::SubsetId, options, 4, true));
    ASSERT_NE(dynamic_cast<CGasAdsReportOpt*>(reopened.get()), nullptr);
    EXPECT_EQ(dynamic_cast<CGasAdsReportOpt*>(reopened.get())->GetInsideDiameterOfTube(), 6.0);
    EXPECT_EQ(reopened->GetRootFile()->GetAttributeText(2).Text(), u"ROpts");
    // The descriptions of the tube, the collected parts and the options.
    EXPECT_EQ(NMeta::CallLabel(NMeta::FindMetaType(typeid(CSampleTubeData)).label).Text(), CStr(8650).Text());
    EXPECT_EQ(NMeta::CallLabel(NMeta::FindMetaType(typeid(CGasCollPoAndT)).label).Text(), CStr(8680).Text());
    EXPECT_EQ(NMeta::CallLabel(NMeta::FindMetaType(typeid(CGasCollFreespace)).label).Text(), CStr(8692).Text());
    EXPECT_EQ(NMeta::CallLabel(NMeta::FindMetaType(typeid(CGasAdsReportOpt)).label).Text(), CStr(3437).Text());
}

} // namespace

// A damaged state file of the demo unit is told once, not by every part of
// the unit that keeps its state in it nor by the look that finds it damaged,
// in one box and one entry of the message log; it is kept aside as it was,
// and the unit starts without its saved state. Damaged: bytes that are no
// container at all, a container whose directory block is not one (error
// 1003), and one of the program's own whose blocks after its header were
// overwritten.
TEST_F(Startup, ADamagedStateFileIsToldOnceAndKeptAside)
{
    FakeClock clock;
    ProvideDemoFirmware(tmp.Path("Hardware"));
    CProgramSettings::Get().SetProgramFile(CFileSpec(CStr::FromUtf8(ProgramFile())));
    // The state file a start of the program writes.
    ASSERT_TRUE(app->InitInstance());
    plat::Application::ProcessPending();
    ASSERT_NE(WaitForDemoUnit(clock), nullptr);
    // (the first saves of the new file ask nothing, whatever second each
    // write falls into)
    for (const std::u16string& box : boxes)
        EXPECT_EQ(box.find(u"DEM7310.sst"), std::u16string::npos) << CStr(box).ToUtf8();
    app->ExitInstance();
    app.reset();
    ResetInstrumentManagersForTesting();
    CBaseApp::ResetPathsForTesting();
    const std::string written = FileBytes(tmp.Path("Hardware/DEM7310.sst"));
    ASSERT_GT(written.size(), 1000u);
    std::string noise(20000, '\0'), blocks = written;
    for (size_t i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 7919 + 13) & 0xFF);
    for (size_t i = 200; i < blocks.size(); i += 3)
        blocks[i] = char(i * 7);
    std::ostringstream container;
    SFileHeader header;
    header.dirOffset = 32;
    header.dirLength = 64;
    header.Write(container);
    container << std::string(64, '\x5a');
    struct Case {
        const char* what;
        std::string bytes;
        const char16_t* told;
    } cases[] = {
        {"no container", noise, u"DEM7310.sst could not be used (error"},
        {"a directory that is none", container.str(), u"DEM7310.sst could not be used (error 1003)"},
        {"blocks overwritten", blocks, u"DEM7310.sst could not be used (error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(tmp.Path("Hardware/DEM7310.sst.damaged"));
        std::ofstream(tmp.Path("Hardware/DEM7310.sst"), std::ios::binary) << c.bytes;
        boxes.clear();
        const size_t loggedBefore = LogCount(c.told);
        app = std::make_unique<TestApp>();
        CProgramSettings::Get().SetProgramFile(CFileSpec(CStr::FromUtf8(ProgramFile())));
        ASSERT_TRUE(app->InitInstance());
        plat::Application::ProcessPending();
        ASSERT_NE(WaitForDemoUnit(clock), nullptr);
        size_t told = 0, damaged = 0;
        for (const std::u16string& box : boxes) {
            told += box.find(c.told) != std::u16string::npos ? 1 : 0;
            damaged += box.find(u"DEM7310.sst") != std::u16string::npos ? 1 : 0;
        }
        std::string shown;
        for (const std::u16string& box : boxes)
            shown += CStr(box).ToUtf8() + "\n";
        EXPECT_EQ(told, 1u) << shown;
        EXPECT_EQ(damaged, 1u) << shown;
        EXPECT_EQ(LogCount(c.told) - loggedBefore, 1u);
        EXPECT_EQ(FileBytes(tmp.Path("Hardware/DEM7310.sst.damaged")), c.bytes);
        EXPECT_TRUE(app->GetMainFrame()->OnClose());
        plat::Application::ProcessPending();
        app->ExitInstance();
        app.reset();
        ResetInstrumentManagersForTesting();
        CBaseApp::ResetPathsForTesting();
    }
}

// The demo unit as the program starts it: its status window follows the
// unit's status through the status fan-out, and its degas accessory is
// identified and polled over channel 4.
TEST_F(Startup, TheDemoUnitsStatusWindowAndAccessoryFollowTheDemoUnit)
{
    FakeClock clock;
    ProvideDemoFirmware(tmp.Path("Hardware"));
    CProgramSettings::Get().SetProgramFile(CFileSpec(CStr::FromUtf8(ProgramFile())));
    ASSERT_TRUE(app->InitInstance());
    plat::Application::ProcessPending();
    CInstInit7310* unit = WaitForDemoUnit(clock);
    ASSERT_NE(unit, nullptr);
    auto* demo = dynamic_cast<CDemoPhysical7310*>(unit->GetPhysical());
    ASSERT_NE(demo, nullptr);
    auto* system = dynamic_cast<CInstrumentSystem7310*>(unit->GetSystem());
    ASSERT_NE(system, nullptr);

    // The status window's view.
    const CStr title(wformat(CStr(2571)) % unit->GetUnitName());
    CStatusView* view = nullptr;
    for (plat::MdiChild* child : app->GetMainFrame()->ChildrenInZOrder())
        if (child->Caption() == title.Text())
            if (auto* frame = dynamic_cast<CInstrumentSimpleFrame*>(child))
                view = dynamic_cast<CStatusView*>(frame->GetMainView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->CStatusSnk::GetSource(), unit->GetUnit()->GetStatusSource());
    // The demo unit's gas (code 1) shows at once.
    EXPECT_EQ(view->GetPortData(0).gasText.ToUtf8(), CStr(8235).ToUtf8());

    // The demo unit runs: the next polls bring its state into the view.
    demo->GetManual()->SetRunState(3);
    demo->GetManual()->SetCounters(4, 9);
    demo->GetManual()->SetTime(125);
    ASSERT_TRUE(RunUntil(clock, [view] { return view->GetPortData(0).phase == 5; }, 50));
    ASSERT_TRUE(RunUntil(clock, [view] { return view->GetPortData(0).countersText.ToUtf8() == CStr(wformat(CStr(8236)) % 4 % 9).ToUtf8(); }, 50));
    EXPECT_EQ(view->GetPortData(0).timeText.ToUtf8(), "2:05");

    // The degas accessory: identified, then polled every 500 ms after each
    // record; a change of the demo accessory reaches the endpoint.
    ASSERT_NE(system->GetDegasAccessory(), nullptr);
    CCommQuellon* accessory = system->GetDegasAccessory()->GetComm();
    ASSERT_NE(accessory, nullptr);
    ASSERT_TRUE(RunUntil(clock, [accessory] { return accessory->IsReady(); }, 50));
    EXPECT_STREQ(accessory->GetBootVersion(), "Boot Demo v1.00");
    EXPECT_STREQ(accessory->GetApplicationVersion(), "Degas Demo App v1.00");
    const uint32_t records = accessory->GetStatusRecordCount();
    ASSERT_TRUE(RunUntil(clock, [&] { return accessory->GetStatusRecordCount() >= records + 3; }, 50));
    const uint8_t valve[2] = {5, 1};
    demo->GetQuellon()->Apply(CCommQuellonBase::MsgSetValve, valve, 2);
    ASSERT_TRUE(RunUntil(clock, [accessory] { return accessory->GetStatus()[CCommQuellonBase::StValve5] == 1; }, 50));

    EXPECT_TRUE(app->GetMainFrame()->OnClose());
    plat::Application::ProcessPending();
}

// The demo unit's two windows that open at start, the instrument window
// (schematic, status panel, buttons) and the status window (status panel,
// buttons) in front of it: the instrument window's title bar shows beside
// the status window, which does not line up with it, so what shows of the
// taller instrument window below the status window is plainly a window of
// its own and not a second panel of the status window; and the status
// window's views fill its client area.
TEST_F(Startup, TheDemoUnitsStatusWindowDoesNotLineUpWithTheInstrumentWindowBehindIt)
{
    FakeClock clock;
    ProvideDemoFirmware(tmp.Path("Hardware"));
    CProgramSettings::Get().SetProgramFile(CFileSpec(CStr::FromUtf8(ProgramFile())));
    ASSERT_TRUE(app->InitInstance());
    plat::Application::ProcessPending();
    CInstInit7310* unit = WaitForDemoUnit(clock);
    ASSERT_NE(unit, nullptr);
    plat::Application::ProcessPending();

    const std::u16string statusTitle = CStr(wformat(CStr(2571)) % unit->GetUnitName()).Text();
    const std::u16string instrumentTitle = CStr(wformat(CStr(2569)) % unit->GetUnitName()).Text();
    // Each unit's instrument window says which unit it shows.
    EXPECT_NE(instrumentTitle.find(unit->GetUnitName().Text()), std::u16string::npos);
    CInstrumentSimpleFrame* status = nullptr;
    CInstrumentSimpleFrame* instrument = nullptr;
    for (plat::MdiChild* child : app->GetMainFrame()->ChildrenInZOrder())
        if (auto* frame = dynamic_cast<CInstrumentSimpleFrame*>(child); frame && frame->IsVisible()) {
            if (child->Caption() == statusTitle)
                status = frame;
            else if (child->Caption() == instrumentTitle)
                instrument = frame;
        }
    ASSERT_NE(status, nullptr);
    ASSERT_NE(instrument, nullptr);
    // The status window is in front.
    const std::vector<plat::MdiChild*> order = app->GetMainFrame()->ChildrenInZOrder();
    EXPECT_LT(std::find(order.begin(), order.end(), status), std::find(order.begin(), order.end(), instrument));

    // The instrument window's title bar: not all of it behind the status window.
    const plat::Rect front = status->GetRect();
    const plat::Rect back = instrument->GetRect();
    const int titleHeight = instrument->Client()->GetRect().top;
    ASSERT_GT(titleHeight, 0);
    const plat::Rect title{back.left, back.top, back.right, back.top + titleHeight};
    const bool titleHidden = front.left <= title.left && front.top <= title.top && front.right >= title.right &&
                             front.bottom >= title.bottom;
    EXPECT_FALSE(titleHidden) << "status window at " << front.left << "," << front.top << ", instrument window at "
                              << back.left << "," << back.top;
    EXPECT_FALSE(front.left == back.left && front.right == back.right) << "the two windows line up";

    // The status window's panel over its buttons, together its whole client area.
    const plat::Rect client = status->Client()->GetClientRect();
    ASSERT_NE(status->GetMainView(), nullptr);
    ASSERT_NE(status->GetBottomView(), nullptr);
    const plat::Rect panel = status->GetMainView()->GetWindow()->GetRect();
    const plat::Rect buttons = status->GetBottomView()->GetWindow()->GetRect();
    EXPECT_EQ(panel.top, 0);
    EXPECT_EQ(panel.bottom, buttons.top);
    EXPECT_EQ(buttons.bottom, client.bottom);
    EXPECT_EQ(panel.Width(), client.Width());
    EXPECT_EQ(buttons.Width(), client.Width());

    EXPECT_TRUE(app->GetMainFrame()->OnClose());
    plat::Application::ProcessPending();
}

// Unit > Manual control turns manual control on and opens the instrument
// window: its schematic draws the demo unit's manifold with live readings,
// and a double click on a closed valve opens it in a following status.
// Unit > All readings opens the table of the unit's readings.
TEST_F(Startup, UnitManualControlDrawsTheDemoUnitsSchematicAndAllReadingsItsTable)
{
    FakeClock clock;
    // The valves' guard reads a tick of the test's own.
    ValveGuardTicks ticks;
    ProvideDemoFirmware(tmp.Path("Hardware"));
    CProgramSettings::Get().SetProgramFile(CFileSpec(CStr::FromUtf8(ProgramFile())));
    ASSERT_TRUE(app->InitInstance());
    plat::Application::ProcessPending();
    CInstInit7310* unit = WaitForDemoUnit(clock);
    ASSERT_NE(unit, nullptr);
    auto* demo = dynamic_cast<CDemoPhysical7310*>(unit->GetPhysical());
    auto* system = dynamic_cast<CInstrumentSystem7310*>(unit->GetSystem());
    ASSERT_NE(demo, nullptr);
    ASSERT_NE(system, nullptr);
    auto find = [this]<class View>(View*) -> View* {
        for (plat::MdiChild* child : app->GetMainFrame()->ChildrenInZOrder())
            if (auto* frame = dynamic_cast<CInstrumentSimpleFrame*>(child))
                for (CMMFrameInterface* view : {frame->GetMainView(), frame->GetBottomView(), frame->GetStatusStrip()})
                    if (auto* found = dynamic_cast<View*>(view))
                        return found;
        return nullptr;
    };

    app->GetMainFrame()->OnCommand(system->CommandId(0), 0, nullptr);
    CManualControlView7310* schematic = nullptr;
    ASSERT_TRUE(RunUntil(clock, [&] { return (schematic = find(static_cast<CManualControlView7310*>(nullptr))); }, 50));
    EXPECT_NE(system->GetConfiguration()->GetManualControl(), 0);
    EXPECT_TRUE(schematic->IsOperable());
    const SManualStatus& status = unit->GetUnit()->GetManualSource()->GetStatus();
    ASSERT_TRUE(RunUntil(clock, [&] { return !schematic->GetReadout('X', 2).IsEmpty(); }, 50));
    EXPECT_EQ(schematic->GetReadout('X', 2).ToUtf8(), DMCMaster(status.masterPressure).GetValueText().ToUtf8());
    const plat::Image& picture = schematic->GetPicture(true);
    EXPECT_GT(picture.CountPixelsNot(0xFFFFFF), 1000);

    // A closed valve that asks no question (not 0, 1 or 11).
    CMCCtrlBitmap* valve = nullptr;
    for (int i = 2; i < SManualStatus::kValves && !valve; ++i)
        if (CMCCtrlBitmap* v = schematic->FindControl('V', i); v && i != 11 && status.valve[i] == 0 && v->m_visible)
            valve = v;
    ASSERT_NE(valve, nullptr);
    const int index = valve->GetIndex();
    ticks.tick += 1000;
    const plat::Point at{valve->GetPosition().x + valve->GetSize().cx / 2, valve->GetPosition().y + valve->GetSize().cy / 2};
    plat::ClickAt(schematic, at, 1, true);
    ASSERT_TRUE(RunUntil(clock, [&] { return unit->GetUnit()->GetManualSource()->GetStatus().valve[index] == 1; }, 50));
    EXPECT_EQ(valve->GetState(), 1);
    EXPECT_EQ(demo->GetManual()->GetReply().manual.valve[index], 1);

    app->GetMainFrame()->OnCommand(system->CommandId(15), 0, nullptr);
    CAllReadingsView7310* readings = nullptr;
    ASSERT_TRUE(RunUntil(clock, [&] { return (readings = find(static_cast<CAllReadingsView7310*>(nullptr))); }, 50));
    EXPECT_EQ(readings->GetRowCount(), 11);
    EXPECT_EQ(readings->GetValueText(2704).ToUtf8(), GetMCMasterFormatter().FormatA(status.masterPressure).ToUtf8());
    EXPECT_EQ(readings->GetUnitText(2704).ToUtf8(), GetMCMasterFormatter().GetUnitsLabel().ToUtf8());
    EXPECT_TRUE(app->GetMainFrame()->OnClose());
}

TEST_F(Startup, TheDemoUnitsPressureZeroAndVolumeCalibrationsRunFromTheUnitMenu)
{
    FakeClock clock;
    ProvideDemoFirmware(tmp.Path("Hardware"));
    CProgramSettings::Get().SetProgramFile(CFileSpec(CStr::FromUtf8(ProgramFile())));
    ASSERT_TRUE(app->InitInstance());
    plat::Application::ProcessPending();
    CInstInit7310* unit = WaitForDemoUnit(clock);
    ASSERT_NE(unit, nullptr);
    auto* system = dynamic_cast<CInstrumentSystem7310*>(unit->GetSystem());
    ASSERT_NE(system, nullptr);
    CCalData* cal = system->GetCalibrationData();
    ASSERT_NE(cal, nullptr);
    EXPECT_TRUE(cal->IsCalibrated()); // a demo unit
    ASSERT_TRUE(RunUntil(clock, [cal] { return cal->IsBlockSent(); }, 50));
    const int base = system->GetConfig7310()->GetMenuCommandBase();
    zMenu* menu = CInstrumentControllerBase::UnitMenu();
    ASSERT_NE(menu, nullptr);
    auto clickStart = [](CInstrumentControllerBase* controller) {
        ASSERT_NE(controller->GetFrame(), nullptr);
        CWizzardButtonView* bar = controller->GetFrame()->GetButtonView();
        ASSERT_NE(bar, nullptr);
        bar->GetButton(0)->Click();
    };

    // Pressure zero: the window opens on its first page; Start runs the
    // program to its end, which dates the zero.
    CCalPressZero* zero = system->GetPressZeroController();
    ASSERT_NE(zero, nullptr);
    EXPECT_EQ(menu->FireEvent(nullptr, EventMenuCommand, static_cast<uint32_t>(base + 51)), 1);
    plat::Application::ProcessPending();
    ASSERT_EQ(zero->Wizard()->GetState(), 1u);
    clickStart(zero);
    EXPECT_EQ(zero->Wizard()->GetState(), 2u);
    ASSERT_TRUE(RunUntil(clock, [zero] { return zero->Wizard()->GetState() == 0; }, 100));
    EXPECT_FALSE(cal->Date(CCalData::CalDatePressureZero).IsEmpty());

    // Volume calibration (a service-mode command): measured, then the mean
    // of all measurements taken.
    COptionKeyNotify::SetOption(5);
    CDefaults::Get()->ToggleServiceMode();
    ASSERT_EQ(CDefaults::Get()->IsServiceMode(), 1);
    CCalVolume* volume = system->GetVolumeController();
    ASSERT_NE(volume, nullptr);
    EXPECT_EQ(menu->FireEvent(nullptr, EventMenuCommand, static_cast<uint32_t>(base + 57)), 1);
    plat::Application::ProcessPending();
    CCalVolumeWizard* wizard = volume->Wizard();
    ASSERT_EQ(wizard->GetState(), 1u);
    wizard->type = CCalVolumeWizard::eMeasured;
    clickStart(volume);
    ASSERT_EQ(wizard->GetState(), 2u);
    clickStart(volume);
    ASSERT_EQ(wizard->GetState(), 3u);
    ASSERT_TRUE(RunUntil(clock, [wizard] { return wizard->GetState() == 4; }, 100));
    EXPECT_EQ(wizard->measuredCount, wizard->repeatCount.GetValue());
    wizard->type = CCalVolumeWizard::eAverage;
    clickStart(volume);
    EXPECT_EQ(wizard->GetState(), 0u);
    EXPECT_EQ(cal->GetSystemVolume1(), double(float(wizard->meanV1)));
    EXPECT_FALSE(cal->Date(CCalData::CalDateVolume).IsEmpty());

    // The calibration file holds the dates and volumes and reads back equal.
    const SCalBlock block = cal->Block();
    const double reference = cal->GetReferenceVolume();
    const int64_t zeroDate = cal->Date(CCalData::CalDatePressureZero).GetTime64();
    const int64_t volumeDate = cal->Date(CCalData::CalDateVolume).GetTime64();
    cal->SetDefaults();
    ASSERT_TRUE(cal->ReadFrom(CFileSpec(), 3));
    EXPECT_EQ(cal->GetSystemVolume1(), double(block.GetF32(SCalBlock::SysVolume1)));
    EXPECT_EQ(cal->GetSystemVolume2(), double(block.GetF32(SCalBlock::SysVolume2)));
    EXPECT_EQ(cal->GetReferenceVolume(), reference);
    EXPECT_EQ(cal->Date(CCalData::CalDatePressureZero).GetTime64(), zeroDate);
    EXPECT_EQ(cal->Date(CCalData::CalDateVolume).GetTime64(), volumeDate);

    CDefaults::Get()->ToggleServiceMode();
    COptionKeyNotify::ResetAllForTesting();
    EXPECT_TRUE(app->GetMainFrame()->OnClose());
    plat::Application::ProcessPending();
}

} // namespace startup_test

