/*
 * Holds one process-wide link of three callbacks and passes calls on to it, so chemisorption code
 * can create, open and pick degas conditions without naming the code that makes them.
 * SetDegasConditionsLink replaces all three callbacks together. The forwarding functions go
 * through RegisteredDegasLink, which throws when one of them is unset.
 */
#include "adsorptives/DegasConditionsLink.h"

#include <stdexcept>
#include <string>

#include "files/CCoordSubset.h"

namespace degas_conditions_link_cpp {
SDegasConditionsLink& DegasLink()
{
    static SDegasConditionsLink link;
    return link;
}

const SDegasConditionsLink& RegisteredDegasLink()
{
    const SDegasConditionsLink& link = DegasLink();
    if (!link.IsSet())
        throw std::logic_error(std::string("not registered at start-up: ") + SDegasConditionsLink::Name);
    return link;
}
} // namespace degas_conditions_link_cpp
using namespace degas_conditions_link_cpp;

void SetDegasConditionsLink(SDegasConditionsLink link) { DegasLink() = std::move(link); }
// Returns the link even when it is unset, so a caller can test IsSet without an exception.
const SDegasConditionsLink& GetDegasConditionsLink() { return DegasLink(); }

std::unique_ptr<CCoordSubset> NewDegasConditions(CCoordSubset* parent) { return RegisteredDegasLink().makeChild(parent); }

CCoordSubset* OpenDegasConditions(Hub* hub, const CFileSpec& file, int mode)
{
    return RegisteredDegasLink().openFile(hub, file, mode);
}

void AddDegasConditionsPicker(CCoordSubset* conditions, CMMBaseView* view, uint32_t comboId, uint32_t staticId)
{
    RegisteredDegasLink().addPicker(conditions, view, comboId, staticId);
}
