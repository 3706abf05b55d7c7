/*
 * Describes the numeric library's data types to the meta system as lists of members, each with a
 * visit function, a label and an offset. The visit functions turn a member's value into STypeValue
 * nodes; those for arrays and matrices are built here from ArrayNode. RegisterNumericMetaTypes
 * ties types and visits together. A member's visit has to fit its real type, because the visits
 * here cast the bare address without a check.
 */
#include "numeric/NumericMeta.h"

#include <string>

#include "numeric/CCompressibilityDataContainer.h"
#include "numeric/DFTModelChoice.h"
#include "numeric/CImportedPoreDataSet.h"

using namespace NMeta;

namespace {

STypeValue ArrayNode(const DoubleArray& a, const LabelFunction& label)
{
    // The node itself carries only the label. The elements become its members, labelled by their
    // index from 0, so an empty array still gives a node.
    STypeValue node(CStr(), CStr(), label);
    for (uint32_t i = 0; i < a.GetCount(); ++i) {
        const CStr v = ClassicNumberText(a[i], 6, true);
        node.members.emplace_back(v, v, LabelFunctionFromText(CStr(std::to_string(i))));
    }
    return node;
}

LabelFunction Id(int textId) { return LabelFunctionFromTextId(textId); }
LabelFunction Pair(int a, int b) { return MakeLabelPair(Id(a), Id(b)); }

template <class C, class M>
uint32_t At(M C::*member)
{
    // Spelling out both template arguments at the calls makes a changed member type a compile
    // error there, a reminder to change the visit with it.
    return OffsetOf<C, M>(member);
}

} // namespace

namespace NMeta {

VisitFunction DoubleArrayVisit()
{
    return [](const SMemberDesc& d, STypeValue& parent) -> STypeValue& {
        // Without an address there is nothing to cast, so an empty child takes the member's place.
        if (!d.address) {
            AddEmptyChildValue(d, parent);
            return parent;
        }
        // The array becomes one nested node, and the parent is returned, not the new node.
        parent.nested.push_back(ArrayNode(*static_cast<const DoubleArray*>(d.address), d.label));
        return parent;
    };
}

VisitFunction DoubleMatrixVisit()
{
    return [](const SMemberDesc& d, STypeValue& parent) -> STypeValue& {
        if (!d.address) {
            AddEmptyChildValue(d, parent);
            return parent;
        }
        const auto& m = *static_cast<const DoubleMatrix*>(d.address);
        STypeValue node(CStr(), CStr(), d.label);
        // Each row is an array node labelled with its row number: the value in row 1, column 2 is
        // member 2 of nested node 1. A matrix without rows gives a node with nothing nested.
        for (uint32_t r = 0; r < m.GetRows(); ++r)
            node.nested.push_back(ArrayNode(m[r], LabelFunctionFromText(CStr(std::to_string(r)))));
        parent.nested.push_back(node);
        return parent;
    };
}

} // namespace NMeta

