/*
 * Builds the paged script window around a controller's wizard, with a header, a button bar and a
 * progress strip that follows the unit's transport. OnCreated wires these together, and
 * CreatePageView makes the content of a page by its index. The wizard is lent pointers to the
 * strip and the header, so OnDestroying and the destructor take them back before the objects
 * behind them go.
 */
#include "servicetests/CScrWindowFrame.h"

#include "instrument/wizard/CWizardHeader.h"
#include "instrument/wizard/CWizzardView.h"
#include "instrument/CInstConfigBase.h"
#include "instrument/UnitWindows.h"
#include "servicetests/CServiceTestController.h"

CScrWindowFrame::CScrWindowFrame(CServiceTestController* controller)
    : CWizardFrameBase(controller), m_serviceController(controller)
{
    // The configuration may be null; the colours then stay at the member defaults, 0 and 0xFFFFFF.
    if (const auto& unit = controller->GetConfiguration()) {
        m_foreColor = unit->GetForeColor();
        m_backColor = unit->GetBackColor();
    }
    m_status = std::make_unique<CScrWndStatus>(controller->GetTransport(), controller->GetConfiguration());
}

CScrWindowFrame::~CScrWindowFrame()
{
    if (m_serviceController && m_serviceController->GetServiceWizard()) {
        m_serviceController->GetServiceWizard()->SetHeader(nullptr);
        // Only this frame's own strip is withdrawn; one that another owner has set since stays in
        // place.
        if (m_serviceController->GetServiceWizard()->GetStatusStrip() == m_status.get())
            m_serviceController->GetServiceWizard()->SetStatusStrip(nullptr);
    }
    // The view belongs to m_status, so the frame lets go of it before the reset below destroys it.
    if (m_drawView)
        SetDrawView(nullptr);
    m_status.reset();
}

bool CScrWindowFrame::OnCreated()
{
    CWizardFrameBase::OnCreated();
    AddPage(CStr(TextWizardPage), 0, true);
    AddPage(CStr(TextStatusPage), 1, false);
    AddPage(CStr(TextManualPage), 2, false);
    CServiceTestWizard* wizard = m_serviceController->GetServiceWizard();
    if (wizard) {
        SetButtonView(wizard->CreateButtonView(this));
        wizard->SetStatusStrip(m_status.get());
    }
    CreateHeaderView();
    SelectPage(0);
    SetMinTrackRect(plat::Rect{0, 0, RequiredClientWidth(), RequiredClientHeight()});
    CScrStatusView* view = m_status->CreateView(this, plat::Rect{0, 0, RequiredClientWidth(), 60});
    if (view)
        SetDrawView(view);
    return true;
}

// Takes the parts down while the frame still exists: the draw view, the strip's window, the
// wizard's page host and last the base class. The null tests cover a controller already dropped
// through ForgetController.
void CScrWindowFrame::OnDestroying()
{
    if (m_drawView)
        SetDrawView(nullptr);
    if (m_status)
        m_status->DestroyView();
    if (CServiceTestWizard* wizard = m_serviceController ? m_serviceController->GetServiceWizard() : nullptr)
        if (wizard->GetStatusStrip() == m_status.get())
            wizard->SetStatusStrip(nullptr);
    // The wizard's page host lives in this frame: it goes with it.
    if (CServiceTestWizard* wizard = m_serviceController ? m_serviceController->GetServiceWizard() : nullptr)
        if (CWizzardView* host = wizard->GetWizardView(); host && host->GetFrame() == this) {
            // The wizard and m_wizardView both drop the host before it is deleted, so neither
            // keeps a dangling pointer.
            wizard->ForgetWizardView();
            if (m_wizardView == host)
                m_wizardView = nullptr;
            delete host;
        }
    CWizardFrameBase::OnDestroying();
}

CWizardHeaderViewBase* CScrWindowFrame::CreateHeaderView()
{
    // An auxiliary view already in place is returned, so a second call makes no second header.
    if (GetAuxView())
        return dynamic_cast<CWizardHeaderViewBase*>(GetAuxView());
    if (!m_serviceController)
        return nullptr;
    CWizardHeader* header = m_serviceController->CreateWizardHeader(this);
    SetAuxView(header);
    return header;
}

CMMFrameInterface* CScrWindowFrame::CreatePageView(int index)
{
    CServiceTestWizard* wizard = m_serviceController ? m_serviceController->GetServiceWizard() : nullptr;
    if (!wizard)
        return nullptr;
    switch (index) {
    case 0: {
        for (int b : {0, 1, 3, 2})
            wizard->ShowButton(b, true);
        // Pages 1 and 2 hide buttons 0 and 1, so page 0 shows all four again and then lets the
        // current state adjust them.
        wizard->UpdateButtons(wizard->GetCurrentStateId());
        CWizzardView* host = wizard->CreateWizardView(this);
        host->Refresh();
        return host;
    }
    case 1:
    case 2: {
        wizard->ShowButton(0, false);
        wizard->ShowButton(1, false);
        wizard->ShowButton(3, true);
        wizard->ShowButton(2, true);
        if (index == 1) {
            // An empty maker gives a null page, as an unknown index does.
            if (const UnitViewFactory& make = GetStatusViewMaker())
                return make(m_serviceController->GetSystem(), this, GetPageRect());
            return nullptr;
        }
        if (const auto& make = m_serviceController->GetViewMaker())
            return make(m_serviceController->GetSystem(), this, GetPageRect());
        return nullptr;
    }
    default: return nullptr;
    }
}
