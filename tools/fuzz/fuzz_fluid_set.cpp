// The calculator's fluid sets ("fluidset.lst") from outside bytes: the file
// read by the set dialog's rules and by the catalogue, which then lists the
// chosen set's members only. A refused file changes nothing (the catalogue
// lists every fluid); the lists hold fluids of the catalogue, members of
// the set when it has any.

#include <cstdint>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "calculator/program/CalculatorApp.h"
#include "calculator/shell/State.h"
#include "calculator/substance/FluidCatalogue.h"
#include "calculator/substance/FluidSets.h"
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
        std::fprintf(stderr, "fuzz_fluid_set: %s\n", what);
        __builtin_trap();
    }
}

std::vector<int16_t> Listed()
{
    std::vector<int16_t> tags;
    for (const ListEntry& e : PureFluidsList)
        tags.push_back(e.tag);
    return tags;
}

std::vector<int16_t> g_everyFluid;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::StartApplication();
    plat::SetMessageBoxHook([](const plat::MessageBoxRequest&) { return plat::MsgAnswer::Ok; });
    plat::Dialog::SetModalHook([](plat::Dialog& d) { d.OnOK(); });
    plat::SetUserNumberFormat(plat::NumberFormat{u'.', u','});
    BuildStartupState();
    // A start folder of a few fluids (their header lines are what the
    // catalogue reads).
    StartDir = fuzz::Folder() + "start";
    plat::CreateFolder(StartDir);
    plat::CreateFolder(StartDir + "/Fluids");
    const char* const fluids[][2] = {{"METHANE.FLD", "methane\r\n74-82-8\r\nmethane\r\nCH4\r\nR-50\r\n"},
                                     {"ETHANE.FLD", "ethane\r\n74-84-0\r\nethane\r\nC2H6\r\nR-170\r\n"},
                                     {"R134A.FLD", "R134a\r\n811-97-2\r\ntetrafluoroethane\r\nCF3CH2F\r\nR-134a\r\n"},
                                     {"AIR.PPF", "air\r\n132259-10-0\r\nair\r\nN2+Ar+O2\r\nR-729\r\n"}};
    for (const auto& f : fluids) {
        const std::string text = f[1];
        fuzz::WriteFile(std::string("start/Fluids/") + f[0], reinterpret_cast<const uint8_t*>(text.data()),
                        text.size());
    }
    FluidSetIndex = 0;
    GeneralCode::BuildFluidCatalogue(1);
    g_everyFluid = Listed();
    Require(g_everyFluid.size() == 3, "the fluids of the start folder are not listed");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = fuzz::WriteFile("start/fluidset.lst", data, size);
    std::vector<std::string> lines;
    const bool read = GeneralCode::ReadFluidSetFile(lines);
    for (int16_t set = 1; set <= 2; ++set) {
        FluidSetIndex = set;
        GeneralCode::BuildFluidCatalogue(0);
        Require(FluidCount == 3 + 1, "the catalogue changed with the set");
        Require(FluidSetCount >= 0 && FluidSetCount <= MaxFluids, "more set members than fluids");
        const std::vector<int16_t> listed = Listed();
        if (!read || FluidSetCount == 0) {
            Require(listed == g_everyFluid, "without a set not every fluid is listed");
            continue;
        }
        std::set<std::string> members;
        for (int m = 1; m <= FluidSetCount; ++m)
            members.insert(FluidSetMembers[m]);
        for (int16_t tag : listed) {
            Require(tag >= 1 && tag <= FluidCount, "a listed fluid outside the catalogue");
            Require(members.count(FluidFileKey[tag]) == 1, "a listed fluid outside the set");
        }
    }
    if (!read)
        return 0;
    // The set dialog's reading of the same lines.
    std::vector<std::string> names;
    std::vector<std::vector<std::string>> sets;
    ParseFluidSetLines(lines, names, sets);
    Require(names.size() == sets.size() && names.size() <= 10, "sets and names disagree");
    for (const auto& set : sets)
        for (const std::string& fluid : set)
            Require(fluid.find('.') != std::string::npos, "a set member without its extension");
    return 0;
}
