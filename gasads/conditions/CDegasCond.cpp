/*
 * Stores the conditions under which a sample is degassed: an evacuation phase, a heating phase or
 * table of heating steps, a hold pressure and a backfill choice. Construction takes the initial
 * degas type from the document's options, creates the step table and then attaches and reads.
 * Reading brings several record versions to one state and leaves at least one heating step in an
 * otherwise empty table. The layout, derived from the options on demand, selects the report
 * sections, the backfill text and the dialog.
 */
#include "gasads/conditions/CDegasCond.h"

#include <algorithm>
#include <cmath>

#include "files/CFileManager.h"
#include "files/CSubsetFile.h"
#include "foundation/BinaryIO.h"
#include "foundation/CBaseUnits.h"
#include "foundation/Format.h"
#include "forms/CMMBaseView.h"
#include "foundation/NMeta.h"
#include "gasads/editors/CDegasCondEditor.h"
#include "reports/CReportColumnTable.h"
#include "reports/CReportParamTable.h"
#include "reports/CReportTableData.h"

namespace degas_cond_cpp {
constexpr double kVacSetFactor = 0.001;
constexpr int32_t kLeft = 75, kRight = 775;

CStr HeadingWithUnit(int textId, const CUnitsType& type)
{
    // The heading text has a placeholder for the unit label, so a column names its unit once and
    // its cells hold bare numbers.
    return CStr(wformat(CStr(textId)) % GetBaseUnits().GetUnitsLabel(CUnitsList(type), true));
}
} // namespace degas_cond_cpp
using namespace degas_cond_cpp;

CStr NDegasCond::BackfillTypeText(long long value)
{
    switch (value) {
    case BackfillFirst: return CStr(3454);
    case BackfillSecond: return CStr(3456);
    // The type is read from files without a check, so other codes can occur and get the unknown
    // text.
    default: return NMeta::GetUnknownValueText();
    }
}

CDegasCond::CDegasCond(CCoordSubset* parent, uint16_t subsetId) : CCoordSubset(parent), m_subsetId(subsetId)
{
    // Called from this constructor's body and not from the base class, because virtual calls made
    // from a base constructor would not reach the overrides here.
    Construct();
}

CDegasCond::CDegasCond(Hub* hub, const CFileSpec& file, int mode, uint16_t subsetId)
    : CCoordSubset(hub, file, mode, 0), m_subsetId(subsetId)
{
    Construct();
}

void CDegasCond::Construct()
{
    // The initial degas type follows the instrument family of the document.
    const CSubsetOptions& options = GetSubsetOptions();
    const bool evacuation = options.GetOption(OptionEvacuation) != 0;
    // Type 0 is without evacuation, 1 with evacuation and a single heating phase, 2 with
    // evacuation and a step table. This is only the starting value; a record that is read can
    // replace it.
    m_degasType = evacuation ? (options.GetOption(OptionStepTable) ? 2 : 1) : 0;
    // The table must exist before AttachAndRead, since SetDefaults and ReadBody both use it
    // without a null check.
    m_pStepTable = new CDegasTable(m_degasType);
    AttachAndRead();
}

CDegasCond::~CDegasCond() { delete m_pStepTable; }

// Leaves m_degasType as it is, so the type taken from the options survives a return to defaults.
void CDegasCond::SetDefaults()
{
    m_description = CStr(8323);
    m_pStepTable->SetDefaults();
    m_evacRampRate = DQDRampRate();
    m_evacTargetTemp = DQDTempTarget();
    m_evacRate = DQDEvacRate();
    m_unrestrictedEvac = DQDUnresEvac();
    m_vacuumLevel = DVacLevelStd();
    m_evacTime = DQDEvacTime();
    m_heatRampRate = DPrepRampRate();
    m_heatTargetTemp = DQDTempTarget();
    m_soakTime = UISoakTime();
    m_holdPressure = DQDHoldPress();
    m_backfill = 1;
    m_backfillType = NDegasCond::BackfillFirst;
}

uint32_t CDegasCond::GetStreamSize() const
{
    // The fixed fields that WriteBody puts out take 80 bytes: nine doubles and four 16-bit
    // numbers; the total counts one more. The description and the step table report their own
    // sizes.
    return 81 + uint32_t(m_description.GetStreamSize()) + m_pStepTable->GetStreamSize();
}

