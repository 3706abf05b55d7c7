/*
 * Keeps a table of dose entries, each pairing a start pressure with a dose given by increment or
 * by parameter, and carries it through a binary record, a report and an editing page. The options
 * object owns the entries through raw pointers packed at the front of a fixed array, with
 * entryCount telling how many slots are used. The page keeps its list box in step with that array
 * and adds one blank line at the end, so a selection equal to entryCount means "no entry, add
 * here". Start pressures are meant to rise and then fall, and the page's add, edit and delete
 * handlers work to keep that shape. The entry dialog changes an entry in place, so cancelling
 * relies on a snapshot pushed by the dialog and settled by the page.
 */
#include "gasads/conditions/CGasAdsDoseOpt.h"
#include "foundation/ShownNumber.h"
#include "platform/window/Controls.h"
#include "gasads/editors/CGasAdsDoseOptEditor.h"

#include <cstdio>

#include "foundation/BinaryIO.h"
#include "foundation/Format.h"
#include "foundation/NMeta.h"
#include "gasads/conditions/CondMeta.h"
#include "reports/CReportColumnTable.h"
#include "forms/CMMMinMaxSubEditor.h"
#include "forms/CMMNumericEditField.h"
#include "forms/CMMStaticField.h"
#include "foundation/CUserMessage.h"
#include "platform/window/Window.h"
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

// The fields have no tags, so the order and widths here must match WriteBody exactly. Both doses
// are stored whichever type is chosen, so the unused one survives a save. A short read shows up in
// the stream state tested at the end.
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

// The two texts are the ones RegisterMeta uses to label doseIncrement and doseParameter, so a type
// reads the same as the member it selects. Any value other than 0 or 1 gets the common
// unknown-value text.
CStr DoseTypeText(long long value)
{
    return value == 0 ? CStr(8707) : value == 1 ? CStr(8749) : NMeta::GetUnknownValueText();
}

// ---- the options --------------------------------------------------------------------------

CGasAdsDoseOpt::CGasAdsDoseOpt(CCoordSubset* owner) : CLinkSubsetOptions(owner) { SetDefaults(); }

// The slots are owning raw pointers, so the entries must be freed by hand here.
CGasAdsDoseOpt::~CGasAdsDoseOpt() { ClearEntries(); }

// The constructor calls this too, so the slots must already be null when its body starts, because
// ClearEntries deletes whatever they point to. The result is an empty table; the page adds a first
// entry when it fills its list.
void CGasAdsDoseOpt::SetDefaults()
{
    ClearEntries();
    lowPressureDosing = 0;
    lowPressureDose = 0.01;
    lowPressureRangeMin = 0.0;
    lowPressureRangeMax = 999.0;
    fixedAmountOn = 0;
    amountLimitOn = 0;
    fixedAmount = 0.01;
    amountLimit = 25.0;
    pressureSetting = 5.0;
    percentSetting = 5.0;
}

// Walks the whole array and not just the first entryCount slots, which works because unused slots
// are null and deleting null does nothing. Any reference to an entry is dead after this call.
void CGasAdsDoseOpt::ClearEntries()
{
    for (CGasAdsDoseOptEntry*& entry : entries) {
        delete entry;
        entry = nullptr;
    }
    entryCount = 0;
}

// Takes ownership of the entry in every case: a refused one is deleted here, so the caller must
// not touch it after a refusal. An index equal to entryCount appends, while a larger one would
// leave a gap and is refused.
void CGasAdsDoseOpt::InsertEntryAt(CGasAdsDoseOptEntry* entry, uint16_t index)
{
    if (!entry || entryCount >= MaxEntries || index > entryCount) {
        delete entry;
        return;
    }
    // Shifts from the end so that no pointer is overwritten before it is copied. With three
    // entries and index 1, slot 2 moves to 3, then slot 1 to 2, and slot 1 is free.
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
    // After the shift the last pointer stands in two slots. Without this line ClearEntries, which
    // deletes every slot, would free that entry twice.
    entries[entryCount - 1] = nullptr;
    --entryCount;
}

// Counts the entries up to and including the peak, where the pressures turn downwards. For 0.1,
// 0.5, 0.9, 0.4 the fall is found at i = 2 and the answer is 3. Equal neighbours count as still
// rising, a table that never falls gives entryCount, and an empty one gives 0.
uint16_t CGasAdsDoseOpt::AscendingPrefixLength() const
{
    if (entryCount == 0)
        return 0;
    for (uint16_t i = 0; i + 1 < entryCount; ++i)
        if (entries[i]->startPressure.GetValue() > entries[i + 1]->startPressure.GetValue())
            return uint16_t(i + 1);
    return entryCount;
}

