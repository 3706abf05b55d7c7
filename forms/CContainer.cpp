/*
 * Runs the window that shows a document or a part of one, with editor pages, optional tabs, a
 * status bar and buttons. A top frame picks its pages by view mode: ApplyViewMode has the editors
 * made, AddView takes them in, and Layout and OnSized place them. Child frames form a tree under
 * their parent; modified and invalid states are asked down that tree, while Save on a child passes
 * its change up. Closing goes through QueryClose, and OnClosing lets the document go before the
 * object is deleted. The last part compares two settings trees for the log.
 */
#include "forms/CContainer.h"

#include <cerrno>
#include <algorithm>
#include <optional>
#include <set>

#include "services/CAccountInfo.h"
#include "services/IMainFrame.h"
#include "services/COptionKeyNotify.h"
#include "forms/CMMButtonField.h"
#include "forms/ContainerFiles.h"
#include "forms/CMMListBoxBase.h"
#include "forms/CMMView.h"
#include "forms/CSaveAsMessageBox.h"
#include "forms/DialogFont.h"
#include "forms/Editor.h"
#include "foundation/CLogger.h"
#include "foundation/CTimeStamp.h"
#include "foundation/CUserMessage.h"
#include "foundation/Format.h"
#include "foundation/QuestionDefault.h"
#include "platform/mdi/MdiOrder.h"
#include "platform/res/Resources.h"
#include "platform/window/WindowKeys.h"
#include "forms/CTabPanel.h"

namespace container_cpp {
// The containers whose Cancel button asked to close them, until asked.
std::set<const CContainer*>& ClosedByCancel()
{
    // OnCloseClicked adds a child here and QueryClose takes it out again, so the mark serves one
    // question. The destructor erases it too: entries are bare addresses, and a later container
    // could be made at the same one.
    static std::set<const CContainer*> closing;
    return closing;
}
} // namespace container_cpp

namespace {

constexpr unsigned ContainerCloseMsg = 0x0010; // WM_CLOSE
// Posted to a parent frame by a child that closed itself: come to the front
// once the workspace has finished with the closed child.
constexpr unsigned ReturnToFrontMsg = 0x7F10;
constexpr int StatusBarHeightPx = 23;
constexpr int RequestSetStatus = 5;

Hub* FileManagerHub() { return ContainerFiles().GetHub(); }

plat::Size DialogTextExtent(const CStr& text)
{
    plat::Image image(4, 4);
    plat::DC dc(image);
    dc.SetFont(GetDialogFont());
    return dc.GetTextExtent(text.Text());
}

bool AccountsInForce() { return COptionKeyNotify::IsOptionSet(COptionKeyNotify::SwitchUserAccounts) != 0; }

bool NobodyLoggedOn() { return CAccountInfo::Get().GetLoggedInUser().IsEmpty(); }

CStr LoggedOnUserDescription()
{
    const CAccountInfo& a = CAccountInfo::Get();
    if (a.GetLoggedInDomain().IsEmpty())
        return a.GetLoggedInUser();
    return CStr(CStr(a.GetLoggedInDomain(), u"\\"), a.GetLoggedInUser());
}

CStr FormatText(int textId, const CStr& a)
{
    return CStr(wformat(CStr(textId)) % a);
}

CStr FormatText(int textId, const CStr& a, const CStr& b)
{
    return CStr(wformat(CStr(textId)) % a % b);
}

// Compare file-name patterns such as "*.SVT" ignoring case.
bool ExtensionIs(const CFileSpec& fspec, const char16_t* extension)
{
    // The whole extension has to match apart from case: SVT-093 does not count as SVT, so Save
    // tests for both.
    return fspec.GetExtensionNoDot().CompareNoCaseText(extension) == 0;
}

} // namespace

// --- construction -------------------------------------------------------------------

SContainerServices& CContainer::Services()
{
    // One set of hooks serves every container. A hook may be unset, so it is tested before it is
    // called.
    static SContainerServices services;
    return services;
}

CContainer::CContainer() : m_layoutMode(ModeChild), m_creationKind(ChildWithoutData), m_binding(nullptr, this) {}

CContainer::CContainer(CCoordSubset* document, bool owns)
    : m_creationKind(TopContainer), m_binding(FileManagerHub(), this), m_document(document),
      m_documentLifetime(document ? ContainerFiles().GetLifetime(*document) : std::weak_ptr<const void>()), m_ownsDocument(owns)
{
    // ModeFull is provisional: OnCreated lowers it to ModeRestricted when the document is not a
    // sample document.
    m_layoutMode = ContainerFiles().IsRestrictedUser() ? ModeRestricted : ModeFull;
}

CContainer::CContainer(CCoordSubset* part, CContainer* parent, bool owns)
    : m_layoutMode(ModeChild), m_creationKind(ChildOnPart), m_parent(parent), m_binding(FileManagerHub(), this),
      m_document(part), m_documentLifetime(part ? ContainerFiles().GetLifetime(*part) : std::weak_ptr<const void>()),
      m_ownsDocument(owns)
{
}

CContainer::CContainer(CContainer* parent)
    : m_layoutMode(ModeChild), m_creationKind(ChildWithoutData), m_parent(parent), m_binding(FileManagerHub(), this)
{
}

CContainer::~CContainer()
{
    container_cpp::ClosedByCancel().erase(this);
    // A frame destroyed without closing takes its child frames with it, as
    // closing does (a child left behind would show a part of a document
    // that may be gone); a child destroyed on its own leaves its parent's list.
    DestroyChildren();
    if (m_parent)
        m_parent->RemoveChild(this);
    if (Hub* hub = m_binding.GetHub())
        hub->UnregisterAll(&m_binding);
    // A document owned elsewhere may be gone, so its pointer is dropped before the window word is
    // written through it. After OnClosing m_document is null already and the document steps below
    // do nothing.
    ForgetGoneDocument();
    if (m_document)
        ContainerFiles().SetWindowWord(*m_document, 0);
    // The loop runs over a copy because an observer may remove itself from m_observers in its
    // callback; the other notifying methods do the same.
    const std::vector<CObserver*> observers = m_observers;
    for (CObserver* o : observers)
        o->OnContainerDestroyed(this);
    for (Editor* e : m_pages)
        delete e;
    m_pages.clear();
    // A child frame closed on its own leaves its parent's list; children
    // still open outlive this frame without a parent.
    if (m_parent)
        m_parent->RemoveChild(this);
    for (const ChildEntry& e : m_children)
        e.child->m_parent = nullptr;
    m_children.clear();
    delete m_tabPanel;
    m_tabPanel = nullptr;
    delete m_buttonBar;
    m_buttonBar = nullptr;
    if (m_ownsDocument && m_document)
        ContainerFiles().Delete(m_document);
    else if (m_document)
        ContainerFiles().SetClosing(*m_document, false);
    m_document = nullptr;
}

bool CContainer::CreateFrame(const plat::Rect& rect)
{
    // On failure m_deleteWithWindow is not set, so the caller still owns the object and has to
    // delete it, as OpenChild does.
    if (!CMMViewFrame::CreateFrame(rect))
        return false;
    // From here the container lives as long as its window.
    m_deleteWithWindow = true;
    return true;
}

void CContainer::OnFinalDestroy()
{
    // The parent is told by a posted message, which it handles after this call is over. The delete
    // has to come last, since no member may be touched after it.
    CMMViewFrame::OnFinalDestroy();
    if (m_returnToParent && m_parent && m_parent->IsCreated())
        m_parent->Post(ReturnToFrontMsg);
    if (m_deleteWithWindow)
        delete this;
}

intptr_t CContainer::OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam)
{
    if (msg == ContainerCloseMsg) {
        // Noted before the close, while this window can still be the active one; OnFinalDestroy
        // reads it to decide whether the parent comes to the front.
        m_returnToParent = m_parent && IsActive();
        plat::MdiChild::Close();
        return 1;
    }
    if (msg == ReturnToFrontMsg) {
        // (not over a page of this window opened since, which keeps the front)
        for (const ChildEntry& e : m_children)
            if (e.child->IsActive())
                return 1;
        Activate();
        return 1;
    }
    return CMMViewFrame::OnMessage(msg, wParam, lParam);
}

bool CContainer::OnKeyDown(int virtualKey, bool shift, bool control, bool alt)
{
    // A child container is a dialog on a part of its document: Escape, when
    // the focused control has no use for it (a cell being edited, an open
    // list), does what its Cancel button does, with the same question.
    if (virtualKey == plat::Key::Escape && !shift && !control && !alt && m_layoutMode == ModeChild && m_parent &&
        m_closeButton && !m_closing) {
        OnCloseClicked(nullptr);
        return true;
    }
    return CMMViewFrame::OnKeyDown(virtualKey, shift, control, alt);
}

