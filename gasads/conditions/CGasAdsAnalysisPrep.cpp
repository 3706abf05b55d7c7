/*
 * Stores how a sample is prepared before analysis, reports it, and edits it on a dialog page. The
 * document's options decide which settings count: report and page ask for the same option numbers,
 * and through them choose the rate per minute or the plain rate, vacuum level or set point, and
 * whether backfill, heating and elevator appear. The stream keeps every setting regardless of the
 * options. The page binds its controls directly to the record's fields after taking a snapshot.
 * The backfill gas is a separate object, so reverting handles it separately.
 */
#include "gasads/conditions/CGasAdsAnalysisPrep.h"

#include "foundation/BinaryIO.h"
#include "foundation/NMeta.h"
#include "adsorptives/CGasAdsAdsorptiveData.h"
#include "reports/CReportParamTable.h"
#include "gasads/editors/CGasAdsAnalysisPrepEditor.h"
#include "adsorptives/CPressureData.h"
#include "forms/CMMColumnInfo.h"
#include "forms/CMMNumericEditField.h"
#include "forms/CMMStaticField.h"
#include "adsorptives/CGasDescriptionComboBox.h"
#include "platform/window/Window.h"

namespace {
// Options of the document's option table that shape the report.
constexpr int32_t kPrepOptPerMinuteRate = 1030;
// Several of these numbers return under other names in prep_editor: 1042 is kOptionHeating there,
// 1040 kOptionVacuumShown and 1050 kOptionVacuumLevel. A changed number has to be changed in both
// places, or report and page will disagree.
constexpr int32_t kPrepOptTimedStep = 1033;
constexpr int32_t kPrepOptEvacRate = 1037;
constexpr int32_t kPrepOptAuxFlag = 1038;
constexpr int32_t kPrepOptEvacPressure = 1040;
constexpr int32_t kPrepOptVacuumLevel = 1042;
constexpr int32_t kPrepOptVacuumLevelPage = 1050;
} // namespace

// The backfill gas may be null. The report then prints an empty name and the page leaves out its
// gas picker.
CGasAdsAnalysisPrep::CGasAdsAnalysisPrep(CCoordSubset* owner, CPrepBackfillAdsorptiveData* backfillGas)
    : CLinkSubsetOptions(owner), m_backfillGas(backfillGas)
{
    SetDefaults();
}

void CGasAdsAnalysisPrep::SetDefaults()
{
    unrestrictedEvacuation = 0;
    evacRate = 5.0;
    evacPressure = 5.0;
    evacTime = 0.1;
    timedStepOn = 0;
    timedStepDuration = 120;
    auxFlag = 0;
    vacSet = DVacSet();
    vacuumLevel = DVacuumLevel();
    // The same rate as evacRate in the other unit, 5.0 times 60. The two are separate fields, and
    // editing one does not update the other.
    evacRatePerMinute = 300.0;
    backfillOn = 1;
    heatingOn = 0;
    svTempTarget = DSVTempTarget();
    mantleRampRate = DHeatingMantleRampRate();
    svHoldPress = DSVHoldPress();
    // The heating starts without steps.
    heatingTable.SetDefaults();
    heatingTable.Clear();
    // The kind is set last here and in both branches of ReadBody, after SetDefaults, Clear or
    // Read, so the table ends up as a heating table whatever those calls left in it.
    heatingTable.SetDegasType(HeatingTableKind);
    elevatorOperation = ElevatorFirst;
}

