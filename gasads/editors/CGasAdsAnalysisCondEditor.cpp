/*
 * Builds the pages on which analysis conditions are edited and opens the smaller pages for their
 * parts. CGasAdsCondPages holds what the two main editors share: opening a part, the adsorptive
 * page and loading a chosen file. One main editor reaches the pressure table through a button, the
 * other is itself the pressure table page. Both edit one CGasAdsAnalysisCond in place and keep
 * plain pointers to the part pages they track, which the frame-close event sets back to null.
 * InstallGasAdsConditionEditors registers the choice between the two.
 */
#include "gasads/editors/CGasAdsAnalysisCondEditor.h"

#include <cerrno>
#include <sstream>
#include <vector>

#include "services/IMainFrame.h"
#include "files/CFileManager.h"
#include "files/CFileSelectorInfo.h"
#include "files/CFileSubsystem.h"
#include "files/CComboAddBrowseCtrl.h"
#include "forms/CMMButtonField.h"
#include "forms/CMMStaticField.h"
#include "foundation/CUserMessage.h"
#include "foundation/Format.h"
#include "adsorptives/CGasAdsAdsorptiveData.h"
#include "gasads/conditions/CGasAdsAnalysisCond.h"
#include "gasads/editors/CGasAdsAnalysisEquilEditor.h"
#include "gasads/editors/CGasAdsAnalysisPrepEditor.h"
#include "gasads/editors/CGasAdsDoseOptEditor.h"
#include "gasads/editors/CGasAdsPressureOptEditor.h"
#include "adsorptives/CPTable.h"
#include "gasads/editors/CPoAndTEditor.h"
#include "platform/window/Window.h"
#include "adsorptives/CAdsorptiveDataEditor.h"
#include "adsorptives/CGasDescriptionComboBox.h"

namespace cond_editor_cpp {
constexpr int32_t kConditionsDocKind = 1;
constexpr int kTextHishImport = 8620;

std::string ImageOf(const CDataContainer& object)
{
    std::ostringstream out(std::ios::binary);
    object.Write(out);
    return out.str();
}

// Copies by writing the source to memory and reading it back into the target, so just what Write
// puts out and Read takes in is carried over. The target object stays the same one, and pointers
// to it remain valid.
bool CopyImage(const CDataContainer& from, CDataContainer& to)
{
    std::istringstream in(ImageOf(from), std::ios::binary);
    return to.Read(in);
}

CFileSelectComboField* MakeConditionsList(uint32_t controlId, CGasAdsAnalysisCond& conditions)
{
    // Without a file subsystem the list still gets a folder, the one of the fallback selector.
    CFileSubsystem* files = CFileSubsystem::Get();
    const SDirectoryInfo folder = files ? SDirectoryInfo(files->GetDirectoryInfoForDocKind(kConditionsDocKind))
                                        : SDirectoryInfo(FallbackSelectorInfo());
    return new CFileSelectComboField(controlId, &folder, &conditions.description, CStr(u"*.ANC"), true,
                                     conditions.GetFileLabel());
}

// Tells whether the template in use has this control. The constructors ask it before they add an
// optional field; a view without a window counts as having no controls.
bool HasCtl(CMMBaseView& view, uint32_t id)
{
    plat::Window* wnd = view.GetWnd();
    return wnd && wnd->GetDlgItem(int(id)) != nullptr;
}

void SetCtlText(CMMBaseView& view, uint32_t id, const CStr& text)
{
    // A missing window or control is passed over silently, so a caption can be set on templates
    // that lack the button.
    if (plat::Window* wnd = view.GetWnd())
        if (plat::Window* control = wnd->GetDlgItem(int(id)))
            control->SetText(text.Text());
}

void EnableCtl(CMMBaseView& view, uint32_t id, bool on)
{
    if (plat::Window* wnd = view.GetWnd())
        if (plat::Window* control = wnd->GetDlgItem(int(id)))
            control->Enable(on);
}

CStr CondPoUnitsLabel() { return GetBaseUnits().GetUnitsLabel(CUnitsList(GasPo_T::Instance()), true); }

// The templates the parts open with, by the document's options.
int PreparationTemplate(const CGasAdsCondPages& p)
{
    // Option 1029 is tested first: with 1029 and 1042 both set the page is 5034, with 1042 alone
    // 5482, with neither 5212.
    return p.IsOption(1029) ? 5034 : p.IsOption(1042) ? 5482 : 5212;
}
int FreeSpaceTemplate(const CGasAdsCondPages& p)
{
    // Same pattern with other options: 1031 wins over 1043, so both set give 5279.
    return p.IsOption(1031) ? 5279 : p.IsOption(1043) ? 5491 : 5294;
}
int EquilibrationTemplate(const CGasAdsCondPages& p) { return p.IsOption(1029) ? 5280 : 5214; }

// Asks the document's holders for the status; their vote (2 without a hub).
int AskHolders(CMMIEditor& editor, uint16_t& status)
{
    Hub* hub = editor.Binding().GetHub();
    status = 0;
    // A caller that treats each nonzero vote other than 1 alike, as the CGasAdsAnalysisCondEditor
    // constructor does, handles a missing hub in that branch with status 0.
    if (!hub)
        return 2;
    CodeRequest request(0, CBaseRequest::CodeStatusQuery);
    const int vote = hub->Ask(&editor.Binding(), editor.GetHubKey(), &request);
    status = request.m_value;
    return vote;
}

// A status notification about the editor's own file: the new status.
bool IsOwnStatusChange(CMMIEditor& editor, const HubKey& key, intptr_t argument, uint16_t& status)
{
    auto* request = reinterpret_cast<CBaseRequest*>(argument);
    const HubKey& own = editor.GetHubKey();
    // Both the id and the text of the key have to match, otherwise the notice concerns another
    // file.
    if (!request || key.id != own.id || !key.text.Equals(own.text))
        return false;
    // The cast below is valid only for a request carried as a code, so the carrier is tested
    // before m_value is read.
    if (request->m_carrier != CBaseRequest::CarrierCode || request->m_code != StatusChangedCode)
        return false;
    status = static_cast<CodeRequest*>(request)->m_value;
    return true;
}

// The frame-close event of a tracked page ends its pointer.
template <class Owner>
void BindClose(Editor* editor, Owner* owner)
{
    if (editor)
        editor->SubscribeFrame(owner, &Owner::OnPartEditorClosed, FrameEventClose);
}

template <class Owner>
void Unbind(Editor* editor, Owner* owner)
{
    // Takes back exactly the subscription BindClose made. A part page that closed after its owner
    // was gone would otherwise call a dead object.
    if (editor)
        editor->RemoveHandler(owner, &Owner::OnPartEditorClosed, EventFrame, FrameEventClose);
}

template <class T>
void Forget(T*& pointer, CEventServer* server)
{
    // The pointer is compared as a CEventServer because that base may lie at another address than
    // the start of the derived object. A null pointer is skipped.
    if (pointer && static_cast<CEventServer*>(pointer) == server)
        pointer = nullptr;
}
} // namespace cond_editor_cpp
using namespace cond_editor_cpp;

