/*
 * Describes the pore record's single double to the meta system under text 3451.
 */
#include "reportdescriptions/CFixedPoreData.h"

#include "foundation/NMeta.h"

void RegisterFixedPoreDataMetaType()
{
    using namespace NMeta;
    RegisterMetaType<CFixedPoreData>(EmptyLabel(),
                                     {MakeDoubleMember(&CFixedPoreData::value, LabelFunctionFromTextId(3451))});
}
