#pragma once
// A new file name for a registered file type: the type's folder and
// pattern with a name that no file has yet ("Sample-1.SMP", ...).

#include <cstdint>

#include "foundation/FilePath.h"

CFileSpec MakeFileSpecForType(uint16_t typeId);

// A free name for a new sample file of a file type in the file's folder,
// named by the type's default document (its template and counter). False
// when every name is taken.
bool MakeFileSpecForType(CFileSpec& fileSpec, uint16_t typeId);
