#include "instrument/CInstrumentControllerBase.h"

#include <algorithm>
#include <string>
#include <vector>

#include "services/IMainFrame.h"
#include "forms/CEventServer.h"
#include "instrument/wizard/CWizzardState.h"
#include "instrument/wizard/CWizzardView.h"
#include "foundation/CUserMessage.h"
#include "foundation/Format.h"
#include "instrument/CInstConfigBase.h"
#include "instrument/CInstrumentSystemFrame.h"
#include "platform/mdibar/MdiBar.h"

CInstrumentControllerBase::CInstrumentControllerBase(std::shared_ptr<CInstConfigBase> config,
                                                     const SControllerDescriptor& descriptor, bool absolute)
    : m_config(std::move(config)), m_absolute(absolute ? 1 : 0), m_titleTextId(descriptor.titleTextId),
      m_shortTitleTextId(descriptor.shortTitleTextId), m_iconId(descriptor.iconId)
{
    if (m_config)
        m_placement.Init(m_config->GetPlacementProfile(), m_config->GetSectionName(), descriptor.placementKey,
                         static_cast<int16_t>(descriptor.defaultShown));
    m_commandId = descriptor.commandOffset;
    if (!absolute && m_config)
        m_commandId += m_config->GetMenuCommandBase();
}

CInstrumentControllerBase::~CInstrumentControllerBase()
{
    if (m_menu) {
        m_menu->RemoveHandler(this, &CInstrumentControllerBase::OnCommand, EventMenuCommand,
                              static_cast<uint32_t>(m_commandId));
        m_menu->RemoveHandler(this, &CInstrumentControllerBase::OnMenuInit, EventMenuInit, 0);
    }
    if (m_wizardHandler && m_frame)
        m_frame->SetWizardView(nullptr);
    delete m_wizardHandler;
    m_wizardHandler = nullptr;
    if (CInstrumentSystemFrame* frame = m_frame) {
        // The frame forgets us when its window goes (OnFrameDestroyed).
        frame->Destroy();
    }
    m_frame = nullptr;
}

zMenu* CInstrumentControllerBase::UnitMenu()
{
    if (zMenu* menu = CInstConfigBase::GetMenuServer())
        return menu;
    IMainFrame* main = IMainFrame::Get();
    return main ? main->GetMenu() : nullptr;
}

void CInstrumentControllerBase::OnCommandUnavailable() { CUserMessage().ErrorById(TextCommandUnavailable); }

int CInstrumentControllerBase::OnCommand(zEvent*)
{
    UpdateMenuItem(m_commandId);
    IMainFrame* main = IMainFrame::Get();
    if (main && plat::mdibar::MenuItemState(*main, m_commandId) == 0) {
        OnCommandUnavailable();
        return 1;
    }
    ShowFrame();
    return 1;
}

int CInstrumentControllerBase::OnMenuInit(zEvent*)
{
    UpdateMenuItem(m_commandId);
    return 0;
}

void CInstrumentControllerBase::SetWizardHandler(bool show, CWizzardHandler* handler)
{
    m_wizardHandler = handler;
    if (!m_config) // a stand-in: nothing to register
        return;
    if (!m_menu) {
        m_menu = UnitMenu();
        if (m_menu) {
            const auto command = static_cast<uint32_t>(m_commandId);
            if (m_absolute)
                m_menu->SubscribeMenuCommand(this, &CInstrumentControllerBase::OpenLogFile, command);
            else
                m_menu->SubscribeMenuCommand(this, &CInstrumentControllerBase::OnCommand, command);
            m_menu->SubscribeMenuInit(this, &CInstrumentControllerBase::OnMenuInit);
        }
    }
    if (show) {
        CreateFrame();
        OnFrameShown(true);
    }
}

void CInstrumentControllerBase::RegisterCommand() { SetWizardHandler(m_placement.GetShown() != 0, nullptr); }

void CInstrumentControllerBase::ShowFrame()
{
    if (!m_frame) {
        CreateFrame();
        OnFrameShown(false);
        return;
    }
    if (m_frame->IsMinimized())
        m_frame->Restore();
    else if (!m_frame->IsVisible())
        m_frame->Show(true);
    m_frame->plat::MdiChild::Activate();
}

