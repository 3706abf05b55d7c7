/*
 * Keeps the dosing settings of an analysis, stores them in a fixed record, and shows them in a
 * report section and an editor. The sample's options decide which settings appear in the report
 * and the editor, but they do not touch the record, which holds every field each time. The two
 * switches gate their dependent values in a similar way: the report leaves out the rows, the
 * editor ties the fields to a check box. The editor's fields point straight at the members of the
 * options object.
 */
#include "chemisorption/conditions/CDosingOptions.h"

#include "chemisorption/conditions/CTaskBase.h"
#include "chemisorption/ChemiOptionSets.h"
#include "forms/CContainer.h"
#include "forms/CMMButtonField.h"
#include "forms/CMMNumericEditField.h"
#include "forms/CMMStaticField.h"
#include "foundation/BinaryIO.h"
#include "reports/CReportParamTable.h"

CDosingOptions::CDosingOptions(CCoordSubset* owner) : CLinkSubsetOptions(owner) { SetDefaults(); }

CDosingOptions& CDosingOptions::operator=(const CDosingOptions& other)
{
    if (this == &other)
        return *this;
    // This calls the assignment of CDataContainer and passes over that of CLinkSubsetOptions, so
    // what the latter holds for this object, such as its link to an owner, is not assigned here. A
    // new member must be added to the list below by hand.
    CDataContainer::operator=(other);
    m_absTolerance = other.m_absTolerance;
    m_relTolerance = other.m_relTolerance;
    m_volumeLimitSwitch = other.m_volumeLimitSwitch;
    m_maxVolumeInc = other.m_maxVolumeInc;
    m_doseIncrementSwitch = other.m_doseIncrementSwitch;
    m_doseIncrement = other.m_doseIncrement;
    m_doseDelay = other.m_doseDelay;
    m_firstDelay = other.m_firstDelay;
    m_secondDelay = other.m_secondDelay;
    return *this;
}

void CDosingOptions::SetDefaults()
{
    m_absTolerance = DAbsPressTolerance();
    m_relTolerance = DRelPressTolerance();
    m_volumeLimitSwitch = 0;
    m_maxVolumeInc = DMaxVolumeInc();
    m_doseIncrementSwitch = 0;
    m_doseIncrement = DDoseIncrement();
    m_doseDelay = DDoseDelay();
    m_firstDelay = DEquilibrationDelay();
    // The second delay starts at the largest value, not at the default.
    m_secondDelay = DEquilibrationDelay(GetDEquilibrationDelayFormatter().GetMaxValue());
}

// There is no version check: the body is 60 bytes, seven doubles and two i16, and the order must
// match WriteBody exactly. A failed read is reported only at the end, after the members have been
// overwritten.
bool CDosingOptions::ReadBody(std::istream& in)
{
    m_absTolerance = DAbsPressTolerance(NBinary::GetDouble(in));
    m_relTolerance = DRelPressTolerance(NBinary::GetDouble(in));
    m_volumeLimitSwitch = NBinary::Get<int16_t>(in);
    m_maxVolumeInc = DMaxVolumeInc(NBinary::GetDouble(in));
    m_doseIncrementSwitch = NBinary::Get<int16_t>(in);
    m_doseIncrement = DDoseIncrement(NBinary::GetDouble(in));
    m_doseDelay = DDoseDelay(NBinary::GetDouble(in));
    m_firstDelay = DEquilibrationDelay(NBinary::GetDouble(in));
    m_secondDelay = DEquilibrationDelay(NBinary::GetDouble(in));
    return bool(in);
}

bool CDosingOptions::WriteBody(std::ostream& out) const
{
    NBinary::PutDouble(out, m_absTolerance.GetValue());
    NBinary::PutDouble(out, m_relTolerance.GetValue());
    NBinary::Put<int16_t>(out, m_volumeLimitSwitch);
    NBinary::PutDouble(out, m_maxVolumeInc.GetValue());
    NBinary::Put<int16_t>(out, m_doseIncrementSwitch);
    NBinary::PutDouble(out, m_doseIncrement.GetValue());
    NBinary::PutDouble(out, m_doseDelay.GetValue());
    NBinary::PutDouble(out, m_firstDelay.GetValue());
    NBinary::PutDouble(out, m_secondDelay.GetValue());
    return bool(out);
}

// Takes the three values that an older low-pressure dose record holds. The delay is only widened
// to a double, so 10 becomes 10.0. Tolerances, volume limit and equilibration delays keep their
// values.
void CDosingOptions::ImportLegacyDosing(int16_t incrementSwitch, double increment, uint16_t delaySeconds)
{
    m_doseIncrementSwitch = incrementSwitch;
    m_doseIncrement = DDoseIncrement(increment);
    m_doseDelay = DDoseDelay(double(delaySeconds));
}

