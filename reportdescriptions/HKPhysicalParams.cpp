/*
 * Finds adsorptive sets by name, overwrites one in place, and registers the record's description
 * with the meta layer. StoreAdsorptiveSet takes its first choice from FindAdsorptiveSet, so both
 * agree on what counts as the same name.
 */
#include "reportdescriptions/HKPhysicalParams.h"

#include "foundation/NMeta.h"

int CHKPhysicalParams::FindAdsorptiveSet(const CStr& name) const
{
    for (uint16_t i = 0; i < adsorptiveSets.GetCount(); ++i)
        if (adsorptiveSets.ItemAt(i).Name.CompareNoCase(name) == 0)
            return i;
    return -1;
}

int CHKPhysicalParams::StoreAdsorptiveSet(const CPhysParameter& set)
{
    int at = FindAdsorptiveSet(set.Name);
    // The at < 0 test skips this search after a name match and also ends it at the first empty
    // name, so a free slot never wins over a set of the same name.
    for (uint16_t i = 0; at < 0 && i < adsorptiveSets.GetCount(); ++i)
        if (adsorptiveSets.ItemAt(i).Name.IsEmpty())
            at = i;
    if (at < 0)
        return -1;
    adsorptiveSets.ItemAt(uint16_t(at)) = set; // name, version byte and values
    return at;
}

void RegisterHKPhysicalParamsMetaType()
{
    using namespace NMeta;
    using H = CHKPhysicalParams;
    auto text = [](int id) { return LabelFunctionFromTextId(id); };
    RegisterMetaType<H>(EmptyLabel(),
                        {
                            MakeTextMember(&H::adsorptiveSetName, AssignLabelPair(text(3468), text(3464))),
                            MakeIntegerMember<uint16_t>(&H::value, AssignLabelPair(text(3468), text(3630))),
                            MakeRowTableMember<CPhysParameter, CPhysParameterTable>(&H::sets, text(3632)),
                            MakeRowTableMember<CPhysParameter, CPhysParameterTable>(&H::adsorptiveSets, text(3468)),
                        });
}
