/*
 * Runs the sample information page and supplies helpers that the simple form shares for copying
 * settings and adding log comments. CInfoTubeEditors handles the tube part: a list on the page and
 * a button that opens the full tube editor in a child frame. While that editor is open the list is
 * disabled, and its close event restores the list and the tube name. The page constructor adds and
 * attaches fields, applies locks, and last records whether the list is enabled.
 */
#include "gasads/editors/CGasAdsSmpInfoEditor.h"

#include "services/IMainFrame.h"
#include "services/COptionKeyNotify.h"
#include "files/CFileSelector.h"
#include "files/CFileSelectorInfo.h"
#include "files/CFileSubsystem.h"
#include "files/FileSelectorSettings.h"
#include "forms/CContainer.h"
#include "forms/CMMButtonField.h"
#include "foundation/CUserMessage.h"
#include "gasads/documents/CGasAdsSmpInfo.h"
#include "gasads/documents/CSampleTube.h"
#include "gasads/editors/CSampleTubeEditor.h"
#include "platform/window/Window.h"
#include "samples/CSampleBase.h"
#include "samples/CSampleLog.h"
#include "samples/CUserParameter.h"

namespace gas_info_editor_cpp {
constexpr int kGasInfoSettingsTitle = 1613;
constexpr int kGasInfoChooseLabel = 2429;
constexpr int kGasInfoSelectorKind = 3;
constexpr int kGasInfoSampleFolder = 1;
constexpr int kGasInfoUnknownFileError = 1002;

// One existing "*.SMP" file of the samples folder, of file types 1 and 2
// and of the instrument families of groups 1 and 5.
bool ChooseSettingsFile(CFileSpec& chosen, plat::Window* owner)
{
    FileSelectorSettings settings = GetFileSelectorSettings(kGasInfoSelectorKind);
    settings.LoadTitle(kGasInfoSettingsTitle);
    settings.LoadOkButtonLabel(kGasInfoChooseLabel);
    settings.SetMultiSelect(false);
    settings.SetMustExist(true);
    CFileSubsystem* files = CFileSubsystem::Get();
    CFileSelectorInfo* record = files ? files->FindDirectoryInfo(kGasInfoSampleFolder) : nullptr;
    CStr folder = record ? record->GetBrowseFolder() : CStr();
    if (!folder.IsEmpty() && folder.Text().back() != u'/')
        folder = folder + CStr(u"/");
    CFileSelector selector(settings, folder + CStr(u"*.SMP"), record, 0, CStr(), owner);
    selector.AddFileType(1);
    selector.AddFileType(2);
    selector.AcceptFamilyGroup1();
    selector.AcceptFamilyGroup5();
    if (!selector.Run() || selector.IsCancelled())
        return false;
    const CStr& file = selector.GetFirstSelectedFile();
    if (file.IsEmpty())
        return false;
    // The output is assigned only on this path, so a cancelled or empty selection leaves the
    // caller's file spec unchanged.
    chosen = CFileSpec(file);
    return true;
}

void RefreshFrame(CMMIEditor& page)
{
    if (CContainer* container = page.GetContainer())
        container->UpdateAllViews();
    else
        page.UpdateAllFields();
}
} // namespace gas_info_editor_cpp
using namespace gas_info_editor_cpp;

// Copies the settings of a chosen sample file into the owner. A cancelled choice changes nothing,
// and the page is marked modified only after a successful copy. The caller names the object whose
// file error is looked at first: the information page passes its info part, the simple form passes
// the document itself.
void TakeSettingsFromSampleFile(CSampleBase& owner, CMMIEditor& page, const CCoordSubset& errorSource)
{
    CFileSpec chosen;
    if (!ChooseSettingsFile(chosen, &page))
        return;
    if (owner.CopySettingsFrom(chosen, 0)) {
        RefreshFrame(page);
        page.SetModified(true);
        return;
    }
    int code = errorSource.GetFileError();
    if (code == 0)
        code = owner.GetFileError();
    // The order is the error source's code, then the owner's, then 1002: codes 0 and 5 show 5,
    // codes 0 and 0 show 1002.
    CUserMessage().FileErrorForSpec(code ? code : kGasInfoUnknownFileError, chosen);
}

