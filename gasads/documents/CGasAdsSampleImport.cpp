// How a gas-adsorption sample is filled from another file: the imports of
// older instruments' files (".MGD" records, ".HIsh" isotherms, "SI", "SK"
// and "SM" records) and the copy of every settings block of another sample
// or method file.

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "files/CFileSubsystem.h"
#include "files/CSubsetFile.h"
#include "foundation/CUserMessage.h"
#include "foundation/Format.h"
#include "gasads/conditions/CDegasCond.h"
#include "gasads/conditions/CGasAdsAnalysisCond.h"
#include "gasads/reports/CGasAdsReportOpt.h"
#include "gasads/documents/CGasAdsSample.h"
#include "gasads/documents/CSampleTube.h"
#include "gasads/documents/HIshFileData.h"
#include "numeric/LegacyGasFiles.h"
#include "platform/os/Files.h"

namespace gasads_import_cpp {
constexpr int kTextUnknownKind = 6603;
constexpr int kTextCannotRead = 6638;
constexpr int kTextNotMgdRecord = 6639;
constexpr int kTextNotLegacyRecord = 6640;
constexpr int kTextOlderModel = 1401;
// The kind an imported sample's file names for its lists and reports (file
// attribute 12); its type name stays the program's.
constexpr int kTextImportedKind = 1827;
constexpr uint16_t kAttrImportedKind = 12;
constexpr int kImportPathChars = 54;
constexpr int kImportSettingsMode = 3;
constexpr uint16_t kStatusHeldForCopy = CSampleBase::StatusDegassed;
// A ".MGD" file must hold at least this many bytes; ImportMgd reads no further.
constexpr size_t kMgdRecordSize = 19604;

// Where the fields of the three legacy records lie.
struct SLegacyLayout {
    size_t conditionsBlock;
    size_t gasCode;
    size_t averagingFlag;
    // For record kinds other than 1, ImportLegacy overwrites the two bytes here with the two at
    // sourceWord before the record is handed out.
    size_t copiedWord;
    size_t sourceWord;
    // A signed 16-bit count directly in front of the list: 0xB86 + 2 = 0xB88 for SI and SK, 0xB7D
    // + 2 = 0xB7F for SM.
    size_t listCount;
    size_t list;
};
constexpr SLegacyLayout kSi{0x290, 0x2C6, 0x2B7, 0x2E7, 0x6D2, 0xB86, 0xB88};
// Differs from SI only in the first three offsets; the two words and the averaged list lie in the
// same places.
constexpr SLegacyLayout kSk{0x28F, 0x2CD, 0x2B6, 0x2E7, 0x6D2, 0xB86, 0xB88};
constexpr SLegacyLayout kSm{0x264, 0x28F, 0x294, 0x2D7, 0x6CB, 0xB7D, 0xB7F};
constexpr size_t kRecordKind = 0x0;
constexpr size_t kSampleText = 0x68;
constexpr size_t kConditionsFlag = 0xC9;
constexpr size_t kReportOptionsBlock = 0xCA;
constexpr size_t kSmAdsorptiveValue = 0xE8;
constexpr size_t kSmFreeSpace1 = 0x2AE, kSmFreeSpace2 = 0x2B2;
// The averaged list has room for this many readings.
constexpr int kAveragedRoom = 20;

// Writes the value as a 32-bit float, lowest byte first, whatever the byte order of the machine:
// 1.0 has the bits 0x3F800000 and is stored as 00 00 80 3F. The offset is not checked here, so the
// caller must keep offset + 3 inside the record.
void PutF32(uint8_t* record, size_t offset, double value)
{
    const float f = float(value);
    uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    for (int i = 0; i < 4; ++i)
        record[offset + size_t(i)] = uint8_t(bits >> (8 * i));
}

// The mean of the averaged list when its flag is set; 0 without readings.
double AveragedValue(const CLegacyRecordView& r, const SLegacyLayout& at)
{
    if (!r.Flag(at.averagingFlag))
        return 0;
    // The count comes from the file, so it is capped at the room in the list: a count of 25
    // averages the first 20 readings. A zero or negative count returns 0 below, which also avoids
    // dividing by zero.
    const int count = std::min<int>(r.I16(at.listCount), kAveragedRoom);
    if (count <= 0)
        return 0;
    double sum = 0;
    for (int i = 0; i < count; ++i)
        sum += r.F32(at.list + 4 * size_t(i));
    return sum / count;
}

// The gas table beside the imported file's folder ("..\NAME").
CFileSpec GasTableFile(const CFileSpec& imported, const char* name)
{
    // Goes up two levels: for "/data/run/SI001" the folder is "/data/run", its parent "/data", and
    // the table "/data/GASDAT.DAT".
    const std::filesystem::path folder = std::filesystem::path(imported.GetFullPath().ToUtf8()).parent_path();
    return CFileSpec(CStr::FromUtf8((folder.parent_path() / name).string()));
}

// A null file gives an empty text, which matches none of the names passed to IsOneOf.
CStr ProducerOf(CSubsetFile* file) { return file ? file->GetAttributeText(0) : CStr(); }

bool IsOneOf(const CStr& text, std::initializer_list<const char16_t*> names)
{
    for (const char16_t* name : names)
        if (text.Equals(CStr(name)))
            return true;
    return false;
}
} // namespace gasads_import_cpp
using namespace gasads_import_cpp;