void CDegasCond::SetOldFixedFields()
{
    // Records up to version 2 have none of these fields. Unlike SetDefaults this also sets the
    // degas type to 0, and it leaves the description and the step table alone, because version 2
    // has just read them.
    m_degasType = 0;
    m_evacRampRate = DQDRampRate();
    m_evacTargetTemp = DQDTempTarget();
    m_evacRate = DQDEvacRate();
    m_unrestrictedEvac = DQDUnresEvac();
    m_vacuumLevel = DVacLevelStd();
    m_evacTime = DQDEvacTime();
    m_heatRampRate = DPrepRampRate();
    m_heatTargetTemp = DQDTempTarget();
    m_soakTime = UISoakTime();
    m_holdPressure = DQDHoldPress();
    m_backfill = 1;
    m_backfillType = NDegasCond::BackfillFirst;
}

void CDegasCond::ReadFixedFields(std::istream& in, uint8_t version)
{
    // Each field is taken only while the stream holds; the first that fails
    // ends the reading and the later ones keep their values.
    auto real = [&in](auto& member) {
        const double v = NBinary::GetDouble(in);
        if (in)
            member = std::remove_reference_t<decltype(member)>(v);
        // The result lets a chain of reads joined by || stop at the first failure.
        return bool(in);
    };
    const int16_t type = NBinary::Get<int16_t>(in);
    if (!in)
        return;
    m_degasType = type;
    if (!real(m_evacRampRate) || !real(m_evacTargetTemp) || !real(m_evacRate) || !real(m_unrestrictedEvac))
        return;
    const double vacuum = NBinary::GetDouble(in);
    if (!in)
        return;
    // Before version 6 the vacuum level was stored in a unit a thousand times smaller: a stored 20
    // becomes 0.02.
    m_vacuumLevel = DVacLevelStd(version < 6 ? vacuum * kVacSetFactor : vacuum);
    if (!real(m_evacTime) || !real(m_heatRampRate) || !real(m_heatTargetTemp))
        return;
    // The soak time is a 16-bit whole number in the middle of doubles, so it cannot go through the
    // helper above.
    const uint16_t soak = NBinary::Get<uint16_t>(in);
    if (!in)
        return;
    m_soakTime = UISoakTime(soak);
    if (!real(m_holdPressure))
        return;
    const int16_t backfill = NBinary::Get<int16_t>(in);
    if (!in)
        return;
    m_backfill = backfill;
    // Version 3 ends with the backfill switch; reading on would take bytes that are not part of
    // these fields.
    if (version < 4) {
        m_backfillType = NDegasCond::BackfillFirst;
        return;
    }
    const int16_t backfillType = NBinary::Get<int16_t>(in);
    if (!in)
        return;
    m_backfillType = backfillType;
    // Version 6 alone has two more 16-bit values. They are read and dropped so that the stream
    // ends up behind the record.
    if (version == 6) {
        NBinary::Get<int16_t>(in);
        NBinary::Get<int16_t>(in);
    }
}

bool CDegasCond::ReadBody(std::istream& in)
{
    const uint8_t version = GetStoredVersion();
    bool tableRead = true;
    // Version 1 stores none of these values, so no byte is taken from the stream; the call to
    // SetOldFixedFields below then sets type 0.
    if (version == 1) {
        SetDefaults();
    } else {
        // Up to version 4 the description has a fixed narrow width, later it carries its own
        // length.
        if (version <= 4)
            m_description.ReadNarrow(in, NarrowDescriptionBytes);
        else
            m_description.Read(in);
        // A table its reader refuses is at its defaults, and what follows it
        // is not read.
        tableRead = bool(in) && m_pStepTable->Read(in);
        // A refused table with a good stream is not an error: the table gets its defaults, the
        // fixed fields keep their present values and the reading still succeeds. A failed stream
        // ends in false further down.
        if (!tableRead && in)
            m_pStepTable->SetDefaults();
    }
    if (version <= 2)
        SetOldFixedFields();
    else if (tableRead)
        ReadFixedFields(in, version);
    if (!in)
        return false;
    // Conditions of one heating step: that step becomes the table's only one.
    if (m_pStepTable->GetCount() == 0) {
        CDegasTableEntry step;
        // The whole number of the target as shown, then the step's limits.
        const TFormatter<double>& soak = *step.m_soakTemp.GetFormatter();
        // The number is cut in the displayed unit, not the internal one: a target shown as 350.6
        // becomes a step shown as 350. The clamp on the next line works on the internal value.
        step.m_soakTemp.SetDisplayValue(std::trunc(m_heatTargetTemp.GetFormatter()->FromInternal(m_heatTargetTemp)));
        step.m_soakTemp = DSoakTemp(std::clamp(step.m_soakTemp.GetValue(), soak.GetMinValue(), soak.GetMaxValue()));
        // Both rates are filled because GetStepRampRate picks one of them by the degas type, which
        // may differ from record to record.
        step.m_spRampRate = DSPRampRate(m_heatRampRate.GetValue());
        step.m_svRampRate = DQDRampRate(m_heatRampRate.GetValue());
        step.m_soakTime = m_soakTime;
        m_pStepTable->InsertEntry(step, 0);
    }
    return true;
}

