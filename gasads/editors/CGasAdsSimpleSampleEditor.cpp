/*
 * Builds the one-page sample and method forms and registers the functions that open them. Build
 * adds the sub-editors and buttons, attaches and fills them, then asks the hub for the lock status
 * and registers for the conditions' key. From then on OnDataNotify turns a write of the conditions
 * into a posted message, and OnMessage refreshes the page when it arrives. Choosing a method
 * applies its file to the document and refreshes the views and captions.
 */
#include "gasads/editors/CGasAdsSimpleSampleEditor.h"

#include "files/CFileManager.h"
#include "files/CFileSubsystem.h"
#include "files/CComboAddBrowseCtrl.h"
#include "forms/CContainer.h"
#include "forms/CMMButtonField.h"
#include "forms/CMMStaticField.h"
#include "foundation/CUserMessage.h"
#include "gasads/conditions/CDegasCond.h"
#include "gasads/conditions/CGasAdsAnalysisCond.h"
#include "gasads/editors/CGasAdsAnalysisCondEditor.h"
#include "gasads/editors/CGasAdsReportOptEditor.h"
#include "gasads/documents/CGasAdsSample.h"
#include "gasads/documents/CGasAdsSmpInfo.h"
#include "gasads/editors/CGasAdsSmpInfoEditor.h"
#include "gasads/documents/CSampleTube.h"
#include "gasads/editors/CSampleTubeEditor.h"
#include "platform/window/Window.h"
#include "adsorptives/CNoviceAdsDataSubEditor.h"
#include "samples/NewSampleIDControl.h"

namespace simple_forms_cpp {
// A holder that is told (listeners of mode 2 are not).
constexpr int32_t kSimpleFormHolderMode = 1;
constexpr int kSimpleFormUnknownFileError = 1002;
constexpr uint32_t kReportPageText = 1;
} // namespace simple_forms_cpp
using namespace simple_forms_cpp;

CGasAdsSimpleSampleEditor::CGasAdsSimpleSampleEditor(int formId, CGasAdsSample& document, CContainer* container)
    : CGasAdsSimpleSampleEditor(formId, document, container, nullptr)
{
}

// Both m_document and m_sample refer to the same object, once as its base class and once as the
// gas-adsorption sample.
CGasAdsSimpleSampleEditor::CGasAdsSimpleSampleEditor(int formId, CGasAdsSample& document, CContainer* container,
                                                     NewSampleIDControl* idTemplate)
    : CMMIEditor(formId, container, &document, document.GetHub(), document.GetFileSpec()), m_document(document),
      m_sample(document)
{
    // Without a window nothing is built: the sub-editor and combo pointers stay null and the
    // conditions key is never registered.
    if (GetWnd())
        Build(idTemplate);
}

CGasAdsSimpleSampleEditor::~CGasAdsSimpleSampleEditor() = default;