// Fields follow the order of the layout, not the order in which versions added them: the vacuum
// level of version 6 stands before the rate of version 4. Values go straight into the members, so
// after a false result the record can be partly overwritten.
bool CGasAdsAnalysisPrep::ReadBody(std::istream& in)
{
    const uint8_t version = GetStoredVersion();
    unrestrictedEvacuation = NBinary::Get<uint16_t>(in);
    evacRate = NBinary::GetDouble(in);
    evacPressure = NBinary::GetDouble(in);
    evacTime = NBinary::GetDouble(in);
    timedStepOn = NBinary::Get<uint16_t>(in);
    timedStepDuration = NBinary::Get<uint16_t>(in);
    // Each version test guards bytes that older records lack. Reading them anyway would shift
    // every later field: a version 2 record goes directly from timedStepDuration to vacSet.
    auxFlag = version >= 3 ? NBinary::Get<uint16_t>(in) : uint16_t(0);
    vacSet = version >= 2 ? DVacSet(NBinary::GetDouble(in)) : DVacSet();
    vacuumLevel = version >= 6 ? DVacuumLevel(NBinary::GetDouble(in)) : DVacuumLevel();
    if (version >= 4)
        evacRatePerMinute = NBinary::GetDouble(in);
    // The whole group arrived with version 5 and is read together. Older records get the same
    // values that SetDefaults gives: backfill on, heating off and no steps.
    if (version >= 5) {
        backfillOn = NBinary::Get<uint16_t>(in);
        heatingOn = NBinary::Get<uint16_t>(in);
        svTempTarget = DSVTempTarget(NBinary::GetDouble(in));
        mantleRampRate = DHeatingMantleRampRate(NBinary::GetDouble(in));
        svHoldPress = DSVHoldPress(NBinary::GetDouble(in));
        // A table that refuses its record leaves the stream short of the
        // elevator field: the preparation fails with it.
        if (!in || !heatingTable.Read(in))
            return false;
        heatingTable.SetDegasType(HeatingTableKind);
        elevatorOperation = NBinary::Get<int32_t>(in);
    } else {
        backfillOn = 1;
        heatingOn = 0;
        svTempTarget = DSVTempTarget();
        mantleRampRate = DHeatingMantleRampRate();
        svHoldPress = DSVHoldPress();
        heatingTable.SetDefaults();
        heatingTable.Clear();
        heatingTable.SetDegasType(HeatingTableKind);
        elevatorOperation = ElevatorFirst;
    }
    return bool(in);
}

// The newest layout is written in full, whichever version was read and whichever options are set.
// A field added here needs the same place in ReadBody, behind a version test.
bool CGasAdsAnalysisPrep::WriteBody(std::ostream& out) const
{
    NBinary::Put<uint16_t>(out, unrestrictedEvacuation);
    NBinary::PutDouble(out, evacRate);
    NBinary::PutDouble(out, evacPressure);
    NBinary::PutDouble(out, evacTime);
    NBinary::Put<uint16_t>(out, timedStepOn);
    NBinary::Put<uint16_t>(out, timedStepDuration);
    NBinary::Put<uint16_t>(out, auxFlag);
    NBinary::PutDouble(out, vacSet.GetValue());
    NBinary::PutDouble(out, vacuumLevel.GetValue());
    NBinary::PutDouble(out, evacRatePerMinute);
    NBinary::Put<uint16_t>(out, backfillOn);
    NBinary::Put<uint16_t>(out, heatingOn);
    NBinary::PutDouble(out, svTempTarget.GetValue());
    NBinary::PutDouble(out, mantleRampRate.GetValue());
    NBinary::PutDouble(out, svHoldPress.GetValue());
    heatingTable.Write(out);
    NBinary::Put<int32_t>(out, elevatorOperation);
    // A failed stream stays failed, so this single test also covers the fields written before the
    // heating table.
    return bool(out);
}

