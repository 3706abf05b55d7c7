/*
 * Turns an isotherm file and its helium companion into pressures and running adsorbed amounts, and
 * loads fixed-size legacy records. The HIshFileData constructor drives the work: one ReadFile
 * parses the companion first, whose first two kept records give the warm and cold free space, and
 * then the isotherm file, which replaces header, information and analysis. ComputePoint then turns
 * each dose record into a pressure and an amount, in file order because each amount builds on the
 * one before. Every failure ends the constructor early with a status, which GetErrorText turns
 * into a message.
 */
#include "gasads/documents/HIshFileData.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "foundation/BinaryIO.h"
#include "foundation/CUnitsType.h"
#include "foundation/Format.h"
#include "numeric/CFendrelPraxol.h"
#include "numeric/GasAmount.h"
#include "platform/os/Files.h"

namespace hish_file_data_cpp {
// Used in two roles: the offset from degrees C to kelvin while reading, and the standard
// temperature in Amount.
constexpr double kHishK = NGasAmount::StandardTemperature;
constexpr int16_t kBarUnitCode = 36;
constexpr double kPreviousPressureShare = 1.3332237e-5;
// The texts kTextFileError and kTextNotHish take a path as their argument; kTextNoLibrary stands
// alone.
constexpr int kTextFileError = 6638;
constexpr int kTextNotHish = 6641;
constexpr int kTextNoLibrary = 6637;
constexpr int kCompactPath = 54;

class CLibraryGas : public IHIshGasProperties {
public:
    bool IsAvailable() const override { return CFendrelPraxol::IsAvailable(); }
    std::unique_ptr<CGasCompressibilityBase> MakeSource(const CStr& gasName) const override
    {
        return std::make_unique<CFendrelPraxolCompressibility>(gasName);
    }
};

CStr NarrowText(std::istream& in, int n)
{
    CStr text;
    text.ReadNarrow(in, n);
    return text;
}

// The four bytes are read as an integer and copied into a float, so no pointer to a float is made
// from raw data.
double Float(std::istream& in)
{
    const uint32_t bits = NBinary::Get<uint32_t>(in);
    float f;
    std::memcpy(&f, &bits, 4);
    return double(f);
}

// The error_code overload makes a path that cannot be examined count as missing instead of
// throwing. The name is resolved without regard to case, as it is when the files are opened.
bool FileThere(const CFileSpec& file)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(plat::ResolvePathNoCase(file.GetNativePath()), ec);
}

double BarToMmHg(double bar) { return GasPressure_T::Instance().ToInternal(bar, kBarUnitCode); }

// n(P, T) = P V / (Z T) K / 760, Z taken as 1 when it is not above 0.
double Amount(CGasCompressibilityBase& source, double p, double v, double t)
{
    // A record without a temperature contributes no gas instead of dividing by zero.
    if (t == 0)
        return 0;
    double z = source.GetCompressibility(p, t);
    // Written as a negation so that a NaN from the source is replaced too, not just zero and
    // negative values.
    if (!(z > 0))
        z = 1;
    // At standard temperature and pressure with Z = 1 the factors cancel and the result equals v.
    return p * v / (z * t) * kHishK / NGasAmount::StandardPressure;
}
} // namespace hish_file_data_cpp
using namespace hish_file_data_cpp;

// --- the record view ------------------------------------------------------------------

uint16_t CLegacyRecordView::U16(size_t offset) const { return uint16_t(Byte(offset) | (Byte(offset + 1) << 8)); }

// Low half first: the bytes 78 56 34 12 give 0x12345678. A field that straddles the end of the
// record gets zeros for the bytes past it.
uint32_t CLegacyRecordView::U32(size_t offset) const { return uint32_t(U16(offset)) | (uint32_t(U16(offset + 2)) << 16); }

double CLegacyRecordView::F32(size_t offset) const
{
    const uint32_t bits = U32(offset);
    float f;
    std::memcpy(&f, &bits, 4);
    return double(f);
}

