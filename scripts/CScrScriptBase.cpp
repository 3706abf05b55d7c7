#include "scripts/CScrScriptBase.h"

#include <cstring>

namespace {
void PutU32(std::vector<uint8_t>& v, uint32_t x)
{
    for (int i = 0; i < 4; ++i)
        v.push_back(static_cast<uint8_t>(x >> (8 * i)));
}
} // namespace

void CScrScriptBase::AddRecord(uint32_t type, const std::vector<uint8_t>& operands)
{
    PutU32(m_bytes, type);
    PutU32(m_bytes, static_cast<uint32_t>(operands.size()));
    m_bytes.insert(m_bytes.end(), operands.begin(), operands.end());
}

void CScrScriptBase::AddRecordU16(uint32_t type, uint16_t a)
{
    AddRecord(type, {static_cast<uint8_t>(a), static_cast<uint8_t>(a >> 8)});
}

void CScrScriptBase::AddRecordU16(uint32_t type, uint16_t a, uint16_t b)
{
    AddRecord(type, {static_cast<uint8_t>(a), static_cast<uint8_t>(a >> 8), static_cast<uint8_t>(b),
                     static_cast<uint8_t>(b >> 8)});
}

std::unique_ptr<uint8_t[]> CScrScriptBase::TakeProgram(uint32_t& size)
{
    size = static_cast<uint32_t>(m_bytes.size());
    auto buffer = std::make_unique<uint8_t[]>(size ? size : 1);
    if (size)
        std::memcpy(buffer.get(), m_bytes.data(), size);
    m_bytes.clear();
    return buffer;
}
