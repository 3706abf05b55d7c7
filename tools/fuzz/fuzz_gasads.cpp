// The records of the gas-adsorption analysis conditions read from sample
// files: the first byte chooses a target-pressure row (0), a target-pressure
// table (1) or the Po and temperature options (2); the rest is the record.
// A record that reads is written, must be as long as its stream size says,
// and must read again to the same bytes.

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "gasads/CPressureData.h"
#include "gasads/CPressureTable.h"
#include "gasads/PoAndTDC.h"
#include "samples/CReportListBase.h"

namespace {

template <class Make>
void RoundTrip(const std::string& bytes, Make make)
{
    auto record = make();
    std::istringstream in(bytes, std::ios::binary);
    if (!record->Read(in))
        return;
    std::ostringstream first(std::ios::binary);
    if (!record->Write(first) || first.str().size() != record->GetStreamSize())
        std::abort();
    auto again = make();
    std::istringstream back(first.str(), std::ios::binary);
    if (!again->Read(back))
        std::abort();
    std::ostringstream second(std::ios::binary);
    again->Write(second);
    if (second.str() != first.str())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    static const CReportListBase reports;
    switch (data[0] % 3) {
    case 0:
        RoundTrip(bytes, [] { return std::make_unique<CPressureData>(); });
        break;
    case 1:
        RoundTrip(bytes, [] { return std::make_unique<CPressureTable>(&reports); });
        break;
    default:
        RoundTrip(bytes, [] { return std::make_unique<PoAndTDC>(); });
        break;
    }
    return 0;
}
