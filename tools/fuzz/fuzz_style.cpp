// Style files of the reports: the curve style file ("curve.dta") and the
// report font table ("font.dta"). Each is read from outside bytes; what
// reads writes back to the same bytes of its stored part and reads again
// to the same record.

#include <cstdint>
#include <sstream>
#include <string>

#include "reports/CReportFont.h"
#include "reports/DefaultCurveStyle.h"

namespace {

std::string Written(bool font, const SDefaultCurveStyle& style)
{
    std::ostringstream out(std::ios::binary);
    if (!(font ? CReportFontTable::WriteStyleStream(out) : WriteCurveStyleStream(out, style)))
        __builtin_trap();
    return out.str();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    {
        std::istringstream in(bytes, std::ios::binary);
        SDefaultCurveStyle style;
        if (ReadCurveStyleStream(in, style)) {
            const std::string once = Written(false, style);
            std::istringstream again(once, std::ios::binary);
            SDefaultCurveStyle back;
            if (!ReadCurveStyleStream(again, back) || !(back == style) || Written(false, back) != once)
                __builtin_trap();
        }
    }
    {
        CReportFontTable::ResetForTesting();
        std::istringstream in(bytes, std::ios::binary);
        if (CReportFontTable::ReadStyleStream(in)) {
            const std::string once = Written(true, {});
            CReportFontTable::ResetForTesting();
            std::istringstream again(once, std::ios::binary);
            if (!CReportFontTable::ReadStyleStream(again) || Written(true, {}) != once)
                __builtin_trap();
        }
    }
    return 0;
}
