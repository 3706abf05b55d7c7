/*
 * Keeps a plot's switches and its x and y range, and carries them between three forms: the stream
 * body, an older fixed record, and labelled values for the meta description. The description takes
 * its element labels from the text functions below, so a switch's place in the array, in the
 * stream and among the labels follows one index.
 */
#include "reports/CPlotData.h"

#include <cstring>

#include "foundation/BinaryIO.h"
#include "foundation/NMeta.h"

namespace {
constexpr int TextUnknown = 3433;

CStr PlotPair(const CStr& a, const CStr& b)
{
    return NMeta::CallLabel(NMeta::MakeLabelPair(NMeta::LabelFunctionFromText(a), NMeta::LabelFunctionFromText(b)));
}

float FloatAt(const uint8_t* p)
{
    // Builds the bits low byte first, whatever the machine's byte order, and copies them so that p
    // needs no alignment. Bytes 00 00 80 3F become 0x3F800000, which is 1.0.
    uint32_t bits = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}
// The initialiser runs at program start for its side effect; the comma operator supplies the bool.
const bool registered = (NMeta::DeferMetaTypeRegistration(&CPlotData::RegisterMeta), true);

// A range end shows as its x and y.
NMeta::VisitFunction PointVisit()
{
    return [](const NMeta::SMemberDesc& d, NMeta::STypeValue& parent) -> NMeta::STypeValue& {
        if (!d.address) {
            NMeta::AddEmptyChildValue(d, parent);
            return parent;
        }
        const auto& p = *static_cast<const CMMPoint*>(d.address);
        CStr text(NMeta::ClassicNumberText(p.x, 6, true));
        text.Append(CStr(u", ")).Append(NMeta::ClassicNumberText(p.y, 6, true));
        parent.members.emplace_back(text, text, d.label);
        return parent;
    };
}
} // namespace

void CPlotData::RegisterMeta()
{
    NMeta::RegisterMetaType<CPlotData>(
        NMeta::LabelFunctionFromTextId(3569),
        {NMeta::MakeMemberEntry(NMeta::ArrayVisit(Switches, sizeof(uint16_t), NMeta::BoolVisit<uint16_t>(),
                                                  [](size_t i) { return PlotFlagText(int(i)); }),
                                NMeta::LabelFunctionFromTextId(3561), NMeta::OffsetOf(&CPlotData::m_switches)),
         NMeta::MakeMemberEntry(NMeta::ArrayVisit(2, sizeof(CMMPoint), PointVisit(),
                                                  [](size_t i) { return PlotScaleText(int(i)); }),
                                NMeta::LabelFunctionFromTextId(3571), NMeta::OffsetOf(&CPlotData::m_range))});
}

CPlotData::CPlotData() { SetDefaults(); }

CPlotData::~CPlotData() = default;

void CPlotData::SetDefaults()
{
    m_switches = {1, 1, 1, 1, 0};
    m_range[0] = CMMPoint(0, 0);
    m_range[1] = CMMPoint(1, 1000);
}

// Ten of the 11 bytes are the five two-byte switches. The points' share comes from a default
// CMMPoint, which counts on a point's size not depending on its values.
uint32_t CPlotData::GetStreamSize() const { return 11 + 2 * CMMPoint().GetStreamSize(); }

bool CPlotData::WriteBody(std::ostream& out) const
{
    for (uint16_t s : m_switches)
        NBinary::Put<uint16_t>(out, s);
    m_range[0].Write(out);
    m_range[1].Write(out);
    return bool(out);
}

bool CPlotData::ReadBody(std::istream& in)
{
    for (uint16_t& s : m_switches)
        s = NBinary::Get<uint16_t>(in);
    m_range[0].Read(in);
    m_range[1].Read(in);
    return bool(in);
}

// The caller must pass at least LegacyRecordBytes bytes, as the length is not known here; null
// leaves the object unchanged.
void CPlotData::ImportLegacy(const uint8_t* record)
{
    if (!record)
        return;
    const float xFrom = FloatAt(record + 2), xTo = FloatAt(record + 6);
    const float yFrom = FloatAt(record + 10), yTo = FloatAt(record + 14);
    const uint8_t style = record[18];
    // Style 0 sets both flags, 1 only PlotFlag1, 2 only PlotFlag0, and any other value neither.
    // PlotFlag4 keeps its value.
    m_switches[PlotFlag0] = (style == 0 || style == 2) ? 1 : 0;
    m_switches[PlotFlag1] = (style == 0 || style == 1) ? 1 : 0;
    // Two zero ends turn the auto switch on, and that axis then keeps its earlier range. On a
    // default object, x 0 to 0.5 with y 0 to 0 gives x 0 to 0.5 and leaves y at 0 to 1000.
    m_switches[PlotAutoX] = (xFrom == 0 && xTo == 0) ? 1 : 0;
    m_switches[PlotAutoY] = (yFrom == 0 && yTo == 0) ? 1 : 0;
    if (m_switches[PlotAutoX] == 0) {
        m_range[0].x = double(xFrom);
        m_range[1].x = double(xTo);
    }
    if (m_switches[PlotAutoY] == 0) {
        m_range[0].y = double(yFrom);
        m_range[1].y = double(yTo);
    }
}

CStr PlotFlagText(int value)
{
    switch (value) {
    case 0: return CStr(3572);
    case 1: return CStr(3524);
    case 2: return PlotPair(CStr(3573), CStr(u"X"));
    case 3: return PlotPair(CStr(3573), CStr(u"Y"));
    case 4: return CStr(3559);
    default: return CStr(TextUnknown);
    }
}

CStr PlotScaleText(int value)
{
    switch (value) {
    case 0: return CStr(3574);
    case 1: return CStr(3575);
    default: return CStr(TextUnknown);
    }
}

CStr PlotXAxisText(int value)
{
    switch (value) {
    case 0: return CStr(3593);
    case 1: return CStr(3594);
    case 2: return PlotPair(CStr(3593), CStr(3544));
    case 3: return PlotPair(CStr(3594), CStr(3544));
    case 4: return CStr(3595);
    default: return CStr(TextUnknown);
    }
}

int PlotOptionLabel(int index)
{
    // The ids don't rise with the index: 2 gives 1909 but 3 gives 1907, so they can't be worked
    // out by adding to 1905.
    static constexpr int labels[] = {1905, 1906, 1909, 1907, 1910, 1908, 1911};
    return index >= 0 && index < 7 ? labels[index] : 0;
}
