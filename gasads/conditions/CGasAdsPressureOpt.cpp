#include "gasads/conditions/CGasAdsPressureOpt.h"
#include "gasads/editors/CGasAdsPressureOptEditor.h"

#include "adsorptives/ChemiQuantities.h"
#include "foundation/BinaryIO.h"
#include "foundation/Format.h"
#include "foundation/NMeta.h"
#include "samples/DPressureRel.h"
#include "forms/CMMNumericEditField.h"
#include "forms/CMMStaticField.h"
#include "platform/window/Window.h"
#include "reports/CReportParamTable.h"

namespace {
constexpr int kPressureOptTitle = 6651;
constexpr int kPressureOptTypeName = 8696;
constexpr int kPressureOptRangeUnit = 1450;
} // namespace

CGasAdsPressureOpt::CGasAdsPressureOpt(CCoordSubset* owner) : CLinkSubsetOptions(owner) { SetDefaults(); }

void CGasAdsPressureOpt::SetDefaults()
{
    useLowPressDose = 0;
    lowPressDose = 0.01;
    useMaxVolumeInc = 0;
    maxVolumeInc = 25.0;
    absPressTolerance = 5.0;
    relPressTolerance = 5.0;
    useAltDose = 0;
    altDose = 0.01;
    altRangeLow = 0.0;
    altRangeHigh = 999.0;
    maxDecants = DMaxDecants();
    highPressEquilDelay = DHighPressureEquilDelay();
}

bool CGasAdsPressureOpt::ReadBody(std::istream& in)
{
    const uint8_t version = GetStoredVersion();
    useAltDose = NBinary::Get<int16_t>(in);
    altDose = NBinary::GetDouble(in);
    altRangeLow = NBinary::GetDouble(in);
    altRangeHigh = NBinary::GetDouble(in);
    if (version >= 2) {
        useLowPressDose = NBinary::Get<int16_t>(in);
        lowPressDose = NBinary::GetDouble(in);
        if (lowPressDose == 0)  // +0 and -0 alike
            lowPressDose = 0.01;
    } else {
        useLowPressDose = 0;
        lowPressDose = 0.01;
    }
    if (version >= 3) {
        useMaxVolumeInc = NBinary::Get<int16_t>(in);
        maxVolumeInc = NBinary::GetDouble(in);
        absPressTolerance = NBinary::GetDouble(in);
        relPressTolerance = NBinary::GetDouble(in);
    }
    maxDecants = version >= 5 ? DMaxDecants(NBinary::GetDouble(in)) : DMaxDecants();
    highPressEquilDelay =
        version >= 4 ? DHighPressureEquilDelay(NBinary::GetDouble(in)) : DHighPressureEquilDelay();
    return bool(in);
}

bool CGasAdsPressureOpt::WriteBody(std::ostream& out) const
{
    NBinary::Put<int16_t>(out, useAltDose);
    NBinary::PutDouble(out, altDose);
    NBinary::PutDouble(out, altRangeLow);
    NBinary::PutDouble(out, altRangeHigh);
    NBinary::Put<int16_t>(out, useLowPressDose);
    NBinary::PutDouble(out, lowPressDose);
    NBinary::Put<int16_t>(out, useMaxVolumeInc);
    NBinary::PutDouble(out, maxVolumeInc);
    NBinary::PutDouble(out, absPressTolerance);
    NBinary::PutDouble(out, relPressTolerance);
    NBinary::PutDouble(out, maxDecants.GetValue());
    NBinary::PutDouble(out, highPressEquilDelay.GetValue());
    return bool(out);
}

CReportDataItemBase* CGasAdsPressureOpt::AddReportTable(CReportTypeData* report, CReportModel& model,
                                                        CReportDataItemBase* previous, bool hideHighPressure,
                                                        bool showTitle) const
{
    CReportParamTable table;
    CReportParamTable::Create(table, showTitle, report, previous, CStr(kPressureOptTitle), 75, 775, model);
    const bool highPressure = IsOptionSet(OptionHighPressure);
    if (!highPressure) {
        table.AddYesNoRow(6652, useLowPressDose != 0);
        if (useLowPressDose)
            table.AddValueWithUnitsRow(CStr(6653), DLowPressDose(lowPressDose));
        table.AddYesNoRow(6654, useMaxVolumeInc != 0);
        if (useMaxVolumeInc)
            table.AddValueWithUnitsRow(CStr(6655), DMaxVolumeInc(maxVolumeInc));
    }
    table.AddRowId(6656, CStr(wformat(u"%0.1f%% or %s") % relPressTolerance %
                              FormatValueAndUnit(DAbsPressTolerance(absPressTolerance))));
    if (IsOptionSet(OptionAltDose)) {
        if (!highPressure) {
            table.AddYesNoRow(6661, useAltDose != 0);
            if (useAltDose)
                table.AddValueWithUnitsRow(CStr(6662), DLowPressDose(altDose));
        } else if (!hideHighPressure) {
            table.AddValueWithUnitsRow(CStr(wformat(CStr(6704)) % RelativePressureSymbol()),
                                       highPressEquilDelay);
        }
        const CStr unit(kPressureOptRangeUnit);
        if (useAltDose || highPressure) {
            table.AddNumberRow(6663, 2, altRangeLow, &unit);
            table.AddNumberRow(6664, 2, altRangeHigh, &unit);
        }
        if (useAltDose)
            table.AddRowId(6668, maxDecants.GetValueText());
    }
    table.Release();
    return previous;
}

