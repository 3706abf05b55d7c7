/*
 * Keeps one table of the current unit code per quantity, and converts values and builds labels
 * from it. Independent quantities carry a code of their own; derived ones are chained by table
 * index behind a base entry and receive its code. SetCurrentUnit stores a code, copies it along
 * the chain and then tells the observers, which form a linked list threaded through the objects
 * themselves. Conversions look the code up at the time of the call, so a change takes effect with
 * the next one. Observers may set units, or be created and destroyed, during a notification.
 */
#include "foundation/CBaseUnits.h"

#include <vector>

#include "foundation/FilePath.h"
#include "foundation/CIniFile.h"
#include "foundation/CUnitSelDlg.h"

// --- active-unit table --------------------------------------------------------

CActiveUnitsArray::CActiveUnitsArray() { SetDefaultItem(CActiveUnit()); }

// A result equal to GetCount() means "no entry": callers must test for it before indexing m_items,
// or pass it to ItemAt as Find does.
uint16_t CActiveUnitsArray::IndexOf(const CUnitsType& type) const
{
    if (type.IsFixed())
        return GetCount();
    for (uint16_t i = 0; i < GetCount(); ++i)
        if (m_items[i].type.IsSameType(type))
            return i;
    return GetCount();
}

CActiveUnit& CActiveUnitsArray::Find(const CUnitsType& type) { return ItemAt(IndexOf(type)); }

const CActiveUnit& CActiveUnitsArray::Find(const CUnitsType& type) const { return ItemAt(IndexOf(type)); }

// Adding a listed type again replaces its code only. Its chain links stay, and its followers keep
// their old code until Propagate runs for that index.
void CActiveUnitsArray::AddOwnChoice(const CUnitsType& type, uint16_t code)
{
    uint16_t i = IndexOf(type);
    if (i < GetCount())
        m_items[i].code = code;
    else
        Append(CActiveUnit(type, code, -1, -1));
}

// The base must already be listed with a real code, or the tie is silently dropped. A follower
// that is already listed is refused too, so a type sits in at most one chain.
void CActiveUnitsArray::Tie(const CUnitsType& follower, const CUnitsType& base)
{
    uint16_t baseIndex = IndexOf(base);
    if (baseIndex >= GetCount() || m_items[baseIndex].code == uint16_t(NUnitCodes::None))
        return;
    if (IndexOf(follower) < GetCount())
        return;
    // The new entry becomes the head of the chain and takes the old head as its nextDerived. With
    // a base at 0 and followers appended at 23 and then 24, the base's firstDerived is 24, entry
    // 24 points to 23, and 23 ends the chain with -1.
    CActiveUnit entry(follower, m_items[baseIndex].code, -1, m_items[baseIndex].firstDerived);
    if (!Append(entry))
        return;
    // Linked only after Append succeeded, so that firstDerived cannot name an entry that was not
    // added.
    m_items[baseIndex].firstDerived = int16_t(GetCount() - 1);
}

// Reaches direct followers only: a follower's own firstDerived is not descended into. Called for
// an entry without followers it does nothing.
void CActiveUnitsArray::Propagate(uint16_t index)
{
    if (index >= GetCount())
        return;
    uint16_t code = m_items[index].code;
    for (int16_t i = m_items[index].firstDerived; i >= 0 && i < GetCount(); i = m_items[i].nextDerived)
        m_items[i].code = code;
}

// --- observers ------------------------------------------------------------------

namespace {

// A function-local static, so the list is usable even by observers constructed during the static
// initialisation of other source files.
CBaseUnitsNotify*& ObserverHead()
{
    static CBaseUnitsNotify* head = nullptr;
    return head;
}

// The walks in progress (a notification may start another one); each holds
// the observer it calls next, which a destructor moves on when it goes.
std::vector<CBaseUnitsNotify**>& ActiveWalks()
{
    static std::vector<CBaseUnitsNotify**> walks;
    return walks;
}

} // namespace


CBaseUnitsNotify::CBaseUnitsNotify()
{
    // Inserting at the head puts the newcomer behind the cursor of any walk in progress, which is
    // why that walk does not call it.
    m_next = ObserverHead();
    ObserverHead() = this;
}

CBaseUnitsNotify::~CBaseUnitsNotify()
{
    // Running walks are moved on while m_next still leads to the rest of the list; a cursor left
    // on this object would dangle.
    for (CBaseUnitsNotify** cursor : ActiveWalks())
        if (*cursor == this)
            *cursor = m_next;
    // Steps over the links rather than the observers, so removing the head needs no separate case.
    for (CBaseUnitsNotify** link = &ObserverHead(); *link; link = &(*link)->m_next) {
        if (*link == this) {
            *link = m_next;
            break;
        }
    }
}

