/*
 * Connects one row of dialog controls per port with the sample list, which holds the ports' files
 * and documents. RefreshRow copies a port's document into its row and CommitRow copies the row
 * back; the buttons change the list first and then refresh the rows. A new sample lives in its own
 * window until it is saved, and the row's pending and savedAs files track that wait. Window events
 * arrive through the observer methods, which match a window to a row by identity or by its
 * document's file. Control ids are a base plus the port number, and a control the dialog lacks
 * leaves a null field pointer.
 */
#include "samples/CAnalysisSamplesSubEditor.h"

#include <algorithm>

#include "services/IMainFrame.h"
#include "files/CFileManager.h"
#include "files/CFileSubsystem.h"
#include "files/CSubsetFile.h"
#include "files/CComboAddBrowseCtrl.h"
#include "forms/CMMButtonField.h"
#include "forms/CMMEditField.h"
#include "files/CCoordSubset.h"
#include "foundation/CSubsetOptions.h"
#include "foundation/CUserMessage.h"
#include "foundation/Format.h"
#include "platform/os/RunLock.h"
#include "platform/window/Window.h"
#include "samples/CAnalysisSamplesData.h"
#include "samples/CMassFieldsSubEditor.h"
#include "samples/CSampleInformationBase.h"

namespace analysis_samples_editor {
constexpr int kRowPathChars = 54;
// "The window of %s was closed: its sample is on the port now."
constexpr int kTextWindowClosed = 2606;
constexpr int kNameLimit = 51;

// Gives an empty spec for a null window and for a window that has already let its document go, so
// callers can ask at any stage of a window's life.
CFileSpec DocumentFileOfWindow(CContainer* window)
{
    CCoordSubset* document = window ? window->GetSubset() : nullptr;
    return document ? document->GetFileSpec() : CFileSpec();
}

// Two empty specs do not count as equal. Without that, a row with no pending file would match a
// window that has no document.
bool SameNonEmptyFile(const CFileSpec& a, const CFileSpec& b) { return !a.IsEmpty() && !b.IsEmpty() && a.IsSamePath(b); }

bool HasSampleOrMethodExtension(const CFileSpec& file)
{
    const CStr& ext = file.GetExtension();
    return ext.CompareNoCase(CStr(u".SMP")) == 0 || ext.CompareNoCase(CStr(u".MTH")) == 0;
}

// While a window is being destroyed the list must not find it any more
// (it would take or close the document the window is giving up).
class HideDyingWindow {
public:
    // Swaps the shared findContainer service for a wrapper as long as the object lives. The
    // wrapper answers null when the lookup finds the dying window and passes other results
    // through.
    explicit HideDyingWindow(CContainer* dying) : m_saved(CAnalysisSamplesData::Services().findContainer)
    {
        // The lambda captures this local copy by value, so it does not depend on the lifetime of
        // this object.
        auto inner = m_saved;
        CAnalysisSamplesData::Services().findContainer = [inner, dying](const CFileSpec& file) -> CContainer* {
            CContainer* found = inner ? inner(file) : nullptr;
            return found == dying ? nullptr : found;
        };
    }
    // Puts back the finder saved at construction. Nested objects undo each other correctly because
    // scopes end in reverse order; a finder installed by other code in the meantime would be
    // overwritten here.
    ~HideDyingWindow() { CAnalysisSamplesData::Services().findContainer = m_saved; }
    HideDyingWindow(const HideDyingWindow&) = delete;
    HideDyingWindow& operator=(const HideDyingWindow&) = delete;

private:
    std::function<CContainer*(const CFileSpec&)> m_saved;
};
} // namespace analysis_samples_editor

using namespace analysis_samples_editor;

// Builds the defaults on the first call and returns the one shared set by reference, so an entry
// replaced by a caller applies to every editor. documentFileOf is called without a test for an
// empty function and must stay filled.
CAnalysisSamplesSubEditor::Services& CAnalysisSamplesSubEditor::GetServices()
{
    static Services services = [] {
        Services s;
        s.newSampleDocument = [](uint16_t kind) -> CContainer* {
            IMainFrame* frame = IMainFrame::Get();
            if (!frame)
                return nullptr;
            CCoordSubset* document = frame->CreateNewSampleFile(kind);
            if (!document)
                return nullptr;
            frame->OpenSubsetWindow(document);
            // The window is looked up by the document's file after opening, so the result may be
            // null; NewSample then stops with the port left empty.
            return frame->FindContainerForFile(document->GetFileSpec());
        };
        // One file can be shown in several windows, so all matches are returned. Without a main
        // frame the result is empty.
        s.windowsOfFile = [](const CFileSpec& file) {
            std::vector<CContainer*> found;
            if (IMainFrame* frame = IMainFrame::Get())
                for (CContainer* c : frame->DocumentWindows())
                    if (SameNonEmptyFile(DocumentFileOfWindow(c), file))
                        found.push_back(c);
            return found;
        };
        s.documentFileOf = &DocumentFileOfWindow;
        // The default reports no count, which makes ShowSampleInfo leave the count and flag items
        // as they are.
        s.serviceCount = [](CSampleBase&, uint16_t&, bool&) { return false; };
        return s;
    }();
    return services;
}

