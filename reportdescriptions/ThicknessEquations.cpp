/*
 * Supplies the texts for the equation type and field numbers and describes the equation classes
 * for the value tree. The label functions are reached through the TEnumLabel specialisations and,
 * for the three values, as the index labels of the array. All data is described once in Equation;
 * each kind adds a title and refers back to it.
 */
#include "reportdescriptions/ThicknessEquations.h"

// The text ids agree with the class titles registered below. They do not run on evenly: 4, the
// user-defined equation, has 3615, and 5 takes up the row again with 8774.
CStr CThicknessFunction::ETypeLabel(const EType& type)
{
    switch (int32_t(type)) {
    case 0:
        return CStr(8770);
    case 1:
        return CStr(8771);
    case 2:
        return CStr(8772);
    case 3:
        return CStr(8773);
    case 4:
        return CStr(3615);
    case 5:
        return CStr(8774);
    default:
        return NMeta::GetUnknownValueText();
    }
}

// The number shown is the zero-based index, so field 1 reads as text 3475 followed by " 1".
CStr CThicknessFunction::EFieldLabel(const EField& field)
{
    switch (int32_t(field)) {
    case 0:
        return CStr(3475) + CStr(u" 0");
    case 1:
        return CStr(3475) + CStr(u" 1");
    case 2:
        return CStr(3475) + CStr(u" 2");
    default:
        return NMeta::GetUnknownValueText();
    }
}

void RegisterEquationMetaType()
{
    using namespace NMeta;
    using E = Equation;
    RegisterMetaType<E>(
        EmptyLabel(),
        {
            MakeTextMember(&E::name, LabelFunctionFromTextId(3450)),
            MakeFixedArrayMember(&E::fields, LabelFunctionFromTextId(3475), DoubleValueVisit(),
                                 EnumIndexLabel<CThicknessFunction::EField>(&CThicknessFunction::EFieldLabel)),
            MakeEnumMember<CThicknessFunction::EType>(&E::type, LabelFunctionFromTextId(3465)),
            MakeDynamicArrayMember<DoubleArray>(&E::relativePressures,
                                                AssignLabelPair(LabelFunctionFromTextId(3514),
                                                                LabelFunctionFromTextId(3543)),
                                                DoubleValueVisit()),
            MakeDynamicArrayMember<DoubleArray>(&E::values, LabelFunctionFromTextId(8782), DoubleValueVisit()),
        });
}

namespace {
// A kind adds nothing of its own: its one member is the Equation part.
template <class Kind>
void RegisterEquationKind(int classTextId)
{
    using namespace NMeta;
    // The kind's number still shows in the tree, because its constructor stores it in the type
    // member of the Equation part.
    RegisterMetaType<Kind>(LabelFunctionFromTextId(classTextId), {MakeBasePartMember<Kind, Equation>(EmptyLabel())});
}
} // namespace

void RegisterHalseyEquationMetaType() { RegisterEquationKind<HalseyEquation>(8770); }
void RegisterHarkinsEquationMetaType() { RegisterEquationKind<HarkinsEquation>(8771); }
void RegisterCarbonEquationMetaType() { RegisterEquationKind<CCarbonEquation>(8772); }
void RegisterBroekhoffDeBoerEquationMetaType() { RegisterEquationKind<BroekhoffDeBoerEquation>(8773); }
void RegisterKrukJaroniecSayariEquationMetaType() { RegisterEquationKind<KrukJaroniecSayariEquation>(8774); }
void RegisterUserDefinedEquationMetaType() { RegisterEquationKind<UserDefinedEquation>(3615); }
