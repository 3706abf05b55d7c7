/*
 * Keeps two name tables and reads, writes and defaults the two legacy gas records. Reading a file
 * fills a record, falls back to the default values when the bytes are missing or too short, and
 * then copies the record's names into the "Other" entry of the matching table. The tables are
 * shared, changeable statics, so a later lookup sees the names of the file read last. Records are
 * converted field by field, which keeps struct padding out of the bytes.
 */
#include "numeric/LegacyGasFiles.h"

#include <cstring>
#include <sstream>

#include "foundation/BinaryIO.h"
#include "platform/os/TextModeFile.h"

namespace {

SLegacyGasName Entry(const char16_t* name, const char16_t* abbreviation)
{
    SLegacyGasName e{};
    CopyWideText(e.name, name, sizeof e.name);
    CopyWideText(e.abbreviation, abbreviation, sizeof e.abbreviation);
    return e;
}

float GetFloat(std::istream& in)
{
    uint32_t bits = NBinary::Get<uint32_t>(in);
    float f;
    // Copies the bit pattern; a plain conversion would turn the bits 0x3F800000 into a large
    // number instead of 1.0.
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

void PutFloat(std::ostream& out, float f)
{
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof f);
    NBinary::Put<uint32_t>(out, bits);
}

void GetChars(std::istream& in, char16_t* text, size_t n)
{
    // Reads a fixed count and looks for no terminator, so a full field has none. Callers test the
    // stream after their last read.
    for (size_t i = 0; i < n; ++i)
        text[i] = char16_t(NBinary::Get<uint16_t>(in));
}

void PutChars(std::ostream& out, const char16_t* text, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        NBinary::Put<uint16_t>(out, uint16_t(text[i]));
}

void SetNameFields(char16_t* name, char16_t* abbreviation)
{
    // The sizes are the bytes of a record's 16 and 4 characters. Clearing first leaves zeros
    // behind the shorter texts.
    std::memset(name, 0, 32);
    std::memset(abbreviation, 0, 8);
    std::memcpy(name, u"Other", 5 * sizeof(char16_t));
    std::memcpy(abbreviation, u"OTH", 3 * sizeof(char16_t));
}

// Name (up to 16 characters, to its first zero) and abbreviation (up to 4)
// of a record into a table entry.
void CopyNames(SLegacyGasName& entry, const char16_t* name, const char16_t* abbreviation)
{
    // One element longer than the fields, so that a name using all 16 characters or an
    // abbreviation using all 4 still ends in a zero.
    char16_t n[17] = {}, a[5] = {};
    std::memcpy(n, name, 32);
    std::memcpy(a, abbreviation, 8);
    CopyWideText(entry.name, n, 82);
    CopyWideText(entry.abbreviation, a, 12);
}

} // namespace

std::array<SLegacyGasName, 5>& LegacyGasTable()
{
    // The position is the gas code, and the two tables number differently: Nitrogen is 0 here and
    // 3 in LegacyGasTableM. "Other" must stay at 1, where ReadGasDatFile writes.
    static std::array<SLegacyGasName, 5> table = {Entry(u"Nitrogen", u"N2"), Entry(u"Other", u"OTH"),
                                                  Entry(u"Argon", u"Ar"), Entry(u"Oxygen", u"O2"),
                                                  Entry(u"Krypton", u"Kr")};
    return table;
}

std::array<SLegacyGasName, 4>& LegacyGasTableM()
{
    // "Other" must stay at 0, the entry that ReadGasDatMFile overwrites.
    static std::array<SLegacyGasName, 4> table = {Entry(u"Other", u"OTH"), Entry(u"Argon", u"Ar"),
                                                  Entry(u"Carbon Dioxide", u"CO2"), Entry(u"Nitrogen", u"N2")};
    return table;
}

void CopyWideText(char16_t* destination, const char16_t* source, size_t sizeBytes)
{
    // Below 2 bytes there is no room for the terminator, and sizeBytes / 2 - 1 would wrap around
    // to a huge limit.
    if (!source || !destination || sizeBytes < 2)
        return;
    std::memset(destination, 0, sizeBytes);
    // 12 bytes give a limit of 5 characters, the sixth staying zero. The source must not overlap
    // the destination, which is cleared before the copy.
    const size_t limit = sizeBytes / 2 - 1;
    for (size_t i = 0; i < limit && source[i] != 0; ++i)
        destination[i] = source[i];
}

void SetDefaultGasRecord(SGasDatRecord& record)
{
    SetNameFields(record.name, record.abbreviation);
    record.values[0] = 0.0015468f;
    record.values[1] = 0.001558f;
    record.values[2] = 9.53f;
    const float standard[4] = {0.162f, 0.000066f, 1.0f, 0.0f};
    // All 30 groups get the standard values first; groups 2, 3 and 4 are then overwritten, so this
    // order matters.
    for (auto& group : record.groups)
        std::memcpy(group, standard, sizeof standard);
    const float g2[4] = {0.138f, 0.000114f, 1.3633f, -3.744f};
    const float g3[4] = {0.136f, 0.000063f, 1.25f, -3.242f};
    const float g4[4] = {0.21f, 0.00003f, 1.919f, -11.82f};
    std::memcpy(record.groups[2], g2, sizeof g2);
    std::memcpy(record.groups[3], g3, sizeof g3);
    std::memcpy(record.groups[4], g4, sizeof g4);
}

