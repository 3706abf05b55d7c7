/*
 * Shows the degas state of two ports in a child view and turns its button presses into commands on
 * the accessory's endpoint. Reports reach the view through OnPortSample and OnPortState, which
 * store the texts, set the buttons and ask for a repaint; Draw paints from what was stored. The
 * frame creates and deletes the view and tells the controller of it through SetView, so the
 * controller's view pointer is null whenever no window is open. The controller supplies the
 * endpoint and colours and passes sample texts on while a view exists.
 */
#include "operation/CQuellonStatusController.h"

#include "services/IMainFrame.h"
#include "forms/CMMButtonField.h"
#include "forms/DialogFont.h"
#include "foundation/CLogger.h"
#include "foundation/CUserMessage.h"
#include "foundation/Format.h"
#include "instrument/CInstConfig7310.h"
#include "operation/CCommQuellon.h"
#include "operation/CQuellonSystem.h"

namespace quellon_status_cpp {

// The line pitch includes the font's external leading, so stacked rows do not touch. Layout and
// the frame's required height both build on it and must keep using the same measure.
int StatusLineHeight()
{
    const plat::TextMetrics& m = GetDialogTextMetrics();
    return m.height + m.externalLeading;
}

int StatusCharWidth() { return GetDialogTextMetrics().aveCharWidth; }

} // namespace quellon_status_cpp

using namespace quellon_status_cpp;

// --- The view ----------------------------------------------------------------------------------

CQuellonStatusView::CQuellonStatusView(CMMViewFrame* frame, const plat::Rect& rect, CCommQuellon* endpoint,
                                       uint32_t textColor, uint32_t backColor)
    : CMMDrawView(frame, rect, backColor), CCommQuellonNotify(endpoint), m_textColor(textColor),
      m_backColor(backColor)
{
    // A placeholder place: Layout moves the buttons once they are created and the view's width is
    // known.
    const plat::Rect place = plat::Rect::FromSize(0, 0, 10, 10);
    for (int port = 1; port <= 2; ++port) {
        SPort& p = m_ports[port - 1];
        // Port 1 gets ids 100, 110 and 120, port 2 gets 101, 111 and 121. The click handlers work
        // the port out from the id again, so the ids of a port must stay consecutive.
        const uint32_t offset = static_cast<uint32_t>(port - 1);
        p.cancel = new CMMButtonField(this, place, 0, CStr(u"Cancel"), CancelButton + offset, 0);
        p.skip = new CMMButtonField(this, place, 0, CStr(u"Skip"), SkipButton + offset, 0);
        p.check = new CMMButtonField(this, place, 0, CStr(u"Check"), CheckButton + offset, 0);
        // The view's fields are the view's to delete.
        for (CMMButtonField* button : {p.cancel, p.skip, p.check})
            AddField(button);
        p.cancel->SubscribeClick(this, &CQuellonStatusView::OnCancel, CancelButton + offset);
        p.skip->SubscribeClick(this, &CQuellonStatusView::OnSkip, SkipButton + offset);
        p.check->SubscribeClick(this, &CQuellonStatusView::OnCheck, CheckButton + offset);
    }
    // Layout places the buttons from the right edge and so needs the width. Before the window
    // exists both sizes stay 0 and OnSized repeats the layout later.
    if (IsCreated()) {
        const plat::Rect client = GetClientRect();
        m_width = client.Width();
        m_height = client.Height();
    }
    Layout();
    // Attaching comes last because OnPortState uses the three buttons without checking them for
    // null.
    CCommQuellonNotify::Attach();
}

// Detaching here, while the view is still whole, keeps reports from reaching a half-destroyed
// object.
CQuellonStatusView::~CQuellonStatusView() { CCommQuellonNotify::Detach(); }

// A port other than 2 selects the record of port 1, and a button other than Cancel or Skip selects
// Check, so a wrong argument still gives a button.
CMMButtonField* CQuellonStatusView::GetButton(int port, EButton button) const
{
    const SPort& p = m_ports[Index(port)];
    switch (button) {
    case CancelButton: return p.cancel;
    case SkipButton: return p.skip;
    default: return p.check;
    }
}

void CQuellonStatusView::OnSized(int, int width, int height)
{
    m_width = width;
    m_height = height;
    Layout();
}

// Places everything from the font's line height h and character width w. With h = 16 and w = 7 the
// rows lie at 8, 24 and 40 and the second port starts at 48. In a view 798 wide, Check, Skip and
// Cancel start at 483, 588 and 693; each is 84 wide, with 21 left between them and at the right
// edge.
void CQuellonStatusView::Layout()
{
    const int h = StatusLineHeight(), w = StatusCharWidth();
    m_rows[0] = h / 2;
    m_rows[1] = h + h / 2;
    m_rows[2] = 2 * h + h / 2;
    m_columns[0] = 2 * w;
    m_columns[1] = 12 * w;
    m_ports[0].top = 0;
    // Two text lines plus a half line above and below. The half is rounded down before doubling,
    // as in the rows, so both ports keep the same spacing when h is odd: 15 gives 44, not 45.
    m_ports[1].top = 2 * h + 2 * (h / 2);
    for (SPort& p : m_ports) {
        const int y = p.top + m_rows[0], height = m_rows[2] - m_rows[0];
        const int xs[3] = {m_width - 45 * w, m_width - 30 * w, m_width - 15 * w};
        CMMButtonField* buttons[3] = {p.check, p.skip, p.cancel};
        for (int i = 0; i < 3; ++i)
            if (buttons[i] && buttons[i]->IsCreated())
                buttons[i]->Move(plat::Rect::FromSize(xs[i], y, 12 * w, height));
    }
}