// Replaces the conditions with those of a file and tells the user if that fails. Callers have to
// refresh their fields themselves, whatever the result.
bool LoadGasAdsConditionsFromFile(CGasAdsAnalysisCond& conditions, const CFileSpec& file)
{
    Hub* hub = CFileManager::GetApp();
    bool ok = false;
    int code = 0;
    if (hub && file.FileExists()) {
        // The file is read into an object of its own first, so a file that cannot be read leaves
        // the caller's conditions as they were.
        CGasAdsAnalysisCond read(hub, file, 3);
        ok = read.IsOpen() && read.ReadFrom(CFileSpec(), 3);
        // A failed copy further down does not change this code. It then stays 0 and is turned into
        // EIO at the end.
        code = read.GetFileError();
        if (ok) {
            // Older records leave the adsorptives out: the sample keeps its own.
            const bool withAdsorptives = read.GetStoredVersion() >= 10;
            ok = CopyImage(read, conditions);
            // A version 10 record copies the four adsorptives too, a version 9 record stops after
            // the main image. Each is read into the object already in place, so this step does not
            // replace the one the adsorptive list was built with.
            if (ok && withAdsorptives) {
                CopyImage(*read.adsorptive, *conditions.adsorptive);
                CopyImage(*read.prepBackfillAdsorptive, *conditions.prepBackfillAdsorptive);
                CopyImage(*read.psatAdsorptive, *conditions.psatAdsorptive);
                CopyImage(*read.termBackfillAdsorptive, *conditions.termBackfillAdsorptive);
            }
        }
    }
    if (!ok) {
        // A failure without a code of its own still needs one for the message: ENOENT if the file
        // is not there, EIO otherwise, for example when there is no hub or the copy failed.
        if (code == 0)
            code = file.FileExists() ? EIO : ENOENT;
        CUserMessage().FileErrorForSpec(code, file);
    }
    return ok;
}

// --- what both pages share -------------------------------------------------------------

CGasAdsCondPages::CGasAdsCondPages(CMMIEditor& page, CGasAdsAnalysisCond& conditions)
    : m_page(page), m_cond(conditions)
{
}

CGasAdsCondPages::~CGasAdsCondPages()
{
    // The adsorptive page may still be open, and its destruction would then notify an observer
    // that no longer exists.
    if (m_adsorptivePage)
        m_adsorptivePage->RemoveObserver(this);
}

bool CGasAdsCondPages::IsOption(int32_t key) const { return m_cond.GetSubsetOptions().GetOption(key) != 0; }

// Opens the page for one part of the conditions, or brings it forward if it is already open. Null
// is returned in that second case as well as on failure, so callers store the result only when it
// is not null and otherwise keep the pointer they have. The build function runs only for a newly
// opened child and has to create the editor inside it.
Editor* CGasAdsCondPages::OpenPart(int templateId, const std::function<Editor*(CContainer*)>& build)
{
    CContainer* container = m_page.GetContainer();
    if (!container)
        return nullptr;
    const int existing = container->FindChild(templateId);
    if (existing >= 0) {
        container->ShowChild(existing, true);
        return nullptr;
    }
    // The template is measured before a child is opened, so one that cannot be measured leaves no
    // empty child behind.
    if (!MeasureDialogTemplate(templateId).ok)
        return nullptr; // note 1771
    const int index = container->OpenChild(&m_page, &m_cond);
    CContainer* child = container->GetChildContainer(index);
    if (!child)
        return nullptr;
    // The editor has to exist in the child before the child is laid out and shown.
    Editor* editor = build(child);
    container->LayoutChild(index);
    container->ShowChild(index, true);
    return editor;
}

