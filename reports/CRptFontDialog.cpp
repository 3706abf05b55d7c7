#include "reports/CRptFontDialog.h"

int32_t HeightFromSize(int32_t size, int v) { return static_cast<int32_t>(-(int64_t(v) * size) / 100); }

int32_t SizeFromHeight(int32_t h, int v)
{
    if (v <= 0)
        return 0;
    int64_t r = (int64_t(h) * 100) / v;
    int guard = 0;
    while ((int64_t(v) * r) / 100 > h && guard++ < 1000)
        --r;
    guard = 0;
    while ((int64_t(v) * r) / 100 < h && guard++ < 1000)
        ++r;
    return static_cast<int32_t>(-r);
}

std::u16string StyleNameOf(int32_t weight, bool italic)
{
    if (weight == 700 && italic)
        return u"Bold Italic";
    if (weight == 700)
        return u"Bold";
    return italic ? u"Italic" : u"Regular";
}