void CContainer::OnActivate(bool active)
{
    CMMViewFrame::OnActivate(active);
    OnMdiActivated(active, active ? this : nullptr, nullptr);
}

uint16_t CContainer::GetSubsetType() { return m_document ? ContainerFiles().GetSubsetId(*m_document) : 0; }

CContainer* CContainer::GetInnermost(plat::MdiChild* child)
{
    // Searches the tree below this frame. A frame that finds nothing answers itself, so a result
    // other than e.child is a match from deeper down, and the first caller gets this back when
    // child is nowhere below.
    for (const ChildEntry& e : m_children) {
        if (e.child == child)
            return e.child;
        CContainer* inner = e.child->GetInnermost(child);
        if (inner != e.child)
            return inner;
    }
    return this;
}

void CContainer::Activate() { CMMViewFrame::Activate(); }

void CContainer::RegisterOnHub(const CFileSpec& file)
{
    if (m_binding.GetHub())
        m_binding.Register(0, file.GetFullPath(), 1);
}

bool CContainer::IsSampleDocument()
{
    return m_document && Services().isSampleDocument && Services().isSampleDocument(m_document);
}

bool CContainer::IsDefaultDocument() const { return m_document && ContainerFiles().IsDefaultDocumentFile(*m_document); }

// --- creation ------------------------------------------------------------------------

bool CContainer::OnCreated()
{
    // BuildContents sets m_modified to 0, so a document whose file does not exist is marked as
    // changed after it, not before. For a part, the parent gets the mark. A child without data
    // registers on the hub under its parent's file.
    switch (m_creationKind) {
    case TopContainer:
        if (!m_document)
            return false;
        RegisterOnHub(ContainerFiles().GetFileSpec(*m_document));
        if (!IsSampleDocument() && m_layoutMode == ModeFull)
            m_layoutMode = ModeRestricted;
        if (!BuildContents())
            return false;
        if (!ContainerFiles().GetFileSpec(*m_document).FileExists())
            SetModified(true);
        return true;
    case ChildOnPart:
        if (!m_document)
            return false;
        RegisterOnHub(ContainerFiles().GetFileSpec(*m_document));
        if (!BuildContents())
            return false;
        if (m_parent && !ContainerFiles().GetFileSpec(*m_document).FileExists())
            m_parent->SetModified(true);
        return true;
    default:
        if (m_parent && m_parent->m_document)
            RegisterOnHub(ContainerFiles().GetFileSpec(*m_parent->m_document));
        return BuildContents();
    }
}

bool CContainer::BuildContents()
{
    if (!m_parent && !m_pageKeysBound) {
        // Ctrl+PgDn and Ctrl+PgUp turn the tabbed pages from anywhere in the window.
        m_pageKeysBound = plat::AddWindowKey(*this, plat::Key::PageDown, true, false, [this] { TurnPage(1); }) &&
                          plat::AddWindowKey(*this, plat::Key::PageUp, true, false, [this] { TurnPage(-1); });
    }
    Show(false);
    SetTitle(CStr());
    if (m_document)
        ContainerFiles().SetWindowWord(*m_document, 1);
    // Pages made before the window existed (a view mode chosen first) are
    // made again below; they and their tab strip are this frame's to delete.
    DestroyPagesAndChildren();
    // Three slots, by the second argument of the frame's AddView: 0 the tab panel, 1 the page
    // shown, 2 the button bar.
    m_views.assign(3, nullptr);
    m_saveButton = m_closeButton = m_reportsButton = nullptr;
    m_buttonBar = nullptr;
    m_modified = 0;
    m_childOffsetX = m_childOffsetY = 0;
    m_statusHeight = 0;
    m_tabHeight = m_clientWidth = m_barHeight = m_pageWidth = m_pageHeight = 0;

    if (m_layoutMode == ModeChild) {
        CreateBars();
        m_selection = 0;
        return true;
    }

    // m_selection counts views: 0 is the basic form; in ModeFull 1 is the full editor and reports
    // start at 2, in ModeRestricted reports start at 1. A document with reports opens on the first
    // of them unless AlwaysOpenEditView says otherwise.
    const bool alwaysEdit = ContainerFiles().AlwaysOpenEditView();
    if (HasReportParts() && ContainerFiles().GetReportItemCount(*m_document) > 0 && !alwaysEdit)
        m_selection = m_layoutMode == ModeRestricted ? 1 : 2;
    else if (m_layoutMode == ModeRestricted)
        m_selection = 0;
    if ((AccountsInForce() && NobodyLoggedOn()) || m_selection == -1)
        m_selection = ContainerFiles().GetUserType() == 1 ? 1 : 0;

    // The order matters: the pages come first, then the bars, whose heights Layout needs to size
    // the frame, then Layout. Drawing is held off until the lock's scope has closed, so the steps
    // in between do not show.
    SetRedraw(false);
    bool ok = false;
    {
        plat::UpdateLock lock(this);
        ok = ApplyViewMode(false);
        if (ok) {
            CreateBars();
            // The settings as opened are the baseline that LogSettingChanges compares with at the
            // first save.
            if (AccountsInForce() && HasReportParts() && Services().describeSettings)
                m_snapshot = std::make_unique<NMeta::STypeValue>(Services().describeSettings(m_document));
            Layout(true);
        }
    }
    SetRedraw(true);
    Invalidate();
    Update();
    return ok;
}

void CContainer::CreateBars()
{
    const plat::TextMetrics& tm = GetDialogTextMetrics();
    m_barHeight = (tm.externalLeading + tm.height) * 2;
    const plat::Rect client = Client() ? Client()->GetClientRect() : plat::Rect{};
    m_clientWidth = client.Width();
    m_buttonBar = new CMMView(this, plat::Rect::FromSize(0, client.Height() - m_barHeight, m_clientWidth, m_barHeight));
    AddView(m_buttonBar, 2);
    m_statusHeight = StatusBarHeightPx;
    m_statusBar.Create(Client(),
                       plat::Rect::FromSize(0, client.Height() - m_barHeight - m_statusHeight, m_clientWidth, m_statusHeight));
    m_statusBar.SetSimple(true);
    // -1 makes the first ShowPage(0) take effect, because ShowPage returns at once for the page
    // that is current.
    m_currentPage = -1;
    if (!m_parent)
        if (IMainFrame* main = IMainFrame::Get())
            main->AddDocumentWindow(this);
    UpdateIcon();
    CreateButtons();
    const std::vector<CObserver*> observers = m_observers;
    for (CObserver* o : observers)
        o->OnContainerCreated(this);
}

CMMButtonField* CContainer::CreateButton(uint32_t controlId, int textId)
{
    // Measured on eight capital H instead of the label, so the buttons start out equally large
    // whatever their text.
    const plat::Size extent = DialogTextExtent(CStr(u"HHHHHHHH"));
    auto* button = new CMMButtonField(m_buttonBar, plat::Rect::FromSize(0, 0, extent.cx + 8, extent.cy + 8), 0,
                                      CStr(textId), controlId, 0);
    m_buttonBar->AddChild(button, AlignSpreadChild);
    return button;
}

void CContainer::CreateButtons()
{
    if (m_layoutMode == ModeChild) {
        m_saveButton = CreateButton(SaveButtonId, 1716);
        m_closeButton = CreateButton(CloseButtonId, 1719);
    } else {
        m_saveButton = CreateButton(SaveButtonId, 1717);
        m_saveButton->Disable();
        m_closeButton = CreateButton(CloseButtonId, 1720);
        if (IsSampleDocument()) {
            CreateViewModeCombo();
            if (m_viewModeCombo) {
                m_viewModeCombo->SetFont(GetDialogFont());
                m_buttonBar->AddChild(m_viewModeCombo, AlignSpreadChild);
                m_viewModeCombo->SetCommitEnabled(false);
                if (IsDefaultDocument())
                    FillViewModeCombo();
                m_viewModeCombo->SubscribeSelChange(this, &CContainer::OnViewModeChanged, ViewModeComboId);
            }
        }
        const bool scriptType = m_document && Services().isScriptReportType && Services().isScriptReportType(m_document);
        if ((IsSampleDocument() && !IsDefaultDocument()) || scriptType) {
            m_reportsButton = CreateButton(ReportsButtonId, 1734);
            m_reportsButton->SubscribeClick(this, &CContainer::OnReportsButton, ReportsButtonId);
        }
    }
    m_saveButton->SubscribeClick(this, &CContainer::OnSaveClicked, SaveButtonId);
    m_closeButton->SubscribeClick(this, &CContainer::OnCloseClicked, CloseButtonId);
    m_buttonBar->Layout();
}

int CContainer::OnSaveClicked(zEvent*)
{
    Save(1);
    return 1;
}

