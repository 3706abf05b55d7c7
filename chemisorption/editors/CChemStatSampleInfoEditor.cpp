/*
 * Builds the information pages of samples, default samples and methods, with the metal-table,
 * import and comment buttons they share. The radio buttons of both editors work on a short copy of
 * the collected data type, which the commit handlers carry back to the information. A sample's
 * page stores a new mode at once, whereas a default sample's page first asks a mode handler and
 * goes back to the last accepted mode on refusal. The metal-table opener, the import chooser and
 * the mode handler are program-wide hooks that can be replaced through static setters.
 */
#include "chemisorption/editors/CChemStatSampleInfoEditor.h"

#include "adsorptives/SampleSelectorRequest.h"
#include "chemisorption/documents/CChemStatSampleInfo.h"
#include "files/CFileSelector.h"
#include "files/CFileSubsystem.h"
#include "files/FileSelectorSettings.h"
#include "forms/CContainer.h"
#include "forms/CMMButtonField.h"
#include "foundation/CUserMessage.h"
#include "foundation/Hub.h"
#include "platform/window/Window.h"
#include "samples/CMassFieldsSubEditor.h"
#include "samples/CSampleBase.h"
#include "samples/CSampleLog.h"
#include "samples/NewSampleIDControl.h"

namespace sample_info_editor_cpp {
constexpr int kTextImportTitle = 1643;
constexpr int kTextChooseLabel = 2429;
constexpr int kImportSelectorKind = 3;
constexpr int32_t kSampleFolderKind = 1;
constexpr int32_t kAdditionalFolderKind = 7;
constexpr int32_t kAskLockMask = 4;
constexpr uint16_t kModeLockMask = 3;
constexpr int32_t kListenerMode = 2;

// The hook lives inside the function, so it is created on first use and a setter may run even
// while other static objects are still being built. The two functions below work the same way.
CChemStatSampleSubEditor::MetalTableOpener& TheMetalTableOpener()
{
    static CChemStatSampleSubEditor::MetalTableOpener opener;
    return opener;
}

CChemStatSampleSubEditor::ImportFileChooser& TheImportFileChooser()
{
    static CChemStatSampleSubEditor::ImportFileChooser chooser;
    return chooser;
}

CChemStatDefaultSmpInfoEditor::ModeHandler& TheModeHandler()
{
    static CChemStatDefaultSmpInfoEditor::ModeHandler handler;
    return handler;
}

// The program's file selector over the samples folder: one existing
// "*.SMP" file of the families of groups 2 and 5.
bool ChooseImportFile(CFileSpec& chosen)
{
    FileSelectorSettings settings = GetFileSelectorSettings(kImportSelectorKind);
    settings.LoadTitle(kTextImportTitle);
    settings.LoadOkButtonLabel(kTextChooseLabel);
    settings.SetMultiSelect(false);
    settings.SetMustExist(true);
    CFileSubsystem* files = CFileSubsystem::Get();
    CStr folder = files ? files->GetDirectoryForDocKind(kSampleFolderKind) : CStr();
    if (!folder.IsEmpty() && folder.Text().back() != u'/')
        folder = folder + CStr(u"/");
    CFileSelectorInfo* record =
        files ? const_cast<CFileSelectorInfo*>(&files->GetDirectoryInfoForDocKind(kAdditionalFolderKind)) : nullptr;
    CFileSelector selector(settings, folder + CStr(u"*.SMP"), record, 0);
    selector.AddFileType(1);
    selector.AddFileType(2);
    selector.AcceptFamilyGroup2();
    selector.AcceptFamilyGroup5();
    // On a cancelled or empty selection the caller's file stays untouched.
    if (!selector.Run() || selector.IsCancelled())
        return false;
    const CStr& file = selector.GetFirstSelectedFile();
    if (file.IsEmpty())
        return false;
    chosen = CFileSpec(file);
    return true;
}

// Asks the holders of the information's file for their lock mask.
int AskLockMask(CBaseMMI& client, CChemStatSampleInfo& info, uint16_t& mask)
{
    // Without a hub or a file key the answer is 0 and the mask is left alone. Otherwise the mask
    // is overwritten whatever the answer, so the caller must check the answer before using it.
    Hub* hub = info.GetHub();
    const HubKey key = info.GetRootFileKey();
    if (!hub || key.IsNull())
        return 0;
    // The client is registered on the key once, before the request is sent in its name.
    if (!hub->IsRegistered(&client, key))
        client.Register(key.id, key.text, kListenerMode);
    CodeRequest request(0, kAskLockMask);
    const int answer = hub->Ask(&client, key, &request);
    mask = request.m_value;
    return answer;
}
} // namespace sample_info_editor_cpp
using namespace sample_info_editor_cpp;

