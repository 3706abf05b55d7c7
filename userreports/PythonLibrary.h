#pragma once
// The embedded interpreter's library is not linked into the program: it is
// loaded when a script first needs it (the script worker's start, or any
// first call into the interpreter), so that the program starts without it.

#include <string>

// Loads the interpreter's library once, with its entry points serving the
// extension modules it loads later (numpy, scipy). True when it is loaded;
// after a failure every later call answers false at once.
bool LoadPythonLibrary();
bool IsPythonLibraryLoaded();
// The loader's message when the library could not be loaded (it names the
// library's file), else empty.
std::string PythonLibraryError();
// The library's file name, as the loader looks it up.
const std::string& PythonLibraryFile();
// The interpreter program of the installation the program was built against
// (its bin/python<version>): the embedded interpreter is started as that
// program, so that it takes its prefix, standard library and packages from
// that installation.
std::string PythonInterpreterFile();
// For tests, before anything loaded the library: another file name to load
// (one that is missing shows what a missing interpreter gives).
void SetPythonLibraryFileForTesting(const std::string& file);
