#pragma once
// A set of script-declared input controls, as the script declared them:
// each control is the dictionary the script gave, its values kept as texts
// (the form fields made from them come with the script report forms).

#include <map>
#include <string>
#include <vector>

#include "foundation/CStr.h"

class CUDRControlSet {
public:
    struct SControl {
        std::map<std::string, CStr> values;
    };

    CStr id;
    std::vector<SControl> controls;

    // Creates the control with this "id", or updates the one there is.
    void Update(const SControl& control);
};
