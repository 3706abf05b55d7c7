// The Po readings table and the quasi-equilibrium free-space table of a
// gas-adsorption sample's collected data: outside bytes read as either
// table record (the first byte chooses which). A table that reads as good
// holds no more points than the bytes could carry, writes back byte for
// byte what it read, and reads again from what it wrote.

#include <cstdint>
#include <sstream>
#include <string>

#include "reportdescriptions/PoTable.h"

namespace {

template <class Table>
void Check(const std::string& bytes, uint32_t pointSize)
{
    Table table;
    std::istringstream in(bytes, std::ios::binary);
    if (!table.Read(in))
        return;
    if (uint64_t(table.GetCount()) * pointSize > bytes.size())
        __builtin_trap();
    std::ostringstream out(std::ios::binary);
    if (!table.Write(out) || out.str().size() != table.GetStreamSize())
        __builtin_trap();
    // What was read comes back as it stood, but for the word after the
    // count, which is ignored on reading and written as 0.
    const std::string written = out.str();
    std::string expected = bytes.substr(0, written.size());
    if (expected.size() >= 5)
        expected[3] = expected[4] = 0;
    if (expected != written)
        __builtin_trap();
    Table again;
    std::istringstream back(written, std::ios::binary);
    if (!again.Read(back) || again.GetCount() != table.GetCount())
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] & 1) {
        Check<CQuasiBrevikTable>(bytes, CQuasiBrevikPoint::StreamSize);
        CQuasiBrevikTable table;
        std::istringstream in(bytes, std::ios::binary);
        if (table.Read(in)) {
            // The look-up never leaves the table.
            (void)table.PressureAtTime(uint16_t(size));
            (void)table.DoseAmountAtTime(0xFFFF);
        }
    } else {
        Check<PoTable>(bytes, PoPoint::StreamSize);
    }
    return 0;
}
