#include "chemisorption/ChemiOptionSets.h"

#include <array>
#include <memory>

#include "foundation/CSubsetOptions.h"

namespace {
struct SOptionRow {
    int32_t key;
    std::array<uint8_t, 4> flags;
};

// Key, then its flag in sets 0 to 3.
constexpr std::array<SOptionRow, 32> kRows = {{
    {4096, {1, 0, 0, 1}}, {4097, {0, 1, 1, 1}}, {4098, {0, 1, 0, 1}}, {4099, {0, 1, 1, 1}},
    {4100, {0, 1, 1, 1}}, {4101, {0, 1, 1, 1}}, {4102, {1, 0, 0, 0}}, {4103, {0, 0, 1, 1}},
    {4104, {0, 1, 1, 1}}, {4105, {0, 1, 1, 1}}, {4106, {1, 0, 0, 0}}, {4107, {0, 1, 0, 0}},
    {4108, {1, 0, 1, 1}}, {4109, {1, 0, 1, 1}}, {4110, {1, 0, 1, 1}}, {4111, {0, 0, 1, 1}},
    {4112, {0, 1, 1, 1}}, {4113, {0, 0, 1, 1}}, {4114, {1, 0, 1, 0}}, {4115, {1, 1, 0, 0}},
    {4116, {0, 0, 1, 1}}, {1040, {1, 1, 1, 1}}, {1029, {0, 0, 0, 0}}, {1047, {0, 0, 1, 1}},
    {1046, {0, 1, 0, 0}}, {1050, {1, 1, 0, 0}}, {1053, {1, 1, 0, 0}}, {3072, {0, 0, 1, 1}},
    {3073, {1, 0, 0, 0}}, {3074, {0, 0, 0, 0}}, {3075, {0, 0, 0, 0}}, {3076, {0, 0, 0, 0}},
}};

struct SNamedSet {
    const char16_t* name;
    size_t set;
};

constexpr std::array<SNamedSet, 6> kNames = {{
    {u"7180Chemi", 0}, {u"7310Chemi", 0}, {u"7460", 1}, {u"7490", 1}, {u"7560 Vuziv", 2}, {u"Veritane Vuziv", 3},
}};
} // namespace

void InstallChemisorptionOptionSets(const CStr& currentTypeName)
{
    std::array<CSubsetOptionsPtr, 4> sets;
    for (size_t i = 0; i < sets.size(); ++i) {
        sets[i] = std::make_shared<CSubsetOptions>();
        for (const SOptionRow& row : kRows)
            sets[i]->SetOption(row.key, row.flags[i]);
    }
    for (const SNamedSet& named : kNames) {
        const CStr name(named.name);
        // The registry merges a table into one of the same name without
        // overwriting its keys; these keys are ours, so an older table of
        // the name gets them set to the family's values here.
        RegisterSubsetOptions(name, sets[named.set]);
        if (CSubsetOptionsPtr registered = GetSubsetOptionsFor(name); registered && IsSubsetOptionsRegistered(name))
            for (const SOptionRow& row : kRows)
                registered->SetOption(row.key, row.flags[named.set]);
    }
    SelectDefaultSubsetOptions(currentTypeName);
}
