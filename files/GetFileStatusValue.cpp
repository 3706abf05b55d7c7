/*
 * Turns a file's type name and status text into one number, 0 when there is no file manager.
 */
#include "files/GetFileStatusValue.h"

#include "files/CFileManager.h"

uint32_t LeadingDecimalValue(const CStr& text)
{
    uint64_t value = 0;
    for (int i = 0; i < text.GetLength(); ++i) {
        const char16_t c = text.GetAt(i);
        if (c < u'0' || c > u'9')
            break;
        value = value * 10 + uint64_t(c - u'0');
        // Tested after each digit, so the 64-bit value cannot overflow: "4294967296" gives
        // 0xFFFFFFFF.
        if (value > 0xFFFFFFFFu)
            return 0xFFFFFFFFu;
    }
    return uint32_t(value);
}

uint32_t FileStatusValueFromAttributes(const CStr& typeName, const CStr& status)
{
    // Status "16" gives 256 under type "9A" but 16 under "1A"; MapStatusValue reverses this.
    if (!typeName.IsEmpty() && typeName.GetAt(0) == u'9') {
        if (status.EqualsText(u"16"))
            return 256;
        if (status.EqualsText(u"32"))
            return 512;
    }
    return LeadingDecimalValue(status);
}

uint32_t GetFileStatusValue(const CFileSpec& fileSpec)
{
    CFileManager* manager = CFileManager::GetApp();
    if (!manager)
        return 0;
    return FileStatusValueFromAttributes(manager->GetFileAttribute(fileSpec, 0), manager->GetFileAttribute(fileSpec, 3));
}
