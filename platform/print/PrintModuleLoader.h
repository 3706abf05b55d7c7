#pragma once
// The print module (platform/print/module) as the program loads it: the
// first print-related call of platform/print (the printer list, the print
// dialog, a print, a preview, the print set-up) loads it; until then the
// program runs without the print support library. Without a usable module
// there are no printers and every job fails as one without a printer does.

#include <string>

namespace plat {

bool IsPrintModuleLoaded();
// Tests: the module file the next load takes (a path); empty for the
// program's own, libprintmodule.so beside the running program.
void SetPrintModuleFile(const std::string& file);

} // namespace plat
