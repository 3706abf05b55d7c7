// The records of the gas-adsorption analysis conditions read from sample
// files: the first byte chooses a target-pressure row (0), a target-pressure
// table (1) or the Po and temperature options (2); the rest is the record.
// A record that reads is written, must be as long as its stream size says,
// must read again, and its written form must settle.

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "gasads/CPressureData.h"
#include "gasads/CPressureTable.h"
#include "gasads/PoAndTDC.h"
#include "samples/CReportListBase.h"

namespace {

// The record as written after reading the bytes; empty when they do not
// read. The written form must be as long as the stream size says.
template <class Make>
std::string ReadAndWrite(const std::string& bytes, Make make)
{
    auto record = make();
    std::istringstream in(bytes, std::ios::binary);
    if (!record->Read(in))
        return std::string();
    std::ostringstream out(std::ios::binary);
    if (!record->Write(out) || out.str().size() != record->GetStreamSize())
        std::abort();
    return out.str();
}

// What is written always reads again. An older table's first reading may
// fill in starts that a stored 0 left open, so the written form is stable
// from its second writing on.
template <class Make>
void RoundTrip(const std::string& bytes, Make make)
{
    const std::string first = ReadAndWrite(bytes, make);
    if (first.empty())
        return;
    const std::string second = ReadAndWrite(first, make);
    if (second.empty() || ReadAndWrite(second, make) != second)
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
