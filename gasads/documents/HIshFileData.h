#pragma once
// The readers of older isotherm files that a gas-adsorption sample imports:
// the ".HIsh" isotherm with its helium companion ".HiHe" (HIshFileData),
// and the fixed 3072-byte records of the "SI", "SK" and "SM" files
// (LoadLegacyRecord), with a bounded view through which the imports read
// the fields of such a record.
//
// A .HIsh or .HiHe file (little-endian, narrow text Windows-1252):
//   header       366 bytes: u16, texts of 32, 32, 10 (version digit first)
//                and 12 bytes, 16 raw bytes, two u16, two u16 skipped, f32,
//                then 250 bytes skipped
//   information  four records of 132 bytes: four texts of 32 bytes, f32
//   skipped      302 bytes
//   analysis     762 bytes (temperatures in degrees C at 0 and 686, the gas
//                name at 440, a flag at 480, free spaces at 702 and 718,
//                volumes at 734 and 738)
//   dose groups  u32 count, then per group four dose records of 108 bytes
//                (u16, u16, thirteen f64); the first record of a group is
//                kept. The count is checked against the bytes that follow.

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/FilePath.h"
#include "foundation/CStr.h"

class CGasCompressibilityBase;

// A foreign record held in memory; every read past its end answers 0.
class CLegacyRecordView {
public:
    CLegacyRecordView(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    template <size_t N>
    explicit CLegacyRecordView(const uint8_t (&data)[N]) : m_data(data), m_size(N)
    {
    }

    size_t Size() const { return m_size; }
    const uint8_t* Data() const { return m_data; }
    // A view of the bytes from offset on (empty past the end).
    CLegacyRecordView From(size_t offset) const
    {
        return offset < m_size ? CLegacyRecordView(m_data + offset, m_size - offset) : CLegacyRecordView(m_data, 0);
    }
    uint8_t Byte(size_t offset) const { return offset < m_size ? m_data[offset] : 0; }
    bool Flag(size_t offset) const { return Byte(offset) != 0; }
    uint16_t U16(size_t offset) const;
    int16_t I16(size_t offset) const { return int16_t(U16(offset)); }
    uint32_t U32(size_t offset) const;
    // Single precision widened to double.
    double F32(size_t offset) const;
    double F64(size_t offset) const;
    // Narrow text from offset up to its first zero byte, at most n bytes.
    CStr Text(size_t offset, size_t n) const;

private:
    const uint8_t* m_data;
    size_t m_size;
};

// The gas-property source of the HIsh reader; the fluid-property library
// by default, another in tests.
class IHIshGasProperties {
public:
    virtual ~IHIshGasProperties() = default;
    virtual bool IsAvailable() const = 0;
    virtual std::unique_ptr<CGasCompressibilityBase> MakeSource(const CStr& gasName) const = 0;
};
IHIshGasProperties& FluidLibraryGasProperties();

class HIshFileData {
public:
    static constexpr size_t HeaderSize = 366;
    static constexpr size_t InfoSize = 132;
    static constexpr size_t SkippedSize = 302;
    static constexpr size_t AnalysisSize = 762;
    static constexpr size_t DoseRecordSize = 108;
    static constexpr size_t RecordsPerGroup = 4;
    // Status of a reading.
    enum : uint32_t { Read = 0, NoCompanion = 1, CompanionUnreadable = 2, NoFile = 3, FileUnreadable = 4,
                      NoLibrary = 5, OldCompanionUnreadable = 6 };

    struct SHeader {
        uint16_t word = 0;
        CStr text1, text2, versionText, text4;
        uint8_t bytes[16] = {};
        uint16_t word2 = 0, word3 = 0;
        double value = 0;
    };
    struct SInfo {
        CStr texts[4];
        double value = 0;
    };
    struct SAnalysis {
        double temperature1 = 0;
        CStr gasName;
        uint8_t flag = 0;
        double temperature2 = 0;
        double warmFreeSpace = 0, coldFreeSpace = 0;
        double volumeB = 0, volumeA = 0;
    };
    struct SDoseRecord {
        uint16_t word1 = 0, word2 = 0;
        double d[13] = {};
    };

    explicit HIshFileData(const CFileSpec& file, const IHIshGasProperties& gas = FluidLibraryGasProperties());

    bool IsValid() const { return status == Read; }
    CStr GetErrorText(const CFileSpec& file) const;
    int GetVersionDigit() const;
    double GetMaxPressure() const;
    // The companion file: the same path with the extension "HiHe" (an
    // existing file of that name in any case).
    static CFileSpec CompanionOf(const CFileSpec& file);

    std::vector<double> pressures;
    std::vector<double> amounts;
    uint32_t status = Read;
    SHeader header;
    SInfo info[4];
    SAnalysis analysis;
    std::vector<std::shared_ptr<SDoseRecord>> points;
    double warmFreeSpace = 0;
    double coldFreeSpace = 0;
    double po = 760.0;
    uint32_t maxPressureIndex = 0;
    double meanAnalysisTemperature = 0;
    double meanAmbientTemperature = 0;
    double molarMass = 1.0;
    uint8_t poFromLibrary = 0;

private:
    bool ReadFile(const CFileSpec& file);
    void ComputePoint(size_t i, CGasCompressibilityBase& source, double& sumAnalysis, double& sumAmbient);
};

// Reads the 3072-byte record of an "SI", "SK" or "SM" file. Answers true
// when all of it was read. A file that does not open or is short leaves a
// buffer of zeros with byte 0 set to 127 (no record).
constexpr size_t LegacyRecordSize = 3072;
bool LoadLegacyRecord(const CFileSpec& file, uint8_t (&buffer)[LegacyRecordSize]);