// Builds the fields first, loads the active ports next and refreshes the rows last, because
// RefreshRow writes through the fields and reads the loaded documents.
CAnalysisSamplesSubEditor::CAnalysisSamplesSubEditor(CMMBaseView* view, std::shared_ptr<CAnalysisSamplesData> list,
                                                     bool withMass, uint16_t methodFileType)
    : CSubEditor(view), m_list(std::move(list))
{
    const uint32_t ports = m_list->GetPortCount();
    // The size is fixed here for good: the edit fields keep pointers to fileText and nameText
    // inside the rows, and growing the vector later would move the rows and leave those pointers
    // dangling.
    m_rows.resize(ports);
    for (uint32_t p = 0; p < ports; ++p) {
        Row& row = m_rows[p];
        row.mass = std::make_unique<CSampleMass>();
        // Makes a button only where the dialog has the control and returns null otherwise, so
        // later uses test the pointer. The click handler gets the port back from the id: the New
        // button of port 3 has the id NewButtonBase + 3, and OnNewClicked subtracts the base to
        // get 3.
        auto button = [this, p](uint32_t base, int (CAnalysisSamplesSubEditor::*handler)(zEvent*)) -> CMMButtonField* {
            if (!HasControl(base + p))
                return nullptr;
            auto* b = new CMMButtonField(base + p);
            AddField(b);
            b->SubscribeClick(this, handler, base + p);
            return b;
        };
        row.newButton = button(NewButtonBase, &CAnalysisSamplesSubEditor::OnNewClicked);
        row.browseButton = button(BrowseButtonBase, &CAnalysisSamplesSubEditor::OnBrowseClicked);
        row.editButton = button(EditButtonBase, &CAnalysisSamplesSubEditor::OnEditClicked);
        row.clearButton = button(ClearButtonBase, &CAnalysisSamplesSubEditor::OnClearClicked);
        if (HasControl(FileFieldBase + p)) {
            row.fileField = new CMMTextEditField(FileFieldBase + p, &row.fileText, 0);
            AddField(row.fileField);
            row.fileField->Disable();
        }
        if (HasControl(NameFieldBase + p)) {
            row.nameField = new CMMTextEditField(NameFieldBase + p, &row.nameText, kNameLimit);
            AddField(row.nameField);
        }
        if (withMass)
            row.massEditor = new CMassFieldsSubEditor(view, row.mass.get(), MassBase + p, DensityBase + p,
                                                      TareBase + p, TotalBase + p, 0, 0);
        // In single-port mode only the selected port is active, so the other rows start without
        // loading their files. A window that already shows the port's file is observed from now
        // on, so that its saving and closing reach this row.
        if (m_list->IsActivePort(p)) {
            m_list->LoadPortSample(p, 4, true, 0);
            if (CContainer* window = WindowOfPort(p)) {
                Watch(window);
                row.window = window;
            }
        }
        // A provisional state with New and Browse on and the rest off; RefreshRow sets the real
        // one at the end of the constructor.
        UpdateRowEnable(p, false, false);
    }
    if (HasControl(MethodPickerId)) {
        CFileManager* manager = CFileManager::GetApp();
        // The picker edits the list's own method name in place, which is why the list must outlive
        // it; the shared pointer held by this editor sees to that while the editor lives.
        m_methodPicker = new CMethodCombo(MethodPickerId, &m_list->GetMethodName(), methodFileType,
                                          manager ? manager->GetTypeName(m_list->GetKind()) : CStr());
        AddField(m_methodPicker);
        m_methodPicker->SubscribeSelChange(this, &CAnalysisSamplesSubEditor::OnMethodChosen, MethodPickerId);
    }
    for (uint32_t p = 0; p < ports; ++p)
        RefreshRow(p);
    UpdateViewState();
}

