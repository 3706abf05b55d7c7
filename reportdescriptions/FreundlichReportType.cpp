/*
 * Registers the description of the Freundlich options, pairing each flag, quantity and plot with a
 * label built from text ids.
 */
#include "reportdescriptions/FreundlichReportType.h"

void RegisterFreundlichReportTypeMetaType()
{
    using namespace NMeta;
    using R = CFreundlichReportType;
    auto text = [](int id) { return LabelFunctionFromTextId(id); };
    auto qualified = [text](int a, int b) { return AssignLabelPair(text(a), text(b)); };
    // The last three flags share text 3552 and differ only in the bracketed part, as in "{3552}
    // ({3610})". The list decides what is described: the pressure range inherited from CReportType
    // has no entry here, although the f-plot options give it one.
    RegisterMetaType<R>(text(3413),
                        {
                            MakeFlagMember<short>(&R::flag8808, qualified(8808, 3460)),
                            MakeQuantityMember<double>(&R::value8808, text(8808)),
                            MakeFlagMember<short>(&R::tableFlag, text(3567)),
                            MakeFlagMember<short>(&R::plotFlag, text(3568)),
                            MakeNestedMember<CPlotData>(&R::plot, qualified(3569, 3568)),
                            MakeFlagMember<short>(&R::flag3580, text(3580)),
                            MakeNestedMember<CPlotData>(&R::secondPlot, qualified(3569, 3523)),
                            MakeFlagMember<short>(&R::flag3610, qualified(3552, 3610)),
                            MakeFlagMember<short>(&R::flag3611, qualified(3552, 3611)),
                            MakeFlagMember<short>(&R::flag3612, qualified(3552, 3612)),
                        });
}