void AddLogCommentFromPage(const std::shared_ptr<CSampleLog>& log, CMMIEditor& page)
{
    // A missing log is skipped, and the page becomes modified only when the prompt reports that a
    // comment was added.
    if (log && log->PromptAddComment(&page))
        page.SetModified(true);
}

// The parameter fields are added first, then attached, then filled. The page constructor calls
// this after its own AttachFields, so attaching happens a second time for the fields added here.
void AddUserParameterFields(CUserParameterList& parameters, CMMIEditor& page)
{
    parameters.AddFields(&page);
    page.AttachFields();
    page.UpdateAllFields();
    plat::Window* dialog = page.GetWnd();
    // ShowUserParameters is called just for templates without the first flag control.
    if (dialog && !dialog->GetDlgItem(int(CUserParameterList::FirstFlagId)))
        parameters.ShowUserParameters(&page);
}

// --- the tube part -----------------------------------------------------------------------

CInfoTubeEditors::CInfoTubeEditors(CMMIEditor& page, CSampleTube* tube) : m_page(page), m_tube(tube) {}

CInfoTubeEditors::~CInfoTubeEditors()
{
    // The tube page may outlive the information page: it must not call back.
    if (m_pTubeEditor)
        m_pTubeEditor->RemoveHandler(this, &CInfoTubeEditors::OnTubeEditorClosed, EventFrame, FrameEventClose);
}

void CInfoTubeEditors::Build(const CCoordSubset& subset)
{
    // Without a tube or the option, the label, list and button are hidden and no fields are made,
    // so m_pTubeSubEditor stays null for the later checks.
    const bool offered = m_tube && subset.GetSubsetOptions().GetOption(TubeOption) != 0;
    if (!offered) {
        for (uint32_t id : {TubeLabel, TubeList, TubeButton})
            m_page.ShowControl(id, false);
        return;
    }
    m_pTubeSubEditor = CreateNoviceSampleTubeEditor(&m_page, m_tube, TubeList);
    auto* button = new CMMButtonField(TubeButton);
    m_page.AddField(button);
    button->SubscribeClick(this, &CInfoTubeEditors::OnOpenTubeEditor, TubeButton);
}

void CInfoTubeEditors::RememberListState()
{
    if (!m_pTubeSubEditor)
        return;
    plat::Window* list = m_page.GetWnd() ? m_page.GetWnd()->GetDlgItem(int(TubeList)) : nullptr;
    // Opening the tube editor disables the list, so its earlier state has to be kept here. A list
    // that was disabled by a lock must not be enabled again on close.
    m_bTubeButtonEnabled = list && list->IsEnabled();
}

int CInfoTubeEditors::OnOpenTubeEditor(zEvent*)
{
    CContainer* container = m_page.GetContainer();
    if (!m_tube || !container)
        return 0;
    const int templateId = m_tube->GetEditorTemplate();
    const int open = container->FindChild(templateId);
    // FindChild gives a negative index when no such page is open. An open one is brought up
    // instead, so the same tube does not get two editors.
    if (open >= 0) {
        container->ShowChild(open, true);
        return 0;
    }
    // A template that cannot be made opens nothing (note 1771 shown).
    if (!MeasureDialogTemplate(templateId).ok)
        return 0;
    // The child frame comes first because the editor is constructed inside it. The list is
    // disabled only once that frame exists, so a failed opening leaves it usable.
    const int index = container->OpenChild(&m_page, m_tube);
    CContainer* child = container->GetChildContainer(index);
    if (!child)
        return 0;
    m_page.EnableControl(TubeList, false);
    m_pTubeEditor = new CSampleTubeEditor(templateId, *m_tube, child); // the child frame owns it
    m_pTubeEditor->SubscribeFrame(this, &CInfoTubeEditors::OnTubeEditorClosed, FrameEventClose);
    container->LayoutChild(index);
    container->ShowChild(index, true);
    if (IMainFrame* main = IMainFrame::Get())
        main->AddDocumentWindow(child);
    return 0;
}

