/*
 * Describes the pressure range of the common report type; the two report values get no entry.
 */
#include "reportdescriptions/CReportType.h"

#include "foundation/NMeta.h"

void RegisterReportTypeMetaType()
{
    using namespace NMeta;
    RegisterMetaType<CReportType>(
        EmptyLabel(), {MakeNestedMember<CPressureRange>(&CReportType::pressureRange,
                                                        AssignLabelPair(LabelFunctionFromTextId(3566),
                                                                        LabelFunctionFromTextId(3514)))});
}
