/*
 * Builds the dialogs that edit a sample's information and its sample-ID template. Many fields are
 * bound straight to the stored values, so the info and template objects must outlive the editors.
 * Both editors build their fields, attach them and then fill them, and HasControl lets one class
 * serve dialogs with different sets of controls. A new collected-data type is put to the file's
 * holders through the hub and rolled back when refused, while a picked method is applied to the
 * parent sample. The NewSampleIDControl builders near the end are what SampleIDEditor uses for the
 * template's fields.
 */
#include "samples/SmpInfoEditorBase.h"

#include "files/filedialog/CMMDirSelectEditField.h"

#include "files/CFileManager.h"
#include "forms/CContainer.h"
#include "files/CComboAddBrowseCtrl.h"
#include "forms/CMMButtonField.h"
#include "forms/CMMEditField.h"
#include "forms/CMMStaticField.h"
#include "foundation/CUserMessage.h"
#include "platform/window/Navigation.h"
#include "samples/CMassFieldsSubEditor.h"
#include "samples/CSampleBase.h"
#include "samples/CSampleInformationBase.h"
#include "samples/CSampleSeqEditField.h"
#include "samples/NewSampleIDControl.h"

namespace {
constexpr uint32_t kOneLineStyle = 0x10020;
constexpr uint32_t kCommentStyle = 0x10040;
constexpr int kCommentLimit = 512;
constexpr int kCaptionLimit = 21;
constexpr int kTextStatusRefused = 1810;
constexpr int kTextDataWillBeLost = 1820;
constexpr int32_t kAskStatus = 4;
constexpr int32_t kSetStatus = 5;
constexpr uint16_t kStatusNoData = 8;
constexpr int32_t kListenerMode = 2;
constexpr uint16_t kStatusDataExpected = 4;

// A static text showing a prompt's caption as it stands.
class CPromptCaptionStatic : public CMMStaticField {
public:
    CPromptCaptionStatic(uint32_t controlId, const CStr* caption) : CMMStaticField(controlId), m_caption(caption) {}
    void UpdateControl() override
    {
        if (GetWnd())
            plat::Static::SetText(m_caption->Text());
    }

private:
    // Points at the caller's text, so a changed caption shows at the next UpdateControl; the text
    // must live as long as the field.
    const CStr* m_caption;
};

short* PromptOffFlag(CSampleInformationBase* info, int prompt)
{
    // The stored off flag is an unsigned 16-bit value; the check boxes bind a short.
    return reinterpret_cast<short*>(&info->PromptOffRef(prompt));
}

void ShowPromptLabel(plat::Window* dialog, uint32_t labelId, const CStr& caption)
{
    if (plat::Window* label = dialog->GetDlgItem(int(labelId)))
        label->SetText(caption.Text());
}
} // namespace

// ---- SmpInfoEditorBase ------------------------------------------------------

SmpInfoEditorBase::SmpInfoEditorBase(int templateId, CSampleInformationBase* info, CContainer* container)
    : CMMIEditor(templateId, container, info, info->GetHub(), info->GetFileSpec()),
      m_info(info),
      m_hubClient(info->GetHub()),
      m_acceptedDataType(info->GetCollectedDataType())
{
    // Without a window there are no controls to bind, so no fields are built and the editor stays
    // empty.
    if (!GetWnd())
        return;
    BuildFields();
    AttachFields();
    UpdateAllFields();
    for (uint32_t id : {504u, 503u})
        ShowControl(id, false);
    UpdatePrompts();
}

void SmpInfoEditorBase::OnCollectedDataTypeChanged()
{
    // The info must already hold the new type when this runs; m_acceptedDataType is the last one
    // that went through. If a change from 2 to 3 is refused, 2 is written back and the fields are
    // redrawn.
    const uint16_t type = m_info->GetCollectedDataType();
    if (type == m_acceptedDataType)
        return;
    if (ChangeCollectedDataType(type)) {
        m_acceptedDataType = type;
        return;
    }
    m_info->SetCollectedDataType(m_acceptedDataType);
    UpdateAllFields();
}

