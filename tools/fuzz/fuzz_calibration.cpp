// Calibration files of a unit: read from an outside file; a file that
// reads is written again, and what was written reads back and writes the
// same bytes.

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "operation/CCalData.h"
#include "tools/fuzz/FuzzSupport.h"

namespace {

std::string Contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = fuzz::WriteFile("fuzz.cal", data, size);
    CCalData calibration(nullptr, nullptr, {}, nullptr);
    if (!calibration.ReadFile(CFileSpec(CStr::FromUtf8(path))))
        return 0;
    const std::string once = fuzz::Folder() + "once.cal";
    if (!calibration.WriteFile(CFileSpec(CStr::FromUtf8(once))))
        __builtin_trap();
    CCalData back(nullptr, nullptr, {}, nullptr);
    const std::string twice = fuzz::Folder() + "twice.cal";
    if (!back.ReadFile(CFileSpec(CStr::FromUtf8(once))) || !back.WriteFile(CFileSpec(CStr::FromUtf8(twice)))
        || Contents(once) != Contents(twice))
        __builtin_trap();
    return 0;
}
