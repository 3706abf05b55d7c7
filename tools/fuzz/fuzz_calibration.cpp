// Calibration records of a unit: read from outside bytes; a record that
// reads is written again, and what was written reads back and writes the
// same bytes.

#include <cstdint>
#include <sstream>
#include <string>

#include "operation/CCalData.h"

namespace {

bool ReadRecord(CCalData& calibration, const std::string& bytes)
{
    std::istringstream in(bytes);
    return calibration.Read(in);
}

std::string WriteRecord(const CCalData& calibration)
{
    std::ostringstream out;
    if (!calibration.WriteBody(out))
        __builtin_trap();
    return out.str();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CCalData calibration(nullptr, {}, nullptr, nullptr, false);
    if (!ReadRecord(calibration, std::string(reinterpret_cast<const char*>(data), size)))
        return 0;
    const std::string once = WriteRecord(calibration);
    CCalData back(nullptr, {}, nullptr, nullptr, false);
    back.SetStoredVersion(calibration.GetVersion());
    std::istringstream in(once);
    if (!back.ReadBody(in) || WriteRecord(back) != once)
        __builtin_trap();
    return 0;
}