int CContainer::OnCloseClicked(zEvent*)
{
    // The close a child's Cancel button asks for: its question answers No
    // to Enter.
    if (m_layoutMode == ModeChild)
        container_cpp::ClosedByCancel().insert(this);
    // Posted rather than closed here, so the click handler returns before the frame and its
    // buttons are destroyed.
    Post(ContainerCloseMsg);
    return 1;
}

void CContainer::CreateViewModeCombo()
{
    // With accounts in force and nobody logged on there is no choice of view and no combo is made,
    // so code that uses m_viewModeCombo has to test the pointer first.
    if (AccountsInForce() && NobodyLoggedOn())
        return;
    const plat::Size size = MeasureViewModeCombo();
    m_viewModeCombo = new CMMComboBoxTypedField<int>(m_buttonBar, plat::Rect::FromSize(0, 0, size.cx, size.cy + 10), 0,
                                                     ViewModeComboId, &m_selection);
}

plat::Size CContainer::MeasureViewModeCombo()
{
    // The cap is worked out once, on first use, and then kept. The longest text is picked by
    // number of characters, not by pixels. A text of 120 pixels asks for 150, unless 22 capital W
    // are narrower than that.
    static const int widthCap = DialogTextExtent(CStr(std::u16string(22, u'W'))).cx;
    CStr longest(1722);
    const CStr full(1721);
    if (full.GetLength() > longest.GetLength())
        longest = full;
    if (m_document) {
        IContainerFiles& files = ContainerFiles();
        for (int i = 0, n = files.GetReportItemCount(*m_document); i < n; ++i) {
            CStr name = files.GetReportItemName(*m_document, i);
            if (name.GetLength() > longest.GetLength())
                longest = name;
        }
    }
    const plat::Size extent = DialogTextExtent(longest);
    return plat::Size{std::min(extent.cx + 30, widthCap), extent.cy};
}

void CContainer::FillViewModeCombo()
{
    if (!m_viewModeCombo)
        return;
    m_viewModeCombo->ResetContent();
    // The item data is the m_selection value itself, so ApplyViewMode can read the choice straight
    // back from the combo; the item that equals m_selection is flagged.
    auto add = [&](CStr text, int data) {
        m_viewModeCombo->AddItemWithData(text, static_cast<uint32_t>(data), data == m_selection);
    };
    CStr basic(1722);
    basic.RemoveFirst(CStr(u"&"));
    add(basic, 0);
    if (m_layoutMode == ModeFull) {
        CStr full(1721);
        full.RemoveFirst(CStr(u"&"));
        add(full, 1);
    }
    if (HasReportParts()) {
        // Report i gets 2 + i in ModeFull and 1 + i otherwise; with two reports in ModeFull the
        // list holds 0, 1, 2 and 3.
        const int first = m_layoutMode == ModeFull ? 2 : 1;
        IContainerFiles& files = ContainerFiles();
        for (int i = 0, n = files.GetReportItemCount(*m_document); i < n; ++i)
            add(files.GetReportItemName(*m_document, i), first + i);
    }
    const plat::Size size = MeasureViewModeCombo();
    if (m_viewModeCombo->GetWnd()) {
        const plat::Rect r = m_viewModeCombo->GetRect();
        m_viewModeCombo->Move(plat::Rect::FromSize(r.left, r.top, size.cx, r.Height()));
    }
    if (m_buttonBar)
        m_buttonBar->Layout();
}

int CContainer::OnViewModeChanged(zEvent*)
{
    ApplyViewMode(true);
    return m_layoutMode == ModeChild ? 0 : 1;
}

bool CContainer::SetViewMode(int selection)
{
    // The combo is refilled before ApplyViewMode, which takes m_selection from the combo's current
    // item; with the old item still selected, the new value would be overwritten.
    m_selection = selection;
    FillViewModeCombo();
    return ApplyViewMode(true);
}

bool CContainer::IsReportSelection() const
{
    return (m_layoutMode == ModeRestricted && m_selection >= 1) || (m_layoutMode == ModeFull && m_selection >= 2);
}

bool CContainer::ApplyViewMode(bool relayout)
{
    if (m_viewModeCombo && m_viewModeCombo->GetWnd()) {
        const int current = m_viewModeCombo->GetCurSel();
        if (current >= 0)
            m_selection = static_cast<int>(m_viewModeCombo->GetItemData(current));
    }
    if (m_layoutMode == ModeChild) {
        Layout(true);
        return true;
    }
    // Taken before the pages are destroyed, because their modified flags go with them; SetModified
    // below puts the state back on the new pages.
    const bool wasModified = IsModified();
    auto build = [this] {
        DestroyPagesAndChildren();
        if (!m_document)
            return false;
        if (m_selection == 0)
            return ContainerFiles().OpenEditor(*m_document, this) != 0;
        // In ModeRestricted a selection of 1 falls through to the reports. The report index is the
        // selection less 2 or less 1: selection 3 opens report 1 in ModeFull and report 2 in
        // ModeRestricted.
        if (m_selection == 1 && m_layoutMode == ModeFull)
            return ContainerFiles().Edit(*m_document, this) != 0;
        if (m_selection >= 1)
            return ContainerFiles().OpenReportEditor(*m_document, this, m_layoutMode == ModeFull ? m_selection - 2 : m_selection - 1) != 0;
        return false;
    };
    bool built = build();
    if (!built && IsReportSelection()) {
        // A report view whose editor cannot be made: the view shown
        // before, or the edit view when the window is new.
        if (m_lastSelection >= 0 && m_lastSelection != m_selection) {
            m_selection = m_lastSelection;
        } else {
            m_selection = m_layoutMode == ModeFull && ContainerFiles().GetUserType() == 1 ? 1 : 0;
        }
        built = build();
    }
    if (built) {
        FillViewModeCombo();
        // A window the user sees keeps its size when it changes between the
        // basic form and the full editor: it grows to show larger pages but
        // never shrinks to smaller ones (a wide basic form would otherwise
        // leave a window a third as wide).
        const bool keepSize = relayout && !m_parent && !IsReportSelection() && m_lastSelection >= 0 &&
                              m_selection != m_lastSelection && IsShownFlag() && !IsMaximized() && !IsMinimized();
        const plat::Rect before = GetRect();
        if (relayout)
            Layout(IsReportSelection() || m_selection != m_lastSelection);
        if (keepSize) {
            const plat::Rect after = GetRect();
            if (after.Width() < before.Width() || after.Height() < before.Height()) {
                // Each side takes the larger value: 900 by 600 before and 500 by 700 after gives
                // 900 by 700. The bars and the page are then placed again through OnSized.
                Move(plat::Rect::FromSize(after.left, after.top, std::max(after.Width(), before.Width()),
                                          std::max(after.Height(), before.Height())));
                const plat::Rect client = Client() ? Client()->GetClientRect() : plat::Rect{};
                OnSized(0, client.Width(), client.Height());
            }
        }
        SetModified(wasModified);
        // Set last, since the fallback and the size checks above compare with the view shown
        // before this call.
        m_lastSelection = m_selection;
        SetTitle(CStr());
    }
    return built;
}

void CContainer::DestroyChildren()
{
    // The entry leaves the list before its child is destroyed: the child's own closing calls
    // RemoveChild on this list, and the loop must not hold an entry that has gone. A child whose
    // window exists is destroyed through it and then deletes itself; one without a window is
    // deleted here.
    while (!m_children.empty()) {
        CContainer* child = m_children.front().child;
        m_children.erase(m_children.begin());
        if (child->IsCreated())
            child->Destroy();
        else
            delete child;
    }
}

void CContainer::DestroyPagesAndChildren()
{
    // Child frames go first, as they were opened from the pages. The page list is emptied before
    // the editors are deleted, so that GetCurrentView cannot hand out one of them in between.
    DestroyChildren();
    if (m_currentPage >= 0 && m_currentPage < static_cast<int>(m_pages.size()))
        RemoveView(m_pages[m_currentPage]);
    const std::vector<Editor*> pages = m_pages;
    m_pages.clear();
    m_pageRects.clear();
    for (Editor* e : pages) {
        RemoveView(e);
        delete e;
    }
    m_currentPage = -1;
    if (m_tabPanel) {
        RemoveView(m_tabPanel);
        delete m_tabPanel;
        m_tabPanel = nullptr;
    }
    m_tabHeight = 0;
}

// --- pages ---------------------------------------------------------------------------

