#pragma once
// The script interpreter's home folder: set once; later calls are ignored.

#include "foundation/CStr.h"

void SetPythonHome(const CStr& folder);
const CStr& GetPythonHome();
