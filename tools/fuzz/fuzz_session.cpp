// The calculator's session files from outside bytes: the options, mixture,
// table and plot blocks read into the staging copy and applied only when
// the whole file was read. A refused file changes nothing; a file that was
// read is written, and what is written reads back and writes the same
// bytes again.

#include <cstdint>
#include <cstdio>
#include <string>

#include "calculator/program/CalculatorApp.h"
#include "calculator/shell/GeneralCode.h"
#include "calculator/program/SessionFile.h"
#include "calculator/shell/State.h"
#include "calculator/testing/FakeFluidLibrary.h"
#include "calculator/tables/TableModel.h"
#include "platform/text/NumberText.h"
#include "platform/window/Dialog.h"
#include "platform/window/MessageBox.h"
#include "tools/fuzz/FuzzSupport.h"

namespace {

using namespace praxol;

// Kept to the end of the process (see fuzz_calc_files).
FakeFluidLibrary* g_library = nullptr;

void Require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "fuzz_session: %s\n", what);
        __builtin_trap();
    }
}

void FreshStart()
{
    CloseSessionTables();
    ResetState();
    BuildStartupState();
    FluidCount = 2;
    FluidFileName[1] = "METHANE.FLD";
    FluidFileName[2] = "NITROGEN.FLD";
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::StartApplication();
    plat::SetMessageBoxHook([](const plat::MessageBoxRequest&) { return plat::MsgAnswer::Ok; });
    plat::Dialog::SetModalHook([](plat::Dialog& d) { d.OnOK(); });
    plat::SetUserNumberFormat(plat::NumberFormat{u'.', u','});
    g_library = new FakeFluidLibrary;
    // Windows without a main window: the grids and the plot model keep their data.
    SetTableFrame(nullptr);
    // the program's start-up state, with the links between its parts set
    BuildStartupState();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FreshStart();
    const std::string before = GeneralCode::SessionBytes();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    if (!GeneralCode::LoadSession(bytes, "fuzz.pxs")) {
        Require(GeneralCode::SessionBytes() == before, "a refused file changed the state");
        return 0;
    }
    Require(TableSlotCount <= 500 && PlotSlotCount <= 200, "more windows than slots");
    const std::string first = GeneralCode::SessionBytes();
    FreshStart();
    Require(GeneralCode::LoadSession(first, "fuzz.pxs"), "what was written does not read");
    Require(GeneralCode::SessionBytes() == first, "what was written reads back otherwise");
    return 0;
}
