/*
 * Holds one pressure row, reads its binary form in several layouts and writes it in a single one,
 * and describes its fields for the metadata display. ReadBody tells the layouts apart by their
 * leading bytes and starts from defaults, so fields an older layout lacks have known values. The
 * chosen reports exist twice: as ids, which are stored, and as a bit mask over positions in a
 * report list, which is not. After reading, RebuildReportMask derives the mask; after edits
 * through SetReport, RebuildReportIds carries them back to the ids and so must run before writing.
 */
#include "adsorptives/CPressureData.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "foundation/BinaryIO.h"
#include "foundation/NMeta.h"
#include "numeric/StreamRoom.h"
#include "reports/CReportTypeBase.h"
#include "samples/CReportListBase.h"

namespace {
// First byte of the marked layouts. A double at the start of the oldest layout can begin with the
// same byte, so ReadBody needs further evidence.
constexpr uint8_t kMarker = 0xE0;

// A value of the format-1 form: finite in size, and 0 or not vanishingly small.
bool PlausibleOldValue(double v) { return std::fabs(v) < 1e10 && (v == 0 || std::fabs(v) > 1e-20); }
} // namespace

// One shared object, returned by non-const reference: a change made through it is seen by every
// other user.
TFormatter<unsigned short>& GetUIEquilibrationIntervalFormatter()
{
    static TFormatter<unsigned short> formatter(1, 10000, 5, SNumberFormat::Fixed(5, 0), SNumberFormat::Fixed(5, 0),
                                                CUnitsList(Time_Seconds_T::Instance()));
    return formatter;
}

CPressureData::CPressureData() = default;

// The first value fills both slot 0 and slot 3, and value4 comes before value2 in the parameter
// list. If extra is given it must point to at least five doubles, which go to slots 5 to 9.
CPressureData::CPressureData(double value0, double value1, double value4, double value2, int16_t kind,
                             const double* extra)
    : m_kind(kind)
{
    m_values[0] = value0;
    m_values[3] = value0;
    m_values[1] = value1;
    m_values[4] = value4;
    m_values[2] = value2;
    if (extra)
        for (int i = 0; i < 5; ++i)
            m_values[5 + i] = extra[i];
}

// Copies field by field, so a field added to the class needs a line here and in SetDefaults.
CPressureData& CPressureData::Assign(const CPressureData& other)
{
    if (this == &other)
        return *this;
    m_reportIndex = other.m_reportIndex;
    m_assignmentMark = other.m_assignmentMark;
    m_kind = other.m_kind;
    std::copy(std::begin(other.m_values), std::end(other.m_values), std::begin(m_values));
    m_spare = other.m_spare;
    m_pointFlag = other.m_pointFlag;
    m_reportIds = other.m_reportIds;
    m_reportMask = other.m_reportMask;
    m_startPressure = other.m_startPressure;
    m_pressureIncrement = other.m_pressureIncrement;
    m_doseIncrement = other.m_doseIncrement;
    m_interval = other.m_interval;
    return *this;
}

// The assignment mark starts at 1, not 0. ReadBody depends on this reset to clear whatever the row
// held before.
void CPressureData::SetDefaults()
{
    m_reportIndex = 0;
    m_assignmentMark = 1;
    m_kind = 0;
    std::fill(std::begin(m_values), std::end(m_values), 0.0);
    m_spare = 0;
    m_pointFlag = 0;
    m_reportIds.clear();
    m_reportMask = 0;
    m_startPressure = 0;
    m_pressureIncrement = DPressureRel(0.0);
    m_doseIncrement = DDoseIncrement(0.0);
    m_interval = UIEquilibrationInterval();
}

// The room check, at two bytes an id, rejects a damaged count before the loop starts. With 40
// stored ids all 80 bytes are consumed though 31 ids are kept, so the stream stands at the next
// field.
bool CPressureData::ReadIds(std::istream& in, uint32_t count)
{
    // Every stored id is read; the row keeps the first 31.
    if (!NStreamRoom::HasRoomFor(in, count, 2))
        return false;
    m_reportIds.clear();
    for (uint32_t i = 0; i < count; ++i) {
        const uint16_t id = NBinary::Get<uint16_t>(in);
        if (m_reportIds.size() < MaxReportIds)
            m_reportIds.push_back(id);
    }
    return bool(in);
}

