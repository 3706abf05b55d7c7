/*
 * Builds the basic forms of a sample, a method and the defaults around one shared panel of fields.
 * The panel binds its fields directly to the document's parts and attaches them to the view; a
 * form that adds more fields afterwards has to attach again. The sample form also offers a method
 * to apply and follows the document's status through the hub, and the method form inherits both.
 * The defaults form has neither and only adds its sequence and file name template fields.
 */
#include "chemisorption/editors/CChemStatBasicEditors.h"

#include "adsorptives/DegasConditionsLink.h"
#include "chemisorption/conditions/CAnalysisConditions.h"
#include "chemisorption/editors/CAnalysisConditionsEditor.h"
#include "chemisorption/editors/CChemStatROEditor.h"
#include "chemisorption/reports/CChemStatReportOptions.h"
#include "chemisorption/documents/CChemStatSample.h"
#include "chemisorption/documents/CChemStatSampleInfo.h"
#include "chemisorption/editors/CChemStatSampleInfoEditor.h"
#include "chemisorption/ChemiOptionSets.h"
#include "files/CFileManager.h"
#include "files/CFileSubsystem.h"
#include "files/CComboAddBrowseCtrl.h"
#include "forms/CContainer.h"
#include "forms/CMMEditField.h"
#include "foundation/CUserMessage.h"
#include "platform/window/Window.h"
#include "samples/CMassFieldsSubEditor.h"
#include "samples/NewSampleIDControl.h"
#include "samples/SmpInfoEditorBase.h"

namespace basic_editors_cpp {
constexpr int kBasicAnswerLimit = 51;
constexpr uint32_t kDegasPicker = 10003, kDegasLabel = 10002, kConditionsPicker = 10005, kConditionsLabel = 10004,
                   kReportsPicker = 10009;

// The compact panel: the first two answers under their prompts, the mass,
// the metal-table, import and comment buttons, and the three selectors.
class CChemStatSamplePanel : public CSubEditor {
public:
    // The document must have its sample info, which is dereferenced at once. The answer fields
    // hold pointers to descriptions 1 and 2 in it, so edits go to the document's own data.
    CChemStatSamplePanel(CMMBaseView* view, CChemStatSample& document) : CSubEditor(view)
    {
        CChemStatSampleInfo& info = *document.GetInfo();
        AddField(new CMMTextEditField(1012, &info.DescriptionRef(1), kBasicAnswerLimit));
        AddField(new CMMTextEditField(1043, &info.DescriptionRef(2), kBasicAnswerLimit));
        AddPromptCaptionFields(&info, this);
        new CMassFieldsSubEditor(view, &info.GetSampleMass(), 241, 1126, 0, 0, 0, 0);
        new CChemStatSampleSubEditor(view, &info);
        CFileSubsystem* files = CFileSubsystem::Get();
        // The degas selector needs both the subset's option and the program-wide setting; without
        // a file subsystem the setting counts as off.
        const bool degas = document.GetSubsetOptions().GetOption(NChemiOption::DegasInSample) != 0 && files &&
                           files->GetShowDegasConditions() != 0;
        if (degas && document.GetDegasConditions())
            AddDegasConditionsPicker(document.GetDegasConditions(), view, kDegasPicker, kDegasLabel);
        new CChemStatNoviceReportsSubEditor(view, document.GetReportOptions(), kReportsPicker);
        new CNoviceAnalysisCondSubEditor(view, document.GetConditions(), kConditionsPicker, kConditionsLabel);
        // Attaches everything added to the view so far, including fields a form added before
        // building the panel.
        view->AttachFields();
        if (!degas) {
            view->ShowControl(kDegasPicker, false);
            view->ShowControl(kDegasLabel, false);
        }
    }
};
} // namespace basic_editors_cpp
using namespace basic_editors_cpp;

// Keeps the panel class private to this source while the sample, method and defaults forms share
// it.
CSubEditor* BuildChemStatSamplePanel(CMMBaseView* view, CChemStatSample& document)
{
    return new CChemStatSamplePanel(view, document);
}

// --- sample and method forms -----------------------------------------------------------