// ---- imports -----------------------------------------------------------------------

int CGasAdsSample::ImportForeignFile(CStr& messages, const CFileSpec& file, int) { return ImportForeignFile(messages, file); }

// Returns 1 when the file was imported, else 0. A sample that is not open or has no m_data returns
// 0 without a message; a refusal further on appends one to messages.
int CGasAdsSample::ImportForeignFile(CStr& messages, const CFileSpec& file)
{
    if (!IsOpen() || !m_data)
        return 0;
    // The reset comes before anything is read, so that values of the earlier sample do not linger
    // where the record has no field for them, and a refused file leaves a sample of defaults.
    SetDefaults();
    const int imported = ImportKnownKind(messages, file);
    if (imported && !m_data->HasOnlyFinitePoints()) {
        // A damaged record whose values are not numbers is refused as a
        // short one is: it would carry NaN into every report.
        SetDefaults();
        messages.Append(CStr(wformat(CStr(kTextCannotRead)) % file.GetCompactPath(kImportPathChars)));
        return 0;
    }
    if (imported)
        if (CSubsetFile* own = GetRootFile())
            own->SetAttributeText(kAttrImportedKind, CStr(kTextImportedKind));
    return imported;
}

// The extension is tested before the name, so "SI01.MGD" is read as an MGD record. The other
// records are known by the first two letters of the file name alone: "si0042.dat" gives "SI" and
// goes to ImportLegacy with 'I'.
int CGasAdsSample::ImportKnownKind(CStr& messages, const CFileSpec& file)
{
    if (file.HasExtensionOf(CStr(u"*.MGD")))
        return ImportMgd(messages, file);
    if (file.HasExtensionOf(CStr(u"*.HIsh")))
        return ImportHish(messages, file);
    CStr prefix = file.GetFileName().Left(2);
    prefix.MakeUpper();
    if (prefix.Equals(CStr(u"SI")))
        return ImportLegacy(messages, file, 'I');
    if (prefix.Equals(CStr(u"SM")))
        return ImportLegacy(messages, file, 'M');
    if (prefix.Equals(CStr(u"SK")))
        return ImportLegacy(messages, file, 'K');
    messages.Append(CStr(wformat(CStr(kTextUnknownKind)) % file.GetCompactPath(kImportPathChars)));
    return 0;
}

// Must run after the report options have been imported: the ranges come from the report list in
// m_reportOptions, and an earlier call would use the list from before the import.
void CGasAdsSample::FinishImport()
{
    m_data->RecomputeWithReportOptions();
    m_data->GetPressureTable().SetReportRanges(m_reportOptions->GetReportList(), true);
}

int CGasAdsSample::ImportMgd(CStr& messages, const CFileSpec& file)
{
    // A file that does not open is refused as unreadable; one that ends
    // before its record (a text file named ".MGD", a cut file) is not in
    // the format: either would import as a sample of zeros.
    std::vector<uint8_t> record(kMgdRecordSize, 0);
    std::ifstream in(plat::ResolvePathNoCase(file.GetNativePath()), std::ios::binary);
    if (in.is_open())
        in.read(reinterpret_cast<char*>(record.data()), std::streamsize(record.size()));
    // A short read sets the end and fail bits but not the bad bit, so it passes this test and is
    // caught by the next one. A file of 19603 bytes is therefore reported as no MGD record, and
    // one that cannot be opened as unreadable.
    if (!in.is_open() || in.bad()) {
        messages.Append(CStr(wformat(CStr(kTextCannotRead)) % file.GetCompactPath(kImportPathChars)));
        return 0;
    }
    if (!in) {
        messages.Append(CStr(wformat(CStr(kTextNotMgdRecord)) % file.GetCompactPath(kImportPathChars)));
        return 0;
    }
    const CLegacyRecordView view(record.data(), record.size());
    m_info->FillFromMgdRecord(record.data(), record.size());
    m_conditions->adsorptive->SetFromLegacyRecord(messages, record.data(), record.size());
    m_conditions->ImportFromMgd(messages, view);
    m_reportOptions->ImportMgd(view);
    SetStatus(StatusComplete);
    // In all three imports the conditions are filled before this call and the points are imported
    // after it; a new format should keep that order.
    GiveAnalysisInputs();
    m_data->ImportMgdRecord(file.GetFileName(), view);
    FinishImport();
    return 1;
}

