#pragma once
// The in-process physical layer of demo mode: two endpoints, peers of each
// other, pass frames through posted window messages (1524 to 1543, one per
// endpoint), so the whole link stack runs as with a real unit. The near
// endpoint is the program's; the far one carries the simulated unit's data
// link.
//
// Frames are posted to the main window when the shell has registered one
// (it calls DispatchPosted for messages 1524 to 1543), otherwise to a
// hidden window of the link.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "instrument/link/CCommDataLink.h"
#include "instrument/link/CCommPhysical.h"

namespace plat { class Window; }

class CCommPhysicalLocalBase : public CCommPhysical {
public:
    static constexpr unsigned kFirstMessage = 1524; // WM_USER + 500
    static constexpr int kSlots = 20;
    static constexpr unsigned kNoSlotMessage = 3068;

    CCommPhysicalLocalBase();
    ~CCommPhysicalLocalBase() override;

    void SetPeer(CCommPhysicalLocalBase* peer) { m_peer = peer; }
    CCommPhysicalLocalBase* GetPeer() const { return m_peer; }

    bool NoPayloadPacking() override { return true; }
    bool IsReliable() override { return true; }
    bool IsLocal() override { return true; }
    bool UsesLinkTimers() override { return true; }
    void SendFrame(const uint8_t* piece1, size_t length1, const uint8_t* piece2, size_t length2,
                   const uint8_t* piece3, size_t length3) override;
    void CancelSend() override;

    // Delivers the pending frame to the peer and reports the send complete
    // (when not cancelled and the message is this endpoint's).
    void DeliverPosted(unsigned message);
    // Copies a frame into a free receive buffer (at most 1034 bytes); drops
    // it when none is free.
    void ReceiveFrame(const uint8_t* piece1, size_t length1, const uint8_t* piece2, size_t length2,
                      const uint8_t* piece3, size_t length3);

    unsigned GetMessageNumber() const { return m_messageNumber; }
    bool IsCancelled() const { return m_cancelled; }

    // The window that frames are posted to (the main window); null: the
    // link's hidden window.
    static void SetFrameWindow(plat::Window* window);
    static plat::Window* GetFrameWindow();
    // Called by the frame window for messages 1524 to 1543: delivers to the
    // endpoint named by the long parameter when it is still alive and owns
    // the message. False when the message is none of the link's.
    static bool DispatchPosted(unsigned message, intptr_t lParam);

private:
    CCommPhysicalLocalBase* m_peer = nullptr;
    // The frame as it was handed over: the pieces may belong to a channel
    // that goes before the posted message is delivered.
    std::vector<uint8_t> m_frame;
    bool m_pending = false;
    bool m_cancelled = false;
    unsigned m_messageNumber = kNoSlotMessage;
    int m_slot = -1;
};

class CCommPhysicalLocal : public CCommPhysicalLocalBase {
public:
    CCommPhysicalLocal();
    ~CCommPhysicalLocal() override;

    CCommPhysicalLocalBase& GetFarEndpoint() { return *m_far; }
    CCommDataLink& GetFarLink() { return *m_farLink; }

private:
    std::unique_ptr<CCommPhysicalLocalBase> m_far;
    std::unique_ptr<CCommDataLink> m_farLink;
};
