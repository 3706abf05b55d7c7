// Writes the chemisorption demo sample into the sample folder given as the
// first argument ("data" beside the program) and the demo method into the
// method folder given last ("param", where the program's methods are). The
// sample is the
// result of a whole demo run: the program itself (offscreen, in a program
// folder of its own made from the given profile, demo firmware image and
// adsorptive library) runs the sample's analysis on its demo unit to the
// end, with the unit's time run on as fast as the program serves it. The
// sample then holds both isotherms, the run's events and log, and its
// selected reports; the method holds the conditions only.
//
// usage: make_chemi_demo <sample folder> <profile> <firmware image> <adsorptive folder> <method folder>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/C7310ChemiApp.h"
#include "app/CMainFrameBase.h"
#include "services/CProgramSettings.h"
#include "chemisorption/analysis/AnalysisWizardPages.h"
#include "chemisorption/analysis/CAnlysisWizzardChemi.h"
#include "chemisorption/documents/CChemStatSample.h"
#include "chemisorption/documents/ChemiDemoFiles.h"
#include "chemisorption/documents/CollectedData.h"
#include "files/CFileSubsystem.h"
#include "foundation/CTimeOneShot.h"
#include "instrument/CInstConfigBase.h"
#include "instrument/CInstInit7310.h"
#include "instrument/CInstrumentSystemBase.h"
#include "platform/app/Application.h"
#include "platform/os/Clock.h"
#include "platform/os/Files.h"
#include "platform/os/Process.h"
#include "platform/window/MessageBox.h"
#include "samples/CAnalysisSamplesData.h"

namespace fs = std::filesystem;

namespace {

// The unit's time, run on by the program's own 100 ms steps.
uint64_t g_now = 1000000;

void Advance()
{
    g_now += 100;
    PumpOneShotTimers();
}

// Serves the program until the condition holds; false when the unit's time
// ran out first.
bool RunUntil(const std::function<bool()>& condition, int steps)
{
    for (int i = 0; i < steps; ++i) {
        if (condition())
            return true;
        plat::Application::ProcessPending();
        if (condition())
            return true;
        Advance();
    }
    return condition();
}

bool Fail(const char* what)
{
    std::fprintf(stderr, "make_chemi_demo: %s\n", what);
    return false;
}

// The demo run in a started program: the sample on the first port of the
// one-sample analysis, Start, the elevator page's Next, the run to its
// review, Close.
bool RunDemoAnalysis(CMainFrameBase& frame, const CFileSpec& sample)
{
    if (!RunUntil([] { return CInstInit7310::FindUnit(1) != nullptr; }, 50))
        return Fail("the demo unit did not start");
    CInstInit7310* unit = CInstInit7310::FindUnit(1);
    if (!RunUntil([unit] { return unit->IsHandedOver(); }, 2000))
        return Fail("the demo unit was not handed over");
    CInstrumentSystemBase* system = unit->GetSystem();
    CAnalysisControllerChemi* single = nullptr;
    RunUntil([&] {
        for (size_t i = 0; system && i < system->GetControllerCount(); ++i)
            if (auto* a = dynamic_cast<CAnalysisControllerChemi*>(system->GetController(i)))
                if (a->GetWizard()->GetMode() == 0)
                    single = a;
        return single != nullptr;
    }, 100);
    if (!single)
        return Fail("the unit has no sample analysis");
    frame.OnCommand(single->GetCommandId(), 0, nullptr);
    plat::Application::ProcessPending();
    CAnlysisWizzardChemi& wizard = *single->GetWizard();
    auto* select = dynamic_cast<CAnalysisSelectSamplesState*>(wizard.GetCurrentState());
    if (!select || !select->GetView() || !wizard.GetSamples()->AssignPort(0, sample))
        return Fail("the demo sample could not be put on the unit's port");
    select->GetView()->UpdateViewState();
    uint64_t started = 0;
    for (int state : {CAnlysisWizzardChemi::StateElevator, CAnlysisWizzardChemi::StateAnalysis}) {
        if (!RunUntil([&wizard] { return wizard.IsButtonUsable(1); }, 100))
            return Fail("the analysis could not be started");
        started = g_now; // "Next >" on the elevator page starts the run
        wizard.OnButton(1);
        plat::Application::ProcessPending();
        if (wizard.GetCurrentStateId() != state)
            return Fail("the analysis did not start");
    }
    if (!RunUntil([&wizard] { return wizard.GetCurrentStateId() == CAnlysisWizzardChemi::StateReview; }, 20000))
        return Fail("the demo run did not end");
    std::printf("The demo run took %.1f s of the unit's time from \"Next >\" to the review page.\n",
                double(g_now - started) / 1000.0);
    wizard.OnButton(3);
    plat::Application::ProcessPending();
    return true;
}

// Puts the file into the folder in one step: an interrupted run leaves the
// folder's older file whole.
bool CopyInto(const fs::path& from, const fs::path& folder)
{
    const fs::path target = folder / from.filename();
    if (!plat::ReplaceFile(from.string(), target.string()))
        return Fail(("could not write " + target.string()).c_str());
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 6) {
        std::fprintf(stderr, "usage: make_chemi_demo <sample folder> <profile> <firmware image> <adsorptive folder> "
                             "<method folder>\n");
        return 2;
    }
    const fs::path output = argv[1], profile = argv[2], firmware = argv[3], adsorptives = argv[4];
    // The method goes where the program's methods are: the folder that
    // "Make from method" > Browse and File > Open of a method start in.
    const fs::path methods = argv[5];
    std::error_code ec;
    fs::create_directories(output, ec);
    fs::create_directories(methods, ec);