// Continues after the marker, NaN and format number. Up to format 3 an extra byte follows the kind
// and is skipped; increment, dose and interval exist from format 3, the start pressure from format
// 5. A format 4 row thus has no extra byte and keeps the default start of 0.
bool CPressureData::ReadCurrentForm(std::istream& in, uint16_t format)
{
    for (int i = 0; i < 3; ++i)
        m_values[i] = NBinary::GetDouble(in);
    m_kind = NBinary::Get<int16_t>(in);
    if (format < 4)
        NBinary::Get<uint8_t>(in);
    // The stream is tested before the count is read, so a row cut short is not taken further.
    if (!in || !ReadIds(in, NBinary::Get<uint16_t>(in)))
        return false;
    m_pointFlag = NBinary::Get<uint8_t>(in);
    if (format >= 5)
        m_startPressure = NBinary::GetDouble(in);
    if (format >= 3) {
        m_pressureIncrement = DPressureRel(NBinary::GetDouble(in));
        m_doseIncrement = DDoseIncrement(NBinary::GetDouble(in));
        m_interval = UIEquilibrationInterval(NBinary::Get<uint16_t>(in));
    }
    return bool(in);
}

// Reads a complete row and then one more byte, which replaces the point flag. If that byte is
// missing the row goes back to defaults, so no half-valid row remains.
bool CPressureData::ReadWithTrailingMarker(std::istream& in)
{
    if (!Read(in))
        return false;
    m_pointFlag = NBinary::Get<uint8_t>(in);
    if (in)
        return true;
    SetDefaults();
    return false;
}

// Tries the marked layout with the NaN first, then format 1, and last the oldest, which has
// nothing to recognise it by. An empty stream fails with the row at its defaults.
bool CPressureData::ReadBody(std::istream& in)
{
    SetDefaults();
    const int first = in.peek();
    if (first == std::char_traits<char>::eof())
        return false;
    if (first == kMarker) {
        const std::streampos start = in.tellg();
        NBinary::Get<uint8_t>(in);
        const double marker = NBinary::GetDouble(in);
        const uint16_t format = NBinary::Get<uint16_t>(in);
        // WriteBody puts a NaN after the marker byte; an ordinary pressure is not NaN, so this
        // separates the layout from older data that happens to begin with the same byte.
        if (in && std::isnan(marker) && format >= 2)
            return ReadCurrentForm(in, format);
        // A failed read leaves error flags that would make the seek fail too, so they are cleared
        // first.
        in.clear();
        in.seekg(start);
        const uint8_t byte = NBinary::Get<uint8_t>(in);
        const uint16_t version = NBinary::Get<uint16_t>(in);
        if (in && byte == kMarker && version == 1) {
            double values[3];
            for (double& v : values)
                v = NBinary::GetDouble(in);
            // Byte and version could still be part of an old double, so the three values must look
            // like pressures: 0 and 0.5 pass, 1e12 and 1e-30 do not. Once accepted, a later read
            // error fails the row instead of trying the oldest layout.
            if (in && PlausibleOldValue(values[0]) && PlausibleOldValue(values[1]) && PlausibleOldValue(values[2])) {
                std::copy(std::begin(values), std::end(values), m_values);
                m_kind = NBinary::Get<int16_t>(in);
                NBinary::Get<uint8_t>(in);
                if (!in || !ReadIds(in, NBinary::Get<uint16_t>(in)))
                    return false;
                m_pointFlag = NBinary::Get<uint8_t>(in);
                return bool(in);
            }
        }
        // Back to the first byte, since the oldest layout has no marker and its first value starts
        // there.
        in.clear();
        in.seekg(start);
    }
    // The oldest form.
    for (int i = 0; i < 3; ++i)
        m_values[i] = NBinary::GetDouble(in);
    m_kind = NBinary::Get<int16_t>(in);
    // The id count is a single byte here, not two, and is followed by a byte that is skipped.
    const uint8_t count = NBinary::Get<uint8_t>(in);
    NBinary::Get<uint8_t>(in);
    return in && ReadIds(in, count);
}