void* CDosingOptions::AddReportSection(void* report, void* model, void* previous)
{
    // Without a report or model nothing is added, and the caller gets its previous item back, so
    // the chain of sections stays intact. The pointers arrive untyped and the casts below are
    // unchecked: they must really point to a CReportTypeData, a CReportModel and a
    // CReportDataItemBase.
    if (!report || !model)
        return previous;
    COptionsReportSection section(13494, static_cast<CReportTypeData*>(report), *static_cast<CReportModel*>(model),
                                  static_cast<CReportDataItemBase*>(previous));
    CReportParamTable& table = section.Table();
    table.AddValueWithUnitsRow(CStr(13495), m_absTolerance);
    table.AddValueWithUnitsRow(CStr(13496), m_relTolerance);
    if (IsOptionSet(NChemiOption::VolumeLimit)) {
        table.AddYesNoRow(13500, m_volumeLimitSwitch != 0);
        // With the switch off the section shows only the yes/no row; the stored increment is kept
        // but not printed.
        if (m_volumeLimitSwitch != 0)
            table.AddValueWithUnitsRow(CStr(13501), m_maxVolumeInc);
    }
    // This option works the other way round from its neighbours: when it is set, the rows are left
    // out. The dose delay needs both its own option and the increment switch.
    if (!IsOptionSet(NChemiOption::NoDoseIncrement)) {
        table.AddYesNoRow(13502, m_doseIncrementSwitch != 0);
        if (m_doseIncrementSwitch != 0) {
            table.AddValueWithUnitsRow(CStr(13503), m_doseIncrement);
            if (IsOptionSet(NChemiOption::DoseDelay))
                table.AddValueWithUnitsRow(CStr(13504), m_doseDelay);
        }
    }
    if (IsOptionSet(NChemiOption::EquilibrationDelays)) {
        table.AddRowId(13499, CStr(u" "));
        table.AddValueWithUnitsRow(CStr(13497), m_firstDelay);
        table.AddValueWithUnitsRow(CStr(13498), m_secondDelay);
    }
    return section.Close();
}

// --- CDosingEditor ------------------------------------------------------------------------

int CDosingEditor::TemplateFor(const CLinkSubsetOptions& options)
{
    // The order decides when both options are set: DoseDelay wins and gives 13028. The result is
    // needed before the base editor is built, so it is worked out from the options alone.
    if (options.IsOptionSet(NChemiOption::DoseDelay))
        return 13028;
    if (options.IsOptionSet(NChemiOption::VolumeLimit))
        return 13029;
    return 5520;
}

// A null document is allowed and gives a null hub and an empty file spec.
CDosingEditor::CDosingEditor(CContainer* container, CDosingOptions& options, CCoordSubset* document)
    : CMMIEditor(TemplateFor(options), container, &options, document ? document->GetHub() : nullptr,
                 document ? document->GetFileSpec() : CFileSpec()),
      m_options(options), m_lockMask(options.GetEditorLockMask())
{
    // The snapshot has to come before any field can change the options, since the fields edit the
    // members in place.
    options.PushSnapshot();
    // Registers a field both with the editor and under the lock mask, and returns it so that a
    // check box can take it as a dependent. A field added without this would miss the lock
    // handling.
    auto add = [this](CMMField* field) {
        AddField(field);
        AddLockableField(field, m_lockMask);
        return field;
    };
    add(new CMMNumericEditField<double>(11627, &options.AbsoluteTolerance(), 11630, 11631));
    add(new CMMNumericEditField<double>(11632, &options.RelativeTolerance(), 11633, 11634));
    const bool volumeLimit = options.IsOptionSet(NChemiOption::VolumeLimit);
    const bool doseDelay = options.IsOptionSet(NChemiOption::DoseDelay);
    if (volumeLimit) {
        m_volumeLimitBox = new CMMCheckField(140, &options.VolumeLimitSwitch());
        add(m_volumeLimitBox);
        auto* maxIncrement = add(new CMMNumericEditField<double>(141, &options.MaxVolumeIncrement(), 142, 143));
        m_volumeLimitBox->EnableWhenChecked(maxIncrement);
    }
    // Either option brings in the increment, but only DoseDelay adds the delay field. With
    // neither, the editor has just the tolerances and, if their option is set, the equilibration
    // delays.
    if (volumeLimit || doseDelay) {
        m_doseIncrementBox = new CMMCheckField(144, &options.DoseIncrementSwitch());
        add(m_doseIncrementBox);
        m_doseIncrementBox->EnableWhenChecked(add(new CMMNumericEditField<double>(145, &options.DoseIncrement(), 146, 147)));
        // The delay hangs on the same box as the increment, as it does in the report.
        if (doseDelay)
            m_doseIncrementBox->EnableWhenChecked(add(new CMMNumericEditField<double>(148, &options.DoseDelay(), 149, 150)));
    }
    const bool delays = options.IsOptionSet(NChemiOption::EquilibrationDelays);
    if (delays) {
        add(new CMMStaticField(11640));
        add(new CMMNumericEditField<double>(11641, &options.FirstEquilibrationDelay(), 11642, 11643));
        add(new CMMNumericEditField<double>(11644, &options.SecondEquilibrationDelay(), 11645, 11646));
    }
    // Attaching comes after the last add, when the set of fields is complete.
    AttachFields();
    // The template holds the delay controls and the texts in their place:
    // the ones not in use are hidden.
    if (plat::Window* window = GetWnd()) {
        const std::initializer_list<int> delayControls = {11640, 11641, 11642, 11643, 11644, 11645, 11646};
        const std::initializer_list<int> placeTexts = {11604, 11605, 11606};
        // Exactly one of the two lists is hidden: with the delays in use the texts 11604 to 11606
        // go, otherwise the controls 11640 to 11646. The lists have names because a braced list
        // cannot be an operand of the conditional operator. Ids the template lacks are skipped.
        for (int id : delays ? placeTexts : delayControls)
            if (plat::Window* control = window->GetDlgItem(id))
                control->Show(false);
    }
    QueryLockMask();
    UpdateAllFields();
    // The rules run last because they depend on the check state that UpdateAllFields has just put
    // into the boxes. A box exists only if the options called for it, hence the null tests.
    if (m_volumeLimitBox)
        m_volumeLimitBox->ApplyRules();
    if (m_doseIncrementBox)
        m_doseIncrementBox->ApplyRules();
}
