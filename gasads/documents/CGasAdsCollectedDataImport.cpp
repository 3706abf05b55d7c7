// The collected data of earlier instruments' records: the header of the
// run, the free-space factor and non-ideality correction, the start and end
// times parsed from the record's texts, and the points, handed on with the
// Po-and-temperature and free-space parts of the same record.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>

#include "gasads/documents/CGasAdsCollectedData.h"
#include "gasads/documents/HIshFileData.h"

namespace collected_import_cpp {
// ".MGD" record.
constexpr size_t kImportMgdKind = 144, kImportMgdModel = 148, kImportMgdSerial = 8381;
constexpr size_t kImportMgdStartTime = 8556, kImportMgdStartDate = 8566, kImportMgdEndTime = 8576, kImportMgdEndDate = 8586;
// The three arrays lie back to back, so these offsets and kImportMgdRoom depend on each other:
// 8604 + 1000 * 4 is 12604, and 12604 + 1000 * 4 is 16604.
constexpr size_t kImportMgdRows = 8600, kImportMgdPressures = 8604, kImportMgdQuantities = 12604, kImportMgdKinds = 16604, kImportMgdMass = 8520;
constexpr int kImportMgdRoom = 1000;
// "SI", "SK" and "SM" records (3072 bytes).
constexpr size_t kImportPort = 155, kImportStartTime = 157, kImportStartDate = 166, kImportEndTime = 175, kImportEndDate = 184, kImportFlag = 201;
constexpr size_t kImportMass = 193;
constexpr int kImportLegacyRoom = 200;
constexpr uint8_t kImportEnteredKind = 4;
constexpr size_t kImportDateChars = 9, kImportTimeChars = 8;
constexpr int kImportHishModelText = 8620;

// The narrow characters of a text field, at most n, zero past the record.
std::string ImportChars(const CLegacyRecordView& record, size_t offset, size_t n)
{
    // The result keeps its full length n, zero characters included, because ParseLegacyDateTime
    // picks its fields by fixed position and not by a terminator.
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i)
        s[i] = char(record.Byte(offset + i));
    return s;
}

// A count of rows that a record holds, within its room (a negative count
// gives none).
int ImportRowCount(int16_t stored, int room) { return stored < 0 ? 0 : std::min<int>(stored, room); }
} // namespace collected_import_cpp
using namespace collected_import_cpp;

// Reads fixed columns and ignores the separators between them: 03/04/95 is 3 April 1995 with
// dayFirst and 4 March 1995 without. The month-name form ignores dayFirst. The result is what
// mktime counts, or 0 for a time that it cannot express or that lies before 1970.
int64_t ParseLegacyDateTime(const std::string& date, const std::string& time, bool dayFirst)
{
    // A position past the end counts as character 0, so short or zeroed texts need no separate
    // test. All-zero texts give (0 - 48) * 10 + (0 - 48) = -528 for each field, a date centuries
    // before 1970, and the result is 0.
    auto at = [](const std::string& s, size_t i) { return i < s.size() ? int(s[i]) : 0; };
    auto two = [&at](const std::string& s, size_t i) { return (at(s, i) - '0') * 10 + (at(s, i + 1) - '0'); };
    int year, month, day;
    if (at(date, 0) <= '9') {
        year = two(date, 6);
        month = dayFirst ? two(date, 3) : two(date, 0);
        day = dayFirst ? two(date, 0) : two(date, 3);
    } else {
        static const std::string months = "JanFebMarAprMayJunJulAugSepOctNovDec";
        // Mar is found at position 6, so 6 / 3 + 1 gives month 3. The lookup is case-sensitive,
        // and an unknown name becomes January. The size test keeps a text of under three
        // characters from matching by accident.
        const size_t found = months.find(date.substr(0, std::min<size_t>(3, date.size())));
        month = found == std::string::npos || date.size() < 3 ? 1 : int(found / 3) + 1;
        day = two(date, 4);
        year = two(date, 7);
    }
    // Two-digit years from 80 up belong to the 1900s and lower ones to the 2000s: 80 gives 1980,
    // 79 gives 2079.
    year = year < 80 ? 1900 + 100 + year : 1900 + year;
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = two(time, 0);
    t.tm_min = two(time, 3);
    t.tm_sec = two(time, 6);
    // With 0 the clock time is taken as standard time in the local zone, on a summer date too.
    t.tm_isdst = 0;
    const std::time_t made = std::mktime(&t);
    return made < 0 ? 0 : int64_t(made);
}