// Hands over documents and unregisters from the windows, which may stay open after the editor is
// gone.
CAnalysisSamplesSubEditor::~CAnalysisSamplesSubEditor()
{
    auto& windows = CAnalysisSamplesData::Services();
    for (uint32_t p = 0; p < m_rows.size(); ++p) {
        CContainer* window = m_rows[p].window;
        // Falls back from the window remembered by the row to the one showing the port's file, and
        // below to the one showing the pending new sample.
        if (!window && m_list->IsActivePort(p))
            window = WindowOfPort(p);
        if (!window && !m_rows[p].pending.IsEmpty() && windows.findContainer)
            window = windows.findContainer(m_rows[p].pending);
        // A document the list holds stays the list's: releasing the port
        // closes its window.
        const std::shared_ptr<CSampleBase> held = m_list->GetSampleAt(p).lock();
        // Compares document identity, not file names. The cast to the base class comes first so
        // that both pointers refer to the same subobject.
        const bool listHoldsIt = held && window && window->GetSubset() == static_cast<CCoordSubset*>(held.get());
        // A window whose document the list does not hold becomes its owner; otherwise nobody would
        // be left to release a new sample once this editor is gone.
        if (window && !listHoldsIt && windows.setOwnsSubset)
            windows.setOwnsSubset(window, true);
    }
    // Every window this editor registered with, by identity: a window's
    // document may have another name by now than when it was registered.
    for (CContainer* window : m_watched)
        window->RemoveObserver(this);
    m_watched.clear();
}

void CAnalysisSamplesSubEditor::Watch(CContainer* window)
{
    if (!window)
        return;
    window->AddObserver(this);
    // Each window is kept once. OnContainerDestroyed takes it out again, so the destructor does
    // not call into a window that no longer exists.
    if (std::find(m_watched.begin(), m_watched.end(), window) == m_watched.end())
        m_watched.push_back(window);
}

bool CAnalysisSamplesSubEditor::HasControl(uint32_t id) const
{
    plat::Window* w = m_view ? m_view->GetWnd() : nullptr;
    return w && w->GetDlgItem(int(id));
}

// Asks the weak pointer without locking it, so the check does not prolong the life of the
// document.
bool CAnalysisSamplesSubEditor::HoldsSample(uint32_t port) const { return !m_list->GetSampleAt(port).expired(); }

const CFileSpec& CAnalysisSamplesSubEditor::PortFile(uint32_t port) const { return m_list->GetPortFileSpec(port); }

CContainer* CAnalysisSamplesSubEditor::WindowOfPort(uint32_t port) const { return m_list->FindOpenContainer(port); }

// A row is busy while a new sample waits in its window or while a window shows the port's file.
// The port indexes m_rows unchecked, so the caller must have tested its range.
bool CAnalysisSamplesSubEditor::IsRowBusy(uint32_t port) const
{
    return !m_rows[port].pending.IsEmpty() || WindowOfPort(port) != nullptr;
}

void CAnalysisSamplesSubEditor::UpdateViewState()
{
    if (m_view)
        m_view->UpdateViewState();
}

// Makes the default file and subset options of the list's kind current. Browse and NewSample call
// it before they choose or create a file; without a file manager it does nothing.
void CAnalysisSamplesSubEditor::PrepareFileManager()
{
    CFileManager* manager = CFileManager::GetApp();
    if (!manager)
        return;
    manager->ReopenDefaultFile(m_list->GetKind());
    SelectDefaultSubsetOptions(manager->GetTypeName(m_list->GetKind()));
}

// ---- rows ------------------------------------------------------------------

void CAnalysisSamplesSubEditor::RefreshAll()
{
    for (uint32_t p = 0; p < m_rows.size(); ++p)
        RefreshRow(p);
}

void CAnalysisSamplesSubEditor::CommitAll()
{
    for (uint32_t p = 0; p < m_rows.size(); ++p)
        CommitRow(p);
}

// Sets the controls from two facts: whether the port holds a sample and whether a window is
// working on it. Loaded and free enables everything but the path; loaded and busy leaves Edit
// alone, which brings the window forward; empty and free leaves New and Browse; empty and busy, a
// new sample being made, leaves nothing.
void CAnalysisSamplesSubEditor::UpdateRowEnable(uint32_t port, bool loaded, bool busy)
{
    if (port >= m_rows.size())
        return;
    Row& row = m_rows[port];
    auto enable = [](CMMField* f, bool on) {
        if (f)
            f->Enable(on);
    };
    enable(row.nameField, loaded && !busy);
    enable(row.newButton, !busy);
    enable(row.browseButton, !busy);
    enable(row.editButton, loaded);
    enable(row.clearButton, loaded && !busy);
    if (row.massEditor)
        row.massEditor->EnableFields(loaded && !busy);
    if (row.fileField)
        row.fileField->Disable();
}

