/*
 * Button presses travel down and requests travel up. A manager hands a press to its current
 * sub-state, and a state without one dispatches it to its own OnButton0 to OnButton3. Enable
 * flags, captions and view updates climb the parent chain to the handler, which stores them and
 * forwards them to the button bar and the page host. Pages are pulled the other way: UpdateView at
 * the top makes the host ask GetPage down the chain. Sub-states are swapped through ChangeState,
 * which drops the old one before it installs the next.
 */
#include "instrument/wizard/CWizzardState.h"

#include <istream>
#include <ostream>

#include "instrument/wizard/CWizzardView.h"
#include "foundation/BinaryIO.h"
#include "instrument/CInstrumentSystemFrame.h"
#include "platform/mdi/MdiOrder.h"

// --- CWizzardState --------------------------------------------------------------------

CWizzardState::CWizzardState(CWizzardState* parent) : m_parent(parent) {}

CWizzardState::~CWizzardState() { m_parent = nullptr; }

bool CWizzardState::IsButtonUsable(int index) { return m_parent && m_parent->IsButtonUsable(index); }

void CWizzardState::DispatchButton(int index)
{
    switch (index) {
    case 0: OnButton0(); break;
    case 1: OnButton1(); break;
    case 2: OnButton2(); break;
    case 3: OnButton3(); break;
    default: break;
    }
}

void CWizzardState::OnButton(int index) { DispatchButton(index); }

void CWizzardState::EnableButton(int index, bool value)
{
    if (m_parent)
        m_parent->EnableButton(index, value);
}

void CWizzardState::SetButtonCaption(int index, const CStr& text)
{
    if (m_parent)
        m_parent->SetButtonCaption(index, text);
}

void CWizzardState::UpdateView()
{
    if (m_parent)
        m_parent->UpdateView();
}

CMMFrameInterface* CWizzardState::GetPage(CWizzardView*) { return nullptr; }

CMMFrameInterface* CWizzardState::GetCurrentPage() { return m_parent ? m_parent->GetCurrentPage() : nullptr; }

int CWizzardState::Resume()
{
    m_status = Active;
    return 1;
}

void CWizzardState::OnStateChanged()
{
    if (m_parent)
        m_parent->OnStateChanged();
}

CWizzardButtonView* CWizzardState::GetButtonView() { return m_parent ? m_parent->GetButtonView() : nullptr; }

// --- CWizzardStateMgr -------------------------------------------------------------------

CWizzardStateMgr::CWizzardStateMgr(CWizzardState* parent) : CWizzardState(parent) {}

// The sub-state is deleted without a Leave call; code that needs Leave to run must call it before
// destroying the manager.
CWizzardStateMgr::~CWizzardStateMgr()
{
    delete m_current;
    m_current = nullptr;
}

// While a sub-state is installed it gets the press alone, so the manager's own button handlers run
// only when there is none.
void CWizzardStateMgr::OnButton(int index)
{
    if (m_current)
        m_current->OnButton(index);
    else
        DispatchButton(index);
}

// The order matters: the state leaves while it is still current, its page goes while the state it
// may refer to still exists, and the state is deleted last.
void CWizzardStateMgr::DropCurrentState()
{
    CWizzardState* state = m_current;
    if (!state)
        return;
    state->Leave();
    // The page is cleared only if the state's direct parent is the handler. A state under a nested
    // manager finds no owner here, and its page stays until a later refresh or SetPage replaces
    // it.
    auto* owner = dynamic_cast<CWizzardHandler*>(state->GetParent());
    CWizzardView* view = owner ? owner->GetWizardView() : nullptr;
    if (view && view->CanReplacePage()) {
        if (plat::Window* w = view->GetPageWindow(); w && w->IsCreated())
            plat::SendCancelModeToDescendants(*w);
        view->SetPage(nullptr);
    }
    // Cleared before the delete, so a call back into the manager from the state's destructor finds
    // no current state.
    m_current = nullptr;
    delete state;
}

// Takes ownership of state, which may be null to leave the manager with an id but no sub-state.
// With enter false the state is installed and shown without Enter or OnStateChanged, so its status
// is not set here.
void CWizzardStateMgr::ChangeState(CWizzardState* state, int16_t id, bool enter)
{
    DropCurrentState();
    m_current = state;
    m_currentId = id;
    if (state) {
        if (!enter) {
            UpdateView();
            return;
        }
        state->Enter();
    }
    if (enter)
        OnStateChanged();
    UpdateView();
}

void CWizzardStateMgr::Enter()
{
    m_status = Active;
    DropCurrentState();
    m_currentId = -1;
    OnStateChanged();
    UpdateView();
}

// The status turns Inactive last, so OnStateChanged and UpdateView still run with the manager
// Active but without a sub-state.
void CWizzardStateMgr::Leave()
{
    DropCurrentState();
    m_currentId = -1;
    OnStateChanged();
    UpdateView();
    m_status = Inactive;
}

CMMFrameInterface* CWizzardStateMgr::GetPage(CWizzardView* view) { return m_current ? m_current->GetPage(view) : nullptr; }