void CContainer::AddView(Editor* editor)
{
    if (!editor)
        return;
    editor->Show(false);
    // The tab strip comes with the first page of the full editor on a top frame, and later pages
    // add a tab to it. Other views have no strip, and m_tabHeight stays 0 for them.
    if (!m_parent && m_layoutMode == ModeFull && m_selection == 1 && !m_tabPanel) {
        m_pageWidth = m_pageHeight = 0;
        m_tabPanel = new CTabPanel(this);
        const plat::Rect client = Client() ? Client()->GetClientRect() : plat::Rect{};
        m_tabPanel->Create(plat::Rect{0, 1, client.Width(), 30});
        m_tabPanel->SetSelectHandler([this](int index) { ShowPage(index, true); });
        CMMViewFrame::AddView(m_tabPanel, 0);
        m_tabPanel->AddView(editor, CStr(editor->GetWnd() ? editor->GetWnd()->GetText() : std::u16string()));
        plat::Rect item = m_tabPanel->AdjustRect(false, m_tabPanel->GetItemRect(0));
        m_tabHeight = item.bottom + 4;
    } else if (m_tabPanel) {
        m_tabPanel->AddView(editor, CStr(editor->GetWnd() ? editor->GetWnd()->GetText() : std::u16string()));
    }
    // With m_selection 0 the last page added sets the size alone; otherwise the size grows to the
    // widest and the tallest page, so 400 by 300 and 350 by 500 give 400 by 500.
    if (m_selection == 0)
        m_pageWidth = m_pageHeight = 0;
    const plat::Rect r = editor->GetRect();
    m_pageWidth = std::max(m_pageWidth, r.Width());
    m_pageHeight = std::max(m_pageHeight, r.Height());
    // m_pages and m_pageRects share their index. The rectangle keeps the size the editor had
    // before Layout changes it, and ShowPage uses it as the form size.
    m_pages.push_back(editor);
    m_pageRects.push_back(r);
    editor->CheckControlSizes();
}

void CContainer::ShowPage(int index, bool setFocus)
{
    if (index == m_currentPage)
        return;
    // The old page and the children it opened are hidden while m_currentPage still names it, since
    // ShowChildren works on the current page.
    if (Editor* current = GetCurrentView()) {
        current->Show(false);
        ShowChildren(false);
        RemoveView(current);
    }
    m_currentPage = index;
    Editor* page = GetCurrentView();
    if (!page)
        return;
    if (m_tabPanel && m_tabPanel->GetCurSel() != index)
        m_tabPanel->SetCurSel(index);
    CMMViewFrame::AddView(page, 1);
    SetActiveView(page);
    if (m_layoutMode == ModeChild && page->GetWnd())
        SetCaption(page->GetWnd()->GetText());
    const plat::Rect client = Client() ? Client()->GetClientRect() : plat::Rect{};
    page->Move(plat::Rect::FromSize(0, m_tabHeight, client.Width(),
                                    client.Height() - m_barHeight - m_statusHeight - m_tabHeight));
    const plat::Rect& added = m_pageRects[static_cast<size_t>(index)];
    page->SetFormSize(added.Width(), added.Height());
    page->Show(true);
    ShowChildren(true);
    // On a child frame this button undoes the page's edits, so it is enabled just when the page
    // can revert.
    if (m_parent && m_closeButton) {
        if (page->CanRevert())
            m_closeButton->Enable(true);
        else
            m_closeButton->Disable();
    }
    if (setFocus)
        page->FocusCurrentField();
}

void CContainer::TurnPage(int step)
{
    const int n = static_cast<int>(m_pages.size());
    if (!m_tabPanel || n < 2)
        return;
    const int from = m_currentPage < 0 ? 0 : m_currentPage;
    // Adding n keeps the index in range when stepping back, as % keeps the sign: from 0 with step
    // -1 and n 3, (-1 + 3) % 3 is 2.
    ShowPage(((from + step) % n + n) % n, true);
}

Editor* CContainer::GetCurrentView() const
{
    return m_currentPage >= 0 && m_currentPage < static_cast<int>(m_pages.size()) ? m_pages[m_currentPage] : nullptr;
}

int CContainer::IndexOfView(const Editor* editor) const
{
    auto it = std::find(m_pages.begin(), m_pages.end(), editor);
    return it == m_pages.end() ? -1 : static_cast<int>(it - m_pages.begin());
}

Editor* CContainer::FindViewByTemplate(int templateId) const
{
    for (Editor* e : m_pages)
        if (e->GetTemplateId() == templateId)
            return e;
    return nullptr;
}

void CContainer::UpdateButtons(Editor* editor)
{
    // Walks up to the top frame, since an error in a child also blocks saving in the frames above
    // it: HasInvalidField looks into the children. A valid child gets its Save button even without
    // changes, where it just closes the child.
    CContainer* level = this;
    CContainer* top = this;
    while (level) {
        if (level->HasInvalidField()) {
            if (level->m_saveButton)
                level->m_saveButton->Disable();
            if (level->m_viewModeCombo)
                level->m_viewModeCombo->Disable();
        } else {
            if (level->m_viewModeCombo)
                level->m_viewModeCombo->Enable(true);
            if (level->m_saveButton && (level->IsModified() || level->m_parent))
                level->m_saveButton->Enable(true);
        }
        top = level;
        level = level->m_parent;
    }
    // The tab strip exists on the top frame alone; image 1 marks a page with errors and 0 clears
    // the mark.
    if (top->m_tabPanel && editor) {
        const int index = top->IndexOfView(editor);
        top->m_tabPanel->SetImage(index, editor->HasErrors() ? 1 : 0);
    }
}

void CContainer::MarkFieldError(Editor* editor)
{
    // Disables at each level without asking HasInvalidField, so it also takes effect when the
    // editors report no error. UpdateButtons enables the controls again.
    CContainer* level = this;
    CContainer* top = this;
    while (level) {
        if (level->m_saveButton)
            level->m_saveButton->Disable();
        if (level->m_viewModeCombo)
            level->m_viewModeCombo->Disable();
        top = level;
        level = level->m_parent;
    }
    if (top->m_tabPanel && editor)
        top->m_tabPanel->SetImage(top->IndexOfView(editor), 1);
}

void CContainer::UpdateAllViews()
{
    SetTitle(CStr());
    for (Editor* e : m_pages)
        e->UpdateAllFields();
    for (const ChildEntry& c : m_children)
        c.child->UpdateAllViews();
}

// --- child containers -----------------------------------------------------------------

int CContainer::FindChild(int templateId) const
{
    // The index is good until a child closes: RemoveChild then erases its entry and the later ones
    // move down.
    for (size_t i = 0; i < m_children.size(); ++i)
        if (m_children[i].child->FindViewByTemplate(templateId))
            return static_cast<int>(i);
    return -1;
}

int CContainer::OpenChild(Editor* opener, CCoordSubset* part)
{
    // A child joins m_children after its frame was made, so a failed one can be deleted here
    // without leaving an entry behind. A given part is shown by the child but not owned by it.
    auto* child = part ? new CContainer(part, this, false) : new CContainer(this);
    if (!child->CreateFrame({})) {
        delete child;
        return -1;
    }
    child->m_automaticTitle = 0;
    m_children.push_back({child, opener});
    return static_cast<int>(m_children.size()) - 1;
}

CContainer* CContainer::GetChildContainer(int index) const
{
    return index >= 0 && index < static_cast<int>(m_children.size()) ? m_children[index].child : nullptr;
}

void CContainer::LayoutChild(int index)
{
    if (CContainer* child = GetChildContainer(index))
        child->Layout(true);
}

void CContainer::ShowChild(int index, bool show)
{
    CContainer* child = GetChildContainer(index);
    if (!child)
        return;
    if (show) {
        if (child->IsMinimized()) {
            if (IsMaximized())
                child->ShowMaximized();
            else
                child->Restore();
        }
        child->Show(true);
        plat::RaiseMdiChild(*child);
        PositionChild(child);
        // The page is the window the user goes on in: asked for as such, so
        // that no activation still pending (the window it was opened from,
        // given the front back a moment before) puts it behind.
        child->Activate();
    } else {
        child->Show(false);
    }
    child->ShowChildren(show);
}

void CContainer::CloseChild(int index)
{
    if (CContainer* child = GetChildContainer(index))
        child->Destroy();
}

void CContainer::CloseChildrenOf(const Editor* editor)
{
    // The children are collected first, because destroying one erases its entry from m_children
    // and would upset a loop over it.
    std::vector<CContainer*> doomed;
    for (const ChildEntry& e : m_children)
        if (e.opener == editor)
            doomed.push_back(e.child);
    for (CContainer* c : doomed)
        if (c->IsCreated())
            c->Destroy();
}

void CContainer::RemoveChild(const CContainer* child)
{
    m_children.erase(std::remove_if(m_children.begin(), m_children.end(),
                                    [child](const ChildEntry& e) { return e.child == child; }),
                     m_children.end());
}

CContainer* CContainer::FindSelfOrChild(const plat::Window* window)
{
    if (window == this)
        return this;
    for (const ChildEntry& e : m_children)
        if (e.child == window)
            return e.child;
    return nullptr;
}

