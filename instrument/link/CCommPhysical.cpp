/*
 * Connects a physical layer to its event handler and runs the receive ring, whose buffers go from
 * free to filling to ready and back to free. The writer acquires and commits at the write index,
 * the handler is told of each commit, and the reader releases at the read index, so frames are
 * read in order of arrival.
 */
#include "instrument/link/CCommPhysical.h"

CCommPhysicalEvH::~CCommPhysicalEvH() { Detach(); }

void CCommPhysicalEvH::Attach(CCommPhysical* physical)
{
    Detach();
    m_watched = physical;
    if (physical) {
        physical->SetEventHandler(this);
        m_attached = true;
    }
}

void CCommPhysicalEvH::Detach()
{
    // Another handler may have attached since; it is left in place.
    if (m_attached && m_watched && m_watched->GetEventHandler() == this)
        m_watched->SetEventHandler(nullptr);
    m_attached = false;
}

CCommPhysical::~CCommPhysical() = default;

void CCommPhysical::DumpState(char* buffer)
{
    if (buffer)
        buffer[0] = '\0';
}

uint8_t* CCommPhysical::AcquireRxBuffer()
{
    RxBuffer& b = m_rx[m_writeIndex];
    // The next buffer is still in use, so the caller gets null and has nowhere to put the frame.
    if (b.state != 0)
        return nullptr;
    b.state = 1;
    return b.data;
}

void CCommPhysical::AbandonRxBuffer()
{
    RxBuffer& b = m_rx[m_writeIndex];
    if (b.state == 1) {
        b.state = 0;
        b.length = 0;
    }
}

void CCommPhysical::CommitRxBuffer(size_t length)
{
    RxBuffer& b = m_rx[m_writeIndex];
    if (b.state != 1)
        return;
    if (length > NLinkFrame::kRxBufferSize)
        length = NLinkFrame::kRxBufferSize;
    b.state = 2;
    b.length = static_cast<uint32_t>(length);
    // Moved before the handler is called, because the handler may release this buffer at once.
    m_writeIndex = (m_writeIndex + 1) % kRxBuffers;
    if (m_handler) {
        m_handler->OnFrameReceived();
    } else {
        // Nobody listens: the frame is dropped, so the ring never fills.
        ReleaseRxBuffer();
    }
}

void CCommPhysical::ReleaseRxBuffer()
{
    RxBuffer& b = m_rx[m_readIndex];
    if (b.state != 2)
        return;
    b.state = 0;
    b.length = 0;
    m_readIndex = (m_readIndex + 1) % kRxBuffers;
}

void CCommPhysical::NotifySendComplete()
{
    if (m_handler)
        m_handler->OnSendComplete();
}