void CBaseUnitsNotify::OnUnitChanged(CUnitsType, uint16_t) {}

void CBaseUnitsNotify::OnUnitsChanged() {}

namespace {
template <class F>
void WalkObservers(F call, CBaseUnitsNotify* head, CBaseUnitsNotify* (*next)(CBaseUnitsNotify*))
{
    CBaseUnitsNotify* cursor = head;
    ActiveWalks().push_back(&cursor);
    while (cursor) {
        CBaseUnitsNotify* current = cursor;
        // Advance before the call: the callback may destroy current, whose m_next could then no
        // longer be read. If it destroys the following observer instead, that destructor corrects
        // the registered cursor.
        cursor = next(current);
        call(current);
    }
    // Walks started inside call have pushed and popped their own cursors by now, so the last one
    // is this walk's.
    ActiveWalks().pop_back();
}
} // namespace

void CBaseUnitsNotify::NotifyUnitChanged(const CUnitsType& type, uint16_t code)
{
    // The step to m_next is passed in as a lambda because the member is private and WalkObservers
    // is a free function.
    WalkObservers([&](CBaseUnitsNotify* o) { o->OnUnitChanged(type, code); }, ObserverHead(),
                  [](CBaseUnitsNotify* o) { return o->m_next; });
}

void CBaseUnitsNotify::NotifyUnitsChanged()
{
    WalkObservers([](CBaseUnitsNotify* o) { o->OnUnitsChanged(); }, ObserverHead(),
                  [](CBaseUnitsNotify* o) { return o->m_next; });
}

// --- CBaseUnits -------------------------------------------------------------------

CBaseUnits::CBaseUnits() : m_active(new CActiveUnitsArray)
{
    // Own choices come before the ties, since Tie needs its base in the table and copies the
    // base's code at that moment.
    CActiveUnitsArray& a = *m_active;
    a.AddOwnChoice(SmallLength_T::Instance(), 0);
    a.AddOwnChoice(CircleArea_T::Instance(), 2);
    a.AddOwnChoice(RelationValue_T::Instance(), 4);
    a.AddOwnChoice(Cumulative_T::Instance(), 7);
    a.AddOwnChoice(Pressure_T::Instance(), 12);
    a.AddOwnChoice(GaugePressure_T::Instance(), 12);
    a.AddOwnChoice(PressureRate_T::Instance(), 12);
    a.AddOwnChoice(Viscosity_T::Instance(), 19);
    a.AddOwnChoice(GasAmountAdsorbed_T::Instance(), 27);
    a.AddOwnChoice(BJHPoreDim_T::Instance(), 29);
    a.AddOwnChoice(GasPressure_T::Instance(), 34);
    a.AddOwnChoice(GasPressureSym_T::Instance(), 39);
    a.AddOwnChoice(AbsTemp_T::Instance(), 54);
    a.AddOwnChoice(AbsAnlTemp_T::Instance(), 57);
    a.AddOwnChoice(LengthVolume_T::Instance(), 58);
    a.AddOwnChoice(VolumeAbsolute_T::Instance(), 60);
    a.AddOwnChoice(VolumeSpecific_T::Instance(), 62);
    a.AddOwnChoice(Length_cm_T::Instance(), 47);
    a.AddOwnChoice(Area_cm_T::Instance(), 49);
    a.AddOwnChoice(Volume_cm_T::Instance(), 51);
    a.AddOwnChoice(Force_T::Instance(), 46);
    a.AddOwnChoice(Height_T::Instance(), 48);
    a.AddOwnChoice(Intrusion_T::Instance(), 66);

    // Each base used here is an own choice from above, not a follower, which suits the single
    // level that Propagate covers. GasPo_T, for instance, starts with 39, taken from
    // GasPressureSym_T.
    a.Tie(SmallLength_Inv_T::Instance(), SmallLength_T::Instance());
    a.Tie(SmallLength_Sqr_T::Instance(), SmallLength_T::Instance());
    a.Tie(CircleArea_Inv_T::Instance(), CircleArea_T::Instance());
    a.Tie(Cumulative_Std_T::Instance(), Cumulative_T::Instance());
    a.Tie(Cumulative_Sieve_T::Instance(), Cumulative_T::Instance());
    a.Tie(Pressure_Inv_T::Instance(), Pressure_T::Instance());
    a.Tie(Pressure_Inv_Sqr_T::Instance(), Pressure_T::Instance());
    a.Tie(GasVacLevel_T::Instance(), GasPressure_T::Instance());
    a.Tie(GasPressureRate_T::Instance(), GasPressure_T::Instance());
    a.Tie(GasPressureRateMin_T::Instance(), GasPressure_T::Instance());
    a.Tie(GasOutgasRate_T::Instance(), GasPressure_T::Instance());
    a.Tie(GasLogPressure_T::Instance(), GasPressure_T::Instance());
    a.Tie(GasLnPressure_T::Instance(), GasPressure_T::Instance());
    a.Tie(GasSqrtPressure_T::Instance(), GasPressure_T::Instance());
    a.Tie(GasPressureInv_T::Instance(), GasPressure_T::Instance());
    a.Tie(AbsTempRate_T::Instance(), AbsTemp_T::Instance());
    a.Tie(AbsTempInternalC_T::Instance(), AbsTemp_T::Instance());
    a.Tie(GasLogAmountAdsorbed_T::Instance(), GasAmountAdsorbed_T::Instance());
    a.Tie(GasAmountAdsorbedAbs_T::Instance(), GasAmountAdsorbed_T::Instance());
    a.Tie(GasRelativePressure_T::Instance(), GasPressureSym_T::Instance());
    a.Tie(GasInvRelativePressure_T::Instance(), GasPressureSym_T::Instance());
    a.Tie(GasAmountAdsorbedInv_T::Instance(), GasAmountAdsorbed_T::Instance());
    a.Tie(BJHPoreDim_Inv_T::Instance(), BJHPoreDim_T::Instance());
    a.Tie(DifferentialVolume_T::Instance(), SmallLength_T::Instance());
    a.Tie(DifferentialArea_T::Instance(), SmallLength_T::Instance());
    a.Tie(GasPo_T::Instance(), GasPressureSym_T::Instance());
    a.Tie(GaugePressureRate_T::Instance(), GaugePressure_T::Instance());
    a.Tie(Height_Sqr_T::Instance(), Height_T::Instance());
    a.Tie(RelTemp_T::Instance(), AbsTemp_T::Instance());
    a.Tie(GasPressureInvSym_T::Instance(), GasPressureSym_T::Instance());
    a.Tie(IntrusionSpecific_T::Instance(), Intrusion_T::Instance());
    a.Tie(IntrusionEquil_T::Instance(), Intrusion_T::Instance());
    a.Tie(GasAmountPerMin_T::Instance(), GasAmountAdsorbed_T::Instance());
}

