/*
 * Holds how the free space is obtained, as a mode, four volumes and an evacuation time, with
 * storage, report lines and an editor page. The volumes come in pairs, the first two for the
 * Measured mode and the last two for the other; the second of each pair is used only with the
 * SecondFreeSpace option. Report and editor apply this same grouping. Older records are converted
 * on reading, so the rest of the code sees just the current layout, with the time in hours.
 */
#include "chemisorption/conditions/CFreeSpaceOptions.h"

#include "chemisorption/conditions/CEvacuationOptions.h"
#include "chemisorption/conditions/CTaskBase.h"
#include "chemisorption/ChemiOptionSets.h"
#include "forms/CContainer.h"
#include "forms/CMMButtonField.h"
#include "foundation/BinaryIO.h"
#include "reports/CReportParamTable.h"

CFreeSpaceOptions::CFreeSpaceOptions(CCoordSubset* owner) : CLinkSubsetOptions(owner) { SetDefaults(); }

// The CLinkSubsetOptions base is not assigned, so the target keeps its own link.
CFreeSpaceOptions& CFreeSpaceOptions::operator=(const CFreeSpaceOptions& other)
{
    if (this == &other)
        return *this;
    CDataContainer::operator=(other);
    m_mode = other.m_mode;
    for (int i = 0; i < 4; ++i)
        m_values[i] = other.m_values[i];
    m_evacuationTime = other.m_evacuationTime;
    return *this;
}

void CFreeSpaceOptions::SetDefaults()
{
    m_mode = Measured;
    for (DManualFreespace& value : m_values)
        value = DManualFreespace();
    // One hour, not the quantity's default.
    m_evacuationTime = DEvacuationTime(1.0);
}

bool CFreeSpaceOptions::ReadBody(std::istream& in)
{
    const uint8_t version = GetStoredVersion();
    m_mode = NBinary::Get<int16_t>(in);
    if (version >= 4) {
        for (DManualFreespace& value : m_values)
            value = DManualFreespace(NBinary::GetDouble(in));
        m_evacuationTime = DEvacuationTime(NBinary::GetDouble(in));
        return bool(in);
    }
    // Older records hold one volume per mode, so they go to slots 0 and 2; the second of each pair
    // gets its default.
    m_values[0] = DManualFreespace(NBinary::GetDouble(in));
    m_values[2] = DManualFreespace(NBinary::GetDouble(in));
    m_values[1] = DManualFreespace();
    m_values[3] = DManualFreespace();
    if (version == 1) {
        // Values without a counterpart today are still read, to leave the stream at the end of the
        // record.
        NBinary::Get<int16_t>(in);
        NBinary::GetDouble(in);
        m_evacuationTime = DEvacuationTime();
    } else if (version == 2) {
        NBinary::GetDouble(in);
        // The minutes sit between skipped doubles, so the order of reads matters. 90 minutes
        // become 1.5 hours.
        const uint16_t minutes = NBinary::Get<uint16_t>(in);
        NBinary::GetDouble(in);
        NBinary::GetDouble(in);
        m_evacuationTime = DEvacuationTime(minutes / 60.0);
    } else {
        // Version 3 embeds a whole evacuation record with its own version, on which that class's
        // ReadBody branches. Only its time is kept, cut to whole seconds: 90 minutes give
        // 5,400,000 ms, 5400 s and so 1.5 hours.
        CEvacuationOptions evacuation(GetOwner(), CEvacuationOptions::Minutes);
        evacuation.Read(in);
        const uint32_t seconds = evacuation.GetTimeMilliseconds() / 1000;
        m_evacuationTime = DEvacuationTime(seconds / 3600.0);
    }
    return bool(in);
}

// The order must match the first branch of ReadBody: mode, four volumes, time.
bool CFreeSpaceOptions::WriteBody(std::ostream& out) const
{
    NBinary::Put<int16_t>(out, m_mode);
    for (const DManualFreespace& value : m_values)
        NBinary::PutDouble(out, value.GetValue());
    NBinary::PutDouble(out, m_evacuationTime.GetValue());
    return bool(out);
}