// The order must match ReadCurrentForm, whose layout from format 5 on this is. Only the first
// three of the ten values are written; the others come back as 0.
bool CPressureData::WriteBody(std::ostream& out) const
{
    NBinary::Put<uint8_t>(out, kMarker);
    NBinary::PutDouble(out, std::numeric_limits<double>::quiet_NaN());
    NBinary::Put<uint16_t>(out, RowFormat);
    for (int i = 0; i < 3; ++i)
        NBinary::PutDouble(out, m_values[i]);
    NBinary::Put<int16_t>(out, m_kind);
    NBinary::Put<uint16_t>(out, uint16_t(m_reportIds.size()));
    for (uint16_t id : m_reportIds)
        NBinary::Put<uint16_t>(out, id);
    NBinary::Put<uint8_t>(out, m_pointFlag);
    NBinary::PutDouble(out, m_startPressure);
    NBinary::PutDouble(out, m_pressureIncrement.GetValue());
    NBinary::PutDouble(out, m_doseIncrement.GetValue());
    NBinary::Put<uint16_t>(out, m_interval.GetValue());
    return bool(out);
}

// An index outside 0 to 9 yields the spare value, so the reference is always valid and a write
// through it leaves the ten slots alone.
double& CPressureData::GetPointValueRef(int i) { return i >= 0 && i <= 9 ? m_values[i] : m_spare; }

double CPressureData::GetPointValue(int i) const { return i >= 0 && i <= 9 ? m_values[i] : m_spare; }

bool CPressureData::HasReport(int n) const { return n >= 0 && n <= 30 && (m_reportMask >> n) & 1u; }

// The range check keeps the shift within the mask's 31 used bits; other indices are ignored.
void CPressureData::SetReport(int n, bool on)
{
    if (n < 0 || n > 30)
        return;
    if (on)
        m_reportMask |= 1u << n;
    else
        m_reportMask &= ~(1u << n);
}

// False means either that the id is already present or that the list is full.
bool CPressureData::AddReportId(uint16_t id)
{
    if (std::find(m_reportIds.begin(), m_reportIds.end(), id) != m_reportIds.end() ||
        m_reportIds.size() >= MaxReportIds)
        return false;
    m_reportIds.push_back(id);
    return true;
}

bool CPressureData::RemoveReportId(uint16_t id)
{
    auto it = std::find(m_reportIds.begin(), m_reportIds.end(), id);
    if (it == m_reportIds.end())
        return false;
    m_reportIds.erase(it);
    return true;
}

// Arithmetic wraps at 16 bits: id 0 shifted by -1 becomes 65535. The mask is left as it was.
void CPressureData::ShiftReportIds(int delta)
{
    for (uint16_t& id : m_reportIds)
        id = uint16_t(id + delta);
}

// Bit n stands for position n in the list, so an id found at position 2 sets the value 4. An id
// that is not found, or lies beyond position 30, gets no bit but stays among the ids. Without a
// list the mask is empty.
void CPressureData::RebuildReportMask(const CReportListBase* list)
{
    m_reportMask = 0;
    if (!list)
        return;
    for (uint16_t id : m_reportIds) {
        const int index = list->FindIndex(id);
        if (index >= 0 && index <= 30)
            m_reportMask |= 1u << index;
    }
}

// Here the mask is the source, so it must have been built for this same list and its order; a
// stale mask would select the wrong reports. Without a list the ids stay unchanged.
void CPressureData::RebuildReportIds(const CReportListBase* list)
{
    if (!list)
        return;
    // An id the list does not hold (or holds beyond index 30) has no bit:
    // it goes with this write.
    std::erase_if(m_reportIds, [list](uint16_t id) {
        const int index = list->FindIndex(id);
        return index < 0 || index > 30;
    });
    for (uint16_t i = 0; i < list->GetCount(); ++i) {
        const CReportTypeBase* type = list->GetAt(i);
        if (!type)
            continue;
        UpdateReportId(type->GetKindCode(), i < 31 && HasReport(i));
    }
}

// Looks at the first five values only; a row with just a start pressure, increment or dose still
// counts as blank.
bool CPressureData::IsBlank() const
{
    for (int i = 0; i <= 4; ++i)
        if (m_values[i] != 0.0)
            return false;
    return true;
}