CBaseUnits::~CBaseUnits() { delete m_active; }

CBaseUnits& GetBaseUnits()
{
    static CBaseUnits units;
    return units;
}

uint16_t CBaseUnits::GetCurrentUnit(const CUnitsType& type) const { return m_active->Find(type).code; }

// The code is stored unchecked. Setting a follower changes that entry alone, and the next change
// of its base overwrites it.
int CBaseUnits::SetCurrentUnit(const CUnitsType& type, uint16_t code)
{
    if (!type.IsFixed()) {
        uint16_t i = m_active->IndexOf(type);
        if (i < m_active->GetCount()) {
            m_active->ItemAt(i).code = code;
            m_active->Propagate(i);
        }
    }
    // Sent after the chain is updated, so observers already read the new codes of the followers,
    // which get no notification of their own. It is also sent when the type is fixed or unlisted
    // and nothing was stored.
    CBaseUnitsNotify::NotifyUnitChanged(type, code);
    return 1;
}

// The types are applied in list order, each to the result of the one before; an empty list returns
// the value unchanged.
double CBaseUnits::FromInternal(double value, const CUnitsList& list) const
{
    for (uint16_t i = 0; i < list.GetCount(); ++i) {
        const CUnitsType& t = list.GetAt(i);
        value = t.FromInternal(value, int16_t(GetCurrentUnit(t)));
    }
    return value;
}

double CBaseUnits::ToInternal(double value, const CUnitsList& list) const
{
    for (uint16_t i = 0; i < list.GetCount(); ++i) {
        const CUnitsType& t = list.GetAt(i);
        value = t.ToInternal(value, int16_t(GetCurrentUnit(t)));
    }
    return value;
}

// Multiplies the factors alone, 1.0 for an empty list. AdjustFormatToUnits takes its logarithm to
// decide how many decimals to shift.
double CBaseUnits::GetCompoundFactor(const CUnitsList& list) const
{
    double f = 1.0;
    for (uint16_t i = 0; i < list.GetCount(); ++i) {
        const CUnitsType& t = list.GetAt(i);
        f *= t.GetFactor(int16_t(GetCurrentUnit(t)));
    }
    return f;
}

