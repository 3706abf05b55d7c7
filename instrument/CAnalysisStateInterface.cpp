#include "instrument/CAnalysisStateInterface.h"

#include <bit>

namespace {
uint32_t U32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}
} // namespace

size_t CAnalysisPointList::AppendFromReply(const uint8_t* reply, uint32_t length)
{
    if (!reply || length < 8)
        return 0;
    uint32_t count = static_cast<uint32_t>(reply[0] | (reply[1] << 8));
    uint32_t present = (length - 8) / 16;
    if (count > present)
        count = present;
    size_t added = 0;
    for (uint32_t i = static_cast<uint32_t>(m_points.size()); i < count; ++i) {
        const uint8_t* r = reply + 8 + 16 * i;
        m_points.push_back({std::bit_cast<float>(U32(r)), std::bit_cast<float>(U32(r + 4)),
                            static_cast<uint16_t>(r[8] | (r[9] << 8))});
        ++added;
    }
    return added;
}
