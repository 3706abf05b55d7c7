// The form fields of the script-declared controls and their handlers.

#include "userreports/CUDRControl.h"

#include "files/CFileSelector.h"
#include "files/CFileSelectorInfo.h"
#include "files/CFileSubsystem.h"
#include "files/FileSelectorSettings.h"
#include "files/filedialog/ProgramFileDialogs.h"
#include "forms/CMMButtonField.h"
#include "forms/CMMEditField.h"
#include "forms/CMMFormDialog.h"
#include "forms/CMMListBoxBase.h"
#include "forms/CMMNumericEditField.h"
#include "forms/CMMStaticField.h"
#include "numeric/CDFTModel.h"
#include "numeric/DFTModelChoiceEdit.h"
#include "userreports/CUDRControlSet.h"

namespace udr_control_cpp {
constexpr int kControlTextLimit = 200;
constexpr uint32_t kControlPlainEdit = 0x10020;
constexpr int kNumericWidth = 7, kNumericDecimals = 3;
constexpr int kSubDialogTemplate = 1354;
constexpr int kTextChooseSample = 1613;
constexpr int kDataFolderKind = 1;

// A check box bound to a one-byte truth value.
class CUDRCheckField : public CMMCheckField {
public:
    CUDRCheckField(uint32_t controlId, bool* checked)
        : CMMCheckField(controlId, &m_shown), m_checked(checked), m_shown(*checked ? 1 : 0)
    {
    }
    int CommitChange() override
    {
        const int result = CMMCheckField::CommitChange();
        *m_checked = m_shown != 0;
        return result;
    }
    void UpdateControl() override
    {
        m_shown = *m_checked ? 1 : 0;
        CMMCheckField::UpdateControl();
    }

private:
    bool* m_checked;
    short m_shown;
};

CMMBaseView* ViewOf(CUDRControl& control) { return control.GetOwner().view; }

template <class Field>
Field* Add(CUDRControl& control, Field* field)
{
    if (CMMBaseView* view = ViewOf(control))
        view->AddField(field);
    return field;
}

// The instrument family groups of the sample choosers' subtypes (the
// groups of the file manager's family list).
constexpr int kChemisorptionGroup = 1, kPhysisorptionGroup = 2, kFourthGroup = 4, kPorosimetryGroup = 5;

int FamilyGroupOfSubtype(const CStr& subtype)
{
    if (subtype.Text() == u"physisorption")
        return kPhysisorptionGroup;
    if (subtype.Text() == u"mercury")
        return kPorosimetryGroup;
    return 0;
}

// A chooser of a physisorption or mercury sample offers only the samples
// of that family: the selector leaves out the families of every group it
// is told of, so it is told of all the others.
void OfferOnlyFamilyOf(CFileSelector& selector, const CStr& subtype)
{
    const int group = FamilyGroupOfSubtype(subtype);
    if (group == 0)
        return;
    if (group != kChemisorptionGroup)
        selector.AcceptFamilyGroup1();
    if (group != kPhysisorptionGroup)
        selector.AcceptFamilyGroup2();
    if (group != kFourthGroup)
        selector.AcceptFamilyGroup4();
    if (group != kPorosimetryGroup)
        selector.AcceptFamilyGroup5();
}

void MarkModifiedAndRefresh(CUDRControl& control)
{
    CUDRControlSet& set = control.GetOwner();
    if (set.view)
        set.view->SetModified(true);
    if (set.editor)
        set.editor->RefreshControls();
}
} // namespace udr_control_cpp
using namespace udr_control_cpp;

// ---- text, static, check box -----------------------------------------------------------

CMMField* CUDRTextField::CreateFields()
{
    return Add(*this, new CMMTextEditField(GetPrimaryId(), &value, kControlTextLimit, kControlPlainEdit, 0, 0));
}

CMMField* CUDRStaticField::CreateFields() { return Add(*this, new CMMStaticField(GetPrimaryId())); }

