// The unit's messages as the program receives them: the first byte chooses
// the terminal stream's framing ({id, u32 size, bytes}, split anywhere)
// into an endpoint whose receive buffers are fenced by guard bytes, or the
// start-up channel's unit messages ({id, u16 size, bytes} records handed
// to the channel as the transport hands them: unit and start records,
// reports, block requests of a file being sent, session ids).

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "instrument/CCommStartupFE.h"
#include "instrument/link/CCommDataLink.h"
#include "instrument/link/CCommPhysical.h"
#include "instrument/link/CCommTransport.h"
#include "tools/fuzz/FuzzSupport.h"

namespace {

class Physical : public CCommPhysical {
public:
    bool local = true;
    bool IsReliable() override { return true; }
    bool IsLocal() override { return local; }
    void GetName(CStr& name) override { name = CStr(u"127.0.0.1"); }
    void SendFrame(const uint8_t*, size_t, const uint8_t*, size_t, const uint8_t*, size_t) override {}
    void CancelSend() override {}
};

class StreamEndpoint : public CCommTransport {
public:
    // A terminal is made (the physical layer is not local) but not opened.
    StreamEndpoint(CCommDataLink* link, int channel) : CCommTransport(link, channel, false) {}
    uint8_t* GetReceiveBuffer(uint8_t, uint32_t size) override { return m_buffer.Get(size); }
    void OnMessage(uint8_t, uint8_t* data, uint32_t size) override
    {
        if (data && size != m_buffer.Size())
            __builtin_trap();
        m_buffer.Check();
    }
    void ReleaseReceiveBuffer(uint8_t, uint8_t*, uint32_t) override { m_buffer.Check(); }

private:
    fuzz::FencedBuffer m_buffer;
};

class Startup : public CCommStartupFE {
public:
    using CCommStartupFE::CCommStartupFE;
    void OnSessionId(uint32_t) override {}
    void Receive(uint8_t id, const uint8_t* bytes, uint32_t size, uint32_t announced)
    {
        uint8_t* buffer = GetReceiveBuffer(id, announced);
        if (buffer && size <= announced)
            std::memcpy(buffer, bytes, size);
        OnMessage(id, buffer && size <= announced ? buffer : nullptr, announced);
    }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::StartApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    Physical phys;
    const uint8_t mode = data[0];
    if (mode & 1) {
        phys.local = false;
        CCommDataLink link(&phys);
        StreamEndpoint endpoint(&link, 1 + (mode >> 1) % 30);
        link.SetBypassed(true);
        // The bytes in reads of the sizes the next byte tells.
        size_t at = 1;
        while (at < size) {
            size_t piece = 1 + data[at] % 64;
            ++at;
            piece = std::min(piece * (mode & 2 ? 97 : 1), size - at);
            endpoint.OnTerminalData(std::vector<uint8_t>(data + at, data + at + piece));
            at += piece;
        }
        return 0;
    }
    CCommDataLink link(&phys);
    Startup startup(&link);
    // A file under way, so that block requests are answered.
    const std::string image = fuzz::WriteFile("image.bin", data, std::min<size_t>(size, 4096));
    if (mode & 2)
        startup.SendFile(CStr::FromUtf8(image), 1);
    size_t at = 1;
    while (at + 3 <= size) {
        uint8_t id = data[at];
        uint32_t announced = uint32_t(data[at + 1] | data[at + 2] << 8);
        at += 3;
        uint32_t n = uint32_t(std::min<size_t>(announced, size - at));
        startup.Receive(id % 20, data + at, n, announced);
        at += n;
    }
    return 0;
}