// Follows the steps of OpenPart for the adsorptive, which supplies its own template id and creates
// its own editor. The page is also listed with the main frame as a document window, and this
// object observes it to learn of its end. The result is 0 on each path.
int CGasAdsCondPages::OpenAdsorptivePage()
{
    CContainer* container = m_page.GetContainer();
    CGasAdsAdsorptiveData* adsorptive = m_cond.adsorptive.get();
    if (!container || !adsorptive)
        return 0;
    const int existing = container->FindChild(adsorptive->GetEditorTemplateId());
    if (existing >= 0) {
        container->ShowChild(existing, true);
        return 0;
    }
    const int index = container->OpenChild(&m_page, adsorptive);
    CContainer* child = container->GetChildContainer(index);
    if (!child)
        return 0;
    CAdsorptiveDataEditor* editor = adsorptive->CreateEditor(child);
    if (editor) {
        // The list stays disabled while the page is open, so that no other adsorptive is chosen
        // under the editor. OnContainerDestroyed enables it again.
        if (m_adsorptiveList)
            m_adsorptiveList->Enable(false);
        editor->SetTitle(CStr(TextAdsorptiveTitle));
        child->SetTitle(CStr(TextAdsorptiveTitle));
        child->AddObserver(this);
        adsorptive->PushSnapshot();
        m_adsorptivePage = child;
        m_adsorptiveEditor = editor;
    }
    container->LayoutChild(index);
    container->ShowChild(index, true);
    if (editor)
        if (IMainFrame* main = IMainFrame::Get())
            main->AddDocumentWindow(child);
    // If no editor was made, the child opened above is empty and has to go again.
    if (!editor)
        container->CloseChild(index);
    return 0;
}

// Undoes what OpenAdsorptivePage set up once its page is destroyed. The owning container and the
// main frame both still list the page and have to drop it, then the two pointers are cleared so
// that the destructor does not touch it. Other containers are ignored.
void CGasAdsCondPages::OnContainerDestroyed(CContainer* container)
{
    if (container != m_adsorptivePage)
        return;
    if (CContainer* owner = m_page.GetContainer())
        owner->RemoveChild(container);
    if (IMainFrame* main = IMainFrame::Get())
        main->RemoveDocumentWindow(container);
    m_adsorptivePage = nullptr;
    m_adsorptiveEditor = nullptr;
    // The page may have changed the adsorptive, so the list is filled anew. It is enabled only if
    // it was usable when the main page opened; a list that was locked then stays locked.
    if (m_adsorptiveListEnabled && m_adsorptiveList) {
        m_adsorptiveList->RefillList();
        m_adsorptiveList->Enable(true);
    }
}

void CGasAdsCondPages::LoadChosenFile()
{
    CFileSpec chosen;
    if (!m_fileList || !m_fileList->GetFile(chosen) || chosen.IsEmpty())
        return;
    if (LoadGasAdsConditionsFromFile(m_cond, chosen)) {
        // Open part pages show pieces of the same conditions, so the container is asked to update
        // its views. Without a container only this page's fields can be updated.
        if (CContainer* container = m_page.GetContainer())
            container->UpdateAllViews();
        else
            m_page.UpdateAllFields();
        m_page.SetModified(true);
    } else {
        // The file was not taken over, so the fields are set from the conditions again and the
        // list does not go on showing the refused choice.
        m_page.UpdateAllFields();
    }
}

void CGasAdsCondPages::ClosePage(Editor* editor)
{
    CContainer* container = m_page.GetContainer();
    if (!container || !editor)
        return;
    // The children are gathered before the first one is destroyed, because a destroyed child may
    // leave the container's list and shift the indexes this loop runs on.
    std::vector<CContainer*> doomed;
    for (int i = 0; i < container->GetChildCount(); ++i)
        if (CContainer* child = container->GetChildContainer(i))
            if (child->IndexOfView(editor) >= 0)
                doomed.push_back(child);
    for (CContainer* child : doomed)
        if (child->IsCreated())
            child->Destroy();
}

void CGasAdsCondPages::RefreshPoAndTCaption()
{
    SetCtlText(m_page, PoAndTButton, CStr(wformat(CStr(TextPoAndTCaption)) % CondPoUnitsLabel()));
}

// --- CGasAdsAnalysisCondEditor ---------------------------------------------------------