bool CDegasCond::WriteBody(std::ostream& out) const
{
    m_description.Write(out);
    m_pStepTable->Write(out);
    NBinary::Put<int16_t>(out, m_degasType);
    // The order is the one in which ReadFixedFields takes the values. The vacuum level goes out
    // unscaled and the two extra numbers of version 6 are not written, so this layout fits
    // versions above 6.
    for (double v : {m_evacRampRate.GetValue(), m_evacTargetTemp.GetValue(), m_evacRate.GetValue(),
                     m_unrestrictedEvac.GetValue(), m_vacuumLevel.GetValue(), m_evacTime.GetValue(),
                     m_heatRampRate.GetValue(), m_heatTargetTemp.GetValue()})
        NBinary::PutDouble(out, v);
    NBinary::Put<uint16_t>(out, m_soakTime.GetValue());
    NBinary::PutDouble(out, m_holdPressure.GetValue());
    NBinary::Put<int16_t>(out, m_backfill);
    NBinary::Put<int16_t>(out, m_backfillType);
    return bool(out);
}

int CDegasCond::WriteToFile(CSubsetFile* file)
{
    const int written = CCoordSubset::WriteToFile(file);
    // The attributes describe the file as a whole. Conditions that are part of another document
    // must not overwrite them, so only a root object with a file goes on.
    if (GetParent() || !file)
        return written ? 1 : 0;
    CFileManager* manager = CFileManager::GetApp();
    file->SetAttributeText(0, manager ? manager->GetTypeName(SubsetId) : CStr());
    file->SetAttributeText(1, CStr(u"V01.00"));
    file->SetAttributeText(2, CStr(u"DgCond"));
    file->SetAttributeText(4, m_description);
    // The texts are set first and committed together once the last one is in place.
    file->CommitAttributes();
    return written ? 1 : 0;
}

// Copies the content only; the parent, the file and the subset id of this object stay as they are.
void CDegasCond::CopyFrom(const CDegasCond& other)
{
    if (&other == this)
        return;
    m_description = other.m_description;
    m_degasType = other.m_degasType;
    // The table is copied into the one this object already owns. Copying the pointer would make
    // both destructors delete the same table.
    m_pStepTable->CopyFrom(*other.m_pStepTable);
    m_evacRampRate = other.m_evacRampRate;
    m_evacTargetTemp = other.m_evacTargetTemp;
    m_evacRate = other.m_evacRate;
    m_unrestrictedEvac = other.m_unrestrictedEvac;
    m_vacuumLevel = other.m_vacuumLevel;
    m_evacTime = other.m_evacTime;
    m_heatRampRate = other.m_heatRampRate;
    m_heatTargetTemp = other.m_heatTargetTemp;
    m_soakTime = other.m_soakTime;
    m_holdPressure = other.m_holdPressure;
    m_backfill = other.m_backfill;
    m_backfillType = other.m_backfillType;
}

bool CDegasCond::Is7600Line() const
{
    // The option decides first; without it the text in attribute 8 of the root file does. An
    // object without a root file then counts as not of this line.
    if (GetSubsetOptions().GetOption(Option7600Line))
        return true;
    const CSubsetFile* file = GetRootFile();
    return file && file->GetAttributeText(8).Compare(CStr(u"7600")) == 0;
}

// The result is not the degas type: evacuation with a step table is type 2 but layout 1. Without a
// step table the layout is 0 whether there is evacuation or not, and the line matters only for a
// step table without evacuation.
int CDegasCond::GetDegasLayout() const
{
    const CSubsetOptions& options = GetSubsetOptions();
    if (!options.GetOption(OptionStepTable))
        return 0;
    if (options.GetOption(OptionEvacuation))
        return 1;
    return Is7600Line() ? 3 : 2;
}