void CQuellonStatusView::Draw(plat::DC& dc)
{
    dc.FillRect(plat::Rect{0, 0, m_width, m_height}, m_backColor);
    dc.SetTextColor(m_textColor);
    // Text is drawn without its own background, so the fill made above shows behind it.
    dc.SetBkTransparent(true);
    dc.SetFont(GetDialogFont());
    const unsigned align = plat::Align::Left | plat::Align::VCenter | plat::Align::SingleLine;
    for (const SPort& p : m_ports) {
        dc.Line(0, p.top, m_width, p.top);
        dc.DrawText(CStr(TextSample).Text(), plat::Rect{m_columns[0], p.top + m_rows[0], m_columns[1], p.top + m_rows[1]},
                    align);
        dc.DrawText(p.sample.Text(), plat::Rect{m_columns[1], p.top + m_rows[0], m_width, p.top + m_rows[1]}, align);
        dc.DrawText(CStr(TextState).Text(), plat::Rect{m_columns[0], p.top + m_rows[1], m_columns[1], p.top + m_rows[2]},
                    align);
        dc.DrawText(p.state.Text(), plat::Rect{m_columns[1], p.top + m_rows[1], m_width, p.top + m_rows[2]}, align);
    }
}

// The text is kept even when the window is not created yet; the first paint then shows it.
void CQuellonStatusView::OnPortSample(uint8_t port, const CStr& text)
{
    if (!CCommQuellonBase::IsPort(port))
        return;
    m_ports[Index(port)].sample = text;
    if (IsCreated())
        Invalidate();
}

// Sets the buttons from the state code. Code 0 disables all three, code 17 leaves just the third
// one usable with the skip-step caption, and other codes allow Cancel and Skip, with Check usable
// at 11, 12 and 13.
void CQuellonStatusView::OnPortState(uint8_t port, int8_t code, const CStr& text)
{
    if (!CCommQuellonBase::IsPort(port))
        return;
    SPort& p = m_ports[Index(port)];
    p.state = text;
    if (code == 0) {
        p.cancel->Enable(false);
        p.skip->Enable(false);
        p.check->Enable(false);
    } else if (code == 17) {
        p.cancel->Enable(false);
        p.skip->Enable(false);
        p.check->SetText(CStr(TextSkipStep));
        p.check->Enable(true);
    } else {
        p.cancel->Enable(true);
        p.skip->Enable(true);
        p.check->SetText(CStr(TextCheck));
        p.check->Enable(code == 11 || code == 12 || code == 13);
    }
    if (IsCreated())
        Invalidate();
}

// The port comes from the control id: 101 - 100 + 1 = 2. Without an event it is 0, which is left
// to the port check in Cancel; the other two handlers work the same way.
int CQuellonStatusView::OnCancel(zEvent* event)
{
    Cancel(event ? int(event->id - CancelButton) + 1 : 0);
    return 1;
}

int CQuellonStatusView::OnSkip(zEvent* event)
{
    Skip(event ? int(event->id - SkipButton) + 1 : 0);
    return 1;
}

int CQuellonStatusView::OnCheck(zEvent* event)
{
    Check(event ? int(event->id - CheckButton) + 1 : 0);
    return 1;
}

// The command goes out only after the operator answers yes, since the question is modal and its
// result is read before the endpoint is called.
void CQuellonStatusView::Cancel(int port)
{
    CCommQuellon* endpoint = GetEndpoint();
    if (!CCommQuellonBase::IsPort(port) || !endpoint)
        return;
    CUserMessage ask;
    ask.AskYesNo(CStr(wformat(CStr(TextAskCancel)) % port));
    if (ask.IsYes())
        endpoint->AbortPort(static_cast<uint8_t>(port));
}

void CQuellonStatusView::Skip(int port)
{
    CCommQuellon* endpoint = GetEndpoint();
    if (!CCommQuellonBase::IsPort(port) || !endpoint)
        return;
    CUserMessage ask;
    ask.AskYesNo(CStr(wformat(CStr(TextAskSkip)) % port));
    if (ask.IsYes())
        endpoint->SkipStep(static_cast<uint8_t>(port));
}