double CLegacyRecordView::F64(size_t offset) const
{
    // The value is assembled from single bytes, so offset needs no alignment; the analysis block
    // has fields at offsets such as 702.
    const uint64_t bits = uint64_t(U32(offset)) | (uint64_t(U32(offset + 4)) << 32);
    double d;
    std::memcpy(&d, &bits, 8);
    return d;
}

CStr CLegacyRecordView::Text(size_t offset, size_t n) const
{
    std::string bytes;
    for (size_t i = 0; i < n && offset + i < m_size && m_data[offset + i] != 0; ++i)
        bytes.push_back(char(m_data[offset + i]));
    CStr text;
    text.AssignNarrowString(bytes);
    return text;
}

// --- the HIsh reader ------------------------------------------------------------------

IHIshGasProperties& FluidLibraryGasProperties()
{
    // Built on the first call and kept until the program ends, so the reference may serve as the
    // constructor's default argument.
    static CLibraryGas library;
    return library;
}

CFileSpec HIshFileData::CompanionOf(const CFileSpec& file)
{
    CFileSpec companion(file);
    companion.SetExtension(CStr(u"HiHe"));
    // An existing companion is returned under the spelling it has on disk. Otherwise the path
    // keeps the extension "HiHe", which the error text then shows.
    if (FileThere(companion))
        companion.SetPath(CStr::FromUtf8(plat::ResolvePathNoCase(companion.GetNativePath())));
    return companion;
}

// Overwrites header, info and analysis but appends to points, so the caller must clear points
// between two files. After a false result the members may be partly filled; the constructor relies
// on this when it looks at the version digit.
bool HIshFileData::ReadFile(const CFileSpec& file)
{
    std::ifstream in(plat::ResolvePathNoCase(file.GetNativePath()), std::ios::binary);
    in.seekg(0, std::ios::end);
    // A file that did not open gets size 0, and the stream stays failed until the check after the
    // group count answers false.
    const std::streamoff size = in ? std::streamoff(in.tellg()) : 0;
    in.seekg(0, std::ios::beg);

    header.word = NBinary::Get<uint16_t>(in);
    header.text1 = NarrowText(in, 32);
    header.text2 = NarrowText(in, 32);
    header.versionText = NarrowText(in, 10);
    header.text4 = NarrowText(in, 12);
    in.read(reinterpret_cast<char*>(header.bytes), sizeof header.bytes);
    header.word2 = NBinary::Get<uint16_t>(in);
    header.word3 = NBinary::Get<uint16_t>(in);
    in.ignore(4);
    header.value = Float(in);
    // The reads above take 2 + 32 + 32 + 10 + 12 + 16 + 2 + 2 + 4 + 4 = 116 bytes, so 250 are left
    // to skip. A field added above must change this number as well.
    in.ignore(HeaderSize - 116);
    for (SInfo& record : info) {
        if (!in)
            break;
        for (CStr& text : record.texts)
            text = NarrowText(in, 32);
        record.value = Float(in);
    }
    in.ignore(SkippedSize);

    std::string block(AnalysisSize, '\0');
    in.read(block.data(), std::streamsize(block.size()));
    // The view ends at the bytes really read, so fields of a cut-off block come out as 0. The
    // failed stream is caught after the group count.
    const CLegacyRecordView a(reinterpret_cast<const uint8_t*>(block.data()), size_t(in.gcount()));
    analysis.temperature1 = a.I16(0) + kHishK;
    analysis.gasName = a.Text(440, 40);
    analysis.flag = a.Flag(480) ? 1 : 0;
    analysis.temperature2 = a.I16(686) + kHishK;
    analysis.warmFreeSpace = a.F32(702);
    analysis.coldFreeSpace = a.F32(718);
    analysis.volumeB = a.F32(734);
    analysis.volumeA = a.F32(738);

    const uint32_t groups = NBinary::Get<uint32_t>(in);
    if (!in)
        return false;
    // The count must fit the bytes that follow before anything is made for it.
    const std::streamoff left = size - std::streamoff(in.tellg());
    // A group takes 108 * 4 = 432 bytes. With 1000 bytes left, 1000 / 432 allows 2 groups and a
    // count of 3 is refused.
    const uint64_t groupBytes = uint64_t(DoseRecordSize) * RecordsPerGroup;
    if (left < 0 || uint64_t(groups) > uint64_t(left) / groupBytes)
        return false;
    for (uint32_t g = 0; g < groups; ++g) {
        auto record = std::make_shared<SDoseRecord>();
        record->word1 = NBinary::Get<uint16_t>(in);
        record->word2 = NBinary::Get<uint16_t>(in);
        for (double& d : record->d)
            d = NBinary::GetDouble(in);
        in.ignore(std::streamsize(DoseRecordSize * (RecordsPerGroup - 1)));
        if (!in)
            return false;
        // d[3] alone decides whether the record's five temperatures are in degrees C. Testing each
        // by itself would shift a genuine 77 K in d[11], the analysis temperature, because it too
        // lies below the limit.
        if (record->d[3] < kHishK)
            for (int k : {3, 5, 7, 9, 11})
                record->d[k] += kHishK;
        points.push_back(std::move(record));
    }
    return true;
}