// Builds two parameter tables, one for evacuation and one for the timed step and the last
// operation, with the table of heating steps between them when heating is on.
CReportDataItemBase* CGasAdsAnalysisPrep::AddReportRows(CReportTypeData* report, CReportModel& model,
                                                        CReportDataItemBase* previous, bool titleShown) const
{
    const bool perMinute = IsOptionSet(kPrepOptPerMinuteRate);
    const bool vacuumLevelOption = IsOptionSet(kPrepOptVacuumLevel);
    const bool pressureOption = IsOptionSet(kPrepOptEvacPressure);
    {
        CReportParamTable table;
        CReportParamTable::Create(table, titleShown, report, previous, CStr(6665), 75, 775, model);
        bool rateRows = true;
        if (!perMinute && !vacuumLevelOption) {
            table.AddYesNoRow(6666, unrestrictedEvacuation != 0);
            // Unrestricted evacuation makes rate and pressure meaningless, so their rows are
            // dropped. This applies only when neither the per-minute nor the vacuum level option
            // is set; otherwise the flag is not reported and cannot hide the rows.
            rateRows = unrestrictedEvacuation == 0;
        } else if (vacuumLevelOption) {
            table.AddYesNoRow(8253, backfillOn != 0);
            table.AddRowId(6714, m_backfillGas ? m_backfillGas->GetName() : CStr());
        }
        if (rateRows) {
            // The per-minute rate is printed without a further option, while the plain rate also
            // needs kPrepOptEvacRate.
            if (perMinute)
                AddValueRowById(table, 6667, DEvacRateMin(evacRatePerMinute));
            else if (IsOptionSet(kPrepOptEvacRate))
                AddValueRowById(table, 6667, DEvacRate(evacRate));
            if (pressureOption)
                AddValueRowById(table, 6670, DEvacPress(evacPressure));
        }
        // The vacuum the page edits: the vacuum level where the page shows
        // it in place of the set point.
        if (vacuumLevelOption || IsOptionSet(kPrepOptVacuumLevelPage))
            AddValueRowById(table, 6717, vacuumLevel);
        else if (pressureOption)
            AddValueRowById(table, 6716, vacSet);
        // The unit text follows the same option as the rate; the number in evacTime is printed as
        // stored, without conversion.
        const CStr timeUnit(perMinute ? 1452 : 1450);
        table.AddNumberRow(6671, 2, evacTime, &timeUnit);
        if (vacuumLevelOption) {
            table.AddYesNoRow(8254, heatingOn != 0);
            if (heatingOn) {
                AddValueRowById(table, 8339, svTempTarget);
                AddValueRowById(table, 8338, mantleRampRate);
                AddValueRowById(table, 8347, svHoldPress);
                table.Release();
                // previous takes the item returned by the step table, and the second parameter
                // table is created with it, so that one follows the heating steps.
                previous = heatingTable.AddReportTable(previous, model, report, CStr());
            }
        }
        table.Release();
    }
    CReportParamTable second;
    CReportParamTable::Create(second, titleShown, report, previous, CStr(), 75, 775, model);
    if (IsOptionSet(kPrepOptTimedStep)) {
        second.AddYesNoRow(6680, timedStepOn != 0);
        if (timedStepOn) {
            const CStr unit(1451);
            second.AddNumberRow(6681, 0, timedStepDuration, &unit);
        }
    }
    if (vacuumLevelOption) {
        static const int values[] = {8256, 8257, 8258};
        // The number comes from the stream without a check, so it is tested before it indexes the
        // three texts. Anything outside 0 to 2 prints the unknown text.
        second.AddRowId(8255, elevatorOperation >= 0 && elevatorOperation <= 2 ? CStr(values[elevatorOperation])
                                                                               : NMeta::GetUnknownValueText());
    } else if (IsOptionSet(kPrepOptAuxFlag)) {
        second.AddYesNoRow(6718, auxFlag != 0);
    }
    second.Release();
    return previous;
}

// These texts are not the ones AddReportRows prints. A further operation has to be added here, in
// the report's array and in the range check of the page.
CStr CGasAdsAnalysisPrep::ElevatorOperationText(long long value)
{
    switch (value) {
    case 0: return CStr(3454);
    case 1: return CStr(3456);
    case 2: return CStr(3457);
    default: return NMeta::GetUnknownValueText();
    }
}

