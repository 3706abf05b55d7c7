/*
 * Describes the script-defined gas-adsorption report: its configuration, its run state and its
 * report type. The configuration lists inherited fields beside its own pressure range, while the
 * state and the report type show their base as a nested part. The state also needs a visitor of
 * its own, since its extra containers are held by shared pointers that may be empty.
 */
#include "reportdescriptions/UserDefinedReport.h"

#include "foundation/NMeta.h"

CStr LongFlagLabel(const long& value) { return CStr(int32_t(value) != 0 ? 1480 : 1481); }

void RegisterSUDRConfigMetaType()
{
    using namespace NMeta;
    using C = NGasAds::SUDRConfig;
    // The fields are declared in SUDRConfigBase, so their member pointers are cast to members of
    // the derived class to make every entry belong to the class being registered.
    RegisterMetaType<C>(EmptyLabel(),
                        {
                            MakeIntegerMember<long>(static_cast<long C::*>(&SUDRConfigBase::flag),
                                                    LabelFunctionFromTextId(3633), &LongFlagLabel),
                            MakeShortMember(static_cast<short C::*>(&SUDRConfigBase::option),
                                            LabelFunctionFromTextId(3635), ShortFlagLabel),
                            MakeIntegerMember<unsigned long>(static_cast<unsigned long C::*>(&SUDRConfigBase::id),
                                                             LabelFunctionFromTextId(3464)),
                            MakeTextMember(static_cast<CStr C::*>(&SUDRConfigBase::name), LabelFunctionFromTextId(3450)),
                            MakeNestedMember<CPressureRange>(&C::range, AssignLabelPair(LabelFunctionFromTextId(3566),
                                                                                        LabelFunctionFromTextId(3514))),
                        });
}

void RegisterSUDRGasAdsStateMetaType()
{
    using namespace NMeta;
    using S = SUDRGasAdsState;
    using Ptr = std::shared_ptr<CDataContainer>;
    // Each element: the object its stored pointer points at, or the missing node.
    VisitFunction element = [inner = ObjectVisit<CDataContainer>()](const SMemberDesc& d,
                                                                    STypeValue& parent) -> STypeValue& {
        // The address is that of the shared_ptr stored in the array, not of the container, hence
        // the cast and the get call. The visitor takes no share in ownership.
        const CDataContainer* target = d.address ? static_cast<const Ptr*>(d.address)->get() : nullptr;
        // An empty pointer still gets a node, so positions stay fixed: with extra[0] empty and
        // extra[1] set, the object appears as number 2.
        if (!target) {
            AddEmptyChildValue(d, parent);
            return parent;
        }
        // The element's label is passed on with the container's address, so the object's node is
        // named by its index.
        return inner(SMemberDesc{target, d.label}, parent);
    };
    RegisterMetaType<S>(EmptyLabel(), {
                                          MakeBasePartMember<S, SUDRState>(EmptyLabel()),
                                          MakeFixedArrayMember(&S::extra, LabelFunctionFromTextId(3564), element,
                                                               OneBasedIndexLabel()),
                                      });
}

void RegisterUDRTypeMetaType()
{
    using namespace NMeta;
    RegisterMetaType<NGasAds::CUDRType>(LabelFunctionFromTextId(3424),
                                        {MakeBasePartMember<NGasAds::CUDRType, CReportType>(EmptyLabel())});
}
