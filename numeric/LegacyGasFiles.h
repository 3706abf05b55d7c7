#pragma once
// The gas name tables of the earlier generation of the software and the
// legacy gas files "..\GASDAT.DAT" and "..\GASDATM.DAT" that name its
// user-defined gas "Other".

#include <array>
#include <cstdint>
#include <string>

#include "foundation/FilePath.h"

struct SLegacyGasName {
    char16_t name[41];         // at most 40 characters
    char16_t abbreviation[6];  // at most 5
};

// The first table (codes 0 to 4) and the second (codes 0 to 3).
std::array<SLegacyGasName, 5>& LegacyGasTable();
std::array<SLegacyGasName, 4>& LegacyGasTableM();

struct SGasDatRecord {
    static constexpr size_t Size = 532;
    char16_t name[16];
    char16_t abbreviation[4];
    float values[3];
    float groups[30][4];
};

struct SGasDatMRecord {
    static constexpr size_t Size = 496;
    static constexpr size_t EntrySize = 44;
    char16_t name[16];
    char16_t abbreviation[4];
    uint8_t reserved[16];
    struct Entry {
        float values[7];
        uint8_t reserved[16];
    } entries[10];
};

void SetDefaultGasRecord(SGasDatRecord& record);
void SetDefaultGasRecordM(SGasDatMRecord& record);
SGasDatRecord& ReadGasDatFile(SGasDatRecord& record, const CFileSpec& file);
SGasDatMRecord& ReadGasDatMFile(SGasDatMRecord& record, const CFileSpec& file);
// Clears sizeBytes of the destination and copies at most sizeBytes / 2 - 1
// characters, so that the text stays terminated; nothing for no source.
void CopyWideText(char16_t* destination, const char16_t* source, size_t sizeBytes);

// The record's fields from and to their little-endian bytes.
bool ParseGasDatRecord(const std::string& bytes, SGasDatRecord& record);
std::string GasDatRecordBytes(const SGasDatRecord& record);
std::string GasDatMRecordBytes(const SGasDatMRecord& record);