int CDegasCond::GetBackfillTextId() const
{
    // Layout 0 knows only whether there is a backfill. The others also name its type, and every
    // type but BackfillFirst gets the second text.
    if (GetDegasLayout() == 0)
        return m_backfill ? 1480 : 1481;
    if (!m_backfill)
        return 1481;
    return m_backfillType == NDegasCond::BackfillFirst ? 8354 : 8355;
}

TFormattedNumeric<double> CDegasCond::GetStepRampRate(uint16_t i) const
{
    const CDegasTableEntry& step = m_pStepTable->GetEntry(i);
    // Each step holds two ramp rates of different quantity types, with their own formatters. Type
    // 0 uses m_spRampRate, the evacuation types use m_svRampRate.
    if (m_degasType != 0)
        return step.m_svRampRate;
    return step.m_spRampRate;
}

void* CDegasCond::AddReportSection(void* report, void* model, void* previous)
{
    if (!report || !model)
        return previous;
    // The casts from void pointers are unchecked: the caller must have passed pointers of exactly
    // these types.
    return AddToReport(static_cast<CReportTypeData*>(report), *static_cast<CReportModel*>(model),
                       static_cast<CReportDataItemBase*>(previous));
}

// The description always comes first; the sections after it depend on the layout. Each lambda
// builds one table and does nothing until the switch calls it, and all of them use the same
// previous by reference, so the order of the calls is the order of the sections.
CReportDataItemBase* CDegasCond::AddToReport(CReportTypeData* report, CReportModel& model,
                                             CReportDataItemBase* previous) const
{
    {
        CReportParamTable table;
        CReportParamTable::Create(table, true, report, previous, CStr(), kLeft, kRight, model);
        table.AddRowId(8321, m_description);
        table.Release();
    }
    auto evacuation = [&] {
        CReportParamTable table;
        CReportParamTable::Create(table, true, report, previous, CStr(8349), kLeft, kRight, model);
        AddValueRowById(table, 8338, m_evacRampRate);
        AddValueRowById(table, 8339, m_evacTargetTemp);
        AddValueRowById(table, 8340, m_evacRate);
        AddValueRowById(table, 8341, m_unrestrictedEvac);
        AddValueRowById(table, 8342, m_vacuumLevel);
        AddValueRowById(table, 8343, m_evacTime);
        table.Release();
    };
    auto heating = [&] {
        CReportParamTable table;
        CReportParamTable::Create(table, true, report, previous, CStr(8350), kLeft, kRight, model);
        AddValueRowById(table, 8344, m_heatRampRate);
        AddValueRowById(table, 8345, m_heatTargetTemp);
        table.AddRowId(8346, FormatValueAndUnit(m_soakTime));
        table.Release();
    };
    auto hold = [&] {
        CReportParamTable table;
        CReportParamTable::Create(table, true, report, previous, CStr(8351), kLeft, kRight, model);
        AddValueRowById(table, 8347, m_holdPressure);
        table.Release();
    };
    auto backfill = [&] {
        CReportParamTable table;
        CReportParamTable::Create(table, true, report, previous, CStr(8473), kLeft, kRight, model);
        table.AddRowId(8348, CStr(GetBackfillTextId()));
        table.Release();
    };
    // Layout 2 has no separate evacuation, hold and backfill sections; their values appear
    // together here.
    auto combined = [&] {
        CReportParamTable table;
        CReportParamTable::Create(table, true, report, previous, CStr(8337), kLeft, kRight, model);
        table.AddRowId(8348, CStr(GetBackfillTextId()));
        AddValueRowById(table, 8340, m_evacRate);
        AddValueRowById(table, 8341, m_unrestrictedEvac);
        AddValueRowById(table, 8342, m_vacuumLevel);
        AddValueRowById(table, 8343, m_evacTime);
        AddValueRowById(table, 8338, m_evacRampRate);
        AddValueRowById(table, 8339, m_evacTargetTemp);
        AddValueRowById(table, 8347, m_holdPressure);
        table.Release();
    };
    auto steps = [&] {
        CReportColumnTable table;
        table.CreateTitled(true, report, previous, CStr(8350), 4, kLeft, kRight, model);
        table.SetHeading(0, CStr(8325));
        table.SetHeading(1, HeadingWithUnit(8326, AbsTempInternalC_T::Instance()));
        table.SetHeading(2, HeadingWithUnit(8327, AbsTempInternalC_T::Instance()));
        table.SetHeading(3, HeadingWithUnit(8328, Time_Minutes_T::Instance()));
        for (int c = 0; c < 4; ++c)
            if (STableColumnInfo* info = table.GetColumnInfo(c))
                info->flags = uint8_t((info->flags | STableColumnInfo::AlignRight) & ~STableColumnInfo::AlignCentered);
        for (uint16_t i = 0; i < m_pStepTable->GetCount(); ++i) {
            // Steps are numbered from 1 in the report but stored from 0.
            table.AddText(0, CStr(wformat(u"%d") % (i + 1)));
            table.AddText(1, GetStepSoakTemp(i).GetValueText());
            table.AddText(2, GetStepRampRate(i).GetValueText());
            table.AddText(3, GetStepSoakTime(i).GetValueText());
        }
        table.Release();
    };
    switch (GetDegasLayout()) {
    case 0:
        evacuation();
        heating();
        hold();
        backfill();
        break;
    case 1:
        evacuation();
        steps();
        hold();
        backfill();
        break;
    case 2:
        combined();
        steps();
        break;
    // Layout 3 reports the heating steps alone.
    default:
        steps();
        break;
    }
    return previous;
}

