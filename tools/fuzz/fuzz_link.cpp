// Link frames and the transport's reassembly: a stream of frames from the
// unit (each a 2-byte length, then the frame: CRC, control word, body,
// packed or not) goes through the data link into four message endpoints,
// whose receive buffers are fenced by guard bytes. The first byte chooses
// a reliable or an unreliable physical layer and how often sends complete
// and timers expire. The packed-body reader is also fed the raw input.

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "foundation/CTimeOneShot.h"
#include "instrument/link/CCommDataLink.h"
#include "instrument/link/CCommPhysical.h"
#include "instrument/link/CCommTransport.h"
#include "instrument/link/LinkFrame.h"
#include "platform/os/Clock.h"
#include "tools/fuzz/FuzzSupport.h"

namespace {

uint64_t g_now = 1000000;

class Physical : public CCommPhysical {
public:
    bool reliable = true;
    bool IsReliable() override { return reliable; }
    bool IsLocal() override { return true; }
    void SendFrame(const uint8_t*, size_t, const uint8_t*, size_t, const uint8_t*, size_t) override { ++sent; }
    void CancelSend() override {}
    void Deliver(const uint8_t* frame, size_t n)
    {
        uint8_t* buffer = AcquireRxBuffer();
        if (!buffer)
            return;
        n = std::min(n, NLinkFrame::kRxBufferSize);
        if (n)
            std::memcpy(buffer, frame, n);
        CommitRxBuffer(n);
    }
    void Complete() { NotifySendComplete(); }
    int sent = 0;
};

class Endpoint : public CCommTransport {
public:
    Endpoint(CCommDataLink* link, int channel) : CCommTransport(link, channel, false) {}
    uint8_t* GetReceiveBuffer(uint8_t, uint32_t size) override { return m_buffer.Get(size); }
    void OnMessage(uint8_t, uint8_t* data, uint32_t size) override
    {
        if (data) {
            if (size != m_buffer.Size())
                __builtin_trap();
            m_buffer.Check();
        }
    }
    void ReleaseReceiveBuffer(uint8_t, uint8_t*, uint32_t) override { m_buffer.Check(); }

private:
    fuzz::FencedBuffer m_buffer;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::StartApplication();
    plat::SetTickSourceForTesting([] { return g_now; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    {
        // The packed-body reader on its own.
        static SLinkPackWork work;
        const uint8_t* body = nullptr;
        size_t n = 0;
        if (UnpackLinkPayload(work, data, size, &body, n) && n > NLinkFrame::kMaxBody)
            __builtin_trap();
    }
    if (size < 1)
        return 0;
    const uint8_t mode = data[0];
    Physical phys;
    phys.reliable = mode & 1;
    auto link = std::make_unique<CCommDataLink>(&phys);
    std::vector<std::unique_ptr<Endpoint>> endpoints;
    for (int ch = 0; ch < 4; ++ch)
        endpoints.push_back(std::make_unique<Endpoint>(link.get(), ch));
    static const uint8_t out[2100] = {};
    size_t at = 1;
    int frame = 0;
    while (at + 2 <= size) {
        size_t n = size_t(data[at]) | size_t(data[at + 1]) << 8;
        at += 2;
        n = std::min(n, size - at);
        phys.Deliver(data + at, n);
        at += n;
        ++frame;
        if ((mode >> 1 & 3) && frame % ((mode >> 1 & 3) + 1) == 0)
            phys.Complete();
        if (mode & 0x08 && frame % 7 == 0)
            endpoints[frame % 4]->SendMessage(uint8_t(frame), out, uint32_t((frame * 131) % sizeof out));
        if (mode & 0x10 && frame % 5 == 0) {
            g_now += uint64_t(CCommDataLink::GetRetransmitTimeoutMs());
            PumpOneShotTimers();
        }
        if (mode & 0x20 && frame % 11 == 0)
            link->OnClosed();
    }
    endpoints.clear();
    link.reset();
    return 0;
}
