/*
 * Builds the default sample information page and handles its selector and two buttons. The
 * selector field is bound straight to the info's collected data type, so a click is judged after
 * the record has changed. The page therefore keeps the last accepted value beside the record, and
 * either moves it forward or writes it back. The other handlers pass the info or its log to shared
 * helpers.
 */
#include "gasads/editors/CGasAdsDefSmpInfoEditor.h"

#include "adsorptives/SampleSelectorRequest.h"
#include "services/COptionKeyNotify.h"
#include "forms/CMMButtonField.h"
#include "foundation/CUserMessage.h"
#include "foundation/Hub.h"
#include "gasads/documents/CGasAdsSmpInfo.h"
#include "samples/CMassFieldsSubEditor.h"
#include "samples/CSampleBase.h"
#include "samples/CSampleInformationBase.h"

bool CGasAdsDefSmpInfoEditor::RequestSelectorChange(CSampleInformationBase& info, uint16_t selector,
                                                    plat::Window* owner)
{
    return RequestCollectedDataSelectorChange(info, selector, owner);
}

CGasAdsDefSmpInfoEditor::CGasAdsDefSmpInfoEditor(int templateId, CGasAdsSmpInfo* info, NewSampleIDControl* idTemplate,
                                                 CContainer* container, CSampleBase* method, bool fixedSelector)
    : SampleIDEditor(templateId, idTemplate, info, container), m_pInfo(info), m_pMethod(method),
      m_tube(*this, info->GetTube())
{
    // This must come before the accepted value is read below, so that both start at 0.
    if (fixedSelector)
        m_pInfo->SetCollectedDataType(0);
    m_acceptedSelector = m_pInfo->GetCollectedDataType();
    // Without a window no fields are made and m_selector stays null, which is why
    // OnSelectorRequest tests it.
    if (!GetWnd())
        return;
    new CMassFieldsSubEditor(this, &m_pInfo->GetSampleMass()); // the view owns it
    m_tube.Build(*info);
    m_selector = new CMMRadioField(int(CGasAdsSmpInfoEditor::SelectorFirst), int(CGasAdsSmpInfoEditor::SelectorLast),
                                   &m_pInfo->CollectedDataTypeRef());
    AddField(m_selector);
    if (!fixedSelector) {
        AddLockableField(m_selector, SelectorLockMask);
        m_selector->SubscribeClick(this, &CGasAdsDefSmpInfoEditor::OnSelectorRequest,
                                   CGasAdsSmpInfoEditor::SelectorFirst);
    }
    auto* comment = new CMMButtonField(CGasAdsSmpInfoEditor::CommentButton);
    AddField(comment);
    comment->SubscribeClick(this, &CGasAdsDefSmpInfoEditor::OnLogComment, CGasAdsSmpInfoEditor::CommentButton);
    auto* settings = new CMMButtonField(CGasAdsSmpInfoEditor::SettingsButton);
    AddField(settings);
    AddLockableField(settings, SettingsLockMask);
    settings->SubscribeClick(this, &CGasAdsDefSmpInfoEditor::OnTakeSettings, CGasAdsSmpInfoEditor::SettingsButton);
    AttachFields();
    AddUserParameterFields(m_pInfo->GetUserParameters(), *this);
    // A fixed selector has neither lock nor click handler; with the user accounts switch it has
    // both but is still disabled here.
    if (fixedSelector || COptionKeyNotify::IsOptionSet(CGasAdsSmpInfoEditor::UserAccountsSwitch))
        m_selector->Enable(false);
}

CGasAdsDefSmpInfoEditor::~CGasAdsDefSmpInfoEditor() = default;

int CGasAdsDefSmpInfoEditor::OnSelectorRequest(zEvent*)
{
    const uint16_t selector = m_pInfo->GetCollectedDataType();
    // A click on the value already accepted asks nobody. With 0 accepted and 2 clicked, the record
    // reads 2 here: consent makes 2 the accepted value, refusal puts 0 back and redraws the
    // buttons.
    if (selector == m_acceptedSelector)
        return 1;
    if (RequestSelectorChange(*m_pInfo, selector, this)) {
        m_acceptedSelector = selector;
    } else {
        // A refused change keeps the value the file's holders know.
        m_pInfo->SetCollectedDataType(m_acceptedSelector);
        if (m_selector)
            m_selector->UpdateControl();
    }
    return 1;
}

int CGasAdsDefSmpInfoEditor::OnLogComment(zEvent*)
{
    AddLogCommentFromPage(m_pInfo->GetSampleLog(), *this);
    return 0;
}

int CGasAdsDefSmpInfoEditor::OnTakeSettings(zEvent*)
{
    // A page built without a method ignores the button.
    if (m_pMethod)
        TakeSettingsFromSampleFile(*m_pMethod, *this, *m_pInfo);
    return 1;
}
