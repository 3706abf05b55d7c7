#pragma once
// The manual source of a unit: keeps the unit's manifold status (the last
// 128 bytes of every status reply) and two lists of six gas names, tells
// every subscribed sink each of the 53 change codes that changed (code 52,
// the whole record, ends every batch that changed something), and is the
// one road by which an operator's manual command reaches the unit: each
// command goes to the unit's manual front end while it exists, and its log
// text to every registered manual-command listener.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "foundation/CStr.h"
#include "instrument/channels/CManualNotify.h"
#include "instrument/channels/CManualSnk.h"
#include "instrument/channels/SStatusReply.h"

class CCommManualFE;
class CCommManualFENotify;
class CInstConfig7310;

class CManualSrc {
public:
    static constexpr int kCodes = 53;
    static constexpr int kRecordCode = 52;
    static constexpr int kGasNames = 6;
    enum ETextId {
        TextOpenValve = 32434, TextCloseValve = 32435, TextValveAction2 = 32436, TextRaiseElevator = 32437,
        TextLowerElevator = 32438, TextStopElevator = 32439, TextFurnace = 32440, TextFirstValveName = 32740,
        TextTriggerOn = 32444, TextTriggerOff = 32445
    };

    CManualSrc(const SManualStatus& initial, std::weak_ptr<CCommManualFE> frontEnd,
               std::shared_ptr<CInstConfig7310> config);
    ~CManualSrc();
    CManualSrc(const CManualSrc&) = delete;
    CManualSrc& operator=(const CManualSrc&) = delete;

    // Every status reply of the unit.
    void OnManualStatus(const SManualStatus& status);
    // Every code 0 to 52 to one sink.
    void NotifyAll(CManualSnk* sink) { SendAllItems(sink, nullptr); }
    // One code to every sink (codes 53 and above, or below 0, do nothing).
    void NotifyItem(int code);
    // To one sink every code whose mask entry (kCodes of them) is not 0;
    // all codes without a mask. The walk stops when the sink leaves.
    void SendAllItems(CManualSnk* sink, const uint8_t* mask = nullptr);
    void RefreshSink(CManualSnk* sink) { SendAllItems(sink, nullptr); }

    const SManualStatus& GetStatus() const { return m_status; }
    bool IsElevatorUp() const { return m_status.elevatorUp != 0; }
    bool IsFirstUnitKind() const;
    std::weak_ptr<CCommManualFE> GetFrontEnd() const { return m_frontEnd; }
    size_t GetSinkCount() const { return m_sinks.size(); }
    size_t GetNotifyCount() const { return m_notifies.size(); }

    // Gas names A (codes 40 to 45) and B (46 to 51); other indexes are
    // ignored.
    void SetGasNameA(uint16_t i, const CStr& name);
    void SetGasNameB(uint16_t i, const CStr& name);
    const CStr& GetGasNameA(uint16_t i) const { return m_gasA[i < kGasNames ? i : 0]; }
    const CStr& GetGasNameB(uint16_t i) const { return m_gasB[i < kGasNames ? i : 0]; }

    // Manual commands: nothing is sent or logged once the front end is gone,
    // nor when a listener keeps the command from going. A valve action that
    // repeats one the operator confirmed after the unit's own question
    // (confirmed) is not asked about again.
    void CloseValve(uint16_t i);
    void ValveAction1(uint16_t i, CCommManualFENotify* receiver, bool confirmed = false);
    void ValveAction2(uint16_t i, CCommManualFENotify* receiver, bool confirmed = false);
    void SetFurnace(double target, double rate);
    void ElevatorAction1();
    void ElevatorAction2();
    void ElevatorAction3();
    void SetTrigger(bool on);
    // A hand operation on another part of the unit (its degas accessory)
    // goes as a manual command goes: the listeners may keep it from going,
    // send carries it out (false: it did not go), and then its log text is
    // told to them. False when it did not go.
    bool HandOperation(const CStr& logText, const std::function<bool()>& send);

    // Valve i's name (text 32740 + i for 0 to 27, else empty).
    CStr GetValveName(uint16_t i) const;
    // A number as a wide output stream writes it by default (six
    // significant digits).
    static CStr StreamNumber(double value);

private:
    friend class CManualSnk;
    friend class CManualNotify;
    struct SLoop {
        std::ptrdiff_t index = 0; // -1 after the first sink left during its call
        CManualSnk* target = nullptr;
        bool ended = false;
    };

    void Add(CManualSnk* sink);
    void Remove(CManualSnk* sink);
    void AddNotify(CManualNotify* notify);
    void RemoveNotify(CManualNotify* notify);
    void NotifyCodes(const bool (&codes)[kCodes]);
    void Dispatch(CManualSnk* sink, int code);
    void TellCommand(const CStr& logText);
    // Whether every listener lets the command of this log text go.
    bool Permitted(const CStr& logText);
    // One manual command: asked (unless confirmed), sent by send (false:
    // dropped) and then told to the listeners.
    template <class Send>
    void Command(const CStr& logText, bool confirmed, Send&& send);

    std::weak_ptr<CCommManualFE> m_frontEnd;
    SManualStatus m_status;
    CStr m_gasA[kGasNames];
    CStr m_gasB[kGasNames];
    std::vector<CManualSnk*> m_sinks;
    std::vector<SLoop*> m_loops;
    std::vector<CManualNotify*> m_notifies;
    std::shared_ptr<CInstConfig7310> m_config;
};
