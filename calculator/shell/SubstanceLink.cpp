#include "calculator/shell/SubstanceLink.h"

#include "calculator/shell/LinkCheck.h"

namespace praxol::SubstanceLink {

namespace {
Calls g_calls;
}

void Set(const Calls& calls) { g_calls = calls; }

void PrepareSubstance() { LinkedCall(g_calls.prepareSubstance, "SubstanceLink::PrepareSubstance")(); }

void UseCurrentSubstance() { LinkedCall(g_calls.useCurrentSubstance, "SubstanceLink::UseCurrentSubstance")(); }

void BuildFluidCatalogue(int16_t ignoreSet)
{
    LinkedCall(g_calls.buildFluidCatalogue, "SubstanceLink::BuildFluidCatalogue")(ignoreSet);
}

} // namespace praxol::SubstanceLink
