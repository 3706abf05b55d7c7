/*
 * Provides what the calibration wizards share: the state file, the unit's busy mark, the cancel
 * prompt, and the controller and window around them. The controller creates a frame, the frame
 * asks the wizard for its button bar and page host, and Open then enters an idle wizard or
 * refreshes an active one. The wizard outlives its windows, so a closing frame must detach the
 * page host it showed. Derived wizards call AttachStateFile from their own constructors and
 * SaveState after a change of state.
 */
#include "operation/CCalWizardBase.h"

#include "services/CAccountInfo.h"
#include "services/IMainFrame.h"
#include "services/RestartRegistration.h"
#include "files/CFileManager.h"
#include "forms/DialogFont.h"
#include "instrument/CInstConfig7310.h"
#include "operation/CCalDataSS.h"
#include "operation/CCalibConfirmCancel.h"

// --- The wizard --------------------------------------------------------------------------

CCalWizardBase::CCalWizardBase(CCalWizardController* controller, const SCalWizardContext& context)
    : CCoordSubset(CFileManager::GetApp(), context.config ? context.config->GetSstFile() : CFileSpec(), 4, 0),
      CScrStateNotify(context.transport), m_controller(controller), m_context(context)
{
}

CCalWizardBase::~CCalWizardBase()
{
    m_confirm.reset();
    CScrStateNotify::Unsubscribe();
}

int CCalWizardBase::HandleRequest(const HubKey& key, CBaseRequest* request)
{
    // Both calibration wizards keep their state in the unit's one state file.
    return ShareCalibrationFile(*this, key, request);
}

void CCalWizardBase::AttachStateFile()
{
    AttachAndRead();
    // If the write-back fails, the values just read are given up too, so no measurement is resumed
    // from a file that cannot be kept up to date.
    if (IsOpen() && !WriteTo(CFileSpec()))
        SetDefaults(); // the wizard works on without its state file
}

void CCalWizardBase::SaveState()
{
    // Without an open state file this does nothing, and the wizard carries on in memory only.
    if (IsOpen()) {
        WriteTo(CFileSpec());
        Refresh();
    }
}

void CCalWizardBase::SetUnitBusy()
{
    if (m_context.config)
        m_context.config->SetBusy();
}

void CCalWizardBase::ClearUnitBusy()
{
    if (m_context.config)
        m_context.config->ClearBusy();
}

bool CCalWizardBase::IsMenuItemGrayed() const
{
    // Being busy blocks only an idle wizard, since an active one set that mark itself. Missing
    // rights grey the item in every state.
    return (m_state == 0 && m_context.config && m_context.config->IsBusy()) || !IsFullRightsUser();
}

CMMFormView* CCalWizardBase::MakeFormPage(CWizzardView* view, int templateId)
{
    CMMViewFrame* frame = view ? view->GetFrame() : nullptr;
    // There is no page without a frame to hold it, so callers must expect null.
    if (!frame)
        return nullptr;
    plat::Rect rect;
    if (auto* system = dynamic_cast<CInstrumentSystemFrame*>(frame))
        rect = system->GetPageRect();
    return new CMMFormView(frame, templateId, rect);
}

plat::Window* CCalWizardBase::ViewWindow()
{
    CWizzardView* view = GetWizardView();
    // Null while no window is open, so whoever takes this as a parent must cope with that.
    return view ? view->GetPageWindow() : nullptr;
}

// The prompt is owned here, and a former one is destroyed by the move.
void CCalWizardBase::ReplaceConfirmCancel(std::unique_ptr<CCalibConfirmCancel> prompt) { m_confirm = std::move(prompt); }

void CCalWizardBase::DropConfirmCancel() { m_confirm.reset(); }

// --- The controller ----------------------------------------------------------------------

CCalWizardController::CCalWizardController(std::shared_ptr<CInstConfigBase> config,
                                           const SControllerDescriptor& descriptor)
    : CInstrumentControllerBase(std::move(config), descriptor, false)
{
}

void CCalWizardController::Attach(CCalWizardBase* wizard)
{
    m_wizard = wizard;
    // The flag is true for a wizard that was resumed, so its state must be settled before it is
    // attached.
    SetWizardHandler(wizard && wizard->GetState() != 0, wizard);
}

CInstrumentSystemFrame* CCalWizardController::MakeFrame()
{
    if (!m_wizard)
        return nullptr;
    CCalWizardFrame* frame = NewFrame();
    if (!frame->CreateFrame(plat::Rect{}, IMainFrame::Get())) {
        // A frame that could not be created is still owned here and has to be deleted; Open runs
        // only on a created one.
        delete frame;
        return nullptr;
    }
    Open(frame);
    return frame;
}

void CCalWizardController::Open(CInstrumentSystemFrame*)
{
    if (m_wizard && m_wizard->GetState() == 0)
        m_wizard->Enter();
    else if (m_wizard)
        m_wizard->UpdateView();
}

void CCalWizardController::UpdateMenuItem(int32_t commandId)
{
    // A controller without a wizard leaves its item enabled.
    if (IMainFrame* main = IMainFrame::Get())
        main->EnableMenuItem(commandId, !(m_wizard && m_wizard->IsMenuItemGrayed()));
}

// --- The frame ---------------------------------------------------------------------------

CCalWizardFrame::CCalWizardFrame(CCalWizardController* controller, CCalWizardBase* wizard)
    : CInstrumentSystemFrame(controller), m_wizard(wizard)
{
}

bool CCalWizardFrame::OnCreated()
{
    CInstrumentSystemFrame::OnCreated();
    if (m_wizard) {
        SetButtonView(m_wizard->CreateButtonView(this));
        SetWizardView(m_wizard->CreateWizardView(this));
    }
    return true;
}

void CCalWizardFrame::OnDestroying()
{
    // The window goes, the wizard stays: the page host made for this window
    // goes with it, so that the next window gets a host (and a page) of its
    // own. (A controller that goes takes its wizard, and the host, first.)
    auto* controller = dynamic_cast<CCalWizardController*>(GetController());
    // The wizard is reached through the controller because m_wizard is not cleared when the wizard
    // goes first. The frame comparison keeps this window from deleting a host that belongs to
    // another one.
    if (CCalWizardBase* wizard = controller ? controller->GetWizard() : nullptr)
        if (CWizzardView* host = wizard->GetWizardView(); host && host->GetFrame() == this) {
            // Forgotten before it is deleted, so that the wizard never holds a pointer to a dead
            // host.
            wizard->ForgetWizardView();
            delete host;
        }
    CInstrumentSystemFrame::OnDestroying();
}

int CCalWizardFrame::RequiredClientHeight()
{
    const plat::TextMetrics& m = GetDialogTextMetrics();
    // A line is the character height plus the gap to the next: 13 + 1 gives 22 * 14 = 308.
    return 22 * (m.height + m.externalLeading);
}

// An average character width of 6 gives 65 * 6 = 390.
int CCalWizardFrame::RequiredClientWidth() { return 65 * GetDialogTextMetrics().aveCharWidth; }