CMMField* CUDRCheckBoxField::CreateFields() { return Add(*this, new CUDRCheckField(GetPrimaryId(), &checked)); }

// ---- numeric -----------------------------------------------------------------------------

CMMField* CUDRNumericField::CreateFields()
{
    auto* field = new CMMNumericEditField<double>(GetPrimaryId(), &value, kNumericWidth, kNumericDecimals, labelId);
    field->SetRange(minimum, maximum);
    field->liveCommit = true;
    if (GetOwner().editor)
        field->SubscribeCommit(this, &CUDRNumericField::OnValueCommitted, GetPrimaryId());
    return Add(*this, field);
}

void CUDRNumericField::Refresh(CMMBaseView* view)
{
    if (auto* field = dynamic_cast<CMMEditField*>(view ? view->FindField(GetPrimaryId()) : nullptr))
        field->SetLabelText(label);
}

int CUDRNumericField::OnValueCommitted(zEvent*)
{
    if (GetOwner().editor)
        GetOwner().editor->RefreshControls();
    return 1;
}

// ---- file chooser ------------------------------------------------------------------------

CMMField* CUDRFileSelect::CreateFields()
{
    auto* button = Add(*this, new CMMButtonField(GetPrimaryId()));
    button->SetText(label);
    button->SubscribeClick(this, &CUDRFileSelect::OnBrowse, GetPrimaryId());
    Add(*this, new CMMStaticField(staticId))->SetText(GetDisplayText());
    return button;
}

void CUDRFileSelect::Refresh(CMMBaseView* view)
{
    if (CMMField* field = view ? view->FindField(staticId) : nullptr)
        field->SetText(GetDisplayText());
}

int CUDRFileSelect::OnBrowse(zEvent*)
{
    const CFileSpec chosen = BrowseForPictureFile(CFileSpec(value));
    if (chosen.GetFileName().IsEmpty())
        return 0;
    value = chosen.GetFullPath();
    if (CMMBaseView* view = ViewOf(*this)) {
        Refresh(view);
        view->SetModified(true);
    }
    if (GetOwner().editor)
        GetOwner().editor->RefreshControls();
    return 1;
}

// ---- list box ----------------------------------------------------------------------------

CMMField* CUDRListBox::CreateFields()
{
    auto* list = Add(*this, new CMMCheckListBoxField(GetPrimaryId()));
    list->SubscribeCheckToggled(this, &CUDRListBox::OnCheckToggled, GetPrimaryId());
    list->ResetContent();
    for (size_t i = 0; i < items.size(); ++i)
        list->AddItemWithData(items[i].text, uint32_t(i), items[i].checked);
    Add(*this, new CMMStaticField(labelId))->SetText(label);
    return list;
}

int CUDRListBox::OnCheckToggled(zEvent*)
{
    CMMBaseView* view = ViewOf(*this);
    auto* list = dynamic_cast<CMMCheckListBoxField*>(view ? view->FindField(GetPrimaryId()) : nullptr);
    if (!list)
        return 0;
    const int index = list->plat::CheckListBox::GetCurSel();
    if (index < 0 || size_t(index) >= items.size())
        return 0;
    items[size_t(index)].checked = list->IsItemChecked(index);
    return 1;
}

// ---- sub-dialog button -------------------------------------------------------------------

CMMField* CUDRSubDialog::CreateFields()
{
    auto* button = Add(*this, new CMMButtonField(GetPrimaryId()));
    CUDRControlSet& set = GetOwner();
    // The set the button opens: the job's additional set, found by its id.
    shownSet = set.additional && set.additional->GetSetId().Equals(controls) ? set.additional : nullptr;
    if (set.editor)
        parentWindow = set.editor->GetControlsParent();
    button->SubscribeClick(this, &CUDRSubDialog::OnClick, GetPrimaryId());
    return button;
}