CChemStatBasicSampleEditor::CChemStatBasicSampleEditor(int templateId, CChemStatSample& document,
                                                       CContainer* container)
    : CMMIEditor(templateId, container, &document, document.GetHub(), document.GetFileSpec()),
      m_document(document)
{
    m_panel = BuildChemStatSamplePanel(this, document);
    // The method picker is optional: a template without its control leaves m_methodPicker null,
    // which OnMethodChosen checks for.
    if (GetDlgItem(int(MethodPickerId))) {
        CFileManager* manager = CFileManager::GetApp();
        const CStr typeName = manager ? manager->GetTypeName(document.GetInfo()->GetSubsetId()) : CStr();
        m_methodPicker = document.GetInfo()->AddMethodCombo(this, MethodPickerId, document.GetSubsetId(), typeName);
        // The panel attached its fields before this combo existed, so a second call is needed for
        // it.
        AttachFields();
        m_methodPicker->SubscribeSelChange(this, &CChemStatBasicSampleEditor::OnMethodChosen, MethodPickerId);
    }
    UpdateAllFields();
    AskStatus();
}

// Asks the hub for the document's current status and locks the fields to match. Only an answer of
// 1 counts; without a hub or with another result, the status and the fields stay as they were.
void CChemStatBasicSampleEditor::AskStatus()
{
    Hub* hub = Binding().GetHub();
    CodeRequest request(0, CBaseRequest::CodeStatusQuery);
    if (hub && hub->Ask(&Binding(), GetHubKey(), &request) == 1) {
        m_status = request.m_value;
        ApplyLockMask(m_status, true);
    }
}

// The argument carries a request pointer. Both the id and the text of the key must match this
// document, and the carrier is tested before the cast because only a code request holds m_value.
// The status is stored first, so the base handler, which gets every notification, already runs
// with the new one.
void CChemStatBasicSampleEditor::OnDataNotify(const HubKey& key, intptr_t argument)
{
    auto* request = reinterpret_cast<CBaseRequest*>(argument);
    if (request && key.id == m_key.id && key.text.Equals(m_key.text) &&
        request->m_carrier == CBaseRequest::CarrierCode && request->m_code == StatusChangedCode)
        m_status = static_cast<CodeRequest*>(request)->m_value;
    CMMIEditor::OnDataNotify(key, argument);
}

int CChemStatBasicSampleEditor::OnMethodChosen(zEvent*)
{
    CFileSpec method;
    // No picker, no selected file or an empty file name ends the call without touching the
    // document.
    if (!m_methodPicker || !m_methodPicker->GetSelectedFile(method, false) || method.IsEmpty())
        return 1;
    if (m_document.ApplyMethod(method, true)) {
        // Applying the method changed the document behind the controls, so they are reloaded from
        // it.
        UpdateAllFields();
        SetModified(true);
    } else {
        const int code = m_document.GetFileError();
        // A failure that left no error code is reported as 1002; any nonzero code is passed on
        // unchanged.
        CUserMessage().FileErrorForSpec(code ? code : 1002, method);
    }
    return 1;
}

// The base constructor has already attached and filled its own fields, so both steps are repeated
// for the template fields added here.
CChemStatBasicMethodEditor::CChemStatBasicMethodEditor(CChemStatSample& method, CContainer* container)
    : CChemStatBasicSampleEditor(TemplateId, method, container)
{
    method.GetIdTemplate().AddTemplateFields(this);
    AttachFields();
    UpdateAllFields();
}

// --- default form -----------------------------------------------------------------------

CChemStatBasicDefaultEditor::CChemStatBasicDefaultEditor(CChemStatSample& defaults, CContainer* container)
    : CMMIEditor(TemplateId, container, &defaults, defaults.GetHub(), defaults.GetFileSpec())
{
    // These two fields are added before the panel is built, so the panel's own AttachFields call
    // covers them and none is needed here.
    NewSampleIDControl& id = defaults.GetIdTemplate();
    id.AddSequenceField(this, 1164);
    id.AddFileNameTemplateField(this, 1165);
    m_panel = BuildChemStatSamplePanel(this, defaults);
    UpdateAllFields();
}