bool SmpInfoEditorBase::ChangeCollectedDataType(uint16_t type)
{
    Hub* hub = m_info->GetHub();
    // A registration that already exists under this key is kept, so repeated type changes do not
    // register the client twice. A null key skips the registration.
    const HubKey key = m_info->GetRootFileKey();
    // The editor asks as a listener of the file: the holders answer it, it answers none.
    if (hub && !key.IsNull() && !hub->IsRegistered(&m_hubClient, key))
        m_hubClient.Register(key.id, key.text, kListenerMode);
    CodeRequest status(0, kAskStatus);
    const int answer = hub ? hub->Ask(&m_hubClient, key, &status) : 0;
    // The question is skipped only when a holder answers with status 8. No hub, no answer or any
    // other status counts as data that could be lost, so the user decides.
    if (!(answer == 1 && status.m_value == kStatusNoData)) {
        CUserMessage ask;
        ask.AskYesNoById(kTextDataWillBeLost, this);
        if (!ask.IsYes())
            return false;
    }
    CodeRequest change(0, kSetStatus);
    // Type 0 asks the holders for status 8, any other type for status 4.
    change.SetCodes(type != 0 ? kStatusDataExpected : kStatusNoData, 0, nullptr);
    // Any answer but 1 counts as a refusal. The message is shown here, so the caller only has to
    // restore the old type.
    if (!hub || hub->Ask(&m_hubClient, key, &change) != 1) {
        CUserMessage().ErrorById(kTextStatusRefused, this);
        return false;
    }
    return true;
}

int SmpInfoEditorBase::OnMethodChanged(zEvent*)
{
    CFileSpec method;
    // With no picker or no file chosen nothing changes, yet the event still gets the same answer
    // of 1.
    if (!m_methodPicker || !m_methodPicker->GetSelectedFile(method, false))
        return 1;
    auto* sample = dynamic_cast<CSampleBase*>(m_info->GetParent());
    // A new method can alter prompts and values alike, so the labels, the container's views and
    // this editor's own fields are all refreshed. A parent that is no CSampleBase ends in the
    // error branch, just like a method that could not be applied.
    if (sample && sample->ApplyMethod(method, true)) {
        UpdatePrompts();
        if (m_container)
            m_container->UpdateAllViews();
        UpdateAllFields();
    } else {
        CUserMessage().FileErrorForSpec(m_info->GetFileError(), method);
    }
    return 1;
}

SmpInfoEditorBase::~SmpInfoEditorBase() = default;

// The builders ask this before they bind a control that only some dialogs have; without a window
// the answer is false.
bool SmpInfoEditorBase::HasControl(uint32_t id)
{
    return GetWnd() && GetWnd()->GetDlgItem(int(id)) != nullptr;
}

void SmpInfoEditorBase::BuildFields()
{
    if (HasControl(1169)) {
        // Methods of the sample's own kind, under the default method of its document type.
        CCoordSubset* document = m_info->GetParent();
        const uint16_t documentType = document ? document->GetSubsetId() : 0;
        CFileManager* manager = CFileManager::GetApp();
        // The document type comes from the parent but the type name from the info's own subset ID;
        // without a file manager the name stays empty.
        const CStr typeName = manager ? manager->GetTypeName(m_info->GetSubsetId()) : CStr();
        m_methodPicker = m_info->AddMethodCombo(this, 1169, documentType, typeName);
        m_methodPicker->SubscribeSelChange(this, &SmpInfoEditorBase::OnMethodChanged, 1169);
    }
    struct DescriptionField {
        uint32_t control;
        int index;
        int limit;
        uint32_t label;
    };
    // Descriptions 1 to 3 are bound without a check, so each dialog used here is expected to have
    // their controls; only the fourth is optional.
    for (const DescriptionField& d : {DescriptionField{1012, 1, 51, 1000}, DescriptionField{1043, 2, 41, 1031},
                                      DescriptionField{1066, 3, 41, 1056}, DescriptionField{1222, 4, 41, 1224}}) {
        if (d.index == 4 && !HasControl(1222))
            continue;
        AddField(new CMMTextEditField(d.control, &m_info->DescriptionRef(d.index), d.limit, kOneLineStyle, d.label, 0));
    }
    m_massEditor = new CMassFieldsSubEditor(this, &m_info->GetSampleMass(), 241, 1126, 244, 247, 250, 251);
    if (HasControl(1117))
        AddField(new CMMTextEditField(1117, &m_info->CommentRef(), kCommentLimit, kCommentStyle, 0, 0));
}

