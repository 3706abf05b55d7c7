#include "forms/CContainer.h"

#include "platform/window/Frame.h"

void CContainer::Activate()
{
    if (plat::MdiChild* child = GetChildFrame())
        child->Activate();
}
