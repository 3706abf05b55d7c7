#pragma once
// What the record targets share: a record read from the fuzzer's bytes and
// written again must read back as the same bytes, and the document its
// records belong to (no file, no options).

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "files/CCoordSubset.h"

namespace fuzz {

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

// What is written always reads again. An older record's first reading may
// fill in what a stored 0 left open, so the written form is stable from its
// second writing on.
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

// The document the records belong to: no file, no options.
class RecordOwner : public CCoordSubset {
public:
    RecordOwner() : CCoordSubset(static_cast<Hub*>(nullptr)) {}
    uint16_t GetSubsetId() const override { return 300; }
    void SetDefaults() override {}
    uint32_t GetStreamSize() const override { return 1; }
    bool ReadBody(std::istream&) override { return true; }
    bool WriteBody(std::ostream&) const override { return true; }
};

} // namespace fuzz