// ---- sub-editor --------------------------------------------------------------------

void CChemStatSampleSubEditor::SetMetalTableOpener(MetalTableOpener opener) { TheMetalTableOpener() = std::move(opener); }
void CChemStatSampleSubEditor::SetImportFileChooser(ImportFileChooser chooser)
{
    TheImportFileChooser() = std::move(chooser);
}

// A button becomes a field only if the view's template has its control, so pages with fewer
// buttons can share this class. The fields are only added here; the owning editor must call
// AttachFields afterwards.
CChemStatSampleSubEditor::CChemStatSampleSubEditor(CMMBaseView* view, CChemStatSampleInfo* info)
    : CSubEditor(view), m_info(info)
{
    plat::Window* window = view ? view->GetWnd() : nullptr;
    auto button = [&](uint32_t id, int (CChemStatSampleSubEditor::*handler)(zEvent*)) {
        if (window && !window->GetDlgItem(int(id)))
            return;
        auto* field = new CMMButtonField(id);
        AddField(field);
        field->SubscribeClick(this, handler, id);
    };
    button(MetalTableButton, &CChemStatSampleSubEditor::OnMetalTable);
    button(ImportButton, &CChemStatSampleSubEditor::OnImport);
    button(CommentButton, &CChemStatSampleSubEditor::OnComment);
}

// Does nothing until an opener has been installed.
int CChemStatSampleSubEditor::OnMetalTable(zEvent*)
{
    if (m_info && TheMetalTableOpener())
        TheMetalTableOpener()(*m_info, m_view ? m_view->GetWnd() : nullptr);
    return 1;
}

// The import goes into the document that owns the information, so the parent must be a sample;
// otherwise the click is ignored. An installed chooser replaces the built-in file selector.
int CChemStatSampleSubEditor::OnImport(zEvent*)
{
    auto* sample = m_info ? dynamic_cast<CSampleBase*>(m_info->GetParent()) : nullptr;
    if (!sample)
        return 1;
    CFileSpec chosen;
    const bool picked = TheImportFileChooser() ? TheImportFileChooser()(chosen) : ChooseImportFile(chosen);
    if (!picked)
        return 1;
    if (sample->CopySettingsFrom(chosen, 0)) {
        if (m_view) {
            m_view->UpdateAllFields();
            m_view->SetModified(true);
        }
    } else {
        // The sample's own error is reported if it has one, else 1002: an error of 2 shows as 2,
        // an error of 0 as 1002.
        CUserMessage().FileErrorForSpec(sample->GetFileError() ? sample->GetFileError() : 1002, chosen);
    }
    return 1;
}

int CChemStatSampleSubEditor::OnComment(zEvent*)
{
    // Holding the shared pointer keeps the log alive while the prompt is open. The view is marked
    // modified only if the prompt reports success.
    std::shared_ptr<CSampleLog> log = m_info ? m_info->GetSampleLog() : nullptr;
    if (log && log->PromptAddComment(m_view ? m_view->GetWnd() : nullptr) && m_view)
        m_view->SetModified(true);
    return 1;
}

// ---- sample editor -----------------------------------------------------------------

CChemStatSampleInfoEditor::CChemStatSampleInfoEditor(CChemStatSampleInfo* info, CContainer* container)
    : SmpInfoEditorBase(TemplateId, info, container), m_chemInfo(info)
{
    if (!GetWnd())
        return;
    m_sub = std::make_unique<CChemStatSampleSubEditor>(this, m_chemInfo);
    // The mode buttons are optional in the template; without them m_mode stays null, and later
    // uses must check it.
    if (HasControl(ModeFirst)) {
        m_modeValue = short(m_chemInfo->GetCollectedDataType());
        m_mode = new CMMRadioField(int(ModeFirst), int(ModeLast), &m_modeValue);
        AddField(m_mode);
        AddLockableField(m_mode, kModeLockMask);
        m_mode->SubscribeClick(this, &CChemStatSampleInfoEditor::OnModeCommitted, ModeFirst);
    }
    AttachFields();
    UpdateAllFields();
    uint16_t mask = 0;
    // Asks for the lock state that already holds when the page opens, and applies it only on an
    // answer of 1. This comes after the fields are attached and filled, so the lock acts on
    // finished controls.
    if (m_mode && AskLockMask(m_hubClient, *m_chemInfo, mask) == 1)
        ApplyLockMask(mask, true);
}

