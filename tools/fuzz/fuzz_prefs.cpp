// The calculator's start-up flags ("prefs" in the start folder) from outside
// bytes. A refused file changes nothing (every flag stays 0, as without the
// file); flags that were read are written, and what is written reads back
// as the same flags.

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

#include "calculator/program/CalculatorApp.h"
#include "calculator/shell/Preferences.h"
#include "calculator/shell/State.h"
#include "platform/os/Files.h"
#include "platform/text/NumberText.h"
#include "platform/window/Dialog.h"
#include "platform/window/MessageBox.h"
#include "tools/fuzz/FuzzSupport.h"

namespace {

using namespace praxol;

void Require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "fuzz_prefs: %s\n", what);
        __builtin_trap();
    }
}

std::array<int16_t, 5> Flags() { return {HideBanner, AxisNoticeOff, VleNoticeOff, HydrogenNoticeOff, GergNoticeOff}; }

int g_notes = 0;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::StartApplication();
    plat::SetMessageBoxHook([](const plat::MessageBoxRequest&) {
        ++g_notes;
        return plat::MsgAnswer::Ok;
    });
    plat::Dialog::SetModalHook([](plat::Dialog& d) {
        ++g_notes;
        d.OnOK();
    });
    plat::SetUserNumberFormat(plat::NumberFormat{u'.', u','});
    BuildStartupState();
    StartDir = fuzz::Folder() + "start";
    plat::CreateFolder(StartDir);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::WriteFile("start/prefs", data, size);
    HideBanner = AxisNoticeOff = VleNoticeOff = HydrogenNoticeOff = GergNoticeOff = 1;
    g_notes = 0;
    GeneralCode::ReadStartPrefs();
    const std::array<int16_t, 5> read = Flags();
    if (g_notes != 0) {
        Require(read == std::array<int16_t, 5>{}, "a refused file set flags");
        return 0;
    }
    Require(GeneralCode::WriteStartPrefs(), "the flags could not be written");
    HideBanner = AxisNoticeOff = VleNoticeOff = HydrogenNoticeOff = GergNoticeOff = 0;
    GeneralCode::ReadStartPrefs();
    Require(g_notes == 0, "written flags are refused");
    Require(Flags() == read, "written flags read back otherwise");
    return 0;
}