// Copies from the document to the controls and overwrites what was typed, so uncommitted input
// must go through CommitRow first.
void CAnalysisSamplesSubEditor::RefreshRow(uint32_t port)
{
    if (port >= m_rows.size())
        return;
    Row& row = m_rows[port];
    const std::shared_ptr<CSampleBase> sample = m_list->GetSampleAt(port).lock();
    if (sample) {
        if (!row.fileField || !row.nameField)
            return;
        row.fileText = sample->GetFileSpec().GetCompactPath(kRowPathChars);
        row.nameText = sample->GetName();
        if (const CSampleInformationBase* info = sample->GetSampleInformation())
            *row.mass = info->GetSampleMass();
    } else {
        row.fileText = CStr();
        row.nameText = CStr();
        // Resets the masses as well as the texts, so that the values of the previous sample do not
        // stay in an emptied row.
        row.mass->SetDefaults();
    }
    if (row.fileField)
        row.fileField->UpdateControl();
    if (row.nameField)
        row.nameField->UpdateControl();
    if (row.massEditor)
        row.massEditor->Update();
    UpdateRowEnable(port, sample != nullptr, IsRowBusy(port));
    // The assigned mark means that the row has yet to show a new file. Clearing it here lets
    // Browse refresh just the ports its own choice has changed.
    m_list->ClearPortAssigned(port);
}

// Copies from the controls to the document in memory; writing it to disk is left to the caller. A
// port without a sample is skipped.
void CAnalysisSamplesSubEditor::CommitRow(uint32_t port)
{
    if (port >= m_rows.size())
        return;
    Row& row = m_rows[port];
    const std::shared_ptr<CSampleBase> sample = m_list->GetSampleAt(port).lock();
    if (!sample)
        return;
    if (row.nameField) {
        // CommitChange moves the control's text into row.nameText, so it has to run before SetName
        // reads it.
        row.nameField->CommitChange();
        sample->SetName(row.nameText);
    }
    // Taken as a copy because AssignPort may replace the document the spec belongs to. If the
    // document now has another file than the port records, the port follows the document.
    const CFileSpec file = sample->GetFileSpec();
    if (file.DiffersFrom(PortFile(port)))
        m_list->AssignPort(port, file);
    if (row.massEditor) {
        row.massEditor->CommitAll();
        // GetSampleMass returns a reference here, so the assignment changes the masses inside the
        // sample.
        if (CSampleInformationBase* info = sample->GetSampleInformation())
            info->GetSampleMass() = *row.mass;
    }
}

void CAnalysisSamplesSubEditor::ShowRow(uint32_t port, bool show)
{
    if (port >= m_rows.size())
        return;
    Row& row = m_rows[port];
    // The casts give the differently typed field pointers one common type, which the braced list
    // needs.
    for (CMMField* f : {static_cast<CMMField*>(row.fileField), static_cast<CMMField*>(row.nameField),
                        static_cast<CMMField*>(row.newButton), static_cast<CMMField*>(row.browseButton),
                        static_cast<CMMField*>(row.editButton), static_cast<CMMField*>(row.clearButton)})
        if (f)
            f->Show(show);
    if (row.massEditor)
        row.massEditor->ShowFields(show);
    // A hidden row is treated as not loaded, which also turns off its name, mass, Edit and Clear
    // controls.
    UpdateRowEnable(port, show && HoldsSample(port), false);
}

// Tests the mass fields before anything is committed, so a row with an input error leaves the
// sample unchanged. On success the row is marked busy, ready for the window that EditSample opens
// next.
bool CAnalysisSamplesSubEditor::ValidateAndCommitRow(uint32_t port)
{
    if (port >= m_rows.size())
        return false;
    if (m_rows[port].massEditor && m_rows[port].massEditor->HasError())
        return false;
    CommitRow(port);
    UpdateRowEnable(port, true, true);
    return true;
}

// Returns false as soon as one window refuses to close. Windows closed before that stay closed,
// and neither the rows nor the samples have been saved by then.
bool CAnalysisSamplesSubEditor::CloseWindowsAndSave()
{
    for (uint32_t p = 0; p < m_rows.size(); ++p) {
        if (!m_list->IsActivePort(p))
            continue;
        if (CContainer* window = WindowOfPort(p)) {
            if (!CAnalysisSamplesData::Services().close(window))
                return false;
            UpdateRowEnable(p, true, false);
        }
    }
    CommitAll();
    m_list->SaveSamples();
    return true;
}

bool CAnalysisSamplesSubEditor::HasPendingNewSample() const
{
    for (const Row& row : m_rows)
        if (!row.pending.IsEmpty())
            return true;
    return false;
}

// Starts the wait for a new sample. A row moves through three states: pending set while the
// document is unsaved, savedAs set once it has a file, and both empty when nothing is under way.
void CAnalysisSamplesSubEditor::SetPendingNewSample(uint32_t port, const CFileSpec& fileSpec)
{
    if (port >= m_rows.size())
        return;
    m_rows[port].pending = fileSpec;
    m_rows[port].savedAs = CFileSpec();
}

