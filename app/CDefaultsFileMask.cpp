#include "app/CDefaults.h"

CStr CDefaults::GetFileMask(int fileType)
{
    switch (fileType) {
    case 300: return CStr(u"*.SMP");
    default: return CStr();
    }
}