int CInfoTubeEditors::OnTubeEditorClosed(zEvent* event)
{
    // Events from another sender are ignored. The cast makes both sides event-server pointers, so
    // the same object is compared.
    if (!m_pTubeEditor || !event || event->server != static_cast<CEventServer*>(m_pTubeEditor))
        return 1;
    // The child frame is reached through the editor, so it must be taken off the main frame's list
    // before the pointer is cleared.
    if (IMainFrame* main = IMainFrame::Get())
        if (CContainer* child = m_pTubeEditor->GetContainer())
            main->RemoveDocumentWindow(child);
    m_pTubeEditor = nullptr;
    if (m_pTubeSubEditor && m_bTubeButtonEnabled) {
        m_page.EnableControl(TubeList, true);
        // The full editor may have changed the name, so the list takes it from the tube's data
        // again.
        m_pTubeSubEditor->SetTubeFileName(m_tube->GetData().name);
    }
    return 1;
}

// --- the sample's information page ---------------------------------------------------------

CGasAdsSmpInfoEditor::CGasAdsSmpInfoEditor(int templateId, CGasAdsSmpInfo* info, CContainer* container,
                                           CSampleBase* sample)
    : SmpInfoEditorBase(templateId, info, container), m_pInfo(info), m_pSample(sample), m_tube(*this, info->GetTube())
{
    if (!GetWnd())
        return;
    m_tube.Build(*info);
    m_selector = new CMMRadioField(int(SelectorFirst), int(SelectorLast), &m_pInfo->CollectedDataTypeRef());
    AddField(m_selector);
    AddLockableField(m_selector, SelectorLockMask);
    m_selector->SubscribeClick(this, &CGasAdsSmpInfoEditor::OnSelectorClicked, SelectorFirst);
    auto* comment = new CMMButtonField(CommentButton);
    AddField(comment);
    comment->SubscribeClick(this, &CGasAdsSmpInfoEditor::OnLogComment, CommentButton);
    auto* settings = new CMMButtonField(SettingsButton);
    AddField(settings);
    AddLockableField(settings, SettingsLockMask);
    settings->SubscribeClick(this, &CGasAdsSmpInfoEditor::OnTakeSettings, SettingsButton);
    AttachFields();
    AddUserParameterFields(m_pInfo->GetUserParameters(), *this);
    Hub* hub = Binding().GetHub();
    CodeRequest lock(0, CBaseRequest::CodeStatusQuery);
    // A status is applied only on vote 1. This has to come before RememberListState, which must
    // see the list as the lock left it.
    if (hub && hub->Ask(&Binding(), GetHubKey(), &lock) == 1)
        ApplyLockMask(lock.m_value, false);
    // With user accounts in force the collected-data type is not the
    // user's to change, whatever the file's state re-enabled.
    if (COptionKeyNotify::IsOptionSet(UserAccountsSwitch))
        m_selector->Enable(false);
    m_tube.RememberListState();
}

CGasAdsSmpInfoEditor::~CGasAdsSmpInfoEditor() = default;

int CGasAdsSmpInfoEditor::OnSelectorClicked(zEvent*)
{
    OnCollectedDataTypeChanged();
    return 0;
}

int CGasAdsSmpInfoEditor::OnMethodChanged(zEvent* event)
{
    // The base class handles the new method first, and the user parameters are shown again after
    // that.
    SmpInfoEditorBase::OnMethodChanged(event);
    m_pInfo->GetUserParameters().ShowUserParameters(this);
    return 1;
}

int CGasAdsSmpInfoEditor::OnLogComment(zEvent*)
{
    AddLogCommentFromPage(m_pInfo->GetSampleLog(), *this);
    return 1;
}

int CGasAdsSmpInfoEditor::OnTakeSettings(zEvent*)
{
    // A page opened without a sample has nothing to copy into, so the click does nothing.
    if (m_pSample)
        TakeSettingsFromSampleFile(*m_pSample, *this, *m_pInfo);
    return 1;
}