int CChemStatSampleInfoEditor::OnModeCommitted(zEvent*)
{
    m_chemInfo->SetCollectedDataType(uint16_t(m_modeValue));
    OnCollectedDataTypeChanged();
    // Read back after the change hook, so the buttons show the mode the information really holds.
    m_modeValue = short(m_chemInfo->GetCollectedDataType());
    if (m_mode) {
        m_mode->UpdateControl();
        // The button id is the first id plus the mode: mode 0 gives 1074 and mode 1 gives 1075.
        if (plat::Window* button = GetWnd() ? GetWnd()->GetDlgItem(int(ModeFirst + m_chemInfo->GetCollectedDataType()))
                                            : nullptr)
            button->SetFocus();
    }
    return 1;
}

// ---- default sample and method editor ---------------------------------------------

void CChemStatDefaultSmpInfoEditor::SetModeHandler(ModeHandler handler) { TheModeHandler() = std::move(handler); }

bool CChemStatDefaultSmpInfoEditor::DefaultModeHandler(CChemStatSampleInfo& info, uint16_t newMode,
                                                       plat::Window* owner)
{
    return RequestCollectedDataSelectorChange(info, newMode, owner);
}

// May be an empty function; OnModeCommitted then uses DefaultModeHandler.
const CChemStatDefaultSmpInfoEditor::ModeHandler& CChemStatDefaultSmpInfoEditor::GetModeHandler()
{
    return TheModeHandler();
}

CChemStatDefaultSmpInfoEditor::CChemStatDefaultSmpInfoEditor(int templateId, NewSampleIDControl* idTemplate,
                                                             CChemStatSampleInfo* info, CContainer* container)
    : SampleIDEditor(templateId, idTemplate, info, container), m_chemInfo(info), m_method(templateId == MethodTemplateId)
{
    // A method is put in mode 0 before the accepted mode is read, so both agree. This happens even
    // if the page's window could not be made.
    if (m_method)
        m_chemInfo->SetCollectedDataType(0);
    m_acceptedMode = m_chemInfo->GetCollectedDataType();
    if (!GetWnd())
        return;
    m_mass = std::make_unique<CMassFieldsSubEditor>(this, &m_chemInfo->GetSampleMass());
    m_sub = std::make_unique<CChemStatSampleSubEditor>(this, m_chemInfo);
    if (HasControl(CChemStatSampleInfoEditor::ModeFirst)) {
        m_modeValue = short(m_chemInfo->GetCollectedDataType());
        m_mode = new CMMRadioField(int(CChemStatSampleInfoEditor::ModeFirst),
                                   int(CChemStatSampleInfoEditor::ModeLast), &m_modeValue);
        AddField(m_mode);
        m_mode->SubscribeClick(this, &CChemStatDefaultSmpInfoEditor::OnModeCommitted,
                               CChemStatSampleInfoEditor::ModeFirst);
    }
    AttachFields();
    UpdateAllFields();
    // A method's mode is fixed, so its buttons are shown but disabled once the fields are filled.
    if (m_mode && m_method)
        m_mode->Enable(false);
}

// Methods and a click on the mode already accepted end here without asking the handler. With mode
// 0 accepted and 1 clicked, a yes makes 1 the accepted mode; a no puts the buttons and the
// information back to 0. Both outcomes write the information, so it matches the accepted mode
// whatever the handler did to it.
int CChemStatDefaultSmpInfoEditor::OnModeCommitted(zEvent*)
{
    const uint16_t mode = uint16_t(m_modeValue);
    if (m_method || mode == m_acceptedMode)
        return 1;
    const ModeHandler& handler = TheModeHandler();
    const bool taken = handler ? handler(*m_chemInfo, mode, this) : DefaultModeHandler(*m_chemInfo, mode, this);
    if (taken) {
        m_acceptedMode = mode;
        m_chemInfo->SetCollectedDataType(mode);
    } else {
        // A refused change keeps the mode the file's holders know.
        m_modeValue = short(m_acceptedMode);
        m_chemInfo->SetCollectedDataType(m_acceptedMode);
    }
    if (m_mode)
        m_mode->UpdateControl();
    return 1;
}

uint16_t OpenChemStatSampleInfoEditor(CChemStatSampleInfo& info, NewSampleIDControl* idTemplate, int templateId,
                                      CContainer* container)
{
    // Checked before anything is built, so 0 means that no page was added. Any template other than
    // the sample's goes to the default editor, the only one that takes idTemplate.
    if (!container || !MeasureDialogTemplate(templateId).ok)
        return 0;
    // The container owns its pages.
    if (templateId == CChemStatSampleInfoEditor::TemplateId)
        new CChemStatSampleInfoEditor(&info, container);
    else
        new CChemStatDefaultSmpInfoEditor(templateId, idTemplate, &info, container);
    return 1;
}