// Replaces the whole table, so pointers and references to earlier entries are invalid afterwards,
// even when the read fails.
bool CGasAdsDoseOpt::ReadBody(std::istream& in)
{
    ClearEntries();
    const uint16_t count = NBinary::Get<uint16_t>(in);
    // The count comes from the stream and indexes a fixed array, so it is checked before any slot
    // is written. On refusal the table stays empty.
    if (!in || count > MaxEntries)
        return false;
    // Once an entry fails, the remaining ones are still created but no longer read. Each slot
    // below entryCount therefore holds an object, which the loops over the table rely on since
    // they do not test for null.
    bool entriesRead = true;
    for (uint16_t i = 0; i < count; ++i) {
        auto* entry = new CGasAdsDoseOptEntry;
        entries[i] = entry;
        entryCount = uint16_t(i + 1);
        if (entriesRead)
            entriesRead = entry->Read(in);
    }
    // Records older than version 2 end after the entries. Reading on would consume bytes that
    // belong to whatever follows, so the low-pressure fields take the same values as in
    // SetDefaults.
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

// Writes the newest layout, low-pressure fields included, in the order ReadBody expects. The
// results of the single entry writes are not looked at; the stream state at the end decides.
bool CGasAdsDoseOpt::WriteBody(std::ostream& out) const
{
    NBinary::Put<uint16_t>(out, entryCount);
    for (uint16_t i = 0; i < entryCount; ++i)
        entries[i]->Write(out);
    NBinary::Put<int16_t>(out, lowPressureDosing);
    NBinary::PutDouble(out, lowPressureDose);
    NBinary::PutDouble(out, lowPressureRangeMin);
    NBinary::PutDouble(out, lowPressureRangeMax);
    return bool(out);
}

// Gives each entry one row in which only the dose column matching its type is filled and the other
// holds a blank, so the reader can tell which kind of dose applies.
CReportDataItemBase* CGasAdsDoseOpt::AddToReport(CReportTypeData* report, CReportModel& model,
                                                 CReportDataItemBase* previous) const
{
    CReportColumnTable table;
    table.CreateTitled(true, report, previous, CStr(6787), 3, 75, 775, model);
    table.SetHeading(0, CStr(wformat(CStr(6783)) % RelativePressureSymbol()));
    table.SetHeading(1, CStr(wformat(CStr(6790)) % DDoseIncrement().GetUnitsText()));
    table.SetHeading(2, CStr(6791));
    for (uint16_t i = 0; i < entryCount; ++i) {
        const CGasAdsDoseOptEntry& e = *entries[i];
        table.AddText(0, e.startPressure.GetFieldText());
        table.AddText(1, e.doseType == CGasAdsDoseOptEntry::ByIncrement ? e.doseIncrement.GetFieldText() : CStr(u" "));
        table.AddText(2, e.doseType == CGasAdsDoseOptEntry::ByParameter ? CStr(wformat(u"%.2f") % e.doseParameter)
                                                                        : CStr(u" "));
    }
    table.Release();
    // The low-pressure block depends on an option and not on the data. Within it, the dose and
    // range rows appear only when low-pressure dosing is switched on.
    if (IsOptionSet(kDoseOptOptLowPressure)) {
        CReportParamTable block;
        CReportParamTable::Create(block, true, report, previous, CStr(wformat(u"%s options") % CStr(6787)), 75, 775,
                                  model);
        block.AddYesNoRow(6661, lowPressureDosing != 0);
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
    // Registration happens once per process; later calls return at once.
    static bool done = false;
    if (done)
        return;
    done = true;
    using namespace NMeta;
    auto id = [](int t) { return LabelFunctionFromTextId(t); };
    auto pair = [id](int a, int b) { return AssignLabelPair(id(a), id(b)); };
    auto plain = [](long long v) { return CStr(std::to_string(v)); };
    using E = CGasAdsDoseOptEntry;
    // The members are found by their offset inside the object, so the visitor type on each row
    // must match the declared type of the member.
    RegisterMetaType<E>(EmptyLabel(),
                        {MakeMemberEntry(FormattedVisit<double>(), pair(3514, 3542), OffsetOf<E>(&E::startPressure)),
                         MakeMemberEntry(IntegerVisit<uint16_t>(&DoseTypeText), pair(3471, 3465), OffsetOf<E>(&E::doseType)),
                         MakeMemberEntry(FormattedVisit<double>(), id(8707), OffsetOf<E>(&E::doseIncrement)),
                         MakeMemberEntry(NumberVisit<double>(6), id(8749), OffsetOf<E>(&E::doseParameter))});
    using D = CGasAdsDoseOpt;
    // The array is registered with all MaxEntries slots and the stride of a pointer, since it
    // holds pointers and not entries. Its elements are labelled from 1. The fixed amount, amount
    // limit, pressure and percent settings are not registered, just as they are absent from the
    // record.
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

// --- The dosing page ---------------------------------------------------------------------

namespace dose_opt_editor {
constexpr uint32_t kList = 11651, kEdit = 11652, kPressureHeader = 11653, kDoseHeader = 11654;
constexpr uint32_t kAdd = 11655, kDelete = 11657, kClear = 2163;
constexpr uint32_t kLowDosing = 11635, kLowDose = 11636, kLowDoseUnits = 11637, kLowDoseLabel = 11647;
constexpr uint32_t kLowRangeText = 11640, kLowMin = 11641, kLowMinLabel = 11642, kLowMinUnits = 11643;
constexpr uint32_t kLowMax = 11644, kLowMaxLabel = 11645, kLowMaxUnits = 11646;
constexpr uint32_t kEntryStart = 11661, kEntryStartUnits = 11662, kEntryByIncrement = 11663, kEntryByParameter = 11664;
constexpr uint32_t kEntryIncrement = 11665, kEntryIncrementUnits = 11666, kEntryParameter = 11667;
constexpr uint32_t kEntryParameterLabel = 11670;
constexpr int kTitleEdit = 6781, kTitleAdd = 6782, kTextBadOrder = 6784, kTextLastEntry = 6785, kTextClear = 6786;
constexpr int32_t kOptionList = 1041, kOptionLockMask5 = 7178;
constexpr uint16_t kLockMask = 5;

// Equal as the relative-pressure formatter shows them with nine decimals.
bool SameAsShown(double a, double b)
{
    // Two pressures the user cannot tell apart count as one. 0.1 and 0.10000000001 both show as
    // 0.100000000 and so match, where a plain comparison of doubles would let both into the table.
    const TFormatter<double>& f = GetPressureRelFormatter();
    return f.FormatB(a).Text() == f.FormatB(b).Text();
}
} // namespace dose_opt_editor

CGasAdsDoseOptEditor::CGasAdsDoseOptEditor(int templateId, Hub* hub, CGasAdsDoseOpt& options, CContainer* container,
                                           const CFileSpec& file, bool absoluteMode)
    : CMMIEditor(templateId, container, &options, hub, file), m_options(options), m_absolute(absoluteMode)
{
    options.PushSnapshot();
    // Chooses between the list page and the page of single settings. On the latter m_list and its
    // buttons are not created, which is why later methods test m_list before using it.
    const bool listLayout = options.IsOptionSet(dose_opt_editor::kOptionList);
    // Fields added through this helper obey the lock mask. The list and its buttons are added
    // without it and are switched off by UpdateButtons instead.
    auto lockable = [&](CMMField* field) {
        AddField(field);
        AddLockableField(field, dose_opt_editor::kLockMask);
    };
    if (listLayout) {
        m_add = new CMMButtonField(dose_opt_editor::kAdd);
        m_edit = new CMMButtonField(dose_opt_editor::kEdit);
        m_clear = new CMMButtonField(dose_opt_editor::kClear);
        m_delete = new CMMButtonField(dose_opt_editor::kDelete);
        m_list = new CMMListBoxField(dose_opt_editor::kList);
        for (CMMField* field : std::initializer_list<CMMField*>{m_add, m_edit, m_clear, m_delete, m_list})
            AddField(field);
        m_add->SubscribeClick(this, &CGasAdsDoseOptEditor::OnAdd, dose_opt_editor::kAdd);
        m_edit->SubscribeClick(this, &CGasAdsDoseOptEditor::OnEdit, dose_opt_editor::kEdit);
        m_clear->SubscribeClick(this, &CGasAdsDoseOptEditor::OnClear, dose_opt_editor::kClear);
        m_delete->SubscribeClick(this, &CGasAdsDoseOptEditor::OnDelete, dose_opt_editor::kDelete);
        m_list->SubscribeSelChange(this, &CGasAdsDoseOptEditor::OnListSelect, dose_opt_editor::kList);
        m_list->SubscribeDblClick(this, &CGasAdsDoseOptEditor::OnListDoubleClick, dose_opt_editor::kList);
    } else if (HasControl(11621)) {
        // The classic settings: no record keeps them, so they are shown
        // as they are and cannot be edited (an edit would be lost on save).
        auto* fixedOn = new CMMCheckField(11621, &options.fixedAmountOn);
        lockable(fixedOn);
        auto* fixed = new CMMNumericEditField<double>(11622, &options.fixedAmount, 7, 5, 0, 11623,
                                                      CUnitsList(GasAmountAdsorbed_T::Instance()));
        fixed->SetRange(0.00045, 2.23074);
        lockable(fixed);
        auto* limitOn = new CMMCheckField(11624, &options.amountLimitOn);
        lockable(limitOn);
        auto* limit = new CMMNumericEditField<double>(11625, &options.amountLimit, 2, 6, 0, 11626,
                                                      CUnitsList(GasAmountAdsorbed_T::Instance()));
        limit->SetRange(0.000045, 44.570159);
        lockable(limit);
        auto* pressure = new CMMNumericEditField<double>(11627, &options.pressureSetting, 7, 4, 11630, 11631,
                                                         CUnitsList(GasPressure_T::Instance()));
        pressure->SetRange(0.0, 760.0);
        lockable(pressure);
        auto* percent = new CMMNumericEditField<double>(11632, &options.percentSetting, 3, 1, 11633, 11634);
        percent->SetRange(0.0, 100.0);
        lockable(percent);
        // Remembered so that they can all be disabled after AttachFields, further down.
        m_classic = {fixedOn, fixed, limitOn, limit, pressure, percent};
    }
    // Independent of the layout chosen above: the low-pressure group is built whenever the dialog
    // template contains its check box.
    if (HasControl(dose_opt_editor::kLowDosing)) {
        auto* dosing = new CMMCheckField(dose_opt_editor::kLowDosing, &options.lowPressureDosing);
        lockable(dosing);
        auto* dose = new CMMNumericEditField<double>(dose_opt_editor::kLowDose, &options.lowPressureDose, 7, 4, dose_opt_editor::kLowDoseLabel,
                                                     dose_opt_editor::kLowDoseUnits, CUnitsList(GasAmountAdsorbed_T::Instance()));
        dose->SetRange(0.01, 50.0);
        lockable(dose);
        auto* text = new CMMStaticField(dose_opt_editor::kLowRangeText);
        lockable(text);
        auto* minimum = new CMMNumericEditField<double>(dose_opt_editor::kLowMin, &options.lowPressureRangeMin, 6, 2, dose_opt_editor::kLowMinLabel,
                                                        dose_opt_editor::kLowMinUnits);
        minimum->SetRange(0.0, 999.0);
        lockable(minimum);
        auto* maximum = new CMMNumericEditField<double>(dose_opt_editor::kLowMax, &options.lowPressureRangeMax, 6, 2, dose_opt_editor::kLowMaxLabel,
                                                        dose_opt_editor::kLowMaxUnits);
        maximum->SetRange(0.0, 999.0);
        lockable(maximum);
        // The dose and the range can be edited only while the low-pressure box is checked.
        for (CMMField* target : std::initializer_list<CMMField*>{dose, text, minimum, maximum})
            dosing->EnableWhenChecked(target);
        new CMMMinMaxSubEditor<double>(this, minimum, maximum, 0.0);
    }
    // Comes after the last AddField and before the code that works on the controls, such as the
    // tab stops, which need the list's window.
    AttachFields();
    // Start, end and dose in three columns.
    if (auto* box = m_list ? dynamic_cast<plat::ListBox*>(m_list->GetWnd()) : nullptr)
        box->SetTabStops({0, 49, 99});
    for (CMMField* field : m_classic)
        field->Disable();
    // Answer 1 makes the page read-only. Answer 2 does so too unless the lock option is set, in
    // which case editing stays possible. Without a hub nothing is asked and the page stays
    // editable.
    if (Hub* h = Binding().GetHub()) {
        CodeRequest request(0, CBaseRequest::CodeStatusQuery);
        const int answer = h->Ask(&Binding(), GetHubKey(), &request);
        if (answer == 1 || (answer == 2 && !options.IsOptionSet(dose_opt_editor::kOptionLockMask5))) {
            // Must be set before RenewFor below, whose UpdateButtons reads it. The lock mask alone
            // would not reach the list and its buttons, and the next button update would enable
            // them again.
            m_readOnly = true;
            ApplyLockMask(dose_opt_editor::kLockMask, true);
        }
    }
    RenewFor(GasPressureSym_T::Instance());
    RenewFor(GasAmountAdsorbed_T::Instance());
}

CGasAdsDoseOptEditor::~CGasAdsDoseOptEditor() = default;

// Lets the constructor adapt to templates that leave out some controls; with no window the answer
// is false.
bool CGasAdsDoseOptEditor::HasControl(int id)
{
    plat::Window* window = GetWnd();
    return window && window->GetDlgItem(id) != nullptr;
}

void CGasAdsDoseOptEditor::SetAbsoluteMode(bool absoluteMode)
{
    m_absolute = absoluteMode;
    RenewFor(GasPressureSym_T::Instance());
}

void CGasAdsDoseOptEditor::OnUnitChanged(CUnitsType type, uint16_t) { RenewFor(type); }

void CGasAdsDoseOptEditor::OnUnitsChanged()
{
    RenewFor(GasPressureSym_T::Instance());
    RenewFor(GasAmountAdsorbed_T::Instance());
}

// Shows the units in round brackets, so a unit text of "mmHg" becomes "(mmHg)". A template without
// that header is passed over silently.
void CGasAdsDoseOptEditor::SetHeader(uint32_t id, const CStr& units)
{
    if (plat::Window* window = GetWnd())
        if (plat::Window* control = window->GetDlgItem(int(id)))
            control->SetText(CStr(u"(" + units.Text() + u")").Text());
}

// Rewrites the header that belongs to the unit type, then refills the list for any type at all,
// because the lines hold formatted numbers. The refill loses the user's place: the selection goes
// to the blank line at the end.
void CGasAdsDoseOptEditor::RenewFor(const CUnitsType& type)
{
    if (type.IsSameType(GasPressureSym_T::Instance()) || type.IsSameType(GasPressure_T::Instance()))
        SetHeader(dose_opt_editor::kPressureHeader, m_absolute ? GetDPressureAbsFormatter().GetUnitsLabel()
                                              : GetPressureRelFormatter().GetUnitsLabel());
    else if (type.IsSameType(GasAmountAdsorbed_T::Instance()))
        SetHeader(dose_opt_editor::kDoseHeader, DDoseIncrement().GetUnitsText());
    if (!m_list)
        return;
    FillList();
    m_selection = m_options.entryCount;
    UpdateButtons();
}

// Changes the data as well as the view: an empty table gets one new entry, so on the list page
// there is at least one line to edit. The blank line added last has the index entryCount and
// stands for the place of a new entry.
void CGasAdsDoseOptEditor::FillList()
{
    m_list->ResetContent();
    if (m_options.entryCount == 0)
        m_options.InsertEntryAt(new CGasAdsDoseOptEntry, 0);
    for (uint16_t i = 0; i < m_options.entryCount; ++i)
        m_list->AddString(GetListText(*m_options.entries[i], m_absolute));
    m_list->AddString(CStr(u" "));
}

// In absolute mode the stored relative pressure is shown multiplied by 1000, so 0.25 appears as
// 250 in the formatter's units. The dialog uses the same factor, and the two must agree.
CStr CGasAdsDoseOptEditor::GetListText(const CGasAdsDoseOptEntry& entry, bool absoluteMode)
{
    const double start = entry.startPressure.GetValue();
    const CStr startText =
        absoluteMode ? DPressureAbs(1000.0 * start).GetValueText() : entry.startPressure.GetValueText();
    if (entry.doseType != 0) {
        const CStr parameter = ShownNumber(entry.doseParameter, 'f', 3, 7);
        return CStr(startText.Text() + u"\t" + CStr(u" ").Text() + u"   \t" + parameter.Text());
    }
    return CStr(startText.Text() + u" " + entry.doseIncrement.GetValueText().Text());
}

// Does no range check; the index must be below entryCount.
double CGasAdsDoseOptEditor::StartOf(uint16_t index) const
{
    return m_options.entries[index]->startPressure.GetValue();
}

void CGasAdsDoseOptEditor::Select(uint16_t line)
{
    m_selection = line;
    if (m_list)
        m_list->SetCurSel(line, true);
    UpdateButtons();
}

// Derives the button states from the table and m_selection, so it has to run after either of them
// changes. On the blank line Edit and Delete are off, and Add is off once the array is full.
void CGasAdsDoseOptEditor::UpdateButtons()
{
    if (!m_list)
        return;
    if (m_readOnly) {
        for (CMMField* field : std::initializer_list<CMMField*>{m_add, m_edit, m_clear, m_delete, m_list})
            field->Disable();
        return;
    }
    const uint16_t n = m_options.entryCount;
    m_add->Enable(n != CGasAdsDoseOpt::MaxEntries);
    m_edit->Enable(m_selection < n);
    m_delete->Enable(m_selection < n);
    m_clear->Enable(n != 0);
}

// The dialog's constructor pushes a snapshot of the entry, and this method settles it: a cancel
// restores it, and both ways drop it. Without the restore a cancelled dialog would leave its
// changes behind, since its fields write straight into the entry.
bool CGasAdsDoseOptEditor::RunEntryDialog(CGasAdsDoseOptEntry& entry, int titleId, bool firstEntry)
{
    CGasAdsDoseOptEntryDlg dialog(entry, this, firstEntry, m_absolute, GetWnd());
    dialog.SetTitle(CStr(titleId));
    const bool ok = dialog.DoModal(GetWnd()) == plat::IDOK;
    if (!ok)
        entry.RestoreSnapshot();
    entry.DropSnapshot();
    return ok;
}

// Finds where a new pressure belongs, using the selection to decide between the rising and the
// falling part. On success index is the place to insert; on false it is the entry that already
// shows the same pressure. Duplicates are looked for only within the chosen part, so one pressure
// may occur once on the way up and once on the way down.
bool CGasAdsDoseOptEditor::FindInsertPosition(double startPressure, uint16_t& index) const
{
    const uint16_t n = m_options.entryCount;
    index = 0;
    if (n == 0)
        return true;
    const uint16_t a = m_options.AscendingPrefixLength();
    uint16_t i = 0;
    if (m_selection < a) {
        for (; i < a; ++i) {
            if (dose_opt_editor::SameAsShown(StartOf(i), startPressure)) {
                index = i;
                return false;
            }
            if (StartOf(i) > startPressure)
                break;
        }
        index = i;
        return true;
    }
    // Falling part: starts at the peak itself so that a repeat of the peak is caught. The
    // subtraction cannot wrap, because a table with entries has a prefix of at least 1.
    for (i = uint16_t(a - 1); i < n; ++i) {
        if (dose_opt_editor::SameAsShown(StartOf(i), startPressure)) {
            index = i;
            return false;
        }
        if (StartOf(i) < startPressure)
            break;
    }
    // A value above the peak breaks at i = a - 1, and max moves it behind the peak. With 0.1, 0.5
    // and the blank line selected, 0.9 stops at i = 1 and gets index 2, extending the rise, while
    // 0.3 runs to i = 2 and begins the fall.
    index = std::max(i, a);
    return true;
}

// Checks that the pressures rise strictly and then fall strictly, with startPressure standing in
// for the selected entry. Either part may be missing.
bool CGasAdsDoseOptEditor::IsValidOrder(double startPressure) const
{
    const uint16_t n = m_options.entryCount;
    if (n < 2)
        return true;
    auto at = [&](uint16_t i) { return i == m_selection ? startPressure : StartOf(i); };
    double previous = at(0);
    uint16_t i = 1;
    // The first loop climbs to the peak, the second descends, and any entry left over breaks the
    // order. 0.1, 0.5, 0.3 ends at i = 3 and passes; 0.1, 0.5, 0.3, 0.4 stops at i = 3 of 4 and
    // fails. Neighbours that look equal stop both loops.
    while (i < n && at(i) > previous && !dose_opt_editor::SameAsShown(at(i), previous))
        previous = at(i++);
    while (i < n && at(i) < previous && !dose_opt_editor::SameAsShown(at(i), previous))
        previous = at(i++);
    return i == n;
}

int CGasAdsDoseOptEditor::OnAdd(zEvent*)
{
    auto entry = std::make_unique<CGasAdsDoseOptEntry>();
    // Taken before the dialog opens, because FindInsertPosition depends on the selected line. With
    // nothing selected in the list, the last known selection stands.
    if (m_list && m_list->GetCurSel() >= 0)
        m_selection = uint16_t(m_list->GetCurSel());
    if (m_add && m_add->IsEnabled() && RunEntryDialog(*entry, dose_opt_editor::kTitleAdd, false)) {
        uint16_t place = 0;
        if (FindInsertPosition(entry->startPressure.GetValue(), place)) {
            // The text must be made before release(), which leaves the smart pointer null and
            // hands the entry to the table.
            const CStr line = GetListText(*entry, m_absolute);
            m_options.InsertEntryAt(entry.release(), place);
            m_list->InsertString(place, line);
            // Selects the line after the new one, so that a series of additions carries on from
            // there, in the same direction.
            m_selection = uint16_t(place + 1);
            SetModified(true);
        } else {
            // The pressure is already present: the new entry is dropped with its smart pointer and
            // the existing line is selected instead.
            m_selection = place;
        }
        m_list->SetCurSel(m_selection, true);
    }
    UpdateButtons();
    return 1;
}

int CGasAdsDoseOptEditor::OnEdit(zEvent*)
{
    // Covers the whole table, since the dialog edits the stored entry directly and a bad order is
    // noticed only after it has been accepted. Each path below must drop this snapshot again.
    m_options.PushSnapshot();
    if (m_list && m_list->GetCurSel() >= 0)
        m_selection = uint16_t(m_list->GetCurSel());
    if (m_edit && m_edit->IsEnabled() && m_selection < m_options.entryCount) {
        CGasAdsDoseOptEntry& entry = *m_options.entries[m_selection];
        if (RunEntryDialog(entry, dose_opt_editor::kTitleEdit, m_selection == 0)) {
            if (IsValidOrder(entry.startPressure.GetValue())) {
                m_options.DropSnapshot();
                // The list is touched only after the order has been accepted, so a rejected edit
                // leaves no stale line to repair.
                m_list->DeleteString(m_selection);
                m_list->InsertString(m_selection, GetListText(entry, m_absolute));
                m_list->SetCurSel(m_selection, true);
                SetModified(true);
                UpdateButtons();
                return 1;
            }
            CUserMessage().ErrorById(dose_opt_editor::kTextBadOrder, GetWnd());
        }
    }
    // Reached after a cancel, a rejected order, or when there was nothing to edit. The reference
    // to the entry taken above must not be used past this point.
    m_options.RestoreSnapshot();
    m_options.DropSnapshot();
    UpdateButtons();
    return 1;
}

int CGasAdsDoseOptEditor::OnDelete(zEvent*)
{
    if (m_list && m_list->GetCurSel() >= 0)
        m_selection = uint16_t(m_list->GetCurSel());
    const uint16_t n = m_options.entryCount;
    if (m_selection >= n)
        return 1;
    // The table may not be emptied by deleting; the last entry is refused with a message.
    if (n == 1) {
        CUserMessage().ErrorById(dose_opt_editor::kTextLastEntry, GetWnd());
        return 1;
    }
    // Only an entry with neighbours on both sides can leave two equal
    // pressures side by side; the first entry has none before it.
    if (m_selection > 0 && m_selection + 1 < n && dose_opt_editor::SameAsShown(StartOf(m_selection - 1), StartOf(m_selection + 1))) {
        // With 0.5, 0.9, 0.5 and the middle selected, both 0.9 and the second 0.5 go, leaving one
        // 0.5. The later entry is removed first so that m_selection still points at the chosen
        // one.
        m_options.RemoveEntryAt(uint16_t(m_selection + 1));
        m_list->DeleteString(m_selection + 1);
    }
    m_options.RemoveEntryAt(m_selection);
    m_list->DeleteString(m_selection);
    // When the last entry was removed, the selection steps back to the new last entry instead of
    // resting on the blank line.
    if (m_selection == m_options.entryCount && m_selection != 0)
        --m_selection;
    m_list->SetCurSel(m_selection, true);
    SetModified(true);
    UpdateButtons();
    return 1;
}

int CGasAdsDoseOptEditor::OnClear(zEvent*)
{
    if (CUserMessage().AskYesNoById(dose_opt_editor::kTextClear, GetWnd()) == CUserMessage::AnswerYes) {
        m_options.ClearEntries();
        FillList();
        // FillList has just put one new entry at index 0, so 1 is the blank line below it.
        m_selection = 1;
        m_list->SetCurSel(m_selection, true);
        SetModified(true);
    }
    UpdateButtons();
    return 1;
}

int CGasAdsDoseOptEditor::OnListSelect(zEvent*)
{
    if (m_list && m_list->GetCurSel() >= 0)
        m_selection = uint16_t(m_list->GetCurSel());
    UpdateButtons();
    return 1;
}

int CGasAdsDoseOptEditor::OnListDoubleClick(zEvent* event)
{
    if (m_list && m_list->GetCurSel() >= 0)
        m_selection = uint16_t(m_list->GetCurSel());
    // A double click on an entry edits it, and one on the blank line adds. Both handlers check
    // their own button, so a disabled Add or Edit is respected here too.
    return m_selection < m_options.entryCount ? OnEdit(event) : OnAdd(event);
}

// --- The dose entry dialog ---------------------------------------------------------------

CGasAdsDoseOptEntryDlg::CGasAdsDoseOptEntryDlg(CGasAdsDoseOptEntry& entry, CGasAdsDoseOptEditor* editor,
                                               bool firstEntry, bool absoluteMode, plat::Window* parent)
    : CMessageFormDlg(parent, TemplateId), m_entry(entry), m_editor(editor), m_firstEntry(firstEntry),
      m_absolute(absoluteMode), m_absoluteStart(1000.0 * entry.startPressure.GetValue())
{
    // Pushed before any field can write to the entry; RunEntryDialog restores or drops it after
    // the dialog ends.
    entry.PushSnapshot();
    // In absolute mode the field edits a scaled copy, which CanClose converts back. In relative
    // mode it edits the entry's own pressure.
    if (m_absolute)
        AddField(new CMMNumericEditField<double>(dose_opt_editor::kEntryStart, &m_absoluteStart, 0, dose_opt_editor::kEntryStartUnits));
    else
        AddField(new CMMNumericEditField<double>(dose_opt_editor::kEntryStart, &entry.startPressure, 0, dose_opt_editor::kEntryStartUnits));
    // The field wants a short while doseType is a uint16_t. The two have the same width and differ
    // only in sign, so the values 0 and 1 read the same through either.
    auto* type = new CMMRadioField(int(dose_opt_editor::kEntryByIncrement), int(dose_opt_editor::kEntryByParameter),
                                   reinterpret_cast<short*>(&entry.doseType));
    AddField(type);
    auto* increment = new CMMNumericEditField<double>(dose_opt_editor::kEntryIncrement, &entry.doseIncrement, 0, dose_opt_editor::kEntryIncrementUnits);
    AddField(increment);
    type->EnableWhenSelected(increment, int(dose_opt_editor::kEntryByIncrement));
    auto* parameter = new CMMNumericEditField<double>(dose_opt_editor::kEntryParameter, &entry.doseParameter, 8, 4,
                                                      dose_opt_editor::kEntryParameterLabel, 0);
    parameter->SetRange(1.0, 100.0);
    AddField(parameter);
    type->EnableWhenSelected(parameter, int(dose_opt_editor::kEntryByParameter));
}

CGasAdsDoseOptEntryDlg::~CGasAdsDoseOptEntryDlg() = default;

// For the first entry the by-parameter choice is disabled, leaving only the increment. This is
// done after the base class has attached the fields.
bool CGasAdsDoseOptEntryDlg::AttachFields()
{
    const bool attached = CMessageFormDlg::AttachFields();
    if (m_firstEntry)
        if (auto* type = dynamic_cast<CMMRadioField*>(FindField(dose_opt_editor::kEntryByIncrement)))
            type->EnableButton(int(dose_opt_editor::kEntryByParameter), false);
    return attached;
}

bool CGasAdsDoseOptEntryDlg::CanClose()
{
    if (!CMessageFormDlg::CanClose())
        return false;
    // Runs only once the base class has agreed to close, so a refused input does not reach the
    // entry. An absolute value of 250 is stored as 0.25.
    if (m_absolute)
        m_entry.startPressure = DPressureRel(m_absoluteStart.GetValue() / 1000.0);
    if (m_editor)
        m_editor->SetModified(true);
    return true;
}