void CGasAdsPressureOpt::RegisterMeta()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    using namespace NMeta;
    using P = CGasAdsPressureOpt;
    auto id = [](int t) { return LabelFunctionFromTextId(t); };
    auto pair = [id](int a, int b) { return AssignLabelPair(id(a), id(b)); };
    auto yesNo = BoolVisit<int16_t>();
    auto number = NumberVisit<double>(6);
    auto quantity = FormattedVisit<double>();
    RegisterMetaType<P>(id(kPressureOptTypeName),
                        {MakeMemberEntry(yesNo, id(8735), OffsetOf<P>(&P::useAltDose)),
                         MakeMemberEntry(number, id(8736), OffsetOf<P>(&P::altDose)),
                         MakeMemberEntry(number, pair(8737, 3549), OffsetOf<P>(&P::altRangeLow)),
                         MakeMemberEntry(number, pair(8737, 3550), OffsetOf<P>(&P::altRangeHigh)),
                         MakeMemberEntry(yesNo, id(8738), OffsetOf<P>(&P::useLowPressDose)),
                         MakeMemberEntry(number, id(8739), OffsetOf<P>(&P::lowPressDose)),
                         MakeMemberEntry(yesNo, pair(8741, 3526), OffsetOf<P>(&P::useMaxVolumeInc)),
                         MakeMemberEntry(number, id(8741), OffsetOf<P>(&P::maxVolumeInc)),
                         MakeMemberEntry(number, id(8742), OffsetOf<P>(&P::absPressTolerance)),
                         MakeMemberEntry(number, id(8743), OffsetOf<P>(&P::relPressTolerance)),
                         MakeMemberEntry(quantity, id(8744), OffsetOf<P>(&P::maxDecants)),
                         MakeMemberEntry(quantity, id(8745), OffsetOf<P>(&P::highPressEquilDelay))});
}

// --- The pressure-options page -----------------------------------------------------------

namespace pressure_opt_editor {
constexpr uint32_t kLowPressDose = 11621, kLowPressDoseValue = 11622, kLowPressDoseUnits = 11623;
constexpr uint32_t kVolumeInc = 11624, kVolumeIncValue = 11625, kVolumeIncUnits = 11626;
constexpr uint32_t kAbsTolerance = 11627, kAbsToleranceLabel = 11630, kAbsToleranceUnits = 11631;
constexpr uint32_t kRelTolerance = 11632, kRelToleranceLabel = 11633, kRelToleranceUnits = 11634;
constexpr uint32_t kDelay = 11604, kRelativeUnits = 11605, kDelayUnits = 11606;
constexpr uint32_t kAltDose = 11635, kMaxDecants = 11638, kMaxDecantsLabel = 11639;
constexpr int32_t kOptionLockMask5 = 7178, kOptionDecants = 1052;
} // namespace pressure_opt_editor

