#pragma once
// Script families: family 0 (the analyzer's scripts, sample masks "*.SVT",
// "*.SAC", "*.SRO") and family 1 (their variants). A family keeps the map
// from script-condition number to the id of its name text, filled by the
// unit configuration. The step kinds of a family are the scripts'
// subsystem's.

#include <cstdint>
#include <map>
#include <vector>

#include "foundation/CStr.h"

struct SScrScriptFamily {
    int index = 0;
    std::vector<CStr> sampleMasks;
    std::map<uint32_t, int> conditionNames; // condition number -> text id
    std::vector<uint32_t> conditionOrder;   // in the order they were registered

    void RegisterCondition(uint32_t condition, int textId);
};

// Family 0 or 1 (any other index answers family 0).
SScrScriptFamily& GetScriptFamily(int index);
// The family's sample mask ("*.SVT" for family 0).
CStr GetScriptSampleFilter(const SScrScriptFamily& family);
