#pragma once
// A new file name for a registered file type: the type's folder and
// pattern with a name that no file has yet ("Sample-1.SMP", ...).

#include <cstdint>

#include "foundation/CFileSpec.h"

CFileSpec MakeFileSpecForType(uint16_t typeId);
