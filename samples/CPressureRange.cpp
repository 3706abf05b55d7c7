#include "samples/CPressureRange.h"

#include "foundation/BinaryIO.h"
#include "foundation/NMeta.h"
#include "samples/DPressureAbsFull.h"
#include "samples/DPressureRel.h"
#include "samples/CPressureRangeSubEditor.h"

void CPressureRange::SetDefaults()
{
    m_from = 0;
    m_to = 1.0;
    m_kind = Relative;
}

void CPressureRange::Set(double from, double to, int16_t kind)
{
    m_from = from;
    m_to = to;
    m_kind = kind;
}

bool CPressureRange::Read(std::istream& in)
{
    char byte = 0;
    in.read(&byte, 1);
    m_readVersion = uint8_t(byte);
    if (in && m_readVersion <= GetVersion() && ReadBody(in))
        return true;
    SetDefaults();
    return false;
}

bool CPressureRange::ReadBody(std::istream& in)
{
    const uint8_t version = m_readVersion;
    m_from = NBinary::GetDouble(in);
    m_to = NBinary::GetDouble(in);
    if (version < 2)
        m_kind = m_to > 1.5 ? Absolute : Relative;
    else
        m_kind = NBinary::Get<int16_t>(in);
    if (version == 1) {
        NBinary::Get<uint16_t>(in);
        NBinary::Get<uint16_t>(in);
    }
    return bool(in);
}

bool CPressureRange::WriteBody(std::ostream& out) const
{
    NBinary::PutDouble(out, m_from);
    NBinary::PutDouble(out, m_to);
    NBinary::Put<int16_t>(out, m_kind);
    return bool(out);
}

CPressureRangeSubEditor* CPressureRange::CreateSubEditor(CMMBaseView* view, uint32_t fromId, uint32_t fromUnitsId,
                                                        uint32_t toId, uint32_t toUnitsId)
{
    return new CPressureRangeSubEditor(view, this, fromId, fromUnitsId, toId, toUnitsId);
}

void CPressureRange::RegisterMeta()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    using namespace NMeta;
    auto id = [](int t) { return LabelFunctionFromTextId(t); };
    RegisterMetaType<CPressureRange>(
        LabelFunction(),
        {MakeMemberEntry(NumberVisit<double>(6), MakeLabelParenthesized(id(3514), id(3541)),
                         OffsetOf<CPressureRange, double>(&CPressureRange::m_from)),
         MakeMemberEntry(NumberVisit<double>(6), MakeLabelParenthesized(id(3514), id(3542)),
                         OffsetOf<CPressureRange, double>(&CPressureRange::m_to)),
         MakeMemberEntry(BoolVisit<int16_t>(), id(3543), OffsetOf<CPressureRange, int16_t>(&CPressureRange::m_kind))});
}

// --- CPressureRangeSubEditor ---------------------------------------------------------

CPressureRangeSubEditor::CPressureRangeSubEditor(CMMBaseView* view, CPressureRange* range, uint32_t fromId,
                                                 uint32_t fromUnitsId, uint32_t toId, uint32_t toUnitsId)
    : CSubEditor(view)
{
    const TFormatter<double>& chosen =
        range->GetKind() != 0 ? GetPressureRelFormatter() : GetPressureAbsFullFormatter();
    const SNumberFormat format = chosen.GetRawFormatA();
    auto makeField = [&](uint32_t id, uint32_t unitsId, double* bound) {
        auto* field = new CMMNumericEditField<double>(id, bound, format.width, format.precision, 0, unitsId,
                                                      chosen.GetUnits());
        field->SetRange(0, chosen.GetMaxValue());
        AddField(field);
        return field;
    };
    double* from = &range->FromRef();
    double* to = &range->ToRef();
    m_fromField = makeField(fromId, fromUnitsId, from);
    m_toField = makeField(toId, toUnitsId, to);
    // The view owns the order check as it owns this sub-editor.
    m_order = new CMMMinMaxSubEditor<double>(view, m_fromField, m_toField, 0.0);
}

CPressureRangeSubEditor::~CPressureRangeSubEditor() = default;
