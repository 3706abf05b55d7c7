/*
 * Builds a unit window from up to three stacked views made by factories. The controller's
 * MakeFrame hands each new frame its own copy of the factories and heights. The frame makes the
 * views once its window exists, stacks them as main view, status strip and bottom view, restacks
 * them when the size changes, and deletes them when the window goes.
 */
#include "instrument/CInstrumentSimpleController.h"

#include "services/IMainFrame.h"
#include "forms/CMMBaseView.h"
#include "forms/CMMDrawView.h"

CInstrumentSimpleController::CInstrumentSimpleController(CInstrumentSystemBase* system, SSimpleWindowViews views,
                                                         const SControllerDescriptor& descriptor,
                                                         std::shared_ptr<CInstConfigBase> config, bool absolute)
    : CInstrumentControllerBase(std::move(config), descriptor, absolute), m_system(system), m_views(std::move(views))
{
    // A part without a factory must take no room: the heights are added and subtracted later
    // without checking whether the view exists.
    if (!m_views.bottom)
        m_views.bottomHeight = 0;
    if (!m_views.statusStrip)
        m_views.statusHeight = 0;
    // This cannot move to the base constructor: a virtual call reaches this class's MakeFrame only
    // from here on, and m_views is filled by now.
    SetWizardHandler(Placement().GetShown() != 0, nullptr);
}

CInstrumentSystemFrame* CInstrumentSimpleController::MakeFrame()
{
    auto* frame = new CInstrumentSimpleFrame(this, m_system, m_views);
    if (!frame->CreateFrame(plat::Rect{}, IMainFrame::Get())) {
        delete frame;
        return nullptr;
    }
    return frame;
}

CInstrumentSimpleFrame::CInstrumentSimpleFrame(CInstrumentSimpleController* controller, CInstrumentSystemBase* system,
                                               SSimpleWindowViews views)
    : CInstrumentSystemFrame(controller), m_system(system), m_views(std::move(views))
{
}

CInstrumentSimpleFrame::~CInstrumentSimpleFrame()
{
    // After OnDestroying these are null and the deletes do nothing; they matter for a frame
    // deleted without that call.
    delete m_main;
    delete m_bottom;
    delete m_statusStrip;
}

bool CInstrumentSimpleFrame::OnCreated()
{
    CInstrumentSystemFrame::OnCreated();
    // Heights of 300 (main), 20 (strip) and 80 (bottom) give H = 400: main 0 to 300, strip 300 to
    // 320, bottom 320 to 400.
    const int W = m_views.mainWidth, H = m_views.mainHeight + m_views.bottomHeight + m_views.statusHeight;
    if (m_views.main)
        m_main = m_views.main(m_system, this, plat::Rect{0, 0, W, m_views.mainHeight});
    if (m_views.statusStrip)
        m_statusStrip = m_views.statusStrip(
            m_system, this, plat::Rect{0, m_views.mainHeight, W, m_views.mainHeight + m_views.statusHeight});
    if (m_views.bottom)
        m_bottom = m_views.bottom(m_system, this, plat::Rect{0, H - m_views.bottomHeight, W, H});
    if (auto* form = dynamic_cast<CMMBaseView*>(m_main))
        form->UpdateAllFields();
    return true;
}

void CInstrumentSimpleFrame::OnDestroying()
{
    CInstrumentSystemFrame::OnDestroying();
    delete m_main;
    delete m_bottom;
    delete m_statusStrip;
    m_main = m_bottom = m_statusStrip = nullptr;
}

void CInstrumentSimpleFrame::SetBottomHeight(int height)
{
    // Before the window exists only the height is stored, because PlaceViews returns at once.
    m_views.bottomHeight = height;
    PlaceViews();
}

void CInstrumentSimpleFrame::OnSized(int state, int width, int height)
{
    CInstrumentSystemFrame::OnSized(state, width, height);
    if (state != 1)
        PlaceViews();
}

void CInstrumentSimpleFrame::PlaceViews()
{
    if (!IsCreated() || !Client())
        return;
    const plat::Rect client = Client()->GetClientRect();
    const int W = client.Width(), H = client.Height();
    const int bottom = m_views.bottomHeight, status = m_views.statusHeight;
    // The main view gets what the other two leave: a client height of 500 less 20 and 80 gives
    // 400. It is held at 0 when the client is lower than the two together.
    if (m_main)
        if (plat::Window* w = m_main->GetWindow())
            w->Move(plat::Rect{0, 0, W, std::max(0, H - status - bottom)});
    if (m_statusStrip)
        if (plat::Window* w = m_statusStrip->GetWindow())
            w->Move(plat::Rect{0, H - bottom - status, W, H - bottom});
    if (m_bottom) {
        if (auto* draw = dynamic_cast<CMMDrawView*>(m_bottom))
            draw->SetRect(plat::Rect{0, H - bottom, W, H});
        else if (plat::Window* w = m_bottom->GetWindow())
            w->Move(plat::Rect{0, H - bottom, W, H});
    }
}
