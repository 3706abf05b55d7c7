/*
 * Gives the axis options their starting values and describes their four members to the type
 * registry.
 */
#include "app/CGraphAxisOptions.h"

#include "foundation/GlobalFormatters.h"
#include "foundation/NMeta.h"

// Both limits start at 0.0 with the generic formatter; flag and scale take their starting values
// from the class.
CGraphAxisOptions::CGraphAxisOptions()
    : firstLimit(&GetGeneric0Formatter(), 0.0), secondLimit(&GetGeneric0Formatter(), 0.0)
{
}

CStr LogLinearAxisText(long long value)
{
    switch (value) {
    case 0: return CStr(3594);
    case 1: return CStr(3593);
    default: return CStr(3433);
    }
}

void RegisterGraphAxisOptionsType()
{
    using namespace NMeta;
    // The limits are described by their formatted text, not by the raw double.
    auto numberText = [](const TFormattedNumeric<double>& n) { return n.GetValueText(); };
    // Each entry ties a label to a member by its offset; a new member stays unknown to the
    // registry until it gets an entry here.
    RegisterMetaType<CGraphAxisOptions>(
        LabelFunctionFromText(CStr(u"CGraphAxisOptions")),
        {MakeMemberEntry(BoolVisit<int16_t>(), LabelFunctionFromTextId(3573), OffsetOf(&CGraphAxisOptions::flag)),
         MakeMemberEntry(FormattedVisit<double>(numberText), LabelFunctionFromTextId(3574),
                         OffsetOf(&CGraphAxisOptions::firstLimit)),
         MakeMemberEntry(FormattedVisit<double>(numberText), LabelFunctionFromTextId(3575),
                         OffsetOf(&CGraphAxisOptions::secondLimit)),
         MakeMemberEntry(IntegerVisit<int32_t>(LogLinearAxisText), LabelFunctionFromTextId(3571),
                         OffsetOf(&CGraphAxisOptions::scale))});
}
