/*
 * Gives the texts of the free-space, Po-source and temperature-source values, and queues the
 * registration of the condition records' member descriptions during static initialisation.
 */
#include "gasads/conditions/GasAdsServices.h"

#include "foundation/NMeta.h"
#include "adsorptives/CGasAdsAdsorptiveData.h"
#include "gasads/conditions/CPressureTable.h"
#include "gasads/conditions/PoAndTDC.h"

CStr FreeSpaceTypeText(EnumFreeSpaceType type)
{
    switch (type) {
    case 0: return CStr(8710);
    case 1: return CStr(8711);
    case 2: return CStr(3460);
    case 3: return CStr(8712);
    case 4: return CStr(3461);
    // Built from two texts, in the form "A (B)", with the text of kind 4 in front.
    case 5: {
        CStr text(3461);
        text.Append(CStr(u" ("));
        text.Append(CStr(8714));
        text.Append(CStr(u")"));
        return text;
    }
    case 6: return CStr(8713);
    default: return NMeta::GetUnknownValueText();
    }
}

CStr PoSourceText(const uint16_t& value) { return PoAndTDC::PoSourceText(value); }

CStr TempSourceText(const uint16_t& value) { return PoAndTDC::TemperatureSourceText(value); }

void RegisterGasAdsMetaTypes()
{
    CPressureTable::RegisterMeta();
    PoAndTDC::RegisterMeta();
    CPsatAdsorptiveData::RegisterMeta();
}

namespace {
// The comma expression exists for its side effect: initialising the constant passes the
// registration function on, and the value true is not used.
const bool gasAdsMetaRegistered = (NMeta::DeferMetaTypeRegistration(&RegisterGasAdsMetaTypes), true);
} // namespace
