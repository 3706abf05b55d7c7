/*
 * Stores one named number with its flag, and lays out the fields for three of them in a sample
 * view. AddFields picks the layout from the controls the view has; both layouts hand the fields
 * pointers to the items' own members, so the list must stay in place while the fields use it. In
 * the display layout ShowUserParameters then writes the names and hides the rows not in use.
 */
#include "samples/CUserParameter.h"

#include "forms/CMMBaseView.h"
#include "forms/CMMButtonField.h"
#include "forms/CMMEditField.h"
#include "forms/CMMNumericEditField.h"
#include "forms/CMMStaticField.h"
#include "foundation/BinaryIO.h"
#include "foundation/Format.h"
#include "foundation/NMeta.h"
#include "platform/window/Window.h"

namespace {
constexpr int kTextParameterName = 1677;
constexpr int kTextUserParameter = 3439;

// A null view or one without a window counts as lacking the control, so AddFields returns null for
// it.
bool ViewHasControl(CMMBaseView* view, uint32_t id)
{
    plat::Window* w = view ? view->GetWnd() : nullptr;
    return w && w->GetDlgItem(int(id));
}
} // namespace

CUserParameter::CUserParameter() { SetDefaults(); }

CUserParameter::CUserParameter(const CUserParameter& other)
    : CDataContainer(other), m_name(other.m_name), m_value(other.m_value), m_flag(other.m_flag)
{
}

CUserParameter& CUserParameter::operator=(const CUserParameter& other)
{
    CDataContainer::operator=(other);
    m_name = other.m_name;
    m_value = other.m_value;
    m_flag = other.m_flag;
    return *this;
}

void CUserParameter::SetDefaults()
{
    m_name = CStr(kTextParameterName);
    m_value = 0;
    m_flag = 1;
}

bool CUserParameter::ReadBody(std::istream& in)
{
    // Only the name's form depends on the stored version, which must therefore be known before the
    // body is read.
    if (GetStoredVersion() < 2)
        m_name.ReadNarrow(in, NameLimit);
    else
        m_name.Read(in);
    m_value = NBinary::GetDouble(in);
    m_flag = NBinary::Get<int16_t>(in);
    return bool(in);
}

bool CUserParameter::WriteBody(std::ostream& out) const
{
    m_name.Write(out);
    NBinary::PutDouble(out, m_value);
    NBinary::Put<int16_t>(out, m_flag);
    return bool(out);
}

void CUserParameter::RegisterMeta()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    using namespace NMeta;
    RegisterMetaType<CUserParameter>(
        LabelFunctionFromTextId(kTextUserParameter),
        {MakeMemberEntry(StringVisit(), LabelFunctionFromTextId(3450), OffsetOf<CUserParameter, CStr>(&CUserParameter::m_name)),
         MakeMemberEntry(NumberVisit<double>(6), LabelFunctionFromTextId(3451),
                         OffsetOf<CUserParameter, double>(&CUserParameter::m_value)),
         MakeMemberEntry(BoolVisit<int16_t>(), LabelFunctionFromTextId(3452),
                         OffsetOf<CUserParameter, int16_t>(&CUserParameter::m_flag))});
}

// --- CUserParameterList --------------------------------------------------------------

CUserParameterList::CUserParameterList() { SetSize(3); }

void CUserParameterList::SetDefaults()
{
    for (uint16_t i = 0; i < GetCount(); ++i) {
        CUserParameter& p = m_items[i];
        p.SetDefaults();
        // The item was reset just above, so the number is added to the plain default name; a
        // second call gives "<name> 1" again, not "<name> 1 1".
        p.m_name = CStr(wformat(CStr(u"%s %d")) % p.m_name % int(i + 1));
    }
}

CSubEditor* CUserParameterList::AddFields(CMMBaseView* view)
{
    if (!ViewHasControl(view, FirstNameId))
        return nullptr;
    if (ViewHasControl(view, FirstFlagId))
        return AddEditFields(view);
    return AddDisplayFields(view);
}

CSubEditor* CUserParameterList::AddEditFields(CMMBaseView* view)
{
    auto* editor = new CSubEditor(view);
    // Row k uses the k-th id of each range: k = 2 gives flag 2191, name 2185 and value 2188. The
    // ranges adjoin, so a fourth row's name would take 2187, the first value id.
    for (int k = 1; k <= 3; ++k) {
        CUserParameter& p = Parameter(k);
        auto* flag = new CMMCheckField(FirstFlagId + k - 1, &p.m_flag);
        auto* name = new CMMTextEditField(FirstNameId + k - 1, &p.m_name, CUserParameter::NameLimit);
        auto* value = new CMMNumericEditField<double>(FirstValueId + k - 1, &p.m_value, 9, 3);
        value->SetRange(-1000.0, 1000.0);
        editor->AddField(flag);
        editor->AddField(name);
        editor->AddField(value);
        // The flag is 1 while the parameter is not in use, so a checked box disables its name and
        // value.
        flag->DisableWhenChecked(name);
        flag->DisableWhenChecked(value);
    }
    return editor;
}

CSubEditor* CUserParameterList::AddDisplayFields(CMMBaseView* view)
{
    auto* editor = new CSubEditor(view);
    for (int k = 1; k <= 3; ++k) {
        CUserParameter& p = Parameter(k);
        editor->AddField(new CMMStaticField(FirstNameId + k - 1));
        auto* value = new CMMNumericEditField<double>(FirstValueId + k - 1, &p.m_value, 9, 3);
        value->SetRange(-1000.0, 1000.0);
        editor->AddField(value);
    }
    // The static name fields got no text above; ShowUserParameters fills them through the view,
    // once the fields are attached.
    view->AttachFields();
    ShowUserParameters(view);
    return editor;
}

void CUserParameterList::ShowUserParameters(CMMBaseView* view)
{
    bool anyShown = false;
    for (int k = 1; k <= 3; ++k) {
        const uint32_t nameId = FirstNameId + k - 1;
        if (!ViewHasControl(view, nameId))
            continue;
        CUserParameter& p = Parameter(k);
        // Without a field for the name, the text goes straight to the control; ViewHasControl has
        // already shown that the window exists.
        if (CMMField* f = view->FindField(nameId))
            f->SetText(p.m_name);
        else if (plat::Window* w = view->GetWnd()->GetDlgItem(int(nameId)))
            w->SetText(p.m_name.Text());
        // Flags 1, 0, 1 leave only the second row visible, and control 2193 with it; 1, 1, 1 hides
        // them all.
        const bool shown = p.m_flag == 0;
        anyShown = anyShown || shown;
        view->ShowControl(nameId, shown);
        view->ShowControl(FirstValueId + k - 1, shown);
    }
    view->ShowControl(NoneShownId, anyShown);
}