// ---- the points ---------------------------------------------------------------------------

namespace collected_import_cpp {
// The rows of a legacy record: pressure (values 0 and 3), kind, quantity
// per mass (value 4), each row built as a zero point first.
void FillImportedRows(CPressureTable& table, int rows, const CLegacyRecordView& record, size_t pressures, size_t kinds,
              size_t quantities, double mass, double factor)
{
    table.RemoveAll();
    for (int i = 0; i < rows; ++i) {
        CPressureData row;
        const double p = record.F32(pressures + 4 * size_t(i)) * factor;
        row.m_values[0] = row.m_values[3] = p;
        row.m_kind = int16_t(record.U16(kinds + 2 * size_t(i)));
        // A mass of 0 does not stop the import: the value becomes infinite or NaN, the kind of
        // value HasOnlyFinitePoints looks for.
        row.m_values[4] = record.F32(quantities + 4 * size_t(i)) / mass;
        table.Append(row);
    }
}
} // namespace collected_import_cpp

void CGasCollPressTable::FromMgdRecord(const CLegacyRecordView& record, CGasAdsCollectedData& data)
{
    const int rows = ImportRowCount(record.I16(kImportMgdRows), kImportMgdRoom);
    const double mass = record.F32(kImportMgdMass);
    FillImportedRows(m_table, rows, record, kImportMgdPressures, kImportMgdKinds, kImportMgdQuantities, mass, 1.0);
    // The adsorption branch ends where pressure and quantity fall together.
    m_nAdsorptionPoints = uint16_t(rows);
    // Compares neighbours in the raw record, from row 1 on as row 0 has none before it. With
    // pressures 100, 500, 700, 400 and quantities 10, 20, 25, 22 the first joint fall is at row 3,
    // which leaves 3 adsorption points. A fall in just one of the two does not end the branch, and
    // without a joint fall all rows count.
    for (int i = 1; i < rows; ++i) {
        const double dp = record.F32(kImportMgdPressures + 4 * size_t(i)) - record.F32(kImportMgdPressures + 4 * size_t(i - 1));
        const double dq =
            record.F32(kImportMgdQuantities + 4 * size_t(i)) - record.F32(kImportMgdQuantities + 4 * size_t(i - 1));
        if (dp < 0 && dq < 0) {
            m_nAdsorptionPoints = uint16_t(i);
            break;
        }
    }
    data.RebuildDosedQuantities(m_table, mass);
    m_table.AssignReportsFromPressures(record.Data(), record.Size());
}

void CGasCollPressTable::FromHishRecord(const HIshFileData& file, CGasAdsCollectedData&)
{
    // Takes the shorter list so that no row lacks its pressure or amount, and stops at 65535
    // because row counts are handled in 16 bits.
    const size_t n = std::min<size_t>({file.pressures.size(), file.amounts.size(), 0xFFFF});
    // The index counts from zero: a maximum at index 24 means 25 adsorption points.
    m_nAdsorptionPoints = uint16_t(std::min<size_t>(size_t(file.maxPressureIndex) + 1, 0xFFFF));
    m_table.RemoveAll();
    for (size_t i = 0; i < n; ++i)
        m_table.Append(CPressureData(file.pressures[i], 0, 0, file.amounts[i], 0));
    m_nEnteredType = 1;
    m_table.SetTableFlag(1);
}