// Ends the pending state and records the file the port is to take. With N1.SMP pending and a save
// as N2.SMP, pending becomes empty and savedAs becomes N2.SMP. An empty spec clears both and so
// ends the wait.
void CAnalysisSamplesSubEditor::SetSavedAsFile(uint32_t port, const CFileSpec& fileSpec)
{
    if (port >= m_rows.size())
        return;
    m_rows[port].pending = CFileSpec();
    m_rows[port].savedAs = fileSpec;
}

// ---- buttons -----------------------------------------------------------------

int CAnalysisSamplesSubEditor::OnBrowseClicked(zEvent* event)
{
    Browse(event->id - BrowseButtonBase, true);
    return 0;
}

int CAnalysisSamplesSubEditor::OnClearClicked(zEvent* event)
{
    ClearPort(event->id - ClearButtonBase);
    return 0;
}

int CAnalysisSamplesSubEditor::OnNewClicked(zEvent* event)
{
    NewSample(event->id - NewButtonBase);
    return 0;
}

int CAnalysisSamplesSubEditor::OnEditClicked(zEvent* event)
{
    EditSample(event->id - EditButtonBase);
    return 0;
}

void CAnalysisSamplesSubEditor::Browse(uint32_t port, bool severalFiles)
{
    if (port >= m_rows.size())
        return;
    PrepareFileManager();
    // While any row waits for a new sample, just one file may be chosen at a time.
    const bool several = severalFiles && !HasPendingNewSample();
    if (!m_list->ChooseSampleFiles(port, several))
        return;
    for (uint32_t p = 0; p < m_rows.size(); ++p) {
        if (!m_list->IsPortAssigned(p))
            continue;
        RefreshRow(p);
        if (const std::shared_ptr<CSampleBase> sample = m_list->GetSampleAt(p).lock())
            if (CSubsetFile* file = sample->GetRootFile())
                file->ReopenReadWrite();
    }
    // All samples write to the same comment and description items, so the highest port with sample
    // information is the one that stays visible.
    for (uint32_t p = 0; p < m_rows.size(); ++p)
        if (const std::shared_ptr<CSampleBase> sample = m_list->GetSampleAt(p).lock())
            ShowSampleInfo(*sample);
    UpdateViewState();
    TellClosedWindows();
}

void CAnalysisSamplesSubEditor::TellClosedWindows()
{
    const std::vector<CFileSpec>& closed = m_list->GetClosedWindowFiles();
    if (closed.empty() || !m_view)
        return;
    // The window the user chose in says what became of the other.
    CStr names;
    // Joins the names with commas: A.SMP and B.SMP become "A.SMP, B.SMP" in a single message.
    for (const CFileSpec& file : closed)
        names = names.IsEmpty() ? file.GetFileName() : CStr(names + CStr(u", ") + file.GetFileName());
    m_view->ShowMessage(CStr(wformat(CStr(analysis_samples_editor::kTextWindowClosed)) % names));
}

bool CAnalysisSamplesSubEditor::IsGeneratedPortFile(uint32_t port) const { return m_list->IsMadeFile(port); }

void CAnalysisSamplesSubEditor::DeletePortFile(uint32_t port)
{
    // File and answer are taken before the release, while the port still has the file IsMadeFile
    // judges. The spec is copied because PortFile returns a reference into the list.
    const CFileSpec file = PortFile(port);
    // (never a file a run holds, whoever made it)
    const bool made = m_list->IsMadeFile(port) && !plat::RunLock::IsHeldByAnyone(file.GetNativePath());
    // The document is released before the deletion, so that the list no longer holds the file when
    // it is removed.
    m_list->ReleaseSample(port);
    if (made && file.FileExists())
        file.DeleteFile();
    m_list->SetPortSample(port, nullptr);
}

void CAnalysisSamplesSubEditor::ClearPort(uint32_t port)
{
    if (port >= m_rows.size())
        return;
    DeletePortFile(port);
    RefreshRow(port);
    UpdateViewState();
}

void CAnalysisSamplesSubEditor::NewSample(uint32_t port)
{
    if (port >= m_rows.size())
        return;
    // The port is emptied before the new document exists, so it stays empty if none can be
    // created.
    ClearPort(port);
    PrepareFileManager();
    CContainer* window = GetServices().newSampleDocument ? GetServices().newSampleDocument(m_list->GetKind()) : nullptr;
    if (!window)
        return;
    Watch(window);
    m_rows[port].window = window;
    // The pending file is the name by which later save and replace events find this row, so it
    // must be set before the user can save in the window.
    SetPendingNewSample(port, GetServices().documentFileOf(window));
    UpdateRowEnable(port, false, true);
    // The window keeps its new document until the port takes it (it lets
    // its document go before it tells its observers that it is gone).
}