CGasAdsPressureOptEditor::CGasAdsPressureOptEditor(int templateId, Hub* hub, CGasAdsPressureOpt& options,
                                                   CContainer* container, const CFileSpec& file,
                                                   bool hideHighPressure)
    : CMMIEditor(templateId, container, &options, hub, file), m_options(options)
{
    options.PushSnapshot();
    const bool mask5 = options.IsOptionSet(pressure_opt_editor::kOptionLockMask5);
    const uint16_t mask = mask5 ? 5 : 7;
    auto lockable = [&](CMMField* field) {
        AddField(field);
        AddLockableField(field, mask);
    };
    if (HasControl(pressure_opt_editor::kLowPressDose)) {
        m_lowPressDose = new CMMCheckField(pressure_opt_editor::kLowPressDose, &options.useLowPressDose);
        lockable(m_lowPressDose);
        m_lowPressDose->SubscribeClick(this, &CGasAdsPressureOptEditor::OnLowPressDoseClicked, pressure_opt_editor::kLowPressDose);
        auto* dose = new CMMNumericEditField<double>(pressure_opt_editor::kLowPressDoseValue, &options.lowPressDose, 7, 4, 0,
                                                     pressure_opt_editor::kLowPressDoseUnits, CUnitsList(GasAmountAdsorbed_T::Instance()));
        dose->SetRange(0.01, 50.0);
        AddField(dose);
        m_lowPressDose->EnableWhenChecked(dose, true);
    }
    if (HasControl(pressure_opt_editor::kVolumeInc)) {
        m_volumeInc = new CMMCheckField(pressure_opt_editor::kVolumeInc, &options.useMaxVolumeInc);
        lockable(m_volumeInc);
        auto* increment = new CMMNumericEditField<double>(pressure_opt_editor::kVolumeIncValue, &options.maxVolumeInc, 9, 5, 0,
                                                          pressure_opt_editor::kVolumeIncUnits, CUnitsList(GasAmountAdsorbed_T::Instance()));
        increment->SetRange(0.001, 999.0);
        AddField(increment);
        m_volumeInc->EnableWhenChecked(increment, true);
    }
    auto* absolute = new CMMNumericEditField<double>(pressure_opt_editor::kAbsTolerance, &options.absPressTolerance, 8, 3,
                                                     pressure_opt_editor::kAbsToleranceLabel, pressure_opt_editor::kAbsToleranceUnits,
                                                     CUnitsList(GasPressure_T::Instance()));
    absolute->SetRange(0.0, 760.0);
    lockable(absolute);
    auto* relative = new CMMNumericEditField<double>(pressure_opt_editor::kRelTolerance, &options.relPressTolerance, 5, 1,
                                                     pressure_opt_editor::kRelToleranceLabel, pressure_opt_editor::kRelToleranceUnits);
    relative->SetRange(0.0, 100.0);
    lockable(relative);
    if (HasControl(pressure_opt_editor::kDelay)) {
        lockable(new CUnitText(pressure_opt_editor::kRelativeUnits, GasRelativePressure_T::Instance(), 38, 6208, 39, 6209, 0x7fff, 0));
        ShowHighPressureGroup(hideHighPressure);
        lockable(new CMMNumericEditField<double>(pressure_opt_editor::kDelay, &options.highPressEquilDelay, 0, pressure_opt_editor::kDelayUnits));
    }
    if (HasControl(pressure_opt_editor::kAltDose)) {
        m_altDose = new CMMCheckField(pressure_opt_editor::kAltDose, &options.useAltDose);
        AddField(m_altDose);
        m_altDose->SubscribeClick(this, &CGasAdsPressureOptEditor::OnAltDoseClicked, pressure_opt_editor::kAltDose);
        if (HasControl(pressure_opt_editor::kMaxDecants)) {
            auto* decants = new CMMNumericEditField<double>(pressure_opt_editor::kMaxDecants, &options.maxDecants, pressure_opt_editor::kMaxDecantsLabel, 0);
            lockable(decants);
            m_altDose->EnableWhenChecked(decants, true);
            if (!options.IsOptionSet(pressure_opt_editor::kOptionDecants))
                decants->Hide();
        }
    }
    if (m_lowPressDose)
        SetPreferredFirstField(m_lowPressDose);
    AttachFields();
    Hub* h = Binding().GetHub();
    if (!h)
        return;
    CodeRequest request(0, CBaseRequest::CodeStatusQuery);
    const int vote = h->Ask(&Binding(), GetHubKey(), &request);
    if (vote == 1) {
        ApplyLockMask(request.m_value, true);
        if (mask5 && request.m_value == 2)
            for (CMMCheckField* box : {m_lowPressDose, m_volumeInc, m_altDose})
                if (box)
                    box->Disable();
    } else if (vote == 2) {
        ApplyLockMask(0, true);
    }
}

CGasAdsPressureOptEditor::~CGasAdsPressureOptEditor() = default;

bool CGasAdsPressureOptEditor::HasControl(int id)
{
    plat::Window* window = GetWnd();
    return window && window->GetDlgItem(id) != nullptr;
}

bool CGasAdsPressureOptEditor::IsLockable(const CMMField* field) const
{
    for (const LockEntry& e : m_lockable)
        if (e.field == field)
            return true;
    return false;
}

void CGasAdsPressureOptEditor::ShowHighPressureGroup(bool hideHighPressure)
{
    for (uint32_t id : {pressure_opt_editor::kDelay, pressure_opt_editor::kRelativeUnits, pressure_opt_editor::kDelayUnits})
        ShowControl(id, !hideHighPressure);
}

int CGasAdsPressureOptEditor::OnLowPressDoseClicked(zEvent*)
{
    if (m_options.useLowPressDose != 0 && m_options.useAltDose != 0) {
        m_options.useAltDose = 0;
        UpdateAllFields();
    }
    return 0;
}

int CGasAdsPressureOptEditor::OnAltDoseClicked(zEvent*)
{
    if (m_options.useLowPressDose != 0 && m_options.useAltDose != 0) {
        m_options.useLowPressDose = 0;
        UpdateAllFields();
    }
    return 0;
}