void RegisterNumericMetaTypes()
{
    static bool done = false;
    if (done)
        return;
    // Set before the registrations, so later calls return at once. The flag is a plain bool, so
    // the first call has to finish before another thread makes one.
    done = true;
    using T = CGasCompressibilityTable;
    auto number = NumberVisit<double>(6);
    // The critical and triple-point labels are pairs of shared texts: 3512 serves both critical
    // members and 3509 both of these temperatures, so editing one text changes several labels.
    // BoolVisit is given the stored width, int32_t for kalrez, and has to follow the field if that
    // changes. The array and matrix members have no label of their own.
    RegisterMetaType<T>(
        LabelFunction(),
        {
            MakeMemberEntry(IntegerVisit<int32_t>([](long long v) { return CStr(std::to_string(v)); }), Id(3488),
                            At<T, int32_t>(&T::numberOfAtoms)),
            MakeMemberEntry(number, Id(3489), At<T, double>(&T::molecularWeight)),
            MakeMemberEntry(number, Id(3490), At<T, double>(&T::factor)),
            MakeMemberEntry(BoolVisit<int32_t>(), Id(3511), At<T, int32_t>(&T::kalrez)),
            MakeMemberEntry(number, Id(3486), At<T, double>(&T::hardSphereDiameter)),
            MakeMemberEntry(number, Id(3503), At<T, double>(&T::thermalConductivity)),
            MakeMemberEntry(number, Id(3504), At<T, double>(&T::specificHeatCapacity)),
            MakeMemberEntry(number, Pair(3512, 3509), At<T, double>(&T::criticalTemperature)),
            MakeMemberEntry(number, Pair(3512, 3514), At<T, double>(&T::criticalPressure)),
            MakeMemberEntry(number, Pair(3513, 3509), At<T, double>(&T::triplePointTemperature)),
            MakeMemberEntry(number, Pair(3513, 3514), At<T, double>(&T::triplePointPressure)),
            MakeMemberEntry(DoubleArrayVisit(), LabelFunction(), At<T, DoubleArray>(&T::temperatures)),
            MakeMemberEntry(DoubleArrayVisit(), LabelFunction(), At<T, DoubleArray>(&T::psat)),
            MakeMemberEntry(DoubleArrayVisit(), LabelFunction(), At<T, DoubleArray>(&T::psub)),
            MakeMemberEntry(DoubleArrayVisit(), LabelFunction(), At<T, DoubleArray>(&T::gamma)),
            MakeMemberEntry(DoubleArrayVisit(), LabelFunction(), At<T, DoubleArray>(&T::vliquid)),
            MakeMemberEntry(DoubleMatrixVisit(), LabelFunction(), At<T, DoubleMatrix>(&T::compressibility)),
            MakeMemberEntry(DoubleArrayVisit(), LabelFunction(), At<T, DoubleArray>(&T::pressures)),
        });

    using C = CCompressibilityDataContainer;
    // The record is visited as a nested T, the type registered just above; the flag is a 16-bit
    // field here, hence BoolVisit<int16_t>.
    RegisterMetaType<C>(Id(3498), {
                                      MakeMemberEntry(NestedVisit<T>(), LabelFunction(), At<C, T>(&C::record)),
                                      MakeMemberEntry(BoolVisit<int16_t>(), Id(3510), At<C, int16_t>(&C::flag)),
                                  });

    using E = NPsatVsT::SElement;
    // Describes the small pressure and temperature pair declared in the header, with the
    // temperature text 3509 that the gas table also uses.
    RegisterMetaType<E>(LabelFunction(), {
                                             MakeMemberEntry(number, Id(3479), At<E, double>(&E::pressure)),
                                             MakeMemberEntry(number, Id(3509), At<E, double>(&E::temperature)),
                                         });

    using S = CDFTModelSpec;
    // Adapts a text function taking int to the long long that IntegerVisit hands over. The members
    // visited this way are int, so narrowing back loses nothing. The function pointer is captured
    // by value and so outlasts this call.
    auto enumVisit = [](CStr (*text)(int)) {
        return IntegerVisit<int>([text](long long v) { return text(int(v)); });
    };
    RegisterMetaType<S>(LabelFunction(),
                        {
                            MakeMemberEntry(enumVisit(DFTCategoryText), Id(3617), At<S, int>(&S::Category)),
                            MakeMemberEntry(enumVisit(DFTTypeText), Id(3465), At<S, int>(&S::Type)),
                            MakeMemberEntry(enumVisit(DFTGeometryText), Id(3618), At<S, int>(&S::Geometry)),
                            MakeMemberEntry(StringVisit(), Id(3469), At<S, CStr>(&S::Gas)),
                            MakeMemberEntry(StringVisit(), Id(3464), At<S, CStr>(&S::Identifier)),
                            MakeMemberEntry(StringVisit(), Id(3465), At<S, CStr>(&S::Text3)),
                            MakeMemberEntry(StringVisit(), Id(3531), At<S, CStr>(&S::Text4)),
                            MakeMemberEntry(number, Pair(3619, 3509), At<S, double>(&S::Temperature)),
                        });

    using P = CImportedPoreDataSet;
    // Both amounts outside the bins pair their own text with 3532, the label of BinValues, so the
    // three read alike.
    RegisterMetaType<P>(Id(3528), {
                                      MakeMemberEntry(StringVisit(), Id(3531), At<P, CStr>(&P::Name)),
                                      MakeMemberEntry(DoubleArrayVisit(), Id(3527), At<P, DoubleArray>(&P::BinEdges)),
                                      MakeMemberEntry(DoubleArrayVisit(), Id(3532), At<P, DoubleArray>(&P::BinValues)),
                                      MakeMemberEntry(number, Pair(3529, 3532), At<P, double>(&P::LeadingAmount)),
                                      MakeMemberEntry(number, Pair(3530, 3532), At<P, double>(&P::TrailingAmount)),
                                  });
}
