/*
 * Links two endpoints within the program by passing frames through posted window messages.
 * SendFrame copies the frame and posts a message; when the message loop dispatches it,
 * DeliverPosted puts the frame into the peer's receive ring and then reports the send as complete.
 * Sending therefore never runs the peer's code inside the caller's own call. CCommPhysicalLocal
 * also owns the far endpoint and the data link on top of it.
 */
#include "instrument/link/CCommPhysicalLocal.h"

#include <algorithm>
#include <cstring>

#include "instrument/link/LinkFrame.h"
#include "platform/window/Window.h"

namespace {

CCommPhysicalLocalBase* g_slots[CCommPhysicalLocalBase::kSlots] = {};
plat::Window* g_frameWindow = nullptr;

class LocalFrameWindow : public plat::Window {
public:
    intptr_t OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override
    {
        if (CCommPhysicalLocalBase::DispatchPosted(msg, lParam))
            return 0;
        return plat::Window::OnMessage(msg, wParam, lParam);
    }
};

plat::Window* FrameWindow()
{
    // A window given through SetFrameWindow must pass its messages to DispatchPosted itself, as
    // LocalFrameWindow does; otherwise no frame arrives.
    if (g_frameWindow)
        return g_frameWindow;
    static LocalFrameWindow* hidden = nullptr;
    if (!hidden) {
        hidden = new LocalFrameWindow; // kept for the rest of the run
        hidden->CreateTopLevel(u"Local link", plat::Rect{});
    }
    return hidden;
}

} // namespace

void CCommPhysicalLocalBase::SetFrameWindow(plat::Window* window) { g_frameWindow = window; }
plat::Window* CCommPhysicalLocalBase::GetFrameWindow() { return g_frameWindow; }

bool CCommPhysicalLocalBase::DispatchPosted(unsigned message, intptr_t lParam)
{
    // The message number selects the slot: kFirstMessage + 2 belongs to slot 2. Messages in the
    // range count as handled even when their endpoint is gone.
    if (message < kFirstMessage || message >= kFirstMessage + kSlots)
        return false;
    CCommPhysicalLocalBase* endpoint = g_slots[message - kFirstMessage];
    // An endpoint destroyed since the post no longer holds the slot.
    if (endpoint && reinterpret_cast<intptr_t>(endpoint) == lParam)
        endpoint->DeliverPosted(message);
    return true;
}

CCommPhysicalLocalBase::CCommPhysicalLocalBase()
{
    for (int i = 0; i < kSlots; ++i)
        if (!g_slots[i]) {
            g_slots[i] = this;
            m_slot = i;
            m_messageNumber = kFirstMessage + static_cast<unsigned>(i);
            break;
        }
}

CCommPhysicalLocalBase::~CCommPhysicalLocalBase()
{
    if (m_slot >= 0 && g_slots[m_slot] == this)
        g_slots[m_slot] = nullptr;
    // Unhooks the peer, which would otherwise deliver its next frame to a destroyed endpoint.
    if (m_peer && m_peer->m_peer == this)
        m_peer->m_peer = nullptr;
}

void CCommPhysicalLocalBase::SendFrame(const uint8_t* piece1, size_t length1, const uint8_t* piece2, size_t length2,
                                       const uint8_t* piece3, size_t length3)
{
    // The pieces are copied because delivery happens later, when the caller may have reused its
    // buffers. Together they are cut at kMaxLinkFrame.
    m_frame.clear();
    const uint8_t* pieces[3] = {piece1, piece2, piece3};
    const size_t lengths[3] = {length1, length2, length3};
    for (int i = 0; i < 3; ++i)
        if (pieces[i]) {
            const size_t n = std::min(lengths[i], NLinkFrame::kMaxLinkFrame - m_frame.size());
            m_frame.insert(m_frame.end(), pieces[i], pieces[i] + n);
        }
    m_cancelled = false;
    m_pending = true;
    FrameWindow()->Post(m_messageNumber, 0, reinterpret_cast<intptr_t>(this));
}

void CCommPhysicalLocalBase::CancelSend()
{
    m_cancelled = true;
    m_pending = false;
}

void CCommPhysicalLocalBase::DeliverPosted(unsigned message)
{
    // One posted message per frame; a frame cancelled and sent again leaves
    // an extra message, which finds nothing pending.
    if (m_cancelled || !m_pending || message != m_messageNumber)
        return;
    // Cleared before the calls below: on completion the link may send its next frame at once, and
    // clearing the flag afterwards would lose that frame.
    m_pending = false;
    if (m_peer)
        m_peer->ReceiveFrame(m_frame.data(), m_frame.size(), nullptr, 0, nullptr, 0);
    NotifySendComplete();
}

void CCommPhysicalLocalBase::ReceiveFrame(const uint8_t* piece1, size_t length1, const uint8_t* piece2,
                                          size_t length2, const uint8_t* piece3, size_t length3)
{
    uint8_t* buffer = AcquireRxBuffer();
    // With no free buffer in the ring, the frame is dropped.
    if (!buffer)
        return;
    size_t at = 0;
    const uint8_t* pieces[3] = {piece1, piece2, piece3};
    size_t lengths[3] = {length1, length2, length3};
    for (int i = 0; i < 3; ++i) {
        if (!pieces[i])
            continue;
        size_t n = std::min(lengths[i], NLinkFrame::kMaxLinkFrame - at);
        if (n)
            std::memcpy(buffer + at, pieces[i], n);
        at += n;
    }
    CommitRxBuffer(at);
}

CCommPhysicalLocal::CCommPhysicalLocal() : m_far(std::make_unique<CCommPhysicalLocalBase>())
{
    SetPeer(m_far.get());
    m_far->SetPeer(this);
    m_farLink = std::make_unique<CCommDataLink>(m_far.get());
}

CCommPhysicalLocal::~CCommPhysicalLocal()
{
    // The far link goes first, because its destructor still detaches from the far endpoint.
    m_farLink.reset();
    m_far.reset();
}