void CGasAdsAnalysisPrep::RegisterMeta()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    // The heatingTable entry below visits its value as a nested CDegasTable, so that type's
    // description is registered along with this one.
    CDegasTable::RegisterMeta();
    using namespace NMeta;
    using P = CGasAdsAnalysisPrep;
    auto id = [](int t) { return LabelFunctionFromTextId(t); };
    auto yesNo = BoolVisit<uint16_t>();
    auto number = NumberVisit<double>(6);
    auto quantity = FormattedVisit<double>();
    auto plain = [](long long v) { return CStr(std::to_string(v)); };
    RegisterMetaType<P>(
        id(6665),
        {MakeMemberEntry(yesNo, id(8669), OffsetOf<P>(&P::unrestrictedEvacuation)),
         MakeMemberEntry(number, id(8667), OffsetOf<P>(&P::evacRate)),
         MakeMemberEntry(number, id(8668), OffsetOf<P>(&P::evacPressure)),
         MakeMemberEntry(number, id(8672), OffsetOf<P>(&P::evacTime)),
         MakeMemberEntry(yesNo, id(8686), OffsetOf<P>(&P::timedStepOn)),
         MakeMemberEntry(IntegerVisit<uint16_t>(plain), id(8687), OffsetOf<P>(&P::timedStepDuration)),
         MakeMemberEntry(yesNo, id(8708), OffsetOf<P>(&P::auxFlag)),
         MakeMemberEntry(quantity, id(8671), OffsetOf<P>(&P::vacSet)),
         MakeMemberEntry(quantity, id(8670), OffsetOf<P>(&P::vacuumLevel)),
         MakeMemberEntry(number, MakeLabelPair(id(8667), id(8714)), OffsetOf<P>(&P::evacRatePerMinute)),
         MakeMemberEntry(yesNo, id(8689), OffsetOf<P>(&P::backfillOn)),
         MakeMemberEntry(yesNo, id(8690), OffsetOf<P>(&P::heatingOn)),
         MakeMemberEntry(quantity, id(8666), OffsetOf<P>(&P::svTempTarget)),
         MakeMemberEntry(quantity, id(8665), OffsetOf<P>(&P::mantleRampRate)),
         MakeMemberEntry(quantity, id(8674), OffsetOf<P>(&P::svHoldPress)),
         MakeMemberEntry(NestedVisit<CDegasTable>(), id(8677), OffsetOf<P>(&P::heatingTable)),
         MakeMemberEntry(IntegerVisit<int32_t>(&P::ElevatorOperationText), id(3534),
                         OffsetOf<P>(&P::elevatorOperation))});
}

// --- The heating step table --------------------------------------------------------------

namespace prep_editor {
// Ids are looked up in the page's own window, so numbers such as 11601 and 11610, which also occur
// in equil_editor, do not clash.
constexpr uint32_t kUnrestricted = 11671, kRate = 11672, kRateLabel = 11673, kRateUnits = 11674;
constexpr uint32_t kEvacTime = 11601, kEvacTimeLabel = 11602, kEvacTimeUnits = 11610;
constexpr uint32_t kEvacPressure = 11675, kEvacPressureLabel = 11676, kEvacPressureUnits = 11677;
constexpr uint32_t kVacuum = 11615, kVacuumLabel = 11616, kVacuumUnits = 11617;
constexpr int kTextVacuumLevelLabel = 11618, kTextVacuumSetPointLabel = 11619;
constexpr uint32_t kTimedStep = 11611, kTimedStepDuration = 11612, kTimedStepLabel = 11613, kTimedStepUnits = 11614;
constexpr uint32_t kAux = 11620, kBackfill = 12506, kBackfillLabel = 11707, kBackfillGas = 12507;
constexpr uint32_t kHeating = 12509, kHeatingGrid = 102, kTempTarget = 204, kRampRate = 201, kHoldPress = 228;
constexpr uint32_t kElevatorText = 12673;
constexpr int kElevatorFirst = 12511, kElevatorLast = 12513;
constexpr uint32_t kInsert = 2162, kDelete = 2164, kClear = 2163, kAppend = 2160;
constexpr int32_t kOptionPerMinute = 1030, kOptionRateShown = 1041, kOptionVacuumShown = 1040;
constexpr int32_t kOptionHeating = 1042, kOptionVacuumLevel = 1050, kOptionLockMask5 = 7178;
constexpr int kColumnTitles[] = {203, 200, 200, 200, 2};
} // namespace prep_editor