void CGasAdsSimpleSampleEditor::Build(NewSampleIDControl* idTemplate)
{
    CGasAdsSmpInfo* info = m_sample.GetInfo();
    if (!info)
        return;
    auto has = [this](uint32_t id) { return GetDlgItem(int(id)) != nullptr; };
    m_pInfoSubEditor = info->BuildInfoSubEditor(this);
    if (has(MethodChooser)) {
        CFileManager* manager = CFileManager::GetApp();
        // The type name is taken from the root file's attribute 0 if there is one, otherwise from
        // the file manager's name for the subset.
        CStr typeName = m_document.GetRootFile() ? m_document.GetRootFile()->GetAttributeText(0) : CStr();
        if (typeName.IsEmpty() && manager)
            typeName = manager->GetTypeName(m_document.GetSubsetId());
        m_pMethodCombo = info->AddMethodCombo(this, MethodChooser, m_document.GetSubsetId(), typeName);
        m_pMethodCombo->SubscribeSelChange(this, &CGasAdsSimpleSampleEditor::OnMethodChosen, MethodChooser);
    }
    CSampleTube* tube = m_sample.GetSampleTube();
    // The tube must exist and the option must be set. If either is missing, the list and its label
    // are hidden together so that no caption stands alone.
    if (tube && m_document.GetSubsetOptions().GetOption(TubeOption) != 0) {
        CreateNoviceSampleTubeEditor(this, tube, TubeList);
    } else {
        ShowControl(TubeList, false);
        ShowControl(TubeLabel, false);
    }
    CFileSubsystem* files = CFileSubsystem::Get();
    CDegasCond* degas = m_sample.GetDegasConditions();
    // A missing file subsystem counts as a setting that is off, so the degas controls are hidden
    // then as well.
    if (degas && files && files->GetShowDegasConditions()) {
        CreateNoviceDegasCondEditor(degas, this, DegasList, 0);
    } else {
        ShowControl(DegasList, false);
        ShowControl(DegasLabel, false);
    }
    CGasAdsAnalysisCond* conditions = m_sample.GetAnalysisConditions();
    if (conditions)
        new CAnlCondNoviceSubEditor(this, conditions, ConditionsList); // the view owns its parts
    if (has(AdsorptiveList) && m_sample.GetAdsorptive())
        CreateNoviceAdsDataSubEditor(this, m_sample.GetAdsorptive(), AdsorptiveList);
    if (m_sample.GetReportOptions())
        CreateNoviceReportsSubEditor(m_sample.GetReportOptions(), this, ReportsList);
    auto* comment = new CMMButtonField(CommentButton);
    AddField(comment);
    comment->SubscribeClick(this, &CGasAdsSimpleSampleEditor::OnLogComment, CommentButton);
    auto* settings = new CMMButtonField(SettingsButton);
    AddField(settings);
    // The settings button is registered for locking because it overwrites the sample's settings;
    // the comment button is not registered.
    AddLockableField(settings, SettingsLockMask);
    settings->SubscribeClick(this, &CGasAdsSimpleSampleEditor::OnTakeSettings, SettingsButton);
    if (idTemplate)
        idTemplate->AddTemplateFields(this);
    AttachFields();
    UpdateAllFields();
    if (Hub* hub = Binding().GetHub()) {
        CodeRequest status(0, CBaseRequest::CodeStatusQuery);
        // Just vote 1 carries a status that is used here. Any other vote leaves m_lockMask at 0
        // and the page as it was built.
        if (hub->Ask(&Binding(), GetHubKey(), &status) == 1) {
            m_lockMask = status.m_value;
            ApplyLockMask(uint16_t(m_lockMask), true);
        }
        // Writes of the conditions by the file's other holders reach the page.
        if (conditions && !conditions->GetOwnKey().IsNull())
            m_condKey = Binding().Register(conditions->GetOwnKey().id, conditions->GetOwnKey().text,
                                           kSimpleFormHolderMode);
    }
}

void CGasAdsSimpleSampleEditor::OnDataNotify(const HubKey& key, intptr_t argument)
{
    // The hub passes the request as an integer argument, so it is cast back to a pointer and
    // tested for null before use.
    auto* request = reinterpret_cast<CBaseRequest*>(argument);
    if (request && !m_condKey.IsNull() && key == m_condKey) {
        // Posting puts the refresh in the message queue instead of running it inside the sender's
        // notification. The page's own address goes along so that OnMessage can recognise it.
        // Other codes on this key are dropped, and none of them reach the base class.
        if (request->m_code == PartWrittenCode)
            Post(RefreshMessage, 0, reinterpret_cast<intptr_t>(this));
        return;
    }
    // The carrier is checked before the cast, since only a request of that carrier may be treated
    // as a CodeRequest. The new mask is stored, and the base class still receives the
    // notification.
    if (request && key == m_key && request->m_carrier == CBaseRequest::CarrierCode &&
        request->m_code == StatusChangedCode)
        m_lockMask = static_cast<CodeRequest*>(request)->m_value;
    CMMIEditor::OnDataNotify(key, argument);
}

intptr_t CGasAdsSimpleSampleEditor::OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam)
{
    // A refresh message that names another page does not match and goes on to the base class.
    if (msg == RefreshMessage && lParam == reinterpret_cast<intptr_t>(this)) {
        UpdateAllFields();
        return 1;
    }
    return CMMIEditor::OnMessage(msg, wParam, lParam);
}