// The button's present caption decides the command, so the operator gets what the button says.
// OnPortState sets that caption from the same text id; a change to one must be made in the other.
void CQuellonStatusView::Check(int port)
{
    CCommQuellon* endpoint = GetEndpoint();
    if (!CCommQuellonBase::IsPort(port) || !endpoint)
        return;
    CMMButtonField* check = m_ports[Index(port)].check;
    if (check && check->GetText().Text() == CStr(TextSkipStep).Text())
        endpoint->SkipStep(static_cast<uint8_t>(port));
    else
        endpoint->CheckPort(static_cast<uint8_t>(port));
}

// --- The frame ---------------------------------------------------------------------------------

CQuellonStatusWindowFrame::CQuellonStatusWindowFrame(CQuellonStatusController* controller)
    : CInstrumentSystemFrame(controller), m_statusController(controller)
{
}

CQuellonStatusWindowFrame::~CQuellonStatusWindowFrame()
{
    // The controller's pointer is cleared only when it still names this frame's view, so a view
    // registered by another frame is left alone.
    if (m_statusController && m_statusController->GetView() == m_view)
        m_statusController->SetView(nullptr);
    delete m_view;
}

// The view starts at the required size and follows the real client area from OnSized on. Without a
// configuration it uses colour values 0 and 0xFFFFFF.
bool CQuellonStatusWindowFrame::OnCreated()
{
    CInstrumentSystemFrame::OnCreated();
    if (!m_statusController)
        return true;
    const std::shared_ptr<CInstConfig7310>& config = m_statusController->GetConfig7310();
    m_view = new CQuellonStatusView(this, plat::Rect{0, 0, RequiredClientWidth(), RequiredClientHeight()},
                                    m_statusController->GetEndpoint(), config ? config->GetForeColor() : 0,
                                    config ? config->GetBackColor() : 0xFFFFFF);
    m_statusController->SetView(m_view);
    return true;
}

void CQuellonStatusWindowFrame::OnDestroying()
{
    if (m_statusController && m_statusController->GetView() == m_view)
        m_statusController->SetView(nullptr);
    delete m_view;
    // The null pointer makes the delete in the destructor do nothing when the window was destroyed
    // first.
    m_view = nullptr;
    CInstrumentSystemFrame::OnDestroying();
}

void CQuellonStatusWindowFrame::OnSized(int state, int width, int height)
{
    CInstrumentSystemFrame::OnSized(state, width, height);
    // In state 1 the view keeps its last place. The other tests cover size messages that arrive
    // before the view or client window exists.
    if (state == 1 || !m_view || !IsCreated() || !Client())
        return;
    const plat::Rect client = Client()->GetClientRect();
    m_view->Move(plat::Rect{0, 0, client.Width(), client.Height()});
}

// Two port records of three lines each, which matches Layout when the line height is even: 16
// gives 96, twice the 48 of one record.
int CQuellonStatusWindowFrame::RequiredClientHeight() { return 6 * StatusLineHeight(); }

int CQuellonStatusWindowFrame::RequiredClientWidth() { return 114 * StatusCharWidth(); }

// --- The controller ----------------------------------------------------------------------------

SControllerDescriptor CQuellonStatusController::Descriptor()
{
    SControllerDescriptor d;
    d.commandOffset = CQuellonSystem::CmdStatusWindow;
    d.placementKey = CStr(u"DegasStatusWindow");
    d.titleTextId = TitleText;
    d.iconId = 3053;
    return d;
}

// The base is initialised before the members, so config is still filled when the base receives it
// and is moved into m_config only afterwards.
CQuellonStatusController::CQuellonStatusController(std::shared_ptr<CInstConfig7310> config, CCommQuellon* endpoint,
                                                   bool openAtOnce)
    : CInstrumentControllerBase(config, Descriptor(), false), m_config(std::move(config)), m_endpoint(endpoint)
{
    // The first argument is true when the caller asks for the window or the stored placement marks
    // it as shown.
    SetWizardHandler(openAtOnce || Placement().GetShown() != 0, nullptr);
}

CQuellonStatusController::~CQuellonStatusController()
{
    // The base destroys the window; by then this controller is only a base,
    // so the window must no longer reach it.
    if (auto* frame = dynamic_cast<CQuellonStatusWindowFrame*>(GetFrame()))
        frame->ForgetController();
    m_view = nullptr;
}

// Returns null when the window cannot be created; the frame object is deleted here in that case,
// so nothing is left for the caller to free.
CInstrumentSystemFrame* CQuellonStatusController::MakeFrame()
{
    auto* frame = new CQuellonStatusWindowFrame(this);
    if (!frame->CreateFrame(plat::Rect{}, IMainFrame::Get())) {
        delete frame;
        return nullptr;
    }
    return frame;
}

// The item is enabled whatever the ports are doing, as the window only needs to be viewable.
void CQuellonStatusController::UpdateMenuItem(int32_t commandId)
{
    if (IMainFrame* main = IMainFrame::Get())
        main->EnableMenuItem(commandId, true);
}

void CQuellonStatusController::Activate() { ShowFrame(); }

// Without an open window the text is dropped here, not kept for a view made later.
void CQuellonStatusController::SetPortSample(int port, const CStr& text)
{
    if (m_view)
        m_view->OnPortSample(static_cast<uint8_t>(port), text);
}
