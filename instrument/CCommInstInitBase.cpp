#include "instrument/CCommInstInitBase.h"

#include "foundation/CUserMessage.h"

bool CCommInstInitBase::AskYesNo(const CStr& text, plat::Window* owner)
{
    CUserMessage m;
    return m.AskYesNo(text, owner) == 0;
}

bool CCommInstInitBase::CheckLostUnit(uint32_t misses)
{
    if (misses < LostUnitMisses)
        return false;
    OnUnitLost();
    return true;
}