void SmpInfoEditorBase::UpdatePrompts()
{
    if (!GetWnd())
        return;
    // Prompt 1 gets its caption but no off check, so it is never hidden here.
    ShowPromptLabel(this, 1000, m_info->GetPrompt(1));
    struct PromptControls {
        int prompt;
        uint32_t label;
        uint32_t edit;
    };
    for (const PromptControls& p : {PromptControls{2, 1031, 1043}, PromptControls{3, 1056, 1066},
                                    PromptControls{4, 1224, 1222}}) {
        if (p.prompt == 4 && !HasControl(1222))
            continue;
        ShowPromptLabel(this, p.label, m_info->GetPrompt(p.prompt));
        // Label and edit field go together: a set off flag hides both, and clearing it shows both
        // at the next call.
        const bool on = m_info->IsPromptOff(p.prompt) == 0;
        for (uint32_t id : {p.label, p.edit})
            if (plat::Window* w = GetDlgItem(int(id)))
                w->Show(on);
    }
}

// ---- SampleIDEditor ---------------------------------------------------------

SampleIDEditor::SampleIDEditor(int templateId, NewSampleIDControl* idTemplate, CSampleInformationBase* info,
                               CContainer* container)
    : CMMIEditor(templateId, container, info, info->GetHub(), info->GetFileSpec()), m_idTemplate(idTemplate),
      m_info(info)
{
    // Done before the window check, so the work text matches the current counter and template even
    // when no dialog was created.
    m_idTemplate->GetWorkText() = m_idTemplate->FormatSampleId();
    if (!GetWnd())
        return;
    BuildFields();
    AttachFields();
    UpdateAllFields();
}

bool SampleIDEditor::HasControl(uint32_t id)
{
    return GetWnd() && GetWnd()->GetDlgItem(int(id)) != nullptr;
}

void SampleIDEditor::BuildFields()
{
    // Control 2401 marks the dialog with the full template settings, where AddTemplateFields also
    // takes care of 1165. Other dialogs get the ID example and, if present, the file-name
    // template.
    if (HasControl(2401)) {
        m_idTemplate->AddTemplateFields(this);
    } else {
        m_idTemplate->AddSequenceField(this, 1164);
        if (HasControl(1165))
            m_idTemplate->AddFileNameTemplateField(this, 1165);
    }
    AddField(new CMMTextEditField(1000, &m_info->PromptRef(1), kCaptionLimit, kOneLineStyle, 0, 0));
    AddField(new CMMTextEditField(1012, &m_info->DescriptionRef(1), 51, kOneLineStyle, 0, 0));
    // A dialog without the first off box ends here, so its remaining prompts and its comment are
    // not bound.
    if (!HasControl(1166))
        return;
    // Each prompt's caption and answer are usable only while its "off" box is clear.
    CMMCheckField* lastBox = nullptr;
    // Also records the new box in lastBox, which the fields of prompt 4 are tied to further down.
    auto promptBox = [&](uint32_t boxId, int prompt) {
        auto* box = new CMMCheckField(boxId, PromptOffFlag(m_info, prompt));
        AddField(box);
        lastBox = box;
        return box;
    };
    auto offWhile = [this](CMMCheckField* box, uint32_t controlId, CStr* text, int limit) {
        auto* field = new CMMTextEditField(controlId, text, limit, kOneLineStyle, 0, 0);
        AddField(field);
        box->DisableWhenChecked(field, true);
    };
    CMMCheckField* box2 = promptBox(1166, 2);
    offWhile(box2, 1031, &m_info->PromptRef(2), kCaptionLimit);
    offWhile(box2, 1043, &m_info->DescriptionRef(2), 41);
    CMMCheckField* box3 = promptBox(1167, 3);
    offWhile(box3, 1056, &m_info->PromptRef(3), kCaptionLimit);
    offWhile(box3, 1066, &m_info->DescriptionRef(3), 41);
    // Has to come before the two fields below, because they hang on the box that was added last.
    if (HasControl(1168))
        promptBox(1168, 4);
    if (HasControl(1224))
        offWhile(lastBox, 1224, &m_info->PromptRef(4), kCaptionLimit);
    if (HasControl(1222))
        offWhile(lastBox, 1222, &m_info->DescriptionRef(4), 41);
    if (HasControl(1117))
        AddField(new CMMTextEditField(1117, &m_info->CommentRef(), kCommentLimit, kCommentStyle, 0, 0));
}