HIshFileData::HIshFileData(const CFileSpec& file, const IHIshGasProperties& gas)
{
    if (!FileThere(file)) {
        status = NoFile;
        return;
    }
    const CFileSpec companion = CompanionOf(file);
    if (!FileThere(companion)) {
        status = NoCompanion;
        return;
    }
    if (!ReadFile(companion)) {
        // The digit comes from the companion's header, which is filled even when the rest could
        // not be read. A header without a leading digit counts as 0 and therefore as old.
        status = GetVersionDigit() < 6 ? OldCompanionUnreadable : CompanionUnreadable;
        return;
    }
    // The helium expansions of the first two kept records; a record that is
    // missing gives 0, so that the isotherm file's own free spaces apply.
    auto helium = [this](size_t i) {
        if (i >= points.size())
            return 0.0;
        const double* d = points[i]->d;
        return ExpansionVolume(analysis.volumeA, d[1] - d[4], d[10] - d[4], d[9]);
    };
    // Both volumes must be taken before the second ReadFile, which replaces analysis.volumeA and
    // the records they are computed from.
    warmFreeSpace = helium(0);
    coldFreeSpace = helium(1);
    // ReadFile appends, so helium records left here would become the first isotherm points.
    points.clear();

    if (!ReadFile(file) || points.empty()) {
        // Without a dose record there is no isotherm and no mean temperature.
        status = FileUnreadable;
        return;
    }
    // If either value is unusable, both are replaced, so that the pair comes from one source. The
    // negated test also catches NaN.
    if (!(warmFreeSpace > 0) || !(coldFreeSpace > 0)) {
        warmFreeSpace = analysis.warmFreeSpace;
        coldFreeSpace = analysis.coldFreeSpace;
    }
    if (!gas.IsAvailable()) {
        status = NoLibrary;
        return;
    }
    std::unique_ptr<CGasCompressibilityBase> source = gas.MakeSource(analysis.gasName);
    molarMass = source->GetMolecularWeight();
    double sumAnalysis = 0, sumAmbient = 0;
    for (size_t i = 0; i < points.size(); ++i)
        ComputePoint(i, *source, sumAnalysis, sumAmbient);
    maxPressureIndex = 0;
    // With >= the last of several equal maxima wins: 10, 700, 700, 300 gives index 2.
    for (size_t i = 1; i < pressures.size(); ++i)
        if (pressures[i] >= pressures[maxPressureIndex])
            maxPressureIndex = uint32_t(i);
    const double count = double(points.size());
    meanAnalysisTemperature = sumAnalysis / count;
    meanAmbientTemperature = sumAmbient / count;
    // A saturation pressure exists only below the critical temperature. In other cases, or when
    // the computation fails, po keeps its 760 and poFromLibrary stays 0.
    if (source->GetCriticalTemperature() > meanAnalysisTemperature) {
        double p = 0;
        const bool computed = source->GetSaturationPressure(&p, meanAnalysisTemperature, false);
        if (computed)
            po = p;
        poFromLibrary = computed ? 1 : 0;
    }
    status = Read;
}

