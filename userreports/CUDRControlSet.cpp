#include "userreports/CUDRControlSet.h"

void CUDRControlSet::Update(const SControl& control)
{
    auto id = control.values.find("id");
    if (id != control.values.end()) {
        for (SControl& known : controls) {
            auto knownId = known.values.find("id");
            if (knownId != known.values.end() && knownId->second == id->second) {
                for (const auto& [key, value] : control.values)
                    known.values[key] = value;
                return;
            }
        }
    }
    controls.push_back(control);
}