CGasAdsAnalysisCondEditor::CGasAdsAnalysisCondEditor(int templateId, CGasAdsAnalysisCond& conditions,
                                                     CContainer* container)
    : CMMIEditor(templateId, container, &conditions, conditions.GetHub(), conditions.GetFileSpec()),
      CGasAdsCondPages(*this, conditions), m_pressureOptionsTemplate(IsOption(1034) ? 5186 : 5031),
      m_dosingTemplate(IsOption(1034) ? 5200 : 5210)
{
    // The snapshot is taken before the collect type is corrected and before a field is bound, so
    // it holds the values as they were on opening. The template ids in the initializer list rely
    // on the CGasAdsCondPages base being built before the members, since IsOption reads the
    // conditions through it.
    conditions.PushSnapshot();
    // Adds a field and puts it under the locks in one step. The masks are sets of bits: 7 holds 1,
    // 2 and 4, the file list's 3 lacks bit 4, and the 4 of the part buttons holds nothing else.
    auto add = [this](CMMField* field, uint16_t mask) {
        AddField(field);
        AddLockableField(field, mask);
        return field;
    };
    if (HasCtl(*this, CollectByTable)) {
        // Only 0 (by table) and 1 (by dosing) match a radio button. A stored 3, for example, would
        // select neither, so it becomes 0.
        if (conditions.isoCollectType < 0 || conditions.isoCollectType > 1)
            conditions.isoCollectType = 0;
        m_collectGroup = new CMMRadioField(CollectByTable, CollectByDosing, &conditions.isoCollectType);
        add(m_collectGroup, 7);
        m_collectGroup->SubscribeClick(this, &CGasAdsAnalysisCondEditor::OnCollectTypeClicked, CollectByTable,
                                       CollectByDosing);
    }
    if (HasCtl(*this, HighPressureBox)) {
        m_highPressure = new CMMCheckField(HighPressureBox, &conditions.highPressure);
        add(m_highPressure, 7);
        m_highPressure->SubscribeClick(this, &CGasAdsAnalysisCondEditor::OnHighPressureClicked, HighPressureBox);
    }
    if (HasCtl(*this, AuxiliaryBox))
        add(new CMMCheckField(AuxiliaryBox, &conditions.auxiliaryFlag), 7);
    // Creates a push button and connects its handler. Mask 0 keeps the button out of the locks
    // altogether, as is done for the adsorptive button.
    auto button = [&](uint32_t id, int (CGasAdsAnalysisCondEditor::*handler)(zEvent*), uint16_t mask) {
        auto* field = new CMMButtonField(id);
        if (mask)
            add(field, mask);
        else
            AddField(field);
        field->SubscribeClick(this, handler, id);
        return field;
    };
    CMMButtonField* table = button(TableButton, &CGasAdsAnalysisCondEditor::OnTable, 4);
    CMMButtonField* options = button(OptionsButton, &CGasAdsAnalysisCondEditor::OnPressureOptions, 4);
    // The collect type decides which parts can be opened: selecting dosing disables table and
    // pressure options, selecting the table disables dosing. A form without the radio pair gets no
    // dosing button and no such rules.
    if (m_collectGroup) {
        CMMButtonField* dosing = button(DosingButton, &CGasAdsAnalysisCondEditor::OnDosing, 4);
        m_collectGroup->DisableWhenSelected(table, CollectByDosing);
        m_collectGroup->DisableWhenSelected(options, CollectByDosing);
        m_collectGroup->DisableWhenSelected(dosing, CollectByTable);
    }
    button(PreparationButton, &CGasAdsAnalysisCondEditor::OnPreparation, 4);
    button(FreeSpaceButton, &CGasAdsAnalysisCondEditor::OnFreeSpace, 4);
    button(PoAndTButton, &CGasAdsAnalysisCondEditor::OnPoAndT, 4);
    button(EquilibrationButton, &CGasAdsAnalysisCondEditor::OnEquilibration, 4);
    if (HasCtl(*this, BackfillButton))
        button(BackfillButton, &CGasAdsAnalysisCondEditor::OnBackfill, 4);
    m_fileList = MakeConditionsList(FileList, conditions);
    add(m_fileList, 3);
    m_adsorptiveList = new CLocalAdsorptiveCombo(AdsorptiveList, conditions.adsorptive.get());
    add(m_adsorptiveList, 7);
    button(AdsorptiveButton, &CGasAdsAnalysisCondEditor::OnAdsorptiveEditClicked, 0);
    AttachFields();
    // Events and focus need real controls, so both come after AttachFields.
    m_fileList->SubscribeSelChange(this, &CGasAdsAnalysisCondEditor::OnConditionsFileChosen, FileList);
    m_fileList->SetFocus();
    // Vote 1 applies the status with false as the second argument. Other nonzero votes, among them
    // the 2 for a missing hub, apply it with true. Vote 0 applies nothing and is kept as status 0.
    const int vote = AskHolders(*this, m_status);
    if (vote == 1)
        ApplyLockMask(m_status, false);
    else if (vote != 0)
        ApplyLockMask(m_status, true);
    else
        m_status = 0;
    // No unit has changed yet, but the button needs its caption with the current unit, so the
    // handler is called once by hand.
    OnUnitChanged(GasPressureSym_T::Instance(), GetBaseUnits().GetCurrentUnit(GasPressureSym_T::Instance()));
    // Fits the buttons to the collect type once more after the lock mask: type 0 disables dosing,
    // type 1 disables table and options. With status 4 they stay as the mask left them.
    if (m_collectGroup && m_status != 4) {
        if (conditions.isoCollectType == 0) {
            EnableCtl(*this, DosingButton, false);
        } else {
            EnableCtl(*this, TableButton, false);
            EnableCtl(*this, OptionsButton, false);
        }
    }
    // Conditions an older isotherm file brought in: only the adsorptive
    // can be chosen again.
    if (m_status == 4 && conditions.description.Find(CStr(kTextHishImport)) >= 0 &&
        conditions.description.Find(CStr(u"Fendrel")) >= 0) {
        m_fileList->Enable(false);
        m_adsorptiveList->Enable(true);
    }
    // Read last, after the locks and the exception above, because it decides whether closing the
    // adsorptive page may enable the list.
    m_adsorptiveListEnabled = m_adsorptiveList->IsEnabled();
}

CGasAdsAnalysisCondEditor::~CGasAdsAnalysisCondEditor()
{
    // These four are the pages this editor tracks; those opened without Track made no subscription
    // and have nothing to undo.
    Unbind(m_table, this);
    Unbind(m_equilibration, this);
    Unbind(m_poAndT, this);
    Unbind(m_dosing, this);
}

void CGasAdsAnalysisCondEditor::Track(Editor* editor) { BindClose(editor, this); }

int CGasAdsAnalysisCondEditor::OnTable(zEvent*)
{
    Editor* made = OpenPart(TableTemplate, [this](CContainer* child) {
        return new CGasAdsPressTableEditor(TableTemplate, m_cond.GetHub(), m_cond.pressureTable, child,
                                           m_cond.GetFileSpec(), m_cond);
    });
    if (made) {
        // The builder above creates just this type, which is what makes the static cast valid. The
        // two have to be changed together.
        m_table = static_cast<CGasAdsPressTableEditor*>(made);
        Track(made);
    }
    return 1;
}

int CGasAdsAnalysisCondEditor::OnPressureOptions(zEvent*)
{
    // This page is not tracked by pointer. OnCollectTypeClicked finds it through the same stored
    // template id, so both places have to use the member.
    const int id = m_pressureOptionsTemplate;
    OpenPart(id, [this, id](CContainer* child) {
        return new CGasAdsPressureOptEditor(id, m_cond.GetHub(), m_cond.pressureOptions, child,
                                            m_cond.GetFileSpec(), m_cond.highPressure != 0);
    });
    return 1;
}