CContainer* CContainer::GetTopContainer()
{
    CContainer* c = this;
    while (c->m_parent)
        c = c->m_parent;
    return c;
}

void CContainer::ShowChildren(bool show)
{
    // Shows or hides the current page and the children it opened, down the tree; children of other
    // pages keep their state.
    Editor* page = GetCurrentView();
    if (!page)
        return;
    page->Show(show);
    for (const ChildEntry& e : m_children) {
        if (e.opener != page || e.child == this)
            continue;
        e.child->ShowChildren(show);
        e.child->Show(show);
    }
}

// --- observers -------------------------------------------------------------------------

void CContainer::AddObserver(CObserver* observer)
{
    if (observer && std::find(m_observers.begin(), m_observers.end(), observer) == m_observers.end())
        m_observers.push_back(observer);
}

void CContainer::RemoveObserver(CObserver* observer)
{
    m_observers.erase(std::remove(m_observers.begin(), m_observers.end(), observer), m_observers.end());
}

bool CContainer::IsObservedBy(const CObserver* observer) const
{
    return std::find(m_observers.begin(), m_observers.end(), observer) != m_observers.end();
}

void CContainer::NotifyReattached()
{
    const std::vector<CObserver*> observers = m_observers;
    for (CObserver* o : observers)
        o->OnContainerReattached(this);
}

void CContainer::NotifyReplaced(CContainer* newContainer)
{
    const std::vector<CObserver*> observers = m_observers;
    for (CObserver* o : observers)
        o->OnContainerReplaced(this, newContainer);
}

bool CContainer::HasReportParts()
{
    // A sample document has reports if it is not the default one and access is allowed; without an
    // isAccessAllowed hook access counts as allowed. Other documents need the script report type.
    if (m_layoutMode == ModeChild || !m_document)
        return false;
    if (IsSampleDocument()) {
        const auto& allowed = Services().isAccessAllowed;
        return !IsDefaultDocument() && (!allowed || allowed(m_document));
    }
    return Services().isScriptReportType && Services().isScriptReportType(m_document);
}

int CContainer::OnReportsButton(zEvent*)
{
    if (!m_document)
        return 1;
    const CFileSpec file = ContainerFiles().GetFileSpec(*m_document);
    if (Services().isScriptReportType && Services().isScriptReportType(m_document)) {
        if (Services().runScriptReports)
            Services().runScriptReports(m_document, file);
    } else if (Services().generateReportsForFile) {
        Services().generateReportsForFile(file);
    }
    return 1;
}

// --- layout ----------------------------------------------------------------------------

void CContainer::Layout(bool sizeFrame)
{
    if (IsMinimized())
        return;
    if (IsMaximized()) {
        ShowMaximized();
    } else {
        for (size_t i = 0; i < m_pages.size(); ++i) {
            m_pages[i]->Move(plat::Rect::FromSize(0, m_tabHeight, m_pageWidth, m_pageHeight));
            m_pages[i]->SetFormSize(m_pageWidth, m_pageHeight);
            m_pages[i]->AddTabGuards();
        }
        if (sizeFrame) {
            plat::Rect r = ComputeFrameRect();
            r.right += 4;
            r.bottom += 4;
            Move(r);
            Show(true);
            plat::RaiseMdiChild(*this);
        } else {
            Show(true);
        }
    }
    const plat::Rect client = Client() ? Client()->GetClientRect() : plat::Rect{};
    OnSized(IsMaximized() ? 2 : IsMinimized() ? 1 : 0, client.Width(), client.Height());
    if (m_tabPanel)
        m_tabPanel->Show(true);
    if (m_buttonBar) {
        m_buttonBar->AddTabGuards();
        m_buttonBar->Show(true);
    }
    if (!m_pages.empty()) {
        // Page 0 stands in when no page was shown yet. The index goes back to -1 because ShowPage
        // does nothing for the page that is already current.
        const int page = m_currentPage >= 0 ? m_currentPage : 0;
        m_currentPage = m_currentPage == page ? -1 : m_currentPage;
        // Showing the same page again moves and sizes it.
        if (Editor* current = GetCurrentView())
            RemoveView(current);
        m_currentPage = -1;
        ShowPage(page, true);
    }
    // On a top frame Save goes off and comes back if something is modified. A child's Save is not
    // turned off, because it also serves to close the child.
    if (m_saveButton) {
        if (!m_parent)
            m_saveButton->Disable();
        if (IsModified())
            m_saveButton->Enable(true);
    }
    if (m_reportsButton) {
        if (HasReportParts())
            m_reportsButton->Enable(true);
        else
            m_reportsButton->Disable();
    }
    FillViewModeCombo();
}

void CContainer::OnSized(int state, int width, int height)
{
    // States are those of WM_SIZE: 0 restored, 1 minimized, 2 maximized. From the top come tabs,
    // page, status bar and buttons. With height 600, buttons 26, status 23 and tabs 30, the page
    // starts at 30 and is 521 high, the status bar starts at 551 and the buttons at 574.
    if (state == 0 || state == 2) {
        if (m_tabPanel) {
            m_tabPanel->Move(plat::Rect{0, 1, width, m_tabHeight - 1});
            // The width that the equal tabs leave over is split between both sides: with 40 spare
            // in 400 the strip runs from 20 to 380.
            const int spare = m_tabPanel->ComputeEqualWidths();
            if (spare > 1)
                m_tabPanel->Move(plat::Rect{spare / 2, 1, width - spare / 2, m_tabHeight - 1});
        }
        if (m_buttonBar) {
            m_buttonBar->Move(plat::Rect::FromSize(0, height - m_barHeight, width, m_barHeight));
            m_buttonBar->Layout();
        }
        if (m_statusBar.IsCreated())
            m_statusBar.Move(plat::Rect::FromSize(0, height - m_barHeight - m_statusHeight, width, m_statusHeight));
        if (Editor* page = GetCurrentView()) {
            page->Move(plat::Rect::FromSize(0, m_tabHeight, width, height - m_barHeight - m_statusHeight - m_tabHeight));
            ShowChildren(true);
            if (m_document)
                SetTitle(CStr());
        }
        Invalidate();
    } else if (state == 1) {
        for (const ChildEntry& e : m_children)
            if (e.opener == GetCurrentView())
                e.child->Show(false);
    }
    for (Editor* e : m_pages)
        e->SetFormSize(m_pageWidth, m_pageHeight);
}

plat::Rect CContainer::ComputeFrameRect()
{
    plat::Rect r = GetRect();
    const plat::Rect client = Client() ? Client()->GetClientRect() : plat::Rect{};
    // Adds the difference between the wanted and the present client size to the frame, which
    // leaves borders and caption as they are: a frame of 300 with a client width of 284 and a page
    // of 500 becomes 516.
    r.right += m_pageWidth - client.Width();
    r.bottom += m_barHeight + m_tabHeight + m_statusHeight + m_pageHeight - client.Height();
    if (m_layoutMode == ModeChild && m_parent) {
        const plat::Rect parent = m_parent->GetRect();
        int dx = -50;
        if (parent.left - 50 < 0)
            dx = r.left + parent.right - r.right + 50 - r.left;
        const int w = r.Width(), h = r.Height();
        r = plat::Rect::FromSize(parent.left + dx, parent.top + 20, w, h);
    }
    if (IsReportSelection()) {
        // Reports are sized from the workspace; 800 by 600 stands in when the main window is not a
        // plat::MainFrame. Four fifths of 1000 by 700 is 800 by 560.
        plat::Rect area{0, 0, 800, 600};
        if (auto* main = dynamic_cast<plat::MainFrame*>(CLogger::MainWindow()))
            area = main->MdiClientRect();
        int w = area.Width() * 8 / 10, h = area.Height() * 8 / 10;
        if (m_pages.size() == 1) {
            // The page's own size: the layout it asks for (a report editor's
            // fields beside its graphs), else its form; the frame adds its
            // borders, caption and bars.
            TemplateMeasure m = m_pages[0]->GetTemplateSize();
            const int preferredWidth = m_pages[0]->GetPreferredWidth();
            const int preferredHeight = m_pages[0]->GetPreferredHeight();
            if (preferredWidth > 0 && preferredHeight > 0)
                m = {preferredWidth, preferredHeight, true};
            const plat::Rect outer = GetRect();
            const int extraWidth = outer.Width() - client.Width() + 4;
            const int extraHeight = outer.Height() - client.Height() + m_barHeight + m_tabHeight + m_statusHeight + 4;
            // A measured page is used if it fits with its extras: a width of 600 plus 20 in 1000
            // gives 620, while 1200 keeps the 800 from above. With a preferred width of 1200 the
            // step below gives the full 1000.
            if (m.ok && m.width + extraWidth < area.Width())
                w = m.width + extraWidth;
            if (m.ok && m.height + extraHeight < area.Height())
                h = m.height + extraHeight;
            // A layout larger than the workspace takes the whole workspace
            // (and scrolls) rather than four fifths of it.
            if (preferredWidth > 0 && preferredHeight > 0) {
                w = std::min(m.width + extraWidth, area.Width());
                h = std::min(m.height + extraHeight, area.Height());
            }
        }
        r = plat::Rect::FromSize(r.left, r.top, w, h);
    }
    return r;
}

