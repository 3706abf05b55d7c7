/*
 * Describes the alpha-s report options to the meta system, pairing each listed field with a label
 * built from text ids.
 */
#include "reportdescriptions/AlphaSReportType.h"

void RegisterAlphaSReportTypeMetaType()
{
    using namespace NMeta;
    using R = CAlphaSReportType;
    auto text = [](int id) { return LabelFunctionFromTextId(id); };
    auto qualified = [text](int a, int b) { return AssignLabelPair(text(a), text(b)); };
    // The pressure range belongs to the base class, so its member pointer has the base's type; the
    // static_cast turns it into a member pointer of R, like the other entries. The limits and the
    // range share text 3566 and differ by their qualifier.
    RegisterMetaType<R>(
        text(3416),
        {
            MakeRowTableMember<CPlotData, std::vector<CPlotData>>(&R::overlays, text(8768)),
            MakeQuantityMember<double>(&R::lowerLimit, qualified(3566, 3549)),
            MakeQuantityMember<double>(&R::upperLimit, qualified(3566, 3550)),
            MakeNestedMember<CPressureRange>(static_cast<CPressureRange R::*>(&CReportType::pressureRange),
                                             qualified(3566, 3514)),
            MakeFlagMember<short>(&R::tableFlag, text(3567)),
            MakeFlagMember<short>(&R::plotFlag, text(3568)),
            MakeNestedMember<CPlotData>(&R::plot, text(3569)),
            MakeTextMember(&R::referenceName, text(3563)),
            MakeQuantityMember<double>(&R::referenceValue, qualified(3627, 3570)),
        });
}