int CGasAdsAnalysisCondEditor::OnDosing(zEvent*)
{
    const int id = m_dosingTemplate;
    Editor* made = OpenPart(id, [this, id](CContainer* child) {
        return new CGasAdsDoseOptEditor(id, m_cond.GetHub(), m_cond.doseOptions, child,
                                        m_cond.GetFileSpec(), m_cond.highPressure != 0);
    });
    if (made) {
        m_dosing = static_cast<CGasAdsDoseOptEditor*>(made);
        Track(made);
    }
    return 1;
}

int CGasAdsAnalysisCondEditor::OnPreparation(zEvent*)
{
    const int id = PreparationTemplate(*this);
    OpenPart(id, [this, id](CContainer* child) {
        return new CGasAdsAnalysisPrepEditor(id, m_cond.GetHub(), m_cond.preparation, child,
                                             m_cond.GetFileSpec());
    });
    return 1;
}

int CGasAdsAnalysisCondEditor::OnFreeSpace(zEvent*)
{
    const int id = FreeSpaceTemplate(*this);
    OpenPart(id, [this, id](CContainer* child) {
        return new CGasAdsFreespaceEditor(id, m_cond.GetHub(), m_cond.freeSpace, child,
                                          m_cond.GetFileSpec());
    });
    return 1;
}

int CGasAdsAnalysisCondEditor::OnPoAndT(zEvent*)
{
    // A rejected file ends the click with 0 before a page is opened or a pointer changed.
    if (RejectOlderModelFile(m_cond))
        return 0;
    // The first option set decides: 1024 together with 1029 gives 5222, 1029 gives 5030, 1054
    // alone 5219, and none of them 5217.
    const int id = IsOption(1024) ? 5222 : IsOption(1029) ? 5030 : IsOption(1054) ? 5219 : 5217;
    Editor* made = OpenPart(id, [this, id](CContainer* child) {
        return new CCombinedPoAndTEditor(id, m_cond.GetHub(), m_cond.poAndT, child,
                                         m_cond.GetFileSpec(), m_cond.highPressure != 0);
    });
    if (made) {
        m_poAndT = static_cast<CPoAndTEditor*>(made);
        Track(made);
    }
    return 1;
}

int CGasAdsAnalysisCondEditor::OnEquilibration(zEvent*)
{
    const int id = EquilibrationTemplate(*this);
    Editor* made = OpenPart(id, [this, id](CContainer* child) {
        return new CGasAdsAnalysisEquilEditor(id, m_cond.GetHub(), m_cond.equilibration, child,
                                              m_cond.GetFileSpec(), m_cond.highPressure != 0);
    });
    if (made) {
        m_equilibration = static_cast<CGasAdsAnalysisEquilEditor*>(made);
        Track(made);
    }
    return 1;
}

int CGasAdsAnalysisCondEditor::OnBackfill(zEvent*)
{
    const int id = IsOption(1047) ? 5580 : 5215;
    OpenPart(id, [this, id](CContainer* child) {
        return new CGasAdsAnalysisBackfEditor(id, m_cond.GetHub(), m_cond.backfill, child,
                                              m_cond.GetFileSpec());
    });
    return 1;
}

int CGasAdsAnalysisCondEditor::OnAdsorptiveEditClicked(zEvent*) { return OpenAdsorptivePage(); }

int CGasAdsAnalysisCondEditor::OnConditionsFileChosen(zEvent*)
{
    LoadChosenFile();
    return 1;
}

int CGasAdsAnalysisCondEditor::OnPartEditorClosed(zEvent* e)
{
    // A missing event gives a null server, and Forget then clears nothing, because it looks only
    // at pointers that are not null. Otherwise at most the pointer of the page that closed is
    // cleared.
    CEventServer* server = e ? e->server : nullptr;
    Forget(m_table, server);
    Forget(m_equilibration, server);
    Forget(m_poAndT, server);
    Forget(m_dosing, server);
    return 1;
}

// Closes the pages of the collect type that was just left: value 0 closes the dosing page, value 1
// the pressure options and the table. If one of them has changes the user is asked first, and
// cancelling restores the former type with its pages still open.
int CGasAdsAnalysisCondEditor::OnCollectTypeClicked(zEvent*)
{
    const int value = m_cond.isoCollectType;
    std::vector<int> templates;
    if (value == 0)
        templates = {m_dosingTemplate};
    else if (value == 1)
        templates = {m_pressureOptionsTemplate, TableTemplate};
    else
        return 1;
    CContainer* container = GetContainer();
    // Collected before the question is put, so the same children are checked for changes, reverted
    // and closed.
    std::vector<CContainer*> open;
    for (int id : templates)
        if (container) {
            const int index = container->FindChild(id);
            if (index >= 0)
                open.push_back(container->GetChildContainer(index));
        }
    if (open.empty())
        return 1;
    bool modified = false;
    for (CContainer* child : open)
        modified = modified || child->IsModified();
    if (modified) {
        const int answer = CUserMessage().AskYesNoCancel(CStr(TextDiscardQuestion), GetWnd());
        if (answer == CUserMessage::AnswerCancel || answer == CUserMessage::AnswerNone) {
            // The bound value has already changed when this runs, so cancelling flips it: a 0 came
            // from 1 and a 1 from 0. The radio buttons and the rules that disable the other
            // buttons then have to be brought in line with it.
            m_cond.isoCollectType = int16_t(value == 0 ? 1 : 0);
            if (m_collectGroup) {
                m_collectGroup->UpdateControl();
                m_collectGroup->ApplyRules();
            }
            return 1;
        }
        // Only this answer calls RevertChanges, and only on the pages of children that were
        // modified. Yes goes straight on to closing and leaves their values as they are.
        if (answer == CUserMessage::AnswerNo)
            for (CContainer* child : open)
                if (child->IsModified())
                    for (Editor* page : child->Pages())
                        page->RevertChanges();
    }
    for (CContainer* child : open)
        if (child->IsCreated())
            child->Destroy();
    if (m_collectGroup)
        m_collectGroup->ApplyRules();
    return 1;
}