void CContainer::PositionChild(CContainer* child)
{
    if (!child || child->m_layoutMode != ModeChild || child->IsMinimized() || child->IsMaximized())
        return;
    const plat::Rect mine = GetRect();
    // Two zero offsets mean that the child has no place yet. It goes 30 left of and 30 below the
    // parent's corner, or, when that would start left of 0, sticks out 30 on the right: a parent
    // from 10 to 510 and a child 300 wide give an offset of 230, so the child runs from 240 to
    // 540.
    if (child->m_childOffsetX == 0 && child->m_childOffsetY == 0) {
        const plat::Rect c = child->GetRect();
        child->m_childOffsetX = mine.left - 30 < 0 ? c.left + mine.right - c.right + 30 - mine.left : -30;
        child->m_childOffsetY = 30;
    }
    const plat::Rect c = child->GetRect();
    child->Move(plat::Rect::FromSize(mine.left + child->m_childOffsetX, mine.top + child->m_childOffsetY, c.Width(),
                                     c.Height()));
}

void CContainer::PositionChildren()
{
    for (const ChildEntry& e : m_children)
        PositionChild(e.child);
}

void CContainer::RememberChildOffset()
{
    if (!m_parent || IsMinimized() || m_parent->IsMinimized())
        return;
    const plat::Rect mine = GetRect();
    const plat::Rect parent = m_parent->GetRect();
    m_childOffsetX = mine.left - parent.left;
    m_childOffsetY = mine.top - parent.top;
}

void CContainer::OnMoved(int, int)
{
    // Moving a frame moves its children by their stored offsets; a child that is moved itself
    // stores a new offset from its parent.
    if (IsVisible()) {
        PositionChildren();
        RememberChildOffset();
    }
    if (!m_children.empty()) {
        plat::PlaceMdiChildBehind(*this, *m_children.front().child);
        if (IsMinimized())
            Restore();
    }
}

void CContainer::OnMdiActivated(bool activated, plat::Window*, plat::Window*)
{
    if (!activated)
        return;
    if (CMMFrameInterface* active = GetActiveView())
        active->Focus();
    else if (Editor* page = GetCurrentView())
        page->FocusCurrentField();
    else if (m_buttonBar)
        m_buttonBar->FocusCurrentField();
    else if (m_tabPanel)
        m_tabPanel->Focus();
}

// --- title and icon ----------------------------------------------------------------------

void CContainer::SetTitle(const CStr& text)
{
    // A given text passes; an empty one asks for a rebuilt title, which happens just for automatic
    // titles of documents that are not new.
    if (!(!text.IsEmpty() || (m_automaticTitle && !m_newDocument)))
        return;
    CStr title = text;
    if (title.IsEmpty() && m_document)
        title = BuildTitle();
    if (IsCreated() && !title.IsEmpty())
        SetCaption(title.Text());
}

CStr CContainer::BuildTitle()
{
    if (!IsCreated() || !m_document)
        return CStr();
    CStr prefix;
    IContainerFiles& files = ContainerFiles();
    if (!m_parent && files.IsCompanionProgramType(files.GetSubsetId(*m_document))) {
        CStr label = files.GetRootAttributeText(*m_document, 8);
        if (label.IsEmpty())
            label = files.GetRootAttributeText(*m_document, 0);
        prefix = CStr(CStr(CStr(2161), u" "), label);
    }
    const CFileSpec fspec = ContainerFiles().GetFileSpec(*m_document);
    CStr title = CStr(CStr(fspec.GetFullPath(), u" "), prefix);
    // Room for the borders, the caption's icon and its buttons.
    const plat::Rect window = GetRect();
    const plat::Rect client = Client() ? Client()->GetClientRect() : plat::Rect{};
    const int border = std::max(0, (window.Width() - client.Width()) / 2);
    const int caption = std::max(0, window.Height() - client.Height() - border);
    // With a border of 8 and a caption of 30 this is (8 + 30) * 2 + 38 = 114 pixels; the division
    // by 2 rounds an odd caption height down to an even one.
    const int allowance = (border + (caption / 2) * 2) * 2 + 38;
    plat::Image image(4, 4);
    plat::DC dc(image);
    dc.SetFont(GetDialogFont());
    int n = -1;
    // The first turn drops the label and starts the compact path at the full length plus 2; later
    // turns ask for one character less. Once the compact path is no more than 6 characters longer
    // than the file name, the bare name is used, even if it is still too wide.
    while (dc.GetTextExtent(title.Text()).cx + allowance >= window.Width()) {
        if (n < 0) {
            n = fspec.GetFullPath().GetLength() + 2;
        } else {
            if (fspec.GetFileName().GetLength() + 6 >= fspec.GetCompactPath(n).GetLength()) {
                title = fspec.GetFileName();
                break;
            }
            --n;
        }
        title = fspec.GetCompactPath(n);
    }
    return title;
}

void CContainer::UpdateIcon()
{
    int icon = 200;
    IContainerFiles& files = ContainerFiles();
    if (m_document && files.GetSubsetId(*m_document) != 1050 && files.GetSubsetId(*m_document) != 1620) {
        CStr label = files.GetRootAttributeText(*m_document, 0);
        if (label.IsEmpty())
            label = files.GetRootAttributeText(*m_document, 8);
        switch (files.GetFamilyGroup(label)) {
        case 1: icon = 202; break;
        case 2: icon = 201; break;
        case 4: icon = 210; break;
        case 5: icon = 219; break;
        default: icon = 200; break;
        }
    }
    m_iconId = icon;
    if (const auto* bytes = plat::res::Icon(icon))
        SetIcon(*bytes);
}

// --- modified, errors, save and close ------------------------------------------------------

bool CContainer::IsModified()
{
    // A frame counts as modified through its pages and, at every depth, its children, so an
    // untouched parent of an edited child is asked about on closing too.
    if (m_modified)
        return true;
    for (Editor* e : m_pages)
        if (e->IsModified())
            return true;
    for (const ChildEntry& c : m_children)
        if (c.child->IsModified())
            return true;
    return false;
}

bool CContainer::HasInvalidField()
{
    for (Editor* e : m_pages)
        if (e->HasErrors())
            return true;
    for (const ChildEntry& c : m_children)
        if (c.child->HasInvalidField())
            return true;
    return false;
}

void CContainer::SetModified(bool flag)
{
    // Gives the pages and child frames the same state, not just this frame. The qualified call
    // reaches CMMBaseView::SetModified even where an editor overrides it.
    m_modified = flag ? 1 : 0;
    for (Editor* e : m_pages)
        e->CMMBaseView::SetModified(flag);
    for (const ChildEntry& c : m_children)
        c.child->SetModified(flag);
    if (!m_saveButton)
        return;
    // With an invalid field Save is disabled whatever the flag. Without one, an unmodified child
    // keeps its Save button as it is, because Save then closes the child.
    if (!HasInvalidField()) {
        if (flag) {
            m_saveButton->Enable(true);
            return;
        }
        if (m_parent)
            return;
    }
    m_saveButton->Disable();
}

void CContainer::BringToTop()
{
    if (IsCreated()) {
        Show(true);
        plat::RaiseMdiChild(*this);
    }
}

bool CContainer::IsForeignTypeFile()
{
    // A foreign file is one on disk whose root attribute 0 names another type than the document
    // has now. An empty attribute does not count, nor does the default document. Save sends such a
    // document to Save As.
    if (!m_document)
        return false;
    IContainerFiles& files = ContainerFiles();
    const CFileSpec fspec = files.GetFileSpec(*m_document);
    if (!fspec.FileExists() || !files.HasRootFile(*m_document))
        return false;
    const CStr label = files.GetRootAttributeText(*m_document, 0);
    if (label.IsEmpty() || IsDefaultDocument())
        return false;
    const CStr typeName = files.GetTypeName(files.GetSubsetId(*m_document));
    return !label.Equals(typeName);
}