void CAnalysisSamplesSubEditor::EditSample(uint32_t port)
{
    if (port >= m_rows.size())
        return;
    // A window already open for the port is just brought forward. Nothing is committed, since the
    // row's name and mass fields are off while it is open.
    if (m_list->IsActivePort(port))
        if (CContainer* window = WindowOfPort(port)) {
            CAnalysisSamplesData::Services().activate(window);
            return;
        }
    // The row is committed before the window opens, so that the window starts with the name and
    // masses typed here.
    if (!HoldsSample(port) || !ValidateAndCommitRow(port))
        return;
    if (m_view)
        m_view->CommitViewData();
    m_list->OpenSampleWindow(port);
    // Registration has to follow the opening, because the window does not exist earlier.
    WatchWindowsOf(PortFile(port));
    m_rows[port].window = WindowOfPort(port);
    UpdateRowEnable(port, true, true);
    UpdateViewState();
}

// Makes one new sample file per active port from the chosen method and replaces what the ports
// held.
int CAnalysisSamplesSubEditor::OnMethodChosen(zEvent*)
{
    // A Browse the user cancelled went back to the entry chosen before:
    // nothing is made then.
    if (!m_methodPicker || m_methodPicker->IsBrowsing() || m_methodPicker->WasBrowseCancelled())
        return 0;
    // The entry of the list's own method (shown first, after a run) names
    // no file of the list: the method file is the one shown under that name
    // in the method folder, else the file the samples were made from last
    // under that name (a method chosen through Browse elsewhere).
    CFileSpec method;
    if (!m_methodPicker->GetSelectedFileOrBound(method) || method.IsEmpty()) {
        const int current = m_methodPicker->GetCurSel();
        const CFileSpec& last = m_list->GetMethodFile();
        // The remembered file is used only if the current entry is neither a file nor Browse,
        // shows exactly the list's method name, and the file still exists. If any of these fails,
        // the ports are left untouched.
        if (current < 0 || m_methodPicker->GetItemData(current) != CComboAddBrowseCtrl::NoFileItem ||
            m_methodPicker->IsBrowseItem(current) || last.IsEmpty() || !last.FileExists() ||
            !m_methodPicker->GetItemText(current).Equals(m_list->GetMethodName()))
            return 0;
        method = last;
    }
    m_list->SetMethodFile(method);
    for (uint32_t p = 0; p < m_rows.size(); ++p) {
        if (!m_list->IsActivePort(p))
            continue;
        const CFileSpec old = PortFile(p);
        if (!old.IsEmpty() && old.FileExists()) {
            DeletePortFile(p);
            RefreshRow(p);
        }
        // The proposed file starts as that of the kind's default document, is moved to the samples
        // folder and then named by AdjustNewSampleFile. If no name results, the port is skipped.
        CFileSpec made;
        CFileSubsystem* files = CFileSubsystem::Get();
        if (CCoordSubset* defaultDocument = files ? files->GetDefaultDocument(m_list->GetKind()) : nullptr)
            made = defaultDocument->GetFileSpec();
        made.SetFolder(CFileSubsystem::GetDirectoryInfo(CFileSubsystem::Samples).folder.GetFolderPath());
        AdjustNewSampleFile(made, method);
        if (made.GetName().IsEmpty())
            continue;
        m_list->AssignPort(p, made);
        // The result of AssignPort shows in whether the port now holds a sample; a port that took
        // none is passed over.
        const std::shared_ptr<CSampleBase> sample = m_list->GetSampleAt(p).lock();
        if (!sample)
            continue;
        // Noted once before the method is applied, so that the file counts as made for the port
        // even when ApplyMethod fails, and again after writing, because IsMadeFile compares the
        // file with its contents at the last note.
        m_list->NoteMadeFile(p);
        // A failure ends the whole loop after one message, so the remaining ports keep what they
        // had and the user does not get the same error for each of them.
        if (!sample->ApplyMethod(method, false)) {
            CUserMessage().FileErrorForSpec(sample->GetFileError(), made);
            break;
        }
        sample->WriteTo(CFileSpec());
        m_list->NoteMadeFile(p); // as it was made
        OnSampleMadeFromMethod(p, *sample, method);
        RefreshRow(p);
    }
    UpdateViewState();
    return 0;
}