// Hands the new state to the tracked pages that are open; the pointers of closed ones are null and
// are skipped.
int CGasAdsAnalysisCondEditor::OnHighPressureClicked(zEvent*)
{
    const bool on = m_cond.highPressure != 0;
    if (m_table)
        m_table->SetAbsoluteMode(on);
    if (m_equilibration)
        m_equilibration->SetAbsoluteMode(on);
    if (m_dosing)
        m_dosing->SetAbsoluteMode(on);
    if (m_poAndT)
        m_poAndT->SetRestricted(on);
    // This acts on the data and not on a page, so it is done whether or not the page is open.
    m_cond.poAndT.ForceEnteredPo(on);
    return 1;
}

void CGasAdsAnalysisCondEditor::OnUnitChanged(CUnitsType type, uint16_t)
{
    // The caption shows a pressure unit only, so a change of another kind of unit needs no work.
    if (type.IsSameType(GasPressureSym_T::Instance()))
        RefreshPoAndTCaption();
}

void CGasAdsAnalysisCondEditor::OnDataNotify(const HubKey& key, intptr_t argument)
{
    uint16_t status = 0;
    if (!IsOwnStatusChange(*this, key, argument, status))
        return;
    if (m_table)
        m_table->SetGridReadOnly(true);
    // The pages were built under the old status, so they are closed and can be opened again under
    // the new one. The list copies the pointers before the first page closes, since each close
    // event can set its member to null in the meantime. ClosePage ignores null entries.
    for (Editor* page : {static_cast<Editor*>(m_table), static_cast<Editor*>(m_equilibration),
                         static_cast<Editor*>(m_dosing), static_cast<Editor*>(m_poAndT)})
        ClosePage(page);
    CMMIEditor::OnDataNotify(key, argument);
    m_status = status;
    if (status == 4) {
        // Status 4 fixes these three choices in the conditions themselves, so pages opened
        // afterwards start from them.
        m_cond.freeSpace.freeSpaceType = 2;
        m_cond.poAndT.poSource = 0;
        m_cond.poAndT.temperatureSource = 0;
    } else if (m_collectGroup) {
        m_collectGroup->Enable(true);
    }
}

// --- CPTAnalysisCondEditor -------------------------------------------------------------

CPTAnalysisCondEditor::CPTAnalysisCondEditor(int templateId, CGasAdsAnalysisCond& conditions, CContainer* container)
    : CGasAdsPressTableEditor(templateId, conditions.GetHub(), conditions.pressureTable, container,
                              conditions.GetFileSpec(), conditions),
      CGasAdsCondPages(*this, conditions)
{
    // This editor is the pressure table page itself, with the grid taken from
    // CGasAdsPressTableEditor, so it has neither a table button nor a pointer to a table page.
    conditions.PushSnapshot();
    auto add = [this](CMMField* field, uint16_t mask) {
        AddField(field);
        AddLockableField(field, mask);
        return field;
    };
    m_fileList = MakeConditionsList(FileList, conditions);
    add(m_fileList, 3);
    m_adsorptiveList = new CLocalAdsorptiveCombo(AdsorptiveList, conditions.adsorptive.get());
    add(m_adsorptiveList, 7);
    // Unlike the fields that go through add, these buttons are given no lock mask.
    auto button = [&](uint32_t id, int (CPTAnalysisCondEditor::*handler)(zEvent*)) {
        auto* field = new CMMButtonField(id);
        AddField(field);
        field->SubscribeClick(this, handler, id);
    };
    button(AdsorptiveButton, &CPTAnalysisCondEditor::OnAdsorptiveEditClicked);
    if (HasCtl(*this, StaticField))
        add(new CMMStaticField(StaticField), 7);
    auto* high = new CMMCheckField(HighPressureBox, &conditions.highPressure);
    add(high, 7);
    high->SubscribeClick(this, &CPTAnalysisCondEditor::OnHighPressureClicked, HighPressureBox);
    if (HasCtl(*this, AuxiliaryBox))
        add(new CMMCheckField(AuxiliaryBox, &conditions.auxiliaryFlag), 7);
    button(PreparationButton, &CPTAnalysisCondEditor::OnPreparation);
    button(FreeSpaceButton, &CPTAnalysisCondEditor::OnFreeSpace);
    button(PoAndTButton, &CPTAnalysisCondEditor::OnPoAndT);
    if (HasCtl(*this, EquilibrationButton))
        button(EquilibrationButton, &CPTAnalysisCondEditor::OnEquilibration);
    // The next two buttons depend on options of the document and not on a look at the template.
    // The dosing button leads to OnOptions, which opens either a dose page or a pressure page.
    if (IsOption(1027))
        button(BackfillButton, &CPTAnalysisCondEditor::OnBackfill);
    if (IsOption(7177))
        button(DosingButton, &CPTAnalysisCondEditor::OnOptions);
    AttachFields();
    m_fileList->SubscribeSelChange(this, &CPTAnalysisCondEditor::OnConditionsFileChosen, FileList);
    m_fileList->SetFocus();
    uint16_t status = 0;
    // Only vote 1 changes the form here; with vote 0, or 2 for a missing hub, it stays as built.
    if (AskHolders(*this, status) == 1) {
        ApplyLockMask(status, false);
        if (status == 1 || status == 2)
            SetGridReadOnly(true);
    }
    OnUnitChanged(GasPressureSym_T::Instance(), GetBaseUnits().GetCurrentUnit(GasPressureSym_T::Instance()));
    m_adsorptiveListEnabled = m_adsorptiveList->IsEnabled();
}

