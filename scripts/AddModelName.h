#pragma once
// The numbered lists of instrument model names that scripts are written for.

#include <vector>

#include "foundation/CStr.h"

// Adds the name to list `list` unless it is there already.
void AddModelName(int list, const CStr& name);
const std::vector<CStr>& GetModelNames(int list);