int CGasAdsSimpleSampleEditor::OnLogComment(zEvent*)
{
    AddLogCommentFromPage(m_document.GetSampleLog(), *this);
    return 1;
}

int CGasAdsSimpleSampleEditor::OnTakeSettings(zEvent*)
{
    TakeSettingsFromSampleFile(m_document, *this, m_document);
    return 1;
}

int CGasAdsSimpleSampleEditor::OnMethodChosen(zEvent*)
{
    CFileSpec method;
    // No combo, no selection or an empty file name ends the handler with the document untouched.
    if (!m_pMethodCombo || !m_pMethodCombo->GetSelectedFile(method, false) || method.IsEmpty())
        return 1;
    if (!m_document.ApplyMethod(method, true)) {
        const int code = m_document.GetFileError();
        // If the document reports code 0 for a failed method, 1002 is shown so that the message
        // still has an error code.
        CUserMessage().FileErrorForSpec(code ? code : kSimpleFormUnknownFileError, method);
        return 1;
    }
    // The container refreshes its other views too, as the method may have changed data they show.
    // A page without a container refreshes just itself.
    if (CContainer* container = GetContainer())
        container->UpdateAllViews();
    else
        UpdateAllFields();
    // The prompts are read after the method has been applied, so they are the new ones: prompt 1
    // goes to caption 1000 and prompt 2 to caption 1031.
    if (CGasAdsSmpInfo* info = m_sample.GetInfo()) {
        for (const auto& [control, prompt] : {std::pair<uint32_t, int>{FirstCaption, 1}, {SecondCaption, 2}})
            if (plat::Window* caption = GetDlgItem(int(control)))
                caption->SetText(info->GetPrompt(prompt).Text());
    }
    SetModified(true);
    return 1;
}

CGasAdsSimpleMethodEditor::CGasAdsSimpleMethodEditor(CGasAdsMethod& method, CContainer* container)
    : CGasAdsSimpleSampleEditor(MethodFormId, method, container, &method.GetIdTemplate())
{
}

// Must run before a document is asked to open one of these forms. Both registered functions return
// 1 when a page was opened and 0 when it was not.
void InstallGasAdsSampleEditors()
{
    CGasAdsSample::SetFormOpener([](CGasAdsSample& document, int formId, void* frame) -> uint16_t {
        auto* container = static_cast<CContainer*>(frame);
        // The frame owns its pages.
        if (formId == CGasAdsSimpleMethodEditor::MethodFormId) {
            // The method form needs a real method object, because it uses the method's ID
            // template. A plain sample with this form id opens nothing.
            auto* method = dynamic_cast<CGasAdsMethod*>(&document);
            if (!method)
                return 0;
            new CGasAdsSimpleMethodEditor(*method, container);
        } else if (formId == CGasAdsSample::ReportPageForm) {
            if (!MeasureDialogTemplate(formId).ok)
                return 0;
            auto* page = new CMMIEditor(formId, container, &document, document.GetHub(), document.GetFileSpec());
            page->AddField(new CMMStaticField(kReportPageText));
            page->AttachFields();
        } else {
            // Any other form id gets the simple sample form, so a new special form needs its own
            // branch above.
            new CGasAdsSimpleSampleEditor(formId, document, container);
        }
        return 1;
    });
    CGasAdsSample::SetInformationEditor([](CGasAdsSample& document, int formId, void* frame) -> uint16_t {
        CGasAdsSmpInfo* info = document.GetInfo();
        if (!info)
            return 0;
        auto* container = static_cast<CContainer*>(frame);
        // The defaults form belongs to methods. For a plain sample it returns 0 and does not fall
        // back to the ordinary information page.
        if (formId == CGasAdsSample::DefaultInformationForm) {
            auto* method = dynamic_cast<CGasAdsMethod*>(&document);
            return method && info->EditDefaults(container, method, &method->GetIdTemplate()) ? 1 : 0;
        }
        return info->OpenInfoEditor(container, &document) ? 1 : 0;
    });
}