// --- The preparation page ----------------------------------------------------------------

CGasAdsAnalysisPrepEditor::CGasAdsAnalysisPrepEditor(int templateId, Hub* hub, CGasAdsAnalysisPrep& prep,
                                                     CContainer* container, const CFileSpec& file)
    : CMMIEditor(templateId, container, &prep, hub, file), m_prep(prep)
{
    // Taken before any field is bound and before the elevator value can be corrected below, so it
    // holds the record as it was on opening.
    prep.PushSnapshot();
    // This mask goes to most fields. The unrestricted, backfill and heating controls are always
    // registered with 7, so bit 2 still covers them when the option lowers the others to 5.
    const uint16_t mask = prep.IsOptionSet(prep_editor::kOptionLockMask5) ? 5 : 7;
    const bool perMinute = prep.IsOptionSet(prep_editor::kOptionPerMinute);
    const bool heating = prep.IsOptionSet(prep_editor::kOptionHeating);
    // Registers a field for display and for locking in one step and returns it for later wiring. A
    // field added with AddField alone would not be reached by the lock mask.
    auto add = [&](CMMField* field, uint16_t m) {
        AddField(field);
        AddLockableField(field, m);
        return field;
    };
    CMMCheckField* unrestricted = nullptr;
    CMMField* first = nullptr;
    if (HasControl(prep_editor::kUnrestricted)) {
        unrestricted = new CMMCheckField(prep_editor::kUnrestricted, reinterpret_cast<short*>(&prep.unrestrictedEvacuation));
        first = add(unrestricted, 7);
    }
    CMMField* rate = nullptr;
    if (HasControl(prep_editor::kRate)) {
        CMMNumericEditField<double>* field;
        // One control serves both rates. The option selects the member, the units and the range
        // together: 1 to 1000 for the per-minute rate, 1 to 50 for the plain one.
        if (perMinute) {
            field = new CMMNumericEditField<double>(prep_editor::kRate, &prep.evacRatePerMinute, 6, 1, prep_editor::kRateLabel, prep_editor::kRateUnits,
                                                    CUnitsList(GasPressureRateMin_T::Instance()));
            field->SetRange(1.0, 1000.0);
        } else {
            field = new CMMNumericEditField<double>(prep_editor::kRate, &prep.evacRate, 5, 1, prep_editor::kRateLabel, prep_editor::kRateUnits,
                                                    CUnitsList(GasPressureRate_T::Instance()));
            field->SetRange(1.0, 50.0);
        }
        rate = add(field, mask);
        if (!first)
            first = rate;
    }
    if (HasControl(prep_editor::kEvacTime)) {
        auto* time = new CMMNumericEditField<double>(prep_editor::kEvacTime, &prep.evacTime, 6, 2, prep_editor::kEvacTimeLabel, prep_editor::kEvacTimeUnits);
        time->SetRange(0.0, 999.0);
        add(time, mask);
    }
    CMMField* pressure = nullptr;
    if (HasControl(prep_editor::kEvacPressure)) {
        auto* field = new CMMNumericEditField<double>(prep_editor::kEvacPressure, &prep.evacPressure, 4, 1, prep_editor::kEvacPressureLabel,
                                                      prep_editor::kEvacPressureUnits, CUnitsList(GasPressure_T::Instance()));
        field->SetRange(0.5, 30.0);
        pressure = add(field, mask);
    }
    if (!perMinute && HasControl(prep_editor::kVacuum)) {
        // The same control edits either quantity, depending on the option. The label set further
        // down tests the same option and has to stay in step with this choice.
        if (prep.IsOptionSet(prep_editor::kOptionVacuumLevel))
            add(new CMMNumericEditField<double>(prep_editor::kVacuum, &prep.vacuumLevel, prep_editor::kVacuumLabel, prep_editor::kVacuumUnits), mask);
        else
            add(new CMMNumericEditField<double>(prep_editor::kVacuum, &prep.vacSet, prep_editor::kVacuumLabel, prep_editor::kVacuumUnits), mask);
    }
    CMMCheckField* timedStep = nullptr;
    if (!perMinute && HasControl(prep_editor::kTimedStep)) {
        timedStep = new CMMCheckField(prep_editor::kTimedStep, reinterpret_cast<short*>(&prep.timedStepOn));
        add(timedStep, mask);
        auto* duration = new CMMNumericEditField<unsigned short>(prep_editor::kTimedStepDuration, &prep.timedStepDuration, 7, 1,
                                                                 prep_editor::kTimedStepLabel, prep_editor::kTimedStepUnits);
        duration->SetRange(1, 10000);
        add(duration, mask);
        // The duration can be edited only while the box is ticked, in line with the report, which
        // prints it only when timedStepOn is set.
        timedStep->EnableWhenChecked(duration);
    }
    if (!perMinute && HasControl(prep_editor::kAux))
        add(new CMMCheckField(prep_editor::kAux, reinterpret_cast<short*>(&prep.auxFlag)), mask);
    // Apart from the grid and the gas picker, these controls are added without a HasControl test,
    // so the option has to go with a template that contains them.
    if (heating) {
        add(new CMMCheckField(prep_editor::kBackfill, reinterpret_cast<short*>(&prep.backfillOn)), 7);
        add(new CMMStaticField(prep_editor::kBackfillLabel), 7);
        if (prep.GetBackfillGas()) {
            m_picker = new CLocalAdsorptiveCombo(prep_editor::kBackfillGas, prep.GetBackfillGas());
            add(m_picker, 7);
        }
        auto* heatingBox = new CMMCheckField(prep_editor::kHeating, reinterpret_cast<short*>(&prep.heatingOn));
        add(heatingBox, 7);
        // The click handler passes the new state on to the step table and the three heating
        // fields. It reads heatingOn from the record, so the check field must have stored its
        // value by then.
        heatingBox->SubscribeClick(this, &CGasAdsAnalysisPrepEditor::OnHeatingClicked, prep_editor::kHeating);
        if (HasControl(int(prep_editor::kHeatingGrid))) {
            m_heatingTable = new CDegasTableEditor(this, prep_editor::kHeatingGrid, prep.heatingTable);
            m_heatingTable->AttachButtons(new CMMButtonField(prep_editor::kInsert), new CMMButtonField(prep_editor::kDelete),
                                          new CMMButtonField(prep_editor::kClear), new CMMButtonField(prep_editor::kAppend));
        }
        m_heatingFields[0] = add(new CMMNumericEditField<double>(prep_editor::kTempTarget, &prep.svTempTarget, 203, 205), mask);
        m_heatingFields[1] = add(new CMMNumericEditField<double>(prep_editor::kRampRate, &prep.mantleRampRate, 200, 202), mask);
        m_heatingFields[2] = add(new CMMNumericEditField<double>(prep_editor::kHoldPress, &prep.svHoldPress, 227, 229), mask);
        add(new CMMStaticField(prep_editor::kElevatorText), mask);
        // The three buttons stand for 0 to 2. Any other value, for example 7 from a stream, is set
        // to 0 in the record before the radio field is bound to it.
        if (prep.elevatorOperation < 0 || prep.elevatorOperation > 2)
            prep.elevatorOperation = 0;
        auto* elevator = new CMMRadioField(prep_editor::kElevatorFirst, prep_editor::kElevatorLast, &prep.elevatorOperation);
        // Replaces an earlier choice, so a heating page starts at the elevator buttons. Other
        // pages start at the unrestricted box or, without it, at the rate.
        first = add(elevator, mask);
    }
    // Wired only now because the pressure field is created well after the check box. Either field
    // may be absent from the template, hence the null tests.
    if (unrestricted) {
        if (rate)
            unrestricted->DisableWhenChecked(rate);
        if (pressure)
            unrestricted->DisableWhenChecked(pressure);
    }
    if (first)
        SetPreferredFirstField(first);
    AttachFields();
    // The rate field stays attached to the record; only its three controls are hidden. The vacuum
    // controls are treated the same way below.
    if (!prep.IsOptionSet(prep_editor::kOptionRateShown))
        for (uint32_t id : {prep_editor::kRate, prep_editor::kRateLabel, prep_editor::kRateUnits})
            ShowControl(id, false);
    // The vacuum field's label names what it edits, as the report does.
    if (plat::Window* window = GetWnd(); window && !perMinute)
        if (plat::Window* label = window->GetDlgItem(int(prep_editor::kVacuumLabel)))
            label->SetText(CStr(prep.IsOptionSet(prep_editor::kOptionVacuumLevel) ? prep_editor::kTextVacuumLevelLabel
                                                                                   : prep_editor::kTextVacuumSetPointLabel)
                               .Text());
    if (!prep.IsOptionSet(prep_editor::kOptionVacuumShown))
        for (uint32_t id : {prep_editor::kVacuum, prep_editor::kVacuumLabel, prep_editor::kVacuumUnits})
            ShowControl(id, false);
    if (heating) {
        // The fixed count equals the total column count, so every column of the step table is
        // fixed.
        if (m_heatingTable)
            m_heatingTable->GetGrid()->SetFixedColumnCount(m_heatingTable->GetGrid()->GetColumnCount());
        // Sets the starting state from heatingOn, as no click has happened yet. It runs before
        // ApplyLockMask because it can enable fields, and the lock must have the last word.
        ApplyHeatingRule();
    }
    // Without a hub, or with an answer of 0, no lock mask is applied and the fields stay as built.
    // Here 0 does not empty the page, unlike on the equilibration page.
    if (Hub* h = Binding().GetHub()) {
        CodeRequest request(0, CBaseRequest::CodeStatusQuery);
        if (h->Ask(&Binding(), GetHubKey(), &request) != 0)
            ApplyLockMask(request.m_value, true);
    }
}

