#include "instrument/CCommInstInitBase.h"

#include "foundation/CUserMessage.h"

bool CCommInstInitBase::AskYesNo(const CStr& text, plat::Window* owner)
{
    CUserMessage m;
    return m.AskYesNo(text, owner) == 0;
}
