/*
 * Keeps a list of dosing entries, each with a start pressure and one of two ways to dose, together
 * with low-pressure dosing settings, and stores, reports and registers them. The list is a fixed
 * array of owned pointers: slots below entryCount are filled and the others are null, and the
 * loops over the list rely on that. Insertion does not enforce an order by start pressure;
 * AscendingPrefixLength tells how much of the list is in order. The low-pressure rows are printed
 * only if the document's option asks for them.
 */
#include "gasads/CGasAdsDoseOpt.h"

#include "foundation/BinaryIO.h"
#include "foundation/Format.h"
#include "foundation/NMeta.h"
#include "gasads/CondMeta.h"
#include "reports/CReportColumnTable.h"
#include "reports/CReportParamTable.h"

namespace {
constexpr int32_t kDoseOptOptLowPressure = 1034;
} // namespace

// ---- one entry ----------------------------------------------------------------------------

void CGasAdsDoseOptEntry::SetDefaults()
{
    startPressure = DPressureRel(0.1);
    doseIncrement = DDoseIncrement();
    doseParameter = 10.0;
    doseType = ByIncrement;
}

// Both doseIncrement and doseParameter are stored whichever one doseType selects, so the unused
// value survives saving and loading.
bool CGasAdsDoseOptEntry::ReadBody(std::istream& in)
{
    startPressure = DPressureRel(NBinary::GetDouble(in));
    doseType = NBinary::Get<uint16_t>(in);
    doseIncrement = DDoseIncrement(NBinary::GetDouble(in));
    doseParameter = NBinary::GetDouble(in);
    return bool(in);
}

bool CGasAdsDoseOptEntry::WriteBody(std::ostream& out) const
{
    NBinary::PutDouble(out, startPressure.GetValue());
    NBinary::Put<uint16_t>(out, doseType);
    NBinary::PutDouble(out, doseIncrement.GetValue());
    NBinary::PutDouble(out, doseParameter);
    return bool(out);
}

// Texts 8707 and 8749 are also the labels of doseIncrement and doseParameter in RegisterMeta, so
// type 0 is named like the increment and type 1 like the parameter.
CStr DoseTypeText(long long value)
{
    return value == 0 ? CStr(8707) : value == 1 ? CStr(8749) : NMeta::GetUnknownValueText();
}

// ---- the options --------------------------------------------------------------------------

CGasAdsDoseOpt::CGasAdsDoseOpt(CCoordSubset* owner) : CLinkSubsetOptions(owner) { SetDefaults(); }

CGasAdsDoseOpt::~CGasAdsDoseOpt() { ClearEntries(); }

void CGasAdsDoseOpt::SetDefaults()
{
    // Deletes whatever the slots hold, so they must already be null or own an entry when the
    // constructor gets here.
    ClearEntries();
    lowPressureDosing = 0;
    lowPressureDose = 0.01;
    lowPressureRangeMin = 0.0;
    lowPressureRangeMax = 999.0;
    // This value and those after it are not part of the stored record. ReadBody and WriteBody pass
    // over them, so loading leaves them as they are.
    fixedAmountOn = 0;
    amountLimitOn = 0;
    fixedAmount = 0.01;
    amountLimit = 25.0;
    pressureSetting = 5.0;
    percentSetting = 5.0;
}

void CGasAdsDoseOpt::ClearEntries()
{
    // Walks the whole array instead of the first entryCount slots, as deleting a null pointer does
    // nothing. Nulling each slot lets the method run again, as it does in the destructor after
    // SetDefaults.
    for (CGasAdsDoseOptEntry*& entry : entries) {
        delete entry;
        entry = nullptr;
    }
    entryCount = 0;
}

