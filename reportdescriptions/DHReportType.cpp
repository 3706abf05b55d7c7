/*
 * Registers both DH report types under names of their own and leaves their options to the base
 * part they share, CBJHBaseReportType.
 */
#include "reportdescriptions/DHReportType.h"

void RegisterDHMetaTypes()
{
    using namespace NMeta;
    RegisterMetaType<CDHAdReportType>(LabelFunctionFromTextId(3420),
                                      {MakeBasePartMember<CDHAdReportType, CBJHBaseReportType>(EmptyLabel())});
    RegisterMetaType<CDHDesReportType>(LabelFunctionFromTextId(3421),
                                       {MakeBasePartMember<CDHDesReportType, CBJHBaseReportType>(EmptyLabel())});
}