// Fills the items shared by all rows. A sample without information leaves the texts unchanged, and
// items the dialog lacks are skipped.
void CAnalysisSamplesSubEditor::ShowSampleInfo(CSampleBase& sample)
{
    plat::Window* wnd = m_view ? m_view->GetWnd() : nullptr;
    const CSampleInformationBase* info = sample.GetSampleInformation();
    if (!wnd || !info)
        return;
    auto setText = [wnd](uint32_t id, const CStr& text) {
        if (plat::Window* item = wnd->GetDlgItem(int(id)))
            item->SetText(text.Text());
    };
    setText(CommentItem, info->GetComment());
    setText(DescriptionItem, info->GetDescriptionAt(2));
    uint16_t count = 0;
    bool flag = false;
    if (wnd->GetDlgItem(int(CountItem)) && GetServices().serviceCount && GetServices().serviceCount(sample, count, flag)) {
        setText(CountItem, CStr::FromUtf8(std::to_string(count)));
        // Writes a blank when the flag is off, so that the text of the sample shown before is
        // removed.
        setText(CountFlagItem, flag ? CStr(CountFlagTextId) : CStr(u" "));
    }
}

void CAnalysisSamplesSubEditor::WatchWindowsOf(const CFileSpec& fileSpec)
{
    if (!GetServices().windowsOfFile)
        return;
    for (CContainer* window : GetServices().windowsOfFile(fileSpec))
        Watch(window);
}

// ---- window and sample events ------------------------------------------------

void CAnalysisSamplesSubEditor::OnSampleSaved(const CFileSpec& documentSpec, const CFileSpec& fileSpec)
{
    if (HasSampleOrMethodExtension(fileSpec)) {
        // A pending new sample saved as a sample file moves to that file (its
        // window keeps showing it there): the row takes that file, at once
        // when the window reports the save, else when the window closes.
        if (fileSpec.GetExtension().CompareNoCase(CStr(u".SMP")) != 0)
            return;
        // Only a save to a different file moves the row on. With N1.SMP pending, saving as N2.SMP
        // sets savedAs to N2.SMP, while saving as N1.SMP leaves the row pending.
        for (uint32_t p = 0; p < m_rows.size(); ++p)
            if (SameNonEmptyFile(m_rows[p].pending, documentSpec) && fileSpec.DiffersFrom(documentSpec))
                SetSavedAsFile(p, fileSpec);
        return;
    }
    for (uint32_t p = 0; p < m_rows.size(); ++p) {
        if (m_list->IsActivePort(p) && WindowOfPort(p) && SameNonEmptyFile(PortFile(p), documentSpec)) {
            // A save under the same name passes an empty spec, which clears both pending and
            // savedAs.
            SetSavedAsFile(p, fileSpec.DiffersFrom(documentSpec) ? fileSpec : CFileSpec());
            RefreshRow(p);
        } else if (SameNonEmptyFile(m_rows[p].pending, documentSpec)) {
            SetSavedAsFile(p, fileSpec);
        }
    }
}

void CAnalysisSamplesSubEditor::OnContainerCreated(CContainer*) { RefreshAll(); }

// Puts the saved document on its port while its window stays open. The wait is cleared before
// RefreshRow, which would otherwise still count the row as busy because of the pending file.
void CAnalysisSamplesSubEditor::TakeSavedNewSample(uint32_t port, CContainer* window)
{
    Row& row = m_rows[port];
    const CFileSpec file = GetServices().documentFileOf(window);
    row.pending = CFileSpec();
    row.savedAs = CFileSpec();
    // If the port refuses the file, the row forgets the window, so that closing it later is not
    // taken for the closing of the port's own window.
    if (!m_list->AssignPort(port, file))
        row.window = nullptr;
    RefreshRow(port);
    UpdateViewState();
    if (const std::shared_ptr<CSampleBase> sample = m_list->GetSampleAt(port).lock())
        ShowSampleInfo(*sample);
}

void CAnalysisSamplesSubEditor::OnContainerSaved(CContainer* window)
{
    const CFileSpec file = GetServices().documentFileOf(window);
    for (uint32_t p = 0; p < m_rows.size(); ++p) {
        const Row& row = m_rows[p];
        // Only the row that opened this window and still waits for its sample qualifies. The match
        // below uses savedAs, so OnSampleSaved or OnContainerReplaced must have set it earlier.
        if (row.window != window || (row.pending.IsEmpty() && row.savedAs.IsEmpty()))
            continue;
        // The new sample was written under its own name (the window's
        // document is no longer a new one): the port takes it.
        if (window && !window->IsNewDocument() && SameNonEmptyFile(row.savedAs, file) && file.FileExists()) {
            TakeSavedNewSample(p, window);
            return;
        }
    }
    // Otherwise this is a plain save of a file already on a port, and refreshing its row is
    // enough.
    for (uint32_t p = 0; p < m_rows.size(); ++p)
        if (SameNonEmptyFile(PortFile(p), file)) {
            RefreshRow(p);
            return;
        }
}