int CContainer::Save(int flag)
{
    // Nothing to save counts as success. A child closes all the same, so its Save button works as
    // an OK button.
    if (!IsModified()) {
        if (m_parent)
            Post(ContainerCloseMsg);
        return 1;
    }
    if (HasInvalidField()) {
        BringToTop();
        CUserMessage().ErrorById(1711);
        return 0;
    }
    // A child writes no file: its edits count as the parent's from here on. The parent is marked
    // before the child's own mark is cleared, and the close posted after that finds nothing to ask
    // about.
    if (m_parent) {
        m_parent->m_modified = 1;
        SetModified(false);
        Post(ContainerCloseMsg);
        return AfterSave();
    }
    if (IsForeignTypeFile()) {
        BringToTop();
        const CStr message = FormatText(2391, ContainerFiles().GetRootAttributeText(*m_document, 0));
        CSaveAsMessageBox box(this, message, CStr(Caption()));
        if (!box.RunModal())
            return 0;
        // With flag 1 the method goes on to AfterSave. QueryClose and OnDataRequest pass 0, which
        // notifies the observers here but does not ask about closing a second time.
        const int r = Services().saveAs ? Services().saveAs(*this, flag) : 0;
        if (flag == 1) {
            // A Save As that did not happen leaves the changes unsaved.
            if (!r)
                return 0;
            return AfterSave();
        }
        // Only a Save As that wrote the file clears the changes; a
        // cancelled one keeps them for the next save.
        if (r) {
            SetModified(false);
            const std::vector<CObserver*> observers = m_observers;
            for (CObserver* o : observers)
                o->OnContainerSaved(this);
        }
        return r;
    }
    // Folder and write access are checked before the document or the log is touched, so a refusal
    // here leaves both as they were.
    if (!m_newDocument) {
        const CFileSpec fspec = ContainerFiles().GetFileSpec(*m_document);
        if (!fspec.FolderExists()) {
            CUserMessage().Error(FormatText(2646, fspec.GetFullPath()));
            return 0;
        }
        if (!fspec.IsWritable(false)) {
            CUserMessage().Error(FormatText(2647, fspec.GetFullPath()));
            return 0;
        }
        if (!IsDefaultDocument()) {
            const bool service = ExtensionIs(fspec, u"SVT") || ExtensionIs(fspec, u"SVT-093");
            if (service || ExtensionIs(fspec, u"SMP"))
                ContainerFiles().SetSelectorFolder(service ? 3 : 1, fspec.GetFolderPath());
        }
        if (AccountsInForce()) {
            if (!MayChangeSubset(ContainerFiles().GetSubsetId(*m_document))) {
                CUserMessage().Error(FormatText(3662, fspec.GetFileName(), LoggedOnUserDescription()));
                return 0;
            }
            // Comes before WriteTo, since the log entry goes to the document that is about to be
            // written.
            if (!LogSettingChanges(m_snapshot.get(), m_document)) {
                CUserMessage().Error(FormatText(3663, fspec.GetFileName(), LoggedOnUserDescription()));
                return 0;
            }
        }
        // errno keeps its value when calls succeed, so it is cleared first and an old cause cannot
        // be reported. The error count lets WriteFailed tell whether the write has already shown a
        // message.
        const uint64_t errorsBefore = CUserMessage::ErrorsReported();
        errno = 0;
        if (!ContainerFiles().WriteTo(*m_document, fspec)) {
            // The document keeps its changes: nothing was saved. Said once,
            // with the cause: nothing more when the write told it.
            int code = errno;
            if (!code && !fspec.IsWritable(false))
                code = EACCES;
            CUserMessage().WriteFailed(fspec.GetFullPath(), code, errorsBefore);
            return 0;
        }
        if (Services().dropCachedAttributes)
            Services().dropCachedAttributes(fspec);
        IContainerFiles& files = ContainerFiles();
        // Attribute 0 is set just when it differs from the type name. Files with an SVT extension
        // get the same text in attribute 8, so 0 has to be settled first, and the commit follows
        // both.
        if (files.HasRootFile(*m_document)) {
            const CStr typeName = files.GetTypeName(files.GetSubsetId(*m_document));
            if (!files.GetRootAttributeText(*m_document, 0).Equals(typeName))
                files.SetRootAttributeText(*m_document, 0, typeName);
            if (ExtensionIs(fspec, u"SVT") || ExtensionIs(fspec, u"SVT-093"))
                files.SetRootAttributeText(*m_document, 8, files.GetRootAttributeText(*m_document, 0));
            files.CommitRootAttributes(*m_document);
        }
        ContainerFiles().Refresh(*m_document);
        SetModified(false);
        return AfterSave();
    }
    // A new document has no file yet, so Save As picks one. SetNewDocument(false) lets the title
    // follow the path again and gives the Save button its usual text.
    if (Services().saveAs && Services().saveAs(*this, 1))
        SetNewDocument(false);
    else
        return 0;
    return AfterSave();
}

int CContainer::AfterSave()
{
    if (Editor* page = GetCurrentView())
        page->FocusCurrentField();
    const std::vector<CObserver*> observers = m_observers;
    for (CObserver* o : observers)
        o->OnContainerSaved(this);
    // With m_closeAfterSave set, the result is QueryClose's answer, so 0 then means that the frame
    // stays open, not that the save failed.
    if (m_closeAfterSave) {
        const short c = QueryClose();
        if (c)
            Post(ContainerCloseMsg);
        if (plat::Window* main = CLogger::MainWindow())
            main->Invalidate();
        return c;
    }
    return 1;
}

void CContainer::Discard()
{
    if (m_parent) {
        if (Editor* page = GetCurrentView())
            page->RevertChanges();
        return;
    }
    if (m_document)
        ContainerFiles().ReadFrom(*m_document, CFileSpec(), 3);
}

short CContainer::QueryClose()
{
    // erase reads and clears the mark in one step. The optional keeps the No default in force to
    // the end of the method, across the questions below, and is also filled when the file changed
    // on disk.
    const bool cancelled = container_cpp::ClosedByCancel().erase(this) != 0;
    std::optional<CNoByDefault> noByDefault;
    if (cancelled)
        noByDefault.emplace();
    if (m_document && Services().dropCachedAttributes)
        Services().dropCachedAttributes(ContainerFiles().GetFileSpec(*m_document));
    // Invalid input cannot be saved, so the choice is to give it up or to stay. If nothing is
    // modified, no question is asked.
    if (HasInvalidField()) {
        if (IsModified() && CUserMessage().AskYesNoById(1712) != CUserMessage::AnswerYes)
            return 0;
        Discard();
        SetModified(false);
        return 1;
    }
    if (IsModified()) {
        BringToTop();
        // Saving a copy whose file changed on disk meanwhile would write over
        // that change: not on a default answer.
        if (!noByDefault && !m_parent && m_document && ContainerFiles().IsChangedOnDisk(*m_document))
            noByDefault.emplace();
        switch (CUserMessage().AskYesNoCancel(FormatText(1710, CStr(Caption())))) {
        case CUserMessage::AnswerYes:
            if (!m_parent)
                return Save(0) != 0 ? 1 : 0;
            // Yes on a child writes nothing: the edits stay, and the parent's page is marked so
            // that they are saved with the parent.
            if (Editor* page = m_parent->GetCurrentView())
                page->SetModified(true);
            return 1;
        case CUserMessage::AnswerNo:
            Discard();
            SetModified(false);
            return 1;
        default:
            return 0;
        }
    }
    return 1;
}

bool CContainer::CanClose() { return m_closing || QueryClose() != 0; }

bool CContainer::Close(bool send)
{
    if (!QueryClose())
        return false;
    if (send) {
        // Asked already: the frame closes without asking again.
        m_closing = true;
        plat::MdiChild::Close();
        m_closing = false;
    } else {
        Post(ContainerCloseMsg);
    }
    return true;
}

void CContainer::CloseWithPrompt()
{
    if (m_document && Services().dropCachedAttributes)
        Services().dropCachedAttributes(ContainerFiles().GetFileSpec(*m_document));
    if (HasInvalidField()) {
        Discard();
        SetModified(false);
    } else if (IsModified()) {
        BringToTop();
        if (CUserMessage().AskYesNo(FormatText(1710, CStr(Caption()))) == CUserMessage::AnswerYes) {
            if (m_parent) {
                if (Editor* page = m_parent->GetCurrentView())
                    page->SetModified(true);
            } else {
                Save(0);
            }
        } else {
            Discard();
            SetModified(false);
        }
    }
    plat::MdiChild::Close();
}

void CContainer::CloseUnasked()
{
    // Edits are neither saved nor reverted here; setting m_closing makes CanClose agree at once,
    // without QueryClose.
    m_closing = true;
    plat::MdiChild::Close();
    m_closing = false;
}

void CContainer::ForgetGoneDocument()
{
    // A document this frame does not own may have gone before the frame.
    if (m_document && !m_ownsDocument && m_documentLifetime.expired())
        m_document = nullptr;
}

