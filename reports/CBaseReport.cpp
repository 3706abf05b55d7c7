/*
 * Registers how the report base class and its pointer list are described in the meta-description
 * registry. The list's entry carries a visitor that walks the vector and hands each element to a
 * polymorphic visit, so what is shown follows the object's run-time type.
 */
#include "reports/CBaseReport.h"

#include <string>

#include "foundation/NMeta.h"

namespace {
constexpr int kTextReport = 3633;

// Each element followed as a pointer and described by its run-time type.
NMeta::VisitFunction ListVisit()
{
    return [](const NMeta::SMemberDesc& d, NMeta::STypeValue& parent) -> NMeta::STypeValue& {
        if (!d.address) {
            NMeta::AddEmptyChildValue(d, parent);
            return parent;
        }
        const auto& list = *static_cast<const CBaseReportList*>(d.address);
        NMeta::VisitFunction element = NMeta::PolymorphicVisit<CBaseReport>();
        for (size_t i = 0; i < list.size(); ++i) {
            // Labels count from 1, so index 0 is shown as "1". A null element still takes its
            // label, with an empty child, so later labels keep matching their positions.
            NMeta::LabelFunction label = NMeta::LabelFunctionFromText(CStr(std::to_string(i + 1)));
            if (list[i])
                element(NMeta::SMemberDesc{list[i], label}, parent);
            else
                NMeta::AddEmptyChildValue(NMeta::SMemberDesc{nullptr, label}, parent);
        }
        return parent;
    };
}
} // namespace

void RegisterReportMetaTypes()
{
    NMeta::RegisterMetaType<CBaseReport>(
        NMeta::LabelFunction(),
        {NMeta::MakeMemberEntry(NMeta::VisitFunction(), NMeta::LabelFunctionFromTextId(kTextReport), 0)});
    NMeta::RegisterMetaType<CBaseReportList>(NMeta::LabelFunction(),
                                             {NMeta::MakeMemberEntry(ListVisit(), NMeta::LabelFunction(), 0)});
}