// Must be called with i equal to the number of points already computed, since it appends one
// pressure and one amount and reads entry i - 1.
void HIshFileData::ComputePoint(size_t i, CGasCompressibilityBase& source, double& sumAnalysis, double& sumAmbient)
{
    const double* d = points[i]->d;
    double p1, p2, v;
    // The first pair of readings is used when both are present and its volume is known; otherwise
    // the second pair with volumeB. Each pair has its own zero reading, d[4] or d[2]: 1.20 and
    // 0.90 with a zero of 0.01 become 1.19 and 0.89 bar.
    if (d[1] != 0 && d[10] != 0 && analysis.volumeA != 0) {
        p1 = d[1] - d[4];
        p2 = d[10] - d[4];
        v = analysis.volumeA;
    } else {
        p1 = d[6] - d[2];
        p2 = d[8] - d[2];
        v = analysis.volumeB;
    }
    p1 = BarToMmHg(p1);
    p2 = BarToMmHg(p2);
    // The gas in the volume before the dose, at d[7], less what remains after it, at d[9], is what
    // left the volume.
    const double dosed = Amount(source, p1, v, d[7]) - Amount(source, p2, v, d[9]);
    const double previous = i == 0 ? 0.0 : amounts[i - 1];
    const double previousPressure = i == 0 ? 0.0 : pressures[i - 1] * kPreviousPressureShare;
    pressures.push_back(p2);
    // Amounts accumulate: 5 so far, 2 dosed and a previous pressure of 100 give 5 + 2 - 100 *
    // 1.3332237e-5, about 6.9987. The first point starts from zero.
    amounts.push_back(dosed - previousPressure + previous);
    sumAnalysis += d[11];
    sumAmbient += d[9];
}

int HIshFileData::GetVersionDigit() const
{
    const CStr& text = header.versionText;
    // The answer is a single digit, 0 when the text is empty or starts with something else.
    if (text.IsEmpty() || text.GetAt(0) < u'0' || text.GetAt(0) > u'9')
        return 0;
    return text.GetAt(0) - u'0';
}

double HIshFileData::GetMaxPressure() const
{
    // Without points the index is 0 and not below the size, so the answer is 0 instead of a read
    // past the end.
    return maxPressureIndex < pressures.size() ? pressures[maxPressureIndex] : 0.0;
}

CStr HIshFileData::GetErrorText(const CFileSpec& file) const
{
    switch (status) {
    case NoCompanion:
    case CompanionUnreadable:
    case OldCompanionUnreadable:
        return CStr(wformat(CStr(kTextFileError)) % CompanionOf(file).GetCompactPath(kCompactPath));
    case NoFile:
        return CStr(wformat(CStr(kTextFileError)) % file.GetCompactPath(kCompactPath));
    case FileUnreadable:
        // A file that opens but does not hold an isotherm is not in the format.
        if (std::ifstream(plat::ResolvePathNoCase(file.GetNativePath()), std::ios::binary).is_open())
            return CStr(wformat(CStr(kTextNotHish)) % file.GetCompactPath(kCompactPath));
        return CStr(wformat(CStr(kTextFileError)) % file.GetCompactPath(kCompactPath));
    case NoLibrary:
        return CStr(kTextNoLibrary);
    default:
        return CStr();
    }
}

// --- the 3072-byte records ------------------------------------------------------------

bool LoadLegacyRecord(const CFileSpec& file, uint8_t (&buffer)[LegacyRecordSize])
{
    std::ifstream in(plat::ResolvePathNoCase(file.GetNativePath()), std::ios::binary);
    if (in.is_open())
        in.read(reinterpret_cast<char*>(buffer), std::streamsize(LegacyRecordSize));
    // A short read sets the stream's fail state, so this catches a truncated file as well as one
    // that did not open.
    if (!in.is_open() || !in) {
        // Nothing of a file that is missing or short is taken: a record of
        // zeros marked as no record.
        std::memset(buffer, 0, LegacyRecordSize);
        buffer[0] = 127;
        return false;
    }
    return true;
}