// Shared by the three legacy readers below: shortRecord picks the set of offsets, scaled allows
// the conversion by Po. It asks data for Po, so the importers fill the Po part before the points.
void CGasCollPressTable::FromLegacyRows(const CLegacyRecordView& record, CGasAdsCollectedData& data, bool shortRecord,
                                        bool scaled)
{
    // The short layout has one count for both purposes, which makes all its rows adsorption
    // points. The long one stores the row count at 1746 and the adsorption count right after it at
    // 1748.
    const size_t countAt = shortRecord ? 1739 : 1746, pointsAt = shortRecord ? 1739 : 1748;
    const size_t pressures = shortRecord ? 729 : 745, quantities = shortRecord ? 1741 : 1750;
    const size_t kinds = shortRecord ? 2541 : 2550, settings = shortRecord ? 702 : 718;
    double factor = 1.0;
    if (scaled && record.Byte(0) == kImportEnteredKind) {
        // Entered relative pressures become pressures.
        factor = data.GetPoValue();
        m_nEnteredType = 0;
    }
    const int rows = ImportRowCount(record.I16(countAt), kImportLegacyRoom);
    const int points = ImportRowCount(record.I16(pointsAt), kImportLegacyRoom);
    // A stored branch of 30 points with 25 rows is cut to 25, so the branch never reaches past the
    // table.
    m_nAdsorptionPoints = uint16_t(std::min(points, rows));
    const double mass = record.F32(kImportMass);
    FillImportedRows(m_table, rows, record, pressures, kinds, quantities, mass, factor);
    data.RebuildDosedQuantities(m_table, mass);
    // The report settings begin 27 bytes before the pressures in both layouts, and the view lets
    // the table read them from position 0.
    const CLegacyRecordView flags = record.From(settings);
    if (shortRecord)
        m_table.AssignReportsFromFlags2(flags.Data(), flags.Size());
    else
        m_table.AssignReportsFromFlags(flags.Data(), flags.Size());
}

void CGasCollPressTable::FromLegacyRecord(const CLegacyRecordView& record, CGasAdsCollectedData& data)
{
    FromLegacyRows(record, data, false, true);
}

// The pressures stay as stored, even when byte 0 equals kImportEnteredKind.
void CGasCollPressTable::FromLegacyRecordPlain(const CLegacyRecordView& record, CGasAdsCollectedData& data)
{
    FromLegacyRows(record, data, false, false);
}

void CGasCollPressTable::FromShortLegacyRecord(const CLegacyRecordView& record, CGasAdsCollectedData& data)
{
    FromLegacyRows(record, data, true, true);
}

// An empty table passes as long as Po and temperature are finite. Infinity fails just as NaN does.
bool CGasAdsCollectedData::HasOnlyFinitePoints() const
{
    if (!std::isfinite(GetPoValue()) || !std::isfinite(GetTemperature()))
        return false;
    const CPressureTable& table = m_pressTable.GetTable();
    for (uint16_t i = 0; i < table.GetCount(); ++i) {
        const CPressureData& row = table.GetAt(i);
        for (int v = 0; v < 5; ++v)
            if (!std::isfinite(row.m_values[v]))
                return false;
    }
    return true;
}

// ---- the header ---------------------------------------------------------------------------

void CGasAdsCollectedData::SetImportedHeader(const CStr& model, const CStr& serial, uint16_t port, uint8_t typeCode,
                                             uint16_t unit)
{
    SetModelId(model);
    SetSerialNumber(serial);
    SetPortNumber(port);
    SetInstrumentTypeCode(typeCode);
    SetUnitNumber(unit);
    // These are not read from the legacy records, so they go back to fixed values and keep nothing
    // of an earlier import.
    m_freeSpaceFactor = DefaultFreeSpaceFactor;
    m_nonidealityCorrection = 0;
    SetApplicationName(CStr());
}

// The offsets come time first, then date, while ParseLegacyDateTime wants the date first; a
// swapped pair would still compile.
void CGasAdsCollectedData::SetImportedTimes(const CLegacyRecordView& record, size_t startTime, size_t startDate,
                                            size_t endTime, size_t endDate, bool dayFirst)
{
    SetStartTime(ParseLegacyDateTime(ImportChars(record, startDate, kImportDateChars), ImportChars(record, startTime, kImportTimeChars),
                                     dayFirst));
    SetEndTime(
        ParseLegacyDateTime(ImportChars(record, endDate, kImportDateChars), ImportChars(record, endTime, kImportTimeChars), dayFirst));
}