    // The program folder of the run, with its own desktop settings and
    // runtime folders: nothing of the user's is read or written.
    std::string work = (fs::temp_directory_path() / "palisor-demo-run-XXXXXX").string();
    if (!mkdtemp(work.data()))
        return Fail("no temporary folder"), 1;
    const fs::path folder = work;
    const fs::path program = folder / ("palisordemo" + std::to_string(getpid()));
    fs::copy_file(profile, program.string() + ".INI", ec);
    fs::create_directories(folder / "Hardware", ec);
    fs::copy_file(firmware, folder / "Hardware" / "7310.BIN", ec);
    fs::create_directories(folder / "param", ec);
    for (const auto& entry : fs::directory_iterator(adsorptives, ec))
        if (entry.path().extension() == ".ADP")
            fs::copy_file(entry.path(), folder / "param" / entry.path().filename(), ec);
    fs::create_directories(folder / "data", ec);
    fs::create_directories(folder / "runtime", ec);
    ::chmod((folder / "runtime").c_str(), 0700);
    setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (folder / "runtime").c_str(), 1);
    if (!getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);

    bool ok = false;
    {
        plat::Application application(argc, argv);
        application.SetName("palisor");
        plat::SetProgramPathForTesting(program.string());
        CProgramSettings::Get().SetProgramFile(CFileSpec(CStr::FromUtf8(program.string())));
        plat::SetTickSourceForTesting([] { return g_now; });
        // Every question is answered yes; what the program says is told.
        plat::SetMessageBoxHook([](const plat::MessageBoxRequest& r) {
            std::fprintf(stderr, "make_chemi_demo: the program says: %s\n", CStr(r.text).ToUtf8().c_str());
            return plat::MsgAnswer::Yes;
        });
        C7310ChemiApp app;
        if (app.InitInstance()) {
            const CFileSpec data(CStr::FromUtf8((folder / "data").string()));
            if (NChemiDemo::WriteDemoFiles(data, CFileSubsystem::Get()->GetFileManager())) {
                const CFileSpec sample(CStr::FromUtf8((folder / "data").string() + "/") + CStr(NChemiDemo::SampleName));
                ok = app.GetMainFrame() && RunDemoAnalysis(*app.GetMainFrame(), sample);
            } else {
                Fail("the demo files were not written");
            }
            if (CMainFrameBase* frame = app.GetMainFrame())
                frame->CloseAllWindows(0);
            plat::Application::ProcessPending();
        } else {
            Fail("the program did not start");
        }
        app.ExitInstance();
        plat::SetMessageBoxHook(nullptr);
        plat::SetTickSourceForTesting(nullptr);
    }
    if (ok) {
        ok = CopyInto(folder / "data" / CStr(NChemiDemo::MethodName).ToUtf8(), methods);
        ok = CopyInto(folder / "data" / CStr(NChemiDemo::SampleName).ToUtf8(), output) && ok;
    }
    fs::remove_all(folder, ec);
    if (!ok) {
        std::fprintf(stderr, "make_chemi_demo: the demo files were not written\n");
        return 1;
    }
    return 0;
}