namespace instrument_controller_base {

// The place of a new frame: (FrameLeft, FrameTop), or the first cascade
// step from there where no other open window has its top left corner. The
// unit's windows that open at start (the instrument window, then the status
// window in front of it) would otherwise line up on one corner, the front
// one hiding the other's title bar, and the part of the taller window that
// shows below the shorter would read as part of the window in front.
plat::Point FreeFramePosition(plat::MdiChild& frame)
{
    plat::Point at{CInstrumentControllerBase::FrameLeft, CInstrumentControllerBase::FrameTop};
    const plat::MainFrame* main = frame.Frame();
    if (!main)
        return at;
    const std::vector<plat::MdiChild*> others = main->ChildrenInZOrder();
    // The open window with its top left corner at the point.
    auto windowAt = [&](plat::Point p) -> plat::MdiChild* {
        for (plat::MdiChild* other : others)
            if (other != &frame && other->IsVisible() && !other->IsMinimized() &&
                plat::mdibar::ChildPosition(*other) == p)
                return other;
        return nullptr;
    };
    // A step of a title bar (the top of a frame's client area).
    auto titleHeight = [](plat::MdiChild& child) { return child.Client() ? child.Client()->GetRect().top : 0; };
    for (size_t tries = 0; tries < others.size(); ++tries) {
        plat::MdiChild* there = windowAt(at);
        if (!there)
            break;
        const int step = std::max({titleHeight(frame), titleHeight(*there), 8});
        at = plat::Point{at.x + step, at.y + step};
    }
    return at;
}

} // namespace instrument_controller_base

void CInstrumentControllerBase::CreateFrame()
{
    CInstrumentSystemFrame* made = MakeFrame();
    if (made && !m_frame && made->IsCreated())
        m_frame = made; // a frame whose create hook did not reach us
    if (!m_frame) {
        if (made && !made->IsCreated())
            delete made;
        return;
    }
    m_frame->SetDeleteWithWindow(true);
    SetFrameTitle();
    plat::mdibar::SetChildIcon(*m_frame, static_cast<int>(m_iconId));
    plat::mdibar::PlaceChild(*m_frame, instrument_controller_base::FreeFramePosition(*m_frame),
                             plat::Size{m_frame->RequiredClientWidth(), m_frame->RequiredClientHeight()});
    m_placement.Restore(*m_frame, true);
}

void CInstrumentControllerBase::SetFrameTitle()
{
    if (!m_frame)
        return;
    const uint32_t id = m_frame->IsMinimizedFrame() && m_shortTitleTextId ? m_shortTitleTextId : m_titleTextId;
    const CStr text(static_cast<int>(id));
    CStr title;
    if (text.Text().find(u"%d") != std::u16string::npos)
        title = CStr(wformat(text) % (m_config ? m_config->GetUnitNumber() : 0));
    else
        title = CStr(wformat(text) % (m_config ? m_config->GetDisplayName() : CStr()));
    m_frame->SetCaption(title.Text());
}

int CInstrumentControllerBase::OpenLogFile(zEvent*)
{
    // The unit's log files are listed by the program's file selector in the
    // unit's hardware folder; what is picked is not handed on.
    return 1;
}

void CInstrumentControllerBase::OnFrameCreated(CInstrumentSystemFrame* frame) { m_frame = frame; }

void CInstrumentControllerBase::OnFrameClosed(CInstrumentSystemFrame* frame)
{
    if (frame == m_frame)
        m_placement.Detach(false);
}

void CInstrumentControllerBase::OnFrameDestroyed(CInstrumentSystemFrame* frame)
{
    if (frame != m_frame)
        return;
    // The wizard's views outlive the frame's window when the main window goes
    // first: they must not reach back into the frame when they are deleted.
    if (m_wizardHandler) {
        if (CWizzardView* view = m_wizardHandler->GetWizardView(); view && view->GetFrame() == frame)
            view->ForgetFrame();
        if (CWizzardButtonView* bar = m_wizardHandler->GetButtonView(); bar && bar->GetFrame() == frame)
            bar->ForgetFrame();
    }
    if (m_placement.GetWindow())
        m_placement.Detach(true);
    m_frame = nullptr;
}