// ---- NewSampleIDControl field builders ----------------------------------------

CMMField* NewSampleIDControl::AddSequenceField(CMMBaseView* editor, uint32_t controlId)
{
    // Refreshes the example text first, so the new field starts from the current counter and
    // template.
    m_workText = FormatSampleId();
    auto* field = new CSampleSeqEditField(controlId, this);
    editor->AddField(field);
    return field;
}

CMMField* NewSampleIDControl::AddFileNameTemplateField(CMMBaseView* editor, uint32_t controlId)
{
    auto* field = new CFileNameTemplateEditField(controlId, &m_fileNameTemplate);
    editor->AddField(field);
    return field;
}

void NewSampleIDControl::AddTemplateFields(CMMBaseView* editor)
{
    CMMField* sequence = AddSequenceField(editor, 1164);
    // The check box wants a short pointer. C++ allows an unsigned value to be accessed through its
    // signed counterpart, so the box works on the stored flag itself and no copying back is
    // needed.
    auto* settingsBox = new CMMCheckField(2400, reinterpret_cast<short*>(&m_ownSettings));
    editor->AddField(settingsBox);
    auto* folder = new CMMDirSelectEditField(2401, &m_dataFolder);
    editor->AddField(folder);
    auto* sequenceBox = new CMMCheckField(2403, reinterpret_cast<short*>(&m_ownSequence));
    editor->AddField(sequenceBox);
    // The boxes form a chain: 2400 governs the folder and box 2403, and 2403 in turn governs the
    // ID field. The order of the calls above matters only in that each field must exist before it
    // is tied to a box.
    settingsBox->EnableWhenChecked(folder, true);
    settingsBox->EnableWhenChecked(sequenceBox, true);
    sequenceBox->EnableWhenChecked(sequence, true);
    // An editor without a window gets the field too; with a window it is added only if the dialog
    // has the control.
    if (plat::Window* w = editor->GetWnd(); !w || w->GetDlgItem(1165))
        AddFileNameTemplateField(editor, 1165);
}

// ---- AddPromptCaptionFields ---------------------------------------------------

void AddPromptCaptionFields(CSampleInformationBase* info, CSubEditor* subEditor)
{
    plat::Window* dialog = subEditor->GetView() ? subEditor->GetView()->GetWnd() : nullptr;
    // A sub-editor without a view, or whose view has no window, gets no caption fields.
    if (!dialog)
        return;
    for (const auto& [controlId, prompt] : {std::pair<uint32_t, int>{1000, 1}, std::pair<uint32_t, int>{1031, 2}}) {
        plat::Window* control = dialog->GetDlgItem(int(controlId));
        if (!control)
            continue;
        // The window class of the control decides: an edit control lets the user change the stored
        // caption, a static one only displays it, and any other kind is left alone.
        const std::string kind = plat::WindowClassName(*control);
        if (kind == "Edit")
            subEditor->AddField(
                new CMMTextEditField(controlId, &info->PromptRef(prompt), kCaptionLimit, kOneLineStyle, 0, 0));
        else if (kind == "Static")
            subEditor->AddField(new CPromptCaptionStatic(controlId, &info->PromptRef(prompt)));
    }
}