// Registers once; further calls return at the flag.
void CPressureData::RegisterMeta()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    using namespace NMeta;
    auto id = [](int t) { return LabelFunctionFromTextId(t); };
    auto pair = [id](int a, int b) { return MakeLabelParenthesized(id(a), id(b)); };
    auto number = NumberVisit<double>(6);
    using S = NPressureData::SData;
    // The memory from m_values on is described as an S, and the entries use offsets of 0, 1 and 2
    // doubles for its first three values. A change in the size of S stops the build here.
    static_assert(sizeof(S) == sizeof(double) * 11);
    RegisterMetaType<S>(LabelFunction(), {MakeMemberEntry(number, pair(3514, 3478), 0),
                                          MakeMemberEntry(number, pair(3514, 3543), sizeof(double)),
                                          MakeMemberEntry(number, id(8732), 2 * sizeof(double))});
    auto plain = [](long long v) { return CStr(std::to_string(v)); };
    // All 31 slots, used or not, each named after its slot index as a report
    // id and showing the stored id with its report's name.
    VisitFunction ids = [](const SMemberDesc& d, STypeValue& parent) -> STypeValue& {
        // Without an object address there is nothing to read, so an empty child is added instead.
        if (!d.address) {
            AddEmptyChildValue(d, parent);
            return parent;
        }
        const auto& list = *static_cast<const std::vector<uint16_t>*>(d.address);
        STypeValue node(CStr(), CStr(), d.label);
        for (int slot = 0; slot < int(MaxReportIds); ++slot) {
            // Slots past the stored ids show 0, which keeps the number of children the same for
            // every row.
            const uint16_t stored = size_t(slot) < list.size() ? list[size_t(slot)] : 0;
            node.members.emplace_back(CStr(std::to_string(stored)), CReportTypeBase::ReportIdText(stored),
                                      LabelFunctionFromText(CReportTypeBase::ReportIdText(slot)));
        }
        parent.members.push_back(std::move(node));
        return parent;
    };
    // The id vector is registered twice: once to show how many ids there are, once to list the
    // slots. The offsets come from the members themselves, so reordering the fields does not break
    // them.
    RegisterMetaType<CPressureData>(
        LabelFunction(),
        {MakeMemberEntry(NestedVisit<S>(), LabelFunction(), OffsetOf<CPressureData, double[10]>(&CPressureData::m_values)),
         MakeMemberEntry(ArrayVisit(1, sizeof(int16_t), IntegerVisit<int16_t>(plain),
                                    [](size_t i) { return CStr(std::to_string(i + 1)); }),
                         pair(3537, 3545), OffsetOf<CPressureData, int16_t>(&CPressureData::m_kind)),
         MakeMemberEntry(
             [](const SMemberDesc& d, STypeValue& parent) -> STypeValue& {
                 if (!d.address) {
                     AddEmptyChildValue(d, parent);
                     return parent;
                 }
                 const auto& list = *static_cast<const std::vector<uint16_t>*>(d.address);
                 const CStr n(std::to_string(list.size()));
                 parent.members.emplace_back(n, n, d.label);
                 return parent;
             },
             id(8731), OffsetOf<CPressureData, std::vector<uint16_t>>(&CPressureData::m_reportIds)),
         MakeMemberEntry(ids, id(3564), OffsetOf<CPressureData, std::vector<uint16_t>>(&CPressureData::m_reportIds)),
         MakeMemberEntry(BoolVisit<uint8_t>(), id(3546), OffsetOf<CPressureData, uint8_t>(&CPressureData::m_pointFlag)),
         MakeMemberEntry(number, pair(3514, 3541), OffsetOf<CPressureData, double>(&CPressureData::m_startPressure)),
         MakeMemberEntry(FormattedVisit<double>(), pair(3514, 3547),
                         OffsetOf<CPressureData, DPressureRel>(&CPressureData::m_pressureIncrement)),
         MakeMemberEntry(FormattedVisit<double>(), id(8707),
                         OffsetOf<CPressureData, DDoseIncrement>(&CPressureData::m_doseIncrement)),
         MakeMemberEntry(FormattedVisit<unsigned short>(), id(3536),
                         OffsetOf<CPressureData, UIEquilibrationInterval>(&CPressureData::m_interval))});
}
