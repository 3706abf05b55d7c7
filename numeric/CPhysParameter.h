#pragma once
// Physical parameter records: five material constants with a name, and the
// program-wide records for "N2", "Other" and the default.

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
    uint32_t GetStreamSize() const override { return 1 + uint32_t(Name.GetStreamSize()) + 8 * ValueCount; }

    CStr Name;
};

// Created at start in this order: "N2", "Other", then the default record
// as a copy of "N2".
const CPhysParameter& GetN2PhysParameter();
const CPhysParameter& GetOtherPhysParameter();
const CPhysParameter& GetDefaultPhysParameter();