// Follows a pending sample when another window takes over from its own. Only an .SMP file is
// accepted; the port takes it later, from savedAs.
void CAnalysisSamplesSubEditor::OnContainerReplaced(CContainer* oldWindow, CContainer* newWindow)
{
    const CFileSpec oldFile = GetServices().documentFileOf(oldWindow);
    const CFileSpec newFile = GetServices().documentFileOf(newWindow);
    if (oldFile.IsEmpty() || newFile.IsEmpty() || newFile.GetExtension().CompareNoCase(CStr(u".SMP")) != 0)
        return;
    for (uint32_t p = 0; p < m_rows.size(); ++p)
        if (SameNonEmptyFile(m_rows[p].pending, oldFile)) {
            SetSavedAsFile(p, newFile);
            return;
        }
}

void CAnalysisSamplesSubEditor::OnContainerReattached(CContainer* window)
{
    const CFileSpec file = GetServices().documentFileOf(window);
    std::shared_ptr<CSampleBase> first;
    for (uint32_t p = 0; p < m_rows.size(); ++p) {
        if (!SameNonEmptyFile(m_rows[p].pending, file))
            continue;
        m_list->AssignPort(p, file);
        m_rows[p].pending = CFileSpec();
        m_rows[p].savedAs = CFileSpec();
        const std::shared_ptr<CSampleBase> sample = m_list->GetSampleAt(p).lock();
        RefreshRow(p);
        // Forces the busy state after RefreshRow, because the reattached window is still at work
        // on the sample.
        UpdateRowEnable(p, sample != nullptr, true);
        UpdateViewState();
        if (!first)
            first = sample;
    }
    if (first)
        ShowSampleInfo(*first);
}

void CAnalysisSamplesSubEditor::OnContainerDestroyed(CContainer* window)
{
    // Must cover the whole method: the assigning, loading and window lookups below could otherwise
    // find the window that is going away.
    HideDyingWindow hidden(window);
    m_watched.erase(std::remove(m_watched.begin(), m_watched.end(), window), m_watched.end());
    // The window may have let its document go already: the rows know their
    // windows by identity, the file only names the document while it is there.
    const CFileSpec file = GetServices().documentFileOf(window);
    std::shared_ptr<CSampleBase> shown;
    for (uint32_t p = 0; p < m_rows.size(); ++p) {
        Row& row = m_rows[p];
        const bool mine = window && row.window == window;
        // Read before the branches below clear pending and savedAs; afterwards a new sample could
        // not be told from a port's ordinary file.
        const bool isNew = !row.pending.IsEmpty() || !row.savedAs.IsEmpty();
        if (mine)
            row.window = nullptr;
        const bool taken = !row.savedAs.IsEmpty();
        // Sorts the closing into the end of a new sample or the end of an edit of the port's file.
        // For a row with this window and savedAs N2.SMP, taken and ownNew are true: the port takes
        // N2.SMP, and ownership passes to the window only if the port ended up without a sample.
        const bool ownNew = (mine && isNew) || SameNonEmptyFile(row.pending, file);
        const bool ownPort = (mine && !isNew) || SameNonEmptyFile(PortFile(p), file);
        if (taken) {
            const CFileSpec savedAs = row.savedAs;
            m_list->AssignPort(p, savedAs);
            row.pending = CFileSpec();
            row.savedAs = CFileSpec();
            RefreshRow(p);
        }
        if (ownNew) {
            row.pending = CFileSpec();
            row.savedAs = CFileSpec();
            if (!HoldsSample(p))
                CAnalysisSamplesData::Services().setOwnsSubset(window, true);
        }
        if (ownPort) {
            // Copied because the spec lives in the list, which the next call changes. The port
            // then loads its file again and so shows what is on disk, not unsaved edits from the
            // window.
            const CFileSpec portFile = PortFile(p);
            m_list->ReleaseSample(p);
            m_list->LoadSampleAt(p, portFile, 4, true, 0);
        }
        CContainer* other = WindowOfPort(p);
        UpdateRowEnable(p, HoldsSample(p), other != nullptr);
        UpdateViewState();
        // The file just taken may already be open in another window; the row then follows that
        // one.
        if (taken && other) {
            Watch(other);
            row.window = other;
        }
        // Keeps the first sample met up to the row concerned, so the shared items show a lower
        // port's sample if there is one.
        if (!shown)
            shown = m_list->GetSampleAt(p).lock();
        if (taken || ownNew || ownPort)
            break;
    }
    if (shown)
        ShowSampleInfo(*shown);
}
