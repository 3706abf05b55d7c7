#pragma once
// Test support of the unit channels: the far end of an in-process link as
// a raw peer that records what arrives and sends whatever the test gives,
// and the message loop served until the frames have travelled.

#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

#include "foundation/CLogger.h"
#include "instrument/link/CCommPhysicalLocal.h"
#include "instrument/link/CCommTransport.h"
#include "platform/app/Application.h"

namespace channeltest {

using Bytes = std::vector<uint8_t>;

inline void Drain(int rounds = 40)
{
    for (int i = 0; i < rounds; ++i)
        plat::Application::ProcessPending();
}

// A raw endpoint of one channel: records every message, sends any bytes.
class RawPeer : public CCommTransport {
public:
    RawPeer(CCommDataLink* link, int channel) : CCommTransport(link, channel, false) {}
    std::vector<std::pair<uint8_t, Bytes>> got;
    void Send(uint8_t id, Bytes body)
    {
        m_keep.push_back(std::move(body));
        SendMessage(id, m_keep.back().empty() ? nullptr : m_keep.back().data(),
                    static_cast<uint32_t>(m_keep.back().size()));
    }
    std::vector<uint8_t> Ids() const
    {
        std::vector<uint8_t> ids;
        for (const auto& m : got)
            ids.push_back(m.first);
        return ids;
    }

protected:
    uint8_t* GetReceiveBuffer(uint8_t, uint32_t size) override
    {
        m_buffer.assign(size, 0);
        return m_buffer.data();
    }
    void OnMessage(uint8_t id, uint8_t* data, uint32_t size) override
    {
        got.emplace_back(id, data ? Bytes(data, data + size) : Bytes());
    }

private:
    Bytes m_buffer;
    std::deque<Bytes> m_keep;
};

// The texts logged since the logger was reset.
inline std::vector<std::string> LoggedTexts()
{
    std::vector<std::string> texts;
    for (const auto& m : CLogger::Get().GetQueue())
        texts.push_back(m.text.ToUtf8());
    return texts;
}

} // namespace channeltest