// Takes ownership in every case: an entry that cannot be placed is deleted, so the caller must not
// use the pointer after a refusal. An index equal to entryCount appends; a larger one is refused,
// since it would leave a gap.
void CGasAdsDoseOpt::InsertEntryAt(CGasAdsDoseOptEntry* entry, uint16_t index)
{
    if (!entry || entryCount >= MaxEntries || index > entryCount) {
        delete entry;
        return;
    }
    // Moves from the end downwards so that no pointer is overwritten before it has been copied.
    // Inserting at 1 into three entries copies slot 2 to 3, then slot 1 to 2, and leaves slot 1
    // for the new entry.
    for (uint16_t i = entryCount; i > index; --i)
        entries[i] = entries[i - 1];
    entries[index] = entry;
    ++entryCount;
}

void CGasAdsDoseOpt::RemoveEntryAt(uint16_t index)
{
    if (index >= entryCount)
        return;
    delete entries[index];
    for (uint16_t i = index; i + 1 < entryCount; ++i)
        entries[i] = entries[i + 1];
    // After the shift the last slot repeats the pointer before it or, if the last entry was
    // removed, still points to the deleted object. Clearing it keeps ClearEntries from deleting
    // the same entry twice.
    entries[entryCount - 1] = nullptr;
    --entryCount;
}

// Counts the entries from the start up to the first fall in pressure. Pressures 0.1, 0.3, 0.2 give
// 2, because 0.3 is above 0.2; equal neighbours count as in order, and a full result equals
// entryCount.
uint16_t CGasAdsDoseOpt::AscendingPrefixLength() const
{
    if (entryCount == 0)
        return 0;
    for (uint16_t i = 0; i + 1 < entryCount; ++i)
        if (entries[i]->startPressure.GetValue() > entries[i + 1]->startPressure.GetValue())
            return uint16_t(i + 1);
    return entryCount;
}

bool CGasAdsDoseOpt::ReadBody(std::istream& in)
{
    ClearEntries();
    const uint16_t count = NBinary::Get<uint16_t>(in);
    // Checked before a slot is filled, as the array has room for MaxEntries only. The old list is
    // already gone, so a refusal leaves the object without entries.
    if (!in || count > MaxEntries)
        return false;
    bool entriesRead = true;
    for (uint16_t i = 0; i < count; ++i) {
        auto* entry = new CGasAdsDoseOptEntry;
        entries[i] = entry;
        entryCount = uint16_t(i + 1);
        // Once an entry refuses its record, the later ones are still created but no longer read,
        // so each slot below entryCount holds an object.
        if (entriesRead)
            entriesRead = entry->Read(in);
    }
    // A version 1 record ends with the entries. The low-pressure values are then reset to those of
    // SetDefaults, since the object may hold others from before.
    if (GetStoredVersion() >= 2) {
        lowPressureDosing = NBinary::Get<int16_t>(in);
        lowPressureDose = NBinary::GetDouble(in);
        lowPressureRangeMin = NBinary::GetDouble(in);
        lowPressureRangeMax = NBinary::GetDouble(in);
    } else {
        lowPressureDosing = 0;
        lowPressureDose = 0.01;
        lowPressureRangeMin = 0.0;
        lowPressureRangeMax = 999.0;
    }
    return bool(in);
}

bool CGasAdsDoseOpt::WriteBody(std::ostream& out) const
{
    // The count goes first because ReadBody needs it to know how many entries follow.
    NBinary::Put<uint16_t>(out, entryCount);
    for (uint16_t i = 0; i < entryCount; ++i)
        entries[i]->Write(out);
    NBinary::Put<int16_t>(out, lowPressureDosing);
    NBinary::PutDouble(out, lowPressureDose);
    NBinary::PutDouble(out, lowPressureRangeMin);
    NBinary::PutDouble(out, lowPressureRangeMax);
    return bool(out);
}