void CUDRSubDialog::Refresh(CMMBaseView* view)
{
    if (CMMField* field = view ? view->FindField(GetPrimaryId()) : nullptr)
        field->SetText(label);
}

int CUDRSubDialog::OnClick(zEvent*)
{
    if (!shownSet || !parentWindow)
        return 0;
    const CUDRControlSet backup(*shownSet);
    {
        CMessageFormDlg dialog(static_cast<plat::Window*>(parentWindow), kSubDialogTemplate, false, CStr());
        shownSet->Attach(&dialog, nullptr);
        dialog.RunModal();
        if (dialog.IsCancelled())
            *shownSet = backup;
        shownSet->view = nullptr;
    }
    return 1;
}

// ---- sample chooser ----------------------------------------------------------------------

CMMField* CUDRSample::CreateFields()
{
    auto* button = Add(*this, new CMMButtonField(GetPrimaryId()));
    button->SetText(label);
    button->SubscribeClick(this, &CUDRSample::OnBrowse, GetPrimaryId());
    Add(*this, new CMMStaticField(staticId))->SetText(defaultDescription);
    return button;
}

void CUDRSample::Refresh(CMMBaseView* view)
{
    if (!view)
        return;
    if (CMMField* button = view->FindField(GetPrimaryId()))
        button->SetText(label);
    if (CMMField* description = view->FindField(staticId))
        description->SetText(defaultDescription);
}

int CUDRSample::OnBrowse(zEvent*)
{
    FileSelectorSettings settings = GetFileSelectorSettings(1);
    settings.LoadTitle(kTextChooseSample);
    settings.SetMustExist(true);
    CFileSpec initial(CFileSubsystem::GetDirectoryInfo(kDataFolderKind).folder);
    initial.SetFileName(CStr(u"*.SMP"));
    CFileSelector selector(settings, initial.GetFullPath(), nullptr, 0);
    OfferOnlyFamilyOf(selector, subtype);
    if (!selector.Run() || selector.SelectedFiles().empty())
        return 0;
    sampleFile = selector.SelectedFiles().front();
    MarkModifiedAndRefresh(*this);
    return 1;
}

// ---- DFT model chooser -------------------------------------------------------------------

CMMField* CUDRDFTModel::CreateFields()
{
    if (CMMBaseView* view = ViewOf(*this))
        modelEditor = model.CreateEditor(view, ids[0], ids[1], ids[2], ids[3], this, false, false);
    return nullptr;
}

void CUDRDFTModel::Refresh(CMMBaseView* view)
{
    if (!view || sampleId.IsEmpty() || !modelEditor)
        return;
    const CUDRControl* linked = GetOwner().FindControl(sampleId);
    if (!linked || linked->GetKind() != SampleKind)
        return;
    const auto* sample = static_cast<const CUDRSample*>(linked);
    modelEditor->SetFilter(1, sample->GetNumber("average temperature"), sample->GetText("analysis gas"));
}

void CUDRDFTModel::OnModelSpecChanged()
{
    pressures.clear();
    widths.clear();
    kernel.Free();
    rhoMin = 0;
    const CDFTModelList& list = CDFTModelList::Instance();
    const int found = list.Find(model);
    if (found >= 0 && list.GetAt(found).Valid) {
        const CDFTModelSpec& entry = list.GetAt(found);
        model.Set(entry.Category, entry.Type, entry.Geometry, entry.Temperature, entry.Gas, entry.Identifier);
        const CDFTModel file(entry.FilePath);
        if (!file.IsGood())
            return;
        rhoMin = file.RhoMin;
        pressures.assign(file.Pressures.GetData(), file.Pressures.GetData() + file.Pressures.GetCount());
        widths.assign(file.Widths.GetData(), file.Widths.GetData() + file.Widths.GetCount());
        kernel = file.Kernel;
    }
    MarkModifiedAndRefresh(*this);
}