CStr CBaseUnits::BuildUnitsLabel(const CUnitsList& list, bool abbreviation) const
{
    // A single type gives its text directly, even if IsInLabels would leave it out of a compound
    // label.
    if (list.GetCount() == 1) {
        const CUnitsType& t = list.GetAt(0);
        return t.GetUnitText(int16_t(GetCurrentUnit(t)), abbreviation);
    }
    CStr label;
    for (uint16_t i = 0; i < list.GetCount(); ++i) {
        const CUnitsType& t = list.GetAt(i);
        if (!t.IsInLabels())
            continue;
        CStr text = t.GetUnitText(int16_t(GetCurrentUnit(t)), abbreviation);
        if (text.IsEmpty())
            continue;
        // A middle dot joins the parts unless the next one brings its own slash: "K" and "min"
        // give "K·min", while "K" and "/min" give "K/min".
        if (!label.IsEmpty() && text.GetAt(0) != u'/')
            label.AppendChar(u'\u00B7');
        label.Append(text);
    }
    return label;
}

// Sends no notification, so observers do not hear of the loaded units from here.
void CBaseUnits::ReadFromProfile(const CFileSpec& profileFile)
{
    const CIniFile profile(profileFile);
    for (uint16_t i = 0; i < m_active->GetCount(); ++i) {
        CActiveUnit& entry = m_active->ItemAt(i);
        // Followers stand after their base in the table, so a follower's code is already the
        // base's loaded one when its own setting is read.
        entry.code = entry.type.ReadUnitSetting(profile, entry.code);
        m_active->Propagate(i);
    }
}

void CBaseUnits::WriteToProfile(const CFileSpec& profileFile) const
{
    const CIniFile profile(profileFile);
    for (uint16_t i = 0; i < m_active->GetCount(); ++i) {
        const CActiveUnit& entry = m_active->ItemAt(i);
        entry.type.WriteUnitSetting(profile, entry.code);
    }
}

// Groups are appended, so a second call adds to those of the first. They are copied, but their
// type pointers are not, so the types must outlive this object. Null groups set the template only.
void CBaseUnits::InitUnitChoice(uint16_t dialogTemplateId, uint16_t count, const SUnitChoiceGroup* groups)
{
    m_dialogTemplateId = dialogTemplateId;
    for (uint16_t i = 0; groups && i < count; ++i)
        m_groups.push_back(groups[i]);
}

int CBaseUnits::OnUnitsCommand(plat::Window* parent)
{
    auto* dlg = new CUnitSelDlg(parent, *this);
    // Only a dialog that failed to open is deleted here; one that opened outlives this call, and
    // no pointer to it is kept.
    if (!dlg->IsCreated())
        delete dlg;
    return 1;
}

// Each group's codes include the constructor's default for its type (27, 34, 39 and 54). When
// adding a code, raise count too; slots past it keep 32767.
std::vector<SUnitChoiceGroup> CBaseUnits::StandardGroups()
{
    std::vector<SUnitChoiceGroup> g(4);
    g[0].type = &GasAmountAdsorbed_T::Instance();
    g[0].firstControlId = 600;
    g[0].count = 3;
    g[0].codes[0] = 28, g[0].codes[1] = 26, g[0].codes[2] = 27;
    g[1].type = &GasPressure_T::Instance();
    g[1].firstControlId = 630;
    g[1].count = 3;
    g[1].codes[0] = 32, g[1].codes[1] = 33, g[1].codes[2] = 34;
    g[2].type = &GasPressureSym_T::Instance();
    g[2].firstControlId = 640;
    g[2].count = 2;
    g[2].codes[0] = 38, g[2].codes[1] = 39;
    g[3].type = &AbsTemp_T::Instance();
    g[3].firstControlId = 650;
    g[3].count = 2;
    g[3].codes[0] = 54, g[3].codes[1] = 53;
    return g;
}

// --- CTieUnits7310Chemi ---------------------------------------------------------------

CTieUnits7310Chemi::CTieUnits7310Chemi()
{
    // Brings AbsAnlTemp_T into line at once instead of waiting for the next change of AbsTemp_T.
    OnUnitChanged(AbsTemp_T::Instance(), GetBaseUnits().GetCurrentUnit(AbsTemp_T::Instance()));
}

// Tie could not do this, because Propagate copies the base's code as it is, while here 54 must
// become 57 and 53 become 56. Other codes leave AbsAnlTemp_T alone. SetCurrentUnit notifies again
// from within, and the type test ends that second round.
void CTieUnits7310Chemi::OnUnitChanged(CUnitsType type, uint16_t code)
{
    if (!type.IsSameType(AbsTemp_T::Instance()))
        return;
    if (code == 54)
        GetBaseUnits().SetCurrentUnit(AbsAnlTemp_T::Instance(), 57);
    else if (code == 53)
        GetBaseUnits().SetCurrentUnit(AbsAnlTemp_T::Instance(), 56);
}
