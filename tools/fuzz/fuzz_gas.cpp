// Gas property records: the "FPIv" text form and the binary record, read
// from outside bytes. A record that reads writes back, and what it writes
// reads again and writes the same bytes.

#include <cstdint>
#include <sstream>
#include <string>

#include "numeric/CGasCompressibilityTable.h"

namespace {

std::string Text(CGasCompressibilityTable& table)
{
    std::ostringstream out(std::ios::binary);
    table.WriteText(out);
    return out.str();
}

std::string Binary(const CGasCompressibilityTable& table)
{
    std::ostringstream out(std::ios::binary);
    if (!table.Write(out))
        __builtin_trap();
    return out.str();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    {
        CGasCompressibilityTable table;
        std::istringstream in(bytes, std::ios::binary);
        table.ReadText(in);
        if (table.status == CGasCompressibilityTable::Ok) {
            const std::string once = Text(table);
            CGasCompressibilityTable back;
            std::istringstream again(once, std::ios::binary);
            back.ReadText(again);
            if (back.status != CGasCompressibilityTable::Ok || Text(back) != once)
                __builtin_trap();
        }
    }
    {
        CGasCompressibilityTable table;
        std::istringstream in(bytes, std::ios::binary);
        if (table.Read(in)) {
            const std::string once = Binary(table);
            if (once.size() != size_t(table.GetStreamSize()))
                __builtin_trap();
            CGasCompressibilityTable back;
            std::istringstream again(once, std::ios::binary);
            if (!back.Read(again) || Binary(back) != once)
                __builtin_trap();
        }
    }
    return 0;
}
