#pragma once
// The physical parameters of the HK report: a table of parameter sets, a
// table with one set per adsorptive (looked up by name), and the name of the
// adsorptive set in use.

#include <cstdint>

#include "foundation/CStr.h"
#include "foundation/TDynamicTable.h"
#include "numeric/CPhysParameter.h"

using CPhysParameterTable = TDynamicTableDC<CPhysParameter, 0, 1>;

class CHKPhysicalParams {
public:
    virtual ~CHKPhysicalParams() = default;

    // The index of the first adsorptive set named so (case ignored), or -1.
    int FindAdsorptiveSet(const CStr& name) const;
    // Overwrites the set of the same name, else the first set with an empty
    // name, with the given one and answers its index; -1 (nothing changed)
    // when there is neither. Never adds a set.
    int StoreAdsorptiveSet(const CPhysParameter& set);

    CPhysParameterTable sets;
    CPhysParameterTable adsorptiveSets;
    uint16_t value = 0;
    CStr adsorptiveSetName;
};

void RegisterHKPhysicalParamsMetaType();