uint16_t CDegasCond::Edit(void* container)
{
    // The layout is the index, so the template list needs an entry for each layout from 0 to 3.
    const int templateId = TemplateByLayout[GetDegasLayout()];
    // Checked before the editor is created: a template that cannot be measured gives 0 and no
    // dialog.
    if (!MeasureDialogTemplate(templateId).ok)
        return 0;
    // The editor gets a reference to these conditions, which therefore have to outlive it.
    new CDegasCondEditor(templateId, *this, static_cast<CContainer*>(container)); // the container owns it
    return 1;
}

CCoordSubset* CreateDegasCond(Hub* hub, const CFileSpec& file, int mode)
{
    // The caller receives a new object and must delete it.
    return new CDegasCond(hub, file, mode);
}

void CDegasCond::RegisterMeta()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    // The step table is described by a nested visit below, so its own type is registered first.
    CDegasTable::RegisterMeta();
    using namespace NMeta;
    using C = CDegasCond;
    auto id = [](int t) { return LabelFunctionFromTextId(t); };
    auto quantity = FormattedVisit<double>();
    RegisterMetaType<C>(
        id(8651),
        {MakeMemberEntry(StringVisit(), id(3464), OffsetOf<C>(&C::m_description)),
         MakeMemberEntry(PointerVisit(NestedVisit<CDegasTable>()), id(3466), OffsetOf<C>(&C::m_pStepTable)),
         MakeMemberEntry(IntegerVisit<int16_t>(&DegasTypeText), id(3465), OffsetOf<C>(&C::m_degasType)),
         MakeMemberEntry(quantity, id(8665), OffsetOf<C>(&C::m_evacRampRate)),
         MakeMemberEntry(quantity, id(8666), OffsetOf<C>(&C::m_evacTargetTemp)),
         MakeMemberEntry(quantity, id(8667), OffsetOf<C>(&C::m_evacRate)),
         MakeMemberEntry(quantity, id(8668), OffsetOf<C>(&C::m_unrestrictedEvac)),
         MakeMemberEntry(quantity, id(8670), OffsetOf<C>(&C::m_vacuumLevel)),
         MakeMemberEntry(quantity, id(8672), OffsetOf<C>(&C::m_evacTime)),
         MakeMemberEntry(quantity, id(8665), OffsetOf<C>(&C::m_heatRampRate)),
         MakeMemberEntry(quantity, id(8666), OffsetOf<C>(&C::m_heatTargetTemp)),
         MakeMemberEntry(FormattedVisit<unsigned short>(), id(8673), OffsetOf<C>(&C::m_soakTime)),
         MakeMemberEntry(quantity, id(8674), OffsetOf<C>(&C::m_holdPressure)),
         MakeMemberEntry(BoolVisit<int16_t>(), id(8675), OffsetOf<C>(&C::m_backfill)),
         MakeMemberEntry(IntegerVisit<int16_t>(&NDegasCond::BackfillTypeText), id(8676),
                         OffsetOf<C>(&C::m_backfillType))});
}