// Restores the id only. Afterwards m_current is null while m_currentId names the saved state, so
// the state object still has to be created and installed, for example through ChangeState.
void CWizzardStateMgr::Load(std::istream& in)
{
    DropCurrentState();
    m_currentId = -1;
    UpdateView();
    m_currentId = NBinary::Get<int16_t>(in);
}

void CWizzardStateMgr::Save(std::ostream& out) { NBinary::Put<int16_t>(out, m_currentId); }

int CWizzardStateMgr::Resume()
{
    m_status = Active;
    return m_current ? m_current->Resume() : 1;
}

// --- CWizzardHandler ----------------------------------------------------------------------

CWizzardHandler::CWizzardHandler() : CWizzardStateMgr(nullptr)
{
    for (int i = 0; i < ButtonCount; ++i)
        m_captions[i] = CStr(2025 + i);
}

// Both views forget the handler first, so neither calls back into it while it is being destroyed.
// The page host is deleted before the current state because its page may point into that state.
// The bar is not deleted here; it deletes itself in OnFinalDestroy.
CWizzardHandler::~CWizzardHandler()
{
    if (m_buttonView)
        m_buttonView->ForgetHandler();
    m_buttonView = nullptr;
    if (CWizzardView* view = m_wizardView) {
        view->ForgetHandler();
        m_wizardView = nullptr;
        delete view;
    }
    m_transitions.clear();
    // Deleting the state here, not in the base destructor, lets calls it makes to its parent still
    // reach this class's overrides.
    delete m_current;
    m_current = nullptr;
}

bool CWizzardHandler::IsButtonUsable(int index) { return IsShown(index) && IsEnabledFlag(index); }

void CWizzardHandler::Leave()
{
    if (CWizzardButtonView* bar = m_buttonView) {
        // The bar leaves its frame for good: it goes with the frame's window,
        // which may be after the frame object itself.
        if (CMMViewFrame* frame = bar->GetFrame()) {
            if (auto* system = dynamic_cast<CInstrumentSystemFrame*>(frame))
                system->SetButtonView(nullptr);
            frame->RemoveView(bar);
            bar->ForgetFrame();
            frame->Post(CInstrumentSystemFrame::FrameCloseMsg);
        }
    }
    CWizzardStateMgr::Leave();
}

// The flag is stored even when no bar exists yet; the bar reads the flags when it is constructed.
// An index outside 0 to 3 is ignored.
void CWizzardHandler::EnableButton(int index, bool value)
{
    if (index < 0 || index >= ButtonCount)
        return;
    m_enabled[index] = value ? 1 : 0;
    if (m_buttonView)
        m_buttonView->UpdateButtonEnable(index);
}

void CWizzardHandler::ShowButton(int index, bool value)
{
    if (index < 0 || index >= ButtonCount)
        return;
    m_shown[index] = value ? 1 : 0;
    if (m_buttonView)
        m_buttonView->UpdateButtonShown(index);
}

void CWizzardHandler::SetButtonCaption(int index, const CStr& text)
{
    if (index < 0 || index >= ButtonCount)
        return;
    m_captions[index] = text;
    if (m_buttonView)
        m_buttonView->UpdateButtonCaption(index);
}

// The page is refreshed first, so that any enable flags a state changes while making its page
// count when the default button is chosen.
void CWizzardHandler::UpdateView()
{
    if (m_wizardView)
        m_wizardView->Refresh();
    if (m_buttonView)
        m_buttonView->SetDefaultButton();
}

void CWizzardHandler::ClosePage()
{
    if (m_wizardView)
        m_wizardView->SetPage(nullptr);
}

CMMFrameInterface* CWizzardHandler::GetCurrentPage() { return m_wizardView ? m_wizardView->GetPage() : nullptr; }

void CWizzardHandler::AddTransition(uint16_t from, uint16_t key, uint16_t to) { m_transitions.push_back({from, key, to}); }

// The first matching row wins and a target of 0 leaves the wizard. Ids are compared as unsigned
// 16-bit values, so the initial id -1 matches a row whose from is 65535. Without a match nothing
// happens.
void CWizzardHandler::FollowTransition(int key)
{
    for (const Transition& t : m_transitions) {
        if (t.from != static_cast<uint16_t>(m_currentId) || t.key != key)
            continue;
        if (t.to != 0)
            ChangeState(CreateState(static_cast<int16_t>(t.to)), static_cast<int16_t>(t.to), true);
        else
            Leave();
        // Stopping here keeps later rows from being tested against the new id: with rows {1, 5, 2}
        // and {2, 5, 3}, key 5 in state 1 ends in state 2, not 3.
        return;
    }
}

CWizzardButtonView* CWizzardHandler::CreateButtonView(CMMViewFrame* frame)
{
    m_buttonView = new CWizzardButtonView(frame, this);
    frame->SetActiveView(m_buttonView);
    return m_buttonView;
}

// An existing host is returned as it is, and the frame argument is then ignored.
CWizzardView* CWizzardHandler::CreateWizardView(CMMViewFrame* frame)
{
    if (!m_wizardView)
        m_wizardView = new CWizzardView(frame, this);
    return m_wizardView;
}