void* CFreeSpaceOptions::AddReportSection(void* report, void* model, void* previous)
{
    // With nothing to write to, the caller's previous item is handed back so that its chain of
    // sections stays intact.
    if (!report || !model)
        return previous;
    COptionsReportSection section(13475, static_cast<CReportTypeData*>(report), *static_cast<CReportModel*>(model),
                                  static_cast<CReportDataItemBase*>(previous));
    CReportParamTable& table = section.Table();
    const bool second = IsOptionSet(NChemiOption::SecondFreeSpace);
    if (m_mode == Measured) {
        table.AddRowIds(13476, 13477);
        if (IsOptionSet(NChemiOption::FreeSpaceEvacuation))
            table.AddRowId(13483, FormatValueAndUnit(m_evacuationTime));
        if (second)
            table.AddRowId(13479, FormatValueAndUnit(m_values[1]));
        table.AddRowId(13480, FormatValueAndUnit(m_values[0]));
    } else {
        table.AddRowIds(13476, 13478);
        if (second)
            table.AddRowId(13481, FormatValueAndUnit(m_values[3]));
        table.AddRowId(13482, FormatValueAndUnit(m_values[2]));
    }
    return section.Close();
}

// --- CFreeSpaceEditor ----------------------------------------------------------------------

CFreeSpaceEditor::CFreeSpaceEditor(CContainer* container, CFreeSpaceOptions& options, CCoordSubset* document)
    : CMMIEditor(TemplateId, container, &options, document ? document->GetHub() : nullptr,
                 document ? document->GetFileSpec() : CFileSpec()),
      m_options(options), m_lockMask(options.GetEditorLockMask())
{
    // Taken before any field is bound, because the fields work directly on the options' members.
    options.PushSnapshot();
    m_mode = new CMMRadioField(101, 102, &options.Mode());
    AddField(m_mode);
    AddLockableField(m_mode, m_lockMask);
    // Registers a field with the form, the lock mask and the mode it belongs to, so that
    // ApplyVisibility can choose by mode.
    auto add = [this](CMMField* field, int mode) {
        AddField(field);
        AddLockableField(field, m_lockMask);
        m_shown.Add(field, mode);
        return field;
    };
    add(new CMMNumericEditField<double>(106, &options.Value(1), 107, 108), 0);
    CMMField* value2 = add(new CMMNumericEditField<double>(114, &options.Value(2), 113, 115), 0);
    CMMField* time = add(new CMMNumericEditField<double>(615, &options.EvacuationTime(), 616, 617), 0);
    add(new CMMNumericEditField<double>(103, &options.Value(3), 104, 105), 1);
    CMMField* value4 = add(new CMMNumericEditField<double>(117, &options.Value(4), 116, 118), 1);
    // Fields whose option is off are collected here. The list must be complete before
    // UpdateAllFields below, which hands it to m_shown through ApplyVisibility.
    if (!options.IsOptionSet(NChemiOption::FreeSpaceEvacuation))
        m_unused.push_back(time);
    if (!options.IsOptionSet(NChemiOption::SecondFreeSpace)) {
        m_unused.push_back(value2);
        m_unused.push_back(value4);
    }
    AttachFields();
    m_mode->SubscribeClick(this, &CFreeSpaceEditor::OnModeClicked, 101, 102);
    QueryLockMask();
    UpdateAllFields();
}

void CFreeSpaceEditor::ApplyVisibility() { m_shown.Apply(m_options.GetMode(), m_unused); }

void CFreeSpaceEditor::UpdateAllFields()
{
    // The base refresh runs first so that the visibility rules have the last word.
    CMMIEditor::UpdateAllFields();
    ApplyVisibility();
}

int CFreeSpaceEditor::OnModeClicked(zEvent*)
{
    // The mode is read from the options, to which the radio field is bound, not from the event.
    ApplyVisibility();
    return 1;
}
