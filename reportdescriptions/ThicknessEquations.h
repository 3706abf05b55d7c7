#pragma once
// The thickness-curve equations of the gas-adsorption reports: which
// equation (CThicknessFunction::EType), which of an equation's three values
// (CThicknessFunction::EField), the equation base (Equation) and its six
// kinds. They are data holders with their descriptions; nothing computes
// with them yet.

#include <array>
#include <cstdint>

#include "foundation/CStr.h"
#include "foundation/NMeta.h"
#include "numeric/TNumArray.h"

class CThicknessFunction {
public:
    // 0 Halsey, 1 Harkins, 2 carbon, 3 Broekhoff-de Boer, 4 user-defined,
    // 5 Kruk-Jaroniec-Sayari; stored in 32 bits.
    enum EType : int32_t {};
    // Index 0 to 2 of an equation's three values.
    enum EField : int32_t {};

    static CStr ETypeLabel(const EType& type);
    static CStr EFieldLabel(const EField& field);
};

template <>
struct NMeta::TEnumLabel<CThicknessFunction::EType> {
    static CStr Label(const CThicknessFunction::EType& e) { return CThicknessFunction::ETypeLabel(e); }
};
template <>
struct NMeta::TEnumLabel<CThicknessFunction::EField> {
    static CStr Label(const CThicknessFunction::EField& e) { return CThicknessFunction::EFieldLabel(e); }
};

class Equation {
public:
    Equation() = default;
    explicit Equation(CThicknessFunction::EType kind) : type(kind) {}
    virtual ~Equation() = default;

    std::array<double, 3> fields{};   // by CThicknessFunction::EField
    DoubleArray relativePressures;
    DoubleArray values;
    CThicknessFunction::EType type{};
    CStr name;
};

class HalseyEquation : public Equation {
public:
    HalseyEquation() : Equation(CThicknessFunction::EType(0)) {}
};
class HarkinsEquation : public Equation {
public:
    HarkinsEquation() : Equation(CThicknessFunction::EType(1)) {}
};
class CCarbonEquation : public Equation {
public:
    CCarbonEquation() : Equation(CThicknessFunction::EType(2)) {}
};
class BroekhoffDeBoerEquation : public Equation {
public:
    BroekhoffDeBoerEquation() : Equation(CThicknessFunction::EType(3)) {}
};
class UserDefinedEquation : public Equation {
public:
    UserDefinedEquation() : Equation(CThicknessFunction::EType(4)) {}
};
class KrukJaroniecSayariEquation : public Equation {
public:
    KrukJaroniecSayariEquation() : Equation(CThicknessFunction::EType(5)) {}
};

void RegisterEquationMetaType();
void RegisterHalseyEquationMetaType();
void RegisterHarkinsEquationMetaType();
void RegisterCarbonEquationMetaType();
void RegisterBroekhoffDeBoerEquationMetaType();
void RegisterKrukJaroniecSayariEquationMetaType();
void RegisterUserDefinedEquationMetaType();