CPTAnalysisCondEditor::~CPTAnalysisCondEditor()
{
    Unbind(m_equilibration, this);
    Unbind(m_poAndT, this);
    Unbind(m_dosing, this);
    // Tracked in this editor because OnHighPressureClicked has to reach the page while it is open.
    Unbind(m_pressureOptions, this);
}

void CPTAnalysisCondEditor::Track(Editor* editor) { BindClose(editor, this); }

int CPTAnalysisCondEditor::PoAndTTemplate() const
{
    // Option 1049 takes over the choice: then only 1054 counts, 5219 with it and 5217 without.
    // Otherwise the first option set among 1032, 1024 and 1044 wins, in that order, and 5216 is
    // left when none is.
    if (IsOption(1049))
        return IsOption(1054) ? 5219 : 5217;
    return IsOption(1032) ? 5030 : IsOption(1024) ? 5222 : IsOption(1044) ? 5510 : 5216;
}

int CPTAnalysisCondEditor::OptionsTemplate() const
{
    // Option 1047 wins over the others. Without it, 7180 gives 5031 whether or not 1041 is set,
    // and the remaining cases give 5186. OnOptions tests the same options to pick the editor
    // class, so a change here has to be made there too.
    if (IsOption(1047))
        return CGasAdsPressureOptEditor::TemplateIdHighPressure;
    if (IsOption(1041) || IsOption(7180))
        return IsOption(7180) ? 5031 : 5186;
    return 5186;
}

int CPTAnalysisCondEditor::OnPreparation(zEvent*)
{
    const int id = PreparationTemplate(*this);
    OpenPart(id, [this, id](CContainer* child) {
        return new CGasAdsAnalysisPrepEditor(id, m_cond.GetHub(), m_cond.preparation, child,
                                             m_cond.GetFileSpec());
    });
    return 1;
}

int CPTAnalysisCondEditor::OnFreeSpace(zEvent*)
{
    const int id = FreeSpaceTemplate(*this);
    OpenPart(id, [this, id](CContainer* child) {
        return new CGasAdsFreespaceEditor(id, m_cond.GetHub(), m_cond.freeSpace, child,
                                          m_cond.GetFileSpec());
    });
    return 1;
}

int CPTAnalysisCondEditor::OnPoAndT(zEvent*)
{
    if (RejectOlderModelFile(m_cond))
        return 0;
    const int id = PoAndTTemplate();
    const bool separate = IsOption(1044);
    // The two branches return different classes, so the lambda has to name Editor* as its result.
    // Both are kept through the one CPoAndTEditor pointer below.
    Editor* made = OpenPart(id, [this, id, separate](CContainer* child) -> Editor* {
        const bool restricted = m_cond.highPressure != 0;
        if (separate)
            return new CSeparatePoAndTEditor(id, m_cond.GetHub(), m_cond.poAndT, child,
                                             m_cond.GetFileSpec(), restricted);
        return new CCombinedPoAndTEditor(id, m_cond.GetHub(), m_cond.poAndT, child,
                                         m_cond.GetFileSpec(), restricted);
    });
    if (made) {
        m_poAndT = static_cast<CPoAndTEditor*>(made);
        Track(made);
    }
    // The unit of the pair of pressures the form names.
    if (CContainer* container = GetContainer()) {
        const int index = container->FindChild(id);
        CContainer* child = container->GetChildContainer(index);
        // The page is looked up by its template and not taken from made, so the text is also
        // written when the click only brought an open page forward.
        if (Editor* page = child ? child->FindViewByTemplate(id) : nullptr)
            if (HasCtl(*page, PoAndTUnitText))
                SetCtlText(*page, PoAndTUnitText,
                               CStr(wformat(CStr(TextPoAndTUnits)) % CondPoUnitsLabel() % CStr(u"p") % CStr(u"t")));
    }
    return 1;
}

int CPTAnalysisCondEditor::OnEquilibration(zEvent*)
{
    const int id = EquilibrationTemplate(*this);
    Editor* made = OpenPart(id, [this, id](CContainer* child) {
        return new CGasAdsAnalysisEquilEditor(id, m_cond.GetHub(), m_cond.equilibration, child,
                                              m_cond.GetFileSpec(), m_cond.highPressure != 0);
    });
    if (made) {
        m_equilibration = static_cast<CGasAdsAnalysisEquilEditor*>(made);
        Track(made);
    }
    return 1;
}

int CPTAnalysisCondEditor::OnBackfill(zEvent*)
{
    const int id = IsOption(1048) ? 5580 : 5215;
    OpenPart(id, [this, id](CContainer* child) {
        return new CGasAdsAnalysisBackfEditor(id, m_cond.GetHub(), m_cond.backfill, child,
                                              m_cond.GetFileSpec());
    });
    return 1;
}

