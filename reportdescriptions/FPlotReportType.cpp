/*
 * Registers the description of the f-plot options: the row table of plot entries, the reference,
 * the flags, the plot and the inherited pressure range.
 */
#include "reportdescriptions/FPlotReportType.h"

void RegisterFPlotReportTypeMetaType()
{
    using namespace NMeta;
    using R = CFPlotReportType;
    auto text = [](int id) { return LabelFunctionFromTextId(id); };
    // Captures the text helper by copy and gives "{a} ({b})", so qualified(3580, 3570) reads as
    // text 3580 with text 3570 in brackets.
    auto qualified = [text](int a, int b) { return AssignLabelPair(text(a), text(b)); };
    // The pressure range is declared in CReportType, so its member pointer is cast to one of R to
    // fit the other entries.
    RegisterMetaType<R>(text(3417),
                        {
                            MakeRowTableMember<CPlotData, std::vector<CPlotData>>(&R::entries, qualified(3580, 3570)),
                            MakeNestedMember<CPlotData>(&R::reference, text(3563)),
                            MakeTextMember(&R::referenceName, text(3464)),
                            MakeFlagMember<short>(&R::tableFlag, text(3567)),
                            MakeFlagMember<short>(&R::plotFlag, text(3568)),
                            MakeNestedMember<CPlotData>(&R::plot, qualified(3569, 3568)),
                            MakeNestedMember<CPressureRange>(
                                static_cast<CPressureRange R::*>(&CReportType::pressureRange), qualified(3514, 3566)),
                        });
}