CReportDataItemBase* CGasAdsDoseOpt::AddToReport(CReportTypeData* report, CReportModel& model,
                                                 CReportDataItemBase* previous) const
{
    CReportColumnTable table;
    table.CreateTitled(true, report, previous, CStr(6787), 3, 75, 775, model);
    table.SetHeading(0, CStr(wformat(CStr(6783)) % DPressureRel().GetUnitsText()));
    table.SetHeading(1, CStr(wformat(CStr(6790)) % DDoseIncrement().GetUnitsText()));
    table.SetHeading(2, CStr(6791));
    for (uint16_t i = 0; i < entryCount; ++i) {
        const CGasAdsDoseOptEntry& e = *entries[i];
        table.AddText(0, e.startPressure.GetFieldText());
        // Only the column that matches doseType gets a value. The other gets a blank text, so that
        // the three columns stay level from row to row.
        table.AddText(1, e.doseType == CGasAdsDoseOptEntry::ByIncrement ? e.doseIncrement.GetFieldText() : CStr(u" "));
        table.AddText(2, e.doseType == CGasAdsDoseOptEntry::ByParameter ? CStr(wformat(u"%.2f") % e.doseParameter)
                                                                        : CStr(u" "));
    }
    table.Release();
    if (IsOptionSet(kDoseOptOptLowPressure)) {
        CReportParamTable block;
        CReportParamTable::Create(block, true, report, previous, CStr(wformat(u"%s options") % CStr(6787)), 75, 775,
                                  model);
        block.AddYesNoRow(6661, lowPressureDosing != 0);
        // The dose and its range are printed only when the dosing is on; when it is off, the
        // yes/no row stands alone.
        if (lowPressureDosing) {
            AddValueRowById(block, 6662, DLowPressDose(lowPressureDose));
            const CStr unit(1450);
            block.AddNumberRow(6663, 2, lowPressureRangeMin, &unit);
            block.AddNumberRow(6664, 2, lowPressureRangeMax, &unit);
        }
        block.Release();
    }
    return previous;
}

void CGasAdsDoseOpt::RegisterMeta()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    using namespace NMeta;
    auto id = [](int t) { return LabelFunctionFromTextId(t); };
    auto pair = [id](int a, int b) { return AssignLabelPair(id(a), id(b)); };
    auto plain = [](long long v) { return CStr(std::to_string(v)); };
    using E = CGasAdsDoseOptEntry;
    // The entry type is registered ahead of the options, whose array visit leads into it.
    RegisterMetaType<E>(EmptyLabel(),
                        {MakeMemberEntry(FormattedVisit<double>(), pair(3514, 3542), OffsetOf<E>(&E::startPressure)),
                         MakeMemberEntry(IntegerVisit<uint16_t>(&DoseTypeText), pair(3471, 3465), OffsetOf<E>(&E::doseType)),
                         MakeMemberEntry(FormattedVisit<double>(), id(8707), OffsetOf<E>(&E::doseIncrement)),
                         MakeMemberEntry(NumberVisit<double>(6), id(8749), OffsetOf<E>(&E::doseParameter))});
    using D = CGasAdsDoseOpt;
    // The array is visited as MaxEntries pointers spaced sizeof(E*) apart, not as entryCount
    // objects. Slots are labelled from 1, so index 0 appears as "1".
    RegisterMetaType<D>(
        id(8697),
        {MakeMemberEntry(IntegerVisit<uint16_t>(plain), id(3548), OffsetOf<D>(&D::entryCount)),
         MakeMemberEntry(ArrayVisit(MaxEntries, sizeof(E*), RecordElementVisit(PointerVisit(NestedVisit<E>())),
                                    [](size_t i) { return CStr(std::to_string(i + 1)); }),
                         EmptyLabel(), OffsetOf<D>(&D::entries)),
         MakeMemberEntry(IntegerVisit<int16_t>(plain), id(8735), OffsetOf<D>(&D::lowPressureDosing)),
         MakeMemberEntry(NumberVisit<double>(6), id(8736), OffsetOf<D>(&D::lowPressureDose)),
         MakeMemberEntry(NumberVisit<double>(6), pair(8737, 3549), OffsetOf<D>(&D::lowPressureRangeMin)),
         MakeMemberEntry(NumberVisit<double>(6), pair(8737, 3550), OffsetOf<D>(&D::lowPressureRangeMax))});
}