int CPTAnalysisCondEditor::OnOptions(zEvent*)
{
    const int id = OptionsTemplate();
    // Decides which editor is built. Option 1041 alone gives the dose editor on template 5186;
    // with none of the three options the pressure editor opens on that same id, so the id does not
    // tell the two apart.
    const bool dosing = !IsOption(1047) && (IsOption(1041) || IsOption(7180));
    const bool high = m_cond.highPressure != 0;
    Editor* made = OpenPart(id, [this, id, dosing, high](CContainer* child) -> Editor* {
        if (dosing)
            return new CGasAdsDoseOptEditor(id, m_cond.GetHub(), m_cond.doseOptions, child,
                                            m_cond.GetFileSpec(), high);
        return new CGasAdsPressureOptEditor(id, m_cond.GetHub(), m_cond.pressureOptions, child,
                                            m_cond.GetFileSpec(), high);
    });
    if (made) {
        // The flag that chose the class in the builder also chooses the pointer, which keeps each
        // static cast in step with the real object.
        if (dosing)
            m_dosing = static_cast<CGasAdsDoseOptEditor*>(made);
        else
            m_pressureOptions = static_cast<CGasAdsPressureOptEditor*>(made);
        Track(made);
    }
    return 1;
}

int CPTAnalysisCondEditor::OnAdsorptiveEditClicked(zEvent*) { return OpenAdsorptivePage(); }

int CPTAnalysisCondEditor::OnConditionsFileChosen(zEvent*)
{
    LoadChosenFile();
    return 1;
}

int CPTAnalysisCondEditor::OnPartEditorClosed(zEvent* e)
{
    CEventServer* server = e ? e->server : nullptr;
    Forget(m_equilibration, server);
    Forget(m_poAndT, server);
    Forget(m_dosing, server);
    Forget(m_pressureOptions, server);
    return 1;
}

int CPTAnalysisCondEditor::OnHighPressureClicked(zEvent*)
{
    const bool on = m_cond.highPressure != 0;
    // The table is this editor, so its grid is switched directly. The other pages are reached
    // through their pointers, which are null while they are closed.
    SetAbsoluteMode(on);
    if (m_equilibration)
        m_equilibration->SetAbsoluteMode(on);
    if (m_poAndT)
        m_poAndT->SetRestricted(on);
    if (m_dosing)
        m_dosing->SetAbsoluteMode(on);
    if (m_pressureOptions)
        m_pressureOptions->ShowHighPressureGroup(on);
    return 1;
}

void CPTAnalysisCondEditor::OnUnitChanged(CUnitsType type, uint16_t)
{
    if (type.IsSameType(GasPressureSym_T::Instance()))
        RefreshPoAndTCaption();
}

void CPTAnalysisCondEditor::OnDataNotify(const HubKey& key, intptr_t argument)
{
    uint16_t status = 0;
    if (!IsOwnStatusChange(*this, key, argument, status))
        return;
    // The pressure table is not in the list because it is this page and stays open. As in the
    // other editor, the pointers are copied before a close event can clear the members.
    for (Editor* page : {static_cast<Editor*>(m_equilibration), static_cast<Editor*>(m_dosing),
                         static_cast<Editor*>(m_pressureOptions), static_cast<Editor*>(m_poAndT)})
        ClosePage(page);
    if (status == 4) {
        m_cond.freeSpace.freeSpaceType = 2;
        m_cond.poAndT.poSource = 0;
        m_cond.poAndT.temperatureSource = 0;
    }
    SetGridReadOnly(status == 4);
    CMMIEditor::OnDataNotify(key, argument);
}

// --- CAnlCondNoviceSubEditor -----------------------------------------------------------

CAnlCondNoviceSubEditor::CAnlCondNoviceSubEditor(CMMBaseView* view, CGasAdsAnalysisCond* conditions,
                                                 uint32_t controlId)
    : CSubEditor(view), m_cond(conditions)
{
    // Without a view or conditions no field is made and nothing is subscribed. The handler below
    // uses m_cond unchecked and relies on that.
    if (!view || !conditions)
        return;
    m_fileList = MakeConditionsList(controlId, *conditions);
    AddField(m_fileList);
    // The field belongs to a view this object does not own, so the lock and the attaching go
    // through that view, and both come before events and focus.
    view->AddLockableField(m_fileList, LockMask);
    view->AttachFields();
    m_fileList->SubscribeSelChange(this, &CAnlCondNoviceSubEditor::OnConditionsFileChosen, controlId);
    m_fileList->SetFocus();
}

// Does for the small form what LoadChosenFile does for the full ones, but refreshes only the
// hosting view. The fields are refreshed after a failed load too, while only a successful one
// marks the view as modified.
int CAnlCondNoviceSubEditor::OnConditionsFileChosen(zEvent*)
{
    CFileSpec chosen;
    if (!m_fileList || !m_fileList->GetFile(chosen) || chosen.IsEmpty())
        return 1;
    if (LoadGasAdsConditionsFromFile(*m_cond, chosen) && m_view) {
        m_view->UpdateAllFields();
        m_view->SetModified(true);
    } else if (m_view) {
        m_view->UpdateAllFields();
    }
    return 1;
}

CAnlCondNoviceSubEditor* CreateNoviceSubEditor(CMMBaseView* view, CGasAdsAnalysisCond* conditions)
{
    return new CAnlCondNoviceSubEditor(view, conditions, CAnlCondNoviceSubEditor::ControlId);
}

void InstallGasAdsConditionEditors()
{
    // The lambda captures nothing and gets document, template and container with each call, so one
    // registration serves every document. The container comes as void* and is cast back unchecked,
    // so the caller has to pass a real CContainer.
    CGasAdsAnalysisCond::SetEditorOpener([](CGasAdsAnalysisCond& conditions, int templateId, void* container) {
        auto* frame = static_cast<CContainer*>(container);
        // Option 1028 selects the form that opens the table through a button; without it the form
        // with the table built in is used.
        if (conditions.GetSubsetOptions().GetOption(1028))
            new CGasAdsAnalysisCondEditor(templateId, conditions, frame); // the frame owns it
        else
            new CPTAnalysisCondEditor(templateId, conditions, frame);
    });
}