int CGasAdsSample::ImportHish(CStr& messages, const CFileSpec& file)
{
    const auto data = std::make_unique<HIshFileData>(file);
    if (!data->IsValid()) {
        // Refused: the reader says why; the sample keeps its defaults.
        messages.Append(data->GetErrorText(file));
        return 0;
    }
    const HIshFileData::SInfo& info = data->info[0];
    m_info->FillFromHishRecord(info.texts[0], info.texts[1], data->header.text2, info.value);
    CGasAdsAdsorptiveData::SImportedGas gas{data->analysis.gasName, data->molarMass, data->poFromLibrary};
    m_conditions->adsorptive->SetFromImportedGas(messages, gas);
    m_conditions->ImportFromHish(messages, *data);
    GiveAnalysisInputs();
    m_data->ImportHishRecord(file.GetFileName(), *data);
    m_reportOptions->ImportHiHe(*data);
    SetStatus(StatusEnteredByHand);
    return 1;
}

// kind is 'I', 'M' or 'K' and picks the layout and the importers. Byte 0 of the record then steers
// the rest: 127 means there is no record, 3 goes with StatusComplete and 4 with
// StatusEnteredByHand. With other values only the settings are imported, no status is set here,
// and the result is still 1.
int CGasAdsSample::ImportLegacy(CStr& messages, const CFileSpec& file, char kind)
{
    // SI and SK share the highest list offset, so this one test covers all three layouts: 0xB88 +
    // 4 * 20 = 3032 must lie below the record size.
    static_assert(LegacyRecordSize > kSi.list + 4 * kAveragedRoom, "the averaged list lies in the record");
    uint8_t buffer[LegacyRecordSize];
    LoadLegacyRecord(file, buffer);
    const CLegacyRecordView r(buffer);
    const uint8_t recordKind = r.Byte(kRecordKind);
    if (recordKind == 127) {
        // Missing or unreadable; a file that opens but is short or marked
        // as no record is not in the format.
        const bool opens = std::ifstream(plat::ResolvePathNoCase(file.GetNativePath()), std::ios::binary).is_open();
        messages.Append(CStr(wformat(CStr(opens ? kTextNotLegacyRecord : kTextCannotRead))
                             % file.GetCompactPath(kImportPathChars)));
        return 0;
    }
    const SLegacyLayout& at = kind == 'I' ? kSi : kind == 'M' ? kSm : kSk;
    // The gas tables that name the user-defined gas; an unreadable one is
    // left as it was.
    if (kind == 'I') {
        SGasDatRecord table;
        ReadGasDatFile(table, GasTableFile(file, "GASDAT.DAT"));
    } else if (kind == 'M') {
        SGasDatMRecord table;
        ReadGasDatMFile(table, GasTableFile(file, "GASDATM.DAT"));
    }
    const double po = AveragedValue(r, at);
    // This and the free-space step below change the local buffer, not the file. They stand before
    // the switch because the fill methods there are given this same buffer.
    if (recordKind != 1) {
        buffer[at.copiedWord] = buffer[at.sourceWord];
        buffer[at.copiedWord + 1] = buffer[at.sourceWord + 1];
    }
    // Where an SM record holds 0 for a free space, the value the conditions hold at this moment is
    // written in its place. That has to happen before ImportFromSm fills the conditions; a nonzero
    // stored value is kept.
    if (kind == 'M') {
        if (r.F32(kSmFreeSpace1) == 0)
            PutF32(buffer, kSmFreeSpace1, m_conditions->freeSpace.ambientFreeSpace.GetValue());
        if (r.F32(kSmFreeSpace2) == 0)
            PutF32(buffer, kSmFreeSpace2, m_conditions->freeSpace.analysisFreeSpace.GetValue());
    }
    const uint8_t gasCode = r.Byte(at.gasCode);
    const uint8_t flag = r.Byte(kConditionsFlag);
    const CLegacyRecordView block = r.From(at.conditionsBlock);
    CGasAdsAdsorptiveData& adsorptive = *m_conditions->adsorptive;
    switch (kind) {
    case 'I':
        m_info->FillFromSiRecord(buffer, sizeof buffer);
        // The gas code counts as a signed byte here: 0xFF is passed as -1, while ImportFromSi is
        // handed the byte unconverted.
        adsorptive.SetFromLegacyGasCode(messages, int8_t(gasCode));
        m_conditions->ImportFromSi(messages, recordKind, block, po, gasCode, flag);
        break;
    case 'K': {
        m_info->FillFromSkRecord(buffer, sizeof buffer);
        const int8_t code = int8_t(gasCode);
        // The SK code becomes a name for the library: 0 is N2, 1 is Kr, and other values, negative
        // ones included, are Oth.
        adsorptive.SetFromLibraryByName(messages, CStr(code == 0 ? u"N2" : code == 1 ? u"Kr" : u"Oth"));
        m_conditions->ImportFromSk(messages, recordKind, block, po);
        break;
    }
    default:
        m_info->FillFromSmRecord(buffer, sizeof buffer);
        adsorptive.SetFromLegacyGasCodeWithDiameter(messages, int8_t(gasCode), r.F32(kSmAdsorptiveValue));
        m_conditions->ImportFromSm(messages, recordKind, block, po, gasCode, flag);
        break;
    }
    const CStr title = r.Text(kSampleText, sizeof buffer - kSampleText);
    if (kind == 'M')
        m_reportOptions->ImportSm(r.From(kReportOptionsBlock), title);
    else
        m_reportOptions->ImportSiSk(r.From(kReportOptionsBlock), title);
    GiveAnalysisInputs();
    const CStr name = file.GetFileName();
    if (recordKind == 3) {
        SetStatus(StatusComplete);
        if (kind == 'I')
            m_data->ImportSiRecord(name, r);
        else if (kind == 'K')
            m_data->ImportSkRecord(name, r);
        else
            m_data->ImportSmRecord(name, r);
    } else if (recordKind == 4) {
        SetStatus(StatusEnteredByHand);
        if (kind == 'I')
            m_data->ImportSiEnteredRecord(name, r);
        else if (kind == 'M')
            m_data->ImportSmEnteredRecord(name, r);
    }
    FinishImport();
    return 1;
}

