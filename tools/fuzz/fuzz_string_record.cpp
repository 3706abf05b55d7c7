// String records (the stored form of every text): read one or more from
// outside bytes; every length is checked against what is there.

#include <cstdint>
#include <sstream>
#include <string>

#include "foundation/CStr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size), std::ios::binary);
    for (int i = 0; i < 16 && in.good(); ++i) {
        CStr s;
        s.Read(in);
        // What was read writes back and reads again to the same text.
        std::stringstream again(std::ios::in | std::ios::out | std::ios::binary);
        s.Write(again);
        CStr back;
        back.Read(again);
        if (back.Text() != s.Text())
            __builtin_trap();
    }
    return 0;
}