void CGasAdsCollectedData::ImportMgdRecord(const CStr& /*fileName*/, const CLegacyRecordView& record)
{
    SetRecordFlag(0);
    m_poAndT.ImportMgd(record);
    m_freeSpace.ImportMgd(record);
    // Kinds 0, 1 and 2 give 21, 20 and 19; a negative or larger kind gives 18 without touching the
    // array.
    static const uint8_t codes[] = {21, 20, 19};
    const int16_t kind = record.I16(kImportMgdKind);
    const size_t room = record.Size();
    SetImportedHeader(record.Text(kImportMgdModel, room), record.Text(kImportMgdSerial, room), 1,
                      kind >= 0 && kind <= 2 ? codes[kind] : 18, 0);
    // Numeric dates in this record have the day first, unlike those of the other importers that
    // set times.
    SetImportedTimes(record, kImportMgdStartTime, kImportMgdStartDate, kImportMgdEndTime, kImportMgdEndDate, true);
    m_pressTable.FromMgdRecord(record, *this);
}

// Neither SetImportedHeader nor SetImportedTimes is called, so port, unit, type code and times
// keep what they had before.
void CGasAdsCollectedData::ImportHishRecord(const CStr& /*fileName*/, const HIshFileData& data)
{
    m_freeSpace.ImportHIsh(data);
    m_compressibility->flag = 1;
    m_poAndT.ImportHIsh(data);
    m_pressTable.FromHishRecord(data, *this);
    SetModelId(CStr(kImportHishModelText));
    SetSerialNumber(CStr(u"Fendrel PRAXOL 8.0"));
}

void CGasAdsCollectedData::ImportSiRecord(const CStr& /*fileName*/, const CLegacyRecordView& record)
{
    SetRecordFlag(0);
    // Po has to be in place before FromLegacyRecord, which multiplies entered relative pressures
    // by it.
    m_poAndT.ImportSi(record);
    m_freeSpace.ImportSi(record);
    // 2 gives type code 15, 3 gives 14 and any other value 16.
    const uint8_t flag = record.Byte(kImportFlag);
    SetImportedHeader(CStr(u"7180/7520"), CStr(u"7180/7520"), record.U16(kImportPort),
                      flag == 2 ? 15 : flag == 3 ? 14 : 16, 1);
    SetImportedTimes(record, kImportStartTime, kImportStartDate, kImportEndTime, kImportEndDate, false);
    m_pressTable.FromLegacyRecord(record, *this);
}

void CGasAdsCollectedData::ImportSiEnteredRecord(const CStr& /*fileName*/, const CLegacyRecordView& record)
{
    SetRecordFlag(0);
    m_poAndT.ImportSi(record);
    m_freeSpace.ImportSi(record);
    SetImportedHeader(CStr(u"Zenthor"), CStr(u"ENTERED"), 1, 0, 9);
    m_pressTable.FromLegacyRecord(record, *this);
}

void CGasAdsCollectedData::ImportSkRecord(const CStr& /*fileName*/, const CLegacyRecordView& record)
{
    SetRecordFlag(0);
    m_poAndT.ImportSk(record);
    m_freeSpace.ImportSk(record);
    const uint16_t port = record.U16(kImportPort);
    SetImportedHeader(CStr(u"7525"), CStr(u"7525"), port, 17, port);
    SetImportedTimes(record, kImportStartTime, kImportStartDate, kImportEndTime, kImportEndDate, false);
    m_pressTable.FromLegacyRecordPlain(record, *this);
}

void CGasAdsCollectedData::ImportSmRecord(const CStr& /*fileName*/, const CLegacyRecordView& record)
{
    SetRecordFlag(0);
    m_poAndT.ImportSm(record);
    m_freeSpace.ImportSm(record);
    // Here the flag byte is the type code itself, without the mapping used by ImportSiRecord.
    SetImportedHeader(CStr(u"7180M"), CStr(u"7180M"), 1, record.Byte(kImportFlag), 1);
    SetImportedTimes(record, kImportStartTime, kImportStartDate, kImportEndTime, kImportEndDate, false);
    m_pressTable.FromShortLegacyRecord(record, *this);
}

void CGasAdsCollectedData::ImportSmEnteredRecord(const CStr& /*fileName*/, const CLegacyRecordView& record)
{
    SetRecordFlag(0);
    m_poAndT.ImportSm(record);
    m_freeSpace.ImportSm(record);
    SetImportedHeader(CStr(u"Zenthor"), CStr(u"ENTERED"), 1, 0, 9);
    m_pressTable.FromShortLegacyRecord(record, *this);
}
