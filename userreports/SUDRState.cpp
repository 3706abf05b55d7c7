#include "userreports/SUDRState.h"

#include "foundation/NMeta.h"

SUDRConfigBase::SUDRConfigBase() : name(3062) {}

void RegisterUDRStateMetaType()
{
    using namespace NMeta;
    RegisterMetaType<SUDRState>(EmptyLabel(), {MakePointerMember<CUDRScripts, std::shared_ptr<CUDRScripts>>(
                                                  &SUDRState::scripts, LabelFunctionFromTextId(3639))});
}
