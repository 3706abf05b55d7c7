#pragma once
// Physical parameter sets: five material constants with a name; the nine
// built-in sets and the default adsorptive set the program defines at start.
//
// Record: version byte (2; 1 still read), the name (version 1: 41 bytes of
// narrow text ending at the first zero; version 2: a string record), then
// the five values as doubles.

#include "foundation/CDataContainer.h"
#include "foundation/CStr.h"

class CPhysParameterBase {
public:
    static constexpr int ValueCount = 5;
    CPhysParameterBase() { Reset(); }
    virtual ~CPhysParameterBase() = default;

    void Reset();
    void SetPhysParameterValues(double v1, double v2, double v3, double v4, double v5);
    void CopyValues(const CPhysParameterBase& other);

    double values[ValueCount];
};

class CPhysParameter : public CDataContainer, public CPhysParameterBase {
public:
    CPhysParameter() = default;
    explicit CPhysParameter(const CStr& name) : Name(name) {}

    void SetDefaults() override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    uint32_t GetStreamSize() const override { return uint32_t(Name.GetStreamSize()) + 41; }
    uint8_t GetVersion() const override { return 2; }

    static constexpr int NarrowNameBytes = 41;

    CStr Name;
};

// The built-in sets, made at start in this order: "N2", "Ar", "CO2",
// "Carbon-Graphite (Ross/Olivier)", "Carbon-Graphite (HK)",
// "Aluminophosphate", "Aluminosilicate", "Zeolite", "Other"; then the default
// adsorptive set, a copy of "N2".
constexpr int BuiltInPhysParameterCount = 9;
const CPhysParameter& GetBuiltInPhysParameter(int index);
const CPhysParameter& GetN2PhysParameter();
const CPhysParameter& GetOtherPhysParameter();
const CPhysParameter& GetDefaultPhysParameter();
