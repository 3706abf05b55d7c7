// The benchmarks' substance: the program's start-up state made, the real
// library loaded from the program folder and nitrogen set up in it as the
// current substance (its file also found through the start folder's fluids,
// as a table's substance is set up again before each pass).
#pragma once

#include <string>

#include "calculator/program/CalculatorApp.h"
#include "calculator/shell/FluidLibrary.h"
#include "calculator/shell/GeneralCode.h"
#include "calculator/shell/State.h"
#include "calculator/substance/FluidCatalogue.h"

namespace benchsetup {

// False when the library refuses the set-up.
inline bool SetUpNitrogen()
{
    using namespace praxol;
    BuildStartupState();
    StartDir = PROGRAM_DIR;
    GeneralCode::BuildFluidCatalogue(0);
    FluidLibrary::Get().UseModule(std::string(PROGRAM_DIR) + "/libpraxol.so");
    const std::string folder = std::string(PROGRAM_DIR) + "/fluids/";
    px_int count = 1, ierr = -1;
    PxText files(10000, folder + "NITROGEN.FLD"), mixing(255, folder + "MIXPARAM.DAT"), reference(3, "DEF"),
        herr(255);
    PX_CALL(PxSetup, &count, files.Buffer(), mixing.Buffer(), reference.Buffer(), &ierr, herr.Buffer(),
            files.Length(), mixing.Length(), reference.Length(), herr.Length());
    if (ierr > 0)
        return false;
    ComponentCount = 1;
    BulkComposition = {};
    BulkComposition[0] = 1;
    FluidFileList = folder + "NITROGEN.FLD";
    SubstanceName = "nitrogen";
    return true;
}

}  // namespace benchsetup