CGasAdsAnalysisPrepEditor::~CGasAdsAnalysisPrepEditor() = default;

bool CGasAdsAnalysisPrepEditor::HasControl(int id)
{
    plat::Window* window = GetWnd();
    return window && window->GetDlgItem(id) != nullptr;
}

// Searches the list that AddLockableField feeds. mask may be null when only the yes or no matters,
// and it is left unchanged when the field is not found.
bool CGasAdsAnalysisPrepEditor::IsLockable(const CMMField* field, uint16_t* mask) const
{
    for (const LockEntry& e : m_lockable)
        if (e.field == field) {
            if (mask)
                *mask = e.mask;
            return true;
        }
    return false;
}

// Makes the step table and the three heating fields follow heatingOn. The pointers are tested
// because the table is missing when the template has no grid for it.
void CGasAdsAnalysisPrepEditor::ApplyHeatingRule()
{
    const bool on = m_prep.heatingOn != 0;
    if (m_heatingTable) {
        m_heatingTable->SetReadOnly(!on);
        m_heatingTable->GetGrid()->Attach(this);
    }
    for (CMMField* field : m_heatingFields)
        if (field)
            field->Enable(on);
}

int CGasAdsAnalysisPrepEditor::OnHeatingClicked(zEvent*)
{
    ApplyHeatingRule();
    return 0;
}

// The base call deals with the record of the page. The gas is an object of its own with its own
// snapshot, so it is restored here, and only if this page had a picker that could change it and a
// snapshot exists.
void CGasAdsAnalysisPrepEditor::RevertChanges()
{
    CMMIEditor::RevertChanges();
    CPrepBackfillAdsorptiveData* gas = m_prep.GetBackfillGas();
    if (m_picker && gas && gas->HasSnapshot()) {
        gas->RestoreSnapshot();
        // Needed after the gas is restored, since the base call ran before that and the picker
        // would go on showing the discarded gas.
        UpdateAllFields();
    }
}
