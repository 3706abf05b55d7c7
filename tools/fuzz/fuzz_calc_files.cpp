// The calculator's preference files from outside bytes: the options block
// and the mixture block, read as the program reads a preference file (a
// damaged block changes nothing). What is read is written, and what is
// written reads back and writes the same bytes again.

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "calculator/shell/CalcFile.h"
#include "calculator/program/CalculatorApp.h"
#include "calculator/shell/GeneralCode.h"
#include "calculator/shell/State.h"
#include "calculator/testing/FakeFluidLibrary.h"
#include "platform/text/NumberText.h"
#include "platform/window/Dialog.h"
#include "platform/window/MessageBox.h"
#include "tools/fuzz/FuzzSupport.h"

namespace {

using namespace praxol;

// The fake lives as long as the process: it unbinds itself from the library
// object when destroyed, and that object (a function-local static made after
// this global) would already be gone at exit.
FakeFluidLibrary* g_library = nullptr;

void Require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "fuzz_calc_files: %s\n", what);
        __builtin_trap();
    }
}

// Reads both blocks; false when either is refused (then nothing changed).
bool ReadBlocks(const std::string& bytes)
{
    CalcFileReader in(bytes);
    std::function<void()> undo;
    if (!GeneralCode::ReadOptionsBlock(in, &undo))
        return false;
    if (in.Damaged() || !GeneralCode::ReadMixtureBlock(in)) {
        if (undo)
            undo();
        return false;
    }
    return true;
}

std::string WriteBlocks()
{
    CalcFileWriter out;
    GeneralCode::WriteOptionsBlock(out, 0);
    GeneralCode::WriteMixtureBlock(out);
    return out.Bytes();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::StartApplication();
    plat::SetMessageBoxHook([](const plat::MessageBoxRequest&) { return plat::MsgAnswer::Ok; });
    plat::Dialog::SetModalHook([](plat::Dialog& d) { d.OnOK(); });
    plat::SetUserNumberFormat(plat::NumberFormat{u'.', u','});
    g_library = new FakeFluidLibrary;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ResetState();
    BuildStartupState();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    if (!ReadBlocks(bytes))
        return 0;
    Require(ComponentCount >= 0 && ComponentCount <= 20, "component count out of range");
    const std::string first = WriteBlocks();
    ResetState();
    BuildStartupState();
    Require(ReadBlocks(first), "what was written does not read");
    Require(WriteBlocks() == first, "what was written reads back otherwise");
    return 0;
}