// ---- settings of another file ------------------------------------------------------

int CGasAdsSample::CopySettingsFrom(const CFileSpec& file, int force)
{
    if (!IsOpen() || !m_data)
        return 0;
    const uint16_t status = GetStatus();
    // Settings are replaced only while the sample has no data or is degassed; a nonzero force
    // lifts that limit.
    if (status != StatusNoData && status != kStatusHeldForCopy && !force)
        return 0;
    // Reading m_info from the other file would replace these two values, which must stay this
    // sample's own. They are saved here and put back below, even when a read fails.
    const uint16_t dataType = m_info->GetCollectedDataType();
    const uint16_t optionWord = m_info->GetOptionWord();
    // The reads stop at the first failure, and blocks read before it keep the new settings, so a
    // return of 0 does not mean that nothing changed.
    const bool ok = m_info->ReadFrom(file, kImportSettingsMode) && m_tube->ReadFrom(file, kImportSettingsMode) &&
                    m_degas->ReadFrom(file, kImportSettingsMode) && m_conditions->ReadFrom(file, kImportSettingsMode) &&
                    m_adsorptive->ReadFrom(file, kImportSettingsMode) &&
                    m_reportOptions->ReadFrom(file, kImportSettingsMode);
    {
        CGasAdsCollectedData other(GetHub(), file, kImportSettingsMode);
        if (other.GetPointCount() > 0) {
            other.AttachAdsorptive(m_adsorptive);
            other.GetPressureTable().SetReportRanges(m_reportOptions->GetReportList(), false);
        }
        CFileSubsystem* files = CFileSubsystem::Get();
        CCoordSubset* defaults = files ? files->GetDefaultDocument(0) : nullptr;
        const CStr current = defaults ? ProducerOf(defaults->GetRootFile()) : CStr();
        // This only shows a message: the settings copied above stay, and the return value does not
        // depend on it.
        if (IsOneOf(current, {u"7640", u"7470"}) && IsOneOf(ProducerOf(other.GetRootFile()), {u"7310", u"7180"}))
            CUserMessage().Error(CStr(wformat(CStr(kTextOlderModel)) % current));
    }
    m_info->SetCollectedDataType(dataType);
    m_info->SetOptionWord(optionWord);
    GetIdTemplate().ReadFrom(file, kImportSettingsMode);
    return ok ? 1 : 0;
}
