#pragma once
// The adsorptive library of a fresh installation: one adsorptive file
// (*.ADP) per gas the unit is delivered for, written into a folder.

#include <cstddef>

#include "foundation/CStr.h"

// Writes the library's files into the folder (which must exist); answers
// how many were written.
size_t WriteAdsorptiveLibrary(const CStr& folder);