void CContainer::OnClosing()
{
    ForgetGoneDocument();
    // While its window closes, the document lets another holder take its file.
    if (m_document)
        ContainerFiles().SetClosing(*m_document, true);
    DestroyPagesAndChildren();
    if (m_parent)
        m_parent->RemoveChild(this);
    // (a child page may be listed among the main window's documents too: the
    // adsorptive page of gas-adsorption conditions)
    if (IMainFrame* main = IMainFrame::Get())
        main->RemoveDocumentWindow(this);
    RemoveView(m_buttonBar);
    if (m_document)
        ContainerFiles().SetWindowWord(*m_document, 0);
    if (m_ownsDocument && m_document)
        ContainerFiles().Delete(m_document);
    else if (m_document)
        ContainerFiles().SetClosing(*m_document, false);
    // The destructor runs after this and tests m_document, so null keeps it from deleting the
    // document a second time.
    m_document = nullptr;
}

void CContainer::SetNewDocument(bool flag)
{
    // The flag is stored before SetTitle reads it. When it is off, the text stays empty and
    // SetTitle builds the path title; a new document gets a running number in text 2922, and its
    // Save button shows text 1718 instead of 1717.
    m_newDocument = flag ? 1 : 0;
    CStr title;
    if (flag) {
        const uint32_t count = ContainerFiles().NextUnnamedCount();
        title = CStr(wformat(CStr(2922)) % count);
    }
    SetTitle(title);
    if (m_saveButton)
        m_saveButton->SetText(CStr(1717 + (flag ? 1 : 0)));
}

// --- hub ---------------------------------------------------------------------------------

void CContainer::OnDataNotify(const HubKey& key, intptr_t argument)
{
    // The argument carries a pointer to the request. Requests for other files are passed over by
    // key, and the carrier is checked before the cast to CodeRequest, which fits that kind alone.
    auto* request = reinterpret_cast<CBaseRequest*>(argument);
    if (!m_document || !request || key != ContainerFiles().GetRootFileKey(*m_document))
        return;
    if (request->m_carrier == CBaseRequest::CarrierCode && request->m_code == StatusChangedCode)
        ContainerFiles().OnChanged(*m_document, this, static_cast<CodeRequest*>(request)->m_value);
}

int CContainer::OnDataRequest(const HubKey& key, CBaseRequest* request)
{
    // Answers 2 when there is nothing to decide, 0 to refuse, and 1 when the document was saved or
    // had no changes.
    if (!m_document || !request || key != ContainerFiles().GetRootFileKey(*m_document))
        return 2;
    if (request->m_code == RequestSetStatus) {
        if (!IsDefaultDocument() && m_reportsButton) {
            const uint16_t value = request->m_carrier == CBaseRequest::CarrierCode
                                       ? static_cast<CodeRequest*>(request)->m_value
                                       : 0;
            // One of the low three bits is enough: 4 can enable the button, 8 cannot. A request
            // with another carrier counts as 0.
            if ((value & 7) && HasReportParts())
                m_reportsButton->Enable(true);
            else
                m_reportsButton->Disable();
            FillViewModeCombo();
        }
        if (m_tabPanel)
            m_tabPanel->ComputeEqualWidths();
        return 2;
    }
    if (request->m_code != CBaseRequest::CodeRegister)
        return 2;
    if (request->m_type != 5 && request->m_type != 8)
        return 2;
    if (HasInvalidField()) {
        CUserMessage().Error(FormatText(2075, CStr(Caption())));
        return 0;
    }
    if (IsModified() && CUserMessage().AskYesNo(FormatText(2076, CStr(Caption()))) != CUserMessage::AnswerYes)
        return 0;
    // For types 5 and 8 the frame gives way: it saves and then closes itself by a posted message.
    // The answer follows the save, so it is 1 even if QueryClose keeps the frame open.
    const int s = Save(0);
    if (s && QueryClose())
        Post(ContainerCloseMsg);
    return s ? 1 : 0;
}

// --- settings audit --------------------------------------------------------------------------

namespace {

// One label on the way down to a change. name points into the tree being walked, so the trees have
// to outlive the path; printed keeps a heading from being written twice.
struct AuditPathEntry {
    bool printed;
    const CStr* name;
};

void EmitAuditChange(std::vector<AuditPathEntry>& path, const CStr& text, CStr& out)
{
    // Headings still unprinted are written first, two blanks deeper per level: under Sample and
    // Tube a change comes out at 4 blanks, below lines at 0 and 2. A second change under Tube adds
    // its own line alone.
    for (size_t i = 0; i < path.size(); ++i) {
        if (path[i].printed)
            continue;
        path[i].printed = true;
        out.AppendChars(u' ', static_cast<int>(2 * i));
        out.Append(*path[i].name);
        out.Append(CStr(u"\r\n"));
    }
    out.AppendChars(u' ', static_cast<int>(2 * path.size()));
    out.Append(text);
}

void ListAuditLeaves(int textId, const NMeta::STypeValue& record, std::vector<AuditPathEntry>& path, CStr& out)
{
    for (const NMeta::STypeValue& nested : record.nested) {
        const bool push = !record.label.IsEmpty();
        if (push)
            path.push_back({false, &record.label});
        ListAuditLeaves(textId, nested, path, out);
        if (push)
            path.pop_back();
    }
    for (const NMeta::STypeValue& member : record.members) {
        if (member.IsLeaf())
            EmitAuditChange(path, CStr(wformat(CStr(textId)) % member.label % member.displayText), out);
        else
            ListAuditLeaves(textId, member, path, out);
    }
}

void CompareAuditTrees(const NMeta::STypeValue& oldValue, const NMeta::STypeValue& newValue,
                       std::vector<AuditPathEntry>& path, CStr& out)
{
    // A record without a label adds no level, and the pop_back at the end follows the same test so
    // that the caller gets its path back unchanged.
    const bool pushed = !oldValue.label.IsEmpty();
    if (pushed)
        path.push_back({false, &oldValue.label});
    for (size_t i = 0; i < oldValue.nested.size() && i < newValue.nested.size(); ++i)
        CompareAuditTrees(oldValue.nested[i], newValue.nested[i], path, out);
    // Members are matched by position. With 3 old and 4 new ones, 0 to 2 are compared and 3 is
    // listed as added through texts 3665 and 3667; the reverse case uses 3666 and 3668.
    const size_t count = std::max(oldValue.members.size(), newValue.members.size());
    for (size_t i = 0; i < count; ++i) {
        if (i < oldValue.members.size() && i < newValue.members.size()) {
            const NMeta::STypeValue& o = oldValue.members[i];
            const NMeta::STypeValue& n = newValue.members[i];
            // valueText decides and displayText is what gets written, so a change in how a value
            // is shown does not count.
            if (!o.IsLeaf())
                CompareAuditTrees(o, n, path, out);
            else if (!o.valueText.Equals(n.valueText))
                EmitAuditChange(path, CStr(wformat(CStr(3664)) % o.label % o.displayText % n.displayText), out);
        } else if (i < oldValue.members.size()) {
            out.Append(CStr(wformat(CStr(3666)) % oldValue.members[i].label));
            ListAuditLeaves(3668, oldValue.members[i], path, out);
        } else {
            out.Append(CStr(wformat(CStr(3665)) % newValue.members[i].label));
            ListAuditLeaves(3667, newValue.members[i], path, out);
        }
    }
    if (pushed)
        path.pop_back();
}

} // namespace

void CompareSettings(const NMeta::STypeValue& oldValue, const NMeta::STypeValue& newValue, CStr& out)
{
    std::vector<AuditPathEntry> path;
    CompareAuditTrees(oldValue, newValue, path, out);
}

bool CContainer::LogSettingChanges(NMeta::STypeValue* snapshot, CCoordSubset* document)
{
    // Without a snapshot there is nothing to compare and the save may go on; an answer of false
    // stops Save with an error.
    if (!snapshot)
        return true;
    if (!document || !Services().isSampleDocument || !Services().isSampleDocument(document) ||
        !Services().describeSettings)
        return false;
    const NMeta::STypeValue current = Services().describeSettings(document);
    const NMeta::STypeValue compared = Services().describeSettings(document);
    CStr differences;
    CompareSettings(*snapshot, compared, differences);
    // An unchanged document leaves log and snapshot alone. After a change the snapshot moves on to
    // the present settings, so the next save logs what changed since this one.
    if (differences.IsEmpty())
        return true;
    *snapshot = current;
    std::u16string text = differences.Text();
    while (!text.empty() && (text.back() == u' ' || text.back() == u'\r' || text.back() == u'\n' || text.back() == u'\t'))
        text.pop_back();
    const CStr entry(CStr(wformat(CStr(3669)) % LoggedOnUserDescription()), CStr(text));
    if (Services().addSampleLogEntry)
        Services().addSampleLogEntry(document, CTimeStamp(), entry);
    return true;
}
