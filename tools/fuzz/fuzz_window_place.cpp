// The calculator's main window placed from a preference file of outside
// bytes (Options, Retrieve): whatever numbers the window line holds, a
// window in its normal state lies on the screen, no larger than the
// screen's available area, with its title bar showing.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "calculator/program/CalculatorApp.h"
#include "calculator/shell/MainWindowPlacement.h"
#include "calculator/shell/Preferences.h"
#include "calculator/shell/State.h"
#include "calculator/testing/FakeFluidLibrary.h"
#include "platform/os/Files.h"
#include "platform/placement/WindowPlacement.h"
#include "platform/text/NumberText.h"
#include "platform/window/Dialog.h"
#include "platform/window/Frame.h"
#include "platform/window/MessageBox.h"
#include "tools/fuzz/FuzzSupport.h"

namespace {

using namespace praxol;

void Require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "fuzz_window_place: %s\n", what);
        __builtin_trap();
    }
}

// Kept to the end of the process (see fuzz_calc_files).
CalculatorApp* g_app = nullptr;
FakeFluidLibrary* g_library = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::StartApplication();
    plat::SetMessageBoxHook([](const plat::MessageBoxRequest&) { return plat::MsgAnswer::Ok; });
    plat::Dialog::SetModalHook([](plat::Dialog& d) { d.OnOK(); });
    plat::SetUserNumberFormat(plat::NumberFormat{u'.', u','});
    // A start folder with one fluid file, the program started in it.
    const std::string start = fuzz::Folder() + "start";
    plat::CreateFolder(start);
    plat::CreateFolder(start + "/Fluids");
    const std::string r134a = "R134a\r\n811-97-2\r\ntetrafluoroethane\r\nCF3CH2F\r\nR-134a\r\n";
    fuzz::WriteFile("start/Fluids/R134A.FLD", reinterpret_cast<const uint8_t*>(r134a.data()), r134a.size());
    g_app = new CalculatorApp;
    g_app->SetStartFolder(start);
    g_app->SetCommandLine("");
    Require(g_app->Start(), "the program does not start");
    g_library = new FakeFluidLibrary;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    MainWindowPlacement* window = MainWindowPlacement::Current();
    plat::MainFrame* frame = g_app->Frame();
    Require(window && frame, "no main window");
    window->SetState(0);
    const std::string path = fuzz::WriteFile("retrieved.prf", data, size);
    GeneralCode::LoadPreferenceFile(path);
    if (frame->IsMaximized() || frame->IsMinimized())
        return 0;
    const plat::Rect r = frame->GetScreenRect();
    const plat::Rect area = plat::PrimaryScreenArea();
    Require(r.Width() <= area.Width() && r.Height() <= area.Height(), "a window larger than the screen");
    // Its title bar (the top 24 pixels) shows at least 48 by 8 pixels.
    const int seenWidth = std::min(r.right, area.right) - std::max(r.left, area.left);
    const int seenHeight = std::min(r.top + 24, area.bottom) - std::max(r.top, area.top);
    Require(seenWidth >= 48 && seenHeight >= 8, "a window whose title bar is off the screen");
    return 0;
}