void SetDefaultGasRecordM(SGasDatMRecord& record)
{
    SetNameFields(record.name, record.abbreviation);
    std::memset(record.reserved, 0, sizeof record.reserved);
    const float e0[7] = {0.000066f, 0.142f, 0.00128f, 2.95f, 2.53f, 3.145f, 3.625f};
    const float e2[7] = {0.000066f, 0.17f, 0.00181589f, 3.23f, 2.77f, 3.145f, 3.604f};
    const float e3[7] = {0.000066f, 0.162f, 0.001546f, 3.0f, 2.574f, 3.145f, 3.86f};
    for (int i = 0; i < 10; ++i) {
        // Entries 2 and 3 have values of their own and the other eight share e0. As v is a
        // pointer, the copy takes its size from the array e0.
        const float* v = i == 2 ? e2 : i == 3 ? e3 : e0;
        std::memcpy(record.entries[i].values, v, sizeof e0);
        std::memset(record.entries[i].reserved, 0, sizeof record.entries[i].reserved);
    }
}

bool ParseGasDatRecord(const std::string& bytes, SGasDatRecord& record)
{
    // Checked before the record is touched. The size is 32 + 8 + 3 * 4 + 30 * 16 = 532 bytes;
    // anything beyond that is ignored.
    if (bytes.size() < SGasDatRecord::Size)
        return false;
    std::istringstream in(bytes.substr(0, SGasDatRecord::Size), std::ios::binary);
    GetChars(in, record.name, 16);
    GetChars(in, record.abbreviation, 4);
    for (float& v : record.values)
        v = GetFloat(in);
    for (auto& group : record.groups)
        for (float& v : group)
            v = GetFloat(in);
    return bool(in);
}

std::string GasDatRecordBytes(const SGasDatRecord& record)
{
    std::ostringstream out(std::ios::binary);
    PutChars(out, record.name, 16);
    PutChars(out, record.abbreviation, 4);
    for (float v : record.values)
        PutFloat(out, v);
    for (const auto& group : record.groups)
        for (float v : group)
            PutFloat(out, v);
    return out.str();
}

std::string GasDatMRecordBytes(const SGasDatMRecord& record)
{
    // Gives 32 + 8 + 16 + 10 * 44 = 496 bytes. The reserved bytes are written as they were read,
    // so they survive a round trip.
    std::ostringstream out(std::ios::binary);
    PutChars(out, record.name, 16);
    PutChars(out, record.abbreviation, 4);
    out.write(reinterpret_cast<const char*>(record.reserved), sizeof record.reserved);
    for (const auto& entry : record.entries) {
        for (float v : entry.values)
            PutFloat(out, v);
        out.write(reinterpret_cast<const char*>(entry.reserved), sizeof entry.reserved);
    }
    return out.str();
}

SGasDatRecord& ReadGasDatFile(SGasDatRecord& record, const CFileSpec& file)
{
    const auto bytes = plat::ReadFileTextMode(file.GetFullPath().ToUtf8(), SGasDatRecord::Size);
    if (!bytes || !ParseGasDatRecord(*bytes, record))
        SetDefaultGasRecord(record);
    // Runs after a failed read too, which puts the default "Other" and "OTH" back into the table.
    CopyNames(LegacyGasTable()[1], record.name, record.abbreviation);
    return record;
}

SGasDatMRecord& ReadGasDatMFile(SGasDatMRecord& record, const CFileSpec& file)
{
    SetDefaultGasRecordM(record);
    const auto bytes = plat::ReadFileTextMode(file.GetFullPath().ToUtf8(), SGasDatMRecord::Size);
    bool good = false;
    if (bytes) {
        std::istringstream in(*bytes, std::ios::binary);
        GetChars(in, record.name, 16);
        GetChars(in, record.abbreviation, 4);
        in.read(reinterpret_cast<char*>(record.reserved), sizeof record.reserved);
        // Stops at the first entry that runs out of bytes. The record may be half filled by then,
        // so the defaults are set again below.
        for (int i = 0; i < 10 && in; ++i) {
            auto& entry = record.entries[i];
            for (float& v : entry.values)
                v = GetFloat(in);
            in.read(reinterpret_cast<char*>(entry.reserved), sizeof entry.reserved);
        }
        good = bool(in);
    }
    if (!good)
        SetDefaultGasRecordM(record);
    CopyNames(LegacyGasTableM()[0], record.name, record.abbreviation);
    return record;
}
